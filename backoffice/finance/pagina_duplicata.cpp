/*
 * Puts one duplicate on the matrix page at fixed lines and columns, formatting dates, amounts and
 * the padded number on the way and splitting the amount in words over two lines.
 */
#include "backoffice/finance/pagina_duplicata.h"

#include <common/amount_words.h>
#include <platform/sys/format.h>
#include <platform/util/text.h>

namespace backoffice::finance {

namespace {

std::string Data(platform::sys::TDateTime d) { return platform::sys::FormatDateTime("dd/mm/yyyy", d); }

// Pads on the left only: with n = 6, "42" becomes "000042", while a longer text passes uncut.
std::string Zeros(std::string s, std::size_t n) {
    if (s.size() < n) s.insert(0, n - s.size(), '0');
    return s;
}

}  // namespace

std::pair<std::string, std::string> QuebraExtenso(const std::string& texto, std::size_t largura) {
    if (texto.size() <= largura) return {texto, ""};
    // The blank stays at the end of the first part: "CEM MIL REAIS" with largura 9 gives "CEM MIL
    // " and "REAIS". The second part is not broken again, however long.
    const auto branco = texto.rfind(' ', largura - 1);
    if (branco == std::string::npos) return {texto.substr(0, largura), texto.substr(largura)};
    return {texto.substr(0, branco + 1), texto.substr(branco + 1)};
}

void ImprimeDuplicata(common::TMatriz& m, const PaginaDuplicata& p) {
    m.Imp(8, 71, Data(p.emissao));
    m.ImpVal(13, 25, "#,###,##0.00", p.valorTopo.ToDouble());
    m.Imp(13, 45, p.referencia);
    m.ImpVal(13, 68, "#,###,##0.00", p.valor.ToDouble());
    m.Imp(13, 87, Zeros(std::to_string(p.numero), 6));
    m.Imp(13, 100, Data(p.vencto));
    m.Imp(18, 36, std::to_string(p.codCli) + "-" + p.nome);
    m.Imp(20, 36, p.endereco + " - " + p.bairro);
    m.Imp(21, 36, p.cidade);
    m.Imp(21, 83, p.cep);
    m.Imp(21, 108, p.uf);
    m.Imp(22, 36, p.cidade);
    m.Imp(24, 36, p.cnpj);
    if (platform::util::Trim(p.fj) == "J") m.Imp(24, 83, p.ie);
    const auto [l26, l27] = QuebraExtenso(common::ExtensoMaiusculo(p.valor.ToDouble()));
    m.Imp(26, 32, l26);
    if (!l27.empty()) m.Imp(27, 32, l27);
}

}  // namespace backoffice::finance
