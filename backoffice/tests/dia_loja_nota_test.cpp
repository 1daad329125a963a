// The invoice of the shop's first day typed into the menu's "Nota Fiscal >
// Emissão" on the demo's registers: the company customer, the cash sale type,
// the carrier and model 55 are found, an item takes its tax codes from the
// product, and the note finalises with its total ready to be sent (the send
// itself is the services test's step).
#include "backoffice/tests/dia_loja.h"

#include <backoffice/purchases/nota_forms.h>

namespace {

using namespace backoffice::testing;
namespace ui = platform::ui;

TEST_F(DiaDaLoja, UmaNotaPelaEmissaoDoMenu) {
    ASSERT_NO_FATAL_FAILURE(Entra());
    std::vector<ui::Form*> abertos;
    backoffice::DefineAoAbrirForm([&](ui::Form& f, const backoffice::AberturaForm&) { abertos.push_back(&f); });
    backoffice::AbreForm(backoffice::AberturaDaLinha(*backoffice::LinhaDoItem("M019")));
    ASSERT_FALSE(abertos.empty());
    auto* f = dynamic_cast<backoffice::purchases::TFrmNotaFiscal*>(abertos.back());
    ASSERT_NE(f, nullptr) << "step: the invoice from the menu";
    EXPECT_EQ(f->EdtModelo->Text(), "55");
    f->ComboTipoCliente->SetItemIndex(0);
    for (auto [campo, codigo] : {std::pair{f->EdtCliFor, "2"}, {f->EdtCodTPV, "1"}, {f->cod_tra, "1"}}) {
        Focus(*campo);
        campo->SetText(codigo);
    }
    Focus(*f->EdtModelo);
    EXPECT_EQ(f->EdtNomeCliFor->Text(), "RESTAURANTE BOM SABOR LTDA");
    EXPECT_EQ(f->EdtNomeTPV->Text(), "A VISTA");
    EXPECT_EQ(f->EdtNomeTra->Text(), "TRANSPORTES PAULISTA LTDA");
    ASSERT_TRUE(f->BtnGravarClick()) << (Messages().Shown().empty() ? "" : Messages().Last().text);
    EXPECT_TRUE(f->DentroEstado());
    f->EdtCodPro->SetText("2702");
    f->EdtCodProExit();
    EXPECT_EQ(f->EdtCFOP->Text(), "5102");
    f->EdtQuant->SetValue(12);
    f->BtnGravaClick();
    ASSERT_EQ(f->Itens().RecordCount(), 1) << (Messages().Shown().empty() ? "" : Messages().Last().text);
    EXPECT_DOUBLE_EQ(f->EdtTotalProd->Value(), 54.0);  // 12 cans at 4,50
    f->BtnFinalizarClick();
    EXPECT_FALSE(f->NotaAberta()) << (Messages().Shown().empty() ? "" : Messages().Last().text);
    const std::string cod = f->EdtCod->Text();
    EXPECT_EQ(Um("SELECT VALOR_TOTAL_NF FROM NOTA_FISCAL WHERE COD_NF = " + cod), "54");
    Messages().Answer(ui::IDNO);
    f->BtnEnviarNFeClick();
    EXPECT_EQ(Messages().Last().text, "Não Esqueça de gerar as faturas antes de Enviar!\nEnviar a nota fiscal n. 1 ?");
    EXPECT_EQ(Um("SELECT CHAVE_ACESSO_NFE FROM NOTA_FISCAL WHERE COD_NF = " + cod), "<null>");
    f->Close();
    ProcessEvents();
    backoffice::DefineAoAbrirForm({});
}

}  // namespace
