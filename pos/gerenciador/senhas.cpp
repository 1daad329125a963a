#include "pos/gerenciador/senhas.h"

#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/util/password.h>
#include <platform/util/text.h>

#include <chrono>
#include <mutex>
#include <vector>

namespace pos::gerenciador {

namespace util = platform::util;
using platform::db::Query;
using platform::db::TransactionScope;

namespace {

struct Tentativas {
    std::mutex m;
    int seguidas = 0;
    std::chrono::steady_clock::time_point ate{};
};
Tentativas& Estado() {
    static Tentativas t;
    return t;
}

std::vector<std::string> Hashes(TDM& dm) {
    std::vector<std::string> r;
    TransactionScope scope(dm.IBTransaction());
    Query q(dm.IBDatabaseServer());
    q.SetSQL("SELECT HASH FROM SENHAS_TECNICO ORDER BY NUMERO");
    q.Open();
    for (; !q.Eof(); q.Next()) r.push_back(q.Fields(0).AsString());
    q.Close();
    scope.Commit();
    return r;
}

}  // namespace

ResultadoSenha ConfereSenhaTecnico(TDM& dm, const std::string& digitada, const std::string& operacao) {
    Tentativas& t = Estado();
    const auto agora = std::chrono::steady_clock::now();
    {
        std::lock_guard<std::mutex> lock(t.m);
        if (t.seguidas >= kTentativasSenha && agora < t.ate) {
            dm.gravaLOG("SENHAS_TECNICO", "SENHA TECNICO BLOQUEADA",
                        "Usuario " + dm.sessao.NomeUsu + " em " + operacao);
            return ResultadoSenha::Bloqueada;
        }
        if (t.seguidas >= kTentativasSenha) t.seguidas = 0;
    }
    const std::string texto = util::UpperCase(digitada);
    bool aceita = false;
    for (const std::string& h : Hashes(dm)) aceita = util::VerifyPassword(texto, h) || aceita;
    std::lock_guard<std::mutex> lock(t.m);
    if (aceita) {
        t.seguidas = 0;
        return ResultadoSenha::Aceita;
    }
    ++t.seguidas;
    if (t.seguidas >= kTentativasSenha) t.ate = agora + std::chrono::seconds(kBloqueioSenhaSegundos);
    dm.gravaLOG("SENHAS_TECNICO", "SENHA TECNICO RECUSADA",
                "Usuario " + dm.sessao.NomeUsu + " em " + operacao + ", tentativa " + std::to_string(t.seguidas));
    return ResultadoSenha::Recusada;
}

void DefineSenhaTecnico(TDM& dm, int numero, const std::string& nova) {
    TransactionScope scope(dm.IBTransaction());
    Query q(dm.IBDatabaseServer());
    q.SetSQL("UPDATE OR INSERT INTO SENHAS_TECNICO (NUMERO, HASH) VALUES (:N, :H) MATCHING (NUMERO)");
    q.ParamByName("N").SetAsInteger(numero);
    q.ParamByName("H").SetAsString(util::HashPassword(util::UpperCase(nova)));
    q.ExecSQL();
    scope.Commit();
}

void ZeraTentativasSenha() {
    std::lock_guard<std::mutex> lock(Estado().m);
    Estado().seguidas = 0;
}

}  // namespace pos::gerenciador
