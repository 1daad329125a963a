/*
 * Lays out the remittance records as compile-time field lists of start, width, fill type, label
 * and fixed text. Each list is wrapped in a Registro of 400 positions and checked by a
 * static_assert, so a refused layout stops the build. All the records end with a six-digit
 * sequence at 395, fixed at 1 in the header and filled in for the others. Type 3 has two
 * alternative layouts, chosen by whether there is guarantor data to carry.
 */
#pragma once
// Banco Inter CNAB 400 records as field lists: header, type 1, type 3 (payer
// e-mail with or without the guarantor) and its trailer with the count of
// records.
#include "boleto/detail/registro.h"

namespace boleto::detail {

namespace inter400 {

using enum TipoCampo;

// Fixed texts are padded to their full width, as in "INTER" with ten blanks for 15 positions. The
// file number has 7 positions, the same limit that CalcularNomeArquivoRemessa enforces.
inline constexpr Campo kCamposHeader[] = {
    {1, 11, Fixo, "identificação do arquivo", "01REMESSA01"},
    {12, 15, Fixo, "serviço", "COBRANCA       "},
    {27, 20, Brancos, "brancos"},
    {47, 30, Texto, "nome da empresa"},
    {77, 3, Fixo, "banco", "077"},
    {80, 15, Fixo, "nome do banco", "INTER          "},
    {95, 6, Data6, "data de gravação"},
    {101, 10, Brancos, "brancos 2"},
    {111, 7, Numero, "Remessa, número do arquivo"},
    {118, 277, Brancos, "brancos 3"},
    {395, 6, Fixo, "sequência", "000001"},
};
inline constexpr Registro kHeader{"Inter 400 header", kCamposHeader, 400};
static_assert(RegistroValido(kHeader));

// Fields follow each other without gaps, so a changed width shifts all that come after. The nosso
// número is 11 wide at 90, enough for the longer of the two carteira widths.
inline constexpr Campo kCamposDetalhe[] = {
    {1, 1, Fixo, "tipo de registro", "1"},
    {2, 19, Brancos, "brancos"},
    {21, 3, Livre, "carteira"},
    {24, 4, Fixo, "agência", "0001"},
    {28, 10, Numero, "conta"},
    {38, 25, Texto, "uso da empresa"},
    {63, 3, Brancos, "brancos 2"},
    {66, 1, Livre, "código da multa"},
    {67, 13, Numero, "valor da multa"},
    {80, 4, Numero, "percentual de multa"},
    {84, 6, Data6, "data da multa"},
    {90, 11, Numero, "nosso número"},
    {101, 8, Brancos, "brancos 3"},
    {109, 2, Fixo, "ocorrência", "01"},
    {111, 10, Texto, "número do documento"},
    {121, 6, Data6, "vencimento"},
    {127, 13, Valor, "valor do título"},
    {140, 2, Numero, "dias após o vencimento"},
    {142, 6, Brancos, "brancos 4"},
    {148, 2, Livre, "espécie"},
    {150, 1, Fixo, "aceite", "N"},
    {151, 9, Brancos, "brancos 5"},
    {160, 1, Livre, "código de juros"},
    {161, 13, Numero, "juros ao dia"},
    {174, 4, Numero, "taxa de juros"},
    {178, 6, Data6, "data de juros"},
    {184, 1, Livre, "código de desconto"},
    {185, 13, Valor, "valor do desconto"},
    {198, 4, Zeros, "taxa de desconto"},
    {202, 6, Data6, "data do desconto"},
    {208, 13, Valor, "abatimento"},
    {221, 2, Livre, "tipo de inscrição do pagador"},
    {223, 14, Livre, "inscrição do pagador"},
    {237, 40, Texto, "nome do pagador"},
    {277, 40, Texto, "endereço do pagador"},
    {317, 8, Numero, "CEP do pagador"},
    {325, 70, Texto, "mensagem"},
    {395, 6, Numero, "Remessa, sequência"},
};
inline constexpr Registro kDetalhe{"Inter 400 registro 1", kCamposDetalhe, 400};
static_assert(RegistroValido(kDetalhe));

// The short form of type 3: after the e-mail, which ends at 51, 343 blanks run up to the sequence
// at 395.
inline constexpr Campo kCamposEmail[] = {
    {1, 1, Fixo, "tipo de registro", "3"},
    {2, 50, Texto, "e-mail do pagador"},
    {52, 343, Brancos, "brancos"},
    {395, 6, Numero, "Remessa, sequência"},
};
inline constexpr Registro kEmail{"Inter 400 registro 3", kCamposEmail, 400};
static_assert(RegistroValido(kEmail));

// Shares its first 51 positions with kCamposEmail, so the e-mail is found in the same place in
// both forms. A change to that part has to be made in both lists.
inline constexpr Campo kCamposAvalista[] = {
    {1, 1, Fixo, "tipo de registro", "3"},
    {2, 50, Texto, "e-mail do pagador"},
    {52, 10, Brancos, "brancos"},
    {62, 2, Livre, "tipo de inscrição do avalista"},
    {64, 14, Livre, "inscrição do avalista"},
    {78, 60, TextoDireita, "nome do avalista"},
    {138, 60, Texto, "endereço do avalista"},
    {198, 45, Texto, "bairro do avalista"},
    {243, 8, Numero, "CEP do avalista"},
    {251, 30, Texto, "cidade do avalista"},
    {281, 2, Texto, "UF do avalista"},
    {283, 112, Brancos, "brancos 2"},
    {395, 6, Numero, "Remessa, sequência"},
};
inline constexpr Registro kAvalista{"Inter 400 registro 3 com avalista", kCamposAvalista, 400};
static_assert(RegistroValido(kAvalista));

// The count has six digits, like the sequence, and the 387 blanks starting at 8 end at 394, just
// before it.
inline constexpr Campo kCamposTrailer[] = {
    {1, 1, Fixo, "tipo de registro", "9"},
    {2, 6, Numero, "Remessa, quantidade de registros"},
    {8, 387, Brancos, "brancos"},
    {395, 6, Numero, "Remessa, sequência"},
};
inline constexpr Registro kTrailer{"Inter 400 trailer", kCamposTrailer, 400};
static_assert(RegistroValido(kTrailer));

}  // namespace inter400

}  // namespace boleto::detail
