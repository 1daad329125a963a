#pragma once
// What the sales forms' customer, seller and product code fields open: F2 the
// lookup under the field's Tag, F3 the register (its access code asked first,
// shown modally with Tag 0).
#include "backoffice/sales/ui.h"

#include <common/cadastro_na_escolha.h>
#include <common/campo_codigo.h>
#include <common/porta_forms.h>
#include <platform/db/database.h>
#include <platform/ui/form.h>

#include <functional>

namespace backoffice::sales {

// F3 of a code field: the register once its access code passes, shown modally with Tag 0.
using common::AbreCadastro;

// "FrmConsCli" and the customer register (C009).
void AbreClientes(common::DefinicaoCampoCodigo& d, ui::Form* dono, platform::db::Database& db, int tag, int codEmp);

// "FrmConsVend" and the seller register ("Vendedor1"), owned by `donoCadastro`.
void AbreVendedores(common::DefinicaoCampoCodigo& d, ui::Form* dono, platform::db::Database& db, int tag,
                    ui::Component* donoCadastro);

// "FrmConsProd" and the product register through the program's hooks, read
// when the key is pressed (the program sets them after the form is built).
void AbreProdutos(common::DefinicaoCampoCodigo& d, const std::function<ui::Form*(int)>& consulta,
                  const std::function<void()>& cadastro, int tag);

}  // namespace backoffice::sales
