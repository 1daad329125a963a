#pragma once
// Rows of a bank's occurrence table (code, kind, description) and their
// look-ups in either direction; the bank layouts keep their tables as arrays.
#include <cstddef>

#include "boleto/tipoocorrencia.h"

namespace boleto::detail {

struct Ocorrencia {
    int codigo;
    TOrviTipoOcorrencia tipo;
    const char* descricao;  // null where the table gives none
};

template <std::size_t N>
const Ocorrencia* PorCodigo(const Ocorrencia (&tabela)[N], int codigo) {
    for (const Ocorrencia& o : tabela)
        if (o.codigo == codigo) return &o;
    return nullptr;
}

// The first row of the kind.
template <std::size_t N>
const Ocorrencia* PorTipo(const Ocorrencia (&tabela)[N], TOrviTipoOcorrencia tipo) {
    for (const Ocorrencia& o : tabela)
        if (o.tipo == tipo) return &o;
    return nullptr;
}

}  // namespace boleto::detail
