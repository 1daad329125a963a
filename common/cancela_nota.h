#pragma once
// What an invoice caused, cancelled with it in the caller's unit of work:
// its sale (and the sale's items), the sale's receivables and card
// receivables, the note's own receivables (its billing), its other entry or
// exit and its book records. The back office's invoice cancellation and the
// NF-e program's cancellation at SEFAZ share it, so a note cancelled from
// either program leaves nothing owed. Every row deleted is written to the log
// before it goes.
#include <platform/db/transaction.h>

#include <string>

namespace common {

struct RegistrosCancelados {
    bool marcada = false;  // the note's CANCELADA_NF set now (false: it was already, or it is authorised)
    int receberExcluidas = 0;
    int cartaoExcluidas = 0;
    int livroSaidas = 0, livroEntradas = 0;  // book records marked cancelled
};

// Marks the note CANCELADA_NF "S" while it is still open and either unsent or
// already cancelled at SEFAZ (the mark locks the row for the rest of the unit
// of work against another station), then cancels what it caused. A note it
// cannot mark is left as it is, with nothing else touched.
RegistrosCancelados CancelaRegistrosDaNota(platform::db::Transaction& t, int codNf, const std::string& arquivoLog,
                                           const std::string& origem);

}  // namespace common
