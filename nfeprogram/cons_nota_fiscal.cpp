/*
 * Builds and runs the invoice search and the item list on queries that the caller owns, together
 * with its transaction. The caller first asks ConsNotaFiscalSemChave whether the key is filled in,
 * then opens the search, and can then total the rows or open the items of one. The search mode
 * picks both the WHERE text and the parameters to fill, so the two switches must stay in step.
 */
#include "nfeprogram/cons_nota_fiscal.h"

#include <platform/sys/format.h>
#include <platform/util/text.h>

#include <array>

namespace nfeprogram {

namespace db = platform::db;
namespace sys = platform::sys;
using platform::util::Trim;

namespace {

// The position is the stored TIPO_NOTA_FISCAL value, used by the SQL and by TipoConsNotaFiscal: 0
// is "VENDAS", 5 is "ENTRADAS". Reordering or inserting a name relabels existing invoices.
constexpr std::array<const char*, 8> kTipos{"VENDAS",        "VENDAS C/CUPOM", "TRANSFERÊNCIA", "DEVOLUÇÃO",
                                            "OUTRAS SAÍDAS", "ENTRADAS",       "ESTORNO",       "DEVOLUÇÃO ENT."};

// CALC_TIPO in the select itself, from the names above (fixed texts, no input).
std::string CalcTipo() {
    // Grows into "CASE N.TIPO_NOTA_FISCAL WHEN 0 THEN 'VENDAS' WHEN 1 THEN ...", one branch per
    // name. The names are put between quotes unescaped, so one holding an apostrophe would break
    // the statement.
    std::string s = "CASE N.TIPO_NOTA_FISCAL";
    for (std::size_t i = 0; i < kTipos.size(); ++i) s += " WHEN " + std::to_string(i) + " THEN '" + kTipos[i] + "'";
    return s + " ELSE '' END AS CALC_TIPO";
}

// The company's column is qualified: the joined tables may have one of their own.
const char* Filtro(ModoConsNotaFiscal m) {
    // Each clause names :CODEMP plus the parameters of its mode, which AbreConsNotaFiscal fills.
    // BETWEEN includes both end dates.
    switch (m) {
        case ModoConsNotaFiscal::Codigo: return " WHERE N.COD_NF = :COD AND N.COD_EMP = :CODEMP";
        case ModoConsNotaFiscal::DataEmissao:
            return " WHERE N.DATA_EMISSAO_NF BETWEEN :DATAINI AND :DATAFIN AND N.COD_EMP = :CODEMP"
                   " ORDER BY N.NUMERO_NOTA_NF";
        case ModoConsNotaFiscal::Cliente:
            return " WHERE N.DATA_EMISSAO_NF BETWEEN :DATAINI AND :DATAFIN AND N.COD_EMP = :CODEMP"
                   " AND N.COD_CLI = :CODCLI ORDER BY N.NUMERO_NOTA_NF";
        case ModoConsNotaFiscal::Numero: return " WHERE N.NUMERO_NOTA_NF = :NUMNF AND N.COD_EMP = :CODEMP";
        case ModoConsNotaFiscal::Cancelada:
            return " WHERE N.CANCELADA_NF = 'S' AND N.DATA_EMISSAO_NF BETWEEN :DATAINI AND :DATAFIN"
                   " AND N.COD_EMP = :CODEMP ORDER BY N.NUMERO_NOTA_NF";
    }
    return "";
}

}  // namespace

// The text is trimmed, so blanks alone count as empty. The customer mode is not checked here; its
// code is converted when the search opens.
std::string ConsNotaFiscalSemChave(const FiltroConsNotaFiscal& f) {
    if (f.modo == ModoConsNotaFiscal::Codigo && Trim(f.numero).empty()) return kDigiteCodigoNotaFiscal;
    if (f.modo == ModoConsNotaFiscal::Numero && Trim(f.numero).empty()) return kDigiteNumeroNotaFiscal;
    return "";
}

std::string TipoConsNotaFiscal(int tipo) {
    if (tipo < 0 || tipo >= static_cast<int>(kTipos.size())) return "";
    return kTipos[static_cast<std::size_t>(tipo)];
}

// The CFOPs come from subqueries because joining the items would repeat an invoice once per item.
// With items 5102, 5102 and 5405 the columns give 5102 and 5405; with 5102 alone NULLIF makes the
// second one null. The LEFT JOINs keep invoices that have no customer, supplier or carrier.
void AbreConsNotaFiscal(db::Query& q, const FiltroConsNotaFiscal& f) {
    q.Close();
    // The header keeps no CFOP: the list's two come from the items (lowest, and highest when another).
    q.SetSQL("SELECT N.*, C.NOME_CLI, F.RAZAO_FOR, T.NOME_TRA, " + CalcTipo() +
             ", (SELECT MIN(I.COD_CFO) FROM ITENS_NOTA_FISCAL I WHERE I.COD_NF = N.COD_NF) AS COD_CFO"
             ", (SELECT NULLIF(MAX(I.COD_CFO), MIN(I.COD_CFO)) FROM ITENS_NOTA_FISCAL I WHERE I.COD_NF = N.COD_NF)"
             " AS COD_CFO_2"
             " FROM NOTA_FISCAL N LEFT JOIN CLIENTE C ON C.COD_CLI = N.COD_CLI"
             " LEFT JOIN FORNECEDOR F ON F.COD_FOR = N.COD_FOR"
             " LEFT JOIN TRANSPORTADORA T ON T.COD_TRA = N.COD_TRA" +
             std::string(Filtro(f.modo)));
    q.ParamByName("CODEMP").SetAsInteger(f.codEmp);
    switch (f.modo) {
        case ModoConsNotaFiscal::Codigo: q.ParamByName("COD").SetAsInteger(sys::StrToInt(Trim(f.numero))); break;
        case ModoConsNotaFiscal::Numero: q.ParamByName("NUMNF").SetAsInteger(sys::StrToInt(Trim(f.numero))); break;
        case ModoConsNotaFiscal::Cliente:
            // Falls through because the customer search is limited by the period as well.
            q.ParamByName("CODCLI").SetAsInteger(sys::StrToInt(Trim(f.codCli)));
            [[fallthrough]];
        case ModoConsNotaFiscal::DataEmissao:
        case ModoConsNotaFiscal::Cancelada:
            q.ParamByName("DATAINI").SetAsDate(f.inicio);
            q.ParamByName("DATAFIN").SetAsDate(f.fim);
            break;
    }
    q.Open();
}

bool NotaConsCancelada(const db::DataSet& q) { return Trim(q.FieldByName("CANCELADA_NF").AsString()) == "S"; }

// Walks the cursor over the whole result, so it moves the current row of whatever is bound to q. A
// closed query gives zero.
sys::Currency TotalConsNotaFiscal(db::DataSet& q) {
    // What is drawn in red is what is left out: a row without the flag counts.
    sys::Currency total;
    if (!q.Active()) return total;
    for (q.First(); !q.Eof(); q.Next())
        if (!NotaConsCancelada(q)) total += q.FieldByName("VALOR_TOTAL_NF").AsCurrency();
    q.First();
    return total;
}

void AbreItensConsNotaFiscal(db::Query& q, int codNf) {
    q.Close();
    q.SetSQL("SELECT I.COD_PRO, I.QUANT, I.UNIT, I.UNIDADE, I.ORDEM, P.NOME_PRO FROM ITENS_NOTA_FISCAL I"
             " LEFT JOIN PRODUTO P ON P.COD_PRO = I.COD_PRO WHERE I.COD_NF = :CODNF ORDER BY I.ORDEM");
    q.ParamByName("CODNF").SetAsInteger(codNf);
    q.Open();
}

}  // namespace nfeprogram
