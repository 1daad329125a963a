// The keys of the purchase, other-movement and fiscal-book windows, pressed
// on the real windows of the back office signed in on the demo station: each
// row puts the focus where a user has it, presses the key and checks what the
// window does (the next field, a lookup or register opened, a message, the
// window closed, the flow's last step).
#include "backoffice/tests/teclas_retaguarda.h"

namespace backoffice::testing {
namespace {

class TeclasOutrosMovimentos : public TeclasRetaguarda {
protected:
    // A header typed and saved with F6, as a user does: the party, the type.
    static std::function<void(ui::Form&)> CabecalhoGravado(const char* parte, const char* tipo) {
        return [parte, tipo](ui::Form& f) {
            const bool entrada = ControleDe(f, "EdtCodFor") != nullptr;
            Focus(*ControleDe(f, entrada ? "EdtCodFor" : "EdtCodcli"));
            Type(parte);
            Focus(*ControleDe(f, "EdtCodTipo"));
            Type(tipo);
            PressKey(ui::VK_F6);
        };
    }
    // A line typed and saved with its button.
    static std::function<void(ui::Form&)> ComUmaLinha(std::function<void(ui::Form&)> cabecalho) {
        return [cabecalho](ui::Form& f) {
            cabecalho(f);
            Focus(*ControleDe(f, "EdtCodPro"));
            Type("2704");
            Focus(*ControleDe(f, "EdtQuant"));
            Type("2");
            Focus(*ControleDe(f, "EdtCodGRP"));
            static_cast<ui::Button*>(ControleDe(f, "BtnGrava"))->Click();
        };
    }
    // The Tag the next modal window is opened with, into `tag`.
    std::function<void(ui::Form&)> AnotaTag(int& tag) {
        return [this, &tag](ui::Form&) {
            OnNextModal([&tag](ui::Form& m) {
                tag = m.Tag();
                m.SetModalResult(ui::mrCancel);
            });
        };
    }
};

// Other entries (M014): a new movement's header, its lines, the tool bar's
// keys and "Finalizar" handing the movement to the invoice data form.
TEST_F(TeclasOutrosMovimentos, OutrasEntradas) {
    const auto gravado = CabecalhoGravado("1", "1");
    const auto comProduto = [gravado](ui::Form& f) {
        gravado(f);
        Type("2704");
    };
    int tag = -1;
    RodaTabela(
        {
            // Opening with Tag 0: the date has the focus.
            {"Outras Entradas", "", "", Efeito::Foco, "EdtData"},
            // Enter moves on: date, supplier, type.
            {"Outras Entradas", "EdtData", "{Enter}", Efeito::Foco, "EdtCodFor"},
            {"Outras Entradas", "EdtCodFor", "1{Enter}", Efeito::Foco, "EdtCodTipo"},
            // Supplier F2: lookup Tag 13; F3: the supplier register.
            {"Outras Entradas", "EdtCodFor", "{F2}", Efeito::Abre, "FrmConsFor$"},
            {"Outras Entradas", "EdtCodFor", "{F3}", Efeito::Abre, "FrmCadFor$"},
            // An unknown supplier is refused on leaving.
            {"Outras Entradas", "EdtCodFor", "999{Tab}", Efeito::Mensagem, "Fornecedor não Cadastrado"},
            // Type F2: the classification lookup Tag 3; F3: its register.
            {"Outras Entradas", "EdtCodTipo", "{F2}", Efeito::Abre, "FrmConsTipoES$"},
            {"Outras Entradas", "EdtCodTipo", "{F3}", Efeito::Abre, "FrmCadTipoES$"},
            // An exit type is no entry type.
            {"Outras Entradas", "EdtCodTipo", "3{Tab}", Efeito::Mensagem, "Tipo de Outras Entradas não Cadastrado"},
            // F6 without a supplier.
            {"Outras Entradas", "EdtData", "{F6}", Efeito::Mensagem, "Digite o Código do Fornecedor"},
            // F6 saves the header: the product has the focus.
            {"Outras Entradas", "", "", Efeito::Foco, "EdtCodPro", {}, 0, gravado},
            // Product F2: lookup Tag 10; F3: the product register; an unknown code.
            {"Outras Entradas", "EdtCodPro", "{F2}", Efeito::Abre, "FrmConsProd$", {}, 0, gravado},
            {"Outras Entradas", "EdtCodPro", "{F3}", Efeito::Abre, "FrmCadProduto$", {}, 0, gravado},
            {"Outras Entradas", "EdtCodPro", "99999{Tab}", Efeito::Mensagem, "Produto não Cadastrado", {}, 0, gravado},
            // A product found: its price proposed, Enter on to the quantity.
            {"Outras Entradas", "EdtCodPro", "2704{Enter}", Efeito::Foco, "EdtQuant", {}, 0, gravado},
            // ICMS group F2: lookup Tag 20; F3: the ICMS group register.
            {"Outras Entradas", "EdtCodGRP", "{F2}", Efeito::Abre, "FrmConsGRP$", {}, 0, comProduto},
            {"Outras Entradas", "EdtCodGRP", "{F3}", Efeito::Abre, "FrmCadGICMS$", {}, 0, comProduto},
            // Leaving an empty product only takes the focus back.
            {"Outras Entradas", "EdtCodPro", "{Tab}", Efeito::Foco, "EdtCodPro", {}, 0, gravado},
            // An open movement is neither left nor cancelled.
            {"Outras Entradas", "EdtCodPro", "{Esc}", Efeito::Mensagem, "Outras Entradas Aberta", {}, 0, gravado},
            // F8 alters the open header; F7 then is refused.
            {"Outras Entradas", "EdtCodPro", "{F8}", Efeito::Foco, "EdtData", {}, 0, gravado},
            {"Outras Entradas", "EdtCodPro", "{F8}{F7}", Efeito::Mensagem, "Outras Entradas Aberta", {}, 0, gravado},
            // F5 with the movement open.
            {"Outras Entradas", "EdtCodPro", "{F5}", Efeito::Mensagem, "Outras Entradas Aberta", {}, 0, gravado},
            // F7 on a header being typed cancels it; then F2 opens the consult (Tag 0).
            {"Outras Entradas", "EdtData", "{F7}{F2}", Efeito::Abre, "^Consulta Outras Entradas"},
            // Esc closes a window with nothing open.
            {"Outras Entradas", "EdtData", "{Esc}", Efeito::Fecha, ""},
            // "Finalizar" without lines.
            {"Outras Entradas", "", "", Efeito::Mensagem, "Nenhum Item Lançado", {}, 0, gravado, {}, "BtnFinaliza"},
            // Flow's end: "Finalizar" opens the invoice data form with Tag 2, modally; the movement's
            // window stays.
            {"Outras Entradas", "", "", Efeito::Confere, "", {}, 0,
             [&, this](ui::Form& f) {
                 ComUmaLinha(gravado)(f);
                 AnotaTag(tag)(f);
             },
             [&](ui::Form& f) -> std::string {
                 if (tag != 2) return "the invoice data form opened with Tag " + std::to_string(tag);
                 return f.Showing() ? "" : "the movement's window closed";
             },
             "BtnFinaliza"},
        },
        PeloMenu("M014"));
}

}  // namespace
}  // namespace backoffice::testing
