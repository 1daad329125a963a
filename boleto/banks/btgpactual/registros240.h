/*
 * Lays out the fixed-width records that the bank class fills in for a remittance. Each entry gives
 * a start position counted from 1, a width, a kind, a name and, for Fixo, the constant text. Fixo,
 * Brancos and Zeros entries fill themselves, while the others take the caller's values strictly in
 * list order, so moving, adding or removing one means changing the matching Escrever call too.
 * Livre values arrive from the bank class already at full width. A file is the file header, one
 * lot header, the title segments and the two trailers.
 */
#pragma once
// Banco BTG Pactual CNAB 240 records as field lists: file and lot headers,
// segments P, Q, R, S, lot and file trailers.
#include "boleto/detail/registro.h"

namespace boleto::detail {

namespace btg240 {

using enum TipoCampo;

// Each start plus its width gives the next start, 19 + 14 = 33 for instance, and the last field
// ends at 172 + 69 - 1 = 240. The caller supplies thirteen values. The bank's name is padded by
// hand to the 30 characters of its field.
inline constexpr Campo kCamposArquivo[] = {
    {1, 3, Fixo, "banco", "208"},
    {4, 4, Fixo, "lote", "0000"},
    {8, 1, Fixo, "tipo de registro", "0"},
    {9, 9, Brancos, "brancos"},
    {18, 1, Livre, "tipo de inscrição"},
    {19, 14, Livre, "inscrição"},
    {33, 20, Texto, "convênio"},
    {53, 5, Numero, "agência"},
    {58, 1, Texto, "dígito da agência"},
    {59, 12, Numero, "conta"},
    {71, 1, Texto, "dígito da conta"},
    {72, 1, Brancos, "branco"},
    {73, 30, Texto, "nome da empresa"},
    {103, 30, Fixo, "nome do banco", "BANCO BTG PACTUAL S.A.        "},
    {133, 10, Brancos, "brancos 2"},
    {143, 1, Fixo, "remessa", "1"},
    {144, 8, Data8, "data de geração"},
    {152, 6, Livre, "hora de geração"},
    {158, 6, Numero, "Remessa, número do arquivo"},
    {164, 3, Numero, "Remessa, versão do layout do arquivo"},
    {167, 5, Numero, "Remessa, densidade"},
    {172, 69, Brancos, "brancos 3"},
};
// The length of 240 leaves out the CR LF, which the bank class puts between records.
inline constexpr Registro kArquivo{"BTG 240 header do arquivo", kCamposArquivo, 240};
// A layout that RegistroValido rejects stops the build, so a wrong edit does not wait for a
// remittance to show up.
static_assert(RegistroValido(kArquivo));

// The registration number is 15 wide here against 14 in the file header, so the fields after it
// sit one position further on: the convênio starts at 34, not 33. An agency-and-account digit
// follows the account digit. The remittance number is constant zeros in this record; only the file
// header carries the real one.
inline constexpr Campo kCamposLote[] = {
    {1, 3, Fixo, "banco", "208"},
    {4, 4, Fixo, "lote", "0001"},
    {8, 1, Fixo, "tipo de registro", "1"},
    {9, 1, Fixo, "operação", "R"},
    {10, 2, Fixo, "serviço", "01"},
    {12, 2, Brancos, "brancos"},
    {14, 3, Numero, "Remessa, versão do layout do lote"},
    {17, 1, Brancos, "branco"},
    {18, 1, Livre, "tipo de inscrição"},
    {19, 15, Livre, "inscrição"},
    {34, 20, Texto, "convênio"},
    {54, 5, Numero, "agência"},
    {59, 1, Texto, "dígito da agência"},
    {60, 12, Numero, "conta"},
    {72, 1, Texto, "dígito da conta"},
    {73, 1, Texto, "dígito da agência e conta"},
    {74, 30, Texto, "nome da empresa"},
    {104, 80, Brancos, "mensagens"},
    {184, 8, Zeros, "número da remessa"},
    {192, 8, Data8, "data de gravação"},
    {200, 8, Zeros, "data do crédito"},
    {208, 33, Brancos, "brancos 2"},
};
inline constexpr Registro kLote{"BTG 240 header do lote", kCamposLote, 240};
static_assert(RegistroValido(kLote));

// Opens every title and takes thirty values from the caller. The interest is Numero because it
// comes as a count of cents, while the other amounts are Valor and take the title's money values
// directly. The date fields for interest and discount also receive eight zeros when there is no
// date.
inline constexpr Campo kCamposP[] = {
    {1, 3, Fixo, "banco", "208"},
    {4, 4, Fixo, "lote", "0001"},
    {8, 1, Fixo, "tipo de registro", "3"},
    {9, 5, Numero, "Remessa, sequência no lote"},
    {14, 1, Fixo, "segmento", "P"},
    {15, 1, Brancos, "branco"},
    {16, 2, Livre, "movimento"},
    {18, 5, Numero, "agência"},
    {23, 1, Brancos, "branco 2"},
    {24, 12, Numero, "conta"},
    {36, 1, Texto, "dígito da conta"},
    {37, 1, Brancos, "branco 3"},
    {38, 20, Texto, "nosso número"},
    {58, 1, Livre, "característica"},
    {59, 1, Livre, "tipo de carteira"},
    {60, 1, Livre, "tipo de documento"},
    {61, 1, Livre, "emissão"},
    {62, 1, Livre, "distribuição"},
    {63, 15, Texto, "número do documento"},
    {78, 8, Data8, "vencimento"},
    {86, 15, Valor, "valor do título"},
    {101, 5, Zeros, "agência cobradora"},
    {106, 1, Brancos, "branco 4"},
    {107, 2, Livre, "espécie"},
    {109, 1, Livre, "aceite"},
    {110, 8, Data8, "data de emissão"},
    {118, 1, Livre, "código de juros"},
    {119, 8, Data8, "data de juros"},
    {127, 15, Numero, "juros"},
    {142, 1, Livre, "código de desconto"},
    {143, 8, Data8, "data do desconto"},
    {151, 15, Valor, "desconto"},
    {166, 15, Valor, "IOF"},
    {181, 15, Valor, "abatimento"},
    {196, 25, Texto, "uso da empresa"},
    {221, 1, Livre, "código de protesto"},
    {222, 2, Numero, "dias de protesto"},
    {224, 1, Livre, "código de baixa"},
    {225, 3, Numero, "dias de baixa"},
    {228, 2, Fixo, "moeda", "09"},
    {230, 10, Zeros, "contrato"},
    {240, 1, Brancos, "branco 5"},
};
// The sequence at position 9 has five digits, so it has room for numbers up to 99999 in the lot,
// counted over segments and not over titles.
inline constexpr Registro kSegmentoP{"BTG 240 segmento P", kCamposP, 240};
static_assert(RegistroValido(kSegmentoP));

// Written after P for every title. The postal code takes two fields, five digits at 129 and three
// at 134, which the caller cuts from one eight-digit text. The guarantor's fields are present even
// without a guarantor, with type "0" and a number of zeros.
inline constexpr Campo kCamposQ[] = {
    {1, 3, Fixo, "banco", "208"},
    {4, 4, Fixo, "lote", "0001"},
    {8, 1, Fixo, "tipo de registro", "3"},
    {9, 5, Numero, "Remessa, sequência no lote"},
    {14, 1, Fixo, "segmento", "Q"},
    {15, 1, Brancos, "branco"},
    {16, 2, Livre, "movimento"},
    {18, 1, Livre, "tipo do pagador"},
    {19, 15, Livre, "inscrição do pagador"},
    {34, 40, Texto, "nome do pagador"},
    {74, 40, Texto, "endereço do pagador"},
    {114, 15, Texto, "bairro do pagador"},
    {129, 5, Livre, "CEP"},
    {134, 3, Livre, "sufixo do CEP"},
    {137, 15, Texto, "cidade do pagador"},
    {152, 2, Texto, "UF do pagador"},
    {154, 1, Livre, "tipo do avalista"},
    {155, 15, Livre, "inscrição do avalista"},
    {170, 40, Texto, "nome do avalista"},
    {210, 23, Zeros, "banco correspondente"},
    {233, 8, Brancos, "brancos"},
};
inline constexpr Registro kSegmentoQ{"BTG 240 segmento Q", kCamposQ, 240};
static_assert(RegistroValido(kSegmentoQ));

// The fine takes one amount field for both forms, and the code at 66 tells a fixed value from a
// percentage; a 2.00 goes as 200 either way. Second and third discounts are constant zeros, so a
// title's further discounts are not sent. The message field holds two lines of 40.
inline constexpr Campo kCamposR[] = {
    {1, 3, Fixo, "banco", "208"},
    {4, 4, Fixo, "lote", "0001"},
    {8, 1, Fixo, "tipo de registro", "3"},
    {9, 5, Numero, "Remessa, sequência no lote"},
    {14, 1, Fixo, "segmento", "R"},
    {15, 1, Brancos, "branco"},
    {16, 2, Livre, "movimento"},
    {18, 48, Zeros, "descontos 2 e 3"},
    {66, 1, Livre, "código da multa"},
    {67, 8, Data8, "data da multa"},
    {75, 15, Numero, "multa"},
    {90, 10, Brancos, "brancos"},
    {100, 80, Texto, "mensagem 1"},
    {180, 20, Brancos, "brancos 2"},
    {200, 16, Zeros, "ocorrência e banco de débito"},
    {216, 1, Brancos, "branco 2"},
    {217, 12, Zeros, "conta de débito"},
    {229, 2, Brancos, "brancos 3"},
    {231, 1, Fixo, "aviso", "0"},
    {232, 9, Brancos, "brancos 4"},
};
inline constexpr Registro kSegmentoR{"BTG 240 segmento R", kCamposR, 240};
static_assert(RegistroValido(kSegmentoR));

// Takes three values: sequence, movement and message. The 200 characters are five lines of 40, so
// changing this width means changing the line range in MontarCampoMensagem as well.
inline constexpr Campo kCamposS[] = {
    {1, 3, Fixo, "banco", "208"},
    {4, 4, Fixo, "lote", "0001"},
    {8, 1, Fixo, "tipo de registro", "3"},
    {9, 5, Numero, "Remessa, sequência no lote"},
    {14, 1, Fixo, "segmento", "S"},
    {15, 1, Brancos, "branco"},
    {16, 2, Livre, "movimento"},
    {18, 1, Fixo, "tipo de impressão", "2"},
    {19, 200, Texto, "mensagem 2"},
    {219, 22, Brancos, "brancos"},
};
inline constexpr Registro kSegmentoS{"BTG 240 segmento S", kCamposS, 240};
static_assert(RegistroValido(kSegmentoS));

// Takes the record count first and the total second. Both are Numero, so swapping them would still
// compile. The total is in cents: 1234.56 goes as 123456 with zeros on the left up to 17 digits.
inline constexpr Campo kCamposTrailerLote[] = {
    {1, 3, Fixo, "banco", "208"},
    {4, 4, Fixo, "lote", "0001"},
    {8, 1, Fixo, "tipo de registro", "5"},
    {9, 9, Brancos, "brancos"},
    {18, 6, Numero, "Remessa, registros do lote"},
    {24, 6, Zeros, "títulos simples"},
    {30, 17, Numero, "Remessa, valor dos títulos"},
    {47, 69, Zeros, "outras carteiras"},
    {116, 125, Brancos, "brancos 2"},
};
inline constexpr Registro kTrailerLote{"BTG 240 trailer do lote", kCamposTrailerLote, 240};
static_assert(RegistroValido(kTrailerLote));

// The number of lots is fixed at one, just as the lot header, segments and lot trailer all carry
// lot 0001; a second lot would mean changing all of them. The caller supplies only the record
// count of the whole file.
inline constexpr Campo kCamposTrailerArquivo[] = {
    {1, 3, Fixo, "banco", "208"},
    {4, 4, Fixo, "lote", "9999"},
    {8, 1, Fixo, "tipo de registro", "9"},
    {9, 9, Brancos, "brancos"},
    {18, 6, Fixo, "lotes", "000001"},
    {24, 6, Numero, "Remessa, registros do arquivo"},
    {30, 6, Zeros, "contas"},
    {36, 205, Brancos, "brancos 2"},
};
// Written by the same call as the lot trailer, which hands over the segment count plus four.
inline constexpr Registro kTrailerArquivo{"BTG 240 trailer do arquivo", kCamposTrailerArquivo, 240};
static_assert(RegistroValido(kTrailerArquivo));

}  // namespace btg240

}  // namespace boleto::detail
