/*
 * Describes the columns of the Unicred RS records as constant tables, from which Escrever builds
 * the lines in remessa.cpp. A row gives the first column, the width, the kind and a name, plus the
 * text when the kind is Fixo. Callers pass their values in row order and pass none for Fixo,
 * Brancos and Zeros rows, so adding, moving or changing the kind of a row means changing the value
 * list of its writer too. A static_assert on each record stops the build when RegistroValido
 * rejects its table.
 */
#pragma once
// Unicred RS records as field lists: CNAB 240 segments P, Q and R (written
// between the base headers and trailers), the CNAB 400 detail and its
// message record (the nosso número in 11 columns, as the record publishes).
#include "boleto/detail/registro.h"

namespace boleto::detail {

namespace unicredrs240 {

using enum TipoCampo;

// The 17 columns that open each segment, with the segment letter as the only difference. They take
// three values, in this order: bank number, record number in the batch, movement. The last row has
// no comma, so the place of use adds it.
#define MV_UNICREDRS_INICIO(letra)                                                                  \
    {1, 3, Numero, "Remessa, número do banco"}, {4, 4, Fixo, "lote", "0001"},                      \
        {8, 1, Fixo, "tipo de registro", "3"}, {9, 5, Numero, "Remessa, registro do lote"},          \
        {14, 1, Fixo, "segmento", letra}, {15, 1, Brancos, "branco"}, {16, 2, Livre, "movimento"}

// Livre rows take text that the writer has already formatted, such as the 15-column interest,
// while Data8 and Valor rows take the title's date or amount as it is. The nosso número and its
// digit share the 11 columns from 38.
inline constexpr Campo kCamposSegmentoP[] = {
    MV_UNICREDRS_INICIO("P"),
    {18, 5, Livre, "agência"},
    {23, 1, Texto, "dígito da agência"},
    {24, 12, Livre, "conta"},
    {36, 1, Livre, "dígito da conta"},
    {37, 1, Fixo, "dígito da agência e conta", "0"},
    {38, 11, Livre, "nosso número"},
    {49, 8, Brancos, "brancos"},
    {57, 2, Livre, "carteira"},
    {59, 4, Brancos, "brancos 2"},
    {63, 15, Texto, "número do documento"},
    {78, 8, Data8, "vencimento"},
    {86, 15, Valor, "valor do título"},
    {101, 6, Brancos, "agência cobradora"},
    {107, 1, Fixo, "espécie", "N"},
    {108, 1, Brancos, "branco 2"},
    {109, 1, Livre, "aceite"},
    {110, 8, Data8, "data de emissão"},
    {118, 1, Livre, "código de juros"},
    {119, 8, Brancos, "data de juros"},
    {127, 15, Livre, "juros de mora"},
    {142, 1, Livre, "código de desconto"},
    {143, 8, Livre, "data de desconto"},
    {151, 15, Livre, "valor do desconto"},
    {166, 15, Brancos, "valor do IOF"},
    {181, 15, Valor, "abatimento"},
    {196, 25, Texto, "uso da empresa"},
    {221, 1, Livre, "código de protesto"},
    {222, 2, Numero, "dias de protesto"},
    {224, 4, Brancos, "baixa"},
    {228, 2, Fixo, "moeda", "09"},
    {230, 10, Fixo, "contrato", "0000000000"},
    {240, 1, Brancos, "branco final"},
};
inline constexpr Registro kSegmentoP{"Unicred RS 240 segmento P", kCamposSegmentoP, 240};
static_assert(RegistroValido(kSegmentoP));

// The payer's address is a single field, so the writer joins street, number and complement. The
// guarantor's columns are part of the record even when the title has no guarantor.
inline constexpr Campo kCamposSegmentoQ[] = {
    MV_UNICREDRS_INICIO("Q"),
    {18, 1, Livre, "tipo de inscrição do pagador"},
    {19, 15, Livre, "inscrição do pagador"},
    {34, 40, Texto, "nome do pagador"},
    {74, 40, Texto, "endereço do pagador"},
    {114, 15, Texto, "bairro do pagador"},
    {129, 8, Livre, "CEP do pagador"},
    {137, 15, Texto, "cidade do pagador"},
    {152, 2, Texto, "UF do pagador"},
    {154, 1, Livre, "tipo de inscrição do avalista"},
    {155, 15, Livre, "inscrição do avalista"},
    {170, 40, Texto, "nome do avalista"},
    {210, 31, Brancos, "brancos"},
};
inline constexpr Registro kSegmentoQ{"Unicred RS 240 segmento Q", kCamposSegmentoQ, 240};
static_assert(RegistroValido(kSegmentoQ));

// After the common opening only two values vary, the code and the value of the fine; the rest is
// blank.
inline constexpr Campo kCamposSegmentoR[] = {
    MV_UNICREDRS_INICIO("R"),
    {18, 48, Brancos, "descontos 2 e 3"},
    {66, 1, Livre, "código da multa"},
    {67, 8, Brancos, "data da multa"},
    {75, 15, Livre, "valor da multa"},
    {90, 151, Brancos, "brancos"},
};
inline constexpr Registro kSegmentoR{"Unicred RS 240 segmento R", kCamposSegmentoR, 240};
static_assert(RegistroValido(kSegmentoR));

#undef MV_UNICREDRS_INICIO

}  // namespace unicredrs240

namespace unicredrs400 {

using enum TipoCampo;

// Some data appears twice and must agree. Agency and account have their own fields and come again
// as one block of 13 columns at 25; the nosso número stands joined to its digit at 68, then apart
// from it at 193 and 203.
inline constexpr Campo kCamposDetalhe[] = {
    {1, 1, Fixo, "tipo de registro", "1"},
    {2, 5, Numero, "agência"},
    {7, 1, Texto, "dígito da agência"},
    {8, 12, Numero, "conta"},
    {20, 1, Texto, "dígito da conta"},
    {21, 1, Fixo, "zero", "0"},
    {22, 3, Numero, "carteira"},
    {25, 13, Livre, "agência e conta"},
    {38, 25, Texto, "uso da empresa"},
    {63, 3, Numero, "Remessa, número do banco"},
    {66, 2, Fixo, "zeros", "00"},
    {68, 15, Numero, "nosso número e dígito"},
    {83, 10, Valor, "desconto por dia"},
    {93, 1, Fixo, "zero 2", "0"},
    {94, 12, Brancos, "brancos"},
    {106, 1, Fixo, "zero 3", "0"},
    {107, 2, Brancos, "brancos 2"},
    {109, 2, Livre, "ocorrência"},
    {111, 10, Texto, "número do documento"},
    {121, 6, Data6, "vencimento"},
    {127, 13, Valor, "valor do título"},
    {140, 11, Zeros, "zeros 2"},
    {151, 6, Data6, "data de emissão"},
    {157, 4, Livre, "instruções"},
    {161, 13, Numero, "juros de mora"},
    {174, 6, Livre, "desconto até"},
    {180, 13, Valor, "valor do desconto"},
    {193, 10, Numero, "nosso número"},
    {203, 1, Livre, "dígito do nosso número"},
    {204, 2, Fixo, "zeros 3", "00"},
    {206, 13, Valor, "abatimento"},
    {219, 2, Livre, "tipo de inscrição do pagador"},
    {221, 14, Livre, "inscrição do pagador"},
    {235, 40, Texto, "nome do pagador"},
    {275, 40, Texto, "endereço do pagador"},
    {315, 12, Texto, "bairro do pagador"},
    {327, 8, Texto, "CEP do pagador"},
    {335, 20, Texto, "cidade do pagador"},
    {355, 2, Texto, "UF do pagador"},
    {357, 38, Brancos, "brancos 3"},
    {395, 6, Numero, "Remessa, sequência"},
};
inline constexpr Registro kDetalhe{"Unicred RS 400 registro 1", kCamposDetalhe, 400};
static_assert(RegistroValido(kDetalhe));

// The 320 columns of text are four messages of 80. The account has 7 columns here against 12 in
// the detail, and the nosso número 11 against 10.
inline constexpr Campo kCamposMensagens[] = {
    {1, 1, Fixo, "tipo de registro", "2"},
    {2, 320, Texto, "mensagens"},
    {322, 45, Livre, "descontos 2 e 3"},
    {367, 3, Numero, "carteira"},
    {370, 5, Numero, "agência"},
    {375, 7, Numero, "conta"},
    {382, 1, Texto, "dígito da conta"},
    {383, 11, Numero, "nosso número"},
    {394, 1, Livre, "dígito do nosso número"},
    {395, 6, Numero, "Remessa, sequência"},
};
inline constexpr Registro kMensagens{"Unicred RS 400 registro 2", kCamposMensagens, 400};
static_assert(RegistroValido(kMensagens));

}  // namespace unicredrs400

}  // namespace boleto::detail
