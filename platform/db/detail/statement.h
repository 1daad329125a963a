#pragma once
// A prepared statement with its message buffers and fetched rows.

#include "fb.h"

#include <platform/db/value.h>

#include <cstdint>
#include <string>
#include <vector>

namespace platform::db::detail {

struct Column {
    std::string name;
    unsigned type = 0;      // SQL_* without the nullable bit
    int scale = 0;
    unsigned length = 0;
    int subType = 0;
    unsigned charSet = 0;
    unsigned offset = 0;
    unsigned nullOffset = 0;
};

struct Statement {
    ~Statement();

    Firebird::IStatement* stmt = nullptr;
    Firebird::IMessageMetadata* in = nullptr;
    Firebird::IMessageMetadata* out = nullptr;
    Firebird::IResultSet* cursor = nullptr;
    unsigned type = 0;       // isc_info_sql_stmt_*
    std::vector<Column> inputs;
    std::vector<Column> outputs;
    std::vector<unsigned char> inBuf;
    unsigned rowLength = 0;
    std::vector<unsigned char> rows;  // fetched rows, rowLength bytes each
    std::size_t rowCount = 0;
    std::size_t current = 0;

    const unsigned char* Row() const { return rows.data() + current * rowLength; }
    void CloseCursor();
};

std::vector<Column> Describe(Firebird::IMessageMetadata* meta);
// The value of column c in row (NULL when its indicator is set). Blob text
// is read through the attachment and transaction.
Value Decode(const Column& c, const unsigned char* row, Firebird::IAttachment* att,
             Firebird::ITransaction* tra);
// Writes v into the input message as column c wants it.
void Encode(const Column& c, const Value& v, const std::string& paramName, unsigned char* buf,
            Firebird::IAttachment* att, Firebird::ITransaction* tra);
DataType FieldTypeOf(const Column& c);

}  // namespace platform::db::detail
