#pragma once
// Sales by cash register without windows: what the checkouts took in a
// period (totals per payment form, discounts, receivables paid, cancelled
// sales and items), the six lists of the consult's pages, and the two matrix
// printouts (the period summary and a sale's second coupon copy). Station
// and operator are codes the combos carry beside their items; every value is
// bound; each read asks "C" of the consult's menu item.
#include "backoffice/sales/cons_vendas.h"

#include <common/matriz.h>
#include <platform/db/database.h>
#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/sys/currency.h>
#include <platform/sys/datetime.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace backoffice::sales {

using platform::sys::Currency;
using platform::sys::TDateTime;

inline constexpr const char* kAcessoVendasCaixa = "C204";

struct SemPermissaoVendasCaixa : std::runtime_error {
    SemPermissaoVendasCaixa();
};

// A combo item of the consult: the code it stands for and its text
// ("TODOS" is code 0; "01-CAIXA 1").
struct ItemVendasCaixa {
    int codigo = 0;
    std::string texto;
};

struct FiltroVendasCaixa {
    TDateTime dataIni = 0, dataFin = 0;
    bool usaHora = true;
    TDateTime horaIni = 0, horaFin = 0;  // time parts only
    int caixa = 0, operador = 0;         // 0: all
    int codEmp = 1;                      // always the signed-in company
};

// One row of the payment-form summary.
struct FormaVendasCaixa {
    std::string tipo;  // TIPO of the form ("TR" the change)
    Currency total;
};
// "Total das Vendas": every form's total, less the change rows ("TR").
Currency TotalDasVendas(const std::vector<FormaVendasCaixa>& formas);

// The values after "OK" (each shown with ",#0.00").
struct TotaisVendasCaixa {
    Currency totalVendas, descontoVendas, descontoItens, recebimento, total, vendasCanceladas, itensCancelados;
};

enum class PaginaVendasCaixa { Vendas = 0, Recebimento, ComDesconto, Canceladas, ItensCancelados, Cheques };

// The period summary's figures ("&Imprimir").
struct ResumoVendasCaixa {
    TDateTime dataIni = 0, dataFin = 0;
    std::string caixa;  // the station combo's text
    Currency totalVendas, recebimento, total;
};
// 55 columns at 20 cpi; "Total do caixa:" shows the total (sales and receipts).
common::TMatriz MontaResumoVendasCaixa(const ResumoVendasCaixa& r);

// What the second coupon copy prints.
// The items: ItemSegundaVia of cons_vendas.h (the sales consult prints the same items).
struct PagamentoSegundaVia {
    std::string descricao;
    Currency valor;
};
struct SegundaVia {
    std::string razao, endereco, bairro, cidade, estado, cep, cnpj, ie;
    TDateTime data = 0, dataHora = 0;
    int ccf = 0, coo = 0, caixa = 0;
    Currency desconto;
    std::vector<ItemSegundaVia> itens;
    std::vector<PagamentoSegundaVia> pagamentos;  // by description
    int linhasFinal = 0;                          // LINHAS_FINAL
};
// The copy: header, items from line 12, totals, payments above zero, and a
// blank LINHAS_FINAL lines below the next free line (the page's length).
common::TMatriz MontaSegundaVia(const SegundaVia& s);
// QUANT × VALOR − DESCONTO, four decimals.
Currency LiquidoDoItem(const ItemSegundaVia& i);

class VendasCaixaService {
public:
    explicit VendasCaixaService(platform::db::Database& db) : db_(db) {}

    // Every station of every company by code; the checkout operators by name.
    std::vector<ItemVendasCaixa> Caixas();
    std::vector<ItemVendasCaixa> Operadores();

    // Step 1 into `q` (COD_FORMA, DESCRICAO, TIPO, TOTAL by DESCRICAO), in
    // the caller's transaction, which stays open for browsing.
    void AbreFormas(platform::db::Query& q, const FiltroVendasCaixa& f);
    // Steps 2 to 7, each in a short transaction of its own; `formas` the
    // rows of step 1. A failure of step 2 or 3 raises its own message.
    TotaisVendasCaixa Totais(const FiltroVendasCaixa& f, const std::vector<FormaVendasCaixa>& formas);

    // A page's list into `q` (in the caller's transaction). "Vendas" needs
    // the payment form under the summary's cursor (none: no rows).
    void AbrePagina(platform::db::Query& q, PaginaVendasCaixa p, const FiltroVendasCaixa& f,
                    std::optional<int> forma = std::nullopt);
    // The sale a page's row names (COD_VEN, the receivable's or the
    // cheque's COD_VENDA); 0 when none.
    static int VendaDaLinha(platform::db::Query& q, PaginaVendasCaixa p);

    // The copy's data of the company's sale; nullopt when the sale is not there.
    std::optional<SegundaVia> LeSegundaVia(int codVen, int codEmp);

private:
    platform::db::Database& db_;
};

}  // namespace backoffice::sales
