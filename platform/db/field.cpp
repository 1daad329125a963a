/*
 * The common base of a dataset's fields: every typed setter wraps its argument in a Value and
 * hands it to the virtual SetValue, so a subclass that can be written overrides that one method.
 * DisplayText goes the other way, from GetValue through the field's format to text.
 */
#include <platform/db/dataset.h>
#include <platform/sys/datetime.h>
#include <platform/sys/format.h>

namespace platform::db {

Field::Field(std::string name, platform::db::DataType type, int size)
    : name_(std::move(name)), type_(type), size_(size) {}

// Reached when a subclass does not override it, which makes a field read-only by default; Clear
// fails here too.
void Field::SetValue(const Value&) {
    throw DataSetError("Cannot modify a read-only dataset (field '" + name_ + "')");
}

void Field::SetAsString(std::string_view s) { SetValue(Value(s)); }
void Field::SetAsInteger(std::int32_t v) { SetValue(Value(static_cast<int>(v))); }
void Field::SetAsInt64(std::int64_t v) { SetValue(Value(v)); }
void Field::SetAsFloat(double v) { SetValue(Value(v)); }
void Field::SetAsCurrency(platform::sys::Currency v) { SetValue(Value(v)); }
void Field::SetAsDateTime(platform::sys::TDateTime v) { SetValue(Value::DateTime(v)); }
void Field::SetAsBoolean(bool v) { SetValue(Value(v)); }
void Field::Clear() { SetValue(Value::Null()); }

std::string Field::DisplayText() const {
    const Value v = GetValue();
    if (v.IsNull() || format_.empty()) return v.AsString();
    // The field's declared type picks the formatter, not the kind of value held. Types without a
    // formatter ignore the format.
    switch (type_) {
        case platform::db::DataType::Currency:
            return platform::sys::FormatCurr(format_, v.AsCurrency());
        case platform::db::DataType::Integer:
        case platform::db::DataType::Int64:
        case platform::db::DataType::Float:
            return platform::sys::FormatFloat(format_, v.AsFloat());
        case platform::db::DataType::Date:
        case platform::db::DataType::Time:
        case platform::db::DataType::DateTime:
            return platform::sys::FormatDateTime(format_, v.AsDateTime());
        default:
            return v.AsString();
    }
}

}  // namespace platform::db
