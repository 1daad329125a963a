/*
 * Describes each record as a compile-time list of fields, each with a one-based start, a width, a
 * fill type, a label and, for fixed fields, the text itself. A Registro joins such a list to a
 * name and the length of 400, and a static_assert checks it during the build. The header is
 * derived from the common CNAB 400 list, while the detail is written out in full.
 */
#pragma once
// Banco Industrial do Brasil CNAB 400 records: the header (the common one
// with its departures) and the detail. The guarantor (type 5) and NF-e
// (type 4) records are Banco Fibra's lists; the trailer is the common one.
#include "boleto/detail/cnab400registros.h"
#include "boleto/detail/registro.h"

namespace boleto::detail {

namespace industrial400 {

using enum TipoCampo;

// Only the stretches that differ from the common header; the rest comes from
// cnab400::kCamposHeader through the derivation below.
inline constexpr Campo kHeaderDifere[] = {
    {27, 20, Texto, "código da empresa"},
    {77, 3, Fixo, "banco", "604"},
    {80, 15, Fixo, "nome do banco", "BCO INDUSTRIAL "},
    {101, 294, Brancos, "brancos"},
};
inline constexpr auto kCamposHeader = MV_DERIVAR_CAMPOS(cnab400::kCamposHeader, kHeaderDifere);
inline constexpr Registro kHeader{"Industrial 400 header", kCamposHeader, 400};
// A list that RegistroValido refuses stops the build, so a wrong edit here does not reach a
// running program.
static_assert(RegistroValido(kHeader));

// Each field starts where the one before ends: 63 plus 10 gives 73, and the last covers 395 to
// 400. Changing a width therefore means moving everything after it or adjusting the neighbouring
// blanks.
inline constexpr Campo kCamposDetalhe[] = {
    {1, 1, Fixo, "tipo de registro", "1"},
    {2, 2, Livre, "tipo de inscrição"},
    {4, 14, Livre, "inscrição"},
    {18, 20, Texto, "código da empresa"},
    {38, 25, Texto, "seu número"},
    {63, 10, Numero, "nosso número"},
    {73, 1, Livre, "dígito do nosso número"},
    {74, 16, Brancos, "brancos"},
    {90, 1, Livre, "tipo de multa"},
    {91, 13, Numero, "multa"},
    {104, 2, Livre, "dias da multa"},
    {106, 2, Brancos, "brancos 2"},
    {108, 1, Livre, "carteira"},
    {109, 2, Livre, "ocorrência"},
    {111, 10, Texto, "número do documento"},
    {121, 6, Data6, "vencimento"},
    {127, 13, Valor, "valor do título"},
    {140, 3, Fixo, "banco", "604"},
    {143, 4, Fixo, "agência cobradora", "0000"},
    {147, 1, Fixo, "zero", "0"},
    {148, 2, Livre, "espécie"},
    {150, 1, Livre, "aceite"},
    {151, 6, Data6, "data de emissão"},
    {157, 2, Livre, "instrução 1"},
    {159, 2, Fixo, "instrução 2", "00"},
    {161, 13, Valor, "juros"},
    {174, 6, Livre, "desconto até"},
    {180, 13, Valor, "valor do desconto"},
    {193, 13, Valor, "IOF"},
    {206, 13, Valor, "abatimento"},
    {219, 2, Livre, "tipo de inscrição do pagador"},
    {221, 14, Livre, "inscrição do pagador"},
    {235, 30, Texto, "nome do pagador"},
    {265, 10, Brancos, "brancos 3"},
    {275, 40, Texto, "endereço do pagador"},
    {315, 12, Texto, "bairro do pagador"},
    {327, 8, Numero, "CEP do pagador"},
    {335, 15, Texto, "cidade do pagador"},
    {350, 2, Texto, "UF do pagador"},
    {352, 30, TextoDireita, "avalista"},
    {382, 10, Brancos, "brancos 4"},
    {392, 2, Numero, "dias de protesto"},
    {394, 1, Fixo, "zero 2", "0"},
    {395, 6, Numero, "Remessa, sequência"},
};
inline constexpr Registro kDetalhe{"Industrial 400 registro 1", kCamposDetalhe, 400};
static_assert(RegistroValido(kDetalhe));

}  // namespace industrial400

}  // namespace boleto::detail
