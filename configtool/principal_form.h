#pragma once
// MVVelkastoConfigNew's window: "Configurador MVPDV", the four pages of a
// station's set-up. The work is the station configurator's (estacao/); the
// form holds the pages, finds the printer, asks and tells.
#include <common/interposer.h>

#include <devices/ecf/emulated/ecfvirtual.h>
#include <estacao/configurador.h>

#include <platform/ui/extctrls.h>
#include <platform/ui/stdctrls.h>

#include <memory>
#include <string>
#include <vector>

namespace configtool {

// The brand, outside the makers' table, that picks the virtual printer of
// the program folder (state file orviecf001.ini, port ArquivoECF.txt).
// Offered as well when PafEcf.ini already names the virtual printer.
inline constexpr const char* kMarcaVirtual = "ECF VIRTUAL";
inline constexpr const char* kModeloVirtual = "VIRTUAL";
// The printer component's model of a brand of the catalogue.
int ModeloDaMarca(const std::string& marca);

// "Processando...": the progress window of the printer steps.
class TfrmProcessa : public common::TForm {
public:
    explicit TfrmProcessa(platform::ui::Component* owner = nullptr);
    platform::ui::Label* pnlProcessa;
    void Passo(const std::string& texto);
};

// "Selecione a Porta": the port, speed and non-fiscal order number typed by hand.
class TfrmSel : public common::TForm {
public:
    explicit TfrmSel(platform::ui::Component* owner = nullptr);
    platform::ui::Edit *edtporta, *edtVelocidade, *edtNaofiscal;
    platform::ui::Button* sBitBtn1;
};

// The administrator password asked again before the database is emptied.
class TfrmSenhaAdmin : public common::TForm {
public:
    explicit TfrmSenhaAdmin(platform::ui::Component* owner = nullptr);
    platform::ui::Edit* edtSenhaAdmin;
    platform::ui::Button *btnConfirma, *btnCancela;
};

class TfrmPrincipal : public common::TForm {
public:
    TfrmPrincipal(platform::ui::Component* owner, const std::string& pastaPrograma);
    ~TfrmPrincipal() override;

    platform::ui::PageControl* Paginas;
    platform::ui::TabSheet *Default, *ConfigServidor, *SelImpressora, *Adicionais;
    // Default
    platform::ui::Edit* edtSenha;
    platform::ui::ComboBox* edtVersao;
    platform::ui::Button *sSpeedButton1, *btnCorrigeGT;
    // ConfigServidor
    platform::ui::Label* lblComputador;
    platform::ui::Label* lblDicaServidor;  // "." is this machine's own database
    platform::ui::Edit *edtNomeServidor, *edtNumCaixa;
    platform::ui::Button *btnConectar, *btnLimpa, *btnGravaCaixa;
    platform::ui::Panel* pnlEmpresa;
    platform::ui::ComboBox* edtEmpresa;
    // SelImpressora
    platform::ui::ComboBox *edtMarcas, *edtModelo;
    platform::ui::Button *btnConfig, *sSpeedButton2;
    // Adicionais
    platform::ui::GroupBox *grpParametrizacoes, *grpConfigPdv;
    platform::ui::CheckBox *chkDavA4, *chkCumpoMania, *chkMinasLegal, *opRestaurante, *chkTroco, *chkParaiba,
        *chkNotaComcomitante, *CheckBox1;
    platform::ui::RadioGroup *rgCasasPreco, *rgCasasQuatidade, *rgtef;
    platform::ui::Edit* edtIp;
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

    estacao::TConfiguradorEstacao& Configurador() { return *cfg_; }
    TfrmProcessa& Processa() { return *processa_; }
    // The one page shown: the steps are taken in order, never by the tabs.
    void VaiPara(platform::ui::TabSheet* pagina);

private:
    // Model, port and speed on the component; the virtual printer linked.
    void PreparaECF(int modelo);
    // Port form; true when the printer answered on the port typed.
    bool ConfiguraManual(bool naoFiscal);
    void LeImpressora(const std::string& numeroOrdem);

    std::unique_ptr<estacao::TConfiguradorEstacao> cfg_;
    std::unique_ptr<devices::ecf::TOrviECFMensagens> mensagens_;
    std::unique_ptr<devices::ecf::TOrviECFVirtual> virtual_;
    std::unique_ptr<TfrmProcessa> processa_;
    std::vector<std::string> codigosMarcas_;
    std::vector<int> codigosEmpresas_;
};

}  // namespace configtool
