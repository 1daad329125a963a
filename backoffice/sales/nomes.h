#pragma once
// The short names this folder's sources use for the platform's parts.
#include <platform/sys/currency.h>
#include <platform/util/text.h>

namespace platform::db {}
namespace platform::report {}

namespace backoffice::sales {

namespace db = platform::db;
namespace pdb = platform::db;
namespace sys = platform::sys;
namespace rp = platform::report;
using platform::sys::Currency;
using platform::util::Trim;

}  // namespace backoffice::sales
