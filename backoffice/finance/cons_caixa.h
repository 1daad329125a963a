#pragma once
// The cash-book lookup without windows (TFrmConsLancCaixa): the company's
// movements of a period, by cost centre and motive, and the totals per cost
// centre its printed list groups them under.
#include "backoffice/finance/fluxo_caixa.h"

#include <string>
#include <vector>

namespace backoffice::finance {

struct FiltroConsCaixa {
    TDateTime inicio = 0, fim = 0;
    std::string conta;   // the cost centre's CONTA, digits only; empty: every one
    std::string motivo;  // contained, whatever the case; empty: every motive
};

struct LinhaConsCaixa {
    TDateTime data = 0;
    std::string centroCusto;  // "CONTA - DESCRIÇÃO"; empty for a movement without one
    std::string motivo, dc;
    Currency valor;
};

struct TotalCentroCaixa {
    std::string centroCusto;
    Currency valor;  // |credits - debits|
};

// Per cost centre in the order of its label; a line without one under "".
std::vector<TotalCentroCaixa> TotaisPorCentro(const std::vector<LinhaConsCaixa>& linhas);

class ConsultaCaixaService {
public:
    ConsultaCaixaService(platform::db::Database& db, int codEmp) : db_(db), codEmp_(codEmp) {}
    // Every movement one line, a movement without a cost centre too; by
    // date, cost centre and description.
    std::vector<LinhaConsCaixa> Lancamentos(const FiltroConsCaixa& f);

private:
    platform::db::Database& db_;
    int codEmp_;
};

}  // namespace backoffice::finance
