#pragma once
// TfrmItensVenda ("Dados da Venda/NFC-e"): the items of one sale with their
// NCM codes (the current row's NCM edited below the list), and the sale's
// NFC-e key and protocol. "Gravar e fechar" writes them in one unit of work
// (a refused key or a database error keeps the window open, nothing
// written); "Cancelar e Fechar" writes nothing.
#include "pos/sale/itens_venda.h"

#include <common/interposer.h>
#include <platform/ui/grids.h>
#include <platform/ui/stdctrls.h>

#include <functional>
#include <string>
#include <vector>

namespace pos {

class TfrmItensVenda : public common::TForm {
public:
    TfrmItensVenda(platform::ui::Component* owner, ContextoJanelas& dm, int codVenda);
    // Creates the window on the sale, shows it modally and frees it.
    static void Mostra(platform::ui::Component* owner, ContextoJanelas& dm, int codVenda);

    platform::ui::StringGrid* cdsItens;
    common::TEdit *edtNcm, *edtchave, *edtprotocolo;
    platform::ui::Button *btnGravar, *btnCancelar;
    std::string covenda;
    std::vector<ItemVendaNcm> Itens;

    void FormShow();
    // The NCM edit into the current row.
    void PostaNcm();
    bool GravarEFechar();

    std::function<void(const std::string&)> Aviso;

private:
    void MostraLinha();
    TItensVendaNFCe s_;
    int linha_ = -1;
};

}  // namespace pos
