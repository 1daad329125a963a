#pragma once
// The checkout's small windows over the plain classes of pos/checkout: the
// POS card data, the supervisor release, the instalments of the sale, the
// cheques of the sale and the card receivables.
#include "pos/checkout/cartao.h"
#include "pos/checkout/cheques.h"
#include "pos/checkout/cliente.h"
#include "pos/checkout/consultas.h"
#include "pos/checkout/fechamento.h"
#include "pos/checkout/tef_host.h"
#include "pos/sale/vendas_caixa.h"

#include <common/campo_codigo.h>
#include <common/interposer.h>
#include <platform/ui/edits.h>
#include <platform/ui/extctrls.h>
#include <platform/ui/grids.h>
#include <platform/ui/stdctrls.h>

namespace pos::fechamento {

class TfrmDadosPOS : public common::TForm {
public:
    explicit TfrmDadosPOS(platform::ui::Component* owner);
    platform::ui::ComboBox* cbBandeira;
    platform::ui::Edit* edtCodigo;
    platform::ui::Label *lblForma, *lblValor;
    platform::ui::Button* Sim;
    // The brand code and authorisation code; "99" and "" when closed.
    static void ShowDadosCartaoPOS(platform::ui::Component* owner, std::string& bandeira, std::string& codigo,
                                   double valor, const std::string& forma);
};

class TFrmSenhaLiberaVenda : public common::TForm {
public:
    TFrmSenhaLiberaVenda(platform::ui::Component* owner, checkout::TLiberacao tipo, const std::string& status);
    platform::ui::Edit *EdtUsuario, *EdtSenha;
    platform::ui::Label* Status;
    // The supervisor's name and password; false when the window was closed.
    static bool Pede(platform::ui::Component* owner, checkout::TLiberacao tipo, const std::string& status,
                     std::string& usuario, std::string& senha);
};

// Tag 1: the instalments of the checkout.
class TFrmDadosCliente : public common::TForm {
public:
    TFrmDadosCliente(platform::ui::Component* owner, TDM& dm);
    checkout::TDadosCliente Dados;
    platform::ui::Edit *EdtCodTPV, *EdtNomeTPV, *EdtCodCli, *EdtNomeCli, *EdtAutorizado;
    platform::ui::CurrencyEdit *EdtLimite, *EdtDev, *EdtSaldo;
    platform::ui::Label* LCredito;
    platform::ui::StringGrid* GridParcelas;
    platform::ui::Button *BtnOk, *BtnCancelar, *BtnSair, *BtnAlterar, *BtnExclui;
    // With the closing screens off it confirms on its own, unless a release is needed.
    platform::ui::Timer* tmrFechar;
    void Mostra();
    // Tag 0 (the sale screen's F11 and a credit price table): the customer
    // alone, without the instalments, its height scaled to the screen.
    void SemParcelas();
    bool Ok();
    void Cancela();
    // The grid from the sale's receivables; `Grade` holds its rows.
    void CarregaParcelas();
    std::vector<checkout::TParcelaReceber> Grade;
    // The receivable of the grid's selected row (none before the first).
    const checkout::TParcelaReceber* ParcelaSelecionada() const;
    bool Confirmado = false;

private:
    void MostraCredito();
    TDM& dm_;
    std::unique_ptr<common::CampoCodigo> campoTpv_, campoCli_;
};

// Edits one receivable of the instalment grid; freed on close.
class TFrmAlteraParcela : public common::TForm {
public:
    TFrmAlteraParcela(platform::ui::Component* owner, TDM& dm, checkout::TDadosCliente& dados,
                      const checkout::TParcelaReceber& parcela);
    platform::ui::MaskEdit *EdtEmissao, *EdtVencimento;
    platform::ui::CurrencyEdit* EdtValor;
    platform::ui::Button *BtnOk, *BtnSair;
    // "&Ok": true when saved (the window then closes).
    bool Ok();

private:
    TDM& dm_;
    checkout::TDadosCliente& dados_;
    int codCtr_, sequencia_;
};

class TFrmLancCheques : public common::TForm {
public:
    TFrmLancCheques(platform::ui::Component* owner, TDM& dm, int codVenda, Currency valor, int codCliente);
    checkout::TLancCheques Lanc;
    platform::ui::Edit *EdtCodCliente, *EdtNomeCliente, *EdtCodEmitente, *EdtNomeEmitente, *EdtCodBanco, *EdtNomeBanco;
    platform::ui::Edit *EdtAgencia, *EdtConta, *EdtNumero, *EdtDias, *EdtObs;
    platform::ui::CurrencyEdit* EdtValor;
    platform::ui::StringGrid* Grid;
    platform::ui::Button *BtnOk, *BtnSair;
    bool Ok();
    void Recarrega();

private:
    std::unique_ptr<common::CampoCodigo> campoCliente_, campoEmitente_, campoBanco_;
};

// One cheque of the cheque record, shown only; freed on close.
class TFrmDadosCheque : public common::TForm {
public:
    TFrmDadosCheque(platform::ui::Component* owner, const checkout::TCheque& cheque);
    // The shown fields by their captions (e.g. "Valor").
    std::string Campo(const std::string& titulo) const;

private:
    std::vector<std::pair<std::string, platform::ui::Edit*>> campos_;
};

// The card of the cheque record's customer, shown only; freed on close.
class TFrmDadosCadCliente : public common::TForm {
public:
    TFrmDadosCadCliente(platform::ui::Component* owner, TDM& dm, int codCli, const std::string& nome);
    platform::ui::Label* LBloqueado;
    std::string Campo(const std::string& titulo) const;

private:
    std::vector<std::pair<std::string, platform::ui::Edit*>> campos_;
};

// A customer's cheque record and cheque credit, opened from the sale screen;
// it may choose the customer for a sale paid by cheque.
class TFrmConsCheque : public common::TForm {
public:
    TFrmConsCheque(platform::ui::Component* owner, TDM& dm, TVendasCaixa& venda);
    platform::ui::Edit *EdtCodCli, *EdtNomeCli;
    platform::ui::Label *LAtivo, *LTipoCredito;
    platform::ui::CurrencyEdit *EdtLimite, *EdtChequesOK, *EdtChequesAberto, *EdtChequesDev, *EdtSaldo;
    platform::ui::Memo* MemoObs;
    platform::ui::StringGrid* Grid;
    platform::ui::Button *BtnLocalizar, *BtnCliente, *BtnSelecionar, *BtnCancelar, *BtnSair;
    std::optional<checkout::TRegistroCheques> Registro;
    // The supervisor's release; by default the release window and a check of his sign-in.
    std::function<bool()> PedeLiberacao;
    void Limpa();
    // Leaving EdtCodCli: the customer and his cheques.
    void BuscaCliente();
    // The cheque of the grid's selected row (none when empty).
    const checkout::TCheque* ChequeSelecionado() const;
    // "&Selecionar Cliente": false when a needed release was not given.
    bool Seleciona();
    void Cancela();

private:
    void MostraRegistro();
    TDM& dm_;
    TVendasCaixa& venda_;
    int registroDe_ = 0;  // the customer whose record `Registro` holds
    std::unique_ptr<common::CampoCodigo> campoCli_;
};

// The payment program's menu: one option chosen.
class TFrmMenuTEF : public common::TForm {
public:
    TFrmMenuTEF(platform::ui::Component* owner, TDM& dm);
    platform::ui::Label* Titulo;
    platform::ui::ListBox* ListBox1;
    platform::ui::Memo* Memo1;
    platform::ui::Button *BitBtn1, *BitBtn2, *BitBtn3;
    platform::ui::Image* Image1;
    // The chosen index into `item`; false (item kept) on cancel.
    static bool Mostra(platform::ui::Component* owner, TDM& dm, const std::string& titulo,
                       const std::vector<std::string>& opcoes, const std::vector<std::string>& memo, int& item);
};

// The payment program's field: one of a numeric, a free-text and a
// month/year edit.
class TFrmCampoTEF : public common::TForm {
public:
    TFrmCampoTEF(platform::ui::Component* owner, TDM& dm);
    platform::ui::Label* Titulo;
    platform::ui::CurrencyEdit* Edit1;
    platform::ui::Edit* Edit2;
    platform::ui::MaskEdit* EdtData;
    platform::ui::Button *BitBtn1, *BitBtn2, *BitBtn3;
    platform::ui::Image* Image1;
    void Prepara(const std::string& titulo, checkout::TCampoTEF campo, const std::string& resposta);
    // The text of the visible edit.
    std::string Resposta() const;
    static bool Mostra(platform::ui::Component* owner, TDM& dm, const std::string& titulo,
                       checkout::TCampoTEF campo, std::string& resposta);
};

// "Consulta Bandeiras de Cartão": F2 in the card form's brand code. Inactive
// brands are listed in red and refused; the choice goes to the receiver of
// "FrmConsAdmCartaoCredito" (the brand field) through `Adm`.
class TFrmConsAdmCartaoCredito : public common::TForm {
public:
    TFrmConsAdmCartaoCredito(platform::ui::Component* owner, checkout::TDadosAdm& adm);
    platform::ui::ComboBox* ComboCons;
    platform::ui::Edit* EdtCons;
    platform::ui::StringGrid* Grid;
    platform::ui::Button* BtnLocalizar;
    std::vector<checkout::TBandeira> Linhas;
    void Pesquisa();
    void Escolhe();

private:
    checkout::TDadosAdm& adm_;
};

class TFrmDadosAdm : public common::TForm {
public:
    TFrmDadosAdm(platform::ui::Component* owner, TDM& dm, Currency valor);
    checkout::TDadosAdm Adm;
    platform::ui::Edit *EdtCodBandeira, *EdtNomeBandeira, *EdtTipo, *EdtParcelamento, *EdtCodCli;
    platform::ui::CurrencyEdit* EdtValor;
    platform::ui::Button *BtnOk, *BtnSair;
    bool Ok();

private:
    std::unique_ptr<common::CampoCodigo> campoBandeira_, campoCli_;
};

// The change window: the change and its notes and coins.
class TfrmTroco : public common::TForm {
public:
    TfrmTroco(platform::ui::Component* owner, double troco);
    platform::ui::Label* Mostra;
    platform::ui::Memo* Notas;
    static void Mostrar(platform::ui::Component* owner, double troco);
};

// Split payment (F8): each person pays cash in turn.
class TfrmDivide : public common::TForm {
public:
    TfrmDivide(platform::ui::Component* owner, checkout::TFechaVenda& fechamento, Currency total);
    checkout::TDivisao Divisao;
    platform::ui::Edit* edtNumPessoas;
    platform::ui::CurrencyEdit *edtTotal, *edtRecebido;
    platform::ui::Label* lblPessoa;
    void Pessoas();
    void Recebe();

private:
    checkout::TFechaVenda& fv_;
    Currency total_;
};

// Payment in another currency (F10).
class TfrmMoedas : public common::TForm {
public:
    TfrmMoedas(platform::ui::Component* owner, checkout::TFechaVenda& fechamento);
    platform::ui::ComboBox* cbbMoedas;
    platform::ui::CurrencyEdit* edtValor;
    platform::ui::Label* lblFalta;
    // One line per currency: its name and the amount still to pay in it
    // ("lblDescMoeda" / "lblValorMoeda" + the name's letters and digits).
    std::vector<platform::ui::Label*> lblDescMoeda, lblValorMoeda;
    void Atualiza();
    void Paga();

private:
    checkout::TFechaVenda& fv_;
    std::vector<checkout::TFechaVenda::TMoeda> moedas_;
};

// The customer lookup: its Tag chooses the customers searched; the opener
// takes the choice in AoEscolher.
class TFrmConsCli : public common::TForm {
public:
    TFrmConsCli(platform::ui::Component* owner, TDM& dm, int tag);
    checkout::TConsCli Consulta;
    platform::ui::ComboBox* ComboCons;
    platform::ui::Edit* EdtCons;
    platform::ui::StringGrid* Grid;
    platform::ui::Button* BtnLocalizar;
    // The choice also goes to the receiver registered for "FrmConsCli" and the Tag.
    std::function<void(const checkout::TClienteConsulta&)> AoEscolher;
    void Pesquisa();
    void Escolhe();
    // F2 in a customer code: the lookup, the chosen code and name into the fields.
    static void Abre(platform::ui::Component* owner, TDM& dm, int tag, platform::ui::Edit* codigo,
                     platform::ui::Edit* nome);
};

// The consumer printed on the coupon.
class TFrmDadosClienteECF : public common::TForm {
public:
    TFrmDadosClienteECF(platform::ui::Component* owner, TDM& dm, TProcedimentosFiscais& fiscal);
    platform::ui::Edit *EdtNome, *EdtEnd, *EdtCNPJ;
    platform::ui::Button* Gravar;
    // False (the window stays) for a document that is not a CPF or CNPJ.
    bool Grava();

private:
    TProcedimentosFiscais& fiscal_;
};

// The customer's credit and cheque situation.
class TFrmSitCli : public common::TForm {
public:
    TFrmSitCli(platform::ui::Component* owner, TDM& dm, int codCli);
    platform::ui::Label *LSit, *LNome;
    platform::ui::Memo* Valores;
    int DiasAtraso = 0;
};

// The price-table choice and the payment-means report.
class TFrmFormasPagamento : public common::TForm {
public:
    TFrmFormasPagamento(platform::ui::Component* owner, TDM& dm);
    std::vector<checkout::TFormaTabela> Formas;
    platform::ui::StringGrid* Grid;
    // Enter on a row: true when the customer window must follow.
    bool Escolhe(int linha);

private:
    TDM& dm_;
};
class TFrmMeiosPagamento : public common::TForm {
public:
    TFrmMeiosPagamento(platform::ui::Component* owner, TDM& dm, TFiscalECF& ecf);
    platform::ui::DateTimePicker *EdtInicio, *EdtFim;
    bool Ok();

private:
    TDM& dm_;
    TFiscalECF& ecf_;
};

}  // namespace pos::fechamento
