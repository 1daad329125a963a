// The purchase step of the Sintegra day, through the menu's purchase entry.
#include "backoffice/tests/dia_loja_sintegra.h"

#include <backoffice/purchases/entrada_form.h>

namespace backoffice::testing {

// Opens the entry through its menu line and takes it from the back of abertos_, so the caller must
// have installed the open-form hook that fills that list. A failed ASSERT leaves only this method,
// which is why the test wraps the call in ASSERT_NO_FATAL_FAILURE.
void SintegraDoDia::CompraFinalizada() {
    backoffice::AbreForm(backoffice::AberturaDaLinha(*backoffice::LinhaDoItem("M001")));
    auto* e = abertos_.empty() ? nullptr : dynamic_cast<backoffice::purchases::TFrmEntradas*>(abertos_.back());
    ASSERT_NE(e, nullptr) << "step: the purchase entry from the menu";
    Focus(*e->EdtCodTipo);
    e->EdtCodTipo->SetText("1");
    Focus(*e->EdtCodFor);
    e->EdtCodFor->SetText("1");
    Focus(*e->EdtModelo);
    e->EdtModelo->SetText("55");
    e->EdtNumNF->SetText("2210");
    e->EdtSerie->SetText("1");
    // 195 is the 10 units at 19,50 typed below, so the header's totals agree with its single item.
    e->EdtTotalProdutos->SetValue(195);
    e->EdtTotalNF->SetValue(195);
    ASSERT_TRUE(e->BtnGravarClick()) << (Messages().Shown().empty() ? "" : Messages().Last().text);
    Focus(*e->EdtCodPro);
    e->EdtCodPro->SetText("2701");
    Focus(*e->EdtUnidade);
    e->EdtUnidade->SetValue(10);
    e->EdtValorUnidade->SetValue(19.5);
    e->ConversaoExit();
    e->EdtCodGRP->SetText("1");
    e->EdtCodGRPExit();
    e->EdtCST->SetText("000");
    e->BtnGravaClick();
    // Queued before the click because both windows open while BtnFinalizarClick is still running.
    FechaModais(2);  // the book record shown, the payables
    e->BtnFinalizarClick();
    EXPECT_EQ(Um("SELECT COUNT(*) FROM REGISTRO_LIVRO_ENTRADAS WHERE CODIGO_EMPRESA = 1"), "1")
        << "step: the purchase's entries-book record; windows: " << Vistos();
    e->Close();
    ProcessEvents();
}

}  // namespace backoffice::testing
