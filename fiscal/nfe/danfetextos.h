#pragma once
// Texts the printed NF-e (DANFE) shows in place of codes, and the option
// enumerations of the DANFE layouts.

#include "conversaonfe.h"

#include <string>
#include <string_view>

namespace fiscal::nfe {

enum TpcnInformacoesDePagamento : uint8_t { eipNunca, eipAdicionais, eipQuadro };
enum TpcnImprimeDescAcrescItem : uint8_t { idaiSempre, idaiNunca, idaiComValor };
enum TImprimirUnidQtdeValor : uint8_t { iuComercial, iuTributavel, iuComercialETributavel };
enum TpcnPercentualTributos : uint8_t { ptValorProdutos, ptValorNF, ptPersonalizado };

std::string IndicadorProcessoToDescrStr(TpcnIndicadorProcesso v);
std::string VeiculosCondicaoStr(TpcnCondicaoVeiculo v);
std::string VeiculosTipoOperStr(TpcnTipoOperacao v);
std::string ArmaTipoStr(TpcnTipoArma v);
std::string FormaPagamentoToDescricao(TpcnFormaPagamento v);
std::string BandeiraCartaoToDescStr(TpcnBandeiraCartao v);
// Worded differently from layout 4.00 on.
std::string ModalidadeFreteToDesStr(TpcnModalidadeFrete mode, TpcnVersaoDF versao);

// Unknown numbers give the number followed at once by "NÃO DEFINIDO"/"NÃO DEFINIDA".
std::string VeiculosRestricaoStr(int tpRest);
std::string VeiculosEspecieStr(int espVeic);
std::string VeiculosTipoStr(int tpVeic);
// Texts read as whole numbers (0 when not one); unknown ones give the input
// text followed at once by "NÃO DEFINIDA"/"NÃO DEFINIDO".
std::string VeiculosCorDENATRANStr(std::string_view cCorDENATRAN);
std::string VeiculosCombustivelStr(std::string_view tpComb);
// "R" and "N" exactly; anything else "NÃO DEFINIDA".
std::string VeiculosVinStr(std::string_view vin);

namespace detail {
// Whole decimal number of the text, 0 when it is not one.
int WholeNumberOrZero(std::string_view s);
}  // namespace detail

}  // namespace fiscal::nfe
