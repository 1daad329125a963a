// The cash-register day on the virtual printer of devices/ecf, with the
// calls it received in order.
#include "pos/cash/caixa.h"
#include "impressora_virtual.h"
#include "station.h"

#include <devices/ecf/emulated/ecfvirtual.h>
#include <platform/sys/format.h>
#include <platform/sys/ini.h>
#include <platform/util/text.h>

#include <gtest/gtest.h>

namespace pos {
namespace {

namespace sys = platform::sys;
namespace ecf = devices::ecf;

class VirtualGravado : public ecf::TOrviECFVirtualClass {
public:
    explicit VirtualGravado(ecf::TOrviECFVirtual* dono) : ecf::TOrviECFVirtualClass(dono) {}
    std::vector<std::string> chamadas;
    void LeituraX() override {
        chamadas.push_back("LeituraX");
        TOrviECFVirtualClass::LeituraX();
    }
    void ReducaoZ(sys::TDateTime d) override {
        chamadas.push_back("ReducaoZ");
        TOrviECFVirtualClass::ReducaoZ(d);
    }
    void Sangria(double v, const std::string& o, const std::string& c, const std::string& f, int b) override {
        chamadas.push_back("Sangria " + sys::FormatFloat("0.00", v));
        TOrviECFVirtualClass::Sangria(v, o, c, f, b);
    }
    void Suprimento(double v, const std::string& o, const std::string& c, const std::string& f, int b) override {
        chamadas.push_back("Suprimento " + sys::FormatFloat("0.00", v));
        TOrviECFVirtualClass::Suprimento(v, o, c, f, b);
    }
    void AbreCupom() override {
        chamadas.push_back("AbreCupom");
        TOrviECFVirtualClass::AbreCupom();
    }
    void VendeItem(const std::string& c, const std::string& d, const std::string& a, double q, double v, double ds,
                   const std::string& u, const std::string& t, const std::string& td, int dep) override {
        chamadas.push_back("VendeItem " + a);
        TOrviECFVirtualClass::VendeItem(c, d, a, q, v, ds, u, t, td, dep);
    }
    void CancelaItemVendido(int i) override {
        chamadas.push_back("CancelaItem " + std::to_string(i));
        TOrviECFVirtualClass::CancelaItemVendido(i);
    }
    void EfetuaPagamento(const std::string& i, double v, const std::string& o, bool vi, int m) override {
        chamadas.push_back("Pagamento " + i + " " + sys::FormatFloat("0.00", v));
        TOrviECFVirtualClass::EfetuaPagamento(i, v, o, vi, m);
    }
    void FechaCupom(const std::string& o, int b) override {
        chamadas.push_back("FechaCupom");
        TOrviECFVirtualClass::FechaCupom(o, b);
    }
    void CancelaCupom(int n) override {
        chamadas.push_back("CancelaCupom");
        TOrviECFVirtualClass::CancelaCupom(n);
    }
};

class DiaVirtual : public testing::Estacao {
protected:
    void SetUp() override {
        Estacao::SetUp();
        v = &virtual_.Gravado();
        virtual_.Liga(impressora, pasta.Path());
        dm.sessao.ModeloECF = 1;
        Sql({"INSERT INTO FORMAS_PAGAMENTO (CODIGO, DESCRICAO, TIPO) VALUES (1, 'DINHEIRO', 'DN')",
             "INSERT INTO INDICE_FORMA_PAGAMENTO (COD_CAIXA, COD_EMP, COD_FORMA, INDICE, DESCRICAO_ECF) VALUES "
             "(1, 1, 1, '01', 'DINHEIRO')"});
    }
    // The virtual printer with the recording driver in place of its own.
    testing::ImpressoraVirtualCom<VirtualGravado> virtual_;
    ecf::TOrviECF impressora;
    VirtualGravado* v = nullptr;
    TFiscalECF fiscal{dm, impressora};
};

TEST_F(DiaVirtual, AberturaSangriaEFechamentoComPreVendas) {
    const sys::TDateTime hoje = sys::Date();
    EXPECT_EQ(AbreCaixa(dm, fiscal, hoje, sys::Now(), Currency(100)), "");
    EXPECT_EQ(AbreCaixa(dm, fiscal, hoje, sys::Now(), Currency(100)), "Este Caixa já está Aberto");
    EXPECT_EQ(Um("SELECT VALOR FROM SUPRIMENTOS_ECF"), "100");

    const Currency total = PosicaoCaixa(dm, hoje).total;
    EXPECT_EQ(total, Currency(100));
    EXPECT_EQ(RegistraSangria(dm, fiscal, total + Currency::FromRaw(100), ""), "Valor em caixa inferior ao digitado!");
    EXPECT_EQ(RegistraSangria(dm, fiscal, total, ""), "");

    Sql({"INSERT INTO PRODUTO (COD_PRO, DESC_CUPOM, CODIGO_BARRA_PRO, ICMS_CF_EST) VALUES (10, 'ARROZ', '789', 5)",
         "INSERT INTO INDICE_ECF (COD_CAI, COD_EMP, COD_GRP, INDICE_ECF) VALUES (1, 1, 5, 'F1')",
         "INSERT INTO PRE_VENDA (COD_PRE, DATA_PRE, COD_EMP, STATUS_PRE) VALUES (1, CURRENT_DATE - 1, 1, 0)",
         "INSERT INTO ITENS_PRE_VENDA (COD_PRE, ORDEM, COD_PRO, QUANT, VALOR, DESCONTO, CANCELADO) VALUES "
         "(1, 1, 10, 2, 5, 0, 0)",
         "INSERT INTO ITENS_PRE_VENDA (COD_PRE, ORDEM, COD_PRO, QUANT, VALOR, DESCONTO, CANCELADO) VALUES "
         "(1, 2, 10, 1, 3, 0, 1)"});
    v->chamadas.clear();
    EXPECT_EQ(FechaCaixa(dm, fiscal, sys::Date(), sys::Now()), "");
    EXPECT_EQ(v->chamadas,
              (std::vector<std::string>{"AbreCupom", "VendeItem F1", "VendeItem F1", "CancelaItem 2",
                                        "Pagamento 01 10,00", "FechaCupom", "CancelaCupom", "ReducaoZ"}));
    EXPECT_EQ(Um("SELECT STATUS_PRE FROM PRE_VENDA"), "2");
    EXPECT_EQ(impressora.Estado(), ecf::TOrviECFEstado::estBloqueada);

    // Blocked by the day's Z: only training moves the virtual printer's day back.
    v->chamadas.clear();
    fiscal.VerificaEcfBloqueada(false);
    EXPECT_EQ(impressora.Estado(), ecf::TOrviECFEstado::estBloqueada);
    EXPECT_TRUE(v->chamadas.empty());
    fiscal.VerificaEcfBloqueada(true);
    // The day moved back, the printer asks for its X reading and is free again.
    EXPECT_EQ(v->chamadas, (std::vector<std::string>{"LeituraX"}));
    EXPECT_EQ(impressora.Estado(), ecf::TOrviECFEstado::estLivre);
}

// The X and Z documents are the printer's reading, from its state after the
// day's last sale: counters, totals by rate and payment form, the Z's number.
TEST_F(DiaVirtual, LeituraEReducaoMostramODiaAteAUltimaVenda) {
    fiscal.LigaEventos();
    impressora.ProgramaAliquota(18, 'T');
    const std::string aliquota = "18T";
    auto vende = [&](double valor) {
        impressora.AbreCupom();
        impressora.VendeItem("10", "ARROZ", aliquota, 1, valor, 0, "UN");
        impressora.SubtotalizaCupom();
        impressora.EfetuaPagamento("01", valor + 2);  // 2,00 of change
        impressora.FechaCupom();
    };
    auto texto = [](const std::vector<std::string>& l) {
        std::string t;
        for (const auto& x : l) t += x + "\n";
        return t;
    };
    // The value at the right of the line that begins so.
    auto linha = [](const std::vector<std::string>& l, const std::string& inicio) {
        for (const auto& x : l)
            if (x.rfind(inicio, 0) == 0) return platform::util::Trim(x.substr(inicio.size()));
        return std::string("(sem " + inicio + ")");
    };
    vende(10);
    const std::vector<std::string> x = fiscal.DocumentoLeituraX();
    EXPECT_EQ(x.front().find("LEITURA X") != std::string::npos, true) << texto(x);
    EXPECT_EQ(linha(x, "Venda Bruta Diária:"), "10,00");
    vende(5);
    ASSERT_EQ(fiscal.ReducaoZECF(), 0);
    const std::vector<std::string>& z = fiscal.DocumentoReducaoZ;
    EXPECT_NE(z.front().find("REDUÇÃO Z"), std::string::npos) << texto(z);
    EXPECT_EQ(linha(z, "Redução Z Nº:"), "0001");
    EXPECT_EQ(linha(z, "Venda Bruta Diária:"), "15,00");
    EXPECT_EQ(linha(z, "Totalizador Geral:"), "15,00");
    // What the printer holds: the cash received and the change given, one line each.
    EXPECT_EQ(linha(z, "01  DINHEIRO"), "19,00") << texto(z);
    EXPECT_EQ(linha(z, "00  TROCO"), "4,00");
    EXPECT_NE(texto(z).find("18,00%"), std::string::npos) << texto(z);
    EXPECT_NE(texto(z).find("15,00"), std::string::npos);
    // Every line fits the 40 columns; nothing of the printer's key = value data.
    for (const std::string& l : z) {
        EXPECT_LE(platform::util::Length(l), 40u) << l;
        EXPECT_EQ(l.find(" = "), std::string::npos) << l;
    }
}

// The virtual printer prints no paper: the managerial report's lines are kept
// as printed, for the window that shows it (a budget), from its opening on.
TEST_F(DiaVirtual, RelatorioGerencialGuardaAsLinhasImpressas) {
    EXPECT_TRUE(fiscal.ImpressoraVirtual());
    for (const auto& linhas : {std::vector<std::string>{"ORÇAMENTO", "001 ARROZ 27,90"}, std::vector<std::string>{"OUTRO"}}) {
        ASSERT_EQ(fiscal.AbreRelatorioGerencialECF("1"), 0);
        for (const auto& l : linhas) ASSERT_EQ(fiscal.LinhaRelatorioGerencialECF(l), 0);
        ASSERT_EQ(fiscal.FechaRelatorioGerencialECF(), 0);
        EXPECT_EQ(fiscal.RelatorioGerencial, linhas);
    }
}

}  // namespace
}  // namespace pos
