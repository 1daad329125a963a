/*
 * Builds the tax reports' SQL, parameters, titles and templates, and does the PIS/COFINS
 * arithmetic. The builders only prepare a RelFiscal, which the forms run later. Text is appended
 * in SQL order, with conditions first and grouping last, while the shared helpers keep select
 * list, grouping and template in step through the same porSecao flag. The assessment takes its
 * base amounts from a stored procedure and its rates from PARAMETROS, then combines them here in
 * fixed-point Currency.
 */
#include "backoffice/fiscal/rel_pis_cofins.h"
#include "backoffice/base/empresas_usuario.h"

#include <platform/db/lookup.h>
#include <platform/db/value.h>
#include <platform/sys/format.h>

namespace backoffice::fiscal {

namespace db = platform::db;

namespace {

// The net value of a sale item and the value of an invoice item (its share
// of the invoice discount taken off).
constexpr const char* kLiquidoVenda =
    "((I.QUANT * I.VALOR) - COALESCE(I.DESCONTO, 0)) - ((((COALESCE(V.DESCONTO_VEN, 0) * 100) / (V.TOTAL_VEN +"
    " COALESCE(V.DESCONTO_VEN, 0))) * ((I.QUANT * I.VALOR) - COALESCE(I.DESCONTO, 0))) / 100)";
// The discount rate is worked out on total plus discount, so VALOR_TOTAL_NF is treated as already
// net. With a discount of 10 and a total of 90 the rate is 10 * 100 / 100 = 10 percent, and an
// item of 2 x 25 counts as 50 - 5 = 45. The sale formula above works alike, after first taking off
// the item's own discount.
constexpr const char* kValorItemNota =
    "(I.QUANT * I.UNIT) - ((((COALESCE(N.DESCONTO_NF, 0) * 100) / (N.VALOR_TOTAL_NF + COALESCE(N.DESCONTO_NF, 0)))"
    " * (I.QUANT * I.UNIT)) / 100)";

// The query text must already name :DATAINI and :DATAFIN. Both ends belong to the period, since
// the queries compare with BETWEEN.
void Periodo(reports::ConsultaRelatorio& c, const PeriodoFiscal& p) {
    c.Parametro("DATAINI", db::Value::Date(p.inicio)).Parametro("DATAFIN", db::Value::Date(p.fim));
}

// The text stops before FROM so that each report adds its own tables, which must use the aliases P
// for the product and S for the section. The columns beside the SUM have to match those in
// Agrupamento, or the grouped query is invalid.
std::string Selecao(bool porSecao, const std::string& valor) {
    return porSecao ? "SELECT S.NOME_SEC, SUM(" + valor + ") TOTAL"
                    : "SELECT P.COD_PRO, P.NOME_PRO, S.NOME_SEC, SUM(" + valor + ") TOTAL";
}
// This has to be the last text added to the query. Products without a section come through the
// LEFT JOIN with a null NOME_SEC and are summed together in one section group.
constexpr const char* Agrupamento(bool porSecao) {
    return porSecao ? " GROUP BY S.NOME_SEC ORDER BY S.NOME_SEC"
                    : " GROUP BY P.COD_PRO, P.NOME_PRO, S.NOME_SEC ORDER BY S.NOME_SEC, P.NOME_PRO";
}
constexpr const char* Modelo(bool porSecao) {
    return porSecao ? "RelIsentasPisCofinsSecao.rpt" : "RelIsentasPisCofinsProduto.rpt";
}

}  // namespace

RelFiscal MontaRelIsentasVendas(const PeriodoFiscal& p, bool notaFiscal, bool porSecao) {
    RelFiscal r;
    if (notaFiscal) {
        // The inner join to CFOP leaves out items without a matching code, and the flag then keeps
        // only codes marked for the rates summary. Requiring a total above zero also keeps the
        // divisor in kValorItemNota from being zero when there is no discount.
        r.consulta = reports::ConsultaRelatorio(
            Selecao(porSecao, kValorItemNota) +
            " FROM ITENS_NOTA_FISCAL I INNER JOIN NOTA_FISCAL N ON (I.COD_NF = N.COD_NF) INNER JOIN CFOP C ON"
            " (I.COD_CFO = C.COD_CFO) INNER JOIN PRODUTO P ON (I.COD_PRO = P.COD_PRO) LEFT JOIN SECAO S ON"
            " (P.COD_SEC = S.COD_SEC) WHERE N.DATA_EMISSAO_NF BETWEEN :DATAINI AND :DATAFIN AND N.COD_EMP = :CODEMP"
            " AND N.CANCELADA_NF = 'N' AND C.SAIR_REL_RESUMO_ALIQ = 'S' AND N.VALOR_TOTAL_NF > 0"
            " AND P.ISENTO_PIS_COFINS_PRO = 'S'");
        r.origem = "Origem dos dados: Itens das Notas Fiscais de Saida";
    } else {
        // Items of a cancelled sale stay out too.
        r.consulta = reports::ConsultaRelatorio(
            Selecao(porSecao, kLiquidoVenda) +
            " FROM ITENS_VENDA I INNER JOIN VENDAS V ON (I.COD_VEN = V.COD_VEN) INNER JOIN PRODUTO P ON"
            " (I.COD_PRO = P.COD_PRO) LEFT JOIN SECAO S ON (P.COD_SEC = S.COD_SEC) WHERE V.DATA_VEN BETWEEN"
            " :DATAINI AND :DATAFIN AND V.COD_EMP = :CODEMP AND COALESCE(I.CANCELADO, 0) = 0"
            " AND COALESCE(I.VENDA_CANCELADA, 0) = 0"
            " AND V.TOTAL_VEN > 0 AND P.ISENTO_PIS_COFINS_PRO = 'S'");
        r.origem = "Origem dos dados: Itens da Vendas";
    }
    Periodo(r.consulta, p);
    r.consulta.Parametro("CODEMP", p.codEmp);
    r.consulta.Acrescenta(Agrupamento(porSecao));
    r.titulo = reports::TituloComPeriodo(porSecao ? "Relatório de Produtos Isentos Pis/Cofins no Período: "
                                                  : "Relatório de Produtos Isentos Pis Cofins no Período: ",
                                         p.inicio, p.fim);
    r.modelo = Modelo(porSecao);
    return r;
}

RelFiscal MontaRelIsentasEntradas(const PeriodoFiscal& p, bool porSecao) {
    RelFiscal r;
    // Uses the item's stored VALOR_TOTAL as it is, with no share of a discount taken off. The CFOP
    // table is joined only for the section layout.
    r.consulta = reports::ConsultaRelatorio(
        Selecao(porSecao, "I.VALOR_TOTAL") +
        " FROM ITENS_ENTRADA I INNER JOIN ENTRADAS E ON (I.COD_ENT = E.COD_ENT) INNER JOIN PRODUTO P ON"
        " (I.COD_PRO = P.COD_PRO) LEFT JOIN SECAO S ON (P.COD_SEC = S.COD_SEC)" +
        std::string(porSecao ? " INNER JOIN CFOP C ON (I.COD_CFOP = C.COD_CFO)" : "") +
        " WHERE E.DATAENT_ENT BETWEEN :DATAINI AND :DATAFIN AND E.COD_EMP = :CODEMP AND P.ISENTO_PIS_COFINS_PRO = 'S'");
    Periodo(r.consulta, p);
    r.consulta.Parametro("CODEMP", p.codEmp);
    // Alias C exists only when porSecao added the CFOP join above, so the join and this condition
    // must keep depending on the same flag.
    if (porSecao) r.consulta.Acrescenta(" AND C.SAIR_REL_RESUMO_ALIQ = 'S'");
    r.consulta.Acrescenta(Agrupamento(porSecao));
    r.titulo = reports::TituloComPeriodo(porSecao ? "Rel.Produtos Isentos Pis/Cofins (Entradas) no Período: "
                                                  : "Rel.de Produtos Isentos Pis/Cofins (Entradas) no Período: ",
                                         p.inicio, p.fim);
    r.origem = porSecao ? "Origem dos Dados:" : "";
    r.modelo = Modelo(porSecao);
    return r;
}

RelFiscal MontaApuracaoPisCofins(const PeriodoFiscal& p) {
    RelFiscal r;
    r.consulta = reports::ConsultaRelatorio(
        "SELECT ISENTAS_ENTRADAS, ISENTAS_VENDAS, TRIBUTADA_ENTRADAS, TRIBUTADA_VENDAS, TRIBUTADO_FRETE FROM"
        " SP_REL_PIS_COFINS(:DATAINI, :DATAFIN, :CODEMP)");
    Periodo(r.consulta, p);
    r.consulta.Parametro("CODEMP", p.codEmp);
    r.titulo = reports::TituloComPeriodo("Apuração do PIS/COFINS no período: ", p.inicio, p.fim);
    r.modelo = "RelApuracaoPisCofins.rpt";
    return r;
}

// Inner joins leave out sold items whose product has no matching ICMS group, so the total can be
// lower than the period's sales.
RelFiscal MontaRelVendasGrupoICMS(const PeriodoFiscal& p, bool todasEmpresas) {
    RelFiscal r;
    r.consulta = reports::ConsultaRelatorio(
        std::string("SELECT P.ICMS_CF_EST, G.NOME_GRP, SUM(") + kLiquidoVenda +
        ") TOTAL FROM ITENS_VENDA I INNER JOIN VENDAS V ON (I.COD_VEN = V.COD_VEN) INNER JOIN PRODUTO P ON"
        " (I.COD_PRO = P.COD_PRO) INNER JOIN GRUPO_ICMS G ON (P.ICMS_CF_EST = G.COD_GRP) WHERE V.DATA_VEN BETWEEN"
        " :DATAINI AND :DATAFIN AND COALESCE(I.CANCELADO, 0) = 0 AND COALESCE(I.VENDA_CANCELADA, 0) = 0"
        " AND V.TOTAL_VEN > 0");
    Periodo(r.consulta, p);
    // The base text has no company condition or :CODEMP, unlike the other queries here; the
    // company selection comes from this call and must precede the GROUP BY.
    AcrescentaEmpresas(r.consulta, "V.COD_EMP", todasEmpresas, p.codEmp, p.codUsu);
    r.consulta.Acrescenta(" GROUP BY P.ICMS_CF_EST, G.NOME_GRP");
    r.titulo = reports::TituloComPeriodo("Relatório do Resumo das Vendas por Grupo de ICMS no Período: ", p.inicio,
                                         p.fim);
    r.modelo = "RelVendasGrupoICMS.rpt";
    return r;
}

RelFiscal MontaRelBebidasFumo(const PeriodoFiscal& p) {
    RelFiscal r;
    // A value without quantity would divide by zero: its unit price is 0.
    r.consulta = reports::ConsultaRelatorio(
        "SELECT CODPRO, NOMEPRO, QUANT, VALOR, CASE WHEN VALOR > 0 AND QUANT <> 0 THEN CAST(VALOR AS DOUBLE"
        " PRECISION) / QUANT ELSE 0 END UNITARIO FROM SP_REL_BEBIDAS_FUMO(:CODEMP, :DATAINI, :DATAFIN)");
    r.consulta.Parametro("CODEMP", p.codEmp);
    Periodo(r.consulta, p);
    r.titulo = reports::TituloComPeriodo("Relatório de Vendas de Bebidas Alcoólicas e Fumo no período: ", p.inicio,
                                         p.fim);
    r.modelo = "RelBebidasFumo.rpt";
    return r;
}

// Works on the raw integers, which hold four decimals. For 1000.00 at 1.65 the product is 10000000
// * 16500 = 165000000000, and dividing by 1000000 gives raw 165000, or 16.50. The 128-bit type is
// needed because the product can outgrow 64 bits before the division brings it back.
Currency PercentualDe(Currency valor, Currency aliquota) {
    // raw × raw is scaled by 10^8; / 100 and back to 10^4 is / 10^6.
    const __int128 p = static_cast<__int128>(valor.Raw()) * aliquota.Raw();
    constexpr __int128 d = 1000000;
    // Integer division truncates toward zero, so half the divisor is added to the magnitude and
    // the sign restored afterwards. A product of 1500000 gives 2 and -1500000 gives -2.
    const __int128 q = p >= 0 ? (p + d / 2) / d : -((-p + d / 2) / d);
    return Currency::FromRaw(static_cast<std::int64_t>(q));
}

// The exempt amounts play no part in the result. Each tax is rounded to four decimals before the
// subtraction, so a result equals its stored parts exactly. At a PIS rate of 1.65, sales of 1000,
// purchases of 600 and freight of 100 give 16.50 - 9.90 - 1.65 = 4.95.
ApuracaoPisCofins CalculaApuracaoPisCofins(const ValoresPisCofins& v, Currency aliqPis, Currency aliqCofins) {
    ApuracaoPisCofins a;
    a.pisEntradas = PercentualDe(v.tributadaEntradas, aliqPis);
    a.cofinsEntradas = PercentualDe(v.tributadaEntradas, aliqCofins);
    a.pisFrete = PercentualDe(v.tributadoFrete, aliqPis);
    a.cofinsFrete = PercentualDe(v.tributadoFrete, aliqCofins);
    a.pisVendas = PercentualDe(v.tributadaVendas, aliqPis);
    a.cofinsVendas = PercentualDe(v.tributadaVendas, aliqCofins);
    a.pisResultado = a.pisVendas - a.pisEntradas - a.pisFrete;
    a.cofinsResultado = a.cofinsVendas - a.cofinsEntradas - a.cofinsFrete;
    return a;
}

// Rounds in Currency before the conversion to double, so the formatter receives an amount already
// at two decimals. The calculation itself keeps four, which is why rounding belongs here and not
// earlier.
std::string ValorApuracao(Currency v) {
    return "R$ " + platform::sys::FormatFloat("#,##0.00", v.RoundTo(2).ToDouble());
}

AliquotasPisCofins LeAliquotasPisCofins(db::Transaction& tr, int codEmp) {
    AliquotasPisCofins a;
    const auto row = db::QueryRow(tr, "SELECT ALIQUOTA_PIS, ALIQUOTA_COFINS FROM PARAMETROS WHERE COD_EMP = :CODEMP",
                                  {{"CODEMP", codEmp}});
    // Without a row for the company both rates keep their default, and a null column leaves just
    // its own rate there.
    if (row) {
        if (!(*row)["ALIQUOTA_PIS"].IsNull()) a.pis = (*row)["ALIQUOTA_PIS"].AsCurrency();
        if (!(*row)["ALIQUOTA_COFINS"].IsNull()) a.cofins = (*row)["ALIQUOTA_COFINS"].AsCurrency();
    }
    return a;
}

}  // namespace backoffice::fiscal
