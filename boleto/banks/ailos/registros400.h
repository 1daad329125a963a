/*
 * Describes the 400-position lines in both directions: four record types for the remittance and
 * two for the return. Each table lists its fields by first position, width and kind, is bound to a
 * name and length in a Registro, and must pass RegistroValido at compile time. The fields cover
 * the line without gaps, so a changed width has to be made up in another field. The remittance and
 * return details agree only in part, so a position taken from one table must not be assumed in the
 * other.
 */
#pragma once
// Ailos CNAB 400 records as field lists: header, detail type 7, the fine
// record "5"/"99" and the trailer; the return header and detail.
#include "boleto/detail/registro.h"

namespace boleto::detail {

namespace ailos400 {

using enum TipoCampo;

// The header is the first line of the file, so its sequence is the literal "000001", while the
// other remittance records receive theirs. The identification literal fills its 19 positions
// exactly.
inline constexpr Campo kCamposHeader[] = {
    {1, 19, Fixo, "identificação do arquivo", "01REMESSA01COBRANCA"},
    {20, 7, Brancos, "brancos"},
    {27, 4, Numero, "agência"},
    {31, 1, Texto, "dígito da agência"},
    {32, 8, Numero, "conta"},
    {40, 1, Texto, "dígito da conta"},
    {41, 6, Fixo, "zeros", "000000"},
    {47, 30, Texto, "nome da empresa"},
    {77, 18, Texto, "banco"},
    {95, 6, Data6, "data de gravação"},
    {101, 7, Numero, "Remessa, número do arquivo"},
    {108, 22, Brancos, "brancos 2"},
    {130, 7, Numero, "convênio"},
    {137, 258, Brancos, "brancos 3"},
    {395, 6, Fixo, "sequência", "000001"},
};
inline constexpr Registro kHeader{"Ailos 400 header", kCamposHeader, 400};
static_assert(RegistroValido(kHeader));

// The nosso número has 17 positions, the width of the account and number composite without a check
// digit. The collecting bank is the literal "085" here, whereas the bar code takes the bank number
// from the owner object. The sequence at 395 is supplied for each line, fine records included.
inline constexpr Campo kCamposDetalhe[] = {
    {1, 1, Fixo, "tipo de registro", "7"},
    {2, 2, Livre, "tipo de inscrição da empresa"},
    {4, 14, Livre, "inscrição da empresa"},
    {18, 4, Numero, "agência"},
    {22, 1, Texto, "dígito da agência"},
    {23, 8, Numero, "conta"},
    {31, 1, Texto, "dígito da conta"},
    {32, 7, Numero, "convênio"},
    {39, 25, Texto, "uso da empresa"},
    {64, 17, Numero, "nosso número"},
    {81, 4, Fixo, "zeros", "0000"},
    {85, 7, Brancos, "brancos"},
    {92, 3, Numero, "modalidade"},
    {95, 7, Zeros, "zeros 2"},
    {102, 5, Livre, "característica do título"},
    {107, 2, Livre, "carteira"},
    {109, 2, Livre, "ocorrência"},
    {111, 10, Texto, "número do documento"},
    {121, 6, Data6, "vencimento"},
    {127, 13, Valor, "valor do título"},
    {140, 3, Fixo, "banco cobrador", "085"},
    {143, 4, Fixo, "agência cobradora", "0000"},
    {147, 1, Brancos, "branco"},
    {148, 2, Numero, "espécie"},
    {150, 1, Livre, "aceite"},
    {151, 6, Data6, "data de emissão"},
    {157, 2, Numero, "instrução"},
    {159, 2, Fixo, "instrução 2", "00"},
    {161, 13, Numero, "juros de mora"},
    {174, 6, Zeros, "desconto até"},
    {180, 13, Valor, "valor do desconto"},
    {193, 13, Zeros, "zeros 3"},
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
inline constexpr Registro kDetalhe{"Ailos 400 registro 7", kCamposDetalhe, 400};
static_assert(RegistroValido(kDetalhe));

// The fine is a line of its own, with its own sequence number, so writing one moves the numbers of
// the lines after it. It holds a date and a percentage, and the table has no field for a fine
// given as an amount.
inline constexpr Campo kCamposMulta[] = {
    {1, 1, Fixo, "tipo de registro", "5"},
    {2, 2, Fixo, "identificação", "99"},
    {4, 1, Fixo, "tipo de multa", "2"},
    {5, 6, Data6, "data da multa"},
    {11, 12, Numero, "percentual de multa"},
    {23, 372, Brancos, "brancos"},
    {395, 6, Numero, "Remessa, sequência"},
};
inline constexpr Registro kMulta{"Ailos 400 registro 5", kCamposMulta, 400};
static_assert(RegistroValido(kMulta));

// The trailer carries no totals, only the sequence number of the last line.
inline constexpr Campo kCamposTrailer[] = {
    {1, 1, Fixo, "tipo de registro", "9"},
    {2, 393, Brancos, "brancos"},
    {395, 6, Numero, "Remessa, sequência"},
};
inline constexpr Registro kTrailer{"Ailos 400 trailer", kCamposTrailer, 400};
static_assert(RegistroValido(kTrailer));

// Return: the header and the fields of detail type 7 the reader takes.
inline constexpr Campo kCamposRetornoHeader[] = {
    {1, 26, Livre, "identificação"},
    {27, 4, Livre, "agência"},
    {31, 1, Livre, "dígito da agência"},
    {32, 8, Livre, "conta"},
    {40, 1, Livre, "dígito da conta"},
    {41, 6, Livre, "código do cedente"},
    {47, 30, Livre, "nome da empresa"},
    {77, 3, Livre, "banco"},
    {80, 15, Livre, "nome do banco"},
    {95, 6, Livre, "data de gravação"},
    {101, 300, Livre, "resto"},
};
// Position 77 is read as a bank number of 3 and a name of 15, where the remittance header writes a
// single text of 18. Positions 41 to 46, zeros on the way out, are the cedente's code on the way
// back.
inline constexpr Registro kRetornoHeader{"Ailos 400 retorno header", kCamposRetornoHeader, 400};
static_assert(RegistroValido(kRetornoHeader));

// Company use (39), nosso número (64), carteira (107) and occurrence (109) sit where the
// remittance detail has them, but from 111 on the two differ. The occurrence date takes 111 here,
// the due date moves from 121 to 147 and the title amount from 127 to 153. The reason at 87 has
// two digits and is the code that the CNAB 400 reason tables are searched with.
inline constexpr Campo kCamposRetornoDetalhe[] = {
    {1, 1, Livre, "tipo de registro"},
    {2, 37, Livre, "empresa"},
    {39, 25, Livre, "uso da empresa"},
    {64, 17, Livre, "nosso número"},
    {81, 6, Livre, "uso do banco"},
    {87, 2, Livre, "motivo"},
    {89, 18, Livre, "uso do banco 2"},
    {107, 2, Livre, "carteira"},
    {109, 2, Livre, "ocorrência"},
    {111, 6, Livre, "data da ocorrência"},
    {117, 10, Livre, "número do documento"},
    {127, 20, Livre, "uso do banco 3"},
    {147, 6, Livre, "vencimento"},
    {153, 13, Livre, "valor do título"},
    {166, 10, Livre, "banco cobrador"},
    {176, 6, Livre, "data do crédito"},
    {182, 7, Livre, "tarifa de cobrança"},
    {189, 13, Livre, "outras despesas"},
    {202, 13, Livre, "uso do banco 4"},
    {215, 13, Livre, "IOF"},
    {228, 13, Livre, "abatimento"},
    {241, 13, Livre, "desconto"},
    {254, 13, Livre, "valor recebido"},
    {267, 13, Livre, "juros de mora"},
    {280, 13, Livre, "outros créditos"},
    {293, 13, Livre, "uso do banco 5"},
    {306, 13, Livre, "valor lançado"},
    {319, 82, Livre, "resto"},
};
// All the fields are Livre and none carries a literal, so the table itself does not tell a type 7
// line from another.
inline constexpr Registro kRetornoDetalhe{"Ailos 400 retorno registro 7", kCamposRetornoDetalhe, 400};
static_assert(RegistroValido(kRetornoDetalhe));

}  // namespace ailos400

}  // namespace boleto::detail
