#pragma once
// The cheque lookups and report: "Consulta de Cheques" of the register
// (TFrmConsCheque, totals per state, "&Localizar" hands the cheque back),
// "Consulta de Cheques" of the menu (TFrmConsCheques, C230) and "Relatório
// de Cheques" (TFrmRelCheque, R127; Report/RelCheque.rpt and
// RelChequeDatas.rpt). Over cheques_rel.h.
#include "backoffice/finance/janelas.h"
#include "backoffice/finance/cheques_rel.h"

#include <backoffice/reports/selecao.h>
#include <common/campo_codigo.h>
#include <common/interposer.h>
#include <common/lookup_form.h>

#include <platform/db/memdataset.h>
#include <platform/report/prepared.h>
#include <platform/ui/dbctrls.h>
#include <platform/ui/extctrls.h>
#include <platform/ui/stdctrls.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace backoffice::finance {

// The cheques on the report's template for their kind.
platform::report::PreparedReport PreparaRelCheque(const std::vector<ChequeDeposito>& cheques, SituacaoCheques tipo,
                                                  const std::string& titulo, const std::string& empresa);

// The grid of cheques both lookups show, filled from a list.
class GradeCheques {
public:
    explicit GradeCheques(ui::Component* dono);
    ~GradeCheques();
    void Preenche(const std::vector<ChequeDeposito>& cheques);
    platform::db::MemDataSet& Linhas() { return linhas_; }
    ui::DataSource* Fonte() { return ds_; }

private:
    platform::db::MemDataSet linhas_;
    ui::DataSource* ds_;
};

class TFrmConsCheque : public common::TFrmConsNovo {
public:
    // `codUsu`: whose companies "Todas as Empresas" lists.
    TFrmConsCheque(ui::Component* owner, platform::db::Database& db, int codEmp, int codUsu = 0);
    ~TFrmConsCheque() override;

    ui::GroupBox *GrpCodigo, *GrpCliente, *GrpBanco, *GrpData;
    common::TEdit *EdtCodigo, *EdtNomeCli, *EdtNomeBanco;
    common::TAlignedit *EdtCodCli, *EdtCodBanco;
    ui::SpeedButton *BtnConsCli, *BtnConsBanco;
    ui::DateTimePicker *EdtDataIni, *EdtDataFin;
    ui::CheckBox* CheckEmp;
    ui::Button*& BtnOk = BtnOK;
    ui::Label *LAberto, *LDepositados, *LDevolvidos, *LPagos, *LTotal;
    ui::DBGrid*& DBGrid1 = DBGrid;
    // Tag 0: the chosen cheque's code goes back to the register.
    std::function<void(int)> aoEscolher;

    void FormShow() override;
    void ComboConsChange();
    void BtnOkClick();
    void BtnLocalizarClick();
    const std::vector<ChequeDeposito>& Cheques() const { return cheques_; }

private:
    ConsultaChequesService servico_;
    std::vector<ChequeDeposito> cheques_;
    GradeCheques grade_;
    std::unique_ptr<common::CampoCodigo> campoCli_, campoBanco_;
};

class TFrmConsCheques : public common::TFrmConsNovo {
public:
    // `codUsu`: whose companies "Todas as Empresas" lists.
    TFrmConsCheques(ui::Component* owner, platform::db::Database& db, int codEmp, int codUsu = 0);
    ~TFrmConsCheques() override;

    ui::DateTimePicker *EdtDataIni, *EdtDataFin;
    ui::CheckBox* CheckEmp;
    ui::RadioGroup* RdgCheques;
    ui::Button*& BtnOk = BtnOK;
    ui::Label* LTotal;
    ui::DBGrid*& DBGrid1 = DBGrid;

    void FormShow() override;
    void BtnOkClick();

private:
    ConsultaChequesService servico_;
    GradeCheques grade_;
};

class TFrmRelCheque : public reports::TFrmSelecaoRelatorio {
public:
    TFrmRelCheque(ui::Component* owner, platform::db::Database& db, reports::ContextoRelatorio ctx, int codEmp);
    ~TFrmRelCheque() override;

    ui::RadioGroup* RdgTipo;
    ui::GroupBox* GrpCliente;
    common::TAlignedit* EdtCodCli;
    common::TEdit* EdtNomeCli;
    ui::SpeedButton* BtnConsCli;
    ui::CheckBox* CheckCli;

    void FormShow();
    void Executa(reports::SaidaRelatorio saida) override;

private:
    ConsultaChequesService servico_;
    std::unique_ptr<common::CampoCodigo> campoCli_;
};

}  // namespace backoffice::finance
