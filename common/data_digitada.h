#pragma once
// The dates a window saves, checked before the save: a failed conversion
// must not reach the database as 30/12/1899.
#include <common/control_builder.h>
#include <platform/sys/datetime.h>
#include <platform/ui/edits.h>
#include <platform/ui/messages.h>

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

inline bool RecusaData(platform::ui::MaskEdit* c) {
    platform::ui::ShowMessage("Data Inválida");
    FocaSePode(c);
    return false;
}

// Each field's text a real date, else "Data Inválida" and the focus on the
// first that is not; true when all are.
inline bool DatasValidas(const std::vector<platform::ui::MaskEdit*>& campos) {
    for (auto* c : campos)
        if (!DataDigitadaValida(*c)) return RecusaData(c);
    return true;
}

namespace detalhe {
inline bool& DevolvendoData() {
    static bool devolvendo = false;
    return devolvendo;
}
}  // namespace detalhe

// A date edit's own check on leaving: a partly or wrongly typed date says
// "Data Inválida" and takes the focus back (`pula` true: nothing checked).
// While one date takes the focus back the date it went to checks nothing:
// two wrong dates would otherwise hand the focus to and fro without end.
inline void ConfereDataAoSair(platform::ui::MaskEdit* m, std::function<bool()> pula = {}) {
    m->OnExit = [m, pula = std::move(pula)](platform::ui::Component&) {
        bool& devolvendo = detalhe::DevolvendoData();
        if (devolvendo || (pula && pula())) return;
        const std::string t = m->Text();
        if (t.find_first_of("0123456789") == std::string::npos || DataDigitadaValida(*m)) return;
        devolvendo = true;
        RecusaData(m);
        devolvendo = false;
    };
}

namespace detalhe {
inline platform::ui::MaskEdit* PrimeiraDataInvalida(const platform::ui::Component& dono) {
    for (std::size_t i = 0; i < dono.ComponentCount(); ++i) {
        auto* c = dono.Components(i);
        if (auto* m = dynamic_cast<platform::ui::MaskEdit*>(c); m && MascaraDeData(m->EditMask())) {
            // An untouched date is the required check's or a null one.
            const std::string t = m->Text();
            bool digitou = false;
            for (char ch : t) digitou = digitou || std::isdigit(static_cast<unsigned char>(ch));
            if (digitou && !DataDigitadaValida(*m)) return m;
        }
        if (auto* m = PrimeiraDataInvalida(*c)) return m;
    }
    return nullptr;
}
}  // namespace detalhe

// Every date edit a window owns checked at its save, however each was left
// (a click away runs no exit check worth trusting): one partly or wrongly
// typed is refused with "Data Inválida" and the focus; empty ones pass.
inline bool DatasDaJanelaValidas(const platform::ui::Component& janela) {
    auto* m = detalhe::PrimeiraDataInvalida(janela);
    return m ? RecusaData(m) : true;
}

}  // namespace common
