#pragma once
// Rules the EFD ICMS/IPI and the EFD Contribuições generations share.
#include <platform/sys/currency.h>

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform::db {
class Database;
class Query;
class Transaction;
}  // namespace platform::db

namespace backoffice::fiscal {

// The digits of an access key as stored (blanks, dots, dashes and "NFe" dropped).
std::string ProcessaChave(std::string_view chave);

// The place of a product's EFD_TIPO ("00" ... "10", then "99") in the item
// types both layouts list in that order; a finished product ("04") for anything else.
int PosicaoTipoItem(std::string_view tipo);

template <class TipoItem>
TipoItem FTIPO_ITEM(std::string_view tipo) {
    return static_cast<TipoItem>(PosicaoTipoItem(tipo));
}

// ---- an NFC-e as its document declares it (both EFD files read it here) ----

// One item of the NFC-e, not cancelled: its gross (vProd), its discount with its share
// of the sale's discount (vDesc), and the ICMS base and amount the document carries
// (none under the Simples Nacional, nor for a CST other than 00 and 20).
struct ItemNFCe {
    std::string cst;  // CST_CF_EST with three digits
    std::string cfop, cstPis, cstCofins;
    platform::sys::Currency bruto, desconto, liquido, aliqIcms, baseIcms, icms, aliqPis, aliqCofins;
};
struct DocumentoNFCe {
    platform::sys::Currency vlDoc, vlDesc, vlMerc, vlBcIcms, vlIcms;
    std::vector<ItemNFCe> itens;
};

// The group of `novo` by `chave` in groups kept in that order: found, or put in its place.
template <class G, class Chave>
G& GrupoOrdenado(std::vector<G>& grupos, const G& novo, Chave chave) {
    auto g = std::lower_bound(grupos.begin(), grupos.end(), novo,
                              [&](const G& x, const G& y) { return chave(x) < chave(y); });
    if (g == grupos.end() || chave(*g) != chave(novo)) g = grupos.insert(g, novo);
    return *g;
}

// The items of one sale read once per run (the statement is prepared once).
class LeitorNFCe {
public:
    LeitorNFCe(platform::db::Database& banco, platform::db::Transaction& t);
    ~LeitorNFCe();
    // `simples`: the company's TIPO_EMP is 0 (its NFC-e declares no ICMS).
    DocumentoNFCe Le(int codVen, platform::sys::Currency totalVen, platform::sys::Currency descontoVen, bool simples);

private:
    std::unique_ptr<platform::db::Query> q_;
};

}  // namespace backoffice::fiscal
