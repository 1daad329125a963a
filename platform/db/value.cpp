/*
 * Holds one field or parameter value and converts it between the database's data types. The
 * variant data_ stores the content in one of a few forms, while type_ tells apart types that share
 * a form, such as a float and a date. The As methods switch on the stored form, Convert builds a
 * new value on top of them, and Compare picks a common form for two values. Null reads as empty,
 * zero or false, and content that cannot be converted throws.
 */
#include <platform/db/dataset.h>
#include <platform/db/value.h>
#include <platform/sys/datetime.h>
#include <platform/sys/format.h>
#include <platform/util/text.h>

#include <cmath>
#include <limits>

namespace platform::db {

using platform::sys::Currency;
using platform::sys::TDateTime;

namespace {

bool IsDateKind(DataType t) {
    return t == DataType::Date || t == DataType::Time || t == DataType::DateTime;
}

bool IsText(DataType t) { return t == DataType::String || t == DataType::Blob; }

// The limit lies just under 2^63, about 9.22e18, so llround cannot overflow. NaN and infinities
// are refused as well. Halves round away from zero: 2.5 gives 3 and -2.5 gives -3.
std::int64_t RoundToInt64(double v) {
    if (!std::isfinite(v) || std::fabs(v) >= 9.2e18)
        throw DataSetError("Value out of range: " + platform::sys::FloatToStr(v));
    return std::llround(v);
}

// Needs only operator<, and returns 0 when neither side is less.
template <class T>
int Order(const T& a, const T& b) { return a < b ? -1 : (b < a ? 1 : 0); }

}  // namespace

// Day and time share one number, with whole days before the point and the fraction of a day after
// it. 45000.75 gives 45000 as a Date and 0.75 (18:00) as a Time. For a negative such as -1.25 the
// time is still 0.25, hence the absolute value.
Value Value::Date(TDateTime d) { return Value(DataType::Date, std::trunc(d)); }
Value Value::Time(TDateTime t) { return Value(DataType::Time, std::fabs(t - std::trunc(t))); }
Value Value::DateTime(TDateTime dt) { return Value(DataType::DateTime, dt); }
Value Value::Blob(std::string bytes) { return Value(DataType::Blob, std::move(bytes)); }

std::string Value::AsString() const {
    // The index is the stored form: 0 null, 1 text, 2 a 64-bit integer, 3 a double, 4 Currency,
    // and otherwise a bool. The other switches here rely on the same order, so reordering the
    // variant's alternatives would break them all.
    switch (data_.index()) {
        case 0: return {};
        case 1: return std::get<std::string>(data_);
        case 2: return std::to_string(std::get<std::int64_t>(data_));
        case 3: {
            const double d = std::get<double>(data_);
            // Dates and times are stored as doubles, so without these checks they would print as
            // bare numbers.
            if (type_ == DataType::Date) return platform::sys::DateToStr(d);
            if (type_ == DataType::Time) return platform::sys::TimeToStr(d);
            if (type_ == DataType::DateTime) return platform::sys::DateTimeToStr(d);
            return platform::sys::FloatToStr(d);
        }
        case 4: return std::get<Currency>(data_).ToString();
        default: return std::get<bool>(data_) ? "True" : "False";
    }
}

std::int64_t Value::AsInt64() const {
    switch (data_.index()) {
        case 0: return 0;
        case 1: return platform::sys::StrToInt64(platform::util::Trim(std::get<std::string>(data_)));
        case 2: return std::get<std::int64_t>(data_);
        case 3: return RoundToInt64(std::get<double>(data_));
        // Rounded to whole units before the division, which by itself would cut the decimals off:
        // 12.6 becomes 13.0000, raw 130000, and then 13, not 12.
        case 4: return std::get<Currency>(data_).RoundTo(0).Raw() / Currency::kScale;
        default: return std::get<bool>(data_) ? 1 : 0;
    }
}

std::int32_t Value::AsInteger() const {
    const std::int64_t v = AsInt64();
    // Checked before narrowing, so 3000000000 throws instead of wrapping to a negative number.
    if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max())
        throw DataSetError("Value out of range: " + std::to_string(v));
    return static_cast<std::int32_t>(v);
}

double Value::AsFloat() const {
    switch (data_.index()) {
        case 0: return 0.0;
        case 1: {
            const std::string& s = std::get<std::string>(data_);
            if (IsDateKind(type_)) return platform::sys::StrToDateTime(s);
            return platform::sys::StrToFloat(s);
        }
        case 2: return static_cast<double>(std::get<std::int64_t>(data_));
        case 3: return std::get<double>(data_);
        case 4: return std::get<Currency>(data_).ToDouble();
        default: return std::get<bool>(data_) ? 1.0 : 0.0;
    }
}

Currency Value::AsCurrency() const {
    switch (data_.index()) {
        case 0: return Currency{};
        case 1: return Currency::FromString(std::get<std::string>(data_));
        case 2: return Currency(std::get<std::int64_t>(data_));
        case 3: return Currency::FromDouble(std::get<double>(data_));
        case 4: return std::get<Currency>(data_);
        default: return Currency(std::get<bool>(data_) ? 1 : 0);
    }
}

TDateTime Value::AsDateTime() const {
    // Text is parsed as a date here, because AsFloat would read a plain string as a number. Other
    // forms count as days, so the integer 45000 is midnight of day 45000 and null is 0.
    if (data_.index() == 1) return platform::sys::StrToDateTime(std::get<std::string>(data_));
    return AsFloat();
}

bool Value::AsBoolean() const {
    switch (data_.index()) {
        case 0: return false;
        case 1: {
            const std::string s = platform::util::UpperCase(platform::util::Trim(std::get<std::string>(data_)));
            // Blank text is false, like null, but text outside the two lists below throws. Case
            // and surrounding blanks do not matter.
            if (s.empty()) return false;
            // Flags in this database are "S"/"N"; Delphi also takes T/F and Y/N.
            if (s == "S" || s == "T" || s == "Y" || s == "TRUE" || s == "1") return true;
            if (s == "N" || s == "F" || s == "FALSE" || s == "0") return false;
            throw DataSetError("'" + std::get<std::string>(data_) + "' is not a valid boolean value");
        }
        case 2: return std::get<std::int64_t>(data_) != 0;
        case 3: return std::get<double>(data_) != 0.0;
        case 4: return std::get<Currency>(data_).Raw() != 0;
        default: return std::get<bool>(data_);
    }
}

Value Value::Convert(DataType target) const {
    // A null comes back unchanged, so it keeps its own type instead of taking the target's.
    if (IsNull() || target == type_) return *this;
    switch (target) {
        case DataType::String: return Value(AsString());
        case DataType::Blob: return Blob(AsString());
        case DataType::Integer: return Value(static_cast<int>(AsInteger()));
        case DataType::Int64: return Value(AsInt64());
        case DataType::Float: return Value(AsFloat());
        case DataType::Currency: return Value(AsCurrency());
        case DataType::Date: return Date(AsDateTime());
        case DataType::Time: return Time(AsDateTime());
        case DataType::DateTime: return DateTime(AsDateTime());
        case DataType::Boolean: return Value(AsBoolean());
    }
    // Reached only for a target outside the listed types; the switch has no default.
    return *this;
}

int Value::Compare(const Value& a, const Value& b, bool caseInsensitive) {
    // Null sorts before any value, and two nulls compare as equal.
    if (a.IsNull() || b.IsNull()) return Order(!a.IsNull(), !b.IsNull());
    // One text side is enough to compare both as text: the integer 10 against the text "9" gives
    // -1, since "1" sorts before "9".
    if (IsText(a.type_) || IsText(b.type_)) {
        if (!caseInsensitive) return Order(a.AsString(), b.AsString());
        return Order(platform::util::UpperCase(a.AsString()), platform::util::UpperCase(b.AsString()));
    }
    const bool aExact = a.data_.index() == 2 || a.data_.index() == 4;
    const bool bExact = b.data_.index() == 2 || b.data_.index() == 4;
    // Integers and Currency are compared without going through double, which cannot represent
    // every integer above 2^53. Two integers are compared directly, and a mixed pair meets as
    // Currency.
    if (aExact && bExact) {
        if (a.data_.index() == 2 && b.data_.index() == 2)
            return Order(std::get<std::int64_t>(a.data_), std::get<std::int64_t>(b.data_));
        return Order(a.AsCurrency(), b.AsCurrency());
    }
    if (a.type_ == DataType::Boolean) return Order(a.AsBoolean(), b.AsBoolean());
    return Order(a.AsFloat(), b.AsFloat());
}

bool operator==(const Value& a, const Value& b) {
    // Two nulls are equal here, unlike in SQL, where comparing nulls gives no true result.
    if (a.IsNull() || b.IsNull()) return a.IsNull() && b.IsNull();
    return Value::Compare(a, b) == 0;
}

const char* DataTypeName(DataType t) {
    switch (t) {
        case DataType::String: return "String";
        case DataType::Integer: return "Integer";
        case DataType::Int64: return "Int64";
        case DataType::Float: return "Float";
        case DataType::Currency: return "Currency";
        case DataType::Date: return "Date";
        case DataType::Time: return "Time";
        case DataType::DateTime: return "DateTime";
        case DataType::Blob: return "Blob";
        case DataType::Boolean: return "Boolean";
    }
    // Covers a number cast to DataType that matches none of its listed names.
    return "Unknown";
}

}  // namespace platform::db
