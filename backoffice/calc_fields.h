#pragma once
// The calculated fields of the data module's shared register queries, one
// function per field, each from the row's column as read (trimmed here).
#include <platform/sys/currency.h>

#include <string>
#include <string_view>

namespace backoffice {

// QCli.NEGATIVADO: "*" for a blocked customer (BLOQUEADO_CLI "S").
std::string CalcNegativado(std::string_view bloqueadoCli);
// QProd.CALC_PIS_COFINS: "ISENTO" or "NORMAL" by ISENTO_PIS_COFINS_PRO.
std::string CalcPisCofins(std::string_view isentoPisCofins);
// QTipoVenda.CALC_TABELA: "NORMAL" for TABELA_PRECO_TPV "N", else "A PRAZO".
std::string CalcTabela(std::string_view tabelaPreco);
// QGRP.CALC_ICMS_SERVICO: "ICMS", "SERVIÇO", "NÃO FISCAL" or "".
std::string CalcIcmsServico(std::string_view icmsServico);
// QCentroCusto.CALC_RD: "DESPESA" for RECEITA_DESPESA "D", else "RECEITA".
std::string CalcReceitaDespesa(std::string_view receitaDespesa);
// QBandeira.CALC_TIPO: "CRÉDITO", "DÉBITO", "CRÉDITO/DÉBITO" or "".
std::string CalcTipoCartao(std::string_view tipoCartao);
// QBuscaItensNF.CALC_TOTAL: QUANT x UNIT to four decimals, ties to even.
platform::sys::Currency CalcTotalItem(platform::sys::Currency quant, platform::sys::Currency unit);

}  // namespace backoffice
