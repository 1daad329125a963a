// The NF-e writer: golden documents, the access key it sets, and the rules
// of the groups that the golden documents do not show.
#include <fiscal/nfe/nfexmlwriter.h>

#include <fiscal/dfe/dfeutil.h>
#include <fiscal/dfe/fusohorario.h>
#include <platform/xml/document.h>

#include "golden.h"
#include "nfexmlwriter_docs.h"
#include "writerfixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace fiscal::nfe {
namespace {

using namespace testing;
using platform::xml::Document;
using platform::xml::Node;

// One golden file with the function that fills its document and the CSRT id to write it with; the
// token is the same for all rows.
struct GoldenCase {
  const char* file;
  void (*make)(TNFe&);
  int idCSRT;
};

// A new TNFe is filled for each row because the writer stores results in the document it writes,
// such as the access key, and they must not reach the next golden file.
TEST_F(NFeWriterTest, GoldenDocuments) {
  const GoldenCase cases[] = {
      {"nfce01.xml", makeNFCe01, 1},
      {"nfe_icms01.xml", makeNFeIcms01, 0},
      {"nfe_simples01.xml", makeNFeSimples01, 0},
      {"nfe_transp01.xml", makeNFeTransp01, 2},
      {"nfe_ibscbs01.xml", makeNFeIbsCbs01, 0},
  };
  for (const GoldenCase& c : cases) {
    SCOPED_TRACE(c.file);
    TNFe nfe;
    c.make(nfe);
    // The id and the token are fixture members, so they keep the values of the previous row unless
    // they are set again before the write.
    idCSRT = c.idCSRT;
    csrt = kToken;
    ExpectGolden(c.file, Indented(nfe));
  }
}

TEST_F(NFeWriterTest, NFCeKeyCashAndChange) {
  TNFe nfe;
  makeNFCe01(nfe);
  idCSRT = 1;
  csrt = kToken;
  Document d = Write(nfe);
  // The key reads 35 (state), 2405 (year and month), 11222333000181 (CNPJ), 65 (model), 001
  // (series), 000000123 (number), 1 (emission type), 12345678 (code) and 8 (check digit). With
  // weights 2 to 9 from the right the first 43 digits add up to 498; 498 mod 11 is 3, and 11 - 3
  // gives 8.
  EXPECT_EQ(nfe.infNFe.ID, "NFe35240511222333000181650010000001231123456788");
  EXPECT_EQ(nfe.Ide.cDV, 8);
  EXPECT_EQ(d.root().child("infNFe").attributeOr("Id"), nfe.infNFe.ID);
  Node pag = d.root().findFirst("pag");
  std::vector<std::string> names;
  for (Node n : pag.children()) names.push_back(n.localName());
  // Comparing the whole list of names fixes both the order and the absence of further children:
  // the change comes once, after the payments, as a direct child of pag.
  EXPECT_EQ(names, (std::vector<std::string>{"detPag", "vTroco"}));
  EXPECT_EQ(pag.findFirst("tPag").text(), "01");
  EXPECT_EQ(pag.findFirst("vPag").text(), "50.00");
  EXPECT_EQ(pag.child("vTroco").text(), "10.00");
  EXPECT_FALSE(Has(d, "dest"));
  // The hash is made from the token and the access key together, so changing a field that is part
  // of the key changes this expected value too.
  EXPECT_EQ(Text(d, "hashCSRT"), "wShSQLFNAWt66Vmd5fW1rrBwUuE=");
  // The id is padded to two digits, so 1 is written as 01.
  EXPECT_EQ(Text(d, "idCSRT"), "01");
  EXPECT_EQ(Text(d, "xProd"), "NOTA FISCAL EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL");
  // A date-time value carries no zone of its own; the -03:00 comes from the time zone settings in
  // force during the write.
  EXPECT_EQ(Text(d, "dhEmi"), "2024-05-10T14:30:00-03:00");
  // With a start position of 0, rfind can match only at the very beginning, which makes this a
  // starts-with check: nothing may come before the XML declaration.
  EXPECT_EQ(xml.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>", 0), 0u);
}

// A cNF of zero asks the writer to draw a code. The code has to be stored in the document, since
// the key contains it and a later write must arrive at the same key.
TEST_F(NFeWriterTest, DrawnCodeIsStoredAndKeyIsValid) {
  TNFe nfe;
  makeNFCe01(nfe);
  nfe.Ide.cNF = 0;
  Write(nfe);
  EXPECT_NE(nfe.Ide.cNF, 0);
  EXPECT_NE(nfe.Ide.cNF, nfe.Ide.nNF);
  // The drawn code has to pass the same check that a code given by the caller would have to pass,
  // besides being different from the document number.
  EXPECT_TRUE(dfe::CodigoDFePermitido(nfe.Ide.cNF, nfe.Ide.nNF, 8));
  EXPECT_TRUE(dfe::ValidarChave(nfe.infNFe.ID));
  EXPECT_EQ(nfe.Ide.cDV, dfe::ExtrairDigitoChaveAcesso(nfe.infNFe.ID));
  // This has to be a copy, because the next write sets infNFe.ID again.
  std::string first = nfe.infNFe.ID;
  Write(nfe);
  EXPECT_EQ(nfe.infNFe.ID, first);  // a second run keeps the drawn code
}

// The document has no items and no totals, so what appears under total is what the writer puts
// there without being given a value.
TEST_F(NFeWriterTest, AllZeroICMSTotWritesOnlyRequired) {
  TNFe nfe;
  makeIde(nfe, 55, 1);
  makeEmit(nfe);
  makeDest(nfe);
  Document d = Write(nfe);
  Node tot = d.root().findFirst("ICMSTot");
  std::vector<std::string> names;
  for (Node n : tot.children()) {
    names.push_back(n.localName());
    EXPECT_EQ(n.text(), "0.00") << n.localName();
  }
  // The schema defines ICMSTot as a sequence, so the order counts as much as the names. These 19
  // elements are written even at zero; an optional one such as vFCPUFDest stays out.
  EXPECT_EQ(names, (std::vector<std::string>{"vBC", "vICMS", "vICMSDeson", "vFCP", "vBCST", "vST", "vFCPST",
                                             "vFCPSTRet", "vProd", "vFrete", "vSeg", "vDesc", "vII", "vIPI",
                                             "vIPIDevol", "vPIS", "vCOFINS", "vOutro", "vNF"}));
  Node total = d.root().findFirst("total");
  EXPECT_EQ(total.children().size(), 1u);  // no ISSQNtot, retTrib, IBSCBSTot, vNFTot
  // A freight mode that was not set still gives a transp group with mode 0, whereas an empty
  // billing group is left out completely.
  EXPECT_EQ(d.root().findFirst("transp").innerXml(), "<modFrete>0</modFrete>");
  EXPECT_TRUE(d.root().findFirst("cobr").isNull());
  EXPECT_EQ(d.root().findFirst("pag").children().size(), 0u);
}

// taSomenteSeAssinada and taSomenteParaNaoAssinada are tried in both states and give opposite
// results. taSempre and taNunca are each tried in the state that speaks against them: unsigned for
// the first, signed for the second.
TEST_F(NFeWriterTest, SignatureElementByOption) {
  struct Case { dfe::TOrviTagAssinatura opcao; bool assinada; bool expected; };
  const Case cases[] = {{dfe::taSomenteSeAssinada, false, false}, {dfe::taSomenteSeAssinada, true, true},
                        {dfe::taSempre, false, true}, {dfe::taNunca, true, false},
                        {dfe::taSomenteParaNaoAssinada, false, true}, {dfe::taSomenteParaNaoAssinada, true, false}};
  for (const Case& c : cases) {
    TNFe nfe;
    makeNFCe01(nfe);
    if (c.assinada) {
      // In these rows a signed document is one with all three values filled: digest, signature
      // value and certificate.
      nfe.signature.DigestValue = "ZGlnZXN0";
      nfe.signature.SignatureValue = "c2ln";
      nfe.signature.X509Certificate = "Y2VydA==";
    }
    TNFeXmlWriter w(nfe);
    w.Opcoes().GerarTagAssinatura = c.opcao;
    Document d = Write(nfe, &w);
    Node sig = d.root().child("Signature");
    // Comparing presence with the expected flag lets one assertion cover both outcomes; the option
    // is printed as a number because the enum has no text form here.
    EXPECT_EQ(!sig.isNull(), c.expected) << int(c.opcao) << " " << c.assinada;
    if (!sig.isNull()) {
      // The reference has to point at the Id of infNFe, which is known only after the write has
      // set the key. That is why the expected value is built here and not in the table.
      EXPECT_EQ(sig.findFirst("Reference").attributeOr("URI"), "#" + nfe.infNFe.ID);
      // The signature follows infNFeSupl directly, as the schema order asks: infNFe, infNFeSupl,
      // Signature.
      EXPECT_EQ(sig.previousSibling().localName(), "infNFeSupl");
    }
  }
}

TEST_F(NFeWriterTest, QrCodeOlderVersionIsCData) {
  TNFe nfe;
  makeNFCe01(nfe);
  nfe.infNFeSupl.qrCode = "https://www.homologacao.nfce.fazenda.sp.gov.br/qrcode?chNFe=1&nVersao=100&tpAmb=2";
  Write(nfe);
  // The check reads the raw text, since a parsed document gives the same string for a CDATA
  // section and for escaped ampersands.
  EXPECT_NE(xml.find("<qrCode><![CDATA[https://"), std::string::npos) << xml;
}

// Two separate rules share one document: an issuer known by CPF, and a recipient abroad without
// any tax number.
TEST_F(NFeWriterTest, ForeignRecipientAndCpfIssuer) {
  TNFe nfe;
  makeIde(nfe, 55, 9);
  makeEmit(nfe);
  nfe.Emit.CNPJCPF = "123.456.789-09";
  makeDest(nfe);
  nfe.Dest.CNPJCPF.clear();
  nfe.Dest.EnderDest.cPais = 249;
  nfe.Dest.EnderDest.xPais = "ESTADOS UNIDOS";
  Document d = Write(nfe);
  // The issuer field starts at position 9, after NFe (3), the state (2) and the year and month
  // (4), and is 14 digits wide. A CPF has 11 digits, so three zeros are put in front.
  EXPECT_EQ(nfe.infNFe.ID.substr(9, 14), "00012345678909");
  EXPECT_EQ(d.root().findFirst("emit").child("CPF").text(), "12345678909");
  Node dest = d.root().findFirst("dest");
  // The element must be there even though it is empty. Its empty text alone would not show that,
  // so its presence is checked first.
  EXPECT_FALSE(dest.child("idEstrangeiro").isNull());
  EXPECT_EQ(dest.child("idEstrangeiro").text(), "");
  // For a country other than Brazil the address gets the fixed foreign values: city code 9999999,
  // city EXTERIOR and state EX.
  EXPECT_EQ(dest.findFirst("cMun").text(), "9999999");
  EXPECT_EQ(dest.findFirst("xMun").text(), "EXTERIOR");
  EXPECT_EQ(dest.findFirst("UF").text(), "EX");
  // In the homologation environment this fixed phrase takes the place of the recipient's name.
  EXPECT_EQ(dest.child("xNome").text(), "NF-E EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL");
}

TEST_F(NFeWriterTest, ProductBarcodeRules) {
  struct Case { int y, m, d; const char* cEAN; const char* expected; const char* alert; };
  // The issue date decides about an empty code: from 2 December 2018 it becomes SEM GTIN, one day
  // earlier it stays empty. For 7891000315508 the weighted sum is 22 + 3 * 17 = 73, so the check
  // digit would be 7 and the 8 raises the alert. 78910 fails by its length of five.
  const Case cases[] = {
      {2018, 12, 2, "", "SEM GTIN", nullptr},
      {2018, 12, 1, "", "", nullptr},
      {2024, 5, 10, "7891000315508", "7891000315508", "I03 cEAN Código GTIN inválido."},
      {2024, 5, 10, "78910", "78910", "I03 cEAN Código GTIN inválido, o código GTIN deve ter 8, 12, 13 ou 14 caracteres."},
  };
  for (const Case& c : cases) {
    TNFe nfe;
    makeIde(nfe, 55, 5);
    nfe.Ide.dEmi = platform::sys::EncodeDateTime(c.y, c.m, c.d, 10, 0, 0);
    makeEmit(nfe);
    makeDest(nfe);
    makeItem(nfe, "ITEM", "1", 1, "1").Prod.cEAN = c.cEAN;
    Document d = Write(nfe);
    // A code that raises an alert is still written as it was given; the writer reports it and does
    // not drop or replace it.
    EXPECT_EQ(Text(d, "cEAN"), c.expected);
    // The value written is also stored in the item, so after the write the document holds SEM GTIN
    // where it held an empty string.
    EXPECT_EQ(nfe.Det[0].Prod.cEAN, c.expected);
    // A null alert means that the row makes no statement about alerts, not that there must be
    // none.
    if (c.alert) {
      EXPECT_TRUE(HasAlert(c.alert)) << c.alert;
    }
  }
}

// Each list gets one entry more than its limit: 9 for 8, 5 for 4 and 121 for 120. The writer
// reports the excess but cuts nothing, so the caller has to look at the alerts to notice it.
TEST_F(NFeWriterTest, ListLimitsWriteEveryEntryWithOneAlert) {
  TNFe nfe;
  makeIde(nfe, 55, 5);
  makeEmit(nfe);
  makeDest(nfe);
  auto& item = makeItem(nfe, "ITEM", "1", 1, "1");
  for (int i = 0; i < 9; ++i) item.Prod.NVE.New().NVE = "AA000" + std::to_string(i);
  for (int i = 0; i < 5; ++i) {
    auto& c = item.Prod.CredPresumido.New();
    c.cCredPresumido = "SP000001";
  }
  // The instalments carry only a value, which is also why the alert for the empty due date Y09 is
  // expected below.
  for (int i = 0; i < 121; ++i) nfe.Cobr.Dup.New().vDup = Money("1");
  Document d = Write(nfe);
  EXPECT_EQ(d.root().findAll("NVE").size(), 9u);
  EXPECT_EQ(d.root().findAll("gCred").size(), 5u);
  EXPECT_EQ(d.root().findAll("dup").size(), 121u);
  EXPECT_TRUE(HasAlert("I05a NVE Número de ocorrências maior que o máximo permitido - Máximo 8"));
  EXPECT_TRUE(HasAlert("I05g gCred Número de ocorrências maior que o máximo permitido - Máximo 4"));
  EXPECT_TRUE(HasAlert("Y07 dup Número de ocorrências maior que o máximo permitido - Máximo 120"));
  EXPECT_TRUE(HasAlert("Y09 dVenc Nenhum valor informado"));
}

// One ICMS item under a given CST/CRT: the child group and its elements.
struct IcmsCase {
  const char* name;
  TpcnCRT crt;
  // Both codes are kept in a row, as the tax regime and the CST together decide which one is used:
  // the MEI row has cst00 and csosn102 and is written by its CSOSN.
  TCSTIcms cst;
  TCSOSNIcms csosn;
  // May be null when the row needs nothing beyond the codes and the default modBC.
  void (*fill)(TICMS&);
  const char* group;
  // The complete inner XML of the group, so that an extra, missing or reordered element fails the
  // row.
  const char* inner;
};

class IcmsGroups : public NFeWriterTest, public ::testing::WithParamInterface<IcmsCase> {};

TEST_P(IcmsGroups, ChildAndFields) {
  const IcmsCase& c = GetParam();
  TNFe nfe;
  makeIde(nfe, 55, 5);
  makeEmit(nfe, c.crt);
  makeDest(nfe);
  TICMS& icms = makeItem(nfe, "ITEM", "1", 1, "1").Imposto.ICMS;
  icms.CST = c.cst;
  icms.CSOSN = c.csosn;
  // Set before fill runs, so that a row can override it, as the CST 51 row does with dbiNenhum.
  // Left as it is, it is written as modBC 3.
  icms.modBC = dbiValorOperacao;
  if (c.fill) c.fill(icms);
  Document d = Write(nfe);
  // The name of the group under ICMS depends on the code, so the group is taken by its position
  // and its name is then compared.
  Node group = d.root().findFirst("ICMS").firstChild();
  EXPECT_EQ(group.localName(), c.group);
  EXPECT_EQ(group.innerXml(), c.inner);
}

// The rows separate fields written at zero from those left out. CST 60 without values is reduced
// to orig and CST, while CST 20 keeps pRedBC at zero. A vBCFCP without a rate brings no FCP fields
// into CST 00. CST 53 uses its CST group even for a Simples issuer, and a deferral of 100 percent
// leaves only the quantity and pDif after the codes.
INSTANTIATE_TEST_SUITE_P(
    Table, IcmsGroups,
    ::testing::Values(
        IcmsCase{"Cst60Bare", crtRegimeNormal, cst60, csosnVazio, nullptr, "ICMS60", "<orig>0</orig><CST>60</CST>"},
        IcmsCase{"Cst00NoVbcFcp", crtRegimeNormal, cst00, csosnVazio, [](TICMS& i) { i.vBCFCP = Money("10"); },
                 "ICMS00", "<orig>0</orig><CST>00</CST><modBC>3</modBC><vBC>0.00</vBC><pICMS>0.0000</pICMS><vICMS>0.00</vICMS>"},
        IcmsCase{"Cst51InSaoPauloNoModBC", crtRegimeNormal, cst51, csosnVazio, [](TICMS& i) { i.modBC = dbiNenhum; },
                 "ICMS51", "<orig>0</orig><CST>51</CST><pRedBC>0.0000</pRedBC><vBC>0.00</vBC><pICMS>0.0000</pICMS>"
                 "<vICMSOp>0.00</vICMSOp><pDif>0.0000</pDif><vICMSDif>0.00</vICMSDif><vICMS>0.00</vICMS>"},
        IcmsCase{"Cst20KeepsRedBC", crtRegimeNormal, cst20, csosnVazio, nullptr, "ICMS20",
                 "<orig>0</orig><CST>20</CST><modBC>3</modBC><pRedBC>0.0000</pRedBC><vBC>0.00</vBC><pICMS>0.0000</pICMS><vICMS>0.00</vICMS>"},
        IcmsCase{"Mono53Pdif100", crtSimplesNacional, cst53, csosnVazio,
                 [](TICMS& i) { i.qBCMono = Money("10"); i.pDif = Money("100"); }, "ICMS53",
                 "<orig>0</orig><CST>53</CST><qBCMono>10.0000</qBCMono><pDif>100.00</pDif>"},
        IcmsCase{"Mono15NoQuantityNoReduction", crtRegimeNormal, cst15, csosnVazio,
                 [](TICMS& i) { i.pRedAdRem = Money("5"); }, "ICMS15",
                 "<orig>0</orig><CST>15</CST><qBCMono>0.0000</qBCMono><adRemICMS>0.0000</adRemICMS><vICMSMono>0.00</vICMSMono>"
                 "<qBCMonoReten>0.0000</qBCMonoReten><adRemICMSReten>0.0000</adRemICMSReten><vICMSMonoReten>0.00</vICMSMonoReten>"},
        IcmsCase{"Cst45NoSuffix", crtRegimeNormal, cst45, csosnVazio, nullptr, "ICMS", "<orig>0</orig><CST>45</CST>"},
        IcmsCase{"MeiIsSimples", crtMEI, cst00, csosn102, nullptr, "ICMSSN102", "<orig>0</orig><CSOSN>102</CSOSN>"},
        IcmsCase{"CsosnVazio", crtSimplesNacional, cstVazio, csosnVazio, nullptr, "ICMSSN", "<orig>0</orig><CSOSN/>"},
        IcmsCase{"Part10Unset", crtRegimeNormal, cstPart10, csosnVazio, nullptr, "ICMSPart",
                 "<orig>0</orig><CST>10</CST><modBC>3</modBC><vBC>0.00</vBC><pICMS>0.0000</pICMS><vICMS>0.00</vICMS>"
                 "<modBCST>0</modBCST><vBCST>0.00</vBCST><pICMSST>0.0000</pICMSST><vICMSST>0.00</vICMSST>"
                 "<pBCOp>0.0000</pBCOp><UFST/>"}),
    [](const auto& info) { return std::string(info.param.name); });

// The counterpart of the CST 51 row in the table, which is written for São Paulo with all its
// values at zero. For state 43 the zeros are left out, and only modBC and the pDif of 100 follow
// the codes.
TEST_F(NFeWriterTest, Cst51OutsideRjSpPrOnlyNonZero) {
  TNFe nfe;
  makeIde(nfe, 55, 5);
  nfe.Ide.cUF = 43;
  makeEmit(nfe);
  makeDest(nfe);
  TICMS& icms = makeItem(nfe, "ITEM", "1", 1, "1").Imposto.ICMS;
  icms.CST = cst51;
  icms.modBC = dbiValorOperacao;
  icms.pDif = Money("100");
  Document d = Write(nfe);
  EXPECT_EQ(d.root().findFirst("ICMS51").innerXml(),
            "<orig>0</orig><CST>51</CST><modBC>3</modBC><pDif>100.0000</pDif>");
}

// Without these options a bare CST 60 item gives only orig and CST, as the table shows. Option 938
// forces the four retained ST fields and option 906 the four fields of the effective tax, all at
// zero.
TEST_F(NFeWriterTest, ForcedTags938And906) {
  TNFe nfe;
  makeIde(nfe, 55, 5);
  nfe.Ide.indFinal = cfConsumidorFinal;
  makeEmit(nfe);
  makeDest(nfe);
  makeItem(nfe, "ITEM", "1", 1, "1").Imposto.ICMS.CST = cst60;
  TNFeXmlWriter w(nfe);
  w.Opcoes().ForcarGerarTagRejeicao938 = fgtSempre;
  w.Opcoes().ForcarGerarTagRejeicao906 = fgtSomenteHomologacao;
  Document d = Write(nfe, &w);
  EXPECT_EQ(d.root().findFirst("ICMS60").innerXml(),
            "<orig>0</orig><CST>60</CST><vBCSTRet>0.00</vBCSTRet><pST>0.0000</pST><vICMSSubstituto>0.00</vICMSSubstituto>"
            "<vICMSSTRet>0.00</vICMSSTRet><pRedBCEfet>0.0000</pRedBCEfet><vBCEfet>0.00</vBCEfet>"
            "<pICMSEfet>0.0000</pICMSEfet><vICMSEfet>0.00</vICMSEfet>");
  // Option 906 is set for homologation only, so with the same writer and item a change of the
  // environment is enough to make its fields disappear.
  nfe.Ide.tpAmb = taProducao;
  d = Write(nfe, &w);
  EXPECT_TRUE(d.root().findFirst("pRedBCEfet").isNull());
}

TEST_F(NFeWriterTest, OtherTaxRules) {
  TNFe nfe;
  makeNFCe01(nfe);
  auto& item = nfe.Det[0];
  item.Imposto.IPI.vIPI = Money("5");
  item.Imposto.PIS.CST = pis01;
  Document d = Write(nfe);
  EXPECT_TRUE(d.root().findFirst("IPI").isNull());  // never on an NFC-e
  EXPECT_TRUE(d.root().findFirst("PIS").isNull());  // CST 01 with zeros on an NFC-e

  // The second document is a model 55 NF-e, where the IPI that the NFC-e above leaves out is
  // written.
  TNFe nf;
  makeIde(nf, 55, 5);
  makeEmit(nf);
  makeDest(nf);
  auto& a = makeItem(nf, "ITEM", "1", 1, "1");
  // A CFOP that starts with 3 marks an import, and that brings out the II group with its four
  // elements although no import tax was set.
  a.Prod.CFOP = "3102";
  a.Imposto.IPI.vIPI = Money("5");
  a.Imposto.PIS.CST = pis49;
  // Both ways of calculating are filled on purpose. The quantity wins: qBCProd is written, vBC is
  // left out, and an alert says that the two exclude each other.
  a.Imposto.PIS.vBC = Money("100");
  a.Imposto.PIS.qBCProd = Money("10");
  a.Imposto.PISST.vPIS = Money("3");
  d = Write(nf);
  // An empty cEnq gets the default 999, and the writer stores it in the item as well as in the
  // XML.
  EXPECT_EQ(nf.Det[0].Imposto.IPI.cEnq, "999");
  EXPECT_EQ(Text(d, "cEnq"), "999");
  EXPECT_EQ(d.root().findFirst("II").children().size(), 4u);
  EXPECT_FALSE(d.root().findFirst("PISOutr").child("qBCProd").isNull());
  EXPECT_TRUE(d.root().findFirst("PISOutr").child("vBC").isNull());
  EXPECT_TRUE(HasAlert("Q05 PISOutr As TAG <vBC> e <pPIS> não podem ser informadas em conjunto com as TAG <qBCProd> e <vAliqProd>"));
  // A PISST with a value but neither base nor quantity is not written.
  EXPECT_TRUE(d.root().findFirst("PISST").isNull());
}

// Filling the ISSQN data is what turns the item into a service: ISSQN then takes the place of
// ICMS, while IPI, PIS and COFINS stay.
TEST_F(NFeWriterTest, ServiceItemHasIssqnInsteadOfIcms) {
  TNFe nfe;
  makeIde(nfe, 55, 5);
  makeEmit(nfe);
  makeDest(nfe);
  auto& s = makeItem(nfe, "SERVICO", "1", 100, "100");
  s.Imposto.ISSQN.cListServ = "14.14";
  s.Imposto.ISSQN.cMunFG = 3550308;
  s.Imposto.IPI.vIPI = Money("1");
  TNFeXmlWriter w(nfe);
  // The service code is checked against the list with this option on. A code that is refused gives
  // an alert, and the ISSQN group is written all the same.
  w.Opcoes().ValidarListaServicos = true;
  Document d = Write(nfe, &w);
  std::vector<std::string> names;
  for (Node n : d.root().findFirst("imposto").children()) names.push_back(n.localName());
  EXPECT_EQ(names, (std::vector<std::string>{"IPI", "ISSQN", "PIS", "COFINS"}));
  EXPECT_TRUE(HasAlert("U06 cListServ Conteúdo inválido"));
}

// With the purpose set to credit the other tax groups are left out, even ICMS, PIS and COFINS,
// which an ordinary item gets without being given any values.
TEST_F(NFeWriterTest, CreditNoteKeepsOnlyIbsCbs) {
  TNFe nfe;
  makeIde(nfe, 55, 5);
  nfe.Ide.finNFe = fnCredito;
  nfe.Ide.tpNFCredito = tcMultaJuros;
  makeEmit(nfe);
  makeDest(nfe);
  auto& item = makeItem(nfe, "ITEM", "1", 1, "1");
  item.Imposto.IBSCBS.CST = cst550;
  item.Imposto.IBSCBS.cClassTrib = "550001";
  Document d = Write(nfe);
  std::vector<std::string> names;
  for (Node n : d.root().findFirst("imposto").children()) names.push_back(n.localName());
  EXPECT_EQ(names, (std::vector<std::string>{"IBSCBS"}));
  // tpNFCredito has to follow finNFe directly, since the ide group is a sequence in the schema.
  EXPECT_EQ(d.root().findFirst("finNFe").nextSibling().localName(), "tpNFCredito");
  EXPECT_FALSE(d.root().findFirst("gIBSCBS").isNull());
  EXPECT_FALSE(d.root().findFirst("IBSCBSTot").isNull());
}

// The same content is written as an NF-e and as an NFC-e. The IBS/CBS detail and the credit
// reversal for lost stock appear under model 55 only.
TEST_F(NFeWriterTest, IbsCbsByModelAndLossOfStock) {
  for (int modelo : {55, 65}) {
    TNFe nfe;
    makeIde(nfe, modelo, 5);
    nfe.Ide.tpNFDebito = tdPerdaEmEstoque;
    makeEmit(nfe);
    makeDest(nfe);
    auto& item = makeItem(nfe, "ITEM", "1", 1, "1");
    item.Imposto.IBSCBS.CST = cst550;
    item.Imposto.IBSCBS.cClassTrib = "550001";
    Document d = Write(nfe);
    EXPECT_EQ(!d.root().findFirst("gIBSCBS").isNull(), modelo == 55) << modelo;
    EXPECT_EQ(!d.root().findFirst("gEstornoCred").isNull(), modelo == 55) << modelo;
  }
}

TEST_F(NFeWriterTest, ClosingGroupsEdgeCases) {
  TNFe nfe;
  makeIde(nfe, 55, 5);
  makeEmit(nfe);
  makeDest(nfe);
  auto& o = nfe.InfAdic.obsCont.New();
  // The spaces at both ends must survive, because the attribute is written exactly as given.
  o.xCampo = " campo ";
  o.xTexto = "texto";
  nfe.InfAdic.obsCont.New().xTexto = "sem campo";
  for (int i = 0; i < 11; ++i) nfe.InfAdic.obsFisco.New().xCampo = "C";
  // One filled field is enough for the exporta group to be written; its required partner then
  // comes out as an empty element together with an alert.
  nfe.exporta.UFSaidaPais = "SP";
  Document d = Write(nfe);
  auto obs = d.root().findAll("obsCont");
  ASSERT_EQ(obs.size(), 2u);
  EXPECT_EQ(obs[0].attributeOr("xCampo"), " campo ");
  // The default x tells a missing attribute from an empty one: the second obsCont has to carry
  // xCampo with no content.
  EXPECT_EQ(obs[1].attributeOr("xCampo", "x"), "");
  EXPECT_TRUE(HasAlert("ZO5 xCampo Nenhum valor informado"));
  EXPECT_EQ(d.root().findAll("obsFisco").size(), 11u);
  EXPECT_TRUE(HasAlert("Z07 obsFisco Número de ocorrências maior que o máximo permitido - Máximo 10"));
  EXPECT_EQ(d.root().findFirst("exporta").innerXml(), "<UFSaidaPais>SP</UFSaidaPais><xLocExporta/>");
  EXPECT_TRUE(HasAlert("ZA03 xLocExporta Nenhum valor informado"));
}

TEST_F(NFeWriterTest, OutputIsWellFormedUtf8) {
  TNFe nfe;
  makeNFCe01(nfe);
  nfe.Ide.natOp = "DEVOLUÇÃO DE MERCADORIA & CIA <LTDA>";
  TNFeXmlWriter w(nfe);
  // Removing accents is on by default, so it has to be switched off to see the UTF-8 bytes in the
  // output.
  w.Opcoes().RetirarAcentos = false;
  Document d = Write(nfe, &w);
  EXPECT_EQ(Text(d, "natOp"), "DEVOLUÇÃO DE MERCADORIA & CIA <LTDA>");
  // In UTF-8 Ç is C3 87 and Ã is C3 83. The raw text is searched because parsing would undo the
  // escapes of the ampersand and the angle brackets.
  EXPECT_NE(xml.find("DEVOLU\xC3\x87\xC3\x83O DE MERCADORIA &amp; CIA &lt;LTDA&gt;"), std::string::npos);
  Write(nfe);  // the default options take the accents away
  EXPECT_NE(xml.find("<natOp>DEVOLUCAO DE MERCADORIA &amp; CIA &lt;LTDA&gt;</natOp>"), std::string::npos);
}

TEST_F(NFeWriterTest, ObterNomeArquivo) {
  TNFe nfe;
  makeNFCe01(nfe);
  TNFeXmlWriter w(nfe);
  // The file name is the 44-digit key without its NFe prefix, and GerarXml is what sets the key,
  // so it has to run first.
  w.GerarXml();
  EXPECT_EQ(w.ObterNomeArquivo(), "35240511222333000181650010000001231123456788-nfe.xml");
}

}  // namespace
}  // namespace fiscal::nfe
