#pragma once
// The transfer history without its window: the company's moves of a period
// from TRANSFERENCIA_ITENS, one line per origin, destination, day, kind,
// customers, destination account, register and user, and every item ever
// moved into a destination account.
#include "pos/mesas/mesas.h"

#include <string>
#include <vector>

namespace pos::mesas {

class TServicoHistoricoTransf {
public:
    TServicoHistoricoTransf(platform::db::Database& db, Contexto ctx) : db_(db), ctx_(ctx) {}

    struct LinhaTransferencia {
        TDateTime data = 0;
        int contaOrigem = 0, contaDestino = 0, codigoDestino = 0;
        std::string mesaOrigem, mesaDestino, clienteOrigem, clienteDestino, tipo, caixa, usuario;
    };
    // Transfers dated between the two days (inclusive), by date and origin table.
    std::vector<LinhaTransferencia> Transferencias(TDateTime de, TDateTime ate);

    struct ItemTransferido {
        int ordem = 0, codPro = 0;
        std::string descricao;
        Currency valor, quantidade;
        bool cancelado = false;
        Currency Total() const { return (quantidade * valor).RoundTo(2); }
    };
    // Every item moved into the account, by its number on the origin.
    std::vector<ItemTransferido> ItensTransferidos(int codigoDestino);

private:
    platform::db::Database& db_;
    Contexto ctx_;
};

}  // namespace pos::mesas
