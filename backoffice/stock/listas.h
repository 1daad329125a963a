#pragma once
// The register lists without windows: which table each list reads, in which
// orders, and the template it prints through.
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

}  // namespace backoffice::stock
