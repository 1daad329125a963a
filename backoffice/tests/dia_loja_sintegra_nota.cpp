// The invoice step of the Sintegra day, through the menu's invoice.
#include "backoffice/tests/dia_loja_sintegra.h"

#include <backoffice/purchases/nota_forms.h>

namespace backoffice::testing {

// Like the purchase step, it needs the open-form hook in place. It returns the note's code, or an
// empty string when the invoice form did not open.
std::string SintegraDoDia::NotaFinalizada(bool enviar) {
    namespace ui = platform::ui;
    backoffice::AbreForm(backoffice::AberturaDaLinha(*backoffice::LinhaDoItem("M019")));
    auto* f = abertos_.empty() ? nullptr : dynamic_cast<backoffice::purchases::TFrmNotaFiscal*>(abertos_.back());
    if (!f) {
        // ADD_FAILURE with a return, because a fatal ASSERT cannot be used in a function that
        // returns a value.
        ADD_FAILURE() << "step: the invoice from the menu";
        return {};
    }
    f->ComboTipoCliente->SetItemIndex(0);
    for (auto [campo, codigo] : {std::pair{f->EdtCliFor, "2"}, {f->EdtCodTPV, "1"}, {f->cod_tra, "1"}}) {
        Focus(*campo);
        campo->SetText(codigo);
    }
    // Moves the focus out of cod_tra, so the last code typed is left like the two before it.
    Focus(*f->EdtModelo);
    EXPECT_TRUE(f->BtnGravarClick()) << (Messages().Shown().empty() ? "" : Messages().Last().text);
    f->EdtCodPro->SetText("2702");
    f->EdtCodProExit();
    f->EdtQuant->SetValue(12);
    f->BtnGravaClick();
    FechaModais(1);  // the book record shown
    f->BtnFinalizarClick();
    const std::string cod = f->EdtCod->Text();
    EXPECT_EQ(Um("SELECT COUNT(*) FROM REGISTRO_LIVRO_SAIDAS WHERE CODIGO_SAIDA = " + cod), "1")
        << "step: the invoice's exits-book record; windows: " << Vistos();
    if (enviar) {
        // The answer and the window handler must be waiting beforehand, since the question and the
        // DANFE come up inside the send call.
        Messages().Answer(ui::IDYES);
        FechaModais(1);  // the DANFE
        f->BtnEnviarNFeClick();
        // An NF-e access key has 44 digits, so a full-length key shows that one was stored.
        EXPECT_EQ(Um("SELECT CHAR_LENGTH(TRIM(CHAVE_ACESSO_NFE)) FROM NOTA_FISCAL WHERE COD_NF = " + cod), "44")
            << "step: the NF-e authorised; last message: "
            << (Messages().Shown().empty() ? "" : Messages().Last().text);
    }
    f->Close();
    ProcessEvents();
    return cod;
}

}  // namespace backoffice::testing
