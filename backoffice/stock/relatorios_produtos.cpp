/*
 * Builds and opens the product, sales and stock report queries on a query object that the caller
 * owns, and works out a few figures shown with them. Each opening function closes the query, sets
 * its SQL, binds the parameters and opens it again, so the caller reads the rows from that same
 * object. The text varies with the filter and, for the accumulated cost and the ABC curve, with
 * the tables found in the database. MediaPercentualPositivo expects the query that AbreCurvaABC
 * left open.
 */
#include "backoffice/stock/relatorios_produtos.h"
#include "backoffice/base/empresas_usuario.h"

#include "backoffice/stock/movimentos.h"

#include <platform/db/transaction.h>
#include <platform/sys/format.h>

#include <stdexcept>
#include <string>

namespace backoffice::stock {

namespace db = platform::db;

// The time of the change is not selected, so DISTINCT folds repeated changes of one product into a
// single row.
void AbreProdutosAlterados(db::Query& q, TDateTime inicio, TDateTime fim, bool porSecao) {
    q.Close();
    q.SetSQL(std::string("SELECT DISTINCT A.COD_PRO, P.NOME_PRO, P.VALOR_PRO, P.PROMOCAO_PRO, P.COD_SEC, S.NOME_SEC"
                         " FROM PRODUTOS_ALTERADOS A JOIN PRODUTO P ON P.COD_PRO = A.COD_PRO"
                         " JOIN SECAO S ON S.COD_SEC = P.COD_SEC WHERE A.DATA_HORA BETWEEN :DATAINI AND :DATAFIN") +
             (porSecao ? " ORDER BY P.COD_SEC, P.NOME_PRO" : " ORDER BY P.NOME_PRO"));
    // The bounds keep their time of day: an end at midnight of the 10th leaves out a change made
    // at 08:00 on the 10th.
    q.ParamByName("DATAINI").SetAsDateTime(inicio);
    q.ParamByName("DATAFIN").SetAsDateTime(fim);
    q.Open();
}

void AbreResumoConsignado(db::Query& q, int codEmp) {
    q.Close();
    q.SetSQL("SELECT E.*, C.NOME_CLI, C.TELRES_CLI, C.CELULAR_CLI, P.NOME_PRO FROM ESTOQUE_CONSIGNADO E"
             " JOIN CLIENTE C ON C.COD_CLI = E.COD_CLI JOIN PRODUTO P ON P.COD_PRO = E.COD_PRO"
             " WHERE E.COD_EMP = :CODEMP ORDER BY E.DATA");
    q.ParamByName("CODEMP").SetAsInteger(codEmp);
    q.Open();
}

// Both moments are cut to whole days before the comparison, so the hour has no effect. With today
// as day 100 the limit is 98: a sale on day 98 is not old yet, one on day 97 is.
bool ConsignadoAntigo(std::optional<TDateTime> dataVenda, TDateTime hoje) {
    return !dataVenda || static_cast<long>(*dataVenda) < static_cast<long>(hoje) - 2;
}

// Joins one SELECT per source, each filling the same eight columns with zeros where it has no
// figure, then sums them by day and company. UNION ALL matters, because a plain UNION would merge
// two equal sale lines of one day. Branches match by position, so a new column has to go into
// every branch at the same place.
void AbreCustoAcumulado(db::Query& q, int codEmp, TDateTime inicio, TDateTime fim, int codUsu) {
    q.Close();
    auto& t = q.GetTransaction();
    t.EnsureActive();
    const bool itensNota = TabelaExiste(t, "ITENS_NOTA_FISCAL");
    // DATA, COD_EMP, VENDA, DEVOLUCAO_ENTRADA, CUSTOVENDA, COMPRA, DEVOLUCAO_SAIDA, CUSTOMEDIO
    constexpr const char* kZero = "CAST(0 AS NUMERIC(18,4))";
    const std::string z = kZero;
    // Company 0 ("Todas as Empresas") is the user's companies, not every company.
    auto onde = [&](const char* emp, const char* data) {
        // The result already opens the WHERE, so whatever a branch adds after it starts with AND.
        return std::string(" WHERE ") + (codEmp ? std::string(emp) + " = :CODEMP" : EmpresasDoUsuario(emp)) + " AND " +
               data + " BETWEEN :DATAINI AND :DATAFIM";
    };
    std::string u = "SELECT V.DATA_VEN AS DATA, V.COD_EMP, CAST(I.QUANT * I.VALOR AS NUMERIC(18,4)) AS VENDA, " + z +
                    " AS DEVOLUCAO_ENTRADA, CAST(I.QUANT * COALESCE(I.VALOR_CUSTO, 0) AS NUMERIC(18,4)) AS CUSTOVENDA, " +
                    z + " AS COMPRA, " + z + " AS DEVOLUCAO_SAIDA, " + z +
                    " AS CUSTOMEDIO FROM VENDAS V JOIN ITENS_VENDA I ON I.COD_VEN = V.COD_VEN"
                    " JOIN PRODUTO P ON P.COD_PRO = I.COD_PRO" +
                    onde("V.COD_EMP", "V.DATA_VEN") +
                    " AND COALESCE(V.CANCELADA_VEN, 0) = 0 AND COALESCE(I.CANCELADO, 0) = 0";
    // The total comes from the entry header and is counted once however many items there are. The
    // average divides it by the summed item quantities: 100.00 over 20 units gives 5.0000. NULLIF
    // turns a zero quantity into NULL instead of a division error, and the outer SUM takes that
    // NULL as 0.
    if (TabelaExiste(t, "ENTRADAS") && TabelaExiste(t, "ITENS_ENTRADA"))
        u += " UNION ALL SELECT E.DATAENT_ENT, E.COD_EMP, " + z + ", " + z + ", " + z +
             ", CAST(E.TOTAL_ENT AS NUMERIC(18,4)), " + z +
             ", CAST(E.TOTAL_ENT / NULLIF((SELECT SUM(IE.QTD_PRO) FROM ITENS_ENTRADA IE WHERE IE.COD_ENT = E.COD_ENT"
             " AND IE.COD_EMP = E.COD_EMP), 0) AS NUMERIC(18,4)) FROM ENTRADAS E" +
             onde("E.COD_EMP", "E.DATAENT_ENT");
    if (TabelaExiste(t, "OUTRAS_ENTRADAS"))
        u += " UNION ALL SELECT O.DATA_OUTRA, O.COD_EMP, " + z + ", " + z + ", " + z +
             ", CAST(O.TOTAL_OUTRA AS NUMERIC(18,4)), " + z + ", " + z + " FROM OUTRAS_ENTRADAS O" +
             onde("O.COD_EMP", "O.DATA_OUTRA");
    if (itensNota) {
        const std::string nota = " FROM NOTA_FISCAL N JOIN ITENS_NOTA_FISCAL I ON I.COD_NF = N.COD_NF"
                                 " JOIN PRODUTO P ON P.COD_PRO = I.COD_PRO" +
                                 onde("N.COD_EMP", "N.DATA_EMISSAO_NF") + " AND N.CANCELADA_NF = 'N'";
        u += " UNION ALL SELECT N.DATA_EMISSAO_NF, N.COD_EMP, CAST(I.VALOR_TOTAL AS NUMERIC(18,4)), " + z +
             ", CAST(I.QUANT * COALESCE(P.PRECO_CUSTO, 0) AS NUMERIC(18,4)), " + z + ", " + z + ", " + z + nota +
             " AND N.TIPO_NOTA_FISCAL IN (0, 1, 4)";
        // Kind 7 counts as a purchase return although no invoice form issues it.
        u += " UNION ALL SELECT N.DATA_EMISSAO_NF, N.COD_EMP, " + z + ", CAST(N.VALOR_TOTAL_PROD_NF AS NUMERIC(18,4)), " +
             z + ", " + z + ", " + z + ", " + z + " FROM NOTA_FISCAL N" + onde("N.COD_EMP", "N.DATA_EMISSAO_NF") +
             " AND N.CANCELADA_NF = 'N' AND N.TIPO_NOTA_FISCAL = 7"
             " AND EXISTS (SELECT 1 FROM ITENS_NOTA_FISCAL I WHERE I.COD_NF = N.COD_NF)";
        // A sale return: its product total once per invoice, and each item's cost taken back.
        u += " UNION ALL SELECT N.DATA_EMISSAO_NF, N.COD_EMP, " + z + ", " + z + ", " + z + ", " + z +
             ", CAST(N.VALOR_TOTAL_PROD_NF AS NUMERIC(18,4)), " + z + " FROM NOTA_FISCAL N" +
             onde("N.COD_EMP", "N.DATA_EMISSAO_NF") + " AND N.CANCELADA_NF = 'N' AND N.TIPO_NOTA_FISCAL = 3";
        // The items need their own branch, since joining them to the header total above would
        // repeat it for each line. A return of 2 units at cost 6 adds -12 to CUSTOVENDA.
        u += " UNION ALL SELECT N.DATA_EMISSAO_NF, N.COD_EMP, " + z + ", " + z +
             ", CAST(-(I.QUANT * COALESCE(P.PRECO_CUSTO, 0)) AS NUMERIC(18,4)), " + z + ", " + z + ", " + z + nota +
             " AND N.TIPO_NOTA_FISCAL = 3";
    }
    // Sales of 100, a sale return of 20 and costs of 60 less 12 returned give VENDA_LIQ 80,
    // CUSTOVENDA 48 and LUCRO 32.
    q.SetSQL("SELECT DATA, COD_EMP, SUM(VENDA) AS VENDA_BRUTA, SUM(DEVOLUCAO_SAIDA) AS DEV_SAIDA,"
             " SUM(VENDA) - SUM(DEVOLUCAO_SAIDA) AS VENDA_LIQ, SUM(CUSTOVENDA) AS CUSTOVENDA,"
             " SUM(VENDA) - SUM(DEVOLUCAO_SAIDA) - SUM(CUSTOVENDA) AS LUCRO, SUM(COMPRA) AS COMPRA_BRUTA,"
             " SUM(DEVOLUCAO_ENTRADA) AS DEV_ENTRADA, SUM(COMPRA) - SUM(DEVOLUCAO_ENTRADA) AS COMPRA_LIQ,"
             " SUM(COALESCE(CUSTOMEDIO, 0)) AS CUSTOMEDI FROM (" +
             u + ") GROUP BY DATA, COD_EMP ORDER BY DATA, COD_EMP");
    // This test has to match the one in onde, which puts either CODEMP or the user's parameter in
    // the text.
    if (codEmp) q.ParamByName("CODEMP").SetAsInteger(codEmp);
    else q.ParamByName(kParamUsuarioEmpresas).SetAsInteger(codUsu);
    q.ParamByName("DATAINI").SetAsDate(inicio);
    q.ParamByName("DATAFIM").SetAsDate(fim);
    q.Open();
}

// Works in three levels: the union lists sale, invoice and return lines, the middle SELECT groups
// them by product, and the outer one derives profit and percentage from the grouped columns.
// codEmp is compared as it stands, so 0 is not widened to the user's companies as in
// AbreCustoAcumulado.
void AbreCurvaABC(db::Query& q, const FiltroCurvaABC& f) {
    q.Close();
    auto& t = q.GetTransaction();
    t.EnsureActive();
    const std::string z = "CAST(0 AS NUMERIC(18,4))";
    // :CUSTO chooses the cost of the sale lines only; invoice and return lines use the product's
    // cost either way.
    std::string u =
        "SELECT I.COD_PRO, CAST(I.QUANT * I.VALOR AS NUMERIC(18,4)) AS VALOR, CAST(I.QUANT * IIF(:CUSTO = 0,"
        " COALESCE(P.PRECO_CUSTO, 0), COALESCE(I.VALOR_CUSTO, 0)) AS NUMERIC(18,4)) AS VALOR_CUSTO,"
        " CAST(I.QUANT AS NUMERIC(18,4)) AS QUANT, " +
        z + " AS DEVOLUCAO, " + z +
        " AS QTD_DEV FROM VENDAS V JOIN ITENS_VENDA I ON I.COD_VEN = V.COD_VEN JOIN PRODUTO P ON P.COD_PRO = I.COD_PRO"
        " WHERE V.COD_EMP = :CODEMP AND V.DATA_VEN BETWEEN :DATAINI AND :DATAFIM AND COALESCE(V.CANCELADA_VEN, 0) = 0"
        " AND COALESCE(I.CANCELADO, 0) = 0 AND (:CODCLI = 0 OR V.COD_CLI = :CODCLI)";
    if (TabelaExiste(t, "ITENS_NOTA_FISCAL")) {
        const std::string nota = " FROM NOTA_FISCAL N JOIN ITENS_NOTA_FISCAL I ON I.COD_NF = N.COD_NF"
                                 " JOIN PRODUTO P ON P.COD_PRO = I.COD_PRO WHERE N.COD_EMP = :CODEMP"
                                 " AND N.DATA_EMISSAO_NF BETWEEN :DATAINI AND :DATAFIM AND N.CANCELADA_NF = 'N'"
                                 " AND (:CODCLI = 0 OR N.COD_CLI = :CODCLI)";
        // Columns match the sale lines by position: value, cost, quantity, returned value,
        // returned quantity. The return branch below leaves QUANT at zero and fills QTD_DEV, so
        // QUANT stays the quantity before returns.
        u += " UNION ALL SELECT I.COD_PRO, CAST(I.VALOR_TOTAL AS NUMERIC(18,4)), CAST(I.QUANT * COALESCE(P.PRECO_CUSTO, 0)"
             " AS NUMERIC(18,4)), CAST(I.QUANT AS NUMERIC(18,4)), " + z + ", " + z + nota +
             " AND N.TIPO_NOTA_FISCAL IN (0, 1, 4)";
        // A returned line is worth its own item total (not the whole invoice's).
        u += " UNION ALL SELECT I.COD_PRO, " + z + ", CAST(-(I.QUANT * COALESCE(P.PRECO_CUSTO, 0)) AS NUMERIC(18,4)), " +
             z + ", CAST(I.VALOR_TOTAL AS NUMERIC(18,4)), CAST(I.QUANT AS NUMERIC(18,4))" + nota +
             " AND N.TIPO_NOTA_FISCAL = 3";
    }
    static const char* ordens[] = {"TRIM(NOME_PRO)", "VENDA_BRUTA", "CUSTO_LIQ", "LUCRO_LIQ", "QUANT", "FISICO"};
    // A column name cannot be bound as a parameter, so it comes from the fixed list; an index such
    // as -1 or 6 falls back to the name.
    const char* ordem = ordens[f.ordem >= 0 && f.ordem < 6 ? f.ordem : 0];
    // A product sold for 50 at cost 30, with 10 returned at cost 6, has VENDA_LIQ 40 and CUSTO_LIQ
    // 24, so PERC_LUCRO is 40 with :PERC at 1 and 60 otherwise. FISICO is a subquery because
    // joining ESTOQUE would repeat the sale lines for each stock row and inflate the sums.
    q.SetSQL("SELECT COD_PRO, NOME_PRO, UNIDADE, FISICO, VENDA_BRUTA, DEVOLUCAO, VENDA_LIQ, CUSTO_LIQ, QUANT, QTD_DEV,"
             " VENDA_LIQ - CUSTO_LIQ AS LUCRO_LIQ, CAST(IIF(VENDA_LIQ > 0, IIF(:PERC = 1, 100 - CUSTO_LIQ * 100 / VENDA_LIQ,"
             " CUSTO_LIQ * 100 / VENDA_LIQ), 0) AS NUMERIC(18,4)) AS PERC_LUCRO FROM ("
             "SELECT X.COD_PRO, TRIM(P.NOME_PRO) AS NOME_PRO, U.DESCRICAO AS UNIDADE,"
             " (SELECT COALESCE(SUM(E.ESTOQUE), 0) FROM ESTOQUE E WHERE E.COD_PRO = X.COD_PRO AND E.COD_EMP = :CODEMP)"
             " AS FISICO, SUM(X.VALOR) AS VENDA_BRUTA, SUM(X.DEVOLUCAO) AS DEVOLUCAO,"
             " SUM(X.VALOR) - SUM(X.DEVOLUCAO) AS VENDA_LIQ, SUM(X.VALOR_CUSTO) AS CUSTO_LIQ, SUM(X.QUANT) AS QUANT,"
             " SUM(X.QTD_DEV) AS QTD_DEV FROM (" +
             u +
             ") X JOIN PRODUTO P ON P.COD_PRO = X.COD_PRO LEFT JOIN UNIDADE_MEDIDA U ON U.CODIGO = P.CODIGO_UNIDADE_SAIDA"
             " WHERE (:CODPRO = 0 OR X.COD_PRO = :CODPRO) AND (:SECAO = 0 OR P.COD_SEC = :SECAO)"
             " AND (:GRUPO = 0 OR P.COD_GRUPO = :GRUPO) AND (:SUBGRUPO = 0 OR P.SUB_GRUPO = :SUBGRUPO)"
             " GROUP BY X.COD_PRO, P.NOME_PRO, U.DESCRICAO) ORDER BY " +
             ordem);
    q.ParamByName("CUSTO").SetAsInteger(f.custoDaVenda ? 1 : 0);
    q.ParamByName("PERC").SetAsInteger(f.lucroDaVenda ? 1 : 0);
    q.ParamByName("CODEMP").SetAsInteger(f.codEmp);
    q.ParamByName("DATAINI").SetAsDate(f.inicio);
    q.ParamByName("DATAFIM").SetAsDate(f.fim);
    q.ParamByName("CODCLI").SetAsInteger(f.codCli);
    q.ParamByName("CODPRO").SetAsInteger(f.codPro);
    q.ParamByName("SECAO").SetAsInteger(f.secao);
    q.ParamByName("GRUPO").SetAsInteger(f.grupo);
    q.ParamByName("SUBGRUPO").SetAsInteger(f.subGrupo);
    q.Open();
}

// Each product weighs the same whatever it sold: 10, -5 and 20 give 15.00, as the negative row
// enters neither the sum nor the count.
std::string MediaPercentualPositivo(db::Query& abc) {
    Currency soma;
    int n = 0;
    for (abc.First(); !abc.Eof(); abc.Next()) {
        const Currency p = abc.FieldByName("PERC_LUCRO").AsCurrency();
        if (p > Currency()) {
            soma += p;
            ++n;
        }
    }
    abc.First();
    return platform::sys::FormatFloat(",#0.00", n ? (soma / n).ToDouble() : 0.0);
}

// Stock is a subquery, so a product without stock rows still appears. The location filter sits
// inside it and by itself changes the sum, not the list of products.
void AbreRelatorioEstoque(db::Query& q, const FiltroRelEstoque& f) {
    using F = FiltroRelEstoque;
    const std::string escopo = f.local ? " AND E.CODIGO_LOCAL_ESTOQUE = :LOCAL" : "";
    const std::string estoque = "(SELECT SUM(E.ESTOQUE) FROM ESTOQUE E WHERE E.COD_PRO = P.COD_PRO" + escopo + ")";
    std::string sql = "SELECT P.COD_PRO, P.NOME_PRO, P.PRECO_CUSTO, P.VALOR_PRO, P.DATA_VALIDADE, U.DESCRICAO, " + estoque +
                      " AS ESTOQUE FROM PRODUTO P JOIN UNIDADE_MEDIDA U ON U.CODIGO = P.CODIGO_UNIDADE_SAIDA";
    std::string liga = " WHERE ";
    // liga is WHERE for the first condition and AND from then on, so conditions can be added in
    // any number and order.
    auto cond = [&](const std::string& c) {
        sql += liga + c;
        liga = " AND ";
    };
    if (f.por == F::Por::Secao && !f.todos) {
        if (f.secao) cond("P.COD_SEC = :SECAO");
        if (f.grupo) cond("P.COD_GRUPO = :GRUPO");
        if (f.subGrupo) cond("P.SUB_GRUPO = :SUBGRUPO");
    }
    if (f.por == F::Por::Setor && !f.todos && f.codigo) cond("P.CODIGO_SETOR_ESTOQUE = :CODIGO");
    if (f.por == F::Por::Fabricante && !f.todos && f.codigo) cond("P.COD_LAB = :CODIGO");
    // A product without stock rows has a null sum. COALESCE makes it count as zero stock, while
    // the tests below and above zero are not true for null and drop it.
    switch (f.sinal) {
    case F::Sinal::Zerados: cond("COALESCE(" + estoque + ", 0) = 0"); break;
    case F::Sinal::Negativos: cond(estoque + " < 0"); break;
    case F::Sinal::ComEstoque: cond(estoque + " > 0"); break;
    case F::Sinal::Todos: break;
    }
    sql += f.porNome ? " ORDER BY P.NOME_PRO" : " ORDER BY P.COD_PRO";
    q.Close();
    q.SetSQL(sql);
    // The conditions above decide which names the text holds, so each is set only when found.
    if (auto* p = q.FindParam("LOCAL")) p->SetAsInteger(f.local);
    if (auto* p = q.FindParam("SECAO")) p->SetAsInteger(f.secao);
    if (auto* p = q.FindParam("GRUPO")) p->SetAsInteger(f.grupo);
    if (auto* p = q.FindParam("SUBGRUPO")) p->SetAsInteger(f.subGrupo);
    if (auto* p = q.FindParam("CODIGO")) p->SetAsInteger(f.codigo);
    q.Open();
}

// This is a markup over cost, not a share of the sale: 20 sold at cost 15 gives 500 / 15 =
// 33.3333.
Currency MargemEstoque(Currency totalVenda, Currency totalCusto) {
    if (totalCusto == Currency()) return Currency();
    return ((totalVenda - totalCusto) * 100 / totalCusto).RoundHalfEven(4);
}

namespace {
// Only digits reach here from the form, but a long code must not surface as
// the conversion's own error text.
int CodigoDaConsulta(const std::string& texto) {
    // The length check is not enough alone: 2147483648 has ten digits and only the comparison
    // below refuses it. A sign is no digit, so -5 is refused too.
    long long v = 0;
    bool ok = !texto.empty() && texto.size() <= 10;
    for (char c : texto) {
        if (c < '0' || c > '9') { ok = false; break; }
        v = v * 10 + (c - '0');
    }
    if (!ok || v > 2147483647LL)
        throw std::runtime_error("Código inválido: \"" + texto + "\" não é um código de produto (campo Código, até 2147483647)");
    return static_cast<int>(v);
}
}  // namespace

void AbreConsultaEstoque(db::Query& q, int tipo, const std::string& texto, int codEmp, bool todasEmpresas,
                         int codUsu) {
    std::string sql = "SELECT P.COD_PRO, P.NOME_PRO, P.VALOR_PRO, P.PROMOCAO_PRO, SUM(E.ESTOQUE) AS ESTOQUE"
                      " FROM ESTOQUE E JOIN PRODUTO P ON P.COD_PRO = E.COD_PRO";
    std::string liga = " WHERE ";
    const char* ordem = " ORDER BY P.COD_PRO";
    // Kind 0 with no text adds no condition here, and the text then has no VALOR to bind.
    if (tipo == 0 && !texto.empty()) {
        sql += liga + "P.COD_PRO = :VALOR";
        liga = " AND ";
    } else if (tipo == 1) {
        sql += liga + "P.NOME_PRO STARTING WITH :VALOR";
        liga = " AND ";
        ordem = " ORDER BY P.NOME_PRO";
    } else if (tipo == 2) {
        sql += liga + "P.NOME_PRO CONTAINING :VALOR";
        liga = " AND ";
        ordem = " ORDER BY P.NOME_PRO";
    } else if (tipo == 3) {
        sql += liga + "P.REFERENCIA_PRO = :VALOR";
        liga = " AND ";
        ordem = " ORDER BY P.REFERENCIA_PRO, P.COD_PRO";
    }
    sql += liga + (todasEmpresas ? EmpresasDoUsuario("E.COD_EMP") : std::string("E.COD_EMP = :CODEMP"));
    // REFERENCIA_PRO is grouped though not selected, because kind 3 orders by it and a grouped
    // query can order only by grouped or aggregated values.
    sql += " GROUP BY P.COD_PRO, P.NOME_PRO, P.VALOR_PRO, P.PROMOCAO_PRO, P.REFERENCIA_PRO";
    sql += ordem;
    q.Close();
    q.SetSQL(sql);
    if (auto* p = q.FindParam("VALOR")) {
        // A refused code throws after the query was closed and given its new text, so the query
        // stays closed.
        if (tipo == 0) p->SetAsInteger(CodigoDaConsulta(texto));
        else p->SetAsString(texto);
    }
    if (auto* p = q.FindParam("CODEMP")) p->SetAsInteger(codEmp);
    if (auto* p = q.FindParam(kParamUsuarioEmpresas)) p->SetAsInteger(codUsu);
    q.Open();
}

}  // namespace backoffice::stock
