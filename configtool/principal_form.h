#pragma once
// MVVelkastoConfigNew's window: the station configurator's window (estacao/)
// with the tool's layout and steps: the printer searched by brand and model.
#include <estacao/configurador_form.h>

#include <string>

namespace configtool {

using estacao::kMarcaVirtual;
using estacao::kModeloVirtual;
using estacao::ModeloDaMarca;
using estacao::TfrmProcessa;
using estacao::TfrmSel;
using estacao::TfrmSenhaAdmin;

// The tool's options of the window.
estacao::TOpcoesJanelaConfigurador OpcoesDaFerramenta();

class TfrmPrincipal : public estacao::TfrmConfigurador {
public:
    TfrmPrincipal(platform::ui::Component* owner, const std::string& pastaPrograma)
        : TfrmConfigurador(owner, pastaPrograma, OpcoesDaFerramenta()) {}
};

}  // namespace configtool
