#pragma once
// Plain rules of the EFD Contribuições generation: the stored tax codes turned into
// the writer's codes, the access-key digits, the item type and the item code.
#include "backoffice/fiscal/regras_sped.h"

#include <fiscal/sped/efdcontrib/tipos.h>

#include <string>
#include <string_view>

namespace backoffice::fiscal {

namespace contrib = ::fiscal::sped::efdcontrib;

// An ICMS CST ("000" to "090", "100" to "190", "200" to "290") or a CSOSN ("101" ...
// "900"), trimmed; anything else gives the empty code.
contrib::TOrviCstIcms ConverteCST(std::string_view cst);
// The 14 IPI CSTs, trimmed; anything else gives the empty code.
contrib::TOrviCstIpi ConverteIPI(std::string_view cst);
// The 33 PIS (COFINS) CSTs, trimmed, through the writer's own readers.
contrib::TOrviCstPis ConverteCSTPIS(std::string_view cst);
contrib::TOrviCstCofins ConverteCSTCOFINS(std::string_view cst);

// COD_PRO padded on the left with "0" to 8 characters; the NF-e program's six digits
// ("000000") with `programaNFe`. A longer code is kept whole.
std::string CodItemEfd(int codPro, bool programaNFe = false);

}  // namespace backoffice::fiscal
