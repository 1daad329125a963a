/*
 * Describes the lines of a Safra CNAB 240 remittance as compile-time tables whose rows cover
 * columns 1 to 240 without gaps. The remittance code hands a Registro to Escrever together with a
 * list of values, which are matched to the rows by order. Fixo, Brancos and Zeros rows take no
 * value from that list; every other row takes one. Adding, moving or removing a row, or changing
 * its kind, therefore means changing the matching call as well. The three segments share their
 * first rows through a macro that is undefined again after its last use.
 */
#pragma once
// Safra CNAB 240 records as field lists: file and batch headers, segments P,
// Q and R, and the trailers with the titles by carteira kind.
#include "boleto/detail/registro.h"

namespace boleto::detail {

namespace safra240 {

using enum TipoCampo;

// The file header takes eleven values, from the bank number to the layout version. Lot "0000" and
// type "0" mark it as standing outside the batch. The remittance number has six columns here and
// eight in the batch header, so this table sets the limit: 999999 is the largest that fits.
inline constexpr Campo kCamposHeaderArquivo[] = {
    {1, 3, Numero, "Remessa, número do banco"},
    {4, 4, Fixo, "lote", "0000"},
    {8, 1, Fixo, "tipo de registro", "0"},
    {9, 9, Brancos, "brancos"},
    {18, 1, Livre, "tipo de inscrição"},
    {19, 14, Livre, "inscrição da empresa"},
    {33, 20, Brancos, "convênio"},
    {53, 5, Livre, "agência"},
    {58, 1, Brancos, "dígito da agência"},
    {59, 12, Livre, "conta"},
    {71, 1, Livre, "dígito da conta"},
    {72, 1, Brancos, "dígito da agência e conta"},
    {73, 30, Texto, "nome da empresa"},
    {103, 30, Fixo, "nome do banco", "BANCO SAFRA S/A               "},
    {133, 10, Brancos, "brancos 2"},
    {143, 1, Fixo, "remessa", "1"},
    {144, 8, Data8, "data de geração"},
    {152, 6, Livre, "hora de geração"},
    {158, 6, Numero, "Remessa, número do arquivo"},
    {164, 3, Numero, "Remessa, versão do layout do arquivo"},
    {167, 5, Fixo, "densidade", "01600"},
    {172, 69, Brancos, "brancos 3"},
};
inline constexpr Registro kHeaderArquivo{"Safra 240 header do arquivo", kCamposHeaderArquivo, 240};
// The test runs at compile time, so a table that RegistroValido rejects stops the build and never
// gets as far as a written line.
static_assert(RegistroValido(kHeaderArquivo));

// Much like the file header, but the registration number is 15 wide instead of 14, so the fields
// from the agreement to the company name start one column later: the agency is at 54, not 53. The
// credit date is Livre because the writer sends either a formatted date or eight zeros.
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
    {34, 20, Brancos, "convênio"},
    {54, 5, Livre, "agência"},
    {59, 1, Brancos, "dígito da agência"},
    {60, 12, Livre, "conta"},
    {72, 1, Livre, "dígito da conta"},
    {73, 1, Brancos, "dígito da agência e conta"},
    {74, 30, Texto, "nome da empresa"},
    {104, 80, Brancos, "mensagens"},
    {184, 8, Numero, "Remessa, número do arquivo"},
    {192, 8, Data8, "data de gravação"},
    {200, 8, Livre, "data do crédito"},
    {208, 33, Brancos, "brancos 2"},
};
inline constexpr Registro kHeaderLote{"Safra 240 header do lote", kCamposHeaderLote, 240};
static_assert(RegistroValido(kHeaderLote));

// Fills columns 1 to 17 of a segment, so the row after it has to start at 18. It takes three
// values from the caller: bank number, record number and movement. The letter is a string literal
// that becomes fixed text. There is no comma at the end; the table that uses it supplies one.
#define MV_SAFRA_INICIO(letra)                                                                       \
    {1, 3, Numero, "Remessa, número do banco"}, {4, 4, Fixo, "lote", "0001"},                       \
        {8, 1, Fixo, "tipo de registro", "3"}, {9, 5, Numero, "Remessa, registro do lote"},           \
        {14, 1, Fixo, "segmento", letra}, {15, 1, Brancos, "branco"}, {16, 2, Livre, "movimento"}

// Interest is Numero rather than Valor, because it can be an amount or a rate and arrives as
// digits already scaled. Interest and discount dates are Livre so that eight zeros can stand for
// no date. Columns 61 and 62 change their content with the batch layout version, which the writer
// decides.
inline constexpr Campo kCamposSegmentoP[] = {
    MV_SAFRA_INICIO("P"),
    {18, 5, Livre, "agência"},
    {23, 1, Livre, "dígito da agência"},
    {24, 12, Livre, "conta"},
    {36, 1, Livre, "dígito da conta"},
    {37, 1, Brancos, "dígito da agência e conta"},
    {38, 20, Texto, "nosso número"},
    {58, 1, Livre, "carteira"},
    {59, 1, Livre, "forma de cadastramento"},
    {60, 1, Livre, "tipo de documento"},
    {61, 1, Livre, "emissão ou tipo de cobrança"},
    {62, 1, Livre, "distribuição"},
    {63, 15, Texto, "número do documento"},
    {78, 8, Data8, "vencimento"},
    {86, 15, Valor, "valor do documento"},
    {101, 5, Livre, "agência cobradora"},
    {106, 1, Brancos, "dígito da agência cobradora"},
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
    {221, 1, Livre, "código de protesto"},
    {222, 2, Numero, "dias de protesto"},
    {224, 1, Livre, "código de baixa"},
    {225, 3, Numero, "dias para baixa"},
    {228, 2, Fixo, "moeda", "09"},
    {230, 10, Zeros, "contrato"},
    {240, 1, Brancos, "uso livre"},
};
inline constexpr Registro kSegmentoP{"Safra 240 segmento P", kCamposSegmentoP, 240};
static_assert(RegistroValido(kSegmentoP));

// The payer's CEP is split over two rows, five digits at 129 and three at 134, so the writer
// passes it in two parts. Guarantor type and registration number take a value even when there is
// no guarantor.
inline constexpr Campo kCamposSegmentoQ[] = {
    MV_SAFRA_INICIO("Q"),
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
    {210, 3, Numero, "banco correspondente"},
    {213, 20, Texto, "nosso número no correspondente"},
    {233, 8, Brancos, "uso livre"},
};
inline constexpr Registro kSegmentoQ{"Safra 240 segmento Q", kCamposSegmentoQ, 240};
static_assert(RegistroValido(kSegmentoQ));

// The second and third discounts are fixed at zero and take nothing from the caller; after the
// movement come just the fine's code, date and value and the messages. The 80 message columns hold
// two texts of 40.
inline constexpr Campo kCamposSegmentoR[] = {
    MV_SAFRA_INICIO("R"),
    {18, 1, Fixo, "código do segundo desconto", "0"},
    {19, 8, Zeros, "data do segundo desconto"},
    {27, 15, Zeros, "valor do segundo desconto"},
    {42, 1, Fixo, "código do terceiro desconto", "0"},
    {43, 8, Zeros, "data do terceiro desconto"},
    {51, 15, Zeros, "valor do terceiro desconto"},
    {66, 1, Livre, "código da multa"},
    {67, 8, Livre, "data da multa"},
    {75, 15, Numero, "multa"},
    {90, 10, Brancos, "informação ao pagador"},
    {100, 80, Texto, "mensagens"},
    {180, 61, Brancos, "brancos"},
};
inline constexpr Registro kSegmentoR{"Safra 240 segmento R", kCamposSegmentoR, 240};
static_assert(RegistroValido(kSegmentoR));

#undef MV_SAFRA_INICIO

// Four pairs of count and value, each 6 + 17 = 23 columns wide, start at 24, 47, 70 and 93. Their
// order (simple, linked, caucionada, discounted) has to stay that of the counter arrays in
// TOrviBancoSafra, because the totals are passed by index.
inline constexpr Campo kCamposTrailerLote[] = {
    {1, 3, Numero, "Remessa, número do banco"},
    {4, 4, Fixo, "lote", "0001"},
    {8, 1, Fixo, "tipo de registro", "5"},
    {9, 9, Brancos, "brancos"},
    {18, 6, Numero, "Remessa, registros do lote"},
    {24, 6, Numero, "Remessa, títulos em cobrança simples"},
    {30, 17, Numero, "Remessa, valor da cobrança simples"},
    {47, 6, Numero, "Remessa, títulos em cobrança vinculada"},
    {53, 17, Numero, "Remessa, valor da cobrança vinculada"},
    {70, 6, Numero, "Remessa, títulos em cobrança caucionada"},
    {76, 17, Numero, "Remessa, valor da cobrança caucionada"},
    {93, 6, Numero, "Remessa, títulos em cobrança descontada"},
    {99, 17, Numero, "Remessa, valor da cobrança descontada"},
    {116, 125, Brancos, "brancos 2"},
};
// The file trailer that follows this line is not a Safra table: the writer takes it from the
// common cnab240 records.
inline constexpr Registro kTrailerLote{"Safra 240 trailer do lote", kCamposTrailerLote, 240};
static_assert(RegistroValido(kTrailerLote));

}  // namespace safra240

}  // namespace boleto::detail
