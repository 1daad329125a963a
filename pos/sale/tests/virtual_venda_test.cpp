// The sale on devices/ecf's virtual printer: what the printer receives for
// each item, and an item row that cannot be written after the printer sold it.
#include "pos/sale/tests/venda_fixture.h"
#include "pos/tests/impressora_virtual.h"

#include <devices/ecf/driver/erros.h>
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

// The coupon's steps on the printer, each of which can be made to fail.
class PassosDoCupom : public ecf::TOrviECFVirtualClass {
public:
    explicit PassosDoCupom(ecf::TOrviECFVirtual* dono) : ecf::TOrviECFVirtualClass(dono) {}
    std::vector<std::string> passos;
    std::string falha;  // the step that fails
    void Passo(const std::string& p) {
        passos.push_back(p);
        if (falha == p.substr(0, p.find(' '))) throw ecf::EOrviECFErro("falha de " + falha);
    }
    void SubtotalizaCupom(double da, const std::string& m) override {
        Passo("subtotal " + platform::sys::FormatFloat("0.00", da));
        TOrviECFVirtualClass::SubtotalizaCupom(da, m);
    }
    void EfetuaPagamento(const std::string& forma, double valor, const std::string& obs, bool vinc, int meio) override {
        Passo("pagamento " + forma + " " + platform::sys::FormatFloat("0.00", valor));
        TOrviECFVirtualClass::EfetuaPagamento(forma, valor, obs, vinc, meio);
    }
    void FechaCupom(const std::string& obs, int bmp) override {
        Passo("fecha");
        rodape = obs;
        TOrviECFVirtualClass::FechaCupom(obs, bmp);
    }
    void CancelaCupom(int coo) override {
        Passo("cancela");
        TOrviECFVirtualClass::CancelaCupom(coo);
    }
    std::string rodape;
};

class CancelamentoNaImpressora : public testing::VendaTeste {
protected:
    void SetUp() override {
        VendaTeste::SetUp();
        impressora.Liga(ecfComponente, pasta.Path());
        dm.sessao.ModeloECF = 1;
        dm.Aviso = [this](const std::string& t, const std::string& titulo, const std::string&) {
            caixas.push_back(titulo + ": " + t);
        };
        // Cash on the printer's "01".
        Sql({"UPDATE INDICE_ECF SET INDICE_ECF = 'F1'",
             "DELETE FROM INDICE_FORMA_PAGAMENTO WHERE COD_CAIXA = 1 AND COD_EMP = 1 AND COD_FORMA = (SELECT FIRST 1 "
             "CODIGO FROM FORMAS_PAGAMENTO WHERE TIPO = 'DN' ORDER BY CODIGO)",
             "INSERT INTO INDICE_FORMA_PAGAMENTO (COD_CAIXA, COD_EMP, COD_FORMA, INDICE, DESCRICAO_ECF) "
             "SELECT FIRST 1 1, 1, CODIGO, '01', 'DINHEIRO' FROM FORMAS_PAGAMENTO WHERE TIPO = 'DN' ORDER BY CODIGO"});
    }
    void TearDown() override {
        if (ecfComponente.Ativo()) ecfComponente.Desativar();
        VendaTeste::TearDown();
    }
    // A sale of a pre-sale with its coupon open on the printer.
    int VendaDaPreVenda() {
        Abre();
        tela->EntraCodigo("7896006711117");
        tela->EntraCodigo("7896065880014");
        EXPECT_EQ(Venda().TotalVenda, C("29,90")) << Avisos();
        Venda().CodPreVenda = 7;
        Venda().SequenciaPreVenda = 123;
        return Venda().CodVenda;
    }
    testing::ImpressoraVirtualCom<PassosDoCupom> impressora;
    std::vector<std::string> caixas;
};

// Cancelling everything with a pre-sale loaded and its coupon open: the coupon
// is first completed (subtotal, the whole paid in cash, closed with the DAV's
// footer), then cancelled, and the sale with it.
TEST_F(CancelamentoNaImpressora, PreVendaFechaOCupomAntesDeCancelar) {
    const int venda = VendaDaPreVenda();
    ASSERT_EQ(ecfComponente.Estado(), ecf::TOrviECFEstado::estVenda);
    ASSERT_TRUE(tela->CancelaTudo(false)) << Avisos();
    EXPECT_EQ(impressora.Gravado().passos,
              (std::vector<std::string>{"subtotal 0,00", "pagamento 01 29,90", "fecha", "cancela"}));
    EXPECT_NE(impressora.Gravado().rodape.find("123"), std::string::npos) << impressora.Gravado().rodape;
    EXPECT_EQ(Um("SELECT CANCELADA_VEN FROM VENDAS WHERE COD_VEN = " + std::to_string(venda)), "1");
    EXPECT_EQ(ecfComponente.Estado(), ecf::TOrviECFEstado::estLivre);
    EXPECT_TRUE(caixas.empty());
}

// A step that fails stops there with its box: the coupon is not cancelled and
// the sale stays open.
TEST_F(CancelamentoNaImpressora, FalhaDoPagamentoOuDoFechamentoParaComAMensagem) {
    const struct {
        const char* passo;
        const char* caixa;
        std::vector<std::string> passos;
    } casos[] = {
        {"pagamento", "MVPDV - Erro: Erro ao fazer pagamento da pre venda!", {"subtotal 0,00", "pagamento 01 29,90"}},
        {"fecha", "MVPDV - Erro: Erro fechando cupom da pre venda!", {"subtotal 0,00", "pagamento 01 29,90", "fecha"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.passo);
        Venda() = EstadoVenda{};
        impressora.Gravado().passos.clear();
        impressora.Gravado().falha = c.passo;
        caixas.clear();
        const int venda = VendaDaPreVenda();
        EXPECT_FALSE(tela->CancelaTudo(false));
        EXPECT_EQ(impressora.Gravado().passos, c.passos);
        ASSERT_FALSE(caixas.empty());
        EXPECT_EQ(caixas.back(), c.caixa);
        EXPECT_EQ(Um("SELECT COALESCE(CANCELADA_VEN, 0) FROM VENDAS WHERE COD_VEN = " + std::to_string(venda)), "0");
        // Left as the printer is: the operator can finish or cancel it by hand.
        impressora.Gravado().falha.clear();
        impressora.Gravado().passos.clear();
        Venda().CodPreVenda = 0;
        if (ecfComponente.Estado() != ecf::TOrviECFEstado::estLivre) {
            ASSERT_TRUE(tela->CancelaTudo(false)) << Avisos();
        }
    }
}

}  // namespace
}  // namespace pos
