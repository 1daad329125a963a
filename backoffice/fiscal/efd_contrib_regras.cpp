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

std::string ProcessaChave(std::string_view chave) {
    std::string s;
    for (char c : chave)
        if (c >= '0' && c <= '9') s += c;
    return s;
}

contrib::TOrviTipoItem FTIPO_ITEM(std::string_view tipo) {
    const std::string t = platform::util::Trim(tipo);
    static constexpr const char* kCodigos[] = {"00", "01", "02", "03", "04", "05",
                                               "06", "07", "08", "09", "10", "99"};
    for (int o = 0; o < 12; ++o)
        if (t == kCodigos[o]) return static_cast<contrib::TOrviTipoItem>(o);
    return contrib::TOrviTipoItem::tiProdutoAcabado;
}

std::string CodItemEfd(int codPro) {
    std::string s = std::to_string(codPro);
    return s.size() >= 8 ? s : std::string(8 - s.size(), '0') + s;
}

}  // namespace backoffice::fiscal
