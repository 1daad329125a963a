#pragma once
// The register list reports: each a list of one register table, ordered by
// code or name, on the base list-report form.
#include "backoffice/stock/listas.h"

#include <backoffice/reports/relatorio.h>
#include <common/register_forms.h>
#include <platform/db/query.h>

namespace backoffice::stock {

class TFrmRelCadastro : public common::TFrmRelatorio {
public:
    TFrmRelCadastro(platform::ui::Component* owner, platform::db::Database& db, reports::ContextoRelatorio ctx,
                    const ListaCadastro& lista);
    ~TFrmRelCadastro() override;
    void Executa(reports::SaidaRelatorio saida);
    const ListaCadastro& Lista() const { return lista_; }

private:
    reports::ContextoRelatorio ctx_;
    const ListaCadastro& lista_;
    platform::db::Query q_;
};

}  // namespace backoffice::stock
