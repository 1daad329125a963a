/*
 * Turns one set of report options into a heading and a parameterised query. Both functions test
 * usarPeriodo, so giving them the same options object keeps the printed dates in step with the
 * date filter.
 */
#include "backoffice/finance/rel_cheques_aberto.h"

#include "backoffice/base/empresas_usuario.h"

namespace backoffice::finance {

namespace db = platform::db;

std::string TituloChequesAberto(const OpcoesRelCCAberto& o) {
    if (!o.usarPeriodo) return "Relatório de Cheques em Aberto";
    return reports::TituloComPeriodo("Relatório de Cheques em Aberto no Período: ", o.inicio, o.fim, " à ");
}

reports::ConsultaRelatorio ConsultaChequesAberto(const OpcoesRelCCAberto& o) {
    reports::ConsultaRelatorio c(
        "SELECT L.COD_LAN, C.NOME_CONTA, L.NUM_CHEQUE_LAN, L.DATAEMI_LAN, L.DATAVENC_LAN, L.VALOR_LAN,"
        " L.HISTORICO_LAN FROM LANCAMENTOS_CONTAS_CORRENTE L INNER JOIN CONTAS_CORRENTE C ON (C.COD_CONTA ="
        " L.COD_CONTA) WHERE L.DC_LAN = 0 AND L.CONCILIADO_LAN = 1");
    // The base text already ends inside a WHERE, so an optional filter can simply start with AND.
    if (!o.todasContas) c.Acrescenta(" AND L.COD_CONTA = :CONTA", "CONTA", o.codConta);
    if (o.usarPeriodo)
        c.Acrescenta(" AND L.DATAVENC_LAN BETWEEN :DATAINI AND :DATAFIN")
            .Parametro("DATAINI", db::Value::Date(o.inicio))
            .Parametro("DATAFIN", db::Value::Date(o.fim));
    AcrescentaEmpresas(c, "L.COD_EMP", o.todasEmpresas, o.codEmp, o.codUsu);
    // The ordering has to be appended last, because an AND condition added after ORDER BY would be
    // invalid SQL.
    c.Acrescenta(" ORDER BY L.DATAVENC_LAN, L.NUM_CHEQUE_LAN");
    return c;
}

}  // namespace backoffice::finance
