#pragma once
// A prepared statement with its message buffers and fetched rows.

#include "fb.h"

#include <platform/db/value.h>

#include <cstdint>
#include <memory>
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
    std::uint64_t attachment = 0;  // serial of the connection it was prepared on
    std::vector<Column> inputs;
    std::vector<Column> outputs;
    std::vector<unsigned char> inBuf;
    unsigned rowLength = 0;
    std::size_t rowCount = 0;
    std::size_t current = 0;

    // Fetched rows live in blocks of 64 KB (one row each when longer), so
    // growing never moves them; the blocks are shared between statements.
    static constexpr std::size_t kRowBlockBytes = 65536;
    static std::size_t RowsPerBlock(unsigned rowLength);
    unsigned char* RowAt(std::size_t i) const {
        return blocks[i / rowsPerBlock].get() + (i % rowsPerBlock) * rowLength;
    }
    const unsigned char* Row() const { return RowAt(current); }
    unsigned char* NewRow();  // room for row rowCount
    void ReleaseRows();       // no rows; the blocks go back for other statements
    void CloseCursor();

    std::vector<std::unique_ptr<unsigned char[]>> blocks;
    std::size_t rowsPerBlock = 1;
};

std::vector<Column> Describe(Firebird::IMessageMetadata* meta);
// The value of column c in row (NULL when its indicator is set). Blob text
// is read through the attachment and transaction.
Value Decode(const Column& c, const unsigned char* row, Firebird::IAttachment* att,
             Firebird::ITransaction* tra);
// The Delphi day number of a DATE, TIME or TIMESTAMP column's bytes at p.
double DateTimeAt(const Column& c, const unsigned char* p);
// Writes v into the input message as column c wants it.
void Encode(const Column& c, const Value& v, const std::string& paramName, unsigned char* buf,
            Firebird::IAttachment* att, Firebird::ITransaction* tra);
DataType FieldTypeOf(const Column& c);

}  // namespace platform::db::detail
