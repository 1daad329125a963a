#pragma once
// TFrmGerenciamentoNFe ("Gerenciamento NFe"): the NF-e program's working
// window. The current company's notes by period or number with their state
// icons, the row actions (issue, edit, sales into an NF-e, NCM correction,
// reset, reversal, copy key, accounting console), the tax-service buttons of
// acoes_nfe.h, and the correction-letter page "carta".
#include "nfeprogram/acoes_nfe.h"
#include "nfeprogram/dm.h"
#include "nfeprogram/gerenciamento_nfe.h"

#include <common/interposer.h>

#include <platform/db/memdataset.h>
#include <platform/ui/dbctrls.h>
#include <platform/ui/extctrls.h>
#include <platform/ui/imagelist.h>
#include <platform/ui/menus.h>
#include <platform/ui/stdctrls.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace fiscal::nfe {
class TOrviNFe;
}

namespace nfeprogram {

class TFrmGerenciamentoNFe : public common::TForm {
public:
    TFrmGerenciamentoNFe(platform::ui::Component* owner, TDM& dm);
    ~TFrmGerenciamentoNFe() override;

    // Top panel.
    common::TMaskEdit *EdtDataIni, *EdtDataFin;
    common::TComboBox* Combo;
    common::TEdit* edtNota;
    platform::ui::Button *btnOK, *btnSair;
    // Left button panel, top to bottom.
    platform::ui::SpeedButton *AdvGlowButton9, *AdvGlowButton14, *AdvGlowButton13, *BtnEnviar, *BtnInutilizar,
        *BtnCancelamento, *AdvGlowButton11, *BtnConsultaNFe, *BtnImprimir, *BtnEnviarEmail, *BtnConsultarServico,
        *AdvGlowButton10;
    platform::ui::GroupBox* Legenda;
    // The notebook: page 0 the list, page 1 the letters.
    platform::ui::PageControl* paginas;
    platform::ui::TabSheet *gridnotas, *carta;
    platform::ui::DBGrid* DBGrid1;
    platform::ui::PopupMenu* PopupMenu1;
    platform::ui::MenuItem *Servicosespeciais1, *ResetarNFe1, *D1, *C1, *ItensdaVendaNFCe1;
    // The letters page.
    platform::ui::Label *LblNumeroNFe;
    platform::ui::DBGrid* DBGrid2;
    platform::ui::Button *NovaCarta, *EditarCarta, *ExcluirCarta, *ImpCarta, *EnviaCarta, *AdvGlowButton8;
    platform::ui::Panel* pStatus;
    platform::ui::Timer* inicia;
    platform::ui::ImageList Imagens{16, 16};

    platform::db::MemDataSet QConsNfe, QCartas;
    // Set by the sales import when it filled the invoice form.
    bool vCopiaNfce = false;

    // The letter's print; unset: the NF-e component's event print.
    std::function<void(::fiscal::nfe::TOrviNFe&)> ImprimeEvento;

    void FormShow();
    void iniciaTimer();
    void BtnOkClick();
    void BtnSairClick();
    // Row actions.
    void AdvGlowButton9Click();   // "Emitir NFe"
    void AdvGlowButton13Click();  // "Alterar NF-e"
    void AdvGlowButton14Click();  // "Copiar NFCe Espelho"
    void AdvGlowButton10Click();  // "Gerenciador Contábil"
    void C1Click();               // "Copiar Chave da NF-e"
    void ItensdaVendaNFCe1Click();
    void ResetarNFe1Click();
    void D1Click();               // "Nota de Estorno"
    // The reversal of `codNf`; false when it failed (the message shown).
    bool DuplicarNota(int codNf, const std::string& justificativa);
    // Tax-service buttons.
    void BtnEnviarClick();
    void BtnConsultarServicoClick();
    void BtnConsultaNFeClick();
    void BtnImprimirClick();
    void BtnCancelamentoClick();
    void BtnInutilizarClick();
    void BtnEnviarEmailClick();
    // The letters page.
    void AdvGlowButton11Click();  // "Carta de correção"
    void AdvGlowButton8Click();   // "Fechar"
    void AbreCartasNota();
    void NovaCartaClick();
    void EditarCartaClick();
    void ExcluirCartaClick();
    void EnviaCartaClick();
    void ImpCartaClick();
    // Prints the accepted letter `cod` of the current note.
    void ImprimeCarta(int cod);

    // The note under the cursor (nullptr: the list is empty).
    const NotaGerenciamentoNFe* NotaAtual() const;
    const CartaCorrecaoNFe* CartaAtual() const;
    // The list again, the cursor on that note / row number.
    void RecarregaNaNota(int codNf);
    void RecarregaNaLinha(int linha);

private:
    class Segue;
    void Carrega(std::unique_ptr<platform::db::QuerySource> fonte);
    void BotoesCartas(bool incluiImprimir);
    void Acao(const std::function<AposAcaoNFe(int codNf)>& acao);
    void Aviso(const std::string& texto);

    TDM& dm_;
    std::vector<NotaGerenciamentoNFe> notas_;
    std::vector<CartaCorrecaoNFe> cartas_;
    platform::ui::DataSource *dsNotas_, *dsCartas_;
    std::unique_ptr<Segue> segueNotas_, segueCartas_;
    bool carregando_ = false;
};

// The program's factory: a manager over the data module.
platform::ui::Form* CriaFrmGerenciamentoNFe(TDM& dm);

}  // namespace nfeprogram
