/*
 * Compile-time tables give the position, width and kind of every field in the lines that the
 * remittance writer produces. Escrever receives a table and a list of values: constant, blank and
 * zero fields come from the table, and the remaining ones take the values in order. Adding,
 * removing or moving such a field therefore requires the same change in the writer's value list.
 * Each record passes a static_assert, so a table that fails the check does not compile.
 */
#pragma once
// Sofisa on Santander CNAB 400 records: the header (637), the detail with the
// NF-e key after column 400 (the bank's extended record, 444) and the message
// record; the trailer is the common one.
#include "boleto/detail/registro.h"

namespace boleto::detail {

namespace sofisasantander400 {

using enum TipoCampo;

// Only the transmission code, the company name and the date come from the caller. Constants are
// typed at full width: COBRANCA and seven spaces fill 15 columns. The fixed sequence makes this
// the first line of the file.
inline constexpr Campo kCamposHeader[] = {
    {1, 11, Fixo, "identificação do arquivo", "01REMESSA01"},
    {12, 15, Fixo, "serviço", "COBRANCA       "},
    {27, 20, Texto, "código de transmissão"},
    {47, 30, Texto, "nome da empresa"},
    {77, 3, Fixo, "banco", "637"},
    {80, 15, Fixo, "nome do banco", "BANCO SOFISA SA"},
    {95, 6, Data6, "data de gravação"},
    {101, 294, Brancos, "brancos"},
    {395, 6, Fixo, "sequência", "000001"},
};
inline constexpr Registro kHeader{"Sofisa Santander 400 header", kCamposHeader, 400};
static_assert(RegistroValido(kHeader));

// The nosso número and its digit are separate fields, 74 to 85 and 86. The fine and the daily
// interest are Numero, so the writer must pass them already scaled to whole numbers. The discount
// date is Livre, because the writer sends ready text, either ddmmyy or six zeros. The payer's name
// stops at 30 columns and blanks fill the next 10.
inline constexpr Campo kCamposDetalhe[] = {
    {1, 1, Fixo, "tipo de registro", "1"},
    {2, 2, Livre, "tipo de inscrição"},
    {4, 14, Livre, "inscrição da empresa"},
    {18, 20, Texto, "código de transmissão"},
    {38, 25, Texto, "uso da empresa"},
    {63, 11, Zeros, "zeros"},
    {74, 12, Numero, "nosso número"},
    {86, 1, Livre, "dígito do nosso número"},
    {87, 3, Brancos, "brancos"},
    {90, 1, Livre, "código da multa"},
    {91, 13, Numero, "multa"},
    {104, 2, Numero, "dias da multa"},
    {106, 2, Brancos, "brancos da multa"},
    {108, 1, Numero, "carteira"},
    {109, 2, Livre, "ocorrência"},
    {111, 10, Texto, "número do documento"},
    {121, 6, Data6, "vencimento"},
    {127, 13, Valor, "valor do título"},
    {140, 3, Fixo, "banco", "033"},
    {143, 5, Livre, "agência cobradora"},
    {148, 2, TextoDireita, "espécie"},
    {150, 1, Fixo, "aceite", "N"},
    {151, 6, Data6, "data de emissão"},
    {157, 2, Numero, "instrução 1"},
    {159, 2, Numero, "instrução 2"},
    {161, 13, Numero, "juros de 1 dia"},
    {174, 6, Livre, "desconto até"},
    {180, 13, Valor, "valor do desconto"},
    {193, 13, Valor, "valor do IOF"},
    {206, 13, Valor, "abatimento"},
    {219, 2, Livre, "tipo de inscrição do pagador"},
    {221, 14, Livre, "inscrição do pagador"},
    {235, 30, Texto, "nome do pagador"},
    {265, 10, Brancos, "brancos do nome"},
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
// Without the key the line has 400 columns; with it, 44 more from column 401 make 444.
inline constexpr Registro kDetalhe{"Sofisa Santander 400 registro 1", kCamposDetalhe, 400, 444};
static_assert(RegistroValido(kDetalhe));

// The five texts take 69 columns each, from 3 to 347. The writer always passes all five, empty
// where the title has fewer, and then the line's sequence number.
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
inline constexpr Registro kMensagens{"Sofisa Santander 400 registro 2", kCamposMensagens, 400};
static_assert(RegistroValido(kMensagens));

}  // namespace sofisasantander400

}  // namespace boleto::detail
