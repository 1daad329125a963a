/*
 * Loads report templates and runs a report's work in a fresh transaction, turning exceptions into
 * a dialog so that callers see only an empty result or a normal return.
 */
#include "backoffice/sales/modelo_relatorio.h"

#include "backoffice/sales/nomes.h"

#include <common/dialog.h>
#include <platform/report/template.h>

namespace backoffice::sales {

std::optional<rp::Report> ModeloRelatorio(const std::string& pasta, const std::string& nome) {
    try {
        return rp::loadTemplate(rp::reportFolder() + pasta + nome, "Arquivo " + nome + " não encontrado!");
    } catch (const std::exception& e) {
        common::MensagemDialogo(e.what(), "", "INFO");
        return std::nullopt;
    }
}

void RodaRelatorio(platform::db::Transaction& tr, const std::function<void()>& corpo) {
    try {
        if (tr.InTransaction()) tr.Commit();
        tr.StartTransaction();
        corpo();
        // Tested again because corpo may have ended the transaction itself; the rollback below has
        // the same guard.
        if (tr.InTransaction()) tr.Commit();
    } catch (const std::exception& e) {
        if (tr.InTransaction()) tr.Rollback();
        common::MensagemDialogo(e.what(), "", "INFO");
    }
}

}  // namespace backoffice::sales
