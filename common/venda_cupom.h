#pragma once
// A point-of-sale sale as both programs show it: its items for the items
// view (TFrmItensVenda) and the coupon's second copy as a matrix page (the
// back office's sales consults and the NF-e program's sales import).
#include <common/matriz.h>

#include <platform/db/database.h>
#include <platform/db/query.h>
#include <platform/sys/currency.h>
#include <platform/sys/datetime.h>

#include <string>
#include <utility>
#include <vector>

namespace common {

// The items of the sale by ORDEM with NOME_PRO, CODIGO_BARRA_PRO and TOTAL
// (QUANT × VALOR − DESCONTO), open in the query's transaction.
void AbreItensDaVenda(platform::db::Query& q, int codVen);

// ---- the coupon's second copy ("2ª Via Cupom") ----
struct ItemSegundaVia {
    int ordem = 0;
    std::string barras, nome;
    platform::sys::Currency quant, valor, desconto;
    bool cancelado = false;
};
struct SegundaViaVenda {
    std::string razao, endereco, bairro, cidade, estado, cep, cnpj, ie;
    platform::sys::TDateTime dataHora = 0;  // DATA_VEN and the time of DATA_HORA_VEN
    platform::sys::TDateTime data = 0;
    int ccf = 0, coo = 0, caixa = 0;
    std::vector<ItemSegundaVia> itens;
    platform::sys::Currency desconto;
    std::vector<std::pair<std::string, platform::sys::Currency>> pagamentos;  // by form description
    int linhasFinal = 0;
};
// The sale's copy; raises when the company or the sale is missing.
SegundaViaVenda LeSegundaVia(platform::db::Database& db, int codEmp, int codVen);
// 55 columns: the company, the sale line, "2ª VIA - CUPOM FISCAL", the items
// (a cancelled item's line, a discount's line), the totals, the payments
// above zero and LINHAS_FINAL lines fed.
TMatriz MatrizSegundaVia(const SegundaViaVenda& s);

}  // namespace common
