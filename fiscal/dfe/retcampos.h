#pragma once
// Field reads of the SEFAZ answer readers: the named child of a group read
// by ObterConteudoTag (an absent child gives the empty value of its type).

#include "xmlbase.h"

#include <platform/sys/currency.h>
#include <platform/sys/datetime.h>
#include <platform/xml/document.h>

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

namespace fiscal::dfe::campos {

using platform::xml::Node;

inline std::string Texto(const Node& g, std::string_view tag) {
  return ObterConteudoTag(g.child(tag), tcStr).ToText();
}
inline std::int64_t Inteiro64(const Node& g, std::string_view tag) {
  std::int64_t n = 0;
  return ObterConteudoTag(g.child(tag), tcInt64).TryToInt64(n) ? n : 0;
}
// A value beyond 32 bits reads 0.
inline int Inteiro(const Node& g, std::string_view tag) {
  std::int64_t n = Inteiro64(g, tag);
  return n > std::numeric_limits<int>::max() ? 0 : static_cast<int>(n);
}
inline double Real(const Node& g, std::string_view tag, TOrviTipoCampo tipo = tcDe2) {
  double d = 0;
  return ObterConteudoTag(g.child(tag), tipo).TryToDouble(d) ? d : 0;
}
inline platform::sys::Currency Moeda(const Node& g, std::string_view tag,
                                     TOrviTipoCampo tipo = tcDe2) {
  return platform::sys::Currency::FromDouble(Real(g, tag, tipo));
}
inline platform::sys::TDateTime Data(const Node& g, std::string_view tag) {
  return Real(g, tag, tcDatHor);
}
// True when the child exists with some text.
inline bool Presente(const Node& g, std::string_view tag) { return !Texto(g, tag).empty(); }

}  // namespace fiscal::dfe::campos
