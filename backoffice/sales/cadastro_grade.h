#pragma once
// The rules of the grid register base (TfrmCadNovoNew), without windows: the
// LIKE pattern of its filter and the toolbar of each dataset state.
#include <platform/db/dataset.h>

#include <string>

namespace backoffice::sales {

inline constexpr const char* kSemPermissaoGrade = "Você não tem permissão para esta função";
inline constexpr const char* kTituloPermissoesGrade = "Orlemita - Permissões";
inline constexpr const char* kTituloGrade = "Orlemita";

// "%" for an empty filter (every row), else "%" + text + "%".
std::string PadraoFiltroGrade(const std::string& filtro);

struct BotoesGrade {
    bool novo = false, salvar = false, cancelar = false, alterar = false, excluir = false, atualizar = false;
    bool operator==(const BotoesGrade&) const = default;
};
// Closed: all off; inserting or editing: save, cancel and delete; browsing:
// new, alter, delete and refresh.
BotoesGrade BotoesDoEstado(platform::db::DataSetState estado);

// The right a state needs under the register's access code: "I" inserting,
// "A" editing, "" none.
const char* DireitoDoEstado(platform::db::DataSetState estado);

}  // namespace backoffice::sales
