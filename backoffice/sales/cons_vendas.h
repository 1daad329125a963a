#pragma once
// The sales consults without windows: the search of TFrmConsVendas by code,
// period, customer, COO, CCF or invoice number, why a sale is not reopened
// for change, the coupon's second copy as a matrix page, the items of one
// sale for the items view (TFrmItensVenda), and the sales total of a list of
// payment-form sums with the change given back taken off.
#include <common/matriz.h>
#include <common/venda_cupom.h>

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
    int codUsu = 0;  // a search by code, or of all companies, reads this user's companies only
};

// "Digite o código da Venda" ... when the kind's box is empty (trimmed); "" otherwise.
std::string ConsVendasSemChave(const FiltroConsVendas& f);
// The sales with customer, sale type, agreement, user and seller (a sale
// missing any of them is not listed), HORA, open in the query's transaction;
// cancelled sales too. A number that does not convert raises its error. A
// search by code, or of "Todas as Empresas", lists the sales of the user's
// companies (sale codes are shared by every company).
void AbreConsVendas(platform::db::Query& q, const FiltroConsVendas& f);

// The refusal to reopen a sale for change: a fiscal coupon or an invoice, ""
// when it may be changed. A coupon is let through on a station whose
// EXCLUIRVENDAS is "S"; an invoice never.
std::string RecusaAlterarVenda(int coo, int codNf, int numeroNf, bool excluirVendas = false);
inline constexpr const char* kVendaComCupom = "Venda com cupom fiscal nao pode ser alterada ou excluida";
inline constexpr const char* kVendaComNota = "Venda com nota fiscal nao pode ser alterada ou excluida";
// "Você está logado na empresa 1\rEsta Venda pertence à empresa 2", "" for the same company.
std::string VendaDeOutraEmpresa(int codEmp, int codEmpVenda);

// The items view's query and the coupon's second copy live below the programs
// (the NF-e program's sales import shows and prints them too).
using common::AbreItensDaVenda;
using common::ItemSegundaVia;
using common::LeSegundaVia;
using common::MatrizSegundaVia;
using common::SegundaViaVenda;

}  // namespace backoffice::sales
