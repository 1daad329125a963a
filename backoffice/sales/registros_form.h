#pragma once
// The sale-type, agreement and customer-class registers and their lookups,
// thin over the register engine.
#include "backoffice/sales/registros.h"
#include "backoffice/sales/ui.h"

#include <common/cadastro_convenio.h>
#include <common/cadastro_tipo_venda.h>
#include <common/campo_codigo.h>
#include <common/table_register_forms.h>

#include <memory>

namespace backoffice::sales {

// The sale-type register, shared with the NF-e program.
using common::vendas::TFrmCadTipoVenda;

// The agreement and customer-class registers, shared with the NF-e program.
using common::clientes::TFrmCadClassifCliente;
using common::clientes::TFrmCadConvenio;

using common::consultas::CriaTFrmConsClassifCliente;
using common::consultas::CriaTFrmConsConvenio;
using common::consultas::CriaTFrmConsTipoVenda;

// The consult menu's Tags that open a register on the chosen row.
void RegistraReceptoresDoMenu(common::Banco banco);

}  // namespace backoffice::sales
