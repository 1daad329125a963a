/*
 * Opens the purchase windows as forms that are shown and free themselves when closed, and gives
 * the XML import its settings. The shell passes a chosen file to AbreImportXML, whose window can
 * ask for text through CaixaDeTexto. The shell's callback holds the database by reference, so the
 * database must outlive the shell. Returned pointers are borrowed and become invalid once the user
 * closes the window.
 */
#include "backoffice/purchases/programa_nfe.h"

#include <platform/ui/stdctrls.h>

namespace backoffice::purchases::programa_nfe {

namespace ui = platform::ui;
namespace c = backoffice::purchases;

// The controls are owned by the local form and go with it on return. `resposta` is written only
// after OK, so Cancel leaves the caller's text untouched.
bool CaixaDeTexto(const std::string& titulo, const std::string& pergunta, std::string& resposta) {
    common::TForm f;
    f.SetName("CaixaDeTexto");
    f.SetCaption(titulo);
    f.SetClientSize(420, 110);
    auto* l = new ui::Label(&f);
    l->SetParent(&f);
    l->SetCaption(pergunta);
    l->SetBounds(8, 8, 400, 16);
    auto* e = new common::TEdit(&f);
    e->SetName("EdtResposta");
    e->SetParent(&f);
    e->SetBounds(8, 30, 400, 22);
    e->SetText(resposta);
    auto* ok = new ui::Button(&f);
    ok->SetParent(&f);
    ok->SetCaption("OK");
    ok->SetBounds(248, 70, 76, 28);
    ok->SetModalResult(ui::mrOk);
    auto* cancela = new ui::Button(&f);
    cancela->SetParent(&f);
    cancela->SetCaption("Cancel");
    cancela->SetBounds(332, 70, 76, 28);
    cancela->SetModalResult(ui::mrCancel);
    f.Criado();
    if (f.ShowModal() != ui::mrOk) return false;
    resposta = e->Text();
    return true;
}

c::ContextoImportacao ContextoImportacaoNFe(int codEmp) {
    c::ContextoImportacao ctx;
    ctx.codEmp = codEmp;
    ctx.variante = c::VarianteImportacao::ProgramaNFe;
    ctx.confianca.raizes = c::RaizesConfiaveis();
    ctx.pedeTexto = CaixaDeTexto;
    return ctx;
}

c::TImportXML* AbreImportXML(platform::db::Database& db, int codEmp, const std::string& arquivo) {
    if (c::ImportXMLAberta()) return nullptr;
    auto* f = new c::TImportXML(nullptr, db, ContextoImportacaoNFe(codEmp));
    f->OnClose = [](ui::Component&, ui::CloseAction& a) { a = ui::CloseAction::Free; };
    f->Show();
    f->SetArquivo(arquivo);
    return f;
}

c::TPrincipalXML* AbreImportadorXML(platform::db::Database& db, int codEmp) {
    if (auto* aberto = c::PrincipalXMLAberto()) {
        aberto->Show();
        return aberto;
    }
    // The file callback answers false while an import window is already open; the by-key callback
    // is left empty.
    auto* shell = new c::TPrincipalXML(
        nullptr, [&db, codEmp](const std::string& arquivo) { return AbreImportXML(db, codEmp, arquivo) != nullptr; },
        {});
    shell->OnClose = [](ui::Component&, ui::CloseAction& a) { a = ui::CloseAction::Free; };
    shell->Show();
    return shell;
}

c::TFrmRegEntradas* AbreRegEntradas(platform::db::Database& db, int codEmp) {
    auto* f = new c::TFrmRegEntradas(nullptr, db, codEmp, false);
    f->SetTag(0);
    // The form's own close step (its transaction) runs first.
    f->OnClose = [proprio = f->OnClose](ui::Component& quem, ui::CloseAction& a) {
        if (proprio) proprio(quem, a);
        // Set last, so it overrides whatever action the form's own handler chose.
        a = ui::CloseAction::Free;
    };
    f->Show();
    return f;
}

}  // namespace backoffice::purchases::programa_nfe
