#pragma once
// The dates and amounts a window saves, checked before the save: a failed
// conversion must reach the database neither as 30/12/1899 nor as 0.
#include <common/control_builder.h>
#include <platform/sys/datetime.h>
#include <platform/ui/edits.h>
#include <platform/ui/extctrls.h>
#include <platform/ui/messages.h>
#include <platform/ui/stdctrls.h>

#include <cctype>
#include <functional>
#include <string>
#include <vector>

namespace common {

// A mask of a whole date ("!99/99/9999;1;_", "99/99/0000").
inline bool MascaraDeData(const std::string& mascara) {
    std::string corpo;
    for (char c : mascara.substr(0, mascara.find(';')))
        if (c != '!' && c != '>' && c != '<') corpo += c;
    if (corpo.size() != 10 || corpo[2] != '/' || corpo[5] != '/') return false;
    for (std::size_t i = 0; i < corpo.size(); ++i)
        if (i != 2 && i != 5 && corpo[i] != '9' && corpo[i] != '0') return false;
    return true;
}

// A date edit's text a real date ("31/02/2027" and "12/__/____" are not).
inline bool DataDigitadaValida(const platform::ui::MaskEdit& c) {
    platform::sys::TDateTime d = 0;
    return platform::sys::TryStrToDate(c.Text(), d);
}

// The pages a field lies on brought to the front (outermost first), so it can
// take the focus, as the user's click on their tabs would.
inline void MostraPaginasDe(platform::ui::Control* c) {
    std::vector<platform::ui::TabSheet*> paginas;
    for (auto* p = c ? c->Parent() : nullptr; p; p = p->Parent())
        if (auto* t = dynamic_cast<platform::ui::TabSheet*>(p)) paginas.push_back(t);
    for (auto it = paginas.rbegin(); it != paginas.rend(); ++it)
        if (auto* pc = dynamic_cast<platform::ui::PageControl*>((*it)->Parent()); pc && (*it)->TabVisible())
            pc->SetActivePage(*it);
}

namespace detalhe {
inline bool& DevolvendoData() {
    static bool devolvendo = false;
    return devolvendo;
}

// The focus handed to a refused field: the field it leaves checks nothing
// (its own check would take the focus back, and the two hand it to and fro).
inline void DevolveFoco(platform::ui::Control* c) {
    bool& devolvendo = DevolvendoData();
    const bool antes = devolvendo;
    devolvendo = true;
    MostraPaginasDe(c);
    FocaSePode(c);
    devolvendo = antes;
}
}  // namespace detalhe

// A field's exit check when its window closes (its cancel button pressed by
// its letter or Esc, the window hidden): nothing is left to check, and a
// message after the close would stand alone.
inline bool SaindoDaJanela(const platform::ui::Control& campo) {
    const platform::ui::Form* f = campo.ParentForm();
    return !f || !f->Showing() || f->ModalResult() != platform::ui::mrNone;
}

// True while a refused date or amount takes the focus back: a form's own exit
// checks skip meanwhile, as they do when the focus goes to the toolbar.
inline bool DevolvendoFoco() { return detalhe::DevolvendoData(); }

inline bool RecusaData(platform::ui::MaskEdit* c, const std::string& mensagem = "Data Inválida") {
    platform::ui::ShowMessage(mensagem);
    detalhe::DevolveFoco(c);
    return false;
}

// Each field's text a real date, else "Data Inválida" and the focus on the
// first that is not; true when all are.
inline bool DatasValidas(const std::vector<platform::ui::MaskEdit*>& campos) {
    for (auto* c : campos)
        if (!DataDigitadaValida(*c)) return RecusaData(c);
    return true;
}

// The field left for another window, or its form closing (campo_codigo.cpp).
bool SaidaParaOutraJanela(const platform::ui::Control& campo);

// A date edit's own check on leaving: a partly or wrongly typed date says
// "Data Inválida" (or the window's own `mensagem`) and takes the focus back
// (`pula` true: nothing checked).
// While one date takes the focus back the date it went to checks nothing:
// two wrong dates would otherwise hand the focus to and fro without end.
// Leaving it for another window or with its form closing checks nothing, as
// the code fields (a form freed on closing would be gone under its box).
inline void ConfereDataAoSair(platform::ui::MaskEdit* m, std::function<bool()> pula = {},
                              std::string mensagem = "Data Inválida") {
    m->OnExit = [m, pula = std::move(pula), mensagem = std::move(mensagem)](platform::ui::Component&) {
        bool& devolvendo = detalhe::DevolvendoData();
        if (devolvendo || (pula && pula()) || SaidaParaOutraJanela(*m)) return;
        const std::string t = m->Text();
        if (t.find_first_of("0123456789") == std::string::npos || DataDigitadaValida(*m)) return;
        devolvendo = true;
        RecusaData(m, mensagem);
        devolvendo = false;
    };
}

// The caption a field is known by: the label just above it or just before it
// on its line, in the same parent; else the field's name.
inline std::string RotuloDoCampo(const platform::ui::Control& c) {
    const platform::ui::Label* acima = nullptr;
    const platform::ui::Label* antes = nullptr;
    if (c.Parent())
        for (auto* irmao : c.Parent()->Controls()) {
            auto* l = dynamic_cast<const platform::ui::Label*>(irmao);
            if (!l || l->Caption().empty()) continue;
            const int dy = c.Top() - l->Top();
            if (dy > 0 && dy <= 30 && l->Left() >= c.Left() - 20 && l->Left() < c.Left() + c.Width()) {
                if (!acima || l->Top() > acima->Top()) acima = l;
            } else if (dy >= -10 && dy <= 10 && l->Left() < c.Left()) {
                if (!antes || l->Left() > antes->Left()) antes = l;
            }
        }
    const auto* l = acima ? acima : antes;
    std::string t = l ? l->Caption() : c.Name();
    std::string sem;
    for (char ch : t)
        if (ch != '&') sem += ch;
    while (!sem.empty() && (sem.back() == ':' || sem.back() == ' ' || sem.back() == '*')) sem.pop_back();
    return sem;
}

inline std::string ValorInvalido(const platform::ui::Control& c) {
    return "Valor Inválido no campo \"" + RotuloDoCampo(c) + "\"";
}

// A date with digits typed that is no date, or an amount that is none: what a
// window's own arithmetic on leaving must not read as 0.
inline bool CampoErrado(const platform::ui::Component& c) {
    if (auto* v = dynamic_cast<const platform::ui::CurrencyEdit*>(&c)) return !v->ValueValid();
    auto* m = dynamic_cast<const platform::ui::MaskEdit*>(&c);
    if (!m || !MascaraDeData(m->EditMask())) return false;
    // An untouched date is the required check's or a null one.
    const std::string t = m->Text();
    bool digitou = false;
    for (char ch : t) digitou = digitou || std::isdigit(static_cast<unsigned char>(ch));
    return digitou && !DataDigitadaValida(*m);
}

namespace detalhe {
inline platform::ui::Control* PrimeiroCampoErrado(const platform::ui::Component& dono) {
    for (std::size_t i = 0; i < dono.ComponentCount(); ++i) {
        auto* c = dono.Components(i);
        if (CampoErrado(*c)) return static_cast<platform::ui::Control*>(c);
        if (auto* m = PrimeiroCampoErrado(*c)) return m;
    }
    return nullptr;
}
}  // namespace detalhe

// A wrong field refused: "Data Inválida" for a date, the amount's message
// naming its caption, the focus on it; false.
inline bool RecusaCampo(platform::ui::Control* c) {
    if (auto* m = dynamic_cast<platform::ui::MaskEdit*>(c)) return RecusaData(m);
    platform::ui::ShowMessage(ValorInvalido(*c));
    detalhe::DevolveFoco(c);
    return false;
}

// The given fields checked as a window saves them (a part of it: an item,
// an instalment); true when none is wrong.
inline bool CamposValidos(const std::vector<platform::ui::Control*>& campos) {
    for (auto* c : campos)
        if (c && CampoErrado(*c)) return RecusaCampo(c);
    return true;
}

// Every date and amount edit a window owns checked at its save, however
// each was left (a click away runs no exit check worth trusting): a date
// partly or wrongly typed or an amount that is none is refused, the first
// in the window's order; empty ones pass (the required checks' business).
inline bool CamposDaJanelaValidos(const platform::ui::Component& janela) {
    auto* c = detalhe::PrimeiroCampoErrado(janela);
    return c ? RecusaCampo(c) : true;
}

}  // namespace common
