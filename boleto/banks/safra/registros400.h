/*
 * Describes the three lines of a Safra CNAB 400 remittance as compile-time tables, with rows that
 * cover columns 1 to 400 without gaps. In all three the remittance number sits at 392 to 394 and
 * the sequence at 395 to 400, so a line can be tied to its file by its last nine columns. Each
 * table is tested by a static_assert right after its Registro.
 */
#pragma once
// Safra CNAB 400 records as field lists: header, detail and the trailer with
// the remittance's count and total.
#include "boleto/detail/registro.h"

namespace boleto::detail {

namespace safra400 {

using enum TipoCampo;

// The sequence is the literal "000001" because the header is the first line; the other two tables
// take it as a value. Three columns for the remittance number hold 999 at most.
inline constexpr Campo kCamposHeader[] = {
    {1, 11, Fixo, "identificação do arquivo", "01REMESSA01"},
    {12, 15, Fixo, "serviço", "COBRANCA       "},
    {27, 5, Livre, "agência"},
    {32, 9, Livre, "conta"},
    {41, 6, Brancos, "brancos"},
    {47, 30, Texto, "nome da empresa"},
    {77, 3, Numero, "Remessa, número do banco"},
    {80, 15, Fixo, "nome do banco", "BANCO SAFRA    "},
    {95, 6, Data6, "data de gravação"},
    {101, 291, Brancos, "brancos 2"},
    {392, 3, Numero, "Remessa, número do arquivo"},
    {395, 6, Fixo, "sequência", "000001"},
};
inline constexpr Registro kHeader{"Safra 400 header", kCamposHeader, 400};
static_assert(RegistroValido(kHeader));

// Dates that are plain Data6 here are due date and issue date; the interest and discount dates are
// Livre, so their text is made by the writer. Columns 206 to 218 serve either the rebate or the
// fine, never both. The nosso número has nine columns, the same width as in the bar code's free
// field. The district has ten columns followed by two blanks, so it is shorter than the 15 of
// segment Q.
inline constexpr Campo kCamposDetalhe[] = {
    {1, 1, Fixo, "tipo de registro", "1"},
    {2, 2, Livre, "tipo de inscrição da empresa"},
    {4, 14, Livre, "inscrição da empresa"},
    {18, 5, Livre, "agência"},
    {23, 9, Livre, "conta"},
    {32, 6, Brancos, "brancos"},
    {38, 25, Texto, "uso da empresa"},
    {63, 9, Numero, "nosso número"},
    {72, 14, Brancos, "brancos 2"},
    {86, 6, Livre, "data de juros"},
    {92, 10, Brancos, "brancos 3"},
    {102, 1, Fixo, "código de IOF", "0"},
    {103, 2, Fixo, "moeda", "00"},
    {105, 1, Brancos, "branco"},
    {106, 2, Numero, "terceira instrução"},
    {108, 1, Livre, "carteira"},
    {109, 2, Livre, "ocorrência"},
    {111, 10, Texto, "número do documento"},
    {121, 6, Data6, "vencimento"},
    {127, 13, Valor, "valor do título"},
    {140, 3, Numero, "banco cobrador"},
    {143, 5, Zeros, "agência cobradora"},
    {148, 2, TextoDireita, "espécie"},
    {150, 1, Livre, "aceite"},
    {151, 6, Data6, "data de emissão"},
    {157, 2, Numero, "instrução 1"},
    {159, 2, Numero, "instrução 2"},
    {161, 13, Numero, "juros de mora"},
    {174, 6, Livre, "desconto até"},
    {180, 13, Valor, "valor do desconto"},
    {193, 13, Valor, "valor do IOF"},
    {206, 13, Livre, "abatimento ou multa"},
    {219, 2, Livre, "tipo de inscrição do pagador"},
    {221, 14, Livre, "inscrição do pagador"},
    {235, 40, Texto, "nome do pagador"},
    {275, 40, Texto, "endereço do pagador"},
    {315, 10, Texto, "bairro do pagador"},
    {325, 2, Brancos, "brancos 4"},
    {327, 8, Texto, "CEP do pagador"},
    {335, 15, Texto, "cidade do pagador"},
    {350, 2, Texto, "UF do pagador"},
    {352, 30, Texto, "sacador/avalista"},
    {382, 3, Numero, "dias para baixa"},
    {385, 3, Brancos, "brancos 5"},
    {388, 1, Livre, "tipo de desconto"},
    {389, 3, Fixo, "banco emitente", "422"},
    {392, 3, Numero, "Remessa, número do arquivo"},
    {395, 6, Numero, "Remessa, sequência"},
};
inline constexpr Registro kDetalhe{"Safra 400 registro 1", kCamposDetalhe, 400};
// A row that is widened has to take its columns from a neighbour: the last row must still end at
// 395 + 6 - 1 = 400.
static_assert(RegistroValido(kDetalhe));

// Count and value stand side by side, 8 and 15 columns wide, so the count can reach 99,999,999
// titles. The blanks before them run from 2 to 368.
inline constexpr Campo kCamposTrailer[] = {
    {1, 1, Fixo, "tipo de registro", "9"},
    {2, 367, Brancos, "brancos"},
    {369, 8, Numero, "Remessa, quantidade de títulos"},
    {377, 15, Valor, "Remessa, valor dos títulos"},
    {392, 3, Numero, "Remessa, número do arquivo"},
    {395, 6, Numero, "Remessa, sequência"},
};
inline constexpr Registro kTrailer{"Safra 400 trailer", kCamposTrailer, 400};
static_assert(RegistroValido(kTrailer));

}  // namespace safra400

}  // namespace boleto::detail
