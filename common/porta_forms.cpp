#include "common/porta_forms.h"

#include "common/register_forms.h"

namespace common {

namespace {

PodeAbrirForm& Porta() {
    static PodeAbrirForm f;
    return f;
}

std::function<void(std::string_view, bool)>& Observador() {
    static std::function<void(std::string_view, bool)> f;
    return f;
}

}  // namespace

void DefinePortaForms(PodeAbrirForm f) { Porta() = std::move(f); }
void DefineAoPassarPelaPorta(std::function<void(std::string_view, bool)> f) { Observador() = std::move(f); }

bool PortaAberta(std::string_view codigo) {
    if (codigo.empty()) return true;
    const bool aberta = Porta() ? Porta()(codigo) : Acesso(codigo, "C");
    if (Observador()) Observador()(codigo, aberta);
    return aberta;
}

bool EntraNoForm(std::string_view codigo) {
    if (PortaAberta(codigo)) return true;
    MostraSemPermissao();
    return false;
}

SemDireito::SemDireito(std::string c, std::string t)
    : std::runtime_error("Você não tem permissão para efetuar esta operação."), codigo(std::move(c)),
      tipo(std::move(t)) {}

void ExigeDireito(std::string_view codigo, std::string_view tipo) {
    if (!Acesso(codigo, tipo)) throw SemDireito(std::string(codigo), std::string(tipo));
}

}  // namespace common
