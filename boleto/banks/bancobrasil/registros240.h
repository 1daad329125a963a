#pragma once
// Banco do Brasil CNAB 240 records where they depart from FEBRABAN's.
#include "boleto/detail/cnab240registros.h"
#include "boleto/detail/registro.h"

namespace boleto::detail {

namespace bancobrasil240 {

using enum TipoCampo;

// The file trailer leaves the account count blank.
inline constexpr Campo kTrailerArquivoDifere[] = {
    {30, 211, Brancos, "brancos"},
};
inline constexpr auto kCamposTrailerArquivo = MV_DERIVAR_CAMPOS(cnab240::kCamposTrailerArquivo, kTrailerArquivoDifere);
inline constexpr Registro kTrailerArquivo{"Banco do Brasil 240 trailer do arquivo", kCamposTrailerArquivo, 240};
static_assert(RegistroValido(kTrailerArquivo));

// Segment S for e-mail delivery: the payer's address in the message fields.
inline constexpr Campo kCamposSegmentoS[] = {
    {1, 3, Numero, "Remessa, número do banco"},
    {4, 4, Fixo, "lote", "0001"},
    {8, 1, Fixo, "tipo de registro", "3"},
    {9, 5, Numero, "Remessa, sequência do registro"},
    {14, 1, Fixo, "segmento", "S"},
    {15, 1, Brancos, "branco"},
    {16, 2, Livre, "movimento"},
    {18, 1, Fixo, "tipo de impressão", "8"},
    {19, 2, Fixo, "linha", "00"},
    {21, 140, Texto, "e-mail do pagador"},
    {161, 2, Fixo, "fonte", "00"},
    {163, 78, Brancos, "brancos"},
};
inline constexpr Registro kSegmentoS{"Banco do Brasil 240 segmento S", kCamposSegmentoS, 240};
static_assert(RegistroValido(kSegmentoS));

}  // namespace bancobrasil240

}  // namespace boleto::detail
