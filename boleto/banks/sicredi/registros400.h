/*
 * Lays out the 400-column lines in the same row form as the 240 tables: start column, width, kind,
 * label and literal. Every record ends with a six-column sequence at 395, the literal "000001" in
 * the header and a supplied number in the others, so the line after the header is number 2. The
 * detail for charge type C is derived from the one for type A, so an edit to A can change both.
 * Records 2, 6, 7 and 8 repeat the title's nosso número and seu número, which ties them to their
 * detail line.
 */
#pragma once
// Sicredi CNAB 400 remittance records as field lists: header, the detail of
// charge type "A" and its "C" departures, records 2 (messages), 5E
// (informative lines), 6 (guarantor), 7 (second discount), 8 (PIX) and the
// trailer.
#include "boleto/detail/registro.h"

namespace boleto::detail::sicredi400 {

using enum TipoCampo;

// The literals are padded to their full width, such as "COBRANCA" with seven blanks for 15
// columns; changing the text means keeping that length.
inline constexpr Campo kCamposHeader[] = {
    {1, 11, Fixo, "identificação da remessa", "01REMESSA01"}, {12, 15, Fixo, "serviço", "COBRANCA       "},
    {27, 5, Livre, "código do beneficiário"}, {32, 14, Livre, "inscrição do beneficiário"},
    {46, 31, Brancos, "brancos"}, {77, 3, Fixo, "número do banco", "748"},
    {80, 15, Fixo, "nome do banco", "SICREDI        "}, {95, 8, Livre, "data de gravação"},
    {103, 8, Brancos, "brancos"}, {111, 7, Numero, "Remessa, número da remessa"}, {118, 273, Brancos, "brancos"},
    {391, 4, Fixo, "versão do sistema", "2.00"}, {395, 6, Fixo, "sequência", "000001"},
};
inline constexpr Registro kHeader{"Sicredi 400 header", kCamposHeader, 400};
static_assert(RegistroValido(kHeader));

// Money columns are narrower than in CNAB 240: 13 for most amounts and 10 for the discount per
// day, against 15 there, so an amount that fits one layout may not fit the other. Due and issue
// dates are Data6, while the instruction and discount dates are Livre and arrive as finished text
// of 8 and 6 characters.
inline constexpr Campo kCamposDetalheA[] = {
    {1, 1, Fixo, "tipo de registro", "1"}, {2, 1, Livre, "tipo de cobrança"}, {3, 1, Livre, "tipo de carteira"},
    {4, 1, Livre, "tipo de impressão"}, {5, 1, Brancos, "branco"}, {6, 1, Livre, "cobrança com PIX"},
    {7, 10, Brancos, "brancos"}, {17, 1, Fixo, "tipo de moeda", "A"}, {18, 1, Livre, "tipo de desconto"},
    {19, 1, Livre, "tipo de juros"}, {20, 28, Brancos, "brancos"}, {48, 9, Numero, "nosso número"},
    {57, 6, Brancos, "brancos"}, {63, 8, Livre, "data da instrução"}, {71, 1, Livre, "campo alterado"},
    {72, 1, Livre, "postagem do título"}, {73, 1, Brancos, "branco"}, {74, 1, Livre, "emissão do boleto"},
    {75, 2, Livre, "número da parcela"}, {77, 2, Livre, "total de parcelas"}, {79, 4, Brancos, "brancos"},
    {83, 10, Valor, "desconto por dia de antecipação"}, {93, 4, Numero, "percentual de multa"},
    {97, 12, Brancos, "brancos"}, {109, 2, Livre, "instrução"}, {111, 10, Texto, "seu número"},
    {121, 6, Data6, "vencimento"}, {127, 13, Valor, "valor do documento"}, {140, 9, Brancos, "brancos"},
    {149, 1, Livre, "espécie"}, {150, 1, Livre, "aceite"}, {151, 6, Data6, "data de emissão"},
    {157, 2, Livre, "instrução de protesto"}, {159, 2, Numero, "dias de protesto"},
    {161, 13, Valor, "juros por dia"}, {174, 6, Livre, "data do desconto"}, {180, 13, Valor, "valor do desconto"},
    {193, 2, Livre, "instrução de negativação"}, {195, 2, Numero, "dias de negativação"},
    {197, 9, Zeros, "zeros"}, {206, 13, Valor, "valor do abatimento"},
    {219, 1, Livre, "tipo de pessoa do pagador"}, {220, 1, Fixo, "zero", "0"},
    {221, 14, Livre, "inscrição do pagador"}, {235, 40, Texto, "nome do pagador"},
    {275, 40, Texto, "endereço do pagador"}, {315, 5, Zeros, "código do pagador na cooperativa"},
    {320, 6, Zeros, "zeros"}, {326, 1, Brancos, "branco"}, {327, 8, Texto, "CEP do pagador"},
    {335, 5, Zeros, "código do pagador junto ao cliente"}, {340, 14, Livre, "inscrição do avalista"},
    {354, 41, Texto, "nome do avalista"}, {395, 6, Numero, "Remessa, sequência"},
};
inline constexpr Registro kDetalheA{"Sicredi 400 detalhe (cobrança A)", kCamposDetalheA, 400};
static_assert(RegistroValido(kDetalheA));

// Charge type "C": no instruction date, protest or negativation, the city and
// state in fields of their own.
inline constexpr Campo kCamposDetalheCProprios[] = {
    {57, 1, Brancos, "branco"}, {58, 1, Fixo, "tipo de cobrança C", "B"}, {59, 13, Brancos, "brancos"},
    {72, 1, Livre, "postagem do título"}, {73, 2, Brancos, "brancos"}, {75, 2, Livre, "número da parcela"},
    {77, 2, Livre, "total de parcelas"}, {150, 1, Brancos, "branco"}, {157, 4, Brancos, "brancos"},
    {193, 4, Brancos, "brancos"}, {197, 22, Zeros, "zeros"}, {220, 1, Brancos, "branco"},
    {275, 40, Texto, "endereço do pagador"}, {315, 5, Zeros, "código do pagador na cooperativa"},
    {320, 6, Zeros, "zeros"}, {326, 1, Brancos, "branco"}, {327, 8, Texto, "CEP do pagador"},
    {335, 25, Texto, "cidade do pagador"}, {360, 2, Texto, "UF do pagador"}, {362, 5, Zeros, "zeros"},
    {367, 28, Brancos, "brancos"},
};
// Rows of A that overlap C's own rows give way to them; the rest, such as the amount at 127 and
// the payer's name at 235, carry over. C's 22 zeros at 197, for example, replace A's 9 zeros and
// the 13-column abatement (9 + 13 = 22), so this layout has no abatement. From 335 on, the city
// and state take the place of the guarantor's document and name. Fewer rows take a value than in
// A, so a value list made for A does not fit.
inline constexpr auto kCamposDetalheC = MV_DERIVAR_CAMPOS(kCamposDetalheA, kCamposDetalheCProprios);
inline constexpr Registro kDetalheC{"Sicredi 400 detalhe (cobrança C)", kCamposDetalheC, 400};
// Guards the merge as well as C's own rows: moving a row in A can break the fit here even when A
// itself still passes.
static_assert(RegistroValido(kDetalheC));

// Four message rows of 80 columns each, starting at 22, 102, 182 and 262. The nosso número is
// Numero with 9 columns, as in the detail, unlike the 15-column text of records 6, 7 and 8.
inline constexpr Campo kCamposMensagens[] = {
    {1, 1, Fixo, "tipo de registro", "2"}, {2, 11, Brancos, "brancos"}, {13, 9, Numero, "nosso número"},
    {22, 80, Texto, "mensagem 1"}, {102, 80, Texto, "mensagem 2"}, {182, 80, Texto, "mensagem 3"},
    {262, 80, Texto, "mensagem 4"}, {342, 10, Texto, "seu número"}, {352, 43, Brancos, "brancos"},
    {395, 6, Numero, "Remessa, sequência"},
};
inline constexpr Registro kMensagens{"Sicredi 400 mensagens (2)", kCamposMensagens, 400};
static_assert(RegistroValido(kMensagens));

// Four pairs of a 2-column line number and 80 columns of text, so a pair starts every 82 columns:
// 20, 102, 184 and 266. The record type takes two columns here, and the title is identified by one
// 10-column text at 8 instead of the two numbers the other records use.
inline constexpr Campo kCamposInformativo[] = {
    {1, 2, Fixo, "tipo de registro", "5E"}, {3, 5, Livre, "código do beneficiário"},
    {8, 10, Texto, "identificação do título"}, {18, 1, Brancos, "branco"}, {19, 1, Livre, "tipo de cobrança"},
    {20, 2, Livre, "linha 1"}, {22, 80, Texto, "informativo 1"}, {102, 2, Livre, "linha 2"},
    {104, 80, Texto, "informativo 2"}, {184, 2, Livre, "linha 3"}, {186, 80, Texto, "informativo 3"},
    {266, 2, Livre, "linha 4"}, {268, 80, Texto, "informativo 4"}, {348, 47, Brancos, "brancos"},
    {395, 6, Numero, "Remessa, sequência"},
};
inline constexpr Registro kInformativo{"Sicredi 400 informativo (5E)", kCamposInformativo, 400};
static_assert(RegistroValido(kInformativo));

// The nosso número is TextoDireita here and in record 7 but plain Texto in record 8, so the three
// rows are not copies of one another. The guarantor's name has 41 columns, the same as in detail
// A.
inline constexpr Campo kCamposAvalista[] = {
    {1, 1, Fixo, "tipo de registro", "6"}, {2, 15, TextoDireita, "nosso número"}, {17, 10, Texto, "seu número"},
    {27, 5, Zeros, "zeros"}, {32, 14, Livre, "inscrição do avalista"}, {46, 41, Texto, "nome do avalista"},
    {87, 45, Texto, "endereço do avalista"}, {132, 20, Texto, "cidade do avalista"},
    {152, 8, Texto, "CEP do avalista"}, {160, 2, Texto, "UF do avalista"}, {162, 233, Brancos, "brancos"},
    {395, 6, Numero, "Remessa, sequência"},
};
inline constexpr Registro kAvalista{"Sicredi 400 avalista (6)", kCamposAvalista, 400};
static_assert(RegistroValido(kAvalista));

// Only the second discount can be supplied: the third one's date and amount are literal zeros, and
// the first one is in the detail record.
inline constexpr Campo kCamposDesconto2[] = {
    {1, 1, Fixo, "tipo de registro", "7"}, {2, 15, TextoDireita, "nosso número"}, {17, 10, Texto, "seu número"},
    {27, 14, Livre, "inscrição do pagador"}, {41, 14, Livre, "inscrição do avalista"},
    {55, 6, Livre, "data do segundo desconto"}, {61, 13, Valor, "valor do segundo desconto"},
    {74, 6, Fixo, "data do terceiro desconto", "000000"}, {80, 13, Fixo, "valor do terceiro desconto", "0000000000000"},
    {93, 302, Brancos, "brancos"}, {395, 6, Numero, "Remessa, sequência"},
};
inline constexpr Registro kDesconto2{"Sicredi 400 segundo desconto (7)", kCamposDesconto2, 400};
static_assert(RegistroValido(kDesconto2));

// The txid is TextoDireita in 35 columns, while segment Y of CNAB 240 declares the same width as
// Texto. The "H" is a literal, so this record suits only titles charged with PIX.
inline constexpr Campo kCamposPix[] = {
    {1, 1, Fixo, "tipo de registro", "8"}, {2, 15, Texto, "nosso número"}, {17, 1, Brancos, "branco"},
    {18, 1, Fixo, "cobrança com PIX", "H"}, {19, 12, Brancos, "brancos"}, {31, 10, Texto, "seu número"},
    {41, 35, TextoDireita, "txid"}, {76, 319, Brancos, "brancos"}, {395, 6, Numero, "Remessa, sequência"},
};
inline constexpr Registro kPix{"Sicredi 400 PIX (8)", kCamposPix, 400};
static_assert(RegistroValido(kPix));

// Two values complete this line, the beneficiary code and the closing sequence; it holds no
// totals.
inline constexpr Campo kCamposTrailer[] = {
    {1, 5, Fixo, "identificação do trailer", "91748"}, {6, 5, Livre, "código do beneficiário"},
    {11, 384, Brancos, "brancos"}, {395, 6, Numero, "Remessa, sequência"},
};
inline constexpr Registro kTrailer{"Sicredi 400 trailer", kCamposTrailer, 400};
static_assert(RegistroValido(kTrailer));

}  // namespace boleto::detail::sicredi400
