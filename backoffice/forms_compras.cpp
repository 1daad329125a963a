// The purchase forms in the menu's form registry: the entry, its consult,
// the entries book and the entries report, with what they need of the
// program (company, company name of the status bar, forms opened by class);
// the importer shell and its windows are reached through the entry.
#include "backoffice/dm.h"
#include "backoffice/menu_registry.h"

#include <backoffice/products/forms_fornecedor.h>
#include <backoffice/purchases/consulta_entradas.h>
#include <backoffice/purchases/entrada_form.h>
#include <backoffice/purchases/importxml_form.h>
#include <backoffice/purchases/livro_form.h>
#include <backoffice/purchases/portal_form.h>
#include <backoffice/purchases/rel_entradas.h>

#include <platform/sys/paths.h>

namespace backoffice {

namespace {

namespace c = purchases;
namespace ui = platform::ui;

void AbreModal(const std::string& classe, int tag) {
    AberturaForm a;
    a.classe = classe;
    a.modo = Modo::Modal;
    a.tag = tag;
    AbreForm(a);
}

void MostraRegistro(int codigo) {
    c::TFrmRegEntradas f(nullptr, DM()->IBDatabase(), DM()->sessao.CodEmp);
    f.Mostra(c::LivroEntradasService(DM()->IBDatabase()).Le(codigo));
    f.ShowModal();
}

bool ImportaArquivo(const std::string& arquivo) {
    if (c::ImportXMLAberta()) return false;
    c::ContextoImportacao ctx;
    ctx.codEmp = DM()->sessao.CodEmp;
    ctx.abreForm = AbreModal;
    auto* f = new c::TImportXML(nullptr, DM()->IBDatabase(), ctx);
    f->OnClose = [](ui::Component&, ui::CloseAction& a) { a = ui::CloseAction::Free; };
    f->Show();
    f->SetArquivo(arquivo);
    return true;
}

void AbreImportador() {
    if (c::PrincipalXMLAberto()) {
        c::PrincipalXMLAberto()->Show();
        return;
    }
    auto* shell = new c::TPrincipalXML(nullptr, ImportaArquivo, [](const std::string& chave) {
        // No embedded browser here: the form shows the named place of the key's XML.
        auto* b = new c::TfrmBuscarXML(nullptr, nullptr, {}, platform::sys::ProgramFolder(), [](const std::string& x) {
            ImportaArquivo(x);
        });
        b->OnClose = [](ui::Component&, ui::CloseAction& a) { a = ui::CloseAction::Free; };
        b->edtChaveNFe->SetText(chave);
        b->Show();
    });
    shell->OnClose = [](ui::Component&, ui::CloseAction& a) { a = ui::CloseAction::Free; };
    shell->Show();
}

c::TFrmEntradas* NovaEntrada() {
    c::ContextoEntrada ctx;
    ctx.codEmp = DM()->sessao.CodEmp;
    ctx.abreForm = AbreModal;
    ctx.mostraRegistro = MostraRegistro;
    ctx.importador = AbreImportador;
    ctx.consulta = [](c::TFrmEntradas& entrada) {
        c::TFrmConsEntrada f(nullptr, DM()->IBDatabase(), DM()->sessao.CodEmp,
                             [&entrada](int cod) {
                                 entrada.Preenche(cod);
                                 entrada.SetTag(1);
                                 entrada.FormShow();
                             },
                             {});
        f.ShowModal();
    };
    return new c::TFrmEntradas(nullptr, DM()->IBDatabase(), ctx);
}

}  // namespace

void RegistraFormsCompras() {
    RegistraForm("TFrmEntradas", [] { return NovaEntrada(); });
    RegistraForm("TFrmConsEntrada", [] {
        return new c::TFrmConsEntrada(
            nullptr, DM()->IBDatabase(), DM()->sessao.CodEmp,
            [](int cod) {
                auto* e = NovaEntrada();
                e->OnClose = [](ui::Component&, ui::CloseAction& a) { a = ui::CloseAction::Free; };
                e->Preenche(cod);
                e->SetTag(1);
                e->Show();
            },
            [](int cod) {
                c::TFrmItensEntradas i(nullptr, DM()->IBDatabase());
                i.SetTag(3);
                i.Mostra(cod);
                i.ShowModal();
            });
    });
    RegistraForm("TFrmRegEntradas", [] { return new c::TFrmRegEntradas(nullptr, DM()->IBDatabase(), DM()->sessao.CodEmp); });
    RegistraForm("TFrmRelEntradas", [] {
        return new c::TFrmRelEntradas(nullptr, DM()->IBDatabase(), {DM()->IBTransaction(), DM()->sessao.RazaoEmp},
                                      DM()->sessao.CodEmp,
                                      [] { return new products::TFrmConsFor(nullptr, DM()->IBDatabase()); });
    });
}

}  // namespace backoffice
