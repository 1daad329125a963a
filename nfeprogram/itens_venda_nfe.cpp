/*
 * Reads an invoice's items with their products' NCM codes and writes corrected codes back to the
 * product register. Reading returns plain rows that the caller may edit, and no transaction stays
 * open meanwhile. Writing takes the same rows back, checks them all, then updates PRODUTO by
 * product code, so the invoice's own item rows are not touched.
 */
#include "nfeprogram/itens_venda_nfe.h"

#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/util/text.h>

namespace nfeprogram {

namespace db = platform::db;
using platform::util::Trim;

std::vector<ItemNcmNota> LeItensNcm(db::Database& banco, int codNf) {
    db::Transaction tr(banco, db::Isolation::ReadOnlyCommitted);
    tr.StartTransaction();
    db::Query q(banco, tr);
    q.SetSQL("SELECT I.ORDEM, I.COD_PRO, P.DESC_CUPOM, P.COD_NCM FROM ITENS_NOTA_FISCAL I "
             "INNER JOIN PRODUTO P ON P.COD_PRO = I.COD_PRO WHERE I.COD_NF = :VENDA ORDER BY I.ORDEM");
    q.ParamByName("VENDA").SetAsInteger(codNf);
    q.Open();
    std::vector<ItemNcmNota> itens;
    for (; !q.Eof(); q.Next()) {
        auto texto = [&q](const char* c) {
            // A NULL column becomes an empty string, and GravaNcmItens later skips a row whose NCM
            // is empty.
            const auto& f = q.FieldByName(c);
            return f.IsNull() ? std::string() : Trim(f.AsString());
        };
        itens.push_back({q.FieldByName("ORDEM").AsInteger(), q.FieldByName("COD_PRO").AsInteger(),
                         texto("DESC_CUPOM"), texto("COD_NCM")});
    }
    q.Close();
    tr.Commit();
    return itens;
}

std::string DigitosNcm(std::string_view texto) {
    std::string d;
    for (char c : texto)
        if (c >= '0' && c <= '9') d += c;
    return d;
}

std::string RecusaNcm(const ItemNcmNota& item) {
    if (item.ncm.empty()) return "";
    // Dots count against the size: "0101.21.00" has 10 characters and is refused, while "01012100"
    // passes, so typed text goes through DigitosNcm first.
    if (item.ncm.size() == 8 && DigitosNcm(item.ncm) == item.ncm) return "";
    return "O NCM \"" + item.ncm + "\" do item " + std::to_string(item.ordem) +
           " não é válido: informe os 8 dígitos do NCM.";
}

void GravaNcmItens(db::Database& banco, const std::vector<ItemNcmNota>& itens) {
    for (std::size_t k = 0; k < itens.size(); ++k)
        if (const auto m = RecusaNcm(itens[k]); !m.empty()) throw ErroNcmItens(m, static_cast<int>(k));
    db::Transaction tr(banco);
    db::TransactionScope scope(tr);
    db::Query q(banco, tr);
    q.SetSQL("UPDATE PRODUTO SET COD_NCM = :NCM WHERE COD_PRO = :CODPRO");
    for (const auto& i : itens) {
        // Emptying an NCM therefore leaves the product's registered code as it was; it doesn't
        // clear it.
        if (i.ncm.empty()) continue;
        q.ParamByName("NCM").SetAsString(i.ncm);
        q.ParamByName("CODPRO").SetAsInteger(i.codPro);
        q.ExecSQL();
    }
    scope.Commit();
}

}  // namespace nfeprogram
