#include "backoffice/calc_fields.h"

#include <platform/util/text.h>

#include <initializer_list>
#include <utility>

namespace backoffice {

namespace {
std::string T(std::string_view s) { return platform::util::Trim(s); }

// The caption of a flag from its table; "" for a flag it does not list.
std::string Legenda(std::string_view flag, std::initializer_list<std::pair<const char*, const char*>> legendas) {
    const std::string v = T(flag);
    for (const auto& [f, legenda] : legendas)
        if (v == f) return legenda;
    return "";
}
}  // namespace

std::string CalcNegativado(std::string_view b) { return T(b) == "S" ? "*" : ""; }
std::string CalcPisCofins(std::string_view i) { return T(i) == "S" ? "ISENTO" : "NORMAL"; }
std::string CalcTabela(std::string_view t) { return T(t) == "N" ? "NORMAL" : "A PRAZO"; }

std::string CalcIcmsServico(std::string_view s) {
    return Legenda(s, {{"I", "ICMS"}, {"S", "SERVIÇO"}, {"N", "NÃO FISCAL"}});
}

std::string CalcReceitaDespesa(std::string_view r) { return T(r) == "D" ? "DESPESA" : "RECEITA"; }

std::string CalcTipoCartao(std::string_view t) {
    return Legenda(t, {{"C", "CRÉDITO"}, {"D", "DÉBITO"}, {"A", "CRÉDITO/DÉBITO"}});
}

platform::sys::Currency CalcTotalItem(platform::sys::Currency quant, platform::sys::Currency unit) {
    // The currency product rounds to four places with ties to even.
    return quant * unit;
}

}  // namespace backoffice
