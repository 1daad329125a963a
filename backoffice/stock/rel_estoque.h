#pragma once
// The stock, product and sales reports of the stock menu without windows:
// what each selection form chose becomes the query, the title and the
// template (Report/) of the run; the lists the forms offer to choose from.
// Every typed value is a parameter.
#include <backoffice/reports/relatorio.h>
#include <platform/db/database.h>
#include <platform/sys/datetime.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace backoffice::stock {

using platform::sys::TDateTime;

// A run: the query, the title (empty: the form's caption), the template and
// the report variables the selection sets.
struct RelEstoque {
    reports::ConsultaRelatorio consulta{""};
    std::string titulo = {}, modelo = {};
    std::vector<std::pair<std::string, std::string>> variaveis = {};
};

// Products sold (R114): by section or by manufacturer (no code: every one).
struct OpcoesProdutosVendidos {
    TDateTime inicio = 0, fim = 0;
    bool porFabricante = false;
    std::optional<int> codigo = {};
    bool todasEmpresas = false;
    int codEmp = 0;
    int codUsu = 0;  // "Todas as Empresas" reads this user's companies
    std::string operador = {};  // the chosen "code - name" entry, empty for every operator
};
RelEstoque MontaRelProdutosVendidos(const OpcoesProdutosVendidos& o);

// Turnover (R140): sections `secaoIni`..`secaoFin` (0 and 0: every one).
struct OpcoesGiro {
    TDateTime inicio = 0, fim = 0;
    int secaoIni = 0, secaoFin = 0;
    bool porNome = false;
    int codEmp = 0;  // 0: every company of codUsu
    int codUsu = 0;
};
RelEstoque MontaRelGiro(const OpcoesGiro& o);

// Purchase and sale balance (R116) per section or supplier (`codigo` 0: every one).
struct OpcoesBalanco {
    TDateTime inicio = 0, fim = 0;
    bool porFornecedor = false;
    int codigo = 0;
    bool porNome = false;
    int codEmp = 0;  // 0: every company of codUsu
    int codUsu = 0;
};
RelEstoque MontaRelBal(const OpcoesBalanco& o);

// Product list (R019); `tipo` is the "Produtos" choice: 0 weighed, 1 not
// weighed, 2 all, 3 a code range, 4 section/group/subgroup, 5 a product type.
// The entries are the chosen "code - name" texts of the lists.
struct OpcoesListaProdutos {
    int tipo = 2;
    int codIni = 0, codFin = 0;
    std::string secao = {}, grupo = {}, subGrupo = {}, tipoProduto = {};
    int estoque = 2;  // 0 controls stock, 1 does not, 2 all
    bool porNome = false;
};
RelEstoque MontaRelProd(const OpcoesListaProdutos& o);

// Profit margin (R022) of a company: sections `secaoIni`..`secaoFin` unless `todas`.
struct OpcoesMargemLucro {
    int codEmp = 0;
    bool todas = true;
    int secaoIni = 0, secaoFin = 0;
    bool agrupar = false, porNome = false;
};
RelEstoque MontaRelMargemLucro(const OpcoesMargemLucro& o);

// Below the minimum stock (R113).
struct OpcoesAbaixoMinimo {
    std::optional<int> secao = {};       // none: every section
    std::optional<int> tipoProduto = {}; // none: every classification
    bool todasEmpresas = false;
    int codEmp = 0;
    int codUsu = 0;  // "Todas as Empresas" reads this user's companies
    bool porNome = false;
};
RelEstoque MontaRelAbaixoMinimo(const OpcoesAbaixoMinimo& o);

// Cost and average cost (R130) of a company; `por` 0 all, 1 manufacturer range, 2 section range.
struct OpcoesCusto {
    int codEmp = 0;
    int por = 0;
    int ini = 0, fin = 0;
    bool porNome = false;
};
RelEstoque MontaRelCusto(const OpcoesCusto& o);

// Products by ICMS group (R023); `tipo` 0..3 the group column (PF/PJ, in or out of the state).
inline constexpr const char* kTiposGrupoIcms[] = {"PF no Estado", "PF fora do Estado", "PJ no Estado",
                                                  "PJ fora do Estado"};
struct OpcoesProdutosGrupoIcms {
    int tipo = 0;
    bool todos = true;
    int grupo = 0;
    bool porNome = false;
};
RelEstoque MontaRelProdGRP(const OpcoesProdutosGrupoIcms& o);

// The price table (R020); `por` 0 general, 1 manufacturer range, 2 section
// range (`todos`: no range); the combos' indexes as the form shows them.
struct OpcoesTabelaPreco {
    int por = 0;
    bool todos = false;
    int ini = 0, fin = 0;
    int ativo = 0;     // 0 all, 1 active, 2 not active
    int pesados = 2;   // 0 weighed, 1 not weighed, 2 all
    int marcados = 2;  // 0 marked, 1 not marked, 2 all
    int ordem = 0;     // 0 code, 1 name, 2 reference
};
RelEstoque MontaRelProduto(const OpcoesTabelaPreco& o);

// The code before the first "-" of a list entry ("12 - BEBIDAS"); -1 when it is not a number.
int CodigoDaEntrada(const std::string& entrada);

// A list entry: its code and text.
struct EntradaCodigo {
    int codigo = 0;
    std::string codigoTexto, descricao;
};
// The users by code (COD_USU, NOME_USU).
std::vector<EntradaCodigo> Operadores(platform::db::Database& db);
// Sections; the groups of a section; the subgroups of a group (of any section, as the list always read them).
std::vector<EntradaCodigo> Secoes(platform::db::Database& db);
std::vector<EntradaCodigo> GruposDaSecao(platform::db::Database& db, int secao);
std::vector<EntradaCodigo> SubgruposDoGrupo(platform::db::Database& db, int grupo);
// The product types (TIPO_PRODUTO), by code when `ordenados`.
std::vector<EntradaCodigo> TiposProduto(platform::db::Database& db, bool ordenados);

}  // namespace backoffice::stock
