#pragma once
// The back-office sale entry without windows: the rules of an item (price
// choice, discount, total, stock), the credit checks of a customer, and the
// service that opens a sale through SP_INICIA_VENDA, writes its items and
// pulls a pre-sale in. Every write asks its right and runs in one transaction.
#include <platform/db/database.h>
#include <platform/db/lookup.h>
#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/sys/currency.h>
#include <platform/sys/datetime.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace backoffice::sales {

using platform::sys::Currency;
using platform::sys::TDateTime;

inline constexpr const char* kAcessoVenda = "M002";
inline constexpr const char* kAcessoValorUnitario = "A001";

// The program-wide flags the sale entry, the other exits and the product
// lookup share: the counterpart is in the company's state; items may take
// the stock below zero (PARAMETROS.SAIDAS_ESTOQUE_NEGATIVO = "S").
struct ContextoPrograma {
    bool DentroEstado = false;
    bool SaidasEstoqueNegativo = false;
};
ContextoPrograma& Programa();

// A right refused: the form shows the usual refusal and stops.
struct SemPermissaoVenda : std::runtime_error {
    SemPermissaoVenda();
};

// ---- rules -----------------------------------------------------------------

// Kinds of a sale in OPConsignada order: "N" NORMAL, "S" CONSIGNADA, "F" FORÇA DE VENDAS.
std::string LetraConsignada(int indice);
int IndiceConsignada(const std::string& letra);

// A typed product: shorter than 8 characters (trimmed) a product code, else a bar code.
bool EhCodigoDeBarras(const std::string& texto);

struct PrecoItem {
    Currency valor;
    bool promocao = false;
};
// The cash table takes the promotion price when above zero, else the sale
// price; any other table the term price.
PrecoItem EscolhePreco(bool tabelaAVista, Currency valorPro, Currency promocaoPro, Currency prazoPro);

// quantity × unit × percentage / 100 on four decimals.
Currency DescontoDoPercentual(Currency quant, Currency valor, Currency percentual);
// quantity × unit − discount.
Currency TotalDoItem(Currency quant, Currency valor, Currency desconto);
// The item would take the stock below zero (and that is not allowed).
bool EstoqueInsuficiente(Currency estoque, Currency quant, bool permiteNegativo);

struct TotaisVenda {
    Currency bruto, desconto, liquido;
};

// Why a customer needs the supervisor's release before the sale goes on.
struct MotivoLiberacao {
    int tag = 0;           // the prompt's Tag: 2 overdue days, 4 credit limit
    std::string mensagem;  // "O Cliente ultrapassou o atraso máximo" ...
};
// The checks of a customer that is not the default one: the largest overdue
// days above ATRASO_MAXIMO (when that is above zero), and a controlled limit
// with the available balance below zero.
std::vector<MotivoLiberacao> MotivosLiberacao(int atrasoMaximo, int diasAtraso, bool controlaLimite,
                                              Currency saldoDisponivel);

// ---- data ------------------------------------------------------------------

struct ParametrosVenda {
    int atrasoMaximo = 0;
    bool descontoTotal = false;  // DESCONTO_TOTAL_VENDA
    bool descontoItem = false;   // DESCONTO_ITEM_VENDA
    int clientePadrao = 0;       // CLIENTE_PADRAO_VENDA
    bool estoqueNegativo = false;
};

struct ClienteVenda {
    int codCli = 0;
    std::string nome, convenio;
    bool bloqueado = false, controlaLimite = false;
};

// The least credit summary of a customer: the largest overdue days of his
// open receivables and his limit less what he owes.
struct SituacaoVenda {
    int diasAtraso = 0;
    Currency limite, devido, saldo;
};

struct TipoVendaInfo {
    std::string nome;
    bool tabelaAVista = false;  // TABELA_PRECO_TPV = "N"
    int parcelas = 0;
};

struct ProdutoVenda {
    int codPro = 0;
    std::string nome;
    PrecoItem preco;
    Currency custo;
};

struct CabecalhoVenda {
    int codVen = 0;
    TDateTime data = 0;
    int codCli = 0, codTpv = 0, codVend = 0;
    std::string consignada = "N";
    std::string obs;
};

struct ItemVenda {
    int codPro = 0;
    Currency quant, valor, desconto, custo;
    bool promocao = false;
    int codVend = 0;
};

struct PreVendaAchada {
    int codPre = 0;
    int codCli = 0, codTpv = 0, codVend = 0;
    std::string nomeCli, nomeTpv, nomeVend;
};

class VendaService {
public:
    VendaService(platform::db::Database& db, int codEmp, int codUsu, int codCaixa);
    ~VendaService();

    // Read when the form is made (also sets Programa().SaidasEstoqueNegativo).
    ParametrosVenda LeParametros();
    const ParametrosVenda& Parametros() const { return par_; }

    std::optional<ClienteVenda> BuscaCliente(int codCli);
    SituacaoVenda Situacao(int codCli, TDateTime hoje);
    std::optional<TipoVendaInfo> BuscaTipoVenda(int codTpv);
    bool VendaVista(int codTpv);  // QTDPARCELAS_TPV <= 0
    std::optional<std::string> BuscaVendedorAtivo(int codVend);
    std::optional<ProdutoVenda> BuscaProduto(const std::string& texto, bool tabelaAVista);
    Currency Estoque(int codPro);

    // A new sale through SP_INICIA_VENDA with its observation ("M002" "I");
    // the new COD_VEN.
    int AbreVenda(const CabecalhoVenda& c, TDateTime agora);
    // The header of a saved sale ("M002" "A").
    void AlteraCabecalho(const CabecalhoVenda& c);
    // The sale with its items, payments and receivables, in one transaction
    // ("M002" "E"); a sale with a fiscal coupon or an invoice is refused.
    void ExcluiVenda(int codVen);

    // A new item under the sale's highest ORDEM + 1; returns the ORDEM.
    int InsereItem(int codVen, const ItemVenda& i);
    void AlteraItem(int codVen, int ordem, const ItemVenda& i);
    void ExcluiItem(int codVen, int ordem);

    // The grid's rows: the items with product, unit, product kind and the
    // tax group of the side DentroEstado chooses; CALC_TOTAL computed.
    void AbreItens(platform::db::Query& q, int codVen);
    TotaisVenda Totais(int codVen);

    std::optional<PreVendaAchada> BuscaPreVenda(const std::string& senha);
    // The pre-sale's items copied into the sale and the pre-sale marked taken
    // (STATUS_PRE 1, COD_VENDA), all in one transaction: either every item
    // comes over or nothing changes.
    void CopiaPreVenda(int codPre, int codVen, int codVend);

private:
    platform::db::Database& db_;
    int codEmp_, codUsu_, codCaixa_;
    ParametrosVenda par_;
    // The item writes, prepared once: a sale's items come one by one.
    std::unique_ptr<platform::db::Transaction> trItem_;
    std::unique_ptr<platform::db::Transaction> trLeitura_;  // what an item reads before its unit starts
    std::unique_ptr<platform::db::QueryCache> cache_;
    std::unique_ptr<class EstoqueDaVenda> estoqueItem_;  // the items' stock, in trItem_
    int ultimaVenda_ = 0, ultimaOrdem_ = 0;               // the last item this service inserted
};

}  // namespace backoffice::sales
