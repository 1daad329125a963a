/*
 * Describes two 400-character lines as data, so that the writer and not the calling code deals
 * with positions and padding. An entry gives the start position, counted from 1, the width, the
 * kind of content, a name and, for Fixo, the constant. Escrever takes a record with a list of
 * values in field order. Fixo, Brancos and Zeros fields take no value from that list, so adding,
 * moving or changing the kind of a field means changing the matching list in remessa400.cpp as
 * well.
 */
#pragma once
// Banco Alfa CNAB 400 records as field lists: types 1 and 2. Header and
// trailer are the common ones.
#include "boleto/detail/registro.h"

namespace boleto::detail {

namespace alfa400 {

using enum TipoCampo;

// Takes 31 values. A start plus its width gives the next start: "nosso número" at 71 with 11
// places ends before its digit at 82, and the sequence at 395 with 6 places ends at 400.
inline constexpr Campo kCamposDetalhe[] = {
    {1, 1, Fixo, "tipo de registro", "1"},
    {2, 19, Brancos, "brancos"},
    {21, 1, Fixo, "zero", "0"},
    {22, 3, Numero, "carteira"},
    {25, 5, Numero, "agência"},
    {30, 7, Numero, "conta"},
    {37, 1, Livre, "dígito da conta"},
    {38, 25, Texto, "uso da empresa"},
    {63, 3, Fixo, "banco", "025"},
    {66, 5, Zeros, "zeros"},
    {71, 11, Numero, "nosso número"},
    {82, 1, Livre, "dígito do nosso número"},
    {83, 10, Valor, "desconto por dia"},
    {93, 1, Livre, "emissão do boleto"},
    {94, 1, Brancos, "branco"},
    {95, 10, Texto, "operação"},
    {105, 4, Brancos, "brancos 2"},
    {109, 2, Livre, "ocorrência"},
    {111, 10, Texto, "número do documento"},
    {121, 6, Data6, "vencimento"},
    {127, 13, Valor, "valor do título"},
    {140, 3, Zeros, "banco cobrador"},
    {143, 5, Zeros, "agência cobradora"},
    {148, 2, Livre, "espécie"},
    {150, 1, Livre, "aceite"},
    {151, 6, Data6, "data de emissão"},
    {157, 4, Livre, "instruções"},
    {161, 13, Valor, "juros de mora"},
    {174, 6, Data6, "desconto até"},
    {180, 13, Valor, "valor do desconto"},
    {193, 13, Valor, "IOF"},
    {206, 13, Valor, "abatimento"},
    {219, 2, Livre, "tipo de inscrição do pagador"},
    {221, 14, Livre, "inscrição do pagador"},
    {235, 40, Texto, "nome do pagador"},
    {275, 40, Texto, "endereço do pagador"},
    {315, 12, Brancos, "brancos 3"},
    {327, 8, Numero, "CEP do pagador"},
    {335, 15, Livre, "inscrição do avalista"},
    {350, 2, Brancos, "brancos 4"},
    {352, 43, Texto, "nome do avalista"},
    {395, 6, Numero, "Remessa, sequência"},
};
inline constexpr Registro kDetalhe{"Alfa 400 registro 1", kCamposDetalhe, 400};
// A layout edit that breaks the rules of RegistroValido stops the build instead of producing bad
// files.
static_assert(RegistroValido(kDetalhe));

// Takes 11 values. The account digit is a Numero here and Livre in the detail record, so the two
// callers prepare it differently.
inline constexpr Campo kCamposMensagens[] = {
    {1, 1, Fixo, "tipo de registro", "2"},
    {2, 80, Texto, "mensagem 2"},
    {82, 80, Texto, "mensagem 3"},
    {162, 80, Texto, "mensagem 4"},
    {242, 80, Texto, "mensagem 5"},
    {322, 45, Brancos, "brancos"},
    {367, 3, Numero, "carteira"},
    {370, 5, Numero, "agência"},
    {375, 7, Numero, "conta"},
    {382, 1, Numero, "dígito da conta"},
    {383, 11, Numero, "nosso número"},
    {394, 1, Livre, "dígito do nosso número"},
    {395, 6, Numero, "Remessa, sequência"},
};
inline constexpr Registro kMensagens{"Alfa 400 registro 2", kCamposMensagens, 400};
static_assert(RegistroValido(kMensagens));

}  // namespace alfa400

}  // namespace boleto::detail
