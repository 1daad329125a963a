/*
 * Describes the fixed 400-character lines of a Banco Fibra remittance as constant field tables.
 * Each row gives a 1-based start, a width, a field kind, a label and, for constant fields, the
 * text itself; a Registro joins such a table to its name and line length. The header is derived
 * from the common CNAB 400 one, while the detail, NF-e and guarantor lines are spelled out in
 * full. Each table is checked at compile time, so a layout that RegistroValido rejects stops the
 * build.
 */
#pragma once
// Banco Fibra CNAB 400 records: the header (the common one with Fibra's
// departures), the detail, the NF-e record (type 4) and the guarantor record
// (type 5). The trailer is the common one.
#include "boleto/detail/cnab400registros.h"
#include "boleto/detail/registro.h"

namespace boleto::detail {

namespace fibra400 {

using enum TipoCampo;

// Only the fields that depart from the common header. Positions 95-100, between the bank name and
// the blanks, and 395-400 at the end are not listed and so keep the common definition.
inline constexpr Campo kHeaderDifere[] = {
    {27, 20, Texto, "código da empresa"},
    {77, 3, Fixo, "banco", "224"},
    {80, 15, Fixo, "nome do banco", "FIBRA          "},
    {101, 294, Brancos, "brancos"},
};
inline constexpr auto kCamposHeader = MV_DERIVAR_CAMPOS(cnab400::kCamposHeader, kHeaderDifere);
inline constexpr Registro kHeader{"Fibra 400 header", kCamposHeader, 400};
static_assert(RegistroValido(kHeader));

// The fields run without gap or overlap, each starting where the previous one ends: 63 plus 11 is
// 74, and so on to 395 plus 6, one past the line. Changing a width means moving every later start.
// The one-character carteira at 108 needs the short form from CarteiraRemessa, as "110" would not
// fit.
inline constexpr Campo kCamposDetalhe[] = {
    {1, 1, Fixo, "tipo de registro", "1"},
    {2, 2, Numero, "tipo de inscrição da empresa"},
    {4, 14, Livre, "inscrição da empresa"},
    {18, 20, Texto, "código da empresa"},
    {38, 25, Texto, "número do documento"},
    {63, 11, Texto, "nosso número"},
    {74, 13, Zeros, "zeros"},
    {87, 3, Brancos, "brancos"},
    {90, 1, Livre, "tipo de multa"},
    {91, 13, Numero, "multa"},
    {104, 2, Numero, "dias da multa"},
    {106, 2, Brancos, "brancos 2"},
    {108, 1, Livre, "carteira"},
    {109, 2, Livre, "ocorrência"},
    {111, 10, Texto, "seu número"},
    {121, 6, Data6, "vencimento"},
    {127, 13, Valor, "valor do título"},
    {140, 3, Fixo, "banco", "224"},
    {143, 4, Fixo, "agência cobradora", "0000"},
    {147, 1, Fixo, "zero", "0"},
    {148, 2, Livre, "espécie"},
    {150, 1, Livre, "aceite"},
    {151, 6, Data6, "data de emissão"},
    {157, 4, Livre, "instruções"},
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
    {352, 30, Texto, "avalista"},
    {382, 10, Brancos, "brancos 4"},
    {392, 2, Numero, "dias de protesto"},
    {394, 1, Fixo, "zero 2", "0"},
    {395, 6, Numero, "Remessa, sequência"},
};
inline constexpr Registro kDetalhe{"Fibra 400 registro 1", kCamposDetalhe, 400};
static_assert(RegistroValido(kDetalhe));

// Three slots of 80 from position 2 reach 241, and 153 blanks fill up to the sequence at 395.
inline constexpr Campo kCamposNFe[] = {
    {1, 1, Fixo, "tipo de registro", "4"},
    {2, 80, Livre, "nota fiscal 1"},
    {82, 80, Livre, "nota fiscal 2"},
    {162, 80, Livre, "nota fiscal 3"},
    {242, 153, Brancos, "brancos"},
    {395, 6, Numero, "Remessa, sequência"},
};
inline constexpr Registro kNFe{"Fibra 400 registro 4", kCamposNFe, 400};
static_assert(RegistroValido(kNFe));

// Holds the guarantor's registration and address but no name; the detail line has a field for that
// at 352-381.
inline constexpr Campo kCamposAvalista[] = {
    {1, 1, Fixo, "tipo de registro", "5"},
    {2, 120, Brancos, "brancos"},
    {122, 2, Numero, "tipo de inscrição do avalista"},
    {124, 14, Livre, "inscrição do avalista"},
    {138, 40, Texto, "endereço do avalista"},
    {178, 12, Texto, "bairro do avalista"},
    {190, 8, Numero, "CEP do avalista"},
    {198, 15, Texto, "cidade do avalista"},
    {213, 2, Texto, "UF do avalista"},
    {215, 180, Brancos, "brancos 2"},
    {395, 6, Numero, "Remessa, sequência"},
};
inline constexpr Registro kAvalista{"Fibra 400 registro 5", kCamposAvalista, 400};
static_assert(RegistroValido(kAvalista));

}  // namespace fibra400

}  // namespace boleto::detail
