#pragma once
// Layouts of the label queue that need no window: the 107 x 37 mm matrix
// label and the page plan of the strip of five 27 x 15 mm labels, plus the
// label table built from the queue.
#include <string>
#include <vector>

#include "backoffice/products/labels/clothing_labels.h"
#include "common/matrix_printer.h"

namespace backoffice::products::labels {

// One row of the queue query.
struct QueueRow {
    int COD_ETQ = 0;
    int COD_PRO = 0;
    int QUANT_ETQ = 0;
    std::string DESCRICAO;
    Currency VALOR_PRO, PROMOCAO_PRO, PRECO_PRAZO_PRO, VALOR_ATACADO;
    std::string REFERENCIA_PRO, COR, TAMANHO;
    std::string UNIDADE_SAIDA;  // may be empty: the product has no output unit
    std::string DESCRICAO1;     // stock sector; may be empty
};

// QUANT_ETQ records per row; colour, size and reference only for clothing.
std::vector<LabelRecord> LabelTable(const std::vector<QueueRow>& rows, bool roupas);

// One label per row at line counter 0, 9, 18 ...
void PrintMatrix107x37(common::TMatrixPrinter& printer, const std::string& port, const std::vector<QueueRow>& rows);

// A text of the strip layout: pages of 4 lines by 117 columns.
struct StripText {
    int line = 0;    // 1 to 3
    int column = 0;  // from 1
    std::string text;
    bool bold = false;
    bool condensed = false;  // 17 characters per inch
};
using StripPage = std::vector<StripText>;

// Five labels across (column 24 * k + 1); sub-layouts 1 to 3, any other
// value keeps the positions and prints nothing.
std::vector<StripPage> Strip27x15(const std::vector<QueueRow>& rows, const std::string& empresa, int modelo);

}  // namespace backoffice::products::labels
