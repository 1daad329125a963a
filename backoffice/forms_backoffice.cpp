#include "backoffice/admin/acesso_form.h"
#include "backoffice/admin/admin_forms.h"
#include "backoffice/admin/backup_form.h"
#include "backoffice/admin/configuracoes_form.h"
#include "backoffice/admin/email_xml.h"
#include "backoffice/admin/empresa_forms.h"
#include "backoffice/admin/grupo_forms.h"
#include "backoffice/admin/resumo_form.h"
#include "backoffice/admin/usuario_forms.h"
#include "backoffice/company_form.h"
#include "backoffice/dm.h"
#include "backoffice/menu_registry.h"
#include "backoffice/mdfe/frm_mdfe.h"
#include "backoffice/fiscal/efd_fiscal_form.h"

#include <common/porta_forms.h>
#include <platform/sys/paths.h>

namespace backoffice {

void RegistraFormsCadastros();  // forms_cadastros.cpp
void RegistraFormsClientes();   // forms_clientes.cpp
void RegistraFormsCompras();    // forms_compras.cpp
void RegistraFormsFinanceiro();  // forms_financeiro.cpp
void RegistraFormsNotas();      // forms_notas.cpp
void RegistraFormsEstoque();    // forms_estoque.cpp
void RegistraFormsEstacoes();   // forms_estacoes.cpp
void RegistraFormsFiscalLivros();  // forms_fiscal_livros.cpp
void RegistraFormsEfdContrib();  // forms_efd_contrib.cpp
void RegistraFormsFiscal();     // forms_fiscal.cpp
void RegistraFormsFiscalRelatorios();  // forms_fiscal_relatorios.cpp

void RegistraFormsBackoffice() {
    // The door every opening goes through asks the rights in a transaction of its own.
    common::DefinePortaForms([](std::string_view codigo) { return PodeAbrir(std::string(codigo)); });
    RegistraForm("TFrmSelEmp", [] { return new TFrmSelEmp(nullptr, *DM()); });
    RegistraForm("TFrmSobre", [] { return new admin::TFrmSobre(nullptr); });
    RegistraForm("TfrmMensagens", [] { return new admin::TfrmMensagens(nullptr); });
    RegistraForm("TFrmAcesso", [] { return new admin::TFrmAcesso(nullptr); });
    RegistraForm("TFrmCadEmp", [] { return new admin::TFrmCadEmp(nullptr); });
    RegistraForm("TFrmConsEmp", [] { return new admin::TFrmConsEmp(nullptr); });
    RegistraForm("TFrmCadGrupoUsuario", [] { return new admin::TFrmCadGrupoUsuario(nullptr); });
    RegistraForm("TFrmCadUsu", [] { return new admin::TFrmCadUsu(nullptr); });
    RegistraForm("TfrmMDFe", [] {
        return new mdfe::TfrmMDFe(nullptr, DM()->IBDatabase(), DM()->sessao.CodEmp, platform::sys::ProgramFolder());
    });
    RegistraForm("TFrmConfiguracoes", [] { return new admin::TFrmConfiguracoes(nullptr); });
    RegistraForm("TfrmEmailXML", [] { return new admin::TfrmEmailXML(nullptr); });
    RegistraForm("TfrmMMA_Backup", [] { return new admin::TfrmMMA_Backup(nullptr); });
    RegistraForm("TfrmResumo", [] { return new admin::TfrmResumo(nullptr, DM()->IBDatabase(), DM()->sessao.CodEmp); });
    // EFD ICMS/IPI: the form runs the start-up's data module, which keeps the inventory between runs.
    RegistraForm("TfrmSpedFiscal", [] {
        auto* dm = fiscal::TdmEFDFiscal::Instancia();
        if (!dm) {
            // Opened before the start-up made its module (a form opened on its own).
            static fiscal::TdmEFDFiscal proprio;
            dm = &proprio;
        }
        return new fiscal::TfrmSpedFiscal(nullptr, DM()->IBDatabase(), *dm, DM()->sessao.CodEmp);
    });
    RegistraFormsCadastros();
    RegistraFormsClientes();
    RegistraFormsCompras();
    RegistraFormsFinanceiro();
    RegistraFormsNotas();
    RegistraFormsEstoque();
    RegistraFormsEstacoes();
    RegistraFormsFiscalLivros();
    RegistraFormsEfdContrib();
    RegistraFormsFiscal();
    RegistraFormsFiscalRelatorios();
}

}  // namespace backoffice
