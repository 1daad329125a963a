#pragma once
// The IBPT rates of the products: the table file "tabela.csv" of the program
// folder, the rate shown on leaving the NCM and the refresh of every product.
#include "backoffice/products/ibptax.h"
#include <platform/db/database.h>

#include <functional>
#include <optional>
#include <string>

namespace backoffice::products {

// The table's download address of this station: [IBPT] URLDownload of
// configlocal.ini in the program folder ("" when unset: no download).
std::string EnderecoTabelaIBPT();

// Downloads the table and puts it in place as `pasta` + "tabela.csv" only
// once it parsed with at least one item; otherwise the old file stays and
// the error is thrown (EOrviIBPTax). The component is left open on
// the new table.
void BaixaTabelaIBPT(TOrviIBPTax& ibpt, const std::string& pasta);

// Leaving the NCM: downloads the table when the file is missing, opens it
// and gives the national federal rate of the NCM as text ("0" when absent);
// nullopt when the table cannot be had (nothing changes).
std::optional<std::string> AliquotaIBPTNcm(TOrviIBPTax& ibpt, const std::string& pasta, const std::string& ncm);

struct ResultadoIBPT {
    bool ok = false;
    std::string mensagem;
    int produtos = 0;
    int alterados = 0;
    bool semItens = false;  // the table downloaded holds no item (nothing touched)
};
// The refresh: right "A" under "C007"; the new table (BaixaTabelaIBPT);
// then every product's ALIQ_IBPT_NAC and ALIQ_IBPT_IMP set from its NCM (0
// when absent), writing only those two columns of the rows that differ, in
// one transaction. A failed download or an empty table leaves the file and
// every rate as they were.
ResultadoIBPT AtualizaIBPT(platform::db::Database& db, TOrviIBPTax& ibpt, const std::string& pasta,
                           const std::function<void(int feitos, int total)>& progresso = {});

}  // namespace backoffice::products
