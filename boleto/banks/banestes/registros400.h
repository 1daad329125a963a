/*
 * Lays out the three 400-column lines as tables of rows, from which Escrever builds the text in
 * remessa400.cpp. Values are matched to the non-constant rows by position in the list, so table
 * and call have to change together. The last six columns of each line hold its number in the file:
 * a constant in the header, a value in the others. RegistroValido is asserted on each table at
 * compile time.
 */
#pragma once
// Banestes CNAB 400 records as field lists: header, detail and trailer.
#include "boleto/detail/registro.h"

namespace boleto::detail {

namespace banestes400 {

using enum TipoCampo;

// The sequence is the constant 000001, which is true only if the header is the first line put in
// the list. The bank number is a value here, while the 240 tables have it inside their constants.
inline constexpr Campo kCamposHeader[] = {
    {1, 11, Fixo, "identificação do arquivo", "01REMESSA01"},
    {12, 15, Fixo, "serviço", "COBRANCA       "},
    {27, 11, Livre, "conta"},
    {38, 9, Brancos, "brancos"},
    {47, 30, Texto, "nome da empresa"},
    {77, 3, Numero, "Remessa, número do banco"},
    {80, 8, Fixo, "nome do banco", "BANESTES"},
    {88, 7, Brancos, "brancos 2"},
    {95, 6, Data6, "data de gravação"},
    {101, 294, Brancos, "brancos 3"},
    {395, 6, Fixo, "sequência", "000001"},
};
inline constexpr Registro kHeader{"Banestes 400 header", kCamposHeader, 400};
static_assert(RegistroValido(kHeader));

// Takes 36 values. The title's amount has 10 columns, against 13 for discount, IOF and rebate. The
// discount date is Livre and not Data6, so the caller can send six zeros when there is none; the
// fine and the interest are Numero and arrive multiplied by 100.
inline constexpr Campo kCamposDetalhe[] = {
    {1, 1, Fixo, "tipo de registro", "1"},
    {2, 2, Livre, "tipo de inscrição"},
    {4, 14, Livre, "inscrição"},
    {18, 11, Livre, "conta"},
    {29, 9, Brancos, "brancos"},
    {38, 25, Texto, "uso da empresa"},
    {63, 10, Livre, "nosso número"},
    {73, 1, Livre, "multa"},
    {74, 9, Numero, "percentual de multa"},
    {83, 6, Brancos, "brancos 2"},
    {89, 2, Fixo, "zeros", "00"},
    {91, 2, Fixo, "zeros 2", "00"},
    {93, 1, Livre, "tipo de inscrição do avalista"},
    {94, 14, Livre, "inscrição do avalista"},
    {108, 1, Numero, "carteira"},
    {109, 2, Livre, "ocorrência"},
    {111, 10, Texto, "número do documento"},
    {121, 6, Data6, "vencimento"},
    {127, 3, Fixo, "zeros 3", "000"},
    {130, 10, Valor, "valor do título"},
    {140, 3, Numero, "banco cobrador"},
    {143, 5, Livre, "emissão 1"},
    {148, 2, Livre, "emissão 2"},
    {150, 1, Livre, "aceite"},
    {151, 6, Data6, "data de emissão"},
    {157, 4, Livre, "instruções"},
    {161, 1, Livre, "código de juros"},
    {162, 12, Numero, "juros de mora"},
    {174, 6, Livre, "desconto até"},
    {180, 13, Valor, "valor do desconto"},
    {193, 13, Valor, "valor do IOF"},
    {206, 13, Valor, "valor do abatimento"},
    {219, 2, Livre, "tipo de inscrição do pagador"},
    {221, 14, Livre, "inscrição do pagador"},
    {235, 40, Texto, "nome do pagador"},
    {275, 40, Texto, "endereço do pagador"},
    {315, 12, Texto, "bairro do pagador"},
    {327, 8, Livre, "CEP do pagador"},
    {335, 15, Texto, "cidade do pagador"},
    {350, 2, Texto, "UF do pagador"},
    {352, 40, Texto, "mensagem"},
    {392, 2, Fixo, "dias", "00"},
    {394, 1, Fixo, "moeda", "0"},
    {395, 6, Numero, "Remessa, sequência"},
};
inline constexpr Registro kDetalhe{"Banestes 400 registro 1", kCamposDetalhe, 400};
static_assert(RegistroValido(kDetalhe));

// Has a single value, the line number; no totals are sent in this layout.
inline constexpr Campo kCamposTrailer[] = {
    {1, 1, Fixo, "tipo de registro", "9"},
    {2, 393, Brancos, "brancos"},
    {395, 6, Numero, "Remessa, sequência"},
};
inline constexpr Registro kTrailer{"Banestes 400 trailer", kCamposTrailer, 400};
static_assert(RegistroValido(kTrailer));

}  // namespace banestes400

}  // namespace boleto::detail
