#pragma once
// The payables windows: the manual entry TFrmContasPagar, the payment list
// TFrmContasPagarPag with its dialog TFrmPagamento, and the payables of a
// purchase entry TFrmLancContasPagar. The work is ContasPagarService's.
#include "backoffice/finance/janelas.h"
#include "backoffice/finance/contas_pagar.h"

#include <common/campo_codigo.h>
#include <common/interposer.h>
#include <common/master_detail_form.h>
#include <common/register_forms.h>
#include <common/table_register_forms.h>

#include <platform/db/memdataset.h>
#include <platform/ui/dbctrls.h>
#include <platform/ui/edits.h>
#include <platform/ui/extctrls.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace backoffice::finance {

// The windows the payables forms open that live in other folders: the
// supplier lookup and register (the program sets them; a test may leave
// them empty, F2/F3 then do nothing).
struct JanelasPagar {
    std::function<ui::Form*()> consultaFornecedor;
    std::function<void()> cadastroFornecedor;
    // The items of a purchase entry (TFrmItensEntradas, modal, with its Tag).
    std::function<void(int codEnt, int tag)> itensEntrada;
};

// The supplier code of the payables windows (lookup "FrmConsFor" under `tag`).
common::DefinicaoCampoCodigo DefinicaoFornecedor(platform::db::Database& db, int tag, const JanelasPagar& janelas);
// The payables classification code (lookup under `tag`, F3 the register "C036").
common::DefinicaoCampoCodigo DefinicaoClassifPagar(ui::Component* dono, platform::db::Database& db, int tag);

class TFrmPagamento : public common::TForm {
public:
    // `contas`: the selected payables; discount and surcharge only for one.
    TFrmPagamento(ui::Component* owner, ContasPagarService& servico, std::vector<std::pair<int, int>> contas,
                  Currency total);

    common::TMaskEdit* EdtPagto;
    common::TCurrencyEdit *EdtTotal, *EdtDesc, *EdtAcres, *EdtValorPago;
    common::TComboBox* ComboForma;
    common::TEdit *EdtCodConta, *EdtNomeConta, *EdtCheque;
    ui::Button *BtnOk, *BtnCancela;
    bool Pagou() const { return pagou_; }

    void FormShow();
    void ComboFormaChange();
    void AtualizaValorPago();
    void BtnOkClick();

private:
    ContasPagarService& servico_;
    std::vector<std::pair<int, int>> contas_;
    std::vector<FormaPagamentoCTP> formas_;
    Currency total_;
    bool pagou_ = false;
};

class TFrmContasPagarPag : public common::TForm {
public:
    TFrmContasPagarPag(ui::Component* owner, platform::db::Database& db, int codEmp, JanelasPagar janelas = {},
                       int codUsu = 0);
    ~TFrmContasPagarPag() override;

    common::TComboBox* ComboCons;
    ui::GroupBox *GrpVencimento, *GB3;
    ui::DateTimePicker *EdtDataIni, *EdtDataFin;
    common::TAlignedit* EdtCodFor;
    common::TEdit* EdtNomeFor;
    ui::Button *BtnConsFor, *BtnOk, *BtnSair, *BtnPagar, *BtnItens, *BtnPendente;
    ui::CheckBox *CheckEmp, *CheckPendente;
    ui::Label* LTotal;
    ui::DBGrid* DBGrid1;

    void FormShow();
    void ComboConsChange();
    void BtnOkClick();
    void BtnPagarClick();
    void BtnPendenteClick();
    platform::db::MemDataSet& Contas() { return contas_; }

private:
    void Moveu();
    ContasPagarService servico_;
    JanelasPagar janelas_;
    std::unique_ptr<common::CampoCodigo> campoFor_;
    platform::db::MemDataSet contas_;
    ui::DataSource* ds_;
    int lembrado_ = 0;
};

// The manual entry on the register engine over ContasPagarService: the
// code and its sequence the key, the service's rules in its save and delete.
class TFrmContasPagar : public common::TFrmCadastroTabela {
public:
    TFrmContasPagar(ui::Component* owner, platform::db::Database& db, int codEmp, JanelasPagar janelas = {},
                    int codUsu = 0);

    common::TAlignedit*& cod_cpt = codigo;
    common::TEdit *EdtSeq, *EdtTipoDoc, *EdtNumDoc, *EdtObs, *EdtCodCentroCusto, *EdtNomeCentroCusto;
    common::TMaskEdit *EdtData, *EdtVenc, *EdtCentroCusto;
    common::ControlesCodigo Fornecedor, Classificacao;
    common::TCurrencyEdit* EdtValor;
    ui::Button *BtnConsCentroCusto, *BtnAddCentroCusto;
    ui::CheckBox* CheckPendente;

    void BtnConsultarClick() override;
    void Botoes(char acao) override;
    bool EdtCentroCustoExit();
    // A payable shown in the viewing state (the lookup's choice, Tag 1).
    void Mostra(const ContaPagar& c);

protected:
    void Padroes() override;
    // The sequence completes the payable's key.
    std::vector<int> Pais() const override;

private:
    ContasPagarService& servico_;  // the register's own
    platform::db::Database& db_;
    JanelasPagar janelas_;
    int codUsu_;  // for the lookup's "Todas as Empresas"
    std::unique_ptr<common::CampoCodigo> centro_;
};

// What the purchase entry hands to its payables.
struct EntradaParaPagar {
    int codEnt = 0, codFor = 0;
    std::string fornecedor, numero;
    TDateTime emissao = 0, entrada = 0;
    Currency total;
};

// The purchase entry is the header (given by its opener), its payables the
// lines; the window's own buttons save, alter and delete one payable.
class TFrmLancContasPagar : public common::TFrmSoLinhas {
public:
    TFrmLancContasPagar(ui::Component* owner, platform::db::Database& db, int codEmp, EntradaParaPagar entrada);
    ~TFrmLancContasPagar() override;

    common::TEdit *EdtCodigo, *EdtSequencia, *EdtCodFor, *EdtNomeFor, *EdtTipoDoc, *EdtNumDoc, *EdtObs;
    common::TMaskEdit *EdtEmissao, *EdtVencimento, *EdtCentroCusto;
    common::TCurrencyEdit* EdtValor;
    common::TAlignedit* EdtCodClassif;
    common::TEdit *EdtNomeClassif, *EdtCodCentroCusto, *EdtNomeCentroCusto;
    ui::CheckBox* CheckPendente;
    ui::Button *BtnGravar, *BtnSair, *BtnAlterar, *BtnExcluir;
    ui::SpeedButton *BtnConsCentroCusto, *BtnAddCentroCusto;  // out of the tab order, as the keys F2 and F3

    void FormShow();
    void BuscaCTP() { BuscaItens(); }
    void Limpa();
    bool BtnGravarClick() override;
    void BtnAlterarClick() override;
    void BtnExcluirClick() override;
    bool EdtCentroCustoExit();
    platform::db::DataSet& Grade() { return LinhasLidas(); }

private:
    static common::DefinicaoItens Contas(TFrmLancContasPagar& f);
    int Codigo() const override { return entrada_.codEnt; }
    void LimpaItens() override { Limpa(); }
    void ItensLidos() override;
    ContasPagarService servico_;
    EntradaParaPagar entrada_;
    common::CampoCodigo* campoClassif_ = nullptr;
    std::unique_ptr<common::CampoCodigo> centro_;
    bool temContas_ = false;
};

}  // namespace backoffice::finance
