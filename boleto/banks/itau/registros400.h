/*
 * Lays out Itaú's 400-character lines as compile-time tables, for the remittance and for the
 * return. Each row gives a 1-based start, a width, a kind and a name, and a Fixo row also its
 * constant text. A Registro joins a table to its name and length, and a static_assert checks the
 * pair during compilation. The remittance code passes Escrever a table with a bare list of values,
 * matched by order alone: Fixo, Zeros and Brancos rows take no value, the other rows take one
 * each. Adding, moving or changing the kind of a row therefore means changing the matching call
 * too.
 */
#pragma once
// Itaú CNAB 400 records as field lists: the header (the common one with the
// agency and account in place of the company code), record 1, the fine
// (2), PIX (3), e-mail and guarantor (5), and records 61/62 of the
// carteiras that use them.
#include "boleto/detail/cnab400registros.h"
#include "boleto/detail/registro.h"

namespace boleto::detail {

namespace itau400 {

using enum TipoCampo;

// Only the rows that differ from the common header. The first five split positions 27 to 46 (4 + 2
// + 5 + 1 + 8 = 20 characters); the last blanks 101 to 394, leaving 395 to 400 to the common rows.
inline constexpr Campo kCamposHeaderProprios[] = {
    {27, 4, Numero, "agência"},
    {31, 2, Zeros, "zeros"},
    {33, 5, Numero, "conta"},
    {38, 1, Livre, "dígito da conta"},
    {39, 8, Brancos, "brancos"},
    {101, 294, Brancos, "brancos"},
};
// The values GerarRegistroHeader400 passes follow this merged order: agency, account and digit
// first, then the values of the common rows after them.
inline constexpr auto kCamposHeader = MV_DERIVAR_CAMPOS(cnab400::kCamposHeader, kCamposHeaderProprios);
inline constexpr Registro kHeader{"Itaú 400 header", kCamposHeader, 400};
// Evaluated by the compiler, so a table that does not pass stops the build instead of producing a
// bad line at run time.
static_assert(RegistroValido(kHeader));

// Each start is the previous start plus its width, up to 395 + 6 = 401, one past the end. Widening
// a row means moving all rows after it or shrinking a blank one. Positions 352 to 391 are a single
// text because Registro1 composes them itself: a guarantor name or message, and in most cases the
// interest date in the last six.
inline constexpr Campo kCamposDetalhe[] = {
    {1, 1, Fixo, "tipo de registro", "1"},
    {2, 2, Numero, "código de inscrição"},
    {4, 14, Livre, "número de inscrição"},
    {18, 4, Numero, "agência"},
    {22, 2, Zeros, "zeros"},
    {24, 5, Numero, "conta"},
    {29, 1, Texto, "dígito da conta"},
    {30, 4, Brancos, "brancos"},
    {34, 4, Zeros, "instrução cancelada"},
    {38, 25, Texto, "uso da empresa"},
    {63, 8, Numero, "nosso número"},
    {71, 13, Zeros, "quantidade de moeda"},
    {84, 3, TextoDireita, "carteira"},
    {87, 21, Brancos, "uso do banco"},
    {108, 1, Fixo, "código da carteira", "I"},
    {109, 2, Livre, "ocorrência"},
    {111, 10, Texto, "número do documento"},
    {121, 6, Data6, "vencimento"},
    {127, 13, Valor, "valor do título"},
    {140, 3, Numero, "código do banco"},
    {143, 5, Zeros, "agência cobradora"},
    {148, 2, Numero, "espécie"},
    {150, 1, Livre, "aceite"},
    {151, 6, Data6, "data de emissão"},
    {157, 2, Numero, "instrução 1"},
    {159, 2, Numero, "instrução 2"},
    {161, 13, Valor, "juros de 1 dia"},
    {174, 6, Data6, "desconto até"},
    {180, 13, Valor, "valor do desconto"},
    {193, 13, Valor, "valor do IOF"},
    {206, 13, Valor, "abatimento"},
    {219, 2, Numero, "código de inscrição do pagador"},
    {221, 14, Livre, "número de inscrição do pagador"},
    {235, 30, Texto, "nome do pagador"},
    {265, 10, Brancos, "brancos do pagador"},
    {275, 40, Texto, "logradouro do pagador"},
    {315, 12, Texto, "bairro do pagador"},
    {327, 8, Numero, "CEP do pagador"},
    {335, 15, Texto, "cidade do pagador"},
    {350, 2, Texto, "UF do pagador"},
    {352, 40, Texto, "sacador/avalista ou mensagem"},
    {392, 2, Numero, "prazo de protesto"},
    {394, 1, Brancos, "branco"},
    {395, 6, Numero, "Remessa, sequência"},
};
inline constexpr Registro kDetalhe{"Itaú 400 registro 1", kCamposDetalhe, 400};
static_assert(RegistroValido(kDetalhe));

// The date here has eight digits, while record 1 uses six, so the amount starts at 3 + 8 = 11. The
// code in position 2 tells how to read that amount: "1" for a fixed value, "2" for a percentage.
inline constexpr Campo kCamposMulta[] = {
    {1, 1, Fixo, "tipo de registro", "2"},
    {2, 1, Livre, "código da multa"},
    {3, 8, Data8, "data da multa"},
    {11, 13, Valor, "multa"},
    {24, 371, Brancos, "brancos"},
    {395, 6, Numero, "Remessa, sequência"},
};
inline constexpr Registro kMulta{"Itaú 400 registro 2", kCamposMulta, 400};
static_assert(RegistroValido(kMulta));

// Key and txId each have their own place (2 + 77 = 79, 79 + 64 = 143), but the writer fills the
// key only when the title has no txId.
inline constexpr Campo kCamposPix[] = {
    {1, 1, Fixo, "tipo de registro", "3"},
    {2, 77, Texto, "chave PIX"},
    {79, 64, Texto, "txId"},
    {143, 252, Brancos, "brancos"},
    {395, 6, Numero, "Remessa, sequência"},
};
inline constexpr Registro kPix{"Itaú 400 registro 3", kCamposPix, 400};
static_assert(RegistroValido(kPix));

// The second and third discounts are Livre instead of Data6 and Valor: GerarRegistroTransacao400
// hands them over as finished text of exactly 6 and 13 characters, all blanks when there is no
// such discount. The guarantor's name has no row here; it travels in record 1.
inline constexpr Campo kCamposEmailAvalista[] = {
    {1, 1, Fixo, "tipo de registro", "5"},
    {2, 120, Texto, "e-mail do pagador"},
    {122, 2, Numero, "código de inscrição do avalista"},
    {124, 14, Livre, "número de inscrição do avalista"},
    {138, 40, Texto, "logradouro do avalista"},
    {178, 12, Texto, "bairro do avalista"},
    {190, 8, Numero, "CEP do avalista"},
    {198, 15, Texto, "cidade do avalista"},
    {213, 2, Texto, "UF do avalista"},
    {215, 139, Brancos, "brancos"},
    {354, 6, Livre, "data do segundo desconto"},
    {360, 13, Livre, "valor do segundo desconto"},
    {373, 6, Livre, "data do terceiro desconto"},
    {379, 13, Livre, "valor do terceiro desconto"},
    {392, 3, Brancos, "brancos finais"},
    {395, 6, Numero, "Remessa, sequência"},
};
inline constexpr Registro kEmailAvalista{"Itaú 400 registro 5", kCamposEmailAvalista, 400};
static_assert(RegistroValido(kEmailAvalista));

// The record type takes two characters, so nothing lines up with record 1, and the document
// numbers have 15 positions instead of 14. The currency text keeps its two trailing blanks to fill
// its width of 4. There are no rows for instructions, interest, discount or fine.
inline constexpr Campo kCamposDetalhe61[] = {
    {1, 2, Fixo, "tipo de registro", "61"},
    {3, 4, Numero, "agência"},
    {7, 2, Zeros, "zeros"},
    {9, 5, Numero, "conta"},
    {14, 1, Texto, "dígito da conta"},
    {15, 3, TextoDireita, "carteira"},
    {18, 8, Numero, "nosso número"},
    {26, 1, Livre, "dígito do nosso número"},
    {27, 1, Fixo, "zero", "0"},
    {28, 4, Fixo, "moeda", "R$  "},
    {32, 13, Valor, "valor do título"},
    {45, 10, Texto, "seu número"},
    {55, 6, Data6, "vencimento"},
    {61, 2, Numero, "espécie"},
    {63, 1, Livre, "aceite"},
    {64, 6, Data6, "data de emissão"},
    {70, 2, Numero, "código de inscrição do pagador"},
    {72, 15, Livre, "número de inscrição do pagador"},
    {87, 30, Texto, "nome do pagador"},
    {117, 9, Brancos, "brancos do pagador"},
    {126, 40, Texto, "logradouro do pagador"},
    {166, 12, Texto, "bairro do pagador"},
    {178, 8, Numero, "CEP do pagador"},
    {186, 15, Texto, "cidade do pagador"},
    {201, 2, Texto, "UF do pagador"},
    {203, 30, Texto, "sacador/avalista"},
    {233, 4, Brancos, "brancos do avalista"},
    {237, 55, Texto, "local de pagamento"},
    {292, 55, Brancos, "brancos"},
    {347, 2, Fixo, "código de inscrição do avalista", "01"},
    {349, 15, Livre, "número de inscrição do avalista"},
    {364, 31, Brancos, "brancos finais"},
    {395, 6, Numero, "Remessa, sequência"},
};
inline constexpr Registro kDetalhe61{"Itaú 400 registro 61", kCamposDetalhe61, 400};
static_assert(RegistroValido(kDetalhe61));

// Five messages of 69 fill positions 3 to 347 (3 + 5 × 69 = 348), and 47 blanks lead up to the
// sequence at 395. A sixth message would not fit.
inline constexpr Campo kCamposMensagens62[] = {
    {1, 2, Fixo, "tipo de registro", "62"},
    {3, 69, Texto, "mensagem 1"},
    {72, 69, Texto, "mensagem 2"},
    {141, 69, Texto, "mensagem 3"},
    {210, 69, Texto, "mensagem 4"},
    {279, 69, Texto, "mensagem 5"},
    {348, 47, Brancos, "brancos"},
    {395, 6, Numero, "Remessa, sequência"},
};
inline constexpr Registro kMensagens62{"Itaú 400 registro 62", kCamposMensagens62, 400};
static_assert(RegistroValido(kMensagens62));

}  // namespace itau400

}  // namespace boleto::detail

namespace boleto::detail::itau400 {

// The return header and detail, as the reader takes them.
inline constexpr Campo kCamposRetornoHeader[] = {
    {1, 26, Texto, "identificação"},
    {27, 4, Numero, "agência"},
    {31, 2, Zeros, "zeros"},
    {33, 5, Numero, "conta"},
    {38, 1, Numero, "dígito da conta"},
    {39, 8, Brancos, "brancos"},
    {47, 30, Texto, "nome da empresa"},
    {77, 3, Numero, "número do banco"},
    {80, 15, Texto, "nome do banco"},
    {95, 6, Data6, "data de geração"},
    {101, 5, Numero, "densidade"},
    {106, 3, Texto, "unidade de densidade"},
    {109, 5, Numero, "número do arquivo"},
    {114, 6, Data6, "data do crédito"},
    {120, 275, Brancos, "brancos"},
    {395, 6, Numero, "sequência"},
};
// Positions 27 to 46 are split as in the remittance header, but the account digit is Numero here
// and Livre there. The first 26 positions come as one text, with no Fixo row to match.
inline constexpr Registro kRetornoHeader{"Itaú 400 header de retorno", kCamposRetornoHeader, 400};
static_assert(RegistroValido(kRetornoHeader));

// Not interchangeable with kCamposDetalhe although both lines start with "1": the due date, for
// example, is at 147 here and at 121 there. The bank's number for the title appears in three
// places, as text at 63 and 127 and as a number of 8 at 86 with its digit at 94.
inline constexpr Campo kCamposRetornoDetalhe[] = {
    {1, 1, Fixo, "tipo de registro", "1"},
    {2, 2, Numero, "código de inscrição"},
    {4, 14, Numero, "número de inscrição"},
    {18, 20, Texto, "agência e conta"},
    {38, 25, Texto, "uso da empresa"},
    {63, 20, Texto, "nosso número e brancos"},
    {83, 3, Numero, "carteira"},
    {86, 8, Numero, "nosso número"},
    {94, 1, Numero, "dígito do nosso número"},
    {95, 14, Texto, "uso do banco"},
    {109, 2, Numero, "ocorrência"},
    {111, 6, Data6, "data de ocorrência"},
    {117, 10, Texto, "número do documento"},
    {127, 20, Texto, "confirmação do nosso número"},
    {147, 6, Data6, "vencimento"},
    {153, 13, Valor, "valor do título"},
    {166, 3, Numero, "banco cobrador"},
    {169, 4, Numero, "agência cobradora"},
    {173, 1, Numero, "dígito da agência cobradora"},
    {174, 2, Numero, "espécie"},
    {176, 13, Valor, "tarifa de cobrança"},
    {189, 26, Brancos, "brancos"},
    {215, 13, Valor, "valor do IOF"},
    {228, 13, Valor, "abatimento"},
    {241, 13, Valor, "descontos"},
    {254, 13, Valor, "valor principal"},
    {267, 13, Valor, "juros de mora"},
    {280, 13, Valor, "outros créditos"},
    {293, 3, Texto, "boleto DDA e brancos"},
    {296, 6, Data6, "data do crédito"},
    {302, 4, Numero, "instrução cancelada"},
    {306, 19, Texto, "brancos e zeros"},
    {325, 30, Texto, "nome do pagador"},
    {355, 23, Texto, "brancos do pagador"},
    {378, 8, Texto, "erros"},
    {386, 7, Texto, "brancos dos erros"},
    {393, 2, Texto, "código de liquidação"},
    {395, 6, Numero, "sequência"},
};
// The rows run without a gap to 395 + 6 = 401, so the table covers the whole 400 characters that
// this length declares.
inline constexpr Registro kRetornoDetalhe{"Itaú 400 detalhe de retorno", kCamposRetornoDetalhe, 400};
static_assert(RegistroValido(kRetornoDetalhe));

}  // namespace boleto::detail::itau400
