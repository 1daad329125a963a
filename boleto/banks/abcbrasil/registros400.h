/*
 * Describes each line of the ABC Brasil 400 remittance as a compile-time table, one entry per
 * field with its first column (counted from 1), its width, its kind, a label and, for Fixo fields,
 * the literal text. Each table is wrapped in a Registro together with the total width of 400 and
 * checked by a static_assert. The writer in remessa400.cpp hands a Registro to Escrever with a
 * plain list of values, which are matched to fields by position alone. Fixo and Brancos entries
 * take no value from that list, so adding, removing or reordering any other entry means changing
 * the matching call too.
 */
#pragma once
// ABC Brasil CNAB 400 records as field lists: header, detail, guarantor
// ("5"), message ("20"), NF-e ("4", three 80-column slots) and trailer.
#include "boleto/detail/registro.h"

namespace boleto::detail {

namespace abcbrasil400 {

using enum TipoCampo;

// Five of these fields take a value: transmission code, company name, bank number, bank name and
// date. The sequence is a literal 000001, so this record has to be the first line of the
// remittance.
inline constexpr Campo kCamposHeader[] = {
    {1, 11, Fixo, "identificação do arquivo", "01REMESSA01"},
    {12, 15, Fixo, "serviço", "COBRANCA       "},
    {27, 20, Texto, "código de transmissão"},
    {47, 30, Texto, "nome da empresa"},
    {77, 3, Numero, "Remessa, número do banco"},
    {80, 15, Texto, "nome do banco"},
    {95, 6, Data6, "data de gravação"},
    {101, 294, Brancos, "brancos"},
    {395, 6, Fixo, "sequência", "000001"},
};
inline constexpr Registro kHeader{"ABC Brasil 400 header", kCamposHeader, 400};
// Evaluated by the compiler, so a table that RegistroValido rejects stops the build instead of
// producing a bad line.
static_assert(RegistroValido(kHeader));

// Each start column is the previous start plus the previous width, for example 63 + 10 = 73 for
// the check digit, and the last field ends at 395 + 6 - 1 = 400. Widening one field means shifting
// every later one or taking the columns from a Brancos entry.
inline constexpr Campo kCamposDetalhe[] = {
    {1, 1, Fixo, "tipo de registro", "1"},
    {2, 2, Livre, "tipo de inscrição"},
    {4, 14, Livre, "inscrição"},
    {18, 20, Texto, "código de transmissão"},
    {38, 25, Texto, "uso da empresa"},
    {63, 10, Livre, "nosso número"},
    {73, 1, Livre, "dígito do nosso número"},
    {74, 13, Brancos, "brancos"},
    {87, 3, Brancos, "brancos 2"},
    {90, 1, Livre, "tipo de multa"},
    {91, 13, Numero, "valor da multa"},
    {104, 2, Livre, "dias para multa"},
    {106, 2, Brancos, "brancos 3"},
    {108, 1, Livre, "carteira"},
    {109, 2, Livre, "ocorrência"},
    {111, 10, Texto, "número do documento"},
    {121, 6, Data6, "vencimento"},
    {127, 13, Valor, "valor do título"},
    {140, 3, Numero, "banco cobrador"},
    {143, 4, Fixo, "agência cobradora", "0000"},
    {147, 1, Fixo, "dígito da agência cobradora", "0"},
    {148, 2, Livre, "espécie"},
    {150, 1, Livre, "aceite"},
    {151, 6, Data6, "data de emissão"},
    {157, 2, Livre, "instrução 1"},
    {159, 2, Fixo, "instrução 2", "00"},
    {161, 13, Numero, "juros de mora"},
    {174, 6, Livre, "desconto até"},
    {180, 13, Valor, "valor do desconto"},
    {193, 13, Valor, "valor do IOF"},
    {206, 13, Valor, "valor do abatimento"},
    {219, 2, Livre, "tipo de inscrição do pagador"},
    {221, 14, Livre, "inscrição do pagador"},
    {235, 30, Texto, "nome do pagador"},
    {265, 10, Brancos, "brancos 4"},
    {275, 40, Texto, "endereço do pagador"},
    {315, 12, Texto, "bairro do pagador"},
    {327, 8, Livre, "CEP do pagador"},
    {335, 15, Texto, "cidade do pagador"},
    {350, 2, Texto, "UF do pagador"},
    {352, 30, TextoDireita, "sacador/avalista"},
    {382, 4, Brancos, "brancos 5"},
    {386, 6, Brancos, "brancos 6"},
    {392, 2, Numero, "dias de protesto"},
    {394, 1, Fixo, "moeda", "0"},
    {395, 6, Numero, "Remessa, sequência"},
};
inline constexpr Registro kDetalhe{"ABC Brasil 400 registro 1", kCamposDetalhe, 400};
static_assert(RegistroValido(kDetalhe));

inline constexpr Campo kCamposAvalista[] = {
    {1, 1, Fixo, "tipo de registro", "5"},
    {2, 120, Brancos, "brancos"},
    {122, 2, Livre, "tipo de inscrição do avalista"},
    {124, 14, Livre, "inscrição do avalista"},
    {138, 40, Texto, "endereço do avalista"},
    {178, 12, Texto, "bairro do avalista"},
    {190, 8, Livre, "CEP do avalista"},
    {198, 15, Texto, "cidade do avalista"},
    {213, 2, Texto, "UF do avalista"},
    {215, 180, Brancos, "brancos 2"},
    {395, 6, Numero, "Remessa, sequência"},
};
inline constexpr Registro kAvalista{"ABC Brasil 400 registro 5", kCamposAvalista, 400};
static_assert(RegistroValido(kAvalista));

// Five texts of 69 columns fill 3 to 347, since 3 + 5 * 69 = 348 is where the blanks begin.
inline constexpr Campo kCamposMensagem[] = {
    {1, 2, Fixo, "tipo de registro", "20"},
    {3, 69, Texto, "mensagem 1"},
    {72, 69, Texto, "mensagem 2"},
    {141, 69, Texto, "mensagem 3"},
    {210, 69, Texto, "mensagem 4"},
    {279, 69, Texto, "mensagem 5"},
    {348, 47, Brancos, "brancos"},
    {395, 6, Numero, "Remessa, sequência"},
};
inline constexpr Registro kMensagem{"ABC Brasil 400 registro 20", kCamposMensagem, 400};
static_assert(RegistroValido(kMensagem));

// The slots are Livre because the caller builds each one as a finished 80-column text with number,
// amount, date and key already padded.
inline constexpr Campo kCamposNFe[] = {
    {1, 1, Fixo, "tipo de registro", "4"},
    {2, 80, Livre, "NF-e 1"},
    {82, 80, Livre, "NF-e 2"},
    {162, 80, Livre, "NF-e 3"},
    {242, 153, Brancos, "brancos"},
    {395, 6, Numero, "Remessa, sequência"},
};
inline constexpr Registro kNFe{"ABC Brasil 400 registro 4", kCamposNFe, 400};
static_assert(RegistroValido(kNFe));

// The sequence is the only value passed in; as the trailer is the last line, it equals the number
// of lines in the file.
inline constexpr Campo kCamposTrailer[] = {
    {1, 1, Fixo, "tipo de registro", "9"},
    {2, 393, Brancos, "brancos"},
    {395, 6, Numero, "Remessa, sequência"},
};
inline constexpr Registro kTrailer{"ABC Brasil 400 trailer", kCamposTrailer, 400};
static_assert(RegistroValido(kTrailer));

}  // namespace abcbrasil400

}  // namespace boleto::detail
