/*
 * Describes four fixed-width records as compile-time tables, where each entry gives a field's
 * first column (counted from 1), its width, its kind, its label and, for a fixed field, its
 * literal text. Each table is wrapped in a Registro that adds a title and the total width, and
 * RegistroValido is evaluated on the result during compilation. Entries run in column order with
 * no gaps, so resizing or moving one means adjusting its neighbours too.
 */
#pragma once
// The common CNAB 400 records as field lists: the remittance header and
// trailer, the return header and detail.
#include "boleto/detail/registro.h"

namespace boleto::detail {

namespace cnab400 {

using enum TipoCampo;

// The common header and trailer of the CNAB 400 file.
inline constexpr Campo kCamposHeader[] = {
    {1, 11, Fixo, "identificação do arquivo", "01REMESSA01"},
    {12, 15, Fixo, "serviço", "COBRANCA       "},
    {27, 20, Livre, "código da empresa"},
    {47, 30, Texto, "nome da empresa"},
    {77, 3, Numero, "Remessa, número do banco"},
    {80, 15, Texto, "nome do banco"},
    {95, 6, Data6, "data de gravação"},
    {101, 7, Brancos, "brancos"},
    {108, 3, TextoDireita, "parâmetro de movimento"},
    {111, 7, Numero, "Remessa, número do arquivo"},
    {118, 277, Brancos, "brancos"},
    {395, 6, Fixo, "sequência", "000001"},
};
// The 400 is where the last field ends: it starts at column 395 and is 6 wide, so it covers 395 to
// 400.
inline constexpr Registro kHeader{"CNAB 400 header", kCamposHeader, 400};
// A table that RegistroValido rejects stops the build here, before any record can be written or
// read with it.
static_assert(RegistroValido(kHeader));

// The sequence is a number here, not fixed text as in the header, because the trailer's position
// depends on how many records come before it. The blanks start at 2 and are 393 wide, so the next
// free column is 395.
inline constexpr Campo kCamposTrailer[] = {
    {1, 1, Fixo, "tipo de registro", "9"},
    {2, 393, Brancos, "brancos"},
    {395, 6, Numero, "Remessa, sequência"},
};
inline constexpr Registro kTrailer{"CNAB 400 trailer", kCamposTrailer, 400};
static_assert(RegistroValido(kTrailer));

// The common return header and detail (type 1), as the readers take them.
// Columns 21-37 (carteira, agency, account) are placed by each bank's slots.
inline constexpr Campo kCamposRetornoHeader[] = {
    {1, 1, Fixo, "tipo de registro", "0"},
    {2, 1, Fixo, "operação", "2"},
    {3, 7, Texto, "literal de retorno"},
    {10, 2, Numero, "código do serviço"},
    {12, 15, Texto, "literal de serviço"},
    {27, 20, Texto, "código da empresa"},
    {47, 30, Texto, "nome da empresa"},
    {77, 3, Numero, "número do banco"},
    {80, 15, Texto, "nome do banco"},
    {95, 6, Data6, "data de gravação"},
    {101, 8, Texto, "densidade de gravação"},
    {109, 5, Numero, "número do arquivo"},
    {114, 266, Brancos, "brancos"},
    {380, 6, Data6, "data do crédito"},
    {386, 9, Brancos, "brancos"},
    {395, 6, Numero, "sequência"},
};
inline constexpr Registro kRetornoHeader{"CNAB 400 header de retorno", kCamposRetornoHeader, 400};
static_assert(RegistroValido(kRetornoHeader));

// Valor fields are 13 columns wide with two implied decimals, so "0000000012345" stands for
// 123.45. Columns 21-37 are kept as one text block (21 + 17 = 38, where the next field starts)
// because their inner split differs by bank.
inline constexpr Campo kCamposRetornoDetalhe[] = {
    {1, 1, Fixo, "tipo de registro", "1"},
    {2, 2, Numero, "tipo de inscrição da empresa"},
    {4, 14, Numero, "inscrição da empresa"},
    {18, 3, Zeros, "zeros"},
    {21, 17, Texto, "identificação da empresa"},
    {38, 25, Texto, "uso da empresa"},
    {63, 8, Zeros, "zeros"},
    {71, 12, Texto, "nosso número"},
    {83, 22, Zeros, "uso do banco"},
    {105, 1, Texto, "indicador de rateio"},
    {106, 2, Numero, "pagamento parcial"},
    {108, 1, Numero, "carteira no banco"},
    {109, 2, Numero, "ocorrência"},
    {111, 6, Data6, "data da ocorrência"},
    {117, 10, Texto, "número do documento"},
    {127, 20, Texto, "identificação do título no banco"},
    {147, 6, Data6, "vencimento"},
    {153, 13, Valor, "valor do documento"},
    {166, 3, Numero, "banco cobrador"},
    {169, 4, Numero, "agência cobradora"},
    {173, 1, Texto, "dígito da agência cobradora"},
    {174, 2, Texto, "espécie"},
    {176, 13, Valor, "despesas de cobrança"},
    {189, 13, Valor, "outras despesas"},
    {202, 13, Valor, "juros em atraso"},
    {215, 13, Valor, "IOF"},
    {228, 13, Valor, "abatimento"},
    {241, 13, Valor, "desconto"},
    {254, 13, Valor, "valor pago"},
    {267, 13, Valor, "juros de mora"},
    {280, 13, Valor, "outros créditos"},
    {293, 2, Brancos, "brancos"},
    {295, 1, Texto, "motivo do protesto"},
    {296, 6, Data6, "data do crédito"},
    {302, 3, Texto, "origem do pagamento"},
    {305, 10, Brancos, "brancos"},
    {315, 4, Texto, "cheque"},
    {319, 10, Texto, "motivos"},
    {329, 40, Brancos, "brancos"},
    {369, 2, Texto, "cartório"},
    {371, 10, Texto, "protocolo"},
    {381, 14, Brancos, "brancos"},
    {395, 6, Numero, "sequência"},
};
inline constexpr Registro kRetornoDetalhe{"CNAB 400 detalhe de retorno", kCamposRetornoDetalhe, 400};
static_assert(RegistroValido(kRetornoDetalhe));

}  // namespace cnab400

}  // namespace boleto::detail
