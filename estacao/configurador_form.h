#pragma once
// "Configurador MVPDV": the station configurator's window, one for the point
// of sale and the configuration tool. The work is TConfiguradorEstacao's; the
// window holds the four pages, asks and tells. What the two programs do
// differently comes in TOpcoesJanelaConfigurador.
#include "estacao/configurador.h"

#include <common/interposer.h>

#include <devices/ecf/emulated/ecfvirtual.h>

#include <platform/ui/extctrls.h>
#include <platform/ui/stdctrls.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace estacao {

// The brand, outside the makers' table, that picks the virtual printer of
// the program folder (state file orviecf001.ini, port ArquivoECF.txt).
// Offered as well when PafEcf.ini already names the virtual printer.
inline constexpr const char* kMarcaVirtual = "ECF VIRTUAL";
inline constexpr const char* kModeloVirtual = "VIRTUAL";
// The printer component's model of a brand of the catalogue.
int ModeloDaMarca(const std::string& marca);

// One control of the window: built in the order given, so the order is the
// program's tab order. Page names ("Default", ...) and group names are parents.
struct TControleConfigurador {
    enum TTipo { Rotulo, Campo, Lista, Botao, Marca, Grupo, Painel, Opcoes };
    TTipo Tipo;
    std::string Nome;  // the control's name; the window's member of that name
    std::string Pai;
    std::string Texto;
    int X, Y, L, A;
    int Colunas = 0;         // radio groups: 0 keeps one column
    bool SemNome = false;    // a member whose control carries no name
};

// "Processando...": the progress window of the printer steps.
struct TLayoutProcessa {
    int Largura, Altura;
    bool Rotulo;  // a bold centred label; else a panel over the whole window
};

struct TOpcoesJanelaConfigurador {
    int Largura = 0, Altura = 0;
    bool KeyPreview = false;
    TLayoutProcessa Processa{};
    std::vector<TControleConfigurador> Controles{};
    // Versions offered: versao.txt's (the programs' own) first; else the two fixed ones.
    bool VersaoDosProgramas = false;
    // Title of the printer driver's own questions.
    std::string TituloImpressora{};
    // The printer chosen by brand and model and searched on the ports (a port
    // typed by hand, the virtual printer of the folder, "Corrigir GT" on it);
    // else the non-fiscal printer on its file, right after "Configurar Caixa".
    bool ProcuraImpressora = false;
    // "Limpar a Base de Dados": the tax groups and the script marks, the
    // administrator's password asked again; else the chosen company's
    // indices after a backup beside the database.
    bool LimpaGruposEScripts = false;
    // "Configurar Caixa" failing: this text (the series refusal with its own);
    // empty: the exception's text under "MVPDV Configurador - ERRO GRAVAR CAIXA",
    // and a register number of 0 does nothing.
    std::string ErroGravaCaixa{};
    // Enter moves company -> register number -> "Configurar Caixa" and
    // backspace edits the number; else digits only.
    bool EnterAvanca = false;
    // "Concluir" ends the (modal) window with OK.
    bool ConcluiFecha = false;
    // The program's own settings of the configurator (profile, hooks).
    std::function<void(TConfiguradorEstacao&)> Prepara{};
};

class TfrmProcessa : public common::TForm {
public:
    TfrmProcessa(platform::ui::Component* owner, const TLayoutProcessa& layout);
    void Passo(const std::string& texto);

private:
    platform::ui::Label* rotulo_ = nullptr;
    platform::ui::Panel* painel_ = nullptr;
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

class TfrmConfigurador : public common::TForm {
public:
    TfrmConfigurador(platform::ui::Component* owner, const std::string& pastaPrograma, TOpcoesJanelaConfigurador opcoes);
    ~TfrmConfigurador() override;

    platform::ui::PageControl* Paginas;
    platform::ui::TabSheet *Default, *ConfigServidor, *SelImpressora, *Adicionais;
    // Default
    platform::ui::Edit* edtSenha = nullptr;
    platform::ui::ComboBox* edtVersao = nullptr;
    platform::ui::Button *sSpeedButton1 = nullptr, *btnCorrigeGT = nullptr;
    // ConfigServidor
    platform::ui::Label* lblComputador = nullptr;
    platform::ui::Label* lblDicaServidor = nullptr;  // "." is this machine's own database
    platform::ui::Edit *edtNomeServidor = nullptr, *edtNumCaixa = nullptr;
    platform::ui::Button *btnConectar = nullptr, *btnLimpa = nullptr, *btnGravaCaixa = nullptr;
    platform::ui::Panel* pnlEmpresa = nullptr;
    platform::ui::ComboBox* edtEmpresa = nullptr;
    // SelImpressora
    platform::ui::ComboBox *edtMarcas = nullptr, *edtModelo = nullptr;
    platform::ui::Button *btnConfig = nullptr, *sSpeedButton2 = nullptr;
    // Adicionais
    platform::ui::GroupBox *grpParametrizacoes = nullptr, *grpConfigPdv = nullptr;
    platform::ui::CheckBox *chkDavA4 = nullptr, *chkCumpoMania = nullptr, *chkMinasLegal = nullptr,
                           *opRestaurante = nullptr, *chkTroco = nullptr, *chkParaiba = nullptr,
                           *chkNotaComcomitante = nullptr, *CheckBox1 = nullptr;
    platform::ui::CheckBox* chkTruncar = nullptr;  // without it the register's row keeps TRUNCAR_CAI
    platform::ui::RadioGroup *rgCasasPreco = nullptr, *rgCasasQuatidade = nullptr, *rgtef = nullptr;
    platform::ui::Edit* edtIp = nullptr;
    platform::ui::Button* sSpeedButton4 = nullptr;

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

    TConfiguradorEstacao& Configurador() { return *cfg_; }
    TfrmProcessa& Processa() { return *processa_; }
    // The one page shown: the steps are taken in order, never by the tabs.
    void VaiPara(platform::ui::TabSheet* pagina);

private:
    void Monta(const std::string& pastaPrograma);
    void LimpaIndicesDaEmpresa();
    void LimpaGruposEScripts();
    // The non-fiscal printer on its file.
    void ConfiguraNaoFiscal();
    // Brand and model searched on the ports, else a port typed by hand.
    void ProcuraNaPorta();
    // Model, port and speed on the component; the virtual printer linked.
    void PreparaECF(int modelo);
    // Port form; true when the printer answered on the port typed.
    bool ConfiguraManual(bool naoFiscal);
    void LeImpressora(const std::string& numeroOrdem);

    TOpcoesJanelaConfigurador opcoes_;
    std::unique_ptr<TConfiguradorEstacao> cfg_;
    std::unique_ptr<devices::ecf::TOrviECFMensagens> mensagens_;
    std::unique_ptr<devices::ecf::TOrviECFVirtual> virtual_;
    std::unique_ptr<TfrmProcessa> processa_;
    std::vector<std::string> codigosMarcas_;
    std::vector<int> codigosEmpresas_;
};

}  // namespace estacao
