#pragma once
// The components of a composite product (PRODUTOS_COMPOSICAO): the list
// with each component's name and sale unit, the add and the remove.
#include <optional>
#include <string>
#include <vector>

#include "backoffice/stock/prices/price_calc.h"
#include "platform/db/database.h"

namespace backoffice::stock::prices {

inline constexpr const char* kMsgDigiteCodigoProduto = "Digite o código do Produto";
inline constexpr const char* kMsgVerifiqueQuantidade = "Verifique a quantidade";
inline constexpr const char* kMsgErroGravarComponente = "Erro ao gravar o Produto \nVerifique se está gravado";
inline constexpr const char* kMsgErroExcluirComponente = "Erro ao excluir o Produto";

struct Componente {
    int Codigo = 0;
    std::string Nome, Unidade;
    Currency Quant;
};

// Ordered by the component's name; a component without a sale unit is left out.
std::vector<Componente> ListaComposicao(platform::db::Database& db, int codPro);
// The product's name and sale unit; none when it is not registered.
// Database errors propagate.
std::optional<Componente> BuscaComponente(platform::db::Database& db, int codigo);
// The message of what stopped it: an empty code, a quantity of 0 or less,
// or the insert failing (a component held already, a missing product).
std::optional<std::string> InsereComponente(platform::db::Database& db, int codPro, const std::string& codigo,
                                            Currency quant);
std::optional<std::string> ExcluiComponente(platform::db::Database& db, int codPro, int codigo);

}  // namespace backoffice::stock::prices
