#include "backoffice/sales/rel_conferencia.h"

#include "backoffice/base/empresas_usuario.h"

#include "backoffice/sales/nomes.h"

namespace backoffice::sales {

namespace {

// The valid sales of the period and the filters, every value a parameter.
reports::ConsultaRelatorio ComFiltros(const OpcoesRelConferencia& o, std::string inicio, const std::string& fim) {
    reports::ConsultaRelatorio c(std::move(inicio) +
                                 " V.CANCELADA_VEN = 0 AND V.DATA_VEN BETWEEN :DATAINI AND :DATAFIM AND V.COD_EMP ="
                                 " :CODEMP");
    c.Parametro("DATAINI", db::Value::Date(o.inicio)).Parametro("DATAFIM", db::Value::Date(o.fim));
    c.Parametro("CODEMP", o.codEmp);
    if (o.codCli) c.Acrescenta(" AND V.COD_CLI = :CODCLI", "CODCLI", o.codCli);
    if (o.caixa) c.Acrescenta(" AND V.COD_CAI = :CAIXA", "CAIXA", o.caixa);
    if (o.codTpv) c.Acrescenta(" AND V.COD_TPV = :CODTPV", "CODTPV", o.codTpv);
    if (o.codUsu) c.Acrescenta(" AND V.COD_USU = :CODUSU", "CODUSU", o.codUsu);
    if (o.vendedor) c.Acrescenta(" AND V.COD_VEND = :VENDEDOR", "VENDEDOR", o.vendedor);
    c.Acrescenta(fim);
    return c;
}

}  // namespace

RelConferencia MontaRelConferencia(const OpcoesRelConferencia& o) {
    RelConferencia r;
    r.vendas = ComFiltros(
        o,
        "SELECT V.COD_VEN, V.DATA_VEN, V.COD_EMP, V.CANCELADA_VEN, V.TOTAL_VEN, C.NOME_CLI, T.NOME_TPV, V.NFCE_NUM,"
        " V.NFCE_SERIE, COALESCE((SELECT MAX(M.DESCRICAO) FROM CONTA_CLIENTE CC INNER JOIN MESAS_ADICIONAIS M ON"
        " (M.COD = CC.CONTA AND M.COD_EMP = CC.COD_EMP) WHERE CC.COO_VENDA = V.CUPOM_FISCAL_VEN AND CC.COD_CAI ="
        " V.COD_CAI AND CC.COD_EMP = V.COD_EMP), '') QUARTO, V.COD_CONTA FROM VENDAS V INNER JOIN CLIENTE C ON (C.COD_CLI = V.COD_CLI) INNER JOIN"
        " TIPO_VENDA T ON (T.COD_TPV = V.COD_TPV) WHERE",
        " ORDER BY V.DATA_VEN, V.COD_VEN");
    r.pagamentos = ComFiltros(
        o,
        "SELECT F.COD_VENDA, F.COD_FORMA, F.VALOR, F.TEF_BANDEIRA, F.TEF_AUT, P.DESCRICAO FROM VENDAS_FORMAS_PAGAMENTO"
        " F INNER JOIN FORMAS_PAGAMENTO P ON (P.CODIGO = F.COD_FORMA) INNER JOIN VENDAS V ON (V.COD_VEN = F.COD_VENDA)"
        " WHERE F.VALOR > 0 AND",
        " ORDER BY F.COD_VENDA, F.COD_FORMA");
    r.adiantamento = ComFiltros(
        o,
        "SELECT A.CODIGO, A.ORDEM, A.VALOR, A.DESCRICAO, A.FORMASPAGTO, A.DATA, CAST('* Adiantamento no valor de R$ ' ||"
        " CAST(A.VALOR AS VARCHAR(20)) || ' em ' || COALESCE(A.FORMASPAGTO, '') AS VARCHAR(100)) TEXTO FROM"
        " ADIANTAMENTO_CONTA_CLIENTE A WHERE A.CODIGO IN (SELECT V.COD_CONTA FROM VENDAS V WHERE",
        ") ORDER BY A.CODIGO, A.ORDEM");
    r.formas = ComFiltros(o,
                          "SELECT T.NOME_TPV FORMA, SUM(V.TOTAL_VEN) TOTAL FROM VENDAS V INNER JOIN TIPO_VENDA T ON"
                          " (T.COD_TPV = V.COD_TPV) WHERE",
                          " GROUP BY T.NOME_TPV ORDER BY T.NOME_TPV");
    // The change row is stored as a positive payment: it leaves the drawer.
    r.formasPagto = ComFiltros(
        o,
        "SELECT CAST(P.DESCRICAO || ':' AS VARCHAR(30)) DESCRICAO, SUM(CASE WHEN P.DESCRICAO = 'TROCO' THEN -F.VALOR"
        " ELSE F.VALOR END) TOTAL FROM VENDAS_FORMAS_PAGAMENTO F INNER JOIN FORMAS_PAGAMENTO P ON (P.CODIGO ="
        " F.COD_FORMA) INNER JOIN VENDAS V ON (V.COD_VEN = F.COD_VENDA) WHERE F.VALOR > 0 AND",
        " GROUP BY P.DESCRICAO ORDER BY P.DESCRICAO");
    r.totAdiantamento = ComFiltros(
        o,
        "SELECT COALESCE(A.FORMASPAGTO, 'DINHEIRO') FORMASPAGTO, SUM(A.VALOR) TOTAL FROM ADIANTAMENTO_CONTA_CLIENTE A"
        " WHERE A.CODIGO IN (SELECT V.COD_CONTA FROM VENDAS V WHERE",
        ") GROUP BY 1 ORDER BY 1");
    // Without "Mostrar Adiantamento" the advances are not read: empty lists
    // keep the template's names bound while their bands are hidden.
    if (!o.adiantamento) {
        r.adiantamento = reports::ConsultaRelatorio(
            "SELECT A.CODIGO, A.ORDEM, A.VALOR, A.DESCRICAO, A.FORMASPAGTO, A.DATA, CAST('' AS VARCHAR(100)) TEXTO FROM"
            " ADIANTAMENTO_CONTA_CLIENTE A WHERE 1 = 0");
        r.totAdiantamento = reports::ConsultaRelatorio(
            "SELECT A.FORMASPAGTO, A.VALOR TOTAL FROM ADIANTAMENTO_CONTA_CLIENTE A WHERE 1 = 0");
    }
    return r;
}

void AbreAcrescimos(db::Query& q, platform::sys::TDateTime inicio, platform::sys::TDateTime fim, int codEmp,
                    int codUsu) {
    q.Close();
    std::string sql = "SELECT V.COD_VEN, V.DATA_VEN, C.NOME_CLI, V.ACRESCIMO_VEN, V.TOTAL_VEN FROM VENDAS V INNER"
                      " JOIN CLIENTE C ON (C.COD_CLI = V.COD_CLI) WHERE V.ACRESCIMO_VEN > 0 AND V.DATA_VEN BETWEEN"
                      " :DATAINI AND :DATAFIM";
    db::Binds b{{"DATAINI", db::Value::Date(inicio)}, {"DATAFIM", db::Value::Date(fim)}};
    AcrescentaEmpresas(sql, b, "V.COD_EMP", codEmp == 0, codEmp, codUsu);
    q.SetSQL(sql + " ORDER BY V.DATA_VEN, V.COD_VEN");
    for (const auto& [nome, valor] : b) q.ParamByName(nome).SetValue(valor);
    q.Open();
}

Currency TotalAcrescimos(db::Query& q) {
    Currency total;
    if (!q.Active()) return total;
    for (q.First(); !q.Eof(); q.Next()) total += q.FieldByName("ACRESCIMO_VEN").AsCurrency();
    q.First();
    return total;
}

}  // namespace backoffice::sales
