#pragma once
// Workshop and laundry service orders without windows (MMA_ORDEM_SERVICO,
// its lines and history): the status rules, the list search, the first
// number, opening, return orders, saving, items with their totals, history
// and deletion. Every write is one transaction and asks its right of "M301".
#include <platform/db/database.h>
#include <platform/db/lookup.h>
#include <platform/db/query.h>
#include <platform/sys/currency.h>
#include <platform/sys/datetime.h>

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace backoffice::sales {

using platform::sys::Currency;
using platform::sys::TDateTime;

inline constexpr const char* kAcessoOS = "M301";

// The local switches of dovuzazodav.ini [ConfiguracaoLocal] that shape the orders.
struct ModoOS {
    bool lavanderia = false;    // LAVANDERIA = "S"
    bool conserto = false;      // CONSERTO = "S"
    bool baixaEstoque = false;  // OS_SEM_ESTOQUE = "N"
};

struct ContextoOS {
    int codEmp = 1, codUsu = 0, codCaixa = 0;
    ModoOS modo;
};

// A refusal of the service orders: the message is the one to show.
class ErroOS : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

inline constexpr const char* kOSValorInvalido = "Valor informado é inválido";
inline constexpr const char* kOSDataInvalida = "Data informada inválida!";
inline constexpr const char* kOSNaoEditavel = "OS não pode ser editada gerou contas a receber!";
inline constexpr const char* kOSComContas = "OS possui contas a receber e não pode ser excluída!";

// ---- rules -----------------------------------------------------------------

// The status list of the order page, in order ("PRONTO FINALIZAR" only when
// orders do not move stock).
std::vector<std::string> StatusDaLista(const ModoOS& m);
// Only "ENTREGUE PRONTO" refuses editing.
bool StatusEditavel(const std::string& status);

// The row colours of the list by trimmed status, blue-green-red as the
// grids take them (0 = the grid's default).
struct CorOS {
    std::uint32_t fundo = 0, texto = 0;
};
CorOS CorDoStatus(const std::string& status);

// The history line of a status chosen in the list (empty: none), with the
// name typed for "AUTORIZADO"/"NÃO AUT." (upper-cased here).
std::string HistoricoDoStatus(const std::string& status, const std::string& nome = {});
// Whether the status asks a name first: its box's title and prompt.
struct PerguntaStatus {
    std::string titulo, prompt;
};
std::optional<PerguntaStatus> PerguntaDoStatus(const std::string& status);

// The first-number answer: a whole number above the highest order, or
// ErroOS(kOSValorInvalido). Empty: std::nullopt (no restart).
std::optional<int> PrimeiroNumero(const std::string& resposta, int maiorExistente);

// The list's search: the condition on the search column by its type, every
// value bound as :BUSCA. Raises ErroOS(kOSDataInvalida) for a bad date and
// kOSValorInvalido for a bad number on a number column.
enum class TipoColunaOS { Texto, Inteiro, Real, Data };
TipoColunaOS TipoDaColunaOS(const std::string& coluna);  // throws for a column not in the list
struct BuscaOS {
    std::string condicao;  // " AND <column> ..." or empty
    platform::db::Binds binds;
};
BuscaOS MontaBuscaOS(const std::string& coluna, const std::string& texto);
// The grid's columns, in order, with their titles.
struct ColunaOS {
    const char* campo;
    const char* titulo;
};
const std::vector<ColunaOS>& ColunasDaListaOS();

// An entry line's total: quantity × unit value − discount.
Currency TotalDaLinhaOS(Currency quant, Currency valorUnid, Currency desconto);

// ---- data ------------------------------------------------------------------

struct OrdemMMA {
    int cod = 0;
    std::string status;
    int codCai = 0, codCli = 0, codRetorno = 0;
    std::string vendedor, cliente, telefone, retorno = "N";
    std::string aparelhoModelo, aparelhoMarca, aparelhoSerie;
    std::string carroModelo, carroMarca, carroChassi, carroAnoFab;
    std::optional<TDateTime> dataEntrada, dataOrcamento, dataFechamento;
    Currency totalProd, totalServicos, desconto, subTotal;
    std::string defeito, obs;
};

struct ItemOS {
    int codProd = 0;
    std::string descricao, unid;
    Currency quant{Currency::FromRaw(10000)}, valorUnid, desconto;
    bool cobrar = true;
};

struct ProdutoOS {
    int codPro = 0;
    std::string nome, unid;
    Currency valor;
};

struct TotaisOS {
    Currency produtos, servicos;
};

struct PessoaOS {
    int codigo = 0;
    std::string nome, telefone;
};

class OrdemServicoService {
public:
    OrdemServicoService(platform::db::Database& db, ContextoOS ctx);

    const ContextoOS& Contexto() const { return ctx_; }

    // The company's orders, with the search; no sort order.
    void Lista(platform::db::Query& q, const std::string& coluna, const std::string& texto);
    bool EmpresaTemOrdens();
    // Restarts the numbering so that the next order is the answer ("I").
    // False for an empty answer; ErroOS(kOSValorInvalido) when not a whole
    // number above the highest order of the table.
    bool DefinePrimeiroNumero(const std::string& resposta);

    std::optional<PessoaOS> BuscaCliente(int codCli);
    std::optional<PessoaOS> BuscaVendedor(int codVend);  // active sellers only
    std::optional<ProdutoOS> BuscaProduto(int codPro);

    // A new order "ABERTA" ("I"); the number from the insert itself.
    int Abre(const PessoaOS& cliente, const PessoaOS& vendedor);
    // A return order of an order in "ENTREGUE PRONTO" ("I").
    int AbreRetorno(int codOrigem, const PessoaOS& vendedor);
    // The order just opened, dropped by a cancel (only while it has no lines,
    // history or receivables, else kept).
    void DescartaNova(int cod);

    OrdemMMA Le(int cod);
    // Entering edit: right "A", and an order in "ENTREGUE PRONTO" refused.
    void PodeEditar(int cod);
    // Saves the order's fields and the pending history lines ("A") in one
    // transaction; laundry mode turns "ABERTA" into "ORÇAMENTO".
    void Grava(const OrdemMMA& o, const std::vector<std::string>& historico);
    // A menu status action with its history line ("A"), one transaction.
    void MudaStatus(int cod, const std::string& status, const std::string& historico);
    // "Entregar sem cons." ("A").
    void EntregaSemConserto(int cod);
    // Deletes the order with its lines and history ("E"); one with
    // receivables is refused (kOSComContas).
    void Exclui(int cod);

    void AbreItens(platform::db::Query& q, int cod);
    void AbreHistorico(platform::db::Query& q, int cod);
    // Lines are added and deleted under the editing rule; the totals follow
    // in the same transaction.
    void AdicionaItem(int cod, const ItemOS& i);
    void ExcluiItem(int cod, int codItem);
    TotaisOS RecalculaTotais(int cod);

    void AdicionaHistorico(int cod, TDateTime data, const std::string& descricao);
    void ExcluiHistorico(int codLinha);

private:
    void Pede(const char* tipo);
    platform::db::Database& db_;
    ContextoOS ctx_;
};

}  // namespace backoffice::sales
