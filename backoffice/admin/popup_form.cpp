#include "backoffice/admin/popup_form.h"

#include "backoffice/menu_registry.h"

namespace backoffice::admin {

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

void TPopup::FormShow() {
    Tit->SetCaption(Titulo);
    std::string texto = Mensagen;
    for (char& c : texto)
        if (c == '\r') c = '\n';
    Men->SetCaption(texto);
    Timer1->SetEnabled(true);
}

void TPopup::MenClick() {
    if (!Financeiro) return;
    if (AoAbrirResumo) AoAbrirResumo();
    SetVisible(false);
    AberturaForm resumo;
    resumo.classe = "TfrmResumo";
    resumo.modo = Modo::Modal;
    resumo.titulo = "Resumo Financeiro";
    AbreForm(resumo);
    Close();
}

}  // namespace backoffice::admin
