#pragma once
// "Configurador MVPDV" (TfrmPrincipal): the station configurator's window
// (estacao/) with the point of sale's layout and steps, which the start-up
// shows while config_paf.mvpdv is missing.
#include "pos/config/configurador.h"

#include <estacao/configurador_form.h>

namespace pos {

using estacao::TfrmProcessa;

// The point of sale's options of the window.
estacao::TOpcoesJanelaConfigurador OpcoesDoPdv();

class TfrmPrincipal : public estacao::TfrmConfigurador {
public:
    explicit TfrmPrincipal(platform::ui::Component* owner = nullptr);

    // True when config_paf.mvpdv is in the program folder; else shows the
    // configurator modally and answers false (the caller ends the program).
    static bool VerificaConfiguracaoInicial();
};

}  // namespace pos
