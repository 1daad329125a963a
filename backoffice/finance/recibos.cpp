/*
 * Composes the receipts for instalments already received, in two forms: the values for a report
 * page and a text matrix laid out by row and column. Both take the rows from the caller, add up
 * the amounts paid and write instalment numbers through NumeroParcela. The page form chooses its
 * template by how many codes are asked for.
 */
#include "backoffice/finance/recibos.h"

#include <common/amount_words.h>
#include <platform/sys/format.h>

#include <algorithm>

namespace backoffice::finance {

using platform::sys::Currency;

std::string NumeroParcela(int codigo, int sequencia) {
    std::string c = std::to_string(codigo);
    // Pads the code to six digits: 1234 and 2 give "001234/2". Longer codes are kept whole.
    if (c.size() < 6) c.insert(0, 6 - c.size(), '0');
    return c + "/" + std::to_string(sequencia);
}

std::optional<ReciboPagina> MontaReciboPagina(const std::vector<ParcelaRecebida>& recebidas, std::vector<int> codigos,
                                              std::size_t atual) {
    // Must come first: with no rows, `recebidas.size() - 1` below would wrap round to a huge
    // index.
    if (recebidas.empty()) return std::nullopt;
    // No codes means all the received rows. One entry is added per row, repeated codes included,
    // so two rows lead to the template for several instalments.
    if (codigos.empty())
        for (const auto& r : recebidas) codigos.push_back(r.codigo);
    ReciboPagina p;
    Currency total;
    if (codigos.size() == 1) {
        const auto& r = recebidas[std::min(atual, recebidas.size() - 1)];
        p.modelo = "recibo_contas.fr3";
        p.numero = NumeroParcela(r.codigo, r.sequencia);
        total = r.pago;
    } else {
        p.modelo = "recibo_contas_mod2.fr3";
        // Goes through the rows rather than the codes, so a code listed twice does not add its
        // payment twice.
        for (const auto& r : recebidas)
            if (std::find(codigos.begin(), codigos.end(), r.codigo) != codigos.end()) {
                total += r.pago;
                p.numero += NumeroParcela(r.codigo, r.sequencia) + "; ";
            }
        // Takes off the last "; ". The size test covers the case where no row matched and the text
        // is empty.
        if (p.numero.size() >= 2) p.numero.resize(p.numero.size() - 2);
    }
    p.valor = platform::sys::FormatCurr("0.00", total);
    // The words are made from the formatted figure, so the two agree on the page.
    p.valorExtenso = common::Extenso(p.valor);
    return p;
}

common::TMatriz MontaReciboMatriz(const ReciboMatriz& r) {
    common::TMatriz m(r.bobina ? 55 : 80, r.bobina ? 17 : 10);
    const char* kNumero = "#,##0.00";
    auto dinheiro = [](Currency c) { return platform::sys::FormatCurr(",#0.00", c); };
    auto data = [](platform::sys::TDateTime d) { return platform::sys::FormatDateTime("dd/mm/yyyy", d); };
    Currency total;
    // Added up before printing because the total already appears in the opening text, above the
    // rows.
    for (const auto& p : r.recebidas) total += p.pago;
    m.Imp(1, 1, "======================== RECIBO =======================");
    m.Imp(2, 1, "Data Recebimento: " + data(r.data));
    m.Imp(3, 1, "Recebi(emos) de " + r.cliente);
    m.Imp(4, 1, "a importancia de R$ " + dinheiro(total) + " Ref. o pagamento da(s)");
    m.Imp(5, 1, "parcela(s) abaixo:");
    m.Imp(6, 1, std::string(55, '='));
    m.Imp(7, 1, "Parcela       Vencto.        Valor    Juros       Total ");
    m.Imp(8, 1, std::string(55, '-'));
    int l = 9;
    for (const auto& p : r.recebidas) {
        m.Imp(l, 1, NumeroParcela(p.codigo, p.sequencia));
        m.Imp(l, 14, data(p.vencto));
        m.ImpVal(l, 27, kNumero, p.valor.ToDouble());
        m.ImpVal(l, 36, kNumero, p.acrescimoRecebido.ToDouble());
        // `l` moves on only with the last column, keeping the five values of an instalment on one
        // line.
        m.ImpVal(l++, 48, kNumero, p.pago.ToDouble());
    }
    m.Imp(l++, 1, std::string(55, '-'));
    m.Imp(l, 1, "                         Total Pagamento:");
    m.ImpVal(l, 48, kNumero, total.ToDouble());
    if (!r.pendentes.empty()) {
        // `l` still points at the total's line, so adding 2 leaves one blank line before the
        // pending block.
        l += 2;
        m.Imp(l++, 1, "----------------- Prestacoes Pendentes ----------------");
        m.Imp(l++, 1, "Parcela           Vencto.                  Valor        ");
        Currency pendente;
        for (const auto& p : r.pendentes) {
            m.Imp(l, 1, NumeroParcela(p.codigo, p.sequencia));
            m.Imp(l, 19, data(p.vencto));
            // Pending rows show the value less returns, with no interest, and the total below adds
            // the same figure.
            m.ImpVal(l++, 41, kNumero, (p.valor - p.devolucao).ToDouble());
            pendente += p.valor - p.devolucao;
        }
        l += 1;
        m.Imp(l, 1, "              Total Pendente:");
        m.ImpVal(l++, 41, kNumero, pendente.ToDouble());
        m.Imp(l, 1, std::string(55, '-'));
    }
    m.Imp(l + r.linhasFinal + 1, 1, " ");
    return m;
}

}  // namespace backoffice::finance
