/*
 * Reads a sale's items with their NCM codes and the sale's NFC-e key and protocol, and writes
 * corrected values back. The NCM belongs to the product row, not to the item, so a change made
 * through one sale shows in every sale of that product. Grava checks and cleans all its input,
 * through LimpaNcm for the codes, before it opens a transaction; a refusal therefore leaves the
 * database as it was.
 */
#include "pos/sale/itens_venda.h"
#include "pos/core/consulta.h"

#include <fiscal/dfe/dfeutil.h>
#include <platform/db/lookup.h>
#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/util/text.h>

#include <algorithm>

namespace pos {

namespace pdb = platform::db;

namespace {
// The Latin-1 letters of U+00C0..U+00FF without their accents ('?' none).
constexpr const char* kSemAcento = "AAAAAAACEEEEIIIIDNOOOOO?OUUUUYTsaaaaaaaceeeeiiiidnooooo?ouuuuyty";
}  // namespace

// Works on UTF-8 bytes but emits one output byte per character, so the length Grava tests
// afterwards counts characters.
std::string LimpaNcm(const std::string& ncm) {
    std::string r;
    for (std::size_t i = 0; i < ncm.size();) {
        const auto u = static_cast<unsigned char>(ncm[i]);
        if (u < 0x80) {
            const char c = ncm[i++];
            r += u >= 32 && u < 127 ? c : c == '\n' || c == '\r' || c == '\b' ? c : ' ';
            continue;
        }
        // One character of UTF-8: a Latin-1 letter loses its accent, anything else is a blank.
        const std::size_t n = u >= 0xF0 ? 4 : u >= 0xE0 ? 3 : 2;
        char c = ' ';
        // Lead byte C3 covers U+00C0 to U+00FF, and the second byte less 0x80 is the index into
        // the table: "Ç" is C3 87, index 7, giving "C". The multiplication sign, index 23, finds
        // "?" and stays a blank.
        if (u == 0xC3 && i + 1 < ncm.size()) {
            const auto b = static_cast<unsigned char>(ncm[i + 1]);
            if (b >= 0x80 && b <= 0xBF && kSemAcento[b - 0x80] != '?') c = kSemAcento[b - 0x80];
        }
        r += c;
        // For a text that stops in mid-character this may pass the end, which the loop's condition
        // takes care of.
        i += n;
    }
    return r;
}

std::vector<ItemVendaNcm> TItensVendaNFCe::Itens() {
    std::vector<ItemVendaNcm> r;
    pdb::Transaction tr(dm_.IBDatabaseServer(), pdb::Isolation::ReadOnlyCommitted);
    pdb::TransactionScope s(tr);
    pdb::Query q(dm_.IBDatabaseServer(), tr);
    // The left join keeps an item whose product row is missing.
    q.SetSQL("SELECT I.COD_VEN, I.COD_PRO, I.ORDEM, P.DESC_CUPOM, P.COD_NCM FROM ITENS_VENDA I "
             "LEFT JOIN PRODUTO P ON P.COD_PRO = I.COD_PRO WHERE I.COD_VEN = :VENDA ORDER BY I.ORDEM");
    q.ParamByName("VENDA").SetAsInteger(venda_);
    q.Open();
    for (; !q.Eof(); q.Next())
        r.push_back({q.FieldByName("ORDEM").AsInteger(), q.FieldByName("COD_PRO").AsInteger(),
                     util::Trim(q.FieldByName("DESC_CUPOM").AsString()), util::Trim(q.FieldByName("COD_NCM").AsString())});
    q.Close();
    s.Commit();
    return r;
}

std::pair<std::string, std::string> TItensVendaNFCe::DadosNFCe() {
    auto r = pdb::QueryRow(dm_.IBDatabaseServer(), "SELECT CHAVE_NFCE, NFCE_PROTOCOLO FROM VENDAS WHERE COD_VEN = :VENDA",
                           {{"VENDA", venda_}});
    // A sale that does not exist gives the same two empty strings as one without key and protocol.
    if (!r) return {};
    return {util::Trim((*r)["CHAVE_NFCE"].AsString()), util::Trim((*r)["NFCE_PROTOCOLO"].AsString())};
}

void TItensVendaNFCe::Grava(const std::vector<ItemVendaNcm>& itens, const std::string& chave, const std::string& protocolo) {
    std::string k = util::Trim(chave);
    if (!k.empty()) {
        // The prefix goes first, so the 44 characters are counted, checked and stored without it.
        k = fiscal::dfe::RemoverPrefixoChave(k);
        if (k.size() != 44 || !std::all_of(k.begin(), k.end(), [](char c) { return c >= '0' && c <= '9'; }) ||
            !fiscal::dfe::ValidarChave(k))
            throw ErroItensVenda("Chave de acesso inválida: " + util::Trim(chave));
    }
    const std::string p = util::Trim(protocolo);
    std::vector<std::pair<int, std::string>> ncms;
    for (const auto& i : itens) {
        // Cleaning comes before trimming because it can create blanks at the ends; a code of
        // nothing but blanks is then skipped like an empty one.
        const std::string n = util::Trim(LimpaNcm(i.ncm));
        if (n.empty()) continue;
        if (n.size() > 8) throw ErroItensVenda("NCM inválido no item " + std::to_string(i.ordem) + ": " + n);
        ncms.emplace_back(i.codPro, n);
    }
    pdb::Transaction tr(dm_.IBDatabaseServer());
    pdb::TransactionScope s(tr);
    pdb::Query q(dm_.IBDatabaseServer(), tr);
    q.SetSQL("UPDATE PRODUTO SET COD_NCM = :NCM WHERE COD_PRO = :COD");
    // With the same product in two items, the later item's code is the one that remains.
    for (const auto& [cod, n] : ncms) {
        q.ParamByName("NCM").SetAsString(n);
        q.ParamByName("COD").SetAsInteger(cod);
        q.ExecSQL();
    }
    // An empty field is written empty: that is how a wrong key is cleared.
    pdb::Query v(dm_.IBDatabaseServer(), tr);
    v.SetSQL("UPDATE VENDAS SET CHAVE_NFCE = :CHAVE, NFCE_PROTOCOLO = :PROTOCOLO WHERE COD_VEN = :VENDA");
    v.ParamByName("CHAVE").SetAsString(k);
    v.ParamByName("PROTOCOLO").SetAsString(p);
    v.ParamByName("VENDA").SetAsInteger(venda_);
    v.ExecSQL();
    s.Commit();
}

}  // namespace pos
