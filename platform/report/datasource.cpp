/*
 * Moves the dataset's cursor for the engine and turns a field of the current row into a report
 * Value.
 */
#include "datasource.h"

#include <platform/db/dataset.h>

namespace platform::report::detail {

void openIfClosed(db::DataSet& ds) {
    if (!ds.Active()) ds.Open();
}

void first(db::DataSet& ds) { ds.First(); }
void next(db::DataSet& ds) { ds.Next(); }
bool eof(db::DataSet& ds) { return ds.Eof(); }

bool hasField(db::DataSet& ds, const std::string& field) { return ds.FindField(field) != nullptr; }

Value fieldValue(db::DataSet& ds, const std::string& name) {
    const db::Field* f = ds.FindField(name);
    // An unknown field, a dataset without rows and a NULL all end as the same null value, so
    // callers need no separate tests.
    if (!f || ds.IsEmpty() || f->IsNull()) return Value();
    switch (f->DataType()) {
    case db::DataType::String:
    case db::DataType::Blob: return Value(f->AsString());
    case db::DataType::Integer:
    case db::DataType::Int64: return Value(static_cast<long long>(f->AsInt64()));
    case db::DataType::Float:
    case db::DataType::Currency: return Value(f->AsFloat());
    // Booleans become the numbers 1 and 0.
    case db::DataType::Boolean: return Value(f->AsBoolean() ? 1 : 0);
    case db::DataType::Date:
    case db::DataType::Time:
    case db::DataType::DateTime: return Value::date(f->AsDateTime());
    }
    // A data type not listed above reads as null.
    return Value();
}

}  // namespace platform::report::detail
