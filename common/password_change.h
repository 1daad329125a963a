#pragma once
// What the password change answers to its form (no window here): the
// message to show, where the focus goes, and whether the fields are
// cleared and the form closed.
#include <string>

namespace common {

struct ResultadoSenha {
    bool gravou = false;
    std::string mensagem;
    enum class Foco { Usuario, SenhaAtual, NovaSenha, Nenhum } foco = Foco::Nenhum;
    bool limpaCampos = false;
    bool fecha = false;
    // Shown before `mensagem` when not empty (a failed read of the user).
    std::string aviso;
};

}  // namespace common
