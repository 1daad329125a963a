#pragma once
// The receivables consult TFrmConsContasRec (C209).
#include "backoffice/finance/janelas.h"
#include "backoffice/finance/receber.h"
#include "backoffice/finance/totais_adiados.h"

#include <common/campo_codigo.h>
#include <common/interposer.h>
#include <common/lookup_form.h>
#include <platform/db/memdataset.h>
#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/ui/dbctrls.h>

#include <memory>

namespace backoffice::finance {

// "Consulta de Contas a Receber" (C209): open instalments by due date with
// their interest, or received ones by receipt date, with totals; the charge
// type of the selected open rows and the items of a row's sale.
class TFrmConsContasRec : public common::TFrmConsNovo {
public:
    // `codUsu`: whose companies "Todas as Empresas" lists.
    TFrmConsContasRec(ui::Component* owner, platform::db::Database& db, int codEmp, int codUsu = 0);
    ~TFrmConsContasRec() override;
    common::TMaskEdit *EdtDataIni, *EdtDataFim;
    ui::RadioButton *RdgRecebidas, *RdgAReceber;
    ui::CheckBox* CheckEmp;
    common::TEdit *EdtCodCli, *EdtNomeCli;
    ui::SpeedButton* BtnConsCli;
    ui::Button *BtnTrocaCobranca, *BtnItens;
    ui::Button*& BtnOk = BtnOK;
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
    LeituraAReceber::Mantidas listaMantida_;  // the open list's statements, kept between searches
    platform::db::MemDataSet aReceber_;
    std::unique_ptr<TotaisAdiados> soma_;
    platform::db::Query recebidas_;
    ui::DataSource* fonteAReceber_ = nullptr;
    std::unique_ptr<common::CampoCodigo> campoCli_;
};

}  // namespace backoffice::finance
