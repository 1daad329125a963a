/*
 * Describes the lines of a Caixa SICOB remittance as constant tables, checked while compiling, so
 * that the writers hold no column numbers. A field gives its 1-based start, its length, its kind,
 * a name and, for Fixo, the text. Escrever gets one value for each field that is not Fixo, Brancos
 * or Zeros, in table order, so adding, removing or moving such a field means changing the value
 * list of the matching writer too. In a complete record the fields adjoin: each starts where the
 * one before it ends.
 */
#pragma once
// Caixa SICOB remittance records as field lists: CNAB 240 file and batch
// headers, segments P, Q, R and trailers; CNAB 400 header and detail (the
// trailer is the common one).
#include "boleto/detail/cnab400registros.h"
#include "boleto/detail/registro.h"

namespace boleto::detail {

namespace caixasicob240 {

using enum TipoCampo;

// Takes 16 values, from the bank number to the text at position 192. The agency goes out twice,
// with 4 digits at 33 and with 5 at 53. The bank name carries its own trailing blanks.
inline constexpr Campo kCamposHeaderArquivo[] = {
    {1, 3, Numero, "Remessa, número do banco"}, {4, 4, Fixo, "lote", "0000"}, {8, 1, Fixo, "tipo de registro", "0"},
    {9, 9, Brancos, "brancos"}, {18, 1, Livre, "tipo de inscrição"}, {19, 14, Livre, "inscrição"},
    {33, 4, Numero, "agência"}, {37, 11, Numero, "código do beneficiário"}, {48, 1, Livre, "dígito do beneficiário"},
    {49, 4, Brancos, "brancos"}, {53, 5, Numero, "agência com 5 dígitos"}, {58, 1, Livre, "dígito da agência"},
    {59, 12, Numero, "conta"}, {71, 1, Livre, "dígito da conta"}, {72, 1, Livre, "dígito da agência e conta"},
    {73, 30, Texto, "nome da empresa"},
    {103, 40, Fixo, "nome do banco", "CAIXA ECONOMICA FEDERAL                 "}, {143, 1, Fixo, "remessa", "1"},
    {144, 8, Data8, "data de geração"}, {152, 6, Livre, "hora de geração"}, {158, 6, Numero, "Remessa, número do arquivo"},
    {164, 3, Fixo, "versão do layout", "030"}, {167, 5, Zeros, "densidade"}, {172, 20, Brancos, "reservado do banco"},
    {192, 20, Texto, "situação do arquivo"}, {212, 29, Brancos, "brancos"},
};
inline constexpr Registro kHeaderArquivo{"Caixa SICOB 240 header do arquivo", kCamposHeaderArquivo, 240};
// A table that RegistroValido refuses stops the build here, before any line can be written from
// it.
static_assert(RegistroValido(kHeaderArquivo));

// Follows the file header closely, but the inscription has 15 positions instead of 14, so the
// payee fields after it sit one column further right: the agency is at 34 here and at 33 there.
// The remittance number comes before the date here, and after it in the file header.
inline constexpr Campo kCamposHeaderLote[] = {
    {1, 3, Numero, "Remessa, número do banco"}, {4, 4, Fixo, "lote", "0001"}, {8, 1, Fixo, "tipo de registro", "1"},
    {9, 1, Fixo, "operação", "R"}, {10, 2, Fixo, "serviço", "01"}, {12, 2, Fixo, "zeros do serviço", "00"},
    {14, 3, Fixo, "versão do layout do lote", "020"}, {17, 1, Brancos, "branco"},
    {18, 1, Livre, "tipo de inscrição"}, {19, 15, Livre, "inscrição"}, {34, 4, Numero, "agência"},
    {38, 11, Numero, "código do beneficiário"}, {49, 1, Livre, "dígito do beneficiário"}, {50, 4, Brancos, "brancos"},
    {54, 5, Numero, "agência com 5 dígitos"}, {59, 1, Livre, "dígito da agência"}, {60, 12, Numero, "conta"},
    {72, 1, Livre, "dígito da conta"}, {73, 1, Livre, "dígito da agência e conta"}, {74, 30, Texto, "nome da empresa"},
    {104, 80, Brancos, "mensagens"}, {184, 8, Numero, "Remessa, número do arquivo no lote"},
    {192, 8, Data8, "data de gravação"}, {200, 8, Zeros, "data do crédito"}, {208, 33, Brancos, "brancos"},
};
inline constexpr Registro kHeaderLote{"Caixa SICOB 240 header do lote", kCamposHeaderLote, 240};
static_assert(RegistroValido(kHeaderLote));

// Positions 1 to 17, shared by the segments P, Q and R. They use up the first three values of each
// segment: bank, record number and movement. The macro is undefined after segment R because a
// namespace does not confine it to this header.
#define MV_SICOB_INICIO_SEGMENTO(letra)                                                                         \
    {1, 3, Numero, "Remessa, número do banco"}, {4, 4, Fixo, "lote", "0001"}, {8, 1, Fixo, "tipo de registro", "3"}, \
        {9, 5, Numero, "Remessa, registro do lote"}, {14, 1, Fixo, "segmento", letra}, {15, 1, Brancos, "branco"},  \
        {16, 2, Livre, "movimento"}

// Takes 29 values, three of them through the macro. The dates of interest and discount (119 and
// 143) are Livre, not Data8, because the writer sends eight zeros there when the title has no such
// charge.
inline constexpr Campo kCamposSegmentoP[] = {
    MV_SICOB_INICIO_SEGMENTO("P"),
    {18, 5, Numero, "agência"}, {23, 1, Livre, "dígito da agência"}, {24, 12, Numero, "conta"},
    {36, 1, Livre, "dígito da conta"}, {37, 1, Livre, "dígito da agência e conta"}, {38, 9, Brancos, "brancos"},
    {47, 11, Livre, "nosso número"}, {58, 1, Fixo, "carteira", "1"}, {59, 1, Fixo, "cadastramento", "1"},
    {60, 1, Fixo, "documento", "2"}, {61, 2, Livre, "emissão e distribuição"}, {63, 11, Texto, "número do documento"},
    {74, 4, Brancos, "brancos"}, {78, 8, Data8, "vencimento"}, {86, 15, Valor, "valor do documento"},
    {101, 5, Zeros, "agência cobradora"}, {106, 1, Zeros, "dígito da agência cobradora"}, {107, 2, Texto, "espécie"},
    {109, 1, Livre, "aceite"}, {110, 8, Data8, "data de emissão"}, {118, 1, Livre, "código de juros"},
    {119, 8, Livre, "data de juros"}, {127, 15, Valor, "juros de mora"}, {142, 1, Livre, "código de desconto"},
    {143, 8, Livre, "data de desconto"}, {151, 15, Valor, "valor do desconto"}, {166, 15, Valor, "valor do IOF"},
    {181, 15, Valor, "valor do abatimento"}, {196, 25, Texto, "uso da empresa"}, {221, 1, Livre, "código de protesto"},
    {222, 2, Numero, "dias de protesto"}, {224, 1, Livre, "código de baixa"}, {225, 3, Numero, "dias para baixa"},
    {228, 2, Fixo, "moeda", "09"}, {230, 11, Brancos, "brancos"},
};
inline constexpr Registro kSegmentoP{"Caixa SICOB 240 segmento P", kCamposSegmentoP, 240};
static_assert(RegistroValido(kSegmentoP));

// The address is one text of 40 positions, into which the writer joins street, number and
// complement. The guarantor's fields are present even for a title without one.
inline constexpr Campo kCamposSegmentoQ[] = {
    MV_SICOB_INICIO_SEGMENTO("Q"),
    {18, 1, Livre, "tipo de inscrição do pagador"}, {19, 15, Livre, "inscrição do pagador"},
    {34, 40, Texto, "nome do pagador"}, {74, 40, Texto, "endereço do pagador"}, {114, 15, Texto, "bairro do pagador"},
    {129, 8, Numero, "CEP do pagador"}, {137, 15, Texto, "cidade do pagador"}, {152, 2, Texto, "UF do pagador"},
    {154, 1, Livre, "tipo de inscrição do avalista"}, {155, 15, Livre, "inscrição do avalista"},
    {170, 40, Texto, "nome do avalista"}, {210, 31, Brancos, "brancos"},
};
inline constexpr Registro kSegmentoQ{"Caixa SICOB 240 segmento Q", kCamposSegmentoQ, 240};
static_assert(RegistroValido(kSegmentoQ));

// Written for every title, with or without a fine, because the record numbers and the trailer
// counts assume three segments per title.
inline constexpr Campo kCamposSegmentoR[] = {
    MV_SICOB_INICIO_SEGMENTO("R"),
    {18, 48, Brancos, "brancos"}, {66, 1, Livre, "código da multa"}, {67, 8, Livre, "data da multa"},
    {75, 15, Valor, "multa"}, {90, 151, Brancos, "brancos"},
};
inline constexpr Registro kSegmentoR{"Caixa SICOB 240 segmento R", kCamposSegmentoR, 240};
static_assert(RegistroValido(kSegmentoR));

#undef MV_SICOB_INICIO_SEGMENTO

// Only the record count at 18 is supplied; the quantities and amounts of titles go out as zeros.
inline constexpr Campo kCamposTrailerLote[] = {
    {1, 3, Numero, "Remessa, número do banco"}, {4, 4, Fixo, "lote", "0001"}, {8, 1, Fixo, "tipo de registro", "5"},
    {9, 9, Brancos, "brancos"}, {18, 6, Numero, "Remessa, registros do lote"}, {24, 6, Zeros, "títulos"},
    {30, 17, Zeros, "valor"}, {47, 23, Brancos, "brancos"}, {70, 6, Zeros, "títulos descontados"},
    {76, 17, Zeros, "valor descontado"}, {93, 148, Brancos, "brancos"},
};
inline constexpr Registro kTrailerLote{"Caixa SICOB 240 trailer do lote", kCamposTrailerLote, 240};
static_assert(RegistroValido(kTrailerLote));

// The batch count is fixed at one, in step with the batch number 0001 fixed in the records above.
inline constexpr Campo kCamposTrailerArquivo[] = {
    {1, 3, Numero, "Remessa, número do banco"}, {4, 4, Fixo, "lote", "9999"}, {8, 1, Fixo, "tipo de registro", "9"},
    {9, 9, Brancos, "brancos"}, {18, 6, Fixo, "lotes", "000001"}, {24, 6, Numero, "Remessa, registros do arquivo"},
    {30, 211, Brancos, "brancos"},
};
inline constexpr Registro kTrailerArquivo{"Caixa SICOB 240 trailer do arquivo", kCamposTrailerArquivo, 240};
static_assert(RegistroValido(kTrailerArquivo));

}  // namespace caixasicob240

namespace caixasicob400 {

using enum TipoCampo;

// Only the parts of the common CNAB 400 header that differ here: positions 27 to 46 and 101 to
// 394. The payee code therefore comes first and the remittance number last among the values the
// writer passes, with the common header's own values between them.
inline constexpr Campo kCamposHeaderProprios[] = {
    {27, 16, Numero, "código do beneficiário"},
    {43, 4, Brancos, "brancos"},
    {101, 289, Brancos, "brancos"},
    {390, 5, Numero, "Remessa, número do arquivo"},
};
inline constexpr auto kCamposHeader = MV_DERIVAR_CAMPOS(cnab400::kCamposHeader, kCamposHeaderProprios);
inline constexpr Registro kHeader{"Caixa SICOB 400 header", kCamposHeader, 400};
static_assert(RegistroValido(kHeader));

// The title's own number (63) and its check digit (73) are Livre because the writer sends zeros
// and a blank when the title goes without a number. The dates at 174 and 352 are Livre too, as
// they can carry digits that are not a date.
inline constexpr Campo kCamposDetalhe[] = {
    {1, 1, Livre, "tipo de registro"}, {2, 2, Livre, "tipo de inscrição"}, {4, 14, Livre, "inscrição"},
    {18, 16, Numero, "código do beneficiário"}, {34, 2, Brancos, "brancos"}, {36, 2, Zeros, "taxa de permanência"},
    {38, 25, Texto, "uso da empresa"}, {63, 10, Livre, "nosso número"}, {73, 1, Livre, "dígito do nosso número"},
    {74, 3, Brancos, "brancos"}, {77, 30, Texto, "mensagem"}, {107, 2, Numero, "carteira"},
    {109, 2, Livre, "ocorrência"}, {111, 10, Texto, "número do documento"}, {121, 6, Data6, "vencimento"},
    {127, 13, Valor, "valor do documento"}, {140, 3, Fixo, "banco cobrador", "104"},
    {143, 5, Zeros, "agência cobradora"}, {148, 2, Livre, "espécie"}, {150, 1, Livre, "aceite"},
    {151, 6, Data6, "data de emissão"}, {157, 2, Numero, "instrução 1"}, {159, 2, Numero, "instrução 2"},
    {161, 13, Valor, "juros de mora"}, {174, 6, Livre, "data do desconto"}, {180, 13, Valor, "valor do desconto"},
    {193, 13, Valor, "valor do IOF"}, {206, 13, Valor, "valor do abatimento"},
    {219, 2, Livre, "tipo de inscrição do pagador"}, {221, 14, Livre, "inscrição do pagador"},
    {235, 40, Texto, "nome do pagador"}, {275, 40, Texto, "endereço do pagador"}, {315, 12, Texto, "bairro do pagador"},
    {327, 8, Livre, "CEP do pagador"}, {335, 15, Texto, "cidade do pagador"}, {350, 2, Texto, "UF do pagador"},
    {352, 6, Livre, "data de juros"}, {358, 10, Numero, "multa"}, {368, 22, Texto, "nome do pagador (sacador)"},
    {390, 2, Zeros, "zeros"}, {392, 2, Numero, "dias de protesto"}, {394, 1, Fixo, "moeda", "1"},
    {395, 6, Numero, "Remessa, sequência"},
};
inline constexpr Registro kDetalhe{"Caixa SICOB 400 detalhe", kCamposDetalhe, 400};
static_assert(RegistroValido(kDetalhe));

}  // namespace caixasicob400

}  // namespace boleto::detail
