#pragma once
// The card receivables report without windows: the query, its title and
// template for TFrmRelContasReceberCartao.
#include <backoffice/reports/relatorio.h>
#include <platform/sys/datetime.h>

#include <string>

namespace backoffice::finance {

using platform::sys::TDateTime;

// The card report's run: the query, its title and template.
struct OpcoesRelCartao {
    int codBandeira = 0, codEmp = 0;
    int codUsu = 0;  // "Todas as Empresas" reads this user's companies
    bool contabil = false, porVencimento = false, todasEmpresas = false;
    TDateTime inicio = 0, fim = 0;
};
struct RelCartao {
    reports::ConsultaRelatorio consulta{""};
    std::string titulo, modelo;
};
RelCartao MontaRelContasReceberCartao(const OpcoesRelCartao& o);

}  // namespace backoffice::finance
