#pragma once
// The built-in list of common CFOP codes loaded into an empty or partial
// CFOP table, by the CFOP register and by the product tax settings.
#include <platform/db/database.h>

#include <string>
#include <vector>

namespace backoffice::products {

struct CfopPadrao {
    int codigo;
    const char* nome;
};
// The 60 codes in code order.
const std::vector<CfopPadrao>& ListaCfop();
// "N" for the codes on which PIS and COFINS are not computed.
bool CalculaPisCofins(int codigo);
bool DestacaIcms(int codigo);

// The codes of the list missing from CFOP, in code order (the database's
// one-row table joined to the list, for the signed-in company's regime).
std::vector<int> CfopFaltando(platform::db::Database& db);
// Inserts the missing codes in one transaction for a company of regime
// `tipoEmp` (0 Simples Nacional, 1 Lucro Real, 2 Lucro Presumido); returns
// the count inserted. Rolls back and rethrows on an error.
int CarregaCfop(platform::db::Database& db, int tipoEmp);

}  // namespace backoffice::products
