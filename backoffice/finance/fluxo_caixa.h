#pragma once
// The back-office cash book (FLUXO_CAIXA) and its daily opening and closing
// (FLUXO_ABRE_FECHA through ABRE_CAIXA / FECHA_CAIXA), with the day's
// summary SOMA_FLUXOS. Amounts are NUMERIC(18,2); negative ones are refused.
#include "backoffice/finance/mensagens.h"
#include "backoffice/finance/contas_corrente.h"

#include <optional>
#include <string>
#include <vector>

namespace backoffice::finance {

struct Movimento {
    int cod = 0, codCentroCusto = 0;
    std::string motivo, dc, especie, centroCusto;
    TDateTime hora = 0;
    Currency valor;
};

struct NovoMovimento {
    std::string motivo, especie;
    bool credito = false;
    Currency valor;
    int codCentroCusto = 0;  // 0: the typed code named no cost centre
    bool centroDigitado = false;
};

struct SomaFluxos {
    Currency totalC, totalD, valorMovimentos, valorInicial, valorTotal, retirado, totalRestante;
};

struct Abertura {
    Currency colocado, restanteAnterior, total;
};
struct Fechamento {
    Currency retirado, restante;
};

// Whether a day may be opened: today and later, never a past day.
bool PodeAbrirDia(TDateTime dia, TDateTime hoje);

class FluxoCaixaService {
public:
    // `codUsu`: who a deletion released by the supervisor password is logged under.
    FluxoCaixaService(platform::db::Database& db, int codEmp, int codUsu = 0)
        : db_(db), codEmp_(codEmp), codUsu_(codUsu) {}

    std::vector<Movimento> Movimentos(TDateTime dia);  // newest first
    SomaFluxos Soma(TDateTime dia);
    std::vector<std::string> Especies();
    // The right "I" of "M015" first (SemPermissao), as for the opening and closing.
    // "Preencha todos os campos! campo: <caption>" for the first field left
    // empty or a zero value;
    // a negative value is refused; any database failure "Erro ao inserir movimento!".
    void InsereMovimento(const NovoMovimento& m);
    // The right "E" of "M015" (kSemPermisaoFluxo), then the password: false
    // when it does not match ("Senha inválida!" for the form), true deleted.
    bool ExcluiMovimento(int cod, const std::string& senha);

    std::optional<Abertura> AberturaDoDia(TDateTime dia);
    std::optional<Fechamento> FechamentoDoDia(TDateTime dia);
    // Past days refused (kNaoAbreData), negative amounts refused; one transaction.
    void AbreCaixa(TDateTime dia, Currency colocado, TDateTime hoje);
    // Refused once the day has a closing; one transaction.
    void FechaCaixa(TDateTime dia, Currency retirado);

private:
    platform::db::Database& db_;
    int codEmp_;
    int codUsu_;
};

}  // namespace backoffice::finance
