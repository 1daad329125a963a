#pragma once
// The invoice consult without windows (TFrmConsNotaFiscal): the current
// company's invoices of every model by code, issue period, customer, number
// or cancellation, the total of the listed ones not cancelled, the items of
// one, and the names of the invoice kinds.
#include <platform/db/dataset.h>
#include <platform/db/query.h>
#include <platform/sys/currency.h>
#include <platform/sys/datetime.h>

#include <string>

namespace nfeprogram {

// The search kinds in ComboCons order.
enum class ModoConsNotaFiscal { Codigo = 0, DataEmissao, Cliente, Numero, Cancelada };

struct FiltroConsNotaFiscal {
    ModoConsNotaFiscal modo = ModoConsNotaFiscal::Codigo;
    std::string numero;  // code or number as typed (EdtNum)
    std::string codCli;  // EdtCodCli
    platform::sys::TDateTime inicio = 0, fim = 0;
    int codEmp = 0;
};

inline constexpr const char* kDigiteCodigoNotaFiscal = "Digite o código da nota fiscal";
inline constexpr const char* kDigiteNumeroNotaFiscal = "Digite o número da nota fiscal";
inline constexpr const char* kNotaCanceladaNaoAltera = "Nota Fiscal Cancelada, não pode ser alterada.";

// The empty-box message of the code and number kinds ("" when the search may run).
std::string ConsNotaFiscalSemChave(const FiltroConsNotaFiscal& f);

// CALC_TIPO: the name of TIPO_NOTA_FISCAL ("VENDAS" ... "DEVOLUÇÃO ENT."), empty for another value.
std::string TipoConsNotaFiscal(int tipo);

// Every column of NOTA_FISCAL with NOME_CLI, RAZAO_FOR, NOME_TRA, CALC_TIPO and
// the items' CFOPs COD_CFO and COD_CFO_2 (the lowest, the highest when another),
// of the filter's company, open in the query's transaction. The number search
// lists every model with that number. A customer code that is no number raises.
void AbreConsNotaFiscal(platform::db::Query& q, const FiltroConsNotaFiscal& f);

// Whether the current row is a cancelled invoice (CANCELADA_NF "S").
bool NotaConsCancelada(const platform::db::DataSet& q);

// VALOR_TOTAL_NF of the listed rows not cancelled; the cursor goes back to the first row.
platform::sys::Currency TotalConsNotaFiscal(platform::db::DataSet& q);

// COD_PRO, QUANT, UNIT, UNIDADE, ORDEM and NOME_PRO of the invoice's items by ORDEM.
void AbreItensConsNotaFiscal(platform::db::Query& q, int codNf);

}  // namespace nfeprogram
