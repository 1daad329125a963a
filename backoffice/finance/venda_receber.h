#pragma once
// The sale behind an instalment, without windows: its authorised person,
// discount and addition, its items, and the 55-column sale voucher the
// items dialog prints on the matrix page grid.
#include <common/matriz.h>
#include <platform/db/database.h>
#include <platform/db/query.h>
#include <platform/sys/currency.h>
#include <platform/sys/datetime.h>

#include <optional>
#include <string>
#include <vector>

namespace backoffice::finance {

struct DadosVenda {
    std::string autorizado;
    platform::sys::Currency desconto, acrescimo;
};
// Throws "Erro ao buscar os dados da venda" when the database refuses.
std::optional<DadosVenda> DadosDaVenda(platform::db::Database& db, int codVenda);
// The sale's items with NOME_PRO, the sale's date, register, time and discount
// and CALC_TOTAL (QUANT × VALOR − DESCONTO), by ORDEM, on `q` (opened).
void BuscaItensVenda(platform::db::Query& q, int codVenda);

struct ItemComprovante {
    int ordem = 0, codPro = 0;
    std::string nome;
    double quant = 0;
    platform::sys::Currency valor, desconto;
    bool cancelado = false;
};
struct Comprovante {
    bool cabecalho = false;
    std::string razao, telefone;
    platform::sys::TDateTime data = 0, hora = 0;
    int codVenda = 0, codCaixa = 0, linhasFinal = 0;
    platform::sys::Currency descontoVenda;
    std::vector<ItemComprovante> itens;
};
// Everything the voucher prints of one sale (settings failing to read: no
// header, no final lines).
Comprovante ComprovanteDaVenda(platform::db::Database& db, int codEmp, int codVenda);
// The voucher on 55 columns at 20 cpi.
common::TMatriz MontaComprovanteVenda(const Comprovante& c);

}  // namespace backoffice::finance
