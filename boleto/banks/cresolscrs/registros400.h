/*
 * Describes the fixed-width lines as compile-time data and contains no code that fills them. A
 * Campo row gives the 1-based start, the width, the kind of content and a field name, and Fixo
 * rows add their literal text. Each Registro joins one such list to a title and the line length of
 * 400, and a static_assert checks it during the build. The records repeat some fields, so a change
 * of position or width in one may have to be carried to another.
 */
#pragma once
// Cresol SC/RS CNAB 400 records (issued under 237) as field lists: header,
// detail, message record and trailer.
#include "boleto/detail/registro.h"

namespace boleto::detail {

namespace cresolscrs400 {

using enum TipoCampo;

// Rows follow each other without gaps: a start plus its width is the next start, as in 118 + 277 =
// 395, and the last field ends at 395 + 6 - 1 = 400. The Fixo texts fill their width exactly,
// which is why "COBRANCA" carries seven spaces to reach 15.
inline constexpr Campo kCamposHeader[] = {
    {1, 11, Fixo, "identificação do arquivo", "01REMESSA01"},
    {12, 15, Fixo, "serviço", "COBRANCA       "},
    {27, 20, Livre, "convênio"},
    {47, 30, TextoDireita, "nome da empresa"},
    {77, 3, Numero, "Remessa, número do banco"},
    {80, 15, Texto, "nome do banco"},
    {95, 6, Data6, "data de gravação"},
    {101, 10, Brancos, "brancos"},
    {111, 7, Numero, "Remessa, número do arquivo"},
    {118, 277, Brancos, "brancos 2"},
    {395, 6, Fixo, "sequência", "000001"},
};
inline constexpr Registro kHeader{"Cresol SC/RS 400 header", kCamposHeader, 400};
// A list that RegistroValido refuses stops the build, so a mistyped row does not get as far as a
// written file.
static_assert(RegistroValido(kHeader));

// The carteira, agency, account, company use and nosso número positions (22 to 62 and 71) are also
// the ones the return reader takes from its detail lines. Widening a field means moving every
// later start by the same amount.
inline constexpr Campo kCamposDetalhe[] = {
    {1, 1, Fixo, "tipo de registro", "1"},
    {2, 19, Brancos, "débito automático"},
    {21, 1, Fixo, "zero", "0"},
    {22, 3, Numero, "carteira"},
    {25, 5, Numero, "agência"},
    {30, 7, Numero, "conta"},
    {37, 1, Texto, "dígito da conta"},
    {38, 25, Texto, "uso da empresa"},
    {63, 3, Brancos, "banco do débito"},
    {66, 1, Livre, "multa"},
    {67, 4, Numero, "percentual de multa"},
    {71, 11, Numero, "nosso número"},
    {82, 1, Livre, "dígito do nosso número"},
    {83, 10, Brancos, "desconto por dia"},
    {93, 1, Livre, "emissão"},
    {94, 12, Brancos, "rateio"},
    {106, 1, Fixo, "aviso", "2"},
    {107, 2, Brancos, "brancos"},
    {109, 2, Livre, "ocorrência"},
    {111, 10, Texto, "número do documento"},
    {121, 6, Data6, "vencimento"},
    {127, 13, Valor, "valor do título"},
    {140, 8, Brancos, "banco e agência cobradora"},
    {148, 2, Texto, "espécie"},
    {150, 1, Brancos, "aceite"},
    {151, 6, Data6, "data de emissão"},
    {157, 4, Brancos, "instruções"},
    {161, 13, Numero, "juros de mora"},
    {174, 6, Livre, "desconto até"},
    {180, 13, Valor, "valor do desconto"},
    {193, 13, Valor, "valor do IOF"},
    {206, 13, Valor, "abatimento"},
    {219, 2, Livre, "tipo de inscrição do pagador"},
    {221, 14, Livre, "inscrição do pagador"},
    {235, 40, Texto, "nome do pagador"},
    {275, 40, Texto, "endereço do pagador"},
    {315, 12, Brancos, "mensagem"},
    {327, 8, Texto, "CEP do pagador"},
    {335, 60, Brancos, "avalista"},
    {395, 6, Numero, "Remessa, sequência"},
};
inline constexpr Registro kDetalhe{"Cresol SC/RS 400 registro 1", kCamposDetalhe, 400};
static_assert(RegistroValido(kDetalhe));

// Carries the title's identification a second time, at 367 to 394, in the same widths as the
// detail record: 3, 5, 7 and 1 for carteira and account, then 11 and 1 for the nosso número.
inline constexpr Campo kCamposMensagem[] = {
    {1, 1, Fixo, "tipo de registro", "2"},
    {2, 80, Texto, "mensagem 2"},
    {82, 80, Texto, "mensagem 3"},
    {162, 80, Texto, "mensagem 4"},
    {242, 80, Texto, "mensagem 5"},
    {322, 38, Zeros, "descontos 2 e 3"},
    {360, 7, Brancos, "brancos"},
    {367, 3, Numero, "carteira"},
    {370, 5, Numero, "agência"},
    {375, 7, Numero, "conta"},
    {382, 1, Texto, "dígito da conta"},
    {383, 11, Numero, "nosso número"},
    {394, 1, Livre, "dígito do nosso número"},
    {395, 6, Numero, "Remessa, sequência"},
};
inline constexpr Registro kMensagem{"Cresol SC/RS 400 registro 2", kCamposMensagem, 400};
static_assert(RegistroValido(kMensagem));

// The sequence stays in the last six columns, as in the other records.
inline constexpr Campo kCamposTrailer[] = {
    {1, 1, Fixo, "tipo de registro", "9"},
    {2, 393, Brancos, "brancos"},
    {395, 6, Numero, "Remessa, sequência"},
};
inline constexpr Registro kTrailer{"Cresol SC/RS 400 trailer", kCamposTrailer, 400};
static_assert(RegistroValido(kTrailer));

}  // namespace cresolscrs400

}  // namespace boleto::detail
