#pragma once
// The customer lists: birthdays of customers or of their children in a
// period, the general list with the agreement, and the blocked customers
// alone or with their open receivables. Each a pure builder of query, title
// and template, and the forms TFrmConsAniversario, TFrmRelClienteGeral and
// TFrmRelClienteNeg (rel_clientes_form.h).
#include <backoffice/reports/relatorio.h>
#include <platform/sys/datetime.h>

#include <string>

namespace backoffice::sales {

inline constexpr const char* kAcessoAniversario = "C212";
inline constexpr const char* kAcessoRelClienteGeral = "R007";
inline constexpr const char* kAcessoRelClienteNeg = "R117";

enum class OrdemAniversario { Nome, Codigo, Data };

struct OpcoesAniversario {
    platform::sys::TDateTime inicio = 0, fim = 0;
    bool filhos = false;
    OrdemAniversario ordem = OrdemAniversario::Nome;
};

struct RelClientes {
    reports::ConsultaRelatorio consulta{""};
    std::string titulo, modelo;
};

// Day and month compared apart: the day of birth between the two days and
// the month between the two months (25/01 to 05/02 lists nobody).
RelClientes MontaAniversario(const OpcoesAniversario& o);
// Customers with their agreement (none: not listed), by code or by name.
RelClientes MontaRelClienteGeral(bool porNome);
// The customers blocked for credit (BLOQUEADO_CLI "S"); detailed: with their
// unpaid receivables and the seller of each, a customer without any on one
// row with empty receivable columns.
RelClientes MontaRelClienteNeg(bool detalhado);

}  // namespace backoffice::sales
