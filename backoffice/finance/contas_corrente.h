#pragma once
// Bank accounts and their postings: the sign and reconciliation rules, the
// statement's balances and running balance as plain functions, and
// ContasCorrenteService over LANCAMENTOS_CONTAS_CORRENTE with its
// apportionment (LANCAMENTOS_CENTRO_CUSTO), the statement, the balances and
// the open own cheques. Rights are asked here ("M016" for postings).
#include "backoffice/finance/mensagens.h"
#include <platform/db/database.h>
#include <platform/db/lookup.h>
#include <platform/db/query.h>
#include <platform/sys/currency.h>
#include <platform/sys/datetime.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace backoffice::finance {

using platform::sys::Currency;
using platform::sys::TDateTime;

inline constexpr int kDebito = 0, kCredito = 1;
inline constexpr int kConciliado = 0, kPendente = 1;

// A refusal or failure with the text the form shows.
class ErroFinanceiro : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
// A right refused: the form shows the "Aviso" box (common::MostraSemPermissao).
class SemPermissao : public ErroFinanceiro {
public:
    SemPermissao();
};
// Asks the right; refused throws SemPermissao.
void ExigeAcesso(const char* codigo, const char* tipo);

// Issue date = due date: reconciled at once (0); any other due date pending (1).
int ConciliadoPelasDatas(TDateTime emissao, TDateTime vencimento);
// The amount for a credit, minus the amount for a debit.
Currency ValorComSinal(int dc, Currency valor);
// "DÉBITO" for 0, "CRÉDITO" for 1.
std::string TextoDC(int dc);
// "1.234,56", "-50,00": thousands separators and two decimals.
std::string FormataValor(Currency v);

struct LinhaExtrato {
    int codLan = 0, codConta = 0, dc = kDebito, conciliado = kPendente, codDoc = 0, codEmp = 0;
    TDateTime emissao = 0, vencimento = 0;
    std::string numCheque, historico, documento, tipoDocumento, nomeConta;
    Currency valor;
};

// The posting lookup's search: kind 0 "CÓDIGO", 1 "CONTA CORRENTE" (issue
// date in the period), 2 "DATA EMISSÃO", 3 "DATA VENCIMENTO", 4
// "NUM.DOCUMENTO", 5 "NUM.CHEQUE".
struct FiltroLancamentosCC {
    int tipo = 0, codigo = 0, codConta = 0;
    TDateTime inicio = 0, fim = 0;
    std::string texto;
    bool todasEmpresas = false;
};

// What comes before the statement's period.
struct Anteriores {
    Currency creditos, debitos, creditosConciliados, debitosConciliados;
};

struct SaldosExtrato {
    Currency saldoAnterior, saldoAnteriorConciliado, creditos, debitos, saldoAtual, saldoAtualConciliado;
};
// The statement's figures; without the reconciliation mode both reconciled
// balances stay 0.
SaldosExtrato CalculaExtrato(const Anteriores& a, const std::vector<LinhaExtrato>& linhas, bool modoConciliacao);
// The running balance after each line, starting at the opening balance.
std::vector<Currency> SaldoCorrido(Currency inicial, const std::vector<LinhaExtrato>& linhas);

struct Lancamento {
    int codLan = 0;  // 0: a new posting
    int codConta = 0, dc = kDebito, codDoc = 0;
    TDateTime emissao = 0, vencimento = 0;
    std::string numCheque, historico, documento;
    Currency valor;
};

struct Rateio {
    int codCentroCusto = 0;
    std::string conta, descricao;
    Currency valor;
};

struct SaldoConta {
    int codConta = 0;
    std::string nome;
    Currency saldoConciliado, saldo;
};

class ContasCorrenteService {
public:
    // `codUsu`: whose companies "Todas as Empresas" reads.
    ContasCorrenteService(platform::db::Database& db, int codEmp, int codUsu = 0)
        : db_(db), codEmp_(codEmp), codUsu_(codUsu) {}

    std::optional<std::string> NomeConta(int codConta);

    // Checks ("A data de vencimento não pode ser menor que a data de
    // emissão", "Digite o Histórico") and the right ("I" new, "A" altered)
    // before writing; the code of the posting. A new posting's state comes
    // from its dates; an altered one keeps the reconciliation it has.
    int GravaLancamento(const Lancamento& l);
    // The posting and its shares in one transaction: all or nothing.
    int GravaLancamentoComRateio(const Lancamento& l, const std::vector<Rateio>& rateio);
    // The same inside the caller's transaction, for a larger unit of work
    // (a card receipt); no right asked, no checks but the database's.
    int GravaNaTransacao(platform::db::Transaction& t, const Lancamento& l, const std::vector<Rateio>& rateio);
    void ExcluiLancamento(int codLan);
    std::optional<LinhaExtrato> LeLancamento(int codLan);
    // "Digite o Código do Lançamento" for kind 0 without a code; the
    // company's postings unless every company.
    std::vector<LinhaExtrato> ConsultaLancamentos(const FiltroLancamentosCC& f);

    // One share; the same cost centre twice: "Erro ao gravar o centro de custo".
    void GravaRateio(int codLan, int codCentroCusto, Currency valor);
    void ExcluiRateio(int codLan, int codCentroCusto);
    std::vector<Rateio> Rateios(int codLan);
    // The same shares opened in `q` (its transaction the caller's) for a grid:
    // COD_CENTRO_CUSTO, CODIGO (the trimmed account), DESCRICAO, VALOR.
    static void AbreRateios(platform::db::Query& q, int codLan);

    // PARAMETROS.SALDO_CONCILIADO_CC of the company is "S".
    bool ModoConciliacao();
    // Postings of the account due in the period (every company), by due
    // date and code, with the sums before the start date.
    std::vector<LinhaExtrato> Extrato(int codConta, TDateTime inicio, TDateTime fim, Anteriores* anteriores = nullptr,
                                      bool modoConciliacao = false, std::optional<int> soEmpresa = std::nullopt);
    // Credits - debits due before the start date of the companies the lines
    // show (soEmpresa) or of all.
    Currency SaldoAnterior(int codConta, TDateTime inicio, std::optional<int> soEmpresa = std::nullopt);
    // 0 <-> 1; the state it now has.
    int AlternaConciliacao(int codLan);
    std::vector<SaldoConta> Saldos();

    // Open own cheques: debits not reconciled.
    std::vector<LinhaExtrato> ChequesEmAberto(int codConta, bool todos, TDateTime inicio, TDateTime fim);
    void BaixaCheque(int codLan);

private:
    void Confere(const Lancamento& l);
    int Grava(platform::db::Transaction& t, const Lancamento& l);
    platform::db::Database& db_;
    int codEmp_, codUsu_;
};

}  // namespace backoffice::finance
