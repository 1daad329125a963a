/*
 * Compares the descriptions printed on the DANFE with fixed texts, one table row for each chosen
 * value, including unknown codes and the marker that prints nothing.
 */
#include <fiscal/nfe/danfetextos.h>

#include <gtest/gtest.h>

namespace fiscal::nfe {
namespace {

struct TextCase {
  const char* name;
  // Computed while the table is built; the test itself only compares strings, so accents, spaces
  // and case all matter.
  std::string got;
  std::string expected;
};

class DanfeText : public ::testing::TestWithParam<TextCase> {};

TEST_P(DanfeText, IsThePrintedText) { EXPECT_EQ(GetParam().got, GetParam().expected); }

// Freight wording depends on the layout version: mfContaDestinatario prints "DEST/REM" for ve310
// and "DESTINATARIO" for ve400. An unknown code is usually printed in front of the fallback text
// without a dash, as in "7NÃO DEFINIDO", but VeiculosVinStr drops it and gives only "NÃO DEFINIDA"
// for "r", which also shows that it minds letter case. For colours, "1" and "01" find the same
// entry.
INSTANTIATE_TEST_SUITE_P(
    Table, DanfeText,
    ::testing::Values(
        TextCase{"FreteDest310", ModalidadeFreteToDesStr(mfContaDestinatario, ve310), "1 - DEST/REM"},
        TextCase{"FreteDest400", ModalidadeFreteToDesStr(mfContaDestinatario, ve400), "1 - DESTINATARIO"},
        TextCase{"FreteEmit200", ModalidadeFreteToDesStr(mfContaEmitente, ve200), "0 - EMITENTE"},
        TextCase{"FreteSem400", ModalidadeFreteToDesStr(mfSemFrete, ve400), "9 - SEM FRETE"},
        TextCase{"Restricao7", VeiculosRestricaoStr(7), "7NÃO DEFINIDO"},
        TextCase{"Restricao9", VeiculosRestricaoStr(9), "9-OUTRAS"},
        TextCase{"Especie0", VeiculosEspecieStr(0), "0NÃO DEFINIDA"},
        TextCase{"Especie7", VeiculosEspecieStr(7), "07-COLEÇÃO"},
        TextCase{"Tipo26", VeiculosTipoStr(26), "26-MOTOR-CASA"},
        TextCase{"Tipo27", VeiculosTipoStr(27), "27NÃO DEFINIDO"},
        TextCase{"Cor1", VeiculosCorDENATRANStr("1"), "01-AMARELO"},
        TextCase{"Cor01", VeiculosCorDENATRANStr("01"), "01-AMARELO"},
        TextCase{"Cor99", VeiculosCorDENATRANStr("99"), "99NÃO DEFINIDA"},
        TextCase{"CorEmpty", VeiculosCorDENATRANStr(""), "NÃO DEFINIDA"},
        TextCase{"CombustivelText", VeiculosCombustivelStr("GNV"), "GNVNÃO DEFINIDO"},
        TextCase{"Combustivel27", VeiculosCombustivelStr("27"), "27-ETANOL/ELÉTRICO"},
        TextCase{"VinLower", VeiculosVinStr("r"), "NÃO DEFINIDA"},
        TextCase{"VinR", VeiculosVinStr("R"), "R-REMARCADO"},
        TextCase{"PagDeposito", FormaPagamentoToDescricao(fpDepositoBancario), "Deposito Bancário"},
        TextCase{"PagPixAuto", FormaPagamentoToDescricao(fpPagInstantaneoPIXAutomatico), "PIX - Automatico"},
        TextCase{"PagTEF", FormaPagamentoToDescricao(fpTEFBookTransfer), "TEF - Book Transfer"},
        TextCase{"BandeiraDiners", BandeiraCartaoToDescStr(bcDinersClub), "Diners Club"},
        TextCase{"BandeiraOutros", BandeiraCartaoToDescStr(bcOutros), "Outros"},
        TextCase{"BandeiraMarker", BandeiraCartaoToDescStr(bcNaoInformado), ""},
        TextCase{"ProcessoSecex", IndicadorProcessoToDescrStr(ipSecexRFB), "SECEX / RFB"},
        TextCase{"CondSemi", VeiculosCondicaoStr(cvSemiAcabado), "3-SEMI-ACABADO"},
        TextCase{"TpOpOutros", VeiculosTipoOperStr(toOutros), "0-OUTROS"},
        TextCase{"ArmaRestrito", ArmaTipoStr(taUsoRestrito), "1-USO RESTRITO"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace fiscal::nfe
