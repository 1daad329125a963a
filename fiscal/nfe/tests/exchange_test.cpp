// The INI and JSON forms of a document: the mended round-trip losses, the
// fixed number and date forms, the escapes and the errors.
#include <fiscal/nfe/ini/initexto.h>
#include <fiscal/nfe/ini/nfeinireader.h>
#include <fiscal/nfe/ini/nfeiniwriter.h>
#include <fiscal/nfe/json/nfejsonreader.h>
#include <fiscal/nfe/json/nfejsonwriter.h>
#include <fiscal/nfe/readers/nfexmlreader.h>

#include <fiscal/dfe/exceptions.h>
#include <fiscal/dfe/fusohorario.h>
#include <fiscal/nfe/exceptions.h>
#include <platform/sys/paths.h>

#include "goldenlist.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <clocale>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <locale>
#include <string>

namespace fiscal::nfe {
namespace {

using platform::sys::Currency;
using platform::sys::EncodeDate;
using platform::sys::EncodeDateTime;

// Amounts are given as decimal text, so a value such as 1.65 does not pass through a double
// literal.
Currency M(const char* s) { return Currency::FromString(s); }

std::string Ini(const TNFe& nfe) { return TNFeIniWriter(&nfe).GravarIni(); }
std::string Json(const TNFe& nfe) { return TNFeJSONWriter(&nfe).GerarJSON(); }
// The result of LerIni is not checked here, so a read that returns false shows up only in the
// values the caller compares. The argument may be INI text or the path of a file.
TNFe DoIni(const std::string& t) {
  TNFe n;
  TNFeIniReader(&n).LerIni(t);
  return n;
}
TNFe DoJson(const std::string& t) {
  TNFe n;
  TNFeJSONReader(&n).LerJSON(t);
  return n;
}

// The search moves on by one character, so overlapping matches count too: "aa" is found twice in
// "aaa".
int Conta(const std::string& s, const std::string& what) {
  int n = 0;
  for (auto p = s.find(what); p != std::string::npos; p = s.find(what, p + 1)) ++n;
  return n;
}

// GoogleTest builds a new fixture for each test, so a test may change base freely without
// affecting the next.
class Exchange : public testing::StateTimeZone {
 protected:
  void SetUp() override {
    StateTimeZone::SetUp();
    const auto path = testing::GoldenPath("nfe_transp01.xml");
    const std::string xml = testing::ReadFile(path);
    // Skipping inside SetUp also keeps the test body from running, so no test works on an empty
    // base.
    if (xml.empty()) GTEST_SKIP() << "golden document missing: " << path;
    TNFeXmlReader r(&base);
    // Arquivo takes the XML text itself here, not the path.
    r.Arquivo = xml;
    r.LerXml();
    // Both members are emptied after the read so that no test, and no copy of base, starts with
    // them set.
    base.XMLOriginal.clear();
    base.Lido.reset();
  }
  TNFe base;
};

// One case per mended loss: the value set in the document comes back from
// the INI form and from the JSON form.
TEST_F(Exchange, MendedFieldsSurviveBothForms) {
  // preparar changes a copy of base and conferir checks what came back. conferir runs once for the
  // INI and once for the JSON, so it may only demand what holds for both forms.
  struct Caso {
    const char* nome;
    std::function<void(TNFe&)> preparar;
    std::function<void(const TNFe&)> conferir;
  };
  // A failed ASSERT inside these functions leaves only that function; the remaining cases still
  // run.
  const Caso casos[] = {
      {"model of a referenced coupon",
       [](TNFe& n) {
         // The document already has two references, so the new one is the third, at index 2.
         auto& r = n.Ide.NFref.New();
         r.RefECF.modelo = ECFModRef2D;
         r.RefECF.nECF = "12";
         r.RefECF.nCOO = "345";
       },
       [](const TNFe& n) {
         ASSERT_EQ(n.Ide.NFref.Count(), 3);
         EXPECT_EQ(n.Ide.NFref[2].RefECF.modelo, ECFModRef2D);
         EXPECT_EQ(n.Ide.NFref[2].RefECF.nCOO, "345");
       }},
      {"every field of the pick-up place",
       [](TNFe& n) {
         auto& r = n.Retirada;
         r.CNPJCPF = "11222333000181";
         r.xNome = "DEPOSITO";
         r.xLgr = "RUA A";
         // CEP is held as a number, so a leading zero is not kept: 01310100 is 1310100.
         r.CEP = 1310100;
         r.cPais = 1058;
         r.xPais = "BRASIL";
         r.fone = "1122223333";
         r.Email = "dep@x.com";
         r.IE = "110042490114";
       },
       [](const TNFe& n) {
         auto& r = n.Retirada;
         EXPECT_EQ(r.xNome, "DEPOSITO");
         EXPECT_EQ(r.CEP, 1310100);
         EXPECT_EQ(r.fone, "1122223333");
         EXPECT_EQ(r.Email, "dep@x.com");
         EXPECT_EQ(r.IE, "110042490114");
         // Entrega is not touched by this case; checking it shows that filling Retirada does not
         // spill into the other place.
         EXPECT_EQ(n.Entrega.xNome, "FULANO DE TAL");
         EXPECT_EQ(n.Entrega.cPais, 0);  // as the document had it, not the default
       }},
      {"PIS and COFINS values of CST 49 and 99",
       [](TNFe& n) {
         // The two taxes use the two ways of calculating: PIS by percentage, 1.65% of 100 = 1.65,
         // and COFINS by quantity, 10 units at 0.5 = 5.
         auto& i = n.Det[0].Imposto;
         i.PIS.CST = pis99;
         i.PIS.vBC = M("100");
         i.PIS.pPIS = M("1.65");
         i.PIS.vPIS = M("1.65");
         i.COFINS.CST = cof49;
         i.COFINS.qBCProd = M("10");
         i.COFINS.vAliqProd = M("0.5");
         i.COFINS.vCOFINS = M("5");
       },
       [](const TNFe& n) {
         auto& i = n.Det[0].Imposto;
         EXPECT_EQ(i.PIS.CST, pis99);
         EXPECT_EQ(i.PIS.vBC, M("100"));
         EXPECT_EQ(i.PIS.pPIS, M("1.65"));
         EXPECT_EQ(i.PIS.vPIS, M("1.65"));
         EXPECT_EQ(i.COFINS.CST, cof49);
         EXPECT_EQ(i.COFINS.qBCProd, M("10"));
         EXPECT_EQ(i.COFINS.vAliqProd, M("0.5"));
         EXPECT_EQ(i.COFINS.vCOFINS, M("5"));
       }},
      {"NVE, batches and declarations after an empty entry",
       [](TNFe& n) {
         auto& p = n.Det[0].Prod;
         // Each list gets an empty entry before the filled one, so a reader or writer that stops
         // at the first empty entry would lose the second.
         p.NVE.New();
         p.NVE.New().NVE = "AA0001";
         p.rastro.New().nLote = "";
         p.rastro.New().nLote = "L2";
         p.DI.New();
         auto& di = p.DI.New();
         di.nDi = "DI-2";
         di.adi.New().nAdicao = 3;
       },
       [](const TNFe& n) {
         // The INI leaves the empty entries out, the JSON keeps them.
         auto& p = n.Det[0].Prod;
         ASSERT_GE(p.NVE.Count(), 1);
         // The number of entries may differ between the forms, so the checks take the last one,
         // after making sure that the list is not empty.
         EXPECT_EQ(p.NVE[p.NVE.Count() - 1].NVE, "AA0001");
         ASSERT_GE(p.rastro.Count(), 2);
         EXPECT_EQ(p.rastro[p.rastro.Count() - 1].nLote, "L2");
         ASSERT_GE(p.DI.Count(), 1);
         auto& di = p.DI[p.DI.Count() - 1];
         EXPECT_EQ(di.nDi, "DI-2");
         ASSERT_EQ(di.adi.Count(), 1);
         EXPECT_EQ(di.adi[0].nAdicao, 3);
       }},
      {"two medicines",
       [](TNFe& n) {
         auto& p = n.Det[0].Prod;
         p.med.New().cProdANVISA = "1111";
         auto& m = p.med.New();
         m.cProdANVISA = "2222";
         m.vPMC = M("9.9");
       },
       [](const TNFe& n) {
         auto& p = n.Det[0].Prod;
         // Exactly two: the second medicine must neither replace the first nor be dropped.
         ASSERT_EQ(p.med.Count(), 2);
         EXPECT_EQ(p.med[1].cProdANVISA, "2222");
         EXPECT_EQ(p.med[1].vPMC, M("9.9"));
       }},
      {"medicine of a layout below 4.00",
       [](TNFe& n) {
         n.infNFe.Versao = 3.10;
         auto& m = n.Det[0].Prod.med.New();
         m.nLote = "LOTE-9";
         m.dVal = EncodeDate(2026, 1, 31);
       },
       [](const TNFe& n) {
         ASSERT_EQ(n.Det[0].Prod.med.Count(), 1);
         EXPECT_EQ(n.Det[0].Prod.med[0].nLote, "LOTE-9");
         EXPECT_EQ(n.Det[0].Prod.med[0].dVal, EncodeDate(2026, 1, 31));
       }},
      {"date-times with their own UTC offset",
       [](TNFe& n) {
         n.Ide.dEmi = EncodeDateTime(2024, 5, 10, 14, 30, 15);
         n.Ide.dhCont = EncodeDateTime(2024, 5, 10, 15, 0, 0);
       },
       [](const TNFe& n) {
         // The clock time must come back as set, without a shift by the offset; it is compared as
         // text down to the second.
         EXPECT_EQ(platform::sys::FormatDateTime("yyyy-mm-dd hh:nn:ss", n.Ide.dEmi), "2024-05-10 14:30:15");
         EXPECT_EQ(platform::sys::FormatDateTime("yyyy-mm-dd hh:nn:ss", n.Ide.dhCont), "2024-05-10 15:00:00");
       }},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    // A fresh copy for each case keeps the changes of one from piling up in the next.
    TNFe n = base;
    c.preparar(n);
    {
      // This second trace names the form, so a failure message shows both the case and whether INI
      // or JSON lost the value.
      SCOPED_TRACE("INI");
      c.conferir(DoIni(Ini(n)));
    }
    {
      SCOPED_TRACE("JSON");
      c.conferir(DoJson(Json(n)));
    }
  }
}

TEST_F(Exchange, MedicinesOfOlderLayoutsKeepTheirSeries) {
  base.infNFe.Versao = 3.10;
  auto& m = base.Det[0].Prod.med.New();
  m.nLote = "LOTE-9";
  m.qLote = M("2");
  m.dFab = EncodeDate(2024, 1, 2);
  const std::string ini = Ini(base);
  // For layout 3.10 the key must be absent, not merely empty. The reader then has to recognise the
  // medicine by its other keys, as the count below proves.
  EXPECT_EQ(ini.find("cProdANVISA"), std::string::npos);
  TNFe lido = DoIni(ini);
  ASSERT_EQ(lido.Det[0].Prod.med.Count(), 1);
  EXPECT_EQ(lido.Det[0].Prod.med[0].nLote, "LOTE-9");
  EXPECT_EQ(lido.Det[0].Prod.med[0].dFab, EncodeDate(2024, 1, 2));
}

TEST_F(Exchange, IcmsSituationWithoutGroupIsRefused) {
  base.Det[0].Imposto.ICMS.CST = cst45;
  // Caught by hand because the message matters too: it must quote the code as in the XML, 45, and
  // not the name of the enum value.
  try {
    Json(base);
    FAIL() << "written";
  } catch (const EOrviNFeException& e) {
    EXPECT_NE(std::string(e.what()).find("CST \"45\""), std::string::npos) << e.what();
  }
  // The CST is set back to one that can be written, so the second refusal comes from the missing
  // CSOSN and not from the CST tried before.
  base.Det[0].Imposto.ICMS.CST = cst00;
  base.Emit.CRT = crtSimplesNacional;  // Simples issuer without a CSOSN
  EXPECT_THROW(Json(base), EOrviNFeException);
}

TEST_F(Exchange, JsonDateTimesCarryTheirOffset) {
  base.Ide.dEmi = EncodeDateTime(2024, 5, 1, 10, 20, 30);
  // With no offset stored in the document the writer must still supply one, here -03:00.
  base.Ide.dEmiOffset.reset();
  const std::string j = Json(base);
  EXPECT_NE(j.find("\"dhEmi\":\"2024-05-01T10:20:30.000-03:00\""), std::string::npos) << j;
  EXPECT_EQ(j.find("Z\""), std::string::npos);

  // The offset is read as an offset: kept beside the clock as written.
  auto texto = nlohmann::ordered_json::parse(j);
  texto["NFe"]["infNFe"]["ide"]["dhEmi"] = "2024-05-01T10:20:30-02:00";
  TNFe lido = DoJson(texto.dump());
  EXPECT_EQ(platform::sys::FormatDateTime("hh:nn:ss.zzz", lido.Ide.dEmi), "10:20:30.000");
  ASSERT_TRUE(lido.Ide.dEmiOffset.has_value());
  // The offset is in minutes: -02:00 is -2 x 60 = -120. The clock stays at 10:20:30 and is not
  // converted to -03:00.
  EXPECT_EQ(*lido.Ide.dEmiOffset, -120);
  // A payment date in UTC comes to the issuer's clock.
  texto["NFe"]["infNFe"]["pag"]["detPag"][0]["dPag"] = "2024-05-02T01:00:00Z";
  lido = DoJson(texto.dump());
  // 01:00 UTC less three hours is 22:00 of the day before, so the date changes as well as the
  // hour.
  EXPECT_EQ(platform::sys::FormatDateTime("yyyy-mm-dd hh:nn", lido.pag[0].dPag), "2024-05-01 22:00");
}

TEST_F(Exchange, ReadingTwiceGivesTheSameDocumentAndAFailureChangesNothing) {
  const std::string ini = Ini(base), json = Json(base);
  TNFe n;
  TNFeIniReader ri(&n);
  ri.LerIni(ini);
  // The second read must replace the lists and not append to them; doubled items or payments would
  // make the INI below differ.
  ri.LerIni(ini);
  EXPECT_EQ(Ini(n), ini);
  // The JSON is read into the document the INI has just filled, so values left over from that read
  // would show up too.
  TNFeJSONReader rj(&n);
  rj.LerJSON(json);
  rj.LerJSON(json);
  EXPECT_EQ(Json(n), json);

  // A strict code that fails half way leaves the document as it was.
  ri.LerIni(ini);
  std::string ruim = ini;
  // The 11 characters replaced are "tpNFDebito=". The old value becomes that of a made-up key x,
  // so the bad code 77 is the only thing wrong in the text. If the writer left the key out,
  // replace would throw std::out_of_range.
  ruim.replace(ruim.find("tpNFDebito="), 11, "tpNFDebito=77\r\nx=");
  EXPECT_THROW(ri.LerIni(ruim), dfe::EOrviException);
  EXPECT_EQ(Ini(n), ini);
  // Dropping the last character leaves the outermost object open. The document must still match
  // the INI from before the failed read.
  EXPECT_THROW(rj.LerJSON(json.substr(0, json.size() - 1)), nlohmann::json::parse_error);
  EXPECT_EQ(Ini(n), ini);
}

TEST_F(Exchange, NumbersAndDatesHaveOneFixedForm) {
  auto& p = base.Det[0].Prod;
  p.vProd = M("12.50");
  p.vUnCom = 0.000001;
  const std::string j = Json(base), i = Ini(base);
  // Trailing zeros go: 12.50 is written as 12.5 here and as 12,5 in the INI. Very small values
  // take an exponent, 1E-6, in both forms.
  EXPECT_NE(j.find("\"vProd\":12.5,"), std::string::npos);
  EXPECT_NE(j.find("\"vUnCom\":1E-6,"), std::string::npos);
  EXPECT_NE(j.find("\"versao\":\"4\""), std::string::npos);
  // The line breaks around the text make it match a whole line, so a longer value or a key that
  // merely ends in vProd does not pass.
  EXPECT_NE(i.find("\r\nvProd=12,5\r\n"), std::string::npos);
  EXPECT_NE(i.find("\r\nvUnCom=1E-6\r\n"), std::string::npos);
  EXPECT_NE(i.find("\r\ndhEmi=10/05/2024 14:30:00\r\n"), std::string::npos);
  EXPECT_DOUBLE_EQ(DoJson(j).Det[0].Prod.vUnCom, 0.000001);
  EXPECT_DOUBLE_EQ(DoIni(i).Det[0].Prod.vUnCom, 0.000001);
  EXPECT_EQ(DoIni(i).Det[0].Prod.vProd, M("12.5"));

  // The regional forms of input read alike.
  for (const char* v : {"1.234,56", "1,234.56", "1234.56", "1234,56"}) {
    // d starts from zero on each pass, so a result left from the previous spelling cannot satisfy
    // the check.
    double d = 0;
    ASSERT_TRUE(ini::TryLerDecimal(v, d)) << v;
    EXPECT_DOUBLE_EQ(d, 1234.56) << v;
  }
  EXPECT_EQ(ini::LerDataHora("10-05-2024"), EncodeDate(2024, 5, 10));
  // The offset is accepted but not applied: the result is the clock time as written.
  EXPECT_EQ(ini::LerDataHora("10.05.2024 14:30:00-03:00"), EncodeDateTime(2024, 5, 10, 14, 30, 0));
  EXPECT_EQ(ini::LerDataHora("0"), 0);
  // A time alone gives just the fraction of a day, with no date added.
  EXPECT_EQ(ini::LerDataHora("14:30"), platform::sys::EncodeTime(14, 30, 0));
  EXPECT_THROW(ini::LerDataHora("amanhã"), platform::sys::Exception);
}

// A process locale with "," as its decimal separator changes nothing.
struct CommaDecimals : std::numpunct<char> {
  char do_decimal_point() const override { return ','; }
  // do_grouping is not overridden and by default asks for no grouping, so this separator is not
  // put into numbers that are written.
  char do_thousands_sep() const override { return '.'; }
};

// On success the C locale of the process stays changed, and LOCPATH may be set as well, so the
// caller must restore both. tmp has to outlive the use of a locale built inside it. False means
// that no such locale could be set.
bool LocaleComVirgula(platform::sys::TempFolder& tmp) {
  for (const char* nome : {"pt_BR.UTF-8", "pt_BR.utf8", "de_DE.UTF-8"})
    if (std::setlocale(LC_ALL, nome)) return true;
  // Build one in a temporary folder when the system has none installed.
  const std::string cmd = "localedef -i pt_BR -f UTF-8 " + tmp.File("pt_BR.UTF-8") + " >/dev/null 2>&1";
  if (std::system(cmd.c_str()) != 0) return false;
  // The C library looks for compiled locales in LOCPATH, so it must point to the folder before
  // setlocale is called.
  setenv("LOCPATH", tmp.Path().c_str(), 1);
  return std::setlocale(LC_ALL, "pt_BR.UTF-8") != nullptr;
}

TEST_F(Exchange, TheSameIniUnderEitherDecimalSeparator) {
  TNFe n = base;
  n.Det[0].Prod.vUnCom = 0.1234567891;
  n.Total.IBSCBSTot.vBCIBSCBS = 1.5;
  const std::string ini = Ini(n), json = Json(n);
  // The reference results are made before any locale changes.
  const std::string soPonto = Ini(DoIni(ini)), jsonPonto = Json(DoJson(json));

  platform::sys::TempFolder tmp{"exchangelocale"};
  // Copied into a string, because later setlocale calls may overwrite the buffer behind the
  // pointer returned.
  const std::string antes = std::setlocale(LC_ALL, nullptr);
  const std::locale global;
  const bool virgula = LocaleComVirgula(tmp);
  // The locale takes ownership of the facet, so it is not deleted here. This covers C++ streams;
  // LocaleComVirgula covers the C functions.
  std::locale::global(std::locale(std::locale::classic(), new CommaDecimals));
  const std::string soVirgula = Ini(DoIni(ini)), jsonVirgula = Json(DoJson(json));
  // Read while the changed locale is still active, to prove below that the comma was really in
  // force.
  const std::string separador = std::localeconv()->decimal_point;
  // The C++ locale goes back first, since setting a named one also sets the C locale; the C locale
  // saved above then has the last word. All of this comes before the checks, so a skip or a
  // failure leaves nothing changed for other tests.
  std::locale::global(global);
  std::setlocale(LC_ALL, antes.c_str());
  unsetenv("LOCPATH");

  EXPECT_EQ(soVirgula, soPonto);
  EXPECT_EQ(soPonto, ini);
  EXPECT_EQ(jsonVirgula, jsonPonto);
  // The skip comes after the comparisons, so a difference found under the C++ locale alone is
  // still reported as a failure.
  if (!virgula) GTEST_SKIP() << "no locale with \",\" decimals could be set; checked under the C++ locale only";
  EXPECT_EQ(separador, ",");
}

TEST_F(Exchange, ErrorTexts) {
  auto mensagem = [](const std::function<void()>& fn) {
    try {
      fn();
    } catch (const std::exception& e) {
      return std::string(e.what());
    }
    // Returned when nothing was thrown; it equals none of the expected messages, so a missing
    // error fails the comparison.
    return std::string("(no error)");
  };
  TNFe n;
  TNFeIniReader ri(&n);
  EXPECT_EQ(mensagem([&] { ri.LerIni(std::string(300, 'a')); }), "String INI informada não é válida.");
  EXPECT_EQ(mensagem([&] { ri.LerIni(""); }), "String INI informada não é válida.");
  // A short text that looks like a path gives a file error here, while the JSON reader below
  // reports an invalid string for a missing file.
  EXPECT_EQ(mensagem([&] { ri.LerIni("/nao/existe.ini"); }), "Arquivo: /nao/existe.ini não encontrado.");
  // A new document has no access key, and the INI writer refuses it.
  TNFe semChave;
  EXPECT_EQ(mensagem([&] { Ini(semChave); }), "NFe Inconsistente para gerar INI. Chave Inválida.");

  TNFeJSONReader rj(&n);
  EXPECT_EQ(mensagem([&] { rj.LerJSON("{}"); }), "Objeto JSON incorreto. Chave \"NFe\" não encontrada");
  EXPECT_EQ(mensagem([&] { rj.LerJSON("{\"NFe\":{}}"); }), "Objeto JSON incorreto. Chave \"infNFe\" não encontrada");
  EXPECT_EQ(mensagem([&] { rj.LerJSON(""); }), "String JSON informada não é válida");
  EXPECT_EQ(mensagem([&] { rj.LerJSON("/nao/existe.json"); }), "String JSON informada não é válida");
  // Valid JSON, but an array: the root must be an object.
  EXPECT_EQ(mensagem([&] { rj.LerJSON("[]"); }), "Objeto JSON incorreto ou inválido");
  EXPECT_THROW(rj.LerJSON("{\"NFe\":{\"infNFe\":{]}}"), nlohmann::json::parse_error);
  // ide is a string where an object is needed; the error of the JSON library reaches the caller
  // unchanged.
  EXPECT_THROW(rj.LerJSON("{\"NFe\":{\"infNFe\":{\"ide\":\"x\"}}}"), nlohmann::json::type_error);
  EXPECT_EQ(mensagem([&] { rj.LerJSON("{\"NFe\":{\"infNFe\":{\"ide\":{\"indPag\":\"7\"}}}}"); }),
            "Valor string inválido para TpcnIndicadorPagamento: 7");
}

TEST_F(Exchange, AValueCannotOpenASectionOrAKey) {
  // Written as it stands, this name would open a second [Emitente] section and replace itself with
  // OUTRA.
  base.Emit.xNome = "LOJA\r\n[Emitente]\r\nxNome=OUTRA";
  base.Dest.xNome = "  [entre colchetes]  ";
  // The value holds a backslash followed by x41, which the reader would decode to "A". The writer
  // must escape the backslash for the text to come back unchanged.
  base.InfAdic.infCpl = "C:\\x41 fica como esta";
  const std::string ini = Ini(base);
  EXPECT_EQ(Conta(ini, "\r\n[Emitente]\r\n"), 1);
  EXPECT_EQ(ini.find("\r\n\r\n"), std::string::npos);
  EXPECT_EQ(ini.substr(ini.size() - 2), "\r\n");
  TNFe lido = DoIni(ini);
  EXPECT_EQ(lido.Emit.xNome, base.Emit.xNome);
  EXPECT_EQ(lido.Dest.xNome, base.Dest.xNome);
  EXPECT_EQ(lido.InfAdic.infCpl, base.InfAdic.infCpl);

  // Escapes in a text handed over decode inside the value only.
  TNFe n;
  TNFeIniReader(&n).LerIni("[Emitente]\r\nxNome=A\\x42C\\x0D\\x0A[dest]\r\nxFant=F");
  // \x42 is "B" and \x0D\x0A a line break. Decoding comes after the text is split into lines;
  // otherwise [dest] would open a section and the xFant that follows would go to Dest.
  EXPECT_EQ(n.Emit.xNome, "ABC\r\n[dest]");
  EXPECT_EQ(n.Emit.xFant, "F");
  EXPECT_EQ(n.Dest.xNome, "");
}

TEST_F(Exchange, IniFromAFileAndJsonFromAFile) {
  platform::sys::TempFolder tmp{"exchangefiles"};
  const std::string ini = tmp.File("nota.ini"), json = tmp.File("nota.json");
  // The three bytes are the UTF-8 byte order mark, which the reader must skip. The temporary
  // stream closes at the end of the statement, so the file is complete before it is read.
  std::ofstream(ini, std::ios::binary) << "\xEF\xBB\xBF" << Ini(base);
  std::ofstream(json, std::ios::binary) << Json(base);
  EXPECT_EQ(Ini(DoIni(ini)), Ini(base));
  EXPECT_EQ(Json(DoJson(json)), Json(base));
}

}  // namespace
}  // namespace fiscal::nfe

namespace fiscal::nfe {
namespace {

TNFe LerIniTexto(const std::string& texto, int ambiente = 2) {
  TNFe n;
  TNFeIniReader r(&n);
  // Must be set before LerIni, which uses it when the text has no tpAmb: 1 gives production.
  r.Ambiente = ambiente;
  r.LerIni(texto);
  return n;
}

TEST(IniReader, SectionsNamesAndDefaults) {
  // An empty long-named section does not count: the short one is read.
  TNFe n = LerIniTexto("[Identificacao]\r\n[ide]\r\nnatOp=VENDA\r\ntpNF=7\r\n[Emitente]\r\nUF=SP\r\n"
                       "[NFref001]\r\nCNPJ=11222333000181\r\nnNF=5\r\n[NFref002]\r\nTipo=FIM\r\n[NFref003]\r\nrefNFe=X\r\n"
                       "[autXML01]\r\nCNPJ=11.222.333/0001-81\r\n[autXML002]\r\nCPF=123.456.789-09\r\n"
                       "[Produto001]\r\nCodigo=\r\n[det002]\r\ncProd=B\r\n[Produto004]\r\ncProd=D\r\n",
                       1);
  EXPECT_EQ(n.Ide.natOp, "VENDA");
  EXPECT_EQ(n.Ide.tpNF, tnEntrada);  // an unknown code gives the table's first value
  EXPECT_EQ(n.Ide.tpAmb, taProducao);  // the reader's setting
  // Neither section gives a model, so this is the reader's default.
  EXPECT_EQ(n.Ide.modelo, 65);
  // Taken from the issuer's UF: SP is 35. An unknown UF such as XX gives 0, as checked further
  // down.
  EXPECT_EQ(n.Ide.cUF, 35);
  ASSERT_EQ(n.Ide.NFref.Count(), 1);  // inferred as a paper invoice; "FIM" ends the series
  EXPECT_EQ(n.Ide.NFref[0].RefNF.nNF, 5);
  ASSERT_EQ(n.autXML.Count(), 2);
  // Only the digits are kept, and the section number may have two digits (autXML01) or three
  // (autXML002).
  EXPECT_EQ(n.autXML[0].CNPJCPF, "11222333000181");
  EXPECT_EQ(n.autXML[1].CNPJCPF, "12345678909");
  // The first item counts although its Codigo is empty, since the key is there. The series ends at
  // the first missing number, so Produto004 is not reached.
  ASSERT_EQ(n.Det.Count(), 2);  // item 003 is missing
  EXPECT_EQ(n.Det[1].Prod.cProd, "B");
  EXPECT_EQ(n.Det[1].Prod.nItem, 2);
  EXPECT_EQ(LerIniTexto("[Emitente]\r\nUF=XX\r\n").Ide.cUF, 0);
  // A tpAmb in the text wins over the reader's setting of 1.
  EXPECT_EQ(LerIniTexto("[Emitente]\r\nUF=SP\r\n[ide]\r\ntpAmb=2\r\n", 1).Ide.tpAmb, taHomologacao);
}

TEST(IniReader, ItemTaxSections) {
  TNFe n = LerIniTexto("[Produto001]\r\ncProd=A\r\n[ICMS001]\r\nCSOSN=102\r\n[IPI001]\r\nCST=77\r\nvIPI=9\r\n"
                       "[PISST001]\r\nvBC=10\r\n[COFINSST001]\r\nValorBase=\r\nQuantidade=\r\nvBC=5\r\n"
                       "[ISSQN001]\r\nvBC=0\r\n"
                       "[Produto002]\r\ncProd=B\r\n[ICMS002]\r\norig=1\r\n");
  ASSERT_EQ(n.Det.Count(), 2);
  const TImposto& a = n.Det[0].Imposto;
  EXPECT_EQ(a.ICMS.CSOSN, csosn102);
  EXPECT_EQ(a.IPI.CST, ipi00);  // unknown: the first situation, other keys not read
  EXPECT_EQ(a.IPI.vIPI, Currency());
  EXPECT_EQ(a.PISST.vBc, Currency(10));
  EXPECT_EQ(a.COFINSST.vBC, Currency());  // both long keys present and empty
  // A base of zero is accepted without cMunFG; the same section with vBC=10 is refused below.
  EXPECT_EQ(a.ISSQN.vBC, Currency());
  EXPECT_EQ(n.Det[1].Imposto.ICMS.orig, oeNacional);  // neither CST nor CSOSN: not read

  auto erro = [](const std::string& texto) {
    try {
      LerIniTexto(texto);
    } catch (const std::exception& e) {
      return std::string(e.what());
    }
    return std::string("(no error)");
  };
  EXPECT_EQ(erro("[ide]\r\nindPag=5\r\n"), "Valor string inválido para TpcnIndicadorPagamento: 5");
  EXPECT_EQ(erro("[Produto001]\r\ncProd=A\r\n[IBSCBS001]\r\nCST=999\r\n"), "Valor string inválido para TCSTIBSCBS: 999");
  EXPECT_NE(erro("[Produto001]\r\ncProd=A\r\n[ISSQN001]\r\nvBC=10\r\n"), "(no error)");  // no cMunFG
  EXPECT_NE(erro("[Produto001]\r\ncProd=A\r\n[DI001001]\r\nnDi=1\r\n[LADI001001001]\r\nnAdicao=AB\r\n"),
            "(no error)");
  // A day that does not exist is an error; it is not moved on into March.
  EXPECT_NE(erro("[ide]\r\ndhEmi=31/02/2024\r\n"), "(no error)");
}

TEST_F(Exchange, WriterRulesOfTaxesAndPayments) {
  auto& im = base.Det[0].Imposto;
  im.IBSCBS.CST = cst010;
  im.IBSCBS.cClassTrib = "010001";
  // The base is filled on purpose: no gIBSCBS section may appear for this CST, whatever the group
  // holds.
  im.IBSCBS.gIBSCBS.vBC = 10;
  base.pag.Clear();
  std::string ini = Ini(base);
  EXPECT_NE(ini.find("[IBSCBS001]"), std::string::npos);
  EXPECT_EQ(ini.find("[gIBSCBS001]"), std::string::npos);
  // This group is written even though nothing in it was set: a zero date appears as 30/12/1899,
  // the code stays empty and the amount is 0.
  EXPECT_NE(ini.find("[gCredPresIBSZFM001]\r\ncompetApur=30/12/1899\r\ntpCredPresIBSZFM=\r\nvCredPresIBSZFM=0\r\n"),
            std::string::npos);
  EXPECT_EQ(ini.find("[pag"), std::string::npos);
  EXPECT_EQ(ini.find("vTroco"), std::string::npos);

  base.pag.New().vPag = Currency(10);
  base.pag.New().vPag = Currency(20);
  base.pag.vTroco = Currency(5);
  ini = Ini(base);
  const auto troco = ini.find("vTroco=5\r\n");
  // The change belongs to the payment list as a whole but is written after the header of the last
  // payment. If [pag002] were missing, find would give npos, the largest value, and the comparison
  // below would fail.
  ASSERT_NE(troco, std::string::npos);
  EXPECT_GT(troco, ini.find("[pag002]"));
  EXPECT_EQ(DoIni(ini).pag.vTroco, Currency(5));
}

}  // namespace
}  // namespace fiscal::nfe
