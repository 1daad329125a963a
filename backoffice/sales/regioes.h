#pragma once
// The sales regions and their municipalities without windows.
#include <platform/db/database.h>
#include <platform/db/query.h>

#include <optional>
#include <string>
#include <vector>

namespace backoffice::sales {

struct Regiao {
    int codigo = 0;
    std::string descricao;
};
// Every region by code, or the one chosen.
std::vector<Regiao> ListaRegioes(platform::db::Database& db, std::optional<int> codigo = std::nullopt);
// A new region under the next code (returned) or the description of `codigo`;
// rights "I"/"A" of C1029 (refused: kSemPermissao raised).
int GravaRegiao(platform::db::Database& db, bool inserindo, const std::string& descricao, int codigo = 0);
// The region and its municipalities, after the right "E".
void ExcluiRegiao(platform::db::Database& db, int codigo);
// The region's municipalities into q, by name.
void AbreCidades(platform::db::Query& q, int regiao);
// A municipality joins the region (once: again is a no-op).
void AdicionaCidade(platform::db::Database& db, int regiao, int municipio, const std::string& descricao);
void ExcluiCidade(platform::db::Database& db, int regiao, int municipio);

}  // namespace backoffice::sales
