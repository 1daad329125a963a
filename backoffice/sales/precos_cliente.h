#pragma once
// A customer's own prices (CLIENTE_PRECO) without windows: the product by
// its code or bar code, the price added or changed (one row per customer
// and product) and removed.
#include <platform/db/database.h>
#include <platform/db/query.h>

#include <optional>
#include <string>

namespace backoffice::sales {

inline constexpr const char* kAcessoTabelaPreco = "C1024";

struct ProdutoPreco {
    int codigo = 0;
    std::string barras, nome;
    double valor = 0;  // VALOR_PRO
};
// By COD_PRO (a text that is no whole number finds nothing) or by
// CODIGO_BARRA_PRO; nullopt for an empty text or no product.
std::optional<ProdutoPreco> BuscaProdutoPreco(platform::db::Database& db, const std::string& texto, bool porBarras);
// The customer's rows into q (its own transaction, committed first).
void AbrePrecosCliente(platform::db::Query& q, int codCliente);
// The row of this customer and product gets the price; without one a row
// is made with the names as they are now. One transaction. True when a
// row was made.
bool AdicionaPrecoCliente(platform::db::Database& db, int codCliente, const std::string& cliente,
                          const ProdutoPreco& p, double valor);
void ExcluiPrecoCliente(platform::db::Database& db, int cod);

}  // namespace backoffice::sales
