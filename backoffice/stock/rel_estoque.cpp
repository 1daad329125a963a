/*
 * Builds the stock reports' queries from option structs and reads code lists from the database. A
 * MontaRel function starts a ConsultaRelatorio with its SELECT, appends what the options call for,
 * binds the parameters and returns it with the report model and, where used, a title or variables;
 * it runs nothing itself. The text grows by appending, so the order of the calls is the order of
 * the SQL. Lista runs the list queries, each in its own transaction, and CodigoDaEntrada turns a
 * list entry back into its code.
 */
#include "backoffice/stock/rel_estoque.h"
#include "backoffice/base/empresas_usuario.h"

#include <platform/db/lookup.h>
#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/util/text.h>

#include <algorithm>

namespace backoffice::stock {

namespace db = platform::db;
using platform::util::Trim;
using reports::ConsultaRelatorio;

// Reads the code before the first hyphen: "12 - Bebidas" is cut to "12 ", trimmed, and gives 12.
// Without a hyphen the whole text is read. An empty text, one with no leading number or one too
// large for int makes stoi throw and gives -1, so a positive result means a code was found.
int CodigoDaEntrada(const std::string& entrada) {
    try {
        return std::stoi(Trim(entrada.substr(0, entrada.find('-'))));
    } catch (...) {
        return -1;
    }
}

namespace {

// Conditions joined by WHERE, then AND.
class Condicoes {
public:
    explicit Condicoes(ConsultaRelatorio& c) : c_(c) {}
    // Returns the query itself so that parameters can be chained on. A condition with OR needs its
    // own brackets, since AND binds tighter and the next condition is joined by AND.
    ConsultaRelatorio& Mais(const std::string& t) {
        c_.Acrescenta(liga_ + t);
        liga_ = " AND ";
        return c_;
    }

private:
    ConsultaRelatorio& c_;
    std::string liga_ = " WHERE ";
};

// Runs one list query and copies its rows out, so the result does not depend on the query or the
// transaction. The code is read twice, as a number and as text. An exception skips the commit.
std::vector<EntradaCodigo> Lista(db::Database& banco, const std::string& sql, const db::Binds& binds,
                                 const char* colCodigo, const char* colDescricao) {
    db::Transaction t(banco);
    db::TransactionScope scope(t);
    db::Query q(banco, t);
    q.SetSQL(sql);
    for (const auto& [nome, valor] : binds) q.ParamByName(nome).SetValue(valor);
    q.Open();
    std::vector<EntradaCodigo> r;
    for (; !q.Eof(); q.Next())
        r.push_back({q.FieldByName(colCodigo).AsInteger(), q.FieldByName(colCodigo).AsString(),
                     q.FieldByName(colDescricao).AsString()});
    q.Close();
    scope.Commit();
    return r;
}

}  // namespace

// The total is quantity times price less discount, summed by product: 3 at 10.00 with 2.00 off
// count 28.00, and a null discount counts as 0. The inner joins leave out products without a
// section, manufacturer or unit.
RelEstoque MontaRelProdutosVendidos(const OpcoesProdutosVendidos& o) {
    RelEstoque r;
    // c refers to the query inside r, so what is appended below ends up in the result.
    auto& c = r.consulta = ConsultaRelatorio(
        "SELECT SUM(I.QUANT) AS QUANT, SUM((I.QUANT * I.VALOR) - COALESCE(I.DESCONTO, 0)) AS TOTAL, I.COD_PRO, P.NOME_PRO,"
        " P.COD_SEC, P.COD_LAB, S.NOME_SEC, L.NOME_LAB, U.DESCRICAO FROM ITENS_VENDA I"
        " INNER JOIN VENDAS V ON (I.COD_VEN = V.COD_VEN) INNER JOIN PRODUTO P ON (I.COD_PRO = P.COD_PRO)"
        " INNER JOIN SECAO S ON (P.COD_SEC = S.COD_SEC) INNER JOIN LABORATORIO L ON (P.COD_LAB = L.COD_LAB)"
        " INNER JOIN UNIDADE_MEDIDA U ON (P.CODIGO_UNIDADE_SAIDA = U.CODIGO)");
    c.Acrescenta(" WHERE V.DATA_VEN BETWEEN :DATAINI AND :DATAFIN  AND I.CANCELADO = 0 AND I.VENDA_CANCELADA = 0 ")
        .Parametro("DATAINI", db::Value::Date(o.inicio))
        .Parametro("DATAFIN", db::Value::Date(o.fim));
    if (o.codigo) c.Acrescenta(o.porFabricante ? " AND P.COD_LAB = :COD" : " AND P.COD_SEC = :COD", "COD", *o.codigo);
    AcrescentaEmpresas(c, "V.COD_EMP", o.todasEmpresas, o.codEmp, o.codUsu);
    std::string operador = "    Operador = TODOS";
    // The operator comes as a list entry: its code goes into the condition, the whole text into
    // the title.
    if (!o.operador.empty()) {
        c.Acrescenta(" AND V.COD_USU = :CODUSU", "CODUSU", CodigoDaEntrada(o.operador));
        operador = "    Operador = " + o.operador;
    }
    c.Acrescenta(" GROUP BY I.COD_PRO, P.NOME_PRO, P.COD_SEC, P.COD_LAB,  S.NOME_SEC, L.NOME_LAB, U.DESCRICAO");
    // Column 1 is the summed quantity, so the best sellers come first within each section or
    // manufacturer.
    c.Acrescenta(o.porFabricante ? " ORDER BY P.COD_LAB, 1 DESC" : " ORDER BY P.COD_SEC, 1 DESC");
    r.modelo = "RelProdutosVendidos.rpt";
    r.titulo = reports::TituloComPeriodo("Relatório de Produtos Vendidos no período: ", o.inicio, o.fim) + operador;
    return r;
}

namespace {

// A procedure whose company 0 reads every company: the chosen company's
// rows, or each of the user's companies' rows added up by `chaves`.
std::string PorEmpresas(const std::string& procedimento, const std::string& argumentos, const std::string& chaves,
                        const std::string& somas, int codEmp) {
    // argumentos opens with a comma because it follows the company argument. chaves and somas have
    // to keep the procedure's own column names, so that the outer SELECT and ORDER BY read both
    // forms alike. With companies 1 and 2 selling 4 and 6 of a product, the grouped form gives one
    // row of 10.
    if (codEmp) return procedimento + " (:CODEMP" + argumentos + ")";
    return "(SELECT " + chaves + ", " + somas + " FROM EMPRESA_USUARIO EU CROSS JOIN " + procedimento +
           " (EU.COD_EMP" + argumentos + ") X WHERE EU.COD_USU = :" + kParamUsuarioEmpresas + " GROUP BY " + chaves +
           ")";
}

// Has to test codEmp just as PorEmpresas does: the text holds either :CODEMP or the user
// parameter, never both.
void ParametroEmpresas(ConsultaRelatorio& c, int codEmp, int codUsu) {
    if (codEmp) c.Parametro("CODEMP", codEmp);
    else c.Parametro(kParamUsuarioEmpresas, codUsu);
}

}  // namespace

// The share is on cost, not on sales: 10 sold for 90 in total at a cost of 6 give a margin of 90 -
// 60 = 30 and a share of 30 * 100 / 60 = 50. The IIF keeps a zero cost or quantity out of the
// division.
RelEstoque MontaRelGiro(const OpcoesGiro& o) {
    RelEstoque r;
    // The margin and its share, computed per row; no share without a cost or a quantity.
    auto& c = r.consulta = ConsultaRelatorio(
        "SELECT G.*, CAST(G.TOTALVENDAS - G.CUSTO * G.TOTALQUANT AS NUMERIC(18,4)) AS LUCRO,"
        " CAST(IIF(G.CUSTO > 0 AND G.TOTALQUANT <> 0, (G.TOTALVENDAS - G.CUSTO * G.TOTALQUANT) * 100 /"
        " (G.CUSTO * G.TOTALQUANT), 0) AS NUMERIC(18,4)) AS PERC"
        " FROM " +
        PorEmpresas("SP_REL_GIRO_VENDAS", ", :CODSECINI, :CODSECFIN, :DATAINI, :DATAFIN",
                    "X.CODPRO, X.NOMEPRO, X.UNIDADE, X.CODSEC, X.NOMESEC",
                    // The cost is the product's, the same in every company.
                    "SUM(X.TOTALQUANT) AS TOTALQUANT, SUM(X.TOTALVENDAS) AS TOTALVENDAS, MAX(X.CUSTO) AS CUSTO", o.codEmp) +
        " G");
    c.Acrescenta(o.porNome ? " ORDER BY CODSEC, NOMEPRO" : " ORDER BY CODSEC, CODPRO");
    ParametroEmpresas(c, o.codEmp, o.codUsu);
    c.Parametro("CODSECINI", o.secaoIni)
        .Parametro("CODSECFIN", o.secaoFin)
        .Parametro("DATAINI", db::Value::Date(o.inicio))
        .Parametro("DATAFIN", db::Value::Date(o.fim));
    r.modelo = "RelGiro.rpt";
    r.titulo = reports::TituloComPeriodo("Relatório de Giro no Período: ", o.inicio, o.fim);
    return r;
}

// The option changes just the procedure's name, so both procedures have to take the same arguments
// and return the columns listed here. Over several companies every quantity is added up,
// ESTOQUEANT included.
RelEstoque MontaRelBal(const OpcoesBalanco& o) {
    RelEstoque r;
    auto& c = r.consulta = ConsultaRelatorio(
        "SELECT * FROM " +
        PorEmpresas(o.porFornecedor ? "SP_REL_GIRO_FORNECEDOR" : "SP_REL_GIRO", ", :COD, :DATAINI, :DATAFIN",
                    "X.CODPRO, X.NOMEPRO, X.REFERENCIA",
                    "SUM(X.ESTOQUEANT) AS ESTOQUEANT, SUM(X.OUTRASE) AS OUTRASE, SUM(X.OUTRASS) AS OUTRASS,"
                    " SUM(X.ACERTOE) AS ACERTOE, SUM(X.ACERTOS) AS ACERTOS, SUM(X.COMPRAS) AS COMPRAS,"
                    " SUM(X.VENDAS) AS VENDAS",
                    o.codEmp));
    c.Acrescenta(o.porNome ? " ORDER BY NOMEPRO" : " ORDER BY CODPRO");
    ParametroEmpresas(c, o.codEmp, o.codUsu);
    c.Parametro("COD", o.codigo)
        .Parametro("DATAINI", db::Value::Date(o.inicio))
        .Parametro("DATAFIN", db::Value::Date(o.fim));
    r.modelo = "RelBal.rpt";
    r.titulo = reports::TituloComPeriodo("Relatório de Balanço de Compra e Venda por Produto no Período: ", o.inicio,
                                         o.fim);
    return r;
}

RelEstoque MontaRelProd(const OpcoesListaProdutos& o) {
    RelEstoque r;
    auto& c = r.consulta = ConsultaRelatorio(
        "SELECT COD_PRO, NOME_PRO, VALOR_PRO, PROMOCAO_PRO, REFERENCIA_PRO, U.DESCRICAO FROM PRODUTO P"
        " INNER JOIN UNIDADE_MEDIDA U ON (P.CODIGO_UNIDADE_SAIDA = U.CODIGO)");
    // The word that opens the stock condition after the switch. A case that writes a WHERE has to
    // change it to AND, or the SQL would hold two WHEREs.
    std::string liga = " WHERE ";
    std::string tipo;
    switch (o.tipo) {
        case 0:
            // Both weighed kinds together, before any further condition.
            c.Acrescenta(" WHERE (PRODUTO_PESADO_PRO = 'P' OR PRODUTO_PESADO_PRO = 'U')");
            liga = " AND ";
            tipo = "Tipo: Pesados";
            break;
        case 1:
            c.Acrescenta(" WHERE PRODUTO_PESADO_PRO = 'N'");
            liga = " AND ";
            tipo = "Tipo: Não Pesados";
            break;
        case 3:
            c.Acrescenta(" WHERE COD_PRO BETWEEN :CODINI AND :CODFIN")
                .Parametro("CODINI", o.codIni)
                .Parametro("CODFIN", o.codFin);
            liga = " AND ";
            tipo = "Tipo: Intervalo";
            break;
        // The choice is read from the top: a group counts only with a section and a subgroup only
        // with a group. Section 3, no group and subgroup 2 filter on COD_SEC = 3 alone, while the
        // label still shows the three texts. Without a section no WHERE is written and liga stays
        // as it was.
        case 4: {
            const int sec = CodigoDaEntrada(o.secao), grupo = CodigoDaEntrada(o.grupo),
                      sub = CodigoDaEntrada(o.subGrupo);
            if (sec > 0) {
                c.Acrescenta(" WHERE COD_SEC = :COD_SEC", "COD_SEC", sec);
                if (grupo > 0) c.Acrescenta(" AND COD_GRUPO = :COD_GRUPO", "COD_GRUPO", grupo);
                if (grupo > 0 && sub > 0) c.Acrescenta(" AND SUB_GRUPO = :SUB_GRUPO", "SUB_GRUPO", sub);
                liga = " AND ";
            }
            tipo = "Secao/G/S: " + o.secao + "/" + o.grupo + "/" + o.subGrupo;
            break;
        }
        case 5:
            c.Acrescenta(" WHERE CODIGO_TIPO = :CODIGO_TIPO", "CODIGO_TIPO", CodigoDaEntrada(o.tipoProduto));
            liga = " AND ";
            tipo = "Tipo : " + o.tipoProduto;
            break;
        // Value 2 lands here, as does one outside 0 to 5, and adds no condition.
        default: tipo = "Tipo: Todos";
    }
    std::string estoque;
    // Values other than 0 and 1 add no condition and leave the ESTOQUE variable empty.
    if (o.estoque == 0) {
        c.Acrescenta(liga + " CONTROLA_ESTOQUE_PRO = 'S'");
        estoque = "Produtos que controlam estoque";
    } else if (o.estoque == 1) {
        c.Acrescenta(liga + " CONTROLA_ESTOQUE_PRO = 'N'");
        estoque = "Produtos que não controlam estoque";
    }
    c.Acrescenta(o.porNome ? " ORDER BY NOME_PRO" : " ORDER BY COD_PRO");
    r.modelo = "RelProd.rpt";
    r.variaveis = {{"TIPO", tipo}, {"ESTOQUE", estoque}};
    return r;
}

RelEstoque MontaRelMargemLucro(const OpcoesMargemLucro& o) {
    RelEstoque r;
    auto& c = r.consulta =
        ConsultaRelatorio("SELECT P.COD_PRO, P.NOME_PRO, P.VALOR_PRO, P.PRECO_REVENDA, P.UNIDADE_SAIDA_PRO, P.COD_SEC,"
                          " S.NOME_SEC, E.PRECO_CUSTO FROM PRODUTO P RIGHT OUTER JOIN ESTOQUE_PRODUTO E ON"
                          " (P.COD_PRO = E.COD_PRO) INNER JOIN SECAO S ON (P.COD_SEC = S.COD_SEC)");
    c.Acrescenta(" WHERE E.COD_EMP = :CODEMP", "CODEMP", o.codEmp);
    if (!o.todas)
        c.Acrescenta(" AND P.COD_SEC BETWEEN :CODINI AND :CODFIN")
            .Parametro("CODINI", o.secaoIni)
            .Parametro("CODFIN", o.secaoFin);
    // Grouping puts the section ahead of the chosen order, so that its products come together.
    if (o.agrupar) c.Acrescenta(o.porNome ? " ORDER BY P.COD_SEC, P.NOME_PRO" : " ORDER BY P.COD_SEC, P.COD_PRO");
    else c.Acrescenta(o.porNome ? " ORDER BY P.NOME_PRO" : " ORDER BY P.COD_PRO");
    r.modelo = "RelMargemLucro.rpt";
    return r;
}

// The stock is summed over a product's rows before it is compared: a minimum of 10 lists a product
// with 4 and 5 in two locations, and not one with exactly 10. Products with a minimum of 0 or null
// are left out, as are those without an ESTOQUE row.
RelEstoque MontaRelAbaixoMinimo(const OpcoesAbaixoMinimo& o) {
    RelEstoque r;
    auto& c = r.consulta =
        ConsultaRelatorio("SELECT SUM(E.ESTOQUE) ATUAL, E.COD_PRO, P.NOME_PRO, P.ESTOQUE_MINIMO_PRO FROM ESTOQUE E"
                          " INNER JOIN PRODUTO P ON (E.COD_PRO = P.COD_PRO) WHERE P.ESTOQUE_MINIMO_PRO > 0");
    if (o.secao) c.Acrescenta(" AND P.COD_SEC = :CODSEC", "CODSEC", *o.secao);
    if (o.tipoProduto) c.Acrescenta(" AND P.CODIGO_TIPO = :CODTP", "CODTP", *o.tipoProduto);
    // The chosen company's stock rows only, unless "Todas as Empresas".
    AcrescentaEmpresas(c, "E.COD_EMP", o.todasEmpresas, o.codEmp, o.codUsu);
    // The comparison is on a sum, so it has to stand in HAVING, after the WHERE has chosen the
    // rows.
    c.Acrescenta(" GROUP BY E.COD_PRO, P.NOME_PRO, P.ESTOQUE_MINIMO_PRO HAVING SUM(E.ESTOQUE) < P.ESTOQUE_MINIMO_PRO");
    c.Acrescenta(o.porNome ? " ORDER BY P.NOME_PRO" : " ORDER BY E.COD_PRO");
    r.modelo = "RelEstoqueMinimo.rpt";
    return r;
}

RelEstoque MontaRelCusto(const OpcoesCusto& o) {
    RelEstoque r;
    auto& c = r.consulta =
        ConsultaRelatorio("SELECT C.COD_PRO, P.NOME_PRO, C.PRECO_CUSTO, C.PRECO_CUSTO_MEDIO, P.COD_SEC, S.NOME_SEC,"
                          " P.COD_LAB, L.NOME_LAB FROM CUSTOS C INNER JOIN PRODUTO P ON (P.COD_PRO = C.COD_PRO)"
                          " INNER JOIN SECAO S ON (S.COD_SEC = P.COD_SEC) INNER JOIN LABORATORIO L ON"
                          " (L.COD_LAB = P.COD_LAB)");
    c.Acrescenta(" WHERE C.COD_EMP = :CODEMP", "CODEMP", o.codEmp);
    // 1 takes a range of manufacturers, a higher value a range of sections, both ends included;
    // otherwise every product of the company is listed. The ORDER BY starts with the same column
    // as the range.
    if (o.por > 0) {
        c.Acrescenta(o.por == 1 ? " AND P.COD_LAB BETWEEN :CODINI AND :CODFIN"
                                : " AND P.COD_SEC BETWEEN :CODINI AND :CODFIN")
            .Parametro("CODINI", o.ini)
            .Parametro("CODFIN", o.fin);
        const std::string grupo = o.por == 1 ? "P.COD_LAB" : "P.COD_SEC";
        c.Acrescenta(" ORDER BY " + grupo + (o.porNome ? ", P.NOME_PRO" : ", C.COD_PRO"));
    } else {
        c.Acrescenta(o.porNome ? " ORDER BY P.NOME_PRO" : " ORDER BY C.COD_PRO");
    }
    r.modelo = "RelCusto.rpt";
    return r;
}

RelEstoque MontaRelProdGRP(const OpcoesProdutosGrupoIcms& o) {
    // Parallel to kTiposGrupoIcms: the same index picks the column and its label, so both have to
    // keep one order.
    static const char* colunas[] = {"ICMS_CF_EST", "ICMS_CF_FORA", "ICMS_CONT_EST", "ICMS_CONT_FORA"};
    // A column name cannot be a parameter and is joined into the SQL, so it is taken from the
    // fixed list; the clamp keeps the index inside it, 7 becoming 3.
    const int tipo = std::clamp(o.tipo, 0, 3);
    const std::string coluna = colunas[tipo];
    RelEstoque r;
    auto& c = r.consulta = ConsultaRelatorio(
        "SELECT P.COD_PRO, P.NOME_PRO, G.NOME_GRP FROM PRODUTO P INNER JOIN GRUPO_ICMS G ON (P." + coluna + " = G.COD_GRP)");
    if (!o.todos) c.Acrescenta(" WHERE P." + coluna + " = :COD", "COD", o.grupo);
    c.Acrescenta(o.porNome ? " ORDER BY P.NOME_PRO" : " ORDER BY P.COD_PRO");
    r.modelo = "RelProdGRP.rpt";
    r.variaveis = {{"TIPO", std::string("Tipo = ") + kTiposGrupoIcms[tipo]}};
    return r;
}

RelEstoque MontaRelProduto(const OpcoesTabelaPreco& o) {
    const std::string colunas = "P.COD_PRO, P.NOME_PRO, P.VALOR_PRO, P.PROMOCAO_PRO, P.PRECO_PRAZO_PRO,"
                                " P.CODIGO_BARRA_PRO, P.REFERENCIA_PRO, P.ATIVO_PRO, P.PRODUTO_PESADO_PRO,"
                                " P.SAIR_TABELA_PRECO";
    // With 0 the query joins neither section nor manufacturer, so it also shows products without
    // them; the other kinds lose such products.
    const int k = o.por;
    RelEstoque r;
    auto& c = r.consulta = ConsultaRelatorio(
        k == 0 ? "SELECT " + colunas +
                     ", U.DESCRICAO FROM PRODUTO P INNER JOIN UNIDADE_MEDIDA U ON"
                     " (P.CODIGO_UNIDADE_SAIDA = U.CODIGO)"
               : "SELECT " + colunas +
                     ", P.COD_SEC, P.COD_LAB, L.NOME_LAB, S.NOME_SEC, U.DESCRICAO FROM PRODUTO P"
                     " INNER JOIN LABORATORIO L ON (P.COD_LAB = L.COD_LAB) INNER JOIN SECAO S ON"
                     " (P.COD_SEC = S.COD_SEC) INNER JOIN UNIDADE_MEDIDA U ON"
                     " (P.CODIGO_UNIDADE_SAIDA = U.CODIGO)");
    Condicoes cond(c);
    if (k > 0 && !o.todos)
        cond.Mais(k == 1 ? "P.COD_LAB BETWEEN :CODINI AND :CODFIN" : "P.COD_SEC BETWEEN :CODINI AND :CODFIN")
            .Parametro("CODINI", o.ini)
            .Parametro("CODFIN", o.fin);
    // ativo filters from 1 and the next two options from 0; a value outside those tested adds no
    // condition.
    if (o.ativo == 1) cond.Mais("P.ATIVO_PRO = 'S'");
    if (o.ativo == 2) cond.Mais("P.ATIVO_PRO = 'N'");
    if (o.pesados == 0) cond.Mais("(P.PRODUTO_PESADO_PRO = 'P' OR P.PRODUTO_PESADO_PRO = 'U')");
    if (o.pesados == 1) cond.Mais("P.PRODUTO_PESADO_PRO = 'N'");
    if (o.marcados == 0) cond.Mais("P.SAIR_TABELA_PRECO = 'S'");
    // An unset mark counts as not marked.
    if (o.marcados == 1) cond.Mais("(P.SAIR_TABELA_PRECO = 'N' OR P.SAIR_TABELA_PRECO IS NULL)");
    static const char* ordens[] = {"P.COD_PRO", "P.NOME_PRO", "P.REFERENCIA_PRO"};
    const char* ordem = ordens[std::clamp(o.ordem, 0, 2)];
    if (k == 0) c.Acrescenta(std::string(" ORDER BY ") + ordem);
    else c.Acrescenta(std::string(k == 1 ? " ORDER BY P.COD_LAB, " : " ORDER BY P.COD_SEC, ") + ordem);
    // The model has to follow the same choice as the SELECT, since the general query lacks the
    // section and manufacturer columns.
    r.modelo = k == 0 ? "RelProdutoGeral.rpt" : (k == 1 ? "RelProdLab.rpt" : "RelProdSecao.rpt");
    return r;
}

std::vector<EntradaCodigo> Operadores(db::Database& banco) {
    // Only the code and the name of each user are read.
    return Lista(banco, "SELECT COD_USU, NOME_USU FROM USUARIO ORDER BY COD_USU", {}, "COD_USU", "NOME_USU");
}

std::vector<EntradaCodigo> Secoes(db::Database& banco) {
    // Without an ORDER BY the database decides the sequence.
    return Lista(banco, "select * from secao", {}, "COD_SEC", "NOME_SEC");
}

std::vector<EntradaCodigo> GruposDaSecao(db::Database& banco, int secao) {
    return Lista(banco, "select * from secao_grupo where COD_SEC=:COD_SEC", {{"COD_SEC", secao}}, "COD_GRUPO",
                 "DESCRICAO");
}

std::vector<EntradaCodigo> SubgruposDoGrupo(db::Database& banco, int grupo) {
    return Lista(banco, "select * from secao_grupo_subgrupo where COD_GRUPO=:COD_GRUPO", {{"COD_GRUPO", grupo}},
                 "COD_SUBGRUPO", "DESCRICAO");
}

std::vector<EntradaCodigo> TiposProduto(db::Database& banco, bool ordenados) {
    // The sequence is fixed by code only when ordenados is set.
    return Lista(banco, ordenados ? "SELECT CODIGO, DESCRICAO FROM TIPO_PRODUTO ORDER BY CODIGO" : "select * from TIPO_PRODUTO",
                 {}, "CODIGO", "DESCRICAO");
}

}  // namespace backoffice::stock
