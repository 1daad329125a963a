#pragma once
// Small pieces the station windows share to lay out and bind their controls.
#include "backoffice/stations/contexto.h"

#include <common/campo_codigo.h>

#include <platform/sys/format.h>
#include <platform/ui/messages.h>
#include <platform/ui/stdctrls.h>

#include <functional>
#include <optional>
#include <string>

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
