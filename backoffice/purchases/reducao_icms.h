#pragma once
// The base-reduction rule lives in common/ (the NF-e program uses it too).
#include <common/reducao_icms.h>

namespace backoffice::purchases {
using common::notas::CalculaIcmsReduzido;
using common::notas::IcmsReduzido;
using common::notas::LeituraReducaoIcms;
}  // namespace backoffice::purchases
