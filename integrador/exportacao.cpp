/*
 * Writes pending sales to VENDAS.TXT as pipe-separated records and marks them in the database, for
 * an outside system to pick up. btnVendasClick calls ExportaVendas, which first purges old
 * receivables, then builds the records of each sale in memory, writes the file and commits the
 * marks last. Reads and marks share the transaction TRvendas, so leaving before the commit undoes
 * the marks and the sales stay pending. An existing VENDAS.TXT means the previous batch was not
 * taken, and holds back both the purge and the export.
 */
#include "integrador/exportacao.h"

#include <platform/db/query.h>
#include <platform/sys/currency.h>
#include <platform/sys/datetime.h>
#include <platform/sys/encoding.h>
#include <platform/sys/error.h>
#include <platform/sys/format.h>

#include <filesystem>
#include <fstream>
#include <memory>

namespace integrador {

namespace db = platform::db;
namespace sys = platform::sys;
namespace fs = std::filesystem;

// Null is tested before the type, so a null of any type becomes an empty field. Currency is
// written with a decimal comma.
std::string TextoDoValor(const db::Value& v) {
    if (v.IsNull()) return {};
    switch (v.Type()) {
        case db::DataType::Integer:
        case db::DataType::Int64: return std::to_string(v.AsInt64());
        case db::DataType::Float: return sys::FloatToStr(v.AsFloat());
        case db::DataType::Currency: return v.AsCurrency().ToString(',');
        case db::DataType::Date: return sys::DateToStr(v.AsDateTime());
        case db::DataType::DateTime: return sys::DateTimeToStr(v.AsDateTime());
        default: return v.AsString();
    }
}

namespace {

// A sale with items is pending in three cases: not exported with a positive total, not exported
// and cancelled, or exported and cancelled later with the cancellation still unsent. APRAZO adds
// unpaid receivables and cheques due after their issue: 100.00 and 50.00 give 150.00. DESCTOTAL
// subtracts DESCONTO_VEN from the item discounts: 3.00 with -5.00 gives 8.00. The first 25 columns
// are written by position, so their order is the file format; DATA_HORA_INS and STATUS_EXPORTA
// come after them and are only read by name.
const char* const kPendentes =
    "SELECT V.COD_VEN, V.DATA_VEN, V.COD_EMP, V.COD_CAI, V.COD_CLI, V.COD_TPV, V.DESCONTO_VEN, V.TOTAL_VEN, "
    "V.CUPOM_FISCAL_VEN, V.DATA_HORA_VEN, V.DESC_PESSOA_AUTORIZADA, V.COD_USU, V.CANCELADA_VEN, V.COD_VEND, "
    "V.SERIE_NOTA_FISCAL, V.NUMERO_NOTA_FISCAL, V.R04_CCF, V.R04_NOME_CLIENTE, V.R04_CNPJ_CLIENTE, "
    "V.CODIFICACAO_FISCAL, V.CER, C.R01_NUMERO_USUARIO, "
    "CAST(COALESCE((SELECT SUM(R.VALOR_CTR) FROM CONTAS_RECEBER R WHERE R.COD_VENDA = V.COD_VEN "
    "AND R.DTPAGTO_CTR IS NULL), 0) + COALESCE((SELECT SUM(H.VALOR_CHE) FROM CHEQUE H WHERE H.COD_VENDA = V.COD_VEN "
    "AND H.EMISSAO_CHE < H.VENCTO_CHE), 0) AS NUMERIC(18,2)) AS APRAZO, "
    "V.AUXILIAR, "
    "CAST(COALESCE((SELECT SUM(I.DESCONTO) FROM ITENS_VENDA I WHERE I.COD_VEN = V.COD_VEN AND I.COD_EMP = V.COD_EMP) "
    "+ COALESCE(V.DESCONTO_VEN * -1, 0), 0) AS NUMERIC(18,2)) AS DESCTOTAL, "
    "V.DATA_HORA_INS, COALESCE(V.STATUS_EXPORTA, 0) AS STATUS_EXPORTA "
    "FROM VENDAS V JOIN CAIXA C ON C.COD_CAI = V.COD_CAI AND C.COD_EMP = V.COD_EMP "
    "WHERE EXISTS (SELECT 1 FROM ITENS_VENDA I WHERE I.COD_VEN = V.COD_VEN AND I.COD_EMP = V.COD_EMP) AND ("
    "(COALESCE(V.STATUS_EXPORTA, 0) = 0 AND V.TOTAL_VEN > 0) OR "
    "(COALESCE(V.STATUS_EXPORTA, 0) = 0 AND V.CANCELADA_VEN = 1) OR "
    "(V.STATUS_EXPORTA = 1 AND V.CANCELADA_VEN = 1 AND COALESCE(V.EXPORTA_CANCELADA, 0) = 0)) "
    "ORDER BY V.COD_VEN";

// The V record's columns, in the file's order.
constexpr int kCamposV = 25;

// The statements of one pass, prepared once and run per sale.
struct Consultas {
    // All six queries run on TRvendas, the transaction that ExportaVendas commits or abandons.
    explicit Consultas(TDM& dm)
        : itens(dm.Conec, dm.TRvendas), formas(dm.Conec, dm.TRvendas), contas(dm.Conec, dm.TRvendas),
          cheques(dm.Conec, dm.TRvendas), exporta(dm.Conec, dm.TRvendas), cancelada(dm.Conec, dm.TRvendas) {
        itens.SetSQL(
            "SELECT COD_VEN, COD_PRO, ORDEM, DESCONTO, COD_EMP, QUANT, VALOR, PRODUTO_PROMOCAO, CANCELADO, COD_VEND, "
            "VENDA_CANCELADA, QUANT * VALOR - DESCONTO AS TOTAL_LIQ FROM ITENS_VENDA "
            "WHERE COD_VEN = :COD_VEN AND COD_EMP = :COD_EMP ORDER BY ORDEM");
        formas.SetSQL(
            "SELECT P.COD_FORMA, P.VALOR, F.DESCRICAO FROM VENDAS_FORMAS_PAGAMENTO P "
            "JOIN FORMAS_PAGAMENTO F ON F.CODIGO = P.COD_FORMA WHERE P.COD_VENDA = :COD_VEN");
        contas.SetSQL(
            "SELECT PARCELA_CTR, VENCTO_CTR, VALOR_CTR, DTPAGTO_CTR, VLRPAGO_CTR FROM CONTAS_RECEBER "
            "WHERE COD_VENDA = :COD_VEN ORDER BY PARCELA_CTR");
        cheques.SetSQL(
            "SELECT NUMERO_CHE, EMISSAO_CHE, VENCTO_CHE, VALOR_CHE, DESC_CLI, DESC_EMI, DESC_BANCO FROM CHEQUE "
            "WHERE COD_VENDA = :COD_VEN ORDER BY COD_CHE");
        exporta.SetSQL("UPDATE VENDAS SET STATUS_EXPORTA = 1 WHERE COD_VEN = :CODVEN");
        // Takes a cancelled sale out of the third case of kPendentes.
        cancelada.SetSQL("UPDATE VENDAS SET EXPORTA_CANCELADA = 1 WHERE COD_VEN = :CODVEN");
    }
    db::Query itens, formas, contas, cheques, exporta, cancelada;
};

std::string Linha(const char* tipo) { return std::string(tipo) + "|"; }
// Each value is closed by its own separator, so an empty one still holds its position as "||".
void Mais(std::string& l, const std::string& v) {
    l += v;
    l += '|';
}

// The records of one sale; its mark is the last statement, so a sale that
// fails before it leaves neither records nor a mark.
void ExportaVenda(Consultas& c, const db::Query& v, std::string& saida) {
    std::string recs;
    const db::Value cod = v.FieldByName("COD_VEN").GetValue();
    const std::string codTexto = TextoDoValor(cod);
    std::string l = Linha("V");
    // Stops at kCamposV, which keeps the two control columns out of the file.
    for (int i = 0; i < kCamposV; ++i) Mais(l, TextoDoValor(v.Fields(i).GetValue()));
    recs += l + "\r\n";

    c.itens.ParamByName("COD_VEN").SetValue(cod);
    c.itens.ParamByName("COD_EMP").SetValue(v.FieldByName("COD_EMP").GetValue());
    c.itens.Open();
    for (; !c.itens.Eof(); c.itens.Next()) {
        l = Linha("I");
        for (std::size_t i = 0; i < c.itens.FieldCount(); ++i) Mais(l, TextoDoValor(c.itens.Fields(i).GetValue()));
        recs += l + "|\r\n";  // field 13, always empty
    }
    // Closed so that the same prepared query can be opened again for the next sale.
    c.itens.Close();

    c.formas.ParamByName("COD_VEN").SetValue(cod);
    c.formas.Open();
    for (; !c.formas.Eof(); c.formas.Next()) {
        l = Linha("F");
        Mais(l, codTexto);
        for (std::size_t i = 0; i < c.formas.FieldCount(); ++i) Mais(l, TextoDoValor(c.formas.Fields(i).GetValue()));
        recs += l + "\r\n";
    }
    c.formas.Close();

    // Counts the instalments, and the cheque numbers continue from it.
    int n = 0;
    c.contas.ParamByName("COD_VEN").SetValue(cod);
    c.contas.Open();
    for (; !c.contas.Eof(); c.contas.Next(), ++n) {
        l = Linha("C");
        Mais(l, codTexto);
        for (std::size_t i = 0; i < c.contas.FieldCount(); ++i) Mais(l, TextoDoValor(c.contas.Fields(i).GetValue()));
        recs += l + "\r\n";
    }
    c.contas.Close();

    // Cheques dated after the sale go on with the instalment numbers.
    const db::Value dataVen = v.FieldByName("DATA_VEN").GetValue();
    c.cheques.ParamByName("COD_VEN").SetValue(cod);
    c.cheques.Open();
    for (; !c.cheques.Eof(); c.cheques.Next()) {
        const db::Value vencto = c.cheques.FieldByName("VENCTO_CHE").GetValue();
        // With two instalments, cheques due after the sale get 3, 4 and so on. A cheque due on the
        // sale date, or one with a missing date, does not advance the count and repeats the
        // current number.
        if (!dataVen.IsNull() && !vencto.IsNull() && dataVen.AsDateTime() < vencto.AsDateTime()) ++n;
        l = Linha("H");
        Mais(l, codTexto);
        for (std::size_t i = 0; i < c.cheques.FieldCount(); ++i) Mais(l, TextoDoValor(c.cheques.Fields(i).GetValue()));
        Mais(l, std::to_string(n));
        recs += l + "\r\n";
    }
    c.cheques.Close();

    // The status read with the sale picks the mark: 0 sets STATUS_EXPORTA, while 1 means the sale
    // went out before and only its cancellation is being sent.
    db::Query& marca = v.FieldByName("STATUS_EXPORTA").AsInteger() != 1 ? c.exporta : c.cancelada;
    marca.ParamByName("CODVEN").SetValue(cod);
    marca.ExecSQL();
    // Reached only when the mark succeeded, so records and marks stay in step.
    saida += recs;
}

}  // namespace

// Deletes the current company's receivables tied to a sale, except those of sales not yet
// exported, which the export still has to read. Receivables without a sale code are kept. It runs
// in its own transaction, and a failure is only logged, so the export goes on.
void ApagaContasRec(TDM& dm) {
    std::error_code ec;
    if (fs::exists(dm.Arquivo("VENDAS.TXT"), ec)) return;  // not taken yet: its sales may be sent again
    try {
        db::TransactionScope escopo(dm.IBTRPaf);
        db::Query q(dm.Conec, dm.IBTRPaf);
        q.SetSQL(
            "DELETE FROM CONTAS_RECEBER R WHERE R.COD_VENDA IS NOT NULL AND R.COD_EMP = :COD_EMP AND R.COD_VENDA "
            "NOT IN (SELECT V.COD_VEN FROM VENDAS V WHERE COALESCE(V.STATUS_EXPORTA, 0) = 0 AND EXISTS (SELECT 1 "
            "FROM CONTAS_RECEBER X WHERE X.COD_VENDA = V.COD_VEN AND X.COD_EMP = V.COD_EMP))");
        q.ParamByName("COD_EMP").SetAsInteger(dm.EmpresaAtual);
        q.ExecSQL();
        escopo.Commit();
    } catch (const std::exception& e) {
        dm.EscreveLog(std::string("ApagaContasRec:") + e.what());
    }
}

void ExportaVendas(TDM& dm) {
    // Runs before the sales transaction is opened, since the purge commits separately.
    ApagaContasRec(dm);
    db::TransactionScope escopo(dm.TRvendas);
    std::string saida;
    try {
        db::Query vendas(dm.Conec, dm.TRvendas);
        vendas.SetSQL(kPendentes);
        vendas.Open();
        if (vendas.Eof()) {
            vendas.Close();
            escopo.Commit();
            return;
        }
        std::error_code ec;
        // Leaving here skips the commit; no sale has been marked yet.
        if (fs::exists(dm.Arquivo("VENDAS.TXT"), ec)) return;  // the last file is still waiting
        Consultas c(dm);
        // Younger than 200 s by this station's clock: a later pass.
        const sys::TDateTime limite = sys::Now() - 200.0 / 86400.0;
        for (; !vendas.Eof(); vendas.Next()) {
            const db::Value ins = vendas.FieldByName("DATA_HORA_INS").GetValue();
            // A sale without an insertion time is not held back.
            if (!ins.IsNull() && ins.AsDateTime() > limite) continue;
            try {
                ExportaVenda(c, vendas, saida);
            } catch (const std::exception& e) {
                // The failure may have left a query open in the middle of its rows; it must be
                // closed before the next sale opens it again. The other sales carry on.
                for (db::Query* q : {&c.itens, &c.formas, &c.contas, &c.cheques})
                    if (q->Active()) q->Close();
                dm.EscreveLog("Erro exportando vendas COD: " + vendas.FieldByName("COD_VEN").AsString() + " COO : " +
                              vendas.FieldByName("CODIFICACAO_FISCAL").AsString() + " M:" + e.what());
            }
        }
        vendas.Close();
    } catch (const std::exception& e) {
        dm.EscreveLog(std::string("Erro exportando venda M:") + e.what());
        return;  // rolled back: nothing marked
    }
    // Every pending sale was too recent or failed, so no file is created.
    if (saida.empty()) {
        escopo.Commit();
        return;
    }
    const std::string destino = dm.Arquivo("VENDAS.TXT");
    const std::string temporario = dm.Arquivo("VENDAS.TXT.tmp");
    try {
        {
            // Binary mode keeps the "\r\n" already in the records from being translated. The inner
            // block ends the stream's life before the rename.
            std::ofstream f(temporario, std::ios::binary | std::ios::trunc);
            if (!f) throw sys::Exception("Não foi possível criar " + temporario);
            f << sys::Utf8ToCp1252(saida);
            f.close();
            // Buffered data may reach the disk only at close, so a full disk can show up here and
            // not at the write.
            if (!f) throw sys::Exception("Não foi possível gravar " + temporario);
        }
        // The outside system sees the file only once it is whole.
        fs::rename(temporario, destino);
    } catch (const std::exception& e) {
        // Returning without the commit drops the marks, so these sales are picked up by the next
        // pass.
        std::error_code ec;
        fs::remove(temporario, ec);
        dm.EscreveLog(std::string("Erro exportando venda M:") + e.what());
        return;
    }
    try {
        // Comes after the rename: committing first could leave sales marked as sent with no file
        // holding them.
        escopo.Commit();
    } catch (...) {
        // Marks lost: the file must not go out without them.
        std::error_code ec;
        fs::remove(destino, ec);
        // Goes up to btnVendasClick, which logs it.
        throw;
    }
    dm.EscreveLog(sys::FormatDateTime("dd/mm/yy hh:nn:ss", sys::Now()) + "   EXPORTA VENDA: Arquivo salvo em : + " +
                  dm.PastaArquivos + "VENDAS.TXT");
}

// Entry point that shows the status and keeps standard exceptions from reaching its caller. Most
// failures are already logged inside ExportaVendas; a failed commit is one that arrives here. Both
// callbacks are optional and tested before use.
void btnVendasClick(TDM& dm) {
    if (dm.AtualizaStatus) dm.AtualizaStatus("Exportando Vendas");
    try {
        ExportaVendas(dm);
    } catch (const std::exception& e) {
        if (dm.Animar) dm.Animar(false);
        dm.EscreveLog(std::string("Erro Vendas: ") + e.what());
    }
}

}  // namespace integrador
