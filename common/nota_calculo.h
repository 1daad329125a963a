#pragma once
// The arithmetic of invoices, kept apart from the forms so every rule can be
// checked on its own: item taxes and note totals, the instalment split, the
// fiscal-book lines of a note and the summary-map proposal. Money and rates
// are four-decimal fixed point; every product, quotient and sum is rounded
// there, ties to even (Currency does this at each step). Each amount an item
// stores is rounded to the cent once, where it is made, and every total of the
// note is the sum of those stored amounts, so the note, its book, its NF-e and
// the tax files carry the same figures.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <common/rateio_centavos.h>
#include <common/reducao_icms.h>
#include <platform/sys/currency.h>
#include <platform/sys/datetime.h>

namespace common::notas {

using platform::sys::Currency;

// One invoice item as the calculation reads it.
struct ItemCalculo {
    Currency quant;
    Currency unit;
    Currency aliq;               // ICMS rate of the item
    Currency reducaoIcms;        // REDUCAO_ICMS, read as the rule says
    Currency vrAgregado;         // MVA of the substitution, percent
    Currency aliquotaForaEstado; // destination rate of the substitution
    Currency aliqIpi;
    Currency aliqPis;
    Currency aliqCofins;
    bool ipiTributado = true;    // IpiTributado(the item's CST IPI)
    bool destacaIcms = false;    // CFOP.DESTACA_ICMS trimmed is "S"
    bool subTributaria = false;  // SUB_TRIBUTARIA trimmed is "S"
    std::string tipoGrp;         // GRUPO_ICMS.TIPO_GRP
    std::string cfop;            // COD_CFO, for the book lines
};

// Whether an item under this CST IPI carries IPI: 00, 49, 50 and 99 do (the NF-e's
// IPITrib); 01 to 05 and 51 to 55 do not (IPINT, no base, rate or value), whatever rate
// the item was given. An empty or unknown code is taken as 00, as the NF-e takes it.
bool IpiTributado(std::string_view cstIpi);

// The item's goods (the NF-e's vProd): quantity × unit value taken exactly and
// rounded to the cent once, ties to even.
Currency MercadoriaDoItem(Currency quant, Currency unit);

// The values stored back into the item, each in cents.
struct ValoresItem {
    Currency bruto;  // the goods, MercadoriaDoItem
    Currency liquido;
    Currency valorTotal;
    Currency baseCalculo;
    Currency valorIcms;
    Currency baseSubtrib;
    Currency valorSubtrib;
    Currency valorIpi;
    Currency isentas;
    Currency outras;
    Currency aliq;  // the rate, or 0 when the CFOP does not show ICMS
    Currency frete;           // the item's shares of the note's freight,
    Currency seguro;          // insurance,
    Currency outrasDespesas;  // other expenses
    Currency bcPis;
    Currency valorPis;
    Currency bcCofins;
    Currency valorCofins;
    Currency desconto;
};

// How a screen reads the reduction figure and what the substitution is
// taken over. The invoice form reads a base-reduction percent and adds the
// MVA to the net value; the invoice data of a movement reads the effective
// rate and adds it to the ICMS base.
struct RegraCalculo {
    LeituraReducaoIcms leitura = LeituraReducaoIcms::PercentualReducao;
    bool stSobreBaseIcms = false;
    // The NF-e program's invoice: PIS and COFINS on the gross value (not
    // the ICMS base).
    bool pisCofinsSobreBruto = false;
};

// The note's amounts typed on its header. Each is shared over the items by
// their gross value, in cents, the last item taking the remainder
// (RateiaPorValor), so the shares add up to the header's amount exactly: the
// discount lowers the item's value and base, and the freight, insurance and
// other expenses enter the item's ICMS base, as the NF-e declares them.
struct RateioNota {
    Currency frete;
    Currency desconto;
    Currency totalProdutos;  // products total; without it there is nothing to share freight against
    Currency seguro{};
    Currency outrasDespesas{};
};

// Refusal of a note the calculation cannot take: without items, or with
// nothing to share the freight against. Empty when the note can be computed.
std::optional<std::string> RecusaCalculo(const std::vector<ItemCalculo>& itens, const RateioNota& rateio);

// The values of every item, in order, each rounded to the cent where it is
// made. The IPI is taken on the item's goods (its NF-e declares vBC = vProd):
// vIPI = vProd × pIPI; an item whose CST IPI is not taxed has none. Throws std::invalid_argument where RecusaCalculo refuses.
std::vector<ValoresItem> CalculaItens(const std::vector<ItemCalculo>& itens, const RateioNota& rateio,
                                      const RegraCalculo& regra);

// What the item adds to the document: goods − discount + its shares of freight,
// insurance and other expenses + ST + IPI (C190's VL_OPR, the book's value).
Currency OperacaoDoItem(const ValoresItem& v);

// Totals of the tab "Totais", summed from the items.
struct TotaisNota {
    Currency baseIcms, valorIcms, baseSub, valorSub, totalProdutos, ipi, pis, cofins, totalNota;
};
struct Acrescimos {
    Currency frete, seguro, outrasDespesas, desconto;
};
TotaisNota SomaTotais(const std::vector<ValoresItem>& valores, const Acrescimos& acrescimos);

// The sale type's plan of instalments.
struct PlanoPagamento {
    int parcelas = 0;
    int diasPrimeira = 0;
    int diasEntre = 0;
    bool possuiEntrada = false;
    Currency percEntrada;
};

struct Parcela {
    int numero = 0;  // 1 is the entry; the instalments proper count from 2
    Currency valor;
    platform::sys::TDateTime vencimento = 0;
    bool entrada = false;
};

// Splits `total` after the plan. `freteNaPrimeira` is paid with the first
// payment (the entry when there is one); the total includes it.
std::vector<Parcela> DivideParcelas(Currency total, Currency freteNaPrimeira, const PlanoPagamento& plano,
                                    platform::sys::TDateTime emissao);

// One line of a fiscal-book record.
struct LinhaLivroNota {
    int ordem = 0;
    std::string cfop;
    Currency valorTotal, baseCalculo, valorIcms, isentas, outras, aliquota;
};

enum class ValoresIcmsLivro {
    Somados,          // the groups' sums and rate
    SemDestaqueIcms,  // base = total − exempt − other, ICMS and rate 0
};

// One line per (CFOP, rate) of the items, ordered by CFOP then rate; each
// total grows by `percentualFrete` percent.
std::vector<LinhaLivroNota> LinhasLivro(const std::vector<ItemCalculo>& itens, const std::vector<ValoresItem>& valores,
                                    Currency percentualFrete, ValoresIcmsLivro icms);
// The exits book's lines of a note: the same groups, each total the sum of its
// items' OperacaoDoItem, so the lines add up to the note's total and each line is
// what the note's C190s of that CFOP and rate declare.
std::vector<LinhaLivroNota> LinhasLivroDaNota(const std::vector<ItemCalculo>& itens,
                                              const std::vector<ValoresItem>& valores, ValoresIcmsLivro icms);

// An item of a stored note as the tax files read it back (ITENS_NOTA_FISCAL): either
// program's. VALOR_TOTAL is, in both, the value its ICMS was taken on + IPI + ST.
struct ItemGravadoNota {
    Currency quant, unit, desconto, frete, valorTotal, st, ipi, baseIcms, reducaoIcms;
};
// What such an item declares: its goods and discount as its NF-e does, its operation
// (OperacaoDoItem, with the note's insurance and other expenses shared as the note
// shared them) and the amount its base reduction left out of the ICMS base (C190's
// VL_RED_BC; 0 without a reduction).
struct OperacaoGravada {
    Currency mercadoria, desconto, operacao, reducaoBase;
};
std::vector<OperacaoGravada> OperacoesGravadas(const std::vector<ItemGravadoNota>& itens, Currency seguro,
                                               Currency outrasDespesas);

// The exits book's lines brought to the record's `total` (the note's), as the book form
// requires before the record may close: what the note adds or takes off beyond the
// lines' values (discount, other expenses, insurance, a freight share's rounding) is
// spread over the lines by value, in cents, the remainder on the last line.
void AjustaLinhasAoTotal(std::vector<LinhaLivroNota>& linhas, Currency total);

// A Simples Nacional item (its CFOP uses CSOSN) declares no ICMS of its own in the NF-e
// unless its CSOSN is 900 (an item without one is left as it is): its stored values, the note's totals and the book carry none
// either (its base goes to "other").
bool SemIcmsProprioNaNota(std::string_view usaCsosnDoCfop, std::string_view csosn);
void TiraIcmsProprio(ValoresItem& v);

// The registration a book record (and so Sintegra's records 50 and 54) carries for the
// other party: its state registration column as the NF-e takes it (a customer's
// INSC_ESTADUAL, a supplier's INSC_FOR), without its mask; "ISENTO" when it has none.
std::string InscricaoDoLivro(std::string_view inscricaoEstadual);

// freight × 100 / (products + discount), 0 without freight.
Currency PercentualFrete(Currency frete, Currency totalProdutos, Currency desconto);

// The counters of a summary map.
struct ContadoresMapa {
    int cooInicial = 0, cooFinal = 0, crz = 0, cro = 0;
    Currency gtInicial, gtFinal;
};

// What a new map of a cash register starts from, given its last map before
// the movement date: COO after the last, the next CRZ, the same CRO and GT.
ContadoresMapa PropostaMapa(const ContadoresMapa& digitado, const std::optional<ContadoresMapa>& anterior);

struct TotalizadorMapa {
    std::string tipoGrp;
    Currency valor;
};
struct ResumoMapa {
    Currency totalDia, totalDigitado, diferenca;
};
// Totalisers of group type "ONF" are left out of the typed total.
ResumoMapa ResumeMapa(Currency gtInicial, Currency gtFinal, const std::vector<TotalizadorMapa>& totalizadores);

// A till's item total, two decimals: truncated where the till truncates (the register's
// TRUNCAR_CAI), else rounded half to even. What the sale stores, the NFC-e declares as
// vProd and the tax files read back.
platform::sys::Currency TotalItemCupom(platform::sys::Currency quantidade, platform::sys::Currency unitario, bool truncar);

// The sale's unconditional discount over its items (`valores`: each item's
// value net of its own discount), in cents: the same share for every item that
// can take it, no item's share above its value less one cent, what an item
// cannot take spread over the others, the rounding's cents on the last items.
// The shares add up to the discount unless the items cannot take it whole
// (then the last item takes the rest, as the equal split did).
std::vector<platform::sys::Currency> RateiaDesconto(const std::vector<platform::sys::Currency>& valores, platform::sys::Currency desconto);

}  // namespace common::notas
