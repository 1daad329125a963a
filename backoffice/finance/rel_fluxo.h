#pragma once
// The cash-flow reports without windows: the day-by-day cash flow
// (Report/FluxoCaixa.rpt: FLUXOS, ITENS, SOMA, SOMAFINAL), the hotel
// conference of sales receipts by payment form (Report/Hotel/FluxoCaixaHotel.rpt:
// FormasPagto, VENDAS, ADIANTAMENTO) and the period's small income statement
// by cost-centre group (Report/MovimentoFluxoCaixa.rpt: CATEGORIA,
// CENTROCUSTO, MOVIMENTO, TOTCATEGORIA, FORMAS, FORMASVENDAS). Every source
// is read in one read-only transaction and held in memory datasets.
#include "backoffice/finance/mensagens.h"
#include "backoffice/finance/contas_corrente.h"

#include <backoffice/reports/relatorio.h>
#include <platform/db/database.h>
#include <platform/db/memdataset.h>
#include <platform/report/model.h>
#include <platform/report/prepared.h>

#include <string>

namespace backoffice::finance {

// A day of the cash flow: SALDO_DIA = credits − debits, SUBTOTAL = the
// opening value + SALDO_DIA − what was taken out.
struct SaldoDiaFluxo {
    Currency saldoDia, subtotal;
};
SaldoDiaFluxo SaldoDoDiaFluxo(Currency valorInicial, Currency retirado, Currency entradas, Currency saidas);

// Cost-centre account "20101" as "2.01.01", "201" as "2.01", "2" as "2".
std::string ContaPontuada(const std::string& conta);

struct DadosRelFluxo {
    platform::db::MemDataSet fluxos, itens, soma, somaFinal;
};
// The company's openings of the period with their day's totals, the day's
// movements (ITENS under each FLUXOS day by DATA), its SOMA_FLUXOS and the
// period's totals.
void CarregaRelFluxo(platform::db::Database& db, int codEmp, TDateTime inicio, TDateTime fim, DadosRelFluxo& d);
// The cash flow on its template; missing: "Relatório FluxoCaixa.rpt não encontrado!".
platform::report::Report PreparaRelFluxo(DadosRelFluxo& d, const std::string& empresa, const std::string& dataIni,
                                         const std::string& dataFim);

// One day's cash movements (Report/RelFluxo.rpt, the NF-e program's
// TFrmRelFluxo): "Fluxo" the company's FLUXO_CAIXA rows of the day by time,
// "SOMA" the day's SOMA_FLUXOS; the report shows the day as DATA (a day
// without movements still names its day and prints its sums).
struct RelFluxoDia {
    reports::ConsultaRelatorio fluxo{""}, soma{""};
    std::string titulo, modelo;
};
RelFluxoDia MontaRelFluxoDia(int codEmp, TDateTime dia);
// The day's report laid out on `modelo`, its two queries read in one transaction.
platform::report::PreparedReport PreparaRelFluxoDia(platform::db::Database& db, const RelFluxoDia& m,
                                                    platform::report::Report& modelo, TDateTime dia);

struct DadosRelFluxoHotel {
    platform::db::MemDataSet formasPagto, vendas, adiantamento;
};
// Payments of the period's sales by form (company 0: all), the sales of each
// form (VENDAS by COD_FORMA, date and sale), and the advances of the account
// of each cash sale (ADIANTAMENTO under its sale by COD_VEN).
void CarregaRelFluxoHotel(platform::db::Database& db, int codEmp, TDateTime inicio, TDateTime fim,
                          DadosRelFluxoHotel& d);
platform::report::Report PreparaRelFluxoHotel(DadosRelFluxoHotel& d, const std::string& empresa,
                                              const std::string& dataIni, const std::string& dataFim);

// The income statement of a period.
struct TotaisMovFluxo {
    Currency subtotal, totalVenda, totalCusto, totalLucro, totalDespesa, totalReceita, totalOperacional;
};
struct DadosMovFluxo {
    platform::db::MemDataSet categoria, centroCusto, movimento, totCategoria, formas, formasVendas;
    TotaisMovFluxo totais;
    bool semVendas = false;  // "Não Computar Vendas a Vista": the cash book alone
};
void CarregaMovFluxo(platform::db::Database& db, int codEmp, TDateTime inicio, TDateTime fim, bool semVendas,
                     DadosMovFluxo& d);
// "R$ 1234,50": the variables' mask.
std::string ValorMovFluxo(Currency v);
platform::report::Report PreparaMovFluxo(DadosMovFluxo& d, const std::string& empresa, TDateTime inicio,
                                         TDateTime fim);

}  // namespace backoffice::finance
