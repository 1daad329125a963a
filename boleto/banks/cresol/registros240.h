/*
 * Gives the column layouts from which Escrever builds the 240-character lines of a title in
 * TOrviBancoCresol::GerarRegistroTransacao240. An entry holds the starting column, counted from 1,
 * the width, the kind and a label, plus the text itself for Fixo. Values carry no names: they pair
 * by order with the fields that are not Fixo, Brancos or Zeros. Adding, removing or moving such a
 * field therefore needs the same change in the lists of that method.
 */
#pragma once
// Cresol (133) CNAB 240 segments P, Q and R as field lists (headers and
// trailers are the base ones).
#include "boleto/detail/registro.h"

namespace boleto::detail {

namespace cresol240 {

using enum TipoCampo;

// Columns 1 to 17, common to the three segments, so each table goes on at 18. It takes three
// values: bank number, record number and movement.
#define MV_CRESOL_INICIO(letra)                                                                     \
    {1, 3, Numero, "Remessa, número do banco"}, {4, 4, Fixo, "lote", "0001"},                      \
        {8, 1, Fixo, "tipo de registro", "3"}, {9, 5, Numero, "Remessa, registro do lote"},          \
        {14, 1, Fixo, "segmento", letra}, {15, 1, Brancos, "branco"}, {16, 2, Livre, "movimento"}

// Takes 24 values, three of them from the macro. Each start is the previous start plus width: the
// nosso número at 46 with 12 columns puts the carteira at 58.
inline constexpr Campo kCamposSegmentoP[] = {
    MV_CRESOL_INICIO("P"),
    {18, 5, Livre, "agência"},
    {23, 1, Fixo, "dígito da agência", "0"},
    {24, 12, Livre, "conta"},
    {36, 1, Livre, "dígito da conta"},
    {37, 1, Brancos, "dígito da agência e conta"},
    {38, 8, Fixo, "zeros", "00000000"},
    {46, 12, Numero, "nosso número"},
    {58, 1, Texto, "carteira"},
    {59, 2, Fixo, "cadastramento e documento", "00"},
    {61, 1, Livre, "emissão"},
    {62, 1, Livre, "distribuição"},
    {63, 15, Texto, "número do documento"},
    {78, 8, Data8, "vencimento"},
    {86, 15, Valor, "valor do título"},
    {101, 5, Fixo, "agência cobradora", "00000"},
    {106, 1, Brancos, "dígito da agência cobradora"},
    {107, 2, Texto, "espécie"},
    {109, 1, Livre, "aceite"},
    {110, 8, Data8, "data de emissão"},
    {118, 1, Livre, "código de juros"},
    {119, 8, Livre, "data de juros"},
    {127, 15, Numero, "juros de mora"},
    {142, 1, Livre, "código de desconto"},
    {143, 8, Livre, "data de desconto"},
    {151, 15, Livre, "valor do desconto"},
    {166, 15, Valor, "valor do IOF"},
    {181, 15, Valor, "abatimento"},
    {196, 25, Texto, "uso da empresa"},
    {221, 1, Livre, "código de protesto"},
    {222, 2, Livre, "dias de protesto"},
    {224, 1, Fixo, "código de baixa", "0"},
    {225, 3, Brancos, "dias para baixa"},
    {228, 2, Fixo, "moeda", "09"},
    {230, 11, Fixo, "contrato", "00000000000"},
};
inline constexpr Registro kSegmentoP{"Cresol 240 segmento P", kCamposSegmentoP, 240};
// Checks the table at compile time, so a layout RegistroValido rejects stops the build instead of
// reaching a file.
static_assert(RegistroValido(kSegmentoP));

// The guarantor's columns, 154 to 209, are constant zeros and blanks: no guarantor is sent.
inline constexpr Campo kCamposSegmentoQ[] = {
    MV_CRESOL_INICIO("Q"),
    {18, 1, Livre, "tipo de inscrição do pagador"},
    {19, 15, Livre, "inscrição do pagador"},
    {34, 40, Texto, "nome do pagador"},
    {74, 40, Texto, "endereço do pagador"},
    {114, 15, Texto, "bairro do pagador"},
    {129, 8, Livre, "CEP do pagador"},
    {137, 15, Texto, "cidade do pagador"},
    {152, 2, Texto, "UF do pagador"},
    {154, 16, Zeros, "avalista"},
    {170, 40, Brancos, "nome do avalista"},
    {210, 3, Fixo, "banco correspondente", "000"},
    {213, 28, Brancos, "brancos"},
};
inline constexpr Registro kSegmentoQ{"Cresol 240 segmento Q", kCamposSegmentoQ, 240};
static_assert(RegistroValido(kSegmentoQ));

// Takes 12 values. Livre fields receive text already at its final width, such as "00000000" for a
// missing date, while the amounts are Numero.
inline constexpr Campo kCamposSegmentoR[] = {
    MV_CRESOL_INICIO("R"),
    {18, 1, Livre, "código do desconto 2"},
    {19, 8, Livre, "data do desconto 2"},
    {27, 15, Numero, "valor do desconto 2"},
    {42, 1, Livre, "código do desconto 3"},
    {43, 8, Livre, "data do desconto 3"},
    {51, 15, Numero, "valor do desconto 3"},
    {66, 1, Livre, "código da multa"},
    {67, 8, Livre, "data da multa"},
    {75, 15, Numero, "valor da multa"},
    {90, 110, Brancos, "mensagens"},
    {200, 16, Zeros, "ocorrência e débito"},
    {216, 1, Brancos, "branco"},
    {217, 12, Zeros, "conta do débito"},
    {229, 2, Brancos, "brancos"},
    {231, 1, Fixo, "aviso", "0"},
    {232, 9, Brancos, "brancos 2"},
};
inline constexpr Registro kSegmentoR{"Cresol 240 segmento R", kCamposSegmentoR, 240};
static_assert(RegistroValido(kSegmentoR));

#undef MV_CRESOL_INICIO

}  // namespace cresol240

}  // namespace boleto::detail
