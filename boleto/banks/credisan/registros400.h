/*
 * Describes the three line types of the 400-column remittance as constant tables that are checked
 * while compiling. An entry gives start, width, kind and a name, plus the text itself when the
 * kind is Fixo. The columns follow each other without gaps, so widening one field means moving all
 * those after it.
 */
#pragma once
// Credisan CNAB 400 remittance records as field lists: header, detail and
// trailer.
#include "boleto/detail/registro.h"

namespace boleto::detail::credisan400 {

using enum TipoCampo;

// The sequence is fixed at "000001" because the header is the first line; detail and trailer take
// theirs as a value.
inline constexpr Campo kCamposHeader[] = {
    {1, 11, Fixo, "identificação da remessa", "01REMESSA01"}, {12, 8, Texto, "serviço"},
    {20, 7, Brancos, "brancos"}, {27, 4, Livre, "agência"}, {31, 1, Livre, "dígito da agência"},
    {32, 8, Livre, "conta"}, {40, 1, Livre, "dígito da conta"}, {41, 6, Livre, "convênio"},
    {47, 30, Texto, "nome da cooperativa"}, {77, 3, Numero, "Remessa, número do banco"},
    {80, 15, Texto, "nome do banco"}, {95, 6, Livre, "data de gravação"},
    {101, 7, Numero, "Remessa, número da remessa"}, {108, 287, Brancos, "brancos"},
    {395, 6, Fixo, "sequência", "000001"},
};
inline constexpr Registro kHeader{"Credisan 400 header", kCamposHeader, 400};
static_assert(RegistroValido(kHeader));

// Some data appears in two forms: the carteira has 3 columns at 83 and 2 at 107. The parcela has 2
// columns here against 3 in the bar code's free field. Both rates are Livre fields of six, the
// width of the text Taxa makes, such as "015000" for 1.5. The discount date is Livre too, unlike
// the due and issue dates, which are Data6.
inline constexpr Campo kCamposDetalhe[] = {
    {1, 1, Fixo, "tipo de registro", "1"}, {2, 2, Livre, "tipo de inscrição do beneficiário"},
    {4, 14, Livre, "inscrição do beneficiário"}, {18, 4, Livre, "agência"}, {22, 1, Texto, "dígito da agência"},
    {23, 8, Livre, "conta"}, {31, 1, Texto, "dígito da conta"}, {32, 6, Livre, "convênio"},
    {38, 25, Texto, "seu número"}, {63, 11, Livre, "nosso número"}, {74, 1, Livre, "dígito do nosso número"},
    {75, 2, Numero, "parcela"}, {77, 2, Fixo, "grupo de valor", "00"}, {79, 3, Brancos, "brancos"},
    {82, 1, Livre, "indicativo de avalista"}, {83, 3, Livre, "código da carteira"}, {86, 3, Fixo, "zeros", "000"},
    {89, 1, Fixo, "zero", "0"}, {90, 5, Fixo, "zeros", "00000"}, {95, 1, Fixo, "zero", "0"},
    {96, 6, Fixo, "zeros", "000000"}, {102, 5, Brancos, "brancos"}, {107, 2, Livre, "carteira"},
    {109, 2, Livre, "ocorrência"}, {111, 10, Texto, "número do documento"}, {121, 6, Data6, "vencimento"},
    {127, 13, Valor, "valor do documento"}, {140, 3, Numero, "Remessa, número do banco"},
    {143, 4, Livre, "agência cobradora"}, {147, 1, Fixo, "dígito da agência cobradora", "0"},
    {148, 2, Livre, "espécie"}, {150, 1, Livre, "aceite"}, {151, 6, Data6, "data de emissão"},
    {157, 2, Livre, "instrução 1"}, {159, 2, Livre, "instrução 2"}, {161, 6, Livre, "taxa de juros"},
    {167, 6, Livre, "taxa de multa"}, {173, 1, Brancos, "branco"}, {174, 6, Livre, "data do desconto"},
    {180, 13, Valor, "valor do desconto"}, {193, 13, Valor, "valor do IOF"}, {206, 13, Valor, "valor do abatimento"},
    {219, 2, Livre, "tipo de inscrição do pagador"}, {221, 14, Livre, "inscrição do pagador"},
    {235, 40, Texto, "nome do pagador"}, {275, 37, Texto, "endereço do pagador"},
    {312, 15, Texto, "bairro do pagador"}, {327, 8, TextoDireita, "CEP do pagador"},
    {335, 15, Texto, "cidade do pagador"}, {350, 2, Texto, "UF do pagador"}, {352, 40, Texto, "mensagem"},
    {392, 2, Numero, "dias de protesto"}, {394, 1, Brancos, "branco"}, {395, 6, Numero, "Remessa, sequência"},
};
inline constexpr Registro kDetalhe{"Credisan 400 detalhe", kCamposDetalhe, 400};
// Checked against the full line width, which the last field reaches: 395 plus 6 columns ends at
// 400.
static_assert(RegistroValido(kDetalhe));

// Only the sequence is variable; 1 + 393 + 6 columns make up the 400.
inline constexpr Campo kCamposTrailer[] = {
    {1, 1, Fixo, "tipo de registro", "9"}, {2, 393, Brancos, "brancos"}, {395, 6, Numero, "Remessa, sequência"},
};
inline constexpr Registro kTrailer{"Credisan 400 trailer", kCamposTrailer, 400};
static_assert(RegistroValido(kTrailer));

}  // namespace boleto::detail::credisan400
