/*
 * Reads and writes the text of the DAV windows' fields: codes, money and database columns come in
 * as trimmed text and go out as numbers or display strings. Unreadable input becomes a default
 * value instead of an exception, so callers test for 0 rather than catch. The control builders
 * only fix sizes over the common ones.
 */
#pragma once
// What the DAV entry windows (pre-sale, service order) build their fields with and read them by.
#include <common/control_builder.h>
#include <common/dialog.h>
#include <platform/db/query.h>
#include <platform/sys/currency.h>
#include <platform/sys/format.h>
#include <platform/ui/stdctrls.h>
#include <platform/util/text.h>

#include <algorithm>
#include <string>

namespace pos::dav_campos {

template <class T>
T* Novo(platform::ui::Component* owner, platform::ui::Control* parent, const std::string& nome, int x, int y, int w,
        int h = 24) {
    return common::Cria<T>(owner, parent, nome, x, y, w, h);
}
inline platform::ui::Label* Rotulo(platform::ui::Component* owner, platform::ui::Control* parent, const std::string& t,
                                   int x, int y, int w = 90) {
    return common::CriaRotulo(owner, parent, t, x, y, w, 18);
}
inline void Aviso(const std::string& t) { common::MensagemDialogo(t, "", "INFO"); }
// A code typed; 0 when empty or not a number.
inline int Codigo(const std::string& texto) {
    const std::string t = platform::util::Trim(texto);
    // Nine digits at most, so std::stoi cannot overflow an int. A sign or an inner space also
    // gives 0: "-5" and "1 2" both do.
    if (t.empty() || t.size() > 9 || t.find_first_not_of("0123456789") != std::string::npos) return 0;
    return std::stoi(t);
}
inline int Codigo(const platform::ui::Edit* e) { return Codigo(e->Text()); }
// "1.234,50" as typed or shown.
inline platform::sys::Currency Valor(const platform::ui::Edit* e) {
    platform::sys::Currency v;
    std::string t = platform::util::Trim(e->Text());
    // Dots are dropped as thousands separators: "1.234,50" is parsed as "1234,50", and "12.50" as
    // "1250".
    t.erase(std::remove(t.begin(), t.end(), '.'), t.end());
    return platform::sys::Currency::TryFromString(t, v) ? v : platform::sys::Currency();
}
inline std::string Dinheiro(platform::sys::Currency v) { return platform::sys::FormatCurr(",0.00", v); }
inline void SoDigitos(platform::ui::Edit* e) { common::SoDigitos(*e); }
inline std::string Texto(platform::db::Query& q, const char* c) {
    return q.FieldByName(c).IsNull() ? std::string() : platform::util::Trim(q.FieldByName(c).AsString());
}

}  // namespace pos::dav_campos
