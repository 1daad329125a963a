#pragma once
// The summary-map report forms: TFrmRelMapaResumo (R133, the official map
// of a day on the matrix printer), TFrmRelResumoMapa (R134, the summary by
// rate of the maps or of the model-1 invoices) and TFrmRelMapaDetalhado
// (R026, one cash register's maps by ICMS group).
#include <backoffice/fiscal/rel_mapa.h>
#include <backoffice/reports/selecao.h>

#include <common/interposer.h>
#include <common/matrix_printer.h>
#include <platform/db/query.h>
#include <platform/ui/extctrls.h>

#include <functional>
#include <vector>

namespace backoffice::fiscal {

namespace ui = platform::ui;

// Where the official map's page goes: the program's matrix output (the
// preview or the printer port of the station); tests put their own.
using SaidaMapaOficial = std::function<void(ui::Component* dono, const common::TMatriz& pagina)>;

class TFrmRelMapaResumo : public common::TForm {
public:
    TFrmRelMapaResumo(ui::Component* owner, platform::db::Database& db, int codEmp, SaidaMapaOficial saida);

    ui::DateTimePicker* EdtData;
    common::TEdit *EdtNumero, *EdtResp, *EdtFuncao;
    ui::Button *BtnImp, *BtnSair;

    void FormShow();
    void BtnImpClick();

private:
    platform::db::Database& db_;
    int codEmp_;
    SaidaMapaOficial saida_;
};

class TFrmRelResumoMapa : public reports::TFrmSelecaoRelatorio {
public:
    TFrmRelResumoMapa(ui::Component* owner, platform::db::Database& db, reports::ContextoRelatorio ctx, int codEmp);
    ~TFrmRelResumoMapa() override;
    ui::RadioGroup* Rdg;
    void FormShow();
    void Executa(reports::SaidaRelatorio saida) override;

private:
    int codEmp_;
    platform::db::Query q_;
};

class TFrmRelMapaDetalhado : public reports::TFrmSelecaoRelatorio {
public:
    TFrmRelMapaDetalhado(ui::Component* owner, platform::db::Database& db, reports::ContextoRelatorio ctx, int codEmp);
    ~TFrmRelMapaDetalhado() override;
    common::TComboBox* ComboCaixa;
    void FormShow();
    void Executa(reports::SaidaRelatorio saida) override;
    // The chosen cash register's code, kept with its item (0 for none).
    int CaixaEscolhido() const;

private:
    int codEmp_;
    platform::db::Query q_;
    std::vector<CaixaDoMapa> caixas_;
};

}  // namespace backoffice::fiscal
