#pragma once
// TFrmNotaFiscal, the NF-e program's invoice form: header, items with their
// tax profile and discounts, complementary data and references, the
// "Fatura" page and the totals, a document with lines whose items are kept
// in the form and saved with the header. Everything it stores goes through
// NotaFiscalService; the NF-e emission and the lookups come from the
// program through ContextoNotaFiscal, so the form is built by name.
#include <nfeprogram/nota_fiscal.h>

#include <common/campo_codigo.h>
#include <common/interposer.h>
#include <common/master_detail_form.h>

#include <platform/db/database.h>
#include <platform/ui/extctrls.h>
#include <platform/ui/grids.h>
#include <platform/ui/stdctrls.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace nfeprogram {

class TFrmNotaFiscal;

struct ContextoNotaFiscal {
    int codEmp = 0;
    int caixa = 0;  // the station's cash register
    // [ConfiguracaoLocal] CONTAS_NOTA of dovuzazodav.ini (any value other than "N" writes receivables).
    std::string contasNota;
    // EmiteNFe of the invoice code: true with the key and protocol of an authorised NF-e.
    std::function<bool(int codNf, std::string& chave, std::string& protocolo)> emiteNFe;
    // The program's forms by class (consults and registers of the code fields).
    std::function<void(const std::string& classe, int tag)> abreForm;
    // A register by class, modally with Tag 0 (F3 of a code field).
    std::function<void(const std::string& classe)> abreCadastro;
    // The invoice consult over this form (tag 0: its choice loads here; 2: its key goes to edtRefChave).
    std::function<void(TFrmNotaFiscal& nota, int tag)> abreConsultaNota;
    // The pre-printed (dot-matrix) print of an invoice that is not an NF-e.
    std::function<void(int codNf)> imprimeNotaMatricial;
};

class TFrmNotaFiscal : public common::TFrmMestreDetalhe {
public:
    TFrmNotaFiscal(platform::ui::Component* owner, platform::db::Database& db, ContextoNotaFiscal ctx);
    ~TFrmNotaFiscal() override;

    // The callers' fields.
    int vAlteraNf = 0;
    int vCodCliente = 0;
    bool vCopiaNfce = false;
    std::string sChave, sProtrocolo;
    std::string vCodTra;
    bool vAlterando = false;
    // The token the sales-into-an-NF-e step linked its sales with.
    std::string tokenVendas;
    // The items and references the sales form fills before showing.
    std::vector<ItemNotaFiscal> itens2;
    std::vector<std::string> nfce;
    // The fiscal-printer coupons referenced ("Importar TXT"), shown after the keys.
    std::vector<CupomReferenciado> nfceCupons;
    // Shared by every instance: set when a delete failed.
    static bool NotaAberta();

    platform::ui::PageControl* Paginas;
    platform::ui::TabSheet *TabNota, *TabComplementares, *TabFatura, *TabTotais;
    platform::ui::SpeedButton *BtnConsCliFor, *BtnConsTPV, *BtnConsTra, *BtnConsModelo;
    platform::ui::SpeedButton *BtnCadCliFor, *BtnCadTPV, *BtnCadTra;  // "+": the registers, as F3
    common::TEdit *EdtCod, *EdtCliFor, *EdtNomeCliFor, *EdtCodTPV, *EdtNomeTPV, *cod_tra, *EdtNomeTra, *EdtModelo,
        *EdtSerie, *EdtNumero, *EdtQuantidade, *EdtEspecie, *EdtMarca, *EdtNum;
    common::TComboBox *ComboTipo, *ComboCliFor, *ComboTipoCliente;
    common::TMaskEdit *EdtEmissao, *EdtDataSaida, *EdtHora;
    platform::ui::RadioGroup* RdgFrete;
    platform::ui::Label *LblCliFor, *LblNomeCliFor;
    common::TCurrencyEdit *EdtPesoBruto, *EdtPesoLiquido, *EdtFrete, *EdtSeguro, *EdtDesp;
    common::TCurrencyEdit *EdtBaseICMS, *EdtValorICMS, *EdtBaseSub, *EdtValorSub, *EdtTotalProd, *EdtIPI, *edtTotalPIS,
        *edtTotalCofins, *EdtTotalNF;
    common::TMemo* MemoObs;
    platform::ui::Panel* Panel5;
    common::TEdit *EdtCodPro, *EdtNomeProduto;
    platform::ui::SpeedButton* BtnConsPro;  // "...": the product consult, as F2 in the code
    common::TCurrencyEdit *EdtQuant, *EdtValorUnit, *PercDesc, *Desconto, *edtVTtotal;
    platform::ui::Button *itNovo, *itAlterar, *itGravar, *itCancelar, *itExcluir;
    platform::ui::StringGrid* dbItens;
    common::TCurrencyEdit *edtTotalBruto, *edtPercDesc, *edtvalordesc, *edtTotalLiquido;
    platform::ui::GroupBox* GrupoReferencias;
    common::TEdit* edtRefChave;
    platform::ui::Button *BtnIncluirRef, *BtnImportarTxt;
    platform::ui::StringGrid* GridReferencias;
    platform::ui::StringGrid* GridFatura;
    platform::ui::Button *BtnGerar, *BtnExcluirParcela, *BtnExcluirTudo, *BtnAlterarParcela;
    common::TCurrencyEdit *EdtTotalParcelas, *EdtAuxTotal, *EdtDiferenca;
    platform::ui::Panel* PanelParcela;
    common::TMaskEdit* EdtVenc;
    common::TCurrencyEdit* EdtValorParcela;
    platform::ui::Button *BtnOkParcela, *BtnCancelarParcela;

    // The invoice consult (tag 0) from the search button.
    void BtnConsultarClick() override;
    void ComboTipoEscolhido();
    void ComboCliForChange();
    void itNovoClick();
    void itAlterarClick();
    void itGravarClick();
    void itCancelarClick();
    void itExcluirClick();
    void EdtCodProExit();
    void BtnIncluirRefClick();
    // F2 in EdtModelo and its button: the document-model consult (tag 5).
    void AbreConsultaModelo();
    // F2 in the item's product: the chosen code goes the typed code's way.
    void AbreConsultaProduto();
    // Enter in edtRefChave: the invoice consult in its key-picking mode (tag 2).
    void edtRefChaveEnter();
    void BtnImportarTxtClick();
    // Delete in GridReferencias: the highlighted reference.
    void ExcluiReferenciaClick();
    void AtualizaFatura();
    void BtnGerarClick();
    void BtnExcluirParcelaClick();
    void BtnExcluirTudoClick();
    void BtnAlterarParcelaClick();
    void BtnOkParcelaClick();
    // The totals row `nota` and the item grid from itens2.
    void TotalizaNota();
    // What the invoice consult hands back: an invoice loaded here, or a key for the references box.
    void LocalizaNota(int codNf);
    void DefineChaveReferencia(const std::string& chave);

    // The window has no Alterar: an invoice is altered by opening it.
    void BtnAlterarClick() override {}
    // Only the opening clears the form and sets the toolbar; a new invoice
    // (F5) and a refused opening leave the fields and Gravar and Cancelar as
    // they are. A delete clears the window: nothing of the note is left to save.
    void Botoes(char acao) override;
    // The line buttons: the item typed into the list, the chosen one marked deleted (or back).
    void BtnGravaClick() override { itGravarClick(); }
    void BtnExcluiClick() override { itExcluirClick(); }

protected:
    int Codigo() const override;
    void AoMostrar() override;
    void MostraGravado() override;
    bool AntesDeNovo() override;
    bool AntesDeCancelar() override;
    void PreparaInclusao() override;
    bool PodeExcluir() override;
    bool ConfereCabecalho() override;
    bool GravaCabecalho() override;
    void AposGravar() override;
    void ExcluiCabecalho() override;
    void AposExcluir() override;
    std::vector<std::vector<std::string>> LinhasDeTexto() override;
    void ItensLidos() override;
    // The header stands on its page and the line editor is always open: the
    // items are kept with the invoice until Gravar.
    void AbrePaineis(bool, bool) override {}

private:
    enum class Editor { Parado, Incluindo, Alterando };
    // What the opener handed over: the invoice to alter, the customer, the defaults.
    void MostraDoChamador();
    void TeclaDoForm(platform::ui::Word& key);
    bool SemPrevia() const;
    void Padroes();
    void CarregaNota(int codNf);
    CabecalhoNotaFiscal Cabecalho() const;
    void MostraTotais(const TotaisNotaFiscal& t);
    void MostraReferenciasGrid();
    void BotoesItens();
    void EditorParaTela();
    void TelaParaEditor();
    void Linha(ModoLinha modo);
    bool ExigeDestinatario();
    // While one check takes the focus back, the fields it passes check nothing
    // (the recipient's demand and the empty code would hand it to and fro).
    bool devolvendoFoco_ = false;
    void DevolveFoco(platform::ui::Control* c);
    void Aviso(const std::string& texto);

    ContextoNotaFiscal ctx_;
    NotaFiscalService svc_;
    PadroesNotaFiscal padroes_;
    // Kept here, not by the base's Campo: their buttons are speed buttons.
    std::unique_ptr<common::CampoCodigo> campoCliFor_, campoTpv_, campoTra_;
    bool naAbertura_ = false;  // between showing and the opening's inclusion
    bool excluida_ = false;   // deleted from this window: Gravar refuses
    Editor editor_ = Editor::Parado;
    ItemNotaFiscal item_;
    int linhaAlterada_ = -1;
    std::vector<ParcelaNotaFiscal> parcelas_;
};

// The form for the program's forms-by-name registry ("TFrmNotaFiscal").
platform::ui::Form* CriaFrmNotaFiscal(platform::db::Database& db, const ContextoNotaFiscal& ctx);

}  // namespace nfeprogram
