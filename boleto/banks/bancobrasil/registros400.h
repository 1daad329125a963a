/*
 * Describes the 400-column lines exchanged with Banco do Brasil as compile-time tables, where each
 * entry gives a starting column counted from 1, a width, a kind, a label and, for fixed fields,
 * the text. Full lists stand on their own, while the "Difere" lists hold only the columns that
 * depart from a base list and are merged with it by MV_DERIVAR_CAMPOS. Each resulting list is
 * wrapped in a Registro and checked while compiling, so a layout that fails RegistroValido stops
 * the build. The remittance records come first, then those for returns.
 */
#pragma once
// Banco do Brasil CNAB 400 records as field lists: its header, the detail of
// convênios of 7 digits (record "7") and of 4 or 6 (record "1"), the fine
// record "599" and the negativation record "508".
#include "boleto/detail/cnab400registros.h"
#include "boleto/detail/registro.h"

namespace boleto::detail {

namespace bancobrasil400 {

using enum TipoCampo;

// The common header with the bank's account block in 27-46 and the file
// number and leading convênio after the date.
inline constexpr Campo kHeaderDifere[] = {
    {27, 4, Livre, "agência"},
    {31, 1, Texto, "dígito da agência"},
    {32, 8, Livre, "conta"},
    {40, 1, Texto, "dígito da conta"},
    {41, 6, Livre, "convênio"},
    {101, 7, Numero, "Remessa, número do arquivo"},
    {108, 22, Brancos, "brancos"},
    {130, 7, Livre, "convênio líder"},
    {137, 258, Brancos, "brancos"},
};
// The differing entries cover 27-46 and 101-394 without gaps; columns 1-26, 47-100 and 395-400
// keep the common header's fields. An entry resized in that list must be balanced by its
// neighbours, as with the 22 blanks that fill 108-129 up to the leading convênio.
inline constexpr auto kCamposHeader = MV_DERIVAR_CAMPOS(cnab400::kCamposHeader, kHeaderDifere);
inline constexpr Registro kHeader{"Banco do Brasil 400 header", kCamposHeader, 400};
static_assert(RegistroValido(kHeader));

// Each field starts where the previous one ends, from column 1 to 400: the convênio at 32 with 7
// columns is followed by 39, and the sequence at 395 with 6 closes the line. Changing a width
// means moving every later start. Record "1" is derived from this list, so an edit outside column
// 1 and columns 32-101 reaches it too.
inline constexpr Campo kCamposDetalhe7[] = {
    {1, 1, Fixo, "tipo de registro", "7"},
    {2, 2, Livre, "tipo de inscrição da empresa"},
    {4, 14, Livre, "inscrição da empresa"},
    {18, 4, Livre, "agência"},
    {22, 1, Texto, "dígito da agência"},
    {23, 8, Livre, "conta"},
    {31, 1, Texto, "dígito da conta"},
    {32, 7, TextoDireita, "convênio"},
    {39, 25, Texto, "controle do participante"},
    {64, 17, Livre, "nosso número"},
    {81, 4, Zeros, "prestação e grupo de valor"},
    {85, 3, Brancos, "brancos"},
    {88, 1, Livre, "indicativo de avalista"},
    {89, 3, Brancos, "prefixo do título"},
    {92, 3, Livre, "variação"},
    {95, 7, Zeros, "conta caução e borderô"},
    {102, 5, Livre, "tipo de cobrança"},
    {107, 2, Livre, "carteira"},
    {109, 2, Livre, "comando"},
    {111, 10, Texto, "número do documento"},
    {121, 6, Data6, "vencimento"},
    {127, 13, Valor, "valor do documento"},
    {140, 3, Fixo, "banco", "001"},
    {143, 4, Zeros, "agência cobradora"},
    {147, 1, Brancos, "dígito da agência cobradora"},
    {148, 2, Livre, "espécie"},
    {150, 1, Livre, "aceite"},
    {151, 6, Data6, "data de emissão"},
    {157, 4, Livre, "instruções"},
    {161, 13, Valor, "juros de mora"},
    {174, 6, Livre, "data do desconto"},
    {180, 13, Valor, "valor do desconto"},
    {193, 13, Valor, "valor do IOF"},
    {206, 13, Valor, "valor do abatimento"},
    {219, 2, Livre, "tipo de inscrição do pagador"},
    {221, 14, Livre, "inscrição do pagador"},
    {235, 37, Texto, "nome do pagador"},
    {272, 3, Brancos, "brancos"},
    {275, 40, Texto, "endereço do pagador"},
    {315, 12, Texto, "bairro do pagador"},
    {327, 8, TextoDireita, "CEP do pagador"},
    {335, 15, Texto, "cidade do pagador"},
    {350, 2, Texto, "UF do pagador"},
    {352, 40, Texto, "observações"},
    {392, 2, Livre, "dias de protesto"},
    {394, 1, Livre, "recebimento parcial"},
    {395, 6, Numero, "Remessa, sequência"},
};
inline constexpr Registro kDetalhe7{"Banco do Brasil 400 registro 7", kCamposDetalhe7, 400};
static_assert(RegistroValido(kDetalhe7));

// Record "1" is record "7" with the six-digit convênio and the nosso número
// of 11 digits and its check digit in 32-101.
inline constexpr Campo kDetalhe1Difere[] = {
    {1, 1, Fixo, "tipo de registro", "1"},
    {32, 6, Livre, "convênio"},
    {38, 25, Texto, "controle do participante"},
    {63, 11, TextoDireita, "nosso número"},
    {74, 1, Livre, "dígito do nosso número"},
    {75, 4, Zeros, "prestação e grupo de valor"},
    {79, 3, Brancos, "brancos"},
    {82, 1, Livre, "indicativo de avalista"},
    {83, 3, Brancos, "prefixo do título"},
    {86, 3, Livre, "variação"},
    {89, 13, Zeros, "conta caução, borderô e zeros"},
};
// The shorter convênio moves the participant's control from 39 to 38, and the nosso número with
// its digit takes 12 columns in place of 17. What follows therefore starts 6 columns earlier, such
// as the variação at 86 instead of 92. The last run of zeros grows from 7 to 13 columns to make up
// for it, so both records agree again from column 102.
inline constexpr auto kCamposDetalhe1 = MV_DERIVAR_CAMPOS(kCamposDetalhe7, kDetalhe1Difere);
inline constexpr Registro kDetalhe1{"Banco do Brasil 400 registro 1", kCamposDetalhe1, 400};
static_assert(RegistroValido(kDetalhe1));

// The fine has 12 columns (11-22), one less than the 13 of the amounts in the detail records, so
// the two widths cannot be swapped. The blanks end at 394 to leave the sequence in the same
// columns as in the details.
inline constexpr Campo kCamposMulta[] = {
    {1, 3, Fixo, "tipo de registro", "599"},
    {4, 1, Livre, "código da multa"},
    {5, 6, Livre, "data da multa"},
    {11, 12, Valor, "multa"},
    {23, 3, Livre, "dias para recebimento"},
    {26, 369, Brancos, "brancos"},
    {395, 6, Numero, "Remessa, sequência"},
};
inline constexpr Registro kMulta{"Banco do Brasil 400 registro 599", kCamposMulta, 400};
static_assert(RegistroValido(kMulta));

// The órgão negativador in columns 4-5 is the one value that varies from record to record;
// everything else is the fixed type or blanks.
inline constexpr Campo kCamposNegativacao[] = {
    {1, 3, Fixo, "tipo de registro", "508"},
    {4, 2, Livre, "órgão negativador"},
    {6, 395, Brancos, "brancos"},
};
inline constexpr Registro kNegativacao{"Banco do Brasil 400 registro 508", kCamposNegativacao, 400};
static_assert(RegistroValido(kNegativacao));

// Returns: the header with the account block of the remittance's, and the
// details "7" and "1" as the readers take them.
inline constexpr Campo kRetornoHeaderDifere[] = {
    {27, 4, Texto, "agência"},
    {31, 1, Texto, "dígito da agência"},
    {32, 8, Texto, "conta"},
    {40, 1, Texto, "dígito da conta"},
    {41, 6, Texto, "convênio"},
    {101, 7, Numero, "número do arquivo"},
    {108, 42, Brancos, "brancos"},
    {150, 7, Texto, "convênio líder"},
    {157, 238, Brancos, "brancos"},
};
// The account block sits in the same columns as in the remittance header, but the leading convênio
// does not: it is read at 150 here and written at 130 there. A reader that reused the remittance's
// kHeader would find it in the wrong place.
inline constexpr auto kCamposRetornoHeader = MV_DERIVAR_CAMPOS(cnab400::kCamposRetornoHeader, kRetornoHeaderDifere);
inline constexpr Registro kRetornoHeader{"Banco do Brasil 400 header de retorno", kCamposRetornoHeader, 400};
static_assert(RegistroValido(kRetornoHeader));

// Not the remittance record "7" read back: the two agree in columns 1-80 and then diverge. The due
// date is at 147 here and at 121 there, and the document value at 153 instead of 127. Columns
// 111-116 hold the settlement date, where the remittance has the start of the document number.
inline constexpr Campo kCamposRetorno7[] = {
    {1, 1, Fixo, "tipo de registro", "7"},
    {2, 2, Numero, "tipo de inscrição da empresa"},
    {4, 14, Numero, "inscrição da empresa"},
    {18, 4, Numero, "agência"},
    {22, 1, Texto, "dígito da agência"},
    {23, 8, Numero, "conta"},
    {31, 1, Texto, "dígito da conta"},
    {32, 7, Numero, "convênio"},
    {39, 25, Texto, "controle do participante"},
    {64, 17, Texto, "nosso número"},
    {81, 1, Numero, "tipo de cobrança"},
    {82, 1, Numero, "tipo de cobrança específico"},
    {83, 4, Numero, "dias para cálculo"},
    {87, 2, Texto, "natureza do recebimento"},
    {89, 3, Texto, "prefixo do título"},
    {92, 3, Numero, "variação"},
    {95, 1, Numero, "conta caução"},
    {96, 5, Numero, "taxa de desconto"},
    {101, 5, Numero, "taxa de IOF"},
    {106, 1, Brancos, "branco"},
    {107, 2, Numero, "carteira"},
    {109, 2, Numero, "comando"},
    {111, 6, Data6, "data da liquidação"},
    {117, 10, Texto, "número do documento"},
    {127, 20, Brancos, "brancos"},
    {147, 6, Data6, "vencimento"},
    {153, 13, Valor, "valor do documento"},
    {166, 3, Numero, "banco recebedor"},
    {169, 4, Numero, "agência recebedora"},
    {173, 1, Texto, "dígito da agência recebedora"},
    {174, 2, Numero, "espécie"},
    {176, 6, Data6, "data do crédito"},
    {182, 7, Valor, "tarifa"},
    {189, 13, Valor, "outras despesas"},
    {202, 13, Valor, "juros do desconto"},
    {215, 13, Valor, "IOF"},
    {228, 13, Valor, "abatimento"},
    {241, 13, Valor, "desconto"},
    {254, 13, Valor, "valor recebido"},
    {267, 13, Valor, "juros de mora"},
    {280, 13, Valor, "outros recebimentos"},
    {293, 13, Valor, "abatimento não aproveitado"},
    {306, 13, Valor, "valor do lançamento"},
    {319, 1, Numero, "indicativo de débito ou crédito"},
    {320, 1, Numero, "indicador de valor"},
    {321, 12, Valor, "valor do ajuste"},
    {333, 62, Texto, "uso do banco"},
    {395, 6, Numero, "sequência"},
};
inline constexpr Registro kRetorno7{"Banco do Brasil 400 registro 7 de retorno", kCamposRetorno7, 400};
static_assert(RegistroValido(kRetorno7));

// Record "1": the six-digit convênio and the 11-digit nosso número in 32-106.
inline constexpr Campo kRetorno1Difere[] = {
    {1, 1, Fixo, "tipo de registro", "1"},
    {32, 6, Numero, "convênio"},
    {38, 25, Texto, "controle do participante"},
    {63, 11, Texto, "nosso número"},
    {74, 1, Texto, "dígito do nosso número"},
    {75, 6, Texto, "uso do banco"},
    {81, 2, Texto, "natureza do recebimento"},
    {83, 3, Texto, "prefixo do título"},
    {86, 3, Numero, "variação"},
    {89, 1, Numero, "conta caução"},
    {90, 5, Numero, "taxa de desconto"},
    {95, 5, Numero, "taxa de IOF"},
    {100, 7, Brancos, "brancos"},
};
// As in the remittance, the fields after the nosso número start 6 columns earlier than in record
// "7": the natureza at 81 instead of 87, the IOF rate at 95 instead of 101. The closing blanks
// widen from 1 column to 7, ending at 106, so from the carteira at 107 onwards both return records
// share the same fields.
inline constexpr auto kCamposRetorno1 = MV_DERIVAR_CAMPOS(kCamposRetorno7, kRetorno1Difere);
// Built from the return list and not from kDetalhe1, although both describe a record "1": the
// remittance has the variação at 86 as well, but its zeros fill 89-101, where the return brings
// the caução account and the rates.
inline constexpr Registro kRetorno1{"Banco do Brasil 400 registro 1 de retorno", kCamposRetorno1, 400};
static_assert(RegistroValido(kRetorno1));

}  // namespace bancobrasil400

}  // namespace boleto::detail
