#pragma once
// The sale screen and its small forms. The work is TVendasCaixa's
// (pos/sale); these windows show its texts and answer its dialogs.
#include "pos/sale/balanca.h"
#include "pos/sale/documentos_venda.h"
#include "pos/sale/vendas_caixa.h"

#include <common/interposer.h>

#include <platform/ui/extctrls.h>
#include <platform/ui/grids.h>
#include <platform/ui/stdctrls.h>

#include <functional>
#include <memory>

namespace pos {

class TDMRelatorios;

// Supervisor authorisation: user and password of a supervisor.
class TfrmAuthUser : public common::TForm {
public:
    TfrmAuthUser(platform::ui::Component* owner, TDM& dm, const std::string& titulo);
    static TAuthUser Autenticar(TDM& dm, const std::string& titulo);
    platform::ui::Label* LblTitulo;
    common::TEdit *EdtUsuario, *EdtSenha;
    platform::ui::Button *BtnOk, *BtnCancelar;
    TAuthUser Resultado;
    void Confirma();

private:
    TDM& dm_;
};

// "Informar Valores": the quantity and / or the price of the next item.
class TfrmQuantidadePreco : public common::TForm {
public:
    TfrmQuantidadePreco(platform::ui::Component* owner, TVendasCaixa::TipoPQ tipo, Currency quantidade, Currency valor);
    common::TEdit *EdtQuantidade, *EdtValor;
    Currency Quantidade, Valor;
    void Confirma();
};

// The blinking notice of a code that matches no product, naming the code.
class TFrmProdutoNaoCadastrado : public common::TForm {
public:
    TFrmProdutoNaoCadastrado(platform::ui::Component* owner, const std::string& codigo);
    platform::ui::Panel* Panel1;
    platform::ui::Label *LblAviso, *LblCodigo;
    platform::ui::Timer* Pisca;
};

class TfrmBalanca : public common::TForm {
public:
    TfrmBalanca(platform::ui::Component* owner, TDM& dm);
    platform::ui::Label *Kilos, *Stat;
    platform::ui::Timer *Ler, *Fecha;
    Currency Quant() const { return leitura_.Quant; }
    bool ErroBalanca() const { return leitura_.ErroBalanca; }
    devices::scale::TOrviBAL Balanca;

private:
    TDM& dm_;
    TBalancaVenda leitura_{Balanca};
};

class TfrmGrupoTeclas : public common::TForm {
public:
    TfrmGrupoTeclas(platform::ui::Component* owner, TDM& dm, char tecla, bool semQuantidade);
    TGrupoTeclas Grupo;
    platform::ui::Label* lblStatus;
    platform::ui::Label* Slots[10];
    void Mostra();
    void Tecla(platform::ui::Word& k);
};

// "Informe o IMEI": the IMEI of the item being sold.
class TfrmIMEI : public common::TForm {
public:
    explicit TfrmIMEI(platform::ui::Component* owner);
    common::TEdit *Campo, *edtImei;
    platform::ui::Button *BtnOk, *BtnCancelar;
    // OK with the edit filled: the IMEI typed.
    std::string IMEI;
    void Confirma();
    void Cancela() { SetModalResult(platform::ui::mrCancel); }
};

// "Notas Fiscal Manual": the number of a paper invoice issued with the sale.
class TfrmNotaFiscalComcomitante : public common::TForm {
public:
    explicit TfrmNotaFiscalComcomitante(platform::ui::Component* owner);
    common::TEdit *Campo, *edtNumNota;
    platform::ui::Button *BtnOk, *BtnCancelar;
    int NumeroNF = 0;
    void Confirma();
    void Cancela();
};

class TFrmCancelaItem : public common::TForm {
public:
    TFrmCancelaItem(platform::ui::Component* owner, TVendasCaixa& venda);
    common::TEdit* EdtItem;
    // The supervisor's answer (the sale screen asks with TfrmAuthUser); none refuses.
    std::function<TAuthUser()> Supervisor;
    void Confirma();

private:
    TVendasCaixa& venda_;
};

// Product lookup: the caller sets Tag; 0 hands the barcode to the sale screen.
class TFrmConsProd : public common::TForm {
public:
    TFrmConsProd(platform::ui::Component* owner, TDM& dm);
    platform::ui::RadioGroup* RDG;
    common::TEdit* EdtConsulta;
    platform::ui::StringGrid* Grade;
    // Tag 0: the chosen barcode, appended to the sale screen's code.
    std::function<void(const std::string& barra)> AoEscolherVenda;
    // Tags 1 to 5: code and name into the caller's two edits.
    std::function<void(int codigo, const std::string& nome)> AoEscolherCodigo;
    void Pesquisa();
    // Enter in the grid (checks the stock for Tags 0 and 1) or a double click.
    void Escolhe(bool verificaEstoque);

private:
    struct Linha {
        int codigo;
        std::string nome, barra;
        Currency estoque;
    };
    std::vector<Linha> linhas_;
    TDM& dm_;
    bool somenteComEstoque_ = false;
};

// Price check by barcode, opened with F2 from the product lookup.
class TFrmConsProdCodBarra : public common::TForm {
public:
    TFrmConsProdCodBarra(platform::ui::Component* owner, TDM& dm);
    common::TEdit* EdtCodBarra;
    platform::ui::Label *EdtNome, *EdtValor, *LUnid, *LabelPromocao;
    // Enter in the barcode field.
    void Consulta();

private:
    void Limpa();
    TDM& dm_;
    int tamanhoBalanca_ = 0;
};

// Totals of the items in promotion and out of it, filled by the checkout before showing.
class TFrmTotalProdutos : public common::TForm {
public:
    explicit TFrmTotalProdutos(platform::ui::Component* owner);
    platform::ui::Label *EdtPromocao, *EdtForaPromocao;
    void Preenche(Currency promocao, Currency foraPromocao);
};

class TFrmVendasCaixa : public common::TForm {
public:
    TFrmVendasCaixa(platform::ui::Component* owner, TDM& dm, TFiscalECF& ecf, TProcedimentosFiscais& fiscal);

    TVendasCaixa Venda_;
    // Pre-sales, budgets and service orders sold whole (the DAV panel).
    TDocumentosVenda Documentos;
    platform::ui::Label *Titulo, *Info1, *info2, *info3, *Atendido, *Caixa, *relogio, *MenGerente, *lblNFCe;
    // The scale-label format of the register, under the key bar.
    platform::ui::Label* LblEtiqueta;
    platform::ui::Label *LblQuant, *LblUnitario, *LblDesconto, *LblTotalItem, *LblTotalVenda;
    platform::ui::Panel* PanelNomeProduto;
    platform::ui::Memo* MemoItens;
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

    // Shows the sale's state on the controls.
    void Atualiza();
    void EdtCodBarraKeyDown(platform::ui::Word& key, platform::ui::ShiftState shift);
    void FormKeyDown(platform::ui::Word& key, platform::ui::ShiftState shift);
    // imgF3Click: the DAV menu when no document is open.
    void MenuDAV();
    void StringGridKeyDown(platform::ui::Word& key);
    // Shows PanelAuxVenda with the label, EdtAuxVenda emptied with the Tag.
    void MostraAuxVenda(const std::string& rotulo, int tag);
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

private:
    TDM& dm_;
    TFiscalECF& ecf_;
    // The receipt lines on MemoItens and its change count as Atualiza left them.
    std::vector<std::string> memoMostrado_;
    unsigned long long memoMudancas_ = 0;
};

}  // namespace pos
