/*
 * Describes the three 400-column records as constant field tables checked during the build. The
 * header is derived from the common CNAB 400 one by laying a few rows over it, while the detail
 * and message records are written out in full. These two keep the inscription, modality, nosso
 * número and occurrence in the same columns, so a message record can be matched with its title,
 * and both end with the sequence at 395.
 */
#pragma once
// Caixa CNAB 400 records as field lists: header (the common one with the
// agency and payee code in place of the company code), detail (type 1) and
// message record (type 2).
#include "boleto/detail/cnab400registros.h"
#include "boleto/detail/registro.h"

namespace boleto::detail {

namespace caixa400 {

using enum TipoCampo;

// Only the columns that differ are listed: 27 to 46, 101 to 103 and 104 to 394. The others, among
// them the last six, have to come from the common table.
inline constexpr Campo kCamposHeaderProprios[] = {
    {27, 4, Livre, "agência"},
    {31, 7, Texto, "código do beneficiário"},
    {38, 9, Brancos, "brancos"},
    {101, 3, Livre, "versão do layout"},
    {104, 286, Brancos, "brancos"},
    {390, 5, Numero, "Remessa, número do arquivo"},
};
// A change to the common header reaches this record too; the static_assert below checks the
// combined result, not just the rows above.
inline constexpr auto kCamposHeader = MV_DERIVAR_CAMPOS(cnab400::kCamposHeader, kCamposHeaderProprios);
inline constexpr Registro kHeader{"Caixa 400 header", kCamposHeader, 400};
static_assert(RegistroValido(kHeader));

// Agency and payee code share one 10-column field at 18, while the message record gives them 4 and
// 7 columns, so the two need separate formatting. Dates have 6 columns here against 8 in CNAB 240.
// The fine at 358 is a 10-column Numero, unlike the 13-column Valor amounts.
inline constexpr Campo kCamposDetalhe[] = {
    {1, 1, Fixo, "tipo de registro", "1"},
    {2, 2, Livre, "tipo de inscrição"},
    {4, 14, Livre, "inscrição"},
    {18, 10, Livre, "agência e beneficiário"},
    {28, 2, Livre, "emissão e distribuição"},
    {30, 2, Zeros, "comissão de permanência"},
    {32, 25, Texto, "uso da empresa"},
    {57, 2, Livre, "modalidade"},
    {59, 15, Numero, "nosso número"},
    {74, 3, Brancos, "brancos"},
    {77, 1, Livre, "código de juros"},
    {78, 6, Livre, "data de juros"},
    {84, 1, Livre, "código de desconto"},
    {85, 22, Brancos, "brancos do desconto"},
    {107, 2, Fixo, "carteira", "01"},
    {109, 2, Livre, "ocorrência"},
    {111, 10, Texto, "número do documento"},
    {121, 6, Data6, "vencimento"},
    {127, 13, Valor, "valor do título"},
    {140, 3, Fixo, "banco", "104"},
    {143, 5, Zeros, "agência cobradora"},
    {148, 2, Livre, "espécie"},
    {150, 1, Livre, "aceite"},
    {151, 6, Data6, "data de emissão"},
    {157, 2, Numero, "instrução 1"},
    {159, 2, Numero, "instrução 2"},
    {161, 13, Valor, "juros de mora"},
    {174, 6, Livre, "data do desconto"},
    {180, 13, Valor, "valor do desconto"},
    {193, 13, Valor, "valor do IOF"},
    {206, 13, Valor, "abatimento"},
    {219, 2, Livre, "tipo de inscrição do pagador"},
    {221, 14, Livre, "inscrição do pagador"},
    {235, 40, Texto, "nome do pagador"},
    {275, 40, Texto, "endereço do pagador"},
    {315, 12, Texto, "bairro do pagador"},
    {327, 8, Numero, "CEP do pagador"},
    {335, 15, Texto, "cidade do pagador"},
    {350, 2, Texto, "UF do pagador"},
    {352, 6, Livre, "data da multa"},
    {358, 10, Numero, "valor da multa"},
    {368, 22, Texto, "sacador/avalista"},
    {390, 2, Numero, "instrução 3"},
    {392, 2, Numero, "prazo"},
    {394, 1, Fixo, "moeda", "1"},
    {395, 6, Numero, "Remessa, sequência"},
};
inline constexpr Registro kDetalhe{"Caixa 400 registro 1", kCamposDetalhe, 400};
static_assert(RegistroValido(kDetalhe));

// The six messages form one 240-column text, 40 columns each, from 143 to 382. A shorter message
// must be padded to 40 before joining, or the following ones slide to the left.
inline constexpr Campo kCamposMensagens[] = {
    {1, 1, Fixo, "tipo de registro", "2"},
    {2, 2, Livre, "tipo de inscrição"},
    {4, 14, Livre, "inscrição"},
    {18, 4, Livre, "agência"},
    {22, 7, Texto, "código do beneficiário"},
    {29, 28, Brancos, "brancos"},
    {57, 2, Livre, "modalidade"},
    {59, 15, Numero, "nosso número"},
    {74, 33, Brancos, "brancos do nosso número"},
    {107, 2, Fixo, "carteira", "01"},
    {109, 2, Livre, "ocorrência"},
    {111, 29, Brancos, "brancos da ocorrência"},
    {140, 3, Fixo, "banco", "104"},
    {143, 240, Texto, "mensagens 1 a 6"},
    {383, 12, Brancos, "brancos finais"},
    {395, 6, Numero, "Remessa, sequência"},
};
inline constexpr Registro kMensagens{"Caixa 400 registro 2", kCamposMensagens, 400};
static_assert(RegistroValido(kMensagens));

}  // namespace caixa400

}  // namespace boleto::detail
