/*
 * Builds the stay report's query and reads the room list its filter offers. MontaRelEstadia only
 * gathers SQL text and parameters; the caller applies them to a query of its own and opens it,
 * while QuartosDoRelEstadia runs at once in its own read-only transaction. The day count exists
 * twice, in DiasDeEstadia and as QTD_DIAS in the SELECT, so a change to one must be made in the
 * other.
 */
#include "backoffice/sales/hospedagem.h"

#include "backoffice/base/empresas_usuario.h"
#include "backoffice/sales/nomes.h"

#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/util/text.h>

#include <cmath>

namespace backoffice::sales {

// Dropping the time of day first makes this a count of calendar nights: day 10 at 23:00 to day 11
// at 01:00 gives 1, and day 10 to day 13 gives 3.
int DiasDeEstadia(platform::sys::TDateTime abertura, platform::sys::TDateTime fechamento) {
    const int dias = static_cast<int>(std::floor(fechamento) - std::floor(abertura));
    return dias == 0 ? 1 : dias;
}

reports::ConsultaRelatorio MontaRelEstadia(const OpcoesRelEstadia& o) {
    reports::ConsultaRelatorio c(
        "SELECT M.DESCRICAO AS QUARTO, CL.NOME_CLI, C.DATA_ABERTURA, C.HORA_ABERTURA, C.DATA_FECHAMENTO,"
        " C.HORA_FECHAMENTO, C.TOTAL_DIARIA,"
        " CASE WHEN C.DATA_FECHAMENTO - C.DATA_ABERTURA = 0 THEN 1 ELSE C.DATA_FECHAMENTO - C.DATA_ABERTURA END"
        " AS QTD_DIAS,"
        " CAST(COALESCE((SELECT SUM(I.QUANT * I.VALOR) FROM ITENS_CONTA_CLIENTE I WHERE I.CODIGO = C.CODIGO), 0)"
        " AS NUMERIC(15,2)) AS TOTAL,"
        " V.CANCELADA_VEN"
        " FROM CONTA_CLIENTE C"
        " LEFT JOIN MESAS_ADICIONAIS M ON M.COD = C.CONTA AND M.COD_EMP = C.COD_EMP"
        " LEFT JOIN CLIENTE CL ON CL.COD_CLI = C.COD_CLI"
        " INNER JOIN VENDAS V ON V.CUPOM_FISCAL_VEN = C.COO_VENDA AND V.COD_CAI = C.COD_CAI AND V.COD_EMP = C.COD_EMP"
        " WHERE C.DATA_ABERTURA >= :DATAINI AND C.DATA_FECHAMENTO <= :DATAFIM AND C.STATUS IN (1, 4)");
    c.Parametro("DATAINI", db::Value::Date(o.inicio));
    c.Parametro("DATAFIM", db::Value::Date(o.fim));
    if (o.codCli > 0) c.Acrescenta(" AND C.COD_CLI = :CODCLI", "CODCLI", o.codCli);
    // Cast: a typed text longer than the column matches nothing rather than failing.
    if (!o.quarto.empty())
        c.Acrescenta(" AND TRIM(M.DESCRICAO) = CAST(:QUARTO AS VARCHAR(255))", "QUARTO", o.quarto.substr(0, 255));
    AcrescentaEmpresas(c, "C.COD_EMP", o.todasEmpresas, o.codEmp, o.codUsu);
    // The sort comes last because the calls above still extend the WHERE.
    c.Acrescenta(o.ordem == OrdemEstadia::Fechamento ? " ORDER BY C.DATA_FECHAMENTO, C.HORA_FECHAMENTO"
                                                     : " ORDER BY C.DATA_ABERTURA, C.HORA_ABERTURA");
    return c;
}

std::vector<std::string> QuartosDoRelEstadia(db::Database& banco) {
    db::Transaction t(banco, db::Isolation::ReadOnlyCommitted);
    t.StartTransaction();
    db::Query q(banco, t);
    q.SetSQL("SELECT DISTINCT DESCRICAO FROM MESAS_ADICIONAIS WHERE DESCRICAO IS NOT NULL ORDER BY DESCRICAO");
    q.Open();
    std::vector<std::string> out;
    // Trimmed to match the TRIM(M.DESCRICAO) the chosen room is compared with.
    for (; !q.Eof(); q.Next()) out.push_back(platform::util::Trim(q.FieldByName("DESCRICAO").AsString()));
    q.Close();
    t.Commit();
    return out;
}

}  // namespace backoffice::sales
