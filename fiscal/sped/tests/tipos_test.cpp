/*
 * Pins the codes that the conversion functions give for chosen enum values and the exception they
 * raise for a value outside the enum. Some functions return text with its leading zeros and others
 * an integer, so the expected literals fix the type as well as the digits. The two tests share no
 * state.
 */
#include "fiscal/sped/efdicms/tipos.h"

#include <gtest/gtest.h>

namespace fiscal::sped::efdicms {
namespace {

// A code cannot be read off the enum name: vlVersao112 gives "013", not "112". pfNenhum, gtNenhum,
// crNenhum and fedcNaoDefinida give an empty text, which is distinct from a real zero code such as
// "0" or "00".
TEST(Conversoes, Table) {
  EXPECT_EQ(CodVerToStr(TOrviVersaoLeiauteSPEDFiscal::vlVersao100), "001");
  EXPECT_EQ(CodVerToStr(TOrviVersaoLeiauteSPEDFiscal::vlVersao112), "013");
  EXPECT_EQ(CodVerToStr(TOrviVersaoLeiauteSPEDFiscal::vlVersao119), "020");
  EXPECT_EQ(IndPerfilToStr(TOrviIndPerfil::pfPerfilC), "C");
  EXPECT_EQ(IndPerfilToStr(TOrviIndPerfil::pfNenhum), "");
  EXPECT_EQ(CodSitToStr(TOrviCodSit::sdRegimeEspecNEsp), "08");
  EXPECT_EQ(CodSitToStr(TOrviCodSit::sdRegular), "00");
  EXPECT_EQ(GrupoTensaoToStr(TOrviGrupoTensao::gtNenhum), "");
  EXPECT_EQ(GrupoTensaoToStr(TOrviGrupoTensao::gtB4b), "14");
  EXPECT_EQ(TpLigacaoToInt(TOrviTpLigacao::tlTrifasico), 3);
  EXPECT_EQ(FinDoceToStr(TOrviFinalidadeEmissaoDocumentoEletronico::fedcNaoDefinida), "");
  EXPECT_EQ(FinDoceToStr(TOrviFinalidadeEmissaoDocumentoEletronico::fedcNormalComAjuste), "3");
  EXPECT_EQ(IndDestToInt(TOrviIndicadorDestinatarioAcessante::iedaNaoContribuinte), 9);
  EXPECT_EQ(FinFaturaToStr(TOrviFinEmissaoFaturaEletronica::ffcNormal), "0");
  EXPECT_EQ(FinFaturaToStr(TOrviFinEmissaoFaturaEletronica::ffcAjuste), "4");
  EXPECT_EQ(CodMotResToStr(TOrviCodMotRes::crNenhum), "");
  EXPECT_EQ(CodMotResToStr(TOrviCodMotRes::crOutros), "9");
  EXPECT_EQ(TipoMovG125ToStr(TOrviMovimentoBens::mbcOT), "OT");
  EXPECT_EQ(IndDedToStr(TOrviIndicadorDeducao::tidOutros), "9");
  EXPECT_EQ(IndProcToStr(TOrviIndicadorProcesso::tipJusticaEstadual), "2");
  EXPECT_EQ(IndObrToStr(TOrviIndicadorObrigacao::tioISSUniprofissionais), "2");
}

TEST(Conversoes, OutOfRangeRaises) {
  auto bad = static_cast<TOrviFinalidadeEmissaoDocumentoEletronico>(7);
  try {
    FinDoceToStr(bad);
    // Reached when nothing was raised; without it a silent return would pass.
    FAIL();
  } catch (const EOrviSPEDFiscalException& e) {
    EXPECT_STREQ(e.what(), "TOrviFinalidadeEmissaoDocumentoEletronico com valor inválido.");
  }
  EXPECT_THROW(IndDestToInt(static_cast<TOrviIndicadorDestinatarioAcessante>(5)), EOrviSPEDFiscalException);
  EXPECT_THROW(FinFaturaToStr(static_cast<TOrviFinEmissaoFaturaEletronica>(9)), EOrviSPEDFiscalException);
}

}  // namespace
}  // namespace fiscal::sped::efdicms
