/*
 * Holds the rules that turn stored sales and purchases into the values of the EFD files. The
 * purchase functions are pure choices over the values given: situation code, quantity with unit,
 * goods value. OperacoesDoDocumento fits the group values to a document's total. LeitorNFCe keeps
 * one query for the run, and Le rebinds it per sale, reading the items first and sharing discount
 * and delivery fee in a second pass. Null fields read as zero or empty text throughout.
 */
#include "backoffice/fiscal/regras_sped.h"

#include <common/nota_calculo.h>

#include <platform/db/query.h>
#include <platform/sys/format.h>
#include <platform/util/text.h>

namespace backoffice::fiscal {

// Keeps the digits in their order and checks no length: "NFe35 24.01" gives "352401", and a text
// without digits gives an empty key.
std::string ProcessaChave(std::string_view chave) {
    std::string s;
    for (char c : chave)
        if (c >= '0' && c <= '9') s += c;
    return s;
}

int PosicaoTipoItem(std::string_view tipo) {
    const std::string t = platform::util::Trim(tipo);
    if (t.size() == 2 && t[0] >= '0' && t[0] <= '1' && t[1] >= '0' && t[1] <= '9') {
        // "11" to "19" pass the digit test but not this limit, and end as 4 like "7" or a blank;
        // "10" gives 10 and "99" gives 11.
        const int n = (t[0] - '0') * 10 + (t[1] - '0');
        if (n <= 10) return n;
    }
    return t == "99" ? 11 : 4;
}

namespace {

using platform::sys::Currency;

// A tie goes to the even cent: 0.125 gives 0.12 and 0.135 gives 0.14.
Currency Dois(Currency v) { return v.RoundHalfEven(2); }
Currency Abs(Currency v) { return v < Currency() ? -v : v; }
std::string Texto(const platform::db::Field& f) { return f.IsNull() ? std::string() : platform::util::Trim(f.AsString()); }
Currency Valor(const platform::db::Field& f) { return f.IsNull() ? Currency() : f.AsCurrency(); }

}  // namespace

namespace {

// Anything but two digits after trimming gives -1, which lies below every range the callers test,
// so a blank or "050" is never taken as an entry code.
int CodigoCst(std::string_view cst) {
    const std::string c = platform::util::Trim(cst);
    if (c.size() != 2 || c[0] < '0' || c[0] > '9' || c[1] < '0' || c[1] > '9') return -1;
    return (c[0] - '0') * 10 + (c[1] - '0');
}

}  // namespace

std::string SituacaoPisCofinsEntrada(std::string_view daLinha, std::string_view daTributacaoEntrada) {
    // The order is the priority: "01" on the line with "50" in the taxation gives "50", while "70"
    // on the line wins over it.
    for (std::string_view c : {daLinha, daTributacaoEntrada})
        if (CodigoCst(c) >= 50) return platform::util::Trim(c);
    return "98";
}

bool SituacaoEntradaComCredito(std::string_view cst) {
    const int c = CodigoCst(cst);
    return (c >= 50 && c <= 56) || (c >= 60 && c <= 66);
}

std::string AvisoPeriodoAberto(platform::sys::TDateTime fim, platform::sys::TDateTime hoje) {
    // Only the dates count, so a period ending today, at whatever hour, gets no warning.
    if (platform::sys::DateOf(fim) <= platform::sys::DateOf(hoje)) return {};
    return "O período termina depois de hoje (" + platform::sys::FormatDateTime("dd/mm/yyyy", fim) +
           "): o mês não está encerrado e o arquivo não serve para envio";
}

std::string FechamentoSped(bool comErros, const std::string& arquivo) {
    if (!comErros) return "Arquivo gerado em : \r" + arquivo;
    return "Arquivo gerado com erros, NÃO serve para envio: corrija o que a lista aponta e gere de novo.\r"
           "Arquivo : " + arquivo;
}

QuantidadeEfd QuantidadeDaEntrada(const platform::db::Field& qtdPro, const platform::db::Field& qtdNota,
                                  const platform::db::Field& unidProduto, const platform::db::Field& unidEntrada) {
    QuantidadeEfd q;
    if (!qtdPro.IsNull() && qtdPro.AsFloat() > 0) {
        q.qtd = qtdPro.AsFloat();
        q.unid = Texto(unidProduto);
        // Quantity and unit must come from the same source. With 12 in the product's quantity but
        // no unit text, both are overwritten below with the note's pair.
        if (!q.unid.empty()) return q;
    }
    q.qtd = qtdNota.IsNull() ? 0.0 : qtdNota.AsFloat();
    q.unid = Texto(unidEntrada);
    return q;
}

Currency MercadoriaDaEntrada(Currency valorTotal, Currency desconto, Currency st) {
    // A stored total of 105 with discount 10 and ST 15 gives goods of 100.
    return Dois(valorTotal + desconto - st);
}

// `pesos` runs parallel to `operacoes`, one weight per group. Three groups of 10 with equal
// weights and a document of 40 leave 10 to spread: 3.33, 3.33 and 3.34 for the last. The remainder
// may be negative, and is then taken off the same way.
void OperacoesDoDocumento(std::vector<Currency>& operacoes, const std::vector<Currency>& pesos, Currency vlDoc) {
    if (operacoes.empty() || vlDoc <= Currency()) return;
    Currency soma, pesoTotal;
    for (const Currency& o : operacoes) soma += o;
    for (const Currency& p : pesos) pesoTotal += p;
    const Currency resto = vlDoc - soma;
    if (resto == Currency()) return;
    Currency posto;
    for (std::size_t i = 0; i + 1 < operacoes.size(); ++i) {
        // With no weight at all the parts are zero, which avoids the division and leaves the whole
        // remainder to the last group.
        const Currency parte = pesoTotal > Currency() ? Dois(resto * pesos[i] / pesoTotal) : Currency();
        operacoes[i] += parte;
        posto += parte;
    }
    operacoes.back() += resto - posto;
}

LeitorNFCe::LeitorNFCe(platform::db::Database& banco, platform::db::Transaction& t)
    : q_(std::make_unique<platform::db::Query>(banco, t)) {
    // The LEFT JOINs keep an item whose cash register or ICMS group is not found; one without its
    // PRODUTO row drops out. ORDEM also decides which item is first and so carries the delivery
    // fee.
    q_->SetSQL(
        "SELECT P.CST_CF_EST, P.CFOP_VENDAS_CF_EST, P.RED_CF_EST, P.CST_PIS, P.ALIQUOTA_PIS, P.CST_COFINS,"
        " P.ALIQUOTA_COFINS, G.ALIQUOTA_GRP, I.QUANT, I.VALOR, I.DESCONTO, V.TAXA_ENTREGA, C.TRUNCAR_CAI"
        " FROM ITENS_VENDA I JOIN VENDAS V ON V.COD_VEN = I.COD_VEN"
        " LEFT JOIN CAIXA C ON C.COD_CAI = V.COD_CAI AND C.COD_EMP = V.COD_EMP"
        " JOIN PRODUTO P ON P.COD_PRO = I.COD_PRO LEFT JOIN GRUPO_ICMS G ON G.COD_GRP = P.ICMS_CF_EST"
        " WHERE I.COD_VEN = :COD_VEN AND COALESCE(I.CANCELADO, 0) = 0 ORDER BY I.ORDEM");
}

// Defined here, where Query is a complete type; the header only declares it, and unique_ptr could
// not delete it there.
LeitorNFCe::~LeitorNFCe() = default;

DocumentoNFCe LeitorNFCe::Le(int codVen, Currency totalVen, Currency descontoVen, bool simples) {
    DocumentoNFCe d;
    const Currency cem(100);
    q_->Close();
    q_->ParamByName("COD_VEN").SetAsInteger(codVen);
    // Fields by their place in the select (a month has many items).
    std::vector<Currency> reducoes;
    // Must follow the column order of the SELECT in the constructor: a column added or moved there
    // has to change here too.
    enum { kCst, kCfop, kRed, kCstPis, kAliqPis, kCstCofins, kAliqCofins, kAliqGrp, kQuant, kValor, kDesconto, kTaxa,
           kTruncar };
    Currency taxaEntrega;
    for (q_->Open(); !q_->Eof(); q_->Next()) {
        const auto f = [this](int n) -> const platform::db::Field& { return q_->Fields(static_cast<std::size_t>(n)); };
        ItemNFCe i;
        std::string cst = Texto(f(kCst));
        if (cst.size() == 2) cst = "0" + cst;
        i.cfop = Texto(f(kCfop));
        i.cstPis = Texto(f(kCstPis));
        i.cstCofins = Texto(f(kCstCofins));
        i.aliqPis = Valor(f(kAliqPis));
        i.aliqCofins = Valor(f(kAliqCofins));
        // The item's total as the till stored it and the document declares it (vProd).
        i.bruto = common::notas::TotalItemCupom(Valor(f(kQuant)), Valor(f(kValor)),
                                                platform::util::Trim(Texto(f(kTruncar))) == "S");
        taxaEntrega = Valor(f(kTaxa));
        i.desconto = Valor(f(kDesconto));
        // The last two digits decide the taxation, so "000" and "500" both count as "00".
        const std::string codigo = cst.size() >= 2 ? cst.substr(cst.size() - 2) : cst;
        // The base's share of the value (a reduced base for CST 20), applied once the
        // item's discount is known.
        reducoes.push_back(codigo == "20" ? Valor(f(kRed)) : cem);
        // A rate left at zero is what keeps base and ICMS at zero in the second pass.
        if (!simples && (codigo == "00" || codigo == "20")) i.aliqIcms = Valor(f(kAliqGrp));
        i.cst = std::move(cst);
        d.itens.push_back(std::move(i));
    }
    q_->Close();
    // The sale's discount goes over the items as the point of sale shares it in the
    // document: an equal share each where the item can take it, never more than the
    // item's value less a cent, the rest spread over the others.
    std::vector<Currency> brutos;
    // The item's own discount comes off first, so the sale's share is measured against what is
    // left of it. `brutos`, `cotas` and `reducoes` share the index of d.itens.
    for (const auto& i : d.itens) brutos.push_back(i.bruto - i.desconto);
    const auto cotas = common::notas::RateiaDesconto(brutos, Abs(descontoVen));
    for (std::size_t k = 0; k < d.itens.size(); ++k) {
        auto& i = d.itens[k];
        i.desconto = Abs(Dois(i.desconto + cotas[k]));
        // The delivery fee goes as the first item's other expenses (vOutro), in its base and value.
        if (k == 0 && taxaEntrega > Currency()) i.outras = taxaEntrega;
        // Needs discount and fee already settled: gross 50, discount 5 and fee 3 give 48.
        i.liquido = i.bruto - i.desconto + i.outras;
        // The unconditional discount is outside the ICMS base: the document's base is net.
        if (i.aliqIcms > Currency()) {
            // The factor is the share kept, not the part taken off: 48 at 60 gives a base of
            // 28.80, and at 18 % an ICMS of 5.18.
            i.baseIcms = reducoes[k] == cem ? i.liquido : Dois(i.liquido * reducoes[k] / cem);
            i.icms = Dois(i.baseIcms * i.aliqIcms / cem);
        }
        d.vlMerc += i.bruto;
        d.vlDesc += i.desconto;
        d.vlOutDa += i.outras;
        d.vlBcIcms += i.baseIcms;
        d.vlIcms += i.icms;
    }
    // The sale's own total, not the sum of the items, so a sale with no items still carries it.
    d.vlDoc = totalVen;
    return d;
}

}  // namespace backoffice::fiscal
