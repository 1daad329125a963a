#pragma once
// The rules of the receipt of receivables, without database or windows: the
// late interest of an open instalment, the customer's situation, the totals
// of the open list and the plan of a settlement (which rows the amount
// reaches, what each is paid, the pending remainder).
#include "backoffice/finance/mensagens.h"
#include <platform/sys/currency.h>
#include <platform/sys/datetime.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace backoffice::finance {

using platform::sys::Currency;
using platform::sys::TDateTime;

// DIAS, ACRESCIMO and TOTAL of one open instalment. `juros` is JUROS_ATRASO
// (percent per 30 days, 0 when interest is off); simple interest over all
// the late days once they pass the grace days, on the value less returns.
struct JurosParcela {
    int dias = 0;
    Currency acrescimo;
    Currency total;
};
JurosParcela CalculaJuros(Currency valor, Currency devolucao, double juros, int diasCarencia, TDateTime vencto,
                          TDateTime dataReferencia);

// The situation label after a customer search, from the first listed row
// (none: "OK"): "OK", "NEGATIVADO", "ATRASADO" or "PENDENTE".
struct PrimeiraParcela {
    int dias = 0;
    TDateTime vencto = 0;
};
std::string SituacaoCliente(const std::optional<PrimeiraParcela>& primeira, TDateTime hoje, int diasNegativacao);

// One row of the open list as the totals and the settlement read it.
struct ParcelaAberta {
    Currency valor;      // VALOR_CTR
    Currency devolucao;  // DEVOLUCAO_CTR
    Currency acrescimo;  // computed interest
    Currency total;      // acrescimo + valor - devolucao
    TDateTime vencto = 0;
    int diasAtraso = 0;  // the database's days from the due date to today
};

struct TotaisAReceber {
    Currency bruto, acrescimo, devolucao, liquido, saldoAtual, atrasado;
    Currency vencido, vencer;  // the statement's totals of TOTAL
};
TotaisAReceber SomaAReceber(const std::vector<ParcelaAberta>& linhas, Currency limite, TDateTime hoje);

// SomaAReceber a row at a time, for totals read apart from the list: the
// same sums (exact money, in any order), the same figures at the end.
class SomadorAReceber {
public:
    explicit SomadorAReceber(TDateTime hoje) : hoje_(hoje) {}
    // `vezes` rows alike (a group of the totals' aggregate): the sums of each added that often.
    void Soma(const ParcelaAberta& l, std::int64_t vezes = 1);
    TotaisAReceber Totais(Currency limite) const;
    TDateTime Hoje() const { return hoje_; }

private:
    TDateTime hoje_;
    TotaisAReceber t_;
    Currency atrasadoSemJuros_;
};

// What "&Receber " hands to the settlement: the selected rows in list order.
struct EntradaBaixa {
    std::vector<ParcelaAberta> linhas;
    Currency recebido;          // "Valor Recebido"
    Currency acrescimo;         // "Acréscimo" as typed (the interest total unless changed)
    Currency desconto;          // "Desconto"
    std::optional<Currency> liquidoMostrado;  // "Valor Líquido" shown; none: gross - returns + addition - discount
};

struct ParteBaixa {
    Currency pago, acrescimoRecebido, descontoConcedido;
};

struct PlanoBaixa {
    std::string recusa;          // a check that stops the settlement ("" none)
    std::string campo;           // the control the refusal sends the focus to
    std::vector<ParteBaixa> partes;  // one per row reached, in order (the rest are not settled)
    Currency liquido;            // "Valor Líquido" after the rows the amount does not reach are left out
    Currency pendente;           // liquido - recebido when above 0
    bool ok() const { return recusa.empty(); }
};

// The checks and the spreading of the amount received, the addition and the
// discount over the rows. A selection whose gross value less returns is zero
// is refused (nothing to divide the rates by).
PlanoBaixa PlanejaBaixa(const EntradaBaixa& e);

}  // namespace backoffice::finance

namespace backoffice::finance {

// The spreading of an instalment's change of value over the later
// instalments of its sale: each gets (difference ÷ how many) rounded to four
// decimals half to even and then to two, and the last of them the rounding
// remainder, so the sale's total holds. Rows of an instalment number up to
// `parcela` are left alone.
struct ParcelaDaVenda {
    int codigo = 0, sequencia = 0, parcela = 0;
    Currency valor;
    bool paga = false;
};
struct Espalhamento {
    std::string recusa;  // a later instalment already received ("" none)
    std::vector<std::pair<std::size_t, Currency>> novos;  // index in the list, new VALOR_CTR
};
Espalhamento EspalhaDiferenca(const std::vector<ParcelaDaVenda>& linhas, int parcela, Currency diferenca);

}  // namespace backoffice::finance
