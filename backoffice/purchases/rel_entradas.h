#pragma once
// The entries report in its four shapes (per invoice, per item, per ICMS
// group with its share, per invoice with its payables) and its selection
// form TFrmRelEntradas, on the report conventions of backoffice/reports.
#include <backoffice/reports/selecao.h>
#include <common/campo_codigo.h>
#include <common/interposer.h>
#include <platform/db/query.h>
#include <platform/sys/currency.h>

#include <functional>
#include <memory>
#include <string>

namespace backoffice::purchases {

namespace ui = platform::ui;

struct OpcoesRelEntradas {
    int forma = 0;           // RDG: 0 invoices, 1 items, 2 ICMS groups, 3 payables
    int pagamento = 2;       // RdgTipo: 0 "A Vista", 1 "A Prazo", 2 "Todas"
    bool porEntrada = false; // ComboCons: "DATA ENTRADA" (else "DATA EMISSÃO")
    platform::sys::TDateTime inicio = 0, fim = 0;
    std::string fornecedor;  // trimmed supplier code, empty for all
    bool todasEmpresas = false;
    int codEmp = 0;
    int codUsu = 0;  // "Todas as Empresas" reads this user's companies
};

// The query, the title (with the period) and the template of a run.
struct RelEntradas {
    reports::ConsultaRelatorio consulta{""};
    std::string titulo, modelo;
};
RelEntradas MontaRelEntradas(const OpcoesRelEntradas& o);

// A group's share: "0,00%" when its total is not above 0 or nothing is
// above 0 to divide by, else total × 100 / grand total with 2 decimals and "%".
std::string PercentualGrupo(platform::sys::Currency total, platform::sys::Currency geral);

class TFrmRelEntradas : public reports::TFrmSelecaoRelatorio {
public:
    TFrmRelEntradas(ui::Component* owner, platform::db::Database& db, reports::ContextoRelatorio ctx, int codEmp,
                    std::function<ui::Form*()> consultaFornecedor = {});
    ~TFrmRelEntradas() override;

    ui::RadioGroup *RDG, *RdgTipo;
    common::TComboBox* ComboCons;
    ui::CheckBox* CheckFor;
    ui::GroupBox* GrpFor;
    common::TAlignedit* EdtCodFor;
    common::TEdit* EdtNomeFor;
    ui::Button* BtnConsFor;

    void FormShow();
    void Executa(reports::SaidaRelatorio saida) override;
    OpcoesRelEntradas Opcoes() const;

private:
    int codEmp_;
    platform::db::Query q_;
    std::unique_ptr<common::CampoCodigo> campoFor_;
};

}  // namespace backoffice::purchases
