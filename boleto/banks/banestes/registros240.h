/*
 * Describes each 240-column line as a table whose rows hold first column, width, kind of content,
 * label and, for Fixo, the literal text. Escrever receives such a table with a list of values,
 * which go in table order to the rows that are not Fixo, Brancos or Zeros. A row that changes kind
 * or place therefore needs the same change in the call in remessa240.cpp. Columns count from 1,
 * and each row starts where the one before it ends. A static_assert on RegistroValido stops the
 * build when it rejects a table.
 */
#pragma once
// Banestes CNAB 240 records as field lists: headers, segments P, Q, R, S,
// the batch trailer with titles by kind of collection, the file trailer.
#include "boleto/detail/registro.h"

namespace boleto::detail {

namespace banestes240 {

using enum TipoCampo;

// Eight rows take a value, from the document type to the layout version. Livre rows get text that
// the caller has already brought to full width, such as the account zero-filled to 12. Agency and
// convênio take no value: they go out as constant zeros or blanks.
inline constexpr Campo kCamposHeaderArquivo[] = {
    {1, 8, Fixo, "banco, lote e tipo", "02100000"},
    {9, 9, Brancos, "brancos"},
    {18, 1, Livre, "tipo de inscrição"},
    {19, 14, Livre, "inscrição da empresa"},
    {33, 20, Brancos, "convênio"},
    {53, 5, Fixo, "agência", "00000"},
    {58, 1, Brancos, "dígito da agência"},
    {59, 12, Livre, "conta"},
    {71, 2, Fixo, "dígitos", "00"},
    {73, 30, Texto, "nome da empresa"},
    {103, 30, Fixo, "nome do banco", "BANESTES                      "},
    {133, 10, Brancos, "brancos 2"},
    {143, 1, Fixo, "remessa", "1"},
    {144, 8, Data8, "data de geração"},
    {152, 6, Livre, "hora de geração"},
    {158, 6, Numero, "Remessa, número do arquivo"},
    {164, 3, Numero, "Remessa, versão do layout do arquivo"},
    {167, 5, Fixo, "densidade", "00000"},
    {172, 7, Fixo, "reservado ao banco", "REMESSA"},
    {179, 62, Brancos, "brancos 3"},
};
// The 240 is the line length the rows must add up to: the last one starts at 179 and is 62 wide,
// and 179 + 62 - 1 = 240.
inline constexpr Registro kHeaderArquivo{"Banestes 240 header do arquivo", kCamposHeaderArquivo, 240};
static_assert(RegistroValido(kHeaderArquivo));

// The document is 15 wide here and 14 in the file header, so the account starts at 60 instead of
// 59 and the caller must fill the same document to another width. The layout version is the first
// value expected, ahead of the document type.
inline constexpr Campo kCamposHeaderLote[] = {
    {1, 8, Fixo, "banco, lote e tipo", "02100011"},
    {9, 3, Fixo, "operação e serviço", "R01"},
    {12, 2, Brancos, "brancos"},
    {14, 3, Numero, "Remessa, versão do layout do lote"},
    {17, 1, Brancos, "branco"},
    {18, 1, Livre, "tipo de inscrição"},
    {19, 15, Livre, "inscrição da empresa"},
    {34, 20, Brancos, "convênio"},
    {54, 5, Fixo, "agência", "00000"},
    {59, 1, Brancos, "dígito da agência"},
    {60, 12, Livre, "conta"},
    {72, 1, Fixo, "dígito da conta", "0"},
    {73, 1, Brancos, "dígito da agência e conta"},
    {74, 30, Texto, "nome da empresa"},
    {104, 80, Brancos, "mensagens"},
    {184, 8, Numero, "Remessa, número do arquivo"},
    {192, 8, Data8, "data de gravação"},
    {200, 8, Fixo, "data do crédito", "00000000"},
    {208, 33, Brancos, "brancos 2"},
};
inline constexpr Registro kHeaderLote{"Banestes 240 header do lote", kCamposHeaderLote, 240};
static_assert(RegistroValido(kHeaderLote));

// Columns 1 to 17 are common to the four segments, so a table that uses this continues at column
// 18. It takes two values, the sequence in the batch and the movement code, which must lead the
// value list of each segment. The last row has no comma after it; the place of use supplies it.
#define MV_BANESTES_SEGMENTO(letra)                                                                       \
    {1, 8, Fixo, "banco, lote e tipo", "02100013"}, {9, 5, Numero, "Remessa, sequência no lote"},         \
        {14, 1, Fixo, "segmento", letra}, {15, 1, Brancos, "branco"}, {16, 2, Livre, "movimento"}

// Takes 26 values, the two of the common prefix included. Interest is Numero while the other
// amounts are Valor, because the caller passes it already turned into cents. Codes and their dates
// are Livre, so a missing date can be sent as eight zeros, which a Data8 row is not asked to do
// here.
inline constexpr Campo kCamposSegmentoP[] = {
    MV_BANESTES_SEGMENTO("P"),
    {18, 5, Fixo, "agência", "00000"},
    {23, 1, Brancos, "dígito da agência"},
    {24, 12, Livre, "conta"},
    {36, 1, Fixo, "dígito da conta", "0"},
    {37, 1, Brancos, "dígito da agência e conta"},
    {38, 10, Livre, "nosso número"},
    {48, 10, Brancos, "brancos"},
    {58, 1, Livre, "carteira"},
    {59, 1, Fixo, "cadastramento", "1"},
    {60, 1, Brancos, "tipo de documento"},
    {61, 1, Livre, "emissão"},
    {62, 1, Livre, "distribuição"},
    {63, 15, Texto, "número do documento"},
    {78, 8, Data8, "vencimento"},
    {86, 15, Valor, "valor do título"},
    {101, 5, Fixo, "agência cobradora", "00000"},
    {106, 1, Fixo, "dígito da agência cobradora", "0"},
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
    {196, 25, Texto, "uso da empresa"},
    {221, 1, Livre, "código de protesto"},
    {222, 2, Numero, "dias de protesto"},
    {224, 1, Livre, "código de baixa"},
    {225, 3, Numero, "dias de baixa"},
    {228, 2, Fixo, "moeda", "09"},
    {230, 10, Fixo, "contrato", "0000000000"},
    {240, 1, Brancos, "branco 2"},
};
inline constexpr Registro kSegmentoP{"Banestes 240 segmento P", kCamposSegmentoP, 240};
static_assert(RegistroValido(kSegmentoP));

// The payer's and the guarantor's documents are both 15 wide, zero-filled by the caller. The
// correspondent bank is constant zeros and takes no value.
inline constexpr Campo kCamposSegmentoQ[] = {
    MV_BANESTES_SEGMENTO("Q"),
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
    {170, 40, Texto, "sacador/avalista"},
    {210, 3, Fixo, "banco correspondente", "000"},
    {213, 6, Brancos, "brancos"},
    {219, 4, Fixo, "zeros", "0000"},
    {223, 18, Brancos, "brancos 2"},
};
inline constexpr Registro kSegmentoQ{"Banestes 240 segmento Q", kCamposSegmentoQ, 240};
static_assert(RegistroValido(kSegmentoQ));

// Carries the second discount and the fine. The third discount and the debit account are
// constants, so adding either means turning its rows into value rows and extending the call. The
// fine is Numero because it arrives as hundredths, 2.00 being passed as 200.
inline constexpr Campo kCamposSegmentoR[] = {
    MV_BANESTES_SEGMENTO("R"),
    {18, 1, Livre, "código do desconto 2"},
    {19, 8, Livre, "data do desconto 2"},
    {27, 15, Valor, "valor do desconto 2"},
    {42, 1, Fixo, "código do desconto 3", "0"},
    {43, 8, Fixo, "data do desconto 3", "00000000"},
    {51, 15, Zeros, "valor do desconto 3"},
    {66, 1, Livre, "código da multa"},
    {67, 8, Livre, "data da multa"},
    {75, 15, Numero, "multa"},
    {90, 10, Brancos, "informação ao pagador"},
    {100, 40, Texto, "mensagem 3"},
    {140, 40, Texto, "mensagem 4"},
    {180, 20, Brancos, "uso exclusivo"},
    {200, 8, Fixo, "ocorrência do pagador", "00000000"},
    {208, 3, Fixo, "banco do débito", "000"},
    {211, 5, Fixo, "agência do débito", "00000"},
    {216, 1, Brancos, "dígito da agência do débito"},
    {217, 12, Zeros, "conta do débito"},
    {229, 3, Fixo, "dígitos e aviso", "000"},
    {232, 9, Brancos, "brancos"},
};
inline constexpr Registro kSegmentoR{"Banestes 240 segmento R", kCamposSegmentoR, 240};
static_assert(RegistroValido(kSegmentoR));

// Five message rows of 40 columns follow the constant print type, so the caller passes exactly
// five texts after the prefix, empty ones included.
inline constexpr Campo kCamposSegmentoS[] = {
    MV_BANESTES_SEGMENTO("S"),
    {18, 1, Fixo, "tipo de impressão", "3"},
    {19, 40, Texto, "mensagem 5"},
    {59, 40, Texto, "mensagem 6"},
    {99, 40, Texto, "mensagem 7"},
    {139, 40, Texto, "mensagem 8"},
    {179, 40, Texto, "mensagem 9"},
    {219, 22, Brancos, "brancos"},
};
inline constexpr Registro kSegmentoS{"Banestes 240 segmento S", kCamposSegmentoS, 240};
static_assert(RegistroValido(kSegmentoS));

#undef MV_BANESTES_SEGMENTO

// The three pairs of count and total stand in the order simples, caucionada, descontada, which is
// the order of indexes 0, 1 and 2 in fQuantidade and fTotalCentavos. The linked kind between the
// first two pairs is constant zeros and has no counter. Totals are Numero since they are summed in
// cents.
inline constexpr Campo kCamposTrailerLote[] = {
    {1, 8, Fixo, "banco, lote e tipo", "02100015"},
    {9, 9, Brancos, "brancos"},
    {18, 6, Numero, "Remessa, registros do lote"},
    {24, 6, Numero, "Remessa, títulos em cobrança simples"},
    {30, 17, Numero, "Remessa, valor em cobrança simples"},
    {47, 3, Fixo, "zeros", "000"},
    {50, 23, Zeros, "cobrança vinculada"},
    {73, 3, Fixo, "zeros 2", "000"},
    {76, 6, Numero, "Remessa, títulos em cobrança caucionada"},
    {82, 17, Numero, "Remessa, valor em cobrança caucionada"},
    {99, 3, Fixo, "zeros 3", "000"},
    {102, 6, Numero, "Remessa, títulos em cobrança descontada"},
    {108, 17, Numero, "Remessa, valor em cobrança descontada"},
    {125, 3, Fixo, "zeros 4", "000"},
    {128, 113, Brancos, "brancos 2"},
};
inline constexpr Registro kTrailerLote{"Banestes 240 trailer do lote", kCamposTrailerLote, 240};
static_assert(RegistroValido(kTrailerLote));

// Uses batch 9999 and type 9 in its first eight columns, where the batch records carry 0001. Its
// record count covers the whole file, so it is larger than the one in the batch trailer by the two
// file records.
inline constexpr Campo kCamposTrailerArquivo[] = {
    {1, 8, Fixo, "banco, lote e tipo", "02199999"},
    {9, 9, Brancos, "brancos"},
    {18, 6, Numero, "Remessa, lotes"},
    {24, 6, Numero, "Remessa, registros do arquivo"},
    {30, 6, Fixo, "contas", "000000"},
    {36, 205, Brancos, "brancos 2"},
};
inline constexpr Registro kTrailerArquivo{"Banestes 240 trailer do arquivo", kCamposTrailerArquivo, 240};
static_assert(RegistroValido(kTrailerArquivo));

}  // namespace banestes240

}  // namespace boleto::detail
