#pragma once
// What an invoice caused, cancelled with it in the caller's unit of work:
// its sale (and the sale's items), the sale's receivables and card
// receivables, the note's own receivables (its billing), its other entry or
// exit and its book records. The back office's invoice cancellation and the
// NF-e program's cancellation at SEFAZ share it, so a note cancelled from
// either program leaves nothing owed. An instalment already received is never
// deleted: it stays, marked as of a cancelled note (CONTAS_RECEBER.NF_CANCELADA
// 1), so the shop sees what it owes back. Every row deleted is written to the
// log before it goes.
#include <platform/db/database.h>
#include <platform/db/transaction.h>
#include <platform/sys/currency.h>
#include <platform/sys/datetime.h>

#include <string>
#include <vector>

namespace common {

struct RegistrosCancelados {
    bool marcada = false;  // the note's CANCELADA_NF set now (false: it was already, or it is authorised)
    int receberExcluidas = 0;
    int cartaoExcluidas = 0;
    int recebidasMantidas = 0;  // received instalments kept, marked as of a cancelled note
    int livroSaidas = 0, livroEntradas = 0;  // book records marked cancelled
};

// An instalment of the note (its own or its sale's) already received.
struct ParcelaRecebida {
    bool cartao = false;  // a card administrator's instalment
    int parcela = 0;
    platform::sys::TDateTime vencimento = 0, recebimento = 0;
    platform::sys::Currency valor;  // what was received
};

// The note's received instalments, receivables first, each in instalment order.
std::vector<ParcelaRecebida> ParcelasRecebidasDaNota(platform::db::Transaction& t, int codNf);
std::vector<ParcelaRecebida> ParcelasRecebidasDaNota(platform::db::Database& db, int codNf);

// What the operator is asked before a cancellation of a note with received
// instalments: one line each, what becomes of them and "Confirma o
// cancelamento?"; lines joined by `quebra`.
std::string PerguntaParcelasRecebidas(const std::vector<ParcelaRecebida>& recebidas, const std::string& quebra);

// Marks the note CANCELADA_NF "S" while it is still open and either unsent or
// already cancelled at SEFAZ (the mark locks the row for the rest of the unit
// of work against another station), then cancels what it caused. A note it
// cannot mark is left as it is, with nothing else touched.
RegistrosCancelados CancelaRegistrosDaNota(platform::db::Transaction& t, int codNf, const std::string& arquivoLog,
                                           const std::string& origem);

}  // namespace common
