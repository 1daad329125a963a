#pragma once
// The open own cheques report without windows: its options, title and query
// (TFrmRelCCAberto, Report/RelCCAberto.rpt).
#include <backoffice/reports/relatorio.h>
#include <platform/sys/datetime.h>

#include <string>

namespace backoffice::finance {

using platform::sys::TDateTime;

struct OpcoesRelCCAberto {
    bool todasContas = false, usarPeriodo = false, todasEmpresas = false;
    int codConta = 0, codEmp = 0;
    int codUsu = 0;  // "Todas as Empresas" reads this user's companies
    TDateTime inicio = 0, fim = 0;
};
// The title "Relatório de Cheques em Aberto no Período: " + dates, or
// without the period.
std::string TituloChequesAberto(const OpcoesRelCCAberto& o);
// The cheques posted and not reconciled, of one account or all, by due date.
reports::ConsultaRelatorio ConsultaChequesAberto(const OpcoesRelCCAberto& o);

}  // namespace backoffice::finance
