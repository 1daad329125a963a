#include "pos/sale/estoque_venda.h"
#include "pos/core/consulta.h"

#include <platform/db/query.h>

#include <limits>
#include <string>

namespace pos {

namespace {

// One statement books the counted items of a sale (ORDEM from DE to ATE): the
// product itself when its stock is controlled and each controlled component
// of a controlled composed product, in the sales location of the item's
// company, signed by SINAL. A component's use per line, quantity times
// quantity per unit, is rounded to 4 places half to even, as the stock
// recalculation rounds it.
constexpr const char* kDeclaracoes = R"(
  DECLARE EMP INTEGER;
  DECLARE PRO INTEGER;
  DECLARE LOC INTEGER;
  DECLARE QUANT NUMERIC(18,3);
  DECLARE POR_UNIDADE NUMERIC(18,3);
  DECLARE COMPONENTE INTEGER;
  DECLARE M BIGINT;
  DECLARE B BIGINT;
  DECLARE Q NUMERIC(18,4);
)";
constexpr const char* kLaco = R"(
  FOR SELECT I.COD_EMP, P.COD_PRO, I.QUANT, 1, 0, L.CODIGO_LOCAL_ESTOQUE_VENDAS
        FROM ITENS_VENDA I
        JOIN PRODUTO P ON P.COD_PRO = I.COD_PRO AND TRIM(P.CONTROLA_ESTOQUE_PRO) = 'S'
        JOIN PARAMETROS L ON L.COD_EMP = I.COD_EMP
       WHERE I.COD_VEN = ::VEN AND I.ORDEM BETWEEN ::DE AND ::ATE
         AND COALESCE(I.CANCELADO, 0) = 0 AND COALESCE(I.VENDA_CANCELADA, 0) = 0
      UNION ALL
      SELECT I.COD_EMP, P.COD_PRO, I.QUANT, C.QUANT, 1, L.CODIGO_LOCAL_ESTOQUE_VENDAS
        FROM ITENS_VENDA I
        JOIN PRODUTO PP ON PP.COD_PRO = I.COD_PRO AND TRIM(PP.CONTROLA_ESTOQUE_PRO) = 'S'
        JOIN PRODUTOS_COMPOSICAO C ON C.COD_PRO = I.COD_PRO
        JOIN PRODUTO P ON P.COD_PRO = C.COD_PRO_COMPOSICAO AND TRIM(P.CONTROLA_ESTOQUE_PRO) = 'S'
        JOIN PARAMETROS L ON L.COD_EMP = I.COD_EMP
       WHERE I.COD_VEN = ::VEN AND I.ORDEM BETWEEN ::DE AND ::ATE
         AND COALESCE(I.CANCELADO, 0) = 0 AND COALESCE(I.VENDA_CANCELADA, 0) = 0
      INTO ::EMP, ::PRO, ::QUANT, ::POR_UNIDADE, ::COMPONENTE, ::LOC
  DO
  BEGIN
    Q = QUANT;
    IF (COMPONENTE = 1) THEN
    BEGIN
      M = CAST(QUANT * POR_UNIDADE * 1000000 AS BIGINT);
      B = M / 100;
      IF (ABS(M - B * 100) > 50 OR (ABS(M - B * 100) = 50 AND MOD(B, 2) <> 0)) THEN B = B + SIGN(M);
      Q = CAST(B AS NUMERIC(18,4)) / 10000;
    END
    Q = Q * SINAL;
    EXECUTE PROCEDURE SP_ATUALIZA_ESTOQUE(::EMP, ::PRO, ::Q, ::LOC);
  END
)";

std::string Lancamentos() {
    return std::string("EXECUTE BLOCK (VEN INTEGER = :VEN, DE INTEGER = :DE, ATE INTEGER = :ATE, SINAL INTEGER = :SINAL)\nAS") +
           kDeclaracoes + "BEGIN" + kLaco + "END";
}

}  // namespace

TEstoqueVenda::TEstoqueVenda(db::Database& banco, db::Transaction& t)
    : lancamentos_(std::make_unique<db::Query>(banco, t)) {
    lancamentos_->SetSQL(Lancamentos());
}

// The item's procedure, then the booking of that item alone: one statement, so one
// call into the engine per item; either fails whole, as the two did in their transaction.
std::string TEstoqueVenda::SqlGravaItemComBaixa() {
    return std::string("EXECUTE BLOCK (VEN INTEGER = :codven, ICODPRO INTEGER = :codpro, DE INTEGER = :ordem, "
                       "IDESCONTO NUMERIC(18,4) = :desconto, ICODEMP INTEGER = :codemp, IQUANT NUMERIC(18,4) = :quant, "
                       "IVALOR NUMERIC(18,4) = :valor, IPROMOCAO CHAR(1) = :promocao, ICODVEND INTEGER = :codvend, "
                       "ICANCELADO INTEGER = :cancelado, IVENDACANCELADA INTEGER = :vendacancelada)\nAS") +
           kDeclaracoes + "  DECLARE ATE INTEGER;\n  DECLARE SINAL INTEGER = -1;\nBEGIN\n" +
           "  EXECUTE PROCEDURE SP_GRAVA_ITEM_VENDA(::VEN, ::ICODPRO, ::DE, ::IDESCONTO, ::ICODEMP, ::IQUANT, ::IVALOR, "
           "::IPROMOCAO, ::ICODVEND, ::ICANCELADO, ::IVENDACANCELADA);\n  ATE = DE;" +
           kLaco + "END";
}

TEstoqueVenda::~TEstoqueVenda() = default;

void TEstoqueVenda::Lanca(int codVen, std::optional<int> ordem, int sinal) {
    db::Query& q = *lancamentos_;
    q.ParamByName("VEN").SetAsInteger(codVen);
    // A range on the key, so one item is found through it.
    q.ParamByName("DE").SetAsInteger(ordem ? *ordem : std::numeric_limits<int>::min());
    q.ParamByName("ATE").SetAsInteger(ordem ? *ordem : std::numeric_limits<int>::max());
    q.ParamByName("SINAL").SetAsInteger(sinal);
    q.ExecSQL();
}

}  // namespace pos
