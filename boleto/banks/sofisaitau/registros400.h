/*
 * Compile-time tables describe the lines of a remittance column by column: each field gives its
 * first column, its width, its kind, a label and, where the content is constant, the text itself.
 * A Registro joins a field table to a name and a line length, and a static_assert checks it, so a
 * table that fails the check stops the build. The tables hold no title data; they fix only where
 * each value goes.
 */
#pragma once
// Sofisa (on Itaú) CNAB 400 records: the header (the common one with the
// transmission code), the detail with the NF-e key after column 400 (the
// bank's extended record, 444) and the message record.
#include "boleto/detail/cnab400registros.h"
#include "boleto/detail/registro.h"

namespace boleto::detail {

namespace sofisaitau400 {

using enum TipoCampo;

// The blanks run from 101 to 394 (101 + 294 = 395), which leaves the last six columns to the
// common header's fields.
inline constexpr Campo kCamposHeaderProprios[] = {
    {27, 20, Texto, "código de transmissão"},
    {101, 294, Brancos, "brancos"},
};
inline constexpr auto kCamposHeader = MV_DERIVAR_CAMPOS(cnab400::kCamposHeader, kCamposHeaderProprios);
inline constexpr Registro kHeader{"Sofisa Itaú 400 header", kCamposHeader, 400};
static_assert(RegistroValido(kHeader));

// Each field starts where the one before it ends: 74 + 13 = 87 for the nosso número, then 87 + 3 =
// 90. Changing a width therefore means moving all the later fields. The carteira and the bank are
// constants here, so no title can alter them.
inline constexpr Campo kCamposDetalhe[] = {
    {1, 1, Fixo, "tipo de registro", "1"},
    {2, 2, Livre, "tipo de inscrição"},
    {4, 14, Livre, "inscrição da empresa"},
    {18, 20, Texto, "código de transmissão"},
    {38, 25, Texto, "uso da empresa"},
    {63, 11, Zeros, "zeros"},
    {74, 13, Numero, "nosso número"},
    {87, 3, Brancos, "brancos"},
    {90, 1, Livre, "código da multa"},
    {91, 13, Numero, "multa"},
    {104, 2, Numero, "dias da multa"},
    {106, 2, Brancos, "brancos da multa"},
    {108, 1, Fixo, "carteira", "4"},
    {109, 2, Livre, "ocorrência"},
    {111, 10, Texto, "número do documento"},
    {121, 6, Data6, "vencimento"},
    {127, 13, Valor, "valor do título"},
    {140, 3, Fixo, "banco", "341"},
    {143, 5, Zeros, "agência cobradora"},
    {148, 2, TextoDireita, "espécie"},
    {150, 1, Fixo, "aceite", "N"},
    {151, 6, Data6, "data de emissão"},
    {157, 2, Numero, "instrução 1"},
    {159, 2, Numero, "instrução 2"},
    {161, 13, Valor, "juros de 1 dia"},
    {174, 6, Data6, "desconto até"},
    {180, 13, Valor, "valor do desconto"},
    {193, 13, Valor, "valor do IOF"},
    {206, 13, Valor, "abatimento"},
    {219, 2, Livre, "tipo de inscrição do pagador"},
    {221, 14, Livre, "inscrição do pagador"},
    {235, 40, Texto, "nome do pagador"},
    {275, 40, Texto, "logradouro do pagador"},
    {315, 12, Texto, "bairro do pagador"},
    {327, 8, Texto, "CEP do pagador"},
    {335, 15, Texto, "cidade do pagador"},
    {350, 2, Texto, "UF do pagador"},
    {352, 30, Texto, "sacador/avalista"},
    {382, 10, Brancos, "brancos"},
    {392, 2, Numero, "prazo de protesto"},
    {394, 1, Fixo, "moeda", "0"},
    {395, 6, Numero, "Remessa, sequência"},
    {401, 44, Livre, "chave da NF-e", nullptr, true},
};
// The two lengths are the line without and with the key: the last field starts at 401 and takes 44
// columns, so it ends at 444.
inline constexpr Registro kDetalhe{"Sofisa Itaú 400 registro 1", kCamposDetalhe, 400, 444};
static_assert(RegistroValido(kDetalhe));

// Five texts of 69 columns start at 3 and end at 347 (3 + 5 x 69 = 348), where the blanks take
// over.
inline constexpr Campo kCamposMensagens[] = {
    {1, 1, Fixo, "tipo de registro", "2"},
    {2, 1, Fixo, "zero", "0"},
    {3, 69, Texto, "mensagem 1"},
    {72, 69, Texto, "mensagem 2"},
    {141, 69, Texto, "mensagem 3"},
    {210, 69, Texto, "mensagem 4"},
    {279, 69, Texto, "mensagem 5"},
    {348, 47, Brancos, "brancos"},
    {395, 6, Numero, "Remessa, sequência"},
};
inline constexpr Registro kMensagens{"Sofisa Itaú 400 registro 2", kCamposMensagens, 400};
static_assert(RegistroValido(kMensagens));

}  // namespace sofisaitau400

}  // namespace boleto::detail
