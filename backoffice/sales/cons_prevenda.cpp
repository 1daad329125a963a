/*
 * Builds one SELECT per document type and search kind, runs it, and works out the totals and
 * listing title that go with it. AbreConsDav picks a base statement, appends the WHERE for the
 * kind and leaves the query open; TotaisDaConsDav then walks those rows through SomaConsDav, so it
 * has to come second. Nothing is kept here between calls: the query, the filter and the totals
 * belong to the caller.
 */
#include "backoffice/sales/cons_prevenda.h"

#include "backoffice/sales/nomes.h"

#include <platform/sys/error.h>
#include <platform/sys/format.h>
#include <platform/util/text.h>

#include <string>

namespace backoffice::sales {

namespace {

// The inner joins leave out a pre-sale whose customer, sale type or seller has no matching row,
// and the totals miss it too. The trailing space matters, because AbreConsDav appends "WHERE"
// directly. The CASE repeats the texts of StatusDav, so change both together.
constexpr const char* kPreVendas =
    "SELECT P.COD_PRE, P.DATA_PRE, P.HORA_PRE, P.COD_CLI, P.COD_TPV, P.COD_VEND, P.COD_EMP, P.STATUS_PRE, P.TOTAL_PRE, "
    "P.COD_VENDA, P.DOCUMENTO, P.OBS_PRE, P.DESCONTO_PRE, P.SEQUENCIA_PAF, P.SENHA_FECHAR_VENDA, C.NOME_CLI, "
    "C.CIDRES_CLI, C.CNPJ_CLI, C.ESTRES_CLI, T.NOME_TPV, V.NOME_VEND, CAST(CASE P.STATUS_PRE WHEN 0 THEN 'ABERTA' "
    "WHEN 1 THEN 'FECHADA' WHEN 2 THEN 'CANCELADA' ELSE '' END AS VARCHAR(10)) AS CALC_STATUS FROM PRE_VENDA P "
    "INNER JOIN CLIENTE C ON C.COD_CLI = P.COD_CLI INNER JOIN TIPO_VENDA T ON T.COD_TPV = P.COD_TPV "
    "INNER JOIN VENDEDOR V ON V.COD_VEND = P.COD_VEND ";

constexpr const char* kOrcamentos =
    "SELECT O.CODIGO, O.SEQUENCIA_DAV, O.COD_EMP, O.DATA, O.COD_CLI, O.COD_TPV, O.COD_VEND, O.TOTAL, O.STATUS, O.COO, "
    "O.COO_VENDA, C.NOME_CLI, T.NOME_TPV, V.NOME_VEND, CAST(CASE O.STATUS WHEN 0 THEN 'ABERTO' WHEN 1 THEN "
    "'FECHADO' ELSE '' END AS VARCHAR(10)) AS CALC_STATUS FROM ORCAMENTO O "
    "INNER JOIN CLIENTE C ON C.COD_CLI = O.COD_CLI INNER JOIN TIPO_VENDA T ON T.COD_TPV = O.COD_TPV "
    "INNER JOIN VENDEDOR V ON V.COD_VEND = O.COD_VEND ";

}  // namespace

const char* AcessoConsDav(DocumentoDav d) {
    return d == DocumentoDav::PreVenda ? kAcessoConsPreVenda : kAcessoConsOrcamento;
}

std::string StatusDav(DocumentoDav d, int status) {
    if (d == DocumentoDav::PreVenda) {
        switch (status) {
            case 0: return "ABERTA";
            case 1: return "FECHADA";
            case 2: return "CANCELADA";
            default: return "";
        }
    }
    return status == 0 ? "ABERTO" : status == 1 ? "FECHADO" : "";
}

void AbreConsDav(db::Query& q, DocumentoDav d, const FiltroConsDav& f) {
    const bool pre = d == DocumentoDav::PreVenda;
    std::string sql = pre ? kPreVendas : kOrcamentos;
    const std::string a = pre ? "P." : "O.";
    switch (f.modo) {
        case ModoConsDav::Codigo:
            sql += "WHERE " + a + (pre ? "SEQUENCIA_PAF" : "SEQUENCIA_DAV") + " = :CHAVE AND " + a + "COD_EMP = :EMP";
            break;
        case ModoConsDav::Data:
            sql += "WHERE " + a + (pre ? "DATA_PRE" : "DATA") + " BETWEEN :INI AND :FIM AND " + a +
                   "COD_EMP = :EMP ORDER BY " + a + (pre ? "COD_PRE" : "CODIGO");
            break;
        case ModoConsDav::EmAberto:
            sql += "WHERE " + a + (pre ? "STATUS_PRE" : "STATUS") + " = 0 AND " + a + "COD_EMP = :EMP ORDER BY " + a +
                   (pre ? "COD_PRE" : "CODIGO");
            break;
    }
    q.Close();
    q.SetSQL(sql);
    // Only the parameters named by the chosen WHERE are set. The key is converted before Open, so
    // "12x" raises with the query still closed, while " 42 " is trimmed and searches 42.
    if (f.modo == ModoConsDav::Codigo) q.ParamByName("CHAVE").SetAsInt64(sys::StrToInt64(platform::util::Trim(f.chave)));
    if (f.modo == ModoConsDav::Data) {
        q.ParamByName("INI").SetAsDate(f.inicio);
        q.ParamByName("FIM").SetAsDate(f.fim);
    }
    q.ParamByName("EMP").SetAsInteger(f.codEmp);
    q.Open();
}

void SomaConsDav(DocumentoDav d, int status, Currency total, TotaisConsDav& t) {
    // Status 2 adds to the cancelled total for a pre-sale but to the closed one for a budget. A
    // pre-sale with status 7 enters no total, not even the general one.
    if (status == 0) t.abertas += total;
    else if (d == DocumentoDav::Orcamento || status == 1) t.fechadas += total;
    else if (status == 2) t.canceladas += total;
    // Recomputed on every row, so it holds after any call. Cancelled amounts count: 10.00 open,
    // 5.00 closed and 2.00 cancelled give 17.00.
    t.geral = t.abertas + t.fechadas + t.canceladas;
}

TotaisConsDav TotaisDaConsDav(DocumentoDav d, db::DataSet& q) {
    TotaisConsDav t;
    const bool pre = d == DocumentoDav::PreVenda;
    for (q.First(); !q.Eof(); q.Next())
        SomaConsDav(d, q.FieldByName(pre ? "STATUS_PRE" : "STATUS").AsInteger(),
                    q.FieldByName(pre ? "TOTAL_PRE" : "TOTAL").AsCurrency(), t);
    q.First();
    return t;
}

std::string TituloListagemDav(DocumentoDav d, ModoConsDav m, sys::TDateTime inicio, sys::TDateTime fim) {
    const bool pre = d == DocumentoDav::PreVenda;
    const std::string base = pre ? "Pré-Vendas Emitidas" : "Orcamentos Emitidos";
    // The dates are read for this kind only; the other two ignore whatever the caller passes.
    if (m == ModoConsDav::Data)
        return base + " no Período: " + sys::FormatDateTime("dd/mm/yyyy", inicio) + " a " +
               sys::FormatDateTime("dd/mm/yyyy", fim);
    if (m == ModoConsDav::EmAberto) return base + (pre ? "  - Abertas" : "  - Em Abertos");
    return base;
}

}  // namespace backoffice::sales
