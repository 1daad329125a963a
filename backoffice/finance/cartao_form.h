#pragma once
// The card-receivable windows: the hand entry TFrmLancCTRADM ("M023"), the
// card data of a sale TFrmDadosAdm, the instalment change
// TFrmAlteraParcelaADM, the receipt TFrmRECADM with TFrmCtrAdmRec ("M024"),
// the lookup TFrmConsCTRAdm, the statement TFrmConsAdmCartaoCred, the
// report TFrmRelContasReceberCartao and the duplicates TFrmDuplicataADM.
// The work is CartaoReceber's.
#include "backoffice/finance/janelas.h"
#include "backoffice/finance/cartao.h"
#include "backoffice/finance/contas_corrente.h"
#include "backoffice/finance/registros.h"
#include "backoffice/finance/rel_cartao.h"

#include <backoffice/reports/selecao.h>
#include <common/campo_codigo.h>
#include <common/interposer.h>
#include <common/lookup_form.h>
#include <common/master_detail_form.h>
#include <common/matriz.h>
#include <common/register_forms.h>
#include <common/table_register_forms.h>
#include <platform/db/memdataset.h>
#include <platform/db/query.h>
#include <platform/ui/dbctrls.h>
#include <platform/ui/edits.h>
#include <platform/ui/extctrls.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace backoffice::finance {

// The sales lookup the entry and the duplicates open (the sale code and
// coupon come back); unset until the sales lookup is in.
struct GanchosCartao {
    std::function<void(ui::Form& dono, int tag, const std::function<void(int codVen, int cupom)>& escolhe)> consultaVenda;
};
GanchosCartao& GanchosDoCartao();

// The instalments in a grid's dataset, every column a list shows.
class ListaCartao {
public:
    ListaCartao();
    void Carrega(const std::vector<LinhaCartao>& linhas);
    const std::vector<LinhaCartao>& Linhas() const { return linhas_; }
    platform::db::MemDataSet& Dados() { return ds_; }

private:
    std::vector<LinhaCartao> linhas_;
    platform::db::MemDataSet ds_;
};

// The hand entry on the register engine over CartaoReceber: its checks and
// the open instalment's rule in the service's save and delete.
class TFrmLancCTRADM : public common::TFrmCadastroTabela {
public:
    // `codUsu`: whose companies "Todas as Empresas" lists, here and in the lookups.
    TFrmLancCTRADM(ui::Component* owner, platform::db::Database& db, int codEmp, int codCaixa, int codUsu = 0);
    ~TFrmLancCTRADM() override;

    common::TAlignedit*& EdtCodigo = codigo;
    common::TEdit *EdtNumDoc, *EdtParcela, *EdtCodVenda;
    common::TMaskEdit *EdtEmissao, *EdtVenc;
    common::TCurrencyEdit *EdtValor, *EdtTaxa;
    common::ControlesCodigo Bandeira, Cliente;
    ui::Button* BtnConsVenda;

    void BtnConsultarClick() override;
    void Botoes(char acao) override;
    // An open instalment shown saved (Tag 1), as the lookup hands it.
    void Mostra(const LinhaCartao& l);
    CartaoReceber& Servico() { return servico_; }

protected:
    void Padroes() override;
    void AposGravar(bool gravou) override;

private:
    CartaoReceber& servico_;  // the register's own
    std::optional<BandeiraAchada> achada_;  // the brand last looked up, with its terms
};

class TFrmAlteraParcelaADM : public common::TForm {
public:
    // `aposGravar` reloads the caller's list (the card data or the duplicates' sale).
    TFrmAlteraParcelaADM(ui::Component* owner, CartaoReceber& servico, const char* acesso,
                         std::function<void()> aposGravar);
    common::TEdit* EdtCod;
    common::TMaskEdit *EdtDataEmi, *EdtDataVen;
    common::TCurrencyEdit* EdtValor;
    ui::Button *BtnOK, *BtnSair;
    void Preenche(const LinhaCartao& l);
    void BtnOKClick();

private:
    CartaoReceber& servico_;
    const char* acesso_;
    std::function<void()> aposGravar_;
};

// The sale is the header (given by the sale closing), its card instalments
// the lines: OK writes the typed amount's instalments, the window's own
// buttons delete or alter the chosen one.
class TFrmDadosAdm : public common::TFrmSoLinhas {
public:
    // The caller (the sale closing) hands its sale: code, date and customer.
    TFrmDadosAdm(ui::Component* owner, platform::db::Database& db, int codEmp, int codCaixa, VendaCartao venda);
    ~TFrmDadosAdm() override;
    common::ControlesCodigo Bandeira;
    common::TEdit *EdtTipo, *EdtParcelamento;
    common::TCurrencyEdit* EdtValor;
    ui::Button *BtnOK, *BtnSair, *BtnExcluir, *BtnAlterar;
    ui::Label* LblStatus;
    void FormShow();
    void BtnOKClick();
    void BtnExcluirClick() override;
    void BtnAlterarClick() override;
    void Recarrega() { BuscaItens(); }
    // The instalments shown, in the grid's order.
    const std::vector<LinhaCartao>& Linhas() const { return linhas_; }

private:
    static common::DefinicaoItens Parcelas(TFrmDadosAdm& f);
    int Codigo() const override { return venda_.codigo; }
    void LimpaItens() override;
    CartaoReceber servico_;
    VendaCartao venda_;
    std::optional<BandeiraAchada> achada_;
    std::vector<LinhaCartao> linhas_;
};

class TFrmRECADM : public common::TForm {
public:
    TFrmRECADM(ui::Component* owner, platform::db::Database& db, int codEmp, int codUsu = 0);
    ~TFrmRECADM() override;
    common::ControlesCodigo Adm;
    ui::CheckBox* CheckEmp;
    ui::Button *BtnOk, *BtnSair, *BtnSel, *BtnRec;
    ui::PageControl* PC;
    ui::DBGrid *GridAReceber, *GridRecebidas;
    common::TCurrencyEdit *EdtTotalBruto, *EdtTotalTaxa, *EdtTotalAcres, *EdtTotalDesc, *EdtTotalLiq;
    void FormShow();
    void BtnOkClick();
    void Carrega();
    void BtnSelClick();
    void BtnRecClick();
    // The rows selected on "A Receber", in list order.
    std::vector<LinhaCartao> Selecionadas() const;
    CartaoReceber& Servico() { return servico_; }
    // Where "&Baixar" opens the receipt (tests answer it); empty: the window, modal.
    std::function<void(class TFrmCtrAdmRec&)> abreRecebimento;

private:
    CartaoReceber servico_;
    ListaCartao aReceber_, recebidas_;
    ui::DataSource *dsA_, *dsR_;
};

class TFrmCtrAdmRec : public common::TForm {
public:
    TFrmCtrAdmRec(ui::Component* owner, platform::db::Database& db, TFrmRECADM& origem);
    ~TFrmCtrAdmRec() override;
    common::TCurrencyEdit *EdtTotalBruto, *EdtAcres, *EdtDesc, *EdtTotalLiq;
    ui::DateTimePicker* EdtData;
    common::ControlesCodigo Conta;
    common::TMaskEdit* EdtCentroCusto;
    common::TEdit *EdtCodCentroCusto, *EdtNomeCentroCusto;
    ui::Button *BtnConsCentroCusto, *BtnOK, *BtnCancelar;
    void Recalcula();
    bool CentroExit();
    void BtnOKClick();
    void BtnConsCentroCustoClick();
    // "Confirma o Recebimento?" (tests answer it).
    std::function<bool()> confirma;

private:
    platform::db::Database& db_;
    TFrmRECADM& origem_;
    std::unique_ptr<common::CampoCodigo> centro_;
};

class TFrmConsCTRAdm : public common::TFrmConsNovo {
public:
    TFrmConsCTRAdm(ui::Component* owner, platform::db::Database& db, int codEmp, TFrmLancCTRADM* destino,
                   int codUsu = 0);
    ~TFrmConsCTRAdm() override;
    common::TComboBox* ComboBandeira;
    ui::GroupBox *GB2, *GB3;
    common::ControlesCodigo Cod;
    ui::DateTimePicker *EdtDataIni, *EdtDataFin;
    ui::CheckBox* CheckEmp;
    ui::Button*& BtnOk = BtnOK;
    ui::DBGrid*& DBGrid1 = DBGrid;
    void FormShow() override;
    void ComboConsChange();
    void BtnOkClick();
    void BtnLocalizarClick();
    const ListaCartao& Lista() const { return lista_; }

private:
    void LigaCodigo();
    CartaoReceber servico_;
    TFrmLancCTRADM* destino_;
    std::vector<finance::Bandeira> bandeiras_;
    ListaCartao lista_;
    ui::DataSource* ds_;
};

class TFrmConsAdmCartaoCred : public common::TFrmConsNovo {
public:
    TFrmConsAdmCartaoCred(ui::Component* owner, platform::db::Database& db, int codEmp, int codUsu = 0);
    ~TFrmConsAdmCartaoCred() override;
    ui::DateTimePicker *EdtDataIni, *EdtDataFin;
    common::ControlesCodigo Adm;
    ui::CheckBox* CheckEmp;
    ui::RadioGroup* Rdg;
    ui::Button*& BtnOk = BtnOK;
    common::TCurrencyEdit *EdtTotalBruto, *EdtTotalTaxa, *EdtTotalAcres, *EdtTotalDesc, *EdtTotalLiq;
    ui::DBGrid*& DBGrid1 = DBGrid;
    void FormShow() override;
    void BtnOkClick();

private:
    CartaoReceber servico_;
    ListaCartao lista_;
    ui::DataSource* ds_;
};


class TFrmRelContasReceberCartao : public reports::TFrmSelecaoRelatorio {
public:
    TFrmRelContasReceberCartao(ui::Component* owner, platform::db::Database& db, reports::ContextoRelatorio ctx,
                               int codEmp);
    common::ControlesCodigo Adm;
    common::TComboBox* ComboBandeira;
    ui::RadioGroup *RdgOrdem, *Rdg;
    void FormShow();
    void Executa(reports::SaidaRelatorio saida) override;
    OpcoesRelCartao Opcoes() const;

private:
    CartaoReceber servico_;
    platform::db::Query q_;
    int codEmp_;
    std::vector<finance::Bandeira> bandeiras_;
};

class TFrmDuplicataADM : public common::TForm {
public:
    TFrmDuplicataADM(ui::Component* owner, platform::db::Database& db, int codEmp);
    ~TFrmDuplicataADM() override;
    common::TEdit *EdtCodVenda, *EdtData, *EdtCodCli, *EdtNomeCli, *EdtNF, *EdtCOO, *EdtDoc;
    common::TCurrencyEdit* EdtTotalVenda;
    ui::Button *BtnConsVenda, *BtnConfirma, *BtnSair, *BtnDoc, *BtnImpressao, *BtnSelecionar, *BtnAltera, *BtnOK,
        *BtnCancelar;
    ui::Panel* PanelDoc;
    ui::DBGrid* DBGrid1;
    void BtnConfirmaClick();
    void BtnDocClick();
    void BtnOKClick();
    void BtnImpressaoClick();
    void BtnAlteraClick();
    int Parcelas() const { return static_cast<int>(parcelas_.size()); }
    // Where the printed pages go (tests keep them); empty: the preview.
    std::function<void(const common::TMatriz&)> imprime;

private:
    CartaoReceber servico_;
    std::optional<VendaDuplicataCartao> venda_;
    std::vector<ParcelaDuplicataLinha> parcelas_;
    ListaCartao lista_;
    ui::DataSource* ds_;
};

}  // namespace backoffice::finance
