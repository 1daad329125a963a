/*
 * Stores cheques in the CHEQUE table, deletes them, reads them back and derives their state from
 * the deposit and return dates. Grava and Exclui check the access right first, then do the work
 * inside a try block, so a standard exception there comes back as a failed result with a general
 * message. Cliente and Le have no such catch, and an exception in them reaches the caller. A date
 * that is not set is NULL in the table and an empty optional in a Cheque, and both the state and
 * the delete rule depend on that.
 */
#include "backoffice/finance/cheques.h"

#include <common/data_helpers.h>
#include <common/register_forms.h>
#include <common/table_register.h>
#include <platform/db/lookup.h>
#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/util/text.h>

#include <stdexcept>

namespace backoffice::finance {

namespace db = platform::db;
using platform::util::Trim;

namespace {

db::Value Data(const std::optional<platform::sys::TDateTime>& d) { return d ? db::Value::Date(*d) : db::Value(); }
// Trims before testing, so " 123 " is stored as "123" and a text of spaces only becomes NULL.
db::Value Texto(const std::string& s) {
    const std::string t = Trim(s);
    return t.empty() ? db::Value() : db::Value(t);
}
// The way back from the table: NULL gives an empty optional, not a zero date that would count as a
// deposit or a return.
std::optional<platform::sys::TDateTime> Data(const db::Value& v) {
    if (v.IsNull()) return std::nullopt;
    return v.AsDateTime();
}

}  // namespace

// The order of the tests matters, as each one relies on those before it. Deposited on the 1st and
// returned on the 3rd gives Devolvido; a second deposit on the 5th makes it Depositado again,
// until segDev is filled too. pagtoDev counts only once the cheque stands as returned.
EstadoCheque EstadoDoCheque(const Cheque& c) {
    if (!c.priDep) return EstadoCheque::Aberto;
    if (!c.priDev || (c.segDep && !c.segDev)) return EstadoCheque::Depositado;
    if (!c.pagtoDev) return EstadoCheque::Devolvido;
    return EstadoCheque::Pago;
}

Cheques::Cheques(db::Database& base, int codEmp, int codCaixa, int codUsu)
    : db_(base), codEmp_(codEmp), codCaixa_(codCaixa), codUsu_(codUsu) {}

std::optional<std::pair<std::string, std::string>> Cheques::Cliente(int codCli) {
    auto r = db::QueryRow(db_, "SELECT NOME_CLI, TIPO_CREDITO_CLI FROM CLIENTE WHERE COD_CLI = :C", {{"C", codCli}});
    if (!r) return std::nullopt;
    return std::make_pair(Trim((*r)["NOME_CLI"].AsString()), Trim((*r)["TIPO_CREDITO_CLI"].AsString()));
}

// `c` is taken by reference because an insert puts the new code in it; an update finds its row by
// the code already there.
ResultadoCheque Cheques::Grava(Cheque& c, bool inserindo) {
    if (!common::Acesso(kAcessoCheque, inserindo ? "I" : "A")) return {false, common::kSemPermissao};
    try {
        // The throw lands in the catch below, so a missing field gives the same message as a
        // database error. A zero date counts as missing; the amount is not checked.
        if (c.codCli <= 0 || c.codEmitente <= 0 || c.codBanco <= 0 || c.emissao == 0 || c.vencto == 0)
            throw std::invalid_argument("campos");
        // Shared by both statements, so each of these parameter names must appear in the INSERT
        // and in the UPDATE.
        auto comuns = [&](db::Query& q) {
            q.ParamByName("CLI").SetAsInteger(c.codCli);
            q.ParamByName("BANCO").SetAsInteger(c.codBanco);
            q.ParamByName("AGENCIA").SetValue(Texto(c.agencia));
            q.ParamByName("CONTA").SetValue(Texto(c.conta));
            q.ParamByName("NUMERO").SetValue(Texto(c.numero));
            q.ParamByName("EMISSAO").SetAsDate(c.emissao);
            q.ParamByName("VENCTO").SetAsDate(c.vencto);
            q.ParamByName("VALOR").SetAsCurrency(c.valor);
            q.ParamByName("OBS").SetValue(Texto(c.obs));
            q.ParamByName("EMITENTE").SetAsInteger(c.codEmitente);
        };
        if (inserindo) {
            db::Transaction trCodigo(db_), tr(db_);
            db::Query codigo(db_, trCodigo);
            // The code query and the insert run on separate transactions. If this call throws,
            // `c.codigo` keeps its former value.
            c.codigo = common::GravaComProximoCodigo("CHEQUE", "COD_CHE", codigo, tr, [&](int cod) {
                db::Query q(db_, tr);
                // Account, destination, deposit and return dates are not inserted, even if `c`
                // carries them.
                q.SetSQL("INSERT INTO CHEQUE (COD_CHE, COD_CLI, COD_BANCO, AGENCIA_CHE, CONTA_CHE, NUMERO_CHE, EMISSAO_CHE, "
                         "VENCTO_CHE, VALOR_CHE, OBS_CHE, COD_EMP, COD_EMITENTE, COD_CAIXA, COD_USUARIO) VALUES (:COD, :CLI, "
                         ":BANCO, :AGENCIA, :CONTA, :NUMERO, :EMISSAO, :VENCTO, :VALOR, :OBS, :EMP, :EMITENTE, :CAIXA, :USU)");
                q.ParamByName("COD").SetAsInteger(cod);
                comuns(q);
                q.ParamByName("EMP").SetAsInteger(codEmp_);
                q.ParamByName("CAIXA").SetAsInteger(codCaixa_);
                q.ParamByName("USU").SetAsInteger(codUsu_);
                q.ExecSQL();
            });
            return {true, ""};
        }
        db::Transaction tr(db_);
        db::TransactionScope scope(tr);
        db::Query q(db_, tr);
        // Company, till and user stay as inserted. The other fields are all overwritten, so `c`
        // must be complete: an empty `priDep` clears the stored date.
        q.SetSQL("UPDATE CHEQUE SET COD_CLI = :CLI, COD_BANCO = :BANCO, AGENCIA_CHE = :AGENCIA, CONTA_CHE = :CONTA, "
                 "NUMERO_CHE = :NUMERO, EMISSAO_CHE = :EMISSAO, VENCTO_CHE = :VENCTO, VALOR_CHE = :VALOR, "
                 "COD_CONTA = :CONTACC, PRIDEP_CHE = :PRIDEP, SEGDEP_CHE = :SEGDEP, PRIDEV_CHE = :PRIDEV, "
                 "SEGDEV_CHE = :SEGDEV, PAGTODEV_CHE = :PAGTODEV, OBS_CHE = :OBS, DESTINO_CHE = :DESTINO, "
                 "COD_EMITENTE = :EMITENTE WHERE COD_CHE = :COD");
        comuns(q);
        q.ParamByName("CONTACC").SetValue(c.codConta ? db::Value(*c.codConta) : db::Value());
        q.ParamByName("PRIDEP").SetValue(Data(c.priDep));
        q.ParamByName("SEGDEP").SetValue(Data(c.segDep));
        q.ParamByName("PRIDEV").SetValue(Data(c.priDev));
        q.ParamByName("SEGDEV").SetValue(Data(c.segDev));
        q.ParamByName("PAGTODEV").SetValue(Data(c.pagtoDev));
        q.ParamByName("DESTINO").SetValue(Texto(c.destino));
        q.ParamByName("COD").SetAsInteger(c.codigo);
        q.ExecSQL();
        scope.Commit();
        return {true, ""};
    } catch (const std::exception&) {
        return {false, "Erro ao Gravar o Cheque"};
    }
}

ResultadoCheque Cheques::Exclui(int codigo) {
    if (!common::Acesso(kAcessoCheque, "E")) return {false, common::kSemPermissao};
    try {
        db::Transaction tr(db_);
        db::TransactionScope scope(tr);
        // Only a cheque still in hand goes: one deposited, returned, paid or passed on stays on record.
        auto r = db::QueryRow(tr, "SELECT PRIDEP_CHE, PRIDEV_CHE, SEGDEP_CHE, SEGDEV_CHE, PAGTODEV_CHE, COD_REPASSE "
                                  "FROM CHEQUE WHERE COD_CHE = :C",
                              {{"C", codigo}});
        if (!r) return {false, "Erro ao Excluir"};
        // Tests every column selected above, so a column added to that SELECT also blocks
        // deletion. A COD_REPASSE of 7 is enough, even with all the dates NULL.
        for (std::size_t i = 0; i < r->Size(); ++i)
            if (!r->At(i).IsNull()) return {false, kChequeMovimentado};
        db::Execute(tr, "DELETE FROM CHEQUE WHERE COD_CHE = :C", {{"C", codigo}});
        scope.Commit();
        return {true, ""};
    } catch (const std::exception&) {
        return {false, "Erro ao Excluir"};
    }
}

std::optional<Cheque> Cheques::Le(int codigo) {
    auto r = db::QueryRow(db_, "SELECT * FROM CHEQUE WHERE COD_CHE = :C", {{"C", codigo}});
    if (!r) return std::nullopt;
    Cheque c;
    c.codigo = codigo;
    c.codCli = (*r)["COD_CLI"].AsInteger();
    c.codEmitente = (*r)["COD_EMITENTE"].AsInteger();
    c.codBanco = (*r)["COD_BANCO"].AsInteger();
    c.agencia = Trim((*r)["AGENCIA_CHE"].AsString());
    c.conta = Trim((*r)["CONTA_CHE"].AsString());
    c.numero = Trim((*r)["NUMERO_CHE"].AsString());
    c.obs = Trim((*r)["OBS_CHE"].AsString());
    c.destino = Trim((*r)["DESTINO_CHE"].AsString());
    c.emissao = (*r)["EMISSAO_CHE"].AsDateTime();
    c.vencto = (*r)["VENCTO_CHE"].AsDateTime();
    c.valor = (*r)["VALOR_CHE"].AsCurrency();
    // A NULL account stays empty, so saving the cheque again writes NULL and not account 0.
    if (!(*r)["COD_CONTA"].IsNull()) c.codConta = (*r)["COD_CONTA"].AsInteger();
    c.priDep = Data((*r)["PRIDEP_CHE"]);
    c.priDev = Data((*r)["PRIDEV_CHE"]);
    c.segDep = Data((*r)["SEGDEP_CHE"]);
    c.segDev = Data((*r)["SEGDEV_CHE"]);
    c.pagtoDev = Data((*r)["PAGTODEV_CHE"]);
    return c;
}

}  // namespace backoffice::finance
