/*
 * Gives the CNAB 240 writer its column layouts as compile-time tables, which Escrever receives
 * together with a plain list of values. An entry holds a 1-based start column, a width, a kind and
 * a name, and a Fixo entry adds its literal text. Values are matched to entries by position: Fixo,
 * Brancos and Zeros entries take none, so the order of the remaining entries is the order the
 * lists in remessa240.cpp must follow. A field that is added, dropped or changes kind here needs
 * the same change in the matching Escrever call. The layouts describe a file with a single batch,
 * numbered 0001.
 */
#pragma once
// CrediSIS CNAB 240 records as field lists (101/060 "CSP"): file and batch
// headers, segments P, Q and R for every title, trailers.
#include "boleto/detail/registro.h"

namespace boleto::detail {

namespace credisis240 {

using enum TipoCampo;

// Entries run without gaps: each one starts where the one before it ends, as in 18 + 1 = 19 and 19
// + 14 = 33. Eleven of them take a value, from the bank number to the file number.
inline constexpr Campo kCamposHeaderArquivo[] = {
    {1, 3, Numero, "Remessa, número do banco"},
    {4, 4, Fixo, "lote", "0000"},
    {8, 1, Fixo, "tipo de registro", "0"},
    {9, 9, Brancos, "brancos"},
    {18, 1, Livre, "tipo de inscrição"},
    {19, 14, Livre, "inscrição da empresa"},
    {33, 20, Livre, "convênio"},
    {53, 5, Livre, "agência"},
    {58, 1, Brancos, "dígito da agência"},
    {59, 12, Livre, "conta"},
    {71, 1, Livre, "dígito da conta"},
    {72, 1, Brancos, "dígito da agência e conta"},
    {73, 30, Texto, "nome da empresa"},
    {103, 30, Fixo, "nome do banco", "097CENTRALCREDI               "},
    {133, 10, Brancos, "brancos 2"},
    {143, 1, Fixo, "remessa", "1"},
    {144, 8, Data8, "data de geração"},
    {152, 6, Livre, "hora de geração"},
    {158, 6, Numero, "Remessa, número do arquivo"},
    {164, 3, Fixo, "versão do layout do arquivo", "101"},
    {167, 56, Brancos, "brancos 3"},
    {223, 3, Fixo, "identificação", "CSP"},
    {226, 15, Brancos, "brancos 4"},
};
inline constexpr Registro kHeaderArquivo{"CrediSIS 240 header do arquivo", kCamposHeaderArquivo, 240};
// The build stops if RegistroValido rejects the table. The last entry must close the record: 226 +
// 15 - 1 = 240.
static_assert(RegistroValido(kHeaderArquivo));

// The inscription is 15 wide here and 14 in the file header, so the payee columns after it sit one
// further right: convênio at 34 instead of 33, agência at 54 instead of 53. The file number and
// the date also come in the opposite order.
inline constexpr Campo kCamposHeaderLote[] = {
    {1, 3, Numero, "Remessa, número do banco"},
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
    {54, 5, Livre, "agência"},
    {59, 1, Brancos, "dígito da agência"},
    {60, 12, Livre, "conta"},
    {72, 1, Livre, "dígito da conta"},
    {73, 1, Brancos, "dígito da agência e conta"},
    {74, 30, Texto, "nome da empresa"},
    {104, 80, Brancos, "mensagens"},
    {184, 8, Numero, "Remessa, número do arquivo"},
    {192, 8, Data8, "data de gravação"},
    {200, 41, Brancos, "brancos 2"},
};
inline constexpr Registro kHeaderLote{"CrediSIS 240 header do lote", kCamposHeaderLote, 240};
static_assert(RegistroValido(kHeaderLote));

// Columns 1 to 17, shared by the three segments, so a segment's own entries must start at 18. The
// prefix takes three values, which open each segment's list: bank number, record number within the
// batch, and movement. The macro is undefined after the last segment to keep it out of files that
// include this header.
#define MV_CREDISIS_INICIO(letra)                                                                   \
    {1, 3, Numero, "Remessa, número do banco"}, {4, 4, Fixo, "lote", "0001"},                      \
        {8, 1, Fixo, "tipo de registro", "3"}, {9, 5, Numero, "Remessa, registro do lote"},          \
        {14, 1, Fixo, "segmento", letra}, {15, 1, Brancos, "branco"}, {16, 2, Livre, "movimento"}

// Interest and discount dates and amounts are Livre because the writer passes them as ready text,
// all zeros when they don't apply. The due date, issue date and title value are passed as typed
// values instead.
inline constexpr Campo kCamposSegmentoP[] = {
    MV_CREDISIS_INICIO("P"),
    {18, 5, Livre, "agência"},
    {23, 1, Brancos, "dígito da agência"},
    {24, 12, Livre, "conta"},
    {36, 1, Livre, "dígito da conta"},
    {37, 1, Brancos, "dígito da agência e conta"},
    {38, 20, Texto, "nosso número"},
    {58, 2, Fixo, "carteira e cadastramento", "11"},
    {60, 1, Brancos, "tipo de documento"},
    {61, 2, Livre, "emissão e distribuição"},
    {63, 15, Texto, "número do documento"},
    {78, 8, Data8, "vencimento"},
    {86, 15, Valor, "valor do título"},
    {101, 5, Livre, "agência cobradora"},
    {106, 1, Brancos, "dígito da agência cobradora"},
    {107, 2, Texto, "espécie"},
    {109, 1, Livre, "aceite"},
    {110, 8, Data8, "data de emissão"},
    {118, 1, Livre, "código de juros"},
    {119, 8, Livre, "data de juros"},
    {127, 15, Livre, "juros de mora"},
    {142, 1, Livre, "código de desconto"},
    {143, 8, Livre, "data de desconto"},
    {151, 15, Livre, "valor do desconto"},
    {166, 30, Brancos, "IOF e abatimento"},
    {196, 25, Texto, "uso da empresa"},
    {221, 1, Livre, "código de protesto"},
    {222, 2, Livre, "dias de protesto"},
    {224, 4, Brancos, "baixa"},
    {228, 2, Fixo, "moeda", "09"},
    {230, 11, Brancos, "contrato"},
};
inline constexpr Registro kSegmentoP{"CrediSIS 240 segmento P", kCamposSegmentoP, 240};
static_assert(RegistroValido(kSegmentoP));

// The CEP takes two values, five digits and then three. The nosso número written in segment P is
// repeated here at 213.
inline constexpr Campo kCamposSegmentoQ[] = {
    MV_CREDISIS_INICIO("Q"),
    {18, 1, Livre, "tipo de inscrição do pagador"},
    {19, 15, Livre, "inscrição do pagador"},
    {34, 40, Texto, "nome do pagador"},
    {74, 40, Texto, "endereço do pagador"},
    {114, 15, Texto, "bairro do pagador"},
    {129, 5, Livre, "CEP do pagador"},
    {134, 3, Livre, "sufixo do CEP"},
    {137, 15, Texto, "cidade do pagador"},
    {152, 2, Texto, "UF do pagador"},
    {154, 56, Brancos, "avalista"},
    {210, 3, Fixo, "banco correspondente", "097"},
    {213, 20, Texto, "nosso número no correspondente"},
    {233, 8, Brancos, "brancos"},
};
inline constexpr Registro kSegmentoQ{"CrediSIS 240 segmento Q", kCamposSegmentoQ, 240};
static_assert(RegistroValido(kSegmentoQ));

// Discount 3 is not offered: its code is fixed at "0" and 23 blanks cover its date and amount.
// Together they fill 24 columns (42 to 65), the same as discount 2 with 1 + 8 + 15 (18 to 41).
inline constexpr Campo kCamposSegmentoR[] = {
    MV_CREDISIS_INICIO("R"),
    {18, 1, Livre, "código do desconto 2"},
    {19, 8, Livre, "data do desconto 2"},
    {27, 15, Livre, "valor do desconto 2"},
    {42, 1, Fixo, "código do desconto 3", "0"},
    {43, 23, Brancos, "desconto 3"},
    {66, 1, Livre, "código da multa"},
    {67, 8, Livre, "data da multa"},
    {75, 15, Livre, "valor da multa"},
    {90, 10, Brancos, "informação ao pagador"},
    {100, 40, Texto, "mensagem 3"},
    {140, 40, Texto, "mensagem 4"},
    {180, 61, Brancos, "brancos"},
};
inline constexpr Registro kSegmentoR{"CrediSIS 240 segmento R", kCamposSegmentoR, 240};
static_assert(RegistroValido(kSegmentoR));

#undef MV_CREDISIS_INICIO

// The record count includes the batch header and this trailer as well as the segments.
inline constexpr Campo kCamposTrailerLote[] = {
    {1, 3, Numero, "Remessa, número do banco"},
    {4, 4, Fixo, "lote", "0001"},
    {8, 1, Fixo, "tipo de registro", "5"},
    {9, 9, Brancos, "brancos"},
    {18, 6, Numero, "Remessa, registros do lote"},
    {24, 23, Zeros, "cobrança simples"},
    {47, 194, Brancos, "brancos 2"},
};
inline constexpr Registro kTrailerLote{"CrediSIS 240 trailer do lote", kCamposTrailerLote, 240};
static_assert(RegistroValido(kTrailerLote));

// The batch count is the literal 000001, in line with the fixed 0001 in the batch records. Writing
// more than one batch would mean turning these literals into values.
inline constexpr Campo kCamposTrailerArquivo[] = {
    {1, 3, Numero, "Remessa, número do banco"},
    {4, 4, Fixo, "lote", "9999"},
    {8, 1, Fixo, "tipo de registro", "9"},
    {9, 9, Brancos, "brancos"},
    {18, 6, Fixo, "lotes do arquivo", "000001"},
    {24, 6, Numero, "Remessa, registros do arquivo"},
    {30, 211, Brancos, "brancos 2"},
};
inline constexpr Registro kTrailerArquivo{"CrediSIS 240 trailer do arquivo", kCamposTrailerArquivo, 240};
static_assert(RegistroValido(kTrailerArquivo));

}  // namespace credisis240

}  // namespace boleto::detail
