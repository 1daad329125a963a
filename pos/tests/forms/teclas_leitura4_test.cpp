// The sale screen's and the checkout's rows read again against the running
// windows: the quick sale's flag and F3's hold on F5, F8 with nothing left to
// pay, a negative payment told once.
#include "pos/tests/forms/teclas_checkout.h"

namespace pos {
namespace {

namespace ui = platform::ui;
using testing::Efeito;
using testing::LinhaTecla;

class TeclasLeitura4 : public testing::TeclasCheckout {
protected:
    testing::AbreJanela Vendas() {
        return [this](const std::function<void(ui::Form&)>& naJanela) {
            PeloMenu("M001")(naJanela);
            VoltaAoMenu();
        };
    }
    static void Vende(ui::Form& f) {
        Tela(f).EdtCodBarra->SetFocus();
        EXPECT_TRUE(ui::automation::SendKeys("7896006711117{Enter}"));
    }
};

TEST_F(TeclasLeitura4, TelaDeVendas) {
    NoPrograma(
        [&](Programa&) {
            AbreODia();
            // F3 with the quick-sale flag an earlier checkout left set (something was paid, so
            // its quick sale did not run): "Venda Aberta", no checkout.
            LinhaTecla f3Rapida = Dialogo("sale: F3 with the quick-sale flag set", "EdtCodBarra", "{F3}",
                                          "Venda Aberta");
            f3Rapida.antes = [proprio = f3Rapida.antes](ui::Form& f) {
                Vende(f);
                Tela(f).Venda_.bVendaRapida = true;
                proprio(f);
            };
            // F5 typed while F3's checkout runs (the screen draws "Aguarde, fechando..." first):
            // no second checkout.
            auto checkouts = std::make_shared<int>(0);
            LinhaTecla f5EmF3{"sale: F5 while F3's checkout runs", "EdtCodBarra", "{F3}", Efeito::Confere, ""};
            f5EmF3.antes = [checkouts](ui::Form& f) {
                Vende(f);
                *checkouts = 0;
                Tela(f).AbreFechamento = [checkouts] {
                    if (++*checkouts == 1) {
                        EXPECT_TRUE(ui::automation::SendKeys("{F5}"));
                    }
                };
            };
            f5EmF3.confere = [checkouts](ui::Form& f) -> std::string {
                Tela(f).AbreFechamento = nullptr;
                if (*checkouts != 1) return std::to_string(*checkouts) + " checkouts opened";
                return Venda().PressF3 ? "F5 still blocked after F3's checkout" : "";
            };
            RodaTabela({f3Rapida, f5EmF3}, Vendas(), Desfaz);
        },
        testing::kEspelhoSemTEF);
}

TEST_F(TeclasLeitura4, Checkout) {
    NoPrograma(
        [&](Programa&) {
            AbreODia();
            // F8 with the default form's proposal standing: nothing is left to pay, no split.
            LinhaTecla f8{"checkout: F8 with nothing left to pay", "", "{F8}", Efeito::Foco, "EdtValorForma"};
            f8.confere = [](ui::Form& f) {
                return Checkout(f).Fechamento.FaltaPagar == Currency() ? "" : "something left to pay";
            };
            // A negative amount in the grid: told once, the old amount kept.
            auto vistos = std::make_shared<std::vector<std::string>>();
            auto fila = std::make_shared<std::size_t>();
            LinhaTecla negativo{"checkout: a negative amount in the grid", "", "-1{Enter}", Efeito::Foco,
                                "EdtValorForma"};
            negativo.antes = [this, vistos, fila](ui::Form& f) {
                *fila = ModaisNaFila();
                Registra(vistos, 3)(f);
            };
            negativo.confere = [this, vistos, fila](ui::Form& f) -> std::string {
                DescartaModaisAlem(*fila);
                std::string r;
                for (const auto& v : *vistos) r += "[" + v + "] ";
                if (*vistos != std::vector<std::string>{"Não é permitido pagamento negativo!"}) return "shown: " + r;
                return Checkout(f).Fechamento.Grade.at(0).VALOR == Currency::FromString("27,90")
                           ? ""
                           : "the old amount not kept";
            };
            RodaTabela({f8, negativo}, Fechamento());
        },
        testing::kEspelhoSemTEF);
}

}  // namespace
}  // namespace pos
