#include "boleto/calcdigito.h"

namespace boleto {

void TOrviCalcDigito::CalculoPadrao() {
    MultiplicadorInicial = 2;
    MultiplicadorFinal = 9;
    MultiplicadorAtual = 0;
    FormulaDigito = frModulo11;
}

namespace {

bool Within(int value, int a, int b) {
    return a <= b ? (value >= a && value <= b) : (value <= a && value >= b);
}

}  // namespace

void TOrviCalcDigito::Calcular() {
    const int first = MultiplicadorInicial;
    const int last = MultiplicadorFinal;
    const int step = first <= last ? 1 : -1;
    int weight = (MultiplicadorAtual != 0 && Within(MultiplicadorAtual, first, last)) ? MultiplicadorAtual : first;
    soma_ = 0;
    for (auto it = Documento.rbegin(); it != Documento.rend(); ++it) {
        if (*it < '0' || *it > '9') continue;
        int product = (*it - '0') * weight;
        if (FormulaDigito == frModulo10 && product > 9) product = product / 10 + product % 10;
        soma_ += product;
        weight += step;
        if (!Within(weight, first, last)) weight = first;
    }
    if (FormulaDigito == frModulo10) {
        modulo_ = soma_ % 10;
        digito_ = modulo_ == 0 ? 0 : 10 - modulo_;
    } else {
        modulo_ = soma_ % 11;
        digito_ = modulo_ < 2 ? 0 : 11 - modulo_;
    }
}

}  // namespace boleto
