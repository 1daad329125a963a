#pragma once
// The agreement closing's windows: the receipt TFrmRecConvenio (list per
// member, settlement, one receipt per member on Report/Recibo_Convenio.rpt),
// the closing report TFrmRelConv (Report/RelConvenioDetalhado.rpt or
// RelConvenioResumido.rpt) and the members list TFrmRelCliConv
// (Report/RelCliConv.rpt). No SQL here: convenio.h.
#include "backoffice/finance/janelas.h"
#include "backoffice/finance/convenio.h"

#include <backoffice/reports/selecao.h>
#include <common/campo_codigo.h>
#include <common/interposer.h>

#include <platform/db/memdataset.h>
#include <platform/db/query.h>
#include <platform/report/model.h>
#include <platform/ui/dbctrls.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace backoffice::finance {

// The lookups these windows open, given by the program: the agreement
// lookup under a Tag (receivers under "FrmConsConvenio") and the customer
// lookup (receivers under "FrmConsCli").
struct JanelasConvenio {
    std::function<ui::Form*(int tag)> consultaConvenio;
    std::function<ui::Form*(int tag)> consultaCliente;
};

// The receipt template (missing: "Arquivo Recibo_Convenio.rpt não encontrado").
platform::report::Report CarregaReciboConvenio();
// One receipt per row of `membros` on `r` (which must stay where it is until
// prepared): dataset "CONVENIO" in `dados` with the member list's fields,
// VALOR_EXTENSO set to each row's total in words (upper case) as the row
// prints, data_extenso the long date of `data`.
void PreparaReciboConvenio(platform::report::Report& r, platform::db::MemDataSet& dados,
                           const std::vector<MembroConvenio>& membros, TDateTime data);

class TFrmRecConvenio : public common::TForm {
public:
    // `codUsu`: whose companies "Todas as Empresas" lists and settles.
    TFrmRecConvenio(ui::Component* owner, platform::db::Database& db, int codEmp, int codCaixa, JanelasConvenio janelas,
                    int codUsu = 0);
    ~TFrmRecConvenio() override;

    common::ControlesCodigo Convenio, Cliente;
    ui::GroupBox* GrpPeriodo;
    ui::DateTimePicker *EdtDataIni, *EdtDataFin, *EdtDataRec;
    common::TComboBox* CmbTipoRec;
    ui::CheckBox* CheckEmp;
    ui::Button *BtnOk, *BtnReceber, *BtnSair;
    ui::DBGrid* DBGrid1;
    common::TCurrencyEdit* EdtTotal;

    void FormShow();
    void BtnOkClick();
    void BtnReceberClick();
    const std::vector<MembroConvenio>& Membros() const { return membros_; }
    // The receipt's VALOR_EXTENSO of the grid's current row.
    std::string ValorExtenso() const;

private:
    void Lista();
    OpcoesRecConvenio Opcoes() const;

    ConvenioService servico_;
    int codCaixa_;
    JanelasConvenio janelas_;
    std::vector<MembroConvenio> membros_;
    OpcoesRecConvenio listadas_;  // the filter of the list shown
    platform::db::MemDataSet linhas_;
    ui::DataSource* ds_;
};

class TFrmRelConv : public reports::TFrmSelecaoRelatorio {
public:
    TFrmRelConv(ui::Component* owner, platform::db::Database& db, reports::ContextoRelatorio ctx, int codEmp,
                JanelasConvenio janelas);
    common::ControlesCodigo Convenio;
    ui::RadioGroup* RdgTipo;
    void FormShow();
    void Executa(reports::SaidaRelatorio saida) override;
    OpcoesRelConvenio Opcoes() const;

private:
    ConvenioService servico_;
    int codEmp_;
    JanelasConvenio janelas_;
    platform::db::Query resumo_, detalhe_;
};

class TFrmRelCliConv : public reports::TFrmSelecaoRelatorio {
public:
    TFrmRelCliConv(ui::Component* owner, platform::db::Database& db, reports::ContextoRelatorio ctx,
                   JanelasConvenio janelas);
    common::ControlesCodigo ConvenioIni, ConvenioFin;
    void FormShow();
    void Executa(reports::SaidaRelatorio saida) override;

private:
    ConvenioService servico_;
    JanelasConvenio janelas_;
    platform::db::Query q_;
};

}  // namespace backoffice::finance
