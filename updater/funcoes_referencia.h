#pragma once
// The rights catalogue the reference ships: the FUNCOES rows (access code,
// name, kind) the live database lacks are added, so every access code the
// programs ask can be granted in a shop's database too. The structure
// comparison carries no rows; this carries these and no others.
#include <platform/db/database.h>

namespace updater {

// Rows are matched by ITEM_MENU, letter case aside; a shop's own rows and
// grants stay. A reference code already taken by another function gets the
// next free one. A point-of-sale sale form added (common/funcoes_pdv.h) is
// granted to each group with a cashier (USUARIO.OPERADOR_CAIXA "S"), as the
// point of sale opened it to them before it asked. One transaction on the
// live database; the number added.
int CopiaFuncoesDaReferencia(platform::db::Database& referencia, platform::db::Database& alvo);

}  // namespace updater
