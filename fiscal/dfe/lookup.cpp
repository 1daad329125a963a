#include "lookup.h"

#include <platform/util/text.h>

namespace fiscal::dfe::detail {

bool SameTextIgnoringCase(std::string_view a, std::string_view b) {
  bool ascii = true;
  if (a.size() == b.size()) {
    bool equal = true;
    for (std::size_t i = 0; i < a.size() && equal; ++i) {
      unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
      if (x >= 0x80 || y >= 0x80) ascii = false;
      if (x >= 'a' && x <= 'z') x = static_cast<unsigned char>(x - 'a' + 'A');
      if (y >= 'a' && y <= 'z') y = static_cast<unsigned char>(y - 'a' + 'A');
      equal = x == y;
    }
    if (equal) return true;
  } else {
    ascii = false;
  }
  // Accented letters compare through the Portuguese case mapping.
  return !ascii && platform::util::UpperCase(a) == platform::util::UpperCase(b);
}

}  // namespace fiscal::dfe::detail
