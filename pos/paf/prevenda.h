#pragma once
// The pre-sale's closing without its window: total, discount, observation
// and the closing password by which the sale screen finds it.
#include "pos/core/dm.h"

#include <string>

namespace pos::paf {

// Closes the open pre-sale `codPre` of this company: "" when done, else the
// message ("Digite a Senha", "Tem pré-venda aberta com a mesma senha", ...).
// The password check and the update are one unit of work, so two open
// pre-sales never share a password.
std::string FechaPreVenda(TDM& dm, int codPre, Currency subtotal, Currency desconto, const std::string& senha,
                          const std::string& observacao);

}  // namespace pos::paf
