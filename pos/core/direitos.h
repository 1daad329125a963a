#pragma once
// The point of sale's side of the rights: the codes of its functions
// (common/funcoes_pdv.h, seeded by db/seed/0088) asked for the signed-in
// user. The dialogs that are steps of a function (the quantity, the scale, a
// lookup for a choice, the consumer of the coupon) have none: their
// function's right was asked to reach them.
#include <common/funcoes_pdv.h>

#include <string_view>

namespace pos {

class ContextoJanelas;

using common::FuncaoPDV;
using common::FuncoesPDV;
namespace direito = common::direito;

// Whether the signed-in user may open the function of a code: "" (a step of
// a function) passes; nobody signed in opens nothing; else his group's grant
// (a super group has all), as the other programs ask it.
bool PodeAbrirNoPDV(ContextoJanelas& dm, std::string_view codigo);

}  // namespace pos
