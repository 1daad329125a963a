#pragma once
// The data-collector files: the price list the collector loads and the
// counts read back into PRODUTOS_COLETADOS; and the field quoting of the
// product exchange file. Files are Windows-1252 with CR LF; numbers use
// fixed Brazilian settings, never the host's.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/db/database.h"
#include "platform/sys/currency.h"

namespace backoffice::products::files {

using platform::sys::Currency;
using Progress = std::function<void(int position, int total)>;

// Bar code (8 to 13 characters once trimmed) in 13, the first 14 characters
// of the receipt text, the price "1.234,50" right-aligned in 9 (a longer
// text whole); empty when the bar code is too short or too long.
std::optional<std::string> CollectorPriceLine(const std::string& codigoBarra, const std::string& descCupom,
                                              Currency valor);

// "bar code,quantity": the bar code as a whole number (leading zeros drop),
// the quantity with "." or "," as its decimal mark.
struct CountLine {
    std::string CodigoBarra;
    Currency Quant;
};
std::optional<CountLine> ParseCountLine(const std::string& line);

// Active products in bar-code order; a product that fails is passed over.
// Returns the number of lines written.
int ExportCollectorPrices(platform::db::Database& db, const std::string& path, const Progress& progress = {});
// Counts of a collector file into PRODUTOS_COLETADOS (cleared first when
// asked); lines with a quantity of 0, an unknown bar code or an error are
// passed over. An empty file throws "arquivo vazio". Returns the rows added.
int ImportCounts(platform::db::Database& db, const std::string& path, bool limpar, const Progress& progress = {});

// Exchange-file fields: a value holding ";" or a quote is written quoted
// (quotes doubled) and read back whole; unquoted lines read as before.
std::string QuoteField(const std::string& value);
std::vector<std::string> SplitFields(const std::string& line);

}  // namespace backoffice::products::files
