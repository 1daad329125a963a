#pragma once
// Rules the EFD ICMS/IPI and the EFD Contribuições generations share.
#include <platform/sys/currency.h>
#include <platform/sys/datetime.h>

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform::db {
class Database;
class Field;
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

// One item of the NFC-e, not cancelled: its gross (vProd, truncated where the till
// truncates), its discount with its share of the sale's discount (vDesc), the delivery fee
// on the first item (vOutro), its value (vProd - vDesc + vOutro), and the ICMS base and
// amount the document carries (none under the Simples Nacional, nor for a CST other than
// 00 and 20).
struct ItemNFCe {
    std::string cst;  // CST_CF_EST with three digits
    std::string cfop, cstPis, cstCofins;
    platform::sys::Currency bruto, desconto, outras, liquido, aliqIcms, baseIcms, icms, aliqPis, aliqCofins;
};
struct DocumentoNFCe {
    platform::sys::Currency vlDoc, vlDesc, vlMerc, vlBcIcms, vlIcms, vlOutDa;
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

// C190's VL_OPR of one document: goods + freight + insurance + other expenses + ICMS-ST +
// IPI - unconditional discounts, so that the groups sum to VL_DOC. `operacoes` come with
// each group's goods, ST and IPI; what the header adds or takes (VL_DOC less their sum)
// goes over the groups by their goods (`pesos`), the last taking the rounding. A
// document without a total (VL_DOC 0) keeps its groups as they are.
void OperacoesDoDocumento(std::vector<platform::sys::Currency>& operacoes,
                          const std::vector<platform::sys::Currency>& pesos, platform::sys::Currency vlDoc);

// A purchase item's C170 quantity and unit: the quantity in the product's own unit (its
// packages multiplied out, as stock takes it) with that unit; a line that holds no such
// quantity keeps the note's quantity in the entry unit.
struct QuantidadeEfd {
    double qtd = 0;
    std::string unid;
};
QuantidadeEfd QuantidadeDaEntrada(const platform::db::Field& qtdPro, const platform::db::Field& qtdNota,
                                  const platform::db::Field& unidProduto, const platform::db::Field& unidEntrada);
// The columns those come from, for a select over ITENS_ENTRADA I and PRODUTO P.
inline constexpr const char* kColunasQuantidadeEntrada =
    " I.QTD_PRO AS QTD_EFD_PRO, I.QTDUND_ENT AS QTD_EFD_NOTA, (SELECT UP.DESCRICAO FROM UNIDADE_MEDIDA UP WHERE"
    " UP.CODIGO = P.CODIGO_UNIDADE_SAIDA) AS UNID_EFD_PRO, (SELECT UE.DESCRICAO FROM UNIDADE_MEDIDA UE WHERE"
    " UE.CODIGO = P.CODIGO_UNIDADE_ENTRADA) AS UNID_EFD_ENT";

// A purchase item's goods value (C170 VL_ITEM): its stored line total is the goods less
// the item's discount plus its substitution ICMS, so the goods are that total with the
// discount given back and the ST taken off; two decimals. The items' goods sum to the
// note's products (VL_MERC).
platform::sys::Currency MercadoriaDaEntrada(platform::sys::Currency valorTotal, platform::sys::Currency desconto,
                                            platform::sys::Currency st);

// The PIS (or COFINS) situation of a purchase item: the line's own when it is an entry
// code (50 to 99), else the product's entry taxation's, else "98" (other entries). An
// exit code (01 to 49) is never an entry's.
std::string SituacaoPisCofinsEntrada(std::string_view daLinha, std::string_view daTributacaoEntrada);
// Whether an entry situation carries a credit (50 to 56, 60 to 66): one without keeps no base.
bool SituacaoEntradaComCredito(std::string_view cst);
// The columns of the product's entry taxation, for a select over ITENS_ENTRADA I.
inline constexpr const char* kColunasPisCofinsEntrada =
    " (SELECT FIRST 1 T.CST_PIS FROM PRODUTO_TRIBUTACOES_ENT T WHERE T.COD_PROD = I.COD_PRO AND T.COD_EMP ="
    " I.COD_EMP) AS CST_PIS_TRIB_ENT, (SELECT FIRST 1 T.CST_COFINS FROM PRODUTO_TRIBUTACOES_ENT T WHERE"
    " T.COD_PROD = I.COD_PRO AND T.COD_EMP = I.COD_EMP) AS CST_COFINS_TRIB_ENT";

// A period ending after `hoje` is of a month not closed yet: the line that says its file
// is not fit to send; empty otherwise.
std::string AvisoPeriodoAberto(platform::sys::TDateTime fim, platform::sys::TDateTime hoje);
// The closing box of a run: where the file went and, after errors, plainly that it is not
// fit to send.
std::string FechamentoSped(bool comErros, const std::string& arquivo);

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
