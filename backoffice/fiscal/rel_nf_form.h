#pragma once
// TFrmRelNF "Relatório das Notas Fiscais": the period, "Agrupar por
// Transportadora", the report and "&Gerar TXT de notas e itens" (the
// invoice text export of export_nf.h).
#include "backoffice/fiscal/rel_nf.h"

#include <backoffice/reports/selecao.h>
#include <platform/db/database.h>
#include <platform/db/query.h>

#include <string>

namespace backoffice::fiscal {

namespace ui = platform::ui;

class TFrmRelNF : public reports::TFrmSelecaoRelatorio {
public:
    TFrmRelNF(ui::Component* owner, platform::db::Database& db, reports::ContextoRelatorio ctx, int codEmp);
    ~TFrmRelNF() override;

    ui::CheckBox* CheckTransp;
    ui::Button* BitBtn1;  // "&Gerar TXT de notas e itens"
    // Where the export writes (PastaExportacaoNF by the program).
    std::string PastaExportacao;
    // The NF-e program's form (OpcoesRelNF::programaNFe, OpcoesExportNF::programaNFe).
    bool ProgramaNFe = false;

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
