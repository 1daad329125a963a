/*
 * Ties the consult menu's lookups to the registers they open: a row chosen under the right Tag
 * creates the register form on the database behind `banco`.
 */
#include "backoffice/sales/registros_form.h"

#include "backoffice/sales/campos_cadastro.h"
#include "backoffice/sales/nomes.h"

#include "backoffice/finance/registros_form.h"

#include <common/porta_forms.h>
#include <common/text_helpers.h>

#include <platform/sys/format.h>
#include <platform/ui/messages.h>
#include <platform/util/text.h>

namespace backoffice::sales {

// ---- the consult menu's registers ----

void RegistraReceptoresDoMenu(common::Banco banco) {
    using finance::AbreNaEscolha;
    // The Tags differ by lookup, 2 for sale types and 1 for agreements, and the menu must open
    // each with its own.
    common::ReceptoresDe("FrmConsTipoVenda")
        .Registrar(2, AbreNaEscolha(banco, [](platform::db::Database& d) { return new TFrmCadTipoVenda(nullptr, d); }));
    common::ReceptoresDe("FrmConsConvenio")
        .Registrar(1, AbreNaEscolha(banco, [](platform::db::Database& d) { return new TFrmCadConvenio(nullptr, d); }));
}

}  // namespace backoffice::sales
