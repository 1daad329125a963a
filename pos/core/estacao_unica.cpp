#include "pos/core/estacao_unica.h"

#include "pos/core/dm.h"

#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/util/text.h>

#include <unistd.h>

namespace pos {

namespace util = platform::util;
using platform::db::Query;
using platform::db::TransactionScope;

std::string NomeDaEstacao() {
    char nome[256] = {};
    if (::gethostname(nome, sizeof nome - 1) != 0) return "?";
    return nome;
}

std::string VerificaEstacaoUnica(TDM& dm, const std::string& estacao) {
    const std::string caixa = std::to_string(dm.sessao.CodEmp) + "/" + std::to_string(dm.sessao.CodCaixa);
    TransactionScope scope(dm.IBTransaction());
    Query q(dm.IBDatabaseServer());
    // Session variables: every live connection of the database shows its station
    // to the others through the monitoring tables.
    q.SetSQL("SELECT RDB$SET_CONTEXT('USER_SESSION', 'MV_CAIXA', :CAIXA), "
             "RDB$SET_CONTEXT('USER_SESSION', 'MV_ESTACAO', :ESTACAO) FROM RDB$DATABASE");
    q.ParamByName("CAIXA").SetAsString(caixa);
    q.ParamByName("ESTACAO").SetAsString(util::LeftStr(estacao, 200));
    q.Open();
    q.Close();
    scope.Commit();

    TransactionScope leitura(dm.IBTransaction());
    q.SetSQL("SELECT FIRST 1 COALESCE(N.MON$VARIABLE_VALUE, '?') FROM MON$CONTEXT_VARIABLES C "
             "LEFT JOIN MON$CONTEXT_VARIABLES N ON N.MON$ATTACHMENT_ID = C.MON$ATTACHMENT_ID AND "
             "N.MON$VARIABLE_NAME = 'MV_ESTACAO' "
             "WHERE C.MON$VARIABLE_NAME = 'MV_CAIXA' AND C.MON$VARIABLE_VALUE = :CAIXA AND "
             "C.MON$ATTACHMENT_ID <> CURRENT_CONNECTION");
    q.ParamByName("CAIXA").SetAsString(caixa);
    q.Open();
    std::string outra = q.Eof() ? "" : q.Fields(0).AsString();
    q.Close();
    if (!outra.empty()) {
        leitura.Commit();
        return "O caixa " + std::to_string(dm.sessao.CodCaixa) + " já está em uso na estação " + outra +
               ". Cada caixa só pode ser usado por uma estação.";
    }
    q.SetSQL("SELECT FIRST 1 O.COD_CAI, O.DESC_CAI, C.NFCE_SERIE FROM CAIXA C JOIN CAIXA O ON O.COD_EMP = C.COD_EMP "
             "AND O.COD_CAI <> C.COD_CAI AND O.NFCE_SERIE = C.NFCE_SERIE WHERE C.COD_EMP = :EMP AND C.COD_CAI = :CAI "
             "AND C.NFCE_SERIE > 0 ORDER BY O.COD_CAI");
    q.ParamByName("EMP").SetAsInteger(dm.sessao.CodEmp);
    q.ParamByName("CAI").SetAsInteger(dm.sessao.CodCaixa);
    q.Open();
    std::string r;
    if (!q.Eof()) {
        const std::string desc = util::Trim(q.Fields(1).AsString());
        r = "A série " + std::to_string(q.Fields(2).AsInteger()) + " da NFC-e já é usada pelo caixa " +
            std::to_string(q.Fields(0).AsInteger()) + (desc.empty() ? "" : " (" + desc + ")") +
            ". Cada caixa precisa de uma série própria.";
    }
    q.Close();
    leitura.Commit();
    return r;
}

}  // namespace pos
