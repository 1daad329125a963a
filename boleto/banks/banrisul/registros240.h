/*
 * Describes the 240-column remittance records as compile-time tables. A row gives the start column
 * counted from 1, the width, the kind of content, a name and, for Fixo, the literal itself. Within
 * a table each row starts where the one before it ends, and the last ends at column 240, so
 * changing a width means moving all the rows after it. Each table is wrapped in a Registro and
 * tested by a static_assert, which stops the build when RegistroValido rejects it. The lot number
 * is part of the fixed literals, so these records describe a file with one lot.
 */
#pragma once
// Banrisul CNAB 240 records as field lists: headers, segments P, Q, R, Y-04
// (PIX), Y-52 (NF-e), trailers. Fields whose content differs between the
// older layout and version 103 are composed by the writer.
#include "boleto/detail/registro.h"

namespace boleto::detail {

namespace banrisul240 {

using enum TipoCampo;

// The first literal joins bank 041, lot 0000 and record type 0. Convênio, agency and account have
// no fixed format here; their text comes from the writer. The generation stamp takes 14 columns,
// eight for the date and six for the time.
inline constexpr Campo kCamposHeaderArquivo[] = {
    {1, 8, Fixo, "banco, lote e tipo", "04100000"},
    {9, 9, Brancos, "brancos"},
    {18, 1, Livre, "tipo de inscrição"},
    {19, 14, Livre, "inscrição da empresa"},
    {33, 13, Livre, "convênio"},
    {46, 7, Brancos, "brancos 2"},
    {53, 1, Fixo, "zero", "0"},
    {54, 4, Livre, "agência"},
    {58, 1, TextoDireita, "dígito da agência"},
    {59, 12, Livre, "conta"},
    {71, 1, Livre, "dígito da conta"},
    {72, 1, Brancos, "dígito da agência e conta"},
    {73, 30, Texto, "nome da empresa"},
    {103, 30, Fixo, "nome do banco", "BANRISUL                      "},
    {133, 10, Brancos, "brancos 3"},
    {143, 1, Fixo, "remessa", "1"},
    {144, 14, Livre, "data e hora de geração"},
    {158, 6, Numero, "Remessa, número do arquivo"},
    {164, 3, Numero, "Remessa, versão do layout do arquivo"},
    {167, 5, Fixo, "densidade", "00000"},
    {172, 69, Brancos, "brancos 4"},
};
inline constexpr Registro kHeaderArquivo{"Banrisul 240 header do arquivo", kCamposHeaderArquivo, 240};
static_assert(RegistroValido(kHeaderArquivo));

// Close to the file header but not aligned with it: the company's inscription has 15 columns
// instead of 14, which puts convênio at 34 instead of 33, and the agency has five columns instead
// of four. Positions cannot be copied from one table to the other.
inline constexpr Campo kCamposHeaderLote[] = {
    {1, 8, Fixo, "banco, lote e tipo", "04100011"},
    {9, 3, Fixo, "operação e serviço", "R01"},
    {12, 2, Livre, "brancos ou zeros"},
    {14, 3, Numero, "Remessa, versão do layout do lote"},
    {17, 1, Brancos, "branco"},
    {18, 1, Livre, "tipo de inscrição"},
    {19, 15, Livre, "inscrição da empresa"},
    {34, 13, Livre, "convênio"},
    {47, 7, Brancos, "brancos 2"},
    {54, 5, Livre, "agência"},
    {59, 1, TextoDireita, "dígito da agência"},
    {60, 12, Livre, "conta"},
    {72, 1, Livre, "dígito da conta"},
    {73, 1, Brancos, "dígito da agência e conta"},
    {74, 30, Livre, "nome da empresa"},
    {104, 80, Brancos, "mensagens"},
    {184, 8, Numero, "Remessa, número do arquivo"},
    {192, 8, Data8, "data de gravação"},
    {200, 8, Livre, "data do crédito"},
    {208, 33, Brancos, "brancos 3"},
};
inline constexpr Registro kHeaderLote{"Banrisul 240 header do lote", kCamposHeaderLote, 240};
static_assert(RegistroValido(kHeaderLote));

// The 17 columns that open every segment, so the fields of a segment start at column 18. The
// literal means bank 041, lot 0001, record type 3. The last row has no trailing comma, which the
// line using the macro supplies.
#define MV_BANRISUL_SEGMENTO(letra)                                                                \
    {1, 8, Fixo, "banco, lote e tipo", "04100013"}, {9, 5, Numero, "Remessa, sequência no lote"},  \
        {14, 1, Fixo, "segmento", letra}, {15, 1, Brancos, "branco"}, {16, 2, Livre, "movimento"}

// Interest is one 24-column field, 118 to 141, so the writer has to hand over code, date and
// amount already joined (1+8+15). The discount has separate rows for the same three parts, at 142,
// 143 and 151. The collecting agency and its digit are sent as zeros.
inline constexpr Campo kCamposSegmentoP[] = {
    MV_BANRISUL_SEGMENTO("P"),
    {18, 5, Livre, "agência"},
    {23, 1, TextoDireita, "dígito da agência"},
    {24, 12, Livre, "conta"},
    {36, 1, TextoDireita, "dígito da conta"},
    {37, 1, Brancos, "dígito da agência e conta"},
    {38, 10, Livre, "nosso número"},
    {48, 10, Brancos, "brancos"},
    {58, 1, Livre, "carteira"},
    {59, 1, Fixo, "cadastramento", "1"},
    {60, 1, Livre, "tipo de documento"},
    {61, 1, Livre, "emissão"},
    {62, 1, Livre, "distribuição"},
    {63, 15, Texto, "número do documento"},
    {78, 8, Data8, "vencimento"},
    {86, 15, Valor, "valor do título"},
    {101, 5, Fixo, "agência cobradora", "00000"},
    {106, 1, Fixo, "dígito da agência cobradora", "0"},
    {107, 2, Livre, "espécie"},
    {109, 1, Livre, "aceite"},
    {110, 8, Livre, "data de emissão"},
    {118, 24, Livre, "juros"},
    {142, 1, Livre, "código de desconto"},
    {143, 8, Livre, "data de desconto"},
    {151, 15, Valor, "valor do desconto"},
    {166, 15, Valor, "valor do IOF"},
    {181, 15, Valor, "valor do abatimento"},
    {196, 25, Texto, "uso da empresa"},
    {221, 3, Livre, "protesto"},
    {224, 1, Livre, "código de baixa"},
    {225, 3, Livre, "dias de baixa"},
    {228, 2, Fixo, "moeda", "09"},
    {230, 10, Livre, "contrato"},
    {240, 1, Livre, "uso livre"},
};
inline constexpr Registro kSegmentoP{"Banrisul 240 segmento P", kCamposSegmentoP, 240};
static_assert(RegistroValido(kSegmentoP));

// Carries the payer. The guarantor's columns, 154 to 209, are filled with zeros and then blanks,
// so this record never names one.
inline constexpr Campo kCamposSegmentoQ[] = {
    MV_BANRISUL_SEGMENTO("Q"),
    {18, 1, Livre, "tipo de inscrição do pagador"},
    {19, 15, Livre, "inscrição do pagador"},
    {34, 40, Texto, "nome do pagador"},
    {74, 40, Texto, "endereço do pagador"},
    {114, 15, Texto, "bairro do pagador"},
    {129, 8, Livre, "CEP do pagador"},
    {137, 15, Texto, "cidade do pagador"},
    {152, 2, Texto, "UF do pagador"},
    {154, 16, Zeros, "avalista"},
    {170, 40, Brancos, "sacador/avalista"},
    {210, 3, Fixo, "banco correspondente", "000"},
    {213, 28, Brancos, "brancos"},
};
inline constexpr Registro kSegmentoQ{"Banrisul 240 segmento Q", kCamposSegmentoQ, 240};
static_assert(RegistroValido(kSegmentoQ));

// The second and third discounts are sent as zeros; what varies after the common columns is the
// fine and the closing debit and notice block.
inline constexpr Campo kCamposSegmentoR[] = {
    MV_BANRISUL_SEGMENTO("R"),
    {18, 48, Zeros, "descontos 2 e 3"},
    {66, 1, Livre, "código da multa"},
    {67, 8, Livre, "data da multa"},
    {75, 15, Numero, "multa"},
    {90, 90, Brancos, "mensagens"},
    {180, 61, Livre, "débito e aviso"},
};
inline constexpr Registro kSegmentoR{"Banrisul 240 segmento R", kCamposSegmentoR, 240};
static_assert(RegistroValido(kSegmentoR));

// Shares the letter Y with Y-52, and only columns 18 and 19 tell the two apart. Past them
// everything is constant, so two of these records differ only in sequence and movement.
inline constexpr Campo kCamposSegmentoY04[] = {
    MV_BANRISUL_SEGMENTO("Y"),
    {18, 2, Fixo, "identificação do registro opcional", "04"},
    {20, 61, Brancos, "brancos"},
    {81, 1, Fixo, "tipo de chave", "5"},
    {82, 159, Brancos, "brancos 2"},
};
inline constexpr Registro kSegmentoY04{"Banrisul 240 segmento Y-04", kCamposSegmentoY04, 240};
static_assert(RegistroValido(kSegmentoY04));

// Room for two invoices of 82 columns each, at 20 to 101 and 102 to 183.
inline constexpr Campo kCamposSegmentoY52[] = {
    MV_BANRISUL_SEGMENTO("Y"),
    {18, 2, Fixo, "identificação do registro opcional", "52"},
    {20, 82, Livre, "NF-e 1"},
    {102, 82, Livre, "NF-e 2"},
    {184, 57, Brancos, "brancos"},
};
inline constexpr Registro kSegmentoY52{"Banrisul 240 segmento Y-52", kCamposSegmentoY52, 240};
static_assert(RegistroValido(kSegmentoY52));

#undef MV_BANRISUL_SEGMENTO

// The total is a Numero, in keeping with a sum held in cents: titles worth 1234.56 go in as
// 123456.
inline constexpr Campo kCamposTrailerLote[] = {
    {1, 8, Fixo, "banco, lote e tipo", "04100015"},
    {9, 9, Brancos, "brancos"},
    {18, 6, Numero, "Remessa, registros do lote"},
    {24, 6, Numero, "Remessa, títulos"},
    {30, 17, Numero, "Remessa, valor dos títulos"},
    {47, 194, Livre, "totais"},
};
inline constexpr Registro kTrailerLote{"Banrisul 240 trailer do lote", kCamposTrailerLote, 240};
static_assert(RegistroValido(kTrailerLote));

// Lot 9999 and type 9 mark the end of the file. The fixed count of one lot agrees with the lot
// 0001 written in the other records; a second lot would need both changed.
inline constexpr Campo kCamposTrailerArquivo[] = {
    {1, 8, Fixo, "banco, lote e tipo", "04199999"},
    {9, 9, Brancos, "brancos"},
    {18, 6, Fixo, "lotes", "000001"},
    {24, 6, Numero, "Remessa, registros do arquivo"},
    {30, 6, Fixo, "contas", "000000"},
    {36, 205, Brancos, "brancos 2"},
};
inline constexpr Registro kTrailerArquivo{"Banrisul 240 trailer do arquivo", kCamposTrailerArquivo, 240};
static_assert(RegistroValido(kTrailerArquivo));

}  // namespace banrisul240

}  // namespace boleto::detail
