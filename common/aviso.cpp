/*
 * Builds a borderless notice window and slides it up from the bottom edge by timer ticks.
 * MostraPopUp fills in the texts, shows the window and starts the slide, and onTempo lifts it
 * until it stands in full view. The slider only borrows the window, which frees itself on closing
 * and clears the slider's two pointers through OnDestroy.
 */
#include "common/aviso.h"

#include <platform/ui/application.h>

namespace common {

namespace ui = platform::ui;

TPopup::TPopup(ui::Component* owner) : TForm(owner) {
    SetName("Popup");
    SetBorderStyle(ui::BorderStyle::None);
    SetStayOnTop(true);
    SetClientSize(250, 93);
    SetColor(0xBFFFFF);
    Tit = new ui::Label(this);
    Tit->SetName("Tit");
    Tit->SetParent(this);
    ui::Font titulo;
    titulo.name = "Tahoma";
    titulo.size = 10;
    titulo.bold = true;
    Tit->SetFont(titulo);
    Tit->SetBounds(8, 6, 210, 18);
    Image2 = new ui::SpeedButton(this);
    Image2->SetName("Image2");
    Image2->SetParent(this);
    Image2->SetCaption("×");
    Image2->SetFlat(true);
    Image2->SetBounds(226, 4, 16, 16);
    Image2->OnClick = [this](ui::Component&) { Close(); };
    Men = new ui::Label(this);
    Men->SetName("Men");
    Men->SetParent(this);
    Men->SetAlignment(ui::Alignment::Center);
    Men->SetWordWrap(true);
    Men->SetBounds(8, 28, 234, 60);
    Men->OnClick = [this](ui::Component&) { MenClick(); };
    Timer1 = new ui::Timer(this);
    Timer1->SetName("Timer1");
    Timer1->SetInterval(20000);
    Timer1->SetEnabled(false);
    Timer1->OnTimer = [this](ui::Component&) { Close(); };
    OnShow = [this](ui::Component&) { FormShow(); };
    OnClose = [](ui::Component&, ui::CloseAction& a) { a = ui::CloseAction::Free; };
    Criado();
}

// The texts are copied here and not in the constructor because MostraPopUp sets them after the
// window is built. The 20 seconds also count from here.
void TPopup::FormShow() {
    Tit->SetCaption(Titulo);
    std::string texto = Mensagen;
    for (char& c : texto)
        if (c == '\r') c = '\n';
    Men->SetCaption(texto);
    Timer1->SetEnabled(true);
}

void TAvisoDeslizante::MostraPopUp(TPopup* aviso, const std::string& titulo, const std::string& mensagem,
                                   bool financeiro) {
    if (aviso_) aviso_->Close();  // one notice at a time
    aviso_ = aviso;
    // Compared with aviso_ because an earlier notice may be destroyed after a new one took its
    // place; its end must not clear the new pointers.
    aviso->OnDestroy = [this, aviso](ui::Component&) {
        if (aviso_ == aviso) {
            aviso_ = nullptr;
            tempo_ = nullptr;  // owned by the notice
        }
    };
    // The slide timer goes with the notice, so it never moves a freed window.
    tempo_ = new ui::Timer(aviso);
    tempo_->SetInterval(20);
    tempo_->SetEnabled(false);
    tempo_->OnTimer = [this](ui::Component&) { onTempo(); };
    aviso->SetBounds(ui::Screen::Width() - aviso->Width(), ui::Screen::Height() - tmAltura, aviso->Width(),
                     aviso->Height());
    // Set before Show, since FormShow reads them.
    aviso->Titulo = titulo;
    aviso->Mensagen = mensagem;
    aviso->Financeiro = financeiro;
    aviso->Show();
    tempo_->SetEnabled(true);
}

TAvisoDeslizante::~TAvisoDeslizante() {
    if (tempo_) {
        tempo_->SetEnabled(false);
        tempo_->OnTimer = nullptr;
    }
    if (aviso_) {
        // Dropped before Close, because the handler would write to this slider while it is being
        // destroyed.
        aviso_->OnDestroy = nullptr;
        aviso_->Close();
    }
}

void TAvisoDeslizante::onTempo() {
    if (!aviso_ || !tempo_) return;
    aviso_->SetTop(aviso_->Top() - 4);
    aviso_->BringToFront();
    // With a screen of 1080, a height of 93 and tmAltura 0, the limit is 987: the top goes from
    // 1080 to 984 in 24 ticks.
    if (aviso_->Top() <= ui::Screen::Height() - aviso_->Height() - tmAltura) tempo_->SetEnabled(false);
}

}  // namespace common
