/*
 * Puts together the card receivables report as data, running nothing: the SQL with its parameters,
 * the title and the template name. Fragments are appended in SQL order, so a new condition has to
 * go in before the ORDER BY.
 */
#include "backoffice/finance/rel_cartao.h"

#include "backoffice/base/empresas_usuario.h"

namespace backoffice::finance {

namespace db = platform::db;

RelCartao MontaRelContasReceberCartao(const OpcoesRelCartao& o) {
    RelCartao r;
    r.consulta = reports::ConsultaRelatorio(
        "SELECT C.CODIGO, C.CODIGO_DUPLICATA, C.DOCUMENTO, C.EMISSAO, C.VENCIMENTO, C.VALOR, C.PARCELA, CL.NOME_CLI, "
        "B.DESCRICAO FROM CONTAS_RECEBER_ADM_CARTAO C JOIN BANDEIRAS_CARTAO B ON B.CODIGO = C.CODIGO_BANDEIRA "
        "LEFT JOIN CLIENTE CL ON CL.COD_CLI = C.COD_CLI WHERE C.CODIGO_BANDEIRA = :CODBAN");
    r.consulta.Parametro("CODBAN", o.codBandeira);
    // The accounting view takes what was still open at the end date: with FIM at 31/03, a
    // receivable issued on 10/03 and paid on 05/04 is listed, one paid on 20/03 is not. The other
    // view lists unpaid ones due within the period.
    if (o.contabil)
        r.consulta.Acrescenta(" AND C.EMISSAO <= :FIM AND (C.DATA_PAGAMENTO IS NULL OR C.DATA_PAGAMENTO > :FIM)", "FIM",
                              db::Value::Date(o.fim));
    else
        r.consulta.Acrescenta(" AND C.VENCIMENTO BETWEEN :INI AND :FIM AND C.DATA_PAGAMENTO IS NULL")
            .Parametro("INI", db::Value::Date(o.inicio))
            .Parametro("FIM", db::Value::Date(o.fim));
    AcrescentaEmpresas(r.consulta, "C.COD_EMP", o.todasEmpresas, o.codEmp, o.codUsu);
    r.consulta.Acrescenta(o.porVencimento ? " ORDER BY C.VENCIMENTO" : " ORDER BY CL.NOME_CLI, C.COD_CLI, C.VENCIMENTO");
    r.titulo = reports::TituloComPeriodo(o.contabil ? "Relatório Contábil de Contas a Receber [Cartão] no Período de: "
                                                    : "Relatório de Contas a Receber [Cartão] no Período de: ",
                                         o.inicio, o.fim);
    r.modelo = "RelContasReceberCartao.rpt";
    return r;
}

}  // namespace backoffice::finance
