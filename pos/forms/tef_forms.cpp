/*
 * Builds three dialogs in code: a list menu, a one-value field and a borderless message window.
 * The first two are run through a static Mostra, which creates the form on the stack, fills it,
 * shows it modally and writes the caller's output only when the result is mrOk. The message window
 * lives on between calls instead: Mensagens shows, updates or closes it without blocking, and
 * Interrompido polls the flag that its Esc handler sets. Showing a text and polling both pump the
 * application's messages, so the window can repaint and receive keys while its caller is busy.
 */
#include "pos/forms/tef_forms.h"

#include "pos/forms/fechamento_comum.h"

#include <platform/ui/application.h>

namespace pos::fechamento {

using namespace comum;

// --- card-payment menu and field -------------------------------------------

namespace {

// Both dialogs: the window over its background picture, the title on top.
void Moldura(ui::Form& f, const char* nome, const char* caption, int w, int h, const std::string& fundo,
             ui::Image*& imagem, ui::Label*& titulo) {
    // `imagem` and `titulo` are references to the form's own pointers, so this call is what sets
    // those members. The title starts empty and gets its text later, from Mostra or Prepara.
    f.SetName(nome);
    f.SetCaption(caption);
    f.SetPosition(ui::Position::ScreenCenter);
    f.SetClientSize(w, h);
    imagem = Cria<ui::Image>(&f, &f, "Image1", 0, 0, w, h);
    imagem->SetStretch(true);
    Fundo(imagem, fundo);
    titulo = Rotulo(&f, "", 12, 10, w - 24);
}

// "&OK" (the default), "&Cancelar" and the hidden "&Repetir" in a row from `x`.
void Botoes(ui::Form& f, int x, int y, ui::Button*& ok, ui::Button*& cancela, ui::Button*& repete) {
    // OK gets no modal result here because the two dialogs differ: the menu sets mrOk on the
    // button, while the field sets it only after its check.
    ok = Cria<ui::Button>(&f, &f, "BitBtn1", x, y, 110, 32);
    ok->SetCaption("&OK");
    ok->SetDefault(true);
    cancela = Cria<ui::Button>(&f, &f, "BitBtn2", x + 116, y, 110, 32);
    cancela->SetCaption("&Cancelar");
    cancela->SetModalResult(ui::mrCancel);
    repete = Cria<ui::Button>(&f, &f, "BitBtn3", x + 232, y, 110, 32);
    repete->SetCaption("&Repetir");
    repete->SetVisible(false);
}

}  // namespace

TFrmMenuTEF::TFrmMenuTEF(ui::Component* owner, ContextoJanelas& dm) : TForm(owner) {
    Moldura(*this, "FrmMenuTEF", "Menu Administrativo", 460, 400, dm.config.FundoMenuTef, Image1, Titulo);
    ListBox1 = Cria<ui::ListBox>(this, this, "ListBox1", 12, 36, 436, 200);
    Memo1 = Cria<ui::Memo>(this, this, "Memo1", 12, 244, 436, 100);
    Memo1->SetReadOnly(true);
    Botoes(*this, 106, 356, BitBtn1, BitBtn2, BitBtn3);
    BitBtn1->SetModalResult(ui::mrOk);
    TeclasDeNavegacao(false, true);
    // Runs after Mostra has filled the lists. In the constructor the memo is still empty, so its
    // visibility can only be decided here.
    OnShow = [this](ui::Component&) {
        Memo1->SetVisible(Memo1->Lines().Count() > 0);
        ListBox1->SetFocus();
        if (ListBox1->Items().Count() > 0) ListBox1->SetItemIndex(0);
    };
    Criado();
}

bool TFrmMenuTEF::Mostra(ui::Component* owner, ContextoJanelas& dm, const std::string& titulo,
                         const std::vector<std::string>& opcoes, const std::vector<std::string>& memo, int& item) {
    TFrmMenuTEF f(owner, dm);
    f.Titulo->SetCaption(titulo);
    for (const std::string& o : opcoes) f.ListBox1->Items().Add(o);
    for (const std::string& l : memo) f.Memo1->Lines().Add(l);
    if (f.ShowModal() != ui::mrOk) return false;
    item = f.ListBox1->ItemIndex();
    return true;
}

TFrmCampoTEF::TFrmCampoTEF(ui::Component* owner, ContextoJanelas& dm) : TForm(owner) {
    Moldura(*this, "FrmCampoTEF", "OnObtemCampo", 420, 170, dm.config.FundoEntradaTef, Image1, Titulo);
    Edit1 = Cria<ui::CurrencyEdit>(this, this, "Edit1", 12, 60, 396);
    // Shares its place with Edit1 and, in part, EdtData; Prepara leaves one of the three visible.
    Edit2 = Cria<ui::Edit>(this, this, "Edit2", 12, 60, 396);
    EdtData = Cria<ui::MaskEdit>(this, this, "EdtData", 12, 60, 80);
    // Four digits around a slash; the 1 keeps the slash in the text, so "12/29" reaches
    // VerificaMesAno whole.
    EdtData->SetEditMask("!99/99;1;_");
    Botoes(*this, 64, 120, BitBtn1, BitBtn2, BitBtn3);
    BitBtn1->OnClick = [this, &dm](ui::Component&) {
        if (EdtData->Visible()) {
            const std::string recusa = checkout::VerificaMesAno(EdtData->Text());
            if (!recusa.empty()) {
                if (dm.Aviso) dm.Aviso(recusa, "MVPDV - TEF", "INFO");
                // Leaving without a modal result keeps the dialog open, so the user can correct
                // the date.
                return;
            }
        }
        SetModalResult(ui::mrOk);
    };
    TeclasDeNavegacao(false, true);
    OnShow = [this](ui::Component&) {
        if (Edit2->Visible()) Edit2->SetFocus();
        else if (EdtData->Visible()) EdtData->SetFocus();
        else Edit1->SetFocus();
    };
    Criado();
}

void TFrmCampoTEF::Prepara(const std::string& titulo, checkout::TCampoTEF campo, const std::string& resposta,
                           int tamanhoMaximo) {
    Titulo->SetCaption(titulo);
    Edit1->SetMaxLength(tamanhoMaximo);
    Edit2->SetMaxLength(tamanhoMaximo);
    Edit1->SetText(resposta);
    // Visibility doubles as the record of the field's type: the OK handler, OnShow and Resposta
    // all read it back, so Prepara has to run before the form is shown.
    Edit1->SetVisible(campo == checkout::TCampoTEF::Numero);
    Edit2->SetVisible(campo == checkout::TCampoTEF::Texto || campo == checkout::TCampoTEF::Senha);
    // A password asked hidden is never shown on the screen.
    Edit2->SetPasswordChar(campo == checkout::TCampoTEF::Senha ? U'*' : 0);
    EdtData->SetVisible(campo == checkout::TCampoTEF::MesAno);
}

std::string TFrmCampoTEF::Resposta() const {
    return Edit2->Visible() ? Edit2->Text() : EdtData->Visible() ? EdtData->Text() : Edit1->Text();
}

bool TFrmCampoTEF::Mostra(ui::Component* owner, ContextoJanelas& dm, const std::string& titulo, checkout::TCampoTEF campo,
                          std::string& resposta, int tamanhoMaximo) {
    TFrmCampoTEF f(owner, dm);
    // `resposta` goes in as the starting text and is overwritten only after OK; a cancel leaves it
    // as it came.
    f.Prepara(titulo, campo, resposta, tamanhoMaximo);
    if (f.ShowModal() != ui::mrOk) return false;
    resposta = f.Resposta();
    return true;
}

// --- message window ---------------------------------------------------------

TfrmMenTef::TfrmMenTef(ui::Component* owner, ContextoJanelas& dm) : TForm(owner) {
    SetName("frmMenTef");
    SetBorderStyle(ui::BorderStyle::None);
    SetPosition(ui::Position::ScreenCenter);
    SetClientSize(460, 150);
    // Labels take no focus, so the form itself must see the keys for Esc to work.
    SetKeyPreview(true);
    Image1 = Cria<ui::Image>(this, this, "Image1", 0, 0, 460, 150);
    Image1->SetStretch(true);
    Fundo(Image1, dm.config.FundoMenTef);
    lMensagemOperador = Rotulo(this, "", 12, 14, 436);
    lMensagemOperador->SetName("lMensagemOperador");
    lMensagemCliente = Rotulo(this, "", 12, 60, 436);
    lMensagemCliente->SetName("lMensagemCliente");
    subMen = Rotulo(this, "", 12, 116, 436);
    subMen->SetName("subMen");
    OnKeyDown = [this](ui::Component&, ui::Word& k, ui::ShiftState) {
        if (k != ui::VK_ESCAPE) return;
        k = 0;
        // Esc only raises the flag. The window stays open, and whoever polls Interrompido decides
        // what to do.
        fCancelado = true;
    };
    Criado();
}

void TfrmMenTef::Mensagens(const std::string& operador, const std::string& cliente) {
    if (operador.empty() && cliente.empty()) {
        if (Showing()) Close();
        return;
    }
    lMensagemOperador->SetCaption(operador);
    lMensagemOperador->SetVisible(!operador.empty());
    lMensagemCliente->SetCaption(cliente);
    lMensagemCliente->SetVisible(!cliente.empty());
    if (!Showing()) Show();
    BringToFront();
    // The caller goes on working without returning to the message loop, so the new texts are
    // painted here.
    ui::Application::ProcessMessages();
}

bool TfrmMenTef::Interrompido() {
    // Pumped before the flag is read, so an Esc still waiting in the queue counts in this call.
    ui::Application::ProcessMessages();
    const bool r = fCancelado;
    fCancelado = false;
    return r;
}

}  // namespace pos::fechamento
