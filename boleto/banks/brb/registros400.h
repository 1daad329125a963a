#pragma once
// BRB remittance detail as a field list (the header of 39 characters is
// written in remessa400.cpp; the trailer is the common one).
#include "boleto/detail/registro.h"

namespace boleto::detail {

namespace brb400 {

using enum TipoCampo;

// The header: "DCB001", version, agency, account, digit, date, time, records.
inline constexpr int kTamanhoHeader = 39;

inline constexpr Campo kCamposDetalhe[] = {
    {1, 2, Fixo, "tipo de registro", "01"},
    {3, 3, Numero, "agência"},
    {6, 6, Numero, "conta"},
    {12, 1, Livre, "dígito da conta"},
    {13, 14, Texto, "inscrição do pagador"},
    {27, 35, Texto, "nome do pagador"},
    {62, 35, Texto, "endereço do pagador"},
    {97, 15, Texto, "cidade do pagador"},
    {112, 2, Texto, "UF do pagador"},
    {114, 8, Livre, "CEP do pagador"},
    {122, 1, Livre, "tipo do pagador"},
    {123, 13, Texto, "seu número"},
    {136, 1, Livre, "modalidade"},
    {137, 8, Data8, "data de emissão"},
    {145, 2, Livre, "espécie"},
    {147, 2, Fixo, "zeros", "00"},
    {149, 2, Fixo, "moeda", "02"},
    {151, 3, Fixo, "banco", "070"},
    {154, 4, Livre, "convênio"},
    {158, 30, Brancos, "brancos"},
    {188, 8, Data8, "vencimento"},
    {196, 14, Valor, "valor do título"},
    {210, 12, Livre, "nosso número"},
    {222, 2, Livre, "código de juros"},
    {224, 14, Valor, "juros de mora"},
    {238, 14, Valor, "abatimento"},
    {252, 2, Livre, "código de desconto"},
    {254, 8, Data8, "desconto até"},
    {262, 14, Valor, "valor do desconto"},
    {276, 2, Numero, "instrução 1"},
    {278, 2, Numero, "dias da instrução 1"},
    {280, 2, Numero, "instrução 2"},
    {282, 2, Numero, "dias da instrução 2"},
    {284, 5, Valor, "percentual de multa"},
    {289, 40, Texto, "nome do beneficiário"},
    {329, 72, Brancos, "brancos 2"},
};
inline constexpr Registro kDetalhe{"BRB 400 registro 01", kCamposDetalhe, 400};
static_assert(RegistroValido(kDetalhe));

}  // namespace brb400

}  // namespace boleto::detail
