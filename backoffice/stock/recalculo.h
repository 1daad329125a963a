#pragma once
// The stock recalculation: the stock of one stock-count sector's products in
// one location of a company is set to zero and rebuilt from every movement
// dated on or after the sector's start date, all in one transaction (a
// failure leaves the stock as it was). It is the only code that rebuilds
// ESTOQUE; the movement writers keep it in step between runs (see README).
#include <platform/db/database.h>

#include <functional>
#include <string>

namespace backoffice::stock {

struct ParametrosRecalculo {
    int codEmp = 0;
    int local = 0;
    int setor = 0;
};

// Status texts: "Produto: <code>  [Entradas]", "  [Vendas]", "  [Acerto de
// Estoque - Entradas]", "  [Acerto de Estoque - Saídas]", "  [Outras
// Entradas]", "  [Outras Saidas]", "  [Produção]", "  [Transferências]", and
// "Produto Composição: <code>  [Vendas]" / "  [Produção]" for what a
// product's use as a component takes. An exception thrown by `status` ends
// the run like any failure.
using StatusRecalculo = std::function<void(const std::string&)>;

// Throws ErroMovimento with "Erro ao limpar o estoque" when the zeroing
// fails, with "Setor de Estoque sem data de início do estoque" when the
// sector has none, and the database's error when the replay fails; in every
// case the transaction is rolled back. Returns the number of products
// replayed.
int RecalculaEstoque(platform::db::Database& db, const ParametrosRecalculo& p, const StatusRecalculo& status = {});

}  // namespace backoffice::stock
