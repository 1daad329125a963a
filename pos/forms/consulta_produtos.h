#pragma once
// The sale screen's product look-ups without their windows: the consult by
// code, name or reference and the price check by barcode.
#include <platform/db/database.h>
#include <platform/sys/currency.h>

#include <string>
#include <vector>

namespace pos {

// One active product as the consult lists it (texts as stored).
struct TProdutoConsultado {
    int CodPro = 0;
    std::string Nome, CodigoBarra, Unidade, Referencia, Cst, TipoProducao, Iat, Localizacao;
    platform::sys::Currency Valor, PrecoPrazo, Estoque;
};

// `tipo` 0: the product `codigo`; 1: names starting with `texto`; 2:
// references starting with it. The company's stock summed; only products
// with stock when `somenteComEstoque`. By name.
std::vector<TProdutoConsultado> ConsultaProdutos(platform::db::Database& db, int codEmp, int tipo, int codigo,
                                                 const std::string& texto, bool somenteComEstoque);

// The product of a barcode, or of a package's barcode (its quantity times
// the price); the promotional price when there is one.
struct TPrecoProduto {
    bool Achou = false, Promocao = false;
    std::string Nome, Unidade;
    platform::sys::Currency Preco;
};
TPrecoProduto PrecoPorCodigoBarra(platform::db::Database& db, const std::string& codigo);

}  // namespace pos
