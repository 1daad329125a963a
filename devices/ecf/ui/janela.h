#pragma once
// The fiscal-printer driver's wait window and message boxes on the suite's form
// layer: a borderless window in front of the application with the wait text,
// run modally from its own timer, whose key presses go to the driver (ENTER
// ends a report pause); questions and errors go through the message service.
#include <memory>

#include "devices/ecf/driver/ecfclass.h"

namespace platform::ui {
class Form;
class Label;
class Timer;
}  // namespace platform::ui

namespace devices::ecf {

class TOrviECFJanelaForm : public TOrviECFJanela {
 public:
  explicit TOrviECFJanelaForm(TOrviECFClass& driver) : driver_(driver) {}
  ~TOrviECFJanelaForm() override;

  bool AplicacaoVisivel() const override { return true; }
  void Mostra(const std::function<void()>& executa, bool modal) override;
  void Pinta(const std::string& texto) override;
  void Encolhe() override;
  void Fecha() override;
  void ProcessaMensagens() override;

  // The window while a procedure runs in it (for tests and screenshots).
  platform::ui::Form* Form() const { return form_; }
  const std::string& Texto() const { return texto_; }

 private:
  TOrviECFClass& driver_;
  platform::ui::Form* form_ = nullptr;
  platform::ui::Label* rotulo_ = nullptr;
  std::string texto_;
};

class TOrviECFMensagensUI : public TOrviECFMensagens {
 public:
  bool Pergunta(const std::string& texto) override;
  void Erro(const std::string& texto) override;
  void Informa(const std::string& texto) override;
};

}  // namespace devices::ecf
