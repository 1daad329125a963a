#pragma once
// The average-term report windows: TFrmRelPMV (average sale term) and
// TFrmRelAMR (average receipt delay). No SQL here: prazo_medio.h.
#include "backoffice/finance/janelas.h"
#include "backoffice/finance/prazo_medio.h"

#include <backoffice/reports/selecao.h>

#include <platform/db/memdataset.h>
#include <platform/ui/extctrls.h>

namespace backoffice::finance {

// What both windows share: the period, "Todas as Empresas" (unticked on
// show), the step in progress in the status bar.
class TFrmRelPrazo : public reports::TFrmSelecaoRelatorio {
public:
    ui::StatusBar* StatusBar1;
    void FormShow();

protected:
    TFrmRelPrazo(ui::Component* owner, platform::db::Database& db, reports::ContextoRelatorio ctx, int codEmp,
                 const char* nome, const char* titulo);
    StatusPrazo Status();
    PrazoMedioService servico_;
    platform::db::MemDataSet q_;
};

class TFrmRelPMV : public TFrmRelPrazo {
public:
    TFrmRelPMV(ui::Component* owner, platform::db::Database& db, reports::ContextoRelatorio ctx, int codEmp);
    void Executa(reports::SaidaRelatorio saida) override;
};

class TFrmRelAMR : public TFrmRelPrazo {
public:
    TFrmRelAMR(ui::Component* owner, platform::db::Database& db, reports::ContextoRelatorio ctx, int codEmp);
    // "&Visualizar" only: printing is done from the preview.
    void Executa(reports::SaidaRelatorio saida) override;
};

}  // namespace backoffice::finance
