/*
 * Turns queue rows into labels in three forms: flat records, direct matrix printing and a page
 * plan for the strip. Each function repeats a row QUANT_ETQ times in the order given, so a
 * quantity of zero or less yields no label. Only PrintMatrix107x37 touches a printer; the other
 * two return data for the caller to draw.
 */
#include "backoffice/products/labels/queue_layouts.h"

#include "common/text_helpers.h"
#include "platform/sys/format.h"

namespace backoffice::products::labels {

// Without roupas the colour, size and reference keep their defaults. The sale price is VALOR_PRO
// as stored; PROMOCAO_PRO plays no part here, unlike in Strip27x15.
std::vector<LabelRecord> LabelTable(const std::vector<QueueRow>& rows, bool roupas) {
    std::vector<LabelRecord> out;
    for (const auto& r : rows) {
        for (int i = 0; i < r.QUANT_ETQ; ++i) {
            LabelRecord l;
            l.COD_PRO = r.COD_PRO;
            l.NOOME = TClothingLabels::Trecho(r.DESCRICAO, 1, 100);
            l.valorV = r.VALOR_PRO.ToDouble();
            l.valorP = r.PRECO_PRAZO_PRO.ToDouble();
            l.UNIDADE = TClothingLabels::Trecho(r.UNIDADE_SAIDA, 1, 20);
            l.SETOR = TClothingLabels::Trecho(r.DESCRICAO1, 1, 50);
            l.VALOR_ATACADO = r.VALOR_ATACADO;
            if (roupas) {
                l.COR = TClothingLabels::Trecho(r.COR, 1, 20);
                l.TAMANHO = TClothingLabels::Trecho(r.TAMANHO, 1, 20);
                l.REFERENCIA = TClothingLabels::Trecho(r.REFERENCIA_PRO, 1, 20);
            }
            out.push_back(std::move(l));
        }
    }
    return out;
}

void PrintMatrix107x37(common::TMatrixPrinter& printer, const std::string& port, const std::vector<QueueRow>& rows) {
    printer.BeginPrintProcess(port);
    printer.InitializePrinter();
    printer.Normal();
    printer.BoldOn();
    // Counts lines over the whole job and not per row, so a row's first label follows the last one
    // of the row before. Three labels start at 0, 9 and 18, the last text landing on 22.
    int linha = 0;
    for (const auto& r : rows) {
        for (int i = 0; i < r.QUANT_ETQ; ++i) {
            printer.PutIntoPrinter(linha, 2, std::to_string(r.COD_PRO));
            printer.PutIntoPrinter(linha + 2, 2, "R$ " + platform::sys::FormatCurr("#,##0.00", r.VALOR_PRO));
            printer.PutIntoPrinter(linha + 4, 2, r.DESCRICAO);
            linha += 9;
        }
    }
    printer.EndPrintProcess();
}

std::vector<StripPage> Strip27x15(const std::vector<QueueRow>& rows, const std::string& empresa, int modelo) {
    std::vector<StripPage> pages;
    // The position across the strip carries over from row to row, so one page can mix products.
    int k = -1;
    for (const auto& r : rows) {
        // A promotion price counts only when above zero: 8.50 with promotion 4.99 gives 4.99, with
        // 0 it stays 8.50.
        const Currency preco = r.PROMOCAO_PRO > Currency() ? r.PROMOCAO_PRO : r.VALOR_PRO;
        const std::string codigo = common::CompletaEsquerda(std::to_string(r.COD_PRO), "5", "0");
        const std::string descricao = TClothingLabels::Trecho(r.DESCRICAO, 1, 20);
        for (int i = 0; i < r.QUANT_ETQ; ++i) {
            // The first label raises k to 0 and needs the empty test to get a page; the sixth
            // raises it to 5, which wraps to 0 on a new page.
            if (++k > 4 || pages.empty()) {
                if (k > 4) k = 0;
                pages.emplace_back();
            }
            // Gives columns 1, 25, 49, 73 and 97; a 20-character description in the last one ends
            // at 116, inside the 117 columns.
            const int c = 24 * k + 1;
            StripPage& p = pages.back();
            switch (modelo) {
                case 1:
                    p.push_back({1, c, empresa});
                    p.push_back({2, c, "Cod.: "});
                    // A text of its own, since bold applies to a whole text; 6 is the length of
                    // "Cod.: ".
                    p.push_back({2, c + 6, codigo, true});
                    p.push_back({3, c, descricao});
                    break;
                case 2:
                    p.push_back({1, c, empresa});
                    p.push_back({2, c, "Cod.: " + codigo});
                    p.push_back({3, c, "R$ " + platform::sys::FormatCurr("#,##0.00", preco), true, true});
                    break;
                case 3:
                    p.push_back({1, c, empresa});
                    p.push_back({2, c, descricao});
                    p.push_back({3, c, codigo});
                    p.push_back({3, c + 11, platform::sys::FormatCurr(",#0.00", preco)});
                    break;
                default:
                    break;
            }
        }
    }
    return pages;
}

}  // namespace backoffice::products::labels
