#pragma once
// The NCM correction of an invoice's products (TfrmItensVendaNfe), shown
// modally by the NF-e manager for the note `codNf` once the manager's own
// checks passed.
#include "nfeprogram/dm.h"
#include "nfeprogram/itens_venda_nfe.h"

#include <common/interposer.h>

#include <platform/db/database.h>
#include <platform/ui/grids.h>
#include <platform/ui/stdctrls.h>

#include <vector>

namespace nfeprogram {

void MostraItensVendaNfe(TDM& dm, int codNf);

// "Itens da NF-e": the invoice's items; only the NCM is edited (EdtNCM, for
// the row under the cursor; Enter posts it). "Gravar e fechar" writes the
// NCMs into the products in one transaction; "Cancelar e Fechar" writes nothing.
class TfrmItensVendaNfe : public common::TForm {
public:
    TfrmItensVendaNfe(platform::ui::Component* owner, platform::db::Database& db);

    // `cdsItens`: the rows the opener loads (Carrega) and the grid shows.
    std::vector<ItemNcmNota> cdsItens;
    // Fills cdsItens from the invoice's items and sizes the form for them.
    void Carrega(int codNf);

    platform::ui::StringGrid* GridItens;
    platform::ui::Label* LblNCM;
    common::TEdit* EdtNCM;
    platform::ui::Button *BtnGravar, *BtnCancelar;

    // Posts the NCM being edited into its row (reduced to its digits).
    void Posta();
    void BtnGravarClick();
    void BtnCancelarClick();

private:
    void MostraGrid();
    void Seleciona(int linha);  // row from 0

    platform::db::Database& db_;
    int atual_ = -1;
};

}  // namespace nfeprogram
