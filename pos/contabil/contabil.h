#pragma once
// The accounting hand-over, written once for the point of sale and the NF-e
// program, lives below both (common/contabil.h); the point of sale keeps its
// names.
#include <common/contabil.h>

namespace pos::contabil {
using namespace ::common::contabil;
}  // namespace pos::contabil
