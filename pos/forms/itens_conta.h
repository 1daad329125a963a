#pragma once
// The account consults' item rows: the same nine cells under the accounts of
// the table and delivery consults.
#include "pos/mesas/mesas.h"

#include <common/lookup_form.h>
#include <platform/sys/format.h>

#include <optional>
#include <string>
#include <vector>

namespace pos {

// The items of an account, a cancelled one marked "CANCELADO" (and in red
// when `canceladosEmVermelho` asks it).
inline std::vector<common::LinhaConsulta> LinhasDosItens(const std::vector<mesas::ItemConta>& itens,
                                                         bool canceladosEmVermelho) {
    namespace sys = platform::sys;
    std::vector<common::LinhaConsulta> linhas;
    for (const auto& it : itens)
        linhas.push_back({{std::to_string(it.ordem), std::to_string(it.codPro), it.descCupom, std::to_string(it.codVend),
                           it.nomeVend, sys::FormatCurr(",0.00", it.valor), sys::FormatCurr(",0.000", it.quant),
                           it.cancelado ? "CANCELADO" : "", sys::FormatCurr(",0.00", it.Total())},
                          "",
                          canceladosEmVermelho && it.cancelado ? std::optional<platform::ui::TColor>(platform::ui::clRed)
                                                               : std::nullopt});
    return linhas;
}

// What the items not cancelled add up to.
inline platform::sys::Currency TotalValido(const std::vector<mesas::ItemConta>& itens) {
    platform::sys::Currency total;
    for (const auto& it : itens)
        if (!it.cancelado) total += it.Total();
    return total;
}

}  // namespace pos
