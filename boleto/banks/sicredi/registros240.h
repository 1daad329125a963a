/*
 * Describes the 240-column lines as constant data that Escrever fills. A row holds the start
 * column counted from 1, the width, the kind, a label and, for Fixo, the literal. Rows leave no
 * gaps: each starts where the one before ends, and the last ends at column 240. Escrever gets its
 * values by position, in row order, and only for rows that are not Fixo, Brancos or Zeros. Adding,
 * removing or moving such a row, or changing its kind, therefore has to go together with the value
 * list in remessa240.cpp.
 */
#pragma once
// Sicredi CNAB 240 remittance records as field lists: file and batch headers,
// segments P, Q, R and Y (PIX) and the trailers.
#include "boleto/detail/registro.h"

namespace boleto::detail::sicredi240 {

using enum TipoCampo;

// Eleven rows here take a value, in the order GerarRegistroHeader240 passes them. The Fixo
// literals fill their width exactly, so the bank name carries its trailing blanks up to 30
// characters.
inline constexpr Campo kCamposHeaderArquivo[] = {
    {1, 3, Fixo, "banco", "748"}, {4, 4, Fixo, "lote", "0000"}, {8, 1, Fixo, "tipo de registro", "0"},
    {9, 9, Brancos, "brancos"}, {18, 1, Livre, "tipo de inscrição"}, {19, 14, Livre, "inscrição"},
    {33, 20, Brancos, "convênio"}, {53, 5, Numero, "agência"}, {58, 1, Brancos, "dígito da agência"},
    {59, 12, Numero, "conta"}, {71, 1, Livre, "dígito da conta"}, {72, 1, Texto, "dígito da agência e conta"},
    {73, 30, Texto, "nome da empresa"}, {103, 30, Fixo, "nome do banco", "SICREDI                       "},
    {133, 10, Brancos, "brancos"}, {143, 1, Fixo, "remessa", "1"}, {144, 8, Livre, "data de geração"},
    {152, 6, Livre, "hora de geração"}, {158, 6, Numero, "Remessa, número do arquivo"},
    {164, 3, Numero, "Remessa, versão do layout do arquivo"}, {167, 5, Fixo, "densidade", "01600"},
    {172, 20, Brancos, "reservado do banco"}, {192, 20, Brancos, "reservado da empresa"},
    {212, 29, Brancos, "brancos"},
};
inline constexpr Registro kHeaderArquivo{"Sicredi 240 header do arquivo", kCamposHeaderArquivo, 240};
// Evaluated at compile time, so a table that RegistroValido rejects stops the build instead of
// reaching a remittance.
static_assert(RegistroValido(kHeaderArquivo));

// Close to the file header but not interchangeable with it: the inscrição has 15 columns here
// against 14 there, which moves the rows after it by one, so the account starts at 60 instead of
// 59. The layout version also comes first among the values instead of last.
inline constexpr Campo kCamposHeaderLote[] = {
    {1, 3, Fixo, "banco", "748"}, {4, 4, Fixo, "lote", "0001"}, {8, 1, Fixo, "tipo de registro", "1"},
    {9, 1, Fixo, "operação", "R"}, {10, 2, Fixo, "serviço", "01"}, {12, 2, Brancos, "brancos"},
    {14, 3, Numero, "Remessa, versão do layout do lote"}, {17, 1, Brancos, "branco"},
    {18, 1, Livre, "tipo de inscrição"}, {19, 15, Livre, "inscrição"}, {34, 20, Brancos, "convênio"},
    {54, 5, Numero, "agência"}, {59, 1, Brancos, "dígito da agência"}, {60, 12, Numero, "conta"},
    {72, 1, Texto, "dígito da conta"}, {73, 1, Texto, "dígito da agência e conta"},
    {74, 30, Texto, "nome da empresa"}, {104, 40, Brancos, "mensagem 1"}, {144, 40, Brancos, "mensagem 2"},
    {184, 8, Numero, "Remessa, número do arquivo no lote"}, {192, 8, Livre, "data de gravação"},
    {200, 8, Zeros, "data do crédito"}, {208, 33, Brancos, "brancos"},
};
inline constexpr Registro kHeaderLote{"Sicredi 240 header do lote", kCamposHeaderLote, 240};
static_assert(RegistroValido(kHeaderLote));

// Columns 1 to 17 shared by segments P, Q and R, with only the letter differing. It takes three
// values (bank number, record number within the batch, movement code), which is why those value
// lists start with the same three. It leaves out the final comma and is undefined after the last
// segment table.
#define MV_SICREDI_INICIO_SEGMENTO(letra)                                                                       \
    {1, 3, Numero, "Remessa, número do banco"}, {4, 4, Fixo, "lote", "0001"}, {8, 1, Fixo, "tipo de registro", "3"}, \
        {9, 5, Numero, "Remessa, registro do lote"}, {14, 1, Fixo, "segmento", letra}, {15, 1, Brancos, "branco"},  \
        {16, 2, Livre, "movimento"}

// Due and issue dates are Data8 and take a date, while the interest and discount dates are Livre
// and take ready text, because they may have to be eight zeros. The nosso número is Livre too, so
// the caller brings it to 20 characters. Carteira, cadastramento, baixa and moeda are literals and
// cannot vary by title.
inline constexpr Campo kCamposSegmentoP[] = {
    MV_SICREDI_INICIO_SEGMENTO("P"),
    {18, 5, Numero, "agência"}, {23, 1, Brancos, "dígito da agência"}, {24, 12, Numero, "conta"},
    {36, 1, Livre, "dígito da conta"}, {37, 1, Brancos, "dígito da agência e conta"},
    {38, 20, Livre, "nosso número"}, {58, 1, Fixo, "carteira", "1"}, {59, 1, Fixo, "cadastramento", "1"},
    {60, 1, Livre, "tipo de documento"}, {61, 2, Livre, "emissão e distribuição"},
    {63, 15, Texto, "número do documento"}, {78, 8, Data8, "vencimento"}, {86, 15, Valor, "valor do documento"},
    {101, 5, Fixo, "agência cobradora", "00000"}, {106, 1, Brancos, "dígito da agência cobradora"},
    {107, 2, Livre, "espécie"}, {109, 1, Livre, "aceite"}, {110, 8, Data8, "data de emissão"},
    {118, 1, Livre, "código de juros"}, {119, 8, Livre, "data de juros"}, {127, 15, Valor, "juros de mora"},
    {142, 1, Livre, "código de desconto"}, {143, 8, Livre, "data de desconto"},
    {151, 15, Valor, "valor do desconto"}, {166, 15, Valor, "valor do IOF"}, {181, 15, Valor, "valor do abatimento"},
    {196, 25, Texto, "uso da empresa"}, {221, 1, Livre, "código de protesto"}, {222, 2, Numero, "dias de protesto"},
    {224, 1, Fixo, "código de baixa", "1"}, {225, 3, Fixo, "dias para baixa", "000"}, {228, 2, Fixo, "moeda", "09"},
    {230, 10, Zeros, "contrato"}, {240, 1, Brancos, "branco"},
};
inline constexpr Registro kSegmentoP{"Sicredi 240 segmento P", kCamposSegmentoP, 240};
static_assert(RegistroValido(kSegmentoP));

// The CEP is split over two rows, 5 columns at 129 and 3 at 134, so the caller passes it as two
// values.
inline constexpr Campo kCamposSegmentoQ[] = {
    MV_SICREDI_INICIO_SEGMENTO("Q"),
    {18, 1, Livre, "tipo de inscrição do pagador"}, {19, 15, Livre, "inscrição do pagador"},
    {34, 40, Texto, "nome do pagador"}, {74, 40, Texto, "endereço do pagador"}, {114, 15, Texto, "bairro do pagador"},
    {129, 5, Livre, "CEP do pagador"}, {134, 3, Livre, "sufixo do CEP do pagador"},
    {137, 15, Texto, "cidade do pagador"}, {152, 2, TextoDireita, "UF do pagador"},
    {154, 1, Livre, "tipo de inscrição do avalista"}, {155, 15, Livre, "inscrição do avalista"},
    {170, 40, Texto, "nome do avalista"}, {210, 3, Fixo, "banco correspondente", "000"},
    {213, 20, Brancos, "nosso número no correspondente"}, {233, 8, Brancos, "brancos"},
};
inline constexpr Registro kSegmentoQ{"Sicredi 240 segmento Q", kCamposSegmentoQ, 240};
static_assert(RegistroValido(kSegmentoQ));

// Holds the second and third discounts; the first one is in segment P. The penalty code is the
// literal "2" whether or not the title has a penalty, so its absence shows only in the date and
// the amount. That amount is Numero, not Valor, because the caller passes a scaled percentage
// instead of money.
inline constexpr Campo kCamposSegmentoR[] = {
    MV_SICREDI_INICIO_SEGMENTO("R"),
    {18, 1, Livre, "código do desconto 2"}, {19, 8, Livre, "data do desconto 2"}, {27, 15, Valor, "desconto 2"},
    {42, 1, Livre, "código do desconto 3"}, {43, 8, Livre, "data do desconto 3"}, {51, 15, Valor, "desconto 3"},
    {66, 1, Fixo, "código da multa", "2"}, {67, 8, Livre, "data da multa"}, {75, 15, Numero, "multa"},
    {90, 10, Brancos, "informação ao pagador"}, {100, 40, Brancos, "mensagem 3"}, {140, 40, Brancos, "mensagem 4"},
    {180, 20, Brancos, "brancos"}, {200, 8, Zeros, "ocorrência do pagador"}, {208, 3, Zeros, "banco do débito"},
    {211, 5, Zeros, "agência do débito"}, {216, 1, Fixo, "dígito da agência do débito", "0"},
    {217, 12, Zeros, "conta do débito"}, {229, 1, Brancos, "dígito da conta do débito"},
    {230, 1, Brancos, "dígito da agência e conta do débito"}, {231, 1, Fixo, "aviso de débito", "0"},
    {232, 9, Brancos, "brancos"},
};
inline constexpr Registro kSegmentoR{"Sicredi 240 segmento R", kCamposSegmentoR, 240};
static_assert(RegistroValido(kSegmentoR));

// Spells out its first columns instead of using the macro because its movement is the literal
// "01", whatever instruction the title carries. Only four values go in: bank number, record
// number, key and txid.
inline constexpr Campo kCamposSegmentoY[] = {
    {1, 3, Numero, "Remessa, número do banco"}, {4, 4, Fixo, "lote", "0001"}, {8, 1, Fixo, "tipo de registro", "3"},
    {9, 5, Numero, "Remessa, registro do lote"}, {14, 1, Fixo, "segmento", "Y"}, {15, 1, Brancos, "branco"},
    {16, 2, Fixo, "movimento", "01"}, {18, 2, Fixo, "registro opcional", "04"}, {20, 50, Brancos, "brancos"},
    {70, 2, Brancos, "brancos"}, {72, 9, Brancos, "brancos"}, {81, 1, Brancos, "branco"},
    {82, 77, Texto, "chave PIX"}, {159, 35, Texto, "txid"}, {194, 47, Brancos, "brancos"},
};
inline constexpr Registro kSegmentoY{"Sicredi 240 segmento Y", kCamposSegmentoY, 240};
static_assert(RegistroValido(kSegmentoY));

#undef MV_SICREDI_INICIO_SEGMENTO

// The count at 18 covers the batch alone, its own header and trailer included. The totals by type
// of charge are Zeros and take no values.
inline constexpr Campo kCamposTrailerLote[] = {
    {1, 3, Numero, "Remessa, número do banco"}, {4, 4, Fixo, "lote", "0001"}, {8, 1, Fixo, "tipo de registro", "5"},
    {9, 9, Brancos, "brancos"}, {18, 6, Numero, "Remessa, registros do lote"}, {24, 6, Zeros, "títulos simples"},
    {30, 17, Zeros, "valor simples"}, {47, 6, Zeros, "títulos vinculados"}, {53, 17, Zeros, "valor vinculado"},
    {70, 6, Zeros, "títulos caucionados"}, {76, 17, Zeros, "valor caucionado"}, {93, 6, Zeros, "títulos descontados"},
    {99, 17, Zeros, "valor descontado"}, {116, 8, Brancos, "aviso de lançamento"}, {124, 117, Brancos, "brancos"},
};
inline constexpr Registro kTrailerLote{"Sicredi 240 trailer do lote", kCamposTrailerLote, 240};
static_assert(RegistroValido(kTrailerLote));

// The batch count is the literal "000001", in step with the lote "0001" written in the batch
// header, the segments and the batch trailer. Writing a second batch would mean turning all of
// these into values.
inline constexpr Campo kCamposTrailerArquivo[] = {
    {1, 3, Fixo, "banco", "748"}, {4, 4, Fixo, "lote", "9999"}, {8, 1, Fixo, "tipo de registro", "9"},
    {9, 9, Brancos, "brancos"}, {18, 6, Fixo, "lotes", "000001"}, {24, 6, Numero, "Remessa, registros do arquivo"},
    {30, 6, Zeros, "contas"}, {36, 205, Brancos, "brancos"},
};
inline constexpr Registro kTrailerArquivo{"Sicredi 240 trailer do arquivo", kCamposTrailerArquivo, 240};
static_assert(RegistroValido(kTrailerArquivo));

}  // namespace boleto::detail::sicredi240
