#include "janela.h"

#include <cstdlib>

#include <platform/ui/application.h>
#include <platform/ui/extctrls.h>
#include <platform/ui/form.h>
#include <platform/ui/messages.h>
#include <platform/ui/stdctrls.h>
#include <platform/util/text.h>

namespace devices::ecf {

namespace ui = platform::ui;

TOrviECFJanelaForm::~TOrviECFJanelaForm() { delete form_; }

void TOrviECFJanelaForm::Mostra(const std::function<void()>& executa, bool modal) {
  ui::Form form;
  form_ = &form;
  form.SetBorderStyle(ui::BorderStyle::None);
  form.SetStayOnTop(true);
  form.SetPosition(ui::Position::ScreenCenter);
  form.SetKeyPreview(true);
  form.SetClientSize(0, 0);  // invisible until painted
  form.SetColor(driver_.FormMsgColor);
  form.SetFont(driver_.FormMsgFonte);
  ui::Label rotulo(&form);
  rotulo.SetFont(driver_.FormMsgFonte);
  rotulo.SetBounds(10, 5, 0, 0);
  rotulo_ = &rotulo;
  form.OnKeyDown = [this](ui::Component&, ui::Word& key, ui::ShiftState) {
    int tecla = key;
    driver_.FormMsgTeclaPressionada(tecla);
    key = static_cast<ui::Word>(tecla);
  };
  form.OnCloseQuery = [this](ui::Component&, bool& pode) { pode = driver_.FormMsgPodeFechar(); };
  struct Limpa {
    TOrviECFJanelaForm* j;
    ~Limpa() {
      j->form_ = nullptr;
      j->rotulo_ = nullptr;
    }
  } limpa{this};
  if (modal) {
    // The procedure runs once from the window's own loop, as from a timer.
    ui::Timer timer(&form);
    timer.SetInterval(3);
    timer.OnTimer = [&](ui::Component&) {
      timer.SetEnabled(false);
      executa();
    };
    timer.SetEnabled(true);
    form.ShowModal();
  } else {
    form.Show();
    executa();
  }
}

void TOrviECFJanelaForm::Pinta(const std::string& texto) {
  texto_ = texto;
  for (char& c : texto_)
    if (c == '\n') c = ' ';
  if (!form_ || !rotulo_) return;
  int largura = static_cast<int>(platform::util::Length(texto_)) * 8 + 20, altura = 25;
  rotulo_->SetCaption(texto_);
  rotulo_->SetBounds(10, 5, largura - 20, altura - 10);
  if (std::abs(form_->ClientWidth() - largura) > 4 || std::abs(form_->ClientHeight() - altura) > 4)
    form_->SetClientSize(largura, altura);
  form_->BringToFront();
  ui::Application::ProcessMessages();
}

void TOrviECFJanelaForm::Encolhe() {
  if (form_) form_->SetClientSize(0, 0);
}

void TOrviECFJanelaForm::Fecha() {
  if (form_) form_->Close();
}

void TOrviECFJanelaForm::ProcessaMensagens() { ui::Application::ProcessMessages(); }

bool TOrviECFMensagensUI::Pergunta(const std::string& texto) {
  return ui::MessageBox(texto, "", ui::MB_YESNO | ui::MB_ICONQUESTION) == ui::IDYES;
}

void TOrviECFMensagensUI::Informa(const std::string& texto) {
  ui::MessageBox(texto, "", ui::MB_OK | ui::MB_ICONINFORMATION);
}

void TOrviECFMensagensUI::Erro(const std::string& texto) { ui::MessageBox(texto, "", ui::MB_OK | ui::MB_ICONERROR); }

}  // namespace devices::ecf
