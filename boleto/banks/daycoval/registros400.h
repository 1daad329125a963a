/*
 * Describes the 400-column lines of the remittance as compile-time tables, which the record writer
 * fills from a list of values. A row gives the first column counted from 1, the width, the kind of
 * content, a field name and, for fixed fields, the text itself. Values are matched to rows by
 * order: fixed, blank and zero rows take none, so adding, removing or moving a value row means
 * changing the matching call as well. Rows follow each other without gaps, and each record ends
 * with a six-digit sequence in columns 395 to 400.
 */
#pragma once
// Banco Daycoval CNAB 400 records as field lists: header, detail, message
// ("20"), NF-e ("4", one invoice a record) and trailer.
#include "boleto/detail/registro.h"

namespace boleto::detail {

namespace daycoval400 {

using enum TipoCampo;

// Takes three values: company code, company name and writing date. The sequence is fixed at 1, so
// this record must be the first in the list.
inline constexpr Campo kCamposHeader[] = {
    {1, 11, Fixo, "identificação do arquivo", "01REMESSA01"},
    {12, 15, Fixo, "serviço", "COBRANCA       "},
    {27, 20, Texto, "código da empresa"},
    {47, 30, Texto, "nome da empresa"},
    {77, 3, Fixo, "número do banco", "707"},
    {80, 15, Fixo, "nome do banco", "BANCO DAYCOVAL "},
    {95, 6, Data6, "data de gravação"},
    {101, 294, Brancos, "brancos"},
    {395, 6, Fixo, "sequência", "000001"},
};
inline constexpr Registro kHeader{"Daycoval 400 header", kCamposHeader, 400};
// Checked while compiling, so a field list that RegistroValido rejects stops the build instead of
// producing a bad line at run time. The other records are checked the same way.
static_assert(RegistroValido(kHeader));

// Takes 25 values, in row order. The Livre fields receive text the caller has already brought to
// width. That is why the discount date is Livre and not Data6: it must be able to hold "000000"
// when there is no discount. Interest, IOF and abatement are Zeros rows, so a title's own amounts
// for them are not written here.
inline constexpr Campo kCamposDetalhe[] = {
    {1, 1, Fixo, "tipo de registro", "1"},
    {2, 2, Livre, "tipo de inscrição"},
    {4, 14, Livre, "inscrição"},
    {18, 20, Texto, "código da empresa"},
    {38, 25, Texto, "uso da empresa"},
    {63, 8, Livre, "nosso número"},
    {71, 13, Livre, "nosso número no banco"},
    {84, 24, Brancos, "brancos"},
    {108, 1, Livre, "variante"},
    {109, 2, Livre, "ocorrência"},
    {111, 10, Texto, "número do documento"},
    {121, 6, Data6, "vencimento"},
    {127, 13, Valor, "valor do título"},
    {140, 3, Fixo, "banco cobrador", "707"},
    {143, 5, Fixo, "agência cobradora", "00000"},
    {148, 2, Livre, "espécie"},
    {150, 1, Fixo, "aceite", "N"},
    {151, 6, Data6, "data de emissão"},
    {157, 4, Fixo, "instruções", "0000"},
    {161, 13, Zeros, "juros de mora"},
    {174, 6, Livre, "desconto até"},
    {180, 13, Valor, "valor do desconto"},
    {193, 26, Zeros, "IOF e abatimento"},
    {219, 2, Livre, "tipo de inscrição do pagador"},
    {221, 14, Livre, "inscrição do pagador"},
    {235, 30, Texto, "nome do pagador"},
    {265, 10, Brancos, "brancos 2"},
    {275, 40, Texto, "endereço do pagador"},
    {315, 12, Texto, "bairro do pagador"},
    {327, 8, Livre, "CEP do pagador"},
    {335, 15, Texto, "cidade do pagador"},
    {350, 2, Texto, "UF do pagador"},
    {352, 30, Texto, "sacador/avalista"},
    {382, 10, Brancos, "brancos 3"},
    {392, 3, Fixo, "prazo e moeda", "000"},
    {395, 6, Numero, "Remessa, sequência"},
};
inline constexpr Registro kDetalhe{"Daycoval 400 registro 1", kCamposDetalhe, 400};
static_assert(RegistroValido(kDetalhe));

// Four texts of 69 columns: 3 + 4 x 69 = 279, where the blanks start. All four values must be
// given, empty ones too, or the sequence would land in a message field.
inline constexpr Campo kCamposMensagem[] = {
    {1, 2, Fixo, "tipo de registro", "20"},
    {3, 69, Texto, "mensagem 1"},
    {72, 69, Texto, "mensagem 2"},
    {141, 69, Texto, "mensagem 3"},
    {210, 69, Texto, "mensagem 4"},
    {279, 116, Brancos, "brancos"},
    {395, 6, Numero, "Remessa, sequência"},
};
inline constexpr Registro kMensagem{"Daycoval 400 registro 20", kCamposMensagem, 400};
static_assert(RegistroValido(kMensagem));

// The 80 columns hold one invoice already joined into a single text by GerarRegistrosNFe: number
// 15, amount 13, date 8 and key 44.
inline constexpr Campo kCamposNFe[] = {
    {1, 1, Fixo, "tipo de registro", "4"},
    {2, 80, Livre, "NF-e"},
    {82, 313, Brancos, "brancos"},
    {395, 6, Numero, "Remessa, sequência"},
};
inline constexpr Registro kNFe{"Daycoval 400 registro 4", kCamposNFe, 400};
static_assert(RegistroValido(kNFe));

inline constexpr Campo kCamposTrailer[] = {
    {1, 1, Fixo, "tipo de registro", "9"},
    {2, 393, Brancos, "brancos"},
    {395, 6, Numero, "Remessa, sequência"},
};
inline constexpr Registro kTrailer{"Daycoval 400 trailer", kCamposTrailer, 400};
static_assert(RegistroValido(kTrailer));

}  // namespace daycoval400

}  // namespace boleto::detail
