#pragma once
// The receivables windows over receber.h: the receipt screen
// TFrmContasRecRec, the settlement dialog TFrmRecebimento with the pending
// instalment TFrmParcelaPendente, and the hand entry TFrmLancContasReceber.
// No SQL here; the forms of other areas they open come in as hooks.
#include "backoffice/finance/receber.h"
#include "backoffice/finance/recibos.h"

#include <boleto/boleto.h>

#include <common/matriz.h>
#include <common/matrix_printer.h>
#include <common/saida_matricial_form.h>

#include <common/campo_codigo.h>
#include <common/interposer.h>
#include <common/register_forms.h>

#include <platform/db/memdataset.h>
#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/ui/dbctrls.h>
#include <platform/ui/extctrls.h>
#include <platform/ui/stdctrls.h>

#include <functional>
#include <optional>
#include <memory>
#include <vector>

namespace backoffice::finance {

namespace ui = platform::ui;

// What the receivables windows open of other areas, set by the program.
struct GanchosReceber {
    // F2 / the button on the customer code: the customer lookup in the mode
    // of the opener (Tag 7 on the receipt screen, 4 on the hand entry); it
    // hands the row back through "FrmConsCli". Empty: no lookup.
    std::function<ui::Form*()> consultaCliente;
    std::function<void(int codCli)> fichaCliente;    // "&Ficha": the customer register showing one customer
    std::function<void()> novoCliente;               // F3 on the hand entry's customer code
    std::function<void()> lancaCheque;               // the cheque entry for a new cheque
    // "&Alterar Situação Cliente": the release prompt, the question and the change under the customer
    // register's right; the new BLOQUEADO_CLI, or nullopt when nothing changed.
    std::function<std::optional<std::string>(int codCli)> alteraSituacao;
    // "Imprimir Boletos": loads the issuer into the program's boleto component (false: its message
    // was shown), lets `preenche` add the titles ("" or the refusal) and prints them.
    std::function<void(int cedente, const std::function<std::string(boleto::TOrviBoleto&)>& preenche)> imprimeBoletos;
    // After a hand entry saved while the company keeps accounting entries (LANC_CONTABIL "S"):
    // the entry screen of that receivable, modal. Empty: nothing follows the save.
    std::function<void(int codCtr, int sequencia, TDateTime emissao, Currency total)> lancamentoContabil;
};
GanchosReceber& Ganchos();

// The matrix printouts' way out (preview or port) lives below the programs.
using common::SaidaMatriz;

class TFrmParcelaPendente : public common::TForm {
public:
    explicit TFrmParcelaPendente(ui::Component* owner);
    common::TMaskEdit *EdtEmissao, *EdtVenc;
    common::TCurrencyEdit* EdtValor;
    ui::Button *BtnOk, *BtnCancelar;
    void BtnOkClick();
    bool DataExit(common::TMaskEdit& e);
    TDateTime Emissao() const;
    TDateTime Vencimento() const;
};

class TFrmRecebimento : public common::TForm {
public:
    // `pedido` holds the selected rows; the totals are shown from them.
    TFrmRecebimento(ui::Component* owner, Recebimento& servico, PedidoBaixa pedido, const ParametrosRecebimento& p);

    common::TCurrencyEdit *EdtTotalBruto, *EdtDevol, *EdtAcres, *EdtDesc, *EdtTotalLiq, *EdtValorRec;
    common::TMaskEdit* EdtData;
    common::TComboBox* ComboForma;
    ui::Button *BtnOk, *BtnCancelar;

    void FormShow();
    void RecalculaLiquido();  // leaving "Acréscimo" or "Desconto"
    void BtnOkClick();
    const ResultadoBaixa& Resultado() const { return resultado_; }

private:
    Recebimento& servico_;
    PedidoBaixa pedido_;
    ParametrosRecebimento parametros_;
    std::vector<FormaRecebimento> formas_;
    ResultadoBaixa resultado_;
    Currency juros_;
};

// "Devolução": the return on one open instalment (from "&Devolução").
class TFrmCTRDevolucao : public common::TForm {
public:
    TFrmCTRDevolucao(ui::Component* owner, platform::db::Database& db, int codigo, int sequencia, Currency valor,
                     Currency devolucao);
    common::TEdit *EdtCodigo, *EdtSeq;
    common::TCurrencyEdit *EdtValor, *EdtDevolucao;
    ui::Button *BtnOk, *BtnCancelar;
    void BtnOkClick();

private:
    platform::db::Database& db_;
    int codigo_, sequencia_;
};

// "Dados ref. Venda": who was authorised to buy, the sale's discount and addition.
class TFrmDadosVenda : public common::TForm {
public:
    TFrmDadosVenda(ui::Component* owner, platform::db::Database& db, int codVenda);
    common::TEdit* EdtAutorizado;
    common::TCurrencyEdit *EdtDesconto, *EdtAcrescimo;
    ui::Button* BtnSair;
};

// "Itens da Venda": the sale's items (a cancelled one in red) and its voucher.
class TFrmContasRecItens : public common::TForm {
public:
    TFrmContasRecItens(ui::Component* owner, platform::db::Database& db, int codEmp, int codVenda);
    ~TFrmContasRecItens() override;
    ui::DBGrid* DBGrid1;
    ui::Button *BtnComprovante, *BtnSair;
    void BtnComprovanteClick();
    platform::db::Query& Itens() { return q_; }
    // The voucher's text as the preview shows it (after "&Comprovante").
    const std::string& Previa() const { return previa_; }

private:
    platform::db::Database& db_;
    int codEmp_, codVenda_;
    platform::db::Transaction tr_;
    platform::db::Query q_;
    std::string previa_;
};

// "Cancelamento de Recebimento": the receivable lookup's cancellation mode
// fills it with the chosen received row.
class TFrmCancelaRecebimento : public common::TForm {
public:
    TFrmCancelaRecebimento(ui::Component* owner, platform::db::Database& db);
    common::TEdit *EdtCod, *EdtSeq, *EdtEmissao, *EdtVencimento, *EdtRecebimento, *EdtDocumento, *EdtCodCli,
        *EdtNomeCli, *EdtTipoRec;
    common::TCurrencyEdit *EdtValorBruto, *EdtValorRecebido;
    ui::Button *BtnOk, *BtnSair;
    void BtnOkClick();
    std::function<void()> aoTerminar;  // the lookup's search again

private:
    platform::db::Database& db_;
};

// "Alterar Parcelas": Tag 0 the sale closing's mode (with the payment date),
// Tag 1 the duplicates form's.
class TFrmAlteraParcela : public common::TForm {
public:
    TFrmAlteraParcela(ui::Component* owner, platform::db::Database& db);
    common::TEdit *EdtCodigo, *EdtSeq, *EdtParcela;
    common::TMaskEdit *EdtEmissao, *EdtVenc, *EdtPagto;
    common::TCurrencyEdit* EdtValor;
    ui::Button *BtnOk, *BtnSair;
    void FormShow();
    void BtnOkClick();
    std::function<void()> aoTerminar;  // the caller's reload

private:
    platform::db::Database& db_;
    Currency original_;
};

// "Troca Tipo de Cobrança" of the rows chosen in the receivable lookup.
class TFrmTrocaCobranca : public common::TForm {
public:
    TFrmTrocaCobranca(ui::Component* owner, platform::db::Database& db, std::vector<std::pair<int, int>> parcelas);
    ~TFrmTrocaCobranca() override;
    common::TEdit *EdtCodCob, *EdtNomeCob;
    ui::SpeedButton* BtnConsCob;
    ui::Button *BtnOk, *BtnCancela;
    void BtnOkClick();
    std::function<void()> aoTerminar;  // the lookup's search again

private:
    platform::db::Database& db_;
    std::vector<std::pair<int, int>> parcelas_;
    std::unique_ptr<common::CampoCodigo> campoCob_;
};

// "Consulta de Lançamento do Contas a Receber": Tag 0 loads an open
// instalment into the hand entry (aoEscolher), Tag 1 (the menu's
// "Cancelamento", caption and button set by the menu) opens the cancellation
// of the chosen receipt.
class TFrmConsLancReceber : public common::TForm {
public:
    TFrmConsLancReceber(ui::Component* owner, platform::db::Database& db, int codEmp);
    ~TFrmConsLancReceber() override;
    ui::RadioGroup* RdgConsultar;
    ui::GroupBox *GroupPeriodo, *GroupCodigo;
    common::TMaskEdit *EdtDataIni, *EdtDataFim;
    common::TEdit *EdtCodigo, *EdtCodCli, *EdtNomeCli;
    ui::SpeedButton* BtnConsCli;
    ui::CheckBox* CheckEmp;
    ui::Button *BtnOk, *BtnLocalizar, *BtnSair;
    ui::DBGrid* DBGrid1;
    std::function<void(const LancamentoReceber&)> aoEscolher;  // edit mode
    void TrocaEscolha();
    void BtnOkClick();
    void BtnLocalizarClick();
    platform::db::Query& Dados() { return q_; }

private:
    platform::db::Database& db_;
    int codEmp_;
    platform::db::Transaction tr_;
    platform::db::Query q_;
    std::unique_ptr<common::CampoCodigo> campoCli_;
};

// The open list's totals read in slices on the event loop once its first
// page shows (at once when that page held every row); `pronto` receives them.
// A new search, Cancela or the window's end drops a pending one; what needs
// the figures calls Termina first, which finishes it here and now.
class TotaisAdiados {
public:
    using Pronto = std::function<void(const TotaisAReceber&)>;
    explicit TotaisAdiados(ui::Component* dono);
    void Inicia(std::unique_ptr<LeituraAReceber> leitura, Pronto pronto);
    void Cancela();
    bool Pendente() const { return leitura_ != nullptr; }
    bool Termina();  // true when one was pending

private:
    void Fatia();
    ui::Timer* timer_;
    std::unique_ptr<LeituraAReceber> leitura_;
    Pronto pronto_;
};

// "Consulta de Contas a Receber" (C209): open instalments by due date with
// their interest, or received ones by receipt date, with totals; the charge
// type of the selected open rows and the items of a row's sale.
class TFrmConsContasRec : public common::TForm {
public:
    TFrmConsContasRec(ui::Component* owner, platform::db::Database& db, int codEmp);
    ~TFrmConsContasRec() override;
    common::TMaskEdit *EdtDataIni, *EdtDataFim;
    ui::RadioButton *RdgRecebidas, *RdgAReceber;
    ui::CheckBox* CheckEmp;
    common::TEdit *EdtCodCli, *EdtNomeCli;
    ui::SpeedButton* BtnConsCli;
    ui::Button *BtnOk, *BtnSair, *BtnTrocaCobranca, *BtnItens;
    ui::DBGrid *DBGridAReceber, *DBGridRecebidas;
    ui::Label *LblBruto, *LblAcrescimo, *LblDesconto, *LblDevolucao, *LblLiquido;
    void TrocaContas();
    void BtnOkClick();
    void BtnTrocaCobrancaClick();
    bool SomandoTotais() const { return soma_->Pendente(); }  // the open list's totals not shown yet
    void TerminaTotais() { soma_->Termina(); }

private:
    platform::db::Database& db_;
    int codEmp_;
    Recebimento servico_;
    platform::db::Transaction tr_;
    platform::db::MemDataSet aReceber_;
    std::unique_ptr<TotaisAdiados> soma_;
    platform::db::Query recebidas_;
    ui::DataSource* fonteAReceber_ = nullptr;
    std::unique_ptr<common::CampoCodigo> campoCli_;
};

class TFrmContasRecRec : public common::TForm {
public:
    TFrmContasRecRec(ui::Component* owner, platform::db::Database& db, int codEmp, int codCaixa);
    ~TFrmContasRecRec() override;

    int codcod = 0;  // the customer the overdue notice opens the screen on (Tag 101)
    // The NF-e program's screen: no Boletos tab nor boleto buttons, the receipt on the matrix grid.
    void VarianteNFe();
    bool EhVarianteNFe() const { return nfe_; }
    const std::string& ReciboMatrizTexto() const { return reciboMatriz_; }
    const std::string& ExtratoMatrizTexto() const { return extratoMatriz_; }

    ui::RadioButton *RdgCliente, *RdgDocumento;
    ui::Label *LblCodCli, *LblNomeCli, *LblSituacao;
    common::TEdit *EdtCodCli, *EdtNomeCli, *EdtDocumento;
    ui::SpeedButton* BtnConsCli;
    common::TMaskEdit *EdtDataRecebidas, *EdtDataJuros;
    ui::CheckBox *CheckEmp, *chkCalcJuros;
    ui::Button* BtnOk;
    ui::PageControl *PageControl1, *PageCredito, *PageCheque;
    ui::TabSheet *TabCrediario, *TabCheque, *TabAReceber, *TabRecebidas, *TabBoletos;
    ui::DBGrid *DBGridARec, *DBGridRec, *DBGridBoletos, *DBGridCheque;
    // The totals: captions and values.
    ui::Label *LblTotalLiquido, *LblValorBruto, *LblValorAcrescimo, *LblValorDesconto, *LblValorDevolucao,
        *LblValorLiquido, *LblSaldoDevedor, *LblSaldoAtual, *LblTotalAtrasado, *LblLimite;
    ui::Label *LblAbertos, *LblDepPri, *LblDepSeg, *LblPagos, *LblDevPri, *LblDevSeg, *LblQtdCheques,
        *LblChSaldoDevedor, *LblChSaldoAtual, *LblChLimite, *LblSituacaoCheque;
    ui::Button *BtnAlterarSituacao, *BtnSel, *BtnRec, *BtnDev, *BtnExt, *BtnRecibo, *BtnItens, *BtnDadosVendas,
        *BtnFicha, *BtnLancar, *BtnObs, *btnBoletos, *btnImprime, *btnExcluiBoleto, *BtnSair, *BtnFichaCheque,
        *BtnLancarCheque;
    ui::Panel* PanelObs;
    common::TEdit* EdtObs;
    ui::Button *Button1, *Button2;

    void FormShow();
    void Busca();                  // "&OK"
    void BtnRecClick();            // "&Receber "
    void BtnSelClick();
    void BtnObsClick();
    void GravaObservacao();        // "&Gravar" of the observation panel
    void BtnAlterarSituacaoClick();
    void BtnLancarClick();
    void BtnDevClick();
    void GeraBoletos();     // "Gerar Boletos"
    void ImprimeBoletos();  // "Imprimir Boletos"
    void BtnReciboClick();  // "Rec.&Pagto.": the 40-column or the page receipt
    void BtnExtClick();     // "&Extrato": the 40-column or the page statement
    void ExcluiBoletos();   // "Excluir Boleto"
    void TrocaModo(bool documento);
    void CarregaCheques();
    bool DataJurosExit();
    platform::db::MemDataSet& AReceber() { return aReceber_; }
    platform::db::Query& Recebidas() { return recebidas_; }
    // The open list's totals, finished first when they were still being read.
    const TotaisAReceber& Totais() {
        soma_->Termina();
        return totais_;
    }
    bool SomandoTotais() const { return soma_->Pendente(); }  // the open list's totals not shown yet
    const std::vector<int>& CodigosDaBaixa() const { return codigosBaixa_; }

private:
    void BuscaAReceber();
    // The open list filled as the grid reads it; `pronto` shows its totals
    // (at once when the first page held every row, else once read).
    void Preenche(const FiltroAReceber& f, Currency limite, std::function<void()> pronto);
    void MostraTotaisDoCliente();
    void BuscaRecebidas();
    void BuscaBoletos();
    void BuscaPorDocumento();
    void MostraTotaisAReceber();
    void Habilita(std::initializer_list<ui::Control*> cs, bool on);
    std::vector<LinhaRecebimento> Selecionadas();
    void ClienteAchado(const ClienteRecebimento& c);
    void ClienteLimpo();
    std::optional<int> Empresa() const;
    TDateTime Data(const common::TMaskEdit& e) const;

    platform::db::Database& db_;
    int codEmp_;
    Recebimento servico_;
    ParametrosRecebimento parametros_;
    platform::db::Transaction tr_;
    platform::db::MemDataSet aReceber_;
    std::unique_ptr<TotaisAdiados> soma_;
    ui::DataSource* fonteAReceber_ = nullptr;
    platform::db::Query recebidas_, boletos_, cheques_;
    std::unique_ptr<common::CampoCodigo> campoCliente_;
    ClienteRecebimento cliente_;
    std::string clienteBuscado_;  // the customer code the lists were last searched for
    TotaisAReceber totais_;
    std::vector<int> codigosBaixa_;
    std::optional<std::pair<int, int>> lembrada_;  // the row whose observation was opened
    bool bloqueado_ = false;
    bool calculaJuros_ = false;  // the interest switch of the last customer search
    bool nfe_ = false;
    std::string reciboMatriz_, extratoMatriz_;
    void ReciboMatriz();
    void Recibo40();
    void ExtratoMatriz();
    std::vector<ParcelaRecebida> LinhasRecebidas();
};

class TFrmLancContasReceber : public common::TFrmCadastroNovo {
public:
    TFrmLancContasReceber(ui::Component* owner, platform::db::Database& db, int codEmp, int codCaixa);
    ~TFrmLancContasReceber() override;

    common::TAlignedit* cod_ctr;
    common::TEdit *EdtSequencia, *EdtParcela, *EdtCodCli, *EdtNomeCli, *EdtCodClassif, *EdtNomeClassif, *EdtCodCob,
        *EdtNomeCob, *EdtDocumento, *EdtObs;
    ui::Label* LblConvenio;
    common::TMaskEdit *EdtEmissao, *EdtVenc;
    common::TCurrencyEdit *EdtValor, *EdtDevolucao, *EdtTotal, *EdtTotalReceber;

    bool inserindo = false;

    void FormShow();
    void BtnNovoClick() override;
    void BtnAlterarClick() override;
    bool BtnGravarClick() override;
    void BtnCancelarClick() override;
    void BtnExcluirClick() override;
    void BtnConsultarClick() override;
    void Botoes(char acao) override;
    bool EmissaoExit();
    void Recalcula();
    // A loaded instalment shown saved (Tag 1), as the receivable lookup hands it.
    void Mostra(const LancamentoReceber& l);
    LancContasReceber& Servico() { return servico_; }

private:
    void PreparaNovo();
    bool TemFocoNaBarra() const;
    LancamentoReceber Le() const;

    LancContasReceber servico_;
    bool devolucao_ = false;
    Currency totalAberto_;
    std::unique_ptr<common::CampoCodigo> campoCli_, campoCla_, campoCob_;
};

}  // namespace backoffice::finance
