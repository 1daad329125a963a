#pragma once
// The checkout as the sale screen's F5 opens it, on a register of mirror
// sales without TEF, and the windows its confirmation opens: shared by the
// key tables of the checkout and of its windows.
#include "pos/tests/forms/teclas.h"

#include "pos/forms/fecha_venda.h"
#include "pos/forms/vendas_caixa.h"

#include <algorithm>

namespace pos::testing {

// A register of mirror sales without TEF, where a checkout closes with no service outside.
inline const std::vector<std::string> kEspelhoSemTEF = {
    "UPDATE CAIXA SET TEF_CAI = 'N', TP_EMISSAO = 2",
    "UPDATE PARAMETROS SET DESCONTO_MAXIMO_VENDA = 10, DESCONTO_TOTAL_VENDA = 'S'"};

class TeclasCheckout : public TeclasPDV {
protected:
    static TFrmVendasCaixa& Tela(ui::Form& f) { return dynamic_cast<TFrmVendasCaixa&>(f); }
    static fechamento::TFrmFechaVenda& Checkout(ui::Form& f) { return dynamic_cast<fechamento::TFrmFechaVenda&>(f); }
    static void Desfaz(ui::Form& f) {
        auto& v = Tela(f);
        if (Venda().CodVenda > 0) v.Venda_.CancelaTudo(false);
        v.SetTag(4);
    }
    // The sale screen with one item, its F5 (or `teclas`) opening the checkout.
    testing::AbreJanela Fechamento(const char* teclas = "{F5}") {
        const auto vendas = [this](const std::function<void(ui::Form&)>& naJanela) {
            PeloMenu("M001")(naJanela);
            VoltaAoMenu();
        };
        return PelaTecla(
            vendas, "EdtCodBarra", teclas,
            [](ui::Form& f) {
                Tela(f).EdtCodBarra->SetFocus();
                EXPECT_TRUE(ui::automation::SendKeys("7896006711117{Enter}"));
            },
            Desfaz);
    }
    // The grid's first row (the default form, with the whole amount) emptied by its editor.
    static void SemValor(ui::Form& f) {
        Checkout(f).EntraGrade(0);
        EXPECT_TRUE(ui::automation::SendKeys("0{Enter}"));
    }
    // The window `nome` the checkout's F5 opens when the first form of type
    // `tipo` outside the card client pays the whole sale: the boxes before it answered No, the windows after
    // it answered by default.
    testing::AbreJanela NaConfirmacao(std::string tipo, std::string nome) {
        return [this, tipo, nome](const std::function<void(ui::Form&)>& naJanela) {
            Fechamento()([&](ui::Form& f) {
                auto& c = Checkout(f);
                SemValor(f);
                const auto& g = c.Fechamento.Grade;
                const auto linha = std::find_if(g.begin(), g.end(), [&tipo](const checkout::TFormaGrade& r) {
                    return r.TIPO == tipo && r.USA_TEF != "S";
                });
                if (linha == g.end()) {
                    std::string formas;
                    for (const auto& r : g) formas += " " + r.DESCRICAO + "/" + r.TIPO + "/" + r.USA_TEF;
                    FAIL() << "no form " << tipo << " in the checkout:" << formas;
                }
                c.EntraGrade(static_cast<int>(linha - g.begin()));
                EXPECT_TRUE(ui::automation::SendKeys("27,90{Enter}"));
                const std::size_t fila = ModaisNaFila();
                auto vistos = std::make_shared<std::vector<std::string>>();
                bool abriu = false;
                std::function<void(ui::Form&)> espera = [&](ui::Form& j) {
                    if (j.Name() != nome) {
                        vistos->push_back(TextoDe(j));
                        if (auto* d = dynamic_cast<common::TfrmDialog*>(&j)) d->NaoClick();
                        else j.SetModalResult(ui::mrCancel);
                        OnNextModal(espera);
                        return;
                    }
                    abriu = true;
                    naJanela(j);
                    Registra(vistos, 4)(j);
                };
                OnNextModal(espera);
                EXPECT_TRUE(ui::automation::SendKeys("{F5}"));
                ProcessEvents();
                DescartaModaisAlem(fila);
                // A window that goes back to the checkout (Esc) leaves it open: closed here.
                Fecha(f);
                if (!abriu) {
                    std::string r;
                    for (const auto& v : *vistos) r += "[" + v + "] ";
                    ADD_FAILURE() << "F5 did not open " << nome << ": " << r;
                }
            });
        };
    }
};

}  // namespace pos::testing
