#pragma once
// A product's purchase and sale history for the signed-in company: the
// last sale that was not cancelled (highest sale code) and the purchases in
// entry-date order, each worked back to the unit price (custos.h).
#include "backoffice/purchases/custos.h"

#include <platform/db/database.h>
#include <platform/sys/datetime.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace backoffice::purchases {

struct UltimaVenda {
    platform::sys::TDateTime data = 0;
    std::string cliente, unidade;
    Currency quant, valor;
    int cupom = 0, notaFiscal = 0;
};

struct CompraProduto {
    std::string empresa, fornecedor, notaFiscal;
    platform::sys::TDateTime emissao = 0, entrada = 0;
    Currency quant, unit, descontoLinha, acrescimoLinha, percIcms, percIpi;
    CompraPassada compra;
};

// The last sale's code was read but its row could not be.
struct ErroLeituraUltimaVenda : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class HistoricoProduto {
public:
    explicit HistoricoProduto(platform::db::Database& db) : db_(db) {}
    // Throws when the last sale's code cannot be read, ErroLeituraUltimaVenda
    // when its row cannot.
    std::optional<UltimaVenda> LeUltimaVenda(int codPro, int codEmp);
    std::vector<CompraProduto> Compras(int codPro, int codEmp);

private:
    platform::db::Database& db_;
};

}  // namespace backoffice::purchases
