#include "detail/statement.h"

#include <platform/db/dberror.h>

#include <ibase.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace platform::db::detail {

using namespace Firebird;
using platform::sys::Currency;

namespace {

constexpr unsigned kOctets = 1;  // character set id of OCTETS

constexpr std::int64_t kPow10[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000,
                                   100000000, 1000000000, 10000000000LL, 100000000000LL,
                                   1000000000000LL, 10000000000000LL, 100000000000000LL,
                                   1000000000000000LL, 10000000000000000LL,
                                   100000000000000000LL, 1000000000000000000LL};

template <class T>
T Load(const unsigned char* p) {
    T v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

template <class T>
void Store(unsigned char* p, T v) { std::memcpy(p, &v, sizeof v); }


std::int64_t LoadInteger(const Column& c, const unsigned char* p) {
    if (c.type == SQL_SHORT) return Load<std::int16_t>(p);
    if (c.type == SQL_LONG) return Load<std::int32_t>(p);
    return Load<std::int64_t>(p);
}

// Half away from zero, as the engine rounds a value into a smaller scale.
std::int64_t DivRound(std::int64_t v, std::int64_t d) {
    const std::int64_t q = v / d, r = v % d;
    if (2 * (r < 0 ? -r : r) >= d) return q + (v < 0 ? -1 : 1);
    return q;
}

std::string ReadBlob(const unsigned char* idp, IAttachment* att, ITransaction* tra) {
    ISC_QUAD id = Load<ISC_QUAD>(idp);
    std::string out;
    Call([&](ThrowStatusWrapper* s) {
        IBlob* blob = att->openBlob(s, tra, &id, 0, nullptr);
        char buf[32768];
        for (;;) {
            unsigned got = 0;
            const int rc = blob->getSegment(s, sizeof buf, buf, &got);
            if (rc != IStatus::RESULT_OK && rc != IStatus::RESULT_SEGMENT) break;
            out.append(buf, got);
        }
        blob->close(s);
    });
    return out;
}

ISC_QUAD WriteBlob(const std::string& bytes, IAttachment* att, ITransaction* tra) {
    ISC_QUAD id{};
    Call([&](ThrowStatusWrapper* s) {
        IBlob* blob = att->createBlob(s, tra, &id, 0, nullptr);
        for (std::size_t at = 0; at < bytes.size(); at += 32768) {
            const auto n = static_cast<unsigned>(std::min<std::size_t>(32768, bytes.size() - at));
            blob->putSegment(s, n, bytes.data() + at);
        }
        blob->close(s);
    });
    return id;
}

[[noreturn]] void OutOfRange(const std::string& param) {
    throw DbError("Parameter '" + param + "': value out of range", -802, isc_arith_except);
}

// The value as a scaled integer for a column of the given scale.
std::int64_t ScaledInteger(const Column& c, const Value& v, const std::string& param) {
    if (c.scale == 0 && v.Type() != DataType::Float && v.Type() != DataType::Currency)
        return v.AsInt64();
    const int scale = -c.scale;
    if (scale < 0 || scale > 18) OutOfRange(param);
    // Currency keeps four places; text meant for more goes through a double.
    if (v.Type() == DataType::Float || (scale > 4 && v.Type() == DataType::String)) {
        const double d = std::round(v.AsFloat() * static_cast<double>(kPow10[scale]));
        if (!(std::fabs(d) < 9.2e18)) OutOfRange(param);
        return static_cast<std::int64_t>(d);
    }
    const std::int64_t raw = v.AsCurrency().Raw();  // exact from text, integers and currency
    if (scale <= 4) return DivRound(raw, kPow10[4 - scale]);
    const std::int64_t f = kPow10[scale - 4];
    if (raw > std::numeric_limits<std::int64_t>::max() / f || raw < std::numeric_limits<std::int64_t>::min() / f)
        OutOfRange(param);
    return raw * f;
}

void StoreText(const Column& c, const std::string& s, const std::string& param, unsigned char* p) {
    if (s.size() > c.length)
        throw DbError("Parameter '" + param + "': string right truncation (" + std::to_string(s.size()) +
                          " bytes, room for " + std::to_string(c.length) + ")",
                      -802, isc_string_truncation);
    if (c.type == SQL_VARYING) {
        Store<std::uint16_t>(p, static_cast<std::uint16_t>(s.size()));
        std::memcpy(p + 2, s.data(), s.size());
    } else {
        std::memcpy(p, s.data(), s.size());
        std::memset(p + s.size(), ' ', c.length - s.size());
    }
}

}  // namespace

std::vector<Column> Describe(IMessageMetadata* meta) {
    std::vector<Column> cols;
    if (!meta) return cols;
    Call([&](ThrowStatusWrapper* s) {
        const unsigned n = meta->getCount(s);
        for (unsigned i = 0; i < n; ++i) {
            Column c;
            c.name = meta->getAlias(s, i);
            if (c.name.empty()) c.name = meta->getField(s, i);
            c.type = meta->getType(s, i) & ~1u;
            c.scale = meta->getScale(s, i);
            c.length = meta->getLength(s, i);
            c.subType = meta->getSubType(s, i);
            c.charSet = meta->getCharSet(s, i);
            c.offset = meta->getOffset(s, i);
            c.nullOffset = meta->getNullOffset(s, i);
            cols.push_back(std::move(c));
        }
    });
    return cols;
}

DataType FieldTypeOf(const Column& c) {
    switch (c.type) {
        case SQL_TEXT:
        case SQL_VARYING: return DataType::String;
        case SQL_SHORT:
        case SQL_LONG:
            if (c.scale == 0) return DataType::Integer;
            return c.scale >= -4 ? DataType::Currency : DataType::Float;
        case SQL_INT64:
            if (c.scale == 0) return DataType::Int64;
            return c.scale >= -4 ? DataType::Currency : DataType::Float;
        case SQL_FLOAT:
        case SQL_DOUBLE:
        case SQL_D_FLOAT: return DataType::Float;
        case SQL_TYPE_DATE: return DataType::Date;
        case SQL_TYPE_TIME: return DataType::Time;
        case SQL_TIMESTAMP: return DataType::DateTime;
        case SQL_BLOB: return DataType::Blob;
        case SQL_BOOLEAN: return DataType::Boolean;
        default: return DataType::String;
    }
}

double DateTimeAt(const Column& c, const unsigned char* p) {
    switch (c.type) {
        case SQL_TYPE_DATE: return FromFbDate(Load<ISC_DATE>(p));
        case SQL_TYPE_TIME: return FromFbTime(Load<ISC_TIME>(p));
        default: {
            const auto ts = Load<ISC_TIMESTAMP>(p);
            const double date = FromFbDate(ts.timestamp_date);
            const double time = FromFbTime(ts.timestamp_time);
            return date < 0 ? date - time : date + time;
        }
    }
}

Value Decode(const Column& c, const unsigned char* row, IAttachment* att, ITransaction* tra) {
    if (Load<std::int16_t>(row + c.nullOffset)) return Value::Null();
    const unsigned char* p = row + c.offset;
    switch (c.type) {
        case SQL_VARYING:
            return Value(std::string(reinterpret_cast<const char*>(p + 2), Load<std::uint16_t>(p)));
        case SQL_TEXT: {
            std::size_t n = c.length;
            // CHAR columns come padded; octets keep every byte.
            if (c.charSet != kOctets)
                while (n > 0 && p[n - 1] == ' ') --n;
            return Value(std::string(reinterpret_cast<const char*>(p), n));
        }
        case SQL_SHORT:
        case SQL_LONG:
        case SQL_INT64: {
            const std::int64_t v = LoadInteger(c, p);
            if (c.scale == 0) return c.type == SQL_INT64 ? Value(v) : Value(static_cast<int>(v));
            if (c.scale > 0) return Value(v * kPow10[c.scale]);
            if (c.scale >= -4) return Value(Currency::FromRaw(v * kPow10[4 + c.scale]));
            return Value(static_cast<double>(v) / static_cast<double>(kPow10[-c.scale]));
        }
        case SQL_FLOAT: return Value(static_cast<double>(Load<float>(p)));
        case SQL_DOUBLE:
        case SQL_D_FLOAT: return Value(Load<double>(p));
        case SQL_TYPE_DATE: return Value::Date(DateTimeAt(c, p));
        case SQL_TYPE_TIME: return Value::Time(DateTimeAt(c, p));
        case SQL_TIMESTAMP: return Value::DateTime(DateTimeAt(c, p));
        case SQL_BOOLEAN: return Value(*p != 0);
        case SQL_BLOB: return Value::Blob(ReadBlob(p, att, tra));
        default: return Value::Null();
    }
}

void Encode(const Column& c, const Value& v, const std::string& param, unsigned char* buf,
            IAttachment* att, ITransaction* tra) {
    Store<std::int16_t>(buf + c.nullOffset, v.IsNull() ? -1 : 0);
    if (v.IsNull()) return;
    unsigned char* p = buf + c.offset;
    switch (c.type) {
        case SQL_TEXT:
        case SQL_VARYING: StoreText(c, v.AsString(), param, p); break;
        case SQL_SHORT:
        case SQL_LONG:
        case SQL_INT64: {
            const std::int64_t n = ScaledInteger(c, v, param);
            if (c.type == SQL_SHORT) {
                if (n < INT16_MIN || n > INT16_MAX) OutOfRange(param);
                Store<std::int16_t>(p, static_cast<std::int16_t>(n));
            } else if (c.type == SQL_LONG) {
                if (n < INT32_MIN || n > INT32_MAX) OutOfRange(param);
                Store<std::int32_t>(p, static_cast<std::int32_t>(n));
            } else {
                Store<std::int64_t>(p, n);
            }
            break;
        }
        case SQL_FLOAT: Store<float>(p, static_cast<float>(v.AsFloat())); break;
        case SQL_DOUBLE:
        case SQL_D_FLOAT: Store<double>(p, v.AsFloat()); break;
        case SQL_TYPE_DATE: Store<ISC_DATE>(p, ToFbDate(v.AsDateTime())); break;
        case SQL_TYPE_TIME: Store<ISC_TIME>(p, ToFbTime(v.AsDateTime())); break;
        case SQL_TIMESTAMP: {
            const double dt = v.AsDateTime();
            ISC_TIMESTAMP ts{ToFbDate(dt), ToFbTime(dt)};
            Store(p, ts);
            break;
        }
        case SQL_BOOLEAN: *p = v.AsBoolean() ? 1 : 0; break;
        case SQL_BLOB: Store(p, WriteBlob(v.AsString(), att, tra)); break;
        case SQL_NULL: break;  // "? IS NULL": only the indicator counts
        default:
            throw DbError("Parameter '" + param + "': unsupported type " + std::to_string(c.type));
    }
}

}  // namespace platform::db::detail
