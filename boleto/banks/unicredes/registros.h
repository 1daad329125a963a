/*
 * Describes each record as rows of first column (counted from 1), width, kind and label, with the
 * literal as a fifth value on Fixo rows. The writers of TOrviBancoUnicredES pass a Registro and a
 * list of values to Escrever. Fixo, Brancos and Zeros rows take no value, and the others are
 * matched by order, not by label. A row added, removed or moved here therefore needs the same
 * change in the writer's list. The static_assert after each record checks the table at compile
 * time, but cannot see that list.
 */
#pragma once
// Unicred ES (136) records as field lists: CNAB 240 file and batch headers,
// segment P (a departure from Unicred RS's: the pledged flag at 108) and the
// CNAB 400 detail.
#include "boleto/banks/unicredrs/registros.h"
#include "boleto/detail/registro.h"

namespace boleto::detail {

namespace unicredes240 {

using enum TipoCampo;

// Each row starts where the one before ends, and the last closes at 192 + 49 - 1 = 240. Livre rows
// get text the writer has already brought to width, such as the agency padded to 5.
inline constexpr Campo kCamposHeaderArquivo[] = {
    {1, 3, Numero, "Remessa, número do banco"},
    {4, 4, Fixo, "lote", "0000"},
    {8, 1, Fixo, "tipo de registro", "0"},
    {9, 9, Brancos, "brancos"},
    {18, 1, Livre, "tipo de inscrição"},
    {19, 14, Livre, "inscrição da empresa"},
    {33, 20, Brancos, "convênio"},
    {53, 5, Livre, "agência"},
    {58, 1, Livre, "dígito da agência"},
    {59, 14, Livre, "código do beneficiário"},
    {73, 30, Texto, "nome da empresa"},
    {103, 30, Texto, "nome do banco"},
    {133, 10, Brancos, "brancos 2"},
    {143, 1, Fixo, "remessa", "1"},
    {144, 8, Data8, "data de geração"},
    {152, 6, Livre, "hora de geração"},
    {158, 6, Numero, "Remessa, número do arquivo"},
    {164, 3, Numero, "Remessa, versão do layout do arquivo"},
    {167, 5, Livre, "densidade"},
    {172, 3, Fixo, "zeros", "000"},
    {175, 17, Fixo, "uso do banco", "REMESSA-PRODUCAO "},
    {192, 49, Brancos, "brancos 3"},
};
inline constexpr Registro kHeaderArquivo{"Unicred ES 240 header do arquivo", kCamposHeaderArquivo, 240};
static_assert(RegistroValido(kHeaderArquivo));

// Not the file header's columns: the company's registration has 15 positions here against 14
// there, so the agency starts at 54 and not 53.
inline constexpr Campo kCamposHeaderLote[] = {
    {1, 3, Numero, "Remessa, número do banco"},
    {4, 4, Fixo, "lote", "0001"},
    {8, 1, Fixo, "tipo de registro", "1"},
    {9, 1, Fixo, "operação", "R"},
    {10, 2, Fixo, "serviço", "01"},
    {12, 2, Brancos, "brancos"},
    {14, 3, Numero, "Remessa, versão do layout do lote"},
    {17, 1, Brancos, "branco"},
    {18, 1, Livre, "tipo de inscrição"},
    {19, 15, Livre, "inscrição da empresa"},
    {34, 20, Brancos, "convênio"},
    {54, 5, Livre, "agência"},
    {59, 1, Livre, "dígito da agência"},
    {60, 13, Livre, "conta"},
    {73, 1, Livre, "dígito da conta"},
    {74, 30, Texto, "nome da empresa"},
    {104, 80, Brancos, "mensagens"},
    {184, 8, Numero, "Remessa, número do arquivo"},
    {192, 8, Data8, "data de gravação"},
    {200, 10, Fixo, "data do crédito", "0000000000"},
    {210, 31, Brancos, "brancos 2"},
};
inline constexpr Registro kHeaderLote{"Unicred ES 240 header do lote", kCamposHeaderLote, 240};
static_assert(RegistroValido(kHeaderLote));

// Both rows are Livre because the writer hands over finished text: one character for the flag, two
// digits for the days. The second also carries negativation days.
inline constexpr Campo kSegmentoPDifere[] = {
    {108, 1, Livre, "caucionada"},
    {222, 2, Livre, "dias de protesto"},
};
// Built from Unicred RS's table, so a row changed there reaches this record as well and may put
// the value list in GerarRegistroTransacao240 out of step.
inline constexpr auto kCamposSegmentoP = MV_DERIVAR_CAMPOS(unicredrs240::kCamposSegmentoP, kSegmentoPDifere);
inline constexpr Registro kSegmentoP{"Unicred ES 240 segmento P", kCamposSegmentoP, 240};
static_assert(RegistroValido(kSegmentoP));

}  // namespace unicredes240

namespace unicredes400 {

using enum TipoCampo;

// The amount at 95 depends on the code at 94: money for code 1, a percentage with two decimals for
// code 2. The title's SeuNumero fills two rows, 25 wide at 38 and 10 wide at 111. Interest at 161
// is a Numero row and gets cents already converted, while the title's value at 127 is a Valor row
// and gets the amount itself. The rebate at 206 is finished text of 13 digits.
inline constexpr Campo kCamposDetalhe[] = {
    {1, 1, Fixo, "tipo de registro", "1"},
    {2, 5, Numero, "agência"},
    {7, 1, Texto, "dígito da agência"},
    {8, 12, Numero, "conta"},
    {20, 1, Texto, "dígito da conta"},
    {21, 1, Fixo, "zero", "0"},
    {22, 3, Numero, "carteira"},
    {25, 13, Zeros, "zeros"},
    {38, 25, Texto, "uso da empresa"},
    {63, 3, Fixo, "banco", "136"},
    {66, 2, Fixo, "zeros 2", "00"},
    {68, 25, Brancos, "brancos"},
    {93, 1, Fixo, "zero 2", "0"},
    {94, 1, Livre, "código da multa"},
    {95, 10, Numero, "valor da multa"},
    {105, 1, Livre, "código de juros"},
    {106, 1, Fixo, "título", "N"},
    {107, 1, Livre, "caucionada"},
    {108, 1, Brancos, "branco"},
    {109, 2, Livre, "ocorrência"},
    {111, 10, Texto, "seu número"},
    {121, 6, Data6, "vencimento"},
    {127, 13, Valor, "valor do título"},
    {140, 10, Zeros, "zeros 3"},
    {150, 1, Livre, "código de desconto"},
    {151, 6, Data6, "data de emissão"},
    {157, 1, Fixo, "zero 3", "0"},
    {158, 1, Livre, "código de protesto"},
    {159, 2, Livre, "dias de protesto"},
    {161, 13, Numero, "juros de mora"},
    {174, 6, Livre, "desconto até"},
    {180, 13, Valor, "desconto por dia"},
    {193, 11, Numero, "nosso número e dígito"},
    {204, 2, Fixo, "zeros 4", "00"},
    {206, 13, Livre, "abatimento"},
    {219, 2, Livre, "tipo de inscrição do pagador"},
    {221, 14, Livre, "inscrição do pagador"},
    {235, 40, Texto, "nome do pagador"},
    {275, 40, Texto, "endereço do pagador"},
    {315, 12, Texto, "bairro do pagador"},
    {327, 8, Texto, "CEP do pagador"},
    {335, 20, Texto, "cidade do pagador"},
    {355, 2, Texto, "UF do pagador"},
    {357, 38, Brancos, "brancos 2"},
    {395, 6, Numero, "Remessa, sequência"},
};
inline constexpr Registro kDetalhe{"Unicred ES 400 registro 1", kCamposDetalhe, 400};
static_assert(RegistroValido(kDetalhe));

}  // namespace unicredes400

}  // namespace boleto::detail
