/*
 * Computes an invoice's item values from quantities, rates and header amounts, then derives
 * totals, instalments and fiscal-book lines from those results. CalculaItens is the centre: it
 * refuses notes it cannot take, shares the header amounts over the goods values and fills one
 * ValoresItem per item, in the items' order. SomaTotais and the book functions read those results
 * back, the latter pairing items and values by position. The stored-note, summary-map and till
 * functions stand apart and take their own inputs. No state is kept between calls, so order
 * matters only where one result feeds another.
 */
#include "common/nota_calculo.h"

#include <cctype>

#include <map>
#include <stdexcept>
#include <utility>


namespace common::notas {

namespace {

const Currency kZero;
const Currency kCem(100);

// Trims spaces only, so tabs stay. The early return on a blank text keeps npos out of the substr
// arithmetic.
std::string Aparado(const std::string& s) {
    auto b = s.find_first_not_of(' ');
    if (b == std::string::npos) return {};
    return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

Currency Centavos(Currency v) { return v.RoundHalfEven(2); }

}  // namespace

// The goods are summed after each item is rounded to the cent, so a note whose items all round to
// 0.00 is refused even with positive quantities. A missing products total matters only when there
// is freight to share.
std::optional<std::string> RecusaCalculo(const std::vector<ItemCalculo>& itens, const RateioNota& rateio) {
    if (itens.empty()) return std::string("Nota fiscal sem itens");
    Currency soma;
    for (const auto& i : itens) soma += MercadoriaDoItem(i.quant, i.unit);
    if (soma <= kZero || (rateio.frete > kZero && rateio.totalProdutos <= kZero))
        return std::string("Nota fiscal sem valor");
    return std::nullopt;
}

bool IpiTributado(std::string_view cstIpi) {
    const std::string c = Aparado(std::string(cstIpi));
    // Anything but two digits from 00 to 59 counts as taxed, so a blank, "7" or "99" returns here
    // and the ranges below see only valid numbers.
    if (c.size() != 2 || c[0] < '0' || c[0] > '5' || c[1] < '0' || c[1] > '9') return true;
    const int n = (c[0] - '0') * 10 + (c[1] - '0');
    return !((n >= 1 && n <= 5) || (n >= 51 && n <= 55));
}

Currency MercadoriaDoItem(Currency quant, Currency unit) {
    // The product at 8 decimals, rounded once to the cent (a 4-decimal step first could round twice).
    const __int128 p = static_cast<__int128>(quant.Raw()) * unit.Raw();
    // Raw values carry four decimals, so their product carries eight and one cent is 1,000,000 of
    // its units. For 1.5 × 0.35 the product is 52,500,000: q is 52 and r is exactly half a step,
    // and as 52 is even the result is 0.52. For 1 × 0.535, q is 53 and goes up to 0.54.
    const __int128 passo = static_cast<__int128>(Currency::kScale) * Currency::kScale / 100;
    __int128 q = p / passo, r = p % passo;
    if (r < 0) r = -r;
    // The sign comes from the product and not from q, because q is 0 for a negative amount under
    // one cent and would lose it. Division truncates toward zero, so a step away from zero has to
    // follow this sign.
    const int sinal = p < 0 ? -1 : 1;
    if (2 * r > passo || (2 * r == passo && (q % 2) != 0)) q += sinal;
    return Currency::FromRaw(static_cast<std::int64_t>(q * (Currency::kScale / 100)));
}

std::vector<ValoresItem> CalculaItens(const std::vector<ItemCalculo>& itens, const RateioNota& rateio,
                                      const RegraCalculo& regra) {
    if (auto recusa = RecusaCalculo(itens, rateio)) throw std::invalid_argument(*recusa);
    std::vector<Currency> brutos;
    brutos.reserve(itens.size());
    for (const auto& i : itens) brutos.push_back(MercadoriaDoItem(i.quant, i.unit));
    // The four header amounts use the same weights, the goods before discount. OperacoesGravadas
    // shares insurance and other expenses by the same weights, so a change here has to be made
    // there too.
    const auto descontos = RateiaPorValor(brutos, rateio.desconto);
    const auto fretes = RateiaPorValor(brutos, rateio.frete);
    const auto seguros = RateiaPorValor(brutos, rateio.seguro);
    const auto outras = RateiaPorValor(brutos, rateio.outrasDespesas);
    // A base and its tax in cents: the tax from the base the document declares, except
    // where the figure is the rate charged (then the tax is what the figure gives).
    const auto icmsEmCentavos = [&](Currency valor, const ItemCalculo& i) {
        const auto r = CalculaIcmsReduzido(regra.leitura, valor, i.reducaoIcms, i.aliq);
        // The base is rounded before the tax is taken from it: a base of 10.33 at 18 percent gives
        // 1.8594, stored as 1.86. With no reduction both readings take this path.
        IcmsReduzido c{Centavos(r.base), {}};
        c.valor = regra.leitura == LeituraReducaoIcms::AliquotaEfetiva && i.reducaoIcms > kZero
                      ? Centavos(r.valor)
                      : Centavos(c.base * i.aliq / kCem);
        return c;
    };
    std::vector<ValoresItem> saida;
    saida.reserve(itens.size());
    for (std::size_t k = 0; k < itens.size(); ++k) {
        const auto& i = itens[k];
        ValoresItem v;
        v.bruto = brutos[k];
        v.desconto = descontos[k];
        v.liquido = v.bruto - v.desconto;
        v.frete = fretes[k];
        v.seguro = seguros[k];
        v.outrasDespesas = outras[k];
        // Stays zero when the item does not show ICMS; the PIS and COFINS base below then is zero
        // too, unless the rule takes them on the gross value.
        Currency baseSemAcessorios;
        if (i.destacaIcms) {
            // The rate is copied only here, so items that do not show ICMS keep rate 0 and fall in
            // the rate 0 group of their CFOP in the book.
            v.aliq = i.aliq;
            // The freight, insurance and other expenses the item carries are part of the operation's value.
            const auto icms = icmsEmCentavos(v.liquido + v.frete + v.seguro + v.outrasDespesas, i);
            v.baseCalculo = icms.base;
            v.valorIcms = icms.valor;
            // A second pass over the net value alone: PIS and COFINS use the reduced base without
            // freight, insurance and other expenses, while the ICMS base above includes them.
            baseSemAcessorios = icmsEmCentavos(v.liquido, i).base;
        }
        if (i.subTributaria) {
            const Currency origem = regra.stSobreBaseIcms ? v.baseCalculo : v.liquido;
            v.baseSubtrib = Centavos(origem + origem * i.vrAgregado / kCem);
            const Currency aliqSt = i.aliquotaForaEstado > kZero ? i.aliquotaForaEstado : i.aliq;
            // The item's own ICMS is deducted, so the ICMS block has to run first. A net value of
            // 100.00 with an MVA of 40 gives a base of 140.00; at 18 percent that is 25.20, less
            // 18.00 of own ICMS, leaving 7.20.
            v.valorSubtrib = Centavos(v.baseSubtrib * aliqSt / kCem) - v.valorIcms;
        }
        // One rule in both programs: the IPI on the goods, as the NF-e's vBC states it.
        if (i.ipiTributado && i.aliqIpi > kZero) v.valorIpi = Centavos(v.bruto * i.aliqIpi / kCem);
        if (i.aliqPis > kZero) {
            const Currency base = regra.pisCofinsSobreBruto ? v.bruto : baseSemAcessorios;
            v.bcPis = v.bcCofins = base;
            v.valorPis = Centavos(base * i.aliqPis / kCem);
            v.valorCofins = Centavos(base * i.aliqCofins / kCem);
        }
        // Needs the IPI and the substitution already set. The shares of freight, insurance and
        // other expenses are left out here; OperacaoDoItem is the figure that includes them.
        v.valorTotal = v.liquido + v.valorIpi + v.valorSubtrib;
        const std::string tipo = Aparado(i.tipoGrp);
        // The exempt and other columns take the whole item total, IPI and substitution included. A
        // group type outside these lists leaves both at zero.
        if (tipo == "ISE") v.isentas = v.valorTotal;
        if (tipo == "ST" || tipo == "NT" || tipo == "SN" || tipo == "OUT") v.outras = v.valorTotal;
        saida.push_back(v);
    }
    return saida;
}

Currency OperacaoDoItem(const ValoresItem& v) {
    return v.bruto - v.desconto + v.frete + v.seguro + v.outrasDespesas + v.valorSubtrib + v.valorIpi;
}

TotaisNota SomaTotais(const std::vector<ValoresItem>& valores, const Acrescimos& a) {
    TotaisNota t;
    for (const auto& v : valores) {
        t.baseIcms += v.baseCalculo;
        t.valorIcms += v.valorIcms;
        t.baseSub += v.baseSubtrib;
        t.valorSub += v.valorSubtrib;
        t.totalProdutos += v.bruto;
        t.ipi += v.valorIpi;
        t.pis += v.valorPis;
        t.cofins += v.valorCofins;
    }
    // Products are summed gross, so the discount comes off here once. The additions come from the
    // caller's header amounts, not from the items' shares, and the two agree only if the same
    // amounts were given to CalculaItens.
    t.totalNota = a.outrasDespesas + (a.seguro + (a.frete + (t.totalProdutos + t.ipi + t.valorSub - a.desconto)));
    return t;
}

std::vector<Parcela> DivideParcelas(Currency total, Currency freteNaPrimeira, const PlanoPagamento& plano,
                                    platform::sys::TDateTime emissao) {
    std::vector<Parcela> saida;
    Currency resto = freteNaPrimeira;
    const Currency t = total - freteNaPrimeira;
    Currency entrada;
    if (plano.possuiEntrada) {
        entrada = Centavos(t * plano.percEntrada / kCem);
        saida.push_back({1, entrada + resto, emissao, true});
        // Once the entry has carried the freight it is cleared, or the first instalment would
        // charge it again.
        resto = kZero;
    }
    const int n = plano.parcelas;
    // Returns the entry alone, or an empty list, and keeps a zero count out of the division below.
    if (n <= 0) return saida;
    const Currency valor = Centavos((t - entrada) / static_cast<std::int64_t>(n));
    const Currency diferenca = Centavos(t - entrada - valor * static_cast<std::int64_t>(n));
    for (int i = 1; i <= n; ++i) {
        // The due day counts from the issue date: with 30 days to the first and 15 between,
        // instalments fall on days 30, 45 and 60.
        Parcela p{i + 1, valor,
                  platform::sys::IncDay(emissao, plano.diasPrimeira + (i - 1) * plano.diasEntre), false};
        if (i == 1) {
            p.valor += resto;
            if (diferenca > kZero) p.valor += diferenca;
        }
        // Missing cents go on the first instalment and excess cents come off the last. 100.00 in
        // six gives 16.67 each, 100.02 in all, so the last becomes 16.65.
        if (i == n && diferenca < kZero) p.valor += diferenca;
        saida.push_back(p);
    }
    return saida;
}

// Without positive freight or a positive base the result is zero, which leaves LinhasLivro's
// totals unchanged. Freight of 5.00 over 200.00 + 50.00 gives 2 percent.
Currency PercentualFrete(Currency frete, Currency totalProdutos, Currency desconto) {
    if (frete <= kZero) return {};
    const Currency base = totalProdutos + desconto;
    if (base <= kZero) return {};
    return frete * kCem / base;
}

namespace {

std::vector<LinhaLivroNota> Linhas(const std::vector<ItemCalculo>& itens, const std::vector<ValoresItem>& valores,
                                   bool daOperacao, Currency percentualFrete, ValoresIcmsLivro icms) {
    if (itens.size() != valores.size()) throw std::invalid_argument("itens e valores diferem");
    std::map<std::pair<std::string, Currency>, LinhaLivroNota> grupos;
    for (std::size_t k = 0; k < itens.size(); ++k) {
        const auto& v = valores[k];
        // A missing key creates a zeroed line, so the sums can start at once. The CFOP is trimmed
        // so that padding does not split a group, and the map's key order gives the lines their
        // sequence.
        auto& l = grupos[{Aparado(itens[k].cfop), v.aliq}];
        l.valorTotal += daOperacao ? OperacaoDoItem(v) : v.valorTotal;
        l.baseCalculo += v.baseCalculo;
        l.valorIcms += v.valorIcms;
        l.isentas += v.isentas;
        l.outras += v.outras;
    }
    std::vector<LinhaLivroNota> saida;
    int ordem = 0;
    for (auto& [chave, l] : grupos) {
        l.ordem = ++ordem;
        l.cfop = chave.first;
        l.aliquota = chave.second;
        // Has to come before the block below, which derives the base from the total: 200.00 at 2
        // percent becomes 204.00, and with nothing exempt or other the base is 204.00 as well. The
        // result keeps four decimals here.
        if (!daOperacao) l.valorTotal = l.valorTotal + l.valorTotal * percentualFrete / kCem;
        if (icms == ValoresIcmsLivro::SemDestaqueIcms) {
            l.baseCalculo = l.valorTotal - l.isentas - l.outras;
            // The grouping is already done, so lines of one CFOP that had different rates stay
            // separate though each now shows rate 0.
            l.valorIcms = l.aliquota = kZero;
        }
        saida.push_back(l);
    }
    return saida;
}

}  // namespace

std::vector<LinhaLivroNota> LinhasLivro(const std::vector<ItemCalculo>& itens, const std::vector<ValoresItem>& valores,
                                    Currency percentualFrete, ValoresIcmsLivro icms) {
    return Linhas(itens, valores, false, percentualFrete, icms);
}

// The percentage is passed as zero and not used on this path, since each item's operation value
// already holds its freight share.
std::vector<LinhaLivroNota> LinhasLivroDaNota(const std::vector<ItemCalculo>& itens,
                                              const std::vector<ValoresItem>& valores, ValoresIcmsLivro icms) {
    return Linhas(itens, valores, true, kZero, icms);
}

std::vector<OperacaoGravada> OperacoesGravadas(const std::vector<ItemGravadoNota>& itens, Currency seguro,
                                               Currency outrasDespesas) {
    std::vector<Currency> mercadorias;
    for (const auto& i : itens) mercadorias.push_back(MercadoriaDoItem(i.quant, i.unit));
    // Shared as the note shared them when it was computed (and as its NF-e declares them).
    const auto seguros = RateiaPorValor(mercadorias, seguro);
    const auto outras = RateiaPorValor(mercadorias, outrasDespesas);
    std::vector<OperacaoGravada> saida;
    for (std::size_t k = 0; k < itens.size(); ++k) {
        const auto& i = itens[k];
        OperacaoGravada o;
        o.mercadoria = mercadorias[k];
        o.desconto = Centavos(i.desconto);
        // Freight is stored per item and only rounded, while insurance and other expenses arrive
        // as note amounts and use the shares made above.
        const Currency acessorios = Centavos(i.frete) + seguros[k] + outras[k];
        o.operacao = o.mercadoria - o.desconto + acessorios + i.st + i.ipi;
        // IPI and substitution come off the stored total and the additions go on. A total of
        // 115.00 with 10.00 of IPI, 5.00 of ST and no additions gives 100.00; against a base of
        // 60.00 the reduction is 40.00. It stays zero when the base is not below that value.
        if (i.reducaoIcms > kZero && i.baseIcms > kZero) {
            // The value the ICMS was taken on, before its reduction.
            const Currency inteira = i.valorTotal - i.ipi - i.st + acessorios;
            if (inteira > i.baseIcms) o.reducaoBase = inteira - i.baseIcms;
        }
        saida.push_back(o);
    }
    return saida;
}

void AjustaLinhasAoTotal(std::vector<LinhaLivroNota>& linhas, Currency total) {
    total = total.RoundHalfEven(2);
    Currency soma;
    for (auto& l : linhas) {
        l.valorTotal = l.valorTotal.RoundHalfEven(2);
        soma += l.valorTotal;
    }
    // The lines have been rounded to the cent by now even when nothing is spread. A sum that is
    // not positive cannot serve as a divisor or weight.
    if (linhas.empty() || soma == total || soma <= kZero) return;
    const Currency diferenca = total - soma;
    Currency dado;
    for (std::size_t k = 0; k + 1 < linhas.size(); ++k) {
        // The weights are the lines' values before adjustment. Lines of 60.00 and 30.00 brought to
        // 100.00 share 10.00: the first takes 6.67 and the last the remaining 3.33, so the sum is
        // exact whatever the rounding did.
        const Currency parte = (diferenca * linhas[k].valorTotal / soma).RoundHalfEven(2);
        linhas[k].valorTotal += parte;
        dado += parte;
    }
    linhas.back().valorTotal += diferenca - dado;
}

// A register's first map has no predecessor and keeps what was typed. Otherwise the final COO and
// final GT still come from the typed values, as only the opening counters are proposed.
ContadoresMapa PropostaMapa(const ContadoresMapa& digitado, const std::optional<ContadoresMapa>& anterior) {
    if (!anterior) return digitado;
    ContadoresMapa p = digitado;
    p.cro = anterior->cro;
    p.cooInicial = anterior->cooFinal + 1;
    p.crz = anterior->crz + 1;
    p.gtInicial = anterior->gtFinal;
    return p;
}

ResumoMapa ResumeMapa(Currency gtInicial, Currency gtFinal, const std::vector<TotalizadorMapa>& totalizadores) {
    ResumoMapa r;
    r.totalDia = gtFinal - gtInicial;
    for (const auto& t : totalizadores)
        if (Aparado(t.tipoGrp) != "ONF") r.totalDigitado += t.valor;
    // Positive when more was typed than the grand total advanced: a GT from 1000.00 to 1500.00
    // with 480.00 typed gives -20.00.
    r.diferenca = r.totalDigitado - r.totalDia;
    return r;
}

bool SemIcmsProprioNaNota(std::string_view usaCsosnDoCfop, std::string_view csosn) {
    const auto apara = [](std::string_view t) {
        while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
        while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
        return t;
    };
    // An item without a CSOSN has none declared: nothing to go by, its figures stay.
    return apara(usaCsosnDoCfop) == "S" && !apara(csosn).empty() && apara(csosn) != "900";
}

void TiraIcmsProprio(ValoresItem& v) {
    // The base has to move to the other column before it is cleared. The item's total, rate and
    // substitution are not touched.
    v.outras += v.baseCalculo;
    v.baseCalculo = v.valorIcms = Currency();
}

// Keeps letters and digits in upper case: "12.345-6" becomes "123456". The casts to unsigned char
// are needed because the character functions are undefined for negative values.
std::string InscricaoDoLivro(std::string_view inscricaoEstadual) {
    std::string r;
    for (char c : inscricaoEstadual)
        if (std::isalnum(static_cast<unsigned char>(c))) r += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return r.empty() ? std::string("ISENTO") : r;
}

Currency TotalItemCupom(Currency quantidade, Currency unitario, bool truncar) {
    const Currency bruto = quantidade * unitario;
    if (!truncar) return bruto.RoundHalfEven(2);
    // quantity x price x 100 + 0,0009, truncated, / 100
    const std::int64_t centavos = (bruto.Raw() * 100 + 9) / Currency::kScale;
    return Currency::FromRaw(centavos * (Currency::kScale / 100));
}

std::vector<platform::sys::Currency> RateiaDesconto(const std::vector<platform::sys::Currency>& valores, platform::sys::Currency desconto) {
    const std::size_t n = valores.size();
    std::vector<platform::sys::Currency> cotas(n);
    if (n == 0 || desconto <= Currency()) return cotas;
    const Currency centavo = Currency::FromRaw(Currency::kScale / 100);
    // The most an item can take: its value less one cent, held at zero so that an item worth a
    // cent or less takes nothing.
    auto limite = [&](std::size_t i) {
        const Currency c = valores[i] - centavo;
        return c < Currency() ? Currency() : c;
    };
    std::vector<bool> fixa(n, false);
    std::size_t abertas = n;
    Currency resto = desconto;
    // Items below the equal share take all they can; the share is made again over the others.
    while (abertas > 0) {
        Currency cota = resto;
        cota /= static_cast<std::int64_t>(abertas);
        cota = cota.RoundHalfEven(2);
        bool fixou = false;
        for (std::size_t i = 0; i < n; ++i) {
            if (fixa[i] || !(limite(i) < cota)) continue;
            cotas[i] = limite(i);
            resto -= cotas[i];
            fixa[i] = true;
            --abertas;
            fixou = true;
        }
        if (fixou) continue;
        for (std::size_t i = 0; i < n; ++i)
            if (!fixa[i]) {
                cotas[i] = cota;
                resto -= cota;
            }
        break;
    }
    // The rounding's cents, either way, from the last item back within the limits.
    for (std::size_t i = n; i-- > 0 && resto != Currency();) {
        if (resto > Currency()) {
            const Currency folga = limite(i) - cotas[i];
            const Currency d = folga < resto ? folga : resto;
            if (d > Currency()) cotas[i] += d, resto -= d;
        } else {
            const Currency d = cotas[i] < -resto ? cotas[i] : -resto;
            cotas[i] -= d;
            resto += d;
        }
    }
    // Does nothing when the rest is already zero. Two items of 5.00 with a discount of 12.00 take
    // 4.99 each, and the last receives the other 2.02, passing its limit so that the sum still
    // matches.
    cotas[n - 1] += resto;
    return cotas;
}

}  // namespace common::notas
