#pragma once
// A value as the report engine sees it: what a field, a variable or an
// expression yields. Dates are Delphi-style day numbers (days since
// 1899-12-30, time as the fraction), the same as the database layer's TDateTime.
#include <string>

namespace platform::report {

class Value {
public:
    enum class Kind { Null, String, Number, Date };

    Value() = default;
    Value(const char* s) : kind_(Kind::String), text_(s) {}
    Value(std::string s) : kind_(Kind::String), text_(std::move(s)) {}
    Value(double n) : kind_(Kind::Number), number_(n) {}
    Value(int n) : kind_(Kind::Number), number_(n) {}
    Value(long long n) : kind_(Kind::Number), number_(static_cast<double>(n)) {}
    static Value date(double dayNumber);

    Kind kind() const { return kind_; }
    bool isNull() const { return kind_ == Kind::Null; }
    bool isNumber() const { return kind_ == Kind::Number; }
    bool isDate() const { return kind_ == Kind::Date; }
    bool isString() const { return kind_ == Kind::String; }

    // Numbers and dates as numbers; a string that reads as a number gives it,
    // anything else 0.
    double toNumber() const;
    // Text with no display format: numbers as the Brazilian locale writes them
    // (12, 2,5), dates as dd/mm/yyyy (with hh:nn:ss when there is a time).
    std::string toText() const;
    const std::string& rawText() const { return text_; }

    bool operator==(const Value& other) const;

private:
    Kind kind_ = Kind::Null;
    std::string text_;
    double number_ = 0;
};

struct CivilDateTime {
    int year = 1899, month = 12, day = 30;
    int hour = 0, minute = 0, second = 0, millisecond = 0;
};

CivilDateTime toCivil(double dayNumber);

namespace detail {
// Reads the number at the start of text ("." decimals, whatever the C
// locale says): leading blanks and a "+" are skipped. used gets how many
// characters were read, 0 when there is no number.
double readNumber(const std::string& text, size_t& used);
}
double fromCivil(const CivilDateTime& c);

}  // namespace platform::report
