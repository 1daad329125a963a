/*
 * Holds the rules of a sale and the service that stores its header, items and stock bookings. The
 * free functions decide prices, discounts and releases without touching the database; VendaService
 * reads the data they work on and does the writing. Changes to items and the matching stock
 * bookings share a transaction, with EstoqueDaVenda turning stored items into bookings, so the
 * order of booking and row change matters. InsereItem is the path tuned for speed: it keeps its
 * transactions, prepared statements and last item number between calls, while the other writes go
 * through EmUmaTransacao.
 */
#include "backoffice/sales/venda.h"

#include "backoffice/sales/execucao.h"
#include "backoffice/sales/nomes.h"

#include "backoffice/stock/movimentos.h"

#include <common/register_forms.h>
#include <common/table_register.h>

#include <platform/db/lookup.h>
#include <platform/db/transaction.h>
#include <platform/sys/format.h>
#include <platform/util/text.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <tuple>
#include <utility>

namespace backoffice::sales {

namespace {

// Null, blank and anything but a capital "S" count as no. The trim allows for columns padded with
// blanks.
bool Sim(const db::Value& v) { return !v.IsNull() && Trim(v.AsString()) == "S"; }
using colunas::Texto;
using colunas::Inteiro;
using colunas::Valor;

// The methods that ask for a right do so as their first step, before a transaction starts, so a
// refusal leaves nothing to undo.
void Pede(const char* tipo) {
    if (!common::Acesso(kAcessoVenda, tipo)) throw SemPermissaoVenda();
}

// One unit of work in a transaction of its own.

}  // namespace

// The stock the sale's items take (sinal -1) or give back (+1), in the
// transaction given: each counted item (neither it nor the sale cancelled;
// one `ordem`, or all when 0) in the company's sales location, the product
// and its components, as the stock recalculation replays a sale's items.
// Kept by the service for its items, each statement is prepared once.
class EstoqueDaVenda {
public:
    // Reading and writing in the same transaction lets the bookings see item rows that the unit of
    // work has changed but not yet committed.
    explicit EstoqueDaVenda(db::Transaction& t) : EstoqueDaVenda(t, t) {}
    // What a line books read in `leitura`, written in `t`.
    EstoqueDaVenda(db::Transaction& t, db::Transaction& leitura)
        : todos_(t.Owner(), t), um_(t.Owner(), t), baixas_(t, leitura) {
        // One item is found by the whole key: kept prepared, "(:O = 0 OR ORDEM = :O)" read every
        // item of the sale each time.
        const std::string sql =
            "SELECT I.COD_EMP, I.COD_PRO, I.QUANT, COALESCE(L.CODIGO_LOCAL_ESTOQUE_VENDAS, 1) AS LOCAL "
            "FROM ITENS_VENDA I LEFT JOIN PARAMETROS L ON L.COD_EMP = I.COD_EMP "
            "WHERE COALESCE(I.CANCELADO, 0) = 0 AND COALESCE(I.VENDA_CANCELADA, 0) = 0 AND I.COD_VEN = :V";
        todos_.SetSQL(sql + " ORDER BY I.ORDEM");
        um_.SetSQL(sql + " AND I.ORDEM = :O");
    }
    // Books stored items, so the rows must exist when it runs: after an insert, but before a
    // delete. A sale or item that isn't found, or is cancelled, books nothing.
    void Lanca(int codVen, int ordem, int sinal) {
        struct Lida {
            int emp, pro, local;
            Currency quant;
        };
        // The items are copied out and the cursor closed before the first booking, so the kept
        // query is free again and isn't open while stock is written.
        std::vector<Lida> linhas;
        db::Query& itens = ordem == 0 ? todos_ : um_;
        itens.ParamByName("V").SetAsInteger(codVen);
        if (ordem != 0) itens.ParamByName("O").SetAsInteger(ordem);
        itens.Open();
        for (; !itens.Eof(); itens.Next())
            linhas.push_back({itens.Fields(0).AsInteger(), itens.Fields(1).AsInteger(), itens.Fields(3).AsInteger(),
                              itens.Fields(2).AsCurrency()});
        itens.Close();
        // The sign is applied in Linha, so the quantities collected above are still as stored.
        for (const auto& l : linhas) Aplica(Linha(l.emp, l.pro, l.quant, l.local, sinal));
    }
    // What one counted line, as it is (or was) stored, books; read, not written.
    std::vector<stock::LancamentosEstoque::Lancamento> Linha(int emp, int pro, Currency quant, int local, int sinal) {
        // The direction becomes the sign of the quantity: 2.5 with sinal -1 is booked as -2.5, and
        // with +1 as 2.5.
        return baixas_.Linha(emp, pro, sinal < 0 ? Currency() - quant : quant, local);
    }
    void Aplica(const std::vector<stock::LancamentosEstoque::Lancamento>& l) { baixas_.Aplica(l); }

private:
    db::Query todos_, um_;
    stock::LancamentosEstoque baixas_;
};

namespace {

// Builds the bookings for a single call inside the caller's transaction. InsereItem uses the
// service's kept object instead, which saves preparing the statements for each item.
void LancaEstoque(db::Transaction& t, int codVen, int ordem, int sinal) { EstoqueDaVenda(t).Lanca(codVen, ordem, sinal); }

// The text is incomplete on its own: it selects from alias G, and AbreItens must add the join that
// defines it. CALC_TOTAL is the line total, so 2 at 10.50 with a discount of 1.00 gives 20.00.
constexpr const char* kItens =
    "SELECT I.*, P.NOME_PRO, P.DESC_CUPOM, P.CST_CF_EST, P.CST_CF_FORA, P.ICMS_CF_EST, P.ICMS_CF_FORA, "
    "P.RED_CF_EST, P.RED_CF_FORA, P.CFOP_VENDAS_CF_EST, P.CFOP_VENDAS_CF_FORA, P.CST_IPI, P.CSOSN, P.CST_COFINS, "
    "P.CST_PIS, P.ALIQUOTA_PIS, P.ALIQUOTA_COFINS, T.SERVICO, U.DESCRICAO, G.ALIQUOTA_GRP, "
    "CAST(I.QUANT * I.VALOR - COALESCE(I.DESCONTO, 0) AS NUMERIC(18,4)) AS CALC_TOTAL "
    "FROM ITENS_VENDA I INNER JOIN PRODUTO P ON P.COD_PRO = I.COD_PRO "
    "LEFT JOIN TIPO_PRODUTO T ON T.CODIGO = P.CODIGO_TIPO "
    "LEFT JOIN UNIDADE_MEDIDA U ON U.CODIGO = P.CODIGO_UNIDADE_SAIDA ";

}  // namespace

ContextoPrograma& Programa() {
    // One object for the whole program, created on first use. LeParametros writes to it and
    // AbreItens reads from it, so a change made through one service is seen by the others.
    static ContextoPrograma c;
    return c;
}

SemPermissaoVenda::SemPermissaoVenda() : std::runtime_error(common::kSemPermissao) {}

// ---- rules -----------------------------------------------------------------

std::string LetraConsignada(int indice) { return indice == 1 ? "S" : indice == 2 ? "F" : "N"; }

// The way back from LetraConsignada. Any letter other than S or F, a blank included, falls to 0,
// which matches the "N" that function gives for other indexes.
int IndiceConsignada(const std::string& letra) {
    const auto l = Trim(letra);
    return l == "S" ? 1 : l == "F" ? 2 : 0;
}

// Length alone decides, leading zeros included: "1234567" is looked up as a product code and
// "00001234" as a barcode.
bool EhCodigoDeBarras(const std::string& texto) { return Trim(texto).size() >= 8; }

// A promotion counts on the cash table alone, and just when it is above zero. With prices 10, 8
// and 12 the cash table gives 8 marked as promotion, or 10 unmarked if the promotion is 0; the
// other table gives 12.
PrecoItem EscolhePreco(bool tabelaAVista, Currency valorPro, Currency promocaoPro, Currency prazoPro) {
    if (!tabelaAVista) return {prazoPro, false};
    if (promocaoPro > Currency()) return {promocaoPro, true};
    return {valorPro, false};
}

// Worked example: 3 at 9.99 with 10 percent gives 2.997. Four decimals are kept here, and the item
// is stored with two, so that discount is saved as 3.00.
Currency DescontoDoPercentual(Currency quant, Currency valor, Currency percentual) {
    return (quant * valor * percentual / 100).RoundHalfEven(4);
}

Currency TotalDoItem(Currency quant, Currency valor, Currency desconto) { return quant * valor - desconto; }

bool EstoqueInsuficiente(Currency estoque, Currency quant, bool permiteNegativo) {
    // Using up the stock exactly is allowed: 5 in stock less 5 leaves 0 and passes, while 6 would
    // leave -1 and is refused unless negative stock is permitted.
    return !permiteNegativo && estoque - quant < Currency();
}

// Collects the reasons a sale needs a release; an empty list means none, and both can apply at
// once. The arguments match what LeParametros, BuscaCliente and Situacao return.
std::vector<MotivoLiberacao> MotivosLiberacao(int atrasoMaximo, int diasAtraso, bool controlaLimite,
                                              Currency saldoDisponivel) {
    std::vector<MotivoLiberacao> m;
    // A maximum of 0 switches this check off. With a maximum of 30, a delay of 30 days passes and
    // 31 is reported.
    if (atrasoMaximo > 0 && atrasoMaximo < diasAtraso) m.push_back({2, "O Cliente ultrapassou o atraso máximo"});
    // A balance of exactly zero passes, and customers without limit control are not checked.
    if (controlaLimite && saldoDisponivel < Currency())
        m.push_back({4, "Cliente sem Saldo, verifique o Limite do Cliente"});
    return m;
}

// ---- the service -------------------------------------------------------------

VendaService::VendaService(db::Database& banco, int codEmp, int codUsu, int codCaixa)
    : db_(banco), codEmp_(codEmp), codUsu_(codUsu), codCaixa_(codCaixa),
      trItem_(std::make_unique<db::Transaction>(banco)),
      trLeitura_(std::make_unique<db::Transaction>(banco, db::Isolation::ReadOnlyCommitted)),
      cache_(std::make_unique<db::QueryCache>(banco)),
      estoqueItem_(std::make_unique<EstoqueDaVenda>(*trItem_, *trLeitura_)) {}

VendaService::~VendaService() {
    // The prepared statements go before the transactions they run in: first the stock object, then
    // the cache. Whatever is still active is rolled back afterwards, so work that was not
    // committed is dropped.
    estoqueItem_.reset();
    cache_->Clear();
    if (trItem_->InTransaction()) trItem_->Rollback();
    if (trLeitura_->InTransaction()) trLeitura_->Rollback();
}

ParametrosVenda VendaService::LeParametros() {
    const auto r = db::QueryRow(db_,
                                "SELECT ATRASO_MAXIMO, DESCONTO_TOTAL_VENDA, DESCONTO_ITEM_VENDA, CLIENTE_PADRAO_VENDA, "
                                "SAIDAS_ESTOQUE_NEGATIVO FROM PARAMETROS WHERE COD_EMP = :E",
                                {{"E", codEmp_}});
    // A company without a parameter row is an error, not a set of defaults, as the later rules
    // depend on these values.
    if (!r) throw std::runtime_error("Erro ao Buscar os Parâmetros");
    par_.atrasoMaximo = Inteiro((*r)["ATRASO_MAXIMO"]);
    par_.descontoTotal = Sim((*r)["DESCONTO_TOTAL_VENDA"]);
    par_.descontoItem = Sim((*r)["DESCONTO_ITEM_VENDA"]);
    par_.clientePadrao = Inteiro((*r)["CLIENTE_PADRAO_VENDA"]);
    par_.estoqueNegativo = Sim((*r)["SAIDAS_ESTOQUE_NEGATIVO"]);
    // The setting is also copied to the program-wide context, so code that has no service at hand
    // can read it there.
    Programa().SaidasEstoqueNegativo = par_.estoqueNegativo;
    return par_;
}

std::optional<ClienteVenda> VendaService::BuscaCliente(int codCli) {
    // A customer without an agreement is still a customer: the agreement is joined outer.
    const auto r = db::QueryRow(db_,
                                "SELECT C.COD_CLI, C.NOME_CLI, C.BLOQUEADO_CLI, C.CONTROLAR_LIMITE, V.NOME_CON "
                                "FROM CLIENTE C LEFT JOIN CONVENIO V ON V.COD_CON = C.COD_CON WHERE C.COD_CLI = :C",
                                {{"C", codCli}});
    // An unknown customer gives an empty result. One without an agreement gets a blank `convenio`,
    // because that column is null after the outer join.
    if (!r) return std::nullopt;
    ClienteVenda c;
    c.codCli = Inteiro((*r)["COD_CLI"]);
    c.nome = Texto((*r)["NOME_CLI"]);
    c.convenio = Texto((*r)["NOME_CON"]);
    c.bloqueado = Sim((*r)["BLOQUEADO_CLI"]);
    c.controlaLimite = Sim((*r)["CONTROLAR_LIMITE"]);
    return c;
}

// Works from the accounts that have no payment date. The sums have no GROUP BY, so a customer who
// owes nothing still yields one row, with a debt of 0 and a null due date.
SituacaoVenda VendaService::Situacao(int codCli, TDateTime hoje) {
    SituacaoVenda s;
    const auto r = db::QueryRow(
        db_,
        "SELECT (SELECT LIMITE_CLI FROM CLIENTE WHERE COD_CLI = :C) AS LIMITE, "
        "COALESCE(SUM(R.VALOR_CTR - COALESCE(R.VLRPAGO_CTR, 0)), 0) AS DEVIDO, "
        "MIN(R.VENCTO_CTR) AS VENCIDA FROM CONTAS_RECEBER R WHERE R.COD_CLI = :C AND R.DTPAGTO_CTR IS NULL",
        {{"C", codCli}});
    if (!r) return s;
    s.limite = Valor((*r)["LIMITE"]);
    s.devido = Valor((*r)["DEVIDO"]);
    // A limit of 1000 with 1200 owed gives -200, which MotivosLiberacao reports when the
    // customer's limit is controlled.
    s.saldo = s.limite - s.devido;
    // The delay runs from the oldest open due date. Floor drops the time of day, so a bill due on
    // the 10th is 5 days late at any hour of the 15th, and one due in the future gives 0 instead
    // of a negative count.
    if (!(*r)["VENCIDA"].IsNull())
        s.diasAtraso = std::max(0, static_cast<int>(std::floor(hoje) - std::floor((*r)["VENCIDA"].AsDateTime())));
    return s;
}

std::optional<TipoVendaInfo> VendaService::BuscaTipoVenda(int codTpv) {
    const auto r = db::QueryRow(db_,
                                "SELECT NOME_TPV, TABELA_PRECO_TPV, QTDPARCELAS_TPV FROM TIPO_VENDA WHERE COD_TPV = :T",
                                {{"T", codTpv}});
    // A type with a blank name is treated as one that doesn't exist.
    if (!r || Texto((*r)["NOME_TPV"]).empty()) return std::nullopt;
    return TipoVendaInfo{Texto((*r)["NOME_TPV"]), Texto((*r)["TABELA_PRECO_TPV"]) == "N",
                         Inteiro((*r)["QTDPARCELAS_TPV"])};
}

bool VendaService::VendaVista(int codTpv) {
    const auto t = BuscaTipoVenda(codTpv);
    // An unknown type also counts as a cash sale, so callers who need to tell the two apart must
    // use BuscaTipoVenda.
    return !t || t->parcelas <= 0;
}

// An inactive seller gives the same empty result as an unknown code.
std::optional<std::string> VendaService::BuscaVendedorAtivo(int codVend) {
    const auto r = db::QueryRow(db_, "SELECT NOME_VEND FROM VENDEDOR WHERE COD_VEND = :V AND ATIVO_VEND = 'S'",
                                {{"V", codVend}});
    if (!r) return std::nullopt;
    return Texto((*r)["NOME_VEND"]);
}

// Finds a product by what was typed, either barcode or code, and picks its price for the table in
// use. Blank input throws, while a product that isn't found gives an empty result, so callers must
// handle the two differently.
std::optional<ProdutoVenda> VendaService::BuscaProduto(const std::string& texto, bool tabelaAVista) {
    const auto t = Trim(texto);
    if (t.empty()) throw std::runtime_error("Erro ao Buscar o Produto");
    const std::string colunas =
        "SELECT COD_PRO, NOME_PRO, VALOR_PRO, PROMOCAO_PRO, PRECO_CUSTO, PRECO_PRAZO_PRO FROM PRODUTO WHERE ";
    std::optional<db::Row> r;
    if (EhCodigoDeBarras(t)) {
        r = db::QueryRow(db_, colunas + "CODIGO_BARRA_PRO = :B", {{"B", t}});
    } else {
        int cod = 0;
        // Short text that isn't a number can't be a product code, so it counts as not found
        // without a query.
        if (!platform::sys::TryStrToInt(t, cod)) return std::nullopt;
        r = db::QueryRow(db_, colunas + "COD_PRO = :P", {{"P", cod}});
    }
    if (!r) return std::nullopt;
    ProdutoVenda p;
    p.codPro = Inteiro((*r)["COD_PRO"]);
    p.nome = Texto((*r)["NOME_PRO"]);
    p.custo = Valor((*r)["PRECO_CUSTO"]);
    // The price and its promotion flag are chosen together here, so the item can later record
    // whether it was sold at the promotion price.
    p.preco = EscolhePreco(tabelaAVista, Valor((*r)["VALOR_PRO"]), Valor((*r)["PROMOCAO_PRO"]),
                           Valor((*r)["PRECO_PRAZO_PRO"]));
    return p;
}

// Adds up the ESTOQUE rows the product has in this company; stock held by other companies is left
// out.
Currency VendaService::Estoque(int codPro) {
    const auto v = db::QueryValue(db_, "SELECT SUM(ESTOQUE) FROM ESTOQUE WHERE COD_PRO = :P AND COD_EMP = :E",
                                  {{"P", codPro}, {"E", codEmp_}});
    return v ? v->AsCurrency() : Currency();
}

// Creates the sale through the stored procedure, which returns the new number. The company, till
// and user come from the service, not from the header passed in.
int VendaService::AbreVenda(const CabecalhoVenda& c, TDateTime agora) {
    Pede("I");
    int cod = 0;
    EmUmaTransacao(db_, [&](db::Transaction& t) {
        const auto r = db::QueryRow(
            t,
            "SELECT CODVEN FROM SP_INICIA_VENDA(:DATA, :CODEMP, :CODCAI, :DATAHORA, :CODUSU, 0, :CODCLI, :CODVEND, "
            ":CODTPV, '', '', 0, 0, 0, 0, :CONSIGNADA)",
            {{"DATA", db::Value::Date(c.data)},
             {"CODEMP", codEmp_},
             {"CODCAI", codCaixa_},
             {"DATAHORA", db::Value::DateTime(agora)},
             {"CODUSU", codUsu_},
             {"CODCLI", CodigoOuNulo(c.codCli)},
             {"CODVEND", CodigoOuNulo(c.codVend)},
             {"CODTPV", CodigoOuNulo(c.codTpv)},
             {"CONSIGNADA", c.consignada}});
        // No row and a null number both mean that no sale was made, so the method throws before
        // the note is written.
        if (!r || (*r)["CODVEN"].IsNull()) throw std::runtime_error("Erro ao Gravar a Venda");
        cod = (*r)["CODVEN"].AsInteger();
        // The note isn't a parameter of the procedure, so it is added by a second statement in the
        // same transaction.
        ExecutaEm(db_, t, "UPDATE VENDAS SET OBS = :O WHERE COD_VEN = :V AND COD_EMP = :E",
                  {{"O", c.obs}, {"V", cod}, {"E", codEmp_}});
    });
    return cod;
}

// Changes the header columns alone. Items and stock are left as they are, and the sale number in
// `c` selects the row.
void VendaService::AlteraCabecalho(const CabecalhoVenda& c) {
    Pede("A");
    EmUmaTransacao(db_, [&](db::Transaction& t) {
        ExecutaEm(db_, t,
                  "UPDATE VENDAS SET DATA_VEN = :D, COD_CLI = :C, COD_TPV = :T, COD_VEND = :V, CONSIGNADA = :K, "
                  "OBS = :O WHERE COD_VEN = :COD",
                  {{"D", db::Value::Date(c.data)},
                   {"C", CodigoOuNulo(c.codCli)},
                   {"T", CodigoOuNulo(c.codTpv)},
                   {"V", CodigoOuNulo(c.codVend)},
                   {"K", c.consignada},
                   {"O", c.obs},
                   {"COD", c.codVen}});
    });
}

// Removes a sale with all that hangs on it, in one transaction: receivables, card receivables and
// payment forms, then the items with their stock, and the sale row last.
void VendaService::ExcluiVenda(int codVen) {
    Pede("E");
    EmUmaTransacao(db_, [&](db::Transaction& t) {
        const auto r = db::QueryRow(t,
                                    "SELECT COALESCE(CUPOM_FISCAL_VEN, 0) AS CUPOM, COALESCE(COD_NF, 0) AS NF, "
                                    "COALESCE(NUMERO_NOTA_FISCAL, 0) AS NUMERO, COALESCE(CHAVE_NFCE, '') AS CHAVE "
                                    "FROM VENDAS WHERE COD_VEN = :V",
                                    {{"V", codVen}});
        // A sale that doesn't exist is not an error: the method returns quietly, having deleted
        // nothing.
        if (!r) return;
        // A sale with a fiscal document stays: its coupon or invoice would point at nothing.
        if (Inteiro((*r)["CUPOM"]) > 0 || Inteiro((*r)["NF"]) > 0 || Inteiro((*r)["NUMERO"]) > 0 ||
            !Texto((*r)["CHAVE"]).empty())
            throw std::runtime_error("Erro ao Excluir a Venda");
        const db::Binds v{{"V", codVen}};
        ExecutaEm(db_, t, "DELETE FROM CONTAS_RECEBER WHERE COD_VENDA = :V", v);
        ExecutaEm(db_, t, "DELETE FROM CONTAS_RECEBER_ADM_CARTAO WHERE COD_VEN = :V", v);
        ExecutaEm(db_, t, "DELETE FROM VENDAS_FORMAS_PAGAMENTO WHERE COD_VENDA = :V", v);
        // Must come before the items are deleted, because the bookings are worked out from the
        // ITENS_VENDA rows. An ordem of 0 takes the whole sale, and cancelled items give nothing
        // back.
        LancaEstoque(t, codVen, 0, 1);
        ExecutaEm(db_, t, "DELETE FROM ITENS_VENDA WHERE COD_VEN = :V", v);
        ExecutaEm(db_, t, "DELETE FROM VENDAS WHERE COD_VEN = :V", v);
    });
}

int VendaService::InsereItem(int codVen, const ItemVenda& i) {
    // What the item needs is read before its unit of work, in the kept
    // read-only transaction (each statement sees what is committed, as in
    // the unit's own): the highest ORDEM, the sales location, its bookings.
    // The highest ORDEM is looked for from the last one this service gave the
    // sale: the key's index then reads one row, not all the sale's items.
    // Any row from there on holds the highest; none (that one deleted) asks
    // the whole sale again.
    trLeitura_->EnsureActive();
    // The cached statement is used up to two times below, so the lambda closes it after each
    // reading.
    auto& m = cache_->Get(*trLeitura_,
                          "SELECT (SELECT MAX(ORDEM) FROM ITENS_VENDA WHERE COD_VEN = :V AND ORDEM >= :K), "
                          "COALESCE((SELECT CODIGO_LOCAL_ESTOQUE_VENDAS FROM PARAMETROS WHERE COD_EMP = :E), 1) "
                          "FROM RDB$DATABASE");
    // Returns the highest ORDEM from `desde` on, empty when there is none, together with the sales
    // location, which falls back to 1.
    const auto maior = [&](int desde) {
        m.ParamByName("V").SetAsInteger(codVen);
        m.ParamByName("K").SetAsInteger(desde);
        m.ParamByName("E").SetAsInteger(codEmp_);
        m.Open();
        const auto r = std::make_pair(m.Fields(0).IsNull() ? std::optional<int>() : m.Fields(0).AsInteger(),
                                      m.Fields(1).AsInteger());
        m.Close();
        return r;
    };
    auto [ultima, local] = maior(ultimaVenda_ == codVen ? ultimaOrdem_ : 0);
    // Example: this service last gave 7 and that item was deleted. The search from 7 on finds
    // nothing, the second one finds 6, and the new item becomes 7 again.
    if (!ultima && ultimaVenda_ == codVen) std::tie(ultima, local) = maior(0);
    // The first item of an empty sale gets 1.
    const int ordem = ultima.value_or(0) + 1;
    // Rounded once, before both uses, so that the stock booking and the item row hold the same
    // quantity.
    const Currency quant = i.quant.RoundHalfEven(3);
    // The bookings are worked out from the values at hand, since the item isn't stored yet and
    // Lanca would not find it. The -1 takes the quantity out of stock.
    const auto lancamentos = estoqueItem_->Linha(codEmp_, i.codPro, quant, local, -1);

    db::TransactionScope s(*trItem_);
    // The stock first: the engine cleans the stock row's previous version as
    // a unit starts; written at once, that goes into this commit's own page
    // writes instead of two more forced writes of its own.
    estoqueItem_->Aplica(lancamentos);
    auto& q = cache_->Get(*trItem_,
                          "INSERT INTO ITENS_VENDA (COD_VEN, COD_PRO, ORDEM, DESCONTO, COD_EMP, QUANT, VALOR, VALOR_CUSTO, "
                          "PRODUTO_PROMOCAO, CANCELADO, VENDA_CANCELADA, COD_VEND) VALUES (:V, :P, :O, :D, :E, :Q, :U, :C, "
                          ":PR, 0, 0, :VD)");
    const db::Binds b{{"V", codVen},
                      {"P", i.codPro},
                      {"O", ordem},
                      {"D", i.desconto.RoundHalfEven(2)},
                      {"E", codEmp_},
                      {"Q", quant},
                      {"U", i.valor.RoundHalfEven(3)},
                      {"C", i.custo},
                      {"PR", i.promocao ? "S" : "N"},
                      {"VD", CodigoOuNulo(i.codVend)}};
    // The statement is kept between calls, so each parameter is set again and none carries over
    // from the previous item.
    for (const auto& [n, v] : b) q.ParamByName(n).SetValue(v);
    q.ExecSQL();
    s.Commit();
    // Remembered after the commit, so an insert that fails leaves the last number as it was.
    ultimaVenda_ = codVen;
    ultimaOrdem_ = ordem;
    return ordem;
}

// Gives back what the stored item took, changes the row and takes the new quantity. Going from 3
// to 5 books +3 and then -5, a net of -2. The product isn't among the updated columns, so the item
// keeps the one it has.
void VendaService::AlteraItem(int codVen, int ordem, const ItemVenda& i) {
    EmUmaTransacao(db_, [&](db::Transaction& t) {
        // Runs before the update, while the row still holds the old quantity. A cancelled item
        // gives nothing back, as it isn't counted.
        LancaEstoque(t, codVen, ordem, 1);
        ExecutaEm(db_, t,
                  "UPDATE ITENS_VENDA SET DESCONTO = :D, QUANT = :Q, VALOR = :U, VALOR_CUSTO = :C, "
                  "PRODUTO_PROMOCAO = :PR, CANCELADO = 0, VENDA_CANCELADA = 0, COD_VEND = :VD "
                  "WHERE COD_EMP = :E AND COD_VEN = :V AND ORDEM = :O",
                  {{"D", i.desconto.RoundHalfEven(2)},
                   {"Q", i.quant.RoundHalfEven(3)},
                   {"U", i.valor.RoundHalfEven(3)},
                   {"C", i.custo},
                   {"PR", i.promocao ? "S" : "N"},
                   {"VD", CodigoOuNulo(i.codVend)},
                   {"E", codEmp_},
                   {"V", codVen},
                   {"O", ordem}});
        // Reads the row again in the same transaction and so sees the new quantity. The update has
        // cleared the cancelled marks, so a formerly cancelled item is now taken from stock in
        // full.
        LancaEstoque(t, codVen, ordem, -1);
    });
}

void VendaService::ExcluiItem(int codVen, int ordem) {
    EmUmaTransacao(db_, [&](db::Transaction& t) {
        // The stock is given back while the row still exists; after the delete there would be
        // nothing to read.
        LancaEstoque(t, codVen, ordem, 1);
        ExecutaEm(db_, t, "DELETE FROM ITENS_VENDA WHERE COD_VEN = :V AND ORDEM = :O", {{"V", codVen}, {"O", ordem}});
    });
}

// Completes kItens with the tax group join that its G columns need, by the in-state or the
// out-of-state column according to the program context. The join is outer, so an item without a
// group is still listed.
void VendaService::AbreItens(db::Query& q, int codVen) {
    AbreCom(q,
            std::string(kItens) +
                (Programa().DentroEstado ? "LEFT JOIN GRUPO_ICMS G ON G.COD_GRP = P.ICMS_CF_EST "
                                         : "LEFT JOIN GRUPO_ICMS G ON G.COD_GRP = P.ICMS_CF_FORA ") +
                "WHERE I.COD_VEN = :V ORDER BY I.ORDEM",
            {{"V", codVen}});
}

TotaisVenda VendaService::Totais(int codVen) {
    TotaisVenda t;
    for (const auto& r :
         db::QueryRows(db_, "SELECT QUANT, VALOR, DESCONTO FROM ITENS_VENDA WHERE COD_VEN = :V ORDER BY ORDEM", {{"V", codVen}})) {
        // The products are added up without rounding. Items of 2 at 10.50 and 1 at 4.00 with a
        // discount of 1.00 give 25.00 gross, 1.00 discount and 24.00 net.
        t.bruto += Valor(r["QUANT"]) * Valor(r["VALOR"]);
        t.desconto += Valor(r["DESCONTO"]);
    }
    t.liquido = t.bruto - t.desconto;
    return t;
}

// Finds a pre-sale by its password while its status is still 0. The joins are inner, so one
// without a matching customer, sale type or seller is not found either.
std::optional<PreVendaAchada> VendaService::BuscaPreVenda(const std::string& senha) {
    const auto r = db::QueryRow(
        db_,
        "SELECT P.COD_PRE, P.COD_CLI, P.COD_TPV, P.COD_VEND, C.NOME_CLI, T.NOME_TPV, V.NOME_VEND FROM PRE_VENDA P "
        "INNER JOIN CLIENTE C ON C.COD_CLI = P.COD_CLI INNER JOIN TIPO_VENDA T ON T.COD_TPV = P.COD_TPV "
        "INNER JOIN VENDEDOR V ON V.COD_VEND = P.COD_VEND WHERE P.SENHA_FECHAR_VENDA = :S AND P.STATUS_PRE = 0",
        {{"S", Trim(senha)}});
    if (!r) return std::nullopt;
    PreVendaAchada p;
    p.codPre = Inteiro((*r)["COD_PRE"]);
    p.codCli = Inteiro((*r)["COD_CLI"]);
    p.codTpv = Inteiro((*r)["COD_TPV"]);
    p.codVend = Inteiro((*r)["COD_VEND"]);
    p.nomeCli = Texto((*r)["NOME_CLI"]);
    p.nomeTpv = Texto((*r)["NOME_TPV"]);
    p.nomeVend = Texto((*r)["NOME_VEND"]);
    return p;
}

// Copies the items of a pre-sale into an existing sale, takes them from stock and marks the
// pre-sale as used, all in one transaction.
void VendaService::CopiaPreVenda(int codPre, int codVen, int codVend) {
    EmUmaTransacao(db_, [&](db::Transaction& t) {
        const db::Binds b{{"PRE", codPre}, {"V", codVen}, {"E", codEmp_}, {"VD", CodigoOuNulo(codVend)}};
        // Quantities, prices, discounts and item numbers come from the pre-sale, but the cost is
        // the product's current one. The numbers are kept as they are, so the sale must not
        // already hold items with the same ORDEM.
        ExecutaEm(db_, t,
                  "INSERT INTO ITENS_VENDA (COD_VEN, COD_PRO, ORDEM, DESCONTO, COD_EMP, QUANT, VALOR, VALOR_CUSTO, "
                  "PRODUTO_PROMOCAO, CANCELADO, VENDA_CANCELADA, COD_VEND) "
                  "SELECT :V, I.COD_PRO, I.ORDEM, I.DESCONTO, :E, I.QUANT, I.VALOR, P.PRECO_CUSTO, I.PRODUTO_PROMOCAO, "
                  "I.CANCELADO, 0, :VD FROM ITENS_PRE_VENDA I LEFT JOIN PRODUTO P ON P.COD_PRO = I.COD_PRO "
                  "WHERE I.COD_PRE = :PRE ORDER BY I.ORDEM",
                  b);
        // Comes after the insert, because the bookings are read from the sale's items. Items
        // copied as cancelled take no stock.
        LancaEstoque(t, codVen, 0, -1);
        // Status 1 takes the pre-sale out of reach of BuscaPreVenda, and COD_VENDA records which
        // sale it became.
        ExecutaEm(db_, t, "UPDATE PRE_VENDA SET COD_VENDA = :V, STATUS_PRE = 1 WHERE COD_PRE = :PRE AND STATUS_PRE = 0",
                  {{"V", codVen}, {"PRE", codPre}});
    });
}

}  // namespace backoffice::sales
