#pragma once
// Money Plus CNAB 400 records as Bradesco's where its manual departs: type 1
// (a 15-character control number, the bank code, the version 2 fields and the
// guarantor in 335-394), the version 3 message line with the payer's address
// and the version 2 guarantor line.
#include "boleto/banks/bradesco/registros400.h"
#include "boleto/detail/registro.h"

namespace boleto::detail {

namespace moneyplus400 {

using enum TipoCampo;

inline constexpr Campo kDetalheDifere[] = {
    {38, 15, Texto, "seu número"},
    {53, 10, Brancos, "brancos"},
    {63, 3, Livre, "banco"},
    {94, 1, Livre, "boleto de débito automático"},
    {106, 1, Livre, "aviso de débito automático"},
    {107, 2, Livre, "modalidade"},
    {161, 13, Valor, "juros de mora"},
    {335, 1, Livre, "tipo de inscrição do avalista"},
    {336, 14, Livre, "inscrição do avalista"},
    {350, 40, Texto, "nome do avalista"},
    {390, 5, Brancos, "brancos"},
};
inline constexpr auto kCamposDetalhe = MV_DERIVAR_CAMPOS(bradesco400::kCamposDetalhe400, kDetalheDifere);
inline constexpr Registro kDetalhe{"Money Plus 400 tipo 1", kCamposDetalhe, 400, 444};
static_assert(RegistroValido(kDetalhe));

// Version 3, a title to be protested: message lines 1-4 and the payer's
// number, district, state and city where Bradesco's type 2 has discounts.
inline constexpr Campo kMensagensDifere[] = {
    {322, 6, Texto, "número do endereço do pagador"},
    {328, 20, Texto, "bairro do pagador"},
    {348, 2, Texto, "UF do pagador"},
    {350, 30, Texto, "cidade do pagador"},
    {380, 15, Brancos, "brancos"},
};
inline constexpr auto kCamposMensagens = MV_DERIVAR_CAMPOS(bradesco400::kCamposMensagens400, kMensagensDifere);
inline constexpr Registro kMensagens{"Money Plus 400 tipo 2", kCamposMensagens, 400};
static_assert(RegistroValido(kMensagens));

// Version 2: the guarantor's address, its CEP blank-filled.
inline constexpr Campo kAvalistaDifere[] = {
    {47, 8, Texto, "CEP do avalista"},
};
inline constexpr auto kCamposAvalista = MV_DERIVAR_CAMPOS(bradesco400::kCamposAvalista400, kAvalistaDifere);
inline constexpr Registro kAvalista{"Money Plus 400 tipo 7", kCamposAvalista, 400};
static_assert(RegistroValido(kAvalista));

}  // namespace moneyplus400

}  // namespace boleto::detail
