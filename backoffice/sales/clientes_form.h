#pragma once
// The customer register TFrmCadCli (common's, with the back office's own
// windows), the customer lookup TFrmConsCli and the country and municipality
// lookups of the register. The receipt screen and the other callers open the
// lookup with CriaTFrmConsCli(owner, db, tag) and register their receiver
// under "FrmConsCli" and their Tag.
#include "backoffice/sales/clientes.h"

#include <common/cadastro_cliente_form.h>
#include <common/campo_codigo.h>
#include <common/table_register_forms.h>

#include <functional>

namespace backoffice::sales {

namespace ui = platform::ui;

using common::clientes::ContextoCliente;
using common::clientes::CriaTFrmConsMunicipios;
using common::clientes::CriaTfrmConsultaPais;
using common::clientes::DadosCadastrais;
using common::clientes::JanelasCadCli;

// The class, agreement and seller registers and the revenue service's lookup
// of the back office.
JanelasCadCli JanelasRetaguarda(platform::db::Database& db);

class TFrmCadCli : public common::clientes::TFrmCadCli {
public:
    TFrmCadCli(ui::Component* owner, platform::db::Database& db, ContextoCliente ctx = {})
        : common::clientes::TFrmCadCli(owner, db, ctx, JanelasRetaguarda(db)) {}
};

// The customer lookup, shared with the NF-e program.
using common::consultas::CriaTFrmConsCli;
using common::consultas::EscolheCliente;
using common::consultas::TFrmConsCli;

void RegistraReceptoresClientes(common::Banco banco, std::function<ContextoCliente()> ctx);

}  // namespace backoffice::sales
