#include "backoffice/sales/cons_vendas.h"

namespace backoffice::sales {

void AbreItensDaVenda(platform::db::Query& q, int codVen) {
    q.Close();
    q.SetSQL("SELECT I.*, P.NOME_PRO, P.CODIGO_BARRA_PRO, "
             "CAST(I.QUANT * I.VALOR - COALESCE(I.DESCONTO, 0) AS NUMERIC(18,4)) AS TOTAL FROM ITENS_VENDA I "
             "INNER JOIN PRODUTO P ON P.COD_PRO = I.COD_PRO WHERE I.COD_VEN = :V ORDER BY I.ORDEM");
    q.ParamByName("V").SetAsInteger(codVen);
    q.Open();
}

}  // namespace backoffice::sales
