// The envEvento writer: Id, author, date-time and count rules, the detail
// groups, the accent option, file names, and the official schemas.
#include <fiscal/nfe/events/eventonfe.h>
#include <fiscal/nfe/events/eventoschema.h>

#include <fiscal/dfe/dfeutil.h>
#include <fiscal/dfe/fusohorario.h>
#include <platform/cert/tests/testpki.h>
#include <platform/cert/xmlsign.h>

#include "eventofixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace fiscal::nfe {
namespace {

using namespace eventotest;

// Looks for a fragment anywhere in an alert, so callers can give just the stable part of the
// message. An empty alert list gives false.
bool TemAlerta(const TEventoNFe& w, std::string_view texto) {
  return std::any_of(w.ListaDeAlertas().begin(), w.ListaDeAlertas().end(),
                     [&](const std::string& a) { return a.find(texto) != std::string::npos; });
}

TEST_F(EventoFixture, CartaDeCorrecaoIdAndConditionOfUse) {
  TEventoNFe w;
  Cce(w, 1);
  w.GerarXml();
  // "ID", the six-digit type, the 44-digit key and the sequence padded to two digits: 2 + 6 + 44 +
  // 2 = 54 characters.
  const std::string id = "ID110110" + Chave55() + "01";
  EXPECT_EQ(w.Evento[0].InfEvento.id, id);
  EXPECT_EQ(id.size(), 54u);
  // The XML comparison below uses the constant itself on the expected side, so it would not notice
  // an edit to the wording; the length check catches one that adds or drops characters.
  EXPECT_EQ(std::string(kCondUsoCCe).size(), 525u);
  // Compares the whole document, so tag order, the digits-only CNPJ, the -03:00 offset and the
  // absence of extra tags are all pinned at once. A new tag in the common part of an event has to
  // be added here too.
  EXPECT_EQ(w.XmlEnvio,
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?><envEvento xmlns=\"http://www.portalfiscal.inf.br/nfe\" "
            "versao=\"1.00\"><idLote>1</idLote><evento versao=\"1.00\"><infEvento Id=\"" + id +
                "\"><cOrgao>35</cOrgao><tpAmb>2</tpAmb><CNPJ>11222333000181</CNPJ><chNFe>" + Chave55() +
                "</chNFe><dhEvento>2024-05-10T14:30:00-03:00</dhEvento><tpEvento>110110</tpEvento>"
                "<nSeqEvento>1</nSeqEvento><verEvento>1.00</verEvento><detEvento versao=\"1.00\">"
                "<descEvento>Carta de Correcao</descEvento><xCorrecao>Endereco do destinatario corrigido"
                "</xCorrecao><xCondUso>" + std::string(kCondUsoCCe) +
                "</xCondUso></detEvento></infEvento></evento></envEvento>");
  // The streamed text is evaluated only when the assertion fails, that is when the list has an
  // entry, so index 0 is not read from an empty list.
  EXPECT_TRUE(w.ListaDeAlertas().empty()) << w.ListaDeAlertas()[0];
}

// Two departures from the 54 characters in one batch: sequence 100 takes three digits and gives
// 55, and a key cut to 43 digits gives 53.
TEST_F(EventoFixture, IdLengthFollowsSequenceAndKey) {
  TEventoNFe w;
  Cce(w, 100);
  TInfEventoCollectionItem& curto = Cce(w, 1);
  curto.InfEvento.chNFe = Chave55().substr(0, 43);
  w.GerarXml();
  EXPECT_EQ(w.Evento[0].InfEvento.id.size(), 55u);
  EXPECT_EQ(w.Evento[1].InfEvento.id.size(), 53u);
  EXPECT_TRUE(TemAlerta(w, "ID:HP07/ID() - ID de Evento inválido"));
  EXPECT_TRUE(TemAlerta(w, "Chave de NF-e inválida"));
  // A wrong Id raises an alert but does not hold the event back: it is still written with the
  // short Id.
  EXPECT_NE(w.XmlEnvio.find(w.Evento[1].InfEvento.id), std::string::npos);
}

TEST_F(EventoFixture, MoreThanTwentyEventsAreAllWrittenWithAnAlert) {
  TEventoNFe w;
  // One event over the limit of 20. The running sequence number gives each event an Id of its own.
  for (int i = 1; i <= 21; ++i) Cce(w, i);
  w.GerarXml();
  // The search text ends in a space, so it matches the opening tag with its attribute and not the
  // closing tags; envEvento does not match either.
  EXPECT_EQ(Conta(w.XmlEnvio, "<evento "), 21u);
  EXPECT_TRUE(TemAlerta(w, "TAG: ID:#1/evento() - Número de ocorrências maior que o máximo permitido - Máximo 20."));
}

TEST_F(EventoFixture, AuthorComesFromTheKeyAndCpfIssuersKeepTheirCpf) {
  // A key has 14 positions for the issuer, so this CPF stands in it as 00012345678909, the padded
  // form that two of the events below also pass as their CNPJ.
  const std::string chaveCPF =
      dfe::GerarChaveAcesso(35, platform::sys::EncodeDate(2024, 5, 10), "123.456.789-09", 920, 5, 1,
                            1234567, 55);
  TEventoNFe w;
  // No author given: it is taken from the key, and the padded CPF in the key has to come out as a
  // CPF tag with 11 digits.
  TInfEventoCollectionItem& daChave = Cancelamento(w);
  daChave.InfEvento.CNPJ.clear();
  daChave.InfEvento.chNFe = chaveCPF;
  // The author is given in the padded 14-digit form. It equals the issuer in the key, so it is
  // written as a CPF as well.
  TInfEventoCollectionItem& can = Cancelamento(w);
  can.InfEvento.CNPJ = "00012345678909";
  can.InfEvento.chNFe = chaveCPF;
  // The same author digits on a recipient's event stay a 14-digit CNPJ: the rule that turns them
  // into a CPF applies to the issuer's own events.
  TInfEventoCollectionItem& conf = Novo(w, teManifDestConfirmacao);
  conf.InfEvento.CNPJ = "00012345678909";
  conf.InfEvento.chNFe = chaveCPF;
  // The counterpart with an ordinary key: the author again comes from the key, here Chave55, and
  // stays a CNPJ.
  TInfEventoCollectionItem& semAutor = Cancelamento(w);
  semAutor.InfEvento.CNPJ.clear();
  w.GerarXml();
  // The key is part of the search text and ties each author to its document. The two matches are
  // the cancellations; the recipient's event is looked for separately below.
  EXPECT_EQ(Conta(w.XmlEnvio, "<CPF>12345678909</CPF><chNFe>" + chaveCPF), 2u);
  EXPECT_NE(w.XmlEnvio.find("<CNPJ>00012345678909</CNPJ><chNFe>" + chaveCPF), std::string::npos);
  EXPECT_NE(w.XmlEnvio.find("<CNPJ>11222333000181</CNPJ><chNFe>" + Chave55()), std::string::npos);
}

TEST_F(EventoFixture, OrgaoFromTheKeyAndNationalOrgaoTakesTheOffsetOfDF) {
  TEventoNFe w;
  TInfEventoCollectionItem& e = Cce(w, 1);
  // With zero as the agency, the writer takes the first two digits of the key, 35. The other event
  // writes 91, so the tag found below can only come from this one.
  e.InfEvento.setcOrgao(0);
  TInfEventoCollectionItem& an = Novo(w, teManifDestCiencia);
  an.InfEvento.chNFe = dfe::GerarChaveAcesso(13, platform::sys::EncodeDate(2018, 12, 1),
                                             "11222333000181", 1, 7, 1, 12345678, 55);
  an.InfEvento.setcOrgao(91);
  // The day matters: in May, as in the other tests, DF is at -03:00 and its summer time would not
  // show in the offset.
  an.InfEvento.dhEvento = platform::sys::EncodeDateTime(2018, 12, 10, 9, 0, 0);
  w.GerarXml();
  EXPECT_NE(w.XmlEnvio.find("<cOrgao>35</cOrgao>"), std::string::npos);
  // DF was on summer time then; AM, the key's state, is -04:00.
  EXPECT_NE(w.XmlEnvio.find("<cOrgao>91</cOrgao>"), std::string::npos);
  EXPECT_NE(w.XmlEnvio.find("<dhEvento>2018-12-10T09:00:00-02:00</dhEvento>"), std::string::npos);
}

TEST_F(EventoFixture, EpecByModel) {
  TEventoNFe w55;
  // For model 55 the totals sit inside the dest group, after the recipient's registration. vST is
  // written as 0.00 although the builder does not set it.
  Epec(w55, Chave55());
  w55.GerarXml();
  EXPECT_NE(w55.XmlEnvio.find("<dest><UF>SP</UF><CNPJ>33000167000101</CNPJ><IE>110042490114</IE>"
                              "<vNF>150.00</vNF><vICMS>18.00</vICMS><vST>0.00</vST></dest>"),
            std::string::npos)
      << w55.XmlEnvio;

  TEventoNFe w65;
  TInfEventoCollectionItem& e = Epec(w65, Chave65());
  // The builder has filled the recipient, so it is reset here. Without one the dest group
  // disappears, the totals follow the issuer's registration directly in detEvento, and no vST is
  // written.
  e.InfEvento.detEvento.dest = TDestinatario();
  w65.GerarXml();
  EXPECT_EQ(w65.XmlEnvio.find("<dest>"), std::string::npos);
  EXPECT_NE(w65.XmlEnvio.find("<IE>110042490114</IE><vNF>150.00</vNF><vICMS>18.00</vICMS></detEvento>"),
            std::string::npos)
      << w65.XmlEnvio;
}

// A formatted state registration is written by its digits, as the NF-e writer writes it.
TEST_F(EventoFixture, EpecRegistrationsByTheNFeWritersRule) {
  // The second pair shows that the word for an exempt party is trimmed and put in upper case
  // instead of being reduced to digits, which would leave nothing.
  for (const auto& [dado, escrito] : {std::pair{"110.042.490.114", "110042490114"}, {" isento ", "ISENTO"}}) {
    TEventoNFe w;
    TInfEventoCollectionItem& e = Epec(w, Chave55());
    e.InfEvento.detEvento.IE = dado;
    e.InfEvento.detEvento.dest.IE = dado;
    w.GerarXml();
    // The registration occurs twice in the event. The tag before it tells them apart: tpNF
    // precedes the issuer's, the closing CNPJ tag precedes the recipient's.
    EXPECT_NE(w.XmlEnvio.find(std::string("<tpNF>1</tpNF><IE>") + escrito + "</IE>"), std::string::npos) << w.XmlEnvio;
    EXPECT_NE(w.XmlEnvio.find(std::string("</CNPJ><IE>") + escrito + "</IE>"), std::string::npos) << dado;
  }
}

TEST_F(EventoFixture, FailedDeliveryWritesTheReasonTextOnlyForOther) {
  TEventoNFe w;
  TInfEventoCollectionItem& e = Novo(w, teInsucessoEntregaNFe);
  TDetEvento& d = e.InfEvento.detEvento;
  d.cOrgaoAutor = 35;
  d.verAplic = "Orvi 1.0";
  d.UF = "SP";
  d.dhTentativaEntrega = platform::sys::EncodeDateTime(2024, 5, 10, 10, 0, 0);
  d.nTentativa = 2;
  d.tpMotivo = tmRecusa;
  // Filled while the reason is still a refusal, so the first XML shows that the writer drops the
  // text by reason code and not because the field is empty.
  d.xJustMotivo = "Destinatario recusou a mercadoria";
  d.hashTentativaEntrega = "abcdefghij0123456789";
  w.GerarXml();
  // Attempt 2 is padded to three digits, and the hash follows the reason code directly, which
  // proves that no xJustMotivo stands between them.
  EXPECT_NE(w.XmlEnvio.find("<nTentativa>002</nTentativa><tpMotivo>2</tpMotivo><hashTentativaEntrega>"),
            std::string::npos)
      << w.XmlEnvio;
  // d still refers to the event inside the batch, so changing the reason and calling GerarXml
  // again is enough to produce the new XML.
  d.tpMotivo = tmOutro;
  w.GerarXml();
  EXPECT_NE(w.XmlEnvio.find("<tpMotivo>4</tpMotivo><xJustMotivo>Destinatario recusou a mercadoria</xJustMotivo>"),
            std::string::npos);
}

TEST_F(EventoFixture, PresumedCreditCodesAndEmptyGroups) {
  TEventoNFe w;
  TInfEventoCollectionItem& e = Novo(w, teSolicApropCredPres);
  // Only the gCBS half is filled. The untouched gIBS half must vanish as a group instead of
  // appearing with zeros, which the last check confirms.
  TgCredPresCollectionItem& i = e.InfEvento.detEvento.gCredPres.New();
  i.nItem = 1;
  i.vBC = 100;
  i.gCBS.cCredPres = cp05;
  i.gCBS.pCredPres = 1.5;
  i.gCBS.vCredPres = 1.5;
  w.GerarXml();
  EXPECT_NE(w.XmlEnvio.find("<gCredPres nItem=\"1\"><vBC>100.00</vBC><gCBS><cCredPres>05</cCredPres>"
                            "<pCredPres>1.50</pCredPres><vCredPres>1.50</vCredPres></gCBS></gCredPres>"),
            std::string::npos)
      << w.XmlEnvio;
  EXPECT_EQ(w.XmlEnvio.find("<gIBS>"), std::string::npos);
}

TEST_F(EventoFixture, ReformGroupsUnderTheirLayoutTags) {
  TEventoNFe w;
  TInfEventoCollectionItem& zfm = Novo(w, teImporALCZFM);
  // The collection is called gConsumoZFM, but its tag is gConsumo; likewise gPerecimentoForn is
  // written as gPerecimento. Searching for the member names in the XML would find nothing.
  TgConsumoZFMCollectionItem& z = zfm.InfEvento.detEvento.gConsumoZFM.New();
  z.nItem = 1;
  z.vIBS = 1;
  z.vCBS = 2;
  z.gControleEstoque.qtde = 3;
  z.gControleEstoque.unidade = "UN";
  TInfEventoCollectionItem& per = Novo(w, tePerecPerdaRouboFurtoTranspContratFornec);
  // One entry above the limit of 990. As with the batch limit, the surplus entry is still written,
  // under nItem 991, and an alert is added.
  for (int n = 1; n <= 991; ++n) {
    TgPerecimentoFornCollectionItem& p = per.InfEvento.detEvento.gPerecimentoForn.New();
    p.nItem = n;
    p.gControleEstoque.uPerecimento = "KG";
    p.gControleEstoque.vIBS = 0.5;
  }
  TInfEventoCollectionItem& aceite = Novo(w, teAceiteDebitoApuracaoNotaCredito);
  aceite.InfEvento.detEvento.indAceitacao = iaAceite;
  TInfEventoCollectionItem& ibs = Novo(w, teManifPedTransfCredIBSSucessao);
  ibs.InfEvento.detEvento.indAceitacao = iaAceite;
  TInfEventoCollectionItem& prev = Novo(w, teAtualizacaoDataPrevisaoEntrega);
  prev.InfEvento.detEvento.dPrevEntrega = platform::sys::EncodeDate(2024, 6, 1);
  w.GerarXml();
  EXPECT_NE(w.XmlEnvio.find("<gConsumo nItem=\"1\"><vIBS>1.00</vIBS><vCBS>2.00</vCBS><gControleEstoque>"
                            "<qtde>3.0000</qtde><unidade>UN</unidade></gControleEstoque></gConsumo>"),
            std::string::npos);
  // vIBS and vCBS exist at two levels, on the item and inside gControleEstoque. Only the inner
  // vIBS was set, so 0.00 outside and 0.50 inside show that the two are not mixed up.
  EXPECT_NE(w.XmlEnvio.find("<gPerecimento nItem=\"991\"><vIBS>0.00</vIBS><vCBS>0.00</vCBS><gControleEstoque>"
                            "<qPerecimento>0.0000</qPerecimento><uPerecimento>KG</uPerecimento>"
                            "<vIBS>0.50</vIBS><vCBS>0.00</vCBS></gControleEstoque></gPerecimento>"),
            std::string::npos);
  EXPECT_TRUE(TemAlerta(w, "ID:#1/gPerecimento() - Número de ocorrências maior que o máximo permitido - Máximo 990."));
  EXPECT_NE(w.XmlEnvio.find("<verAplic>Orvi 1.0</verAplic><indAceitacao>1</indAceitacao>"), std::string::npos);
  EXPECT_NE(w.XmlEnvio.find("<dPrevEntrega>2024-06-01</dPrevEntrega>"), std::string::npos);
  // This type has a code and a detail of its own and still gets the general text from the
  // description lookup.
  EXPECT_EQ(TInfEvento::DescricaoTipoEvento(teAtualizacaoDataPrevisaoEntrega), "Não Definido");
  // Reform descriptions keep their accents and may pass the 60 characters.
  EXPECT_NE(w.XmlEnvio.find("<descEvento>Importação em ALC/ZFM não convertida em isenção</descEvento>"),
            std::string::npos);
  // The import description above has 47 characters, so this alert comes from another event of the
  // batch.
  EXPECT_TRUE(TemAlerta(w, "ID:P19/descEvento() - Tamanho maior que o máximo permitido"));
}

// The reform and interested-party groups switch the accent option off only
// for their own detail: a cancellation after them is written as always.
TEST_F(EventoFixture, AccentsStayOnlyInTheGroupsThatKeepThem) {
  TEventoNFe w;
  // Has to come before the cancellation: in the opposite order, an accent option left switched off
  // would not show in the text written for xJust.
  Novo(w, tePagIntegLibCredPresAdq);
  TInfEventoCollectionItem& can = Cancelamento(w);
  can.InfEvento.detEvento.xJust = "Emissão em duplicidade pelo caixa";
  w.GerarXml();
  EXPECT_NE(w.XmlEnvio.find("Informação de efetivo pagamento integral"), std::string::npos);
  EXPECT_NE(w.XmlEnvio.find("<xJust>Emissao em duplicidade pelo caixa</xJust>"), std::string::npos);
  // The option must also be back on for the caller once the whole batch has been written.
  EXPECT_TRUE(w.Opcoes().RetirarAcentos);
}

TEST_F(EventoFixture, FileNames) {
  TEventoNFe w;
  Cce(w, 1);
  // Assigned after Cce, since the builder sets the batch number to 1.
  w.idLote = 42;
  EXPECT_EQ(w.ObterNomeArquivo(teCCe), "42-cce.xml");
  EXPECT_EQ(w.ObterNomeArquivo(teManifDestCiencia), "42-man-des.xml");
  // The type passed in picks the naming rule, not the type of the event in the batch: the batch
  // holds a correction letter, and its key still names the EPEC file.
  EXPECT_EQ(w.ObterNomeArquivo(teEPECNFe), Chave55() + "-ped-epec.xml");
  // Written as try and catch, not EXPECT_THROW, because the message is checked as well. FAIL ends
  // the test when nothing is thrown.
  try {
    w.ObterNomeArquivo(teSolicApropCredPres);
    FAIL();
  } catch (const EventoException& e) {
    EXPECT_STREQ(e.what(), "Obter nome do arquivo de Evento não Implementado!");
  }
}

// Nothing is written in place of the missing group, not even an empty tag: infEvento closes right
// after verEvento.
TEST_F(EventoFixture, TypeWithoutDetailHasNoDetEvento) {
  TEventoNFe w;
  Novo(w, teEncerramento);
  w.GerarXml();
  EXPECT_NE(w.XmlEnvio.find("<verEvento>1.00</verEvento></infEvento>"), std::string::npos);
}

// --- official schemas ---

std::string Assinar(const std::string& xml) {
  // The signature covers infEvento and is placed under evento, so it becomes a sibling of the
  // element it signs. The certificate comes from the PKI shared by the tests.
  const auto& pki = platform::cert::testing::TestPki::shared();
  auto cert = platform::cert::Certificate::fromPkcs12File(pki.company.p12.string(), pki.password);
  platform::cert::SignOptions o;
  o.element = "infEvento";
  o.signatureParent = "evento";
  return platform::cert::signXml(xml, cert, o);
}

// The signed evento element of a one-event batch.
std::string EventoAssinado(TEventoNFe& w) {
  w.GerarXml();
  std::string s = Assinar(w.XmlEnvio);
  std::size_t a = s.find("<evento");
  std::size_t b = s.rfind("</evento>");
  // The closing tag has 9 characters, so b + 9 is the position just past it. With several events
  // the cut would run from the first to the last, which is why the batch must hold one.
  return s.substr(a, b + 9 - a);
}

using Preencher = void (*)(TEventoNFe&);

// nome becomes part of the test name, so it must be unique in the table and made of letters,
// digits and underscores only.
struct SchemaCase {
  const char* nome;
  Preencher preencher;
};

// Takes the time zone handling from the fixture and adds only the parameter, so the signed events
// carry the same offsets as in the other tests.
class EventoSchema : public EventoFixture, public ::testing::WithParamInterface<SchemaCase> {};

TEST_P(EventoSchema, SignedEventValidatesAgainstItsOwnSchemas) {
  const std::string pasta = PastaSchemas();
  if (pasta.empty()) GTEST_SKIP() << "NF-e schema package not found under $MV_SHARED_DATA/schemas/nfe";
  TEventoNFe w;
  GetParam().preencher(w);
  std::string evento = EventoAssinado(w);
  std::string lote = "<envEvento xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"1.00\"><idLote>1</idLote>" +
                     evento + "</envEvento>";
  // An older package (the one set-up installs) lacks the newest events' schemas.
  // (One official file is named with a space before ".xsd".)
  const std::size_t tp = evento.find("<tpEvento>");
  // The opening tag has 10 characters and the code 6, so type 110110 gives "e110110_v1.00". If the
  // tag is absent, the name stays empty, the skip is passed over and the validation itself
  // decides.
  const std::string detalhe = tp == std::string::npos ? std::string() : "e" + evento.substr(tp + 10, 6) + "_v1.00";
  if (!detalhe.empty() && !std::filesystem::exists(std::filesystem::path(pasta) / (detalhe + ".xsd")) &&
      !std::filesystem::exists(std::filesystem::path(pasta) / (detalhe + " .xsd")))
    GTEST_SKIP() << "the schema package in " << pasta << " has no " << detalhe << ".xsd"
                 << " (point MV_SHARED_DATA at a newer package)";
  // Validates the rebuilt batch, not w.XmlEnvio, which holds the event without its signature.
  auto r = ValidarSchemaEventos(lote, pasta);
  EXPECT_TRUE(r.valid) << r.message() << "\n" << lote;
}

INSTANTIATE_TEST_SUITE_P(
    Tipos, EventoSchema,
    ::testing::Values(SchemaCase{"cce", [](TEventoNFe& w) { Cce(w, 1); }},
                      SchemaCase{"cancelamento", [](TEventoNFe& w) { Cancelamento(w); }},
                      SchemaCase{"epec55", [](TEventoNFe& w) { Epec(w, Chave55()); }},
                      SchemaCase{"ciencia", [](TEventoNFe& w) { Novo(w, teManifDestCiencia); }},
                      SchemaCase{"credpres", [](TEventoNFe& w) {
                        // Novo returns a reference to an event owned by the batch, so binding to a
                        // member of the result is valid for as long as the batch lives.
                        TgCredPresCollectionItem& i = Novo(w, teSolicApropCredPres).InfEvento.detEvento.gCredPres.New();
                        i.nItem = 1;
                        i.vBC = 10;
                        // Only the gIBS half is filled, the reverse of the writer test above,
                        // where only gCBS is.
                        i.gIBS.cCredPres = cp01;
                      }},
                      SchemaCase{"operacao_nao_realizada", [](TEventoNFe& w) {
                        Novo(w, teManifDestOperNaoRealizada).InfEvento.detEvento.xJust = "Mercadoria nao recebida";
                      }},
                      SchemaCase{"substituicao", [](TEventoNFe& w) {
                        TDetEvento& d = Novo(w, teCancSubst).InfEvento.detEvento;
                        d.nProt = "135240000000001";
                        d.xJust = "Substituida por outra nota";
                        // The substitute is a document other than the one being cancelled, so it
                        // needs a second key; the event itself keeps Chave55 from the builder.
                        d.chNFeRef = Chave65();
                      }},
                      SchemaCase{"prorrogacao", [](TEventoNFe& w) {
                        TDetEvento& d = Novo(w, tePedProrrog1).InfEvento.detEvento;
                        d.nProt = "135240000000001";
                        TitemPedidoCollectionItem& i = d.itemPedido.New();
                        i.numItem = 1;
                        i.qtdeItem = Currency(2);
                      }},
                      SchemaCase{"comprovante_entrega", [](TEventoNFe& w) {
                        TDetEvento& d = Novo(w, teComprEntregaNFe).InfEvento.detEvento;
                        d.dhEntrega = platform::sys::EncodeDateTime(2024, 5, 10, 10, 0, 0);
                        d.nDoc = "12345678909";
                        d.xNome = "Recebedor";
                        d.latGPS = -23.5;
                        d.longGPS = -46.6;
                        d.hashComprovante = "MTIzNDU2Nzg5MDEyMzQ1Njc4OTA=";
                        d.dhHashComprovante = d.dhEntrega;
                      }},
                      SchemaCase{"ator_interessado", [](TEventoNFe& w) {
                        TDetEvento& d = Novo(w, teAtorInteressadoNFe).InfEvento.detEvento;
                        d.autXML.New().CNPJCPF = "33000167000101";
                        d.tpAutorizacao = taPermite;
                        d.tpAutor = taEmpresaEmitente;
                      }},
                      SchemaCase{"insucesso", [](TEventoNFe& w) {
                        TDetEvento& d = Novo(w, teInsucessoEntregaNFe).InfEvento.detEvento;
                        d.UF = "SP";
                        d.dhTentativaEntrega = platform::sys::EncodeDateTime(2024, 5, 10, 10, 0, 0);
                        d.nTentativa = 1;
                        d.tpMotivo = tmOutro;
                        // Needed because the reason is tmOutro; for a refusal the writer leaves
                        // this text out.
                        d.xJustMotivo = "Endereco nao localizado pelo motorista";
                        d.hashTentativaEntrega = "MTIzNDU2Nzg5MDEyMzQ1Njc4OTA=";
                        d.dhHashTentativaEntrega = d.dhTentativaEntrega;
                      }},
                      SchemaCase{"conciliacao", [](TEventoNFe& w) {
                        TdetPagCollectionItem& p = Novo(w, teConcFinanceira).InfEvento.detEvento.detPag.New();
                        p.indPag = ipVista;
                        p.tPag = fpCartaoCredito;
                        p.vPag = Currency(10);
                        p.dPag = platform::sys::EncodeDate(2024, 5, 10);
                      }},
                      SchemaCase{"cancelamento_generico", [](TEventoNFe& w) {
                        TDetEvento& d = Novo(w, teCancGenerico).InfEvento.detEvento;
                        d.tpEventoAut = "211110";
                        d.nProtEvento = "135240000000001";
                      }},
                      SchemaCase{"importacao_zfm", [](TEventoNFe& w) {
                        TgConsumoZFMCollectionItem& i = Novo(w, teImporALCZFM).InfEvento.detEvento.gConsumoZFM.New();
                        i.nItem = 1;
                        i.vIBS = 1;
                        i.vCBS = 1;
                        i.gControleEstoque.qtde = 1;
                        i.gControleEstoque.unidade = "UN";
                      }},
                      SchemaCase{"previsao_entrega", [](TEventoNFe& w) {
                        Novo(w, teAtualizacaoDataPrevisaoEntrega).InfEvento.detEvento.dPrevEntrega =
                            platform::sys::EncodeDate(2024, 6, 1);
                      }},
                      SchemaCase{"consumo_pessoal", [](TEventoNFe& w) {
                        TDetEvento& d = Novo(w, teDestItemConsPessoal).InfEvento.detEvento;
                        d.tpAutor = taEmpresaDestinataria;
                        TgConsumoCollectionItem& i = d.gConsumo.New();
                        i.nItem = 1;
                        i.gControleEstoque.qConsumo = 1;
                        i.gControleEstoque.uConsumo = "UN";
                        // The referenced document has its own key and item number, separate from
                        // the nItem of the group, which counts in the event's own document.
                        i.DFeReferenciado.chaveAcesso = Chave65();
                        i.DFeReferenciado.nItem = 1;
                      }},
                      SchemaCase{"sucessao_cbs", [](TEventoNFe& w) {
                        Novo(w, teManifPedTransfCredCBSSucessao).InfEvento.detEvento.tpAutor = taEmpresaSucessora;
                      }},
                      SchemaCase{"aceite", [](TEventoNFe& w) {
                        TDetEvento& d = Novo(w, teAceiteDebitoApuracaoNotaCredito).InfEvento.detEvento;
                        d.indAceitacao = iaAceite;
                        d.tpAutor = taEmpresaDestinataria;
                      }}),
    [](const auto& info) { return std::string(info.param.nome); });

// A batch of two types: each detail is checked against its own type's
// schema, so a correct cancellation after a correction letter passes, and a
// broken correction letter is reported under its own Id.
TEST_F(EventoFixture, MixedBatchIsCheckedTypeByType) {
  const std::string pasta = PastaSchemas();
  if (pasta.empty()) GTEST_SKIP() << "NF-e schema package not found under $MV_SHARED_DATA/schemas/nfe";
  // Two batches, because EventoAssinado works on a single event. Each is signed alone, and the
  // signed elements are then joined under one envEvento.
  TEventoNFe a, b;
  Cce(a, 1);
  Cancelamento(b);
  const std::string inicio =
      "<envEvento xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"1.00\"><idLote>1</idLote>";
  const std::string cce = EventoAssinado(a), can = EventoAssinado(b);
  auto ok = ValidarSchemaEventos(inicio + cce + can + "</envEvento>", pasta);
  EXPECT_TRUE(ok.valid) << ok.message();

  a.Evento[0].InfEvento.detEvento.xCorrecao = "curto";
  // Has to be built and signed again: cce is a string made before the change and still holds the
  // valid text.
  const std::string ruim = EventoAssinado(a);
  auto falha = ValidarSchemaEventos(inicio + ruim + can + "</envEvento>", pasta);
  EXPECT_FALSE(falha.valid);
  // ASSERT and not EXPECT, because the next line reads the first entry.
  ASSERT_FALSE(falha.errors.empty());
  // rfind with position 0 tests for a prefix. The cancellation's Id starts with ID110111, so this
  // prefix shows that the error is laid on the correction letter.
  EXPECT_EQ(falha.errors[0].rfind("ID110110", 0), 0u) << falha.errors[0];
}

}  // namespace
}  // namespace fiscal::nfe
