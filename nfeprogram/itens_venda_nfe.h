#pragma once
// The NCM correction of an invoice's products without windows: the invoice's
// items with the product's coupon name and NCM, and the corrected NCMs
// written into the product register (they hold for every later document).
#include <platform/db/database.h>

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace nfeprogram {

// One row of the correction grid (`cdsItens`).
struct ItemNcmNota {
    int ordem = 0;   // ORDEM, "N.Item"
    int codPro = 0;  // COD_PRO, "Código"
    std::string descCupom;  // DESC_CUPOM, "Descrição"
    std::string ncm;        // COD_NCM, "NCM"
};

// A refused grid: nothing was written; `linha` is the row (from 0) to fix.
struct ErroNcmItens : std::runtime_error {
    ErroNcmItens(const std::string& m, int l) : std::runtime_error(m), linha(l) {}
    int linha;
};

// The items of the invoice by ORDEM (ITENS_NOTA_FISCAL with PRODUTO).
std::vector<ItemNcmNota> LeItensNcm(platform::db::Database& db, int codNf);
// What is kept of a typed NCM: its digits ("0101.21.00" is "01012100").
std::string DigitosNcm(std::string_view texto);
// "" for an empty NCM (not written) or one of 8 digits; else the refusal.
std::string RecusaNcm(const ItemNcmNota& item);
// PRODUTO.COD_NCM of every row with an NCM, from the first row (a later row
// of the same product wins), in one transaction. Any row that is no NCM
// refuses the whole grid (ErroNcmItens) before anything is written.
void GravaNcmItens(platform::db::Database& db, const std::vector<ItemNcmNota>& itens);

}  // namespace nfeprogram
