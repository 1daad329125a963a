/*
 * Cancels a note's records in the database: it marks the note, its sale and its other entries or
 * exits, deletes the instalments still open and keeps the paid ones with a mark.
 * ParcelasRecebidasDaNota and PerguntaParcelasRecebidas serve the step before that, listing the
 * paid instalments and wording the question for the user. CancelaRegistrosDaNota asks nothing
 * itself and works inside the caller's transaction without committing, so its changes stand or
 * fall together.
 */
#include "common/cancela_nota.h"

#include <platform/db/lookup.h>
#include <platform/db/query.h>
#include <platform/sys/format.h>
#include <platform/sys/log.h>
#include <platform/util/text.h>

namespace common {

namespace db = platform::db;
using platform::util::Trim;

namespace {

// The SQL must name its one parameter :COD, whichever code it stands for. The result is the number
// of rows affected.
int Executa(db::Transaction& t, const std::string& sql, int codigo) {
    return static_cast<int>(db::Execute(t, sql, {{"COD", codigo}}));
}

// The rows a delete is about to remove, one log line each, then the delete.
// `abertas` narrows it to the rows not received.
int ExcluiRegistrando(db::Transaction& t, const std::string& log, const std::string& origem, const char* tabela,
                      const char* coluna, int codigo, const char* abertas) {
    // One condition serves both the SELECT and the DELETE, so the rows logged and the rows removed
    // are chosen by the same test.
    const std::string onde = std::string(" WHERE ") + coluna + " = :COD AND " + abertas;
    db::Query q(t.Owner(), t);
    q.SetSQL(std::string("SELECT * FROM ") + tabela + onde);
    q.ParamByName("COD").SetAsInteger(codigo);
    q.Open();
    for (; !q.Eof(); q.Next()) {
        std::string linha = origem + ": excluindo " + tabela + ":";
        for (std::size_t i = 0; i < q.FieldCount(); ++i) {
            auto& f = q.Fields(i);
            linha += " " + f.FieldName() + "=" + (f.IsNull() ? std::string("<null>") : Trim(f.AsString()));
        }
        // The log is not part of the transaction: if the caller rolls back, these lines remain
        // although the rows are still there.
        platform::sys::AppendLog(log, linha);
    }
    q.Close();
    return Executa(t, std::string("DELETE FROM ") + tabela + onde, codigo);
}

// A null payment date is what makes an instalment open. The queries for paid ones test the exact
// opposite, so no row is both kept and deleted.
constexpr const char* kReceberAberto = "DTPAGTO_CTR IS NULL";
constexpr const char* kCartaoAberto = "DATA_PAGAMENTO IS NULL";
// The receivables of the note: its own billing and its sale's.
constexpr const char* kReceberDaNota =
    "(COD_NF = :COD OR COD_VENDA = (SELECT COD_VENDA FROM NOTA_FISCAL WHERE COD_NF = :COD))";

}  // namespace

std::vector<ParcelaRecebida> ParcelasRecebidasDaNota(db::Transaction& t, int codNf) {
    std::vector<ParcelaRecebida> r;
    db::Query q(t.Owner(), t);
    // The first SELECT names the columns for both halves, and FieldByName below relies on those
    // names. The order is by CARTAO, PARCELA and VENCIMENTO, so card rows come last. A receivable
    // tied to both the note and its sale appears once, because kReceberDaNota joins the two tests
    // with OR.
    q.SetSQL(std::string("SELECT 0 AS CARTAO, PARCELA_CTR AS PARCELA, VENCTO_CTR AS VENCIMENTO, DTPAGTO_CTR AS PAGTO,"
                         " VLRPAGO_CTR AS VALOR FROM CONTAS_RECEBER WHERE DTPAGTO_CTR IS NOT NULL AND ") +
             kReceberDaNota +
             " UNION ALL SELECT 1, PARCELA, VENCIMENTO, DATA_PAGAMENTO, VALOR_PAGO FROM CONTAS_RECEBER_ADM_CARTAO"
             " WHERE DATA_PAGAMENTO IS NOT NULL AND COD_VEN = (SELECT COD_VENDA FROM NOTA_FISCAL WHERE COD_NF = :COD)"
             " ORDER BY 1, 2, 3");
    q.ParamByName("COD").SetAsInteger(codNf);
    q.Open();
    for (; !q.Eof(); q.Next()) {
        ParcelaRecebida p;
        p.cartao = q.FieldByName("CARTAO").AsInteger() == 1;
        p.parcela = q.FieldByName("PARCELA").AsInteger();
        // A null due date becomes 0, which PerguntaParcelasRecebidas reads as none and leaves out.
        // The payment date needs no such test, since the WHERE excludes nulls.
        p.vencimento = q.FieldByName("VENCIMENTO").IsNull() ? 0 : q.FieldByName("VENCIMENTO").AsDateTime();
        p.recebimento = q.FieldByName("PAGTO").AsDateTime();
        p.valor = q.FieldByName("VALOR").AsCurrency();
        r.push_back(p);
    }
    return r;
}

std::vector<ParcelaRecebida> ParcelasRecebidasDaNota(db::Database& banco, int codNf) {
    db::Transaction t(banco, db::Isolation::ReadOnlyCommitted);
    db::TransactionScope escopo(t);
    auto r = ParcelasRecebidasDaNota(t, codNf);
    escopo.Commit();
    return r;
}

std::string PerguntaParcelasRecebidas(const std::vector<ParcelaRecebida>& recebidas, const std::string& quebra) {
    // An empty text means there is nothing to ask about.
    if (recebidas.empty()) return {};
    std::string s = "A nota tem parcelas já recebidas:";
    for (const auto& p : recebidas) {
        s += quebra + (p.cartao ? "Cartão, parcela " : "Parcela ") + std::to_string(p.parcela);
        if (p.vencimento != 0) s += ", vencimento " + platform::sys::DateToStr(p.vencimento);
        s += ", recebida em " + platform::sys::DateToStr(p.recebimento) + ": R$ " +
             platform::sys::FormatFloat("#,##0.00", p.valor.ToDouble());
    }
    return s + quebra +
           "As parcelas recebidas não serão excluídas: ficam no contas a receber, marcadas como de nota cancelada."
           " As parcelas em aberto serão excluídas." +
           quebra + "Confirma o cancelamento?";
}

RegistrosCancelados CancelaRegistrosDaNota(db::Transaction& t, int codNf, const std::string& arquivoLog,
                                           const std::string& origem) {
    RegistrosCancelados r;
    // The update is also the check. It hits one row only if the note exists, is not yet cancelled
    // (null counts as 'N') and either has no protocol or has STATUS_CANCELADO at 'S'. A second
    // call for the same note changes 0 rows and returns here, before anything else is touched.
    if (Executa(t,
                "UPDATE NOTA_FISCAL SET CANCELADA_NF = 'S' WHERE COD_NF = :COD AND COALESCE(CANCELADA_NF, 'N') = 'N'"
                " AND (PROTOCOLO_NFE IS NULL OR TRIM(PROTOCOLO_NFE) = '' OR STATUS_CANCELADO = 'S')",
                codNf) != 1)
        return r;
    r.marcada = true;
    // The update above has just hit this row in the same transaction, so the result is used
    // without a test. A linked code counts only when above zero.
    const auto n = db::QueryRow(t, "SELECT COD_VENDA, CODIGO_OUTRA_ENTRADA, CODIGO_OUTRA_SAIDA FROM NOTA_FISCAL WHERE COD_NF = :COD",
                                {{"COD", codNf}});
    const int codVenda = (*n)["COD_VENDA"].AsInteger();
    const int codOutraEntrada = (*n)["CODIGO_OUTRA_ENTRADA"].AsInteger();
    const int codOutraSaida = (*n)["CODIGO_OUTRA_SAIDA"].AsInteger();
    if (codVenda > 0) {
        Executa(t, "UPDATE VENDAS SET CANCELADA_VEN = 1  WHERE COD_VEN = :COD", codVenda);
        Executa(t, "UPDATE ITENS_VENDA SET VENDA_CANCELADA = 1  WHERE COD_VEN = :COD", codVenda);
    }
    // What the customer already paid stays on record, marked; the rest goes
    // with the note, which then leaves nothing owed.
    r.recebidasMantidas = Executa(t,
                                  std::string("UPDATE CONTAS_RECEBER SET NF_CANCELADA = 1 WHERE DTPAGTO_CTR IS NOT NULL AND ") +
                                      kReceberDaNota,
                                  codNf);
    if (codVenda > 0) {
        r.receberExcluidas = ExcluiRegistrando(t, arquivoLog, origem, "CONTAS_RECEBER", "COD_VENDA", codVenda, kReceberAberto);
        r.cartaoExcluidas =
            ExcluiRegistrando(t, arquivoLog, origem, "CONTAS_RECEBER_ADM_CARTAO", "COD_VEN", codVenda, kCartaoAberto);
    }
    // Rows already deleted through the sale are gone by now, so each is counted once. With three
    // open rows under the sale, one of them also under the note, and a fourth under the note
    // alone, the total is 3 + 1 = 4.
    r.receberExcluidas += ExcluiRegistrando(t, arquivoLog, origem, "CONTAS_RECEBER", "COD_NF", codNf, kReceberAberto);
    if (codOutraEntrada > 0) {
        Executa(t, "UPDATE OUTRAS_ENTRADAS SET CANCELADA = 1  WHERE COD_OUTRA = :COD", codOutraEntrada);
        Executa(t, "UPDATE ITENS_OUTRAS_ENTRADAS SET CANCELADO = 1  WHERE COD_OUTRA = :COD", codOutraEntrada);
    }
    if (codOutraSaida > 0) {
        Executa(t, "UPDATE OUTRAS_SAIDAS SET CANCELADA = 1  WHERE COD_OUTRA = :COD", codOutraSaida);
        Executa(t, "UPDATE ITENS_OUTRAS_SAIDAS SET CANCELADO = 1  WHERE COD_OUTRA = :COD", codOutraSaida);
    }
    // A note with no row in these books is no error: the counts are just 0 and go back to the
    // caller.
    r.livroSaidas = Executa(t, "UPDATE REGISTRO_LIVRO_SAIDAS SET SITUACAO = 'S' WHERE CODIGO_SAIDA = :COD", codNf);
    r.livroEntradas = Executa(t, "UPDATE REGISTRO_LIVRO_ENTRADAS SET SITUACAO = 'S' WHERE CODIGO_NOTA_FISCAL = :COD", codNf);
    return r;
}

}  // namespace common
