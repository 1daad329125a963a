#pragma once
// The tax-report forms beside the fiscal books: PIS/COFINS-exempt sales
// (TFrmRelPisCofins) and purchases (TFrmIsentasPisEntradas), the PIS/COFINS
// assessment (TFrmApuracaoPisCofins), sales per ICMS group with each
// group's share (TFrmRelVendasGrupoICMS) and beverages and tobacco
// (TFrmRelBebidasFumo). Queries and arithmetic are in rel_pis_cofins.h.
#include "backoffice/fiscal/rel_pis_cofins.h"

#include <backoffice/reports/selecao.h>
#include <common/interposer.h>
#include <platform/db/query.h>

namespace backoffice::fiscal {

namespace ui = platform::ui;

// What the five forms share: the company, the report query and the run.
class TFrmRelFiscalPeriodo : public reports::TFrmSelecaoRelatorio {
public:
    TFrmRelFiscalPeriodo(ui::Component* owner, platform::db::Database& db, reports::ContextoRelatorio ctx, int codEmp,
                         reports::TeclaEsc esc, reports::TeclaEnter enter);
    ~TFrmRelFiscalPeriodo() override;
    PeriodoFiscal Periodo() const;
    // On show: today in both dates, the start date focused.
    virtual void FormShow();

protected:
    void Roda(const RelFiscal& r, reports::SaidaRelatorio saida,
              std::function<void(platform::report::Report&)> prepara = {});
    int codEmp_;
    platform::db::Query q_;
};

class TFrmRelPisCofins : public TFrmRelFiscalPeriodo {
public:
    TFrmRelPisCofins(ui::Component* owner, platform::db::Database& db, reports::ContextoRelatorio ctx, int codEmp);
    common::TComboBox* ComboOrigem;  // "VENDAS CHECKOUT", "NOTA FISCAL"
    ui::RadioGroup* Rdg;             // "Produto", "Resumido por Seção"
    void FormShow() override;
    void Executa(reports::SaidaRelatorio saida) override;
};

class TFrmIsentasPisEntradas : public TFrmRelFiscalPeriodo {
public:
    TFrmIsentasPisEntradas(ui::Component* owner, platform::db::Database& db, reports::ContextoRelatorio ctx,
                           int codEmp);
    ui::RadioGroup* Rdg;
    void FormShow() override;
    void Executa(reports::SaidaRelatorio saida) override;
};

class TFrmApuracaoPisCofins : public TFrmRelFiscalPeriodo {
public:
    TFrmApuracaoPisCofins(ui::Component* owner, platform::db::Database& db, reports::ContextoRelatorio ctx,
                          int codEmp);
    // Read on show; 0 and 0 when they cannot be read.
    AliquotasPisCofins Aliquotas;
    void FormShow() override;
    void Executa(reports::SaidaRelatorio saida) override;
};

class TFrmRelVendasGrupoICMS : public TFrmRelFiscalPeriodo {
public:
    TFrmRelVendasGrupoICMS(ui::Component* owner, platform::db::Database& db, reports::ContextoRelatorio ctx,
                           int codEmp);
    void FormShow() override;
    void Executa(reports::SaidaRelatorio saida) override;
};

class TFrmRelBebidasFumo : public TFrmRelFiscalPeriodo {
public:
    TFrmRelBebidasFumo(ui::Component* owner, platform::db::Database& db, reports::ContextoRelatorio ctx, int codEmp);
    void Executa(reports::SaidaRelatorio saida) override;
};

}  // namespace backoffice::fiscal
