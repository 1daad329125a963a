// DANFE options, column values and the texts under the products and in the
// additional data.
#include "danfe_fixture.h"

#include <gtest/gtest.h>

using namespace danfetest;

namespace {
// Adds nothing, so the tests see the base class's own behaviour, including the prints it leaves to
// its descendants.
struct Danfe : TOrviNFeDANFEClass {};
}  // namespace

TEST(TOrviDFeDANFeReport, ColumnValues) {
  Danfe d;
  d.ImprimeCodigoEan = true;
  // With the EAN option on, a real code wins over the product code, while "SEM GTIN" falls back to
  // the product code. Either one is trimmed.
  EXPECT_EQ(d.ManterCodigo("SEM GTIN", " P1 "), "P1");
  EXPECT_EQ(d.ManterCodigo(" 7891000100103 ", "P1"), "7891000100103");
  // A second quantity of zero is left out; otherwise it goes on its own line in the same cell.
  // Units work alike, with a blank second unit dropped.
  EXPECT_EQ(d.ManterQuantidades(5, 0), "5,00");
  EXPECT_EQ(d.ManterQuantidades(5, 2.5), "5,00\r\n2,50");
  EXPECT_EQ(d.ManterUnidades(" UN ", " "), "UN");
  EXPECT_EQ(d.ManterUnidades("CX", "UN"), "CX\r\nUN");
  // The length picks the mask: 14 digits for a CNPJ, 11 for a CPF. Any other length tried here is
  // printed as it came, under the CPF label; the leading blank belongs to the result.
  EXPECT_EQ(d.TrataDocumento("11222333000181"), " CNPJ: 11.222.333/0001-81");
  EXPECT_EQ(d.TrataDocumento("12345678909"), " CPF: 123.456.789-09");
  EXPECT_EQ(d.TrataDocumento("123"), " CPF: 123");
  // As an amount the discount passes through unchanged. As a percentage it is taken over price
  // times quantity: 10 / (50 x 2) is 10%, which happens to equal the amount, so 10 / (25 x 2) =
  // 20% tells the two apart. Quantity 0 gives 0 instead of a division by zero.
  EXPECT_EQ(d.ManterVDesc(10, 50, 2), 10);
  d.ImprimeDescPorPercentual = true;
  EXPECT_DOUBLE_EQ(d.ManterVDesc(10, 50, 2), 10);
  EXPECT_DOUBLE_EQ(d.ManterVDesc(10, 25, 2), 20);
  EXPECT_EQ(d.ManterVDesc(10, 50, 0), 0);
  // The Simples regime prints the CSOSN, except that CST 61 prevails over it; the normal regime
  // prints the CST.
  EXPECT_EQ(d.ManterCst(crtSimplesNacional, csosn102, cst00), "102");
  EXPECT_EQ(d.ManterCst(crtSimplesNacional, csosn102, cst61), "61");
  EXPECT_EQ(d.ManterCst(crtRegimeNormal, csosn102, cst20), "20");
  // With idaiComValor the column depends on there being a discount; idaiNunca hides it even then.
  d.ImprimeDescAcrescItem = idaiComValor;
  EXPECT_FALSE(d.ManterColunaDesconto(0));
  EXPECT_TRUE(d.ManterColunaDesconto(1));
  d.ImprimeDescAcrescItem = idaiNunca;
  EXPECT_FALSE(d.ManterColunaDesconto(1));

  // The custom percentage is accepted only while the custom mode is on, so the mode has to be set
  // first; here the 12 is dropped. Leaving the mode resets the value to 0.
  d.setTributosPercentual(ptValorNF);
  d.setTributosPercentualPersonalizado(12);
  EXPECT_EQ(d.TributosPercentualPersonalizado(), 0);
  d.setTributosPercentual(ptPersonalizado);
  d.setTributosPercentualPersonalizado(12);
  // In custom mode the three amounts are ignored. In the product mode below it is 10 / 200 = 5%,
  // and a base of 0 gives 0.
  EXPECT_EQ(d.ManterVTribPerc(1, 2, 3), 12);
  d.setTributosPercentual(ptValorProdutos);
  EXPECT_EQ(d.TributosPercentualPersonalizado(), 0);
  EXPECT_DOUBLE_EQ(d.ManterVTribPerc(10, 200, 0), 5);
  EXPECT_EQ(d.ManterVTribPerc(10, 0, 0), 0);
}

TEST(TOrviDFeDANFeReport, ItemValuesAndOutOfRangeIndexes) {
  Danfe d;
  TNFe n = NFeSimples();
  auto& p = n.Det[0].Prod;
  p.vDesc = Currency::FromDouble(5);
  p.vFrete = Currency::FromDouble(3);
  p.vSeg = Currency::FromDouble(2);
  p.vOutro = Currency::FromDouble(1);
  n.Det[0].Imposto.ICMS.vICMSDeson = Currency::FromDouble(4);
  // Only the parts named in the set are added to the 100 of the item: 100 + 3 freight + 2
  // insurance = 105. The default takes them all: 100 - 5 + 3 + 2 + 1 = 101.
  EXPECT_DOUBLE_EQ(d.CalcularValorLiquidoItem(n, 0, {TVLFrete}), 105);  // the insurance comes along
  EXPECT_DOUBLE_EQ(d.CalcularValorLiquidoItem(n, 0), 101);
  // The document has one item, so 1 is already past the end. Bad indexes give 0 or an empty text
  // instead of an exception.
  EXPECT_EQ(d.CalcularValorLiquidoItem(n, 1), 0);
  EXPECT_EQ(d.CalcularValorDescontoItem(n, -1), 0);
  d.ExibeICMSDesoneradoComoDesconto = true;
  // With the option on, the relieved ICMS joins the discount: 5 + 4 = 9.
  EXPECT_DOUBLE_EQ(d.CalcularValorDescontoItem(n, 0), 9);
  EXPECT_EQ(d.ManterXProd(n, 3), "");
}

TEST(TOrviDFeDANFeReport, UnimplementedPrintsAndTheCancelledFlag) {
  Danfe d;
  try {
    d.ImprimirDANFEResumidoPDF();
    FAIL();
  } catch (const EOrviNFeException& e) {
    EXPECT_STREQ(e.what(), "ImprimirDANFEResumidoPDF não implementado em: TOrviNFeDANFEClass");
  }
  // The flag has to be back to false even when the print throws, or later documents on the same
  // printer would be marked as cancelled.
  EXPECT_THROW(d.ImprimirDANFECancelado(), EOrviNFeException);
  EXPECT_FALSE(d.Cancelada);
}

TEST(TOrviDFeDANFeReport, TwoWayLinkWithTheComponent) {
  // Declared outside the block so that both outlive the printer and can be inspected after it is
  // gone.
  TDANFEFonte a, b;
  {
    Danfe d;
    d.setOrviNFe(&a);
    EXPECT_EQ(a.DANFE, &d);
    // Linking to another component also clears the first one's pointer, which would otherwise
    // still lead to this printer.
    d.setOrviNFe(&b);
    EXPECT_EQ(a.DANFE, nullptr);
    EXPECT_EQ(b.DANFE, &d);
    b.Quebra = ";";
    EXPECT_EQ(d.CaractereQuebraDeLinha(), ";");
  }
  EXPECT_EQ(b.DANFE, nullptr);  // the printer gone, the link is cleared
}

TEST(TOrviNFeDANFEClass, ProductDetailTexts) {
  Danfe d;
  TNFe n = NFeSimples();
  auto& it = n.Det[0];
  it.infAdProd = "A|b";
  d.QuebraLinhaEmDetalhamentos = false;
  // With line breaks off, " - " joins the name to the extra text and also replaces the bar inside
  // it.
  EXPECT_EQ(d.ManterXProd(n, 0), "PRODUTO UM - A - b");
  d.QuebraLinhaEmDetalhamentos = true;
  it.infAdProd.clear();

  it.Prod.veicProd.xCor = "AZUL";
  EXPECT_EQ(d.ManterVeiculos(n, 0), "");  // no chassis, no vehicle
  it.Prod.veicProd.chassi = "9BWZZZ";
  it.Prod.veicProd.anoMod = 2024;
  // The option set chooses the lines: the colour is filled in above but not selected, so it does
  // not appear.
  d.DetVeiculos = {dv_chassi, dv_anoMod};
  EXPECT_EQ(d.ManterVeiculos(n, 0), "\r\nCHASSI: 9BWZZZ\r\nANO DO MODELO: 2024\r\n");

  auto& med = it.Prod.med.New();
  med.cProdANVISA = "1234567890123";
  med.nLote = "L1";
  med.vPMC = Currency::FromDouble(9.9);
  // Layout 4.00 prints the registration and the maximum price, and the lot filled in above is
  // absent. The lot line is checked under 3.10, with only that option selected.
  EXPECT_EQ(d.ManterMedicamentos(n, 0), "\r\nRegistro ANVISA 1234567890123\r\nPMC: R$9,90\r\n");
  n.infNFe.Versao = 3.10;
  d.DetMedicamentos = {dm_nLote};
  EXPECT_EQ(d.ManterMedicamentos(n, 0), "\r\nLOTE: L1\r\n");

  auto& c = it.Prod.comb;
  c.cProdANP = 820101001;
  c.UFcons = "SP";
  d.DetCombustiveis = {dc_cProdANP, dc_UFCons};
  EXPECT_EQ(d.ManterCombustivel(n, 0), "\r\nCÓD. PRODUTO ANP: 820101001\r\nUF DE CONSUMO: SP\r\n");
  c.encerrante.nBico = 2;
  c.encerrante.nTanque = 1;
  c.encerrante.vEncIni = Currency::FromDouble(10);
  c.encerrante.vEncFin = Currency::FromDouble(20.5);
  // The pump readings are printed although the option set names only the product code and the
  // state. Readings have three decimals, where prices have two.
  EXPECT_NE(d.ManterCombustivel(n, 0).find("ENCERRANTE\r\nBICO: 2\r\nTANQUE: 1\r\nNO INÍCIO: 10,000\r\nNO FINAL: 20,500\r\n"),
            std::string::npos);

  it.Imposto.vTotTrib = Currency::FromDouble(25);
  d.ExibeTotalTributosItem = true;
  // The percentage is the tax over the item's value: 25 of 100.
  EXPECT_EQ(d.ManterValAprox(n, 0), "\r\nVal Aprox Tributos: 25,00 (25,00%)");
  d.ImprimeXPedNItemPed = true;
  it.Prod.xPed = "PED9";
  it.Prod.nItemPed = "3";
  EXPECT_EQ(d.ManterXPedNItemPed(n, 0), "\r\nN.Pedido = PED9  N.Item = 3");
}

TEST(TOrviNFeDANFEClass, AdditionalDataTexts) {
  Danfe d;
  TNFe n = NFeSimples();
  auto& refs = n.Ide.NFref;
  // Digits 21 and 22 of a key are the model, 55 in the first two and 65 in the third. The
  // references are grouped by it, so the caption is written again only where the model changes.
  const std::string k1 = "35240511222333000181550010000010011123456787";
  const std::string k2 = "35240511222333000181550010000010021123456780";
  const std::string k3 = "35240511222333000181650010000010031123456785";
  refs.New().refNFe = k1;
  refs.New().refNFe = k2;
  refs.New().refNFe = k3;
  // A producer's note with number 0 counts as not filled in and adds nothing.
  refs.New().RefNFP.nNF = 0;
  refs.New().RefECF.nCOO = "1";  // no model: nothing
  EXPECT_EQ(d.ManterDocreferenciados(n), "NFe Ref.:(" + fiscal::dfe::FormatarChaveAcesso(k1) + "), (" +
                                             fiscal::dfe::FormatarChaveAcesso(k2) + "), NFCe Ref.:(" +
                                             fiscal::dfe::FormatarChaveAcesso(k3) + ")\r\n");

  for (int i = 1; i <= 3; ++i) n.InfAdic.procRef.New().nProc = std::to_string(i);
  EXPECT_EQ(d.ManterProcreferenciado(n),
            "PROCESSO OU ATO CONCESSÓRIO Nº: 1 - ORIGEM: SEFAZ|PROCESSO OU ATO CONCESSÓRIO Nº: 2 - ORIGEM: SEFAZ|"
            "PROCESSO OU ATO CONCESSÓRIO Nº: 3 - ORIGEM: SEFAZ| ");
  n.InfAdic.procRef.Clear();
  n.InfAdic.infAdFisco = "FISCO\r\n";
  n.InfAdic.infCpl = "CPL";
  // The line break at the end of the text is dropped and a bar put in its place, ready for the
  // text that follows.
  EXPECT_EQ(d.ManterInfAdFisco(n), "FISCO|");

  d.ExibeCampoDePagamento = eipAdicionais;
  auto& p1 = n.pag.New();
  p1.tPag = fpDinheiro;
  p1.vPag = Currency::FromDouble(60);
  auto& p2 = n.pag.New();
  p2.tPag = fpOutro;
  p2.xPag = "VALE";
  p2.vPag = Currency::FromDouble(40);
  // For the type fpOutro the document's own wording, VALE, replaces the standard description.
  EXPECT_EQ(d.ManterPagamentos(n), "Pagamento(s): (" + FormaPagamentoToDescricao(fpDinheiro) + " R$60,00, VALE R$40,00)\r\n");

  n.Ide.tpEmis = teFSDA;
  const std::string tudo = d.ManterInformacoesDadosAdicionais(n);
  // The full text puts the pieces together and only then turns the bars into CR LF: "FISCO|"
  // followed by "CPL" becomes two lines, and no bar may remain.
  EXPECT_NE(tudo.find("PROTOCOLO DE AUTORIZAÇÃO DE USO: 135240000000001 10/05/2024 "), std::string::npos);
  EXPECT_NE(tudo.find("FISCO\r\nCPL"), std::string::npos);
  EXPECT_EQ(tudo.find('|'), std::string::npos);
  EXPECT_NE(tudo.find("DANFE EM CONTINGÊNCIA, IMPRESSO EM DECORRÊNCIA DE PROBLEMAS TÉCNICOS\r\n"), std::string::npos);

  // A prior-issue (EPEC) DANFE names the EPEC, not the abolished DPEC.
  n.Ide.tpEmis = teDPEC;
  const std::string epec = d.ManterInformacoesDadosAdicionais(n);
  EXPECT_NE(epec.find("DANFE IMPRESSO EM CONTINGÊNCIA - EPEC REGULARMENTE RECEBIDO"), std::string::npos) << epec;
  EXPECT_EQ(epec.find("DPEC"), std::string::npos) << epec;
}

TEST(TOrviNFeDANFEClass, ContingencyKeyHas36DigitsAndACheckDigit) {
  TNFe n = NFeSimples();
  n.Ide.tpEmis = teFSDA;
  const std::string k = ChaveContingenciaNFe(n);
  ASSERT_EQ(k.size(), 36u);
  // State 35, the emission-type digit 5 and the 14 digits of the CNPJ make the first 17. Then come
  // the total in cents, 100,00 as 00000000010000, and four digits of which the last two are the
  // day of issue, 10.
  EXPECT_EQ(k.substr(0, 17), "35511222333000181");
  EXPECT_EQ(k.substr(17, 14), "00000000010000");
  EXPECT_EQ(k.substr(31, 4), "2210");
  // Modulo 11 from right to left, with weights 2 to 9 starting over after 9. For this key the sum
  // is 190, the remainder 3 and the digit 11 - 3 = 8. Remainders 0 and 1 give 0, as 11 or 10 would
  // not fit in one digit.
  int soma = 0, peso = 2;
  for (int i = 34; i >= 0; --i, peso = peso == 9 ? 2 : peso + 1) soma += (k[i] - '0') * peso;
  const int resto = soma % 11;
  EXPECT_EQ(k[35] - '0', resto < 2 ? 0 : 11 - resto);
}
