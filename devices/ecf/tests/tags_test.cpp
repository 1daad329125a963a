#include <gtest/gtest.h>

#include "devices/ecf/component/ecf.h"
#include "devices/ecf/util/paginas.h"

namespace devices::ecf {
namespace {

class Tradutor : public TOrviECFClass {
 public:
  Tradutor() : TOrviECFClass(nullptr) {}
  std::vector<std::string> pedidos;
  std::string TraduzirTag(const std::string& tag) override {
    pedidos.push_back(tag);
    return "";
  }
};

TEST(Tags, BaseTranslationAndBarCodes) {
  TOrviECF ecf;
  EXPECT_EQ(ecf.TagProcessor().Tags().size(), 32u);  // with the centring block the reports use
  EXPECT_EQ(ecf.DecodificarTagsFormatacao("<e>TOTAL</e> <x>"), "TOTAL <x>");
  auto d = std::make_unique<Tradutor>();
  Tradutor* t = d.get();
  ecf.UsaDriver(std::move(d));
  EXPECT_EQ(ecf.DecodificarTagsFormatacao("<EAN13>789100000001</EAN13>"), "789100000001");
  EXPECT_EQ(t->pedidos, (std::vector<std::string>{"<ean13>", "</ean13>"}));
  EXPECT_FALSE(ecf.ECF().PossuiTagCodBarra("<EAN13>1</EAN13>"));
  EXPECT_TRUE(ecf.ECF().PossuiTagCodBarra("x<qrcode>y</qrcode>"));
}

TEST(Tags, CodePages) {
  TOrviECFClass d(nullptr);
  EXPECT_EQ(d.CodificarPaginaDeCodigoECF("Ação"), "Acao");
  d.PaginaDeCodigo = 850;
  EXPECT_EQ(d.CodificarPaginaDeCodigoECF("Ação"), "A\x87\xC6o");
  EXPECT_EQ(d.DecodificarPaginaDeCodigoECF("A\x87\xC6o"), "Ação");
  d.PaginaDeCodigo = 852;
  EXPECT_EQ(d.DecodificarPaginaDeCodigoECF(d.CodificarPaginaDeCodigoECF("Łódź")), "Łódź");
  EXPECT_EQ(Utf8ParaPagina("€", 850), "?");
}

}  // namespace
}  // namespace devices::ecf
