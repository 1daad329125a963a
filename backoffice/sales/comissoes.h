#pragma once
// Seller commissions without windows: the discount bands of a seller, the
// band lookup and the item arithmetic as plain functions, the generation of a
// period for one seller or all in one transaction, and the report's reads.
#include <platform/db/database.h>
#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/sys/currency.h>
#include <platform/sys/datetime.h>

#include <optional>
#include <string>
#include <vector>

namespace backoffice::sales {

// The commissions' right: "I" generates; the report asks "C" (any grant of
// it), its own menu name being longer than the rights table holds.
inline constexpr const char* kAcessoGeraComissao = "C1028";

// "discounts up to `desconto` % earn `comissao` %".
struct FaixaComissao {
    double desconto = 0, comissao = 0;
};
// The commission percentage of an item: no discount (or a negative one), no
// bands or a zero total earn the base; otherwise the lowest band at or above
// the discount percentage, else the highest band.
double ComissaoDaFaixa(double base, const std::vector<FaixaComissao>& faixas, platform::sys::Currency desconto,
                       platform::sys::Currency total);

// What one item stores; each product and quotient rounded once to four
// decimals, ties to even. A zero total has no discount percentage (0) and
// earns nothing.
struct CalculoItemComissao {
    platform::sys::Currency total, desconto, subTotal, comissao;
    double percDesconto = 0, comissaoAplicada = 0;
};
CalculoItemComissao CalculaItemComissao(double base, const std::vector<FaixaComissao>& faixas,
                                        platform::sys::Currency quant, platform::sys::Currency valor,
                                        platform::sys::Currency desconto);

// The band window: the seller's bands by discount on `q` (opened in its
// transaction); a band with both values above 0 added (false: nothing
// added); a band removed. Rights "A" of the seller register (C013).
void AbreFaixas(platform::db::Query& q, int codVend);
bool IncluiFaixa(platform::db::Database& db, int codVend, double desconto, double comissao);
void ExcluiFaixa(platform::db::Database& db, int cod);

struct PedidoComissao {
    platform::sys::TDateTime inicio = 0, fim = 0;
    bool todos = true;
    int vendedor = 0;  // "Selecionar": 0 is none chosen
};
struct ResultadoComissao {
    std::vector<std::string> log;  // the lines of "Log da geração :"
    bool ok = false;               // committed
    int geradas = 0;               // COMISSOES rows written
};
// The generation of a period (rights "I" of C1028): every seller or one, each
// sale of the company with items of the seller not yet commissioned for
// them. One transaction for the whole run: any failure rolls everything back
// and logs "Erro ao gerar comissões : " + cause + " ( ABORTADO )".
ResultadoComissao GeraComissoes(platform::db::Database& db, int codEmp, const PedidoComissao& p,
                                platform::sys::TDateTime hoje);

// The company's name for the report (RAZAO_EMP trimmed, "" when none).
std::string RazaoEmpresa(platform::db::Transaction& tr, int codEmp);

// The seller's name (nullopt: none with that code).
std::optional<std::string> NomeVendedor(platform::db::Database& db, int codVend);

// The report window's reads, each opened on the query's transaction
// (committed and started again by AbreGeracoes): the generations of the
// seller in the company (one when `cod` is given), a generation's sales with
// NOME_CLI, a sale's items with DESC_CUPOM, and the seller's bands with
// COMISSAO_VEND.
void AbreGeracoes(platform::db::Query& q, int codEmp, int codVend, std::optional<int> cod = std::nullopt);
void AbreVendasComissao(platform::db::Query& q, int codComissao);
void AbreItensComissao(platform::db::Query& q, int codComissao, int venda);
void AbreTabelaComissoes(platform::db::Query& q, int codVend);

}  // namespace backoffice::sales
