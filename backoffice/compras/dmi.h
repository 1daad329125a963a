#pragma once
// TDMI: the purchase-import data module. It holds nothing yet; the
// purchase-import work fills it.
namespace backoffice::compras {

class TDMI {
public:
    TDMI() = default;
};

}  // namespace backoffice::compras
