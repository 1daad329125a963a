#pragma once
// The few calls the engine makes on a platform::db dataset (internal).
#include <string>

#include "value.h"

namespace platform::db {
class DataSet;
}

namespace platform::report::detail {

void openIfClosed(db::DataSet& ds);
void first(db::DataSet& ds);
void next(db::DataSet& ds);
bool eof(db::DataSet& ds);
bool hasField(db::DataSet& ds, const std::string& field);
// The field's value by its data type: texts and blobs as strings, numbers as
// numbers, dates and times as day numbers, NULL as a null value.
Value fieldValue(db::DataSet& ds, const std::string& field);

}  // namespace platform::report::detail
