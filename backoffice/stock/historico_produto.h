#pragma once
// A product's history without windows: its purchase and sale items over a
// period (the lookups C202 / C205 and the reports R102 / R104) with their
// count and quantity lines, the cash-register list, and the stock
// statement's first day of stock keeping and its check (C232).
#include "backoffice/stock/relatorios.h"

#include <backoffice/reports/relatorio.h>
#include <platform/db/database.h>
#include <platform/db/query.h>
#include <platform/sys/currency.h>
#include <platform/sys/datetime.h>

#include <optional>
#include <string>
#include <vector>

namespace backoffice::stock {

// The menu codes each form's service asks "C" under.
inline constexpr const char* kFuncaoConsEntradasProduto = "C202";
inline constexpr const char* kFuncaoConsProdVenda = "C205";
inline constexpr const char* kFuncaoExtratoEstoque = "C232";
inline constexpr const char* kFuncaoRelEntradasProduto = "R102";
inline constexpr const char* kFuncaoRelVendasProduto = "R104";

inline constexpr const char* kDigiteCodigoProduto = "Digite o Código do Produto";
inline constexpr const char* kDataFinalMenor = "A data final não pode ser menor que a data inicial";
inline constexpr const char* kDataAntesInicioEstoque = "A data não pode ser menor que a data inicial do estoque";

struct FiltroHistorico {
    int codPro = 0;
    TDateTime inicio = 0, fim = 0;
    bool todasEmpresas = false;
    int codEmp = 0;
    int codUsu = 0;  // "Todas as Empresas" reads this user's companies
    int codCai = -1;  // -1: "TODOS"
};

// The lookups' queries: every item column with the supplier, entry date
// and sale unit (ordered by entry date); the sale items not cancelled with
// the sale, customer, unit and user (ordered by sale date).
reports::ConsultaRelatorio ConsultaEntradasProduto(const FiltroHistorico& f);
reports::ConsultaRelatorio ConsultaVendasProduto(const FiltroHistorico& f);

// A report run: query (no order imposed), title with the period, template.
struct RelHistorico {
    reports::ConsultaRelatorio consulta{""};
    std::string titulo, modelo;
};
RelHistorico MontaRelEntradasProduto(const FiltroHistorico& f);
RelHistorico MontaRelVendasProduto(const FiltroHistorico& f);
// "Produto: " code "- " name; "Caixa: " and the chosen entry.
std::string RotuloProduto(const std::string& codigo, const std::string& nome);
std::string RotuloCaixa(const std::string& entrada);

struct TotalHistorico {
    int linhas = 0;
    Currency quantidade;  // 4 decimals
    std::string unidade;  // the sale unit of the rows
};
// Walks the open query adding up `coluna`, then back to its first row.
TotalHistorico SomaHistorico(platform::db::Query& q, const char* coluna);
// "3 Entrada(s)" / "3 Venda(s)".
std::string RotuloContagem(const TotalHistorico& t, bool entradas);
// "12,50 UN Comprados(as)" / "12,50 UN Vendidas(os)".
std::string RotuloQuantidade(const TotalHistorico& t, bool entradas);

// One entry of the cash-register list: "TODOS" (codigo -1), then "01-CAIXA 1".
struct EntradaCaixa {
    int codigo = -1;
    std::string texto;
};

// The rights are asked here: "C" under the form's menu code, refused with
// "Você não tem permissão para efetuar esta operação.".
void ExigeAcessoHistorico(const char* funcao);

class HistoricoProduto {
public:
    explicit HistoricoProduto(platform::db::Database& db) : db_(db) {}

    // Sets and opens `q` (its transaction started) for a lookup.
    void AbreEntradas(platform::db::Query& q, const FiltroHistorico& f);
    void AbreVendas(platform::db::Query& q, const FiltroHistorico& f);
    std::vector<EntradaCaixa> Caixas();
    // PARAMETROS.DATA_INICIO_ESTOQUE of the company; none when not set.
    // A database error: "Erro ao buscar a data inicial".
    std::optional<TDateTime> InicioEstoque(int codEmp);
    // The statement from `data` (codEmp 0: every company of `codUsu`); a
    // date before the first day of stock keeping is refused.
    std::vector<LinhaExtrato> Extrato(int codEmp, int codPro, TDateTime data, std::optional<TDateTime> inicio,
                                      int codUsu = 0);

private:
    platform::db::Database& db_;
};

}  // namespace backoffice::stock
