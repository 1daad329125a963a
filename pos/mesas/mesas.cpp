/*
 * Runs the accounts of tables, rooms and deliveries: opening, items, kitchen tickets, transfers,
 * payment and closing, plus hotel bookings and the grids of table states. An account is a
 * CONTA_CLIENTE row whose STATUS steers the rest: 0 open, 1 closed, 2 cancelled, 4 paid hotel
 * stay, 5 out for delivery. A typed number goes through BuscaMesa, whose codServida leads to
 * ContaAtual and so to the account code that the item methods take. Writing methods open their own
 * transactions, and a throw before Commit abandons the step. Several that number rows by MAX + 1
 * repeat the step when another station took the number.
 */
#include "pos/mesas/mesas.h"
#include "pos/mesas/sql.h"
#include "pos/mesas/moldura.h"

#include <platform/db/database.h>
#include <platform/db/dberror.h>
#include <platform/db/lookup.h>
#include <platform/db/memdataset.h>
#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/report/engine.h>
#include <platform/report/template.h>
#include <platform/sys/format.h>
#include <platform/sys/paths.h>
#include <platform/util/text.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

namespace pos::mesas {

using namespace sql;

namespace {

// Another station took the key or holds the row: worth another try.
bool Repetivel(const db::DbError& e) {
    // These are Firebird error codes. The retry loops ask this in their catch: true means a fresh
    // transaction may succeed, since it reads a new MAX + 1 or finds the row free. Any other error
    // would come back the same way, so the loops give up on it at once.
    switch (e.GdsCode()) {
    case 335544665:  // unique key
    case 335544349:  // duplicate in a unique index
    case 335544345:  // lock conflict
    case 335544336:  // deadlock
    case 335544878:  // concurrent transaction
        return true;
    default:
        return false;
    }
}

// The message of a failure, before `e`'s own; a connection that ended goes up as
// it is (every window ends the program on it). Called from inside a catch.
[[noreturn]] void Relanca(const std::string& contexto, const std::exception& e) {
    // The bare throw passes on the exception being handled with its own type, so callers can still
    // recognise the lost connection. It is valid only while a catch is running; outside one it
    // would end the program.
    if (const auto* d = dynamic_cast<const db::DbError*>(&e); d && d->ConnectionLost()) throw;
    throw ErroMesas(contexto + e.what());
}

// Binds an absent value as null and not as 0, so that an account without a customer simply finds
// no row in the LEFT JOINs to CLIENTE.
Value Opcional(std::optional<int> v) { return v ? Value(*v) : Value::Null(); }
std::string Texto(const Query& q, const char* campo) { return util::Trim(q.FieldByName(campo).AsString()); }

// The destination keeps the earlier of the two opening dates.
void DataMaisAntiga(Transaction& tr, int origem, int destino) {
    // The condition is part of the UPDATE, so nothing changes when the origin opened on the same
    // day or later, or when either date is null. Only the date moves; HORA_ABERTURA of the
    // destination stays. It runs in the caller's transaction and so stands or falls with the
    // transfer.
    Executa(tr,
            "UPDATE CONTA_CLIENTE D SET D.DATA_ABERTURA = (SELECT O.DATA_ABERTURA FROM CONTA_CLIENTE O WHERE O.CODIGO = :O) "
            "WHERE D.CODIGO = :D AND (SELECT O.DATA_ABERTURA FROM CONTA_CLIENTE O WHERE O.CODIGO = :O) < D.DATA_ABERTURA",
            {{"O", origem}, {"D", destino}});
}

}  // namespace

// An item that came from another table says so in its text. contaOrigem is 0 for an item entered
// on the account itself, because Itens reads a null as 0; TransfereItens and MoveConta are what
// fill it.
std::string ItemConta::Descricao(Modo m) const {
    if (contaOrigem > 0) return descCupom + " " + "TRANSF. DA " + Palavra(m) + " " + mesaOrigem;
    return descCupom;
}

Currency ItemConta::Total() const { return (quant * valor).RoundTo(4); }

// Without a PARAMETROS row for the company the defaults of Parametros are returned and no error is
// raised. Flags count as set only on "S", and null numbers become 0. The service product and the
// commission rate remain text here; GeraComissao parses them and reports a bad setting there.
Parametros TServicoMesas::LeParametros() {
    Parametros p;
    auto r = db::QueryRow(db_,
                          "SELECT REST_TIPO, REST_LIMITECONSUMO, DELIVERY, DELIVERY_TAXA_ENTREGA, REST_USA_COMISSAO, "
                          "REST_SERVICO, REST_COMISSAO, CLIENTE_PADRAO_VENDA, PRECO_PESO_BALANCA, TAMANHO_CODIGO_BALANCA, "
                          "PDV_AGRUPAR_ITENS, REST_HORA_ENTRA, REST_HORA_SAI FROM PARAMETROS WHERE COD_EMP = :EMP",
                          {{"EMP", ctx_.CodEmp}});
    if (!r) return p;
    p.restTipo = util::Trim((*r)["REST_TIPO"].AsString());
    p.modo = ModoDe(p.restTipo);
    p.limiteConsumo = util::Trim((*r)["REST_LIMITECONSUMO"].AsString()) == "S";
    p.delivery = util::Trim((*r)["DELIVERY"].AsString()) == "S";
    p.taxaEntrega = (*r)["DELIVERY_TAXA_ENTREGA"].IsNull() ? Currency() : (*r)["DELIVERY_TAXA_ENTREGA"].AsCurrency();
    p.usaComissao = util::Trim((*r)["REST_USA_COMISSAO"].AsString()) == "S";
    p.servico = util::Trim((*r)["REST_SERVICO"].AsString());
    p.comissao = (*r)["REST_COMISSAO"].IsNull() ? "" : (*r)["REST_COMISSAO"].AsString();
    p.clientePadrao = (*r)["CLIENTE_PADRAO_VENDA"].IsNull() ? 0 : (*r)["CLIENTE_PADRAO_VENDA"].AsInteger();
    p.precoPesoBalanca = (*r)["PRECO_PESO_BALANCA"].IsNull() ? 0 : (*r)["PRECO_PESO_BALANCA"].AsInteger();
    p.tamanhoCodigoBalanca = (*r)["TAMANHO_CODIGO_BALANCA"].IsNull() ? 0 : (*r)["TAMANHO_CODIGO_BALANCA"].AsInteger();
    p.agrupar = util::Trim((*r)["PDV_AGRUPAR_ITENS"].AsString()) == "S";
    // "nn" is the minutes in this format, as "mm" means the month. A null hour falls back to the
    // same 14:00 and 12:00 that the room closing uses.
    auto hora = [](const Value& v, const char* padrao) {
        return v.IsNull() ? std::string(padrao) : sys::FormatDateTime("hh:nn", v.AsDateTime());
    };
    p.horaEntra = hora((*r)["REST_HORA_ENTRA"], "14:00");
    p.horaSai = hora((*r)["REST_HORA_SAI"], "12:00");
    return p;
}

bool TServicoMesas::OperadorCaixa() {
    return util::Trim(db::QueryString(db_, "SELECT OPERADOR_CAIXA FROM USUARIO WHERE COD_USU = :USU",
                                      {{"USU", ctx_.CodUsu}})) == "S";
}

// Returns nothing both for a text that DescricaoMesa does not accept and for a table that does not
// exist. The second MESAS_ADICIONAIS in the query is the table this one is joined to, found by its
// description.
std::optional<Mesa> TServicoMesas::BuscaMesa(const std::string& numero) {
    const auto desc = DescricaoMesa(numero);
    if (!desc) return std::nullopt;
    auto r = db::QueryRow(db_,
                          "SELECT M.COD, M.DESCRICAO, M.DELIVERY, M.JUNTA, M.BLOQUEADO, M.COD_PRO, J.COD AS COD_JUNTA "
                          "FROM MESAS_ADICIONAIS M LEFT JOIN MESAS_ADICIONAIS J ON J.COD_EMP = M.COD_EMP "
                          "AND J.DESCRICAO = M.JUNTA WHERE M.DESCRICAO = :DESC AND M.COD_EMP = :EMP",
                          {{"DESC", *desc}, {"EMP", ctx_.CodEmp}});
    if (!r) return std::nullopt;
    Mesa m;
    m.cod = (*r)["COD"].AsInteger();
    m.descricao = util::Trim((*r)["DESCRICAO"].AsString());
    m.delivery = util::Trim((*r)["DELIVERY"].AsString()) == "S";
    m.junta = util::Trim((*r)["JUNTA"].AsString());
    m.bloqueada = util::Trim((*r)["BLOQUEADO"].AsString()) == "S";
    m.codPro = (*r)["COD_PRO"].IsNull() ? 0 : (*r)["COD_PRO"].AsInteger();
    // codServida is the table whose account is used. A joined table answers with the code of its
    // target; a table that is not joined, or whose target is gone, answers with its own. The step
    // is taken once: a JUNTA of the target is not followed.
    m.codServida = (*r)["COD_JUNTA"].IsNull() ? m.cod : (*r)["COD_JUNTA"].AsInteger();
    return m;
}

// Finds the account that is in use on the table: open (0) or paid and still holding the room (4).
// With entrega it also accepts one that is out for delivery (5). The highest CODIGO wins if there
// are several. The table code should be codServida, or a joined table would look empty.
std::optional<Conta> TServicoMesas::ContaAtual(int codMesa, bool entrega) {
    auto r = db::QueryRow(db_,
                          std::string("SELECT FIRST 1 CODIGO, CONTA, STATUS, COD_CLI, COO, COD_CAI, CER, LIMITE_CONSUMO, "
                                      "DESCONTO, DATA_ABERTURA, HORA_ABERTURA, DT_PREV_SAIDA, DELIVERY FROM CONTA_CLIENTE "
                                      "WHERE CONTA = :CONTA AND COD_EMP = :EMP AND STATUS IN (0, 4") +
                              (entrega ? ", 5" : "") + ") ORDER BY CODIGO DESC",
                          {{"CONTA", codMesa}, {"EMP", ctx_.CodEmp}});
    if (!r) return std::nullopt;
    // These readers turn null columns into 0, so in the result 0 stands for no customer, no limit
    // or no date.
    auto inteiro = [&](const char* c) { return (*r)[c].IsNull() ? 0 : (*r)[c].AsInteger(); };
    auto dinheiro = [&](const char* c) { return (*r)[c].IsNull() ? Currency() : (*r)[c].AsCurrency(); };
    auto data = [&](const char* c) { return (*r)[c].IsNull() ? TDateTime(0) : (*r)[c].AsDateTime(); };
    Conta c;
    c.codigo = inteiro("CODIGO");
    c.conta = inteiro("CONTA");
    c.status = inteiro("STATUS");
    c.codCli = inteiro("COD_CLI");
    c.coo = inteiro("COO");
    c.codCai = inteiro("COD_CAI");
    c.cer = inteiro("CER");
    c.limite = dinheiro("LIMITE_CONSUMO");
    c.desconto = dinheiro("DESCONTO");
    c.dataAbertura = data("DATA_ABERTURA");
    c.horaAbertura = data("HORA_ABERTURA");
    c.dtPrevSaida = data("DT_PREV_SAIDA");
    c.delivery = util::Trim((*r)["DELIVERY"].AsString()) == "S";
    return c;
}

// Answers with a status even when the table has no account: the default 1 means free. A room
// waiting to be cleaned reports 4 whatever its accounts say, so that test comes first. A table
// whose latest account was cancelled reports 2, which ExcluiMesas treats as free too.
int TServicoMesas::EstadoDaMesa(int codMesa, Modo m) {
    if (m == Modo::Hotel && QuartoEmLimpeza(codMesa)) return 4;
    return static_cast<int>(db::QueryInt(db_,
                                         "SELECT FIRST 1 STATUS FROM CONTA_CLIENTE WHERE CONTA = :CONTA AND COD_EMP = :EMP "
                                         "AND STATUS <> 1 ORDER BY CODIGO DESC",
                                         {{"CONTA", codMesa}, {"EMP", ctx_.CodEmp}}, 1));
}

bool TServicoMesas::QuartoEmLimpeza(int codMesa) {
    return db::QueryExists(db_, "SELECT FIRST 1 1 FROM QUARTO_LIMPEZA WHERE CONTA = :CONTA", {{"CONTA", codMesa}});
}

// The stored procedure creates the account and hands back its code. A missing customer, expected
// exit or delivery mark is passed as null. The advance goes in under the same transaction, so an
// account is not left without the reservation's money if the second statement fails.
int TServicoMesas::AbreConta(int codMesa, std::optional<int> codCli, Currency limite, std::optional<TDateTime> dtPrevSaida,
                             const std::string& delivery, Currency adiantamentoReserva) {
    Transaction tr(db_);
    TransactionScope s(tr);
    auto r = db::QueryRow(tr,
                          "SELECT CODIGO FROM SP_INSERT_CONTA_CLIENTE(:DATA, :HORA, :CONTA, :CODCAI, :CODEMP, :COD_CLI, "
                          ":LIMITE, :DT_PREV_SAIDA, :DELIVERY)",
                          {{"DATA", Value::Date(sys::Date())},
                           {"HORA", Value::Time(sys::Time())},
                           {"CONTA", codMesa},
                           {"CODCAI", ctx_.CodCaixa},
                           {"CODEMP", ctx_.CodEmp},
                           {"COD_CLI", Opcional(codCli)},
                           {"LIMITE", limite},
                           {"DT_PREV_SAIDA", dtPrevSaida ? Value::Date(*dtPrevSaida) : Value::Null()},
                           {"DELIVERY", delivery.empty() ? Value::Null() : Value(delivery)}});
    // Without a returned row there is no code to attach anything to, and the throw comes before
    // Commit.
    if (!r) throw ErroMesas("SP_INSERT_CONTA_CLIENTE não devolveu a conta");
    const int codigo = (*r)["CODIGO"].AsInteger();
    if (adiantamentoReserva > Currency()) {
        // MAX over no rows still yields one row, so the SELECT inserts exactly one advance: number
        // 1 on a new account, number 3 where 1 and 2 exist.
        Executa(tr,
                "INSERT INTO ADIANTAMENTO_CONTA_CLIENTE (CODIGO, ORDEM, VALOR, DESCRICAO, FORMASPAGTO, DATA) "
                "SELECT :COD, COALESCE(MAX(ORDEM), 0) + 1, :VALOR, 'ADIANTAMENTO RESERVA', 'DINHEIRO', CURRENT_DATE "
                "FROM ADIANTAMENTO_CONTA_CLIENTE WHERE CODIGO = :COD",
                {{"COD", codigo}, {"VALOR", adiantamentoReserva}});
    }
    s.Commit();
    return codigo;
}

// Closes the account without a sale and whatever its status was; the caller decides whether that
// is allowed. A hotel account in STATUS 4 leaves that state this way.
void TServicoMesas::LiberaConta(int codigo) {
    Transaction tr(db_);
    TransactionScope s(tr);
    Executa(tr,
            "UPDATE CONTA_CLIENTE SET STATUS = 1, DATA_FECHAMENTO = CURRENT_DATE, HORA_FECHAMENTO = CURRENT_TIME "
            "WHERE CODIGO = :COD AND COD_EMP = :EMP",
            {{"COD", codigo}, {"EMP", ctx_.CodEmp}});
    s.Commit();
}

// Removes the room's cleaning mark. From then on QuartoEmLimpeza is false and EstadoDaMesa goes
// back to reading the accounts.
void TServicoMesas::LiberaQuarto(int codMesa) {
    Transaction tr(db_);
    TransactionScope s(tr);
    Executa(tr, "DELETE FROM QUARTO_LIMPEZA WHERE CONTA = :CONTA", {{"CONTA", codMesa}});
    s.Commit();
}

// Replaces customer and limit together; passing no customer clears the one that was stored.
void TServicoMesas::AlteraCliente(int codigo, std::optional<int> codCli, Currency limite) {
    Transaction tr(db_);
    TransactionScope s(tr);
    Executa(tr, "UPDATE CONTA_CLIENTE SET COD_CLI = :CLI, LIMITE_CONSUMO = :LIM WHERE CODIGO = :COD AND COD_EMP = :EMP",
            {{"CLI", Opcional(codCli)}, {"LIM", limite}, {"COD", codigo}, {"EMP", ctx_.CodEmp}});
    s.Commit();
}

// Returns the cancelled items as well, marked by cancelado, because the prints show them; code
// that adds up amounts has to skip them itself. The LEFT JOINs keep an item on the list even if
// its product, seller or origin table is no longer there.
std::vector<ItemConta> TServicoMesas::Itens(int conta) {
    std::vector<ItemConta> r;
    Transaction tr(db_, db::Isolation::ReadOnlyCommitted);
    TransactionScope s(tr);
    Linhas(tr,
           "SELECT I.ORDEM, I.COD_PRO, I.COD_VEND, I.QUANT, I.VALOR, I.CANCELADO, I.OBSERVACAO, I.PEDIDO_NUMERO, "
           "I.PEDIDO_DATA_HORA, I.PEDIDO_FECHADO, I.CONTA_ORIGEM, I.INSERT_DH, I.INSERT_PC, I.INSERT_USER, I.CANCEL_DH, "
           "I.CANCEL_PC, I.CANCEL_USER, P.NOME_PRO, P.DESC_CUPOM, P.OBS, P.ICMS_CF_EST, "
           "P.CODIGO_BARRA_PRO, COALESCE(P.NAOENVIARPDV, '0') AS NAOENVIARPDV, V.NOME_VEND, U.DESCRICAO AS UNIDADE, "
           "MO.DESCRICAO AS MESA_ORIGEM FROM ITENS_CONTA_CLIENTE I LEFT JOIN PRODUTO P ON P.COD_PRO = I.COD_PRO "
           "LEFT JOIN VENDEDOR V ON V.COD_VEND = I.COD_VEND "
           "LEFT JOIN UNIDADE_MEDIDA U ON U.CODIGO = P.CODIGO_UNIDADE_SAIDA "
           "LEFT JOIN MESAS_ADICIONAIS MO ON MO.COD = I.CONTA_ORIGEM AND MO.COD_EMP = I.COD_EMP "
           "WHERE I.CODIGO = :COD ORDER BY I.ORDEM",
           {{"COD", conta}}, [&](Query& q) {
               ItemConta i;
               // A null number reads as 0. For pedidoNumero this means an item without a kitchen
               // order, for contaOrigem one that was not transferred.
               auto inteiro = [&](const char* c) { return q.FieldByName(c).IsNull() ? 0 : q.FieldByName(c).AsInteger(); };
               i.ordem = inteiro("ORDEM");
               i.codPro = inteiro("COD_PRO");
               i.codVend = inteiro("COD_VEND");
               i.quant = q.FieldByName("QUANT").AsCurrency();
               i.valor = q.FieldByName("VALOR").AsCurrency();
               i.cancelado = inteiro("CANCELADO") == 1;
               i.observacao = q.FieldByName("OBSERVACAO").AsString();
               i.pedidoNumero = inteiro("PEDIDO_NUMERO");
               i.pedidoDataHora = q.FieldByName("PEDIDO_DATA_HORA").IsNull() ? 0 : q.FieldByName("PEDIDO_DATA_HORA").AsDateTime();
               i.pedidoFechado = inteiro("PEDIDO_FECHADO");
               i.contaOrigem = inteiro("CONTA_ORIGEM");
               i.nomePro = Texto(q, "NOME_PRO");
               i.descCupom = Texto(q, "DESC_CUPOM");
               // Products without a receipt text are shown by their full name, so later prints and
               // lists need no fallback of their own.
               if (i.descCupom.empty()) i.descCupom = i.nomePro;
               i.obsProduto = q.FieldByName("OBS").AsString();
               i.codIcms = inteiro("ICMS_CF_EST");
               i.codigoBarras = Texto(q, "CODIGO_BARRA_PRO");
               i.nomeVend = Texto(q, "NOME_VEND");
               i.unidade = Texto(q, "UNIDADE");
               i.mesaOrigem = Texto(q, "MESA_ORIGEM");
               // The column says "do not send", the field says "send", hence the test against '0'.
               // The query turns a null flag into '0', so unmarked products are sent.
               i.enviaPdv = Texto(q, "NAOENVIARPDV") == "0";
               auto momento = [&](const char* c) { return q.FieldByName(c).IsNull() ? 0 : q.FieldByName(c).AsDateTime(); };
               i.insertDh = momento("INSERT_DH");
               i.cancelDh = momento("CANCEL_DH");
               i.insertPc = Texto(q, "INSERT_PC");
               i.insertUser = Texto(q, "INSERT_USER");
               i.cancelPc = Texto(q, "CANCEL_PC");
               i.cancelUser = Texto(q, "CANCEL_USER");
               r.push_back(std::move(i));
           });
    s.Commit();
    return r;
}

// Lists the advances in the order they were entered. It takes no company, because the account code
// alone identifies them.
std::vector<Adiantamento> TServicoMesas::Adiantamentos(int conta) {
    std::vector<Adiantamento> r;
    Transaction tr(db_, db::Isolation::ReadOnlyCommitted);
    TransactionScope s(tr);
    Linhas(tr, "SELECT DESCRICAO, VALOR, ORDEM, FORMASPAGTO FROM ADIANTAMENTO_CONTA_CLIENTE WHERE CODIGO = :COD ORDER BY ORDEM",
           {{"COD", conta}}, [&](Query& q) {
               r.push_back({Texto(q, "DESCRICAO"),
                            q.FieldByName("VALOR").IsNull() ? Currency() : q.FieldByName("VALOR").AsCurrency(),
                            q.FieldByName("ORDEM").AsInteger(), Texto(q, "FORMASPAGTO")});
           });
    s.Commit();
    return r;
}

// Sums what Adiantamentos returns, so a list and its total follow the same rule; an account
// without advances gives 0.
Currency TServicoMesas::TotalAdiantamentos(int conta) {
    Currency t;
    for (const auto& a : Adiantamentos(conta)) t += a.valor;
    return t;
}

// Two stations can read the same MAX(ORDEM) and try to insert the same number. The one that loses
// starts over with a new transaction, which reads the number again.
void TServicoMesas::InsereAdiantamento(int conta, const std::string& descricao, const std::string& forma, Currency valor) {
    for (int tentativa = 0;; ++tentativa) {
        try {
            Transaction tr(db_);
            TransactionScope s(tr);
            Executa(tr,
                    "INSERT INTO ADIANTAMENTO_CONTA_CLIENTE (CODIGO, ORDEM, VALOR, DESCRICAO, FORMASPAGTO, DATA) "
                    "SELECT :COD, COALESCE(MAX(ORDEM), 0) + 1, :VALOR, UPPER(:DESC), :FORMA, CURRENT_DATE "
                    "FROM ADIANTAMENTO_CONTA_CLIENTE WHERE CODIGO = :COD",
                    {{"COD", conta}, {"VALOR", valor}, {"DESC", descricao.substr(0, 50)}, {"FORMA", forma}});
            s.Commit();
            return;
        } catch (const db::DbError& e) {
            // tentativa starts at 0, so a colliding insert is tried 21 times before the error goes
            // to the caller. An error that is not a collision leaves on the first attempt.
            if (!Repetivel(e) || tentativa >= 20) throw;
        }
    }
}

// The remaining advances keep their numbers. With 1, 2 and 3 stored, deleting 2 makes the next one
// 4, while deleting 3 makes the next one 3 again. A number that does not exist deletes nothing and
// raises no error.
void TServicoMesas::ExcluiAdiantamento(int conta, int ordem) {
    Transaction tr(db_);
    TransactionScope s(tr);
    Executa(tr, "DELETE FROM ADIANTAMENTO_CONTA_CLIENTE WHERE CODIGO = :COD AND ORDEM = :ORDEM", {{"COD", conta}, {"ORDEM", ordem}});
    s.Commit();
}

std::vector<std::pair<std::string, Currency>> TServicoMesas::Moedas() {
    std::vector<std::pair<std::string, Currency>> r;
    Transaction tr(db_, db::Isolation::ReadOnlyCommitted);
    TransactionScope s(tr);
    Linhas(tr, "SELECT DESCRICAO, COTACAO FROM MOEDAS", {}, [&](Query& q) {
        // The columns are read by name and by position: Fields(1) is COTACAO, so the SELECT list
        // must keep its order. A null rate reads as 0.
        r.push_back({Texto(q, "DESCRICAO"), q.Fields(1).IsNull() ? Currency() : q.Fields(1).AsCurrency()});
    });
    s.Commit();
    return r;
}

// Stores the total exactly as the caller worked it out. TransfereItens and BaixaItensEscolhidos
// write the same column later from the stored items.
void TServicoMesas::GravaTotal(int conta, Currency total) {
    Transaction tr(db_);
    TransactionScope s(tr);
    Executa(tr, "UPDATE CONTA_CLIENTE SET TOTAL = :TOTAL WHERE CODIGO = :COD", {{"TOTAL", total}, {"COD", conta}});
    s.Commit();
}

// A typed number may be a product code or a barcode, and barraPrimeiro says which reading is tried
// first. The other is the fallback when the first finds nothing. Inactive products are not found
// by either.
std::optional<Produto> TServicoMesas::BuscaProduto(const std::string& codigo, bool barraPrimeiro) {
    const std::string c = util::Trim(codigo);
    if (c.empty()) return std::nullopt;
    const std::string colunas =
        "SELECT COD_PRO, NOME_PRO, DESC_CUPOM, OBS, CODIGO_BARRA_PRO, VALOR_PRO, PROMOCAO_PRO, ATIVO_PRO, "
        "PRODUTO_PESADO_PRO, NAO_PERMITE_FRAC FROM PRODUTO ";
    std::optional<db::Row> r;
    // Nine digits are the most that surely fit an int, so std::stoi below cannot overflow:
    // 999999999 fits, while a 13-digit barcode is looked up as a barcode only. The text is not
    // empty at this point, so all_of has at least one character to test.
    const bool numero = std::all_of(c.begin(), c.end(), [](char x) { return x >= '0' && x <= '9'; }) && c.size() <= 9;
    auto porBarra = [&] { return db::QueryRow(db_, colunas + "WHERE CODIGO_BARRA_PRO = :BARRA AND ATIVO_PRO = 'S'", {{"BARRA", c}}); };
    if (barraPrimeiro) r = porBarra();
    if (!r && numero) r = db::QueryRow(db_, colunas + "WHERE COD_PRO = :COD AND ATIVO_PRO = 'S'", {{"COD", std::stoi(c)}});
    if (!r && !barraPrimeiro) r = porBarra();
    if (!r) return std::nullopt;
    Produto p;
    p.cod = (*r)["COD_PRO"].AsInteger();
    p.nome = util::Trim((*r)["NOME_PRO"].AsString());
    p.descCupom = util::Trim((*r)["DESC_CUPOM"].AsString());
    p.obs = (*r)["OBS"].AsString();
    p.codigoBarras = util::Trim((*r)["CODIGO_BARRA_PRO"].AsString());
    const Currency valor = (*r)["VALOR_PRO"].IsNull() ? Currency() : (*r)["VALOR_PRO"].AsCurrency();
    const Currency promo = (*r)["PROMOCAO_PRO"].IsNull() ? Currency() : (*r)["PROMOCAO_PRO"].AsCurrency();
    // The promotion counts only when it is above zero and below the normal price. With a price of
    // 10.00, a promotion of 8.00 gives 8.00, while 0 or 12.00 leaves 10.00.
    p.valor = promo > Currency() && promo < valor ? promo : valor;
    p.pesado = util::Trim((*r)["PRODUTO_PESADO_PRO"].AsString()) == "P";
    p.naoFraciona = !(*r)["NAO_PERMITE_FRAC"].IsNull() && (*r)["NAO_PERMITE_FRAC"].AsInteger() == 1;
    return p;
}

// ativo is written only when the seller exists; otherwise the caller's variable keeps its value.
// Test the returned name first. An inactive seller still returns a name.
std::optional<std::string> TServicoMesas::NomeVendedor(int codVend, bool& ativo) {
    auto r = db::QueryRow(db_, "SELECT NOME_VEND, ATIVO_VEND FROM VENDEDOR WHERE COD_VEND = :COD", {{"COD", codVend}});
    if (!r) return std::nullopt;
    ativo = util::Trim((*r)["ATIVO_VEND"].AsString()) == "S";
    return util::Trim((*r)["NOME_VEND"].AsString());
}

// The number is taken and committed on its own, before any item uses it. No lock is then held
// while items are entered, but a number can go unused if the entry fails afterwards. Collisions on
// the day's counter are retried as in InsereAdiantamento.
int TServicoMesas::ProximoPedido() {
    for (int tentativa = 0;; ++tentativa) {
        try {
            Transaction tr(db_);
            TransactionScope s(tr);
            auto r = db::QueryRow(tr, "SELECT NUMERO FROM SP_PROXIMO_PEDIDO(:DATA)", {{"DATA", Value::Date(sys::Date())}});
            s.Commit();
            return r ? (*r)["NUMERO"].AsInteger() : 1;
        } catch (const db::DbError& e) {
            if (!Repetivel(e) || tentativa >= 20) throw;
        }
    }
}

// Inserts when c.cod is 0 and updates otherwise, and returns the customer's code in both cases.
// The whole attempt, with the city lookup and the new code, sits inside the loop, so a retry
// starts from fresh data.
int TServicoMesas::GravaClienteRapido(const ClienteRapido& c) {
    std::string semMascara;
    for (char x : c.cnpj)
        if (x != '.' && x != '-' && x != ',' && x != '/' && x != ':' && x != ' ') semMascara += x;
    // Counts the characters left without the mask: a CPF has 11 and gives "F", a CNPJ has 14 and
    // gives "J". An empty document counts as "F". The stripped copy serves this test alone; the
    // document is stored as it was typed.
    const std::string fj = semMascara.size() > 13 ? "J" : "F";
    for (int tentativa = 0;; ++tentativa) {
        try {
            Transaction tr(db_);
            TransactionScope s(tr);
            std::string cidade, uf;
            // City and state come from the municipality's code and not from the typed address.
            // Without a code, or with one that is not in MUNICIPIOS, both are saved empty.
            if (c.ibge > 0)
                if (auto m = db::QueryRow(tr, "SELECT DESCRICAO, UF FROM MUNICIPIOS WHERE CODIGO_MUNICIPIO = :COD", {{"COD", c.ibge}})) {
                    cidade = util::Trim((*m)["DESCRICAO"].AsString());
                    uf = util::Trim((*m)["UF"].AsString());
                }
            // Both statements below use these binds, and the code is added at the end because an
            // insert finds it out first. A parameter added to one statement must have its bind
            // here.
            Binds b{{"NOME", c.nome},
                    {"CNPJ", c.cnpj},
                    {"DOC", c.doc},
                    {"NASC", c.nascimento ? Value::Date(*c.nascimento) : Value::Null()},
                    {"END", c.endereco},
                    {"NUM", c.numero},
                    {"BAI", c.bairro},
                    {"IBGE", c.ibge > 0 ? Value(c.ibge) : Value::Null()},
                    {"TEL", c.telefone},
                    {"CEP", c.cep},
                    {"CEL", c.celular},
                    {"CID", cidade},
                    {"UF", uf},
                    {"FJ", fj}};
            int cod = c.cod;
            if (cod == 0) {
                // The new code is read in the transaction that inserts it. If another station
                // commits the same code first, the insert fails on the key and the loop reads the
                // next one.
                cod = static_cast<int>(db::QueryInt(tr, "SELECT COALESCE(MAX(COD_CLI), 0) + 1 FROM CLIENTE", {}, 1));
                b.push_back({"COD", cod});
                Executa(tr,
                        "INSERT INTO CLIENTE (COD_CLI, NOME_CLI, CNPJ_CLI, DOC_CLI, NASCIMENTO_CLI, ENDRES_CLI, NUMRES_CLI, BAIRES_CLI, "
                        "CODIGO_IBGE, TELRES_CLI, CEPRES_CLI, CELULAR_CLI, CIDRES_CLI, ESTRES_CLI, NOME_FANTASIA, FJ_CLI, COD_PAIS, "
                        "PAIS, COD_CLA, ATIVO_CLI, COD_CON, DATACADASTRO_CLI, IMP_SALDO_PENDENTE_CLI, TIPO_CREDITO_CLI, "
                        "CONTROLAR_LIMITE, BLOQUEADO_CLI) VALUES (:COD, :NOME, :CNPJ, :DOC, :NASC, :END, :NUM, :BAI, :IBGE, :TEL, :CEP, "
                        ":CEL, :CID, :UF, :NOME, :FJ, 1058, 'BRASIL', 1, 'S', 1, CURRENT_TIMESTAMP, 'S', 'PR', 'S', 'N')",
                        b);
            } else {
                // Only what the register edits; block, credit and registration date are the customer's.
                b.push_back({"COD", cod});
                if (Executa(tr,
                            "UPDATE CLIENTE SET NOME_CLI = :NOME, CNPJ_CLI = :CNPJ, DOC_CLI = :DOC, NASCIMENTO_CLI = :NASC, "
                            "ENDRES_CLI = :END, NUMRES_CLI = :NUM, BAIRES_CLI = :BAI, CODIGO_IBGE = :IBGE, TELRES_CLI = :TEL, "
                            "CEPRES_CLI = :CEP, CELULAR_CLI = :CEL, CIDRES_CLI = :CID, ESTRES_CLI = :UF, NOME_FANTASIA = :NOME, "
                            "FJ_CLI = :FJ WHERE COD_CLI = :COD",
                            b) != 1)
                    throw ErroMesas("Erro ao atualizar cliente\rCliente " + std::to_string(cod) + " inexistente");
            }
            s.Commit();
            return cod;
        } catch (const db::DbError& e) {
            // Only an insert is repeated, because a new code can cure its collision. An update
            // that meets a lock is reported to the user at once.
            if (c.cod == 0 && Repetivel(e) && tentativa < 20) continue;
            Relanca(std::string(c.cod == 0 ? "Erro ao inserir cliente" : "Erro ao atualizar cliente") + "\r", e);
        }
    }
}

// Like ProximoPedido, but the counter runs per company as well as per day. The number is committed
// before it is returned, so two stations are not waiting on each other while a ticket is in use.
int TServicoMesas::ProximaComanda() {
    for (int tentativa = 0;; ++tentativa) {
        try {
            Transaction tr(db_);
            TransactionScope s(tr);
            auto r = db::QueryRow(tr, "SELECT NUMERO FROM SP_PROXIMA_COMANDA(:DATA, :EMP)",
                                  {{"DATA", Value::Date(sys::Date())}, {"EMP", ctx_.CodEmp}});
            s.Commit();
            return r ? (*r)["NUMERO"].AsInteger() : 1;
        } catch (const db::DbError& e) {
            if (!Repetivel(e) || tentativa >= 20) throw;
        }
    }
}

// Saves the item and, with cozinha, also its kitchen line, in two separate transactions. The item
// is committed first, so an error from the kitchen part reaches the caller with the item already
// on the account. The returned number is the item's ORDEM, which CancelaItem and TransfereItens
// expect.
int TServicoMesas::LancaItem(int conta, const NovoItem& item, Pedido& pedido, bool cozinha) {
    // pedido is shared by the items of one order: the first kitchen item takes a number and the
    // moment, and later calls with the same object reuse them. The caller starts a new order by
    // passing one whose number is 0.
    if (cozinha && pedido.numero == 0) {
        pedido.numero = ProximoPedido();
        pedido.dataHora = sys::Now();
    }
    int ordem = 0;
    for (int tentativa = 0;; ++tentativa) {
        try {
            Transaction tr(db_);
            TransactionScope s(tr);
            // The next number is read again on each attempt, which is what makes the retry useful.
            // Cancelled items keep their rows and therefore their numbers: after items 1 to 4,
            // with 4 cancelled, the next one is 5.
            ordem = static_cast<int>(db::QueryInt(tr, "SELECT COALESCE(MAX(ORDEM), 0) + 1 FROM ITENS_CONTA_CLIENTE WHERE CODIGO = :COD",
                                                  {{"COD", conta}}, 1));
            // An item outside a kitchen order gets null for order number and moment.
            // PEDIDO_FECHADO starts at 0 and is set to 1 by FechaPedido.
            Executa(tr,
                    "INSERT INTO ITENS_CONTA_CLIENTE (CODIGO, ORDEM, COD_PRO, COD_VEND, QUANT, VALOR, COD_EMP, CANCELADO, "
                    "PEDIDO_NUMERO, PEDIDO_DATA_HORA, OBSERVACAO, PEDIDO_FECHADO) VALUES (:COD, :ORDEM, :PRO, :VEND, :QUANT, "
                    ":VALOR, :EMP, 0, :PEDIDO, :DH, :OBS, 0)",
                    {{"COD", conta},
                     {"ORDEM", ordem},
                     {"PRO", item.codPro},
                     {"VEND", item.codVend},
                     {"QUANT", item.quant},
                     {"VALOR", item.valor},
                     {"EMP", ctx_.CodEmp},
                     {"PEDIDO", pedido.numero > 0 ? Value(pedido.numero) : Value::Null()},
                     {"DH", pedido.numero > 0 ? Value::DateTime(pedido.dataHora) : Value::Null()},
                     {"OBS", item.observacao}});
            s.Commit();
            break;
        } catch (const db::DbError& e) {
            if (!Repetivel(e) || tentativa >= 20) throw ErroMesas(std::string("Erro ao Gravar o Item"));
        }
    }
    // ordem still holds the number of the committed insert, and the kitchen line below must carry
    // the same one, because account and ORDEM are the link between the two tables.
    if (!cozinha) return ordem;
    try {
        Transaction tr(db_);
        TransactionScope s(tr);
        // A product that is assigned to no print place gets no kitchen line, since no ticket would
        // ever take it. That is not an error: the transaction just commits without an insert.
        if (db::QueryExists(tr, "SELECT FIRST 1 1 FROM PRODUTO_REST_IMP WHERE COD_EMP = :EMP AND COD_PRO = :PRO",
                            {{"EMP", ctx_.CodEmp}, {"PRO", item.codPro}})) {
            // The line starts unprinted and with PEDIDO_FECHADO 0. ImprimePedidosCopa takes lines
            // whose PEDIDO_FECHADO is 1, so an order that is still being entered is not printed
            // halfway.
            Executa(tr,
                    "INSERT INTO COZINHA (COD_EMP, CODIGO, ORDEM, COD_PRO, COD_VEND, QUANT, CANCELADO, OBSERVACAO, "
                    "HORA_PEDIDO, COZINHA, COPA, PEDIDO_NUMERO, PEDIDO_DATA_HORA, PEDIDO_FECHADO, PEDIDO_MESA, IMPRESSO) "
                    "VALUES (:EMP, :COD, :ORDEM, :PRO, :VEND, :QUANT, 0, :OBS, CURRENT_TIME, 'S', 'S', :PEDIDO, :DH, 0, "
                    ":MESA, 'N')",
                    {{"EMP", ctx_.CodEmp},
                     {"COD", conta},
                     {"ORDEM", ordem},
                     {"PRO", item.codPro},
                     {"VEND", item.codVend},
                     {"QUANT", item.quant},
                     {"OBS", item.observacao},
                     {"PEDIDO", pedido.numero},
                     {"DH", Value::DateTime(pedido.dataHora)},
                     {"MESA", Value::Null()}});
        }
        s.Commit();
    } catch (const std::exception& e) {
        Relanca("Erro ao Gravar o Item na cozinha: ", e);
    }
    return ordem;
}

// Marks the account's items as belonging to a finished order, those of earlier orders included,
// and gives them all the same table text.
void TServicoMesas::FechaPedido(int conta, const std::string& pedidoMesa) {
    std::string mesa = pedidoMesa;
    // PEDIDO_MESA holds 10 characters: a longer answer is cut, not refused.
    if (Largura(mesa) > 10) {
        // Cuts by characters and not by bytes: i walks the bytes while n counts characters. In
        // UTF-8 a byte of the form 10xxxxxx continues the character before it, so the inner loop
        // takes it along. Ten characters with one accented letter are 11 bytes, and all of them
        // are kept.
        std::size_t i = 0, n = 0;
        while (i < mesa.size() && n < 10) {
            ++i;
            while (i < mesa.size() && (static_cast<unsigned char>(mesa[i]) & 0xC0) == 0x80) ++i;
            ++n;
        }
        mesa = mesa.substr(0, i);
    }
    Transaction tr(db_);
    TransactionScope s(tr);
    Executa(tr, "UPDATE ITENS_CONTA_CLIENTE SET PEDIDO_FECHADO = 1, PEDIDO_MESA = :MESA WHERE CODIGO = :COD",
            {{"MESA", mesa}, {"COD", conta}});
    s.Commit();
}

// Prints the account's pending kitchen lines, one ticket per print place, and returns the number
// of tickets. It first asks whether any place works without a monitor, then reads all lines at
// once, then prints and marks place by place. An error at the second place therefore leaves the
// first one printed and marked.
int TServicoMesas::ImprimePedidosCopa(int conta) {
    {
        bool semMonitor = false;
        try {
            semMonitor = db::QueryExists(db_, "SELECT FIRST 1 1 FROM REST_LOCAIS_IMP WHERE COD_EMP = :EMP AND UTILIZA_MONITOR = 'NAO'",
                                         {{"EMP", ctx_.CodEmp}});
        } catch (const std::exception&) {
            throw ErroMesas("Erro ao verificar se utiliza monitor");
        }
        // If the company's places all use a monitor, there is nothing to print, and the larger
        // query and the report template are not needed.
        if (!semMonitor) return 0;
    }
    // One kitchen line at one print place. A product assigned to two places comes out of the query
    // twice, once with each place and its printer.
    struct LinhaTicket {
        int codigo, ordem, codPro, pedido, cancelado;
        Currency quant;
        std::string nomePro, observacao, mesa, nomeVend, nomeCli, restTipo, comandaDesc, local, impressora;
        TDateTime dataHora;
    };
    std::vector<LinhaTicket> linhas;
    try {
        Transaction tr(db_, db::Isolation::ReadOnlyCommitted);
        TransactionScope s(tr);
        Linhas(tr,
               "SELECT Z.CODIGO, Z.ORDEM, Z.COD_PRO, Z.QUANT, Z.OBSERVACAO, Z.PEDIDO_NUMERO, Z.PEDIDO_DATA_HORA, "
               "Z.CANCELADO, Z.PEDIDO_MESA, P.NOME_PRO, V.NOME_VEND, CL.NOME_CLI, PA.REST_TIPO, M.DESCRICAO AS COMANDA_DESC, "
               "L.DESCRICAO AS DESCRICAO_LOCAL, L.IMPRESSORA FROM COZINHA Z "
               "JOIN PRODUTO_REST_IMP R ON R.COD_EMP = Z.COD_EMP AND R.COD_PRO = Z.COD_PRO "
               "JOIN REST_LOCAIS_IMP L ON L.COD = R.COD_LOCAL AND L.COD_EMP = R.COD_EMP "
               "JOIN CONTA_CLIENTE C ON C.CODIGO = Z.CODIGO "
               "LEFT JOIN MESAS_ADICIONAIS M ON M.COD = C.CONTA AND M.COD_EMP = C.COD_EMP "
               "LEFT JOIN PRODUTO P ON P.COD_PRO = Z.COD_PRO LEFT JOIN VENDEDOR V ON V.COD_VEND = Z.COD_VEND "
               "LEFT JOIN CLIENTE CL ON CL.COD_CLI = C.COD_CLI LEFT JOIN PARAMETROS PA ON PA.COD_EMP = Z.COD_EMP "
               "WHERE Z.COD_EMP = :EMP AND Z.CODIGO = :COD AND Z.HORA_ENTREGUE IS NULL AND COALESCE(Z.IMPRESSO, 'N') <> 'S' "
               "AND Z.PEDIDO_FECHADO = 1 AND L.UTILIZA_MONITOR = 'NAO' "
               "ORDER BY L.DESCRICAO, Z.PEDIDO_NUMERO, Z.CANCELADO, Z.ORDEM",
               {{"EMP", ctx_.CodEmp}, {"COD", conta}}, [&](Query& q) {
                   LinhaTicket l;
                   l.codigo = q.FieldByName("CODIGO").AsInteger();
                   l.ordem = q.FieldByName("ORDEM").AsInteger();
                   l.codPro = q.FieldByName("COD_PRO").AsInteger();
                   l.pedido = q.FieldByName("PEDIDO_NUMERO").IsNull() ? 0 : q.FieldByName("PEDIDO_NUMERO").AsInteger();
                   l.cancelado = q.FieldByName("CANCELADO").IsNull() ? 0 : q.FieldByName("CANCELADO").AsInteger();
                   l.quant = q.FieldByName("QUANT").AsCurrency();
                   l.nomePro = Texto(q, "NOME_PRO");
                   l.observacao = q.FieldByName("OBSERVACAO").AsString();
                   l.nomeVend = Texto(q, "NOME_VEND");
                   l.nomeCli = Texto(q, "NOME_CLI");
                   l.restTipo = Texto(q, "REST_TIPO");
                   l.comandaDesc = Texto(q, "COMANDA_DESC");
                   // Chooses the table text. In table mode it is the account's own table; in the
                   // other modes it is what was typed when the order was closed, PEDIDO_MESA. The
                   // next line sends a company without a REST_TIPO to the account's table as well.
                   l.mesa = ModoDe(l.restTipo) == Modo::Mesa && !l.restTipo.empty() ? l.comandaDesc : Texto(q, "PEDIDO_MESA");
                   if (l.restTipo.empty()) l.mesa = l.comandaDesc;
                   l.local = Texto(q, "DESCRICAO_LOCAL");
                   l.impressora = Texto(q, "IMPRESSORA");
                   // An order without a stored moment is printed with the present one, so the
                   // ticket does not show day zero.
                   l.dataHora = q.FieldByName("PEDIDO_DATA_HORA").IsNull() ? sys::Now() : q.FieldByName("PEDIDO_DATA_HORA").AsDateTime();
                   linhas.push_back(std::move(l));
               });
        s.Commit();
    } catch (const std::exception&) {
        throw ErroMesas("Erro ao buscar pedidos para impressão!");
    }
    // Comes before the template check on purpose: with nothing pending, a missing template file is
    // no reason for an error.
    if (linhas.empty()) return 0;
    const std::string modelo = sys::IncludeTrailingPathDelimiter(Pasta) + "Report/VuzuDedovuv.rpt";
    if (!sys::FileExists(modelo)) throw ErroMesas("Arquivo VuzuDedovuv.rpt não encontrado!");
    int impressos = 0;
    std::vector<std::string> locais;
    // Comparing with the last name is enough to drop duplicates because the query sorts by
    // L.DESCRICAO, so the lines of a place follow each other. Without that ORDER BY a place could
    // be listed, and printed, more than once.
    for (const auto& l : linhas)
        if (locais.empty() || locais.back() != l.local) locais.push_back(l.local);
    for (const auto& local : locais) {
        std::vector<const LinhaTicket*> doLocal;
        for (const auto& l : linhas)
            if (l.local == local) doLocal.push_back(&l);
        const std::string impressora = doLocal.front()->impressora;
        if (impressora.empty()) continue;  // no printer: its lines stay unprinted
        auto r = platform::report::loadTemplate(modelo);
        db::MemDataSet ds;
        // The field names are what the report template binds to, so a rename here must be matched
        // in the template. The dataset is built anew for each place and holds just that place's
        // lines.
        for (const char* c : {"CODPEDIDO", "NUMMESA", "DESCRICAO_LOCAL", "REST_TIPO", "COMANDA_DESC", "NOME_CLI", "NOME_VEND",
                              "NOME_PRO", "OBSERVACAO", "MOSTRA_CLIENTE", "IMPRESSORA", "MESA"})
            ds.AddFieldDef(c, db::DataType::String, 3024);
        for (const char* c : {"PEDIDO_NUMERO", "CANCELADO", "COD_PRO", "CODIGO", "ORDEM"}) ds.AddFieldDef(c, db::DataType::Integer);
        ds.AddFieldDef("QUANT", db::DataType::Currency);
        ds.AddFieldDef("PEDIDO_DATA_HORA", db::DataType::DateTime);
        ds.CreateDataSet();
        for (const auto* l : doLocal) {
            ds.Append();
            ds.FieldByName("CODPEDIDO").SetAsString(sys::FormatFloat("0000", l->pedido));
            // A table given as a plain number is shown in the form of DescricaoMesa; any other
            // text is printed as it was typed. The limit of nine digits keeps std::stoi within an
            // int.
            std::string num = l->mesa;
            if (!num.empty() && std::all_of(num.begin(), num.end(), [](char c) { return c >= '0' && c <= '9'; }) && num.size() <= 9)
                num = DescricaoMesa(std::stoi(num));
            ds.FieldByName("NUMMESA").SetAsString(num);
            ds.FieldByName("MESA").SetAsString(l->mesa);
            ds.FieldByName("DESCRICAO_LOCAL").SetAsString(l->local);
            ds.FieldByName("REST_TIPO").SetAsString(l->restTipo);
            ds.FieldByName("COMANDA_DESC").SetAsString(l->comandaDesc);
            ds.FieldByName("NOME_CLI").SetAsString(l->nomeCli);
            ds.FieldByName("NOME_VEND").SetAsString(l->nomeVend);
            ds.FieldByName("NOME_PRO").SetAsString(l->nomePro);
            ds.FieldByName("OBSERVACAO").SetAsString(l->observacao);
            // The customer's line is for the modes other than "MESA". An empty type counts as
            // table mode here, as it does in the choice of the table text.
            ds.FieldByName("MOSTRA_CLIENTE").SetAsString(!l->restTipo.empty() && l->restTipo != "MESA" ? "S" : "N");
            ds.FieldByName("IMPRESSORA").SetAsString(l->impressora);
            ds.FieldByName("PEDIDO_NUMERO").SetAsInteger(l->pedido);
            ds.FieldByName("CANCELADO").SetAsInteger(l->cancelado);
            ds.FieldByName("COD_PRO").SetAsInteger(l->codPro);
            ds.FieldByName("CODIGO").SetAsInteger(l->codigo);
            ds.FieldByName("ORDEM").SetAsInteger(l->ordem);
            ds.FieldByName("QUANT").SetAsCurrency(l->quant);
            ds.FieldByName("PEDIDO_DATA_HORA").SetAsDateTime(l->dataHora);
            ds.Post();
        }
        // The dataset stands on the last posted row after the loop; the report has to start from
        // the first.
        ds.First();
        r.bindDataSet("Impressao", ds);
        const auto pronto = platform::report::prepare(r);
        // Imprime is a callback set by the program. Without one the pass stops here, before
        // anything is marked, so the lines remain pending for the next call.
        if (!Imprime) throw ErroMesas("Nenhuma impressora de pedidos configurada");
        Imprime(impressora, local, pronto);
        ++impressos;
        // The print and its marks go together: a line marked is a line printed.
        try {
            // The marks are committed for each place straight after its ticket, and not once at
            // the end, so a later failure does not make this ticket print again. linhas was read
            // before the first mark, so a line that belongs to two places is still printed at the
            // second.
            Transaction tr(db_);
            TransactionScope s(tr);
            for (const auto* l : doLocal)
                Executa(tr,
                        "UPDATE COZINHA SET IMPRESSO = 'S', HORA_ENTREGUE = CURRENT_TIME WHERE CODIGO = :COD AND ORDEM = :ORDEM "
                        "AND COD_EMP = :EMP",
                        {{"COD", l->codigo}, {"ORDEM", l->ordem}, {"EMP", ctx_.CodEmp}});
            s.Commit();
        } catch (const std::exception& e) {
            // The message says that the paper is out but the mark is missing, because the same
            // lines would be taken again by the next call.
            Relanca("Pedido impresso em " + local + ", mas não marcado como impresso: ", e);
        }
    }
    // Counts tickets and not items: five lines spread over two places with printers give 2.
    return impressos;
}

// The item keeps its row with CANCELADO set, so its number is not reused and prints can still show
// it. The item and its kitchen line change in one transaction.
void TServicoMesas::CancelaItem(int conta, int ordem) {
    try {
        Transaction tr(db_);
        TransactionScope s(tr);
        // Anything but one row means the account has no item with that number. Cancelling an item
        // that is already cancelled finds its row and passes.
        if (Executa(tr, "UPDATE ITENS_CONTA_CLIENTE SET CANCELADO = 1 WHERE CODIGO = :COD AND ORDEM = :ORDEM",
                    {{"COD", conta}, {"ORDEM", ordem}}) != 1)
            throw ErroMesas("item " + std::to_string(ordem) + " não encontrado");
        // Puts the kitchen line back into the state that ImprimePedidosCopa looks for: not
        // printed, not delivered, order closed. The next pass thus prints it again. The row count
        // is not checked, as items without a print place have no kitchen line.
        Executa(tr,
                "UPDATE COZINHA SET IMPRESSO = 'N', HORA_ENTREGUE = NULL, PEDIDO_FECHADO = 1 WHERE COD_EMP = :EMP "
                "AND CODIGO = :COD AND ORDEM = :ORDEM",
                {{"EMP", ctx_.CodEmp}, {"COD", conta}, {"ORDEM", ordem}});
        s.Commit();
    } catch (const std::exception& e) {
        Relanca("Erro ao Cancelar o Item, erro. ", e);
    }
}

// Calculates the service charge and keeps it as an ordinary item of the account, under the product
// set in REST_SERVICO. It returns false only when the company does not use commission and forcar
// is not given.
bool TServicoMesas::GeraComissao(int conta, bool forcar) {
    const Parametros p = LeParametros();
    if (!forcar && !p.usaComissao) return false;
    int servico = 0;
    Currency taxa;
    try {
        // Both settings are free text. An empty or non-numeric one makes the parse throw, and the
        // user gets a message about the configuration before the account is touched.
        servico = std::stoi(p.servico);
        taxa = Currency::FromString(p.comissao);
    } catch (const std::exception&) {
        throw ErroMesas("Existe um erro nas configurações de comissão");
    }
    try {
        Transaction tr(db_);
        TransactionScope s(tr);
        // Flags left null count as "not excluded": COALESCE keeps such items in the base.
        const auto base = db::QueryValue(
            tr,
            "SELECT SUM(I.QUANT * I.VALOR) FROM ITENS_CONTA_CLIENTE I JOIN PRODUTO P ON P.COD_PRO = I.COD_PRO "
            "LEFT JOIN GRUPO_ICMS G ON G.COD_GRP = P.ICMS_CF_EST WHERE I.CODIGO = :COD AND COALESCE(I.CANCELADO, 0) <> 1 "
            "AND I.COD_PRO <> :SERV AND COALESCE(G.ICMS_SERVICO_GRP, 'N') <> 'S' AND COALESCE(P.NAO_COBRAR_GARCON, 0) <> 1",
            {{"COD", conta}, {"SERV", servico}});
        // The base leaves out cancelled items, service groups, products marked as free of the
        // charge, and the charge's own line, so repeating the calculation does not charge on the
        // charge. Items of 2 x 30.00 and 1 x 25.00 at a rate of 10 give 85.00 * 10 / 100 = 8.50.
        // SUM over no items is null and counts as 0.
        const Currency valor = ((base && !base->IsNull() ? base->AsCurrency() : Currency()) * taxa / 100).RoundTo(4);
        // Tries the update first: a second run changes the existing line, and only the first run
        // falls through to the insert. This keeps one charge line per account. Its quantity is 1,
        // so VALOR is the whole charge.
        if (Executa(tr, "UPDATE ITENS_CONTA_CLIENTE SET VALOR = :VALOR WHERE CODIGO = :COD AND COD_PRO = :SERV",
                    {{"VALOR", valor}, {"COD", conta}, {"SERV", servico}}) == 0) {
            Executa(tr,
                    "INSERT INTO ITENS_CONTA_CLIENTE (CODIGO, ORDEM, COD_PRO, COD_VEND, QUANT, VALOR, COD_EMP, CANCELADO, "
                    "PEDIDO_FECHADO) SELECT :COD, COALESCE(MAX(ORDEM), 0) + 1, :SERV, 1, 1, :VALOR, :EMP, 0, 1 "
                    "FROM ITENS_CONTA_CLIENTE WHERE CODIGO = :COD",
                    {{"COD", conta}, {"SERV", servico}, {"VALOR", valor}, {"EMP", ctx_.CodEmp}});
        }
        s.Commit();
    } catch (const ErroMesas&) {
        // Passes on messages that are ready for the user; other errors become the general one
        // below.
        throw;
    } catch (const std::exception&) {
        throw ErroMesas("Erro ao Gravar Comissão");
    }
    return true;
}

bool TServicoMesas::Bloqueada(const std::string& descricao) {
    return util::Trim(db::QueryString(db_, "SELECT BLOQUEADO FROM MESAS_ADICIONAIS WHERE DESCRICAO = :DESC AND COD_EMP = :EMP",
                                      {{"DESC", descricao}, {"EMP", ctx_.CodEmp}})) == "S";
}

// The CASE turns anything but 'S', null included, into 'S', so the first toggle of a new table
// blocks it. The answer is read back after the commit and is therefore the stored state, not an
// assumed one.
bool TServicoMesas::AlternaBloqueio(const std::string& descricao) {
    Transaction tr(db_);
    TransactionScope s(tr);
    Executa(tr,
            "UPDATE MESAS_ADICIONAIS SET BLOQUEADO = CASE WHEN BLOQUEADO = 'S' THEN 'N' ELSE 'S' END "
            "WHERE DESCRICAO = :DESC AND COD_EMP = :EMP",
            {{"DESC", descricao}, {"EMP", ctx_.CodEmp}});
    s.Commit();
    return Bloqueada(descricao);
}

// Both ends of the range are included, and de above ate creates nothing. Each number has a
// transaction of its own, so a refused one does not undo the others: for 1 to 5 with 3 already
// there, four tables are created and 4 is returned.
int TServicoMesas::CriaMesas(int de, int ate, bool delivery) {
    int criadas = 0;
    for (int n = de; n <= ate; ++n) {
        try {
            Transaction tr(db_);
            TransactionScope s(tr);
            Executa(tr, "INSERT INTO MESAS_ADICIONAIS (COD, COD_EMP, DELIVERY, DESCRICAO) VALUES (:COD, :EMP, :DEL, :DESC)",
                    {{"COD", n}, {"EMP", ctx_.CodEmp}, {"DEL", delivery ? "S" : "N"}, {"DESC", DescricaoMesa(n)}});
            s.Commit();
            ++criadas;
        } catch (const db::DbError&) {
            // the number exists: skipped
        }
    }
    return criadas;
}

// Deletes what can be deleted and skips the rest silently, so the caller compares the result with
// the size of the list. Each table is committed on its own.
int TServicoMesas::ExcluiMesas(const std::vector<int>& cods, Modo m) {
    int excluidas = 0;
    for (int cod : cods) {
        const auto mesa = BuscaMesa(std::to_string(cod));
        if (!mesa) continue;
        // Looks at the account of the table this one is joined to, so a table that shares an
        // account in use is not removed. Only 1 (free) and 2 (last one cancelled) pass; open,
        // paid, cleaning and delivery states keep the table.
        const int estado = EstadoDaMesa(mesa->codServida, m);
        if (estado != 1 && estado != 2) continue;
        Transaction tr(db_);
        TransactionScope s(tr);
        excluidas += static_cast<int>(Executa(tr, "DELETE FROM MESAS_ADICIONAIS WHERE COD = :COD AND COD_EMP = :EMP",
                                              {{"COD", cod}, {"EMP", ctx_.CodEmp}}));
        s.Commit();
    }
    return excluidas;
}

// Joining writes the target's description into JUNTA, from which BuscaMesa later finds codServida.
// No account is moved or merged here; JuntaContas does that. The list is one transaction, so
// either all updates are stored or none.
void TServicoMesas::Junta(const std::vector<int>& cods, const std::string& destino) {
    const auto d = DescricaoMesa(destino);
    if (!d || !BuscaMesa(destino)) throw ErroMesas("destino");
    Transaction tr(db_);
    TransactionScope s(tr);
    for (int cod : cods) {
        // The target may be among the selected tables; it must not be joined to itself.
        if (DescricaoMesa(cod) == *d) continue;
        // A table others are joined to stays as it is.
        Executa(tr,
                "UPDATE MESAS_ADICIONAIS M SET M.JUNTA = :DESTINO WHERE M.COD = :COD AND M.COD_EMP = :EMP AND NOT EXISTS "
                "(SELECT 1 FROM MESAS_ADICIONAIS O WHERE O.COD_EMP = M.COD_EMP AND O.JUNTA = M.DESCRICAO)",
                {{"DESTINO", *d}, {"COD", cod}, {"EMP", ctx_.CodEmp}});
    }
    s.Commit();
}

// Clears the link, after which BuscaMesa answers with the table's own code again. Accounts stay
// where they are, and a table that was not joined is not affected.
void TServicoMesas::Separa(const std::vector<int>& cods) {
    Transaction tr(db_);
    TransactionScope s(tr);
    for (int cod : cods)
        Executa(tr, "UPDATE MESAS_ADICIONAIS SET JUNTA = NULL WHERE COD = :COD AND COD_EMP = :EMP",
                {{"COD", cod}, {"EMP", ctx_.CodEmp}});
    s.Commit();
}

// Adds a further table number for each given one, derived from the table that holds the account. A
// table that does not exist, or for which NumeroDesmembrado gives no number, is passed over. The
// result lists just the tables created now.
std::vector<int> TServicoMesas::Desmembra(const std::vector<int>& cods) {
    std::vector<int> novas;
    for (int cod : cods) {
        const auto mesa = BuscaMesa(std::to_string(cod));
        if (!mesa) continue;
        const auto numero = NumeroDesmembrado(mesa->codServida);
        if (!numero) continue;
        try {
            Transaction tr(db_);
            TransactionScope s(tr);
            Executa(tr, "INSERT INTO MESAS_ADICIONAIS (COD, COD_EMP, DELIVERY, DESCRICAO) VALUES (:COD, :EMP, NULL, :DESC)",
                    {{"COD", *numero}, {"EMP", ctx_.CodEmp}, {"DESC", DescricaoMesa(*numero)}});
            s.Commit();
            novas.push_back(*numero);
        } catch (const db::DbError&) {
            // exists already: skipped
        }
    }
    return novas;
}

// The inner joins and M.DELIVERY = 'S' are the test as well as the source: an account without a
// customer, or on a table that is not a delivery slot, returns nothing. ImprimeEntrega relies on
// this to decide whether there is a ticket.
std::optional<DadosEntrega> TServicoMesas::DadosDaEntrega(int conta) {
    auto r = db::QueryRow(db_,
                          "SELECT C.CODIGO, M.DESCRICAO, C.DELIVERY_OBS, CLI.NOME_CLI, CLI.ENDRES_CLI, CLI.NUMRES_CLI, "
                          "CLI.BAIRES_CLI, CLI.CIDRES_CLI, CLI.ESTRES_CLI, CLI.TELRES_CLI, CLI.CELULAR_CLI "
                          "FROM CONTA_CLIENTE C JOIN MESAS_ADICIONAIS M ON M.COD = C.CONTA AND M.COD_EMP = C.COD_EMP "
                          "JOIN CLIENTE CLI ON CLI.COD_CLI = C.COD_CLI "
                          "WHERE C.CODIGO = :COD AND C.COD_EMP = :EMP AND M.DELIVERY = 'S'",
                          {{"COD", conta}, {"EMP", ctx_.CodEmp}});
    if (!r) return std::nullopt;
    auto t = [&](const char* c) { return util::Trim((*r)[c].AsString()); };
    DadosEntrega e;
    e.pedido = static_cast<int>((*r)["CODIGO"].AsInt64());
    e.slot = t("DESCRICAO");
    e.observacoes = (*r)["DELIVERY_OBS"].AsString();
    e.cliente = t("NOME_CLI");
    e.endereco = t("ENDRES_CLI") + ", " + t("NUMRES_CLI");
    e.bairro = t("BAIRES_CLI");
    e.cidade = t("CIDRES_CLI");
    e.uf = t("ESTRES_CLI");
    e.telefone = t("TELRES_CLI");
    e.celular = t("CELULAR_CLI");
    return e;
}

// Builds the ticket from the account's check data and the delivery address, then puts the company
// frame around it. false means that the account is no delivery. true means the ticket was built;
// if no Imprime callback is set, it is simply not sent.
bool TServicoMesas::ImprimeEntrega(int conta, Modo m, Currency taxaEntrega, int colunas, int margem, bool obsMinusculas,
                                   const std::string& impressora) {
    auto e = DadosDaEntrega(conta);
    if (!e) return false;
    // Lower-case notes are not used in the 35-column layout, whatever the setting says.
    e->obsMinusculas = obsMinusculas && colunas != 35;
    const auto linhas = LinhasEntrega(Conferencia(conta, m, taxaEntrega), *e, colunas, margem);
    const std::string empresa = db::QueryString(db_, "SELECT FANTASIA_EMP FROM EMPRESA WHERE COD_EMP = :EMP", {{"EMP", ctx_.CodEmp}});
    const auto ticket = Emoldura(Pasta, colunas, util::Trim(empresa), "Delivery", linhas);
    if (Imprime) Imprime(impressora, "Delivery", ticket);
    return true;
}

// Gathers what the check print shows and changes nothing. An account that is not found leaves the
// opening and the table empty and the item list without entries. Cancelled items are included with
// their mark, so the layout decides how to treat them.
DadosConferencia TServicoMesas::Conferencia(int conta, Modo m, Currency taxaEntrega, Currency limite) {
    DadosConferencia d;
    d.modo = m;
    d.taxaEntrega = taxaEntrega;
    d.limite = limite;
    auto r = db::QueryRow(db_,
                          "SELECT C.DATA_ABERTURA, C.HORA_ABERTURA, M.DESCRICAO FROM CONTA_CLIENTE C LEFT JOIN MESAS_ADICIONAIS M "
                          "ON M.COD = C.CONTA AND M.COD_EMP = C.COD_EMP WHERE C.CODIGO = :COD",
                          {{"COD", conta}});
    if (r) {
        if (!(*r)["DATA_ABERTURA"].IsNull()) d.dataAbertura = sys::FormatDateTime("dd/mm/yyyy", (*r)["DATA_ABERTURA"].AsDateTime());
        if (!(*r)["HORA_ABERTURA"].IsNull()) d.horaAbertura = sys::FormatDateTime("hh:nn:ss", (*r)["HORA_ABERTURA"].AsDateTime());
        d.mesa = util::Trim((*r)["DESCRICAO"].AsString());
    }
    for (const auto& i : Itens(conta)) {
        LinhaItem l;
        l.ordem = i.ordem;
        l.descricao = i.descCupom;
        l.observacao = i.observacao;
        l.notaProduto = i.obsProduto;
        // The origin is filled only for transferred items, so the layout can test for an empty
        // text.
        l.mesaOrigem = i.contaOrigem > 0 ? i.mesaOrigem : "";
        l.quantidade = i.quant;
        l.valor = i.valor;
        l.cancelado = i.cancelado;
        d.itens.push_back(l);
    }
    try {
        d.adiantamentos = Adiantamentos(conta);
    } catch (const std::exception&) {
        // a print goes on without its advances block
    }
    return d;
}

// Records which document, register and counter the account's check was printed with. It leaves
// STATUS alone, so the account stays open for more items.
void TServicoMesas::GravaConferencia(int conta, int coo, int cer) {
    Transaction tr(db_);
    TransactionScope s(tr);
    Executa(tr, "UPDATE CONTA_CLIENTE SET COO = :COO, COD_CAI = :CAI, CER = :CER WHERE CODIGO = :COD",
            {{"COO", coo}, {"CAI", ctx_.CodCaixa}, {"CER", cer}, {"COD", conta}});
    s.Commit();
}

// Lets the screen ask before it offers to cancel. CancelaConta repeats the same condition in its
// UPDATE, because the account can be closed between the two calls.
bool TServicoMesas::ContaCancelavel(int conta) {
    return db::QueryInt(db_, "SELECT COUNT(*) FROM CONTA_CLIENTE WHERE CODIGO = :COD AND COD_EMP = :EMP AND STATUS IN (0, 4)",
                        {{"COD", conta}, {"EMP", ctx_.CodEmp}}) > 0;
}

// Only an account in STATUS 0 or 4 is cancelled; the moment and the user are stored with it. false
// means that it was paid, cancelled or sent out meanwhile, and nothing was written.
bool TServicoMesas::CancelaConta(int conta, int cooVenda) {
    Transaction tr(db_);
    TransactionScope s(tr);
    const auto n = Executa(tr,
                           "UPDATE CONTA_CLIENTE SET DATA_FECHAMENTO = CURRENT_DATE, HORA_FECHAMENTO = CURRENT_TIME, "
                           "COO_VENDA = :COO, STATUS = 2, COD_CAI = :CAI, CANCELADA_DH = CURRENT_TIMESTAMP, CANCELADA_USU = :USU "
                           "WHERE CODIGO = :COD AND COD_EMP = :EMP AND STATUS IN (0, 4)",
                           {{"COO", cooVenda}, {"CAI", ctx_.CodCaixa}, {"USU", ctx_.CodUsu}, {"COD", conta}, {"EMP", ctx_.CodEmp}});
    s.Commit();
    return n > 0;
}

// A paid hotel stay goes to 4, so the room remains taken until it is released; other accounts go
// straight to 1. The condition accepts 5 as well, because a delivery is often paid after it has
// left.
void TServicoMesas::FechaContaPaga(int conta, bool hotel, int cooVenda) {
    Transaction tr(db_);
    TransactionScope s(tr);
    Executa(tr,
            "UPDATE CONTA_CLIENTE SET STATUS = :STATUS, DATA_FECHAMENTO = CURRENT_DATE, HORA_FECHAMENTO = CURRENT_TIME, "
            "COO_VENDA = :COO WHERE CODIGO = :COD AND COD_EMP = :EMP AND STATUS IN (0, 4, 5)",
            {{"STATUS", hotel ? 4 : 1}, {"COO", cooVenda}, {"COD", conta}, {"EMP", ctx_.CodEmp}});
    // Kitchen lines still open are marked as delivered, which takes them out of the print query's
    // selection. This shares the transaction with the closing.
    Executa(tr, "UPDATE COZINHA SET HORA_ENTREGUE = CURRENT_TIME WHERE CODIGO = :COD AND COD_EMP = :EMP AND HORA_ENTREGUE IS NULL",
            {{"COD", conta}, {"EMP", ctx_.CodEmp}});
    s.Commit();
}

// Moves an account to 5 only from 0, so a paid or cancelled one is not reopened by a late click.
// No result is returned when nothing changed.
void TServicoMesas::SaiuParaEntrega(int conta) {
    Transaction tr(db_);
    TransactionScope s(tr);
    Executa(tr,
            "UPDATE CONTA_CLIENTE SET STATUS = 5, DATA_ENTREGA = CURRENT_DATE, HORA_ENTREGA = CURRENT_TIME "
            "WHERE CODIGO = :COD AND COD_EMP = :EMP AND STATUS = 0",
            {{"COD", conta}, {"EMP", ctx_.CodEmp}});
    s.Commit();
}

// A null CLI_IMPRESSAO counts as not printed yet. After the address ticket MarcaEnderecoImpresso
// sets 'S', and this answers false from then on.
bool TServicoMesas::EnderecoAImprimir(int conta) {
    return db::QueryExists(db_,
                           "SELECT 1 FROM CONTA_CLIENTE WHERE CODIGO = :COD AND COD_EMP = :EMP AND DELIVERY = 'S' "
                           "AND COALESCE(CLI_IMPRESSAO, 'N') = 'N'",
                           {{"COD", conta}, {"EMP", ctx_.CodEmp}});
}

void TServicoMesas::MarcaEnderecoImpresso(int conta) {
    Transaction tr(db_);
    TransactionScope s(tr);
    Executa(tr, "UPDATE CONTA_CLIENTE SET CLI_IMPRESSAO = 'S' WHERE CODIGO = :COD AND COD_EMP = :EMP",
            {{"COD", conta}, {"EMP", ctx_.CodEmp}});
    s.Commit();
}

std::string TServicoMesas::ObsEntrega(int conta) {
    return db::QueryString(db_, "SELECT DELIVERY_OBS FROM CONTA_CLIENTE WHERE CODIGO = :COD AND COD_EMP = :EMP",
                           {{"COD", conta}, {"EMP", ctx_.CodEmp}});
}

// The note is cut to 100 bytes before it is bound. An empty text clears the stored note.
void TServicoMesas::GravaObsEntrega(int conta, const std::string& obs) {
    Transaction tr(db_);
    TransactionScope s(tr);
    Executa(tr, "UPDATE CONTA_CLIENTE SET DELIVERY_OBS = :OBS WHERE CODIGO = :COD AND COD_EMP = :EMP",
            {{"OBS", obs.substr(0, 100)}, {"COD", conta}, {"EMP", ctx_.CodEmp}});
    s.Commit();
}

// The permission belongs to the user's group, not to the user; a user whose group is missing gets
// a null from the inner SELECT and therefore false.
bool TServicoMesas::SuperGrupoUsuario() {
    return util::Trim(db::QueryString(db_,
                                      "SELECT (SELECT SUPER_GRUPO FROM GRUPO_USUARIO XX WHERE USU.COD_GRUPO = XX.COD_GRUPO) SUPER "
                                      "FROM USUARIO USU WHERE COD_USU = :COD_USU",
                                      {{"COD_USU", ctx_.CodUsu}})) == "S";
}

std::optional<TServicoMesas::ClienteEntrega> TServicoMesas::ClienteDaEntrega(int codCli) {
    auto r = db::QueryRow(db_, "SELECT NOME_CLI FROM CLIENTE WHERE COD_CLI = :CLI", {{"CLI", codCli}});
    if (!r) return std::nullopt;
    return ClienteEntrega{util::Trim((*r)["NOME_CLI"].AsString()), TaxaEntrega(codCli)};
}

// COALESCE takes the first fee that is not null: the customer's, then the company's, then 0. A
// customer fee of 0 is a fee, so with 0 there and 5.00 for the company the result is 0.
// RDB$DATABASE is Firebird's one-row table, which gives the SELECT a row even for an unknown
// customer.
Currency TServicoMesas::TaxaEntrega(int codCli) {
    const auto v = db::QueryValue(db_,
                                  "SELECT COALESCE((SELECT DELIVERY_TAXA_ENTREGA FROM CLIENTE WHERE COD_CLI = :CLI), "
                                  "(SELECT DELIVERY_TAXA_ENTREGA FROM PARAMETROS WHERE COD_EMP = :EMP), 0) FROM RDB$DATABASE",
                                  {{"CLI", codCli}, {"EMP", ctx_.CodEmp}});
    return v ? v->AsCurrency() : Currency();
}

// Sets the customer's own fee, which from then on comes before the company's in TaxaEntrega, even
// when it is 0.
void TServicoMesas::GravaTaxaEntregaCliente(int codCli, Currency taxa) {
    Transaction tr(db_);
    TransactionScope s(tr);
    Executa(tr, "UPDATE CLIENTE SET DELIVERY_TAXA_ENTREGA = :T WHERE COD_CLI = :CLI", {{"T", taxa}, {"CLI", codCli}});
    s.Commit();
}

// Moves items to the account of another table in one transaction: find or open the destination,
// copy the items, log them, move their kitchen lines, delete the originals, recalculate both
// totals. Any throw before Commit leaves both accounts as they were. An empty ordens means the
// whole account. The origin account itself is not closed here, and the destination's code is
// returned.
int TServicoMesas::TransfereItens(int contaOrigem, const std::string& mesaDestino, const std::vector<int>& ordens) {
    const auto destino = BuscaMesa(mesaDestino);
    if (!destino) throw ErroMesas(mesaDestino + " inexistente!");
    Transaction tr(db_);
    TransactionScope s(tr);
    auto origem = db::QueryRow(tr, "SELECT CONTA, DT_PREV_SAIDA FROM CONTA_CLIENTE WHERE CODIGO = :COD AND COD_EMP = :EMP",
                               {{"COD", contaOrigem}, {"EMP", ctx_.CodEmp}});
    if (!origem) throw ErroMesas("Conta de origem inexistente!");
    const int mesaOrigem = (*origem)["CONTA"].AsInteger();
    // Compares with codServida, so two tables that are joined to each other count as one. Without
    // this stop the items would be copied into the account they are deleted from.
    if (mesaOrigem == destino->codServida) throw ErroMesas("Origem e destino são a mesma conta");
    // The destination's account, opened when it has none; the planned
    // check-out goes along explicitly.
    auto r = db::QueryRow(tr,
                          "SELECT CODIGO FROM SP_INSERT_CONTA_CLIENTE(CURRENT_DATE, CURRENT_TIME, :CONTA, :CAI, :EMP, NULL, 0, "
                          ":PREV, 'N')",
                          {{"CONTA", destino->codServida},
                           {"CAI", ctx_.CodCaixa},
                           {"EMP", ctx_.CodEmp},
                           {"PREV", (*origem)["DT_PREV_SAIDA"]}});
    // This is an account code, while mesaOrigem and codServida are table codes. CODIGO columns
    // take the first kind and CONTA columns the second.
    const int contaDestino = (*r)["CODIGO"].AsInteger();
    // Pairs an item's number on the origin with its new number on the destination.
    struct Copia {
        int ordem, nova;
    };
    std::vector<Copia> copiados;
    std::vector<int> lista = ordens;
    // The list for a full move is read inside the transaction. Cancelled items are on it too, so
    // the origin's record goes along complete.
    if (lista.empty())
        Linhas(tr, "SELECT ORDEM FROM ITENS_CONTA_CLIENTE WHERE CODIGO = :COD ORDER BY ORDEM", {{"COD", contaOrigem}},
               [&](Query& q) { lista.push_back(q.Fields(0).AsInteger()); });
    // Numbering goes on after the destination's last item, since the origin's numbers may be taken
    // there. With items up to 4 on the destination, moving 2 and 5 stores them as 5 and 6.
    int proxima = static_cast<int>(
        db::QueryInt(tr, "SELECT COALESCE(MAX(ORDEM), 0) + 1 FROM ITENS_CONTA_CLIENTE WHERE CODIGO = :COD", {{"COD", contaDestino}}, 1));
    const std::string tipo = ordens.empty() ? "COMPLETO" : "PARCIAL";
    for (int ordem : lista) {
        const Binds chave{{"COD", contaOrigem}, {"ORDEM", ordem}};
        // The item is copied by the database itself, so its price, order data and cancel mark go
        // over unchanged. CONTA_ORIGEM gets the table it leaves, which ItemConta::Descricao later
        // shows. A count other than 1 means that the item was removed or given a wrong number.
        if (Executa(tr,
                    "INSERT INTO ITENS_CONTA_CLIENTE (CODIGO, ORDEM, COD_EMP, COD_PRO, COD_VEND, QUANT, VALOR, CANCELADO, "
                    "OBSERVACAO, PEDIDO_NUMERO, PEDIDO_DATA_HORA, PEDIDO_FECHADO, PEDIDO_MESA, CONTA_ORIGEM, TOTAL_DIARIA) "
                    "SELECT :DEST, :NOVA, COD_EMP, COD_PRO, COD_VEND, QUANT, VALOR, CANCELADO, OBSERVACAO, PEDIDO_NUMERO, "
                    "PEDIDO_DATA_HORA, PEDIDO_FECHADO, PEDIDO_MESA, :MESA_ORIGEM, TOTAL_DIARIA FROM ITENS_CONTA_CLIENTE "
                    "WHERE CODIGO = :COD AND ORDEM = :ORDEM",
                    {{"DEST", contaDestino}, {"NOVA", proxima}, {"MESA_ORIGEM", mesaOrigem}, {"COD", contaOrigem}, {"ORDEM", ordem}}) != 1)
            throw ErroMesas("Item " + std::to_string(ordem) + " não encontrado");
        // The log keeps the item's old ORDEM, not the new one. It reads from the original row and
        // so must come before the delete.
        Executa(tr,
                "INSERT INTO TRANSFERENCIA_ITENS (CODIGO_ORIGEM, CODIGO_DESTINO, CONTA_ORIGEM, CONTA_DESTINO, COD_EMP, ORDEM, "
                "COD_PRO, CANCELADO, QUANTIDADE, VALOR, DATA, HORA, COD_CAI, USU_TRANSF, TIPO_TRANSF) "
                "SELECT CODIGO, :DEST, :MORIG, :MDEST, COD_EMP, ORDEM, COD_PRO, CANCELADO, QUANT, VALOR, CURRENT_DATE, "
                "CURRENT_TIME, :CAI, :USU, :TIPO FROM ITENS_CONTA_CLIENTE WHERE CODIGO = :COD AND ORDEM = :ORDEM",
                {{"DEST", contaDestino},
                 {"MORIG", mesaOrigem},
                 {"MDEST", destino->codServida},
                 {"CAI", ctx_.CodCaixa},
                 {"USU", ctx_.CodUsu},
                 {"TIPO", tipo},
                 {"COD", contaOrigem},
                 {"ORDEM", ordem}});
        // The kitchen line follows its item to the new key.
        Executa(tr, "UPDATE COZINHA SET CODIGO = :DEST, ORDEM = :NOVA WHERE CODIGO = :COD AND ORDEM = :ORDEM AND COD_EMP = :EMP",
                {{"DEST", contaDestino}, {"NOVA", proxima}, {"COD", contaOrigem}, {"ORDEM", ordem}, {"EMP", ctx_.CodEmp}});
        // Remembers what was really copied; the delete below follows this list and not a new
        // query, so an item added to the origin meanwhile is not lost.
        copiados.push_back({ordem, proxima++});
    }
    DataMaisAntiga(tr, contaOrigem, contaDestino);
    // An optional hook that runs when the copies exist and the originals are not yet deleted. A
    // throw from it abandons the whole transfer.
    if (AntesDeApagar) AntesDeApagar();
    // Expects each copied item to be still there. If another station took one away, the count is 0
    // and the throw prevents the item from ending up on two accounts.
    for (const auto& c : copiados)
        if (Executa(tr, "DELETE FROM ITENS_CONTA_CLIENTE WHERE CODIGO = :COD AND ORDEM = :ORDEM",
                    {{"COD", contaOrigem}, {"ORDEM", c.ordem}}) != 1)
            throw ErroMesas("Item " + std::to_string(c.ordem) + " mudou durante a transferência");
    // Both totals are rebuilt from the items and not adjusted by a difference. Cancelled items are
    // left out, and an origin that was emptied gets 0 through the COALESCE.
    for (int conta : {contaOrigem, contaDestino})
        Executa(tr,
                "UPDATE CONTA_CLIENTE SET TOTAL = (SELECT COALESCE(SUM(QUANT * VALOR), 0) FROM ITENS_CONTA_CLIENTE "
                "WHERE CODIGO = :COD AND COALESCE(CANCELADO, 0) = 0) WHERE CODIGO = :COD",
                {{"COD", conta}});
    s.Commit();
    return contaDestino;
}

// Ties a sale to the account it was made from, which is what VendaInterrompida follows after a
// restart. A fee of 0 is not written, so TAXA_ENTREGA keeps what it had.
void TServicoMesas::LigaVendaAConta(int codVenda, int conta, Currency taxaEntrega) {
    Transaction tr(db_);
    TransactionScope s(tr);
    Executa(tr, "UPDATE VENDAS SET COD_CONTA = :CONTA WHERE COD_VEN = :VEN", {{"CONTA", conta}, {"VEN", codVenda}});
    if (taxaEntrega > Currency())
        Executa(tr, "UPDATE VENDAS SET TAXA_ENTREGA = :TAXA WHERE COD_VEN = :VEN", {{"TAXA", taxaEntrega}, {"VEN", codVenda}});
    s.Commit();
}

// Finds a sale that was begun from an account and not finished. The query takes the register's
// last sale of the day first and the tests come after it, so an older unfinished sale behind a
// finished one is not reported.
std::optional<TServicoMesas::VendaEmAberto> TServicoMesas::VendaInterrompida() {
    Transaction tr(db_, db::Isolation::ReadOnlyCommitted);
    TransactionScope s(tr);
    std::optional<VendaEmAberto> r;
    // The register's last sale of today, as the sale screen recovers it; only
    // one sold from an account that is still open sends the screen there.
    Linhas(tr,
           "SELECT FIRST 1 V.COD_VEN, V.TOTAL_VEN, V.CANCELADA_VEN, V.COD_CONTA, C.CONTA, C.STATUS FROM VENDAS V "
           "LEFT JOIN CONTA_CLIENTE C ON C.CODIGO = V.COD_CONTA AND C.COD_EMP = V.COD_EMP "
           "WHERE V.DATA_VEN = CURRENT_DATE AND V.COD_CAI = :CAI AND V.COD_EMP = :EMP ORDER BY V.COD_VEN DESC",
           {{"CAI", ctx_.CodCaixa}, {"EMP", ctx_.CodEmp}}, [&](Query& q) {
               // Three signs together: the sale has no total yet, it was not cancelled, and its
               // account is still in STATUS 0. The missing CONTA of the LEFT JOIN covers a sale
               // that came from no account.
               const bool semTotal = q.FieldByName("TOTAL_VEN").IsNull() || q.FieldByName("TOTAL_VEN").AsCurrency() <= Currency();
               const bool cancelada = !q.FieldByName("CANCELADA_VEN").IsNull() && q.FieldByName("CANCELADA_VEN").AsInteger() == 1;
               const bool aberta = !q.FieldByName("CONTA").IsNull() && q.FieldByName("STATUS").AsInteger() == 0;
               if (semTotal && !cancelada && aberta)
                   r = VendaEmAberto{q.FieldByName("COD_VEN").AsInteger(), q.FieldByName("COD_CONTA").AsInteger(),
                                     q.FieldByName("CONTA").AsInteger()};
           });
    s.Commit();
    return r;
}

// Takes the items of a partial payment off the account. The whole choice is one transaction: one
// bad item and none of them is taken off.
void TServicoMesas::BaixaItensEscolhidos(int conta, const std::vector<Escolha>& escolhas) {
    Transaction tr(db_);
    TransactionScope s(tr);
    for (const auto& e : escolhas) {
        // The quantity is read for each choice inside the transaction. If the same item is chosen
        // twice, the second choice is checked against what the first one left. Cancelled items are
        // not found and raise the error.
        auto q = db::QueryValue(tr, "SELECT QUANT FROM ITENS_CONTA_CLIENTE WHERE CODIGO = :COD AND ORDEM = :ORDEM AND CANCELADO = 0",
                                {{"COD", conta}, {"ORDEM", e.ordem}});
        if (!q) throw ErroMesas("Item " + std::to_string(e.ordem) + " não encontrado");
        const Currency quant = q->AsCurrency();
        // The choice must lie above 0 and not exceed the item: for a quantity of 3, a choice of 3
        // is accepted, 0 and 3.5 are not.
        if (e.quant <= Currency() || e.quant > quant) throw ErroMesas("Quantidade inválida do item " + std::to_string(e.ordem));
        const Currency resta = QuantidadeRestante(quant, e.quant);
        const Binds chave{{"COD", conta}, {"ORDEM", e.ordem}};
        // An item taken completely is deleted; otherwise its row stays with the rest, because a
        // line with quantity 0 would still appear on the account.
        if (resta == Currency()) Executa(tr, "DELETE FROM ITENS_CONTA_CLIENTE WHERE CODIGO = :COD AND ORDEM = :ORDEM", chave);
        else
            Executa(tr, "UPDATE ITENS_CONTA_CLIENTE SET QUANT = :QUANT WHERE CODIGO = :COD AND ORDEM = :ORDEM",
                    {{"QUANT", resta}, {"COD", conta}, {"ORDEM", e.ordem}});
    }
    // The stored total follows the items in the same transaction, so the grid and the account do
    // not disagree after a partial payment.
    Executa(tr,
            "UPDATE CONTA_CLIENTE SET TOTAL = (SELECT COALESCE(SUM(QUANT * VALOR), 0) FROM ITENS_CONTA_CLIENTE "
            "WHERE CODIGO = :COD AND COALESCE(CANCELADO, 0) = 0) WHERE CODIGO = :COD",
            {{"COD", conta}});
    s.Commit();
}

namespace {
// Two periods overlap when each begins before the other ends. A booking from the 10th at 14:00 to
// the 12th at 12:00 does not clash with one that enters on the 12th at 12:00, but it does with one
// that enters on the 11th. Cancelled and checked-in reservations do not count.
// TServicoHotel::QuartosDisponiveis uses the same comparison, and the two should change together.
constexpr const char* kReservaConflita =
    "SELECT FIRST 1 COD_RESERVA FROM HOTEL_RESERVAS WHERE COD_EMP = :EMP AND COD = :QUARTO AND STATUS = 0 "
    "AND DT_ENTRADA < :ATE AND :DE < DT_SAIDA";
}

// One text for the three places that refuse a room without a daily product: booking, check-in and
// closing.
std::string ErroQuartoSemDiaria(const std::string& quarto) {
    return "O quarto " + quarto + " não tem produto de diária: a estadia não poderia ser cobrada. "
           "Escolha o quarto personalizado da reserva ou informe o produto do quarto na Configuração Hotel (Ctrl+Q).";
}

// 0 means that the room has no product or does not exist. Callers can use it to warn before
// Reserva_ or CheckIn raises the error.
int TServicoMesas::ProdutoDiariaQuarto(int quarto) {
    return static_cast<int>(db::QueryInt(db_, "SELECT COALESCE(COD_PRO, 0) FROM MESAS_ADICIONAIS WHERE COD = :QUARTO AND COD_EMP = :EMP",
                                         {{"QUARTO", quarto}, {"EMP", ctx_.CodEmp}}, 0));
}

// A quick answer for the screen, based on booked reservations. It holds no lock, so the room can
// be taken right after it; Reserva_ repeats the test under its lock, and that one decides.
bool TServicoMesas::QuartoDisponivel(int quarto, TDateTime entrada, TDateTime saida) {
    return !db::QueryExists(db_, kReservaConflita,
                            {{"EMP", ctx_.CodEmp}, {"QUARTO", quarto}, {"DE", Value::DateTime(entrada)}, {"ATE", Value::DateTime(saida)}});
}

// Stores a booking after three checks: the room exists and is locked, no other booking overlaps,
// and there is a product to bill the days with. The order matters: the overlap test proves nothing
// unless the lock is held first.
int TServicoMesas::Reserva_(const Reserva& r) {
    // An exit equal to the entry is refused as well, since an empty period would overlap nothing
    // and pass the test below.
    if (!(r.saida > r.entrada)) throw ErroMesas("Período inválido");
    Transaction tr(db_);
    TransactionScope s(tr);
    // The room's row lock makes two bookings of the same room wait for each other.
    try {
        // WITH LOCK holds the room's row until the transaction ends. A second booking of the room
        // cannot pass this point meanwhile, so two stations do not both see it as free.
        if (!db::QueryExists(tr, "SELECT COD FROM MESAS_ADICIONAIS WHERE COD = :QUARTO AND COD_EMP = :EMP WITH LOCK",
                             {{"QUARTO", r.quarto}, {"EMP", ctx_.CodEmp}}))
            throw ErroMesas("Quarto inexistente!");
    } catch (const db::DbError& e) {
        // Losing the race for the room is reported as a room that is not available, which is what
        // the user needs to know; other database errors go up unchanged.
        if (Repetivel(e)) throw ErroMesas("Quarto indisponível no período");
        throw;
    }
    if (db::QueryExists(tr, kReservaConflita,
                        {{"EMP", ctx_.CodEmp}, {"QUARTO", r.quarto}, {"DE", Value::DateTime(r.entrada)}, {"ATE", Value::DateTime(r.saida)}}))
        throw ErroMesas("Quarto indisponível no período");
    // Billed by its daily-rate product: a stay without one would be sold without its rates.
    if (r.codProd <= 0 && db::QueryInt(tr, "SELECT COALESCE(COD_PRO, 0) FROM MESAS_ADICIONAIS WHERE COD = :QUARTO AND COD_EMP = :EMP",
                                        {{"QUARTO", r.quarto}, {"EMP", ctx_.CodEmp}}, 0) <= 0)
        throw ErroMesas(ErroQuartoSemDiaria(DescricaoMesa(r.quarto)));
    // STATUS starts at 0, the value that CheckIn and the cancelling look for. A missing personal
    // product is stored as null, so the check-in leaves the room's own product in place. RETURNING
    // gives back the new code without a second query.
    auto c = db::QueryRow(tr,
                          "INSERT INTO HOTEL_RESERVAS (COD_EMP, COD, DESCRICAO, NOME_RESERVA, COD_USU, NUMERO_ADULTOS, NUMERO_CRIANCAS, "
                          "NUMERO_BEBES, OBS, DT_ENTRADA, DT_SAIDA, STATUS, ADIANTAMENTO, COD_PROD, VALOR_QUARTO) VALUES (:EMP, :QUARTO, "
                          ":DESC, :NOME, :USU, :AD, :CR, :BB, :OBS, :DE, :ATE, 0, :ADI, :PROD, :VALOR) RETURNING COD_RESERVA",
                          {{"EMP", ctx_.CodEmp},
                           {"QUARTO", r.quarto},
                           {"DESC", DescricaoMesa(r.quarto)},
                           {"NOME", r.nome},
                           {"USU", ctx_.CodUsu},
                           {"AD", r.adultos},
                           {"CR", r.criancas},
                           {"BB", r.bebes},
                           {"OBS", r.obs},
                           {"DE", Value::DateTime(r.entrada)},
                           {"ATE", Value::DateTime(r.saida)},
                           {"ADI", r.adiantamento},
                           {"PROD", r.codProd > 0 ? Value(r.codProd) : Value::Null()},
                           {"VALOR", r.valorQuarto}});
    s.Commit();
    return (*c)["COD_RESERVA"].AsInteger();
}

// Turns a booked reservation into an open account on the room. Product, rate, guest counts and
// advance are carried over and the reservation is marked as used, all in one transaction. The
// returned code is that of the account, not of the reservation.
int TServicoMesas::CheckIn(int codReserva, std::optional<TDateTime> dtPrevSaida, std::optional<int> codCli) {
    Transaction tr(db_);
    TransactionScope s(tr);
    auto r = db::QueryRow(tr,
                          "SELECT COD, ADIANTAMENTO, DT_SAIDA, COD_PROD, VALOR_QUARTO, NUMERO_ADULTOS, NUMERO_CRIANCAS, NUMERO_BEBES "
                          "FROM HOTEL_RESERVAS WHERE COD_RESERVA = :R AND COD_EMP = :EMP AND STATUS = 0",
                          {{"R", codReserva}, {"EMP", ctx_.CodEmp}});
    // STATUS = 0 in the query means that this message also covers a reservation that was already
    // checked in or cancelled.
    if (!r) throw ErroMesas("Reserva inexistente!");
    // The booking made the same check, but the room's product may have been removed since, so it
    // is repeated before an account exists. Either the reservation's own product or the room's is
    // enough.
    if (((*r)["COD_PROD"].IsNull() || (*r)["COD_PROD"].AsInteger() <= 0) &&
        db::QueryInt(tr, "SELECT COALESCE(COD_PRO, 0) FROM MESAS_ADICIONAIS WHERE COD = :QUARTO AND COD_EMP = :EMP",
                     {{"QUARTO", (*r)["COD"]}, {"EMP", ctx_.CodEmp}}, 0) <= 0)
        throw ErroMesas(ErroQuartoSemDiaria(DescricaoMesa((*r)["COD"].AsInteger())));
    // The expected exit is the one given now or else the reservation's. The customer is optional;
    // without one, TServicoHotel's closing report finds the guest's name through the reservation.
    auto c = db::QueryRow(tr,
                          "SELECT CODIGO FROM SP_INSERT_CONTA_CLIENTE(CURRENT_DATE, CURRENT_TIME, :CONTA, :CAI, :EMP, :CLI, 0, "
                          "CAST(:PREV AS DATE), 'N')",
                          {{"CONTA", (*r)["COD"]},
                           {"CAI", ctx_.CodCaixa},
                           {"EMP", ctx_.CodEmp},
                           {"CLI", Opcional(codCli)},
                           {"PREV", dtPrevSaida ? Value::DateTime(*dtPrevSaida) : (*r)["DT_SAIDA"]}});
    const int codigo = (*c)["CODIGO"].AsInteger();
    auto inteiro = [&](const char* campo) { return (*r)[campo].IsNull() ? 0 : (*r)[campo].AsInteger(); };
    // A personalised room product stays the room's from now on.
    if (inteiro("COD_PROD") > 0)
        Executa(tr, "UPDATE MESAS_ADICIONAIS SET COD_PRO = :PRO WHERE COD = :COD AND COD_EMP = :EMP",
                {{"PRO", inteiro("COD_PROD")}, {"COD", (*r)["COD"]}, {"EMP", ctx_.CodEmp}});
    const Currency diaria = (*r)["VALOR_QUARTO"].IsNull() ? Currency() : (*r)["VALOR_QUARTO"].AsCurrency();
    // The agreed rate goes to VALOR_DIARIA, which the closing prefers over the product's price.
    // Without one the column is left alone and the price at closing applies.
    if (diaria > Currency())
        Executa(tr, "UPDATE CONTA_CLIENTE SET VALOR_DIARIA = :V WHERE CODIGO = :COD", {{"V", diaria}, {"COD", codigo}});
    // The reservation's guest counts; a count of 0 leaves the stay's field alone.
    for (auto [origem, destino] : {std::pair{"NUMERO_ADULTOS", "HOTEL_ADULTOS"}, std::pair{"NUMERO_CRIANCAS", "HOTAL_CRIANCAS"},
                                   std::pair{"NUMERO_BEBES", "HOTAL_BEBES"}})
        if (inteiro(origem) > 0)
            Executa(tr, std::string("UPDATE CONTA_CLIENTE SET ") + destino + " = :N WHERE CODIGO = :COD",
                    {{"N", inteiro(origem)}, {"COD", codigo}});
    const Currency adiantamento = (*r)["ADIANTAMENTO"].IsNull() ? Currency() : (*r)["ADIANTAMENTO"].AsCurrency();
    // The money paid at booking becomes the account's advance, so the closing subtracts it like
    // any other. The fixed description and form are the same that AbreConta uses.
    if (adiantamento > Currency())
        Executa(tr,
                "INSERT INTO ADIANTAMENTO_CONTA_CLIENTE (CODIGO, ORDEM, VALOR, DESCRICAO, FORMASPAGTO, DATA) "
                "SELECT :COD, COALESCE(MAX(ORDEM), 0) + 1, :VALOR, 'ADIANTAMENTO RESERVA', 'DINHEIRO', CURRENT_DATE "
                "FROM ADIANTAMENTO_CONTA_CLIENTE WHERE CODIGO = :COD",
                {{"COD", codigo}, {"VALOR", adiantamento}});
    // Takes the reservation out of the booked ones: it can be neither checked in a second time nor
    // cancelled, and it no longer blocks the room in kReservaConflita. From here on the open
    // account does.
    Executa(tr, "UPDATE HOTEL_RESERVAS SET STATUS = 1 WHERE COD_RESERVA = :R", {{"R", codReserva}});
    s.Commit();
    return codigo;
}

// Moves a whole account to another table by changing its CONTA; the account code and the items
// stay the same. That is the difference from TransfereItens, which copies items into another
// account. The destination must be free, which this method does not check.
void TServicoMesas::MoveConta(int conta, int mesaOrigem, int mesaDestino, bool hotel) {
    Transaction tr(db_);
    TransactionScope s(tr);
    Executa(tr, "UPDATE CONTA_CLIENTE SET CONTA = :DEST, CONTA_ORIGEM = :ORIG WHERE CODIGO = :COD AND COD_EMP = :EMP",
            {{"DEST", mesaDestino}, {"ORIG", mesaOrigem}, {"COD", conta}, {"EMP", ctx_.CodEmp}});
    // Overwrites the origin of all items, also of those that had come from another table before,
    // so the text of each names the latest move.
    Executa(tr, "UPDATE ITENS_CONTA_CLIENTE SET CONTA_ORIGEM = :ORIG WHERE CODIGO = :COD", {{"ORIG", mesaOrigem}, {"COD", conta}});
    // In the hotel the room that was left needs cleaning, and the new one must lose an old
    // cleaning mark, or QuartoEmLimpeza would show an occupied room as waiting to be cleaned.
    if (hotel) {
        Executa(tr, "DELETE FROM QUARTO_LIMPEZA WHERE CONTA = :DEST", {{"DEST", mesaDestino}});
        Executa(tr,
                "INSERT INTO QUARTO_LIMPEZA (CONTA, CONTA_DESTINO, CODIGO, DATA, HORA) VALUES (:ORIG, :DEST, :COD, CURRENT_DATE, "
                "CURRENT_TIME)",
                {{"ORIG", mesaOrigem}, {"DEST", mesaDestino}, {"COD", conta}});
    }
    // The history gets a row per item with the same account code as origin and destination; only
    // the table codes differ. An account without items therefore leaves no trace in the history.
    Executa(tr,
            "INSERT INTO TRANSFERENCIA_ITENS (CODIGO_ORIGEM, CODIGO_DESTINO, CONTA_ORIGEM, CONTA_DESTINO, COD_EMP, ORDEM, COD_PRO, "
            "CANCELADO, QUANTIDADE, VALOR, DATA, HORA, COD_CAI, USU_TRANSF, TIPO_TRANSF) SELECT CODIGO, CODIGO, :ORIG, :DEST, "
            "COD_EMP, ORDEM, COD_PRO, CANCELADO, QUANT, VALOR, CURRENT_DATE, CURRENT_TIME, :CAI, :USU, 'COMPLETO' "
            "FROM ITENS_CONTA_CLIENTE WHERE CODIGO = :COD",
            {{"ORIG", mesaOrigem}, {"DEST", mesaDestino}, {"CAI", ctx_.CodCaixa}, {"USU", ctx_.CodUsu}, {"COD", conta}});
    s.Commit();
}

// DataMaisAntiga runs first, while the origin still has its opening date as it was before the
// stored procedure merges the accounts. Both share one transaction.
void TServicoMesas::JuntaContas(int contaDestino, int contaOrigem) {
    Transaction tr(db_);
    TransactionScope s(tr);
    DataMaisAntiga(tr, contaOrigem, contaDestino);
    Executa(tr, "EXECUTE PROCEDURE SP_JUNTA_CONTAS_CLIENTES(:NEWCOD, :OLDCOD)", {{"NEWCOD", contaDestino}, {"OLDCOD", contaOrigem}});
    s.Commit();
}

std::vector<TServicoMesas::LinhaConsulta> TServicoMesas::ContasConsulta(int status, TDateTime de, TDateTime ate,
                                                                        const std::string& busca) {
    std::string sql =
        "SELECT C.CODIGO, C.CONTA, C.STATUS, C.DATA_ABERTURA, C.HORA_ABERTURA, C.DATA_FECHAMENTO, C.HORA_FECHAMENTO, "
        "C.TOTAL, C.TOTAL_DIARIA, M.DESCRICAO, CLI.NOME_CLI, CLI.TELRES_CLI FROM CONTA_CLIENTE C "
        "LEFT JOIN MESAS_ADICIONAIS M ON M.COD = C.CONTA AND M.COD_EMP = C.COD_EMP "
        "LEFT JOIN CLIENTE CLI ON CLI.COD_CLI = C.COD_CLI "
        "WHERE C.COD_EMP = :EMP AND COALESCE(C.DELIVERY, 'N') <> 'S'";
    Binds b{{"EMP", ctx_.CodEmp}};
    // The status given by the caller is a filter of its own: 0 shows open accounts whatever their
    // date, 1 and 2 the closed and cancelled ones of the period. Any other value shows the open
    // ones together with those that ended in the period.
    switch (status) {
    case 0: sql += " AND C.STATUS = 0"; break;
    case 1: sql += " AND C.DATA_FECHAMENTO BETWEEN :DATAINI AND :DATAFIN AND C.STATUS = 1"; break;
    case 2: sql += " AND C.DATA_FECHAMENTO BETWEEN :DATAINI AND :DATAFIN AND C.STATUS = 2"; break;
    default: sql += " AND ((C.STATUS = 0) OR (C.DATA_FECHAMENTO BETWEEN :DATAINI AND :DATAFIN))"; break;
    }
    // The two dates are bound only if the text above names them, because the filter for open
    // accounts has no such parameters.
    if (status != 0) {
        b.push_back({"DATAINI", Value::Date(de)});
        b.push_back({"DATAFIN", Value::Date(ate)});
    }
    // The search matches the beginning of the name or of the phone: "JO" becomes "JO%". An empty
    // search adds no condition, which keeps accounts without a customer on the list; a LIKE on
    // their null name would drop them.
    if (!util::Trim(busca).empty()) {
        sql += " AND (CLI.NOME_CLI LIKE :FILTRO OR CLI.TELRES_CLI LIKE :FILTRO)";
        b.push_back({"FILTRO", util::Trim(busca) + "%"});
    }
    sql += " ORDER BY C.CONTA";
    std::vector<LinhaConsulta> r;
    Transaction tr(db_, db::Isolation::ReadOnlyCommitted);
    TransactionScope s(tr);
    Linhas(tr, sql, b, [&](Query& q) {
        auto data = [&](const char* c) { return q.FieldByName(c).IsNull() ? TDateTime(0) : q.FieldByName(c).AsDateTime(); };
        LinhaConsulta l;
        l.codigo = q.FieldByName("CODIGO").AsInteger();
        l.conta = q.FieldByName("CONTA").IsNull() ? 0 : q.FieldByName("CONTA").AsInteger();
        l.status = q.FieldByName("STATUS").IsNull() ? 0 : q.FieldByName("STATUS").AsInteger();
        // Joins the date of one column with the hour of the other: 45000 and 0.5 give 45000.5,
        // noon of that day. An open account has neither closing column, so its fechamento is 0.
        l.abertura = std::floor(data("DATA_ABERTURA")) + (data("HORA_ABERTURA") - std::floor(data("HORA_ABERTURA")));
        l.fechamento = std::floor(data("DATA_FECHAMENTO")) + (data("HORA_FECHAMENTO") - std::floor(data("HORA_FECHAMENTO")));
        l.total = q.FieldByName("TOTAL").IsNull() ? Currency() : q.FieldByName("TOTAL").AsCurrency();
        l.totalDiaria = q.FieldByName("TOTAL_DIARIA").IsNull() ? Currency() : q.FieldByName("TOTAL_DIARIA").AsCurrency();
        l.mesa = Texto(q, "DESCRICAO");
        l.cliente = Texto(q, "NOME_CLI");
        l.telefone = Texto(q, "TELRES_CLI");
        r.push_back(std::move(l));
    });
    s.Commit();
    return r;
}

// Collects what the closing window starts from. FinalizaFechamento later takes the same structure
// back together with the days, courtesy and discount that the user settled, so the figures are
// read once and used for both.
TServicoMesas::DadosFechamento TServicoMesas::DadosFechamentoQuarto(int conta) {
    auto r = db::QueryRow(db_,
                          "SELECT C.CODIGO, C.DATA_ABERTURA, C.HORA_ABERTURA, C.VALOR_DIARIA, C.DESCONTO, C.DIARIAS_CORTESIA, "
                          "M.DESCRICAO, M.COD_PRO, P.NOME_PRO, P.VALOR_PRO, PA.REST_HORA_ENTRA, PA.REST_HORA_SAI "
                          "FROM CONTA_CLIENTE C JOIN MESAS_ADICIONAIS M ON M.COD = C.CONTA AND M.COD_EMP = C.COD_EMP "
                          "LEFT JOIN PRODUTO P ON P.COD_PRO = M.COD_PRO LEFT JOIN PARAMETROS PA ON PA.COD_EMP = C.COD_EMP "
                          "WHERE C.CODIGO = :COD AND C.COD_EMP = :EMP",
                          {{"COD", conta}, {"EMP", ctx_.CodEmp}});
    // The room is joined with an inner JOIN, so an account whose table was deleted ends here too,
    // not just an unknown code.
    if (!r) throw ErroMesas("Conta do quarto inexistente!");
    auto dinheiro = [&](const char* c) { return (*r)[c].IsNull() ? Currency() : (*r)[c].AsCurrency(); };
    // An hour that was not configured falls back to the one given, 14:00 for the entry and 12:00
    // for the exit.
    auto hora = [&](const char* c, int h) { return (*r)[c].IsNull() ? sys::EncodeTime(h, 0, 0) : (*r)[c].AsDateTime(); };
    DadosFechamento d;
    d.conta = conta;
    d.quarto = util::Trim((*r)["DESCRICAO"].AsString());
    d.codProQuarto = (*r)["COD_PRO"].IsNull() ? 0 : (*r)["COD_PRO"].AsInteger();
    d.nomeProQuarto = util::Trim((*r)["NOME_PRO"].AsString());
    // The rate agreed at check-in, else the room product's price.
    d.valorDiaria = dinheiro("VALOR_DIARIA") > Currency() ? dinheiro("VALOR_DIARIA") : dinheiro("VALOR_PRO");
    d.desconto = dinheiro("DESCONTO");
    d.cortesia = (*r)["DIARIAS_CORTESIA"].IsNull() ? 0 : (*r)["DIARIAS_CORTESIA"].AsInteger();
    const TDateTime data = (*r)["DATA_ABERTURA"].IsNull() ? sys::Date() : (*r)["DATA_ABERTURA"].AsDateTime();
    const TDateTime h = (*r)["HORA_ABERTURA"].IsNull() ? 0 : (*r)["HORA_ABERTURA"].AsDateTime();
    // The floor and the fraction drop whatever hour or day the other part of each column might
    // carry. A missing date counts as today and a missing hour as midnight.
    d.entrada = std::floor(data) + (h - std::floor(h));
    d.horaEntra = hora("REST_HORA_ENTRA", 14);
    d.horaSai = hora("REST_HORA_SAI", 12);
    // The daily product is left out because the days are charged separately; after a first closing
    // its line is already among the items. Cancelled items do not count either.
    for (const auto& i : Itens(conta))
        if (!i.cancelado && i.codPro != d.codProQuarto) d.consumo += i.Total();
    d.adiantamentos = TotalAdiantamentos(conta);
    return d;
}

// Calculates the closing, writes it to the account and keeps the daily rates as one item of it.
// Calling it again replaces the earlier figures and adds no second line.
FechamentoHotel TServicoMesas::FinalizaFechamento(const DadosFechamento& d, int dias, int cortesia, Currency desconto) {
    const FechamentoHotel f = CalculaFechamento(dias, cortesia, d.valorDiaria, d.consumo, d.adiantamentos, desconto);
    // The discount applies to the daily rates alone. With rates of 300.00 and a discount of 50.00,
    // TOTAL_DIARIA becomes 250.00. When no day is charged the discount is dropped and 0 is stored,
    // so the total cannot fall below zero for that reason.
    const Currency aplicado = f.totalDiarias > Currency() ? desconto : Currency();
    const Currency totalDiarias = f.totalDiarias - aplicado;
    // The sale is made of the account's items: rates without their product would not be charged.
    if (d.codProQuarto <= 0 && f.totalDiarias > Currency()) throw ErroMesas(ErroQuartoSemDiaria(d.quarto));
    Transaction tr(db_);
    TransactionScope s(tr);
    // The courtesy is stored as the days that were really not charged: 5 days with 4 charged store
    // 1, whatever number was passed in. This way DIARIAS_CALC less DIARIAS_CORTESIA gives back the
    // charged days for the report.
    Executa(tr,
            "UPDATE CONTA_CLIENTE SET DESCONTO = :DESC, DIARIAS_CORTESIA = :CORT, DIARIAS_CALC = :DIAS, VALOR_DIARIA = :VALOR, "
            "TOTAL_DIARIA = :TOTAL WHERE CODIGO = :COD",
            {{"DESC", aplicado},
             {"CORT", dias - f.diariasCobradas},
             {"DIAS", dias},
             {"VALOR", d.valorDiaria},
             {"TOTAL", totalDiarias},
             {"COD", d.conta}});
    // Updates the rate line left by an earlier closing, and the insert runs only if there was
    // none. Without a room product the first condition is false, and neither statement runs; the
    // check above has made sure that no rates are due then.
    if (d.codProQuarto > 0 &&
        Executa(tr, "UPDATE ITENS_CONTA_CLIENTE SET QUANT = :QUANT, TOTAL_DIARIA = :TOTAL WHERE CODIGO = :COD AND COD_PRO = :PRO",
                {{"QUANT", Currency(f.diariasCobradas)}, {"TOTAL", totalDiarias}, {"COD", d.conta}, {"PRO", d.codProQuarto}}) == 0)
        Executa(tr,
                "INSERT INTO ITENS_CONTA_CLIENTE (CODIGO, ORDEM, COD_PRO, COD_VEND, QUANT, VALOR, COD_EMP, CANCELADO, "
                "PEDIDO_FECHADO, TOTAL_DIARIA) SELECT :COD, COALESCE(MAX(ORDEM), 0) + 1, :PRO, 1, :QUANT, :VALOR, :EMP, 0, 1, :TOTAL "
                "FROM ITENS_CONTA_CLIENTE WHERE CODIGO = :COD",
                {{"COD", d.conta},
                 {"PRO", d.codProQuarto},
                 {"QUANT", Currency(f.diariasCobradas)},
                 {"VALOR", d.valorDiaria},
                 {"EMP", ctx_.CodEmp},
                 {"TOTAL", totalDiarias}});
    s.Commit();
    return f;
}

// Reads both grids and hands out one of them. A screen that shows both should call LeGrades, which
// needs a single pass.
std::vector<EntradaGrade> TServicoMesas::LeMesas(Transaction& tr, bool delivery, Filtro filtro, Modo m) {
    auto g = LeGrades(tr, filtro, m);
    return delivery ? std::move(g.second) : std::move(g.first);
}

// Returns the normal tables first and the delivery slots second, each sorted for display. States
// are put together in memory from a few full reads, and everything runs in the caller's
// transaction, which is not committed here.
std::pair<std::vector<EntradaGrade>, std::vector<EntradaGrade>> TServicoMesas::LeGrades(Transaction& tr, Filtro filtro, Modo m) {
    // A few statements a pass, whatever the number of tables: the tables,
    // the accounts not closed, and (filtered or hotel) what those need.
    struct Ultima {
        // Code 0 is below any real account, so the first row of a table replaces it. Status 1
        // means free.
        int codigo = 0, status = 1;
    };
    std::map<int, Ultima> abertas;  // table -> its latest account whose status is not 1
    Linhas(tr, "SELECT CONTA, CODIGO, STATUS FROM CONTA_CLIENTE WHERE COD_EMP = :EMP AND STATUS <> 1", {{"EMP", ctx_.CodEmp}},
           [&](Query& q) {
               if (q.Fields(0).IsNull()) return;
               auto& u = abertas[q.Fields(0).AsInteger()];
               const int codigo = q.Fields(1).AsInteger();
               // The rows arrive in no set order, so the highest code is kept. If a table has
               // accounts 10 (open) and 12 (cancelled), its entry ends up as 12 with status 2.
               if (codigo > u.codigo) u = {codigo, q.Fields(2).IsNull() ? 0 : q.Fields(2).AsInteger()};
           });
    std::map<int, int> ultimas;  // table -> its latest account of any status
    if (filtro != Filtro::Todos)
        Linhas(tr, "SELECT CONTA, MAX(CODIGO) FROM CONTA_CLIENTE WHERE COD_EMP = :EMP GROUP BY CONTA", {{"EMP", ctx_.CodEmp}},
               [&](Query& q) {
                   if (!q.Fields(0).IsNull()) ultimas[q.Fields(0).AsInteger()] = q.Fields(1).AsInteger();
               });
    std::set<int> limpeza;
    if (m == Modo::Hotel)
        Linhas(tr, "SELECT DISTINCT CONTA FROM QUARTO_LIMPEZA", {}, [&](Query& q) {
            if (!q.Fields(0).IsNull()) limpeza.insert(q.Fields(0).AsInteger());
        });
    // The tables first, then their states: a joined table takes the state of
    // the one it is joined to, found among the same rows (no self-join).
    struct Linha {
        EntradaGrade e;
        bool delivery = false;
    };
    std::vector<Linha> linhas;
    // Leads from a description to a table code, since JUNTA stores the description of the target.
    std::map<std::string, int> porDescricao;
    Linhas(tr,
           "SELECT M.COD, M.DESCRICAO, M.JUNTA, M.DELIVERY, P.NOME_PRO FROM MESAS_ADICIONAIS M "
           "LEFT JOIN PRODUTO P ON P.COD_PRO = M.COD_PRO WHERE M.COD_EMP = :EMP",
           {{"EMP", ctx_.CodEmp}}, [&](Query& q) {
               Linha l;
               l.e.cod = q.Fields(0).AsInteger();
               l.e.descricao = util::Trim(q.Fields(1).AsString());
               l.e.junta = util::Trim(q.Fields(2).AsString());
               l.delivery = util::Trim(q.Fields(3).AsString()) == "S";
               l.e.nomeProduto = util::Trim(q.Fields(4).AsString());
               porDescricao[l.e.descricao] = l.e.cod;
               linhas.push_back(std::move(l));
           });
    std::pair<std::vector<EntradaGrade>, std::vector<EntradaGrade>> r;
    for (auto& l : linhas) {
        EntradaGrade& e = l.e;
        const auto j = e.junta.empty() ? porDescricao.end() : porDescricao.find(e.junta);
        // A JUNTA that matches no table is treated like no join, as in BuscaMesa: the table then
        // shows its own state.
        const int servida = j == porDescricao.end() ? e.cod : j->second;
        const auto a = abertas.find(servida);
        e.estado = a == abertas.end() ? 1 : a->second.status;
        // The cleaning mark is looked up by the table's own code and wins over the account's
        // state. The set is empty outside the hotel mode, so the line has no effect there.
        if (limpeza.count(e.cod)) e.estado = 4;
        const auto u = ultimas.find(e.cod);
        // Here the table's own accounts count, not those of the table it is joined to. If account
        // 10 was cancelled and account 15 closed normally, propria holds 10 and u holds 15; they
        // differ, so ultimo is 1.
        const auto propria = abertas.find(e.cod);
        // The latest account is the latest not closed one only when no later account closed.
        e.ultimo = u != ultimas.end() && propria != abertas.end() && propria->second.codigo == u->second ? propria->second.status : 1;
        e.legenda = Legenda(e.descricao, l.delivery ? Modo::Mesa : m, e.nomeProduto);
        bool mostra = true;
        // The filters test ultimo, while the grid shows estado, so a joined table is filtered by
        // its own last account. Free means closed or cancelled. The Limpeza filter finds rooms
        // paid with status 4 in the hotel and accounts out for delivery, status 5, in the other
        // modes.
        switch (filtro) {
        case Filtro::Livre: mostra = e.ultimo == 1 || e.ultimo == 2; break;
        case Filtro::Aberto: mostra = e.ultimo == 0; break;
        case Filtro::Limpeza: mostra = e.ultimo == (m == Modo::Hotel ? 4 : 5); break;
        default: break;
        }
        // The entry is moved out of linhas, so l must not be used after this line.
        if (mostra) (l.delivery ? r.second : r.first).push_back(std::move(e));
    }
    auto ordena = [](std::vector<EntradaGrade>& v) {
        // Tables without an order value come first, then the others by that value, and the code
        // decides between equals. The comparison of a missing value with a present one gives true
        // in one direction only, which std::stable_sort needs for a consistent order.
        std::stable_sort(v.begin(), v.end(), [](const EntradaGrade& a, const EntradaGrade& b) {
            const auto oa = OrdemDaMesa(a.cod), ob = OrdemDaMesa(b.cod);
            if (oa != ob) return !oa ? true : (!ob ? false : *oa < *ob);
            return a.cod < b.cod;
        });
    };
    ordena(r.first);
    ordena(r.second);
    return r;
}

}  // namespace pos::mesas
