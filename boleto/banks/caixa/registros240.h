/*
 * Lays out the 240-column records as constant tables, one row per field with its first column,
 * width, kind, name and, for fixed fields, the literal. A Registro then joins each table to a
 * title and the total width, and a static_assert has RegistroValido check it during the build. The
 * tables hold no title data; they only say where values go and which columns are constant. Batch
 * number and record type are literals that must agree across the records: "0000" and 0 open the
 * file, "0001" with 1, 3 and 5 forms the batch, "9999" and 9 close it.
 */
#pragma once
// Caixa CNAB 240 records as field lists: file and batch headers, segments P,
// Q, R and S, batch and file trailers.
#include "boleto/detail/registro.h"

namespace boleto::detail {

namespace caixa240 {

using enum TipoCampo;

// The rows leave no gap: each field starts where the one before it ends, as the agency at 53 with
// width 5 is followed by its digit at 58. A changed width therefore moves the rows after it. The
// bank name literal carries trailing spaces to fill its 30 columns.
inline constexpr Campo kCamposHeaderArquivo[] = {
    {1, 3, Numero, "Remessa, número do banco"}, {4, 4, Fixo, "lote", "0000"}, {8, 1, Fixo, "tipo de registro", "0"},
    {9, 9, Brancos, "brancos"}, {18, 1, Livre, "tipo de inscrição"}, {19, 14, Livre, "inscrição"},
    {33, 20, Zeros, "zeros"}, {53, 5, Numero, "agência"}, {58, 1, Livre, "dígito da agência"},
    {59, 7, Livre, "código do beneficiário"}, {66, 6, Zeros, "uso da Caixa"}, {72, 1, Zeros, "zero"},
    {73, 30, Texto, "nome da empresa"}, {103, 30, Fixo, "nome do banco", "CAIXA ECONOMICA FEDERAL       "},
    {133, 10, Brancos, "brancos"}, {143, 1, Fixo, "remessa", "1"}, {144, 8, Data8, "data de geração"},
    {152, 6, Livre, "hora de geração"}, {158, 6, Numero, "Remessa, número do arquivo"},
    {164, 3, Numero, "Remessa, versão do layout do arquivo"}, {167, 5, Zeros, "densidade"},
    {172, 20, Brancos, "reservado do banco"}, {192, 20, Texto, "situação do arquivo"}, {212, 29, Brancos, "brancos"},
};
// The 240 has to match the last column the table reaches: the final field starts at 212 and takes
// 29 columns, ending at 240.
inline constexpr Registro kHeaderArquivo{"Caixa 240 header do arquivo", kCamposHeaderArquivo, 240};
// A table that RegistroValido rejects stops the build, so the mistake shows before a remittance is
// written with it.
static_assert(RegistroValido(kHeaderArquivo));

// Close to the file header but not column for column: the inscription takes 15 places instead of
// 14, so the agency starts at 54 rather than 53. Values prepared for one header cannot be reused
// in the other by position.
inline constexpr Campo kCamposHeaderLote[] = {
    {1, 3, Numero, "Remessa, número do banco"}, {4, 4, Fixo, "lote", "0001"}, {8, 1, Fixo, "tipo de registro", "1"},
    {9, 1, Fixo, "operação", "R"}, {10, 2, Fixo, "serviço", "01"}, {12, 2, Fixo, "zeros do serviço", "00"},
    {14, 3, Numero, "Remessa, versão do layout do lote"}, {17, 1, Brancos, "branco"},
    {18, 1, Livre, "tipo de inscrição"}, {19, 15, Livre, "inscrição"}, {34, 7, Livre, "código do beneficiário"},
    {41, 13, Zeros, "zeros"}, {54, 5, Numero, "agência"}, {59, 1, Livre, "dígito da agência"},
    {60, 6, Livre, "código do convênio"}, {66, 7, Zeros, "código do modelo"}, {73, 1, Zeros, "zero"},
    {74, 30, Texto, "nome da empresa"}, {104, 40, Brancos, "mensagem 1"}, {144, 40, Brancos, "mensagem 2"},
    {184, 8, Numero, "Remessa, número do arquivo no lote"}, {192, 8, Data8, "data de gravação"},
    {200, 8, Zeros, "data do crédito"}, {208, 33, Brancos, "brancos"},
};
inline constexpr Registro kHeaderLote{"Caixa 240 header do lote", kCamposHeaderLote, 240};
static_assert(RegistroValido(kHeaderLote));

// The first 17 columns that the four segments share, with only the letter differing, so each
// segment's own fields start at 18. It expands to bare rows inside the array's braces and ends
// without a comma, which the place of use must add. It is undefined after the last segment so that
// the name does not leak into files that include this one.
#define MV_CAIXA_INICIO_SEGMENTO(letra)                                                                         \
    {1, 3, Numero, "Remessa, número do banco"}, {4, 4, Fixo, "lote", "0001"}, {8, 1, Fixo, "tipo de registro", "3"}, \
        {9, 5, Numero, "Remessa, registro do lote"}, {14, 1, Fixo, "segmento", letra}, {15, 1, Brancos, "branco"},  \
        {16, 2, Livre, "movimento"}

// The modality at 41 and the nosso número at 43 are adjacent, so columns 41 to 57 read as the 17
// digits of NossoNumeroComModalidade. Interest and discount each take a code, a date and an amount
// in a row (118, 119, 127 and 142, 143, 151), and the three parts of a group should be filled
// consistently.
inline constexpr Campo kCamposSegmentoP[] = {
    MV_CAIXA_INICIO_SEGMENTO("P"),
    {18, 5, Numero, "agência"}, {23, 1, Livre, "dígito da agência"}, {24, 7, Livre, "código do beneficiário"},
    {31, 10, Zeros, "uso da Caixa"}, {41, 2, Livre, "modalidade"}, {43, 15, Numero, "nosso número"},
    {58, 1, Fixo, "carteira", "1"}, {59, 1, Fixo, "cadastramento", "1"}, {60, 1, Fixo, "documento", "2"},
    {61, 2, Livre, "emissão e distribuição"}, {63, 11, Texto, "número do documento"}, {74, 4, Brancos, "brancos"},
    {78, 8, Data8, "vencimento"}, {86, 15, Valor, "valor do documento"}, {101, 5, Zeros, "agência cobradora"},
    {106, 1, Zeros, "dígito da agência cobradora"}, {107, 2, Texto, "espécie"}, {109, 1, Livre, "aceite"},
    {110, 8, Data8, "data de emissão"}, {118, 1, Livre, "código de juros"}, {119, 8, Livre, "data de juros"},
    {127, 15, Valor, "juros de mora"}, {142, 1, Livre, "código de desconto"}, {143, 8, Livre, "data de desconto"},
    {151, 15, Valor, "valor do desconto"}, {166, 15, Valor, "valor do IOF"}, {181, 15, Valor, "valor do abatimento"},
    {196, 25, Texto, "uso da empresa"}, {221, 1, Livre, "código de protesto"}, {222, 2, Numero, "dias de protesto"},
    {224, 1, Livre, "código de baixa"}, {225, 3, Numero, "dias para baixa"}, {228, 2, Fixo, "moeda", "09"},
    {230, 10, Zeros, "uso da Caixa"}, {240, 1, Brancos, "uso livre"},
};
inline constexpr Registro kSegmentoP{"Caixa 240 segmento P", kCamposSegmentoP, 240};
static_assert(RegistroValido(kSegmentoP));

// Payer and guarantor have the same shape: inscription type in 1 column, number in 15, name in 40.
// The CEP is a single 8-digit number at 129, with no separate field for its last three digits.
inline constexpr Campo kCamposSegmentoQ[] = {
    MV_CAIXA_INICIO_SEGMENTO("Q"),
    {18, 1, Livre, "tipo de inscrição do pagador"}, {19, 15, Livre, "inscrição do pagador"},
    {34, 40, Texto, "nome do pagador"}, {74, 40, Texto, "endereço do pagador"}, {114, 15, Texto, "bairro do pagador"},
    {129, 8, Numero, "CEP do pagador"}, {137, 15, Texto, "cidade do pagador"}, {152, 2, Texto, "UF do pagador"},
    {154, 1, Livre, "tipo de inscrição do avalista"}, {155, 15, Livre, "inscrição do avalista"},
    {170, 40, Texto, "nome do avalista"}, {210, 3, Livre, "banco correspondente"}, {213, 28, Brancos, "brancos"},
};
inline constexpr Registro kSegmentoQ{"Caixa 240 segmento Q", kCamposSegmentoQ, 240};
static_assert(RegistroValido(kSegmentoQ));

// Columns 18 to 65 are constant zeros, two groups of 1 + 8 + 15 columns, so a second or third
// discount cannot be sent through this record; the discount in use goes in segment P. Messages 1
// and 2 share the one 80-column field at 100 and have to be joined into one text beforehand.
inline constexpr Campo kCamposSegmentoR[] = {
    MV_CAIXA_INICIO_SEGMENTO("R"),
    {18, 1, Zeros, "código do segundo desconto"}, {19, 8, Zeros, "data do segundo desconto"},
    {27, 15, Zeros, "valor do segundo desconto"}, {42, 1, Zeros, "código do terceiro desconto"},
    {43, 8, Zeros, "data do terceiro desconto"}, {51, 15, Zeros, "valor do terceiro desconto"},
    {66, 1, Livre, "código da multa"}, {67, 8, Livre, "data da multa"}, {75, 15, Valor, "multa"},
    {90, 10, Brancos, "informação ao pagador"}, {100, 80, Texto, "mensagens 1 e 2"},
    {180, 50, Texto, "e-mail do pagador"}, {230, 11, Brancos, "brancos"},
};
inline constexpr Registro kSegmentoR{"Caixa 240 segmento R", kCamposSegmentoR, 240};
static_assert(RegistroValido(kSegmentoR));

// Carries on from the messages of segment R: numbers 3 to 7 go as one 200-column text, from 19 to
// 218.
inline constexpr Campo kCamposSegmentoS[] = {
    MV_CAIXA_INICIO_SEGMENTO("S"),
    {18, 1, Livre, "tipo de impressão"}, {19, 200, Texto, "mensagens 3 a 7"}, {219, 22, Brancos, "brancos"},
};
inline constexpr Registro kSegmentoS{"Caixa 240 segmento S", kCamposSegmentoS, 240};
static_assert(RegistroValido(kSegmentoS));

#undef MV_CAIXA_INICIO_SEGMENTO

// The totals describe the batch just written, so they can only be filled once its segments have
// been counted. The amount at 30 is a Numero of 17 columns, whereas the amounts in segment P are
// Valor fields of 15. The pledged and discounted totals stay at zero.
inline constexpr Campo kCamposTrailerLote[] = {
    {1, 3, Numero, "Remessa, número do banco"}, {4, 4, Fixo, "lote", "0001"}, {8, 1, Fixo, "tipo de registro", "5"},
    {9, 9, Brancos, "brancos"}, {18, 6, Numero, "Remessa, registros do lote"},
    {24, 6, Numero, "Remessa, títulos do lote"}, {30, 17, Numero, "Remessa, valor do lote"},
    {47, 6, Zeros, "títulos caucionados"}, {53, 17, Zeros, "valor caucionado"}, {70, 6, Zeros, "títulos descontados"},
    {76, 17, Zeros, "valor descontado"}, {93, 148, Brancos, "brancos"},
};
inline constexpr Registro kTrailerLote{"Caixa 240 trailer do lote", kCamposTrailerLote, 240};
static_assert(RegistroValido(kTrailerLote));

// The number of batches is the literal "000001", in step with the fixed "0001" in the batch
// records. Sending a second batch would mean turning both into filled fields.
inline constexpr Campo kCamposTrailerArquivo[] = {
    {1, 3, Numero, "Remessa, número do banco"}, {4, 4, Fixo, "lote", "9999"}, {8, 1, Fixo, "tipo de registro", "9"},
    {9, 9, Brancos, "brancos"}, {18, 6, Fixo, "lotes", "000001"}, {24, 6, Numero, "Remessa, registros do arquivo"},
    {30, 211, Brancos, "brancos"},
};
inline constexpr Registro kTrailerArquivo{"Caixa 240 trailer do arquivo", kCamposTrailerArquivo, 240};
static_assert(RegistroValido(kTrailerArquivo));

}  // namespace caixa240

}  // namespace boleto::detail
