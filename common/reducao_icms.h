#pragma once
// The ICMS base of a purchase line under a base-reduction figure. The entry
// screens read the figure in two ways, so both are kept here, named, until
// the project settles on one meaning:
//  - AliquotaEfetiva: the figure is the rate effectively charged (typed as
//    "BCR(%)"): base = value × figure / rate, ICMS = base × rate / 100,
//    which is value × figure / 100;
//  - PercentualReducao: the figure is the percent taken off the base (the
//    meaning of PERC_BCR in the database): base = value − value × figure /
//    100, ICMS = base × rate / 100.
// In both, a rate not above 0 gives base and ICMS 0, and a figure not above
// 0 leaves the base whole. Arithmetic is fixed point with 4 decimals, ties
// to even.
#include <platform/sys/currency.h>

namespace common::notas {

enum class LeituraReducaoIcms { AliquotaEfetiva, PercentualReducao };

struct IcmsReduzido {
    platform::sys::Currency base;
    platform::sys::Currency valor;
};

// `valorOperacao` is the value the base is taken from (the caller leaves out
// what is not part of it, such as the substitution tax).
IcmsReduzido CalculaIcmsReduzido(LeituraReducaoIcms leitura, platform::sys::Currency valorOperacao,
                                 platform::sys::Currency reducao, platform::sys::Currency aliquota);

}  // namespace common::notas
