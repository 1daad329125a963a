#pragma once
// The sales consults without windows: the search of TFrmConsVendas by code,
// period, customer, COO, CCF or invoice number, why a sale is not reopened
// for change, the coupon's second copy as a matrix page, the items of one
// sale for the items view (TFrmItensVenda), and the sales total of a list of
// payment-form sums with the change given back taken off.
#include <common/matriz.h>

#include <platform/db/database.h>
#include <platform/db/query.h>
#include <platform/sys/currency.h>
#include <platform/sys/datetime.h>

#include <string>
#include <utility>
#include <vector>

namespace backoffice::sales {

// The menu item of the sales consult; each search, choice and copy asks its "C".
inline constexpr const char* kAcessoConsVendas = "C203";

// The search kinds in ComboCons order.
enum class ModoConsVendas { Codigo = 0, Data, Cliente, Coo, Ccf, NotaFiscal };

struct FiltroConsVendas {
    ModoConsVendas modo = ModoConsVendas::Data;
    std::string numero;  // code, COO, CCF or invoice number as typed
    std::string codCli;  // CLIENTE
    platform::sys::TDateTime inicio = 0, fim = 0;
    bool todasEmpresas = false;
    int codEmp = 1;
};

// "Digite o código da Venda" ... when the kind's box is empty (trimmed); "" otherwise.
std::string ConsVendasSemChave(const FiltroConsVendas& f);
// The sales with customer, sale type, agreement, user and seller (a sale
// missing any of them is not listed), HORA, open in the query's transaction;
// cancelled sales too. A number that does not convert raises its error.
void AbreConsVendas(platform::db::Query& q, const FiltroConsVendas& f);

// The refusal to reopen a sale for change: a fiscal coupon or an invoice, ""
// when it may be changed. A coupon is refused whatever EXCLUIRVENDAS says.
std::string RecusaAlterarVenda(int coo, int codNf, int numeroNf);
inline constexpr const char* kVendaComCupom = "Venda com cupom fiscal nao pode ser alterada ou excluida";
inline constexpr const char* kVendaComNota = "Venda com nota fiscal nao pode ser alterada ou excluida";
// "Você está logado na empresa 1\rEsta Venda pertence à empresa 2", "" for the same company.
std::string VendaDeOutraEmpresa(int codEmp, int codEmpVenda);

// The items of the sale by ORDEM with NOME_PRO, CODIGO_BARRA_PRO and TOTAL
// (QUANT × VALOR − DESCONTO), open in the query's transaction.
void AbreItensDaVenda(platform::db::Query& q, int codVen);

// ---- the coupon's second copy ("2ª Via Cupom") ----
struct ItemSegundaVia {
    int ordem = 0;
    std::string barras, nome;
    platform::sys::Currency quant, valor, desconto;
    bool cancelado = false;
};
struct SegundaViaVenda {
    std::string razao, endereco, bairro, cidade, estado, cep, cnpj, ie;
    platform::sys::TDateTime dataHora = 0;  // DATA_VEN and the time of DATA_HORA_VEN
    platform::sys::TDateTime data = 0;
    int ccf = 0, coo = 0, caixa = 0;
    std::vector<ItemSegundaVia> itens;
    platform::sys::Currency desconto;
    std::vector<std::pair<std::string, platform::sys::Currency>> pagamentos;  // by form description
    int linhasFinal = 0;
};
// The sale's copy; raises when the company or the sale is missing.
SegundaViaVenda LeSegundaVia(platform::db::Database& db, int codEmp, int codVen);
// 55 columns: the company, the sale line, "2ª VIA - CUPOM FISCAL", the items
// (a cancelled item's line, a discount's line), the totals, the payments
// above zero and LINHAS_FINAL lines fed.
common::TMatriz MatrizSegundaVia(const SegundaViaVenda& s);

}  // namespace backoffice::sales
