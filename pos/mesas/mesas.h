#pragma once
// The table service without windows: tables, accounts, items, kitchen
// orders (COZINHA), tickets of print places without a monitor, conference
// data, cancellation, join/split, transfers and the refresh pass of the
// tables grid. Every value travels as a parameter; each write is one unit
// of work, committed once or rolled back whole. Failures raise ErroMesas
// with the message the screen shows.
#include "pos/mesas/regras.h"

#include <platform/sys/error.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform::db {
class Database;
class Transaction;
}  // namespace platform::db
namespace platform::report {
struct PreparedReport;
}

namespace pos::mesas {

class ErroMesas : public platform::sys::Exception {
public:
    using platform::sys::Exception::Exception;
};

// Who works: the station's company, register and signed-in user.
struct Contexto {
    int CodEmp = 0, CodCaixa = 0, CodUsu = 0;
};

// PARAMETROS of the company as the screen uses them.
struct Parametros {
    Modo modo = Modo::Mesa;
    std::string restTipo;
    bool limiteConsumo = false, delivery = false, usaComissao = false, agrupar = false;
    std::string servico, comissao;
    Currency taxaEntrega;
    int clientePadrao = 0, precoPesoBalanca = 0, tamanhoCodigoBalanca = 0;
    std::string horaEntra, horaSai;  // hotel check-in/out "hh:mm"
};

struct Mesa {
    int cod = 0;         // its own code
    int codServida = 0;  // the table whose account it serves (the one it is joined to)
    std::string descricao, junta;
    bool delivery = false, bloqueada = false;
    int codPro = 0;
};

struct Conta {
    int codigo = 0, conta = 0, status = 0, codCli = 0, coo = 0, codCai = 0, cer = 0;
    Currency limite, desconto;
    TDateTime dataAbertura = 0, horaAbertura = 0, dtPrevSaida = 0;
    bool delivery = false;
};

struct ItemConta {
    int ordem = 0, codPro = 0, codVend = 0, contaOrigem = 0, pedidoNumero = 0, pedidoFechado = 0, codIcms = 0;
    std::string nomePro, descCupom, obsProduto, observacao, unidade, nomeVend, mesaOrigem, codigoBarras;
    Currency quant, valor;
    bool cancelado = false;
    bool enviaPdv = true;  // PRODUTO.NAOENVIARPDV '0' (or not set): sold at the point of sale
    TDateTime pedidoDataHora = 0;
    // Who posted and who cancelled it (the database fills them; 0/"" when not).
    TDateTime insertDh = 0, cancelDh = 0;
    std::string insertPc, insertUser, cancelPc, cancelUser;
    // "PRODUTO" of the grid: the coupon text, with the origin of a transferred item.
    std::string Descricao(Modo m) const;
    Currency Total() const;
};

struct Produto {
    int cod = 0;
    std::string nome, descCupom, obs, codigoBarras;
    Currency valor;  // the promotion when lower and positive
    bool pesado = false, naoFraciona = false;
};

struct NovoItem {
    int codPro = 0, codVend = 1;
    Currency quant, valor;
    std::string observacao;
};

// The kitchen order being entered: 0 when none is open.
struct Pedido {
    int numero = 0;
    TDateTime dataHora = 0;
};

// A line of a grid pass.
struct EntradaGrade {
    int cod = 0;
    std::string descricao, legenda, junta, nomeProduto;
    int estado = 1;   // StatusDaMesa
    int ultimo = 1;   // status of the last account (the filter's)
};
enum class Filtro { Todos, Livre, Aberto, Limpeza };

// Why a room without a daily-rate product is refused (its stay could not be billed).
std::string ErroQuartoSemDiaria(const std::string& quarto);

class TServicoMesas {
public:
    TServicoMesas(platform::db::Database& db, Contexto ctx) : db_(db), ctx_(ctx) {}
    const Contexto& Ctx() const { return ctx_; }
    platform::db::Database& Db() { return db_; }

    Parametros LeParametros();
    // USUARIO.OPERADOR_CAIXA of the signed-in user is "S".
    bool OperadorCaixa();

    // The table of a typed number (joined: codServida is the target's code).
    std::optional<Mesa> BuscaMesa(const std::string& numero);
    // The open account (status 0 or 4; with `entrega` also 5) of a table code.
    std::optional<Conta> ContaAtual(int codMesa, bool entrega = false);
    // StatusDaMesa: the status of the last account not 1, else 1; rooms in cleaning 4.
    int EstadoDaMesa(int codMesa, Modo m);
    bool QuartoEmLimpeza(int codMesa);
    // SP_INSERT_CONTA_CLIENTE with all nine inputs; an advance of a
    // reservation goes in with it ("ADIANTAMENTO RESERVA").
    int AbreConta(int codMesa, std::optional<int> codCli, Currency limite, std::optional<TDateTime> dtPrevSaida,
                  const std::string& delivery, Currency adiantamentoReserva = {});
    // Status 1 with closing date and time (a room released after cleaning).
    void LiberaConta(int codigo);
    void LiberaQuarto(int codMesa);
    void AlteraCliente(int codigo, std::optional<int> codCli, Currency limite);

    std::vector<ItemConta> Itens(int conta);
    std::vector<Adiantamento> Adiantamentos(int conta);
    Currency TotalAdiantamentos(int conta);
    // An advance at the account's next ORDEM (retried when another station
    // took it); the description in capitals.
    void InsereAdiantamento(int conta, const std::string& descricao, const std::string& forma, Currency valor);
    void ExcluiAdiantamento(int conta, int ordem);
    // MOEDAS: name and rate, in table order.
    std::vector<std::pair<std::string, Currency>> Moedas();
    void GravaTotal(int conta, Currency total);
    // By code, else by barcode; nullopt when missing or inactive.
    // `barraPrimeiro`: a scale label's code is a barcode before it is a product code.
    std::optional<Produto> BuscaProduto(const std::string& codigo, bool barraPrimeiro = false);
    std::optional<std::string> NomeVendedor(int codVend, bool& ativo);

    // Posts an item at the next ORDEM (a key taken by another station is
    // retried), taking a new order number of the day when none is open;
    // then writes its kitchen line when the product has a print place
    // (`cozinha` false: quick keys and the service charge). The item's
    // ORDEM. A failed kitchen line raises "Erro ao Gravar o Item na cozinha: "
    // with the item kept.
    int LancaItem(int conta, const NovoItem& item, Pedido& pedido, bool cozinha = true);
    // The next order number of the day, under the day's row lock.
    int ProximoPedido();
    // Closes the account's order: every item PEDIDO_FECHADO 1 and PEDIDO_MESA
    // (cut to its 10 characters); the trigger carries both to the kitchen.
    void FechaPedido(int conta, const std::string& pedidoMesa);
    // Prints the closed, unprinted lines of print places without a monitor
    // and marks each place's lines printed with its print. The tickets printed.
    int ImprimePedidosCopa(int conta);
    // Item cancellation: the item and its kitchen line in one unit of work.
    void CancelaItem(int conta, int ordem);

    // GeraComissao: adds or updates the service-charge item. False when off.
    bool GeraComissao(int conta, bool forcar);

    // Ctrl+F: "S" <-> "N"; the new state.
    bool AlternaBloqueio(const std::string& descricao);
    bool Bloqueada(const std::string& descricao);
    // F9: tables first..last; the ones created (existing numbers are skipped).
    int CriaMesas(int de, int ate, bool delivery);
    // Ctrl+D: deletes the tables whose state is free; the ones deleted.
    int ExcluiMesas(const std::vector<int>& cods, Modo m);
    // Ctrl+J / Ctrl+S / Ctrl+B.
    void Junta(const std::vector<int>& cods, const std::string& destino);
    void Separa(const std::vector<int>& cods);
    std::vector<int> Desmembra(const std::vector<int>& cods);

    // The account's data for the tickets.
    DadosConferencia Conferencia(int conta, Modo m, Currency taxaEntrega = {}, Currency limite = {});
    void GravaConferencia(int conta, int coo, int cer);
    // F10 asks first whether the account is still open (status 0 or 4), so a
    // failed read and a failed cancel are told apart.
    bool ContaCancelavel(int conta);
    // F10: STATUS 2 with the user and the moment; false when it was not open.
    bool CancelaConta(int conta, int cooVenda);
    // The sale screen paid the account: status 1 (4 for a room, waiting for
    // its cleaning), the closing moment and the sale's coupon, and its
    // kitchen lines delivered, in one unit of work.
    void FechaContaPaga(int conta, bool hotel, int cooVenda);
    // The sale screen sold an account: the sale's COD_CONTA, and its
    // delivery fee when positive.
    void LigaVendaAConta(int codVenda, int conta, Currency taxaEntrega);
    // The start check: the last sale of today on this register, not
    // cancelled and without a total, sold from an account still open (status 0).
    struct VendaEmAberto {
        int codVenda = 0, conta = 0, mesa = 0;
    };
    std::optional<VendaEmAberto> VendaInterrompida();
    // The delivery ticket's data: the account of the company whose table is
    // a delivery slot, with its customer; none without a customer.
    std::optional<DadosEntrega> DadosDaEntrega(int conta);
    // ImprimeDelivery: the ticket (LinhasEntrega) framed by the template of
    // its width and sent through Imprime to the receipt printer
    // (`impressora`, "" the default); false when there was nothing to print.
    bool ImprimeEntrega(int conta, Modo m, Currency taxaEntrega, int colunas, int margem, bool obsMinusculas,
                        const std::string& impressora = "");
    // Ctrl+E: out for delivery (status 5) when open.
    void SaiuParaEntrega(int conta);
    // A delivery account whose customer's address was not printed yet
    // (CLI_IMPRESSAO null or "N"); MarcaEnderecoImpresso sets it "S".
    bool EnderecoAImprimir(int conta);
    void MarcaEnderecoImpresso(int conta);
    std::string ObsEntrega(int conta);
    void GravaObsEntrega(int conta, const std::string& obs);
    // The customer of an account: name and delivery fee (TaxaEntrega);
    // nullopt when there is no such customer.
    struct ClienteEntrega {
        std::string nome;
        Currency taxa;
    };
    std::optional<ClienteEntrega> ClienteDaEntrega(int codCli);
    // The delivery fee: the customer's own, else the company's default, else 0
    // (also for no customer, `codCli` 0).
    Currency TaxaEntrega(int codCli);
    void GravaTaxaEntregaCliente(int codCli, Currency taxa);

    // Transfer of items (all when `ordens` is empty) to another table: one
    // unit of work that copies the rows, logs them and deletes exactly the
    // rows it copied. The destination account.
    int TransfereItens(int contaOrigem, const std::string& mesaDestino, const std::vector<int>& ordens);
    // A whole account to a free table (its code kept, CONTA moved; a room
    // left behind waits for cleaning), logged "COMPLETO"; one unit of work.
    void MoveConta(int conta, int mesaOrigem, int mesaDestino, bool hotel);
    // Two occupied tables joined (SP_JUNTA_CONTAS_CLIENTES): the destination
    // keeps the earlier opening date.
    void JuntaContas(int contaDestino, int contaOrigem);
    // Between the copy and the delete (tests stop a transfer here).
    std::function<void()> AntesDeApagar;

    // The quick customer register: a new customer (cod 0) at the next code
    // (retried when another station took it) with the register's fixed
    // values, or the edited columns of an existing one (its block, credit and
    // registration date stay as they are). The customer's code.
    struct ClienteRapido {
        int cod = 0, ibge = 0;
        std::string nome, cnpj, doc, endereco, numero, bairro, telefone, cep, celular;
        std::optional<TDateTime> nascimento;
    };
    int GravaClienteRapido(const ClienteRapido& c);

    // The next self-service tab of the day, reserved (never given twice).
    int ProximaComanda();

    // The item chooser's sale (Tag 3): each chosen quantity leaves the
    // account, an item sold whole is deleted; one unit of work.
    struct Escolha {
        int ordem = 0;
        Currency quant;
    };
    void BaixaItensEscolhidos(int conta, const std::vector<Escolha>& escolhas);

    // Hotel reservations. A room is free over [entrada, saida) when no booked
    // reservation (status 0) overlaps it.
    struct Reserva {
        int quarto = 0, adultos = 0, criancas = 0, bebes = 0, codProd = 0;
        std::string nome, obs;
        TDateTime entrada = 0, saida = 0;
        Currency adiantamento, valorQuarto;
    };
    bool QuartoDisponivel(int quarto, TDateTime entrada, TDateTime saida);
    // The room's daily-rate product (COD_PRO), 0 when it has none: such a
    // room is refused at booking, check-in and finalizing (ErroQuartoSemDiaria).
    int ProdutoDiariaQuarto(int quarto);
    // Books the room, checking it again in the unit of work under the room's
    // row lock; the reservation's code. Taken: "Quarto indisponível no período".
    int Reserva_(const Reserva& r);
    // Check-in of a booked reservation: the room's account opened with the
    // reservation's advance ("ADIANTAMENTO RESERVA") and the reservation taken
    // up (status 1), together, with its personalised room product (kept by
    // the room), daily rate and guest counts. The expected exit is the one
    // chosen at the check-in, else the reservation's. The guest is the
    // customer chosen with the room (its register holds the CPF), when one was. The account.
    int CheckIn(int codReserva, std::optional<TDateTime> dtPrevSaida = std::nullopt, std::optional<int> codCli = std::nullopt);

    // The accounts consult: 0 open, 1 closed, 2 cancelled (closed in the
    // period), 3 open or closed in the period; delivery accounts left out;
    // the station's company only; `busca` matches the customer's name or
    // phone from its start.
    struct LinhaConsulta {
        int codigo = 0, conta = 0, status = 0;
        std::string mesa, cliente, telefone;
        TDateTime abertura = 0, fechamento = 0;
        Currency total, totalDiaria;
    };
    std::vector<LinhaConsulta> ContasConsulta(int status, TDateTime de, TDateTime ate, const std::string& busca);
    // SUPER_GRUPO "S" of the signed-in user's group.
    bool SuperGrupoUsuario();

    // The room closing: what the stay costs, and its finalizing.
    struct DadosFechamento {
        int conta = 0, codProQuarto = 0, cortesia = 0;
        std::string quarto, nomeProQuarto;
        Currency valorDiaria, consumo, adiantamentos, desconto;
        TDateTime entrada = 0;
        TDateTime horaEntra = 0, horaSai = 0;  // the company's check-in and check-out hours
    };
    DadosFechamento DadosFechamentoQuarto(int conta);
    // GravaDiarias and the finalizing in one unit of work: the account's
    // discount, courtesy and charged days and daily total, and the room's
    // daily-rate item (updated when there is one, else added); a failure is
    // raised, never ignored. The closing as computed.
    FechamentoHotel FinalizaFechamento(const DadosFechamento& d, int dias, int cortesia, Currency desconto);

    // One pass of the grid: the rows of the company (delivery slots or the
    // others) with their states, in grid order, filtered.
    std::vector<EntradaGrade> LeMesas(platform::db::Transaction& tr, bool delivery, Filtro filtro, Modo m);
    // Both grids in one pass: the tables and the delivery slots.
    std::pair<std::vector<EntradaGrade>, std::vector<EntradaGrade>> LeGrades(platform::db::Transaction& tr, Filtro filtro,
                                                                             Modo m);

    // Where tickets go: the place's printer name and the prepared ticket.
    std::function<void(const std::string& impressora, const std::string& local,
                       const platform::report::PreparedReport& ticket)> Imprime;
    // The program folder (Report/ below it).
    std::string Pasta;

private:
    platform::db::Database& db_;
    Contexto ctx_;
};

}  // namespace pos::mesas
