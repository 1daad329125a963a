#pragma once
// The shared label queue (ETIQUETA): lines are queued per product and
// printed by any station; each line remembers the station that queued it,
// so clearing removes only that station's lines.
#include <string>
#include <vector>

#include "backoffice/products/labels/queue_layouts.h"
#include "platform/db/database.h"

namespace backoffice::products::labels {

// Spaces only off both ends (a label's text keeps other blanks).
std::string TiraEspacos(const std::string& s);

class LabelQueue {
public:
    LabelQueue(platform::db::Database& db, std::string estacao) : db_(db), estacao_(std::move(estacao)) {}

    // Queues a line under the next free COD_ETQ and returns it.
    int Add(int codPro, int quant, const std::string& descricao);
    // Every line with its product; a product without output unit or stock
    // sector still shows (and prints) with those left empty.
    std::vector<QueueRow> Rows();
    void Delete(int codEtq);
    // "Limpar": this station's lines only.
    void Clear();

private:
    platform::db::Database& db_;
    std::string estacao_;
};

}  // namespace backoffice::products::labels
