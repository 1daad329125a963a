// The DANFCe options and payment lines; the printed receipt itself is read
// back with pdftotext and zbarimg by the point of sale's NFC-e tests.
#include <fiscal/nfe/danfe/danfce.h>

#include "danfe_fixture.h"

#include <platform/sys/paths.h>

#include <gtest/gtest.h>

#include <libxml/HTMLparser.h>
#include <libxml/parser.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>

namespace fiscal::nfe::danfe {
namespace {

TEST(DANFCe, OpcoesEPagamentos) {
  TOrviNFeDANFCeFortes d;
  EXPECT_EQ(d.LarguraBobina, 302);
  EXPECT_EQ(d.EspacoFinal, 38);
  EXPECT_EQ(d.MargemEsquerda, 6);
  EXPECT_EQ(d.MargemDireita, 5.1);
  d.SetImprimeEmUmaLinha(true);
  d.SetImprimeEmDuasLinhas(true);
  EXPECT_FALSE(d.ImprimeEmUmaLinha());
  EXPECT_TRUE(d.ImprimeEmDuasLinhas());
  d.SetImprimeEmDuasLinhas(false);
  EXPECT_FALSE(d.ImprimeEmUmaLinha());
  EXPECT_FALSE(d.ImprimeEmDuasLinhas());

  TpagCollectionItem cartao;
  cartao.tPag = fpCartaoCredito;
  bool ok = false;
  cartao.tBand = StrToBandeiraCartao(ok, "02");
  cartao.cAut = "123456";
  TpagCollectionItem dinheiro;
  const std::string meio = DescricaoPagamento(fpCartaoCredito, "");
  EXPECT_EQ(d.ManterDescricaoPagamentos(cartao), meio + " Mastercard ");
  EXPECT_EQ(d.ManterDescricaoPagamentos(dinheiro), DescricaoPagamento(fpDinheiro, "") + "  ");
  d.DescricaoPagamentos = {icaAutorizacao};
  EXPECT_EQ(d.ManterDescricaoPagamentos(cartao), "- Aut: 123456");
  EXPECT_EQ(d.ManterDescricaoPagamentos(dinheiro), "");
  d.DescricaoPagamentos = {};
  EXPECT_EQ(d.ManterDescricaoPagamentos(cartao), "");

  // Nothing to print and no component: the print refuses.
  try {
    d.ImprimirDANFEPDF();
    ADD_FAILURE() << "printed without a document";
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "Componente OrviNFe não atribuído");
  }
}


std::string Linhas(const platform::report::PreparedReport& r) {
  std::string t;
  for (const auto& p : r.pages)
    for (const auto& it : p.items)
      for (const auto& l : it.lines) t += l + "\n";
  return t;
}

TEST(DANFCe, TributosEObservacoes) {
  TNFe n = danfetest::NFeSimples();
  n.Ide.modelo = 65;
  n.Total.ICMSTot.vTotTrib = Currency::FromDouble(12.5);
  n.InfAdic.infCpl = "Volte sempre|Obrigado";
  auto& o = n.InfAdic.obsCont.New();
  o.xCampo = "Pedido";
  o.xTexto = "123";
  n.Entrega.xNome = "JOSE";
  n.Entrega.xLgr = " RUA A ";
  n.Entrega.nro = "10";
  n.Entrega.xMun = "SAO PAULO";
  n.Entrega.UF = "SP";
  TOrviNFeDANFCeFortes d;
  const std::string total = "Tributos Totais Incidentes(Lei Federal 12.741/12): R$ 12,50";
  std::string t = Linhas(d.PrepararVenda(n, false));
  EXPECT_NE(t.find(total), std::string::npos) << t;
  EXPECT_NE(t.find("Pedido: 123\nVolte sempre\nObrigado\nINFORMAÇÕES SOBRE A ENTREGA\nJOSE\nRUA A 10 SAO PAULO SP"),
            std::string::npos)
      << t;

  // Split by sphere when asked and known; no line at all when none is asked.
  d.ImprimeTributos = trbSeparadamente;
  d.vTribFed = 5;
  d.vTribEst = 4.25;
  d.vTribMun = 1;
  t = Linhas(d.PrepararVenda(n, false));
  // The line wraps at the receipt's width.
  EXPECT_NE(t.find("Tributos Incidentes Lei Federal 12.741/12 - Total R$ 10,25\nFederal R$ 5,00 Estadual R$ 4,25 "
                   "Municipal R$ 1,00"),
            std::string::npos)
      << t;
  EXPECT_EQ(t.find(total), std::string::npos);
  d.vTribFed = d.vTribEst = d.vTribMun = 0;
  EXPECT_NE(Linhas(d.PrepararVenda(n, false)).find(total), std::string::npos);
  d.ImprimeTributos = trbNenhum;
  d.ImprimeInfContr = false;
  t = Linhas(d.PrepararVenda(n, false));
  EXPECT_EQ(t.find("Tributos"), std::string::npos);
  EXPECT_EQ(t.find("Pedido: 123"), std::string::npos);
}

TEST(DANFCe, ConsumidorComEnderecoNoCupomCancelado) {
  TNFe n = danfetest::NFeSimples();
  n.Ide.modelo = 65;
  n.Dest.CNPJCPF = "12345678909";
  n.Dest.xNome = "MARIA";
  n.Dest.EnderDest.xLgr = " RUA B ";
  n.Dest.EnderDest.nro = "20";
  n.Dest.EnderDest.xBairro = "CENTRO";
  n.Dest.EnderDest.xMun = "CAMPINAS";
  TOrviNFeDANFCeFortes d;
  const std::string t = Linhas(d.PrepararCancelamento(n));
  EXPECT_NE(t.find("CONSUMIDOR CPF: 123.456.789-09 MARIA\nRUA B 20 CENTRO CAMPINAS"), std::string::npos) << t;
  // Without an address the memo is the identification alone.
  n.Dest.EnderDest = {};
  const std::string s = Linhas(d.PrepararCancelamento(n));
  EXPECT_NE(s.find("CONSUMIDOR CPF: 123.456.789-09 MARIA\n"), std::string::npos) << s;
  EXPECT_EQ(s.find("CAMPINAS"), std::string::npos) << s;
}

TEST(DANFCe, QuantidadeDoItemSemArredondar) {
  // Two places by default, as the layout prints them; a quantity holding
  // more places keeps them all (never a rounded weight).
  const struct {
    const char* qCom;
    const char* unidade;
    const char* impresso;
  } casos[] = {
      {"2", "UN", " 2,00 UN X "},
      {"0.5", "KG", " 0,50 KG X "},
      {"0.505", "KG", " 0,505 KG X "},
      {"1.2345", "KG", " 1,2345 KG X "},
      {"1234.5", "KG", " 1.234,50 KG X "},
  };
  TNFe n = danfetest::NFeSimples();
  n.Ide.modelo = 65;
  TOrviNFeDANFCeFortes d;
  d.SetImprimeEmUmaLinha(true);
  for (const auto& c : casos) {
    n.Det[0].Prod.qCom = Currency::FromString(c.qCom);
    n.Det[0].Prod.uCom = c.unidade;
    const std::string t = Linhas(d.PrepararVenda(n, false));
    EXPECT_NE(t.find(c.impresso), std::string::npos) << c.qCom << "\n" << t;
  }
  // A mask given by the settings is the settings' choice.
  d.CasasDecimais.Formato = tdetMascara;
  d.CasasDecimais.MaskqCom = ",0.0";
  n.Det[0].Prod.qCom = Currency::FromString("0.505");
  EXPECT_NE(Linhas(d.PrepararVenda(n, false)).find(" 0,5 KG X "), std::string::npos);
}

TEST(DANFCe, ColunasEspacejadasAteALargura) {
  const struct {
    const char* texto;
    std::size_t n;
    const char* esperado;
  } casos[] = {
      {"#|Cód|Un", 12, "#   Cód   Un"},
      {"a|b|c", 6, "a b  c"},  // the blank left over goes to the rightmost separator
      {"abc", 5, "abc  "},
      {" a|b ", 4, "a  b"},
      {"ação|x", 7, "ação  x"},
  };
  for (const auto& c : casos) EXPECT_EQ(JustificaTexto(c.texto, c.n), c.esperado) << c.texto;

  const platform::report::CellTextMeasurer celula(1, 1);
  const platform::report::Font fonte;
  EXPECT_EQ(EspacejarTextoGrafico("a|b", 10, fonte, celula), "a       b");  // 9 wide: narrower than 10
  EXPECT_EQ(EspacejarTextoGrafico("a|b|c", 2, fonte, celula), "a b c");
  EXPECT_EQ(EspacejarTextoGrafico("a|b", 0, fonte, celula), "a ");

  // The receipt's legend spreads its columns over the roll.
  TNFe n = danfetest::NFeSimples();
  n.Ide.modelo = 65;
  TOrviNFeDANFCeFortes d;
  const std::string t = Linhas(d.PrepararVenda(n, false));
  std::smatch m;
  ASSERT_TRUE(std::regex_search(t, m, std::regex("#( +)Cód +Descrição +Qtd +Un +Vl Unit\\. +Vl Total"))) << t;
  EXPECT_GT(m[1].length(), 3);
}

// The HTML receipt read back by libxml2's HTML parser and, being XHTML, by
// its XML parser: the texts of the printed receipt, in their order, and the
// QR code as an image; the file named after the key unless a name is given.
TEST(DANFCe, HtmlLidoDeVoltaComOConteudoDoCupom) {
  TNFe n = danfetest::NFeSimples(77);
  n.Ide.modelo = 65;
  n.Ide.tpImp = tiNFCe;
  n.Det[0].Prod.xProd = "PÃO & LEITE <INTEGRAL>";
  n.infNFeSupl.qrCode = "https://www.homologacao.nfce.fazenda.sp.gov.br/qrcode?p=" + n.infNFe.ID.substr(3) + "|2|2|1|ABC";
  platform::sys::TempFolder pasta("danfce-html");
  TOrviNFeDANFCeFortes d;
  d.setPathPDF(pasta.Path());
  d.ImprimirDANFEHTML(&n);
  const std::string arquivo = pasta.Path() + n.infNFe.ID.substr(3) + "-nfe.html";
  ASSERT_EQ(d.ArquivoPDF(), arquivo);
  std::ifstream f(arquivo, std::ios::binary);
  std::stringstream ss;
  ss << f.rdbuf();
  const std::string html = ss.str();
  ASSERT_FALSE(html.empty());

  htmlDocPtr doc = htmlReadMemory(html.data(), static_cast<int>(html.size()), arquivo.c_str(), "UTF-8",
                                  HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET);
  ASSERT_NE(doc, nullptr);
  std::string texto;
  int imagens = 0, codigos = 0, paginas = 0;
  std::function<void(xmlNodePtr)> anda = [&](xmlNodePtr no) {
    for (xmlNodePtr c = no; c; c = c->next) {
      if (c->type == XML_TEXT_NODE && c->content) texto += reinterpret_cast<const char*>(c->content);
      if (c->type == XML_ELEMENT_NODE) {
        const std::string nome = reinterpret_cast<const char*>(c->name);
        auto atributo = [&](const char* a) {
          xmlChar* v = xmlGetProp(c, reinterpret_cast<const xmlChar*>(a));
          std::string r = v ? reinterpret_cast<const char*>(v) : "";
          xmlFree(v);
          return r;
        };
        if (nome == "img") {
          ++imagens;
          if (atributo("class") == "codigo" && atributo("src").rfind("data:image/png;base64,", 0) == 0) ++codigos;
        }
        if (nome == "div" && atributo("class") == "pagina") ++paginas;
        // A line broken inside a text box reads on with a blank; each box on a line of its own.
        if (nome == "br") texto += " ";
        if (nome == "div") texto += "\n";
      }
      anda(c->children);
    }
  };
  anda(xmlDocGetRootElement(doc));
  xmlFreeDoc(doc);
  EXPECT_EQ(paginas, 1);
  EXPECT_EQ(codigos, 1) << imagens;
  const std::vector<std::string> esperados = {
      "CNPJ: 11.222.333/0001-81 EMPRESA TESTE LTDA",
      "DOCUMENTO AUXILIAR DA NOTA FISCAL DE CONSUMIDOR ELETRÔNICA",
      "PÃO & LEITE <INTEGRAL>",
      "100,00",
      "135240000000001",
  };
  std::size_t depois = 0;
  for (const std::string& e : esperados) {
    const std::size_t i = texto.find(e, depois);
    EXPECT_NE(i, std::string::npos) << e << "\n" << texto;
    if (i != std::string::npos) depois = i;
  }
  // The key in its groups of four, as on the printed receipt.
  const std::string k = n.infNFe.ID.substr(3);
  EXPECT_NE(texto.find(k.substr(0, 4) + " " + k.substr(4, 4)), std::string::npos) << texto;

  // Well-formed XML as well (the XHTML of the writer).
  xmlDocPtr x = xmlReadMemory(html.data(), static_cast<int>(html.size()), arquivo.c_str(), "UTF-8",
                              XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
  EXPECT_NE(x, nullptr);
  if (x) xmlFreeDoc(x);

  // A name given is kept with its own extension, and a stream gets the same page.
  d.setNomeDocumento("cupom.htm");
  d.ImprimirDANFEHTML(&n);
  EXPECT_EQ(d.ArquivoPDF(), pasta.Path() + "cupom.htm");
  EXPECT_TRUE(std::filesystem::exists(pasta.Path() + "cupom.htm"));
  std::ostringstream fluxo;
  d.ImprimirDANFEHTML(fluxo, &n);
  EXPECT_NE(fluxo.str().find("PÃO &amp; LEITE &lt;INTEGRAL&gt;"), std::string::npos);
}

}  // namespace
}  // namespace fiscal::nfe::danfe
