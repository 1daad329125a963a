#pragma once
// A typed value for parameters, locate keys and in-memory rows.

#include <platform/sys/currency.h>
#include <platform/sys/datetime.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace platform::db {

// Field and value types; Date/Time/DateTime hold Delphi day numbers.
enum class DataType { String, Integer, Int64, Float, Currency, Date, Time, DateTime, Blob, Boolean };

// One value of a DataType, or NULL. Conversions between kinds follow the
// dataset field rules (see Field): text parses, numbers widen, NULL reads as
// zero/empty.
class Value {
public:
    Value() = default;  // NULL
    Value(std::string s) : type_(DataType::String), data_(std::move(s)) {}
    Value(std::string_view s) : Value(std::string(s)) {}
    Value(const char* s) : Value(std::string(s)) {}
    Value(int v) : type_(DataType::Integer), data_(std::int64_t{v}) {}
    Value(std::int64_t v) : type_(DataType::Int64), data_(v) {}
    Value(double v) : type_(DataType::Float), data_(v) {}
    Value(platform::sys::Currency v) : type_(DataType::Currency), data_(v) {}
    Value(bool v) : type_(DataType::Boolean), data_(v) {}

    static Value Null() { return {}; }
    static Value Date(platform::sys::TDateTime d);
    static Value Time(platform::sys::TDateTime t);
    static Value DateTime(platform::sys::TDateTime dt);
    static Value Blob(std::string bytes);

    bool IsNull() const { return std::holds_alternative<std::monostate>(data_); }
    DataType Type() const { return type_; }

    std::string AsString() const;
    std::int32_t AsInteger() const;
    std::int64_t AsInt64() const;
    double AsFloat() const;
    platform::sys::Currency AsCurrency() const;
    platform::sys::TDateTime AsDateTime() const;
    bool AsBoolean() const;
    // The value in another kind (NULL stays NULL); throws when text does not parse.
    Value Convert(DataType target) const;

    // Same kind and value; NULL equals NULL (for locate and tests).
    friend bool operator==(const Value& a, const Value& b);
    // Order for sorting: NULL first, then by value of the left side's kind.
    static int Compare(const Value& a, const Value& b, bool caseInsensitive = false);

private:
    using Data = std::variant<std::monostate, std::string, std::int64_t, double,
                              platform::sys::Currency, bool>;
    Value(DataType t, Data d) : type_(t), data_(std::move(d)) {}
    DataType type_ = DataType::String;
    Data data_;
};

// The kind name used in messages ("String", "Currency", ...).
const char* DataTypeName(DataType t);

}  // namespace platform::db
