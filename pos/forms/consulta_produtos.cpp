/*
 * Reads products for the consult window and the price check. ConsultaProdutos lists active
 * products by code, name or reference, and PrecoPorCodigoBarra finds the price for one bar code,
 * trying the product first and its packages next. Both only read, within a scope on the database's
 * default transaction that they commit once the rows are copied out.
 */
#include "pos/forms/consulta_produtos.h"

#include <platform/db/query.h>
#include <platform/db/transaction.h>

#include <utility>

namespace pos {

using platform::db::Query;
using platform::sys::Currency;

namespace {
// The consult's columns by their place in its select.
using T = TProdutoConsultado;
// Numbers are zero-based places in the select of ConsultaProdutos; 0, the product code, is read
// apart because it is an integer. Inserting a column there shifts the later ones, so both tables
// must change with it.
const std::pair<int, std::string T::*> kTextos[] = {{1, &T::Nome},         {2, &T::CodigoBarra}, {3, &T::Unidade},
                                                    {7, &T::Referencia},   {8, &T::Cst},         {9, &T::TipoProducao},
                                                    {10, &T::Iat},         {11, &T::Localizacao}};
const std::pair<int, Currency T::*> kValores[] = {{4, &T::Valor}, {5, &T::PrecoPrazo}, {6, &T::Estoque}};
}  // namespace

std::vector<TProdutoConsultado> ConsultaProdutos(platform::db::Database& db, int codEmp, int tipo, int codigo,
                                                 const std::string& texto, bool somenteComEstoque) {
    // Kind 0 compares the integer code and ignores the text; the others ignore the code and match
    // the beginning of the text, so CAF finds CAFE but not DESCAFEINADO. A kind other than 0 or 1
    // searches the reference.
    const char* condicao = tipo == 0   ? "P.COD_PRO = :V"
                           : tipo == 1 ? "P.NOME_PRO STARTING WITH :V"
                                       : "P.REFERENCIA_PRO STARTING WITH :V";
    // In the data module's own transaction, as the windows read.
    platform::db::TransactionScope scope(db.DefaultTransaction());
    Query q(db);
    // Only fixed pieces of text are joined here; the values go in as parameters. The left join
    // keeps products without a unit. A product with no stock rows has a null sum, which is not
    // greater than zero, so the stock filter drops it.
    q.SetSQL(std::string("SELECT P.COD_PRO, P.NOME_PRO, P.CODIGO_BARRA_PRO, U.DESCRICAO, P.VALOR_PRO, "
                         "P.PRECO_PRAZO_PRO, (SELECT SUM(E.ESTOQUE) FROM ESTOQUE E WHERE E.COD_PRO = P.COD_PRO AND E.COD_EMP = :EMP) "
                         "ESTOQUE, P.REFERENCIA_PRO, P.CST_CF_EST, P.TIPO_PRODUCAO, 'T' IAT, P.LOCALIZACAO_PRO "
                         "FROM PRODUTO P LEFT JOIN UNIDADE_MEDIDA U ON U.CODIGO = P.CODIGO_UNIDADE_SAIDA WHERE ") +
             condicao + " AND P.ATIVO_PRO = 'S'" +
             (somenteComEstoque
                  ? " AND (SELECT SUM(E.ESTOQUE) FROM ESTOQUE E WHERE E.COD_PRO = P.COD_PRO AND E.COD_EMP = :EMP) > 0"
                  : "") +
             " ORDER BY P.NOME_PRO");
    q.ParamByName("EMP").SetAsInteger(codEmp);
    if (tipo == 0) q.ParamByName("V").SetAsInteger(codigo);
    else q.ParamByName("V").SetAsString(texto);
    q.Open();
    std::vector<TProdutoConsultado> r;
    for (; !q.Eof(); q.Next()) {
        TProdutoConsultado p;
        p.CodPro = q.Fields(0).AsInteger();
        for (const auto& [i, campo] : kTextos) p.*campo = q.Fields(i).AsString();
        for (const auto& [i, campo] : kValores) p.*campo = q.Fields(i).AsCurrency();
        r.push_back(p);
    }
    q.Close();
    scope.Commit();
    return r;
}

// Both selects return the same column names, with QUANT fixed at 1 for the product's own code, so
// the reading below serves either. Only the first row found is used.
TPrecoProduto PrecoPorCodigoBarra(platform::db::Database& db, const std::string& codigo) {
    platform::db::TransactionScope scope(db.DefaultTransaction());
    Query q(db);
    const std::string colunas = "SELECT P.COD_PRO, P.NOME_PRO, P.VALOR_PRO, P.PROMOCAO_PRO, U.DESCRICAO";
    const std::string unidade = " LEFT JOIN UNIDADE_MEDIDA U ON U.CODIGO = P.CODIGO_UNIDADE_SAIDA";
    q.SetSQL(colunas + ", 1 QUANT FROM PRODUTO P" + unidade + " WHERE P.CODIGO_BARRA_PRO = :CODIGO");
    q.ParamByName("CODIGO").SetAsString(codigo);
    q.Open();
    // Packages are searched only when no product carries the code, so a code present in both
    // resolves to the product.
    if (q.Eof()) {
        q.Close();
        q.SetSQL(colunas + ", E.QUANT FROM PRODUTO_EMBALAGENS E JOIN PRODUTO P ON P.COD_PRO = E.COD_PRO" + unidade +
                 " WHERE E.CODIGO_BARRA = :CODIGO");
        q.ParamByName("CODIGO").SetAsString(codigo);
        q.Open();
    }
    TPrecoProduto p;
    if (!q.Eof()) {
        const Currency promocao = q.FieldByName("PROMOCAO_PRO").AsCurrency();
        p.Achou = true;
        // A promotional price counts only when it is above zero; otherwise the normal price is
        // used.
        p.Promocao = promocao > Currency();
        const Currency unitario = p.Promocao ? promocao : q.FieldByName("VALOR_PRO").AsCurrency();
        // The price is for the whole package: a normal price of 2.50, a promotion of 2.00 and a
        // package of 12 give 24.00.
        p.Preco = unitario * q.FieldByName("QUANT").AsCurrency();
        p.Unidade = q.FieldByName("DESCRICAO").AsString();
        p.Nome = q.FieldByName("NOME_PRO").AsString();
    }
    q.Close();
    scope.Commit();
    return p;
}

}  // namespace pos
