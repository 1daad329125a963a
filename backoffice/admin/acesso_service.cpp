#include "backoffice/admin/acesso_service.h"

#include <platform/db/query.h>
#include <platform/db/transaction.h>

namespace backoffice::admin {

AcessoService::AcessoService(TDM& dm)
    : dm_(dm), disponiveis_(dm.IBDatabase()), concedidas_(dm.IBDatabase()), grava_(dm.IBDatabase()) {}

std::optional<GrupoAcesso> AcessoService::Grupo(int codGrupo) {
    platform::db::TransactionScope escopo(dm_.IBTransaction());
    platform::db::Query q(dm_.IBDatabase(), dm_.IBTransaction());
    q.SetSQL("SELECT NOME_GRUPO, SUPER_GRUPO FROM GRUPO_USUARIO WHERE COD_GRUPO = :COD_GRUPO");
    q.ParamByName("COD_GRUPO").SetAsInteger(codGrupo);
    q.Open();
    std::optional<GrupoAcesso> g;
    if (!q.Eof()) g = GrupoAcesso{q.Fields(0).AsString(), q.Fields(1).AsString() == "S"};
    q.Close();
    escopo.Commit();
    return g;
}

std::vector<FuncaoDisponivel> AcessoService::Disponiveis(int codGrupo) {
    platform::db::TransactionScope escopo(disponiveis_);
    platform::db::Query q(dm_.IBDatabase(), disponiveis_);
    q.SetSQL("SELECT F.COD_FUNCAO, F.NOME_FUNCAO, F.TIPO_MENU FROM FUNCOES F WHERE NOT EXISTS "
             "(SELECT 1 FROM FUNCOES_GRUPO_USUARIO G WHERE G.COD_FUNCAO = F.COD_FUNCAO AND G.COD_GRUPO = :COD_GRUPO) "
             "ORDER BY F.NOME_FUNCAO");
    q.ParamByName("COD_GRUPO").SetAsInteger(codGrupo);
    q.Open();
    std::vector<FuncaoDisponivel> v;
    for (; !q.Eof(); q.Next()) v.push_back({q.Fields(0).AsInteger(), q.Fields(1).AsString(), q.Fields(2).AsString()});
    escopo.Commit();
    return v;
}

std::vector<FuncaoConcedida> AcessoService::Concedidas(int codGrupo) {
    platform::db::TransactionScope escopo(concedidas_);
    platform::db::Query q(dm_.IBDatabase(), concedidas_);
    q.SetSQL("SELECT G.COD_FUNCAO, F.NOME_FUNCAO, G.INSERIR, G.ALTERAR, G.EXCLUIR FROM FUNCOES_GRUPO_USUARIO G "
             "JOIN FUNCOES F ON F.COD_FUNCAO = G.COD_FUNCAO WHERE G.COD_GRUPO = :COD_GRUPO ORDER BY F.NOME_FUNCAO");
    q.ParamByName("COD_GRUPO").SetAsInteger(codGrupo);
    q.Open();
    std::vector<FuncaoConcedida> v;
    for (; !q.Eof(); q.Next())
        v.push_back({q.Fields(0).AsInteger(), q.Fields(1).AsString(), q.Fields(2).AsString(), q.Fields(3).AsString(),
                     q.Fields(4).AsString()});
    escopo.Commit();
    return v;
}

void AcessoService::Concede(int codFuncao, int codGrupo, bool inserir, bool alterar, bool excluir) {
    platform::db::TransactionScope escopo(grava_);
    platform::db::Query q(dm_.IBDatabase(), grava_);
    q.SetSQL("INSERT INTO FUNCOES_GRUPO_USUARIO (COD_FUNCAO, COD_GRUPO, INSERIR, ALTERAR, EXCLUIR) "
             "VALUES (:COD_FUNCAO, :COD_GRUPO, :INSERIR, :ALTERAR, :EXCLUIR)");
    q.ParamByName("COD_FUNCAO").SetAsInteger(codFuncao);
    q.ParamByName("COD_GRUPO").SetAsInteger(codGrupo);
    q.ParamByName("INSERIR").SetAsString(inserir ? "S" : "N");
    q.ParamByName("ALTERAR").SetAsString(alterar ? "S" : "N");
    q.ParamByName("EXCLUIR").SetAsString(excluir ? "S" : "N");
    q.ExecSQL();
    escopo.Commit();
}

void AcessoService::Revoga(int codFuncao, int codGrupo) {
    platform::db::TransactionScope escopo(grava_);
    platform::db::Query q(dm_.IBDatabase(), grava_);
    q.SetSQL("DELETE FROM FUNCOES_GRUPO_USUARIO WHERE COD_FUNCAO = :COD_FUNCAO AND COD_GRUPO = :COD_GRUPO");
    q.ParamByName("COD_FUNCAO").SetAsInteger(codFuncao);
    q.ParamByName("COD_GRUPO").SetAsInteger(codGrupo);
    q.ExecSQL();
    escopo.Commit();
}

}  // namespace backoffice::admin
