/*
 * Builds and opens two queries on a month's entries and exits, one listing the documents and one
 * adding them up. Each is a UNION ALL over VENDAS, NOTA_FISCAL and ENTRADAS, where a document
 * without an access key is placed in the month by its date and one with a key by the year and
 * month inside the key. SqlDocumentos and SqlTotais end in an open WHERE clause; AbreEntradaSaida
 * appends the species filter, then the GROUP BY, and binds the parameters last. The TIPO texts
 * written in the sources are what the filter matches, so they must change together.
 */
#include "backoffice/fiscal/entrada_saida.h"

#include <backoffice/base/liga.h>
#include <platform/sys/format.h>

#include <vector>

namespace backoffice::fiscal {

// Indexed from 0, so month 3 is at index 2.
const char* const kMesesEntradaSaida[12] = {"JANEIRO", "FEVEREIRO", "MARÇO",    "ABRIL",   "MAIO",     "JUNHO",
                                            "JULHO",   "AGOSTO",    "SETEMBRO", "OUTUBRO", "NOVEMBRO", "DEZEMBRO"};

namespace {

// A date of the month (the year in full); an access key by its digits 3-4
// (year) and 5-6 (month).
std::string MesDaData(const char* coluna) {
    // MESN and ANON are numbers, unlike the text parameters MES and ANO that MesDaChave uses.
    return std::string("EXTRACT(MONTH FROM ") + coluna + ") = :MESN AND EXTRACT(YEAR FROM " + coluna + ") = :ANON";
}
std::string MesDaChave(const char* coluna) {
    // Compares text, so the month needs its leading zero: a key starting with 352403 matches ANO
    // '24' and MES '03'.
    return std::string("SUBSTRING(") + coluna + " FROM 5 FOR 2) = :MES AND SUBSTRING(" + coluna +
           " FROM 3 FOR 2) = :ANO";
}

// One source of the document union. Each source must yield the same columns in the same order,
// hence the casts and the fixed zeros for amounts these tables are not asked for. The arguments
// are pasted in as SQL text, so pass only literals from the code, never user input. With letra "N"
// and number 120, TP_NUMERO is "N-120".
std::string Documento(const char* documento, const char* tipo, const char* serie, const char* numero,
                      const char* letra, const char* emissao, const char* total, const char* chave, const char* tabela,
                      const std::string& condicao) {
    return std::string("SELECT CAST('") + documento + "' AS VARCHAR(10)) DOCUMENTO, CAST('" + tipo +
           "' AS VARCHAR(20)) TIPO, CAST(" + serie + " AS VARCHAR(10)) SERIE, " + numero + " NUMERO, CAST('" + letra +
           "-' || " + numero + " AS VARCHAR(20)) TP_NUMERO, " + emissao + " EMISSAO, CAST(" + chave +
           " AS VARCHAR(100)) CHAVE_ACESSO, CAST(" + total +
           " AS NUMERIC(18,2)) TOTAL, CAST(0 AS NUMERIC(18,2)) VLR_ITEM, CAST(0 AS NUMERIC(18,2)) VLR_ITEM_FRETE,"
           " CAST(0 AS NUMERIC(18,2)) ALIQ, 0 CFOP, 0 COD_CFO, CAST(0 AS NUMERIC(18,2)) BASE_CALCULO,"
           " CAST(0 AS NUMERIC(18,2)) PERC_ALIQ_ICMS, CAST(0 AS NUMERIC(18,2)) VALOR_ICMS,"
           " CAST(0 AS NUMERIC(18,2)) VALOR_IPI, CAST(0 AS NUMERIC(18,2)) FRETE, CAST(0 AS NUMERIC(18,2)) VALOR_SUBTRIB"
           " FROM " + tabela + " WHERE COD_EMP = :CODEMP AND " + condicao;
}

// Both parts must hold: the number is null or 0, and the key is null.
const std::string kSemNfce = "(NFCE_NUM IS NULL OR NFCE_NUM = 0) AND CHAVE_NFCE IS NULL";
const std::string kComNfce = "NFCE_NUM IS NOT NULL AND CHAVE_NFCE IS NOT NULL";
const std::string kNotaSemChave = "(CHAVE_ACESSO_NFE IS NULL OR CHAVE_ACESSO_NFE = '')";
// A NULL key fails this comparison, as in any SQL comparison with NULL, so no separate IS NOT NULL
// is needed.
const std::string kNotaComChave = "CHAVE_ACESSO_NFE <> ''";
const std::string kEntradaSemChave = "(CHAVE_NFE IS NULL OR CHAVE_NFE = '')";
const std::string kEntradaComChave = "CHAVE_NFE <> ''";
// A null flag counts as not cancelled.
const std::string kNotaValida = "(CANCELADA_NF IS NULL OR CANCELADA_NF = 'N')";

std::string SqlDocumentos() {
    const std::vector<std::string> fontes = {
        Documento("SAIDA", "ESPELHO PDV", "SERIE_NOTA_FISCAL", "COD_VEN", "E", "DATA_VEN", "TOTAL_VEN", "CHAVE_NFCE",
                  "VENDAS", kSemNfce + " AND " + MesDaData("DATA_VEN")),
        Documento("SAIDA", "ESPELHO FATURAMENTO", "SERIE_NOTA", "NUMERO_NOTA_NF", "E", "DATA_EMISSAO_NF",
                  "VALOR_TOTAL_NF", "CHAVE_ACESSO_NFE", "NOTA_FISCAL",
                  kNotaSemChave + " AND " + MesDaData("DATA_EMISSAO_NF")),
        Documento("SAIDA", "NFCE", "NFCE_SERIE", "NFCE_NUM", "F", "DATA_VEN", "TOTAL_VEN", "CHAVE_NFCE", "VENDAS",
                  kComNfce + " AND " + MesDaChave("CHAVE_NFCE")),
        Documento("SAIDA", "NFE", "SERIE_NOTA", "NUMERO_NOTA_NF", "N", "DATA_EMISSAO_NF", "VALOR_TOTAL_NF",
                  "CHAVE_ACESSO_NFE", "NOTA_FISCAL", kNotaComChave + " AND " + MesDaChave("CHAVE_ACESSO_NFE")),
        Documento("ENTRADA", "ESPELHO", "SERIE_ENT", "COD_ENT", "E", "DATAENT_ENT", "TOTAL_ENT", "CHAVE_NFE",
                  "ENTRADAS", kEntradaSemChave + " AND " + MesDaData("DATAENT_ENT")),
        Documento("ENTRADA", "NFE", "SERIE_ENT", "COD_ENT", "N", "DATAENT_ENT", "TOTAL_ENT", "CHAVE_NFE", "ENTRADAS",
                  kEntradaComChave + " AND " + MesDaChave("CHAVE_NFE")),
    };
    // The columns outside MAX must be the same as those in the GROUP BY that AbreEntradaSaida
    // appends; a column added here without an aggregate has to be added there too.
    std::string s = "SELECT DOCUMENTO, TIPO, SERIE, NUMERO, TP_NUMERO, EMISSAO, CHAVE_ACESSO, TOTAL, MAX(VLR_ITEM)"
                    " VLR_ITEM, MAX(VLR_ITEM_FRETE) VLR_ITEM_FRETE, MAX(ALIQ) ALIQ, MAX(CFOP) CFOP, COD_CFO,"
                    " MAX(BASE_CALCULO) BASE_CALCULO, PERC_ALIQ_ICMS, MAX(VALOR_ICMS) VALOR_ICMS, MAX(VALOR_IPI)"
                    " VALOR_IPI, MAX(FRETE) FRETE, MAX(VALOR_SUBTRIB) VALOR_SUBTRIB FROM (";
    for (std::size_t i = 0; i < fontes.size(); ++i) s += (i ? " UNION ALL " : "") + fontes[i];
    // A COD_CFO of 0 switches the CFOP condition off.
    return s + ") X WHERE DOCUMENTO = :DOCUMENTO AND (:COD_CFO = 0 OR COD_CFO = :COD_CFO)";
}

// Yields one row per document, with a null value as 0; the adding up is done by the outer SELECT
// of SqlTotais.
std::string Total(const char* descricao, const char* documento, const char* tipo, const char* valor,
                  const char* tabela, const std::string& condicao) {
    return std::string("SELECT CAST('") + descricao + "' AS VARCHAR(30)) DESCRICAO, CAST('" + documento +
           "' AS VARCHAR(10)) DOCUMENTO, CAST('" + tipo + "' AS VARCHAR(20)) TIPO, CAST(COALESCE(" + valor +
           ", 0) AS NUMERIC(18,2)) VLR_TOTAL FROM " + tabela + " WHERE COD_EMP = :CODEMP AND " + condicao;
}

std::string SqlTotais() {
    std::vector<std::string> fontes;
    // The first pass leaves cancelled documents out and the second takes them in, under different
    // descriptions so that they are never added together. Valid sales of 100 and a cancelled one
    // of 30 give 100 and 130.
    for (const bool validas : {true, false}) {
        const char* d = validas ? "Total nao canceladas" : "Total incluindo canceladas";
        const std::string v = validas ? " AND COALESCE(CANCELADA_VEN, 0) = 0" : "";
        const std::string n = validas ? " AND " + kNotaValida : "";
        fontes.push_back(Total(d, "SAIDA", "ESPELHO PDV", "TOTAL_VEN", "VENDAS",
                               kSemNfce + v + " AND " + MesDaData("DATA_VEN")));
        fontes.push_back(Total(d, "SAIDA", "ESPELHO FATURAMENTO", "VALOR_TOTAL_PROD_NF", "NOTA_FISCAL",
                               kNotaSemChave + n + " AND " + MesDaData("DATA_EMISSAO_NF")));
        fontes.push_back(Total(d, "SAIDA", "NFCE", "TOTAL_VEN", "VENDAS",
                               kComNfce + (validas ? v + " AND NFCE_NUM > 0" : "") + " AND " +
                                   MesDaChave("CHAVE_NFCE")));
        // An NF-e cancelled at SEFAZ is cancelled too.
        fontes.push_back(Total(d, "SAIDA", "NFE", "VALOR_TOTAL_PROD_NF", "NOTA_FISCAL",
                               kNotaComChave + (validas ? n + " AND STATUS_CANCELADO IS NULL" : "") + " AND " +
                                   MesDaChave("CHAVE_ACESSO_NFE")));
    }
    // Entries get a single "Total" with no split by cancellation.
    fontes.push_back(Total("Total", "ENTRADA", "ESPELHO", "TOTAL_ENT", "ENTRADAS",
                           kEntradaSemChave + " AND " + MesDaData("DATAENT_ENT")));
    fontes.push_back(Total("Total", "ENTRADA", "NFE", "TOTAL_ENT", "ENTRADAS",
                           kEntradaComChave + " AND " + MesDaChave("CHAVE_NFE")));
    std::string s = "SELECT DESCRICAO, SUM(VLR_TOTAL) VLR_TOTAL, CAST(0 AS NUMERIC(18,2)) BASE_CALCULO,"
                    " CAST(0 AS NUMERIC(18,2)) VLR_ICMS FROM (";
    // UNION ALL is essential here: two sales of 50.00 give identical rows, and a plain UNION would
    // merge them and total 50.00 instead of 100.00.
    for (std::size_t i = 0; i < fontes.size(); ++i) s += (i ? " UNION ALL " : "") + fontes[i];
    // Since the caller groups by DESCRICAO, a month without documents returns no row at all, not a
    // row with zero.
    return s + ") X WHERE DOCUMENTO = :DOCUMENTO";
}

void Parametros(platform::db::Query& q, const OpcoesEntradaSaida& o, bool cfop) {
    const std::string ano = std::to_string(o.ano);
    // Month 3 of 2024 is bound as MES "03" and ANO "24" for the keys, and as MESN 3 and ANON 2024
    // for the dates. A year of fewer than four digits goes into ANO unchanged.
    Liga(q, {{"CODEMP", o.codEmp}, {"MES", platform::sys::FormatFloat("00", o.mes)},
             {"ANO", ano.size() >= 4 ? ano.substr(2, 2) : ano}, {"MESN", o.mes}, {"ANON", o.ano},
             {"DOCUMENTO", o.documento}});
    // Only the document query names this parameter, so the totals pass cfop as false.
    if (cfop) q.ParamByName("COD_CFO").SetAsInteger(0);  // every CFOP
}

}  // namespace

OpcoesEntradaSaida NormalizaEspecies(OpcoesEntradaSaida o) {
    if (o.nfce && o.notaFiscal && o.orcamento) o.nfce = o.notaFiscal = o.orcamento = false;
    return o;
}

std::string FiltroEspecies(const OpcoesEntradaSaida& o) {
    std::vector<std::string> partes;
    if (o.nfce) partes.push_back(" (TIPO = 'NFCE')");
    if (o.notaFiscal) partes.push_back(" (TIPO = 'NFE')");
    // The first seven letters cover "ESPELHO PDV", "ESPELHO FATURAMENTO" and the plain "ESPELHO"
    // of the entries.
    if (o.orcamento) partes.push_back(" (SUBSTRING(TIPO FROM 1 for 7)= 'ESPELHO')");
    if (partes.empty()) return {};
    // The outer parentheses keep the ORs together. Without them AND would bind first, and the
    // second species would escape the DOCUMENTO condition.
    std::string s = " AND (";
    for (std::size_t i = 0; i < partes.size(); ++i) s += (i ? " OR " : "") + partes[i];
    return s + ")";
}

// Each chosen species adds a piece ending in a comma, and the last comma is cut at the end. NFC-e
// with NF-e gives "NFCE, Nota Fiscal" and "F (NFCe),  N (NFe)". The early return guarantees at
// least one piece, so pop_back never meets an empty string.
VariaveisEntradaSaida VariaveisEntradaSaidaDe(const OpcoesEntradaSaida& o) {
    if (!o.nfce && !o.notaFiscal && !o.orcamento) return {"Todos", "E (Orçamento),  F (NFCe),  N (NFe)"};
    VariaveisEntradaSaida v;
    if (o.nfce) v.documento += "NFCE,", v.legenda += "F (NFCe),";
    if (o.notaFiscal) v.documento += " Nota Fiscal,", v.legenda += "  N (NFe),";
    if (o.orcamento) v.documento += " Orçamento,", v.legenda += "  E (Orçamento),";
    v.documento.pop_back();
    v.legenda.pop_back();
    return v;
}

// Both queries get the same filter and month, so the totals cover the species listed. Each is
// closed before its SQL changes, and its parameters are set only after the new SQL, which is what
// names them.
void AbreEntradaSaida(platform::db::Query& documentos, platform::db::Query& totais, const OpcoesEntradaSaida& o) {
    const std::string filtro = FiltroEspecies(o);
    documentos.Close();
    documentos.SetSQL(SqlDocumentos() + filtro +
                      " GROUP BY DOCUMENTO, TIPO, SERIE, NUMERO, TP_NUMERO, EMISSAO, CHAVE_ACESSO, TOTAL, COD_CFO,"
                      " PERC_ALIQ_ICMS ORDER BY DOCUMENTO, TIPO, SERIE, NUMERO, TP_NUMERO");
    Parametros(documentos, o, true);
    documentos.Open();
    totais.Close();
    // Descending order puts "Total nao canceladas" ahead of "Total incluindo canceladas".
    totais.SetSQL(SqlTotais() + filtro + " GROUP BY DESCRICAO ORDER BY DESCRICAO DESC");
    Parametros(totais, o, false);
    totais.Open();
}

}  // namespace backoffice::fiscal
