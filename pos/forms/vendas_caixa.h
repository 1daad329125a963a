#pragma once
// The sale screen, with its small forms' family headers. The work is
// TVendasCaixa's (pos/sale); these windows show its texts and answer its dialogs.
#include "pos/forms/autoriza_forms.h"
#include "pos/forms/venda_campo_forms.h"
#include "pos/forms/venda_item_forms.h"
#include "pos/forms/produto_forms.h"
#include "pos/sale/balanca.h"
#include "pos/sale/documentos_venda.h"
#include "pos/sale/vendas_caixa.h"

#include <common/interposer.h>

#include <platform/ui/extctrls.h>
#include <platform/ui/grids.h>
#include <platform/ui/menus.h>
#include <platform/ui/stdctrls.h>

#include <functional>
#include <memory>

namespace pos {

class TDMRelatorios;
class TfrmImportaVenda;

class TFrmVendasCaixa : public common::TForm {
public:
    TFrmVendasCaixa(platform::ui::Component* owner, ContextoJanelas& dm, TFiscalECF& ecf, TProcedimentosFiscais& fiscal);

    TVendasCaixa Venda_;
    // Pre-sales, budgets and service orders sold whole (the DAV panel).
    TDocumentosVenda Documentos;
    platform::ui::Label *Titulo, *Info1, *info2, *info3, *Atendido, *Caixa, *relogio, *MenGerente, *lblNFCe;
    // The scale-label format of the register, under the key bar.
    platform::ui::Label* LblEtiqueta;
    // "Aguarde, fechando..." while F3's checkout is open.
    platform::ui::Label* HoraData;
    platform::ui::Label *LblQuant, *LblUnitario, *LblDesconto, *LblTotalItem, *LblTotalVenda;
    // The item discount's kind, "%" (F7) or "R$" (F8).
    platform::ui::Label* DescSimb;
    // The sold product's picture (TVendasCaixa::FotoProduto).
    platform::ui::Image* Image;
    platform::ui::Panel* PanelNomeProduto;
    platform::ui::Memo* MemoItens;
    // MemoItens' popup item: the sale's items and NCM (TfrmItensVenda).
    platform::ui::MenuItem* ItensdaVendaNFCe1;
    common::TEdit *EdtCodBarra, *EdtQuant, *EdtValorUnitario, *EdtDescontoItem, *EdtTotalItem, *EdtTotalVenda;
    platform::ui::Timer* tmrelogio;
    platform::ui::Timer *RecadoGerente, *TROCA_MEN;
    // IMEI mode on / off, the delivery fee of a received account.
    platform::ui::Label *opValeok, *opValeno, *lblTaxaEntrega;
    // The DAV menu (imgF3) and the panel of a pre-sale password or budget number.
    platform::ui::StringGrid* StringGrid;
    platform::ui::Panel* PanelAuxVenda;
    platform::ui::Label* LabelAuxVenda;
    common::TEdit* EdtAuxVenda;
    platform::ui::Button* imgF3;
    // The touch row: each button does what its key does (imgF1 closes through the
    // close check, imgF2 is the product lookup, Image3 leaves the screen).
    platform::ui::Button *imgF1, *imgF2, *imgF4, *imgF5, *imgF6, *imgF7, *imgF8, *imgF9, *imgF10, *imgF11, *imgF12;
    platform::ui::Button *imgALT_H, *imgALT_M, *imgALT_V, *Image3;

    // The sale file named on the command line, imported once as the screen shows
    // (TrataArquivoParametro), then emptied.
    std::string ArquivoVenda;
    void TrataArquivoParametro();
    // The sale-file import opening its budget as this screen's sale (ImprimeOrcamento).
    void LigaImportacao(TfrmImportaVenda& importa);
    // Shows the sale's state on the controls.
    void Atualiza();
    void EdtCodBarraKeyDown(platform::ui::Word& key, platform::ui::ShiftState shift);
    void FormKeyDown(platform::ui::Word& key, platform::ui::ShiftState shift);
    // imgF3Click: the DAV menu when no document is open.
    void MenuDAV();
    void StringGridKeyDown(platform::ui::Word& key);
    // F2 in the code field: the product lookup, when the company allows it.
    void ConsultaProduto();
    // lblNFCe and the caption by the mirror-sale state.
    void MostraEspelho();
    // Shows PanelAuxVenda with the label, EdtAuxVenda emptied with the Tag.
    void MostraAuxVenda(const std::string& rotulo, int tag);
    // F6/F7/F8 open the quantity or discount field for typing (in the tab order);
    // its entry ends read-only and out of the tab order, back at the code field.
    void AbreCampoDoItem(common::TEdit& campo);
    void FechaCampoDoItem(common::TEdit& campo, bool voltaAoCodigo = true);
    // Enter in EdtAuxVenda: the pre-sale password (Tag 0) or the budget
    // number (Tag 1), for the loading of documents.
    std::function<void(int tag, const std::string& texto)> CarregaDAV;
    // The station's receipt printer (tickets, account receipts), set by the program.
    TDMRelatorios* Relatorios = nullptr;
    // The ticket of a sale printed once (Ctrl+R); the default prints on Relatorios.
    std::function<void(int codVen)> ImprimeFicha;
    // Checkout (the next step of the sale) and the fiscal menu, set by the program.
    std::function<void()> AbreFechamento;
    // The screen's message box (ShowMessage); the screen's work uses it too.
    std::function<void(const std::string&)> Aviso;
    // Runs one of the screen's events. A connection that ended under it is said once
    // and closes the screen, and the program with it: nothing more can be sold on it,
    // and the next start finds the open sale as its committed items left it.
    void NaConexao(const std::function<void()>& evento);

private:
    ContextoJanelas& dm_;
    TFiscalECF& ecf_;
    // The receipt lines on MemoItens and its change count as Atualiza left them.
    std::vector<std::string> memoMostrado_;
    std::string fotoMostrada_;
    std::string TextoQuantidade() const;
    unsigned long long memoMudancas_ = 0;
    // imgF5 runs F5's command without marking the checkout as opened by the key.
    bool botao_ = false;
};

}  // namespace pos
