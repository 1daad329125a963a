#pragma once
// The control helpers of the table-service windows.
#include <common/control_builder.h>
#include <common/lookup_form.h>
#include <platform/sys/currency.h>
#include <platform/sys/format.h>
#include <platform/ui/grids.h>
#include <platform/ui/stdctrls.h>
#include <platform/util/text.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace pos::mesas_ui {

// The names the table-service windows' files use (their `using namespace mesas_ui` brings them in).
namespace ui = platform::ui;
namespace sys = platform::sys;
namespace util = platform::util;
using platform::sys::Currency;

template <class T> T* Novo(platform::ui::Component* dono, const char* nome, int x, int y, int w, int h) {
    return common::Cria<T>(dono, dynamic_cast<platform::ui::Control*>(dono), nome, x, y, w, h);
}

inline platform::ui::Label* Rotulo(platform::ui::Component* dono, const char* nome, const std::string& texto, int x, int y, int w,
                         int h, int tamanho = 10, bool negrito = false) {
    return common::RotuloFixo(dono, nome, texto, x, y, w, h, tamanho, negrito);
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

// A grid of as many columns as titles, the header row only.
inline void Titulos(platform::ui::StringGrid& g, const std::vector<std::string>& t) {
    g.SetColCount(static_cast<int>(t.size()));
    g.SetRowCount(1);
    for (std::size_t i = 0; i < t.size(); ++i) g.SetCells(static_cast<int>(i), 0, t[i]);
}

inline std::string Dinheiro(platform::sys::Currency c) { return platform::sys::FormatCurr(",0.00", c); }

// A button with its caption.
inline platform::ui::Button* Botao(platform::ui::Component* dono, const char* nome, const std::string& texto, int x,
                                   int y, int w, int h) {
    return common::CriaBotao(dono, dynamic_cast<platform::ui::Control*>(dono), nome, texto, x, y, w, h);
}

// A button with its caption and its click.
inline platform::ui::Button* BotaoDe(platform::ui::Component* dono, const char* nome, const std::string& texto, int x,
                                     int y, int w, int h, std::function<void()> clique) {
    return common::CriaBotao(dono, dynamic_cast<platform::ui::Control*>(dono), nome, texto, x, y, w, h,
                             std::move(clique));
}

// The consults' row of status buttons, as pieces of their layout, each
// listing its status through the form's BtnAbertasClick.
struct BotaoStatus {
    platform::ui::Button** botao;
    const char *nome, *texto;
    int x, status;
};
template <class F>
std::vector<common::PecaConsulta> BotoesDeStatus(F* f, int y, int w, int h, std::initializer_list<BotaoStatus> botoes) {
    std::vector<common::PecaConsulta> pecas;
    for (const BotaoStatus& b : botoes)
        pecas.push_back(common::TFrmConsNovo::PecaBotao(*b.botao, b.nome, b.texto, {b.x, y, w, h},
                                                        [f, s = b.status] { f->BtnAbertasClick(s); }));
    return pecas;
}

}  // namespace pos::mesas_ui
