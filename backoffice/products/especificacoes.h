#pragma once
// The product's detail lists of "Produto [Especificações]" without windows:
// the restaurant print places of the signed-in company (rewritten in one
// transaction) and the composition of a composed product.
#include <platform/db/database.h>

#include <string>
#include <utility>
#include <vector>

namespace backoffice::products {

// The company's print places (COD, DESCRICAO) in the database's order.
std::vector<std::pair<int, std::string>> LocaisImpressao(platform::db::Database& db, int codEmp);
// The places the product prints at for the company.
std::vector<int> LocaisDoProduto(platform::db::Database& db, int codPro, int codEmp);
// Replaces the product's places of the company by `locais`, in one
// transaction: either all are written or none changes. Rows of other
// companies are untouched.
void GravaLocaisDoProduto(platform::db::Database& db, int codPro, int codEmp, const std::vector<int>& locais);

struct ResultadoEspecificacao {
    bool ok = false;
    std::string mensagem;
    std::string campo;  // the field the focus goes to
};
// "Digite o código do Produto", "Verifique a quantidade", or the insert;
// a refused insert gives "Erro ao gravar o Produto " CR LF "Verifique se está gravado".
ResultadoEspecificacao GravaComposicao(platform::db::Database& db, int codPro, const std::string& componente,
                                       double quant);
ResultadoEspecificacao ExcluiComposicao(platform::db::Database& db, int codPro, int componente);

}  // namespace backoffice::products
