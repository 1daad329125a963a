#pragma once
// Bradesco CNAB 240 records where they depart from FEBRABAN's.
#include "boleto/detail/cnab240registros.h"
#include "boleto/detail/registro.h"

namespace boleto::detail {

namespace bradesco240 {

using enum TipoCampo;

// Segment R: columns 100-139 are the bank's own (blanks, eight zeros,
// blanks); no payer occurrence, no debit account, notice "3".
inline constexpr Campo kSegmentoRDifere[] = {
    {100, 28, Brancos, "brancos"},
    {128, 8, Zeros, "zeros"},
    {136, 4, Brancos, "brancos"},
    {200, 8, Zeros, "ocorrência do pagador"},
    {208, 3, Zeros, "banco do débito"},
    {211, 5, Zeros, "agência do débito"},
    {216, 1, Brancos, "dígito da agência do débito"},
    {217, 12, Zeros, "conta do débito"},
    {229, 1, Brancos, "dígito da conta do débito"},
    {230, 1, Brancos, "dígito da agência e conta do débito"},
    {231, 1, Fixo, "aviso de débito automático", "3"},
};
inline constexpr auto kCamposSegmentoR = MV_DERIVAR_CAMPOS(cnab240::kCamposSegmentoR, kSegmentoRDifere);
inline constexpr Registro kSegmentoR{"Bradesco 240 segmento R", kCamposSegmentoR, 240};
static_assert(RegistroValido(kSegmentoR));

}  // namespace bradesco240

}  // namespace boleto::detail
