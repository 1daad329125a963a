#pragma once
// The consults of the point of sale's pre-sales (PRE_VENDA) and budgets
// (ORCAMENTO) without windows: the search by PAF/DAV sequence, by date or the
// open ones of the company, the status texts, the totals by status and the
// listing's title. Read only.
#include <platform/db/dataset.h>
#include <platform/db/query.h>
#include <platform/sys/currency.h>
#include <platform/sys/datetime.h>

#include <string>

namespace backoffice::sales {

enum class DocumentoDav { PreVenda, Orcamento };

// The menu items, whose "C" right each search and listing asks.
inline constexpr const char* kAcessoConsPreVenda = "PreVendasEmitidas1";
inline constexpr const char* kAcessoConsOrcamento = "OrcamentosEmitidos1";
const char* AcessoConsDav(DocumentoDav d);

// The search kinds in ComboCons order: "CÓDIGO", "DATA", "PRE-VENDA EM ABERTO" / "ORÇAMENTO EM ABERTO".
enum class ModoConsDav { Codigo = 0, Data = 1, EmAberto = 2 };

struct FiltroConsDav {
    ModoConsDav modo = ModoConsDav::Data;
    std::string chave;  // the sequence number of "CÓDIGO"
    platform::sys::TDateTime inicio = 0, fim = 0;
    int codEmp = 1;
};

// The status text (CALC_STATUS): pre-sales 0 "ABERTA", 1 "FECHADA", 2
// "CANCELADA"; budgets 0 "ABERTO", 1 "FECHADO"; any other value none.
std::string StatusDav(DocumentoDav d, int status);

// The consult's query over the document with customer, sale type and seller
// names and CALC_STATUS, open in the query's transaction. A key that is not
// a number raises the conversion error.
void AbreConsDav(platform::db::Query& q, DocumentoDav d, const FiltroConsDav& f);

// Pre-sales: open (0), closed (1), cancelled (2); budgets: open (0) and
// closed (every other status). The general total is their sum.
struct TotaisConsDav {
    platform::sys::Currency abertas, fechadas, canceladas, geral;
};
void SomaConsDav(DocumentoDav d, int status, platform::sys::Currency total, TotaisConsDav& t);
// The totals of the open query's rows (the cursor back on the first row).
TotaisConsDav TotaisDaConsDav(DocumentoDav d, platform::db::DataSet& q);

// "Pré-Vendas Emitidas no Período: 01/03/2026 a 02/03/2026", "Pré-Vendas
// Emitidas  - Abertas", "Pré-Vendas Emitidas" (budgets: "Orcamentos ...").
std::string TituloListagemDav(DocumentoDav d, ModoConsDav m, platform::sys::TDateTime inicio,
                              platform::sys::TDateTime fim);

}  // namespace backoffice::sales
