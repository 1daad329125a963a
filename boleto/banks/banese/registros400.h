/*
 * Lays out the header and title lines of 400 positions as compile-time tables of start, width,
 * kind and label, each wrapped in a Registro that is checked while compiling. Fixo rows carry
 * their own text; the other kinds that are not plain filler depend on data given by the code that
 * writes the record. Both records keep their sequence number in the last six positions, 395 to
 * 400.
 */
#pragma once
// Banese CNAB 400 records as field lists: header and detail (the trailer is
// the common one).
#include "boleto/detail/registro.h"

namespace boleto::detail {

namespace banese400 {

using enum TipoCampo;

// The sequence is the constant "000001", so this has to be the first record of the file. The
// service and bank names include the trailing spaces that fill their widths of 15 and 8.
inline constexpr Campo kCamposHeader[] = {
    {1, 11, Fixo, "identificação do arquivo", "01REMESSA01"},
    {12, 15, Fixo, "serviço", "COBRANCA       "},
    {27, 11, Numero, "conta"},
    {38, 9, Brancos, "brancos"},
    {47, 30, Texto, "nome da empresa"},
    {77, 3, Fixo, "número do banco", "047"},
    {80, 8, Fixo, "nome do banco", "BANESE  "},
    {88, 7, Brancos, "brancos 2"},
    {95, 6, Data6, "data de gravação"},
    {101, 294, Brancos, "brancos 3"},
    {395, 6, Fixo, "sequência", "000001"},
};
inline constexpr Registro kHeader{"Banese 400 header", kCamposHeader, 400};
static_assert(RegistroValido(kHeader));

// Money fields differ in width: 10 positions for the title's value, 12 for interest and 13 for
// discount, IOF and abatement, so they cannot be swapped or formatted alike. Dates are Data6 here,
// unlike the eight-position dates of the 240 layout. Neither this record nor the header has an
// agency field, only an account of 11 positions.
inline constexpr Campo kCamposDetalhe[] = {
    {1, 1, Fixo, "tipo de registro", "1"},
    {2, 2, Livre, "tipo de inscrição"},
    {4, 14, Livre, "inscrição"},
    {18, 11, Numero, "conta"},
    {29, 9, Brancos, "brancos"},
    {38, 25, Texto, "uso da empresa"},
    {63, 10, Livre, "nosso número"},
    {73, 1, Livre, "multa"},
    {74, 9, Valor, "percentual de multa"},
    {83, 6, Brancos, "brancos 2"},
    {89, 4, Fixo, "zeros", "0000"},
    {93, 1, Livre, "tipo do avalista"},
    {94, 14, Livre, "inscrição do avalista"},
    {108, 1, Numero, "carteira"},
    {109, 2, Numero, "ocorrência"},
    {111, 10, Texto, "número do documento"},
    {121, 6, Data6, "vencimento"},
    {127, 3, Fixo, "zeros 2", "000"},
    {130, 10, Valor, "valor do título"},
    {140, 3, Fixo, "banco", "047"},
    {143, 5, Livre, "emissão"},
    {148, 2, Livre, "emissão 2"},
    {150, 1, Livre, "aceite"},
    {151, 6, Data6, "data de emissão"},
    {157, 4, Livre, "instruções"},
    {161, 1, Livre, "juros"},
    {162, 12, Valor, "juros de mora"},
    {174, 6, Data6, "desconto até"},
    {180, 13, Valor, "valor do desconto"},
    {193, 13, Valor, "IOF"},
    {206, 13, Valor, "abatimento"},
    {219, 2, Numero, "tipo de inscrição do pagador"},
    {221, 14, Livre, "inscrição do pagador"},
    {235, 40, Texto, "nome do pagador"},
    {275, 40, Texto, "endereço do pagador"},
    {315, 12, Texto, "bairro do pagador"},
    {327, 8, Numero, "CEP do pagador"},
    {335, 15, Texto, "cidade do pagador"},
    {350, 2, Texto, "UF do pagador"},
    {352, 40, Texto, "mensagem"},
    {392, 3, Fixo, "zeros 3", "000"},
    {395, 6, Numero, "Remessa, sequência"},
};
inline constexpr Registro kDetalhe{"Banese 400 registro 1", kCamposDetalhe, 400};
// Moving or resizing one field means shifting the ones after it so that the record still ends at
// 400.
static_assert(RegistroValido(kDetalhe));

}  // namespace banese400

}  // namespace boleto::detail
