/*
 * Describes the two HSBC 400-column lines as compile-time tables, so the column layout lives here
 * and the remittance code supplies plain values. GerarRegistroHeader400 and
 * GerarRegistroTransacao400 pass kHeader or kDetalhe to Escrever with a value list. That list
 * names no columns: its values follow the table order and skip the Fixo, Brancos and Zeros
 * entries, whose content is settled by the table. Adding, removing or moving an entry of another
 * kind therefore means changing the caller's list as well.
 */
#pragma once
// HSBC CNAB 400 records as field lists: header and detail (type 1); the
// trailer is the common one.
#include "boleto/detail/registro.h"

namespace boleto::detail {

namespace hsbc400 {

using enum TipoCampo;

// An entry gives the first column (counted from 1), the width, the kind and a name, plus the text
// when it is Fixo. Entries run on without gaps: 12 plus 15 is 27, where the next one starts.
inline constexpr Campo kCamposHeader[] = {
    {1, 11, Fixo, "identificação do arquivo", "01REMESSA01"},
    {12, 15, Fixo, "serviço", "COBRANCA       "},
    {27, 1, Fixo, "zero", "0"},
    {28, 4, Livre, "agência"},
    {32, 2, Fixo, "sub-conta", "55"},
    {34, 4, Livre, "agência da conta"},
    {38, 7, Livre, "conta"},
    {45, 2, Brancos, "brancos"},
    {47, 30, Texto, "nome da empresa"},
    {77, 3, Fixo, "banco", "399"},
    {80, 15, Fixo, "nome do banco", "HSBC           "},
    {95, 6, Data6, "data de gravação"},
    {101, 5, Fixo, "densidade", "01600"},
    {106, 3, Fixo, "unidade de densidade", "BPI"},
    {109, 2, Brancos, "brancos 2"},
    {111, 7, Fixo, "sigla do layout", "LANCV08"},
    {118, 277, Brancos, "brancos 3"},
    {395, 6, Fixo, "sequência", "000001"},
};
inline constexpr Registro kHeader{"HSBC 400 header", kCamposHeader, 400};
// A table that RegistroValido rejects stops the build, before it can shift columns in a file.
static_assert(RegistroValido(kHeader));

// Takes 36 values from the caller. The three discount groups, at 74, 91 and 174, are each a
// six-column date followed directly by an amount.
inline constexpr Campo kCamposDetalhe[] = {
    {1, 1, Fixo, "tipo de registro", "1"},
    {2, 2, Fixo, "tipo de inscrição", "02"},
    {4, 14, Livre, "inscrição da empresa"},
    {18, 1, Fixo, "zero", "0"},
    {19, 4, Livre, "agência"},
    {23, 2, Fixo, "sub-conta", "55"},
    {25, 4, Livre, "agência da conta"},
    {29, 7, Livre, "conta"},
    {36, 2, Brancos, "brancos"},
    {38, 25, Texto, "uso da empresa"},
    {63, 11, Numero, "nosso número"},
    {74, 6, Livre, "data do desconto"},
    {80, 11, Valor, "valor do desconto"},
    {91, 6, Livre, "data do segundo desconto"},
    {97, 11, Valor, "valor do segundo desconto"},
    {108, 1, Fixo, "carteira", "1"},
    {109, 2, Livre, "ocorrência"},
    {111, 10, Texto, "número do documento"},
    {121, 6, Data6, "vencimento"},
    {127, 13, Valor, "valor do título"},
    {140, 3, Fixo, "banco cobrador", "399"},
    {143, 5, Zeros, "agência cobradora"},
    {148, 2, Texto, "espécie"},
    {150, 1, Fixo, "aceite", "N"},
    {151, 6, Data6, "data de emissão"},
    {157, 2, Numero, "instrução 1"},
    {159, 2, Numero, "instrução 2"},
    {161, 13, Numero, "juros de mora"},
    {174, 6, Livre, "desconto até"},
    {180, 13, Valor, "valor do terceiro desconto"},
    {193, 13, Valor, "valor do IOF"},
    {206, 13, Livre, "abatimento ou multa"},
    {219, 2, Livre, "tipo de inscrição do pagador"},
    {221, 14, Livre, "inscrição do pagador"},
    {235, 40, Texto, "nome do pagador"},
    {275, 38, Texto, "endereço do pagador"},
    {313, 2, Brancos, "brancos 2"},
    {315, 12, Texto, "bairro do pagador"},
    {327, 5, Livre, "CEP do pagador"},
    {332, 3, Livre, "sufixo do CEP do pagador"},
    {335, 15, Texto, "cidade do pagador"},
    {350, 2, Texto, "UF do pagador"},
    {352, 39, Texto, "sacador/avalista"},
    {391, 1, Livre, "tipo de bloqueto"},
    {392, 2, Livre, "prazo de protesto"},
    {394, 1, Fixo, "moeda", "9"},
    {395, 6, Numero, "Remessa, sequência"},
};
inline constexpr Registro kDetalhe{"HSBC 400 registro 1", kCamposDetalhe, 400};
static_assert(RegistroValido(kDetalhe));

}  // namespace hsbc400

}  // namespace boleto::detail
