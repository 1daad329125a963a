/*
 * Describes the header and detail lines of the Vortx remittance as compile-time tables, one row
 * per field with its start, width, kind, name and, where fixed, its text. The header starts from
 * the common table and states only its differences, while the detail is written out whole. Code
 * that writes a record passes values in table order and none for Fixo or Brancos rows, so moving
 * or retyping a row also changes the list it must pass. The static_assert after each record makes
 * a table that fails RegistroValido stop the build.
 */
#pragma once
// Vortx CNAB 400 records: the header (the common one with its departures)
// and the detail. The trailer is the common one.
#include "boleto/detail/cnab400registros.h"
#include "boleto/detail/registro.h"

namespace boleto::detail {

namespace vortx400 {

using enum TipoCampo;

// The bank name carries its own trailing blanks to fill its 15 positions.
inline constexpr Campo kHeaderDifere[] = {
    {27, 20, Numero, "código de transmissão"},
    {77, 3, Fixo, "banco", "310"},
    {80, 15, Fixo, "nome do banco", "VORTX          "},
    {101, 10, Brancos, "brancos"},
};
inline constexpr auto kCamposHeader = MV_DERIVAR_CAMPOS(cnab400::kCamposHeader, kHeaderDifere);
inline constexpr Registro kHeader{"Vortx 400 header", kCamposHeader, 400};
static_assert(RegistroValido(kHeader));

// Each row starts where the one before ends, 4 + 14 = 18 for example, and the last, 395 + 6,
// closes the 400 positions.
inline constexpr Campo kCamposDetalhe[] = {
    {1, 3, Fixo, "tipo de registro", "100"},
    {4, 14, Livre, "inscrição da empresa"},
    {18, 7, Numero, "carteira"},
    {25, 5, Numero, "agência"},
    {30, 1, Numero, "dígito da agência"},
    {31, 7, Numero, "conta"},
    {38, 25, Texto, "seu número"},
    {63, 3, Fixo, "banco", "310"},
    {66, 1, Livre, "código da multa"},
    {67, 4, Numero, "multa"},
    {71, 11, Numero, "nosso número"},
    {82, 1, Livre, "dígito do nosso número"},
    {83, 10, Brancos, "brancos"},
    {93, 1, Livre, "emissão"},
    {94, 15, Brancos, "brancos 2"},
    {109, 2, Fixo, "ocorrência", "01"},
    {111, 10, Numero, "número do documento"},
    {121, 6, Data6, "vencimento"},
    {127, 13, Valor, "valor do título"},
    {140, 3, Fixo, "banco cobrador", "000"},
    {143, 5, Fixo, "agência cobradora", "00000"},
    {148, 2, TextoDireita, "espécie"},
    {150, 1, Fixo, "aceite", "A"},
    {151, 6, Data6, "data de emissão"},
    {157, 2, Numero, "instrução 1"},
    {159, 2, Numero, "instrução 2"},
    {161, 13, Valor, "juros"},
    {174, 6, Livre, "desconto até"},
    {180, 13, Valor, "valor do desconto"},
    {193, 13, Valor, "IOF"},
    {206, 13, Valor, "abatimento"},
    {219, 2, Livre, "tipo de inscrição do pagador"},
    {221, 14, Livre, "inscrição do pagador"},
    {235, 40, Texto, "nome do pagador"},
    {275, 40, Texto, "endereço do pagador"},
    {315, 12, Texto, "mensagem"},
    {327, 8, Numero, "CEP do pagador"},
    {335, 60, Texto, "cidade e UF do pagador"},
    {395, 6, Numero, "Remessa, sequência"},
};
inline constexpr Registro kDetalhe{"Vortx 400 registro 1", kCamposDetalhe, 400};
static_assert(RegistroValido(kDetalhe));

}  // namespace vortx400

}  // namespace boleto::detail
