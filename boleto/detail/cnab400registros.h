#pragma once
// The common CNAB 400 records as field lists.
#include "boleto/detail/registro.h"

namespace boleto::detail {

namespace cnab400 {

using enum TipoCampo;

// The common header and trailer of the CNAB 400 file.
inline constexpr Campo kCamposHeader[] = {
    {1, 11, Fixo, "identificação do arquivo", "01REMESSA01"},
    {12, 15, Fixo, "serviço", "COBRANCA       "},
    {27, 20, Livre, "código da empresa"},
    {47, 30, Texto, "nome da empresa"},
    {77, 3, Numero, "Remessa, número do banco"},
    {80, 15, Texto, "nome do banco"},
    {95, 6, Data6, "data de gravação"},
    {101, 7, Brancos, "brancos"},
    {108, 3, TextoDireita, "parâmetro de movimento"},
    {111, 7, Numero, "Remessa, número do arquivo"},
    {118, 277, Brancos, "brancos"},
    {395, 6, Fixo, "sequência", "000001"},
};
inline constexpr Registro kHeader{"CNAB 400 header", kCamposHeader, 400};
static_assert(RegistroValido(kHeader));

inline constexpr Campo kCamposTrailer[] = {
    {1, 1, Fixo, "tipo de registro", "9"},
    {2, 393, Brancos, "brancos"},
    {395, 6, Numero, "Remessa, sequência"},
};
inline constexpr Registro kTrailer{"CNAB 400 trailer", kCamposTrailer, 400};
static_assert(RegistroValido(kTrailer));

}  // namespace cnab400

}  // namespace boleto::detail
