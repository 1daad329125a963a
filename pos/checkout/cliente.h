#pragma once
// The customer of a sale on credit without its windows: the customer and
// sale type of the instalment window, the credit figures, the instalments
// written as receivables, the supervisor release, the customer's situation,
// and the consumer of the coupon.
#include "pos/checkout/credito.h"
#include "pos/core/dm.h"
#include "pos/core/sessao.h"
#include "pos/sale/venda.h"

#include <platform/sys/datetime.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace pos::checkout {

struct TClienteCredito {
    int COD_CLI = 0;
    std::string NOME_CLI, NOME_CON, OBS_VENDA, TIPO_CREDITO_CLI, LCredito;
    bool Bloqueado = false, ControlarLimite = false;
    int AtrasoMaximoCliente = 0;
    Currency Limite, DescontoConvenio;
    // Credit figures (BuscaDadosCliente).
    Currency Divida, Saldo;
    int DiasAtraso = 0;
};

// One receivable of the sale as the instalment grid shows it.
struct TParcelaReceber {
    int COD_CTR = 0, SEQUENCIA_CTR = 0, PARCELA_CTR = 0;
    platform::sys::TDateTime DATA_CTR = 0, VENCTO_CTR = 0;
    Currency VALOR_CTR;
    bool Pago = false;
    std::string NUMDOCUMENTO_CTR;
};

// The edit of one instalment: "" when it may be saved, else the refusal.
// Dates are typed dd/mm/yyyy; an empty date is one with no digit.
std::string VerificaAlteracaoParcela(Currency valor, const std::string& emissao, const std::string& vencimento);

// Which release the supervisor gives (the release window's Tag).
enum class TLiberacao { Venda = 0, Desconto = 1, Peso = 3 };

// A supervisor's release of sale `codVenda`, by his own sign-in and right,
// written to LOGS naming him: "" when given, else the message ("Senha
// Inválida", or "Erro ao gravar a liberação" when it could not be recorded).
std::string LiberaPorSupervisor(ContextoJanelas& dm, TLiberacao tipo, int codVenda, const std::string& usuario,
                                const std::string& senha);

class TDadosCliente {
public:
    explicit TDadosCliente(ContextoJanelas& dm);

    // Tag 0 customer of the sale, 1 instalments of the checkout, 10
    // instalments of the PED sale `CodVendaPED` (no entry, the coupon's
    // consumer untouched).
    int Tag = 1;
    int CodVendaPED = 0;
    TClienteCredito Cliente;
    TPlanoVenda Plano;
    int CodTipoVenda = 0, CodClassificacao = 0;
    std::string NomeTipoVenda, Autorizado;
    Currency ValorParcelar;

    // Leaving the sale type: false with the message shown when refused. Its
    // price table (`TabelaPrazo`: the term prices when TABELA_PRECO_TPV is
    // "P", as the data module's TabelaPreco) reaches the sale only on Confirma.
    bool BuscaTipoVenda(int codTpv);
    int TabelaPrazo = 0;
    // Leaving the customer: false with the message shown when refused (or
    // the window closes: `FechaJanela` then tells so).
    bool BuscaCliente(int codCli);
    bool FechaJanela = false;
    // The credit figures of the customer (open receivables with late interest).
    void BuscaDadosCliente();
    // The limit control asks for a release (limit 0 or nothing left).
    bool PrecisaLiberacao() const;

    // "&OK" with Tag 1: the sale's type, customer and authorised person, then
    // the instalments replace the sale's receivables, all in one transaction.
    // False (nothing written, the message shown) on failure or when a needed
    // release was not given.
    bool Confirma();
    // Confirma succeeded (since the window opened).
    bool Confirmou = false;
    // "&sair": the consumer of the coupon from the customer; the checkout may
    // go on. With Tag 0 and nothing confirmed it changes nothing.
    void Sair();
    // "&Cancelar": the sale's receivables are removed.
    void Cancela();

    // The supervisor's release, by his own sign-in; the release is written to
    // LOGS naming him. False (and "Senha Inválida") otherwise.
    bool Libera(TLiberacao tipo, const std::string& usuario, const std::string& senha);
    // The release window (the supervisor's name and password); unset refuses.
    std::function<bool(TLiberacao tipo, std::string& usuario, std::string& senha)> PedeLiberacao;
    // The closing screens are off, the customer is not the default one and
    // nothing needs a release: the window may confirm and close on its own.
    bool ConfirmaSozinho() const;

    std::vector<TParcelaGerada> Parcelas;  // the last generated

    // The receivables of the sale (the instalment grid), by sequence.
    std::vector<TParcelaReceber> BuscaParcelas();
    // "&Alterar" saved: false (message shown, nothing saved) when refused or failed.
    bool AlteraParcela(int codCtr, int sequencia, const std::string& emissao, const std::string& vencimento,
                       Currency valor);
    // "&Exclui": asks first; true when the row was deleted.
    bool ExcluiParcela(int codCtr, int sequencia);

private:
    void Mensagem(const std::string& texto);
    // The sale the receivables belong to: the PED sale with Tag 10, else the till's.
    int CodVenda() const;
    // One statement on the receivable COD_CTR/SEQUENCIA_CTR, committed; `erro` shown on failure.
    bool ExecutaNaParcela(const std::string& sql, int codCtr, int sequencia,
                          const std::function<void(platform::db::Query&)>& parametros, const std::string& erro);
    ContextoJanelas& dm_;
};

// The situation of a customer (the situation window): credit from
// SP_SALDO_CREDITO_CLIENTE, cheques from SP_SALDO_CHEQUE_CLIENTE.
struct TSituacaoCliente {
    std::string NOME_CLI, TipoCredito;
    TSituacao Credito;
    Currency LimiteCredito, LimiteCheque, ChequesDevidos, ChequesDevolvidos, SaldoCheques;
};
std::optional<TSituacaoCliente> SituacaoDoCliente(ContextoJanelas& dm, int codCli);

// The consumer of the coupon typed on the consumer window: the document,
// when given, must be a valid CPF or CNPJ ("CPF/CNPJ inválido" otherwise).
std::string VerificaConsumidor(const std::string& documento);

}  // namespace pos::checkout
