#pragma once
// The hotel's data without windows: reservations (list, cancel, rooms free
// for a period), the check-in's reservations of a room, the guests of a
// stay, a customer's past stays and the hotel settings. Booking and the
// check-in itself are TServicoMesas::Reserva_ / CheckIn.
#include "pos/mesas/mesas.h"

#include <string>
#include <vector>

namespace pos::mesas {

class TServicoHotel {
public:
    TServicoHotel(platform::db::Database& db, Contexto ctx) : db_(db), ctx_(ctx) {}

    struct LinhaReserva {
        int cod = 0, quarto = 0, adultos = 0, criancas = 0, bebes = 0, status = 0, codProd = 0;
        std::string descricao, nome, nomeProduto;
        // Whom the check-in names (ReservasDoQuarto): the reservation's name, else the
        // customer of the room's open account, else the room.
        std::string hospede;
        TDateTime dtReserva = 0, entrada = 0, saida = 0;
        Currency adiantamento, valorQuarto;
    };
    // The company's reservations whose name starts with `nome` (upper case),
    // only the booked ones when asked, by room, status and entry.
    std::vector<LinhaReserva> Reservas(const std::string& nome, bool somenteReservados);
    // The check-in's list: booked reservations of the room (`quarto` padded to
    // six digits) whose days (entry date to exit date) hold today or the
    // exit date, and whose name starts with `nome`.
    std::vector<LinhaReserva> ReservasDoQuarto(const std::string& quarto, TDateTime saida, const std::string& nome);
    // A booked reservation becomes cancelled (2); false when it was not booked.
    bool CancelaReserva(int codReserva);

    struct QuartoLivre {
        int cod = 0;
        std::string descricao, nomePro;
        Currency valorPro;
    };
    // Rooms of the company free over [entrada, saida): no booked reservation
    // overlapping it and no open stay expected to leave after the entry.
    std::vector<QuartoLivre> QuartosDisponiveis(TDateTime entrada, TDateTime saida);
    // The daily-rate product of the room (its number, padded to six digits); 0 when none.
    int ProdutoDiaria(const std::string& quarto);
    // Room products (TIPO_PRODUCAO "Q"), by name.
    std::vector<std::pair<int, std::string>> ProdutosQuarto();
    std::vector<std::pair<int, std::string>> Frigobares();

    struct Hospedes {
        int adultos = 0, criancas = 0, bebes = 0;
        std::string acompanhantes;
    };
    Hospedes LeHospedes(int conta);
    void GravaHospedes(int conta, const Hospedes& h);

    struct Estadia {
        int codigo = 0, diarias = 0, adultos = 0, criancas = 0, bebes = 0;
        std::string quarto;
        TDateTime entrada = 0, horaEntrada = 0, saida = 0, horaSaida = 0;
        Currency total;
    };
    // The customer's closed stays opened between the two dates, newest first.
    std::vector<Estadia> Estadias(int codCli, TDateTime de, TDateTime ate);

    struct QuartoConfig {
        int cod = 0, codPro = 0, idFrigobar = 0;
        std::string descricao;
    };
    struct Config {
        TDateTime horaEntra = 0, horaSai = 0;
        std::vector<QuartoConfig> quartos;
    };
    Config LeConfig();
    // The hours and the rooms that changed from `antes`, in one unit of work;
    // a changed room gets its restocking moment too.
    void GravaConfig(const Config& antes, const Config& nova);

    // The room closing's day counts, written as the closing window shows
    // them, and the discount typed there; each one unit of work, errors raised.
    void GravaDiarias(int conta, int dias, int cortesia);
    void GravaDesconto(int conta, Currency desconto);

    // What the closing report of a stay shows.
    struct RelatorioFechamento {
        int conta = 0, codPro = 0, dias = 0, cortesia = 0;
        std::string fantasia, razao, endereco, bairro, cidade, estado, cep, cnpj;  // the company
        std::string quarto, nomePro, horario, nomeCli, cnpjCli, entradaAntes, saidaDepois;
        Currency valorDiaria, desconto, adiantamentos, totalConsumo, totalDiarias, subTotal, totalPagar;
        TDateTime entrada = 0, saida = 0;
        struct Item {
            int ordem = 0;
            std::string descricao;
            Currency quant, valor, total;
        };
        std::vector<Item> itens;  // the consumption: valid items other than the daily rates
    };
    // The closing of the account as stored (any status): its day counts and
    // discount, the exit at its closing moment (now while it is open), the
    // daily total (charged days x rate), the subtotal less the discount and
    // what is left to pay after the advances. The guest is the account's
    // customer, else the name of the reservation its check-in took up.
    RelatorioFechamento DadosRelatorioFechamento(int conta);

private:
    platform::db::Database& db_;
    Contexto ctx_;
};

}  // namespace pos::mesas
