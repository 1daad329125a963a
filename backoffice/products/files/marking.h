#pragma once
// Bulk product flags: the price-table mark (SAIR_TABELA_PRECO) toggled one
// product at a time, and the deactivation from a reference date.
#include <string>
#include <vector>

#include "platform/db/database.h"
#include "platform/sys/currency.h"
#include "platform/sys/datetime.h"

namespace backoffice::products::files {

enum class Marcados { SoMarcados, NaoMarcados, Todos };
enum class Ordem { Codigo, Nome };

struct MarkRow {
    int COD_PRO = 0;
    std::string NOME_PRO;
    platform::sys::Currency VALOR_PRO;
    platform::sys::Currency VALOR_ATACADO;  // the grid's "ATACADO"
    std::string SAIR_TABELA_PRECO;
};

std::vector<MarkRow> ListMarking(platform::db::Database& db, Marcados tipo, Ordem ordem);
// "N" or null becomes "S", anything else "N"; false when the update failed
// (rolled back).
bool ToggleMark(platform::db::Database& db, int codPro);
// The code the cursor goes to after toggling row `index`: the next row's,
// the row's own when it is the last, 0 for an empty list.
int NextCode(const std::vector<MarkRow>& rows, std::size_t index);

// Runs SP_DESATIVA_PRODUTOS; database errors propagate.
void DesativaProdutos(platform::db::Database& db, platform::sys::TDateTime dataIni);

}  // namespace backoffice::products::files
