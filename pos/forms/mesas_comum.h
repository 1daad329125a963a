#pragma once
// The control helpers of the table-service windows.
#include <common/control_builder.h>
#include <platform/sys/currency.h>
#include <platform/ui/stdctrls.h>
#include <platform/util/text.h>

#include <string>

namespace pos::mesas_ui {

template <class T> T* Novo(platform::ui::Component* dono, const char* nome, int x, int y, int w, int h) {
    return common::Cria<T>(dono, dynamic_cast<platform::ui::Control*>(dono), nome, x, y, w, h);
}

inline platform::ui::Label* Rotulo(platform::ui::Component* dono, const char* nome, const std::string& texto, int x, int y,
                                   int w, int h, int tamanho = 10, bool negrito = false) {
    auto* l = Novo<platform::ui::Label>(dono, nome, x, y, w, h);
    l->SetAutoSize(false);
    l->SetCaption(texto);
    platform::ui::Font f;
    f.size = tamanho;
    f.bold = negrito;
    l->SetFont(f);
    return l;
}

// A typed whole number; `padrao` when it is not one.
inline int Inteiro(const std::string& s, int padrao = 0) {
    try {
        return std::stoi(platform::util::Trim(s));
    } catch (const std::exception&) {
        return padrao;
    }
}

// A typed amount ("1.234,56"); 0 when it is not one.
inline platform::sys::Currency Valor(const std::string& s) {
    namespace util = platform::util;
    platform::sys::Currency c;
    return platform::sys::Currency::TryFromString(util::StringReplace(util::Trim(s), ".", "", util::rfReplaceAll), c)
               ? c
               : platform::sys::Currency();
}

}  // namespace pos::mesas_ui
