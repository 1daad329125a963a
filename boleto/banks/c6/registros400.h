/*
 * Describes C6 lines as constant tables that a generic writer fills in, so a column is changed
 * here and not in the code that gathers the values. Each field gives its 1-based start, width,
 * kind and name, then a fixed text where it has one. Values are passed without names, in list
 * order, with fixed and blank fields taking none; adding, removing or moving a value field
 * therefore means changing the matching call too. The tables are checked during compilation.
 */
#pragma once
// C6 Bank CNAB 400 records as field lists: the header, the detail extended to
// 710 characters (payee, e-mail, second and third discounts, divergent
// payment) and the message record. The trailer is the common one. Banco
// Pefisa writes the same detail with its departures (banks/pefisa) and the
// same message record.
#include "boleto/detail/registro.h"

namespace boleto::detail {

namespace c6400 {

using enum TipoCampo;

// Five fields here take a value, in this order: company code, company name, recording date,
// account and file number. GerarRegistroHeader400 passes exactly those five, and the rest are
// filled from the table.
inline constexpr Campo kCamposHeader[] = {
    {1, 11, Fixo, "identificação do arquivo", "01REMESSA01"},
    {12, 8, Fixo, "serviço", "COBRANCA"},
    {20, 7, Brancos, "brancos"},
    {27, 12, Numero, "código da empresa"},
    {39, 8, Brancos, "brancos 2"},
    {47, 30, Texto, "nome da empresa"},
    {77, 3, Fixo, "banco", "336"},
    {80, 15, Brancos, "brancos 3"},
    {95, 6, Data6, "data de gravação"},
    {101, 8, Brancos, "brancos 4"},
    {109, 12, Numero, "conta"},
    {121, 266, Brancos, "brancos 5"},
    {387, 8, Numero, "Remessa, número do arquivo"},
    {395, 6, Fixo, "sequência", "000001"},
};
// The last field starts at 395 and is 6 wide, so it ends at column 400, the length given here.
inline constexpr Registro kHeader{"C6 400 header", kCamposHeader, 400};
// Evaluated by the compiler, so a list that RegistroValido refuses stops the build before a line
// can be written with it. When a width changes, the starts after it must move too: 12 plus 8 gives
// 20, where the next field begins.
static_assert(RegistroValido(kHeader));

// Fields past 400 are always given (blank-filled by the writer): the tail is
// part of every detail.
inline constexpr Campo kCamposDetalhe[] = {
    {1, 2, Fixo, "tipo de registro", "10"},
    {3, 1, Livre, "tipo de inscrição da empresa"},
    {4, 14, Livre, "inscrição da empresa"},
    {18, 12, Numero, "conta"},
    {30, 8, Brancos, "brancos"},
    {38, 25, Texto, "uso da empresa"},
    {63, 1, Fixo, "zero", "0"},
    {64, 10, Numero, "nosso número"},
    {74, 1, Livre, "dígito do nosso número"},
    {75, 8, Brancos, "brancos 2"},
    {83, 3, Livre, "banco da carteira 20"},
    {86, 21, Brancos, "brancos 3"},
    {107, 2, Numero, "carteira"},
    {109, 2, Livre, "ocorrência"},
    {111, 10, Texto, "número do documento"},
    {121, 6, Data6, "vencimento"},
    {127, 13, Valor, "valor do título"},
    {140, 8, Brancos, "brancos 4"},
    {148, 2, TextoDireita, "espécie"},
    {150, 1, Livre, "aceite"},
    {151, 6, Data6, "data de emissão"},
    {157, 4, Livre, "instruções"},
    {161, 13, Valor, "juros ao dia"},
    {174, 6, Livre, "desconto até"},
    {180, 13, Valor, "valor do desconto"},
    {193, 6, Data6, "data da multa"},
    {199, 7, Brancos, "brancos 5"},
    {206, 13, Valor, "abatimento"},
    {219, 2, Livre, "tipo de inscrição do pagador"},
    {221, 14, Livre, "inscrição do pagador"},
    {235, 40, Texto, "nome do pagador"},
    {275, 40, Texto, "endereço do pagador"},
    {315, 12, Texto, "bairro do pagador"},
    {327, 8, Numero, "CEP do pagador"},
    {335, 15, Texto, "cidade do pagador"},
    {350, 2, Texto, "UF do pagador"},
    {352, 30, Texto, "mensagem"},
    {382, 1, Livre, "código da multa"},
    {383, 2, Numero, "multa"},
    {385, 1, Brancos, "branco"},
    {386, 6, Data6, "data de mora"},
    {392, 2, Numero, "dias de protesto"},
    {394, 1, Brancos, "branco 2"},
    {395, 6, Numero, "Remessa, sequência"},
    {401, 2, Numero, "tipo de inscrição do beneficiário", nullptr, true},
    {403, 14, Livre, "inscrição do beneficiário", nullptr, true},
    {417, 40, Texto, "nome do beneficiário", nullptr, true},
    {457, 40, Texto, "endereço do beneficiário", nullptr, true},
    {497, 15, Texto, "cidade do beneficiário", nullptr, true},
    {512, 2, Texto, "UF do beneficiário", nullptr, true},
    {514, 8, Texto, "CEP do beneficiário", nullptr, true},
    {522, 120, Texto, "e-mail do pagador", nullptr, true},
    {642, 6, Livre, "data do desconto 2", nullptr, true},
    {648, 13, Livre, "valor do desconto 2", nullptr, true},
    {661, 6, Livre, "data do desconto 3", nullptr, true},
    {667, 13, Livre, "valor do desconto 3", nullptr, true},
    {680, 1, Livre, "tipo de pagamento", nullptr, true},
    {681, 1, Livre, "valor ou percentual", nullptr, true},
    {682, 13, Livre, "mínimo", nullptr, true},
    {695, 13, Livre, "máximo", nullptr, true},
    {708, 1, Livre, "branco 3", nullptr, true},
    {709, 2, Livre, "pagamentos parciais", nullptr, true},
};
// Two lengths are given because the record has a base part and a tail: the sequence number closes
// column 400, and the fields from 401 on, marked true, run to 710 (709 plus 2 columns).
inline constexpr Registro kDetalhe{"C6 400 registro 1", kCamposDetalhe, 400, 710};
// Covers the tail as well as the base columns, since both are in the one list.
static_assert(RegistroValido(kDetalhe));

// The four texts lie side by side, 80 columns each, starting at 2, 82, 162 and 242, and end at
// 321. The document number, due date and amount after them repeat the title's own, which ties this
// line to its detail.
inline constexpr Campo kCamposMensagens[] = {
    {1, 1, Fixo, "tipo de registro", "2"},
    {2, 80, Texto, "mensagem 1"},
    {82, 80, Texto, "mensagem 2"},
    {162, 80, Texto, "mensagem 3"},
    {242, 80, Texto, "mensagem 4"},
    {322, 44, Brancos, "brancos"},
    {366, 10, Texto, "número do documento"},
    {376, 6, Data6, "vencimento"},
    {382, 13, Valor, "valor do título"},
    {395, 6, Numero, "Remessa, sequência"},
};
// This record stops at 400 while the detail goes on to 710, so lines of one remittance differ in
// length.
inline constexpr Registro kMensagens{"C6 400 registro 2", kCamposMensagens, 400};
// A wrong start or width in the message list would shift the title data after it, hence the same
// check as for the other records.
static_assert(RegistroValido(kMensagens));

}  // namespace c6400

}  // namespace boleto::detail
