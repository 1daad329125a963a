#pragma once
// The cheque deposit without windows: the cheques due for presentation, the
// step a deposit moves each one (first deposit, second after a return,
// payment after a second return), and the deposit itself with its bank
// postings and its one cash-flow movement in one transaction.
#include "backoffice/finance/contas_corrente.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace backoffice::finance {

inline constexpr const char* kAcessoDeposito = "M004";
inline constexpr const char* kDataFinalMenor = "A data final não pode ser menor que a data inicial";
inline constexpr const char* kDigiteConta = "Digite Número da Conta";
inline constexpr const char* kSelecioneCheques = "Selecione o(s) Cheques";
inline constexpr const char* kErroDeposito = "Erro ao Depositar os Cheques";

struct FiltroDeposito {
    TDateTime inicio = 0, fim = 0;
    int codCli = 0;  // 0: every customer
    bool todasEmpresas = true, incluirDevolvidos = false;
};

struct ChequeDeposito {
    int codigo = 0, codEmp = 0, codCli = 0;
    Currency valor;
    std::string cliente, emitente, banco, agencia, conta, numero, obs;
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

class DepositoService {
public:
    DepositoService(platform::db::Database& db, int codEmp, int codCaixa) : db_(db), codEmp_(codEmp), codCaixa_(codCaixa) {}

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
    int codEmp_, codCaixa_;
};

}  // namespace backoffice::finance
