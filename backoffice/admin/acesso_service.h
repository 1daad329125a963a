#pragma once
// The grants of functions to a user group (FUNCOES_GRUPO_USUARIO) as the
// rights form edits them. Each list is read in its own transaction and
// grants and revocations run in a third, so none holds the others' locks.
#include <platform/db/database.h>
#include <platform/db/transaction.h>

#include <optional>
#include <string>
#include <vector>

namespace backoffice::admin {

struct GrupoAcesso {
    std::string nome;
    bool super = false;
};
struct FuncaoDisponivel {
    int cod = 0;
    std::string nome, tipo;
};
struct FuncaoConcedida {
    int cod = 0;
    std::string nome, inserir, alterar, excluir;
};

class AcessoService {
public:
    explicit AcessoService(platform::db::Database& db);
    // The group by code; nullopt when not registered.
    std::optional<GrupoAcesso> Grupo(int codGrupo);
    // Functions without a grant for the group, by name; its grants, by function name.
    std::vector<FuncaoDisponivel> Disponiveis(int codGrupo);
    std::vector<FuncaoConcedida> Concedidas(int codGrupo);
    // Commit once; database errors roll back and propagate.
    void Concede(int codFuncao, int codGrupo, bool inserir, bool alterar, bool excluir);
    void Revoga(int codFuncao, int codGrupo);

private:
    platform::db::Database& db_;
    platform::db::Transaction disponiveis_, concedidas_, grava_;
};

}  // namespace backoffice::admin
