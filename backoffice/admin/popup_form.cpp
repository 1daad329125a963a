/*
 * Hides a clicked financial notice while the modal summary is open and closes it afterwards;
 * clicks on other notices are ignored.
 */
#include "backoffice/admin/popup_form.h"

#include "backoffice/base/abre_form.h"

namespace backoffice::admin {

void TPopup::MenClick() {
    if (!Financeiro) return;
    if (AoAbrirResumo) AoAbrirResumo();
    SetVisible(false);
    AberturaForm resumo;
    resumo.classe = "TfrmResumo";
    resumo.modo = Modo::Modal;
    resumo.titulo = "Resumo Financeiro";
    AbreForm(resumo);
    Close();
}

}  // namespace backoffice::admin
