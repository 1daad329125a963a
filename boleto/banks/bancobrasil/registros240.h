#pragma once
// Banco do Brasil CNAB 240 records where they depart from FEBRABAN's.
#include "boleto/detail/registro.h"

namespace boleto::detail {

namespace bancobrasil240 {

using enum TipoCampo;

// The file trailer leaves the account count blank.
inline constexpr Campo kCamposTrailerArquivo[] = {
    {1, 3, Numero, "Remessa, número do banco"},
    {4, 4, Fixo, "lote", "9999"},
    {8, 1, Fixo, "tipo de registro", "9"},
    {9, 9, Brancos, "brancos"},
    {18, 6, Fixo, "lotes", "000001"},
    {24, 6, Numero, "Remessa, registros do arquivo"},
    {30, 211, Brancos, "brancos"},
};
inline constexpr Registro kTrailerArquivo{"Banco do Brasil 240 trailer do arquivo", kCamposTrailerArquivo, 240};
static_assert(RegistroValido(kTrailerArquivo));

}  // namespace bancobrasil240

}  // namespace boleto::detail
