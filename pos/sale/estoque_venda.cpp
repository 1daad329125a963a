#include "pos/sale/estoque_venda.h"

#include <platform/db/query.h>
#include <platform/db/storedproc.h>
#include <platform/sys/currency.h>

#include <vector>

namespace pos {

namespace db = platform::db;
using platform::sys::Currency;

namespace {

// The counted items of a sale (one ORDEM, or all), the product itself when
// its stock is controlled and each controlled component of a controlled
// composed product, with the sales location of the item's company.
constexpr const char* kLancamentos =
    "SELECT I.COD_EMP, P.COD_PRO, I.QUANT, CAST(1 AS NUMERIC(18,3)) AS POR_UNIDADE, 0 AS COMPONENTE, L.LOCAL_VENDAS"
    " FROM ITENS_VENDA I JOIN PRODUTO P ON P.COD_PRO = I.COD_PRO AND TRIM(P.CONTROLA_ESTOQUE_PRO) = 'S'"
    " JOIN (SELECT COD_EMP, CODIGO_LOCAL_ESTOQUE_VENDAS AS LOCAL_VENDAS FROM PARAMETROS) L ON L.COD_EMP = I.COD_EMP"
    " WHERE I.COD_VEN = :VEN AND (I.ORDEM = :ORDEM OR :TODOS = 1)"
    " AND COALESCE(I.CANCELADO, 0) = 0 AND COALESCE(I.VENDA_CANCELADA, 0) = 0"
    " UNION ALL "
    "SELECT I.COD_EMP, P.COD_PRO, I.QUANT, C.QUANT, 1, L.LOCAL_VENDAS"
    " FROM ITENS_VENDA I JOIN PRODUTO PP ON PP.COD_PRO = I.COD_PRO AND TRIM(PP.CONTROLA_ESTOQUE_PRO) = 'S'"
    " JOIN PRODUTOS_COMPOSICAO C ON C.COD_PRO = I.COD_PRO"
    " JOIN PRODUTO P ON P.COD_PRO = C.COD_PRO_COMPOSICAO AND TRIM(P.CONTROLA_ESTOQUE_PRO) = 'S'"
    " JOIN (SELECT COD_EMP, CODIGO_LOCAL_ESTOQUE_VENDAS AS LOCAL_VENDAS FROM PARAMETROS) L ON L.COD_EMP = I.COD_EMP"
    " WHERE I.COD_VEN = :VEN AND (I.ORDEM = :ORDEM OR :TODOS = 1)"
    " AND COALESCE(I.CANCELADO, 0) = 0 AND COALESCE(I.VENDA_CANCELADA, 0) = 0";

}  // namespace

TEstoqueVenda::TEstoqueVenda(db::Database& banco, db::Transaction& t)
    : itens_(std::make_unique<db::Query>(banco, t)),
      atualiza_(std::make_unique<db::StoredProc>(banco, t, "SP_ATUALIZA_ESTOQUE")) {
    itens_->SetSQL(kLancamentos);
}

TEstoqueVenda::~TEstoqueVenda() = default;

void TEstoqueVenda::Lanca(int codVen, std::optional<int> ordem, int sinal) {
    struct Lancamento {
        int emp, pro, local;
        Currency quant;
    };
    std::vector<Lancamento> lista;
    db::Query& q = *itens_;
    q.ParamByName("VEN").SetAsInteger(codVen);
    q.ParamByName("ORDEM").SetAsInteger(ordem.value_or(0));
    q.ParamByName("TODOS").SetAsInteger(ordem ? 0 : 1);
    q.Open();
    for (; !q.Eof(); q.Next()) {
        Currency quant = q.FieldByName("QUANT").AsCurrency();
        // A component's use per line is rounded as the recalculation rounds it.
        if (q.FieldByName("COMPONENTE").AsInteger() == 1)
            quant = (quant * q.FieldByName("POR_UNIDADE").AsCurrency()).RoundHalfEven(4);
        lista.push_back({q.FieldByName("COD_EMP").AsInteger(), q.FieldByName("COD_PRO").AsInteger(),
                         q.FieldByName("LOCAL_VENDAS").AsInteger(), sinal < 0 ? -quant : quant});
    }
    q.Close();
    for (const Lancamento& l : lista) {
        atualiza_->ParamByName("CODEMP").SetAsInteger(l.emp);
        atualiza_->ParamByName("CODPRO").SetAsInteger(l.pro);
        atualiza_->ParamByName("QUANT").SetAsCurrency(l.quant);
        atualiza_->ParamByName("LOCAL").SetAsInteger(l.local);
        atualiza_->ExecProc();
    }
}

}  // namespace pos
