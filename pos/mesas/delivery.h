#pragma once
// The delivery consult without its window: the company's delivery orders by
// state and period, their customer's address for the delivery ticket, and
// the ticket's lines (40 columns).
#include "pos/mesas/mesas.h"

#include <optional>
#include <string>
#include <vector>

namespace pos::mesas {

class TServicoDelivery {
public:
    TServicoDelivery(platform::db::Database& db, Contexto ctx) : db_(db), ctx_(ctx) {}

    struct LinhaPedido {
        int codigo = 0, conta = 0, numeroDelivery = 0, status = 0;
        std::string cliente, telefone;
        TDateTime abertura = 0, fechamento = 0, entrega = 0;  // moments (date and time)
        Currency total;
    };
    // State 0 open, 1 closed and 2 cancelled (closed in the period), 3 all
    // opened in the period, 5 out for delivery (left in the period); `busca`
    // matches the customer's name or phone from its start. By delivery table.
    std::vector<LinhaPedido> Pedidos(int estado, TDateTime de, TDateTime ate, const std::string& busca);
    // "ABERTA", "FECHADA", "CANCELADA", "EM ENTREGA" or blank.
    static std::string TextoStatus(int status);
    // How long the order has been open, took, or has been out (a time of day).
    static TDateTime Tempo(const LinhaPedido& p, TDateTime agora);

    struct DadosEntrega {
        int pedido = 0, numeroDelivery = 0;
        TDateTime abertura = 0;
        std::string nome, endereco, bairro, cidade, estado, telefone, celular;
    };
    // The customer of an open or departed delivery order of the company;
    // nullopt when the order has none.
    std::optional<DadosEntrega> Entrega(int pedido);

private:
    platform::db::Database& db_;
    Contexto ctx_;
};

// The delivery address ticket: 40 columns, the title centred in 42, an
// address longer than 30 characters continued on a line indented by 10.
std::vector<std::string> LinhasEnderecoEntrega(const TServicoDelivery::DadosEntrega& d);

}  // namespace pos::mesas
