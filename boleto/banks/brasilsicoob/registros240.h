/*
 * Describes each remittance record as a table of fields, giving start position, width, kind, name
 * and, for fixed fields, the constant. Escrever receives a table together with a list of values;
 * constants, blanks and zeros take none, so the values must follow the order of the remaining
 * fields. Adding, removing or moving such a field therefore means changing the matching call in
 * the generating methods too. Each record is also checked at compile time.
 */
#pragma once
// Banco-do-Brasil-for-Sicoob CNAB 240 remittance records as field lists: the
// single header, segments P and Q, the single trailer.
#include "boleto/detail/registro.h"

namespace boleto::detail::brasilsicoob240 {

using enum TipoCampo;

// Takes seven values: bank, agency, transmission code, account with digit, name, remittance number
// and date.
inline constexpr Campo kCamposHeader[] = {
    {1, 3, Numero, "Remessa, banco correspondente"}, {4, 4, Fixo, "lote", "0000"}, {8, 1, Fixo, "registro", "1"},
    {9, 1, Fixo, "operação", "R"}, {10, 7, Fixo, "zeros", "0000000"}, {17, 2, Brancos, "brancos"},
    {19, 4, Livre, "agência"}, {23, 7, Livre, "código de transmissão"}, {30, 11, Livre, "conta e dígito"},
    {41, 30, Brancos, "brancos"}, {71, 30, Texto, "nome da empresa"}, {101, 80, Brancos, "brancos"},
    {181, 8, Numero, "Remessa, número da remessa"}, {189, 8, Livre, "data de gravação"},
    {197, 11, Zeros, "zeros"}, {208, 33, Brancos, "brancos"},
};
inline constexpr Registro kHeader{"BB SICOOB 240 header", kCamposHeader, 240};
// A layout that RegistroValido refuses stops the build here, before any file can be written with
// it.
static_assert(RegistroValido(kHeader));

// Takes seventeen values. The carteira at 58 is a constant, so the title's own is not sent, and
// the IOF at 166 is left blank without consuming a value. The 3 at position 8 marks a detail
// record, the same mark the return reader looks for.
inline constexpr Campo kCamposSegmentoP[] = {
    {1, 8, Fixo, "lote e registro", "00000003"}, {9, 5, Numero, "Remessa, registro do lote"},
    {14, 1, Fixo, "segmento", "P"}, {15, 1, Brancos, "branco"}, {16, 2, Livre, "movimento"},
    {18, 23, Brancos, "brancos"}, {41, 17, Livre, "nosso número"}, {58, 1, Fixo, "carteira", "9"},
    {59, 2, Livre, "espécie"}, {61, 1, Fixo, "emissão", "2"}, {62, 1, Brancos, "branco"},
    {63, 15, TextoDireita, "seu número"}, {78, 8, Data8, "vencimento"}, {86, 15, Valor, "valor do documento"},
    {101, 6, Fixo, "agência cobradora", "000000"}, {107, 1, Livre, "aceite"}, {108, 2, Brancos, "brancos"},
    {110, 8, Data8, "data de processamento"}, {118, 1, Livre, "código de encargo"},
    {119, 15, Numero, "valor do encargo"}, {134, 9, Fixo, "zeros", "000000000"}, {143, 8, Livre, "data de desconto"},
    {151, 15, Valor, "valor do desconto"}, {166, 15, Brancos, "valor do IOF"},
    {181, 15, Valor, "valor do abatimento"}, {196, 25, TextoDireita, "número do documento"},
    {221, 1, Livre, "código de protesto"}, {222, 2, Numero, "dias de protesto"}, {224, 4, Fixo, "baixa", "0000"},
    {228, 2, Fixo, "moeda", "09"}, {230, 10, Zeros, "contrato"}, {240, 1, Fixo, "zero", "0"},
};
inline constexpr Registro kSegmentoP{"BB SICOOB 240 segmento P", kCamposSegmentoP, 240};
static_assert(RegistroValido(kSegmentoP));

// Takes thirteen values. The first two, record number and movement, stand at the same positions as
// in segment P, with the number one higher.
inline constexpr Campo kCamposSegmentoQ[] = {
    {1, 8, Fixo, "lote e registro", "00000003"}, {9, 5, Numero, "Remessa, registro do lote"},
    {14, 1, Fixo, "segmento", "Q"}, {15, 1, Brancos, "branco"}, {16, 2, Livre, "movimento"},
    {18, 2, Livre, "tipo de inscrição do pagador"}, {20, 14, Livre, "inscrição do pagador"},
    {34, 40, TextoDireita, "nome do pagador"}, {74, 40, TextoDireita, "endereço do pagador"},
    {114, 15, TextoDireita, "bairro do pagador"}, {129, 8, Livre, "CEP do pagador"},
    {137, 15, TextoDireita, "cidade do pagador"}, {152, 2, TextoDireita, "UF do pagador"},
    {154, 2, Livre, "tipo de inscrição do avalista"}, {156, 14, Livre, "inscrição do avalista"},
    {170, 40, Texto, "nome do avalista"}, {210, 31, Brancos, "brancos"},
};
inline constexpr Registro kSegmentoQ{"BB SICOOB 240 segmento Q", kCamposSegmentoQ, 240};
static_assert(RegistroValido(kSegmentoQ));

// Takes two values, the record count and the total in cents. Position 8 holds 5 here, against 3 in
// the segments.
inline constexpr Campo kCamposTrailer[] = {
    {1, 8, Fixo, "lote e registro", "00000005"}, {9, 9, Brancos, "brancos"},
    {18, 6, Numero, "Remessa, registros do arquivo"}, {24, 17, Numero, "Remessa, valor dos títulos"},
    {41, 6, Fixo, "zeros", "000000"}, {47, 194, Brancos, "brancos"},
};
inline constexpr Registro kTrailer{"BB SICOOB 240 trailer", kCamposTrailer, 240};
static_assert(RegistroValido(kTrailer));

}  // namespace boleto::detail::brasilsicoob240
