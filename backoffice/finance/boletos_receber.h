#pragma once
// The boletos of the receipt screen as titles of the boleto component, for
// its printer: one issuer at a time.
#include "backoffice/finance/mensagens.h"
#include <boleto/boleto.h>
#include <platform/db/dataset.h>

#include <set>
#include <string>

namespace backoffice::finance {

// The issuer of the first chosen row of the boleto list (0: none chosen).
int CedenteDosBoletos(platform::db::DataSet& boletos, const std::set<int>& linhas);
// One title per chosen row (0-based rows of the list) in `b`, whose issuer and
// bank were loaded for that issuer; "" when done, kCedentesDiferentes (nothing
// added) when the rows name two issuers.
std::string PreencheTitulos(platform::db::DataSet& boletos, const std::set<int>& linhas, boleto::TOrviBoleto& b);

}  // namespace backoffice::finance
