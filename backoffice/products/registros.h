#pragma once
// The product-related registers (manufacturers, recipes, units, stock
// sectors, employees, product types, models), the supplier register and
// their lookups, with the section lookup, the municipality lookup and the
// CEST search.
#include <common/cadastro_fornecedor.h>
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
using common::fornecedores::Fornecedor;

using common::consultas::ConsFabricante;
common::DefinicaoConsulta ConsReceitas();
common::DefinicaoConsulta ConsUnidadeMedida();
common::DefinicaoConsulta ConsSetorEstoque();
common::DefinicaoConsulta ConsFuncionario();
common::DefinicaoConsulta ConsTipoProduto();
common::DefinicaoConsulta ConsModelos();
using common::consultas::ConsSecao;
using common::fornecedores::ConsMunicipios;

using common::consultas::ConsFornecedor;
using common::consultas::PesquisaFornecedor;

// The supplier register's rules, shared with the NF-e program.
using common::fornecedores::kMascaraCNPJ;
using common::fornecedores::kMascaraCPF;
using common::fornecedores::RegistroFornecedor;
using common::fornecedores::VerificaDocumento;

// The NCM values the CEST search compares with: the NCM brought to 8
// characters and, for each width 2 to 7 not shorter than it, to that width
// (padded on the right with zeros, cut when longer).
std::vector<std::string> CandidatosNCM(const std::string& ncm);
// Opens CEST and DESCRICAO of the CEST rows of those NCM values, one row per pair.
void PesquisaCEST(platform::db::Query& q, const std::string& ncm);

// The 27 state abbreviations in alphabetical order.
const std::vector<std::string>& Estados();

}  // namespace backoffice::products
