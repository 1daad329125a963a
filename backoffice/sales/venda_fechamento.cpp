/*
 * Closes a sale: offers the payment forms the customer's credit type allows, checks the amounts
 * given to them and records the result. The free functions work on lists in memory; the service
 * reads forms and parameters and does the writing. Recording replaces the sale's receivables and
 * payment rows and updates its totals in one transaction, so a sale can be recorded again. The
 * instalments can afterwards be listed, balanced against the instalment amount of the split, or
 * deleted one by one.
 */
#include "backoffice/sales/venda_fechamento.h"

#include "backoffice/sales/execucao.h"
#include "backoffice/sales/nomes.h"
#include "backoffice/sales/registros.h"

#include <common/register_forms.h>
#include <common/table_register.h>

#include <platform/db/lookup.h>
#include <platform/db/transaction.h>
#include <platform/util/text.h>

#include <stdexcept>

namespace backoffice::sales {

namespace {

using colunas::Texto;
using colunas::Inteiro;

Currency DeCentavos(std::int64_t c) { return Currency::FromRaw(c * (Currency::kScale / 100)); }
// Rounds to two decimals before dividing, so the integer division drops nothing: 10.005 becomes
// 10.00 and then 1000.
std::int64_t Centavos(Currency c) { return c.RoundHalfEven(2).Raw() / (Currency::kScale / 100); }

// Brings the sum of the sale's receivables to totalPrazo by changing a single row. It runs in the
// caller's transaction and leaves the commit to it, so a deletion and its rebalancing stand or
// fall together.
void Equilibra(db::Database& banco, db::Transaction& t, int codVen, Currency totalPrazo) {
    struct Linha {
        int cod, seq;
        Currency valor;
        bool paga;
    };
    std::vector<Linha> linhas;
    Currency soma;
    {
        // The inner block ends the query before the UPDATE below runs in the same transaction.
        db::Query q(banco, t);
        q.SetSQL("SELECT COD_CTR, SEQUENCIA_CTR, VALOR_CTR, DTPAGTO_CTR FROM CONTAS_RECEBER WHERE COD_VENDA = :V "
                 "ORDER BY COD_CTR, SEQUENCIA_CTR, PARCELA_CTR");
        q.ParamByName("V").SetAsInteger(codVen);
        q.Open();
        for (; !q.Eof(); q.Next()) {
            linhas.push_back({q.FieldByName("COD_CTR").AsInteger(), q.FieldByName("SEQUENCIA_CTR").AsInteger(),
                              q.FieldByName("VALOR_CTR").AsCurrency(), !q.FieldByName("DTPAGTO_CTR").IsNull()});
            soma += linhas.back().valor;
        }
    }
    // Without an instalment amount in the split the rows belong to an earlier
    // split (the recording writes them again): leave them as they are.
    if (soma <= Currency() || totalPrazo <= Currency() || soma == totalPrazo) return;
    // The list has rows here, since an empty one sums to zero and has already returned. A surplus
    // (d above zero) comes off the last row; a shortage goes onto the first. Three rows of 33.33
    // against 100.00 give d = -0.01, and the first row becomes 33.34.
    const Currency d = soma - totalPrazo;
    const Linha* alvo = &linhas.back();
    // A shortage passes over a first row that is already paid, such as a down payment, when there
    // is a second row to take it.
    if (d < Currency()) alvo = linhas.front().paga && linhas.size() > 1 ? &linhas[1] : &linhas.front();
    // Never a row of zero or less: the recording computes the rows from the split anyway.
    if (alvo->valor - d <= Currency()) return;
    ExecutaEm(banco, t, "UPDATE CONTAS_RECEBER SET VALOR_CTR = :VL WHERE COD_CTR = :C AND SEQUENCIA_CTR = :S",
              {{"VL", alvo->valor - d}, {"C", alvo->cod}, {"S", alvo->seq}});
}

}  // namespace

// Four kinds are open to every customer. PR, CH and BO need the same credit type, and credit type
// PC opens PR and CH but not BO. Any other kind, the change form TR included, is refused.
bool FormaOferecida(const std::string& tipoForma, const std::string& tipoCredito) {
    const auto f = Trim(tipoForma), c = Trim(tipoCredito);
    if (f == "DN" || f == "CA" || f == "CV" || f == "TI") return true;
    if ((f == "PR" || f == "CH" || f == "BO") && c == f) return true;
    return c == "PC" && (f == "PR" || f == "CH");
}

// Looks at the default form alone. The result is empty when that form is offered or is not in the
// list, so a caller can test for an empty text.
std::string MotivoFormaNaoOferecida(const std::vector<FormaFechamento>& todas, const std::string& tipoCredito,
                                    int formaPadrao) {
    for (const auto& f : todas) {
        if (f.codigo != formaPadrao || FormaOferecida(f.tipo, tipoCredito)) continue;
        const std::string credito = Trim(tipoCredito).empty() ? "nenhum" : Trim(tipoCredito);
        return "A forma " + Trim(f.descricao) + " (" + f.tipo + ") não é oferecida a este cliente: o tipo de crédito "
               "do cliente é " + credito + ". Informe o tipo de crédito no cadastro do cliente.";
    }
    return {};
}

std::vector<FormaFechamento> ListaDeFormas(const std::vector<FormaFechamento>& todas, const std::string& tipoCredito,
                                           int formaPadrao, Currency total) {
    std::vector<FormaFechamento> r;
    for (auto f : todas) {
        if (f.tipo == "TR" || !FormaOferecida(f.tipo, tipoCredito)) continue;
        // The whole total starts on the default form. When that form was filtered out, every row
        // starts at zero.
        f.valor = f.codigo == formaPadrao ? total : Currency();
        r.push_back(std::move(f));
    }
    return r;
}

// The order of the forms matters: only the last positive amount may go past what is due. For 100
// due, 60 then 50 passes and leaves 10 over, 60 then 30 falls short, and 100 then 10 is refused
// because the second amount has nothing left to cover.
bool CobreOValor(const std::vector<FormaFechamento>& formas, Currency devido) {
    Currency soma;
    // With nothing due the value counts as reached from the start, so an empty split passes and
    // any positive amount fails.
    bool alcancou = devido <= Currency();
    for (const auto& f : formas) {
        if (f.valor <= Currency()) continue;
        if (alcancou) return false;  // an amount after the one that reached it
        soma += f.valor;
        alcancou = soma >= devido;
    }
    return alcancou;
}

Currency TotalDoTipo(const std::vector<FormaFechamento>& formas, const std::string& tipo) {
    Currency t;
    for (const auto& f : formas)
        if (f.tipo == tipo && f.valor > Currency()) t += f.valor;
    return t;
}

// Unlike TotalDoTipo, adds the amounts as they are, without leaving out negative ones.
Currency TotalPago(const std::vector<FormaFechamento>& formas) {
    Currency t;
    for (const auto& f : formas) t += f.valor;
    return t;
}

// The percentage is given as 5 for 5%. Halves go to the even cent: 5% of 199.90 is 9.995 and gives
// 10.00, while 5% of 10.10 is 0.505 and gives 0.50.
Currency DescontoDaVenda(Currency subtotal, Currency percentual) {
    return (subtotal * percentual / 100).RoundHalfEven(2);
}

// Narrows the list in place to the forms that grant a discount. If none does, it returns false and
// leaves the list untouched; otherwise the amounts already entered are discarded and the net value
// goes to the default form, if it is still there.
bool SoFormasComDesconto(std::vector<FormaFechamento>& formas, int formaPadrao, Currency liquido) {
    bool alguma = false;
    for (const auto& f : formas) alguma = alguma || f.concederDesconto == "S";
    if (!alguma) return false;
    std::erase_if(formas, [](const FormaFechamento& f) { return f.concederDesconto != "S"; });
    for (auto& f : formas) f.valor = f.codigo == formaPadrao ? liquido : Currency();
    return true;
}

FechamentoService::FechamentoService(db::Database& banco, int codEmp, int codCaixa)
    : db_(banco), codEmp_(codEmp), codCaixa_(codCaixa) {}

// The change form is left out because it is not a way to pay; Grava looks up its code by itself.
// Amounts start at zero.
std::vector<FormaFechamento> FechamentoService::Formas() {
    std::vector<FormaFechamento> r;
    db::Transaction t(db_);
    db::TransactionScope s(t);
    db::Query q(db_, t);
    q.SetSQL("SELECT CODIGO, DESCRICAO, TIPO, CONCEDER_DESCONTO FROM FORMAS_PAGAMENTO WHERE TIPO <> 'TR' ORDER BY CODIGO");
    q.Open();
    for (; !q.Eof(); q.Next())
        r.push_back({q.FieldByName("CODIGO").AsInteger(), Texto(q.FieldByName("DESCRICAO").GetValue()), Currency(),
                     Texto(q.FieldByName("TIPO").GetValue()), Texto(q.FieldByName("CONCEDER_DESCONTO").GetValue())});
    q.Close();
    s.Commit();
    return r;
}

std::string FechamentoService::TipoCredito(int codCli) {
    return Trim(db::QueryString(db_, "SELECT TIPO_CREDITO_CLI FROM CLIENTE WHERE COD_CLI = :C", {{"C", codCli}}));
}

// Several forms may share a kind; the lowest code wins. Zero is the fallback for a kind without a
// form.
int FechamentoService::FormaDoTipo(const std::string& tipo) {
    return static_cast<int>(
        db::QueryInt(db_, "SELECT MIN(CODIGO) FROM FORMAS_PAGAMENTO WHERE TIPO = :T", {{"T", tipo}}, 0));
}

bool FechamentoService::LancaChequeCaixa() {
    return Trim(db::QueryString(db_, "SELECT LANCAR_CHEQUE_CAIXA FROM PARAMETROS WHERE COD_EMP = :E",
                                {{"E", codEmp_}})) == "S";
}

// The right and the split are checked before the transaction opens. Later refusals throw before
// the commit is reached, after rows may already have been deleted within the transaction. The
// change is stored as the caller gives it, not worked out here.
void FechamentoService::Grava(const DadosFechamento& d) {
    if (!common::Acesso(kAcessoVenda, "I")) throw SemPermissaoVenda();
    if (!CobreOValor(d.formas, d.liquido)) throw std::runtime_error(kVerifiqueFormas);
    // Coverage alone would let a card of 120 pay a sale of 100, since a last amount may exceed the
    // due value. This keeps card amounts from producing change.
    if (TotalDoTipo(d.formas, "CA") > d.liquido) throw std::runtime_error(kVerifiqueCartoes);
    db::Transaction t(db_);
    db::TransactionScope s(t);
    const db::Binds venda{{"V", d.codVen}};
    // An instalment received meanwhile is not rewritten behind the cashier's back.
    if (db::QueryInt(t, "SELECT COUNT(*) FROM CONTAS_RECEBER WHERE COD_VENDA = :V AND DTPAGTO_CTR IS NOT NULL "
                        "AND COD_CAI IS NULL", venda) > 0)
        throw std::runtime_error("Erro ao excluir as parcelas");
    // Must follow the count above, which reads these rows. A down payment written below carries
    // COD_CAI, so it isn't counted and recording the sale again can replace it. Without a PR
    // amount the sale ends with no receivables.
    ExecutaEm(db_, t, "DELETE FROM CONTAS_RECEBER WHERE COD_VENDA = :V", venda);
    const Currency prazo = TotalDoTipo(d.formas, "PR");
    if (prazo > Currency()) {
        const auto tpv = db::QueryRow(t,
                                      "SELECT QTDPARCELAS_TPV, DIASPRIPARC_TPV, DIASENTREPARC_TPV, POSSUI_ENTRADA, "
                                      "PERC_ENTRADA, CODIGO_CLASSIFICACAO FROM TIPO_VENDA WHERE COD_TPV = :T",
                                      {{"T", d.codTpv}});
        if (!tpv) throw std::runtime_error("Tipo de Venda não Cadastrado");
        PlanoVenda plano;
        plano.parcelas = Inteiro((*tpv)["QTDPARCELAS_TPV"]);
        plano.diasPrimeira = Inteiro((*tpv)["DIASPRIPARC_TPV"]);
        plano.diasEntre = Inteiro((*tpv)["DIASENTREPARC_TPV"]);
        plano.entrada = Texto((*tpv)["POSSUI_ENTRADA"]) == "S";
        plano.percentualEntrada = (*tpv)["PERC_ENTRADA"].IsNull() ? 0 : (*tpv)["PERC_ENTRADA"].AsFloat();
        const int cla = Inteiro((*tpv)["CODIGO_CLASSIFICACAO"]);
        const int cob = static_cast<int>(
            db::QueryInt(t, "SELECT CODIGO_COBRANCA FROM PARAMETROS WHERE COD_EMP = :E", {{"E", codEmp_}}));
        // The split works in whole cents, so the amount goes in through Centavos and each part
        // comes back through DeCentavos.
        for (const auto& p : Parcelamento(Centavos(prazo), plano, d.data)) {
            const Currency valor = DeCentavos(p.centavos);
            // A down payment is born settled: paid on the sale's date, for its full value, at this
            // cash desk. The other instalments get a null payment date and desk and zero paid.
            // Each row draws its own COD_CTR, with sequence 1.
            ExecutaEm(db_, t,
                      "INSERT INTO CONTAS_RECEBER (COD_CTR, SEQUENCIA_CTR, COD_EMP, DATA_CTR, COD_VENDA, COD_CLI, "
                      "VENCTO_CTR, VALOR_CTR, DTPAGTO_CTR, VLRPAGO_CTR, COD_COB, DESCONTO_CONCEDIDO_CTR, DESCONTO_CTR, "
                      "ACRESCIMO_CTR, ACRESCIMO_RECEBIDO_CTR, DEVOLUCAO_CTR, CAIXA_EMISSAO_CTR, COD_CAI, PARCELA_CTR, "
                      "CODIGO_CLASSIFICACAO) VALUES (NEXT VALUE FOR GNT_COD_CONTAS_RECEBER, 1, :E, :D, :V, :C, :VENC, "
                      ":VL, :PAG, :PAGO, :COB, 0, 0, 0, 0, 0, :CX, :CAI, :P, :CLA)",
                      {{"E", codEmp_},
                       {"D", db::Value::Date(d.data)},
                       {"V", d.codVen},
                       {"C", d.codCli},
                       {"VENC", db::Value::Date(p.vencimento)},
                       {"VL", valor},
                       {"PAG", p.entrada ? db::Value::Date(d.data) : db::Value()},
                       {"PAGO", p.entrada ? valor : Currency()},
                       {"COB", cob},
                       {"CX", codCaixa_},
                       {"CAI", p.entrada ? db::Value(codCaixa_) : db::Value()},
                       {"P", p.numero},
                       {"CLA", cla}});
        }
    }
    // DINHEIRO_VEN holds the cash handed over, before change: a sale of 95 paid with a 100 note
    // stores 100 here and 5 in TROCO_VEN.
    ExecutaEm(db_, t,
              "UPDATE VENDAS SET DESCONTO_VEN = :D, TOTAL_VEN = :T, DINHEIRO_VEN = :DN, TROCO_VEN = :TR "
              "WHERE COD_VEN = :V",
              {{"D", d.desconto.RoundHalfEven(2)},
               {"T", d.liquido.RoundHalfEven(2)},
               {"DN", TotalDoTipo(d.formas, "DN").RoundHalfEven(2)},
               {"TR", d.troco.RoundHalfEven(2)},
               {"V", d.codVen}});
    ExecutaEm(db_, t, "DELETE FROM VENDAS_FORMAS_PAGAMENTO WHERE COD_VENDA = :V", venda);
    // The change row is written even when the change is zero, so recording cannot go on without a
    // form of kind TR.
    const int troco = static_cast<int>(
        db::QueryInt(t, "SELECT MIN(CODIGO) FROM FORMAS_PAGAMENTO WHERE TIPO = 'TR'", {}, 0));
    if (troco == 0) throw std::runtime_error("erro ao gravar as formas de pagamento");
    auto linha = [&](int forma, Currency valor) {
        ExecutaEm(db_, t, "INSERT INTO VENDAS_FORMAS_PAGAMENTO (COD_VENDA, COD_FORMA, VALOR) VALUES (:V, :F, :VL)",
                  {{"V", d.codVen}, {"F", forma}, {"VL", valor}});
    };
    for (const auto& f : d.formas)
        if (f.valor > Currency()) linha(f.codigo, f.valor);
    linha(troco, d.troco);
    s.Commit();
}

// Uses the same order as Equilibra, so the first and last rows listed are the ones a balancing
// step adjusts.
void FechamentoService::AbreParcelas(db::Query& q, int codVen) {
    AbreCom(q, "SELECT * FROM CONTAS_RECEBER WHERE COD_VENDA = :V ORDER BY COD_CTR, SEQUENCIA_CTR, PARCELA_CTR",
               {{"V", codVen}});
}

void FechamentoService::EquilibraParcelas(int codVen, Currency totalPrazo) {
    db::Transaction t(db_);
    db::TransactionScope s(t);
    Equilibra(db_, t, codVen, totalPrazo);
    s.Commit();
}

// The remaining rows take over the deleted value: with three of 30 and a total of 90, deleting one
// leaves 60 and raises the first unpaid candidate to 60. Deleting the only row leaves nothing to
// balance.
void FechamentoService::ExcluiParcela(int codCtr, int seq, int codVen, Currency totalPrazo) {
    db::Transaction t(db_);
    db::TransactionScope s(t);
    // The sale's code in the condition keeps a key belonging to another sale from deleting its
    // row.
    ExecutaEm(db_, t, "DELETE FROM CONTAS_RECEBER WHERE COD_CTR = :C AND SEQUENCIA_CTR = :S AND COD_VENDA = :V",
              {{"C", codCtr}, {"S", seq}, {"V", codVen}});
    Equilibra(db_, t, codVen, totalPrazo);
    s.Commit();
}

}  // namespace backoffice::sales
