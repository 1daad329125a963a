#pragma once
// The CST IPI of the published table with whether an item under it carries IPI (IPITrib) or
// not (IPINT): the cases of the tests that take an item through every kind.
#include <utility>

namespace common::testing {

inline constexpr std::pair<const char*, bool> kCstsIpi[] = {
    {"00", true},  {"49", true},  {"50", true},  {"99", true},  {"01", false}, {"02", false}, {"03", false},
    {"04", false}, {"05", false}, {"51", false}, {"52", false}, {"53", false}, {"54", false}, {"55", false}};

}  // namespace common::testing
