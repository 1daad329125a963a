/*
 * Turns tax codes stored as text into the writer's enumerations and formats the product code. The
 * ICMS and IPI converters search backwards, asking the writer for the text of one ordinal after
 * another until it equals the trimmed input, so no second table of codes is kept here. PIS and
 * COFINS go straight to the writer's own readers.
 */
#include "backoffice/fiscal/efd_contrib_regras.h"

#include <platform/util/text.h>

namespace backoffice::fiscal {

namespace {

// Ordinals of the ICMS codes this generation accepts: origins 0 to 2 and the CSOSNs.
constexpr int kIcmsOrigens = 33;
constexpr int kPrimeiroCsosn = 100, kUltimoCsosn = 109;
constexpr int kIpiCodigos = 14;

}  // namespace

contrib::TOrviCstIcms ConverteCST(std::string_view cst) {
    const std::string t = platform::util::Trim(cst);
    if (t.empty()) return contrib::TOrviCstIcms::sticmsNenhum;
    auto confere = [&](int o) { return contrib::ContribCstIcmsToStr(static_cast<contrib::TOrviCstIcms>(o)) == t; };
    for (int o = 1; o <= kIcmsOrigens; ++o)
        if (confere(o)) return static_cast<contrib::TOrviCstIcms>(o);
    // Ordinals 34 to 99 are passed over, so a text that matches just one of those gives
    // sticmsNenhum.
    for (int o = kPrimeiroCsosn; o <= kUltimoCsosn; ++o)
        if (confere(o)) return static_cast<contrib::TOrviCstIcms>(o);
    return contrib::TOrviCstIcms::sticmsNenhum;
}

contrib::TOrviCstIpi ConverteIPI(std::string_view cst) {
    const std::string t = platform::util::Trim(cst);
    if (!t.empty())
        for (int o = 0; o < kIpiCodigos; ++o)
            if (contrib::ContribCstIpiToStr(static_cast<contrib::TOrviCstIpi>(o)) == t)
                return static_cast<contrib::TOrviCstIpi>(o);
    return contrib::TOrviCstIpi::stipiVazio;
}

contrib::TOrviCstPis ConverteCSTPIS(std::string_view cst) {
    return contrib::StrToCstPisEFD(platform::util::Trim(cst));
}

contrib::TOrviCstCofins ConverteCSTCOFINS(std::string_view cst) {
    return contrib::StrToCstCofinsEFD(platform::util::Trim(cst));
}

std::string CodItemEfd(int codPro, bool programaNFe) {
    const std::size_t largura = programaNFe ? 6 : 8;
    // For 123 the result is "00000123", or "000123" for the NF-e program; 123456789 comes back
    // whole.
    std::string s = std::to_string(codPro);
    return s.size() >= largura ? s : std::string(largura - s.size(), '0') + s;
}

}  // namespace backoffice::fiscal
