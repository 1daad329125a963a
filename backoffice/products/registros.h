#pragma once
// The product-related registers (manufacturers, recipes, units, stock
// sectors, employees, product types, models), the supplier register and
// their lookups, with the section lookup, the municipality lookup and the
// CEST search.
#include <common/consulta_produto.h>
#include <common/consultas_nota.h>
#include <common/table_register.h>

#include <string>
#include <vector>

namespace backoffice::products {

common::DefinicaoCadastro Fabricante();
common::DefinicaoCadastro Receita();
common::DefinicaoCadastro UnidadeMedida();
common::DefinicaoCadastro SetorEstoque();
common::DefinicaoCadastro Funcionario();
common::DefinicaoCadastro TipoProduto();
common::DefinicaoCadastro Modelo();
common::DefinicaoCadastro Fornecedor();

using common::consultas::ConsFabricante;
common::DefinicaoConsulta ConsReceitas();
common::DefinicaoConsulta ConsUnidadeMedida();
common::DefinicaoConsulta ConsSetorEstoque();
common::DefinicaoConsulta ConsFuncionario();
common::DefinicaoConsulta ConsTipoProduto();
common::DefinicaoConsulta ConsModelos();
using common::consultas::ConsSecao;
common::DefinicaoConsulta ConsMunicipios();

using common::consultas::ConsFornecedor;
using common::consultas::PesquisaFornecedor;

// The supplier register checks the document again at save: "CNPJ Inválido"
// for a company ("J"), "CPF Inválido" for a person ("F").
class RegistroFornecedor : public common::RegistroCadastro {
public:
    explicit RegistroFornecedor(platform::db::Database& db) : common::RegistroCadastro(db, Fornecedor()) {}
    common::Resultado Verifica(const common::Valores& v) const override;
};
// "" when the document fits the kind, else the message.
std::string VerificaDocumento(const std::string& fj, const std::string& documento);

// The masks of a person's or a company's document.
inline constexpr const char* kMascaraCPF = "999.999.999-99;1;_";
inline constexpr const char* kMascaraCNPJ = "99.999.999/9999-99;1;_";

// The NCM values the CEST search compares with: the NCM brought to 8
// characters and, for each width 2 to 7 not shorter than it, to that width
// (padded on the right with zeros, cut when longer).
std::vector<std::string> CandidatosNCM(const std::string& ncm);
// Opens CEST and DESCRICAO of the CEST rows of those NCM values, one row per pair.
void PesquisaCEST(platform::db::Query& q, const std::string& ncm);

// The 27 state abbreviations in alphabetical order.
const std::vector<std::string>& Estados();

}  // namespace backoffice::products
