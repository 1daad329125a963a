/*
 * Describes the three BICBANCO line types as compile-time tables, each entry giving start column,
 * width, kind, label and, for Fixo, the text itself. The writer in remessa400.cpp supplies one
 * value for each entry that is neither Fixo nor Brancos, in table order, so a table and its value
 * list have to change together. Each table is wrapped in a Registro of 400 columns, and a
 * static_assert turns a layout that RegistroValido rejects into a build error.
 */
#pragma once
// BICBANCO CNAB 400 records as field lists: header, detail records 1 and 2
// (the same payee block, 400 characters each); the trailer is the common one.
#include "boleto/detail/registro.h"

namespace boleto::detail {

namespace bic400 {

using enum TipoCampo;

// Columns follow each other without a gap: start plus width gives the next start, down to 395 + 6
// = 401, one past the end. Five values are supplied: transmission code, modality, company name,
// date and remittance number. The sequence is fixed at 000001, so this has to be the first line.
inline constexpr Campo kCamposHeader[] = {
    {1, 11, Fixo, "identificação do arquivo", "01REMESSA02"},
    {12, 15, Fixo, "serviço", "COBRANCA       "},
    {27, 10, Livre, "código de transmissão"},
    {37, 7, Brancos, "brancos"},
    {44, 3, Livre, "modalidade"},
    {47, 30, Texto, "nome da empresa"},
    {77, 3, Fixo, "número do banco", "320"},
    {80, 15, Fixo, "nome do banco", "BICBANCO       "},
    {95, 6, Data6, "data de gravação"},
    {101, 5, Fixo, "densidade", "01600"},
    {106, 3, Fixo, "unidade de densidade", "BPI"},
    {109, 7, Numero, "Remessa, número da remessa"},
    {116, 279, Brancos, "brancos 2"},
    {395, 6, Fixo, "sequência", "000001"},
};
inline constexpr Registro kHeader{"Bic 400 header", kCamposHeader, 400};
static_assert(RegistroValido(kHeader));

// Takes thirty values. The fine shares the Valor kind with the amounts, although the writer passes
// a percentage there, and its date is one day after the due date.
inline constexpr Campo kCamposDetalhe1[] = {
    {1, 1, Fixo, "tipo de registro", "1"},
    {2, 2, Livre, "tipo de inscrição"},
    {4, 15, Livre, "inscrição"},
    {19, 9, Livre, "código de transmissão"},
    {28, 34, Brancos, "brancos"},
    {62, 1, Fixo, "zero", "0"},
    {63, 7, Livre, "nosso número"},
    {70, 37, Brancos, "brancos 2"},
    {107, 2, Livre, "carteira"},
    {109, 2, Numero, "ocorrência"},
    {111, 10, Texto, "seu número"},
    {121, 6, Data6, "vencimento"},
    {127, 13, Valor, "valor do título"},
    {140, 3, Fixo, "banco cobrador", "320"},
    {143, 5, Fixo, "agência cobradora", "00900"},
    {148, 2, Livre, "espécie"},
    {150, 1, Fixo, "aceite", "N"},
    {151, 6, Data6, "data de emissão"},
    {157, 4, Numero, "instruções"},
    {161, 13, Valor, "juros de mora"},
    {174, 6, Data6, "desconto até"},
    {180, 13, Valor, "valor do desconto"},
    {193, 13, Valor, "IOF"},
    {206, 13, Valor, "abatimento"},
    {219, 2, Numero, "tipo de inscrição do pagador"},
    {221, 15, Livre, "inscrição do pagador"},
    {236, 40, Texto, "nome do pagador"},
    {276, 40, Texto, "endereço do pagador"},
    {316, 12, Texto, "bairro do pagador"},
    {328, 8, Numero, "CEP do pagador"},
    {336, 15, Texto, "cidade do pagador"},
    {351, 2, Texto, "UF do pagador"},
    {353, 1, Livre, "código da multa"},
    {354, 6, Data6, "data da multa"},
    {360, 13, Valor, "multa"},
    {373, 19, Brancos, "brancos 3"},
    {392, 2, Livre, "dias de protesto"},
    {394, 1, Fixo, "moeda", "9"},
    {395, 6, Numero, "Remessa, sequência"},
};
inline constexpr Registro kDetalhe1{"Bic 400 registro 1", kCamposDetalhe1, 400};
static_assert(RegistroValido(kDetalhe1));

// Columns 1 to 106 repeat record 1 except for the leading "2", so a change to the payee block
// belongs in both tables. Takes eight values.
inline constexpr Campo kCamposDetalhe2[] = {
    {1, 1, Fixo, "tipo de registro", "2"},
    {2, 2, Livre, "tipo de inscrição"},
    {4, 15, Livre, "inscrição"},
    {19, 9, Livre, "código de transmissão"},
    {28, 34, Brancos, "brancos"},
    {62, 1, Fixo, "zero", "0"},
    {63, 7, Livre, "nosso número"},
    {70, 37, Brancos, "brancos 2"},
    {107, 40, Texto, "nome do pagador"},
    {147, 2, Livre, "tipo de inscrição do avalista"},
    {149, 15, Livre, "inscrição do avalista"},
    {164, 231, Brancos, "brancos 3"},
    {395, 6, Numero, "Remessa, sequência"},
};
inline constexpr Registro kDetalhe2{"Bic 400 registro 2", kCamposDetalhe2, 400};
static_assert(RegistroValido(kDetalhe2));

}  // namespace bic400

}  // namespace boleto::detail
