#pragma once
// The restaurant print locations of a company (REST_LOCAIS_IMP), without
// windows: the standard "COPA" and "COZINHA" seeded when missing, the
// checks of a save, the next code and the delete of a location no product
// uses.
#include <common/table_register.h>

#include <platform/db/database.h>
#include <platform/db/query.h>

#include <string>
#include <vector>

namespace backoffice::stations {

// The menu item that opens the form: the rights of its actions.
inline constexpr const char* kAcessoLocais = "C3";

struct LocalImpressao {
    int codigo = 0;  // 0 for a new location
    std::string descricao;
    std::string utilizaMonitor;  // "SIM" / "NAO"
    std::string impressora;
};

// Creates the company's missing standard locations (codes above the
// table's highest) and links the products flagged ALERTA_COPA /
// ALERTA_COZINHA to them, in one unit of work with no DDL; a station that
// seeds at the same moment makes this one retry and find nothing missing.
// Returns the locations created. Database errors propagate.
int SemeiaLocaisPadrao(platform::db::Database& db, int codEmp);

// The printers offered: network printers (a name with "\\") are left out,
// after an empty first entry.
std::vector<std::string> ImpressorasOferecidas(const std::vector<std::string>& instaladas);

class LocaisImpressao {
public:
    LocaisImpressao(platform::db::Database& db, int codEmp);

    // The company's locations by code.
    std::vector<LocalImpressao> Lista();
    // Another location of the company with this name (bound as typed).
    bool Duplicado(const std::string& descricao, int excetoCodigo);
    // Rights ("I" new, "A" otherwise), the duplicate and printer checks,
    // the next code for a new one; one unit of work. `codigo` is the saved code.
    common::Resultado Gravar(const LocalImpressao& l);
    // Right "E" and the products still printing there.
    common::Resultado PodeExcluir(int codigo);
    common::Resultado Excluir(int codigo);

private:
    platform::db::Database& db_;
    int codEmp_;
};

inline constexpr const char* kLocalDuplicado = "Local já está cadastrado.";
inline constexpr const char* kSelecioneImpressora = "Selecione uma impressora!";
inline constexpr const char* kLocalEmUso =
    "Este Local está sendo utilizado por algum produto!\rPara excluí-lo é necessário deletar este local do produto. ";

}  // namespace backoffice::stations
