#pragma once
// The TEF administration of the main form (Ctrl+F): the station's card
// client, initialised for its TipoTEF (a SiTef client with the register's
// store, server and terminal), runs its administrative function and is shut
// down. The host answers for the station: boxes for its notices and
// questions, the message window (TfrmMenTef) for its operator and customer
// texts, where Esc interrupts a wait for the customer, and the report
// module's card-voucher list for the vouchers, printed together when the
// client closes its report.
#include "pos/forms/modulos.h"
#include "pos/forms/tef_forms.h"

#include <memory>

#include <devices/tef/tefd.h>

#include <string>

namespace pos {

class TAdministracaoTEF {
public:
    TAdministracaoTEF(ContextoJanelas& dm, TDMRelatorios& rel);
    devices::tef::TOrviTEFD TEF;
    // "" when the client ran; otherwise its error, already shown.
    std::string Executa();
    // The message window, once a text was shown (nullptr before).
    fechamento::TfrmMenTef* Janela() const { return men_.get(); }

private:
    // The two texts in the message window; both empty close it.
    void Mensagens(const std::string& operador, const std::string& cliente, const std::string& sub);
    // The wait for the customer may be interrupted: Esc in the window.
    bool Interrompido();

    ContextoJanelas& dm_;
    TDMRelatorios& rel_;
    std::unique_ptr<fechamento::TfrmMenTef> men_;
};

}  // namespace pos
