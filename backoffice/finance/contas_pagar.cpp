/*
 * Enters, alters, deletes, lists and pays payables, and works out the figures a purchase entry
 * proposes for them. The lists of payables share one path: a method completes kSelectContasPagar
 * with its own WHERE, Lista runs it, and LeitorContaPagar turns each row into a ContaPagar.
 * Altering, deleting and paying run in a transaction of their own, repeat "DTPAGTO_CTP IS NULL" in
 * the statement and demand exactly one affected row. That row count, not an earlier check, is what
 * stops two stations from changing the same payable.
 */
#include "backoffice/finance/contas_pagar.h"
#include "backoffice/finance/comum_pagar.h"
#include "backoffice/base/empresas_usuario.h"

#include <platform/db/lookup.h>
#include <platform/sys/format.h>
#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/util/text.h>

namespace backoffice::finance {

namespace db = platform::db;
using platform::util::Trim;

// Only the length is tested, not that the characters are digits: "101001" becomes "1.01.001",
// while an empty or already masked account comes back unchanged.
std::string ContaCentroCustoMascarada(const std::string& conta) {
    if (conta.size() != 6) return conta;
    return conta.substr(0, 1) + "." + conta.substr(1, 2) + "." + conta.substr(3);
}

// A total of 100 with a surcharge of 5 and a discount of 10 gives 95. A discount equal to total
// plus surcharge is accepted and gives zero. A negative surcharge or discount is refused with the
// same message as a discount that is too large.
Currency ValorPagoDe(Currency total, Currency acrescimo, Currency desconto) {
    if (acrescimo < Currency() || desconto < Currency() || desconto > total + acrescimo)
        throw ErroFinanceiro(kDescontoMaior);
    return total + acrescimo - desconto;
}

ProximaParcela PropostaDaEntrada(bool temContas, TDateTime emissaoNota, TDateTime entrada, const std::string& numero,
                                 Currency total) {
    ProximaParcela p;
    p.numDoc = numero;
    // Once the entry has payables, only the number and the invoice's issue date are proposed; the
    // due date stays 0 and the amount zero, for the user to fill in.
    if (temContas) {
        p.emissao = emissaoNota;
        return p;
    }
    p.emissao = entrada;
    // The due date counts from the invoice's issue, not from the entry: a note issued on 1 March
    // and entered on 5 March is proposed as issued on 5 March and due on 31 March.
    p.vencimento = platform::sys::IncDay(emissaoNota, 30);
    p.valor = total;
    return p;
}

std::optional<std::string> PerguntaAcimaDaNota(const std::vector<ContaPagar>& daEntrada, Currency novo,
                                               Currency totalNota) {
    Currency lancado;
    for (const auto& c : daEntrada) lancado += c.valor;
    // The first payable of an entry never raises the question, whatever its amount. With 900
    // already entered on a note of 1000, another 100 passes silently because the sum only equals
    // the total, while 200 makes 1100 and asks.
    if (daEntrada.empty() || lancado + novo <= totalNota) return std::nullopt;
    auto valor = [](Currency v) { return platform::sys::FormatCurr("#,##0.00", v); };
    return "Esta entrada já tem contas a pagar de R$ " + valor(lancado) + ".\rCom este lançamento elas somam R$ " +
           valor(lancado + novo) + ", acima do total da nota (R$ " + valor(totalNota) + ").\rConfirma o lançamento?";
}

// The inner join drops a payable whose supplier doesn't exist; the outer joins keep one without
// cost centre or classification. It ends before any WHERE, so callers add theirs first and further
// conditions with AND.
const char* const kSelectContasPagar =
    "SELECT C.*, F.RAZAO_FOR, CC.DESCRICAO AS CENTRO_CUSTO, CC.CONTA, CL.DESCRICAO AS CLASSIFICACAO"
    " FROM CONTAS_PAGAR C INNER JOIN FORNECEDOR F ON (F.COD_FOR = C.COD_FOR)"
    " LEFT JOIN CENTRO_CUSTO CC ON (CC.CODIGO = C.CODIGO_CENTRO_CUSTO)"
    " LEFT JOIN CLASSIFICACAO_CONTAS_PAGAR CL ON (CL.CODIGO = C.COD_CLASSIFICACAO)";

// The same rows and columns for a list read as its grid asks: outer joins
// keep the payables the stream the date index walks (inner ones let the
// engine join and sort the whole period before the first row), and a payable
// without its supplier is left out as the inner join did (no foreign keys).
const char* const kSelectListaContasPagar =
    "SELECT C.*, F.RAZAO_FOR, CC.DESCRICAO AS CENTRO_CUSTO, CC.CONTA, CL.DESCRICAO AS CLASSIFICACAO"
    " FROM CONTAS_PAGAR C LEFT JOIN FORNECEDOR F ON (F.COD_FOR = C.COD_FOR)"
    " LEFT JOIN CENTRO_CUSTO CC ON (CC.CODIGO = C.CODIGO_CENTRO_CUSTO)"
    " LEFT JOIN CLASSIFICACAO_CONTAS_PAGAR CL ON (CL.CODIGO = C.COD_CLASSIFICACAO)"
    " WHERE F.COD_FOR IS NOT NULL";

namespace {

using C = ContaPagar;
// Pairs each column with the member it fills. DUPLICATA_PENDENTE is left out because its text has
// to be turned into a bool, which LeitorContaPagar::Le does by itself.
constexpr CampoDe<C> kCamposConta[] = {
    {"COD_CPT", &C::codCpt}, {"SEQUENCIA_CTP", &C::seq}, {"COD_EMP", &C::codEmp},
    {"COD_FOR", &C::codFor}, {"RAZAO_FOR", &C::razaoFor}, {"DATA_CTP", &C::data},
    {"DTVENCTO_CTP", &C::vencimento}, {"DTPAGTO_CTP", &C::pagamento}, {"COD_ENTRADA", &C::codEntrada},
    {"TIPO_DOC_CTP", &C::tipoDoc}, {"NUM_DOC_CTP", &C::numDoc}, {"OBS_CTP", &C::obs},
    {"CHEQUE", &C::cheque}, {"VALOR_CTP", &C::valor}, {"VALOR_PAGO_CTP", &C::valorPago},
    {"DESCONTO_CTP", &C::desconto}, {"ACRESCIMO_CTP", &C::acrescimo},
    {"COD_CLASSIFICACAO", &C::codClassificacao}, {"CODIGO_FORMA_PAGAMENTO", &C::codFormaPagamento},
    {"CODIGO_CENTRO_CUSTO", &C::codCentroCusto}};
// The joined names.
constexpr CampoDe<C> kNomesConta[] = {
    {"CLASSIFICACAO", &C::classificacao}, {"CONTA", &C::conta, true}, {"CENTRO_CUSTO", &C::centroCusto}};

}  // namespace

// Holds what was looked up in the cursor, including a reference to one of its fields, so a
// LeitorContaPagar must not be used after its data set is gone.
struct LeitorContaPagar::Campos {
    LeitorDeCampos<ContaPagar> colunas, nomes;
    const db::Field& pendente;
};

// With comNomes false the list of joined names is empty, so those columns are never looked up and
// a query without them can still be read. DUPLICATA_PENDENTE is needed either way.
LeitorContaPagar::LeitorContaPagar(const db::DataSet& q, bool comNomes)
    : c_(new Campos{LeitorDeCampos<C>(q, kCamposConta),
                    LeitorDeCampos<C>(q, comNomes ? std::span<const CampoDe<C>>(kNomesConta) : std::span<const CampoDe<C>>()),
                    q.FieldByName("DUPLICATA_PENDENTE")}) {}

// Defined here, where Campos is complete: the unique_ptr in the header can't delete a type that is
// only declared there.
LeitorContaPagar::~LeitorContaPagar() = default;

// Reads the cursor's current row and doesn't move it. Each call starts from a fresh ContaPagar, so
// nothing carries over from the row before.
ContaPagar LeitorContaPagar::Le() const {
    C c;
    c_->colunas.Le(c);
    c_->nomes.Le(c);
    c.pendente = Trim(c_->pendente.AsString()) == "S";
    return c;
}

ContaPagar LeContaPagar(const db::Query& q) { return LeitorContaPagar(q).Le(); }

namespace {

// The reader is built at the first row and kept for the others, so the columns are looked up once
// per query rather than once per row.
std::vector<ContaPagar> Lista(db::Database& base, db::Transaction& t, const std::string& sql, const db::Binds& binds) {
    std::unique_ptr<LeitorContaPagar> leitor;
    return LeTodos<ContaPagar>(base, t, sql, binds, [&](db::Query& q) {
        if (!leitor) leitor = std::make_unique<LeitorContaPagar>(q);
        return leitor->Le();
    });
}

// Asks within the caller's transaction. A payable that doesn't exist also answers false, and it is
// then the row count of the following UPDATE or DELETE that reports it.
bool EstaPaga(db::Transaction& t, int cod, int seq) {
    return db::QueryExists(t,
                           "SELECT 1 FROM CONTAS_PAGAR WHERE COD_CPT = :C AND SEQUENCIA_CTP = :S AND"
                           " DTPAGTO_CTP IS NOT NULL",
                           {{"C", cod}, {"S", seq}});
}

}  // namespace

// Validates, then inserts or updates in one transaction. The checks before the try keep their own
// messages for the user; a failure inside it, a missing supplier or classification included, comes
// out as the one general message. Leaving without Commit discards the write.
int ContasPagarService::Grava(const ContaPagar& c) {
    const bool novo = c.codCpt == 0;
    ExigeAcesso("M005", novo ? "I" : "A");
    if (c.valor == Currency()) throw ErroFinanceiro("Digite o Valor");
    if (c.valor < Currency()) throw ErroFinanceiro(kValorNegativo);
    db::Transaction t(db_);
    db::TransactionScope s(t);
    if (!novo && EstaPaga(t, c.codCpt, c.seq)) throw ErroFinanceiro(kContaPaga);
    int cod = c.codCpt;
    try {
        if (c.codFor == 0 || c.codClassificacao == 0) throw ErroFinanceiro("");
        db::Binds b = {{"DATA", db::Value::Date(c.data)},          {"CODFOR", c.codFor},
                       {"TIPODOC", TextoOuNulo(c.tipoDoc)},         {"NUMDOC", TextoOuNulo(c.numDoc)},
                       {"VALOR", c.valor},                          {"DTVENCTO", db::Value::Date(c.vencimento)},
                       {"OBS", TextoOuNulo(c.obs)},                 {"CODCLA", c.codClassificacao},
                       {"CENTROCUSTO", CodigoOuNulo(c.codCentroCusto)}, {"DUPPENDENTE", c.pendente ? "S" : "N"}};
        if (novo) {
            // A new payable always gets sequence 1 and the service's company; c.seq and c.codEmp
            // are not used. The purchase entry is stored only here, since the UPDATE below touches
            // neither it nor the company.
            b.insert(b.end(), {{"SEQ", 1},
                               {"CODEMP", codEmp_},
                               {"CODENTRADA", c.codEntrada ? db::Value(*c.codEntrada) : db::Value::Null()}});
            const auto v =
                db::QueryValue(t,
                               "SELECT CODCTP FROM SP_INSERT_CONTAS_PAGAR(:SEQ, :CODEMP, :DATA, :CODFOR, :TIPODOC,"
                               " :NUMDOC, :VALOR, :DTVENCTO, :OBS, :CODENTRADA, NULL, 0, :CODCLA, 0, 0, :CENTROCUSTO,"
                               " :DUPPENDENTE)",
                               b);
            cod = v ? static_cast<int>(v->AsInt64()) : 0;
        } else {
            b.insert(b.end(), {{"COD", c.codCpt}, {"SEQ", c.seq}});
            // Zero rows means the payable was paid after the EstaPaga check or no longer exists,
            // and that must fail rather than look saved.
            if (Executa(db_, t,
                        "UPDATE CONTAS_PAGAR SET DATA_CTP = :DATA, COD_FOR = :CODFOR, TIPO_DOC_CTP = :TIPODOC,"
                        " NUM_DOC_CTP = :NUMDOC, VALOR_CTP = :VALOR, DTVENCTO_CTP = :DTVENCTO, OBS_CTP = :OBS,"
                        " COD_CLASSIFICACAO = :CODCLA, CODIGO_CENTRO_CUSTO = :CENTROCUSTO,"
                        " DUPLICATA_PENDENTE = :DUPPENDENTE WHERE COD_CPT = :COD AND SEQUENCIA_CTP = :SEQ"
                        " AND DTPAGTO_CTP IS NULL",
                        b) != 1)
                throw ErroFinanceiro("");
        }
        s.Commit();
    } catch (const std::exception&) {
        throw ErroFinanceiro("Erro ao Gravar o Lançamento");
    }
    return cod;
}

// Works like Grava: EstaPaga gives the clear message for a paid payable, and the condition in the
// DELETE covers a payment made between the two steps.
void ContasPagarService::Exclui(int codCpt, int seq) {
    ExigeAcesso("M005", "E");
    db::Transaction t(db_);
    db::TransactionScope s(t);
    if (EstaPaga(t, codCpt, seq)) throw ErroFinanceiro(kContaPaga);
    try {
        if (Executa(db_, t,
                    "DELETE FROM CONTAS_PAGAR WHERE COD_CPT = :C AND SEQUENCIA_CTP = :S AND DTPAGTO_CTP IS NULL",
                    {{"C", codCpt}, {"S", seq}}) != 1)
            throw ErroFinanceiro("");
        s.Commit();
    } catch (const std::exception&) {
        throw ErroFinanceiro("Erro ao excluir o Lançamento");
    }
}

std::optional<ContaPagar> ContasPagarService::Le(int codCpt, int seq) {
    db::Transaction t(db_, db::Isolation::ReadOnlyCommitted);
    auto v = Lista(db_, t, std::string(kSelectContasPagar) + " WHERE C.COD_CPT = :C AND C.SEQUENCIA_CTP = :S",
                   {{"C", codCpt}, {"S", seq}});
    if (v.empty()) return std::nullopt;
    return v.front();
}

std::vector<ContaPagar> ContasPagarService::Abertas(const FiltroPagamento& f) {
    // The order of the dates is checked only for a list by period, but the period limits the list
    // by supplier too, as the WHERE below applies to both.
    if (!f.porFornecedor && platform::sys::DateOf(f.inicio) > platform::sys::DateOf(f.fim))
        throw ErroFinanceiro("A data final não pode ser menor que a data incial");
    if (f.porFornecedor && f.codFor == 0) throw ErroFinanceiro("Digite o código do fornecedor");
    db::Transaction t(db_, db::Isolation::ReadOnlyCommitted);
    std::string sql = std::string(kSelectContasPagar) + " WHERE C.DTVENCTO_CTP BETWEEN :DATAINI AND :DATAFIN";
    db::Binds b = {{"DATAINI", db::Value::Date(f.inicio)}, {"DATAFIN", db::Value::Date(f.fim)}};
    if (f.porFornecedor) ComCondicao(sql, b, "C.COD_FOR = :CODFOR", "CODFOR", f.codFor);
    AcrescentaEmpresas(sql, b, "C.COD_EMP", f.todasEmpresas, codEmp_, codUsu_);
    sql += " AND C.DTPAGTO_CTP IS NULL";
    if (f.soPendentes) sql += " AND C.DUPLICATA_PENDENTE = 'S'";
    sql += " ORDER BY C.DTVENCTO_CTP, C.COD_CPT";
    return Lista(db_, t, sql, b);
}

// Pays the whole batch in one transaction. If the same payable is listed twice, its second UPDATE
// finds it already paid, matches no row and undoes the batch.
void ContasPagarService::Paga(const std::vector<std::pair<int, int>>& contas, const Pagamento& p) {
    ExigeAcesso("M006", "I");
    if (contas.empty()) throw ErroFinanceiro("Selecione a(s) Contas");
    // The loop writes the same discount and surcharge to each row, so with several payables they
    // would be applied in full to every one of them.
    if (contas.size() > 1 && (p.desconto != Currency() || p.acrescimo != Currency()))
        throw ErroFinanceiro("Erro ao efetuar os Pagamentos");
    db::Transaction t(db_);
    try {
        db::TransactionScope s(t);
        for (const auto& [cod, seq] : contas) {
            // The amount comes from the table inside the transaction, not from the caller's
            // screen, so the paid value is based on what is stored now. ValorPagoDe may throw on
            // it, which also undoes the batch.
            auto valor = db::QueryValue(t, "SELECT VALOR_CTP FROM CONTAS_PAGAR WHERE COD_CPT = :C AND SEQUENCIA_CTP = :S",
                                        {{"C", cod}, {"S", seq}});
            if (!valor) throw ErroFinanceiro("");
            // Paid meanwhile by another station, or gone: nothing of the batch is written.
            if (Executa(db_, t,
                        "UPDATE CONTAS_PAGAR SET DTPAGTO_CTP = :DATA, VALOR_PAGO_CTP = :PAGO, DESCONTO_CTP = :DESC,"
                        " ACRESCIMO_CTP = :ACRES, CODIGO_FORMA_PAGAMENTO = :FORMA, CHEQUE = :CHEQUE"
                        " WHERE COD_CPT = :COD AND SEQUENCIA_CTP = :SEQ AND DTPAGTO_CTP IS NULL",
                        {{"DATA", db::Value::Date(p.data)},
                         {"PAGO", ValorPagoDe(valor->AsCurrency(), p.acrescimo, p.desconto)},
                         {"DESC", p.desconto},
                         {"ACRES", p.acrescimo},
                         {"FORMA", p.codFormaPagamento},
                         {"CHEQUE", TextoOuNulo(p.cheque)},
                         {"COD", cod},
                         {"SEQ", seq}}) != 1)
                throw ErroFinanceiro("");
        }
        s.Commit();
    } catch (const std::exception&) {
        throw ErroFinanceiro("Erro ao efetuar os Pagamentos");
    }
}

// Only forms marked for payables are offered. The outer join keeps a form that has no current
// account linked to it.
std::vector<FormaPagamentoCTP> ContasPagarService::FormasPagamento() {
    db::Transaction t(db_, db::Isolation::ReadOnlyCommitted);
    db::Query q(db_, t);
    q.SetSQL("SELECT F.CODIGO, F.DESCRICAO, F.CODIGO_CONTA_CTP, C.NOME_CONTA FROM FORMAS_PAGAMENTO F"
             " LEFT JOIN CONTAS_CORRENTE C ON (C.COD_CONTA = F.CODIGO_CONTA_CTP) WHERE F.USAR_CONTAS_PAGAR = 'S'"
             " ORDER BY F.CODIGO");
    std::vector<FormaPagamentoCTP> r;
    for (q.Open(); !q.Eof(); q.Next())
        r.push_back({q.FieldByName("CODIGO").AsInteger(), q.FieldByName("DESCRICAO").AsString(),
                     q.FieldByName("CODIGO_CONTA_CTP").AsInteger(), q.FieldByName("NOME_CONTA").AsString()});
    return r;
}

// The database flips the flag in a single statement, so no earlier read is needed. A null, blank
// or other value counts as not pending and becomes 'S', which agrees with how LeitorContaPagar::Le
// reads it.
void ContasPagarService::AlternaPendente(int codCpt, int seq) {
    ExecutaSozinho(db_,
                   "UPDATE CONTAS_PAGAR SET DUPLICATA_PENDENTE = IIF(TRIM(COALESCE(DUPLICATA_PENDENTE, '')) = 'S',"
                   " 'N', 'S') WHERE COD_CPT = :COD AND SEQUENCIA_CTP = :SEQ",
                   {{"COD", codCpt}, {"SEQ", seq}}, "Erro ao atualizar o contas a pagar");
}

// Returns paid and open payables alike, of whatever company, so their sum is all that was entered
// against the note, the figure PerguntaAcimaDaNota compares with its total.
std::vector<ContaPagar> ContasPagarService::DaEntrada(int codEnt) {
    db::Transaction t(db_, db::Isolation::ReadOnlyCommitted);
    return Lista(db_, t, std::string(kSelectContasPagar) + " WHERE C.COD_ENTRADA = :E ORDER BY C.COD_CPT",
                 {{"E", codEnt}});
}

}  // namespace backoffice::finance
