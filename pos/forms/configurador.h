#pragma once
// "Configurador MVPDV" (TfrmPrincipal): the station configurator the start-up
// shows while config_paf.mvpdv is missing. Its work is estacao/'s; the form
// holds the pages, asks and tells.
#include "pos/config/configurador.h"

#include <common/interposer.h>

#include <platform/ui/extctrls.h>
#include <platform/ui/stdctrls.h>

#include <memory>
#include <string>
#include <vector>

namespace pos {

// "Processando...": the progress window of the printer steps.
class TfrmProcessa : public common::TForm {
public:
    explicit TfrmProcessa(platform::ui::Component* owner = nullptr);
    platform::ui::Panel* pnlProcessa;
    void Passo(const std::string& texto);
};

class TfrmPrincipal : public common::TForm {
public:
    explicit TfrmPrincipal(platform::ui::Component* owner = nullptr);
    ~TfrmPrincipal() override;

    // True when config_paf.mvpdv is in the program folder; else shows the
    // configurator modally and answers false (the caller ends the program).
    static bool VerificaConfiguracaoInicial();

    platform::ui::PageControl* Paginas;
    platform::ui::TabSheet *Default, *ConfigServidor, *SelImpressora, *Adicionais;
    // Default
    platform::ui::Edit* edtSenha;
    platform::ui::ComboBox* edtVersao;
    platform::ui::Button *sSpeedButton1, *btnCorrigeGT;
    // ConfigServidor
    platform::ui::Label* lblComputador;
    platform::ui::Edit *edtNomeServidor, *edtNumCaixa;
    platform::ui::Button *btnConectar, *btnLimpa, *btnGravaCaixa;
    platform::ui::Panel* pnlEmpresa;
    platform::ui::ComboBox* edtEmpresa;
    // SelImpressora
    platform::ui::ComboBox *edtMarcas, *edtModelo;
    platform::ui::Button *sSpeedButton2, *btnConfig;
    // Adicionais
    platform::ui::CheckBox *chkDavA4, *chkCumpoMania, *chkMinasLegal, *opRestaurante, *chkTroco, *chkParaiba,
        *chkNotaComcomitante, *CheckBox1, *chkTruncar;
    platform::ui::Edit* edtIp;
    platform::ui::RadioGroup *rgCasasPreco, *rgCasasQuatidade, *rgtef;
    platform::ui::Button* sSpeedButton4;

    void LimpaTudo();
    bool VerificaSenha();
    void sSpeedButton1Click();
    void edtMarcasChange();
    void btnConectarClick();
    void btnLimpaClick();
    void btnGravaCaixaClick();
    void btnConfigClick();
    void sSpeedButton4Click();
    void btnCorrigeGTClick();

    config::TConfiguradorEstacao& Configurador() { return *cfg_; }
    // The one page shown: the steps are taken in order, never by the tabs.
    void VaiPara(platform::ui::TabSheet* pagina);

private:
    std::unique_ptr<config::TConfiguradorEstacao> cfg_;
    std::unique_ptr<devices::ecf::TOrviECFMensagens> mensagens_;
    std::unique_ptr<TfrmProcessa> processa_;
    std::vector<std::string> codigosMarcas_;
    std::vector<int> codigosEmpresas_;
};

}  // namespace pos
