/*
 * Fills the back office's form registry: each form name is paired with a function that builds the
 * form. Before that, it installs the rights check that openings pass through and the source of the
 * menu's company number. The lambdas hold their own copy of the context and query it when they
 * run, so connection, user and company are those in force at that moment, not at registration.
 * Forms of the other areas are added by the per-area functions called at the end with the same
 * context.
 */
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
#include "backoffice/base/contexto_forms.h"
#include "backoffice/menu_registry.h"
#include "backoffice/mdfe/frm_mdfe.h"
#include "backoffice/fiscal/efd_fiscal_form.h"

#include <common/porta_forms.h>
#include <platform/sys/paths.h>

namespace backoffice {

// These functions are declared here by hand, so a signature that differs from its definition shows
// up only when linking.
void RegistraFormsCadastros(const ContextoForms& cx);  // forms_cadastros.cpp
void RegistraFormsClientes(const ContextoForms& cx);   // forms_clientes.cpp
void RegistraFormsCompras(const ContextoForms& cx);    // forms_compras.cpp
void RegistraFormsFinanceiro(const ContextoForms& cx);  // forms_financeiro.cpp
void RegistraFormsNotas(const ContextoForms& cx);      // forms_notas.cpp
void RegistraFormsEstoque(const ContextoForms& cx);    // forms_estoque.cpp
void RegistraFormsEstacoes(const ContextoForms& cx);   // forms_estacoes.cpp
void RegistraFormsFiscalLivros(const ContextoForms& cx);  // forms_fiscal_livros.cpp
void RegistraFormsEfdContrib(const ContextoForms& cx);  // forms_efd_contrib.cpp
void RegistraFormsFiscal(const ContextoForms& cx);     // forms_fiscal.cpp
void RegistraFormsFiscalRelatorios(const ContextoForms& cx);  // forms_fiscal_relatorios.cpp

void RegistraFormsBackoffice(const ContextoForms& cx) {
    // The door every opening goes through asks the rights in a transaction of its own.
    common::DefinePortaForms([cx](std::string_view codigo) {
        // The order of the tests matters: an empty code is allowed without touching the database,
        // and a non-empty one is refused while disconnected, before Db() is asked for.
        return codigo.empty() || (cx.Conectado() && PodeAbrir(cx.Db(), cx.CodUsu(), std::string(codigo)));
    });
    DefineEmpresaDoMenu([cx]() -> std::optional<int> {
        // Both a missing session getter and a null session end in nullopt, so "no company" stays
        // distinct from any company number.
        if (const Sessao* s = cx.sessao ? cx.sessao() : nullptr) return s->CodEmp;
        return std::nullopt;
    });
    RegistraForm("TFrmSelEmp", [cx] { return new TFrmSelEmp(nullptr, cx.entrada()); });
    RegistraForm("TFrmSobre", [cx] { return new admin::TFrmSobre(nullptr, cx); });
    RegistraForm("TfrmMensagens", [cx] { return new admin::TfrmMensagens(nullptr, cx); });
    RegistraForm("TFrmAcesso", [cx] { return new admin::TFrmAcesso(nullptr, cx); });
    RegistraForm("TFrmCadEmp", [cx] { return new admin::TFrmCadEmp(nullptr, cx); });
    RegistraForm("TFrmConsEmp", [cx] { return new admin::TFrmConsEmp(nullptr, cx); });
    RegistraForm("TFrmCadGrupoUsuario", [cx] { return new admin::TFrmCadGrupoUsuario(nullptr, cx); });
    RegistraForm("TFrmCadUsu", [cx] { return new admin::TFrmCadUsu(nullptr, cx); });
    RegistraForm("TfrmMDFe", [cx] {
        return new mdfe::TfrmMDFe(nullptr, cx.Db(), cx.CodEmp(), platform::sys::ProgramFolder());
    });
    RegistraForm("TFrmConfiguracoes", [cx] { return new admin::TFrmConfiguracoes(nullptr, cx); });
    RegistraForm("TfrmEmailXML", [cx] { return new admin::TfrmEmailXML(nullptr, cx); });
    RegistraForm("TfrmMMA_Backup", [cx] { return new admin::TfrmMMA_Backup(nullptr, cx); });
    RegistraForm("TfrmResumo", [cx] { return new admin::TfrmResumo(nullptr, cx.Db(), cx.CodEmp()); });
    // EFD ICMS/IPI: the form runs the start-up's data module, which keeps the inventory between runs.
    RegistraForm("TfrmSpedFiscal", [cx] {
        auto* dm = fiscal::TdmEFDFiscal::Instancia();
        // The instance is looked up at each opening, so the fallback serves only while there is
        // none. Being static, it is built once, on first need, and outlives this call, so later
        // openings that fall back share it.
        if (!dm) {
            // Opened before the start-up made its module (a form opened on its own).
            static fiscal::TdmEFDFiscal proprio;
            dm = &proprio;
        }
        return new fiscal::TfrmSpedFiscal(nullptr, cx.Db(), *dm, cx.CodEmp());
    });
    // A new area needs both its declaration above and a call here; without the call its forms are
    // not registered by this function.
    RegistraFormsCadastros(cx);
    RegistraFormsClientes(cx);
    RegistraFormsCompras(cx);
    RegistraFormsFinanceiro(cx);
    RegistraFormsNotas(cx);
    RegistraFormsEstoque(cx);
    RegistraFormsEstacoes(cx);
    RegistraFormsFiscalLivros(cx);
    RegistraFormsEfdContrib(cx);
    RegistraFormsFiscal(cx);
    RegistraFormsFiscalRelatorios(cx);
}

}  // namespace backoffice
