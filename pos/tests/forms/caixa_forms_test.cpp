#include "pos/forms/caixa_forms.h"

#include <platform/ui/testing/uitest.h>

#include <gtest/gtest.h>

namespace pos {
namespace {

namespace ui = platform::ui;

class Dialogo : public ui::testing::UiTest {};

TEST_F(Dialogo, ValorEmReaisCanceladoEMemoConfirmado) {
    double valor = 7.5;
    OnNextModal([](ui::Form&) { PressKey(ui::VK_ESCAPE); });
    EXPECT_FALSE(TfrmEntradaValoresDiversos::ValorEmReais(valor, "Nova taxa de entrada"));
    EXPECT_DOUBLE_EQ(valor, 7.5);

    std::string texto = "portão azul";
    OnNextModal([](ui::Form& f) {
        auto& d = dynamic_cast<TfrmEntradaValoresDiversos&>(f);
        EXPECT_TRUE(d.edtMemo->Visible());
        EXPECT_FALSE(d.edtValor->Visible());
        PressKey(ui::VK_RETURN, ui::ssCtrl);
    });
    EXPECT_TRUE(TfrmEntradaValoresDiversos::ValorMemo(texto, "Observações da entrega"));
    EXPECT_EQ(texto, "PORTÃO AZUL");
}

TEST_F(Dialogo, ImpressoraDeRecibosGuardaODocumento) {
    TDMRelatorios rel;
    ImprimeLinhas(rel, {"S A N G R I A", "Valor..: R$ 1,00"});
    EXPECT_EQ(rel.Ultimo(), (std::vector<std::string>{"S A N G R I A", "Valor..: R$ 1,00"}));
    rel.Abre_Simula();
    rel.Imprime_Linha("  TOTAL  ", true);
    rel.Fecha_Simula();
    EXPECT_EQ(rel.Ultimo(), (std::vector<std::string>{std::string(17, ' ') + "TOTAL" + std::string(17, ' ')}));
    rel.Imprime_Strings("fora de um documento");
    EXPECT_EQ(rel.Ultimo().size(), 1u);
}

}  // namespace
}  // namespace pos
