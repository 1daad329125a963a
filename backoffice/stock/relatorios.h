#pragma once
// The stock history reports' rows without windows: the stock statement of a
// product and the purchase and sale balance per product.
#include <platform/db/database.h>
#include <platform/sys/currency.h>
#include <platform/sys/datetime.h>

#include <string>
#include <vector>

namespace backoffice::stock {

using platform::sys::Currency;
using platform::sys::TDateTime;

// One line of the statement grid; the first is "Saldo Anterior".
struct LinhaExtrato {
    std::string data;  // dd/mm/yyyy, "" on the first line
    Currency entradas, saidas, saldo;
    std::string historico;
    std::string empresa;
};
// codEmp 0: every company of `codUsu`, each read on its own and added up.
// The previous balance is the stock at the end of the day before `data`;
// then every movement from `data` by date and kind.
std::vector<LinhaExtrato> ExtratoEstoque(platform::db::Database& db, int codEmp, int codPro, TDateTime data,
                                         int codUsu = 0);

enum class BalancoPor { Secao, Fornecedor };
enum class OrdemBalanco { Codigo, Nome };
struct LinhaBalanco {
    int codPro = 0;
    std::string nome, referencia;
    Currency estoqueAnterior, outrasEntradas, outrasSaidas, compras, vendas, estoqueFinal;  // "O.Entradas" with adjustments
};
// SP_REL_GIRO / SP_REL_GIRO_FORNECEDOR; codEmp 0 every company, codigo 0 every section / supplier.
std::vector<LinhaBalanco> BalancoCompraVenda(platform::db::Database& db, int codEmp, BalancoPor por, int codigo,
                                             TDateTime inicio, TDateTime fim, OrdemBalanco ordem);

}  // namespace backoffice::stock
