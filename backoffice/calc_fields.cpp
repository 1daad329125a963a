#include "backoffice/calc_fields.h"

#include <platform/util/text.h>

namespace backoffice {

namespace {
std::string T(std::string_view s) { return platform::util::Trim(s); }
}  // namespace

std::string CalcNegativado(std::string_view b) { return T(b) == "S" ? "*" : ""; }
std::string CalcPisCofins(std::string_view i) { return T(i) == "S" ? "ISENTO" : "NORMAL"; }
std::string CalcTabela(std::string_view t) { return T(t) == "N" ? "NORMAL" : "A PRAZO"; }

std::string CalcIcmsServico(std::string_view s) {
    const std::string v = T(s);
    if (v == "I") return "ICMS";
    if (v == "S") return "SERVIÇO";
    if (v == "N") return "NÃO FISCAL";
    return "";
}

std::string CalcReceitaDespesa(std::string_view r) { return T(r) == "D" ? "DESPESA" : "RECEITA"; }

std::string CalcTipoCartao(std::string_view t) {
    const std::string v = T(t);
    if (v == "C") return "CRÉDITO";
    if (v == "D") return "DÉBITO";
    if (v == "A") return "CRÉDITO/DÉBITO";
    return "";
}

platform::sys::Currency CalcTotalItem(platform::sys::Currency quant, platform::sys::Currency unit) {
    // The currency product rounds to four places with ties to even.
    return quant * unit;
}

}  // namespace backoffice
