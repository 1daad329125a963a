#pragma once
// Money in the hand at checkout: the change breakdown, other currencies,
// split payment, the payment kinds a customer sees and the card limits.
#include "pos/sale/linha_pagamento.h"

#include <platform/sys/currency.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pos::checkout {

using platform::sys::Currency;

// One row of a change breakdown: TIPO "N" note (VALOR in reais) or "M" coin
// (VALOR in centavos).
struct TLinhaTroco {
    std::string TIPO;
    int QUANT = 0;
    int VALOR = 0;
    bool operator==(const TLinhaTroco&) const = default;
};

class TCalculaTroco {
public:
    void CalcularTroco(double Troco);
    void CalcularTrocoNovo(double Troco);
    void CalcularTrocoCompleto(double conta, double pago);

    std::string TrocoSTR;
    std::vector<TLinhaTroco> DBtroco;

private:
    void Calcula(double troco, bool novo);
};

// MOEDAS.FATOR "D": the amount in the currency is reais / COTACAO; "M": x COTACAO.
Currency ConverteParaMoeda(Currency reais, std::string_view fator, Currency cotacao);
// The reais a payment in the currency is worth (the inverse of the above).
Currency ConverteParaReais(Currency valorMoeda, std::string_view fator, Currency cotacao);

// Splits `total` into `partes` shares rounded to `casas` decimals; the last
// share takes what rounding left, so the shares add up to the total.
std::vector<Currency> DivideComResto(Currency total, int partes, int casas);

// Split payment among people, each paying cash in turn.
class TDivisao {
public:
    // False (nothing changes) when `pessoas` is below 1.
    bool Inicia(Currency total, int pessoas);
    int Pessoas() const { return pessoas_; }
    int NumPag() const { return numPag_; }
    bool Terminou() const { return pessoas_ > 0 && numPag_ >= pessoas_; }
    // The share of the next person.
    Currency TotalPessoa() const;
    struct Recebimento {
        bool Aceito = false;
        std::string Mensagem;  // when refused
        Currency Troco;        // change of this person
    };
    Recebimento Recebe(Currency recebido);

private:
    std::vector<Currency> partes_;
    int pessoas_ = 0, numPag_ = 0;
};

// Whether a payment form of kind `tipo` is offered in the payment grid to a
// customer of credit kind `tipoCredito` (CLIENTE.TIPO_CREDITO_CLI).
bool FormaNaGrade(std::string_view tipoCredito, std::string_view tipo);

// The card and cheque-consultation limits of the confirmation, checked in
// order; the first refusal is the message. A card beyond the amount due is
// change on the card only for an identified customer, up to R$ 10,00; the
// default customer gets no change while a card or cheque row is paid, where
// in the grid that row stands.
struct TLimitesCartao {
    Currency CA, CC;         // totals of the card and cheque-consultation rows
    Currency SomaGrade;      // sum of the grid rows up to the one that covered the amount due
    Currency Informado;      // sum of every grid row (a row after the covering one included)
    Currency Devido;         // amount due
    Currency FaltaPagar;     // amount still to pay
    bool ClientePadrao = true;
    bool TrocoEmCartao = false;  // the fiscal identification allows change on card
};
struct TResultadoCartao {
    std::string Mensagem;  // empty when accepted
    Currency TrocoCartao;
};
inline constexpr Currency kLimiteTrocoCartao = Currency(10);
TResultadoCartao VerificaLimitesCartao(const TLimitesCartao& l);

// A payment waiting to go to the fiscal printer, which takes none once it is
// paid in full: the one that reaches the total must be the last.
struct TPagamentoNaFila {
    Currency Valor;
    bool Dinheiro = false;  // a cash payment: the change is given in it
};
// The order the payments go in for `devido` still owed on the printer: as
// they come when none passes the total, else with the last one the cash that
// covers the change (or another payment that does); nullopt when every
// payment is smaller than the change, so no order reaches the printer whole.
std::optional<std::vector<std::size_t>> OrdemNaImpressora(const std::vector<TPagamentoNaFila>& fila, Currency devido);

// NFC-e card flag of a TEF administrator name (compared exactly; "99" otherwise).
std::string BandeiraTEF(std::string_view nomeAdministradora);

// The brand list of the POS card data window, in order; the code is the
// position + 1 in two digits, the last item ("OUTROS") and a window closed
// without a choice give "99".
const std::vector<std::string>& BandeirasPOS();
std::string CodigoBandeiraPOS(std::string_view bandeira);

// A payment made on the open coupon, as the payment rows need it.
struct TPagamentoLinha {
    int CODFORMA = 0;
    Currency VALOR;
    std::string TEF_BANDEIRA, TEF_AUT;
};
// The rows of a sale: the payments above 0 in order, then the change row
// (never omitted, 0 when there is none) with `codFormaTroco` (the "TR" form,
// or "TV" for change as an exchange voucher). `ajuste` is the coupon's
// subtotal adjustment (negative for a discount).
std::vector<TLinhaFormaPagamento> LinhasFormasPagamento(const std::vector<TPagamentoLinha>& pagamentos,
                                                        Currency totalVenda, Currency ajuste, int codFormaTroco);

// The card receivables of a card amount: the shares carry four decimals and
// the last takes the remainder; due in k x `dias` days.
struct TParcelaCartao {
    int Parcela = 0, Dias = 0;
    Currency Valor;
    bool operator==(const TParcelaCartao&) const = default;
};
std::vector<TParcelaCartao> ParcelasCartao(Currency valor, int parcelas, int dias);

// A row of the checkout's payment grid.
struct TFormaGrade {
    int CODIGO = 0;
    std::string DESCRICAO, TIPO, USA_TEF;
    Currency VALOR;
    std::string ABRE_GAVETA, INDICE, DESCRICAO_ECF, CONCEDER_DESCONTO;
    std::string TEF_BANDEIRA, TEF_AUT;
};
// The running totals of checkout: the amount due is TotalVenda - DescontoVenda
// - TotalPagoVenda; what is still to pay and the change follow from the grid.
struct TTotaisFechamento {
    Currency Informado, FaltaPagar, Troco;
};
TTotaisFechamento CalcTroco(const std::vector<TFormaGrade>& grade, Currency devido);

}  // namespace pos::checkout
