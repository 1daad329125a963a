/*
 * Prepares the printable report of one open budget, previews it, and then moves the budget from
 * STATUS 0 to STATUS 3. The reading and the update run in separate transactions: the first commits
 * before the preview appears, so this code holds none open while the preview is on screen. A
 * budget that is not found ends the work before anything is shown or written.
 */
#include "pos/forms/dav_relatorio.h"
#include "pos/paf/leitura.h"

#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/report/engine.h>
#include <platform/report/preview/previewform.h>
#include <platform/report/template.h>

#include <stdexcept>

namespace pos {

namespace report = platform::report;
using platform::db::Query;
using platform::db::TransactionScope;

bool PreparaRelatorioDAV(ContextoJanelas& dm, int codigo, report::PreparedReport& pronto) {
    report::Report r = report::loadTemplate("RelatorioDAV.rpt");
    TransactionScope scope(dm.IBTransaction());
    Query dav(dm.IBDatabaseServer()), itens(dm.IBDatabaseServer());
    dav.SetSQL("SELECT O.CODIGO, O.TOTAL, LPAD(O.SEQUENCIA_DAV, 10, '0') AS SEQ_PROC, C.NOME_CLI, C.CNPJ_CLI, "
               "E.RAZAO_EMP, E.CNPJ_EMP FROM ORCAMENTO O INNER JOIN CLIENTE C ON (C.COD_CLI = O.COD_CLI) INNER JOIN "
               "EMPRESA E ON (E.COD_EMP = O.COD_EMP) WHERE O.CODIGO = :COD AND O.COD_EMP = :CODEMP AND O.STATUS = 0");
    dav.ParamByName("COD").SetAsInteger(codigo);
    dav.ParamByName("CODEMP").SetAsInteger(dm.sessao.CodEmp);
    try {
        dav.Open();
    } catch (const std::exception&) {
        throw std::runtime_error("Erro ao buscar os dados da empresa");
    }
    // The early return leaves the scope without a Commit and `pronto` as the caller passed it.
    if (dav.Eof()) return false;
    // Quantity 3 at 2.50 with a discount of 0.50 gives SUB_TOTAL 7.00; a null discount counts as
    // 0. Cancelled items stay in the list, marked in STATUS2.
    itens.SetSQL("SELECT I.ORDEM, P.DESC_CUPOM, I.VALOR, I.QUANT, CAST(I.QUANT * I.VALOR - COALESCE(I.DESCONTO, 0) AS "
                 "NUMERIC(18,2)) AS SUB_TOTAL, IIF(I.CANCELADO = 1, 'Cancelado', '') AS STATUS2 FROM ITENS_ORCAMENTO I "
                 "INNER JOIN PRODUTO P ON (P.COD_PRO = I.COD_PRO) WHERE I.CODIGO = :COD ORDER BY I.ORDEM");
    itens.ParamByName("COD").SetAsInteger(codigo);
    itens.Open();
    r.bindDataSet("DAV", dav);
    r.bindDataSet("DAVITEM", itens);
    // Preparing needs both bound queries still open, so they are closed after it.
    pronto = report::prepare(r);
    dav.Close();
    itens.Close();
    scope.Commit();
    return true;
}

bool ImprimeDAVNaoFiscal(ContextoJanelas& dm, int codigo) {
    report::PreparedReport pronto;
    if (!PreparaRelatorioDAV(dm, codigo, pronto)) return false;
    report::PreviewOptions o;
    o.caption = "DAV";
    o.print.printer = "DAV";
    report::showPreview(pronto, o);
    try {
        TransactionScope scope(dm.IBTransaction());
        Query q(dm.IBDatabaseServer());
        // STATUS = 0 is tested again because the budget may have changed state during the preview.
        q.SetSQL("UPDATE ORCAMENTO SET   COD_CAI = :CAIXA, STATUS=3 WHERE CODIGO = :COD AND COD_EMP = :CODEMP AND "
                 "STATUS = 0");
        paf::leitura::Liga(q, {{"CAIXA", dm.sessao.CodCaixa}, {"COD", codigo}, {"CODEMP", dm.sessao.CodEmp}});
        q.ExecSQL();
        scope.Commit();
    } catch (const std::exception&) {
        throw std::runtime_error("Erro ao atualizar o Orçamento");
    }
    return true;
}

}  // namespace pos
