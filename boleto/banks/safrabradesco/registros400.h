/*
 * Describes each 400-character line as a table of start column, width, kind and name, and wraps
 * every table in a Registro whose shape is tested at compile time. The remittance writer hands its
 * values to the header, detail and trailer tables in row order, leaving out the rows of kind Fixo,
 * Brancos and Zeros. The return reader goes the other way and looks up columns by row name in the
 * two return tables. Row order therefore matters to the writer, and row names to the reader.
 */
#pragma once
// Safra-Bradesco CNAB 400 records as field lists: Safra's header, detail and
// trailer for titles collected on Bradesco's bar code.
#include "boleto/detail/registro.h"

namespace boleto::detail {

namespace safrabradesco400 {

using enum TipoCampo;

// Columns count from 1, and each row starts where the one before it ends: 1 + 19 = 20, 20 + 7 =
// 27, up to 395 + 6 - 1 = 400. The writer supplies four values: company code, company name, date
// and file number. The sequence is fixed at 000001 because the header is the first line of the
// file.
inline constexpr Campo kCamposHeader[] = {
    {1, 19, Fixo, "identificação do arquivo", "01REMESSA01COBRANCA"},
    {20, 7, Brancos, "brancos"},
    {27, 14, Livre, "código da empresa"},
    {41, 6, Brancos, "brancos"},
    {47, 30, Texto, "nome da empresa"},
    {77, 3, Fixo, "banco", "422"},
    {80, 11, Fixo, "nome do banco", "BANCO SAFRA"},
    {91, 4, Brancos, "brancos"},
    {95, 6, Data6, "data de gravação"},
    {101, 291, Brancos, "brancos"},
    {392, 3, Numero, "Remessa, número do arquivo"},
    {395, 6, Fixo, "sequência", "000001"},
};
inline constexpr Registro kHeader{"Safra-Bradesco 400 header", kCamposHeader, 400};
// A width changed without moving the rows after it is meant to stop here, in the build, and not in
// a file already sent.
static_assert(RegistroValido(kHeader));

// Takes 33 values from GerarRegistroTransacao400, matched by position and not by name. Adding,
// removing or reordering a row that is not Fixo, Brancos or Zeros needs the same change in that
// list. Both banks appear: 237 as the collecting bank at column 140 and 422 as the issuing bank at
// 389.
inline constexpr Campo kCamposDetalhe[] = {
    {1, 1, Fixo, "tipo de registro", "1"},
    {2, 2, Livre, "tipo de inscrição da empresa"},
    {4, 14, Livre, "inscrição da empresa"},
    {18, 14, Livre, "código da empresa"},
    {32, 6, Brancos, "brancos"},
    {38, 25, Brancos, "uso da empresa"},
    {63, 9, Numero, "nosso número"},
    {72, 30, Brancos, "brancos"},
    {102, 1, Fixo, "código de IOF", "0"},
    {103, 2, Fixo, "moeda", "00"},
    {105, 1, Brancos, "branco"},
    {106, 2, Numero, "dias de protesto"},
    {108, 1, Livre, "carteira"},
    {109, 2, Livre, "ocorrência"},
    {111, 10, Texto, "seu número"},
    {121, 6, Data6, "vencimento"},
    {127, 13, Valor, "valor do título"},
    {140, 3, Fixo, "banco cobrador", "237"},
    {143, 5, Livre, "agência cobradora"},
    {148, 2, Livre, "espécie"},
    {150, 1, Livre, "aceite"},
    {151, 6, Data6, "data de emissão"},
    {157, 2, Numero, "instrução 1"},
    {159, 2, Numero, "instrução 2"},
    {161, 13, Valor, "juros de mora"},
    {174, 6, Data6, "desconto até"},
    {180, 13, Valor, "valor do desconto"},
    {193, 13, Zeros, "zeros"},
    {206, 6, Data6, "data da multa"},
    {212, 4, Valor, "percentual de multa"},
    {216, 3, Valor, "abatimento"},
    {219, 2, Livre, "tipo de inscrição do pagador"},
    {221, 14, Livre, "inscrição do pagador"},
    {235, 40, Texto, "nome do pagador"},
    {275, 40, Texto, "endereço do pagador"},
    {315, 10, Texto, "bairro do pagador"},
    {325, 2, Brancos, "brancos"},
    {327, 8, Livre, "CEP do pagador"},
    {335, 15, Texto, "cidade do pagador"},
    {350, 2, Texto, "UF do pagador"},
    {352, 30, Texto, "sacador/avalista"},
    {382, 7, Brancos, "brancos"},
    {389, 3, Fixo, "banco emitente", "422"},
    {392, 3, Numero, "Remessa, número do arquivo"},
    {395, 6, Numero, "Remessa, sequência"},
};
inline constexpr Registro kDetalhe{"Safra-Bradesco 400 registro 1", kCamposDetalhe, 400};
static_assert(RegistroValido(kDetalhe));

// The count, total and file number come from the state the writer gathered since the header. The
// total is 15 wide against 13 for a single title, which leaves room for the sum.
inline constexpr Campo kCamposTrailer[] = {
    {1, 1, Fixo, "tipo de registro", "9"},
    {2, 367, Brancos, "brancos"},
    {369, 8, Numero, "Remessa, quantidade de títulos"},
    {377, 15, Valor, "Remessa, valor dos títulos"},
    {392, 3, Numero, "Remessa, número do arquivo"},
    {395, 6, Numero, "Remessa, sequência"},
};
inline constexpr Registro kTrailer{"Safra-Bradesco 400 trailer", kCamposTrailer, 400};
static_assert(RegistroValido(kTrailer));

// The return header and detail, as the reader takes them.
inline constexpr Campo kCamposRetornoHeader[] = {
    {1, 26, Texto, "identificação"},
    {27, 14, Texto, "código da empresa"},
    {41, 6, Brancos, "brancos"},
    {47, 30, Texto, "nome da empresa"},
    {77, 3, Numero, "número do banco"},
    {80, 15, Texto, "nome do banco"},
    {95, 6, Data6, "data de gravação"},
    {101, 291, Brancos, "brancos"},
    {392, 3, Numero, "número do arquivo"},
    {395, 6, Numero, "sequência"},
};
// The reader takes the bank number, company code, company name, file number and date from here.
// Renaming one of those rows means changing the matching Pos call.
inline constexpr Registro kRetornoHeader{"Safra-Bradesco 400 header de retorno", kCamposRetornoHeader, 400};
static_assert(RegistroValido(kRetornoHeader));

// Columns differ from the detail that is sent: the due date is at 147 here and at 121 there, so
// the two tables cannot stand in for each other. The numbered names, such as "uso do banco 2",
// keep each row's name distinct for a lookup by name.
inline constexpr Campo kCamposRetornoDetalhe[] = {
    {1, 1, Fixo, "tipo de registro", "1"},
    {2, 2, Numero, "tipo de inscrição da empresa"},
    {4, 14, Texto, "inscrição da empresa"},
    {18, 20, Texto, "uso do banco"},
    {38, 25, Texto, "uso da empresa"},
    {63, 9, Numero, "nosso número"},
    {72, 33, Texto, "uso do banco 2"},
    {105, 3, Numero, "motivo"},
    {108, 1, Numero, "carteira"},
    {109, 2, Numero, "ocorrência"},
    {111, 6, Data6, "data da ocorrência"},
    {117, 10, Texto, "número do documento"},
    {127, 20, Texto, "uso do banco 3"},
    {147, 6, Data6, "vencimento"},
    {153, 13, Valor, "valor do documento"},
    {166, 10, Texto, "banco e agência cobradores"},
    {176, 13, Valor, "despesas de cobrança"},
    {189, 13, Valor, "outras despesas"},
    {202, 13, Texto, "uso do banco 4"},
    {215, 13, Valor, "IOF"},
    {228, 13, Valor, "abatimento"},
    {241, 13, Valor, "desconto"},
    {254, 13, Valor, "valor pago"},
    {267, 13, Valor, "juros de mora"},
    {280, 13, Valor, "outros créditos"},
    {293, 3, Texto, "uso do banco 5"},
    {296, 6, Data6, "data do crédito"},
    {302, 93, Texto, "uso do banco 6"},
    {395, 6, Numero, "sequência"},
};
inline constexpr Registro kRetornoDetalhe{"Safra-Bradesco 400 registro 1 de retorno", kCamposRetornoDetalhe, 400};
static_assert(RegistroValido(kRetornoDetalhe));

}  // namespace safrabradesco400

}  // namespace boleto::detail
