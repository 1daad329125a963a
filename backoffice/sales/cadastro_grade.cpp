/*
 * Turns a filter text into a LIKE pattern and a data set state into toolbar buttons and the access
 * right to ask for.
 */
#include "backoffice/sales/cadastro_grade.h"

namespace backoffice::sales {

using platform::db::DataSetState;

// For example, "ana" becomes "%ana%", matching the text at any position.
std::string PadraoFiltroGrade(const std::string& filtro) { return filtro.empty() ? "%" : "%" + filtro + "%"; }

BotoesGrade BotoesDoEstado(DataSetState estado) {
    switch (estado) {
        case DataSetState::Inactive: return {};
        case DataSetState::Insert:
        // Values follow the field order: novo, salvar, cancelar, alterar, excluir, atualizar.
        case DataSetState::Edit: return {false, true, true, false, true, false};
        case DataSetState::Browse: return {true, false, false, true, true, true};
    }
    return {};
}

const char* DireitoDoEstado(DataSetState estado) {
    if (estado == DataSetState::Insert) return "I";
    if (estado == DataSetState::Edit) return "A";
    return "";
}

}  // namespace backoffice::sales
