/*
 * Looks up a user group, lists the functions it lacks and those it holds, and inserts or deletes
 * the rows that grant them. Both lists name functions with the same SQL expression, kNomeDaFuncao,
 * which refers to FUNCOES by the alias F, so a query that uses it has to declare that alias.
 */
#include "backoffice/admin/acesso_service.h"

#include "backoffice/admin/leitura.h"

#include <platform/db/query.h>
#include <platform/db/transaction.h>

namespace backoffice::admin {

namespace {

// The caption a right is listed by: its name, and where two rights share a
// name (the same path under Consultas and Relatórios), its menu code beside
// it, so the administrator sees which one is granted.
constexpr const char* kNomeDaFuncao =
    "CASE WHEN (SELECT COUNT(*) FROM FUNCOES D WHERE D.NOME_FUNCAO = F.NOME_FUNCAO) > 1 THEN F.NOME_FUNCAO || ' (' || "
    "COALESCE(NULLIF(TRIM(F.ITEM_MENU), ''), CAST(F.COD_FUNCAO AS VARCHAR(12))) || ')' ELSE F.NOME_FUNCAO END";

}  // namespace

// Keeps a reference to the database, which therefore has to outlive the service and its three
// transactions.
AcessoService::AcessoService(platform::db::Database& db)
    : db_(db), disponiveis_(db), concedidas_(db), grava_(db) {}

std::optional<GrupoAcesso> AcessoService::Grupo(int codGrupo) {
    platform::db::TransactionScope escopo(db_.DefaultTransaction());
    platform::db::Query q(db_, db_.DefaultTransaction());
    q.SetSQL("SELECT NOME_GRUPO, SUPER_GRUPO FROM GRUPO_USUARIO WHERE COD_GRUPO = :COD_GRUPO");
    q.ParamByName("COD_GRUPO").SetAsInteger(codGrupo);
    q.Open();
    std::optional<GrupoAcesso> g;
    // No row gives nullopt; only the exact text S marks a super group.
    if (!q.Eof()) g = GrupoAcesso{q.Fields(0).AsString(), q.Fields(1).AsString() == "S"};
    q.Close();
    escopo.Commit();
    return g;
}

// ORDER BY 2 sorts by the caption shown, suffix included. Two functions named Vendas, one with
// menu code C10 and one with a blank menu code and COD_FUNCAO 57, are listed as "Vendas (C10)" and
// "Vendas (57)". The suffix stays when one of them is already granted, as the count runs over all
// of FUNCOES.
std::vector<FuncaoDisponivel> AcessoService::Disponiveis(int codGrupo) {
    return Linhas<FuncaoDisponivel>(
        db_, disponiveis_,
        std::string("SELECT F.COD_FUNCAO, ") + kNomeDaFuncao +
            " AS NOME, F.TIPO_MENU FROM FUNCOES F WHERE NOT EXISTS "
            "(SELECT 1 FROM FUNCOES_GRUPO_USUARIO G WHERE G.COD_FUNCAO = F.COD_FUNCAO AND G.COD_GRUPO = :COD_GRUPO) "
            "ORDER BY 2",
        {{"COD_GRUPO", codGrupo}}, [](platform::db::Query& q) {
            return FuncaoDisponivel{q.Fields(0).AsInteger(), q.Fields(1).AsString(), q.Fields(2).AsString()};
        });
}

// The join leaves out a grant whose function is not in FUNCOES.
std::vector<FuncaoConcedida> AcessoService::Concedidas(int codGrupo) {
    return Linhas<FuncaoConcedida>(
        db_, concedidas_,
        std::string("SELECT G.COD_FUNCAO, ") + kNomeDaFuncao +
            " AS NOME, G.INSERIR, G.ALTERAR, G.EXCLUIR FROM FUNCOES_GRUPO_USUARIO G "
            "JOIN FUNCOES F ON F.COD_FUNCAO = G.COD_FUNCAO WHERE G.COD_GRUPO = :COD_GRUPO ORDER BY 2",
        {{"COD_GRUPO", codGrupo}}, [](platform::db::Query& q) {
            return FuncaoConcedida{q.Fields(0).AsInteger(), q.Fields(1).AsString(), q.Fields(2).AsString(),
                                   q.Fields(3).AsString(), q.Fields(4).AsString()};
        });
}

// Only inserts: to change the flags of a granted function, the grant has to be revoked and given
// again.
void AcessoService::Concede(int codFuncao, int codGrupo, bool inserir, bool alterar, bool excluir) {
    Executa(db_, grava_,
            "INSERT INTO FUNCOES_GRUPO_USUARIO (COD_FUNCAO, COD_GRUPO, INSERIR, ALTERAR, EXCLUIR) "
            "VALUES (:COD_FUNCAO, :COD_GRUPO, :INSERIR, :ALTERAR, :EXCLUIR)",
            {{"COD_FUNCAO", codFuncao},
             {"COD_GRUPO", codGrupo},
             {"INSERIR", inserir ? "S" : "N"},
             {"ALTERAR", alterar ? "S" : "N"},
             {"EXCLUIR", excluir ? "S" : "N"}});
}

void AcessoService::Revoga(int codFuncao, int codGrupo) {
    Executa(db_, grava_, "DELETE FROM FUNCOES_GRUPO_USUARIO WHERE COD_FUNCAO = :COD_FUNCAO AND COD_GRUPO = :COD_GRUPO",
            {{"COD_FUNCAO", codFuncao}, {"COD_GRUPO", codGrupo}});
}

}  // namespace backoffice::admin
