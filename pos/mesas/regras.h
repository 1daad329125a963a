#pragma once
// Rules of the table service as plain functions: mode words, table numbers,
// the split numbering, daily rates, reservation overlap, self-service
// amounts and the lines of the conference and delivery tickets.
#include <platform/sys/currency.h>
#include <platform/sys/datetime.h>

#include <optional>
#include <string>
#include <vector>

namespace pos::mesas {

using platform::sys::Currency;
using platform::sys::TDateTime;

enum class Modo { Mesa, Comanda, Hotel };

// PARAMETROS.REST_TIPO: "COMANDA" and "HOTEL" by name, anything else is a table.
Modo ModoDe(const std::string& restTipo);
// "Mesa", "Comanda", "Quarto".
std::string Palavra(Modo m);
// The kind the management-report index is asked for: "MESA", "COMANDA",
// "QUARTO" (the data module matches "MESA" exactly).
std::string TipoRelatorio(Modo m);
// "da Mesa", "da Comanda", "do Quarto"; "do Delivery" on the delivery page.
std::string Artigo(Modo m, bool delivery);
// Every "Mesa" (and "Mesas") of a caption in the words of the mode, any case;
// in hotel mode "Garçon" becomes "Atendente".
std::string TrocaPalavras(const std::string& texto, Modo m);

// The number as six digits ("15" -> "000015"); nullopt when not a number
// from 0 to 999999.
std::optional<std::string> DescricaoMesa(const std::string& numero);
std::string DescricaoMesa(int numero);
// A grid caption back to its number: the text between "[" and "]" when there is one.
std::string NumeroDaLegenda(const std::string& legenda);
// "000015" -> "15"; hotel captions are "[15]\n" + the room product's name.
std::string Legenda(const std::string& descricao, Modo m, const std::string& nomeProduto);

// The number of a split table: 15 -> 2015, 2015 -> 3015, ... 8015 -> 9015;
// nothing from 9000 on.
std::optional<int> NumeroDesmembrado(int codigo);
// The grid order of a table: its code without the split generation (null from 9000).
std::optional<int> OrdemDaMesa(int codigo);

// Grid icons: joined 3, open 1, free (1, 2) 0, 3 -> 3, cleaning 4 -> 2, plus 4
// for order pads and 8 for rooms; nullopt keeps the icon the entry had.
std::optional<int> IconeMesa(bool junta, int estado, Modo m);
std::optional<int> IconeDelivery(bool junta, int estado);
// The state a grid shows in words.
std::string TextoEstado(int estado, bool junta, Modo m, bool delivery);

// Daily rates of a stay: entered at `entrada`, leaving at `saida`, with the
// company's check-in and check-out hours (times of day).
struct Diarias {
    int dias = 1;
    std::string entradaAntes, saidaDepois;  // "SIM", "NÃO" or empty (same day)
};
Diarias CalculaDiarias(TDateTime entrada, TDateTime saida, TDateTime horaEntrada, TDateTime horaSaida);
// What a closing charges: days − courtesy days (0..days) at the daily rate,
// the discount only on a positive daily total.
struct FechamentoHotel {
    int diariasCobradas = 0;
    Currency totalDiarias, subTotal, totalPagar;
};
FechamentoHotel CalculaFechamento(int dias, int cortesia, Currency valorDiaria, Currency consumo, Currency adiantamentos,
                                  Currency desconto);

// Whether an existing reservation [entrada, saida) takes part of the wanted
// period [de, ate): an interval overlap, so a reservation lying inside the
// period blocks it too.
bool ReservaConflita(TDateTime entrada, TDateTime saida, TDateTime de, TDateTime ate);

// Self-service item total: quantity × price with four decimals kept.
Currency TotalItem(Currency quantidade, Currency valor);
// The COO stored for a conference: the printer's counter, one less on model code 2.
int CooConferencia(int contadorCOO, int modeloECF);

// The item chooser: what is left on the account when `escolhida` of
// `quantidade` is sold; 0 deletes the item.
Currency QuantidadeRestante(Currency quantidade, Currency escolhida);

// One item of an account as the tickets print it.
struct LinhaItem {
    int ordem = 0;
    std::string descricao, observacao, notaProduto, mesaOrigem;  // mesaOrigem: six digits, "" when not transferred
    Currency quantidade, valor;
    bool cancelado = false;
    Currency Total() const;
};
struct Adiantamento {
    std::string descricao;
    Currency valor;
    int ordem = 0;
    std::string forma;  // FORMASPAGTO; empty is cash
};
struct DadosConferencia {
    Modo modo = Modo::Mesa;
    std::string mesa;  // six digits
    std::string dataAbertura, horaAbertura;
    std::vector<LinhaItem> itens;
    std::vector<Adiantamento> adiantamentos;
    Currency taxaEntrega, limite;
};
struct Totais {
    Currency itens, total, adiantamentos, faltaPagar;
};
Totais TotaisDaConta(const DadosConferencia& d);
// The conference print, 40 columns, without the COO line (inserted second
// after the printer has printed it: `LinhaCOO`).
std::vector<std::string> LinhasConferencia(const DadosConferencia& d);
std::string LinhaCOO(int coo);

struct DadosEntrega {
    int pedido = 0;
    std::string slot, cliente, endereco, bairro, cidade, uf, telefone, celular, observacoes;
    bool obsMinusculas = false;  // CONFERENCIA_OBS "1" (40 columns only)
};
// The delivery ticket: 35 (narrow printers) or 40 columns, every line
// starting with margem + 1 blanks and never wider than the paper.
std::vector<std::string> LinhasEntrega(const DadosConferencia& d, const DadosEntrega& e, int colunas, int margem);

// The self-service conference, 48 columns: the tab, its opening, the items
// (a cancelled one with its "CANCELADO" line) and the total of the valid ones.
std::vector<std::string> LinhasSelfService(int comanda, const std::string& data, const std::string& hora,
                                           const std::vector<LinhaItem>& itens);

// The quick register's CPF/CNPJ check (ValidaDocumentoCliente), on the
// digits: the message of the failure, or nullopt with `formatado` set
// (999.999.999-99 or 99.999.999/9999-99; empty stays empty).
std::optional<std::string> ValidaDocumentoCliente(const std::string& digitos, bool permiteVazio, bool validaDigitos,
                                                  std::string& formatado);

// Characters (not bytes) of a UTF-8 text.
std::size_t Largura(const std::string& s);

}  // namespace pos::mesas
