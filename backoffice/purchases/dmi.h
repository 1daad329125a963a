#pragma once
// TDMI: the purchase-import data module of the start-up order. The import's
// rows (Nota, ItensNota, Contas) and its transaction IBTRImport are the
// work of ImportacaoService::Salva, which writes them in one transaction of
// its own; the module itself keeps no state.
namespace backoffice::purchases {

class TDMI {
public:
    TDMI() = default;
};

}  // namespace backoffice::purchases
