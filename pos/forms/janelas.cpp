/*
 * Builds four small start-up windows in code and offers two helpers that show a notice and an
 * error's details. Each constructor sets the window's name and caption, creates its controls with
 * the window as owner, and ends with Criado(), when the controls already exist. The windows do no
 * work of their own: the code that opens them writes the progress into their labels or panel.
 * Notices go through a single shared slide object.
 */
#include "pos/forms/janelas.h"
#include "pos/forms/controles.h"

#include <common/input_mascara.h>
#include <platform/ui/application.h>
#include <platform/ui/messages.h>

namespace pos {

using namespace controles;

TfrmMenuBalcao::TfrmMenuBalcao(ui::Component* owner) : TForm(owner) {
    SetName("frmMenuBalcao");
    SetCaption("frmMenuBalcao");
    SetPosition(ui::Position::ScreenCenter);
    SetClientSize(640, 360);
    LTitulo = Novo<ui::Label>(this, this, "LTitulo");
    LTitulo->SetCaption("Pdv 1.0 - Balcão");
    LTitulo->SetBounds(20, 12, 600, 24);
    sLabelFX2 = Novo<ui::Label>(this, this, "sLabelFX2");
    sLabelFX2->SetCaption("Empresa ");
    sLabelFX2->SetBounds(20, 44, 70, 18);
    Label1 = Novo<ui::Label>(this, this, "Label1");
    Label1->SetBounds(90, 44, 530, 18);
    const char* dicas[] = {"Pré Venda", "Consulta Pré Venda", "Consulta Pré Venda", "Pré Venda"};
    // Four buttons of 140 at a pitch of 150: the first starts at 20 and the last at 470, ending at
    // 610 inside the 640 wide client area.
    for (int i = 0; i < 4; ++i) {
        Botoes[i] = Novo<ui::SpeedButton>(this, this, "SpeedButton" + std::to_string(i + 1));
        Botoes[i]->SetHint(dicas[i]);
        Botoes[i]->SetBounds(20 + i * 150, 90, 140, 140);
    }
    Image8 = Novo<ui::Image>(this, this, "Image8");
    Image8->SetHint("Sair do Sistema");
    Image8->SetBounds(580, 300, 48, 48);
    Image8->OnClick = [](ui::Component&) { ui::Application::Terminate(); };
    Criado();
}

TfrmCarrega::TfrmCarrega(ui::Component* owner) : TForm(owner) {
    SetName("frmCarrega");
    SetCaption("Aguarde, Carregando...");
    SetBorderStyle(ui::BorderStyle::None);
    SetPosition(ui::Position::ScreenCenter);
    SetClientSize(360, 80);
    Men = Novo<ui::Label>(this, this, "Men");
    Men->SetCaption("Aguarde");
    Men->SetBounds(16, 28, 328, 24);
    tmr1 = new ui::Timer(this);
    tmr1->SetInterval(10);
    // Repaints while the start-up works.
    tmr1->OnTimer = [](ui::Component&) { ui::Application::ProcessMessages(); };
    Criado();
}

// The new caption would stay unpainted while the caller's long step blocks the loop, so pending
// messages are run at once. Other handlers can therefore run before Passo returns.
void TfrmCarrega::Passo(const std::string& texto) {
    Men->SetCaption(texto);
    ui::Application::ProcessMessages();
}

TfrmStatus::TfrmStatus(ui::Component* owner) : TForm(owner) {
    SetName("frmStatus");
    SetCaption("Comunicação com WebService");
    SetPosition(ui::Position::ScreenCenter);
    SetClientSize(360, 90);
    lblStatus = Novo<ui::Label>(this, this, "lblStatus");
    lblStatus->SetBounds(16, 32, 328, 24);
    Criado();
}

TfrmStatusGerando::TfrmStatusGerando(ui::Component* owner) : TForm(owner) {
    SetName("frmStatusGerando");
    SetCaption("Aguarde...");
    SetPosition(ui::Position::ScreenCenter);
    SetClientSize(360, 70);
    pnl1 = Novo<ui::Panel>(this, this, "pnl1");
    pnl1->SetAlign(ui::Align::Client);
    pnl1->SetCaption("Aguarde...");
    Criado();
}

// Created on the first call and kept until the program ends, so callers share one slide and its
// state.
TAvisoPDV& AvisosPDV() {
    static TAvisoPDV avisos;
    return avisos;
}

void MostraPopUp(const std::string& titulo, const std::string& mensagem, bool financeiro) {
    AvisosPDV().MostraPopUp(new TPopup, titulo, mensagem, financeiro);
}

// Any answer but OK leaves without opening the text box.
void DetalhesDoErroSQL(const std::string& nome, const std::string& erro) {
    if (ui::MessageBox("Deseja visualizar os detalhes?", "SQL", ui::MB_OKCANCEL | ui::MB_ICONQUESTION) != ui::IDOK) return;
    // Only for copying: what is typed there is not read.
    std::string texto = erro;
    common::InputBoxMascara(nome, "", "", texto);
}

}  // namespace pos
