/*
 * Records the cheques that pay for a sale and reads back a customer's cheque history. TLancCheques
 * works on the sale in CodVenda, so that field must be set before Grava or ChequesDaVenda runs;
 * the lookups of customer and bank serve the entry that Grava then stores. RegistroCheques goes
 * the other way, from a customer to the cheques: each row is classed by EstadoCheque and added to
 * a group total, and the totals give the balance that PrecisaLiberacaoCheque judges.
 * PesquisaBancos and ChequesDaVenda have no handler of their own, so an exception there reaches
 * the caller.
 */
#include "pos/checkout/cheques.h"

#include "pos/checkout/credito.h"
#include "pos/core/consulta.h"

#include <platform/db/lookup.h>
#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/sys/format.h>
#include <platform/util/text.h>

#include <stdexcept>

namespace pos::checkout {

// The tests run from the last event in a cheque's life to the first, because earlier dates stay
// filled. A cheque deposited, returned and deposited again has PRIDEP, PRIDEV and SEGDEP set and
// reads "2º DEPOSITO" in group OK; testing PRIDEP first would hide what came later. With no date
// at all it stays "ABERTO".
std::string EstadoCheque(const TDatasCheque& d, TGrupoCheque* grupo) {
    TGrupoCheque g = TGrupoCheque::Aberto;
    std::string e = "ABERTO";
    if (d.PAGTODEV) e = "PAGO", g = TGrupoCheque::OK;
    else if (d.SEGDEV) e = "2ª DEVOLUÇÃO", g = TGrupoCheque::Devolvido;
    else if (d.SEGDEP) e = "2º DEPOSITO", g = TGrupoCheque::OK;
    else if (d.PRIDEV) e = "1ª DEVOLUÇÃO", g = TGrupoCheque::Devolvido;
    else if (d.PRIDEP) e = "1º DEPOSITO", g = TGrupoCheque::OK;
    // A caller that needs the text alone passes no pointer.
    if (grupo) *grupo = g;
    return e;
}

// Without an Aviso handler the message is dropped, so the callers also signal failure through
// their return value.
void TLancCheques::Mensagem(const std::string& texto) {
    if (dm_.Aviso) dm_.Aviso(texto, "MVPDV - Aviso", "INFO");
}

// A TDateTime counts days, so adding 30 gives the same time thirty days on. Zero or a negative
// term gives `hoje` itself, so the due date does not fall before it.
sys::TDateTime TLancCheques::Vencimento(int dias, sys::TDateTime hoje) { return dias <= 0 ? hoje : hoje + dias; }

// The refusals are tested in order: no such customer, blocked, wrong credit type. One message at
// most is shown, and a blocked customer is reported as blocked whatever the credit type.
std::string TLancCheques::NomeCliente(int codigo, bool emitente) {
    try {
        const auto r = db::QueryRow(db::Scoped{dm_.IBTransaction()},
                                    "SELECT COD_CLI, NOME_CLI, TIPO_CREDITO_CLI, BLOQUEADO_CLI FROM CLIENTE WHERE COD_CLI = :COD",
                                    {{"COD", codigo}});
        std::string nome, erro;
        if (!r) {
            erro = "Cliente não Cadastrado";
        } else if (util::Trim((*r)["BLOQUEADO_CLI"].AsString()) == "S") {
            erro = emitente ? "Cliente BLOQUADO" : "Cliente BLOQUEADO";
        } else {
            // Trimmed because padding blanks in the column would make the comparison with "CH" or
            // "PC" fail.
            const std::string tipo = util::Trim((*r)["TIPO_CREDITO_CLI"].AsString());
            if (tipo == "CH" || tipo == "PC") nome = (*r)["NOME_CLI"].AsString();
            else erro = "Cliente não tem como tipo de crédito CHEQUE/TODOS";
        }
        if (!erro.empty()) Mensagem(erro);
        return nome;
    } catch (const std::exception&) {
        Mensagem("Erro ao buscar os dados do cliente");
        return "";
    }
}

std::string TLancCheques::NomeBanco(int codigo) {
    // An empty name is the sign of an unknown bank here, so a bank stored with a blank name is
    // refused as well.
    const std::string nome = dm_.RetornaStringTabela("NOME_BAN", "BANCO", "COD_BAN", codigo);
    if (nome.empty()) Mensagem("Banco não Cadastrado");
    return nome;
}

// The SQL text is put together from fixed pieces and what the user typed goes in as a bind, so
// quotes in it cannot change the statement.
std::vector<TLancCheques::TBanco> TLancCheques::PesquisaBancos(const std::string& tipo, const std::string& texto) {
    const std::string t = util::Trim(texto);
    std::string sql = "SELECT COD_BAN, NOME_BAN FROM BANCO";
    db::Binds binds;
    if (tipo == "Código") {
        int codigo = 0;
        // Text that is not a number ends the search with an empty list, with no query and no
        // message.
        if (!t.empty() && !sys::TryStrToInt(t, codigo)) return {};
        sql += t.empty() ? " ORDER BY COD_BAN" : " WHERE COD_BAN = :COD";
        // Bound under the same condition that adds the WHERE; the listing of all banks has no :COD
        // to fill.
        if (!t.empty()) binds = {{"COD", codigo}};
    } else {
        // Any other search type falls to the "contains" form. In Firebird CONTAINING ignores case
        // while STARTING WITH respects it, so "banco" can find "BANCO X" by keyword and miss it by
        // name.
        sql += tipo == "Nome" ? " WHERE NOME_BAN STARTING WITH :TEXTO ORDER BY NOME_BAN"
                              : " WHERE NOME_BAN CONTAINING :TEXTO ORDER BY NOME_BAN";
        binds = {{"TEXTO", t}};
    }
    std::vector<TBanco> r;
    for (const auto& l : db::QueryRows(db::Scoped{dm_.IBTransaction()}, sql, binds))
        r.push_back({l.At(0).AsInteger(), l.At(1).AsString()});
    return r;
}

// Two independent steps: the cheque is inserted in its own transaction, then the sale gets its
// customer. The second runs whether or not the first worked, and its failure does not change the
// code returned.
int TLancCheques::Grava(const TCheque& c, bool valido) {
    int codigo = 0;
    try {
        // Thrown inside the try so that a bad field takes the same way out as a failed insert:
        // message, code 0, and on to the update of the sale.
        if (!valido) throw std::runtime_error("data inválida");
        TransactionScope scope(dm_.IBTransaction());
        Query q(dm_.IBDatabaseServer());
        // Keys from the generator: two stations never take the same code.
        q.SetSQL("SELECT GEN_ID(GNT_COD_CHEQUE, 1) FROM RDB$DATABASE");
        // RDB$DATABASE holds a single row, so the generator advances once. Generators stand
        // outside transactions: a failed insert leaves a gap in the codes, which is harmless.
        q.Open();
        codigo = q.Fields(0).AsInteger();
        q.Close();
        q.SetSQL("INSERT INTO CHEQUE (COD_CHE, COD_CLI, COD_BANCO, AGENCIA_CHE, CONTA_CHE, NUMERO_CHE, EMISSAO_CHE, "
                 "VENCTO_CHE, VALOR_CHE, OBS_CHE, COD_EMP, COD_EMITENTE, COD_VENDA, COD_CAIXA, COD_USUARIO, DESC_CLI, "
                 "DESC_EMI, DESC_BANCO) VALUES (:COD, :CLI, :BANCO, :AG, :CONTA, :NUM, :EMI, :VENC, :VALOR, :OBS, :EMP, "
                 ":EMITENTE, :VENDA, :CAIXA, :USU, :DCLI, :DEMI, :DBANCO)");
        q.ParamByName("COD").SetAsInteger(codigo);
        q.ParamByName("CLI").SetAsInteger(c.COD_CLI);
        q.ParamByName("BANCO").SetAsInteger(c.COD_BANCO);
        // Longer text is cut without notice: an eleven-character branch keeps its first ten, and
        // the note below keeps fifty.
        q.ParamByName("AG").SetAsString(util::Copy(c.AGENCIA_CHE, 1, 10));
        q.ParamByName("CONTA").SetAsString(util::Copy(c.CONTA_CHE, 1, 10));
        q.ParamByName("NUM").SetAsString(util::Copy(c.NUMERO_CHE, 1, 10));
        q.ParamByName("EMI").SetAsDate(c.EMISSAO_CHE);
        q.ParamByName("VENC").SetAsDate(c.VENCTO_CHE);
        q.ParamByName("VALOR").SetAsCurrency(c.VALOR_CHE);
        q.ParamByName("OBS").SetAsString(util::Copy(c.OBS_CHE, 1, 50));
        q.ParamByName("EMP").SetAsInteger(dm_.sessao.CodEmp);
        q.ParamByName("EMITENTE").SetAsInteger(c.COD_EMITENTE);
        q.ParamByName("VENDA").SetAsInteger(CodVenda);
        q.ParamByName("CAIXA").SetAsInteger(dm_.sessao.CodCaixa);
        q.ParamByName("USU").SetAsInteger(dm_.sessao.CodUsu);
        // The names are stored with the cheque, which lets ChequesDaVenda list them without
        // joining CLIENTE or BANCO.
        q.ParamByName("DCLI").SetAsString(c.DESC_CLI);
        q.ParamByName("DEMI").SetAsString(c.DESC_EMI);
        q.ParamByName("DBANCO").SetAsString(c.DESC_BANCO);
        q.ExecSQL();
        scope.Commit();
    } catch (const std::exception&) {
        // The generator may already have given a key when the insert fails; without this reset the
        // caller would take the cheque as written.
        codigo = 0;
        Mensagem("Erro ao Gravar o Cheque");
    }
    try {
        db::Execute(db::Scoped{dm_.IBTransaction()}, "UPDATE VENDAS SET COD_CLI = :CLI WHERE COD_VEN = :VEN",
                    {{"CLI", c.COD_CLI}, {"VEN", CodVenda}});
    } catch (const std::exception&) {
        Mensagem("Erro ao gravar o cliente na venda");
    }
    return codigo;
}

// True means the statement ran without an exception; the number of rows deleted is not looked at.
bool TLancCheques::Exclui(int codChe) {
    try {
        db::Execute(db::Scoped{dm_.IBTransaction()}, "DELETE FROM CHEQUE WHERE COD_CHE = :COD", {{"COD", codChe}});
        return true;
    } catch (const std::exception&) {
        Mensagem("Erro ao Excluir o Cheque");
        return false;
    }
}

// Fields are read by position, so the SELECT list and the indexes must change together. COD_CLI,
// COD_EMITENTE and OBS_CHE are not selected and keep their defaults.
std::vector<TCheque> TLancCheques::ChequesDaVenda() {
    std::vector<TCheque> r;
    for (const auto& l : db::QueryRows(db::Scoped{dm_.IBTransaction()},
                                       "SELECT COD_CHE, COD_BANCO, AGENCIA_CHE, CONTA_CHE, NUMERO_CHE, EMISSAO_CHE, VENCTO_CHE, VALOR_CHE, "
                                       "DESC_CLI, DESC_EMI, DESC_BANCO FROM CHEQUE WHERE COD_VENDA = :VEN ORDER BY COD_CHE",
                                       {{"VEN", CodVenda}})) {
        TCheque c;
        c.COD_CHE = l.At(0).AsInteger();
        c.COD_BANCO = l.At(1).AsInteger();
        c.AGENCIA_CHE = l.At(2).AsString();
        c.CONTA_CHE = l.At(3).AsString();
        c.NUMERO_CHE = l.At(4).AsString();
        c.EMISSAO_CHE = l.At(5).AsDateTime();
        c.VENCTO_CHE = l.At(6).AsDateTime();
        c.VALOR_CHE = l.At(7).AsCurrency();
        c.DESC_CLI = l.At(8).AsString();
        c.DESC_EMI = l.At(9).AsString();
        c.DESC_BANCO = l.At(10).AsString();
        r.push_back(c);
    }
    return r;
}

// Reads the customer and then the cheques in one transaction, and works out the balance once both
// are in.
std::optional<TRegistroCheques> RegistroCheques(ContextoJanelas& dm, int codCli) {
    TRegistroCheques r;
    try {
        TransactionScope scope(dm.IBTRServer());
        Query q(dm.IBDatabaseServer(), dm.IBTRServer());
        // The credit type is filtered in the query, so a customer of another type looks the same
        // as a missing one.
        q.SetSQL("SELECT NOME_CLI, CONTROLAR_LIMITE, LIMITE_CHEQUE, BLOQUEADO_CLI, OBS_VENDA, TIPO_CREDITO_CLI FROM "
                 "CLIENTE WHERE COD_CLI = :COD AND TIPO_CREDITO_CLI IN ('CH', 'PC')");
        q.ParamByName("COD").SetAsInteger(codCli);
        q.Open();
        if (q.Eof()) {
            // The transaction is finished before the message goes up, so it is not held open
            // meanwhile.
            q.Close();
            scope.Commit();
            if (dm.Aviso) dm.Aviso("Cliente não Cadastrado", "MVPDV - Aviso", "INFO");
            return std::nullopt;
        }
        r.NOME_CLI = q.Fields(0).AsString();
        r.ControlarLimite = util::Trim(q.Fields(1).AsString()) == "S";
        r.Limite = q.Fields(2).AsCurrency();
        r.Bloqueado = util::Trim(q.Fields(3).AsString()) == "S";
        r.OBS_VENDA = q.Fields(4).AsString();
        r.TIPO_CREDITO_CLI = util::Trim(q.Fields(5).AsString());
        // This also changes the shared sale. It happens before the cheques are read, so the flag
        // stays set even when that reading fails.
        Venda().ControlarLimite = r.ControlarLimite;
        q.Close();
        // CLIENTE is joined twice, for customer and emitter, and the left joins keep cheques whose
        // emitter or bank has no row. The OR returns a cheque once even when the customer is also
        // its emitter.
        q.SetSQL("SELECT C.COD_CHE, C.VALOR_CHE, C.EMISSAO_CHE, C.VENCTO_CHE, C.NUMERO_CHE, C.PAGTODEV_CHE, "
                 "C.SEGDEV_CHE, C.SEGDEP_CHE, C.PRIDEV_CHE, C.PRIDEP_CHE, CL.NOME_CLI, EM.NOME_CLI, B.NOME_BAN, "
                 "C.COD_CLI, C.COD_EMITENTE, C.COD_BANCO, C.AGENCIA_CHE, C.CONTA_CHE, C.OBS_CHE FROM CHEQUE C LEFT JOIN CLIENTE CL ON CL.COD_CLI = C.COD_CLI LEFT JOIN CLIENTE EM ON "
                 "EM.COD_CLI = C.COD_EMITENTE LEFT JOIN BANCO B ON B.COD_BAN = C.COD_BANCO WHERE C.COD_CLI = :COD "
                 "OR C.COD_EMITENTE = :COD ORDER BY C.EMISSAO_CHE DESC");
        q.ParamByName("COD").SetAsInteger(codCli);
        q.Open();
        for (; !q.Eof(); q.Next()) {
            TRegistroCheques::Linha l;
            l.Cheque.COD_CHE = q.Fields(0).AsInteger();
            l.Cheque.VALOR_CHE = q.Fields(1).AsCurrency();
            l.Cheque.EMISSAO_CHE = q.Fields(2).AsDateTime();
            l.Cheque.VENCTO_CHE = q.Fields(3).AsDateTime();
            l.Cheque.NUMERO_CHE = q.Fields(4).AsString();
            l.Cheque.DESC_CLI = q.Fields(10).AsString();
            l.Cheque.DESC_EMI = q.Fields(11).AsString();
            l.Cheque.DESC_BANCO = q.Fields(12).AsString();
            l.Cheque.COD_CLI = q.Fields(13).AsInteger();
            l.Cheque.COD_EMITENTE = q.Fields(14).AsInteger();
            l.Cheque.COD_BANCO = q.Fields(15).AsInteger();
            l.Cheque.AGENCIA_CHE = q.Fields(16).AsString();
            l.Cheque.CONTA_CHE = q.Fields(17).AsString();
            l.Cheque.OBS_CHE = q.Fields(18).AsString();
            // The initialisers must follow the field order of TDatasCheque, which columns 5 to 9
            // match. Just the presence of each date counts.
            const TDatasCheque d{!q.Fields(5).IsNull(), !q.Fields(6).IsNull(), !q.Fields(7).IsNull(),
                                 !q.Fields(8).IsNull(), !q.Fields(9).IsNull()};
            TGrupoCheque g;
            // The group picks the total that receives the value, so a cheque counts once: a
            // returned one of 200 goes to Devolvidos alone.
            l.Estado = EstadoCheque(d, &g);
            l.Vermelho = g == TGrupoCheque::Devolvido;
            (g == TGrupoCheque::OK ? r.OK : g == TGrupoCheque::Devolvido ? r.Devolvidos : r.Abertos) +=
                l.Cheque.VALOR_CHE;
            r.Cheques.push_back(l);
        }
        q.Close();
        scope.Commit();
    } catch (const std::exception&) {
        if (dm.Aviso) dm.Aviso("Erro ao buscar o cliente", "MVPDV - Erro", "ERRO");
        return std::nullopt;
    }
    // The OK total stays out of the balance; open and returned cheques are what is weighed against
    // the limit.
    r.Saldo = SaldoCheques(r.Limite, r.Abertos, r.Devolvidos);
    return r;
}

// With control on, a zero limit or a balance of 0,00 needs release, and a limit of 500 with 0,01
// left does not. Bloqueado plays no part, so the caller has to look at it separately.
bool PrecisaLiberacaoCheque(const TRegistroCheques& r) {
    return r.ControlarLimite && (r.Limite == Currency() || r.Saldo <= Currency());
}

std::optional<TFichaCliente> FichaCliente(ContextoJanelas& dm, int codCli) {
    TFichaCliente f;
    try {
        const auto r = db::QueryRow(db::Scoped{dm.IBTRServer()},
                                    "SELECT BLOQUEADO_CLI, BAIRES_CLI, CELULAR_CLI, CEPRES_CLI, CIDRES_CLI, CNPJ_CLI, DATACADASTRO_CLI, "
                                    "DOC_CLI, ENDRES_CLI, ESTRES_CLI, NASCIMENTO_CLI, TIPO_CREDITO_CLI, TELRES_CLI, PONTO_REFERENCIA "
                                    "FROM CLIENTE WHERE COD_CLI = :COD",
                                    {{"COD", codCli}});
        // A missing customer joins the path of a database error: same message, no card.
        if (!r) throw std::runtime_error("cliente");
        // A null date becomes empty text instead of the date that stands for zero.
        const auto data = [&](int i) {
            return r->At(i).IsNull() ? std::string() : sys::DateToStr(r->At(i).AsDateTime());
        };
        f.Bloqueado = util::Trim(r->At(0).AsString()) == "S";
        // The targets are listed in the order of columns 1 to 5; column 0 is the blocked flag,
        // hence the `i + 1`.
        std::string* textos[] = {&f.BAIRES_CLI, &f.CELULAR_CLI, &f.CEPRES_CLI, &f.CIDRES_CLI, &f.CNPJ_CLI};
        for (int i = 0; i < 5; ++i) *textos[i] = r->At(i + 1).AsString();
        f.DATACADASTRO_CLI = data(6);
        f.DOC_CLI = r->At(7).AsString();
        f.ENDRES_CLI = r->At(8).AsString();
        f.ESTRES_CLI = r->At(9).AsString();
        f.NASCIMENTO_CLI = data(10);
        f.TIPO_CREDITO_CLI = r->At(11).AsString();
        f.TELRES_CLI = r->At(12).AsString();
        f.PONTO_REFERENCIA = r->At(13).AsString();
    } catch (const std::exception&) {
        if (dm.Aviso) dm.Aviso("Erro ao buscar os dados do cliente", "MVPDV - Erro", "ERRO");
        return std::nullopt;
    }
    return f;
}

}  // namespace pos::checkout
