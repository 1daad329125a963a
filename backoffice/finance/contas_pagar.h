#pragma once
// Payables (CONTAS_PAGAR): the manual entry through SP_INSERT_CONTAS_PAGAR,
// alteration and deletion of open payables only, the payment of one or
// several at once (one transaction, each row only while still open), the
// pending-duplicate toggle, and the payables of a purchase entry. Rights
// under "M005". A paid payable is changed only after its payment is
// cancelled (common/cancela_pagto.h).
#include "backoffice/finance/mensagens.h"
#include "backoffice/finance/contas_corrente.h"

#include <platform/db/query.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace backoffice::finance {

struct ContaPagar {
    int codCpt = 0, seq = 1, codEmp = 0, codFor = 0, codClassificacao = 0, codCentroCusto = 0;
    std::optional<int> codEntrada;
    int codFormaPagamento = 0;
    TDateTime data = 0, vencimento = 0;
    std::optional<TDateTime> pagamento;
    std::string razaoFor, tipoDoc, numDoc, obs, cheque, classificacao, conta, centroCusto;
    Currency valor, valorPago, desconto, acrescimo;
    bool pendente = true;
};

// A cost-centre account of six digits as "9.99.999"; any other as it is.
std::string ContaCentroCustoMascarada(const std::string& conta);

// total + surcharge - discount; discount and surcharge never negative and the
// discount never above total + surcharge (ErroFinanceiro otherwise).
Currency ValorPagoDe(Currency total, Currency acrescimo, Currency desconto);

struct FiltroPagamento {
    bool porFornecedor = false;
    int codFor = 0;
    TDateTime inicio = 0, fim = 0;
    bool todasEmpresas = true, soPendentes = false;
};

struct Pagamento {
    TDateTime data = 0;
    int codFormaPagamento = 0;
    std::string cheque;
    Currency desconto, acrescimo;  // only for a single payable
};

struct FormaPagamentoCTP {
    int codigo = 0;
    std::string descricao;
    int codConta = 0;
    std::string nomeConta;
};

// The payable the purchase entry proposes when it has none: the invoice
// total due at issue + 30 days, issued on the entry date, numbered with the invoice.
struct ProximaParcela {
    TDateTime emissao = 0, vencimento = 0;  // vencimento 0: none proposed
    std::string numDoc;
    Currency valor;
    bool pendente = true;
};
ProximaParcela PropostaDaEntrada(bool temContas, TDateTime emissaoNota, TDateTime entrada, const std::string& numero,
                                 Currency total);
// A payable more for a purchase whose payables would then owe more than its
// invoice total (an imported note already brought its duplicates): the
// question the payables entry asks before saving it; none while they fit.
std::optional<std::string> PerguntaAcimaDaNota(const std::vector<ContaPagar>& daEntrada, Currency novo,
                                               Currency totalNota);

// The payables with the supplier's name, the cost centre (CENTRO_CUSTO,
// CONTA) and the classification (CLASSIFICACAO), alias C for CONTAS_PAGAR,
// for a WHERE of the caller's; and one row of it read.
extern const char* const kSelectContasPagar;
// Its rows for a list: ends in a WHERE, the conditions follow with AND.
extern const char* const kSelectListaContasPagar;
ContaPagar LeContaPagar(const platform::db::Query& q);

// LeContaPagar for row after row of one open cursor, its columns found once.
// Without `comNomes` the cursor has no cost centre's or classification's
// names: they are left empty for the caller.
class LeitorContaPagar {
public:
    explicit LeitorContaPagar(const platform::db::DataSet& q, bool comNomes = true);
    ~LeitorContaPagar();
    ContaPagar Le() const;

private:
    struct Campos;
    std::unique_ptr<Campos> c_;
};

class ContasPagarService {
public:
    // `codUsu`: whose companies "Todas as Empresas" reads.
    ContasPagarService(platform::db::Database& db, int codEmp, int codUsu = 0)
        : db_(db), codEmp_(codEmp), codUsu_(codUsu) {}

    // New (codCpt 0, right "I") or altered (right "A"; refused once paid);
    // "Digite o Valor" for a zero amount; the code.
    int Grava(const ContaPagar& c);
    void Exclui(int codCpt, int seq);
    std::optional<ContaPagar> Le(int codCpt, int seq);

    // Open payables due in the period, by due date and code.
    std::vector<ContaPagar> Abertas(const FiltroPagamento& f);
    // All the payables together or none; each only while open (row count).
    void Paga(const std::vector<std::pair<int, int>>& contas, const Pagamento& p);
    std::vector<FormaPagamentoCTP> FormasPagamento();
    void AlternaPendente(int codCpt, int seq);

    // The payables of a purchase entry, by code.
    std::vector<ContaPagar> DaEntrada(int codEnt);
    int Empresa() const { return codEmp_; }

private:
    platform::db::Database& db_;
    int codEmp_, codUsu_;
};

}  // namespace backoffice::finance
