#pragma once
// The accounting entry windows: the entry screen TFrmLancContabil (opened by
// the receivable entry after a save when LANC_CONTABIL is "S"), the
// standard-posting register TFrmCadLancContabil with its lookup
// TFrmConsLancPadrao, and the history register TFrmCadHistorico with its
// lookup TFrmConsHistorico. No SQL here: contab.h.
#include "backoffice/finance/janelas.h"
#include "backoffice/finance/contab.h"
#include "backoffice/finance/registros_form.h"

#include <common/campo_codigo.h>
#include <common/interposer.h>
#include <common/table_register_forms.h>

#include <platform/db/memdataset.h>
#include <platform/ui/dbctrls.h>

#include <memory>

namespace backoffice::finance {

common::TFrmConsTabela* CriaTFrmConsLancPadrao(ui::Component* owner, platform::db::Database& db);
common::TFrmConsTabela* CriaTFrmConsHistorico(ui::Component* owner, platform::db::Database& db);

class TFrmCadHistorico : public TFrmCadDescricao {
public:
    TFrmCadHistorico(ui::Component* owner, platform::db::Database& db);
};

class TFrmCadLancContabil : public common::TFrmCadastroTabela {
public:
    TFrmCadLancContabil(ui::Component* owner, platform::db::Database& db);
    common::TEdit *EdtNome, *EdtCodHis, *EdtNomeHis, *EdtDebito, *EdtCredito;
    ui::Button *BtnConsHis, *BtnCadHis;
    void BtnConsultarClick() override;
    void Preenche(const common::Valores& v) override;

private:
    platform::db::Database& db_;
    std::unique_ptr<common::CampoCodigo> campoHis_;
};

class TFrmLancContabil : public common::TForm {
public:
    TFrmLancContabil(ui::Component* owner, platform::db::Database& db, int codEmp);
    ~TFrmLancContabil() override;
    // What the caller sets before showing it modally (its Tag is the mode).
    void Define(int codigo, int sequencia, TDateTime data, Currency total);

    common::TAlignedit* EdtCodLan;
    common::TEdit *EdtNomeLan, *EdtContaDeb, *EdtNomeDeb, *EdtContaCred, *EdtNomeCred, *EdtHistorico;
    common::TEdit *EdtCodigo, *EdtSeq, *EdtData;
    common::TCurrencyEdit *EdtValor, *EdtValorTotal, *EdtTotalDeb, *EdtTotalCred;
    ui::Button *BtnConsLan, *BtnCadLan, *BtnGravar, *BtnExcluir, *BtnSair;
    ui::DBGrid* DBGrid1;

    void FormShow();
    void Limpa();
    void BuscaLan();
    void BtnGravarClick();
    void BtnExcluirClick();
    bool PodeFechar() const;

private:
    void BuscaConta();
    LancContabilService servico_;
    std::unique_ptr<common::CampoCodigo> campoLan_;
    std::vector<LinhaContabil> linhas_;
    platform::db::MemDataSet dados_;
    ui::DataSource* ds_;
    int codigo_ = 0, sequencia_ = 0;
    TDateTime data_ = 0;
};

}  // namespace backoffice::finance
