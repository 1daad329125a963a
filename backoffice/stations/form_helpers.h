#pragma once
// Small pieces the station windows share to lay out and bind their controls.
#include "backoffice/stations/contexto.h"

#include <common/campo_codigo.h>
#include <common/eventos_form.h>
#include <common/interposer.h>

#include <platform/sys/format.h>
#include <platform/ui/messages.h>
#include <platform/ui/extctrls.h>
#include <platform/ui/grids.h>
#include <platform/ui/stdctrls.h>

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace backoffice::stations::detail {

namespace ui = platform::ui;

template <class T>
T* Poe(ui::Component* dono, ui::Control* pai, const char* nome, int x, int y, int w, int h = 22) {
    auto* c = new T(dono);
    if (*nome) c->SetName(nome);
    c->SetParent(pai);
    c->SetBounds(x, y, w, h);
    return c;
}

// A control that shows its own caption (a button, a check box).
template <class T>
T* ComTexto(ui::Component* dono, ui::Control* pai, const char* nome, const char* texto, int x, int y, int w,
            int h = 22) {
    auto* c = Poe<T>(dono, pai, nome, x, y, w, h);
    c->SetCaption(texto);
    return c;
}

// A string grid with its header row: titles and widths by column.
inline ui::StringGrid* Grade(ui::Component* dono, ui::Control* pai, const char* nome, int x, int y, int w, int h,
                             std::initializer_list<std::pair<const char*, int>> colunas) {
    auto* g = Poe<ui::StringGrid>(dono, pai, nome, x, y, w, h);
    g->SetColCount(static_cast<int>(colunas.size()));
    g->SetRowCount(1);
    int i = 0;
    for (const auto& [titulo, largura] : colunas) {
        g->SetCells(i, 0, titulo);
        g->SetColWidths(i++, largura);
    }
    return g;
}

// A page of `paginas` with its name and title.
inline ui::TabSheet* Pagina(ui::PageControl* paginas, const char* nome, const char* titulo) {
    auto* t = new ui::TabSheet(*paginas);
    t->SetName(nome);
    t->SetCaption(titulo);
    return t;
}

// The rows of a string grid below its header row.
inline void PoeLinhas(ui::StringGrid* g, const std::vector<std::vector<std::string>>& linhas) {
    g->SetRowCount(static_cast<int>(linhas.size()) + 1);
    for (std::size_t i = 0; i < linhas.size(); ++i)
        for (std::size_t c = 0; c < linhas[i].size(); ++c) g->SetCells(static_cast<int>(c), static_cast<int>(i) + 1, linhas[i][c]);
}

struct DefPagina {
    ui::TabSheet** alvo;
    const char* nome;
    const char* titulo;
};
// The pages of `paginas`, in order.
inline void Paginas(ui::PageControl* paginas, std::initializer_list<DefPagina> defs) {
    for (const auto& d : defs) *d.alvo = Pagina(paginas, d.nome, d.titulo);
}

// A text input of at most `maximo` characters, typed in capitals.
inline common::TEdit* Maiusculas(ui::Component* dono, ui::Control* pai, const char* nome, int x, int y, int w,
                                 int maximo) {
    auto* e = Poe<common::TEdit>(dono, pai, nome, x, y, w);
    e->SetMaxLength(maximo);
    e->SetCharCase(ui::CharCase::UpperCase);
    return e;
}

// Each control's click runs its handler of the window.
template <class Janela>
void Cliques(Janela* j, common::HandlersDoForm<Janela> controles) {
    common::AoClicar<Janela>(j, controles);
}

// Code fields: digits, Backspace and Enter only.
inline void SoDigitos(ui::CustomEdit* e) {
    e->OnKeyPress = [](ui::Component&, char32_t& k) {
        if (!((k >= U'0' && k <= U'9') || k == 8 || k == 13)) k = 0;
    };
}

// A yes/no question with "No" as the default.
inline bool Sim(const std::string& texto, const std::string& titulo) {
    return ui::MessageBox(texto, titulo, ui::MB_YESNO | ui::MB_ICONQUESTION | ui::MB_DEFBUTTON2) == ui::IDYES;
}

// A code whose name the service looks up, with the lookup of another area
// the program opens by class (`classe` under `tag`, handing back through `consulta`).
inline common::DefinicaoCampoCodigo CampoComNome(std::function<std::optional<std::string>(int)> nome,
                                                 const char* mensagem, const char* mensagemErro,
                                                 const char* consulta, const char* classe, int tag,
                                                 const ContextoEstacoes& ctx) {
    common::DefinicaoCampoCodigo d;
    d.busca = [nome](const std::string& c) -> std::optional<common::CodigoAchado> {
        int n = 0;
        if (!platform::sys::TryStrToInt(c, n)) return std::nullopt;
        auto achado = nome(n);
        if (!achado) return std::nullopt;
        return common::CodigoAchado{c, *achado};
    };
    d.mensagem = mensagem;
    d.mensagemErro = mensagemErro;
    d.consulta = consulta;
    d.tag = tag;
    d.abreConsulta = [abre = ctx.abreForm, classe = std::string(classe), tag] {
        if (abre) abre(classe, tag);
    };
    return d;
}

}  // namespace backoffice::stations::detail
