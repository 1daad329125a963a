#pragma once
// What the invoice-area forms share: the register toolbar for an action letter.
#include "backoffice/purchases/form_helpers.h"

#include <backoffice/products/formularios.h>
#include <common/register_forms.h>
#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/util/text.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace backoffice::purchases::detail {

// "N" new, "A" alter, "G" saved or shown, "C" cancelled, "E" deleted.
inline void BotoesCadastro(common::TFrmCadastroNovo& f, char a) {
    const bool edita = a == 'N' || a == 'A';
    if (a == 'N' || a == 'C' || a == 'E') f.LimpaCampos();
    f.BtnNovo->SetEnabled(!edita);
    f.BtnGravar->SetEnabled(edita);
    f.BtnCancelar->SetEnabled(edita);
    f.BtnAlterar->SetEnabled(a == 'G');
    f.BtnExcluir->SetEnabled(a == 'A' || a == 'G');
    if (edita) f.BtnConsultar->SetEnabled(false);
    else if (a != 'G') f.BtnConsultar->SetEnabled(true);
}

}  // namespace backoffice::purchases::detail
