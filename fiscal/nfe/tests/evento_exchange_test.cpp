// Event batches from their INI and JSON forms: the same events give the
// same envEvento from either form; numbering, defaults, flags and errors.
#include <fiscal/nfe/events/eventonfe.h>

#include <fiscal/dfe/dfeutil.h>
#include <fiscal/dfe/exceptions.h>
#include <fiscal/dfe/fusohorario.h>
#include <platform/sys/datetime.h>

#include "goldenlist.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace fiscal::nfe {
namespace {

// Builds an access key in which only the document number varies. Equal numbers give equal keys, so
// a test can call it again instead of keeping the text.
std::string Chave(int nNF) {
  return dfe::GerarChaveAcesso(35, platform::sys::EncodeDate(2024, 5, 10), "11222333000181", 1, nNF, 1,
                               12345678, 55);
}

// Returns the message of the exception raised by fn. The fixed text for the case without one makes
// a comparison fail legibly when an expected error does not occur.
std::string Erro(const std::function<void()>& fn) {
  try {
    fn();
  } catch (const std::exception& e) {
    return e.what();
  }
  return "(no error)";
}

using EventoExchange = testing::StateTimeZone;

// The dates are crossed on purpose: the first event has an offset only in the JSON, the second
// only in the INI. They can agree only if a time without an offset is read in the zone set by the
// fixture, here -03:00.
TEST_F(EventoExchange, TwoCorrectionLettersFromIniAndFromJsonWriteTheSameRequest) {
  const std::string ini = "[EVENTO]\r\nidLote=42\r\n"
                          "[EVENTO001]\r\nchNFe=" + Chave(1) +
                          "\r\ncOrgao=35\r\nCNPJ=11222333000181\r\ndhEvento=10/05/2024 14:30:00\r\n"
                          "tpEvento=110110\r\nnSeqEvento=1\r\nxCorrecao=Endereco corrigido\r\n"
                          "[EVENTO002]\r\nchNFe=" + Chave(2) +
                          "\r\ncOrgao=35\r\nCNPJ=11222333000181\r\ndhEvento=2024-05-10T15:00:00-03:00\r\n"
                          "tpEvento=110110\r\nnSeqEvento=2\r\nxCorrecao=Peso corrigido\r\n";
  // Varies the form of the values too: idLote is text, nSeqEvento is text in one event and a
  // number in the other, and versaoEvento is empty in the first and absent in the second. None of
  // this may change the result.
  const std::string json =
      "{\"envEvento\":{\"idLote\":\"42\",\"evento\":["
      "{\"versao\":\"1.00\",\"infEvento\":{\"cOrgao\":35,\"CNPJ\":\"11222333000181\",\"chNFe\":\"" + Chave(1) +
      "\",\"dhEvento\":\"2024-05-10T14:30:00-03:00\",\"tpEvento\":\"110110\",\"nSeqEvento\":\"1\","
      "\"versaoEvento\":\"\",\"detEvento\":{\"versao\":\"1.00\",\"xCorrecao\":\"Endereco corrigido\"}}},"
      "{\"versao\":\"1.00\",\"infEvento\":{\"cOrgao\":35,\"CNPJ\":\"11222333000181\",\"chNFe\":\"" + Chave(2) +
      "\",\"dhEvento\":\"2024-05-10T15:00:00\",\"tpEvento\":\"110110\",\"nSeqEvento\":2,"
      "\"detEvento\":{\"xCorrecao\":\"Peso corrigido\"}}}]}}";
  TEventoNFe deIni, deJson;
  // The INI text carries no version, so it is set on the object beforehand. The JSON form takes it
  // from the versao of its events, which is why deJson is left alone.
  deIni.Versao = "1.00";
  ASSERT_TRUE(deIni.LerFromIni(ini));
  ASSERT_TRUE(deJson.LerFromJSON(json));
  ASSERT_EQ(deIni.Evento.Count(), 2);
  ASSERT_EQ(deJson.Evento.Count(), 2);
  EXPECT_EQ(deIni.idLote, 42);
  EXPECT_EQ(deJson.idLote, 42);
  EXPECT_EQ(deJson.Versao, "1.00");
  for (int i = 0; i < 2; ++i) {
    const TInfEvento &a = deIni.Evento[i].InfEvento, &b = deJson.Evento[i].InfEvento;
    EXPECT_EQ(a.tpEvento, teCCe);
    EXPECT_EQ(a.chNFe, b.chNFe);
    EXPECT_EQ(a.dhEvento, b.dhEvento);
    EXPECT_EQ(a.nSeqEvento, b.nSeqEvento);
    EXPECT_EQ(a.versaoEvento, "1.00");
    EXPECT_EQ(b.versaoEvento, "1.00");
    EXPECT_EQ(a.detEvento.xCorrecao, b.detEvento.xCorrecao);
    // Neither input contains the conditions of use, so this shows that the event supplies the text
    // by itself.
    EXPECT_EQ(a.detEvento.xCondUso(), kCondUsoCCe);
    EXPECT_EQ(b.detEvento.xCondUso(), kCondUsoCCe);
  }
  deIni.GerarXml();
  deJson.GerarXml();
  // Equality alone would also hold for two requests with the same gap, so the next two checks look
  // for actual content.
  EXPECT_EQ(deIni.XmlEnvio, deJson.XmlEnvio);
  EXPECT_NE(deIni.XmlEnvio.find("<idLote>42</idLote>"), std::string::npos);
  EXPECT_NE(deIni.XmlEnvio.find("<xCorrecao>Peso corrigido</xCorrecao>"), std::string::npos);
}

TEST_F(EventoExchange, ReformPresumedCreditOfOneDigitIsWrittenWithTwo) {
  // The sections nest by number: gIBS001 belongs to gCredPres001. The value FIM in nItem ends the
  // list, so one credit is read and not two. Amounts use a decimal comma.
  const std::string ini = "[EVENTO001]\r\nchNFe=" + Chave(3) +
                          "\r\ncOrgao=35\r\nCNPJ=11222333000181\r\ndhEvento=10/05/2024 14:30:00\r\n"
                          "tpEvento=211110\r\n"
                          "[gCredPres001]\r\nnItem=1\r\nvBC=100,50\r\n"
                          "[gIBS001]\r\ncCredPres=5\r\npCredPres=1,5\r\nvCredPres=1,51\r\n"
                          "[gCredPres002]\r\nnItem=FIM\r\n";
  TEventoNFe w;
  w.Versao = "1.00";
  ASSERT_TRUE(w.LerFromIni(ini));
  ASSERT_EQ(w.Evento.Count(), 1);
  const auto& d = w.Evento[0].InfEvento.detEvento;
  ASSERT_EQ(d.gCredPres.Count(), 1);
  EXPECT_EQ(d.gCredPres[0].gIBS.cCredPres, cp05);
  EXPECT_DOUBLE_EQ(d.gCredPres[0].vBC, 100.5);
  // No gCBS section was given, and the absent group keeps the "none" value instead of taking over
  // the code of gIBS.
  EXPECT_EQ(d.gCredPres[0].gCBS.cCredPres, cpNenhum);
  w.GerarXml();
  EXPECT_NE(w.XmlEnvio.find("<cCredPres>05</cCredPres>"), std::string::npos) << w.XmlEnvio;

  // A code outside 01 to 13 is refused, and the batch stays as it was.
  std::string ruim = ini;
  // The 11 characters replaced are exactly "cCredPres=5"; the rest of the text stays valid, so the
  // error can come only from the code.
  ruim.replace(ruim.find("cCredPres=5"), 11, "cCredPres=14");
  EXPECT_EQ(Erro([&] { w.LerFromIni(ruim); }), "Valor string inválido para TcCredPres: 14");
  EXPECT_EQ(w.Evento.Count(), 1);
}

TEST_F(EventoExchange, ReformItemsFromEitherFormAlike) {
  // The stock control and the referenced document carry the number of the consumption item they
  // belong to. The second item has neither of them and no vCBS, which checks that missing parts
  // are treated alike in both forms.
  const std::string ini = "[EVENTO001]\r\nchNFe=" + Chave(6) +
                          "\r\ncOrgao=35\r\nCNPJ=11222333000181\r\ndhEvento=10/05/2024 14:30:00\r\n"
                          "tpEvento=211120\r\ntpAutor=2\r\n"
                          "[gConsumo001]\r\nnItem=1\r\nvIBS=1,5\r\nvCBS=2,25\r\n"
                          "[gControleEstoque001]\r\nqConsumo=3\r\nuConsumo=UN\r\n"
                          "[DFeReferenciado001]\r\nnItem=7\r\nchaveAcesso=" + Chave(7) +
                          "\r\n[gConsumo002]\r\nnItem=2\r\nvIBS=0,5\r\n";
  const std::string json =
      "{\"envEvento\":{\"evento\":[{\"versao\":\"1.00\",\"infEvento\":{\"cOrgao\":35,"
      "\"CNPJ\":\"11222333000181\",\"chNFe\":\"" + Chave(6) + "\",\"dhEvento\":\"2024-05-10T14:30:00\","
      "\"tpEvento\":\"211120\",\"detEvento\":{\"cOrgaoAutor\":0,\"tpAutor\":\"2\",\"verAplic\":\"1.0\","
      "\"gConsumo\":[{\"nItem\":1,\"vIBS\":1.5,\"vCBS\":2.25,\"gControleEstoque\":{\"qConsumo\":3,"
      "\"uConsumo\":\"UN\"},\"DFeReferenciado\":{\"nItem\":7,\"chaveAcesso\":\"" + Chave(7) + "\"}},"
      "{\"nItem\":2,\"vIBS\":0.5}]}}}]}}";
  TEventoNFe deIni, deJson;
  deIni.Versao = "1.00";
  deIni.LerFromIni(ini);
  deJson.LerFromJSON(json);
  ASSERT_EQ(deIni.Evento[0].InfEvento.detEvento.gConsumo.Count(), 2);
  ASSERT_EQ(deJson.Evento[0].InfEvento.detEvento.gConsumo.Count(), 2);
  deIni.GerarXml();
  deJson.GerarXml();
  EXPECT_EQ(deIni.XmlEnvio, deJson.XmlEnvio);
  // Chave(7) occurs only in the referenced document, as the event itself uses Chave(6). Finding it
  // proves that the nested reference reached the request.
  EXPECT_NE(deIni.XmlEnvio.find(Chave(7)), std::string::npos) << deIni.XmlEnvio;
}

TEST_F(EventoExchange, IniNumberingDefaultsAndFlags) {
  const std::string chave = Chave(4);
  TEventoNFe w;
  // The batch number is taken from the CCE section here, without an EVENTO section. The event
  // gives neither nSeqEvento nor verAplic, so the values 1 and "1.0" checked below are defaults.
  w.LerFromIni("[CCE]\r\nidLote=15\r\n[EVENTO001]\r\nchNFe=" + chave +
               "\r\ntpEvento=110111\r\nxCorrecao=Texto\r\nxJust=Justificativa\r\n[EVENTO003]\r\nchNFe=" + chave +
               "\r\n",
               true);
  ASSERT_EQ(w.Evento.Count(), 1);  // 002 is missing: the batch ends there
  EXPECT_EQ(w.idLote, 15);
  const TInfEvento& e = w.Evento[0].InfEvento;
  EXPECT_EQ(e.tpEvento, teCCe);  // the flag wins over tpEvento
  EXPECT_EQ(e.detEvento.xCorrecao, "Texto");
  EXPECT_EQ(e.nSeqEvento, 1);
  EXPECT_EQ(e.detEvento.verAplic, "1.0");

  // Reads into the same object again. The count becomes 3 and not 4, and idLote falls from 15 to
  // 0, so a read replaces the earlier batch instead of adding to it.
  w.LerFromIni("[EVENTO001]\r\nchNFe=" + chave + "\r\ntpEvento=110192\r\n[EVENTO002]\r\nchNFe=" + chave +
               "\r\ntpEvento=211128\r\n[EVENTO003]\r\nchNFe=" + chave +
               "\r\ntpEvento=111500\r\n[itemPedido001]\r\nqtdeItem=2,5\r\nnumItem=3\r\n");
  ASSERT_EQ(w.Evento.Count(), 3);
  EXPECT_EQ(w.idLote, 0);
  EXPECT_EQ(w.Evento[0].InfEvento.detEvento.cOrgaoAutor, 92);
  // For this event type a missing indAceitacao counts as not accepted, whereas 212110 below
  // refuses the same omission.
  EXPECT_EQ(w.Evento[1].InfEvento.detEvento.indAceitacao, iaNaoAceite);
  ASSERT_EQ(w.Evento[2].InfEvento.detEvento.itemPedido.Count(), 1);
  EXPECT_EQ(w.Evento[2].InfEvento.detEvento.itemPedido[0].qtdeItem, Currency::FromString("2.5"));

  // The message ends after the colon because the missing value is empty text. The three events of
  // the previous read must survive the failure.
  EXPECT_EQ(Erro([&] { w.LerFromIni("[EVENTO001]\r\nchNFe=" + chave + "\r\ntpEvento=212110\r\n"); }),
            "Valor string inválido para TIndAceitacao: ");
  EXPECT_EQ(w.Evento.Count(), 3);
  // Long text without sections and JSON text are both refused as INI content, while a short text
  // that looks like a path is reported as a file that was not found.
  EXPECT_EQ(Erro([&] { w.LerFromIni(std::string(300, 'x')); }), "String INI informada não é válida.");
  EXPECT_EQ(Erro([&] { w.LerFromIni("{\"envEvento\":1}"); }), "String INI informada não é válida.");
  EXPECT_EQ(Erro([&] { w.LerFromIni("/nao/ha/eventos.ini"); }), "Arquivo: /nao/ha/eventos.ini não encontrado.");
  EXPECT_EQ(w.Evento.Count(), 3);
}

TEST_F(EventoExchange, JsonRulesAndErrors) {
  TEventoNFe w;
  // The first entry has no infEvento and is skipped, so one event remains and Versao comes from
  // the second. The sequence "x" is not a number and falls back to 1. The total vNF appears twice,
  // as 0 in detEvento and 100 inside dest, and the one inside dest prevails.
  w.LerFromJSON("{\"envEvento\":{\"idLote\":7,\"evento\":[{\"versao\":\"1.00\"},{\"versao\":\"2.00\","
                "\"infEvento\":{\"chNFe\":\"" + Chave(5) + "\",\"tpEvento\":\"110140\",\"nSeqEvento\":\"x\","
                "\"detEvento\":{\"vNF\":0,\"vICMS\":0,\"dest\":{\"UF\":\"PR\",\"vNF\":100.00,\"vST\":2.5}}}}]}}");
  ASSERT_EQ(w.Evento.Count(), 1);
  EXPECT_EQ(w.idLote, 7);
  EXPECT_EQ(w.Versao, "2.00");
  const TDetEvento& d = w.Evento[0].InfEvento.detEvento;
  EXPECT_EQ(w.Evento[0].InfEvento.nSeqEvento, 1);
  EXPECT_EQ(d.vNF, Currency::FromString("100"));
  EXPECT_EQ(d.vST, Currency::FromString("2.5"));
  EXPECT_EQ(d.dest.UF, "PR");

  w.LerFromJSON("{\"envEvento\":{\"evento\":[{\"infEvento\":{\"tpEvento\":\"211120\",\"detEvento\":{"
                "\"gConsumo\":[1,{\"nItem\":2,\"DFeReferenciado\":{\"nItem\":4,\"chaveAcesso\":\"K\"}}]}}}]}}");
  ASSERT_EQ(w.Evento[0].InfEvento.detEvento.gConsumo.Count(), 1);  // the number is not an item
  EXPECT_EQ(w.Evento[0].InfEvento.detEvento.gConsumo[0].nItem, 2);
  // The one-letter key is kept as given: reading does not check the format of a key.
  EXPECT_EQ(w.Evento[0].InfEvento.detEvento.gConsumo[0].DFeReferenciado.chaveAcesso, "K");

  // The four messages follow the depth at which reading stops: text that is no object, braces with
  // invalid content, no "envEvento", and "envEvento" without "evento".
  EXPECT_EQ(Erro([&] { w.LerFromJSON("nada"); }), "String JSON informada não é válida");
  EXPECT_EQ(Erro([&] { w.LerFromJSON("{nada}"); }), "Objeto JSON incorreto ou inválido");
  EXPECT_EQ(Erro([&] { w.LerFromJSON("{\"x\":1}"); }), "Objeto JSON incorreto. Chave \"envEvento\" não encontrada");
  EXPECT_EQ(Erro([&] { w.LerFromJSON("{\"envEvento\":{}}"); }), "Objeto JSON incorreto. Chave \"evento\" não encontrada");
  EXPECT_EQ(Erro([&] {
              w.LerFromJSON("{\"envEvento\":{\"evento\":[{\"infEvento\":{\"tpEvento\":\"212110\",\"detEvento\":{}}}]}}");
            }),
            "Valor string inválido para TIndAceitacao: ");
  EXPECT_EQ(w.Evento.Count(), 1);
  // An empty array is valid input and empties the batch, unlike a missing "evento" key, which is
  // an error.
  w.LerFromJSON("{\"envEvento\":{\"evento\":[]}}");
  EXPECT_EQ(w.Evento.Count(), 0);
}

}  // namespace
}  // namespace fiscal::nfe
