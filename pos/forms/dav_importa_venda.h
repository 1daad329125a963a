#pragma once
// "Importa Venda": the sale files waiting in the station's folder
// (PafEcf.ini [ConfiguracaoLocal] PastaArqVendas); the chosen one becomes a
// budget for the sale screen. Over pos/paf's TImportaVenda.
#include "pos/core/contexto_janelas.h"
#include "pos/paf/importa_venda.h"

#include <common/interposer.h>

#include <platform/ui/extctrls.h>
#include <platform/ui/stdctrls.h>

namespace pos {

class TfrmImportaVenda : public common::TForm {
public:
    TfrmImportaVenda(platform::ui::Component* owner, ContextoJanelas& dm);
    platform::ui::ListBox* lstArquivos;
    platform::ui::Button* btnImporta;
    platform::ui::StatusBar* StatusBar1;
    // The import itself: its results (payment lines, instalments, discount)
    // and the sale screen's hook that opens the sale from the budget.
    paf::TImportaVenda Importacao;
    void ListaArquivos();
    // The chosen file: the budget's code, 0 when nothing was imported.
    int btnImportaClick();
    // The command-line file, without showing the form.
    int AbrirArquviCaminho(const std::string& caminho);

private:
    ContextoJanelas& dm_;
};

}  // namespace pos
