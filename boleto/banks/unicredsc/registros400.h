/*
 * Describes one 400-column record as data: each row gives a start column, a width, a kind, a name
 * and, for Fixo, the constant text. TOrviBancoUnicredSC::GerarRegistroTransacao400 passes kDetalhe
 * to Escrever with the title's values, and the kind of each field decides what sort of value it
 * takes.
 */
#pragma once
// Unicred SC CNAB 400 detail (issued under bank 237) as a field list.
#include "boleto/detail/registro.h"

namespace boleto::detail {

namespace unicredsc400 {

using enum TipoCampo;

// Each start is the previous start plus its width: nosso número at 71 with 11 columns puts its
// digit at 82. Changing one width therefore moves every later row, and the last must still end at
// 395 + 6 - 1 = 400.
inline constexpr Campo kCamposDetalhe[] = {
    {1, 1, Fixo, "tipo de registro", "1"},
    {2, 19, Brancos, "débito automático"},
    {21, 5, Fixo, "carteira", "00090"},
    {26, 4, Numero, "agência"},
    {30, 7, Numero, "conta"},
    {37, 1, Texto, "dígito da conta"},
    {38, 25, Texto, "uso da empresa"},
    {63, 3, Fixo, "banco do débito", "000"},
    {66, 1, Livre, "multa"},
    {67, 4, Numero, "percentual de multa"},
    {71, 11, Numero, "nosso número"},
    {82, 1, Livre, "dígito do nosso número"},
    {83, 10, Valor, "desconto por dia"},
    {93, 1, Fixo, "emissão", "2"},
    {94, 12, Brancos, "rateio"},
    {106, 1, Fixo, "aviso", "2"},
    {107, 2, Brancos, "brancos"},
    {109, 2, Livre, "ocorrência"},
    {111, 10, Texto, "número do documento"},
    {121, 6, Data6, "vencimento"},
    {127, 13, Valor, "valor do título"},
    {140, 8, Zeros, "banco e agência cobradora"},
    {148, 2, Livre, "espécie"},
    {150, 1, Fixo, "aceite", "N"},
    {151, 6, Data6, "data de emissão"},
    {157, 4, Livre, "instruções"},
    {161, 13, Numero, "juros de mora"},
    {174, 6, Livre, "desconto até"},
    {180, 13, Valor, "valor do desconto"},
    {193, 13, Valor, "valor do IOF"},
    {206, 13, Valor, "abatimento"},
    {219, 2, Livre, "tipo de inscrição do pagador"},
    {221, 14, Livre, "inscrição do pagador"},
    {235, 40, Texto, "nome do pagador"},
    {275, 40, Texto, "endereço do pagador"},
    {315, 12, Texto, "mensagem"},
    {327, 8, Texto, "CEP do pagador"},
    {335, 20, Texto, "bairro do pagador"},
    {355, 38, Texto, "cidade do pagador"},
    {393, 2, Texto, "UF do pagador"},
    {395, 6, Numero, "Remessa, sequência"},
};
inline constexpr Registro kDetalhe{"Unicred SC 400 registro 1", kCamposDetalhe, 400};
// Checked while compiling, so a table that RegistroValido rejects stops the build instead of
// producing a bad remittance.
static_assert(RegistroValido(kDetalhe));

}  // namespace unicredsc400

}  // namespace boleto::detail
