#pragma once
// The hotel stay report, without windows: the closed room accounts of a
// period with the room, guest, check-in and check-out, days, the stay's
// value, the account's total and whether its sale was cancelled.
#include <backoffice/reports/relatorio.h>

#include <platform/db/database.h>
#include <platform/sys/datetime.h>

#include <string>
#include <vector>

namespace backoffice::sales {

inline constexpr const char* kAcessoRelEstadia = "R400";  // the reports' menu item "Hotelaria > Estadia"

enum class OrdemEstadia { Abertura, Fechamento };

struct OpcoesRelEstadia {
    platform::sys::TDateTime inicio = 0, fim = 0;  // opened on or after, closed on or before
    int codEmp = 1;
    bool todasEmpresas = false;
    int codUsu = 0;  // "Todas as Empresas" reads this user's companies
    int codCli = 0;        // 0: every guest
    std::string quarto;    // the room's DESCRICAO; "": every room
    OrdemEstadia ordem = OrdemEstadia::Abertura;
};

// The days of a stay: closing date less opening date, 1 for a same-day stay.
int DiasDeEstadia(platform::sys::TDateTime abertura, platform::sys::TDateTime fechamento);

// ESTADIA: QUARTO, NOME_CLI, DATA_ABERTURA, HORA_ABERTURA, DATA_FECHAMENTO,
// HORA_FECHAMENTO, TOTAL_DIARIA, QTD_DIAS, TOTAL (the items' QUANT x VALOR,
// numeric 15,2), CANCELADA_VEN; accounts of STATUS 1 or 4 whose closing
// sale (coupon and station) exists.
reports::ConsultaRelatorio MontaRelEstadia(const OpcoesRelEstadia& o);

// The room list of the form: every DESCRICAO of MESAS_ADICIONAIS, once each.
std::vector<std::string> QuartosDoRelEstadia(platform::db::Database& db);

}  // namespace backoffice::sales
