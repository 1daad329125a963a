#pragma once
// The customer sheet without windows: the late interest of an open debt, the
// pending total with the average and worst delay, the situation word, the
// status of a paid instalment, and the reads of the sheet (customer, debts,
// cheque balances, purchases, their instalments and items, the loose
// receivables, the cheques) and of the FICHA_CV list. Every read asks "C" of
// the sheet's menu item; every value is bound.
#include <platform/db/database.h>
#include <platform/db/memdataset.h>
#include <platform/db/query.h>
#include <platform/sys/currency.h>
#include <platform/sys/datetime.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace backoffice::sales {

using platform::sys::Currency;
using platform::sys::TDateTime;

inline constexpr const char* kAcessoFichaCliente = "C226";
inline constexpr const char* kAcessoConsFicha = "B005";  // the settings window that opens TFrmConsFicha

// Simple late interest, a month counted as 30 days: base × (rate ÷ 30) ×
// days ÷ 100 once the delay passes the grace days, else 0. `taxaMensal` in
// percent per month. The customer sheet and the customer statement share it.
double JurosDeAtraso(double base, double taxaMensal, double dias, int diasCarencia);

// One row of SP_SALDO_CREDITO_CLIENTE.
struct DebitoFicha {
    Currency valorBruto;
    double taxaJuros = 0;   // percent per month
    double diasAtraso = 0;  // 0 when not yet due
    int diasCarencia = 0;
};
// TOTAL of a debt: the gross amount, plus its interest when late beyond the
// grace days, to four decimals.
Currency TotalDoDebito(const DebitoFicha& d);

struct PendenciasFicha {
    Currency total;          // "Pendências:"
    int atrasoMedio = 0;     // "Atraso Médio:": positive delays ÷ rows, whole part
    double maiorAtraso = 0;  // the worst delay
    int linhas = 0;
};
PendenciasFicha SomaPendencias(const std::vector<DebitoFicha>& debitos);

// The situation after "OK": "BLOQUEADO" stays; else, the last that applies
// winning, "PENDENTE" (a pending total), "ATRASADO" (a delay), "NEGATIVADO"
// (a delay above DIAS_NEGATIVACAO); none of them keeps `atual`.
std::string SituacaoFicha(const std::string& atual, const PendenciasFicha& p, int diasNegativacao);
bool SituacaoEmVermelho(const std::string& situacao);  // "BLOQUEADO", "NEGATIVADO"

// STATUS of a receivable: "" while unpaid; paid late "Pg. c/atraso de 2 dias",
// early "Pg. adiantado -1 dias", on the day "Pago no vencimento".
std::string StatusParcelaFicha(std::optional<TDateTime> pagamento, TDateTime vencimento);

struct ClienteFicha {
    std::string nome;
    Currency limite, renda;
    bool bloqueado = false;
    std::optional<TDateTime> cadastro, consultaSpc;
};

struct SemPermissaoFicha : std::runtime_error {
    SemPermissaoFicha();
};

class FichaClienteService {
public:
    // `codUsu`: whose companies "Todas as Empresas" reads.
    FichaClienteService(platform::db::Database& db, int codEmp, int codUsu = 0)
        : db_(db), codEmp_(codEmp), codUsu_(codUsu) {}

    int DiasNegativacao();
    std::optional<ClienteFicha> LeCliente(int codCli);
    std::vector<DebitoFicha> Debitos(int codCli);
    // Cheques of the customer; only the signed-in company's unless `todas`.
    int QuantidadeCheques(int codCli, bool todas);
    // SP_SALDO_CHEQUE_CLIENTE: `tipo` 1 to deposit, 2 returned; every company,
    // as the debts: the credit limit is the customer's, one for all companies.
    Currency SaldoCheques(int codCli, int tipo);
    // The valid purchases by DATA_VEN with NOME_TPV, in the caller's query
    // (its own transaction); the company's unless `todas`.
    void AbreCompras(platform::db::Query& q, int codCli, bool todas);
    // Detail lists into `ds`, each read in a short transaction of its own:
    // the instalments of a sale and the loose receivables (with STATUS), the
    // items of a sale (with TOTAL), all of the user's companies, and the
    // cheques with the bank's name.
    void AbrePrestacoes(platform::db::MemDataSet& ds, int codVen);
    void AbreAvulsas(platform::db::MemDataSet& ds, int codCli);
    void AbreItens(platform::db::MemDataSet& ds, int codVen);
    void AbreCheques(platform::db::MemDataSet& ds, int codCli, bool todas);
    // TFrmConsFicha: the fifteen latest FICHA_CV rows, newest first ("C" of B005).
    void AbreFichasCV(platform::db::MemDataSet& ds);

private:
    platform::db::Database& db_;
    int codEmp_, codUsu_;
};

}  // namespace backoffice::sales
