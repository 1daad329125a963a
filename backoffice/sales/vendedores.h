#pragma once
// Sellers and regions without windows: the seller's save with its password
// as a salted hash, the region lookup's pattern search, and the supervisor
// password of the sale release and the deletions.
#include <common/senha_supervisor.h>
#include <common/table_register.h>

#include <platform/db/database.h>

#include <optional>
#include <stdexcept>
#include <string>

namespace backoffice::sales {

inline constexpr const char* kAcessoVendedor = "C013";
inline constexpr const char* kAcessoRegiao = "C1029";

// The register's columns but the password (which is never read back).
common::DefinicaoCadastro Vendedor();
common::DefinicaoConsulta ConsVend();
// Tag 2 (the sale entry) refuses a seller not active: "Vendedor Bloqueado".
std::optional<common::Recusa> RegraConsVend(int tag, const common::Escolha& e);

struct DadosVendedor {
    std::string nome;
    bool ativo = true;
    double comissao = 0;
    std::optional<int> regiao;
    std::string senha;  // as typed; empty keeps the stored one of a seller saved before
};
struct ErroGravarVendedor : std::runtime_error {
    using std::runtime_error::runtime_error;
};
// A new seller under the next code (returned) or the row `codigo`, in one
// transaction; rights "I"/"A" under C013. The name empty raises
// "Digite o Nome do Vendedor"; a database failure "Erro ao Gravar o
// Vendedor: " + the cause.
int GravaVendedor(platform::db::Database& db, bool inserindo, const DadosVendedor& d, int codigo = 0);

// The region lookup: DESCRICAO LIKE the typed pattern ("%" and "_" typed
// by the user), every region when empty.
common::DefinicaoConsulta ConsRegiao();
void PesquisaRegiao(platform::db::Query& q, const std::string& texto);

// The supervisor password: common/senha_supervisor.h.
using common::ConfereSenhaSupervisor;

}  // namespace backoffice::sales
