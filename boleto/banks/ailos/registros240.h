/*
 * Lays out the lines of a CNAB 240 remittance as constexpr tables with no logic of their own. A
 * row gives the first position, the width, the kind of content, a name and, for Fixo, the literal
 * text. Each table is bound to a record name and the length 240 in a Registro, and RegistroValido
 * is asserted on it, so a table that check refuses stops the build. Rows follow one another
 * without gaps, so changing a width moves every field after it. The segments share their opening
 * positions through a macro that is undefined after the last of them.
 */
#pragma once
// Ailos CNAB 240 records as field lists (layout 087/045): file and batch
// headers, segments P, Q, R (with a fine) and S (with a message), trailers
// counting the R and S segments written.
#include "boleto/detail/registro.h"

namespace boleto::detail {

namespace ailos240 {

using enum TipoCampo;

// The file header is outside the batch, hence lote "0000". The company's inscription has 14
// positions here and 15 in the batch header, so the fields from convênio to nome da empresa start
// one position earlier than their namesakes there: agência is at 53 here and at 54 there.
inline constexpr Campo kCamposHeaderArquivo[] = {
    {1, 3, Numero, "Remessa, número do banco"},
    {4, 4, Fixo, "lote", "0000"},
    {8, 1, Fixo, "tipo de registro", "0"},
    {9, 9, Brancos, "brancos"},
    {18, 1, Livre, "tipo de inscrição"},
    {19, 14, Livre, "inscrição da empresa"},
    {33, 20, Texto, "convênio"},
    {53, 5, Livre, "agência"},
    {58, 1, Livre, "dígito da agência"},
    {59, 12, Livre, "conta"},
    {71, 1, Livre, "dígito da conta"},
    {72, 1, Texto, "dígito da agência e conta"},
    {73, 30, Texto, "nome da empresa"},
    {103, 30, Texto, "nome do banco"},
    {133, 10, Brancos, "brancos 2"},
    {143, 1, Fixo, "remessa", "1"},
    {144, 8, Data8, "data de geração"},
    {152, 6, Livre, "hora de geração"},
    {158, 6, Numero, "Remessa, número do arquivo"},
    {164, 3, Numero, "Remessa, versão do layout do arquivo"},
    {167, 5, Fixo, "densidade", "00000"},
    {172, 69, Brancos, "brancos 3"},
};
inline constexpr Registro kHeaderArquivo{"Ailos 240 header do arquivo", kCamposHeaderArquivo, 240};
// The last field starts at 172 and has 69 positions, so it ends at 240, the declared length.
static_assert(RegistroValido(kHeaderArquivo));

// The lote "0001" is a literal here, in the segments and in the batch trailer, so these tables
// describe a file with a single batch. The credit date is filled with zeros and the 80 positions
// of messages stay blank.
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
    {34, 20, Texto, "convênio"},
    {54, 5, Livre, "agência"},
    {59, 1, Livre, "dígito da agência"},
    {60, 12, Livre, "conta"},
    {72, 1, Livre, "dígito da conta"},
    {73, 1, Texto, "dígito da agência e conta"},
    {74, 30, Texto, "nome da empresa"},
    {104, 80, Brancos, "mensagens"},
    {184, 8, Numero, "Remessa, número do arquivo"},
    {192, 8, Data8, "data de gravação"},
    {200, 8, Zeros, "data do crédito"},
    {208, 33, Brancos, "brancos 2"},
};
inline constexpr Registro kHeaderLote{"Ailos 240 header do lote", kCamposHeaderLote, 240};
static_assert(RegistroValido(kHeaderLote));

// The first 17 positions are the same in the four segments but for the letter, so a segment's own
// fields start at 18. The record number at 9 is supplied for each line, since P, Q, R and S are
// separate records of the batch. A change here moves all four tables at once.
#define MV_AILOS_INICIO(letra)                                                                      \
    {1, 3, Numero, "Remessa, número do banco"}, {4, 4, Fixo, "lote", "0001"},                      \
        {8, 1, Fixo, "tipo de registro", "3"}, {9, 5, Numero, "Remessa, registro do lote"},          \
        {14, 1, Fixo, "segmento", letra}, {15, 1, Brancos, "branco"}, {16, 2, Livre, "movimento"}

// Interest (118 to 141) and discount (142 to 165) are each a code, a date of 8 and an amount of
// 15, to be filled together. The nosso número has 20 positions, room for the 17 of the account and
// number composite. The collecting branch is five zeros plus a blank for its digit, so the
// literal's trailing space counts towards the width of 6.
inline constexpr Campo kCamposSegmentoP[] = {
    MV_AILOS_INICIO("P"),
    {18, 5, Livre, "agência"},
    {23, 1, Livre, "dígito da agência"},
    {24, 12, Livre, "conta"},
    {36, 1, Livre, "dígito da conta"},
    {37, 1, Brancos, "dígito da agência e conta"},
    {38, 20, Texto, "nosso número"},
    {58, 1, Livre, "carteira"},
    {59, 1, Fixo, "forma de cadastramento", "1"},
    {60, 1, Fixo, "tipo de documento", "1"},
    {61, 2, Livre, "emissão e distribuição"},
    {63, 15, Texto, "número do documento"},
    {78, 8, Data8, "vencimento"},
    {86, 15, Valor, "valor do título"},
    {101, 6, Fixo, "agência cobradora", "00000 "},
    {107, 2, Texto, "espécie"},
    {109, 1, Livre, "aceite"},
    {110, 8, Data8, "data de emissão"},
    {118, 1, Livre, "código de juros"},
    {119, 8, Livre, "data de juros"},
    {127, 15, Livre, "juros de mora"},
    {142, 1, Livre, "código de desconto"},
    {143, 8, Livre, "data de desconto"},
    {151, 15, Livre, "valor do desconto"},
    {166, 15, Valor, "valor do IOF"},
    {181, 15, Valor, "abatimento"},
    {196, 25, Texto, "uso da empresa"},
    {221, 1, Livre, "código de protesto"},
    {222, 2, Livre, "dias de protesto"},
    {224, 1, Fixo, "código de baixa", "2"},
    {225, 3, Brancos, "dias para baixa"},
    {228, 2, Fixo, "moeda", "09"},
    {230, 10, Zeros, "contrato"},
    {240, 1, Brancos, "branco final"},
};
inline constexpr Registro kSegmentoP{"Ailos 240 segmento P", kCamposSegmentoP, 240};
static_assert(RegistroValido(kSegmentoP));

// The guarantor's fields, 154 to 209, are a fixed "0", zeros and blanks, so this segment describes
// just the payer. To send a guarantor, these rows have to change kind as well as be given values.
inline constexpr Campo kCamposSegmentoQ[] = {
    MV_AILOS_INICIO("Q"),
    {18, 1, Livre, "tipo de inscrição do pagador"},
    {19, 15, Livre, "inscrição do pagador"},
    {34, 40, Texto, "nome do pagador"},
    {74, 40, Texto, "endereço do pagador"},
    {114, 15, Texto, "bairro do pagador"},
    {129, 8, Livre, "CEP do pagador"},
    {137, 15, Texto, "cidade do pagador"},
    {152, 2, Texto, "UF do pagador"},
    {154, 1, Fixo, "tipo de inscrição do avalista", "0"},
    {155, 15, Zeros, "inscrição do avalista"},
    {170, 40, Brancos, "nome do avalista"},
    {210, 3, Zeros, "banco correspondente"},
    {213, 20, Brancos, "nosso número no correspondente"},
    {233, 8, Brancos, "brancos"},
};
inline constexpr Registro kSegmentoQ{"Ailos 240 segmento Q", kCamposSegmentoQ, 240};
static_assert(RegistroValido(kSegmentoQ));

// The fine at 66 to 89 (code, date and amount) is the only content here that varies by title. The
// second and third discounts are fixed at code "0" with zero dates and amounts, and the messages
// are blank.
inline constexpr Campo kCamposSegmentoR[] = {
    MV_AILOS_INICIO("R"),
    {18, 1, Fixo, "código do desconto 2", "0"},
    {19, 8, Zeros, "data do desconto 2"},
    {27, 15, Zeros, "valor do desconto 2"},
    {42, 1, Fixo, "código do desconto 3", "0"},
    {43, 8, Zeros, "data do desconto 3"},
    {51, 15, Zeros, "valor do desconto 3"},
    {66, 1, Livre, "código da multa"},
    {67, 8, Data8, "data da multa"},
    {75, 15, Livre, "valor da multa"},
    {90, 10, Brancos, "informação ao pagador"},
    {100, 80, Brancos, "mensagens"},
    {180, 20, Brancos, "brancos"},
    {200, 8, Zeros, "ocorrência do pagador"},
    {208, 3, Zeros, "banco do débito"},
    {211, 5, Zeros, "agência do débito"},
    {216, 1, Brancos, "dígito da agência do débito"},
    {217, 12, Zeros, "conta do débito"},
    {229, 2, Brancos, "dígitos da conta do débito"},
    {231, 1, Fixo, "aviso de débito", "0"},
    {232, 9, Brancos, "brancos 2"},
};
inline constexpr Registro kSegmentoR{"Ailos 240 segmento R", kCamposSegmentoR, 240};
static_assert(RegistroValido(kSegmentoR));

// Five messages of 40 positions fill 19 to 218, and the 22 blanks complete the 240. Text for a
// sixth message has no place in this record.
inline constexpr Campo kCamposSegmentoS[] = {
    MV_AILOS_INICIO("S"),
    {18, 1, Fixo, "tipo de impressão", "3"},
    {19, 40, Texto, "mensagem 5"},
    {59, 40, Texto, "mensagem 6"},
    {99, 40, Texto, "mensagem 7"},
    {139, 40, Texto, "mensagem 8"},
    {179, 40, Texto, "mensagem 9"},
    {219, 22, Brancos, "brancos"},
};
inline constexpr Registro kSegmentoS{"Ailos 240 segmento S", kCamposSegmentoS, 240};
static_assert(RegistroValido(kSegmentoS));

#undef MV_AILOS_INICIO

// The simple collection takes a count of 6 and an amount of 17, 23 positions in all. The 69 zeros
// that follow are three more blocks of that size, left empty.
inline constexpr Campo kCamposTrailerLote[] = {
    {1, 3, Numero, "Remessa, número do banco"},
    {4, 4, Fixo, "lote", "0001"},
    {8, 1, Fixo, "tipo de registro", "5"},
    {9, 9, Brancos, "brancos"},
    {18, 6, Numero, "Remessa, registros do lote"},
    {24, 6, Numero, "Remessa, títulos da cobrança simples"},
    {30, 17, Numero, "Remessa, valor da cobrança simples"},
    {47, 69, Zeros, "outras carteiras"},
    {116, 125, Brancos, "brancos 2"},
};
inline constexpr Registro kTrailerLote{"Ailos 240 trailer do lote", kCamposTrailerLote, 240};
static_assert(RegistroValido(kTrailerLote));

// The batch count is the literal "000001", in step with the fixed lote "0001" of the other
// records. A second batch would need both to become supplied values. The record count at 24 is
// supplied by the writer.
inline constexpr Campo kCamposTrailerArquivo[] = {
    {1, 3, Numero, "Remessa, número do banco"},
    {4, 4, Fixo, "lote", "9999"},
    {8, 1, Fixo, "tipo de registro", "9"},
    {9, 9, Brancos, "brancos"},
    {18, 6, Fixo, "lotes do arquivo", "000001"},
    {24, 6, Numero, "Remessa, registros do arquivo"},
    {30, 6, Zeros, "contas de conciliação"},
    {36, 205, Brancos, "brancos 2"},
};
inline constexpr Registro kTrailerArquivo{"Ailos 240 trailer do arquivo", kCamposTrailerArquivo, 240};
static_assert(RegistroValido(kTrailerArquivo));

}  // namespace ailos240

}  // namespace boleto::detail
