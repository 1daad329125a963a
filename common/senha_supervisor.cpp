/*
 * Checks a typed supervisor password against the company's stored one and records the release. A
 * match opens a separate transaction that holds both the possible replacement of a plain password
 * by its hash and the log row, so the two are committed together or not at all; true is returned
 * only after that commit.
 */
#include "common/senha_supervisor.h"

#include <platform/db/lookup.h>
#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/util/password.h>
#include <platform/util/text.h>

namespace common {

namespace pdb = platform::db;
using platform::util::Trim;

namespace {
// Every byte compared, whatever differs first.
bool MesmoTexto(const std::string& a, const std::string& b) {
    // Differing lengths set d to 1 from the start, and later bits are only added, never cleared.
    // "abc" against "ab" is therefore refused although the first two bytes agree.
    unsigned char d = a.size() == b.size() ? 0 : 1;
    for (std::size_t i = 0; i < a.size(); ++i) d |= static_cast<unsigned char>(a[i] ^ (i < b.size() ? b[i] : 0));
    return d == 0;
}
}  // namespace

bool ConfereSenhaSupervisor(pdb::Database& db, int codEmp, int codUsu, const std::string& digitada,
                            const std::string& acao) {
    const std::string guardada = Trim(pdb::QueryString(
        db, "SELECT SENHA_EXCLUIR_VENDA FROM PARAMETROS WHERE COD_EMP = :E", {{"E", codEmp}}));
    // Must precede the comparison: MesmoTexto finds two empty texts equal, so an empty entry would
    // otherwise match an unset password.
    if (guardada.empty()) return false;
    // A password still kept as typed (a database from before the hashes) is
    // compared once more as it was and replaced by its hash.
    const bool emHash = guardada.rfind("pbkdf2-", 0) == 0;
    const bool confere = emHash ? platform::util::VerifyPassword(Trim(digitada), guardada)
                                : MesmoTexto(Trim(digitada), guardada);
    if (!confere) return false;
    pdb::Transaction tr(db);
    pdb::TransactionScope scope(tr);
    pdb::Query q(db, tr);
    if (!emHash) {
        // The :ANTES condition leaves the row alone when the password was changed after it was
        // read above.
        q.SetSQL("UPDATE PARAMETROS SET SENHA_EXCLUIR_VENDA = :H WHERE COD_EMP = :E AND SENHA_EXCLUIR_VENDA = :ANTES");
        q.ParamByName("H").SetAsString(platform::util::HashPassword(guardada));
        q.ParamByName("E").SetAsInteger(codEmp);
        q.ParamByName("ANTES").SetAsString(guardada);
        q.ExecSQL();
    }
    q.SetSQL("INSERT INTO LOGS (COD_EMP, MODULO, TABELA, USUARIO, ACAO, OBS) VALUES (:EMP, 'MIRVANEL', 'PARAMETROS', "
             ":USU, :ACAO, :OBS)");
    q.ParamByName("EMP").SetAsInteger(codEmp);
    q.ParamByName("USU").SetAsInteger(codUsu);
    q.ParamByName("ACAO").SetAsString(acao.substr(0, 100));
    q.ParamByName("OBS").SetAsString("Liberado com a senha do supervisor");
    q.ExecSQL();
    scope.Commit();
    return true;
}

}  // namespace common
