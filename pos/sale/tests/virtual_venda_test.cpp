// The sale on devices/ecf's virtual printer: what the printer receives for
// each item, and an item row that cannot be written after the printer sold it.
#include "pos/sale/tests/venda_fixture.h"
#include "pos/tests/impressora_virtual.h"

#include <devices/ecf/emulated/ecfvirtual.h>
#include <platform/sys/format.h>
#include <platform/util/text.h>

#include <gtest/gtest.h>

namespace pos {
namespace {

namespace ecf = devices::ecf;

// The items the printer was given and the ones it cancelled.
class ItensGravados : public ecf::TOrviECFVirtualClass {
public:
    explicit ItensGravados(ecf::TOrviECFVirtual* dono) : ecf::TOrviECFVirtualClass(dono) {}
    std::vector<std::string> itens, descricoes;
    void VendeItem(const std::string& c, const std::string& d, const std::string& a, double q, double v, double ds,
                   const std::string& u, const std::string& t, const std::string& td, int dep) override {
        descricoes.push_back(d);
        itens.push_back(c + " " + platform::sys::FormatFloat("0.000", q) + " x " + platform::sys::FormatFloat("0.00", v) +
                        " " + td + " " + platform::sys::FormatFloat("0.00", ds));
        // The virtual printer keeps its items in an INI file, which holds no line break.
        TOrviECFVirtualClass::VendeItem(c, platform::util::StringReplace(d, "\r\n", " ", platform::util::rfReplaceAll),
                                        a, q, v, ds, u, t, td, dep);
    }
    void CancelaItemVendido(int i) override {
        itens.push_back("cancela " + std::to_string(i));
        TOrviECFVirtualClass::CancelaItemVendido(i);
    }
};

class VendaNaImpressora : public testing::VendaTeste {
protected:
    void SetUp() override {
        VendaTeste::SetUp();
        impressora.Liga(ecfComponente, pasta.Path());
        dm.sessao.ModeloECF = 1;
    }
    void TearDown() override {
        if (ecfComponente.Ativo()) ecfComponente.Desativar();
        VendaTeste::TearDown();
    }
    testing::ImpressoraVirtualCom<ItensGravados> impressora;
};

TEST_F(VendaNaImpressora, ItemNaoGravadoSaiDaImpressoraEDoCupom) {
    Sql({"UPDATE INDICE_ECF SET INDICE_ECF = 'F1'", "CREATE EXCEPTION E_ITEM_TESTE 'item recusado'",
         "CREATE TRIGGER ITENS_VENDA_TESTE FOR ITENS_VENDA BEFORE INSERT AS BEGIN IF (NEW.ORDEM = 2) THEN "
         "EXCEPTION E_ITEM_TESTE; END"});
    Abre();
    // The promotional can typed as one and changed to 5 in the form: the printer gets 5 x 0,51.
    quantidadeNoFormulario = C("5");
    tela->EntraCodigo("Q7894900011517");
    quantidadeNoFormulario = Currency();
    ASSERT_EQ(Itens(), 1) << Avisos();
    const std::size_t linhas = tela->MemoItens.size();
    tela->EntraCodigo("7896006711117");
    EXPECT_EQ(impressora.Gravado().itens,
              (std::vector<std::string>{"7894900011517 5,000 x 4,50 D 2,55", "7896006711117 1,000 x 27,90 D 0,00",
                                        "cancela 2"}));
    EXPECT_EQ(Itens(), 1);
    EXPECT_EQ(tela->MemoItens.size(), linhas);  // nothing echoed for the refused item
    EXPECT_EQ(Venda().TotalVenda, C("19,95"));
    EXPECT_EQ(avisos.back(), "Erro ao gravar o produto na venda");
    // The next item takes the printer's next number.
    tela->EntraCodigo("7896065880014");
    EXPECT_EQ(Um("SELECT MAX(ORDEM) FROM ITENS_VENDA"), "3");
    EXPECT_EQ(Venda().TotalVenda, C("21,95"));
}

TEST_F(VendaNaImpressora, ModoIMEIValeParaUmItem) {
    Sql({"UPDATE INDICE_ECF SET INDICE_ECF = 'F1'"});
    Abre();
    std::vector<std::string> imeis{"356938035643809"};
    int perguntas = 0;
    tela->InformaIMEI = [&](std::string& imei) {
        ++perguntas;
        if (imeis.empty()) return false;  // Cancelar
        imei = imeis.back();
        imeis.pop_back();
        return true;
    };
    tela->SetProdutoComIMei(true);
    tela->EntraCodigo("7896065880014");
    EXPECT_FALSE(tela->ProdutoComIMei()) << Avisos();  // one item only
    tela->EntraCodigo("7896065880014");
    tela->SetProdutoComIMei(true);
    tela->EntraCodigo("7896006711117");  // the IMEI form cancelled: sold without it
    EXPECT_EQ(perguntas, 2);
    EXPECT_EQ(impressora.Gravado().descricoes,
              (std::vector<std::string>{"AGUA MINERAL 500ML\r\nIMEI:356938035643809", "AGUA MINERAL 500ML",
                                        "ARROZ BRANCO 5KG"}));
    EXPECT_EQ(Itens(), 3) << Avisos();
}

// A price label on the printer: the printer's subtotal is the coupon line's
// item total, truncated or rounded as the register says.
class EtiquetaNaImpressora : public VendaNaImpressora, public ::testing::WithParamInterface<const char*> {};

TEST_P(EtiquetaNaImpressora, SubtotalComOTotalDaLinha) {
    const std::string truncar = GetParam();
    Sql({"UPDATE INDICE_ECF SET INDICE_ECF = 'F1'",
         "UPDATE PARAMETROS SET PRECO_PESO_BALANCA = 0, TAMANHO_CODIGO_BALANCA = 5 WHERE COD_EMP = 1",
         "UPDATE CAIXA SET TRUNCAR_CAI = '" + truncar + "' WHERE COD_CAI = 1 AND COD_EMP = 1"});
    ASSERT_TRUE(dm.BuscaDadosECF());
    dm.config.ColocaZeros = true;
    dm.config.NumZeros = 6;
    Abre();
    tela->EntraCodigo("2001230012345");
    ASSERT_EQ(Itens(), 1) << Avisos();
    const std::string& linha = tela->MemoItens.back();
    EXPECT_EQ(linha.substr(linha.size() - 9), truncar == "S" ? "    12,32" : "    12,33");
    EXPECT_EQ(platform::sys::FormatCurr("0.00", Venda().TotalVenda), linha.substr(linha.size() - 5));
    EXPECT_EQ(Um("SELECT QUANT FROM ITENS_VENDA"), "0,309");
}

INSTANTIATE_TEST_SUITE_P(TruncarCaixa, EtiquetaNaImpressora, ::testing::Values("S", "N"));

}  // namespace
}  // namespace pos
