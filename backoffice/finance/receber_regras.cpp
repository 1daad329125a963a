/*
 * Calculates what open instalments owe and how a received amount or a change of value is shared
 * among them. CalculaJuros gives a row its interest and total, SomadorAReceber adds such rows up,
 * and PlanejaBaixa takes the selected rows and returns either a refusal or the part paid on each.
 * EspalhaDiferenca works apart from these, on the instalments of one sale. The functions work on
 * their arguments and return new values; only the adder keeps state between calls.
 */
#include "backoffice/finance/receber_regras.h"

#include <cmath>

namespace backoffice::finance {

namespace {

// Drops the time of day so that differences count calendar days: 45000.75 and 45001.10 are one day
// apart, not zero.
int Dia(TDateTime d) { return static_cast<int>(std::floor(d)); }

// Currency × Currency ÷ 100 at the money type's precision.
Currency Porcento(Currency base, Currency taxa) { return base * taxa / Currency(100); }

}  // namespace

JurosParcela CalculaJuros(Currency valor, Currency devolucao, double juros, int diasCarencia, TDateTime vencto,
                          TDateTime dataReferencia) {
    JurosParcela j;
    j.dias = Dia(dataReferencia) - Dia(vencto);
    // The grace days only decide whether interest is due; they are not taken off the count. With
    // value 300.00, rate 3, grace 5 and 10 days late: 300 * (3 / 30 * 10) / 100 = 3.00, total
    // 303.00. At exactly 5 days there is none. `dias` is negative before the due date.
    if (j.dias > diasCarencia) {
        const double liquido = (valor - devolucao).ToDouble();
        j.acrescimo = Currency::FromDouble(liquido * (juros / 30.0 * j.dias) / 100.0);
    }
    j.total = j.acrescimo + valor - devolucao;
    return j;
}

std::string SituacaoCliente(const std::optional<PrimeiraParcela>& primeira, TDateTime hoje, int diasNegativacao) {
    if (!primeira || primeira->dias == 0) return "OK";
    const bool vencida = Dia(hoje) > Dia(primeira->vencto);
    // Tested before the plain overdue case, which would otherwise catch these rows too. With a
    // limit of 30, an overdue row at 31 days is "NEGATIVADO" and at 30 still "ATRASADO".
    if (vencida && primeira->dias > diasNegativacao) return "NEGATIVADO";
    if (vencida) return "ATRASADO";
    return "PENDENTE";
}

void SomadorAReceber::Soma(const ParcelaAberta& l, std::int64_t vezes) {
    t_.bruto += l.valor * vezes;
    t_.acrescimo += l.acrescimo * vezes;
    t_.devolucao += l.devolucao * vezes;
    // Interest is left out here because Totais adds the whole interest sum to this figure.
    // Lateness is judged by due date against `hoje_`, while the vencido/vencer split below goes by
    // the row's own `diasAtraso`.
    if (Dia(l.vencto) < Dia(hoje_)) atrasadoSemJuros_ += (l.valor - l.devolucao) * vezes;
    (l.diasAtraso > 0 ? t_.vencido : t_.vencer) += l.total * vezes;
}

TotaisAReceber SomadorAReceber::Totais(Currency limite) const {
    // Works on a copy, so it can be called midway and rows added afterwards. Limit 1000, gross
    // 900, interest 20 and returns 100 give net 820 and balance 180; the balance goes negative
    // once the net passes the limit.
    TotaisAReceber t = t_;
    t.liquido = t.bruto + t.acrescimo - t.devolucao;
    t.saldoAtual = limite - t.liquido;
    t.atrasado = atrasadoSemJuros_ + t.acrescimo;
    return t;
}

TotaisAReceber SomaAReceber(const std::vector<ParcelaAberta>& linhas, Currency limite, TDateTime hoje) {
    SomadorAReceber s(hoje);
    for (const auto& l : linhas) s.Soma(l);
    return s.Totais(limite);
}

namespace {
// The non-empty text is what makes ok() false; the plan carries no parts.
PlanoBaixa Recusada(const char* texto, const char* campo) {
    PlanoBaixa p;
    p.recusa = texto;
    p.campo = campo;
    return p;
}
}  // namespace

PlanoBaixa PlanejaBaixa(const EntradaBaixa& e) {
    PlanoBaixa p;
    Currency bruto, devolucoes, juros, liquidoSelecao;
    for (const auto& l : e.linhas) {
        bruto += l.valor;
        devolucoes += l.devolucao;
        juros += l.acrescimo;
        liquidoSelecao += l.total;
    }
    Currency liquido = e.liquidoMostrado ? *e.liquidoMostrado : bruto - devolucoes + e.acrescimo - e.desconto;
    if (e.recebido == Currency()) return Recusada("Digite o valor recebido", "EdtValorRec");
    if (e.recebido > liquido) return Recusada("O valor recebido está maior que o valor líquido", "EdtValorRec");
    if (e.acrescimo != Currency() && e.desconto != Currency())
        return Recusada("Digitar somente acréscimo ou somente desconto", "EdtAcres");
    // The rates divide by the gross value less returns: with none there is nothing to spread.
    if (bruto - devolucoes == Currency()) return Recusada(kSemValorBruto, "EdtValorRec");

    // The rows the amount does not reach leave the selection, from the last one.
    std::size_t alcancadas = e.linhas.size();
    // Three rows of 100.00 with 150.00 received: 150 is below 300 - 100, so the third leaves and
    // the net becomes 200; 150 is not below 200 - 100, so two rows stay, paid 100 and 50, with 50
    // pending.
    while (alcancadas > 0) {
        const auto& l = e.linhas[alcancadas - 1];
        if (e.recebido >= liquido - l.total) break;
        liquidoSelecao -= l.total;
        liquido = liquidoSelecao;
        --alcancadas;
    }

    // The rates are percentages of the whole selection's gross less returns. A discount of 10 on
    // 200 is 5%, so a row of 120 gets 6.00 off.
    const Currency taxaDesconto = e.desconto * Currency(100) / (bruto - devolucoes);
    const Currency taxaAcrescimo = e.acrescimo * Currency(100) / (bruto - devolucoes);
    // What was typed above the computed interest goes whole to the first row. Interest of 3 and 2
    // with 8 typed gives 6 and 2; with 4 typed there is no extra and the rows get 3 and 1.
    Currency extra = e.acrescimo - juros;
    Currency restante = e.recebido, acrescimoRestante = e.acrescimo;
    for (std::size_t i = 0; i < alcancadas; ++i) {
        const auto& l = e.linhas[i];
        const Currency n = l.valor - l.devolucao;
        const Currency d = Porcento(n, taxaDesconto);
        Currency a;
        // When the selection carries interest, the addition follows each row's own interest;
        // otherwise it is spread by rate.
        if (juros > Currency()) {
            if (l.acrescimo <= acrescimoRestante) {
                a = l.acrescimo;
                if (extra > Currency()) {
                    a += extra;
                    extra = Currency();
                }
                acrescimoRestante -= a;
            } else {
                a = acrescimoRestante;
                acrescimoRestante = Currency();
            }
        } else {
            a = Porcento(n, taxaAcrescimo);
        }
        const Currency devido = n + a - d;
        p.partes.push_back({restante >= devido ? devido : restante, a, d});
        restante -= devido;
    }
    p.liquido = liquido;
    if (e.recebido < liquido) p.pendente = liquido - e.recebido;
    return p;
}

}  // namespace backoffice::finance

namespace backoffice::finance {

Espalhamento EspalhaDiferenca(const std::vector<ParcelaDaVenda>& linhas, int parcela, Currency diferenca) {
    Espalhamento e;
    std::vector<std::size_t> depois;
    for (std::size_t i = 0; i < linhas.size(); ++i)
        if (linhas[i].parcela > parcela) depois.push_back(i);
    // Comes before the check for received rows, so a zero difference is never refused. It also
    // keeps the division below from having a zero count.
    if (depois.empty() || diferenca == Currency()) return e;
    // All later rows are checked before a new value is worked out, so a refusal returns no partial
    // list.
    for (std::size_t i : depois)
        if (linhas[i].paga) {
            e.recusa = "A parcela " + std::to_string(linhas[i].parcela) + " (" + std::to_string(linhas[i].codigo) + "/" +
                       std::to_string(linhas[i].sequencia) +
                       ") já foi recebida: a diferença não pode ser distribuída nas parcelas seguintes";
            return e;
        }
    const auto n = static_cast<std::int64_t>(depois.size());
    // 10.00 over three rows: 3.3333 becomes 3.33, the first two get 3.33 and the last 10.00 - 6.66
    // = 3.34. A negative difference lowers the values in the same way.
    const Currency parte = (diferenca / n).RoundHalfEven(4).RoundTo(2);
    Currency distribuido;
    for (std::size_t k = 0; k < depois.size(); ++k) {
        const Currency esta = k + 1 == depois.size() ? diferenca - distribuido : parte;
        distribuido += esta;
        e.novos.emplace_back(depois[k], linhas[depois[k]].valor + esta);
    }
    return e;
}

}  // namespace backoffice::finance
