/*
 * Converts NF-e texts to enum values and back: event codes, author, reason and CSC fields, and the
 * names of services, layouts and schemas. The readers return a value and report success separately
 * through a bool reference, and on a failed read the value is a fallback, so the value alone does
 * not tell a hit from a miss. One table of event codes feeds both the direct reader and the
 * registry lookup under the "nfe" key, and a template helper checks the field enums ordinal by
 * ordinal.
 */
#include <fiscal/nfe/eventosnfe.h>

#include <gtest/gtest.h>

namespace fiscal::nfe {
namespace {

// The flag is needed beside tipo because teNaoMapeado is both a listed value and the fallback:
// "-99999" gives it with true, "110113" gives it with false.
struct EventoCase {
  const char* code;
  TOrviTipoEvento tipo;
  bool ok;
};

class EventoNFe : public ::testing::TestWithParam<EventoCase> {};

TEST_P(EventoNFe, ReadsTheNFeEventCode) {
  // Starts as the opposite of the expected flag, so a converter that leaves ok untouched fails on
  // every row.
  bool ok = !GetParam().ok;
  EXPECT_EQ(StrToTpEventoNFe(ok, GetParam().code), GetParam().tipo);
  EXPECT_EQ(ok, GetParam().ok);
}

TEST_P(EventoNFe, RegistryRunsTheNFeConverter) {
  bool ok = !GetParam().ok;
  EXPECT_EQ(StrToTpEventoDFe(ok, GetParam().code, "nfe"), GetParam().tipo);
  EXPECT_EQ(ok, GetParam().ok);
}

INSTANTIATE_TEST_SUITE_P(Table, EventoNFe,
                         ::testing::Values(EventoCase{"110111", teCancelamento, true},
                                           EventoCase{"110112", teCancSubst, true},
                                           EventoCase{"-99999", teNaoMapeado, true},
                                           EventoCase{"112150", teAtualizacaoDataPrevisaoEntrega, true},
                                           EventoCase{"610610", teMDFeAutorizado, true},
                                           EventoCase{"110113", teNaoMapeado, false},
                                           EventoCase{"", teNaoMapeado, false}));

// Registered as plain EventoNFe, while the parameterised tests run as Table/EventoNFe, so the
// filter EventoNFe.* selects this test without them.
TEST(EventoNFe, SharedCodeTableReadsBackThroughTheNFeList) {
  for (TOrviTipoEvento t : {teCCe, teCancelamento, teInsucessoEntregaNFe, teConcFinanceira,
                            teManifPedTransfCredCBSSucessao, teComprEntregaNFe}) {
    bool ok = false;
    EXPECT_EQ(StrToTpEventoNFe(ok, TipoEventoToStr(t)), t);
    EXPECT_TRUE(ok);
  }
}

TEST(SchemaEvento, StemsOfTheEventSchemas) {
  EXPECT_EQ(TipoEventoToNomeSchema(schEnvEventoCancNFe), "");
  EXPECT_EQ(TipoEventoToNomeSchema(schcancNFe), "e110111");
  EXPECT_EQ(TipoEventoToNomeSchema(schCancGenerico), "e110001");
  EXPECT_EQ(TipoEventoToNomeSchema(schAtualizacaoDataPrevisaoEntrega), "e112150");
  EXPECT_EQ(TipoEventoToNomeSchema(schNfe), "");
}

TEST(CamposEvento, CodesOfAuthorReasonAndCsc) {
  bool ok = true;
  // No author has the code 4: the reader clears ok and still returns taEmpresaEmitente.
  EXPECT_EQ(StrToTipoAutor(ok, "4"), taEmpresaEmitente);
  EXPECT_FALSE(ok);
  EXPECT_EQ(TipoAutorToStr(taEmpresaSucessora), "8");
  EXPECT_EQ(StrToAutorizacao(ok, ""), taNaoInformar);
  EXPECT_TRUE(ok);
  EXPECT_EQ(StrTotpMotivo(ok, "4"), tmOutro);
  EXPECT_EQ(IndOperacaoToStr(ioRevogaCSC), "3");
}

TEST(Servicos, NamesAndSchemas) {
  bool ok = false;
  EXPECT_EQ(LayOutToServico(LayURLConsultaNFCe), "");
  EXPECT_EQ(LayOutToServico(LayNfeConsulta), "NfeConsultaProtocolo");
  EXPECT_EQ(ServicoToLayOut(ok, "nferecepcao"), LayNfeRecepcao);
  EXPECT_TRUE(ok);
  EXPECT_EQ(ServicoToLayOut(ok, "RecepcaoEvento"), LayNFeEventoAN);
  // An unknown name falls back to LayNfeRecepcao, the same value that "nferecepcao" gives as a
  // real match, so only ok separates the two.
  EXPECT_EQ(ServicoToLayOut(ok, "Nada"), LayNfeRecepcao);
  EXPECT_FALSE(ok);
  EXPECT_EQ(LayOutToSchema(LayNfeRetAutorizacao), schretEnviNFe);
  EXPECT_EQ(LayOutToSchema(LayNFeURLQRCode), schErro);
  EXPECT_EQ(SchemaNFeToStr(schNfe), "Nfe");
  EXPECT_EQ(SchemaNFeToStr(schconsReciNFe), "consReciNFe");
  EXPECT_EQ(SchemaNFeToStr(schErro), "Erro");
  EXPECT_EQ(SchemaNFeToStr(LayOutToSchema(ServicoToLayOut(ok, "RecepcaoEvento"))), "envEvento");
}

}  // namespace
}  // namespace fiscal::nfe

namespace fiscal::nfe {
namespace {

// The cast needs enumerators numbered 0 to count - 1 without gaps. When an enum grows, its count
// has to grow too, or the new value goes unchecked. ok is reset on each pass so that one success
// cannot stand in for a later failure.
template <class E>
void ExpectRoundTrip(int count, std::string (*fwd)(E), E (*rev)(bool&, std::string_view)) {
  for (int i = 0; i < count; ++i) {
    bool ok = false;
    EXPECT_EQ(rev(ok, fwd(static_cast<E>(i))), static_cast<E>(i)) << "ordinal " << i;
    EXPECT_TRUE(ok);
  }
}

TEST(RoundTrip, EventFieldsAndServices) {
  ExpectRoundTrip<TpcnTipoAutor>(7, TipoAutorToStr, StrToTipoAutor);
  ExpectRoundTrip<TAutorizacao>(3, AutorizacaoToStr, StrToAutorizacao);
  ExpectRoundTrip<TtpMotivo>(4, tpMotivoToStr, StrTotpMotivo);
  ExpectRoundTrip<TpcnIndOperacao>(3, IndOperacaoToStr, StrToIndOperacao);
  // Services with a name of their own come back through it.
  for (TLayOut l : {LayNfeRecepcao, LayNfeConsulta, LayNFeDownloadNFe, LayDistDFeInt, LayNFCeEPEC}) {
    bool ok = false;
    EXPECT_EQ(ServicoToLayOut(ok, LayOutToServico(l)), l);
  }
}

}  // namespace
}  // namespace fiscal::nfe
