#include "backoffice/purchases/historico.h"

#include <backoffice/purchases/codigos.h>

#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/util/text.h>

namespace backoffice::purchases {

namespace db = platform::db;
using platform::util::Trim;

std::optional<UltimaVenda> HistoricoProduto::LeUltimaVenda(int codPro, int codEmp) {
    db::Transaction& t = db_.DefaultTransaction();
    db::Query q(db_);
    int venda = 0;
    try {
        q.SetSQL("SELECT MAX(COD_VEN) CODVENDA FROM ITENS_VENDA WHERE COD_PRO = :CODPRO AND COD_EMP = :CODEMP AND"
                 " CANCELADO = 0 AND VENDA_CANCELADA = 0");
        q.ParamByName("CODPRO").SetAsInteger(codPro);
        q.ParamByName("CODEMP").SetAsInteger(codEmp);
        q.Open();
        venda = q.Fields(0).IsNull() ? 0 : q.Fields(0).AsInteger();
        q.Close();
    } catch (...) {
        if (t.InTransaction()) t.Rollback();
        throw;
    }
    if (venda <= 0) {
        t.Commit();
        return std::nullopt;
    }
    q.SetSQL("SELECT I.QUANT, I.VALOR, V.DATA_VEN, V.CUPOM_FISCAL_VEN, V.NUMERO_NOTA_FISCAL, C.NOME_CLI, U.DESCRICAO"
             " FROM ITENS_VENDA I INNER JOIN VENDAS V ON (V.COD_VEN = I.COD_VEN) LEFT JOIN CLIENTE C ON"
             " (C.COD_CLI = V.COD_CLI) LEFT JOIN PRODUTO P ON (P.COD_PRO = I.COD_PRO) LEFT JOIN UNIDADE_MEDIDA U ON"
             " (U.CODIGO = P.CODIGO_UNIDADE_SAIDA) WHERE I.COD_VEN = :CODVEN AND I.COD_PRO = :CODPRO AND"
             " I.COD_EMP = :CODEMP AND I.CANCELADO = 0 AND I.VENDA_CANCELADA = 0");
    Liga(q, {{"CODVEN", venda}, {"CODPRO", codPro}, {"CODEMP", codEmp}});
    q.Open();
    std::optional<UltimaVenda> r;
    if (!q.Eof()) {
        UltimaVenda v;
        v.quant = q.Fields(0).AsCurrency();
        v.valor = q.Fields(1).AsCurrency();
        v.data = q.Fields(2).AsDateTime();
        v.cupom = q.Fields(3).IsNull() ? 0 : q.Fields(3).AsInteger();
        v.notaFiscal = q.Fields(4).IsNull() ? 0 : q.Fields(4).AsInteger();
        v.cliente = q.Fields(5).AsString();
        v.unidade = Trim(q.Fields(6).AsString());
        r = v;
    }
    q.Close();
    t.Commit();
    return r;
}

std::vector<CompraProduto> HistoricoProduto::Compras(int codPro, int codEmp) {
    db::Query q(db_);
    q.SetSQL("SELECT I.*, E.*, F.RAZAO_FOR, EMP.RAZAO_EMP FROM ITENS_ENTRADA I INNER JOIN ENTRADAS E ON"
             " (E.COD_ENT = I.COD_ENT) LEFT JOIN FORNECEDOR F ON (F.COD_FOR = E.COD_FOR) LEFT JOIN EMPRESA EMP ON"
             " (EMP.COD_EMP = I.COD_EMP) WHERE I.COD_PRO = :CODPRO AND I.COD_EMP = :CODEMP ORDER BY E.DATAENT_ENT");
    q.ParamByName("CODPRO").SetAsInteger(codPro);
    q.ParamByName("CODEMP").SetAsInteger(codEmp);
    std::vector<CompraProduto> v;
    auto m = [&](const char* c) { return q.FieldByName(c).IsNull() ? Currency() : q.FieldByName(c).AsCurrency(); };
    for (q.Open(); !q.Eof(); q.Next()) {
        CompraProduto c;
        c.empresa = q.FieldByName("RAZAO_EMP").AsString();
        c.fornecedor = q.FieldByName("RAZAO_FOR").AsString();
        c.notaFiscal = q.FieldByName("NUMNF_ENT").AsString();
        c.emissao = q.FieldByName("DATAEMI_ENT").AsDateTime();
        c.entrada = q.FieldByName("DATAENT_ENT").AsDateTime();
        c.quant = m("QTD_PRO");
        c.unit = m("VALOR_UNIT_PRO");
        c.descontoLinha = m("VALOR_DESCONTO");
        c.acrescimoLinha = m("VALOR_ACRESCIMO");
        c.percIcms = m("PERC_ICMS");
        c.percIpi = m("PERC_IPI");
        c.compra = {m("TOTAL_ENT"), m("FRETE_ENT"), m("VALOR_ICMS_SUB"), m("ACRES_ENT"), m("DESC_ENT"),
                    Trim(q.FieldByName("FRETE_INCLUSO").AsString()) == "S",
                    Trim(q.FieldByName("ICMS_SUB_INCLUSO").AsString()) == "S"};
        v.push_back(c);
    }
    q.Close();
    db_.DefaultTransaction().Commit();
    return v;
}

}  // namespace backoffice::purchases
