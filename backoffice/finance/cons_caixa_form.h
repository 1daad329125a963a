#pragma once
// "Consulta de Lançamento do Caixa" (TFrmConsLancCaixa): the cash-book
// movements of a period by cost centre and motive, debits light red and
// credits light green, and their printed list by cost centre
// (Report/LancamentoCaixa.rpt). Over cons_caixa.h.
#include "backoffice/finance/janelas.h"
#include "backoffice/finance/cons_caixa.h"

#include <common/campo_codigo.h>
#include <common/interposer.h>
#include <common/lookup_form.h>

#include <platform/report/prepared.h>
#include <platform/ui/dbctrls.h>
#include <platform/ui/extctrls.h>
#include <platform/ui/stdctrls.h>

#include <memory>
#include <string>
#include <vector>

namespace backoffice::finance {

// The lines under their cost centres' totals, on the template.
platform::report::PreparedReport PreparaRelLancamentoCaixa(const std::vector<LinhaConsCaixa>& linhas, TDateTime inicio,
                                                           TDateTime fim, const std::string& empresa);

class TFrmConsLancCaixa : public common::TFrmConsNovo {
public:
    TFrmConsLancCaixa(ui::Component* owner, platform::db::Database& db, int codEmp, std::string nomeEmpresa);

    ui::DateTimePicker *EdtDataIni, *EdtDataFin;
    common::TMaskEdit* EdtCentroCusto;
    common::TEdit *EdtDescricao, *EdtMotivo;
    ui::Button *BtnConsCentro, *BtnRelatorio;
    ui::Button*& BtnConsultar = BtnOK;
    ui::DBGrid*& DBGrid1 = DBGrid;

    void FormShow() override;
    bool EdtCentroCustoExit();
    void BtnConsultarClick();
    void BtnRelatorioClick();

private:
    FiltroConsCaixa Filtro() const;
    void AbreConsultaCentro();
    platform::db::Database& db_;
    ConsultaCaixaService servico_;
    std::string nomeEmpresa_;
    std::unique_ptr<common::CampoCodigo> centro_;
};

}  // namespace backoffice::finance
