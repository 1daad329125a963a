#pragma once
// What the program hands the station forms: its database, the signed-in
// company, how it opens a form of another area by class (the ICMS group and
// product lookups) and the workstation's printers.
#include <platform/db/database.h>

#include <functional>
#include <string>
#include <vector>

namespace backoffice::stations {

struct ContextoEstacoes {
    platform::db::Database& db;
    int codEmp = 0;
    std::function<void(const std::string& classe, int tag)> abreForm = {};
    std::function<std::vector<std::string>()> impressoras = {};
};

}  // namespace backoffice::stations
