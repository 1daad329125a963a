#pragma once
// The hand entry TFrmLancContasReceber (M008) and its lookup
// TFrmConsLancReceber.
#include "backoffice/finance/janelas.h"
#include "backoffice/finance/receber.h"

#include <common/campo_codigo.h>
#include <common/interposer.h>
#include <common/lookup_form.h>
#include <common/register_forms.h>
#include <common/table_register_forms.h>
#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/ui/dbctrls.h>
#include <platform/ui/extctrls.h>

#include <functional>
#include <memory>

namespace backoffice::finance {

// "Consulta de Lançamento do Contas a Receber": Tag 0 loads an open
// instalment into the hand entry (aoEscolher), Tag 1 (the menu's
// "Cancelamento", caption and button set by the menu) opens the cancellation
// of the chosen receipt.
class TFrmConsLancReceber : public common::TFrmConsNovo {
public:
    // `codUsu`: whose companies "Todas as Empresas" lists.
    TFrmConsLancReceber(ui::Component* owner, platform::db::Database& db, int codEmp, int codUsu = 0);
    ~TFrmConsLancReceber() override;
    ui::RadioGroup* RdgConsultar;
    ui::GroupBox *GroupPeriodo, *GroupCodigo;
    common::TMaskEdit *EdtDataIni, *EdtDataFim;
    common::TEdit *EdtCodigo, *EdtCodCli, *EdtNomeCli;
    ui::SpeedButton* BtnConsCli;
    ui::CheckBox* CheckEmp;
    ui::Button*& BtnOk = BtnOK;
    ui::DBGrid*& DBGrid1 = DBGrid;
    std::function<void(const LancamentoReceber&)> aoEscolher;  // edit mode
    void TrocaEscolha();
    void BtnOkClick();
    void BtnLocalizarClick();
    platform::db::Query& Dados() { return q_; }

private:
    platform::db::Database& db_;
    int codEmp_, codUsu_;
    platform::db::Transaction tr_;  // read only: a search ends the last one's without a forced write
    platform::db::Query q_;
    std::unique_ptr<common::CampoCodigo> campoCli_;
};

// The hand entry on the register engine over LancContasReceber: the code
// and its sequence the key, the service's checks in its save and delete.
class TFrmLancContasReceber : public common::TFrmCadastroTabela {
public:
    TFrmLancContasReceber(ui::Component* owner, platform::db::Database& db, int codEmp, int codCaixa, int codUsu = 0);
    ~TFrmLancContasReceber() override;

    common::TAlignedit*& cod_ctr = codigo;
    common::TEdit *EdtSequencia, *EdtParcela, *EdtCodCli, *EdtNomeCli, *EdtCodClassif, *EdtNomeClassif, *EdtCodCob,
        *EdtNomeCob, *EdtDocumento, *EdtObs;
    ui::Label* LblConvenio;
    common::TMaskEdit *EdtEmissao, *EdtVenc;
    common::TCurrencyEdit *EdtValor, *EdtDevolucao, *EdtTotal, *EdtTotalReceber;

    void FormShow() override;
    void BtnConsultarClick() override;
    void Botoes(char acao) override;
    bool EmissaoExit();
    void Recalcula();
    // A loaded instalment shown saved (Tag 1), as the receivable lookup hands it.
    void Mostra(const LancamentoReceber& l);
    LancContasReceber& Servico() { return servico_; }

protected:
    void Padroes() override;
    // The sequence completes the instalment's key.
    std::vector<int> Pais() const override;
    void AposGravar(bool gravou) override;

private:
    LancContasReceber& servico_;  // the register's own
    int codUsu_;
    bool devolucao_ = false;
    bool abrindo_ = false;  // a new record as the window opens: dated today
    Currency totalAberto_;
    std::unique_ptr<common::CampoCodigo> campoCli_, campoCla_, campoCob_;
};

}  // namespace backoffice::finance
