#pragma once
// The cheque deposit without windows: the cheques due for presentation, the
// step a deposit moves each one (first deposit, second after a return,
// payment after a second return), and the deposit itself with its bank
// postings and its one cash-flow movement in one transaction.
#include "backoffice/finance/mensagens.h"
#include "backoffice/finance/contas_corrente.h"

#include <platform/db/dataset.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace backoffice::finance {

struct FiltroDeposito {
    TDateTime inicio = 0, fim = 0;
    int codCli = 0;  // 0: every customer
    bool todasEmpresas = true, incluirDevolvidos = false;
};

struct ChequeDeposito {
    int codigo = 0, codEmp = 0, codCli = 0, codEmitente = 0, codBanco = 0;
    std::optional<int> codConta;
    Currency valor;
    std::string cliente, emitente, banco, agencia, conta, numero, obs, contaDeposito, destino;
    TDateTime emissao = 0, vencto = 0;
    std::optional<TDateTime> priDep, priDev, segDep, segDev, pagtoDev;
};

// Which date a deposit sets: PRIDEP_CHE, SEGDEP_CHE, PAGTODEV_CHE, or none.
enum class PassoDeposito { PrimeiroDeposito, SegundoDeposito, Pagamento, Nenhum };
PassoDeposito PassoDoDeposito(const std::optional<TDateTime>& priDep, const std::optional<TDateTime>& segDep,
                              const std::optional<TDateTime>& pagtoDev);

// The first n characters of a UTF-8 text, never splitting one.
std::string PrimeirosCaracteres(std::string_view s, std::size_t n);
// "DEPÓSITO CHEQUE DE " + the issuer, cut to the posting's 100 characters.
std::string HistoricoChequeDepositado(const std::string& emitente);
// "DEPÓSITO EFETUADO EM dd/mm/yyyy (ACCOUNT)", cut to the cash flow's 60.
std::string HistoricoFluxoDeposito(TDateTime data, const std::string& nomeConta);
Currency TotalDeposito(const std::vector<ChequeDeposito>& cheques);

// The cheques with their customer, issuer and bank names and the deposit
// account's (alias H for CHEQUE), for a WHERE of the caller's, and one row of it read.
extern const char* const kChequesComNomes;
void LeChequeDeposito(platform::db::DataSet& q, ChequeDeposito& c);

class DepositoService {
public:
    // `codUsu`: whose companies "Todas as Empresas" reads.
    DepositoService(platform::db::Database& db, int codEmp, int codCaixa, int codUsu = 0)
        : db_(db), codEmp_(codEmp), codCaixa_(codCaixa), codUsu_(codUsu) {}

    // An inverted period throws ErroFinanceiro(kDataFinalMenor). By due date, then code.
    std::vector<ChequeDeposito> Lista(const FiltroDeposito& f);
    std::optional<std::string> NomeConta(int codConta);
    std::optional<std::string> NomeCliente(int codCli);
    // "M004" ("C": the function granted) first, SemPermissao.
    // The chosen cheques into the account on the date, with the postings the
    // company's parameters ask for; all in one transaction. kDigiteConta,
    // kSelecioneCheques before writing; any failure (a cheque moved meanwhile
    // included) rolls everything back and throws ErroFinanceiro(kErroDeposito).
    // Returns the deposit's total.
    Currency Deposita(const std::vector<int>& codigos, int codConta, TDateTime data);

private:
    platform::db::Database& db_;
    int codEmp_, codCaixa_, codUsu_;
};

}  // namespace backoffice::finance
