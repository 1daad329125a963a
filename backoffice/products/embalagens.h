#pragma once
// Product packages: the register description and the bar-code rule that
// runs when the field is left and again at save.
#include <common/table_register.h>

#include <string>

namespace backoffice::products {

common::DefinicaoCadastro Embalagem();
common::DefinicaoConsulta ConsEmbalagens();

// "" when no product and no other package has the bar code, else
// "Codigo de Barras cadastrado no Produto cod.: <n>" or
// "Codigo de Barras cadastrado na Embalagem cod.: <n>". `pacoteAtual` is the
// package shown (0 for a new one).
std::string ConflitoCodigoBarra(platform::db::Database& db, const std::string& codigoBarra, int pacoteAtual);

// Description, a quantity above zero, then the bar code (the shown code
// comes in as "CODIGO").
class RegistroEmbalagem : public common::RegistroCadastro {
public:
    explicit RegistroEmbalagem(platform::db::Database& db) : common::RegistroCadastro(db, Embalagem()) {}
    common::Resultado Verifica(const common::Valores& v) const override;
};

}  // namespace backoffice::products
