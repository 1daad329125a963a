#include "backoffice/fiscal/regras_sped.h"

#include <platform/db/query.h>
#include <platform/util/text.h>

namespace backoffice::fiscal {

std::string ProcessaChave(std::string_view chave) {
    std::string s;
    for (char c : chave)
        if (c >= '0' && c <= '9') s += c;
    return s;
}

int PosicaoTipoItem(std::string_view tipo) {
    const std::string t = platform::util::Trim(tipo);
    if (t.size() == 2 && t[0] >= '0' && t[0] <= '1' && t[1] >= '0' && t[1] <= '9') {
        const int n = (t[0] - '0') * 10 + (t[1] - '0');
        if (n <= 10) return n;
    }
    return t == "99" ? 11 : 4;
}

namespace {

using platform::sys::Currency;

Currency Dois(Currency v) { return v.RoundHalfEven(2); }
Currency Abs(Currency v) { return v < Currency() ? -v : v; }
std::string Texto(const platform::db::Field& f) { return f.IsNull() ? std::string() : platform::util::Trim(f.AsString()); }
Currency Valor(const platform::db::Field& f) { return f.IsNull() ? Currency() : f.AsCurrency(); }

}  // namespace

LeitorNFCe::LeitorNFCe(platform::db::Database& banco, platform::db::Transaction& t)
    : q_(std::make_unique<platform::db::Query>(banco, t)) {
    q_->SetSQL(
        "SELECT P.CST_CF_EST, P.CFOP_VENDAS_CF_EST, P.RED_CF_EST, P.CST_PIS, P.ALIQUOTA_PIS, P.CST_COFINS,"
        " P.ALIQUOTA_COFINS, G.ALIQUOTA_GRP, I.QUANT, I.VALOR, I.DESCONTO FROM ITENS_VENDA I"
        " JOIN PRODUTO P ON P.COD_PRO = I.COD_PRO LEFT JOIN GRUPO_ICMS G ON G.COD_GRP = P.ICMS_CF_EST"
        " WHERE I.COD_VEN = :COD_VEN AND COALESCE(I.CANCELADO, 0) = 0 ORDER BY I.ORDEM");
}

LeitorNFCe::~LeitorNFCe() = default;

DocumentoNFCe LeitorNFCe::Le(int codVen, Currency totalVen, Currency descontoVen, bool simples) {
    DocumentoNFCe d;
    const Currency cem(100);
    q_->Close();
    q_->ParamByName("COD_VEN").SetAsInteger(codVen);
    // Fields by their place in the select (a month has many items).
    enum { kCst, kCfop, kRed, kCstPis, kAliqPis, kCstCofins, kAliqCofins, kAliqGrp, kQuant, kValor, kDesconto };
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
        i.bruto = Dois(Valor(f(kQuant)) * Valor(f(kValor)));
        i.desconto = Valor(f(kDesconto));
        const std::string codigo = cst.size() >= 2 ? cst.substr(cst.size() - 2) : cst;
        if (!simples && (codigo == "00" || codigo == "20")) {
            i.aliqIcms = Valor(f(kAliqGrp));
            i.baseIcms = codigo == "20" ? Dois(i.bruto * Valor(f(kRed)) / cem) : i.bruto;
            i.icms = Dois(i.baseIcms * i.aliqIcms / cem);
        }
        i.cst = std::move(cst);
        d.itens.push_back(std::move(i));
    }
    q_->Close();
    // The sale's discount goes over the items as the point of sale shares it in the
    // document: an equal share each, what is left (or over) on the last item.
    const Currency desc = Abs(descontoVen);
    const int n = static_cast<int>(d.itens.size());
    const Currency cota = desc > Currency() && n > 0 ? Dois(desc / Currency(n)) : Currency();
    for (auto& i : d.itens) i.desconto = Abs(Dois(i.desconto + cota));
    if (n > 0 && desc > Currency()) d.itens.back().desconto = Dois(d.itens.back().desconto + desc - cota * Currency(n));
    for (auto& i : d.itens) {
        i.liquido = i.bruto - i.desconto;
        d.vlMerc += i.bruto;
        d.vlDesc += i.desconto;
        d.vlBcIcms += i.baseIcms;
        d.vlIcms += i.icms;
    }
    d.vlDoc = totalVen;
    return d;
}

}  // namespace backoffice::fiscal
