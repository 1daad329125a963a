/*
 * Answers two questions about one product in one company: its last uncancelled sale and its
 * purchases. Both methods run on the default transaction of the shared database and commit it once
 * their reading succeeds, so a finished call leaves no read open behind it. The sale is found in
 * two steps, first its code and then its row, and a failure in the second step is turned into its
 * own exception type.
 */
#include "backoffice/purchases/historico.h"

#include <backoffice/purchases/codigos.h>

#include <platform/db/lookup.h>
#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/util/text.h>

namespace backoffice::purchases {

namespace db = platform::db;
using platform::util::Trim;

std::optional<UltimaVenda> HistoricoProduto::LeUltimaVenda(int codPro, int codEmp) {
    db::Transaction& t = db_.DefaultTransaction();
    int venda = 0;
    try {
        venda = static_cast<int>(db::QueryInt(t,
                                              "SELECT MAX(COD_VEN) CODVENDA FROM ITENS_VENDA WHERE COD_PRO = :CODPRO "
                                              "AND COD_EMP = :CODEMP AND CANCELADO = 0 AND VENDA_CANCELADA = 0",
                                              {{"CODPRO", codPro}, {"CODEMP", codEmp}}));
    } catch (...) {
        // The failure may already have ended the transaction, so it is rolled back only while
        // still open, and the original exception goes on unchanged.
        if (t.InTransaction()) t.Rollback();
        throw;
    }
    // With no matching line MAX has no code to give, and zero or less is taken as "never sold".
    // The commit still ends the read before the early return.
    if (venda <= 0) {
        t.Commit();
        return std::nullopt;
    }
    std::optional<db::Row> q;
    try {
        q = db::QueryRow(
        t,
        "SELECT I.QUANT, I.VALOR, V.DATA_VEN, V.CUPOM_FISCAL_VEN, V.NUMERO_NOTA_FISCAL, C.NOME_CLI, U.DESCRICAO"
        " FROM ITENS_VENDA I INNER JOIN VENDAS V ON (V.COD_VEN = I.COD_VEN) LEFT JOIN CLIENTE C ON"
        " (C.COD_CLI = V.COD_CLI) LEFT JOIN PRODUTO P ON (P.COD_PRO = I.COD_PRO) LEFT JOIN UNIDADE_MEDIDA U ON"
        " (U.CODIGO = P.CODIGO_UNIDADE_SAIDA) WHERE I.COD_VEN = :CODVEN AND I.COD_PRO = :CODPRO AND"
        " I.COD_EMP = :CODEMP AND I.CANCELADO = 0 AND I.VENDA_CANCELADA = 0",
        {{"CODVEN", venda}, {"CODPRO", codPro}, {"CODEMP", codEmp}});
    } catch (const std::exception& e) {
        if (t.InTransaction()) t.Rollback();
        throw ErroLeituraUltimaVenda(e.what());
    }
    std::optional<UltimaVenda> r;
    // Positions follow the SELECT list (0 quantity, 1 value, 2 date, 3 coupon, 4 note number, 5
    // customer, 6 unit), so the two must change together. The LEFT JOINs keep the sale even
    // without a customer or unit.
    if (q)
        r = UltimaVenda{q->At(2).AsDateTime(),  q->At(5).AsString(),   Trim(q->At(6).AsString()),
                        q->At(0).AsCurrency(), q->At(1).AsCurrency(), q->At(3).AsInteger(),
                        q->At(4).AsInteger()};
    t.Commit();
    return r;
}

std::vector<CompraProduto> HistoricoProduto::Compras(int codPro, int codEmp) {
    db::Transaction& t = db_.DefaultTransaction();
    const auto linhas = db::QueryRows(
        t,
        "SELECT I.*, E.*, F.RAZAO_FOR, EMP.RAZAO_EMP FROM ITENS_ENTRADA I INNER JOIN ENTRADAS E ON"
             " (E.COD_ENT = I.COD_ENT) LEFT JOIN FORNECEDOR F ON (F.COD_FOR = E.COD_FOR) LEFT JOIN EMPRESA EMP ON"
             " (EMP.COD_EMP = I.COD_EMP) WHERE I.COD_PRO = :CODPRO AND I.COD_EMP = :CODEMP ORDER BY E.DATAENT_ENT",
        {{"CODPRO", codPro}, {"CODEMP", codEmp}});
    std::vector<CompraProduto> v;
    for (const auto& q : linhas) {
        // Columns are read by name because I.* and E.* make positions depend on the table layouts.
        auto m = [&q](const char* c) { return q[c].AsCurrency(); };
        CompraProduto c;
        c.empresa = q["RAZAO_EMP"].AsString();
        c.fornecedor = q["RAZAO_FOR"].AsString();
        c.notaFiscal = q["NUMNF_ENT"].AsString();
        c.emissao = q["DATAEMI_ENT"].AsDateTime();
        c.entrada = q["DATAENT_ENT"].AsDateTime();
        c.quant = m("QTD_PRO");
        c.unit = m("VALOR_UNIT_PRO");
        c.descontoLinha = m("VALOR_DESCONTO");
        c.acrescimoLinha = m("VALOR_ACRESCIMO");
        c.percIcms = m("PERC_ICMS");
        c.percIpi = m("PERC_IPI");
        c.compra = {m("TOTAL_ENT"), m("FRETE_ENT"), m("VALOR_ICMS_SUB"), m("ACRES_ENT"), m("DESC_ENT"),
                    Trim(q["FRETE_INCLUSO"].AsString()) == "S",
                    Trim(q["ICMS_SUB_INCLUSO"].AsString()) == "S"};
        v.push_back(c);
    }
    t.Commit();
    return v;
}

}  // namespace backoffice::purchases
