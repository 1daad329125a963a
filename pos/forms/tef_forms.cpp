#include "pos/forms/tef_forms.h"

#include "pos/forms/fechamento_comum.h"

namespace pos::fechamento {

using namespace comum;

// --- card-payment menu and field -------------------------------------------

TFrmMenuTEF::TFrmMenuTEF(ui::Component* owner, TDM& dm) : TForm(owner) {
    SetName("FrmMenuTEF");
    SetCaption("Menu Administrativo");
    SetPosition(ui::Position::ScreenCenter);
    SetClientSize(460, 400);
    Image1 = Cria<ui::Image>(this, this, "Image1", 0, 0, 460, 400);
    Image1->SetStretch(true);
    Fundo(Image1, dm.config.FundoMenuTef);
    Titulo = Rotulo(this, "", 12, 10, 436);
    ListBox1 = Cria<ui::ListBox>(this, this, "ListBox1", 12, 36, 436, 200);
    Memo1 = Cria<ui::Memo>(this, this, "Memo1", 12, 244, 436, 100);
    Memo1->SetReadOnly(true);
    BitBtn1 = Cria<ui::Button>(this, this, "BitBtn1", 106, 356, 110, 32);
    BitBtn1->SetCaption("&OK");
    BitBtn1->SetModalResult(ui::mrOk);
    BitBtn1->SetDefault(true);
    BitBtn2 = Cria<ui::Button>(this, this, "BitBtn2", 222, 356, 110, 32);
    BitBtn2->SetCaption("&Cancelar");
    BitBtn2->SetModalResult(ui::mrCancel);
    BitBtn3 = Cria<ui::Button>(this, this, "BitBtn3", 338, 356, 110, 32);
    BitBtn3->SetCaption("&Repetir");
    BitBtn3->SetVisible(false);
    TeclasDeNavegacao(false, true);
    OnShow = [this](ui::Component&) {
        Memo1->SetVisible(Memo1->Lines().Count() > 0);
        ListBox1->SetFocus();
        if (ListBox1->Items().Count() > 0) ListBox1->SetItemIndex(0);
    };
    Criado();
}

bool TFrmMenuTEF::Mostra(ui::Component* owner, TDM& dm, const std::string& titulo,
                         const std::vector<std::string>& opcoes, const std::vector<std::string>& memo, int& item) {
    TFrmMenuTEF f(owner, dm);
    f.Titulo->SetCaption(titulo);
    for (const std::string& o : opcoes) f.ListBox1->Items().Add(o);
    for (const std::string& l : memo) f.Memo1->Lines().Add(l);
    if (f.ShowModal() != ui::mrOk) return false;
    item = f.ListBox1->ItemIndex();
    return true;
}

TFrmCampoTEF::TFrmCampoTEF(ui::Component* owner, TDM& dm) : TForm(owner) {
    SetName("FrmCampoTEF");
    SetCaption("OnObtemCampo");
    SetPosition(ui::Position::ScreenCenter);
    SetClientSize(420, 170);
    Image1 = Cria<ui::Image>(this, this, "Image1", 0, 0, 420, 170);
    Image1->SetStretch(true);
    Fundo(Image1, dm.config.FundoEntradaTef);
    Titulo = Rotulo(this, "", 12, 10, 396);
    Edit1 = Cria<ui::CurrencyEdit>(this, this, "Edit1", 12, 60, 396);
    Edit2 = Cria<ui::Edit>(this, this, "Edit2", 12, 60, 396);
    EdtData = Cria<ui::MaskEdit>(this, this, "EdtData", 12, 60, 80);
    EdtData->SetEditMask("!99/99;1;_");
    BitBtn1 = Cria<ui::Button>(this, this, "BitBtn1", 64, 120, 110, 32);
    BitBtn1->SetCaption("&OK");
    BitBtn1->SetDefault(true);
    BitBtn1->OnClick = [this, &dm](ui::Component&) {
        if (EdtData->Visible()) {
            const std::string recusa = checkout::VerificaMesAno(EdtData->Text());
            if (!recusa.empty()) {
                if (dm.Aviso) dm.Aviso(recusa, "MVPDV - TEF", "INFO");
                return;
            }
        }
        SetModalResult(ui::mrOk);
    };
    BitBtn2 = Cria<ui::Button>(this, this, "BitBtn2", 180, 120, 110, 32);
    BitBtn2->SetCaption("&Cancelar");
    BitBtn2->SetModalResult(ui::mrCancel);
    BitBtn3 = Cria<ui::Button>(this, this, "BitBtn3", 296, 120, 110, 32);
    BitBtn3->SetCaption("&Repetir");
    BitBtn3->SetVisible(false);
    TeclasDeNavegacao(false, true);
    OnShow = [this](ui::Component&) {
        if (Edit2->Visible()) Edit2->SetFocus();
        else if (EdtData->Visible()) EdtData->SetFocus();
        else Edit1->SetFocus();
    };
    Criado();
}

void TFrmCampoTEF::Prepara(const std::string& titulo, checkout::TCampoTEF campo, const std::string& resposta) {
    Titulo->SetCaption(titulo);
    Edit1->SetText(resposta);
    Edit1->SetVisible(campo == checkout::TCampoTEF::Numero);
    Edit2->SetVisible(campo == checkout::TCampoTEF::Texto);
    EdtData->SetVisible(campo == checkout::TCampoTEF::MesAno);
}

std::string TFrmCampoTEF::Resposta() const {
    return Edit2->Visible() ? Edit2->Text() : EdtData->Visible() ? EdtData->Text() : Edit1->Text();
}

bool TFrmCampoTEF::Mostra(ui::Component* owner, TDM& dm, const std::string& titulo, checkout::TCampoTEF campo,
                          std::string& resposta) {
    TFrmCampoTEF f(owner, dm);
    f.Prepara(titulo, campo, resposta);
    if (f.ShowModal() != ui::mrOk) return false;
    resposta = f.Resposta();
    return true;
}

}  // namespace pos::fechamento
