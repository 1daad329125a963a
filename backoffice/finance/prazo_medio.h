#pragma once
// The average sale term (PMV) and the average receipt delay (AMR) of a
// period, without windows. Each run builds its own day-by-day distribution
// in memory, so two stations running at once never mix their amounts (the
// shared work table PRAZO_ATRASO_MEDIO is not written); an empty period or
// one without sales gives 0 rather than a division by zero.
#include "backoffice/finance/mensagens.h"
#include "backoffice/finance/contas_corrente.h"

#include <platform/db/database.h>
#include <platform/db/memdataset.h>
#include <platform/report/model.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace backoffice::finance {

struct FaixaPrazo {
    int dias = 0;
    Currency valor;
    Currency Total() const { return valor * static_cast<std::int64_t>(dias); }
};

// Amounts by number of days; the buckets that add up to more than 0 are
// the ones printed and averaged.
class DistribuicaoPrazo {
public:
    void Acumula(int dias, Currency valor) { faixas_[dias] += valor; }
    void Define(int dias, Currency valor) { faixas_[dias] = valor; }
    std::vector<FaixaPrazo> Faixas() const;

private:
    std::map<int, Currency> faixas_;
};

// Σ(d × V) ÷ Σ V; 0 without amounts.
double PrazoMedioVendas(const std::vector<FaixaPrazo>& faixas);
// Σ(d × P) ÷ the period's sales; 0 without sales.
double AtrasoMedioRecebimento(const std::vector<FaixaPrazo>& faixas, Currency vendas);

// The step the run is at ("Verificando as parcelas" ...), "" at the end.
using StatusPrazo = std::function<void(const std::string&)>;

struct ResultadoAMR {
    std::vector<FaixaPrazo> faixas;
    Currency vendas;
};

class PrazoMedioService {
public:
    // `codUsu`: whose companies "Todas as Empresas" reads.
    PrazoMedioService(platform::db::Database& db, int codEmp, int codUsu = 0)
        : db_(db), codEmp_(codEmp), codUsu_(codUsu) {}
    // "C" of R029 first.
    std::vector<FaixaPrazo> PMV(TDateTime inicio, TDateTime fim, bool todasEmpresas, const StatusPrazo& status = {});
    // "C" of R030 first.
    ResultadoAMR AMR(TDateTime inicio, TDateTime fim, bool todasEmpresas, const StatusPrazo& status = {});

private:
    platform::db::Database& db_;
    int codEmp_, codUsu_;
};

// The report of a distribution: dataset Q (DIAS, VALOR, TOTAL), the title
// and the average ("PMV" or "AMR", "TOTAL_VENDAS") as variables.
void PreencheFaixas(const std::vector<FaixaPrazo>& faixas, platform::db::MemDataSet& q);
platform::report::Report PreparaRelPMV(platform::db::MemDataSet& q, const std::vector<FaixaPrazo>& faixas,
                                       const std::string& empresa, TDateTime inicio, TDateTime fim);
platform::report::Report PreparaRelAMR(platform::db::MemDataSet& q, const ResultadoAMR& r, const std::string& empresa,
                                       TDateTime inicio, TDateTime fim);

}  // namespace backoffice::finance
