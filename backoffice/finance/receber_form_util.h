/*
 * Builds the labelled date, money and text fields of the receivables windows, and turns their
 * contents into Currency or TDateTime values and back. The small builders fix one format each
 * (mask, decimals, alignment), and the captioned variants place a label and then call them. No
 * state is kept here: controls are created under the owner and parent passed in. Everything is
 * inline or a template, so several source files can include it.
 */
#pragma once
// What the receivables windows share of their layout and keys (internal to
// the receivables form files).
#include <common/control_builder.h>
#include <common/interposer.h>
#include <platform/sys/datetime.h>
#include <platform/sys/format.h>
#include <platform/ui/messages.h>
#include <platform/ui/stdctrls.h>
#include <platform/util/text.h>

#include <optional>
#include <string>

namespace backoffice::finance::receber_ui {

namespace ui = platform::ui;
using common::Cria;
using common::CriaRotulo;
using platform::util::Trim;


inline constexpr const char* kMascaraData = "99/99/9999;1;_";

// The register a code field's F3 opens: a new row (Tag 0), modal; it asks its own right.
template <class Cadastro>
void AbreCadastroModal(ui::Component* dono, platform::db::Database& db) {
    // The form lives on the stack: ShowModal holds this function until the window closes, and the
    // form is destroyed on return. The tag has to be set before showing.
    Cadastro c(dono, db);
    c.SetTag(0);
    c.ShowModal();
}

inline std::string Dinheiro(Currency c) { return platform::sys::FormatCurr(",#0.00", c); }
inline std::string DataTexto(TDateTime d) { return platform::sys::FormatDateTime("dd/mm/yyyy", d); }
// Reads a money field; the overload further down that takes an owner and a parent builds a label
// instead. The argument list alone tells them apart.
inline Currency Valor(const common::TCurrencyEdit& e) { return Currency::FromDouble(e.Value()); }
inline void PoeValor(common::TCurrencyEdit& e, Currency c) { e.SetValue(c.ToDouble()); }

// Empty or unreadable text gives nullopt, so callers can tell "no date" from a real one. The
// surrounding blanks are trimmed before parsing.
inline std::optional<TDateTime> LeData(const std::string& texto) {
    TDateTime d = 0;
    if (platform::sys::TryStrToDate(Trim(texto), d)) return d;
    return std::nullopt;
}

// The plain message box, and the Yes/No question titled "Atenção".
inline void Erro(const std::string& texto) { ui::ShowMessage(texto); }
inline void Aviso(const std::string& texto) { ui::ShowMessage(texto); }
inline bool Pergunta(const std::string& texto) {
    // Any answer other than Yes, closing the box included, counts as No.
    return ui::MessageBox(texto, "Atenção", ui::MB_YESNO | ui::MB_ICONQUESTION) == ui::IDYES;
}

inline common::TMaskEdit* CriaData(ui::Component* dono, ui::Control* pai, const char* nome, int x, int y, int w = 90) {
    auto* e = Cria<common::TMaskEdit>(dono, pai, nome, x, y, w);
    e->SetEditMask(kMascaraData);
    return e;
}

inline common::TCurrencyEdit* Moeda(ui::Component* dono, ui::Control* pai, const char* nome, int x, int y, int w = 110) {
    auto* e = Cria<common::TCurrencyEdit>(dono, pai, nome, x, y, w);
    e->SetDecimalPlaces(2);
    return e;
}

inline ui::Button* Botao(ui::Component* dono, ui::Control* pai, const char* nome, const char* texto, int x, int y, int w = 110) {
    return common::CriaBotao(dono, pai, nome, texto, x, y, w, 26);
}

inline ui::Label* Valor(ui::Component* dono, ui::Control* pai, const char* nome, int x, int y) {
    auto* l = Cria<ui::Label>(dono, pai, nome, x, y, 110, 16);
    l->SetAlignment(ui::Alignment::RightJustify);
    l->SetCaption("0,00");
    return l;
}

inline void Fonte(ui::Control& c, ui::TColor cor, bool negrito = true) {
    // Works on a copy of the font, so size and face stay as they were; the change reaches the
    // control only through SetFont. Passing false for `negrito` clears bold rather than leaving it
    // alone.
    ui::Font f = c.Font();
    f.color = cor;
    f.bold = negrito;
    c.SetFont(f);
}

// Esc leaves, Enter moves on (the buttons take it themselves).
inline void TeclasDeDialogo(common::TForm& f, ui::Button* ok, ui::Button* sair) {
    // Key preview gives the form the key before the focused control; without it the handler below
    // would miss keys typed in a field.
    f.SetKeyPreview(true);
    f.OnKeyDown = [&f, ok, sair](ui::Component&, ui::Word& key, ui::ShiftState) {
        if (key == ui::VK_ESCAPE) {
            // Zeroing the key consumes it, so the focused control does not handle it as well.
            key = 0;
            f.Close();
        } else if (key == ui::VK_RETURN && f.ActiveControl() != ok && f.ActiveControl() != sair) {
            key = 0;
            f.SelectNext(f.ActiveControl());
        }
    };
}

inline common::TEdit* Leitura(ui::Component* dono, ui::Control* pai, const char* rotulo, const char* nome, int x, int y, int w) {
    auto* e = common::ComRotulo<common::TEdit>(dono, pai, nome, rotulo, x, y, w, common::kRotuloDoTexto);
    e->SetReadOnly(true);
    return e;
}

// A control with its caption above it (`wRotulo` 0 sizes the caption to its text).
template <class T>
T* Rotulado(ui::Component* dono, ui::Control* pai, const char* rotulo, int wRotulo, const char* nome, int x, int y,
            int w) {
    // ComRotulo takes the name before the caption, the reverse of this function's order; both are
    // plain strings, so a swap would compile.
    return common::ComRotulo<T>(dono, pai, nome, rotulo, x, y, w, wRotulo);
}
inline common::TMaskEdit* DataRotulada(ui::Component* dono, ui::Control* pai, const char* rotulo, int wRotulo,
                                       const char* nome, int x, int y, int w = 90) {
    CriaRotulo(dono, pai, rotulo, x, y, wRotulo);
    // `y` is the caption's top and the field sits 16 below it, unlike CriaData, where `y` is the
    // field's own top.
    return CriaData(dono, pai, nome, x, y + 16, w);
}
inline common::TCurrencyEdit* MoedaRotulada(ui::Component* dono, ui::Control* pai, const char* rotulo, int wRotulo,
                                            const char* nome, int x, int y, int w = 110) {
    CriaRotulo(dono, pai, rotulo, x, y, wRotulo);
    return Moeda(dono, pai, nome, x, y + 16, w);
}

}  // namespace backoffice::finance::receber_ui
