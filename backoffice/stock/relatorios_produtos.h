#pragma once
// The queries of the product and sales reports of the stock menu, as plain
// functions over a query the report form keeps open for its layout: changed
// products, the consigned-stock summary, the accumulated cost of sales and
// the ABC curve. Every typed value goes in as a parameter; sources whose
// tables are not in the database yet (purchases, other entries, invoice
// items) are left out of the unions until they are.
#include <platform/db/query.h>
#include <platform/sys/currency.h>
#include <platform/sys/datetime.h>

#include <optional>
#include <string>

namespace backoffice::stock {

using platform::sys::Currency;
using platform::sys::TDateTime;

// The distinct products changed between the two moments (both included),
// with their current prices and section, by section and name or by name.
void AbreProdutosAlterados(platform::db::Query& q, TDateTime inicio, TDateTime fim, bool porSecao);

// The consigned lines of a company with the customer and product, by date.
void AbreResumoConsignado(platform::db::Query& q, int codEmp);
// Rows held more than two days (or without a date) are painted in this colour.
struct Cor {
    int r, g, b;
};
inline constexpr Cor kCorConsignadoAntigo{255, 187, 187};
bool ConsignadoAntigo(std::optional<TDateTime> dataVenda, TDateTime hoje);

// Per day and company: VENDA_BRUTA, DEV_SAIDA, VENDA_LIQ, CUSTOVENDA, LUCRO,
// COMPRA_BRUTA, DEV_ENTRADA, COMPRA_LIQ, CUSTOMEDI. codEmp 0: every company
// of `codUsu`.
void AbreCustoAcumulado(platform::db::Query& q, int codEmp, TDateTime inicio, TDateTime fim, int codUsu = 0);

struct FiltroCurvaABC {
    int codEmp = 0;
    TDateTime inicio = 0, fim = 0;
    int codPro = 0, codCli = 0, secao = 0, grupo = 0, subGrupo = 0;  // 0: every one
    bool lucroDaVenda = true;  // "Lucro da Venda" (else "Lucro do Custo")
    bool custoDaVenda = false;  // the cost the sale recorded (else the product's last cost)
    int ordem = 0;  // "Produto", "Venda Bruta", "Valor Custo", "Lucro Líquido", "Quantidade Venda", "Quantidade Estoque"
};
// Dataset "ABC": COD_PRO, NOME_PRO, UNIDADE, FISICO, VENDA_BRUTA, DEVOLUCAO,
// VENDA_LIQ, CUSTO_LIQ, QUANT, QTD_DEV, LUCRO_LIQ, PERC_LUCRO (100 − cost /
// net × 100 for "Lucro da Venda", cost / net × 100 otherwise; 0 when net ≤ 0).
// A sales line costs the product's last cost or the unit cost the sale
// recorded; a returned line is worth its own item total.
void AbreCurvaABC(platform::db::Query& q, const FiltroCurvaABC& f);
// The average of the positive PERC_LUCRO of the open ABC query, two decimals
// ("0,00" for none); the query goes back to its first row.
std::string MediaPercentualPositivo(platform::db::Query& abc);

// The stock report (R118): one row per product with a sale unit, COD_PRO,
// NOME_PRO, PRECO_CUSTO, VALOR_PRO, DATA_VALIDADE, DESCRICAO and ESTOQUE (the
// sum over every company's rows, of one location or all; NULL for none).
struct FiltroRelEstoque {
    enum class Por { Secao, Setor, Fabricante } por = Por::Secao;
    bool todos = true;      // "Todas as Seções" / "Todos os Setores"
    int secao = 0, grupo = 0, subGrupo = 0, codigo = 0;  // 0: not typed
    int local = 0;          // 0: "Todos os Locais de Estoque"
    enum class Sinal { Todos, Zerados, Negativos, ComEstoque } sinal = Sinal::Todos;
    bool porNome = false;
};
void AbreRelatorioEstoque(platform::db::Query& q, const FiltroRelEstoque& f);
// The margin column of the cost and sale layout: (sale − cost) × 100 / cost,
// 0 when the cost total is 0.
Currency MargemEstoque(Currency totalVenda, Currency totalCusto);

// The stock consult: per product with stock rows, ESTOQUE summed over the
// company's rows (or every company's), with VALOR_PRO and PROMOCAO_PRO.
// Kinds: 0 "CÓDIGO" (empty text: every product), 1 "NOME" (begins with),
// 2 "PALAVRA CHAVE" (contains, by name), 3 "REFERÊNCIA" (equals).
// `todasEmpresas`: the companies of `codUsu`.
void AbreConsultaEstoque(platform::db::Query& q, int tipo, const std::string& texto, int codEmp, bool todasEmpresas,
                         int codUsu = 0);

}  // namespace backoffice::stock
