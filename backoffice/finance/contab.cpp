/*
 * Reads, writes and deletes accounting entries tied to a document, and describes the standard
 * histories and postings for the common register and lookup engine. The mode number decides which
 * columns link an entry to its document, and Lista and Grava must agree on it, or an entry would
 * be saved under one link and searched under another. A standard posting read by Padrao supplies
 * accounts and a history that the caller may pass on to Grava. Writing and deleting check the
 * user's right first and report failures as ErroFinanceiro.
 */
#include "backoffice/finance/contab.h"
#include "backoffice/finance/comum_pagar.h"

#include <platform/db/lookup.h>
#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/util/text.h>

namespace backoffice::finance {

namespace db = platform::db;
using platform::util::Trim;

std::string TextoDCContabil(int dc) { return dc == 1 ? "DÉBITO" : "CRÉDITO"; }

// The comparison is exact, with no tolerance. For a total of 100.00, debits of 100.00 and credits
// of 99.99 do not close; one posting of 100.00 with both accounts counts on both sides and does.
bool LancamentosFecham(Currency total, Currency debitos, Currency creditos) {
    return total == debitos && total == creditos;
}

std::string HistoricoMaiusculo(const std::string& texto) {
    std::string r = texto;
    // Works byte by byte on plain letters, so accented ones keep their case: "ação" becomes
    // "AçãO".
    for (char& c : r)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return r;
}

common::DefinicaoCadastro HistoricoPadrao() {
    return {"HISTORICO_PADRAO", "COD_HIS", {}, "", {{"NOME_HIS", common::Conversao::TextoAparado}},
            {{"NOME_HIS", "Digite o Nome do Histórico"}}, "Erro ao Gravar Histórico: ",
            // A history a standard posting names is not deleted from under it.
            {{"LANCAMENTO_PADRAO", {"COD_HIS"}}}};
}

// No referencing table is listed, unlike for the histories. Entries made by Grava carry the
// accounts and the history text but not the code of the standard posting they came from.
common::DefinicaoCadastro LancamentoPadrao() {
    using common::Conversao;
    return {"LANCAMENTO_PADRAO",
            "COD_LAN",
            {},
            "",
            {{"NOME_LAN", Conversao::TextoAparado},
             {"COD_HIS", Conversao::Inteiro},
             {"CONTA_DEBITO", Conversao::Inteiro},
             {"CONTA_CREDITO", Conversao::Inteiro}},
            {{"NOME_LAN", "Digite o Nome do Lançamento"}},
            "Erro ao Gravar o Lançamento"};
}

common::DefinicaoConsulta ConsHistorico() {
    common::DefinicaoConsulta d{"FrmConsHistorico", "dovuzazodav.ini", "SELECT * FROM HISTORICO_PADRAO", "NOME_HIS",
                                "COD_HIS", false, {}, {0, 1}};
    d.primeiroTipo = 1;  // "Nome" and "Código"
    return d;
}

// Both Tags are in use: the entry screen opens this lookup with 0, the register of standard
// postings with 1.
common::DefinicaoConsulta ConsLancPadrao() {
    return {"FrmConsLancPadrao", "dovuzazodav.ini", "SELECT * FROM LANCAMENTO_PADRAO", "NOME_LAN", "COD_LAN", false,
            {}, {0, 1}};
}

std::vector<LinhaContabil> LancContabilService::Lista(int modo, int codigo, int sequencia) {
    std::string filtro;
    switch (modo) {
        case 1: filtro = "L.COD_CONTAS_PAGAR = :C AND L.COD_SEQ_CONTAS_PAGAR = :S"; break;
        case 4: filtro = "L.COD_PAGAMENTO = :C AND L.SEQ_PAGAMENTO = :S"; break;
        case 6: filtro = "L.COD_ENTRADA = :C"; break;
        // Mode 0 lands here, and so does any mode without a case of its own; Grava falls back to
        // the receivable in the same way.
        default: filtro = "L.COD_CONTAS_RECEBER = :C AND L.COD_SEQ_CONTAS_RECEBER = :S"; break;
    }
    db::Transaction t(db_, db::Isolation::ReadOnlyCommitted);
    db::Query q(db_, t);
    // The inner join leaves out an entry whose account is missing from PLANO_CONTAS. Only fixed
    // filter text is joined to the statement; the code and sequence go in as parameters.
    q.SetSQL("SELECT L.COD_LAN, L.DATA_LAN, L.COD_CTA, P.NUMERO_CTA, L.DC_LAN, L.VALOR_LAN, P.NOME_CTA, L.HISTORICO_LAN"
             " FROM LANCAMENTOS_CONTABEIS L JOIN PLANO_CONTAS P ON P.COD_CTA = L.COD_CTA WHERE " +
             filtro + " ORDER BY L.COD_LAN");
    q.ParamByName("C").SetAsInteger(codigo);
    // The filter of mode 6 has no :S, so the sequence must not be set there and is ignored.
    if (modo != 6) q.ParamByName("S").SetAsInteger(sequencia);
    std::vector<LinhaContabil> r;
    for (q.Open(); !q.Eof(); q.Next()) {
        using L = LinhaContabil;
        // A new record for each row, so nothing carries over from the row before.
        L l;
        LeCampos<L>(q, l,
                    {{"COD_LAN", &L::codLan}, {"DATA_LAN", &L::data}, {"COD_CTA", &L::codCta},
                     {"NUMERO_CTA", &L::numeroCta}, {"DC_LAN", &L::dc}, {"VALOR_LAN", &L::valor},
                     {"NOME_CTA", &L::nomeCta}, {"HISTORICO_LAN", &L::historico}});
        r.push_back(std::move(l));
    }
    q.Close();
    t.Commit();
    return r;
}

std::optional<PadraoContabil> LancContabilService::Padrao(int codLan) {
    const auto r = db::QueryRow(db_,
                                "SELECT L.COD_LAN, L.NOME_LAN, L.CONTA_DEBITO, L.CONTA_CREDITO, H.NOME_HIS"
                                " FROM LANCAMENTO_PADRAO L JOIN HISTORICO_PADRAO H ON H.COD_HIS = L.COD_HIS"
                                " WHERE L.COD_LAN = :C",
                                {{"C", codLan}});
    if (!r) return std::nullopt;
    PadraoContabil p;
    p.codLan = static_cast<int>(r->At(0).AsInt64());
    p.nome = r->At(1).AsString();
    // An account left null becomes 0, which stands for "none" throughout: the screen shows it
    // blank and Grava leaves its parameter null.
    p.debito = r->At(2).IsNull() ? 0 : static_cast<int>(r->At(2).AsInt64());
    p.credito = r->At(3).IsNull() ? 0 : static_cast<int>(r->At(3).AsInt64());
    p.historico = r->At(4).AsString();
    return p;
}

// An empty optional means the account does not exist, which differs from an account with an empty
// name.
std::optional<std::string> LancContabilService::NomeConta(int codCta) {
    const auto r = db::QueryRow(db_, "SELECT NOME_CTA FROM PLANO_CONTAS WHERE COD_CTA = :C", {{"C", codCta}});
    if (!r) return std::nullopt;
    return r->At(0).AsString();
}

int LancContabilService::Grava(int modo, int codigo, int sequencia, const LancamentoContabil& l) {
    // One side is enough, so a debit and its credit may be saved as two entries. This and the next
    // two checks stand outside the try, so their messages arrive without the "Erro ao gravar"
    // prefix.
    if (l.contaDebito <= 0 && l.contaCredito <= 0) throw ErroFinanceiro("Digite ao menos uma conta");
    // Trim serves the test only; the history is stored as it was passed in.
    if (Trim(l.historico).empty()) throw ErroFinanceiro("Digite o Histórico");
    ExigeAcesso(kAcessoLancContabil, "I");
    try {
        db::Transaction t(db_);
        db::TransactionScope s(t);
        db::Query q(db_, t);
        q.SetSQL(
            "SELECT CODLAN FROM INSERT_LANCAMENTOS_CONTABEIS(:P1, :P2, :P3, :P4, :P5, :P6, :P7, :P8, :P9, :P10, :P11,"
            " :P12, :P13, :P14, :P15, :P16, :P17, :P18)");
        // Clears every parameter first, so whatever the lines below do not set reaches the
        // procedure as null.
        for (int i = 1; i <= 18; ++i) q.ParamByName("P" + std::to_string(i)).Clear();
        q.ParamByName("P1").SetAsDate(platform::sys::DateOf(l.data));
        if (l.contaDebito > 0) q.ParamByName("P2").SetAsInteger(l.contaDebito);
        if (l.contaCredito > 0) q.ParamByName("P3").SetAsInteger(l.contaCredito);
        q.ParamByName("P4").SetAsCurrency(l.valor);
        q.ParamByName("P5").SetAsString(l.historico);
        q.ParamByName("P6").SetAsInteger(codEmp_);
        // Each kind of document has its own parameters. In mode 4 with code 12 and sequence 3, P14
        // is 12 and P15 is 3, while the links to a payable, receivable or purchase entry stay
        // null.
        switch (modo) {
            case 1:
                q.ParamByName("P7").SetAsInteger(codigo);
                q.ParamByName("P10").SetAsInteger(sequencia);
                break;
            case 4:
                q.ParamByName("P14").SetAsInteger(codigo);
                q.ParamByName("P15").SetAsInteger(sequencia);
                break;
            case 6: q.ParamByName("P18").SetAsInteger(codigo); break;
            default:
                q.ParamByName("P8").SetAsInteger(codigo);
                q.ParamByName("P11").SetAsInteger(sequencia);
                break;
        }
        q.Open();
        // The new code is read while the result is still open; the commit follows once reading has
        // succeeded.
        const int cod = q.FieldByName("CODLAN").AsInteger();
        q.Close();
        s.Commit();
        return cod;
    } catch (const std::exception& e) {
        throw ErroFinanceiro(std::string("Erro ao gravar o Lançamento: ") + e.what());
    }
}

void LancContabilService::Exclui(int codLan) {
    ExigeAcesso(kAcessoLancContabil, "E");
    try {
        db::Transaction t(db_);
        db::TransactionScope s(t);
        db::Execute(t, "DELETE FROM LANCAMENTOS_CONTABEIS WHERE COD_LAN = :C", {{"C", codLan}});
        s.Commit();
    } catch (const std::exception&) {
        // The cause is not passed on here, whereas Grava adds it to its message.
        throw ErroFinanceiro("Erro ao Excluir o Lançamento");
    }
}

}  // namespace backoffice::finance
