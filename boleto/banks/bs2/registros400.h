/*
 * Lays out each 400-column line as a constant table of start, width, kind, name and, for fixed
 * fields, the text. The code that writes a line passes its values in table order and leaves out
 * the fixed, blank and zero entries, so table and call must change together. The tables hold no
 * state and are checked while compiling.
 */
#pragma once
// Banco BS2 CNAB 400 records as field lists: header, type 1 (three fields
// switched by the file layout version) and type 2 for carteira 41. The
// trailer is the common one.
#include "boleto/detail/registro.h"

namespace boleto::detail {

namespace bs2400 {

using enum TipoCampo;

// Each start is the previous start plus its width: 12 + 15 gives 27, and the last field, 395 + 6,
// ends at column 400. The sequence is fixed because the header is the first line of the file.
inline constexpr Campo kCamposHeader[] = {
    {1, 11, Fixo, "identificação do arquivo", "01REMESSA01"},
    {12, 15, Fixo, "serviço", "COBRANCA       "},
    {27, 14, Texto, "inscrição da empresa"},
    {41, 6, Brancos, "brancos"},
    {47, 30, Texto, "nome da empresa"},
    {77, 3, Fixo, "banco", "218"},
    {80, 15, Fixo, "nome do banco", "BS2            "},
    {95, 8, Data8, "data de gravação"},
    {103, 17, Zeros, "zeros"},
    {120, 3, Numero, "densidade"},
    {123, 164, Brancos, "brancos 2"},
    {287, 3, Numero, "Remessa, versão do layout"},
    {290, 100, Brancos, "brancos 3"},
    {390, 5, Numero, "Remessa, número do arquivo"},
    {395, 6, Fixo, "sequência", "000001"},
};
inline constexpr Registro kHeader{"BS2 400 header", kCamposHeader, 400};
// A table that RegistroValido rejects stops the build, so a slip in a column never gets as far as
// a file.
static_assert(RegistroValido(kHeader));

// The fields at 195 and 206 are Livre because their content depends on the layout version, and the
// first may be all blanks, which a numeric field could not express; the caller must hand them over
// at full width. Interest is Numero and not Valor because it arrives already counted in cents. A
// fine uses either 92 or 104, with 0 in the other.
inline constexpr Campo kCamposDetalhe[] = {
    {1, 1, Fixo, "tipo de registro", "1"},
    {2, 10, Zeros, "zeros"},
    {12, 5, Brancos, "brancos"},
    {17, 1, Livre, "tipo do avalista"},
    {18, 14, Livre, "inscrição do avalista"},
    {32, 3, Brancos, "brancos 2"},
    {35, 25, Texto, "uso da empresa"},
    {60, 11, Numero, "nosso número"},
    {71, 10, Numero, "código do cedente"},
    {81, 10, Brancos, "brancos 3"},
    {91, 1, Livre, "tipo de multa"},
    {92, 12, Numero, "valor da multa"},
    {104, 4, Numero, "percentual de multa"},
    {108, 2, Numero, "carteira"},
    {110, 2, Livre, "ocorrência"},
    {112, 10, Texto, "número do documento"},
    {122, 8, Data8, "vencimento"},
    {130, 13, Valor, "valor do título"},
    {143, 5, Brancos, "brancos 4"},
    {148, 1, Livre, "emissão"},
    {149, 1, Livre, "espécie"},
    {150, 1, Livre, "aceite"},
    {151, 8, Data8, "data de emissão"},
    {159, 2, Brancos, "brancos 5"},
    {161, 1, Fixo, "zero", "0"},
    {162, 12, Numero, "juros de mora"},
    {174, 8, Data8, "desconto até"},
    {182, 13, Valor, "valor do desconto"},
    {195, 11, Livre, "percentual de multa (versão 1)"},
    {206, 13, Livre, "limite ou abatimento"},
    {219, 2, Livre, "tipo de inscrição do pagador"},
    {221, 14, Livre, "inscrição do pagador"},
    {235, 40, Texto, "nome do pagador"},
    {275, 40, Texto, "endereço do pagador"},
    {315, 12, Texto, "bairro do pagador"},
    {327, 8, Texto, "CEP do pagador"},
    {335, 15, Texto, "cidade do pagador"},
    {350, 2, Texto, "UF do pagador"},
    {352, 40, Texto, "nome do pagador 2"},
    {392, 3, Fixo, "zeros 2", "000"},
    {395, 6, Numero, "Remessa, sequência"},
};
inline constexpr Registro kDetalhe{"BS2 400 registro 1", kCamposDetalhe, 400};
static_assert(RegistroValido(kDetalhe));

// The key ends at column 394, right before the sequence. The caller passes 44 zeros when there is
// no NF-e. The sequence continues the count of the type 1 record before it and does not start
// again.
inline constexpr Campo kCamposDetalhe2[] = {
    {1, 1, Fixo, "tipo de registro", "2"},
    {2, 120, Texto, "e-mail do pagador"},
    {122, 229, Brancos, "brancos"},
    {351, 44, Numero, "chave da NF-e"},
    {395, 6, Numero, "Remessa, sequência"},
};
inline constexpr Registro kDetalhe2{"BS2 400 registro 2", kCamposDetalhe2, 400};
static_assert(RegistroValido(kDetalhe2));

}  // namespace bs2400

}  // namespace boleto::detail
