#pragma once
// A customer's history without windows: the statement of the receivables of
// a period with the interest due on the open ones (REL_EXTRATO_CLIENTE), the
// products sold to the customer with the sales behind each, and the printed
// list of every item sold to the customer. Each read asks "C" of its menu
// item; every value is bound.
#include <backoffice/reports/relatorio.h>
#include <platform/db/database.h>
#include <platform/db/memdataset.h>
#include <platform/db/query.h>
#include <platform/sys/currency.h>
#include <platform/sys/datetime.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace backoffice::sales {

using platform::sys::Currency;
using platform::sys::TDateTime;

inline constexpr const char* kAcessoExtratoCliente = "R108";
inline constexpr const char* kAcessoProdutoCliente = "C211";
inline constexpr const char* kAcessoProdutosXClientes = "R1024";

struct SemPermissaoExtrato : std::runtime_error {
    SemPermissaoExtrato();
};

// DIAS_CARENCIA and JUROS_ATRASO of the company, read once by the statement form.
struct ParametrosExtrato {
    int diasCarencia = 0;
    double jurosAtraso = 0;  // percent per month
};

// One row of REL_EXTRATO_CLIENTE.
struct LinhaExtrato {
    Currency valor, vlrPago, acresRec, acrescimo, descConcedido, devolucao;
    TDateTime vencto = 0;
    std::optional<TDateTime> pagamento;
};
// DIAS and JUROS of a row: a paid one its payment less due date and the
// increase charged; an open one today less due date and the late interest
// on the value less returns once past the grace days.
struct DiasJurosExtrato {
    double dias = 0, juros = 0;
};
DiasJurosExtrato CalculaExtrato(const LinhaExtrato& l, TDateTime hoje, const ParametrosExtrato& p);

// The two blocks of the summary.
struct BlocoExtrato {
    Currency bruto, devolucao, desconto;
    double acrescimo = 0;
    double liquido = 0;
};
struct TotaisExtrato {
    BlocoExtrato aReceber, recebido;
};
TotaisExtrato SomaExtrato(const std::vector<LinhaExtrato>& linhas, TDateTime hoje, const ParametrosExtrato& p);

class ExtratoClienteService {
public:
    // `codUsu`: whose companies "Todas as Empresas" reads.
    ExtratoClienteService(platform::db::Database& db, int codEmp, int codUsu = 0)
        : db_(db), codEmp_(codEmp), codUsu_(codUsu) {}

    ParametrosExtrato Parametros();
    std::optional<std::string> NomeCliente(int codCli);
    // The statement's rows with DIAS and JUROS into `ds`, and their totals.
    TotaisExtrato AbreExtrato(platform::db::MemDataSet& ds, int codCli, TDateTime inicio, TDateTime fim, TDateTime hoje,
                              const ParametrosExtrato& p);
    // COD_PRO, NOME_PRO and the sum of QUANT of the customer's valid items
    // in the period (the company's unless `todas`), by name; in `q`'s transaction.
    void AbreProdutos(platform::db::Query& q, int codCli, TDateTime inicio, TDateTime fim, bool todas);
    // COD_VEN, DATA_VEN, VALOR, QUANT of the customer's sales with the
    // product in the period, every company, by date.
    void AbreVendasProduto(platform::db::Query& q, int codCli, int codPro, TDateTime inicio, TDateTime fim);

private:
    platform::db::Database& db_;
    int codEmp_, codUsu_;
};

// The products × customer list: every item of the customer's sales in the
// period (cancelled items too) of the companies of `codUsu`, with COD_CLI,
// DATA_VEN, NOME_PRO and TOTAL (QUANT × VALOR), by sale and order; and the
// sum of VALOR × QUANT.
struct RelProdutoCliente {
    reports::ConsultaRelatorio itens{""}, total{""};
};
RelProdutoCliente MontaRelProdutoCliente(int codCli, TDateTime inicio, TDateTime fim, int codUsu);

}  // namespace backoffice::sales
