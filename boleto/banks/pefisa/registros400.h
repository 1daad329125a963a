#pragma once
// Banco Pefisa CNAB 400 records: C6 Bank's header and 710-character detail
// with Pefisa's departures only; the message record is C6's (c6400::kMensagens)
// and the trailer the common one.
#include "boleto/banks/c6/registros400.h"
#include "boleto/detail/registro.h"

namespace boleto::detail {

namespace pefisa400 {

using enum TipoCampo;

inline constexpr Campo kHeaderDifere[] = {
    {77, 3, Fixo, "banco", "174"},
    {101, 286, Brancos, "brancos 4"},
};
inline constexpr auto kCamposHeader = MV_DERIVAR_CAMPOS(c6400::kCamposHeader, kHeaderDifere);
inline constexpr Registro kHeader{"Pefisa 400 header", kCamposHeader, 400};
static_assert(RegistroValido(kHeader));

// The blanks at 83-85 and 352-381 stay C6's fields (written blank): the
// shared writer gives both banks the same values in the same order.
inline constexpr Campo kDetalheDifere[] = {
    {1, 1, Fixo, "tipo de registro", "1"},
    {2, 2, Livre, "tipo de inscrição da empresa"},
    {18, 12, Texto, "código de transmissão"},
    {148, 2, Livre, "espécie"},
};
inline constexpr auto kCamposDetalhe = MV_DERIVAR_CAMPOS(c6400::kCamposDetalhe, kDetalheDifere);
inline constexpr Registro kDetalhe{"Pefisa 400 registro 1", kCamposDetalhe, 400, 710};
static_assert(RegistroValido(kDetalhe));

}  // namespace pefisa400

}  // namespace boleto::detail
