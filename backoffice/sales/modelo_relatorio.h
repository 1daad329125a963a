#pragma once
// The run of a report a sales form loads and fills itself (the .fr3
// templates), as every such form of this folder does it.
#include <platform/db/dataset.h>
#include <platform/db/transaction.h>
#include <platform/report/model.h>

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>

namespace backoffice::sales {

// A template of the program's Report folder (`pasta` below it, may be empty),
// or nothing after "Arquivo <nome> não encontrado!".
std::optional<platform::report::Report> ModeloRelatorio(const std::string& pasta, const std::string& nome);

// The report's datasets under their names.
inline void LigaDados(platform::report::Report& r,
                      std::initializer_list<std::pair<const char*, platform::db::DataSet*>> dados) {
    for (const auto& [nome, ds] : dados) r.bindDataSet(nome, *ds);
}

// The transaction restarted, `corpo` run and committed; a failure rolled back
// and shown.
void RodaRelatorio(platform::db::Transaction& tr, const std::function<void()>& corpo);

}  // namespace backoffice::sales
