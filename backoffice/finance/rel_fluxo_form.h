#pragma once
// The cash-flow report windows: TfrmRelFluxoSel ("Imprimir" the cash flow,
// "Teste" the hotel conference, "Fluxo do Dia" the movements of the first
// date's day) and TFrmRelMovFluxoCaixa (the income
// statement of a period). No SQL here: rel_fluxo.h.
#include "backoffice/finance/janelas.h"
#include "backoffice/finance/rel_fluxo.h"

#include <backoffice/reports/selecao.h>
#include <common/interposer.h>

#include <platform/ui/edits.h>
#include <platform/ui/stdctrls.h>

#include <string>

namespace backoffice::finance {

class TfrmRelFluxoSel : public common::TForm {
public:
    TfrmRelFluxoSel(ui::Component* owner, platform::db::Database& db, int codEmp, std::string empresa);
    ui::DateTimePicker *EdtDataIni, *EdtDataFin;
    ui::Button *BtnImprimir, *BtnTeste, *BtnFluxoDia;
    void FormShow();
    void BtnImprimirClick();
    void BtnTesteClick();
    void BtnFluxoDiaClick();

private:
    platform::db::Database& db_;
    int codEmp_;
    std::string empresa_;
};

class TFrmRelMovFluxoCaixa : public reports::TFrmSelecaoRelatorio {
public:
    TFrmRelMovFluxoCaixa(ui::Component* owner, platform::db::Database& db, reports::ContextoRelatorio ctx, int codEmp);
    ui::CheckBox* CheckVendas;
    void FormShow();
    void Executa(reports::SaidaRelatorio saida) override;

private:
    platform::db::Database& db_;
    int codEmp_;
};

}  // namespace backoffice::finance
