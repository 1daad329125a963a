/*
 * Checks typed technician passwords against stored hashes and blocks further attempts after too
 * many refusals in a row. The count and the end of the block live in one process-wide Tentativas
 * guarded by its mutex, so refusals of different users add up. DefineSenhaTecnico and the check
 * both upper-case the text, which has to stay the same on both sides.
 */
#include "common/senhas_tecnico.h"

#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/util/password.h>
#include <platform/util/text.h>

#include <chrono>
#include <mutex>
#include <vector>

namespace common {

namespace util = platform::util;
using platform::db::Query;
using platform::db::TransactionScope;

namespace {

struct Tentativas {
    std::mutex m;
    int seguidas = 0;
    // Monotonic clock, so changing the system's time neither shortens nor extends a block.
    std::chrono::steady_clock::time_point ate{};
};
Tentativas& Estado() {
    static Tentativas t;
    return t;
}

std::vector<std::string> Hashes(platform::db::Database& db) {
    std::vector<std::string> r;
    TransactionScope scope(db.DefaultTransaction());
    Query q(db);
    q.SetSQL("SELECT HASH FROM SENHAS_TECNICO ORDER BY NUMERO");
    q.Open();
    for (; !q.Eof(); q.Next()) r.push_back(q.Fields(0).AsString());
    q.Close();
    scope.Commit();
    return r;
}

void Registra(const RegistraRecusaSenha& registra, const std::string& acao, const std::string& obs) {
    if (registra) registra(acao, obs);
}

}  // namespace

ResultadoSenhaTecnico ConfereSenhaTecnico(platform::db::Database& db, const std::string& digitada,
                                   const std::string& usuario, const std::string& operacao,
                                   const RegistraRecusaSenha& registra) {
    Tentativas& t = Estado();
    const auto agora = std::chrono::steady_clock::now();
    {
        std::lock_guard<std::mutex> lock(t.m);
        // The third refusal at time T blocks until T + 300 seconds; from then on the count
        // restarts at 0, giving three new attempts.
        if (t.seguidas >= kTentativasSenha && agora < t.ate) {
            // The callback runs with the mutex held, here and below; it must not call back into
            // this check or ZeraTentativasSenha, which would lock it again.
            Registra(registra, "SENHA TECNICO BLOQUEADA", "Usuario " + usuario + " em " + operacao);
            return ResultadoSenhaTecnico::Bloqueada;
        }
        if (t.seguidas >= kTentativasSenha) t.seguidas = 0;
    }
    const std::string texto = util::UpperCase(digitada);
    bool aceita = false;
    // VerifyPassword stands on the left of || so that it runs for all hashes, even after a match.
    for (const std::string& h : Hashes(db)) aceita = util::VerifyPassword(texto, h) || aceita;
    // The lock was released while the database was read and the hashes computed, so other threads
    // were not held up.
    std::lock_guard<std::mutex> lock(t.m);
    if (aceita) {
        t.seguidas = 0;
        return ResultadoSenhaTecnico::Aceita;
    }
    ++t.seguidas;
    if (t.seguidas >= kTentativasSenha) t.ate = agora + std::chrono::seconds(kBloqueioSenhaSegundos);
    Registra(registra, "SENHA TECNICO RECUSADA",
             "Usuario " + usuario + " em " + operacao + ", tentativa " + std::to_string(t.seguidas));
    return ResultadoSenhaTecnico::Recusada;
}

void DefineSenhaTecnico(platform::db::Database& db, int numero, const std::string& nova) {
    TransactionScope scope(db.DefaultTransaction());
    Query q(db);
    q.SetSQL("UPDATE OR INSERT INTO SENHAS_TECNICO (NUMERO, HASH) VALUES (:N, :H) MATCHING (NUMERO)");
    q.ParamByName("N").SetAsInteger(numero);
    q.ParamByName("H").SetAsString(util::HashPassword(util::UpperCase(nova)));
    q.ExecSQL();
    scope.Commit();
}

void ZeraTentativasSenha() {
    std::lock_guard<std::mutex> lock(Estado().m);
    // Leaving ate as it is suffices, since a block also needs the full count.
    Estado().seguidas = 0;
}

}  // namespace common
