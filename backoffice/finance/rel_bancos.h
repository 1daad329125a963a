#pragma once
// The printed statement of an account with its running balance
// (TFrmRelExtratoCC, template Report/RelExtratoCC.rpt), the open own
// cheques of an account (TFrmConsCCChequesAberto) and their report
// (TFrmRelCCAberto, Report/RelCCAberto.rpt).
#include "backoffice/finance/bancos_form.h"
#include "backoffice/finance/rel_cheques_aberto.h"

#include <backoffice/reports/selecao.h>
#include <common/lookup_form.h>

#include <platform/report/prepared.h>

#include <optional>
#include <string>
#include <vector>

namespace backoffice::finance {

// One run of the printed statement: the lines of the companies asked for
// and the opening balance over those same companies.
struct RelExtratoCC {
    std::string titulo, periodo;
    Currency saldoAnterior;
    std::vector<LinhaExtrato> linhas;
};
RelExtratoCC MontaRelExtratoCC(ContasCorrenteService& s, int codConta, const std::string& nomeConta,
                               TDateTime inicio, TDateTime fim, std::optional<int> soEmpresa);
// The statement laid out on its template; the running balance starts at the
// opening balance on every preparation.
platform::report::PreparedReport PreparaRelExtratoCC(const RelExtratoCC& r, const std::string& empresa);

class TFrmRelExtratoCC : public reports::TFrmSelecaoRelatorio {
public:
    TFrmRelExtratoCC(ui::Component* owner, platform::db::Database& db, reports::ContextoRelatorio ctx, int codEmp);
    common::ControlesCodigo Conta;
    void FormShow();
    void Executa(reports::SaidaRelatorio saida) override;

private:
    ContasCorrenteService servico_;
    int codEmp_;
};

class TFrmConsCCChequesAberto : public common::TFrmConsNovo {
public:
    TFrmConsCCChequesAberto(ui::Component* owner, platform::db::Database& db);
    common::ControlesCodigo Conta;
    ui::GroupBox* GrpVencimento;
    ui::DateTimePicker *EdtDataIni, *EdtDataFin;
    ui::CheckBox* CheckTodos;
    ui::Button* BtnBaixar;
    ui::Button*& BtnOk = BtnOK;
    common::TCurrencyEdit* EdtTotal;
    ui::DBGrid*& DBGrid1 = DBGrid;
    void FormShow() override;
    void BtnOkClick();
    void BtnBaixarClick();

private:
    ContasCorrenteService servico_;
};

class TFrmRelCCAberto : public reports::TFrmSelecaoRelatorio {
public:
    TFrmRelCCAberto(ui::Component* owner, platform::db::Database& db, reports::ContextoRelatorio ctx, int codEmp);
    common::ControlesCodigo Conta;
    ui::CheckBox *CheckTodas, *CheckPeriodo;
    void FormShow();
    void Executa(reports::SaidaRelatorio saida) override;
    OpcoesRelCCAberto Opcoes() const;

private:
    platform::db::Query q_;
    int codEmp_;
};

}  // namespace backoffice::finance
