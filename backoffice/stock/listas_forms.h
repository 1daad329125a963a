#pragma once
// The register list reports: each a list of one register table, ordered by
// code or name, on the base list-report form.
#include <backoffice/reports/relatorio.h>
#include <common/register_forms.h>
#include <platform/db/query.h>

#include <string>
#include <vector>

namespace backoffice::stock {

struct ListaCadastro {
    const char* classe;   // the form class the menu opens
    const char* caption;  // the filter form's caption
    const char* select;   // the rows read, without the order
    const char* ordemCodigo;
    const char* ordemNome;
    const char* modelo;   // Report/<modelo>
};
// The twelve lists, in menu order.
const std::vector<ListaCadastro>& ListasCadastro();
const ListaCadastro* ListaDaClasse(const std::string& classe);

// The query text of a list in the chosen order (0 "Código", 1 "Nome").
std::string ConsultaLista(const ListaCadastro& lista, int ordem);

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
