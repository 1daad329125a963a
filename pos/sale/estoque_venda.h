#pragma once
// The sale's stock. Each item counted by the sale (neither it nor its sale
// cancelled) takes its quantity from the product and from its components in
// the company's sales location, through SP_ATUALIZA_ESTOQUE, in the
// transaction that writes the item; cancelling the item or the sale books it
// back in the transaction that marks it. The rows read are the ones the
// stock recalculation replays, so both always agree.
#include <platform/db/database.h>
#include <platform/db/transaction.h>

#include <memory>
#include <optional>
#include <string>

namespace platform::db {
class Query;
}  // namespace platform::db

namespace pos {

class TEstoqueVenda {
public:
    TEstoqueVenda(platform::db::Database& db, platform::db::Transaction& t);
    ~TEstoqueVenda();

    // The item just written leaves the stock.
    void BaixaItem(int codVen, int ordem) { Lanca(codVen, ordem, -1); }
    // Before the item (or, without `ordem`, the whole sale) is marked
    // cancelled: what it took comes back.
    void EstornaItens(int codVen, std::optional<int> ordem = {}) { Lanca(codVen, ordem, 1); }

    // SP_GRAVA_ITEM_VENDA's call (its parameters by the procedure's names in lower case)
    // with BaixaItem of the item it writes, as one statement.
    static std::string SqlGravaItemComBaixa();

private:
    void Lanca(int codVen, std::optional<int> ordem, int sinal);

    std::unique_ptr<platform::db::Query> lancamentos_;
};

}  // namespace pos
