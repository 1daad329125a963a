// The purchase step of the shop-day test (the entry's cost header cannot share
// a unit with the invoice calculation's).
#include "backoffice/tests/dia_loja.h"

#include <backoffice/purchases/entradas.h>

namespace backoffice::testing {

// Saves the header before the item, because the item carries the header's generated code and takes
// its order number from it. Company, supplier and entry type are all 1, so the demo station's
// registers must hold them.
Compra CompraDoFornecedor(platform::db::Database& banco, int codPro, int quant, platform::sys::Currency unit) {
    namespace bp = backoffice::purchases;
    using platform::sys::Currency;
    bp::EntradaService entradas(banco);
    bp::CabecalhoGravar cab;
    cab.codEmp = 1;
    cab.codFor = 1;
    cab.codigoES = 1;
    cab.emissao = cab.entrada = platform::sys::Date();
    cab.numero = "1501";
    cab.serie = "1";
    cab.modelo = "55";
    // The single item makes up the whole purchase: 10 units at 11,00 give 110,00 for both totals.
    cab.total = cab.totalProdutos = unit * Currency::FromString(std::to_string(quant));
    Compra c;
    c.codEnt = entradas.InsereCabecalho(cab);
    // EXPECT rather than ASSERT, since ASSERT cannot be used in a function that returns a value.
    EXPECT_GT(c.codEnt, 0) << "step: purchase header";
    EXPECT_TRUE(entradas.DentroEstado(1, 1));
    bp::ItemGravar item;
    item.codEnt = c.codEnt;
    item.codEmp = 1;
    item.ordem = entradas.Ordem(c.codEnt);
    item.codPro = codPro;
    item.local = c.local = entradas.BuscaLocalEstoque(1);
    item.grupo = 1;
    item.cfop = c.cfop = bp::BuscaCFOP(entradas.CfopsDoTipo(1), true, "T");
    item.cst = "000";
    item.quant = Currency::FromString(std::to_string(quant));
    item.unidPorEmbalagem = Currency::FromString("1");
    item.unit = item.custo = unit;
    item.percIcms = Currency::FromString("18");
    // The rates are worked out from the header's product total, with the other amounts left at
    // their defaults.
    item.valores = bp::CalculaItem({item.quant, item.unit, {}, {}, {}, {}, {}, item.percIcms, "T"},
                                   bp::BuscaTaxas({cab.totalProdutos, {}, {}, {}, {}, false, false, false}));
    entradas.GravaItem(item, true);
    return c;
}

}  // namespace backoffice::testing
