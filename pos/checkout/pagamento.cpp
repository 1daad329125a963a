/*
 * Money arithmetic for the moment of payment, mostly in free functions that work from their
 * arguments alone. TCalculaTroco leaves its answer in TrocoSTR and DBtroco, which the next
 * calculation replaces. TDivisao walks through shares made by DivideComResto, so Inicia has to
 * succeed before Recebe can accept anything; ParcelasCartao uses the same split with more
 * decimals. Refusals come back as messages, empty lists or nullopt.
 */
#include "pos/checkout/pagamento.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace pos::checkout {

namespace {

constexpr const char* kQuebra = "\r\n";
// Calcula takes as many of each value as fit and moves on, so these lists must stay in descending
// order, and the coin lists must end in 1 so that no centavo is left over.
constexpr std::array<int, 7> kNotas{100, 50, 20, 10, 5, 2, 1};
constexpr std::array<int, 5> kMoedas{50, 25, 10, 5, 1};
constexpr std::array<int, 6> kNotasNovo{100, 50, 20, 10, 5, 2};
constexpr std::array<int, 6> kMoedasNovo{100, 50, 25, 10, 5, 1};

bool Igual(std::string_view a, std::string_view b) { return a == b; }

}  // namespace

// For 187.65 with the old lists, n is 187 and c is 65: one note each of 100, 50, 20, 10, 5 and 2,
// then one coin each of 50, 10 and 5.
void TCalculaTroco::Calcula(double troco, bool novo) {
    DBtroco.clear();
    const Currency t = Currency::FromDouble(troco);
    TrocoSTR = "Troco = R$ " + t.ToString() + kQuebra + kQuebra;
    // Whole reais by truncation, centavos rounded, as the cashier counts them.
    std::int64_t n = t.Raw() / 10000;
    // Raw counts ten-thousandths of a real. A fraction of 0.9960 rounds to 100 centavos, which is
    // not carried into n: the coin loop pays it.
    std::int64_t c = ((t.Raw() % 10000) + 50) / 100;
    const std::span<const int> notas = novo ? std::span<const int>(kNotasNovo) : std::span<const int>(kNotas);
    const std::span<const int> moedas = novo ? std::span<const int>(kMoedasNovo) : std::span<const int>(kMoedas);
    for (int v : notas) {
        if (n == 0 || (novo && n == 1)) break;
        const std::int64_t q = n / v;
        if (q != 0) {
            TrocoSTR += std::to_string(q) + " nota(s) de R$ " + std::to_string(v) + kQuebra;
            DBtroco.push_back({"N", static_cast<int>(q), v});
            n %= v;
        }
    }
    TrocoSTR += kQuebra;
    // The new list has no one-real note: it goes out as a 100-centavo coin.
    if (novo) c += 100 * n;
    for (int v : moedas) {
        if (c == 0) break;
        const std::int64_t q = c / v;
        if (q != 0) {
            TrocoSTR += std::to_string(q) + " moeda(s) de " + std::to_string(v) + " centavo(s)" + kQuebra;
            DBtroco.push_back({"M", static_cast<int>(q), v});
            c %= v;
        }
    }
}

void TCalculaTroco::CalcularTroco(double Troco) { Calcula(Troco, false); }
void TCalculaTroco::CalcularTrocoNovo(double Troco) { Calcula(Troco, true); }

void TCalculaTroco::CalcularTrocoCompleto(double conta, double pago) {
    if (pago < conta) {
        DBtroco.clear();
        TrocoSTR = "Pagamento insuficiente, faltam R$ " +
                   (Currency::FromDouble(conta) - Currency::FromDouble(pago)).ToString();
        return;
    }
    // The subtraction is done in Currency, so binary fractions of the two doubles don't reach the
    // breakdown: 50.00 for a bill of 37.40 gives 12.60.
    Calcula((Currency::FromDouble(pago) - Currency::FromDouble(conta)).ToDouble(), false);
}

// A factor other than "D" multiplies. With "D" and a rate of 5, 100 reais become 20, and
// ConverteParaReais turns 20 back into 100.
Currency ConverteParaMoeda(Currency reais, std::string_view fator, Currency cotacao) {
    return Igual(fator, "D") ? reais / cotacao : reais * cotacao;
}

Currency ConverteParaReais(Currency valorMoeda, std::string_view fator, Currency cotacao) {
    return Igual(fator, "D") ? valorMoeda * cotacao : valorMoeda / cotacao;
}

std::vector<Currency> DivideComResto(Currency total, int partes, int casas) {
    std::vector<Currency> r;
    if (partes < 1) return r;
    // 100.00 in 3 gives 33.33, 33.33 and 33.34; 20.00 in 3 gives 6.67, 6.67 and 6.66, so the last
    // share can also be the smaller one.
    const Currency parte = (total / partes).RoundTo(casas);
    Currency soma;
    for (int k = 1; k < partes; ++k) {
        r.push_back(parte);
        soma += parte;
    }
    r.push_back(total - soma);
    return r;
}

bool TDivisao::Inicia(Currency total, int pessoas) {
    if (pessoas < 1) return false;
    // The list gets exactly one share per person, which keeps numPag_ a valid index until
    // Terminou.
    partes_ = DivideComResto(total, pessoas, 2);
    pessoas_ = pessoas;
    numPag_ = 0;
    return true;
}

Currency TDivisao::TotalPessoa() const {
    // Terminou is false before the first Inicia, hence the separate test for zero people.
    if (Terminou() || pessoas_ == 0) return Currency();
    return partes_[static_cast<std::size_t>(numPag_)];
}

// With nothing to collect the result is a refusal with an empty message. A payment that is too
// small leaves numPag_ alone, so the same person can try again; 50.00 for a share of 33.33 is
// accepted with 16.67 of change.
TDivisao::Recebimento TDivisao::Recebe(Currency recebido) {
    Recebimento r;
    if (pessoas_ == 0 || Terminou()) return r;
    const Currency devido = TotalPessoa();
    if (recebido < devido) {
        r.Mensagem = "Valor menor do que o Total";
        return r;
    }
    r.Aceito = true;
    r.Troco = recebido - devido;
    ++numPag_;
    return r;
}

bool FormaNaGrade(std::string_view tipoCredito, std::string_view tipo) {
    if (tipo == "DN" || tipo == "CA" || tipo == "CV" || tipo == "TI" || tipo == "PI") return true;
    if (tipoCredito == "PR") return tipo == "PR";
    if (tipoCredito == "CH") return tipo == "CH" || tipo == "CC";
    if (tipoCredito == "BO") return tipo == "BO";
    if (tipoCredito == "PC") return tipo == "PR" || tipo == "CH" || tipo == "CC" || tipo == "BO";
    return false;
}

TResultadoCartao VerificaLimitesCartao(const TLimitesCartao& l) {
    TResultadoCartao r;
    const Currency zero;
    // Clears the card change too, because the last check can refuse after TrocoCartao has been
    // set.
    auto recusa = [&r](const char* mensagem) {
        r.Mensagem = mensagem;
        r.TrocoCartao = Currency();
        return r;
    };
    if ((l.CA > zero || l.CC > zero) && (l.SomaGrade > l.Devido || l.Informado > l.Devido) && l.ClientePadrao)
        return recusa("Pagamento com cartão não pode exceder valor a ser pago!");
    if (l.CA > zero && l.CC > zero) return recusa("Você só não pode ter Cheque e Cartão na mesma venda!");
    if (l.TrocoEmCartao && l.CA > l.Devido + kLimiteTrocoCartao)
        return recusa("Troco no cartão não pode exeder o valor de R$10,00");
    if (l.CA > l.Devido && l.CA <= l.Devido + kLimiteTrocoCartao && !l.ClientePadrao) r.TrocoCartao = l.CA - l.Devido;
    if (l.CA > l.Devido && l.FaltaPagar > zero && !l.TrocoEmCartao && l.ClientePadrao)
        return recusa("Verifique o total dos cartões");
    if (l.CC > l.Devido && l.FaltaPagar > zero) return recusa("Verifique o total do consulta cheque");
    return r;
}

std::optional<std::vector<std::size_t>> OrdemNaImpressora(const std::vector<TPagamentoNaFila>& fila, Currency devido) {
    std::vector<std::size_t> ordem;
    Currency soma;
    for (std::size_t i = 0; i < fila.size(); ++i) {
        ordem.push_back(i);
        soma += fila[i].Valor;
    }
    const Currency troco = soma - devido;
    if (troco <= Currency()) return ordem;
    // The last payment must be above the change: the ones before it then stay short of the total.
    std::optional<std::size_t> ultimo;
    // With 100 due, cash 50 and then card 80 leave 30 of change; the cash is above 30, so it goes
    // last and the order is 1, 0. An amount equal to the change won't do, since the others would
    // already complete the total.
    for (std::size_t i = 0; i < fila.size() && !ultimo; ++i)
        if (fila[i].Dinheiro && fila[i].Valor > troco) ultimo = i;
    for (std::size_t i = 0; i < fila.size() && !ultimo; ++i)
        if (fila[i].Valor > troco) ultimo = i;
    if (!ultimo) return std::nullopt;
    ordem.erase(ordem.begin() + static_cast<std::ptrdiff_t>(*ultimo));
    ordem.push_back(*ultimo);
    return ordem;
}

std::string BandeiraTEF(std::string_view nome) {
    if (nome == "VISA Crédito" || nome == "VISA Electron" || nome == "VISA Crediário" || nome == "VISA Parcelado Loja")
        return "01";
    if (nome == "MASTERCARD" || nome == "MAESTRO") return "02";
    if (nome == "AMEX") return "03";
    if (nome == "SOROCRED") return "04";
    return "99";
}

const std::vector<std::string>& BandeirasPOS() {
    static const std::vector<std::string> lista = {"VISA", "MASTERCARD", "AMERICAN EXPRESS", "SOROCRED",
                                                   "DINERS CLUB", "ELO", "HIPERCARD", "AURA", "CABAL", "OUTROS"};
    return lista;
}

std::string CodigoBandeiraPOS(std::string_view bandeira) {
    const auto& lista = BandeirasPOS();
    // Stops before the last item, which falls to "99". "CABAL", at index 8, gives "09".
    for (std::size_t i = 0; i + 1 < lista.size(); ++i) {
        if (lista[i] == bandeira) {
            const auto n = std::to_string(i + 1);
            return n.size() < 2 ? "0" + n : n;
        }
    }
    return "99";
}

std::vector<TLinhaFormaPagamento> LinhasFormasPagamento(const std::vector<TPagamentoLinha>& pagamentos,
                                                        Currency totalVenda, Currency ajuste, int codFormaTroco) {
    std::vector<TLinhaFormaPagamento> r;
    Currency soma;
    for (const auto& p : pagamentos) {
        if (p.VALOR <= Currency()) continue;
        soma += p.VALOR;
        r.push_back({p.CODFORMA, p.VALOR, false, p.TEF_BANDEIRA, p.TEF_AUT});
    }
    const Currency ajusteAbs = ajuste < Currency() ? -ajuste : ajuste;
    // Payments of 50 on a total of 45 with an adjustment of -5 give a change of 10.
    r.push_back({codFormaTroco, soma - (totalVenda - ajusteAbs), true, "", ""});
    return r;
}

TTotaisFechamento CalcTroco(const std::vector<TFormaGrade>& grade, Currency devido) {
    TTotaisFechamento t;
    for (const auto& f : grade) t.Informado += f.VALOR;
    // The two are opposites: 80 entered against 100 due gives 20 to pay and a change of -20.
    t.FaltaPagar = devido - t.Informado;
    t.Troco = t.Informado - devido;
    return t;
}

// 100 in 3 with 30 days gives 33.3333 at 30, 33.3333 at 60 and 33.3334 at 90; fewer than one
// instalment gives an empty list.
std::vector<TParcelaCartao> ParcelasCartao(Currency valor, int parcelas, int dias) {
    std::vector<TParcelaCartao> r;
    int k = 0;
    for (const Currency& v : DivideComResto(valor, parcelas, 4)) {
        ++k;
        r.push_back({k, k * dias, v});
    }
    return r;
}

}  // namespace pos::checkout
