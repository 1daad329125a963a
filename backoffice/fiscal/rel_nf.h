#pragma once
// The invoice report "Relatório das Notas Fiscais" (TFrmRelNF): the
// period's invoices not cancelled at SEFAZ, with their carrier, optionally
// grouped by carrier, and the invoice text export of the same period.
#include <backoffice/reports/selecao.h>
#include <platform/db/database.h>
#include <platform/db/query.h>

#include <string>

namespace backoffice::fiscal {

namespace ui = platform::ui;

struct OpcoesRelNF {
    platform::sys::TDateTime inicio = 0, fim = 0;
    int codEmp = 0;
    bool porTransportadora = false;
};

// The query (invoices with a known carrier, STATUS_CANCELADO null;
// CALC_NOME the customer's name, else the supplier's), title and template.
struct RelNF {
    reports::ConsultaRelatorio consulta{""};
    std::string titulo, modelo;
};
RelNF MontaRelNF(const OpcoesRelNF& o);

class TFrmRelNF : public reports::TFrmSelecaoRelatorio {
public:
    TFrmRelNF(ui::Component* owner, platform::db::Database& db, reports::ContextoRelatorio ctx, int codEmp);
    ~TFrmRelNF() override;

    ui::CheckBox* CheckTransp;
    ui::Button* BitBtn1;  // "&Gerar TXT de notas e itens"
    // Where the export writes (PastaExportacaoNF by the program).
    std::string PastaExportacao;

    void FormShow();
    void Executa(reports::SaidaRelatorio saida) override;
    void BitBtn1Click();
    OpcoesRelNF Opcoes() const;

private:
    platform::db::Database& db_;
    int codEmp_;
    platform::db::Query q_;
};

}  // namespace backoffice::fiscal
