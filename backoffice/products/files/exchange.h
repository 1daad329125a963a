#pragma once
// The product exchange file: the rows of six tables, one line each
// ("TABLE;value;value;...;"), columns as the catalogue TABELAS_CAMPOS lists
// them. Only those six tables and the columns they really have are used, and
// always quoted; values go in as parameters. Windows-1252 with CR LF, numbers
// and dates in fixed Brazilian settings.
#include <functional>
#include <string>
#include <vector>

#include "platform/db/database.h"

namespace backoffice::products::files {

// The tables, in the order of the file.
const std::vector<std::string>& ExchangeTables();

// Called with the table and key of the row in work.
using ExchangeProgress = std::function<void(const std::string& tabela, const std::string& chave)>;

// Returns the number of lines written.
int ExportExchangeFile(platform::db::Database& db, const std::string& path, const ExchangeProgress& progress = {});

struct ImportProblem {
    int Linha = 0;         // from 1
    std::string Mensagem;  // "Erro ao atualizar TABLE" or why the line was not used
};

// Inserts each line's row and updates it by its key (the insert of a row that
// exists fails and the update sets it); one commit at the end. The problems
// are listed with their line; the import goes on.
std::vector<ImportProblem> ImportExchangeFile(platform::db::Database& db, const std::string& path,
                                              const ExchangeProgress& progress = {});

}  // namespace backoffice::products::files
