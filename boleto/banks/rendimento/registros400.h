/*
 * Lays out the lines of a Rendimento CNAB 400 remittance as compile-time tables, one row per
 * field. Each table is wrapped in a Registro with a title and the length 400, and a static_assert
 * tests it in every build that includes this header. The rows follow one another by column without
 * gaps, so a changed width moves the start of every row after it. A Fixo row carries its own text,
 * while a Livre row leaves the text to the code that writes the line.
 */
#pragma once
// Banco Rendimento CNAB 400 records as field lists: header, type 1 with its
// 7-digit sequence, the "20" message record. The trailer is the common one.
#include "boleto/detail/registro.h"

namespace boleto::detail {

namespace rendimento400 {

using enum TipoCampo;

// A row gives the start column counted from 1, the width, the kind, the name and, for Fixo, the
// literal already padded to its width. Each start is the previous start plus its width: 27 + 14 =
// 41, and the last row ends at 395 + 6 - 1 = 400.
inline constexpr Campo kCamposHeader[] = {
    {1, 11, Fixo, "identificação do arquivo", "01REMESSA01"},
    {12, 15, Fixo, "serviço", "COBRANCA       "},
    {27, 14, Numero, "código da empresa"},
    {41, 6, Brancos, "brancos"},
    {47, 30, Texto, "nome da empresa"},
    {77, 3, Fixo, "banco", "633"},
    {80, 15, Fixo, "nome do banco", "RENDIMENTO     "},
    {95, 6, Data6, "data de gravação"},
    {101, 294, Brancos, "brancos 2"},
    {395, 6, Fixo, "sequência", "000001"},
};
inline constexpr Registro kHeader{"Rendimento 400 header", kCamposHeader, 400};
static_assert(RegistroValido(kHeader));

// The sequence fills columns 394 to 400, so the protest days have to end at 393. Fine days "01"
// and acceptance "N" are constants of the layout: no title can change them.
inline constexpr Campo kCamposDetalhe[] = {
    {1, 1, Fixo, "tipo de registro", "1"},
    {2, 2, Livre, "tipo de inscrição"},
    {4, 14, Livre, "inscrição da empresa"},
    {18, 14, Numero, "código da empresa"},
    {32, 31, Brancos, "brancos"},
    {63, 11, Zeros, "zeros"},
    {74, 16, Brancos, "brancos 2"},
    {90, 1, Livre, "código da multa"},
    {91, 13, Numero, "percentual de multa"},
    {104, 2, Fixo, "dias de multa", "01"},
    {106, 2, Brancos, "brancos 3"},
    {108, 1, Livre, "carteira"},
    {109, 2, Livre, "ocorrência"},
    {111, 9, Texto, "número do documento"},
    {120, 1, Brancos, "branco"},
    {121, 6, Data6, "vencimento"},
    {127, 13, Valor, "valor do título"},
    {140, 3, Fixo, "banco", "633"},
    {143, 5, Zeros, "agência cobradora"},
    {148, 2, Livre, "espécie"},
    {150, 1, Fixo, "aceite", "N"},
    {151, 6, Data6, "data de emissão"},
    {157, 4, Zeros, "instruções"},
    {161, 13, Valor, "juros de mora"},
    {174, 6, Data6, "desconto até"},
    {180, 13, Valor, "valor do desconto"},
    {193, 13, Valor, "IOF"},
    {206, 13, Valor, "abatimento"},
    {219, 2, Livre, "tipo de inscrição do pagador"},
    {221, 14, Livre, "inscrição do pagador"},
    {235, 40, Texto, "nome do pagador"},
    {275, 40, Texto, "endereço do pagador"},
    {315, 12, Texto, "bairro do pagador"},
    {327, 8, Numero, "CEP do pagador"},
    {335, 15, Texto, "cidade do pagador"},
    {350, 2, Texto, "UF do pagador"},
    {352, 30, Texto, "sacador/avalista"},
    {382, 10, Brancos, "brancos 4"},
    {392, 2, Numero, "dias de protesto"},
    {394, 7, Numero, "Remessa, sequência"},
};
inline constexpr Registro kDetalhe{"Rendimento 400 registro 1", kCamposDetalhe, 400};
static_assert(RegistroValido(kDetalhe));

// The sequence is six wide from 395 here, against seven from 394 in the detail, so the closing
// rows of the two tables are not interchangeable. The four texts fill columns 3 to 322.
inline constexpr Campo kCamposMensagens[] = {
    {1, 2, Fixo, "tipo de registro", "20"},
    {3, 80, Texto, "mensagem 2"},
    {83, 80, Texto, "mensagem 3"},
    {163, 80, Texto, "mensagem 4"},
    {243, 80, Texto, "mensagem 5"},
    {323, 72, Brancos, "brancos"},
    {395, 6, Numero, "Remessa, sequência"},
};
inline constexpr Registro kMensagens{"Rendimento 400 registro 2", kCamposMensagens, 400};
static_assert(RegistroValido(kMensagens));

}  // namespace rendimento400

}  // namespace boleto::detail
