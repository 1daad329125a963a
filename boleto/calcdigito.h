#pragma once
// Check-digit calculator (modulo 10 and modulo 11) shared by the bank layouts.
// Weights go from the rightmost digit leftwards, starting at MultiplicadorAtual
// when it lies within [first, last] and at MultiplicadorInicial otherwise; each
// step moves towards MultiplicadorFinal and wraps back to the first weight.
#include <string>

namespace boleto {

enum TOrviCalcDigFormula {
    frModulo10,   // products above 9 count as the sum of their digits; 10 - r, 0 when r = 0
    frModulo11,   // 11 - r when r > 1, else 0
    frModulo11R2  // 11 - r, 0 when r < 2
};

class TOrviCalcDigito {
public:
    std::string Documento;
    int MultiplicadorInicial = 2;
    int MultiplicadorFinal = 9;
    int MultiplicadorAtual = 0;
    TOrviCalcDigFormula FormulaDigito = frModulo11;

    // Weights 2 to 9, no starting weight, modulo 11.
    void CalculoPadrao();
    // Weighs the digits of Documento (other characters are skipped).
    void Calcular();

    int SomaDigitos() const { return soma_; }
    int ModuloFinal() const { return modulo_; }
    int DigitoFinal() const { return digito_; }

private:
    int soma_ = 0;
    int modulo_ = 0;
    int digito_ = 0;
};

}  // namespace boleto
