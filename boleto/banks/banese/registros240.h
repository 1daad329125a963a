/*
 * Describes fixed lines of 240 positions as compile-time tables, where a row gives the start
 * position counted from 1, the width, the kind of content, a label and, for Fixo, the constant
 * text. Each table is wrapped in a Registro, which Escrever in the remittance code fills from a
 * list of values. Those values are matched by order, one for each field that is not Fixo, Brancos
 * or Zeros. Adding, removing or moving such a field therefore needs the same change in the list
 * passed by the caller.
 */
#pragma once
// Banese CNAB 240 records as field lists: file and batch headers, segments
// P, Q and R, batch and file trailers.
#include "boleto/detail/registro.h"

namespace boleto::detail {

namespace banese240 {

using enum TipoCampo;

// Each start is the previous start plus its width, and the last field ends at 240 (212 + 29 - 1).
// The caller supplies twelve values, from the registration type to the text reserved for the
// company. The bank name carries its trailing spaces in the constant so that it fills the 30
// positions.
inline constexpr Campo kCamposHeaderArquivo[] = {
    {1, 3, Fixo, "número do banco", "047"},
    {4, 4, Fixo, "lote", "0000"},
    {8, 1, Fixo, "tipo de registro", "0"},
    {9, 9, Brancos, "brancos"},
    {18, 1, Livre, "tipo de inscrição"},
    {19, 14, Livre, "inscrição da empresa"},
    {33, 20, Livre, "convênio"},
    {53, 5, Numero, "agência"},
    {58, 1, Livre, "dígito da agência"},
    {59, 12, Livre, "conta"},
    {71, 1, Livre, "dígito da conta"},
    {72, 1, Brancos, "branco"},
    {73, 30, Texto, "nome da empresa"},
    {103, 30, Fixo, "nome do banco", "BANESE                        "},
    {133, 10, Brancos, "brancos 2"},
    {143, 1, Fixo, "remessa", "1"},
    {144, 8, Data8, "data de geração"},
    {152, 6, Livre, "hora de geração"},
    {158, 6, Numero, "Remessa, número do arquivo"},
    {164, 3, Fixo, "versão do layout do arquivo", "101"},
    {167, 5, Fixo, "densidade", "00000"},
    {172, 20, Brancos, "reservado ao banco"},
    {192, 20, TextoDireita, "reservado à empresa"},
    {212, 29, Brancos, "brancos 3"},
};
inline constexpr Registro kHeaderArquivo{"Banese 240 header do arquivo", kCamposHeaderArquivo, 240};
// Checked while compiling, so a table that RegistroValido does not accept stops the build instead
// of producing a bad remittance.
static_assert(RegistroValido(kHeaderArquivo));

// Close to the file header but not the same: the registration number is 15 wide here against 14
// there, so the fields from the agreement to the company name start one position later. The
// remittance number comes before the date, and there is no time. The lot is fixed at "0001", since
// a file carries a single batch.
inline constexpr Campo kCamposHeaderLote[] = {
    {1, 3, Fixo, "número do banco", "047"},
    {4, 4, Fixo, "lote", "0001"},
    {8, 1, Fixo, "tipo de registro", "1"},
    {9, 1, Fixo, "operação", "R"},
    {10, 2, Fixo, "serviço", "01"},
    {12, 2, Brancos, "brancos"},
    {14, 3, Fixo, "versão do layout do lote", "060"},
    {17, 1, Brancos, "branco"},
    {18, 1, Livre, "tipo de inscrição"},
    {19, 15, Livre, "inscrição da empresa"},
    {34, 20, Livre, "convênio"},
    {54, 5, Numero, "agência"},
    {59, 1, Livre, "dígito da agência"},
    {60, 12, Livre, "conta"},
    {72, 1, Livre, "dígito da conta"},
    {73, 1, Brancos, "branco 2"},
    {74, 30, TextoDireita, "nome da empresa"},
    {104, 80, Brancos, "mensagens"},
    {184, 8, Numero, "Remessa, número da remessa"},
    {192, 8, Data8, "data de gravação"},
    {200, 8, Fixo, "data do crédito", "00000000"},
    {208, 33, Brancos, "brancos 2"},
};
inline constexpr Registro kHeaderLote{"Banese 240 header do lote", kCamposHeaderLote, 240};
static_assert(RegistroValido(kHeaderLote));

// The seven fields shared by the three segments, covering positions 1 to 17, so the segment's own
// fields must start at 18. Two of them take values, which makes the sequence number and the
// movement the first two values of every segment. The expansion has no final comma; the place of
// use adds it.
#define MV_BANESE_INICIO_SEGMENTO(letra)                                                                     \
    {1, 3, Fixo, "número do banco", "047"}, {4, 4, Fixo, "lote", "0001"},                                    \
        {8, 1, Fixo, "tipo de registro", "3"}, {9, 5, Numero, "Remessa, sequência no lote"},                 \
        {14, 1, Fixo, "segmento", letra}, {15, 1, Brancos, "branco"}, {16, 2, Livre, "movimento"}

// Takes 26 values, the two of the common start included. Codes, dates and amounts for interest,
// discount, protest and write-off are separate fields here, so nothing in the table ties a code to
// its date: the caller has to keep them consistent, sending zeros for the parts that do not apply.
inline constexpr Campo kCamposSegmentoP[] = {
    MV_BANESE_INICIO_SEGMENTO("P"),
    {18, 5, Numero, "agência"},
    {23, 1, Livre, "dígito da agência"},
    {24, 12, Livre, "conta"},
    {36, 1, Livre, "dígito da conta"},
    {37, 1, Brancos, "dígito da agência e conta"},
    {38, 20, Numero, "nosso número"},
    {58, 5, Fixo, "carteira, cadastramento, documento, emissão e distribuição", "11122"},
    {63, 15, Texto, "número do documento"},
    {78, 8, Data8, "vencimento"},
    {86, 15, Valor, "valor do título"},
    {101, 5, Fixo, "agência cobradora", "00000"},
    {106, 1, Brancos, "dígito da agência cobradora"},
    {107, 2, TextoDireita, "espécie"},
    {109, 1, Livre, "aceite"},
    {110, 8, Data8, "data de emissão"},
    {118, 1, Livre, "código de juros"},
    {119, 8, Livre, "data de juros"},
    {127, 15, Valor, "juros de mora"},
    {142, 1, Livre, "código de desconto"},
    {143, 8, Livre, "data de desconto"},
    {151, 15, Valor, "valor do desconto"},
    {166, 15, Valor, "valor do IOF"},
    {181, 15, Valor, "valor do abatimento"},
    {196, 25, Livre, "uso da empresa"},
    {221, 1, Livre, "código de protesto"},
    {222, 2, Numero, "dias de protesto"},
    {224, 1, Livre, "código de baixa"},
    {225, 3, Numero, "dias de baixa"},
    {228, 2, Fixo, "moeda", "09"},
    {230, 10, Fixo, "contrato", "0000000000"},
    {240, 1, Fixo, "uso livre", "1"},
};
inline constexpr Registro kSegmentoP{"Banese 240 segmento P", kCamposSegmentoP, 240};
static_assert(RegistroValido(kSegmentoP));

// Payer and guarantor in one record. The guarantor's type and registration are Livre, so the
// caller sends zeros for them when there is no guarantor. The correspondent bank block is filled
// with zeros and takes no value.
inline constexpr Campo kCamposSegmentoQ[] = {
    MV_BANESE_INICIO_SEGMENTO("Q"),
    {18, 1, Livre, "tipo de inscrição do pagador"},
    {19, 15, Livre, "inscrição do pagador"},
    {34, 40, TextoDireita, "nome do pagador"},
    {74, 40, TextoDireita, "endereço do pagador"},
    {114, 15, TextoDireita, "bairro do pagador"},
    {129, 8, Numero, "CEP do pagador"},
    {137, 15, TextoDireita, "cidade do pagador"},
    {152, 2, TextoDireita, "UF do pagador"},
    {154, 1, Livre, "tipo de inscrição do avalista"},
    {155, 15, Livre, "inscrição do avalista"},
    {170, 40, TextoDireita, "nome do avalista"},
    {210, 23, Zeros, "banco correspondente e nosso número"},
    {233, 8, Brancos, "brancos"},
};
inline constexpr Registro kSegmentoQ{"Banese 240 segmento Q", kCamposSegmentoQ, 240};
static_assert(RegistroValido(kSegmentoQ));

// Only the fine is variable: its code, date and amount are the three values after the common
// start. The second and third discounts, the messages and the debit data are constant filler.
inline constexpr Campo kCamposSegmentoR[] = {
    MV_BANESE_INICIO_SEGMENTO("R"),
    {18, 48, Zeros, "descontos 2 e 3"},
    {66, 1, Livre, "código da multa"},
    {67, 8, Livre, "data da multa"},
    {75, 15, Valor, "multa"},
    {90, 110, Brancos, "informações"},
    {200, 17, Zeros, "débito"},
    {217, 12, Zeros, "conta para débito"},
    {229, 2, Brancos, "brancos"},
    {231, 1, Fixo, "aviso", "0"},
    {232, 9, Brancos, "brancos 2"},
};
inline constexpr Registro kSegmentoR{"Banese 240 segmento R", kCamposSegmentoR, 240};
static_assert(RegistroValido(kSegmentoR));

#undef MV_BANESE_INICIO_SEGMENTO

// Its three values are the number of records in the batch, the number of titles and their total.
// Totals for the other portfolios are one run of zeros from 47 to 115, matching the single
// portfolio code fixed in segment P.
inline constexpr Campo kCamposTrailerLote[] = {
    {1, 3, Fixo, "número do banco", "047"},
    {4, 4, Fixo, "lote", "0001"},
    {8, 1, Fixo, "tipo de registro", "5"},
    {9, 9, Brancos, "brancos"},
    {18, 6, Numero, "Remessa, registros do lote"},
    {24, 6, Numero, "Remessa, títulos em cobrança simples"},
    {30, 17, Valor, "Remessa, valor em cobrança simples"},
    {47, 69, Zeros, "outras carteiras"},
    {116, 125, Brancos, "brancos 2"},
};
inline constexpr Registro kTrailerLote{"Banese 240 trailer do lote", kCamposTrailerLote, 240};
static_assert(RegistroValido(kTrailerLote));

// The number of lots is fixed at 1, in agreement with the "0001" in the batch header, segments and
// batch trailer. Writing more than one batch would need all of these to become values. The only
// value taken is the record count of the whole file.
inline constexpr Campo kCamposTrailerArquivo[] = {
    {1, 3, Fixo, "número do banco", "047"},
    {4, 4, Fixo, "lote", "9999"},
    {8, 1, Fixo, "tipo de registro", "9"},
    {9, 9, Brancos, "brancos"},
    {18, 6, Fixo, "lotes", "000001"},
    {24, 6, Numero, "Remessa, registros do arquivo"},
    {30, 6, Zeros, "contas"},
    {36, 205, Brancos, "brancos 2"},
};
inline constexpr Registro kTrailerArquivo{"Banese 240 trailer do arquivo", kCamposTrailerArquivo, 240};
static_assert(RegistroValido(kTrailerArquivo));

}  // namespace banese240

}  // namespace boleto::detail
