/*
 * Holds the column tables that remessa400.cpp fills through Escrever, one value for each entry
 * that is not Fixo, Brancos or Zeros, in table order. The shorter variant's detail and the longer
 * variant's header are not written out in full: each is derived from a base table plus a list of
 * replaced entries. A change to a base table therefore reaches the derived one too, and the value
 * lists of both variants have to be kept in step. Columns 395 to 400 of every record carry its
 * sequence in the file.
 */
#pragma once
// CrediSIS CNAB 400 records as field lists: the headers and details of the
// two variants (a convênio of up to 6 characters: record 1; of 7: record 7,
// as departures from it), the fine record written after every detail and the
// trailer.
#include "boleto/detail/registro.h"

namespace boleto::detail {

namespace credisis400 {

using enum TipoCampo;

// The sequence is the literal 000001, so the header has to be the first record of the file.
inline constexpr Campo kCamposHeader[] = {
    {1, 11, Fixo, "identificação do arquivo", "01REMESSA01"},
    {12, 15, Fixo, "serviço", "COBRANCA       "},
    {27, 4, Livre, "agência"},
    {31, 1, Texto, "dígito da agência"},
    {32, 8, Livre, "conta"},
    {40, 1, Texto, "dígito da conta"},
    {41, 6, Livre, "convênio"},
    {47, 30, Texto, "nome da empresa"},
    {77, 3, Numero, "Remessa, número do banco"},
    {80, 15, Fixo, "nome do banco", "097CENTRALCRED "},
    {95, 6, Data6, "data de gravação"},
    {101, 7, Numero, "Remessa, número do arquivo"},
    {108, 287, Brancos, "brancos"},
    {395, 6, Fixo, "sequência", "000001"},
};
inline constexpr Registro kHeader{"CrediSIS 400 header", kCamposHeader, 400};
static_assert(RegistroValido(kHeader));

// Replaces columns 41 to 46 and 108 to 394 of the base header. The convênio moves from 41 to 130,
// so its value also moves: it comes fifth for kHeader but last for kHeader7.
inline constexpr Campo kHeader7Difere[] = {
    {41, 6, Fixo, "zeros", "000000"},
    {108, 22, Brancos, "brancos"},
    {130, 7, Numero, "convênio líder"},
    {137, 258, Brancos, "brancos 2"},
};
// The replacements must cover exactly the columns of the entries they displace. Here 22 + 7 + 258
// = 287, the width of the single blank field at 108 in the base.
inline constexpr auto kCamposHeader7 = MV_DERIVAR_CAMPOS(kCamposHeader, kHeader7Difere);
inline constexpr Registro kHeader7{"CrediSIS 400 header (convênio de 7)", kCamposHeader7, 400};
static_assert(RegistroValido(kHeader7));

// Base layout for both details. The nosso número has 17 columns (64 to 80) and no field for a
// check digit.
inline constexpr Campo kCamposDetalhe7[] = {
    {1, 1, Fixo, "tipo de registro", "7"},
    {2, 2, Livre, "tipo de inscrição da empresa"},
    {4, 14, Livre, "inscrição da empresa"},
    {18, 4, Livre, "agência"},
    {22, 1, Texto, "dígito da agência"},
    {23, 8, Livre, "conta"},
    {31, 1, Texto, "dígito da conta"},
    {32, 7, TextoDireita, "convênio"},
    {39, 25, Texto, "uso da empresa"},
    {64, 17, Numero, "nosso número"},
    {81, 4, Fixo, "zeros", "0000"},
    {85, 7, Brancos, "brancos"},
    {92, 3, Livre, "modalidade"},
    {95, 7, Zeros, "zeros 2"},
    {102, 5, Livre, "característica do título"},
    {107, 2, Livre, "carteira"},
    {109, 2, Livre, "ocorrência"},
    {111, 10, Texto, "número do documento"},
    {121, 6, Data6, "vencimento"},
    {127, 13, Valor, "valor do título"},
    {140, 3, Fixo, "banco cobrador", "001"},
    {143, 4, Fixo, "agência cobradora", "0000"},
    {147, 1, Brancos, "branco"},
    {148, 2, Livre, "espécie"},
    {150, 1, Livre, "aceite"},
    {151, 6, Data6, "data de emissão"},
    {157, 4, Livre, "instrução"},
    {161, 13, Numero, "juros de mora"},
    {174, 6, Livre, "desconto até"},
    {180, 13, Valor, "valor do desconto"},
    {193, 13, Valor, "valor do IOF"},
    {206, 13, Valor, "abatimento"},
    {219, 2, Livre, "tipo de inscrição do pagador"},
    {221, 14, Livre, "inscrição do pagador"},
    {235, 37, Texto, "nome do pagador"},
    {272, 3, Brancos, "brancos 2"},
    {275, 40, Texto, "endereço do pagador"},
    {315, 12, Texto, "bairro do pagador"},
    {327, 8, TextoDireita, "CEP do pagador"},
    {335, 15, Texto, "cidade do pagador"},
    {350, 2, Texto, "UF do pagador"},
    {352, 40, Texto, "mensagem"},
    {392, 2, Livre, "dias de protesto"},
    {394, 1, Brancos, "branco 2"},
    {395, 6, Numero, "Remessa, sequência"},
};
inline constexpr Registro kDetalhe7{"CrediSIS 400 registro 7", kCamposDetalhe7, 400};
static_assert(RegistroValido(kDetalhe7));

// Apart from the record type, the differences lie in columns 32 to 101. The convênio is one
// shorter, so the fields after it shift, and the last entry, 89 + 13 = 102, meets the base again
// at "característica do título". The extra entry at 74 takes the check digit, which gives this
// variant one more value than record 7.
inline constexpr Campo kDetalhe1Difere[] = {
    {1, 1, Fixo, "tipo de registro", "1"},
    {32, 6, TextoDireita, "convênio"},
    {38, 25, Texto, "uso da empresa"},
    {63, 11, TextoDireita, "nosso número"},
    {74, 1, Livre, "dígito do nosso número"},
    {75, 4, Fixo, "zeros", "0000"},
    {79, 7, Brancos, "brancos"},
    {86, 3, Livre, "modalidade"},
    {89, 13, Zeros, "zeros 2"},
};
inline constexpr auto kCamposDetalhe1 = MV_DERIVAR_CAMPOS(kCamposDetalhe7, kDetalhe1Difere);
inline constexpr Registro kDetalhe1{"CrediSIS 400 registro 1", kCamposDetalhe1, 400};
static_assert(RegistroValido(kDetalhe1));

// Written right after its title's detail, with the next sequence number.
inline constexpr Campo kCamposMulta[] = {
    {1, 1, Fixo, "tipo de registro", "5"},
    {2, 2, Fixo, "identificação", "99"},
    {4, 1, Livre, "tipo de multa"},
    {5, 6, Data6, "data da multa"},
    {11, 12, Numero, "percentual de multa"},
    {23, 372, Brancos, "brancos"},
    {395, 6, Numero, "Remessa, sequência"},
};
inline constexpr Registro kMulta{"CrediSIS 400 registro 5", kCamposMulta, 400};
static_assert(RegistroValido(kMulta));

// Its only values are the bank-independent record sequence, which is also the number of records in
// the file.
inline constexpr Campo kCamposTrailer[] = {
    {1, 1, Fixo, "tipo de registro", "9"},
    {2, 393, Brancos, "brancos"},
    {395, 6, Numero, "Remessa, sequência"},
};
inline constexpr Registro kTrailer{"CrediSIS 400 trailer", kCamposTrailer, 400};
static_assert(RegistroValido(kTrailer));

}  // namespace credisis400

}  // namespace boleto::detail
