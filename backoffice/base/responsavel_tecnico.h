#pragma once
// The technical responsible the documents carry, as the data module reads it.
#include <string>

namespace backoffice {

struct TResponsavelTecnico {
    bool Ativar = true;
    std::string CNPJ, NomeContato, Email, Telefone;
};

}  // namespace backoffice
