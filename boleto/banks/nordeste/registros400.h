/*
 * Lays out the two Banco do Nordeste records as compile-time tables, one row per field with its
 * first column, width, kind, name and, for a Fixo row, its text. The remittance hands a table to
 * Escrever with a list of values that runs in table order and leaves out the Fixo, Brancos and
 * Zeros rows, because those bring their own content. Adding, removing or moving a row that takes a
 * value therefore means changing the value list in the remittance too.
 */
#pragma once
// Banco do Nordeste CNAB 400 records as field lists: header and detail (the
// trailer is the common one).
#include "boleto/detail/registro.h"

namespace boleto::detail {

namespace nordeste400 {

using enum TipoCampo;

inline constexpr Campo kCamposHeader[] = {
    {1, 11, Fixo, "identificação do arquivo", "01REMESSA01"},
    {12, 15, Fixo, "serviço", "COBRANCA       "},
    {27, 4, Numero, "agência"},
    {31, 2, Fixo, "zeros", "00"},
    {33, 7, Numero, "conta"},
    {40, 1, Livre, "dígito da conta"},
    {41, 6, Brancos, "brancos"},
    {47, 30, Texto, "nome da empresa"},
    {77, 3, Fixo, "número do banco", "004"},
    {80, 15, Fixo, "nome do banco", "B. DO NORDESTE "},
    {95, 6, Data6, "data de gravação"},
    {101, 294, Brancos, "brancos 2"},
    {395, 6, Fixo, "sequência", "000001"},
};
inline constexpr Registro kHeader{"Nordeste 400 header", kCamposHeader, 400};
// Runs while compiling, so a layout that RegistroValido rejects stops the build instead of
// reaching a bank file.
static_assert(RegistroValido(kHeader));

// Rows follow one another without gaps: 40 columns from 235 end at 274 and the next row starts at
// 275. A new width moves the rows below it, and the last must still end at 400.
inline constexpr Campo kCamposDetalhe[] = {
    {1, 1, Fixo, "tipo de registro", "1"},
    {2, 16, Brancos, "brancos"},
    {18, 4, Numero, "agência"},
    {22, 2, Fixo, "zeros", "00"},
    {24, 7, Numero, "conta"},
    {31, 1, Livre, "dígito da conta"},
    {32, 2, Numero, "percentual de multa"},
    {34, 4, Brancos, "brancos 2"},
    {38, 25, Texto, "uso da empresa"},
    {63, 7, Numero, "nosso número"},
    {70, 1, Livre, "dígito do nosso número"},
    {71, 16, Zeros, "zeros 2"},
    {87, 13, Valor, "desconto por dia"},
    {100, 8, Brancos, "brancos 3"},
    {108, 1, Livre, "carteira"},
    {109, 2, Numero, "ocorrência"},
    {111, 10, Texto, "número do documento"},
    {121, 6, Data6, "vencimento"},
    {127, 13, Valor, "valor do título"},
    {140, 7, Zeros, "zeros 3"},
    {147, 1, Brancos, "branco"},
    {148, 2, Livre, "espécie"},
    {150, 1, Livre, "aceite"},
    {151, 6, Data6, "data de emissão"},
    {157, 4, Numero, "instruções"},
    {161, 13, Valor, "juros de mora"},
    {174, 6, Data6, "desconto até"},
    {180, 13, Valor, "valor do desconto"},
    {193, 13, Valor, "IOF"},
    {206, 13, Valor, "abatimento"},
    {219, 2, Numero, "tipo de inscrição do pagador"},
    {221, 14, Livre, "inscrição do pagador"},
    {235, 40, Texto, "nome do pagador"},
    {275, 40, Texto, "endereço do pagador"},
    {315, 12, Texto, "complemento do pagador"},
    {327, 8, Numero, "CEP do pagador"},
    {335, 15, Texto, "cidade do pagador"},
    {350, 2, Texto, "UF do pagador"},
    {352, 40, Texto, "mensagem"},
    {392, 2, Numero, "dias de protesto"},
    {394, 1, Fixo, "moeda", "0"},
    {395, 6, Numero, "Remessa, sequência"},
};
inline constexpr Registro kDetalhe{"Nordeste 400 registro 1", kCamposDetalhe, 400};
static_assert(RegistroValido(kDetalhe));

}  // namespace nordeste400

}  // namespace boleto::detail
