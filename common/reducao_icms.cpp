/*
 * Works out a purchase line's ICMS base and tax under either reading of the figure.
 */
#include "common/reducao_icms.h"

namespace common::notas {

using platform::sys::Currency;

IcmsReduzido CalculaIcmsReduzido(LeituraReducaoIcms leitura, Currency valorOperacao, Currency reducao,
                                 Currency aliquota) {
    const Currency zero;
    const Currency cem(100);
    if (aliquota <= zero) return {};
    Currency base = valorOperacao;
    if (reducao > zero) {
        // Value 1000, figure 12, rate 18: AliquotaEfetiva gives base 666.6667 and ICMS 120,
        // PercentualReducao 880 and 158.40.
        base = leitura == LeituraReducaoIcms::AliquotaEfetiva ? valorOperacao * reducao / aliquota
                                                                : valorOperacao - reducao * valorOperacao / cem;
    }
    return {base, base * aliquota / cem};
}

}  // namespace common::notas
