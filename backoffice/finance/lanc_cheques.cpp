/*
 * Reads, inserts and deletes the CHEQUE rows of one sale, whose code and customer are fixed when
 * the service is built. Grava checks the cheque, obtains the next code and inserts in a
 * transaction; Exclui deletes in its own transaction and demands that exactly one row goes. Both
 * turn a database failure there into one ErroFinanceiro message, while Lista and NomeBanco catch
 * nothing themselves.
 */
#include "backoffice/finance/lanc_cheques.h"
#include "backoffice/finance/comum_pagar.h"

#include <common/data_helpers.h>
#include <platform/db/lookup.h>
#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/util/text.h>

namespace backoffice::finance {

namespace db = platform::db;
using platform::util::Trim;

namespace {

// Text is stored trimmed and in upper case, and a blank one as an empty db::Value: " ag 12 "
// becomes "AG 12", while "   " carries no text at all.
db::Value Texto(const std::string& s) {
    const std::string t = platform::util::UpperCase(Trim(s));
    return t.empty() ? db::Value() : db::Value(t);
}

}  // namespace

std::vector<ChequeListadoVenda> ChequesDaVendaService::Lista() {
    // The inner joins drop a cheque whose customer or bank row is missing, so the list can be
    // shorter than the sale's rows in CHEQUE.
    return LeTodos<ChequeListadoVenda>(
        db_,
        "SELECT H.COD_CHE, H.COD_BANCO, H.AGENCIA_CHE, H.CONTA_CHE, H.NUMERO_CHE, H.EMITENTE_CHE, H.EMISSAO_CHE,"
        " H.VENCTO_CHE, H.VALOR_CHE, C.NOME_CLI, B.NOME_BAN FROM CHEQUE H"
        " INNER JOIN CLIENTE C ON (C.COD_CLI = H.COD_CLI) INNER JOIN BANCO B ON (B.COD_BAN = H.COD_BANCO)"
        " WHERE H.COD_VENDA = :VENDA ORDER BY H.COD_CHE",
        {{"VENDA", venda_.codVenda}}, [](db::Query& q) {
            using C = ChequeListadoVenda;
            C c;
            LeCampos<C>(q, c,
                        {{"COD_CHE", &C::codigo}, {"COD_BANCO", &C::codBanco}, {"NOME_BAN", &C::banco},
                         {"AGENCIA_CHE", &C::agencia}, {"CONTA_CHE", &C::conta}, {"NUMERO_CHE", &C::numero},
                         {"EMITENTE_CHE", &C::emitente}, {"NOME_CLI", &C::cliente}, {"EMISSAO_CHE", &C::emissao},
                         {"VENCTO_CHE", &C::vencto}, {"VALOR_CHE", &C::valor}});
            return c;
        });
}

// No row and a null name give the same answer, so Grava also refuses a bank registered without a
// name.
std::optional<std::string> ChequesDaVendaService::NomeBanco(int codBanco) {
    auto v = db::QueryValue(db_, "SELECT NOME_BAN FROM BANCO WHERE COD_BAN = :B", {{"B", codBanco}});
    if (!v || v->IsNull()) return std::nullopt;
    return v->AsString();
}

int ChequesDaVendaService::Grava(const ChequeDaVenda& c) {
    // An unknown bank would leave a cheque no list shows (they join BANCO).
    if (c.codBanco <= 0 || c.emissao == 0 || c.vencto == 0 || !(c.valor > Currency()) || !NomeBanco(c.codBanco))
        throw ErroFinanceiro(kErroGravaChequeVenda);
    try {
        // The code query runs on trCodigo and the insert on tr; GravaComProximoCodigo hands the
        // new code to the lambda as `cod`.
        db::Transaction trCodigo(db_), tr(db_);
        db::Query codigo(db_, trCodigo);
        return common::GravaComProximoCodigo("CHEQUE", "COD_CHE", codigo, tr, [&](int cod) {
            // The sale's customer fills both COD_CLI and COD_EMITENTE, whatever issuer name was
            // typed into EMITENTE_CHE. DateOf drops the time of day from both dates.
            db::Execute(tr,
                        "INSERT INTO CHEQUE (COD_CHE, COD_CLI, COD_EMITENTE, COD_USUARIO, COD_BANCO, AGENCIA_CHE, CONTA_CHE,"
                        " NUMERO_CHE, EMITENTE_CHE, EMISSAO_CHE, VENCTO_CHE, VALOR_CHE, OBS_CHE, COD_EMP, COD_CTR, COD_VENDA)"
                        " VALUES (:COD, :CLI, :EMI, :USU, :BANCO, :AGENCIA, :CONTA, :NUMERO, :EMITENTE, :EMISSAO, :VENCTO,"
                        " :VALOR, :OBS, :EMP, NULL, :VENDA)",
                        {{"COD", cod}, {"CLI", venda_.codCli}, {"EMI", venda_.codCli}, {"USU", codUsu_},
                         {"BANCO", c.codBanco}, {"AGENCIA", Texto(c.agencia)}, {"CONTA", Texto(c.conta)},
                         {"NUMERO", Texto(c.numero)}, {"EMITENTE", Texto(c.emitente)},
                         {"EMISSAO", db::Value::Date(platform::sys::DateOf(c.emissao))},
                         {"VENCTO", db::Value::Date(platform::sys::DateOf(c.vencto))}, {"VALOR", c.valor},
                         {"OBS", Texto(c.obs)}, {"EMP", codEmp_}, {"VENDA", venda_.codVenda}});
        });
    } catch (const std::exception&) {
        throw ErroFinanceiro(kErroGravaChequeVenda);
    }
}

void ChequesDaVendaService::Exclui(int codigo) {
    try {
        db::Transaction t(db_);
        db::TransactionScope s(t);
        // A cheque of another sale, or one already deposited or passed on, stays.
        if (db::Execute(t,
                        "DELETE FROM CHEQUE WHERE COD_CHE = :C AND COD_VENDA = :VENDA AND PRIDEP_CHE IS NULL"
                        " AND PRIDEV_CHE IS NULL AND PAGTODEV_CHE IS NULL AND COD_REPASSE IS NULL",
                        {{"C", codigo}, {"VENDA", venda_.codVenda}}) != 1)
            throw ErroFinanceiro(kErroExcluiChequeVenda);
        // Reached only when exactly one row was deleted. With 0 rows the throw above skips the
        // commit, and the catch below raises the same message again.
        s.Commit();
    } catch (const std::exception&) {
        throw ErroFinanceiro(kErroExcluiChequeVenda);
    }
}

}  // namespace backoffice::finance
