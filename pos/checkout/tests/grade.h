#pragma once
// The checkout's payment grid in tests.
#include "pos/checkout/fechamento.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

namespace pos::checkout::testing {

// The grid row of a payment form, by its description.
inline std::size_t LinhaDaGrade(const TFechaVenda& fv, const std::string& descricao) {
    for (std::size_t i = 0; i < fv.Grade.size(); ++i)
        if (fv.Grade[i].DESCRICAO == descricao) return i;
    ADD_FAILURE() << descricao << " not in the grid";
    return 0;
}

}  // namespace pos::checkout::testing
