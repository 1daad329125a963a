#pragma once
// ConfiguracoesService: the company's PARAMETROS row as the settings form
// reads and writes it, and the secrets among its columns — the certificate
// and mail passwords and the CSC sealed with the installation's key, the
// sale and app confirmation passwords kept as salted hashes.
#include <platform/db/database.h>

#include <platform/db/value.h>

#include <map>
#include <string>
#include <vector>

namespace backoffice::admin {

using LinhaParametros = std::map<std::string, platform::db::Value>;

// The 148 columns the settings form writes, in the form's order.
const std::vector<std::string>& ColunasConfiguracoes();

enum class TipoSegredo { Selado, Hash };
// The columns holding secrets and how each is kept.
const std::map<std::string, TipoSegredo>& SegredosConfiguracoes();

class ConfiguracoesService {
public:
    explicit ConfiguracoesService(platform::db::Database& db) : db_(db) {}
    // Every column of the company's row; false (and nothing) when there is none.
    bool Le(int codEmp, LinhaParametros& linha);
    // One statement in one unit of work on the data module's default
    // transaction: an update of the 148 columns when the row existed, else an
    // update-or-insert matching on COD_EMP. Every one of the 148 must be in
    // `linha`. Throws after the rollback.
    void Grava(int codEmp, bool existia, const LinhaParametros& linha);

    // The stored form of a secret typed in the form ("" stays "" / null).
    static platform::db::Value GuardaSegredo(const std::string& coluna, int codEmp, const std::string& digitado);
    // A stored secret kept as it is, brought to its protected form when it
    // still is in the clear (an older row).
    static platform::db::Value MantemSegredo(const std::string& coluna, int codEmp, const platform::db::Value& guardado);
    // The clear value of a sealed column ("" for null); throws
    // platform::cert::CertError when it does not open.
    static std::string AbreSegredo(const std::string& coluna, int codEmp, const std::string& guardado);

private:
    platform::db::Database& db_;
};

}  // namespace backoffice::admin
