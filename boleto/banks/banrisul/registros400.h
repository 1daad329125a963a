/*
 * Fixed-width tables place the fields of the three Banrisul CNAB 400 records by start column,
 * width and kind. The remittance code hands a table to Escrever with a list of values, which fill
 * the fields in table order; Fixo and Brancos entries get no value from that list. The order of
 * the other entries is therefore a contract with the callers in remessa400.cpp. Each table is
 * wrapped in a Registro of 400 columns and checked while compiling.
 */
#pragma once
// Banrisul CNAB 400 records as field lists: header, detail and the trailer
// with the remittance's sum.
#include "boleto/detail/registro.h"

namespace boleto::detail {

namespace banrisul400 {

using enum TipoCampo;

// Each entry starts where the one before ends, and the last one closes the line: 395 + 6 - 1 =
// 400. Three values are expected: agency and code, name, date.
inline constexpr Campo kCamposHeader[] = {
    {1, 9, Fixo, "identificação do arquivo", "01REMESSA"},
    {10, 17, Brancos, "brancos"},
    {27, 13, Livre, "agência e código do beneficiário"},
    {40, 7, Brancos, "brancos 2"},
    {47, 30, Texto, "nome da empresa"},
    {77, 11, Fixo, "banco", "041BANRISUL"},
    {88, 7, Brancos, "brancos 3"},
    {95, 6, Data6, "data de gravação"},
    {101, 294, Brancos, "brancos 4"},
    {395, 6, Fixo, "sequência", "000001"},
};
inline constexpr Registro kHeader{"Banrisul 400 header", kCamposHeader, 400};
static_assert(RegistroValido(kHeader));

// Takes 32 values from GerarRegistroTransacao400; a value field added or moved here needs the same
// change there. Columns 63-70 and 71-72 together form the ten characters that LerRetorno400 reads
// back as one number.
inline constexpr Campo kCamposDetalhe[] = {
    {1, 1, Fixo, "tipo de registro", "1"},
    {2, 16, Brancos, "brancos"},
    {18, 13, Livre, "agência e código do beneficiário"},
    {31, 7, Brancos, "brancos 2"},
    {38, 25, Texto, "uso da empresa"},
    {63, 8, Livre, "nosso número"},
    {71, 2, Livre, "dígitos do nosso número"},
    {73, 32, Texto, "mensagem"},
    {105, 3, Brancos, "brancos 3"},
    {108, 1, Livre, "tipo de carteira"},
    {109, 2, Livre, "ocorrência"},
    {111, 10, Texto, "número do documento"},
    {121, 6, Data6, "vencimento"},
    {127, 13, Valor, "valor do título"},
    {140, 3, Fixo, "banco", "041"},
    {143, 5, Brancos, "brancos 4"},
    {148, 2, Livre, "tipo de documento"},
    {150, 1, Livre, "aceite"},
    {151, 6, Data6, "data de emissão"},
    {157, 2, TextoDireita, "instrução 1"},
    {159, 2, TextoDireita, "instrução 2"},
    {161, 1, TextoDireita, "código de juros"},
    {162, 12, Livre, "juros de mora"},
    {174, 6, Livre, "desconto até"},
    {180, 13, Livre, "valor do desconto"},
    {193, 13, Livre, "valor do IOF"},
    {206, 13, Livre, "valor do abatimento"},
    {219, 2, Livre, "tipo de inscrição do pagador"},
    {221, 14, Livre, "inscrição do pagador"},
    {235, 35, Texto, "nome do pagador"},
    {270, 5, Brancos, "brancos 5"},
    {275, 40, Texto, "endereço do pagador"},
    {315, 7, Brancos, "brancos 6"},
    {322, 3, Livre, "multa"},
    {325, 2, Numero, "dias para juros"},
    {327, 8, Livre, "CEP do pagador"},
    {335, 15, Texto, "cidade do pagador"},
    {350, 2, Texto, "UF do pagador"},
    {352, 18, Brancos, "brancos 7"},
    {370, 2, Livre, "dias de protesto ou baixa"},
    {372, 23, Brancos, "brancos 8"},
    {395, 6, Numero, "Remessa, sequência"},
};
inline constexpr Registro kDetalhe{"Banrisul 400 registro 1", kCamposDetalhe, 400};
static_assert(RegistroValido(kDetalhe));

// Expects the sum in cents first, then the line's own sequence number.
inline constexpr Campo kCamposTrailer[] = {
    {1, 1, Fixo, "tipo de registro", "9"},
    {2, 26, Brancos, "brancos"},
    {28, 13, Numero, "Remessa, valor dos títulos"},
    {41, 354, Brancos, "brancos 2"},
    {395, 6, Numero, "Remessa, sequência"},
};
inline constexpr Registro kTrailer{"Banrisul 400 trailer", kCamposTrailer, 400};
static_assert(RegistroValido(kTrailer));

}  // namespace banrisul400

}  // namespace boleto::detail
