#pragma once
// The agreement closing without windows: the period a reference day
// proposes, the open totals of an agreement's members, their settlement in
// one transaction through BAIXA_PARCELAS_CONVENIO, the closing report
// (REL_CONVENIO_RESUMIDO / REL_CONVENIO_DETALHADO) and the members list of a
// range of agreements. Rights asked here: "M017" for the receipt ("C" to
// list, "I" to settle), "R105" and "R005" ("C") for the two reports.
#include "backoffice/finance/mensagens.h"
#include "backoffice/finance/contas_corrente.h"

#include <backoffice/reports/relatorio.h>

#include <platform/db/database.h>
#include <platform/sys/currency.h>
#include <platform/sys/datetime.h>

#include <optional>
#include <string>
#include <vector>

namespace backoffice::finance {

struct PeriodoConvenio {
    TDateTime inicio = 0, fim = 0;
};
// The closing period of a reference day: the day in today's month and year,
// moved back to the month's last day when the month is shorter, and 30 days
// before it; no reference day (or 0): both today.
PeriodoConvenio PeriodoDoConvenio(std::optional<int> diaReferencia, TDateTime hoje);

// "D", "C" or "B" of the receipt kinds "DINHEIRO", "CHEQUE", "DEPÓSITO" (0-2).
std::string TipoRecebimentoConvenio(int indice);

// What the receipt lists and settles.
struct OpcoesRecConvenio {
    int codCon = 0;
    int codCli = 0;  // 0: every member
    TDateTime inicio = 0, fim = 0;
    bool todasEmpresas = true;
};

// One member's open total, with what the receipt prints.
struct MembroConvenio {
    Currency total;
    int codCli = 0, codEmp = 0;
    std::string nomeCli, docCli, nomeConvenio, responsavel, cnpj, razaoEmp, localEmp;
};

struct BaixaConvenio {
    int quantidade = 0;
    Currency total;
};

class ConvenioService {
public:
    // `codUsu`: whose companies "Todas as Empresas" reads.
    ConvenioService(platform::db::Database& db, int codEmp, int codUsu = 0)
        : db_(db), codEmp_(codEmp), codUsu_(codUsu) {}

    std::optional<std::string> NomeConvenio(int codCon);
    std::optional<int> DiaReferencia(int codCon);  // nullopt also for an agreement without one
    std::optional<std::string> NomeCliente(int codCli);

    // The members' open totals of the period ("C" of M017); the option
    // checks first ("Digite o Código do Convênio", the date order).
    std::vector<MembroConvenio> Membros(const OpcoesRecConvenio& o);
    // Settles, in one transaction, what `lista` shows: the procedure gets the
    // list's own filter (customer included) and what it settled must be the
    // list's total, else everything rolls back ("I" of M017). Failures are
    // ErroFinanceiro "Erro ao Baixar as Parcelas = " + the reason.
    BaixaConvenio Baixa(const OpcoesRecConvenio& o, const std::vector<MembroConvenio>& lista, int tipoRecebimento,
                        int codCaixa, TDateTime dataPagamento);

private:
    platform::db::Database& db_;
    int codEmp_, codUsu_;
};

// The closing report: the summary of the members (dataset "CONVENIORES")
// and, for "Detalhado", the members' instalments ("CONVENIODET", each
// member's together: by name, code and date) grouped by member.
struct OpcoesRelConvenio {
    int codCon = 0;
    bool detalhado = true;
    bool todasEmpresas = false;
    int codEmp = 0;
    int codUsu = 0;  // "Todas as Empresas" reads this user's companies
    TDateTime inicio = 0, fim = 0;
};
struct RelConvenio {
    reports::ConsultaRelatorio resumo{""}, detalhe{""};
    std::string modelo;  // "RelConvenioDetalhado.rpt" or "RelConvenioResumido.rpt"
    // The title line, followed by the agreement's name: "Relatório de
    // Fechamento de Convênio:" ("...de Conênio:" in the summary, as printed).
    std::string titulo;
};
RelConvenio MontaRelConvenio(const OpcoesRelConvenio& o);

// The members of a range of agreements, by agreement and name; a last code
// below the first: "O convênio final não pode ser menor que o convênio inicial".
reports::ConsultaRelatorio MontaRelCliConvenio(int primeiro, int ultimo);

}  // namespace backoffice::finance
