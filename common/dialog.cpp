/*
 * Builds the message box in code and runs it modally, turning the button pressed into a bool.
 * MensagemDialogo creates the form, fills in text, title and kind, sizes it and waits; FormShow
 * picks the icon and the buttons from ICONE as the box comes up. The two click handlers leave the
 * answer in OP and close the form. Closing also disposes of the form, so MensagemDialogo does not
 * delete it.
 */
#include "common/dialog.h"

#include <platform/ui/application.h>
#include <platform/util/text.h>

#include <algorithm>

namespace common {

namespace ui = platform::ui;

namespace {

// The icons are drawn as large symbols in the icon's colour.
ui::Label* Icone(TfrmDialog* f, const char* nome, const char* simbolo, ui::TColor cor) {
    auto* l = new ui::Label(f);
    l->SetName(nome);
    l->SetParent(f);
    ui::Font fonte;
    fonte.size = 28;
    fonte.bold = true;
    fonte.color = cor;
    l->SetFont(fonte);
    l->SetAlignment(ui::Alignment::Center);
    // Auto-size is off so that the icons, all at the same place, keep one 48 x 48 square that ends
    // at x = 60, clear of the text at 70.
    l->SetAutoSize(false);
    l->SetCaption(simbolo);
    l->SetBounds(12, 12, 48, 48);
    return l;
}

// Swaps characters one for one, so "a\rb" becomes two lines and the length stays the same.
std::string Linhas(std::string s) {
    std::replace(s.begin(), s.end(), '\r', '\n');
    return s;
}

}  // namespace

TfrmDialog::TfrmDialog(ui::Component* owner) : TForm(owner) {
    SetName("frmDialog");
    SetBorderStyle(ui::BorderStyle::Dialog);
    SetPosition(ui::Position::ScreenCenter);
    ICOQ = Icone(this, "ICOQ", "?", ui::RGB(0, 90, 200));
    IcoE = Icone(this, "IcoE", "X", ui::RGB(200, 0, 0));
    IcoI = Icone(this, "IcoI", "i", ui::RGB(0, 120, 215));
    IcoE->Hide();
    IcoI->Hide();
    Men = new ui::Label(this);
    Men->SetName("Men");
    Men->SetParent(this);
    ui::Font fonte;
    fonte.size = 12;  // 16 pixels
    Men->SetFont(fonte);
    Men->SetLeft(70);
    Men->SetTop(20);

    Panel1 = new ui::Panel(this);
    Panel1->SetName("Panel1");
    Panel1->SetParent(this);
    Panel1->SetAlign(ui::Align::Bottom);
    Panel1->SetHeight(44);
    Panel2 = new ui::Panel(this);
    Panel2->SetName("Panel2");
    Panel2->SetParent(Panel1);
    Panel2->SetAlign(ui::Align::Right);
    // 8 + 80 + 4 + 80 + 8: Nao spans 8 to 88 and Sim 92 to 172.
    Panel2->SetWidth(180);
    Nao = new ui::Button(this);
    Nao->SetName("Nao");
    Nao->SetParent(Panel2);
    Nao->SetCaption("&Não");
    Nao->SetCancel(true);
    Nao->SetBounds(8, 8, 80, 28);
    Nao->SetTabOrder(0);
    Sim = new ui::Button(this);
    Sim->SetName("Sim");
    Sim->SetParent(Panel2);
    Sim->SetCaption("&Sim");
    Sim->SetDefault(true);
    Sim->SetBounds(92, 8, 80, 28);
    Sim->SetTabOrder(1);

    Sim->OnClick = [this](ui::Component&) { SimClick(); };
    Nao->OnClick = [this](ui::Component&) { NaoClick(); };
    OnShow = [this](ui::Component&) { FormShow(); };
    OnClose = [](ui::Component&, ui::CloseAction& a) { a = ui::CloseAction::Free; };
    Criado();
}

void TfrmDialog::Dimensiona() {
    // The text starts at 70, so 80 leaves 10 on its right: a text 300 wide gives 380, while one of
    // 100 gives 180 and is raised to 200.
    const int largura = std::max(Men->Width() + 80, 200);
    SetClientSize(largura, Men->Height() + 120);
}

void TfrmDialog::FormShow() {
    if (!Showing()) Dimensiona();
    const std::string icone = platform::util::Trim(ICONE);
    if (icone == "ERRO" || icone == "INFO") {
        ICOQ->Hide();
        (icone == "ERRO" ? IcoE : IcoI)->Show();
        (icone == "ERRO" ? IcoI : IcoE)->Hide();
        Nao->Hide();
        Sim->SetCaption("OK");
        Sim->SetFocus();
    } else {
        Nao->SetFocus();
    }
}

void TfrmDialog::SimClick() {
    // Set before Close, so that the answer is in place when ShowModal returns.
    OP = 1;
    Close();
}

void TfrmDialog::NaoClick() {
    OP = 0;
    Close();
}

bool MensagemDialogo(const std::string& texto, const std::string& titulo, const std::string& icone) {
    auto* f = new TfrmDialog(nullptr);
    f->OP = 0;
    f->Men->SetCaption(Linhas(texto));
    f->SetCaption(titulo.empty() ? ui::Application::Title() : titulo);
    f->ICONE = icone.empty() ? "INFO" : icone;
    // Sized before it shows: a dialog border fixes the size when shown.
    f->Dimensiona();
    f->ShowModal();
    // The answer is read before the form frees itself at the next event round.
    return f->OP != 0;
}

}  // namespace common
