#pragma once
// Value kinds of the NF-e model: text (UTF-8 std::string), 32-bit integer,
// real (double), Currency (four decimals), TDateTime (days since 1899-12-30),
// and one-byte enumerations. The model stores what it is given and never
// rounds; the writers format each field.

#include "conversaonfe.h"

#include <fiscal/dfe/collection.h>
#include <platform/sys/currency.h>
#include <platform/sys/datetime.h>

#include <cstdint>
#include <optional>
#include <string>

namespace fiscal::nfe {

using platform::sys::Currency;
using platform::sys::TDateTime;
using dfe::TOrviCollection;
using dfe::TOrviGroup;

// The UTC offset, in minutes, a date-time read from a document carried
// ("-02:00" is -120). Empty for a date-time set by the program: the writer
// then takes the configured offset of the issuer's state.
using TOffsetUTC = std::optional<int>;

}  // namespace fiscal::nfe
