#pragma once
// The order grid's work on COZINHA, without a window: the open lines of one
// print location, the orders not yet printed, the lines of one order's
// ticket, the ready/delivered stamps and the automatic delivery. Every
// statement binds its values and names the company and the location.
#include <platform/db/database.h>
#include <platform/sys/datetime.h>

#include <string>
#include <utility>
#include <vector>

namespace kitchen {

// The columns of the grid's query (QPedidos).
std::string SqlPedidosCozinha();
// The lines of one order's ticket (QImprime: :cod_emp, :cod_local, :CHAVE).
std::string SqlImprimeCozinha();

// What the grid computes for a line at `agora` (times of day as day fractions).
struct TempoLinhaCozinha {
    platform::sys::TDateTime TempoRestante = 0;
    std::string FTempoRestante;  // "+", "-", or "" when 24 hours or more away
    std::string STR_CANCELADO;   // "CANCELADO", "PRONTO" or "PREPARAR"
};
TempoLinhaCozinha CalculaLinhaCozinha(platform::sys::TDateTime horaPedido, platform::sys::TDateTime tempoPreparo,
                                      platform::sys::TDateTime agora, int cancelado, bool pronto);
// hours:minutes:seconds as a time of day; throws from 24 hours on.
platform::sys::TDateTime SecToTime(long long segundos);

// The ticket template: "Padrao"/"Padrão" (any letter case) the first layout, else the second.
std::string ArquivoLayoutCozinha(const std::string& pastaPrograma, const std::string& layout);

class PedidosCozinha {
public:
    PedidosCozinha(platform::db::Database& db, int empresa, int local) : db_(db), emp_(empresa), local_(local) {}

    // The keys (date "YYYYMMDD" + order number) with lines not printed, ascending.
    std::vector<std::string> ChavesNaoImpressas();
    // IMPRESSO = "S" on the (CODIGO, ORDEM) lines the ticket held, of this
    // company and location, in one unit.
    void MarcaImpresso(const std::vector<std::pair<int, int>>& linhas);
    // F5 (ready) or F6 (delivered): each (CODIGO, ORDEM) its own unit; the
    // lines changed.
    int MarcaLinhas(const std::vector<std::pair<int, int>>& linhas, bool entregue, platform::sys::TDateTime hora);
    // Stamps delivered the open lines of this location of every account
    // but the newest `manter` (by account code); the accounts stamped.
    int EntregaAutomatica(int manter, platform::sys::TDateTime hora);

    int Empresa() const { return emp_; }
    int Local() const { return local_; }

private:
    platform::db::Database& db_;
    int emp_, local_;
};

}  // namespace kitchen
