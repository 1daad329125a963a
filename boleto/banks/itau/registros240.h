#pragma once
// Itaú CNAB 240 segments P, Q and R where they depart from FEBRABAN's.
#include "boleto/detail/cnab240registros.h"
#include "boleto/detail/registro.h"

namespace boleto::detail {

namespace itau240 {

using enum TipoCampo;

// Segment P: agency and account in Itaú's places, carteira + number + digit,
// the document number in 10, no codes for interest and discount, a protest
// code of one digit and the write-off in 2.
inline constexpr Campo kSegmentoPDifere[] = {
    {18, 1, Fixo, "zero", "0"},
    {19, 4, Numero, "agência"},
    {23, 1, Brancos, "branco da agência"},
    {24, 7, Zeros, "zeros da conta"},
    {31, 5, Numero, "conta"},
    {36, 1, Brancos, "branco da conta"},
    {37, 1, Livre, "dígito da conta"},
    {38, 3, TextoDireita, "carteira"},
    {41, 8, Numero, "nosso número"},
    {49, 1, Livre, "dígito do nosso número"},
    {50, 8, Brancos, "brancos"},
    {58, 5, Zeros, "zeros"},
    {63, 10, Texto, "número do documento"},
    {73, 5, Brancos, "brancos do documento"},
    {101, 5, Zeros, "agência cobradora"},
    {106, 1, Fixo, "dígito da agência cobradora", "0"},
    {118, 1, Fixo, "código de juros", "0"},
    {142, 1, Fixo, "código de desconto", "0"},
    {221, 1, Livre, "código de protesto"},
    {222, 2, Numero, "dias de protesto"},
    {224, 1, Livre, "código de baixa"},
    {225, 2, Numero, "dias para baixa"},
    {227, 13, Zeros, "zeros finais"},
};
inline constexpr auto kCamposSegmentoP = MV_DERIVAR_CAMPOS(cnab240::kCamposSegmentoP, kSegmentoPDifere);
inline constexpr Registro kSegmentoP{"Itaú 240 segmento P", kCamposSegmentoP, 240};
static_assert(RegistroValido(kSegmentoP));

// Segment Q: names of 30 with 10 blanks after the payer's.
inline constexpr Campo kSegmentoQDifere[] = {
    {34, 30, Texto, "nome do pagador"},
    {64, 10, Brancos, "brancos do pagador"},
    {170, 30, Texto, "nome do avalista"},
    {200, 10, Brancos, "brancos do avalista"},
    {213, 28, Brancos, "brancos finais"},
};
inline constexpr auto kCamposSegmentoQ = MV_DERIVAR_CAMPOS(cnab240::kCamposSegmentoQ, kSegmentoQDifere);
inline constexpr Registro kSegmentoQ{"Itaú 240 segmento Q", kCamposSegmentoQ, 240};
static_assert(RegistroValido(kSegmentoQ));

// Segment R: no discount codes, no messages nor debit account.
inline constexpr Campo kSegmentoRDifere[] = {
    {18, 1, Fixo, "zero do segundo desconto", "0"},
    {42, 1, Fixo, "zero do terceiro desconto", "0"},
    {90, 110, Brancos, "brancos"},
    {200, 8, Zeros, "ocorrência do pagador"},
    {208, 8, Zeros, "zeros"},
    {216, 1, Brancos, "branco"},
    {217, 12, Zeros, "conta do débito"},
    {229, 2, Brancos, "brancos do débito"},
    {231, 1, Fixo, "aviso de débito automático", "0"},
};
inline constexpr auto kCamposSegmentoR = MV_DERIVAR_CAMPOS(cnab240::kCamposSegmentoR, kSegmentoRDifere);
inline constexpr Registro kSegmentoR{"Itaú 240 segmento R", kCamposSegmentoR, 240};
static_assert(RegistroValido(kSegmentoR));

}  // namespace itau240

}  // namespace boleto::detail
