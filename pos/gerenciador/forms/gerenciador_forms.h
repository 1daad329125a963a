#pragma once
// The windows of the NFC-e manager: TfrmGerenciador, TfEnvioPendentes,
// TfCopiaXML, TFrmGerOnvio with TformEnvio, TFrmConsVendas, and the small
// question boxes they use. Each works through the logic classes of
// pos/gerenciador.
#include "pos/gerenciador/ambiente.h"
#include "pos/gerenciador/config_nfce.h"
#include "pos/gerenciador/cons_vendas.h"
#include "pos/gerenciador/copia_xml.h"
#include "pos/gerenciador/gerenciador.h"

#include <common/campo_codigo.h>
#include <common/interposer.h>
#include <common/lookup_form.h>

#include <platform/ui/dialogs.h>
#include <platform/ui/edits.h>
#include <platform/ui/extctrls.h>
#include <platform/ui/grids.h>
#include <platform/ui/menus.h>
#include <platform/ui/stdctrls.h>

#include <functional>
#include <memory>
#include <string>

namespace pos::gerenciador {

// An input box: true when confirmed, with the text typed.
bool InputQuery(const std::string& titulo, const std::string& prompt, std::string& valor, bool senha = false);
// The question with two re-captioned buttons: 6 for the first, 7 for the second.
int PerguntaComBotoes(const std::string& texto, const std::string& titulo, const std::string& sim,
                      const std::string& nao);
// "Informe Senha" and the technician-password check; "Senha inválida!" on refusal.
bool PedeSenhaTecnico(const std::string& operacao);

// The data module's check of NFC-e left unauthorised (with a connection): the
// register's pending sends from DATA_VERFICA_PENDENTES on (today when that is not
// a date), shown modally when there are any. The count.
int VerificaNFCePendente();
// The tables screen's start question: with [ConfiguracaoLocal] SINCRONIZA_XML "N"
// ("N" written when missing) and no file among the company's authorised documents,
// the synchronisation is offered, and the key becomes "S" whatever the answer.
void PerguntaSincronizaXML();

class TfrmGerenciador : public common::TForm {
public:
    explicit TfrmGerenciador(platform::ui::Component* owner = nullptr);

    platform::ui::DateTimePicker *dtInicial, *dtFinal;
    platform::ui::ComboBox* cbEstado;
    platform::ui::Edit* edtNota;
    platform::ui::Button *BtnOk, *btnConsultar, *btnValidar, *btnImprimir, *AdvGlowButton5, *AdvGlowButton1,
        *AdvGlowButton2, *AdvGlowButton4, *btnInutilizar, *AdvGlowButton6, *AdvGlowButton3, *BtnGerOnvio,
        *AdvGlowButton9, *btnFecharStatus;
    platform::ui::StringGrid *DBGrid1, *gridStatus;
    // "NFCe Enviadas", "NFCe Canceladas", "NFCe Offline", "NFCe Inutilizada" in the rows' colours.
    std::vector<platform::ui::Label*> Legenda;
    platform::ui::Panel* pnlStatus;
    platform::ui::MainMenu* MainMenu1;
    platform::ui::MenuItem *G1, *C1, *A1, *P1, *E1;
    // The lists' pop-up: "Dados da Venda/NFC-e" and "Copiar XMotivo".
    platform::ui::PopupMenu* PopupMenu1;
    platform::ui::MenuItem *ItensdaVendaNFCe1, *C2;

    TGerenciador& Logica() { return *ger_; }
    // Set by an opener that placed the window (the tables screen's size);
    // otherwise it opens at the screen's top-left corner, unless maximised.
    bool Alinhado = false;
    // The status panel in front, its list filling it, "Fechar" in sight.
    void MostraPainelStatus();
    void Mostra();       // the list into the grid
    void MostraStatus(); // the status panel
    // The right mouse button of "Recuperar Autorização" chooses a file.
    void AdvGlowButton6MouseDown(bool direito);
    void G1Click();
    void A1Click();
    void P1Click();
    void AdvGlowButton3Click();

private:
    void Seleciona();
    std::unique_ptr<TGerenciador> ger_;
};

class TfEnvioPendentes : public common::TForm {
public:
    explicit TfEnvioPendentes(platform::ui::Component* owner = nullptr);

    platform::ui::Label* lblnotas;
    platform::ui::StringGrid* DBGrid1;
    platform::ui::Memo* mMotivo;
    platform::ui::Button *AdvGlowButton2, *btnInutilizar, *AdvGlowButton6, *AdvGlowButton9;

    // The check of the data module: the pending NFC-e of the register's
    // series from `desde`; shows the form when there are any. The count.
    int VerificaPendentes(platform::sys::TDateTime desde);
    TEnvioPendentes& Logica();
    void Mostra();
    void AdvGlowButton6MouseDown(bool direito);

private:
    void Depois();
    std::unique_ptr<TEnvioPendentes> pend_;
};

class TfCopiaXML : public common::TForm {
public:
    explicit TfCopiaXML(platform::ui::Component* owner = nullptr);
    platform::ui::StringGrid* CheckListBox1;
    platform::ui::ProgressBar* ProgressBar1;
    platform::ui::Button *Button2, *Button3, *BtnOk, *Button1;
    TCopiaXML copia;
    void Mostra();

private:
    bool teclando_ = false;  // the list's cursor moved by a key, not a click
};

class TformEnvio : public common::TForm {
public:
    explicit TformEnvio(platform::ui::Component* owner = nullptr);
    platform::ui::Memo* mlinhas;
    platform::ui::Button* Button1;
};

class TFrmGerOnvio : public common::TForm {
public:
    explicit TFrmGerOnvio(platform::ui::Component* owner = nullptr);

    platform::ui::DateTimePicker *dtinicial, *dtfinal;
    platform::ui::GroupBox *GbPeriodo, *GbServidor;
    platform::ui::Button *BtnOk, *Button1, *BtnConsultaNota, *BtnReenviarXml, *Button2, *BtnConfig;
    platform::ui::RadioButton *RdApiDravelin, *RdApiOnvio, *rdNaoIntegrar;
    platform::ui::StringGrid* DBGrid1;
    platform::ui::Panel* PnlStatus;
    platform::ui::PopupMenu* PopupMenu1;
    platform::ui::MenuItem* C1;  // "Copiar Chave da NFC-e"

    contabil::TGerOnvio& Logica() { return *ger_; }
    void CarregaIni();
    void Mostra();
    void Button2Click();

private:
    contabil::Estacao estacao_;
    std::unique_ptr<contabil::TGerOnvio> ger_;
};

// A listed sale's colours: a cancelled one in red text; a consigned one
// ("S") on light red and a sales-force one ("F") on lime, both in white
// text, which the consignment gives last as the grid always painted it.
platform::ui::StringGrid::RowColors CoresConsVendas(const TConsVendas::Linha& venda);

class TFrmConsVendas : public common::TForm {
public:
    explicit TFrmConsVendas(platform::ui::Component* owner = nullptr);
    ~TFrmConsVendas() override;

    platform::ui::ComboBox* ComboCons;
    platform::ui::GroupBox *GB2, *GB3;
    platform::ui::DateTimePicker *EdtDataIni, *EdtDataFin;
    platform::ui::Edit *EdtCodigo, *EdtCodCli, *EdtNomeCli;
    platform::ui::CheckBox* CheckEmp;
    platform::ui::Button *BtnOK, *BtnSair, *btnCancelar, *btnTransformarNFCe, *btnImprimir, *BtnConsCli;
    platform::ui::StringGrid* DBGrid1;
    // The customer lookup of F2 and BtnConsCli (the program's, under Tag 11).
    std::function<void()> ConsultaCliente;

    TConsVendas& Logica() { return *cons_; }
    void BtnOKClick();
    void btnCancelarClick();
    void Mostra();

private:
    std::unique_ptr<TConsVendas> cons_;
    std::unique_ptr<common::CampoCodigo> campoCli_;
};

// The certificate picker over the folder of PKCS#12 files: the serial
// number chosen, "" when cancelled or when none opens.
std::string SelecionarCertificado(const std::string& pasta, const std::string& senha);

// What both settings windows edit: the certificate (with the picker), its
// password, the CSC and its id.
class TFormCertificado : public common::TForm {
public:
    TFormCertificado(platform::ui::Component* owner, const char* nome, const char* caption, int altura);
    platform::ui::Edit *edtSerieCert, *edtSenhaCert, *edtSENHA_CERTIFICADO, *edtSENHA_CERTIFICADO1;
    platform::ui::Button* btnSerieCert;
    TConfigNFCe& Logica() { return *config_; }
    virtual DadosNFCe Dados() const;
    // The folder of the certificates the picker lists.
    std::string PastaCertificados;

protected:
    // The row read again into the fields.
    virtual void Preenche();
    std::unique_ptr<TConfigNFCe> config_;
    DadosNFCe lidos_;
};

// "Configuração de Certificado": the certificate and the CSC of the company.
class Tfconfiguracertificado : public TFormCertificado {
public:
    explicit Tfconfiguracertificado(platform::ui::Component* owner = nullptr);
    platform::ui::Button *Button1, *Button2, *AdvGlowButton1;
};

// "Configuração NFCe": also the register's series and number and the environment.
class TfrmConfigNFCe : public TFormCertificado {
public:
    explicit TfrmConfigNFCe(platform::ui::Component* owner = nullptr);
    static void ConfigurarNFCe();
    // The same on a data module of `db`'s account, for that company and register
    // (the configurator's, for the ones just saved).
    static void ConfigurarNFCe(platform::db::Database& db, const std::string& pasta, int codEmp, int codCai);
    platform::ui::Edit *edtNFCE_SERIE, *edtNFCE_NUMERO;
    platform::ui::ComboBox* RzDBComboBox1;
    platform::ui::Button* Confirmar;
    DadosNFCe Dados() const override;

protected:
    void Preenche() override;
};

// "Reimpressão de Ficha - Últimas Vendas": its own layout over the lookup
// base ("&Sair" the base's), the sales and the chosen one's items listed
// under their titles.
class TfrmConsVendaFicha : public common::TFrmConsNovo {
public:
    explicit TfrmConsVendaFicha(platform::ui::Component* owner = nullptr);
    platform::ui::StringGrid *QVendas, *QItens;
    platform::ui::Button* BtnImprimir;
    std::vector<VendaFicha> vendas;
    void MostraItens(int linha);
    void Imprimir();
    // ImprimeFicha of the reports module (sale code, copies).
    std::function<void(int codVenda, int vias)> ImprimeFicha;

private:
    // The rows under a grid's titles; none leaves one empty row.
    static void Lista(platform::ui::StringGrid& grade, const std::vector<common::LinhaConsulta>& linhas);
};

}  // namespace pos::gerenciador
