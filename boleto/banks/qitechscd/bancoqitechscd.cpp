/*
 * Reuses Bradesco's layout and changes two texts: the payment place, and the rejection reasons,
 * which are fetched from Bradesco and then renamed.
 */
#include "boleto/banks/qitechscd/bancoqitechscd.h"

#include <cctype>

namespace boleto {

namespace {

// Every occurrence of `de` (ASCII letters compared without case) replaced.
std::string SubstituirSemCaixa(const std::string& s, const std::string& de, const std::string& para) {
    auto baixa = [](std::string x) {
        for (char& ch : x) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        return x;
    };
    const std::string busca = baixa(de);
    std::string fonte = baixa(s), out = s;
    // The lower-case copy gets the same replacements as the result, so positions found in one are
    // valid in the other. The search resumes after the inserted text.
    for (std::size_t at = fonte.find(busca); at != std::string::npos; at = fonte.find(busca, at + para.size())) {
        out.replace(at, de.size(), para);
        fonte.replace(at, de.size(), para);
    }
    return out;
}

}  // namespace

TOrviBancoQITechSCD::TOrviBancoQITechSCD(TOrviBanco& owner) : TOrviBancoBradesco(owner) {}

std::string TOrviBancoQITechSCD::GetLocalPagamento() { return "Pagável preferencialmente na QI SCD"; }

std::string TOrviBancoQITechSCD::CodMotivoRejeicaoToDescricao(TOrviTipoOcorrencia tipo, const std::string& codigo) {
    const std::string texto = TOrviBancoBradesco::CodMotivoRejeicaoToDescricao(tipo, codigo);
    // The longer phrase goes first; otherwise "Bradesco Expresso" would end as "QI Tech Expresso".
    return SubstituirSemCaixa(SubstituirSemCaixa(texto, "Bradesco Expresso", "QI Tech"), "Bradesco", "QI Tech");
}

}  // namespace boleto
