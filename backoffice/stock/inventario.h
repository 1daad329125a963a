#pragma once
// Stock inventories: generation through SP_INSERT_INVENTARIO and
// SP_GERA_INVENTARIO, deletion, the PIS/COFINS totals and the inventory
// book layout ("LIVRO REGISTRO DE INVENTÁRIO - RI - MODELO P7").
#include <platform/db/database.h>
#include <platform/db/memdataset.h>
#include <platform/report/model.h>
#include <platform/sys/currency.h>
#include <platform/sys/datetime.h>

#include <string>
#include <utility>
#include <vector>

namespace backoffice::stock {

using platform::sys::Currency;
using platform::sys::TDateTime;

// Three units of work (start date, header, lines); throws ErroMovimento with
// "Erro ao buscar os parametros", "Erro ao gravar na tabela INVENTÁRIO_ESTOQUE"
// or "Erro ao gerar o Inventário" (the header then stays, as the list shows it).
int GeraInventario(platform::db::Database& db, int codEmp, TDateTime data, bool incluirZerados);
// Lines and header in one transaction.
void ExcluiInventario(platform::db::Database& db, int codInventario);

struct TotaisPisCofins {
    Currency isentos, naoIsentos;  // cost totals of products "S" / "N"
};
TotaisPisCofins ResumoPisCofins(platform::db::Database& db, int codInventario);
// The PIS/COFINS summary page of an inventory of `data`.
platform::report::Report PaginaPisCofins(const std::string& razao, TDateTime data, const TotaisPisCofins& t);

struct DadosEmpresa {
    std::string razao, cnpj, inscricao;
};

struct OpcoesLivro {
    bool agrupar = true;          // by ICMS group, with group totals and the summary of groups
    bool subtotalPaginas = false;  // "Total da Página:" and "Subtotal do Inventário:"
    int paginaInicial = 1;
};

// The lines of one inventory (products with an ICMS group and a sale unit),
// with TOTAL = cost × quantity and the running total ACUMULADO in print order.
class RelatorioInventario {
public:
    RelatorioInventario(platform::db::Database& db, int codInventario, bool agrupar);
    TDateTime Data() const { return data_; }
    platform::db::MemDataSet& Linhas() { return linhas_; }
    // Every group with its cost total, in group order.
    const std::vector<std::pair<std::string, Currency>>& Grupos() const { return grupos_; }
    Currency Total() const { return total_; }

    // The book; bound to this object's lines, which must outlive it. Grouped,
    // a group going on to a new page repeats its header at the top.
    platform::report::Report Livro(const DadosEmpresa& empresa, const OpcoesLivro& opcoes);
    // The list with cost and sale price, grouped by ICMS group or not, with
    // the cost and sale totals of each group and of the whole inventory.
    platform::report::Report PrecoVenda(const DadosEmpresa& empresa, bool agrupar);

private:
    platform::db::MemDataSet linhas_;
    std::vector<std::pair<std::string, Currency>> grupos_;
    Currency total_;
    TDateTime data_ = 0;
};

}  // namespace backoffice::stock
