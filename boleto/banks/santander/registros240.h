/*
 * Describes the 240-column lines of a Santander remittance as compile-time tables, whose rows give
 * first column, width, kind and name, plus the text of a Fixo field. Each table is wrapped in a
 * Registro with its title and length, and a static_assert stops the build if RegistroValido
 * rejects it. The writer in remessa240.cpp hands Escrever one value for each field that is not
 * Fixo, Brancos or Zeros, in table order. Adding, removing or moving such a field therefore means
 * changing the matching value list too.
 */
#pragma once
// Santander CNAB 240 records as field lists: file and batch headers, segments
// P, Q, R, Y-03 (PIX key) and S, and the trailers (the bank's own, without
// the FEBRABAN amounts).
#include "boleto/detail/registro.h"

namespace boleto::detail {

namespace santander240 {

using enum TipoCampo;

// The lot is fixed text because a remittance holds a single batch: 0000 here, 0001 in the batch
// lines and 9999 in the file trailer.
inline constexpr Campo kCamposHeaderArquivo[] = {
    {1, 3, Numero, "Remessa, número do banco"},
    {4, 4, Fixo, "lote", "0000"},
    {8, 1, Fixo, "tipo de registro", "0"},
    {9, 8, Brancos, "brancos"},
    {17, 1, Livre, "tipo de inscrição"},
    {18, 15, Livre, "inscrição da empresa"},
    {33, 15, TextoDireita, "código de transmissão"},
    {48, 25, Brancos, "brancos 2"},
    {73, 30, Texto, "nome da empresa"},
    {103, 30, Texto, "nome do banco"},
    {133, 10, Brancos, "brancos 3"},
    {143, 1, Fixo, "remessa", "1"},
    {144, 8, Data8, "data de geração"},
    {152, 6, Brancos, "brancos 4"},
    {158, 6, Numero, "Remessa, número do arquivo"},
    {164, 3, Numero, "Remessa, versão do layout do arquivo"},
    {167, 74, Brancos, "brancos 5"},
};
// The last number is the line length. The final field starts at 167 and is 74 wide, so it ends at
// 167 + 74 - 1 = 240.
inline constexpr Registro kHeaderArquivo{"Santander 240 header do arquivo", kCamposHeaderArquivo, 240};
static_assert(RegistroValido(kHeaderArquivo));

// Takes much the same data as the file header but in another order: the layout version comes
// second here and last there, so the two value lists are not interchangeable. The remittance
// number has 8 columns here against 6 there.
inline constexpr Campo kCamposHeaderLote[] = {
    {1, 3, Numero, "Remessa, número do banco"},
    {4, 4, Fixo, "lote", "0001"},
    {8, 1, Fixo, "tipo de registro", "1"},
    {9, 1, Fixo, "operação", "R"},
    {10, 2, Fixo, "serviço", "01"},
    {12, 2, Brancos, "brancos"},
    {14, 3, Numero, "Remessa, versão do layout do lote"},
    {17, 1, Brancos, "branco"},
    {18, 1, Livre, "tipo de inscrição"},
    {19, 15, Livre, "inscrição da empresa"},
    {34, 20, Brancos, "brancos 2"},
    {54, 15, TextoDireita, "código de transmissão"},
    {69, 5, Brancos, "brancos 3"},
    {74, 30, Texto, "nome da empresa"},
    {104, 80, Brancos, "mensagens"},
    {184, 8, Numero, "Remessa, número do arquivo"},
    {192, 8, Data8, "data de gravação"},
    {200, 41, Brancos, "brancos 4"},
};
inline constexpr Registro kHeaderLote{"Santander 240 header do lote", kCamposHeaderLote, 240};
static_assert(RegistroValido(kHeaderLote));

// Fills columns 1 to 17, so a segment's own fields start at 18. It expands to bare initializers
// and works only inside a field list. Three of its fields take a value, in this order: bank
// number, running number in the batch and movement code.
#define MV_SANTANDER_INICIO(letra)                                                                   \
    {1, 3, Numero, "Remessa, número do banco"}, {4, 4, Fixo, "lote", "0001"},                       \
        {8, 1, Fixo, "tipo de registro", "3"}, {9, 5, Numero, "Remessa, registro do lote"},           \
        {14, 1, Fixo, "segmento", letra}, {15, 1, Brancos, "branco"}, {16, 2, Livre, "movimento"}

// The account and its digit appear twice, at 23 and at 33, and the writer fills both from the same
// account. Interest at 127 is Numero rather than Valor because it receives ready-made digits,
// formatted in one of two ways according to the interest code. The four columns at 221 take one
// prepared text.
inline constexpr Campo kCamposSegmentoP[] = {
    MV_SANTANDER_INICIO("P"),
    {18, 4, Livre, "agência"},
    {22, 1, Livre, "dígito da agência"},
    {23, 9, Livre, "conta"},
    {32, 1, Livre, "dígito da conta"},
    {33, 9, Livre, "conta cobrança"},
    {42, 1, Livre, "dígito da conta cobrança"},
    {43, 2, Brancos, "brancos"},
    {45, 13, Numero, "nosso número"},
    {58, 1, Livre, "tipo de cobrança"},
    {59, 1, Livre, "forma de cadastramento"},
    {60, 1, Livre, "tipo de documento"},
    {61, 2, Brancos, "brancos 2"},
    {63, 15, Texto, "número do documento"},
    {78, 8, Data8, "vencimento"},
    {86, 15, Valor, "valor do documento"},
    {101, 4, Zeros, "agência cobradora"},
    {105, 1, Zeros, "dígito da agência cobradora"},
    {106, 1, Brancos, "branco 2"},
    {107, 2, Livre, "espécie"},
    {109, 1, Livre, "aceite"},
    {110, 8, Data8, "data de emissão"},
    {118, 1, Livre, "código de juros"},
    {119, 8, Livre, "data de juros"},
    {127, 15, Numero, "juros de mora"},
    {142, 1, Livre, "código de desconto"},
    {143, 8, Livre, "data de desconto"},
    {151, 15, Valor, "valor do desconto"},
    {166, 15, Valor, "valor do IOF"},
    {181, 15, Valor, "valor do abatimento"},
    {196, 25, Texto, "seu número"},
    {221, 4, Texto, "protesto e baixa"},
    {225, 1, Fixo, "código de baixa", "0"},
    {226, 2, Numero, "dias para baixa"},
    {228, 2, Fixo, "moeda", "00"},
    {230, 11, Brancos, "brancos 3"},
};
inline constexpr Registro kSegmentoP{"Santander 240 segmento P", kCamposSegmentoP, 240};
static_assert(RegistroValido(kSegmentoP));

// The postal code is split over two fields: 12345678 puts 12345 at 129 and 678 at 134. The payer's
// registration type has one column, so the writer passes a single digit of its two-digit code.
inline constexpr Campo kCamposSegmentoQ[] = {
    MV_SANTANDER_INICIO("Q"),
    {18, 1, Livre, "tipo de inscrição do pagador"},
    {19, 15, Livre, "inscrição do pagador"},
    {34, 40, Texto, "nome do pagador"},
    {74, 40, Texto, "endereço do pagador"},
    {114, 15, Texto, "bairro do pagador"},
    {129, 5, Livre, "CEP do pagador"},
    {134, 3, Livre, "sufixo do CEP do pagador"},
    {137, 15, Texto, "cidade do pagador"},
    {152, 2, Texto, "UF do pagador"},
    {154, 1, Livre, "tipo de inscrição do avalista"},
    {155, 15, Livre, "inscrição do avalista"},
    {170, 40, Texto, "nome do avalista"},
    {210, 12, Zeros, "correspondente"},
    {222, 19, Brancos, "brancos"},
};
inline constexpr Registro kSegmentoQ{"Santander 240 segmento Q", kCamposSegmentoQ, 240};
static_assert(RegistroValido(kSegmentoQ));

// Dates here are Livre, not Data8, since the writer passes them as text: ddmmyyyy, or eight zeros
// when a discount has no date. The 80 message columns hold two lines of 40.
inline constexpr Campo kCamposSegmentoR[] = {
    MV_SANTANDER_INICIO("R"),
    {18, 1, Livre, "código do segundo desconto"},
    {19, 8, Livre, "data do segundo desconto"},
    {27, 15, Valor, "valor do segundo desconto"},
    {42, 1, Livre, "código do terceiro desconto"},
    {43, 8, Livre, "data do terceiro desconto"},
    {51, 15, Valor, "valor do terceiro desconto"},
    {66, 1, Livre, "código da multa"},
    {67, 8, Livre, "data da multa"},
    {75, 15, Numero, "multa"},
    {90, 10, Brancos, "brancos"},
    {100, 80, Texto, "mensagens"},
    {180, 61, Brancos, "brancos 2"},
};
inline constexpr Registro kSegmentoR{"Santander 240 segmento R", kCamposSegmentoR, 240};
static_assert(RegistroValido(kSegmentoR));

// The letter Y is completed by the fixed 03 in columns 18 and 19, which the segment's name also
// carries.
inline constexpr Campo kCamposSegmentoY03[] = {
    MV_SANTANDER_INICIO("Y"),
    {18, 2, Fixo, "identificação do registro", "03"},
    {20, 61, Brancos, "brancos"},
    {81, 1, Livre, "tipo da chave PIX"},
    {82, 77, Texto, "chave PIX"},
    {159, 35, Texto, "txId"},
    {194, 47, Brancos, "brancos 2"},
};
inline constexpr Registro kSegmentoY03{"Santander 240 segmento Y-03", kCamposSegmentoY03, 240};
static_assert(RegistroValido(kSegmentoY03));

// The 200 columns are five message lines of 40 each, so the third of them starts at 19 + 80 = 99.
inline constexpr Campo kCamposSegmentoS[] = {
    MV_SANTANDER_INICIO("S"),
    {18, 1, Fixo, "tipo de impressão", "2"},
    {19, 200, Texto, "mensagens"},
    {219, 22, Brancos, "brancos"},
};
inline constexpr Registro kSegmentoS{"Santander 240 segmento S", kCamposSegmentoS, 240};
static_assert(RegistroValido(kSegmentoS));

#undef MV_SANTANDER_INICIO

// The count at 18 includes the batch header and this trailer: six segments give 000008.
inline constexpr Campo kCamposTrailerLote[] = {
    {1, 3, Numero, "Remessa, número do banco"},
    {4, 4, Fixo, "lote", "0001"},
    {8, 1, Fixo, "tipo de registro", "5"},
    {9, 9, Brancos, "brancos"},
    {18, 6, Numero, "Remessa, registros do lote"},
    {24, 217, Brancos, "brancos 2"},
};
inline constexpr Registro kTrailerLote{"Santander 240 trailer do lote", kCamposTrailerLote, 240};
static_assert(RegistroValido(kTrailerLote));

// The number of lots is fixed at 000001, in step with the single batch. The count at 24 covers the
// whole file, both headers and both trailers included: six segments give 000010.
inline constexpr Campo kCamposTrailerArquivo[] = {
    {1, 3, Numero, "Remessa, número do banco"},
    {4, 4, Fixo, "lote", "9999"},
    {8, 1, Fixo, "tipo de registro", "9"},
    {9, 9, Brancos, "brancos"},
    {18, 6, Fixo, "lotes", "000001"},
    {24, 6, Numero, "Remessa, registros do arquivo"},
    {30, 211, Brancos, "brancos 2"},
};
inline constexpr Registro kTrailerArquivo{"Santander 240 trailer do arquivo", kCamposTrailerArquivo, 240};
static_assert(RegistroValido(kTrailerArquivo));

}  // namespace santander240

}  // namespace boleto::detail
