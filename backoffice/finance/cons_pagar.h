#pragma once
// The payables lookups without windows: the launch lookup's six kinds of
// search (TFrmConsLancPagar, paid ones only for the payment cancellation)
// and the open or paid payables of a period with their total (TFrmConsPagar).
#include "backoffice/finance/mensagens.h"
#include "backoffice/finance/contas_pagar.h"

#include <platform/db/memdataset.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace backoffice::finance {

// The kinds of ComboCons, in its order.
enum class ConsultaLancPagar { Emissao, Vencimento, Codigo, Fornecedor, Pendentes, NumeroDocumento };

struct FiltroConsLancPagar {
    ConsultaLancPagar tipo = ConsultaLancPagar::Emissao;
    TDateTime inicio = 0, fim = 0;
    std::string texto;  // the code or the document number, as typed
    int codFor = 0;
    bool todasEmpresas = true;
    bool soPagas = false;  // the payment cancellation (Tag 1)
};

struct FiltroConsPagar {
    bool pagas = false;  // "Pagas" by payment date, else "A Pagar" by due date
    TDateTime inicio = 0, fim = 0;
    int codFor = 0;      // 0: every supplier
    bool todasEmpresas = true, soPendentes = false;
};

// "A Pagar" adds the amounts due, "Pagas" the amounts paid.
Currency TotalConsPagar(const std::vector<ContaPagar>& contas, bool pagas);

class ConsultaPagarService {
public:
    // `codUsu`: whose companies "Todas as Empresas" reads.
    ConsultaPagarService(platform::db::Database& db, int codEmp, int codUsu = 0)
        : db_(db), codEmp_(codEmp), codUsu_(codUsu) {}
    // An inverted period (whatever the kind), an empty code or document
    // number throw ErroFinanceiro with the form's text. "DUPLICATAS
    // PENDENTES" lists every company's of the user.
    std::vector<ContaPagar> Lancamentos(const FiltroConsLancPagar& f);
    std::vector<ContaPagar> Contas(const FiltroConsPagar& f);
    // The same lists read as a grid wants them (same checks, thrown here):
    // each row read goes to `cada` with the dataset row it writes.
    using CadaConta = std::function<void(ContaPagar, std::vector<platform::db::Value>& row)>;
    // A window's statement kept from one search to the next (prepared once),
    // and what ends the window's read of its previous search, run once this
    // search's checks passed. With `empresas` (a kept statement in the list's
    // transaction) "Todas as Empresas" reads the user's companies once per
    // search and binds them by value, not one subquery on each row.
    // With `classe` and `centro` (kept statements too) the rows are read without
    // the classification's and cost centre's joins, their names looked up
    // once per key in the search.
    struct ListaMantida {
        platform::db::Query& q;
        std::function<void()> encerraAnterior;
        platform::db::Query* empresas = nullptr;
        platform::db::Query* classe = nullptr;
        platform::db::Query* centro = nullptr;
    };
    std::unique_ptr<platform::db::QuerySource> LancamentosAoLer(const FiltroConsLancPagar& f, CadaConta cada,
                                                                const ListaMantida* mantida = nullptr);
    std::unique_ptr<platform::db::QuerySource> ContasAoLer(const FiltroConsPagar& f, CadaConta cada,
                                                           const ListaMantida* mantida = nullptr);
    // TotalConsPagar of Contas(f), added up by the engine (the same exact sum).
    Currency TotalContas(const FiltroConsPagar& f);

private:
    // `empresas`: the user's companies read for "Todas as Empresas" (else
    // matched by a subquery).
    // `semNomes`: without the classification's and cost centre's joins.
    std::pair<std::string, platform::db::Binds> SqlLancamentos(const FiltroConsLancPagar& f,
                                                               const std::vector<int>* empresas = nullptr,
                                                               bool semNomes = false) const;
    // The list's statement, or with `soma` the sum of that column over the same rows.
    std::pair<std::string, platform::db::Binds> SqlContas(const FiltroConsPagar& f, const char* soma = nullptr,
                                                          const std::vector<int>* empresas = nullptr,
                                                          bool semNomes = false) const;
    void Empresas(std::string& sql, platform::db::Binds& b, bool todas, const std::vector<int>* empresas) const;
    platform::db::Database& db_;
    int codEmp_, codUsu_;
};

}  // namespace backoffice::finance
