/*
 * Turns the report options into a query, title and template name without running anything; the
 * form executes the result. Conditions and ordering are added to the SQL as text.
 */
#include "backoffice/fiscal/rel_nf.h"


namespace backoffice::fiscal {

namespace db = platform::db;

RelNF MontaRelNF(const OpcoesRelNF& o) {
    RelNF r;
    r.consulta = reports::ConsultaRelatorio(
        "SELECT N.COD_NF, N.VALOR_TOTAL_NF, N.DATA_EMISSAO_NF, N.NUMERO_NOTA_NF, N.QUANTIDADE_NF, N.FRETE_CONTA_NF,"
        " N.COD_TRA, T.NOME_TRA, C.NOME_CLI, F.RAZAO_FOR, COALESCE(C.NOME_CLI, F.RAZAO_FOR) CALC_NOME"
        " FROM NOTA_FISCAL N INNER JOIN TRANSPORTADORA T ON (T.COD_TRA = N.COD_TRA)"
        " LEFT JOIN CLIENTE C ON (C.COD_CLI = N.COD_CLI) LEFT JOIN FORNECEDOR F ON (F.COD_FOR = N.COD_FOR)"
        " WHERE N.DATA_EMISSAO_NF BETWEEN :DATAINI AND :DATAFIN AND N.COD_EMP = :CODEMP");
    // Must come before the ORDER BY added below, because a condition after it would be invalid
    // SQL.
    if (!o.programaNFe) r.consulta.Acrescenta(" AND N.STATUS_CANCELADO IS NULL");
    r.consulta.Parametro("DATAINI", db::Value::Date(o.inicio))
        .Parametro("DATAFIN", db::Value::Date(o.fim))
        .Parametro("CODEMP", o.codEmp);
    // With grouping, COD_TRA leads the order so that one carrier's invoices stay together instead
    // of opening its group several times.
    r.consulta.Acrescenta(o.porTransportadora ? " ORDER BY N.COD_TRA, N.NUMERO_NOTA_NF" : " ORDER BY N.NUMERO_NOTA_NF");
    r.titulo = reports::TituloComPeriodo("Relatório das Notas Fiscais no Período: ", o.inicio, o.fim);
    r.modelo = o.programaNFe ? "RelNFProgramaNFe.rpt" : "RelNF.rpt";
    return r;
}

}  // namespace backoffice::fiscal
