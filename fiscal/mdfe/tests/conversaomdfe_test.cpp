// MDF-e codes, versions, services and event codes, and the shared transport
// codes they use.
#include <fiscal/dfe/pcnconversao.h>
#include <fiscal/mdfe/conversaomdfe.h>

#include <gtest/gtest.h>

using namespace fiscal::mdfe;
namespace dfe = fiscal::dfe;

// One ok flag serves all the calls, so a true after a false also proves that the converter sets it
// on success.
TEST(ConversaoMDFe, CodeTablesBothWays) {
  bool ok = true;
  // An unknown code still returns a usable value, here teTransportadora; only ok tells it from a
  // real match.
  EXPECT_EQ(StrToTpEmitenteMDFe(ok, "4"), teTransportadora);
  EXPECT_FALSE(ok);
  EXPECT_EQ(StrToTpEmitenteMDFe(ok, "2"), teTranspCargaPropria);
  EXPECT_TRUE(ok);
  // In tables with a "none" value, empty text is a valid code and leaves ok true.
  EXPECT_EQ(StrToTpValePed(ok, ""), tvpNenhum);
  EXPECT_TRUE(ok);
  EXPECT_EQ(StrToCategCombVeic(ok, ""), tcNenhum);
  EXPECT_TRUE(ok);
  EXPECT_EQ(StrToTpAntecip(ok, ""), taNenhum);
  EXPECT_TRUE(ok);
  EXPECT_EQ(TpValePedToStr(tvpNenhum), "");
  // Codes do not follow the axle count: 3 axles give "04" and 5 give "07", so they cannot be
  // computed from it.
  EXPECT_EQ(CategCombVeicToStr(tcVeicCom3Eixos), "04");
  EXPECT_EQ(CategCombVeicToStr(tcVeicCom5Eixos), "07");
  EXPECT_EQ(CategCombVeicToStr(tcVeicComAcima10Eixos), "14");
  EXPECT_EQ(CompMDFeToStr(tcOutros), "99");
  // The same tiNao is written as empty text here but as "0" by the shared converter, so the two
  // are not interchangeable.
  EXPECT_EQ(IndAltoDesempToStr(dfe::tiNao), "");
  EXPECT_EQ(dfe::IndicadorToStr(dfe::tiNao), "0");
  EXPECT_EQ(CargaMDFeToStr(tcGranelPressurizada), "12");
  EXPECT_EQ(StrToCargaMDFe(ok, "05"), tcCargaGeral);
  EXPECT_EQ(ModalMDFeToStr(moFerroviario), "4");
  EXPECT_EQ(TransportadorMDFeToStr(ttNenhum), "0");
  EXPECT_EQ(RspSegMDFeToStrText(rsTomadorServico), "TOMADOR SERVICO");
  EXPECT_EQ(StrToIndPagMDFe(ok, "1"), ipPrazo);
  // Every value of each table comes back from its own code.
  for (int v = 0; v <= tcVeicComAcima10Eixos; ++v) {
    // The cast relies on the enum running without gaps from 0 to tcVeicComAcima10Eixos; a value
    // added after that one would escape the loop.
    const auto e = static_cast<TcategCombVeic>(v);
    EXPECT_EQ(StrToCategCombVeic(ok, CategCombVeicToStr(e)), e);
    EXPECT_TRUE(ok);
  }
}

TEST(ConversaoMDFe, SharedTransportCodes) {
  bool ok = true;
  EXPECT_EQ(dfe::TipoRodadoToStr(dfe::trCavaloMecanico), "03");
  EXPECT_EQ(dfe::TipoCarroceriaToStr(dfe::tcSider), "05");
  EXPECT_EQ(dfe::tpPropToStr(dfe::tpOutros), "2");
  EXPECT_EQ(dfe::UnidTranspToStr(dfe::utOutros), "7");
  EXPECT_EQ(dfe::UnidCargaToStr(dfe::ucPallet), "3");
  EXPECT_EQ(dfe::UnidMedToStr(dfe::uMMBTU), "05");
  EXPECT_EQ(dfe::TipoNavegacaoToStr(dfe::tnCabotagem), "1");
  // "S" is not an accepted code, yet tiSim comes back, so callers have to look at ok.
  EXPECT_EQ(dfe::StrToIndicador(ok, "S"), dfe::tiSim);
  EXPECT_FALSE(ok);
  EXPECT_EQ(dfe::StrToIndicadorEx(ok, ""), dfe::tieNenhum);
  EXPECT_TRUE(ok);
  EXPECT_EQ(dfe::StrToUnidMed(ok, "01"), dfe::uKG);
  EXPECT_TRUE(ok);
}

TEST(ConversaoMDFe, VersionsServicesSchemasAndEvents) {
  bool ok = true;
  // An unsupported version falls back to ve100 with ok false.
  EXPECT_EQ(DblToVersaoMDFe(ok, 2.00), ve100);
  EXPECT_FALSE(ok);
  EXPECT_EQ(DblToVersaoMDFe(ok, 3.00), ve300);
  EXPECT_TRUE(ok);
  EXPECT_EQ(VersaoMDFeToDbl(ve300), 3.00);
  EXPECT_EQ(GetVersaoModalMDFe(ve100, moAquaviario), "1.00");
  EXPECT_EQ(GetVersaoModalMDFe(ve300, moRodoviario), "3.00");
  // A layout that is only an address has no service name and gives empty text.
  EXPECT_EQ(LayOutMDFeToServico(LayMDFeURLQRCode), "");
  EXPECT_EQ(LayOutMDFeToServico(LayMDFeConsulta), "MDFeConsultaProtocolo");
  EXPECT_EQ(LayOutMDFeToServico(LayMDFeEvento), "RecepcaoEvento");
  EXPECT_EQ(ServicoToLayOutMDFe(ok, "MDFeRecepcaoSinc"), LayMDFeRecepcaoSinc);
  EXPECT_TRUE(ok);
  // The service name must match in full: "MDFeConsultaProtocolo" is the one written above, and the
  // shortened form falls back to LayMDFeRecepcao.
  EXPECT_EQ(ServicoToLayOutMDFe(ok, "MDFeConsulta"), LayMDFeRecepcao);
  EXPECT_FALSE(ok);
  EXPECT_EQ(LayOutMDFeToSchema(LayMDFeRecepcaoSinc), schMDFe);
  EXPECT_EQ(LayOutMDFeToSchema(LayURLConsultaMDFe), schErro);
  EXPECT_EQ(SchemaMDFeToStr(schmdfeModalRodoviario), "mdfeModalRodoviario");
  EXPECT_EQ(SchemaMDFeToStr(schErro), "Erro");
  EXPECT_EQ(SchemaMDFeToStr(schevAlteracaoPagtoServMDFe), "evAlteracaoPagtoServMDFe");

  EXPECT_EQ(StrToTpEventoMDFe(ok, "110112"), dfe::teEncerramento);
  EXPECT_TRUE(ok);
  EXPECT_EQ(StrToTpEventoMDFe(ok, "999999"), dfe::teNaoMapeado);
  EXPECT_FALSE(ok);
  // The model name is accepted as "mdfe" and as "MDFe", as the next two lookups show.
  EXPECT_EQ(dfe::StrToTpEventoDFe(ok, "110112", "mdfe"), dfe::teEncerramento);
  EXPECT_TRUE(ok);
  EXPECT_EQ(dfe::StrToTpEventoDFe(ok, "510620", "MDFe"), dfe::teRegistroPassagemBRId);
}
