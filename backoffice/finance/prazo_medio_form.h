#pragma once
// The average-term report windows: TFrmRelPMV (average sale term) and
// TFrmRelAMR (average receipt delay). No SQL here: prazo_medio.h.
#include "backoffice/finance/prazo_medio.h"

#include <backoffice/reports/selecao.h>

#include <platform/db/memdataset.h>
#include <platform/ui/extctrls.h>

namespace backoffice::finance {

namespace ui = platform::ui;

class TFrmRelPMV : public reports::TFrmSelecaoRelatorio {
public:
    TFrmRelPMV(ui::Component* owner, platform::db::Database& db, reports::ContextoRelatorio ctx, int codEmp);
    ui::StatusBar* StatusBar1;
    void FormShow();
    void Executa(reports::SaidaRelatorio saida) override;

private:
    PrazoMedioService servico_;
    platform::db::MemDataSet q_;
};

class TFrmRelAMR : public reports::TFrmSelecaoRelatorio {
public:
    TFrmRelAMR(ui::Component* owner, platform::db::Database& db, reports::ContextoRelatorio ctx, int codEmp);
    ui::StatusBar* StatusBar1;
    void FormShow();
    // "&Visualizar" only: printing is done from the preview.
    void Executa(reports::SaidaRelatorio saida) override;

private:
    PrazoMedioService servico_;
    platform::db::MemDataSet q_;
};

}  // namespace backoffice::finance
