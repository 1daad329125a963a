#pragma once
// The accounting-integration console (TFrmGerOnvio, "Consulta Contábil") of
// the NF-e program, shown modally by the manager's "Gerenciador Contábil".
// The logic is nfeprogram/ger_onvio_nfe.h; the window only shows it.
#include "nfeprogram/dm.h"
#include "nfeprogram/ger_onvio_nfe.h"

#include <common/interposer.h>

#include <platform/ui/extctrls.h>
#include <platform/ui/grids.h>
#include <platform/ui/stdctrls.h>

#include <memory>

namespace nfeprogram {

void MostraGerOnvio(TDM& dm);

class TFrmGerOnvio : public common::TForm {
public:
    TFrmGerOnvio(platform::ui::Component* owner, TDM& dm);
    ~TFrmGerOnvio() override;

    platform::ui::GroupBox *GbPeriodo, *GbConsulta, *GbServidor;
    platform::ui::Label* lblPeriodo;
    platform::ui::DateTimePicker *dtinicial, *dtfinal;
    platform::ui::Button *BtnOk, *Button1, *BtnConsultaNota, *BtnReenviarXml, *Button2, *BtnConfig;
    platform::ui::RadioButton *RdApiDravelin, *RdApiOnvio, *rdNaoIntegrar;
    platform::ui::StringGrid* DBGridOnvio;
    platform::ui::Panel* PnlStatus;

    TGerOnvioNFe& Logica() { return *ger_; }
    void FormShow();
    void CarregaIni();
    void AtualizaLista();
    void BtnOkClick();
    void BtnConfigClick();
    void BtnReenviarXmlClick();
    void Button2Click();
    void BtnConsultaNotaClick();
    // The password prompt of "Enviar todos" ("Informe Senha"); false when left.
    std::function<bool(std::string&)> PedeSenha;

private:
    void Mostra();
    int LinhaSelecionada() const;
    void Executa(const std::function<void()>& acao);
    std::unique_ptr<common::contabil::TQuorvela> lib_;
    std::unique_ptr<TGerOnvioNFe> ger_;
    bool carregando_ = false;
};

// The hidden console the start-up creates (null outside a run).
TFrmGerOnvio* FrmGerOnvio();
void DefineFrmGerOnvio(TFrmGerOnvio* f);

}  // namespace nfeprogram
