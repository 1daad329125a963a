/*
 * Reads, writes and prints auxiliary sale documents (DAV), above all the budgets held in ORCAMENTO
 * and ITENS_ORCAMENTO. The general helpers receive their SQL or table name from the caller, and
 * TOrcamentoDAV supplies the budget's own. Abre stores the code and sequence of the new budget,
 * which the object's other methods use to find its rows; Fecha totals the lines, prints them if
 * there is a printer and records the result. Database work sits in a TransactionScope that commits
 * as its last step, so leaving early leaves the work uncommitted. Some functions raise their
 * errors, while those returning a text answer with a message, or "" on success.
 */
#include "pos/paf/dav.h"
#include "pos/paf/leitura.h"

#include <platform/db/lookup.h>
#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/sys/format.h>
#include <platform/util/text.h>

#include <optional>
#include <tuple>
#include <stdexcept>

namespace pos::paf {

using namespace leitura;

namespace {

// Left-padding that keeps a longer text whole.
std::string Esq(const std::string& t, std::size_t n, char c = ' ') {
    // Esq("7", 3, '0') gives "007", and "1234" comes back unchanged. The comparison must come
    // before the subtraction, which is unsigned and would wrap for a longer text.
    const std::size_t len = util::Length(t);
    return len >= n ? t : std::string(n - len, c) + t;
}
// Pads on the right and, like Esq, does not cut: a caller with a fixed column has to shorten the
// text first, as LinhasItensDAV does with LeftStr.
std::string Dir(const std::string& t, std::size_t n) {
    const std::size_t len = util::Length(t);
    return len >= n ? t : t + std::string(n - len, ' ');
}
std::string Dinheiro(Currency v) { return sys::FormatCurr(",0.00", v); }

}  // namespace

// Number of the document now open on the printer, or 0 when the reply is empty, holds anything but
// digits or has ten or more characters. At most nine digits means at most 999999999, which fits an
// int, so the conversion cannot overflow.
int COOAberto(TFiscalECF& ecf) {
    const std::string n = util::Trim(ecf.NumeroCupomECF());
    return !n.empty() && n.size() < 10 && n.find_first_not_of("0123456789") == std::string::npos ? std::stoi(n) : 0;
}

// Prints the lines as one management report and returns its number for the caller to store. The
// number is read between opening and closing, while the report is still the printer's current
// document.
int ImprimeRelatorioDAV(ContextoJanelas& dm, TFiscalECF& ecf, const char* relatorio, const std::vector<std::string>& linhas) {
    ecf.AbreRelatorioGerencialECF(util::Trim(dm.IndiceRelGerencial(relatorio)));
    const int coo = COOAberto(ecf);
    for (const std::string& l : linhas) ecf.LinhaRelatorioGerencialECF(l);
    ecf.FechaRelatorioGerencialECF();
    return coo;
}

// Binds the document number, turning 0 into null, so that a budget closed without printing is not
// recorded as printed under number 0.
void LigaCOO(Query& q, int coo) {
    if (coo > 0) q.ParamByName("COO").SetAsInteger(coo);
    else q.ParamByName("COO").Clear();
}

// Records total, document number and register in the header row. The table name is joined into the
// SQL because a parameter cannot stand for a table; it must be a fixed name with these columns,
// such as "ORCAMENTO". It opens no transaction: the caller's scope commits.
void GravaFechamentoDAV(ContextoJanelas& dm, Query& q, const std::string& tabela, Currency total, int coo, int codigo) {
    q.SetSQL("UPDATE " + tabela + " SET TOTAL = :TOTAL, COO = :COO, COD_CAI = :CAIXA WHERE CODIGO = :COD ");
    q.ParamByName("TOTAL").SetAsCurrency(total);
    LigaCOO(q, coo);
    q.ParamByName("CAIXA").SetAsInteger(dm.sessao.CodCaixa);
    q.ParamByName("COD").SetAsInteger(codigo);
    q.ExecSQL();
}

// Returns the first column of whatever the SQL computes for :C. Callers differ: Junta's SQL gives
// the highest number in use, while InsereItem's already adds 1, so check the SQL before adding 1
// to the result. There is no end-of-rows test, so the SQL should be an aggregate that yields a row
// even for a document without lines.
int UltimaOrdem(Query& q, const std::string& sql, int codigo) {
    q.SetSQL(sql);
    q.ParamByName("C").SetAsInteger(codigo);
    q.Open();
    const int o = q.Fields(0).AsInteger();
    q.Close();
    return o;
}

// Returns 0 when no row matches, which callers treat as "not found". The cursor is closed here so
// the caller can go on using the same q.
int CodigoDAV(Query& q, const std::string& sql, const platform::db::Binds& binds) {
    q.SetSQL(sql);
    Liga(q, binds);
    q.Open();
    const int codigo = q.Eof() ? 0 : q.Fields(0).AsInteger();
    q.Close();
    return codigo;
}

void CopiaLinhasDAV(ContextoJanelas& dm, Query& q, const JuncaoDAV& j, int destino, int origem) {
    int proxima = UltimaOrdem(q, j.ultima, destino) + 1;
    Query l(dm.IBDatabaseServer());
    l.SetSQL(j.ordens);
    l.ParamByName("C").SetAsInteger(origem);
    l.Open();
    // The source numbers are gathered first and the cursor closed, so the inserts do not run while
    // the same kind of rows is still being read.
    std::vector<int> ordens;
    for (; !l.Eof(); l.Next()) ordens.push_back(l.FieldByName("ORDEM").AsInteger());
    l.Close();
    // The SQL is set once and the parameters are bound again for each line; proxima++ gives every
    // copy its own number.
    q.SetSQL(j.copia);
    for (int o : ordens) {
        Liga(q, {{"DESTINO", destino}, {"ORDEM", proxima++}, {"EMP", dm.sessao.CodEmp}, {"ORIGEM", origem}, {"O", o}});
        q.ExecSQL();
    }
}

// Runs an update that must hit exactly one line and raises otherwise. A condition in the SQL thus
// works as a check: if it excludes cancelled lines, cancelling one twice changes no row and ends
// as an error.
void AlteraLinhaDAV(Query& q, const std::string& sql, int codigo, int ordem) {
    q.SetSQL(sql);
    q.ParamByName("C").SetAsInteger(codigo);
    q.ParamByName("ORDEM").SetAsInteger(ordem);
    q.ExecSQL();
    if (q.RowsAffected() != 1) throw std::runtime_error("item");
}

// Inserts a line when ordem is 0 and otherwise changes the existing one. The binds are taken by
// value because the line number is added to them here, under the name the caller gives in
// nomeOrdem; callers must not bind it themselves.
std::string GravaLinhaDAV(ContextoJanelas& dm, const GravacaoLinhaDAV& g, int codigo, int ordem,
                          platform::db::Binds binds) {
    try {
        TransactionScope scope(dm.IBTRServer());
        Query q(dm.IBDatabaseServer(), dm.IBTRServer());
        // For an insert, g.proxima must return the next free number itself, since nothing is added
        // to it here.
        const int o = ordem ? ordem : UltimaOrdem(q, g.proxima, codigo);
        q.SetSQL(ordem ? g.altera : g.insere);
        binds.emplace_back(g.nomeOrdem, o);
        Liga(q, binds);
        q.ExecSQL();
        // Raised before the commit, so a write that touched no line, or several, is not kept and
        // the caller gets the message below.
        if (q.RowsAffected() != 1) throw std::runtime_error("item");
        scope.Commit();
    } catch (const std::exception&) {
        return "Erro ao Gravar o Item";
    }
    return "";
}

// Runs select with one of three conditions and hands each row to linha. tipo 0 and 1 choose the
// first two and any other value the third. linha is called with the cursor on its row and the
// transaction open, so it should just read the row and leave moving on to the loop.
void ConsultaDAV(ContextoJanelas& dm, Transaction& tr, const std::string& select,
                 const std::array<const char*, 3>& condicoes, int tipo, std::int64_t sequencia,
                 platform::sys::TDateTime inicio, platform::sys::TDateTime fim,
                 const std::function<void(Query&)>& linha) {
    TransactionScope scope(tr);
    Query q(dm.IBDatabaseServer(), tr);
    q.SetSQL(select + condicoes.at(tipo == 0 || tipo == 1 ? tipo : 2));
    q.ParamByName("CODEMP").SetAsInteger(dm.sessao.CodEmp);
    // The conditions use different parameters, so these are bound only where they occur; CODEMP is
    // bound without a test and must be in all three.
    if (auto* p = q.FindParam("SEQ")) p->SetAsInt64(sequencia);
    if (auto* p = q.FindParam("DATAINI")) p->SetAsDate(inicio);
    if (auto* p = q.FindParam("DATAFIN")) p->SetAsDate(fim);
    q.Open();
    for (; !q.Eof(); q.Next()) linha(q);
    q.Close();
    scope.Commit();
}

// Cancels one line, after an optional check. recusa gets the same query and transaction as the
// update and answers with the reason for refusing, or "" to go on. A failure in the check has its
// own message, apart from a failure in the cancellation.
std::string CancelaLinhaDAV(ContextoJanelas& dm, const std::string& sql, int codigo, int ordem,
                            const std::function<std::string(Query&)>& recusa) {
    try {
        TransactionScope scope(dm.IBTRServer());
        Query q(dm.IBDatabaseServer(), dm.IBTRServer());
        if (recusa) {
            std::string r;
            try {
                r = recusa(q);
            } catch (const std::exception&) {
                return "Erro ao verificar se pode cancelar o item";
            }
            // A refusal leaves before anything has been written, so the missing commit loses
            // nothing.
            if (!r.empty()) return r;
        }
        AlteraLinhaDAV(q, sql, codigo, ordem);
        scope.Commit();
    } catch (const std::exception&) {
        return "Erro ao Cancelar o Item";
    }
    return "";
}

namespace {
// The trimmed texts of the row :C names ("" for a null); none when there is no row.
std::optional<std::vector<std::string>> Textos(platform::db::Database& db, const char* sql, int codigo) {
    const auto r = platform::db::QueryRow(db, sql, {{"C", codigo}});
    if (!r) return std::nullopt;
    std::vector<std::string> t;
    for (std::size_t i = 0; i < r->Size(); ++i) t.push_back(r->At(i).IsNull() ? "" : util::Trim(r->At(i).AsString()));
    return t;
}
}  // namespace

// The columns are matched by position: after the found flag, the fields of TClienteDAV take name,
// active and blocked in the order of the SELECT. Changing one order means changing the other. An
// unknown code gives a default TClienteDAV.
TClienteDAV LeClienteDAV(platform::db::Database& db, int codCli) {
    const auto t = Textos(db, "SELECT NOME_CLI, ATIVO_CLI, BLOQUEADO_CLI FROM CLIENTE WHERE COD_CLI = :C", codCli);
    return t ? TClienteDAV{true, (*t)[0], (*t)[1], (*t)[2]} : TClienteDAV{};
}

// Uses the same link by position as LeClienteDAV, here with name and active.
TVendedorDAV LeVendedorDAV(platform::db::Database& db, int codVend) {
    const auto t = Textos(db, "SELECT NOME_VEND, ATIVO_VEND FROM VENDEDOR WHERE COD_VEND = :C", codVend);
    return t ? TVendedorDAV{true, (*t)[0], (*t)[1]} : TVendedorDAV{};
}

// Tells three cases apart: no value for code 0 or an unknown code, "" for a row whose name is
// null, and otherwise the trimmed name. Any kind other than Cliente or Vendedor is looked up in
// TIPO_VENDA.
std::optional<std::string> NomeCadastro(ContextoJanelas& dm, CadastroDAV cadastro, int codigo) {
    if (codigo == 0) return std::nullopt;
    const char* sql = cadastro == CadastroDAV::Cliente ? "SELECT NOME_CLI FROM CLIENTE WHERE COD_CLI = :C"
                      : cadastro == CadastroDAV::Vendedor ? "SELECT NOME_VEND FROM VENDEDOR WHERE COD_VEND = :C"
                                                          : "SELECT NOME_TPV FROM TIPO_VENDA WHERE COD_TPV = :C";
    TransactionScope scope(dm.IBTransaction());
    Query q(dm.IBDatabaseServer());
    q.SetSQL(sql);
    q.Params(0).SetAsInteger(codigo);
    q.Open();
    std::optional<std::string> r;
    if (!q.Eof()) r = q.Fields(0).IsNull() ? "" : util::Trim(q.Fields(0).AsString());
    q.Close();
    scope.Commit();
    return r;
}

// Tests whether a row was found and not its text, so an entry with a null name still exists.
bool ExisteCadastro(ContextoJanelas& dm, CadastroDAV cadastro, int codigo) {
    return NomeCadastro(dm, cadastro, codigo).has_value();
}

// Finds the product for a typed barcode or code and works out its price under the sale type. p is
// filled only when "" is returned; with any message it is left blank.
std::string ProdutoOrcamento(ContextoJanelas& dm, const std::string& digitado, int codTpv, TProdutoOrcamento& p) {
    p = {};
    const std::string t = util::Trim(digitado);
    // Up to nine digits may be a product code and convert without overflow. A 13-digit barcode is
    // not, so :P is bound to null, which COD_PRO = :P does not match, and the barcode alone
    // decides. If "123" is the barcode of one product and the code of another, the ORDER BY puts
    // the barcode's product first.
    const bool numero = !t.empty() && t.size() < 10 && t.find_first_not_of("0123456789") == std::string::npos;
    try {
        // Runs before dm.TabelaPrecoPrazo is read below; keep this order.
        dm.TabelaPreco(codTpv);
        TransactionScope scope(dm.IBTransaction());
        // A barcode names its product first; anything else must be a code.
        const auto r = t.empty() ? std::nullopt : platform::db::QueryRow(
            dm.IBTransaction(),
            "SELECT FIRST 1 COD_PRO, NOME_PRO, ATIVO_PRO, VALOR_PRO, PROMOCAO_PRO, PRECO_PRAZO_PRO FROM PRODUTO "
            "WHERE CODIGO_BARRA_PRO = :B OR COD_PRO = :P ORDER BY IIF(CODIGO_BARRA_PRO = :B, 0, 1)",
            {{"B", t}, {"P", numero ? platform::db::Value(std::stoi(t)) : platform::db::Value()}});
        scope.Commit();
        // Text that could not be a code gets this message when nothing matches. A number without a
        // match shares the next message with inactive products.
        if (!r && !numero) return "Produto não Cadastrado";
        if (!r || util::Trim((*r)["ATIVO_PRO"].IsNull() ? "" : (*r)["ATIVO_PRO"].AsString()) != "S")
            return "Produto nao Cadastrado ou Desativado";
        const auto moeda = [&](const char* c) { return (*r)[c].IsNull() ? Currency() : (*r)[c].AsCurrency(); };
        // A null price counts as zero. The regular price must be there even when the term price
        // would be used.
        if (moeda("VALOR_PRO") == Currency()) return "Produto sem valor";
        p.CodPro = (*r)["COD_PRO"].AsInteger();
        p.Nome = (*r)["NOME_PRO"].IsNull() ? "" : util::Trim((*r)["NOME_PRO"].AsString());
        // With the term table, a term price of 12.00 beats a regular 10.00, while a zero or null
        // one falls back to 10.00. The promotion mark is not set in this branch.
        if (dm.TabelaPrecoPrazo == 1) {
            p.Valor = moeda("PRECO_PRAZO_PRO") > Currency() ? moeda("PRECO_PRAZO_PRO") : moeda("VALOR_PRO");
        } else {
            // On promotion: the regular price, the line marked.
            p.Promocao = moeda("PROMOCAO_PRO") > Currency();
            p.Valor = moeda("VALOR_PRO");
        }
    } catch (const std::exception&) {
        // An error may come after some fields were filled; clearing p keeps half a product from
        // reaching the caller.
        p = {};
        return "Produto não Cadastrado";
    }
    return "";
}

// Hands over this company's budgets of status 0 in order of code. The LEFT JOIN keeps a budget
// whose client row is missing. linha runs inside the open transaction, and an error it raises ends
// the listing.
void OrcamentosAbertos(ContextoJanelas& dm, const std::function<void(const TOrcamentoAberto&)>& linha) {
    TransactionScope scope(dm.IBTransaction());
    Query q(dm.IBDatabaseServer());
    q.SetSQL("SELECT O.CODIGO, O.SEQUENCIA_DAV, O.DATA, O.TOTAL, C.NOME_CLI FROM ORCAMENTO O LEFT JOIN CLIENTE C ON "
             "(C.COD_CLI = O.COD_CLI) WHERE O.STATUS = 0 AND O.COD_EMP = :CODEMP ORDER BY O.CODIGO");
    q.ParamByName("CODEMP").SetAsInteger(dm.sessao.CodEmp);
    q.Open();
    for (; !q.Eof(); q.Next())
        linha({q.FieldByName("CODIGO").AsInteger(), q.FieldByName("SEQUENCIA_DAV").AsInt64(),
               q.FieldByName("DATA").AsDateTime(), Texto(q, "NOME_CLI"), Moeda(q, "TOTAL")});
    q.Close();
    scope.Commit();
}

// Status 0 is what Junta and ImprimeDAVFiscal look for, and 3 is what ImprimeDAVFiscal writes
// after printing. A value without a text, such as 2, gives "".
std::string TextoStatusOrcamento(int status) {
    switch (status) {
        case 0: return "ABERTO";
        case 1: return "FECHADO";
        case 3: return "IMPRESSO";
        default: return "";
    }
}

// Searches budgets by sequence (tipo 0), by date range (1) or by open status (any other value);
// the order of the three conditions must match what ConsultaDAV expects. The inner joins leave out
// a budget lacking its client, sale type, seller or company, unlike OrcamentosAbertos.
std::vector<TLinhaConsOrcamento> ConsultaOrcamentos(ContextoJanelas& dm, int tipo, std::int64_t sequencia,
                                                    sys::TDateTime inicio, sys::TDateTime fim) {
    std::vector<TLinhaConsOrcamento> r;
    ConsultaDAV(dm, dm.IBTransaction(),
                "SELECT O.*, C.NOME_CLI, T.NOME_TPV, V.NOME_VEND FROM ORCAMENTO O INNER JOIN CLIENTE C ON (C.COD_CLI = "
                "O.COD_CLI) INNER JOIN TIPO_VENDA T ON (T.COD_TPV = O.COD_TPV) INNER JOIN VENDEDOR V ON (V.COD_VEND = "
                "O.COD_VEND) INNER JOIN EMPRESA E ON (E.COD_EMP = O.COD_EMP)",
                {" WHERE O.SEQUENCIA_DAV = :SEQ AND O.COD_EMP = :CODEMP",
                 " WHERE O.DATA BETWEEN :DATAINI AND :DATAFIN  AND O.COD_EMP = :CODEMP ORDER BY O.CODIGO",
                 " WHERE O.STATUS = 0 AND O.COD_EMP = :CODEMP ORDER BY O.CODIGO"},
                tipo, sequencia, inicio, fim, [&r](Query& q) {
        TLinhaConsOrcamento l;
        l.Codigo = q.FieldByName("CODIGO").AsInteger();
        l.Status = Inteiro(q, "STATUS");
        l.Sequencia = q.FieldByName("SEQUENCIA_DAV").IsNull() ? 0 : q.FieldByName("SEQUENCIA_DAV").AsInt64();
        l.Data = Data(q, "DATA");
        l.Total = Moeda(q, "TOTAL");
        LeTextos(q, l,
                 {{"NOME_CLI", &TLinhaConsOrcamento::Cliente},
                  {"NOME_TPV", &TLinhaConsOrcamento::TipoVenda},
                  {"NOME_VEND", &TLinhaConsOrcamento::Vendedor}});
        l.COOVenda = Inteiro(q, "COO_VENDA");
        r.push_back(l);
    });
    return r;
}

// Sequence 123 becomes "0000000123"; one of more than ten digits stays whole.
std::string NumeroDAVOrcamento(std::int64_t sequencia) { return Esq(std::to_string(sequencia), 10, '0'); }

// Lays the items out on 48 columns: 3 + 1 + 18 + 7 + 9 + 10 for an item, 30 + 18 for a discount or
// cancellation, 39 + 9 for the total. Since Esq does not cut, an amount too long for its column
// pushes the line past 48.
std::vector<std::string> LinhasItensDAV(const std::vector<TItemDAV>& itens) {
    std::vector<std::string> l;
    Currency total;
    for (const TItemDAV& i : itens) {
        // The line shows quantity times price before the discount, with ties rounded to even: 1.5
        // x 0.35 = 0.525 prints as 0.52.
        l.push_back(Esq(std::to_string(i.Ordem), 3, '0') + " " + Dir(util::LeftStr(i.Descricao, 18), 18) +
                    Esq(sys::FormatCurr(",0.000", i.Quantidade), 7) + Esq(Dinheiro(i.Valor), 9) +
                    Esq(Dinheiro((i.Quantidade * i.Valor).RoundHalfEven(2)), 10));
        if (i.Desconto > Currency()) l.push_back(Esq("DESCONTO", 30) + Esq(Dinheiro(i.Desconto), 18));
        // A cancelled item stays on the paper, followed by a line with its amount as a negative,
        // and is left out of the total.
        if (i.Cancelado)
            l.push_back(Esq("CANCELADO ITEM " + Esq(std::to_string(i.Ordem), 3, '0'), 30) +
                        Esq("-" + Dinheiro(i.Total()), 18));
        else total += i.Total();
    }
    l.insert(l.end(), {std::string(48, '-'), Esq("TOTAL: ", 39) + Esq(Dinheiro(total), 9), " "});
    return l;
}

std::vector<std::string> RodapeDAV() {
    return {" ", "NÃO É VÁLIDO COMO RECIBO", "E COMO GARANTIA DE MERCADORIA ", "NÃO COMPROVA PAGAMENTO", " ",
            "----É VEDADA A AUTENTICAÇÃO DESTE DOCUMENTO----"};
}

// Joins header, item lines and foot for ImprimeRelatorioDAV. The layout is fixed at 48 columns,
// and the column titles must stay in step with the widths in LinhasItensDAV.
std::vector<std::string> LinhasOrcamentoECF(const TCabecalhoDAV& c, const std::vector<TItemDAV>& itens) {
    const std::string regua(48, '-');
    std::vector<std::string> l{"   DOCUMENTO AUXILIAR DE VENDA - ORÇAMENTO",
                               " ",
                               "Número..: " + c.Sequencia,
                               "Vendedor: " + util::Trim(c.Vendedor),
                               "Cliente.: " + util::Trim(c.Cliente),
                               "CNPJ/CFP: " + util::Trim(c.CnpjCliente),
                               "Forma...: " + util::Trim(c.Forma),
                               regua,
                               "Item       Descrição       Qtd    Valor    Total",
                               regua};
    // Never empty, as LinhasItensDAV adds its rule, total and blank line even without items; that
    // is what makes end() - 1 valid below.
    const std::vector<std::string> corpo = LinhasItensDAV(itens);
    l.insert(l.end(), corpo.begin(), corpo.end() - 1);  // the budget's foot starts with its own blank line
    const std::vector<std::string> rodape = RodapeDAV();
    l.insert(l.end(), rodape.begin(), rodape.end());
    return l;
}

// Prints an open budget through the printer's own DAV commands and marks it printed. It works in
// three steps: read everything, print, update. It returns false without printing when there is no
// printer or no open budget of this company with that code, and raises when the printing fails.
bool ImprimeDAVFiscal(ContextoJanelas& dm, TFiscalECF& ecf, int codigo) {
    if (ecf.SemImpressora()) return false;
    struct Item {
        std::string codigo, descricao, unidade;
        double quant, valor, desconto;
        bool cancelado;
    };
    // Rows are copied into memory so that cursor and transaction are finished before the slower
    // work with the printer starts.
    std::vector<Item> itens;
    platform::sys::TDateTime data = 0;
    std::int64_t sequencia = 0;
    std::string vendedor, documento, cliente, endereco;
    {
        TransactionScope scope(dm.IBTransaction());
        Query q(dm.IBDatabaseServer());
        q.SetSQL("SELECT O.DATA, O.SEQUENCIA_DAV, V.NOME_VEND, C.NOME_CLI, C.CNPJ_CLI, C.ENDRES_CLI FROM ORCAMENTO O "
                 "LEFT JOIN VENDEDOR V ON (V.COD_VEND = O.COD_VEND) LEFT JOIN CLIENTE C ON (C.COD_CLI = O.COD_CLI) "
                 "WHERE O.CODIGO = :C AND O.COD_EMP = :E AND O.STATUS = 0");
        q.ParamByName("C").SetAsInteger(codigo);
        q.ParamByName("E").SetAsInteger(dm.sessao.CodEmp);
        q.Open();
        const bool achou = !q.Eof();
        // Reads from q by reference, so the same lambda serves the item query further down.
        auto t = [&](const char* f) { return q.FieldByName(f).IsNull() ? std::string() : q.FieldByName(f).AsString(); };
        if (achou) {
            data = q.FieldByName("DATA").AsDateTime();
            sequencia = q.FieldByName("SEQUENCIA_DAV").AsInt64();
            vendedor = t("NOME_VEND");
            cliente = t("NOME_CLI");
            documento = util::Trim(t("CNPJ_CLI"));
            endereco = t("ENDRES_CLI");
        }
        q.Close();
        if (!achou) {
            scope.Commit();
            return false;
        }
        q.SetSQL("SELECT I.QUANT, I.VALOR, I.DESCONTO, I.CANCELADO, P.CODIGO_BARRA_PRO, P.DESC_CUPOM, U.DESCRICAO FROM "
                 "ITENS_ORCAMENTO I INNER JOIN PRODUTO P ON (P.COD_PRO = I.COD_PRO) LEFT JOIN UNIDADE_MEDIDA U ON "
                 "(U.CODIGO = P.CODIGO_UNIDADE_SAIDA) WHERE I.CODIGO = :C ORDER BY I.ORDEM");
        q.ParamByName("C").SetAsInteger(codigo);
        q.Open();
        for (; !q.Eof(); q.Next())
            itens.push_back({t("CODIGO_BARRA_PRO"), t("DESC_CUPOM"), t("DESCRICAO"), q.FieldByName("QUANT").AsFloat(),
                             q.FieldByName("VALOR").AsFloat(),
                             q.FieldByName("DESCONTO").IsNull() ? 0.0 : q.FieldByName("DESCONTO").AsFloat(),
                             !q.FieldByName("CANCELADO").IsNull() && q.FieldByName("CANCELADO").AsInteger() == 1});
        q.Close();
        scope.Commit();
    }
    devices::ecf::TOrviECF& c = ecf.ECF();
    int coo = 0;
    try {
        const std::string indice = util::Trim(dm.IndiceRelGerencial("ORCAMENTO"));
        c.DAV_Abrir(data, "ORÇAMENTO", NumeroDAVOrcamento(sequencia), "Aberto", vendedor, "", documento, cliente,
                    endereco, "", "", "", "", "", "", std::atoi(indice.c_str()));
        // Must come after DAV_Abrir and before DAV_Fechar, while the budget is the open document.
        coo = COOAberto(ecf);
        // Cancelled items are sent too, with their flag, so the paper lists the same lines as the
        // budget.
        for (const Item& i : itens)
            c.DAV_RegistrarItem(i.codigo, i.descricao, i.unidade, i.quant, i.valor, i.desconto, 0, i.cancelado);
        c.DAV_Fechar("", 0, 0);
    } catch (const std::exception& e) {
        // Tries to close a report left open by the failure, so it does not stay open on the
        // printer. An error while closing is dropped, because the one worth telling is the
        // printing error raised below.
        try {
            if (c.Estado() == devices::ecf::TOrviECFEstado::estRelatorio) c.FechaRelatorio();
        } catch (const std::exception&) {
        }
        throw std::runtime_error("Erro ao imprimir orçamento! " + std::string(e.what()));
    }
    // Reached only when the printing finished. Status 3 takes the budget out of the STATUS = 0
    // search above, so a second call returns false and prints nothing.
    TransactionScope scope(dm.IBTransaction());
    Query q(dm.IBDatabaseServer());
    q.SetSQL("UPDATE ORCAMENTO SET  COO = :COO, COD_CAI = :CAIXA, STATUS=3, STATUS_ALTERADO=0 WHERE CODIGO = :COD ");
    LigaCOO(q, coo);
    q.ParamByName("CAIXA").SetAsInteger(dm.sessao.CodCaixa);
    q.ParamByName("COD").SetAsInteger(codigo);
    q.ExecSQL();
    scope.Commit();
    return true;
}

// Creates the header through the stored procedure and returns its code and sequence, read from the
// result row; C and S go in as null. The commit is left to the caller.
std::pair<int, std::int64_t> InsereOrcamento(ContextoJanelas& dm, Query& q, platform::sys::TDateTime data, int codCli,
                                             int codTpv, int codVend) {
    q.SetSQL("SELECT CODIGO, SEQUENCIA FROM SP_INSERT_ORCAMENTO( :C, :S, :DATA, :CODCLI, :CODTPV, :CODEMP, :CODVEND, "
             ":CAIXA)");
    q.ParamByName("C").Clear();
    q.ParamByName("S").Clear();
    q.ParamByName("DATA").SetAsDate(data);
    Liga(q, {{"CODCLI", codCli}, {"CODTPV", codTpv}, {"CODEMP", dm.sessao.CodEmp}, {"CODVEND", codVend},
             {"CAIXA", dm.sessao.CodCaixa}});
    q.Open();
    const std::pair<int, std::int64_t> r{q.FieldByName("CODIGO").AsInteger(), q.FieldByName("SEQUENCIA").AsInt64()};
    q.Close();
    return r;
}

// Creates the budget and keeps its code and sequence in the object. InsereItem, AlteraItem and
// Junta refuse to work while the code is 0.
int TOrcamentoDAV::Abre(int codCli, int codVend, int codTpv, platform::sys::TDateTime data) {
    TransactionScope scope(dm_.IBTransaction());
    Query q(dm_.IBDatabaseServer());
    std::tie(codigo_, sequencia_) = InsereOrcamento(dm_, q, data, codCli, codTpv, codVend);
    scope.Commit();
    return codigo_;
}

// Adds a line and returns its number. Errors are raised, unlike in AlteraItem, which returns a
// text.
int TOrcamentoDAV::InsereItem(int codPro, Currency quantidade, Currency valor, Currency desconto, bool promocao) {
    if (codigo_ == 0) throw std::logic_error("Orçamento não aberto");
    TransactionScope scope(dm_.IBTransaction());
    Query q(dm_.IBDatabaseServer());
    const int ordem =
        UltimaOrdem(q, "SELECT COALESCE(MAX(ORDEM), 0) + 1 FROM ITENS_ORCAMENTO WHERE CODIGO = :C", codigo_);
    q.SetSQL("INSERT INTO ITENS_ORCAMENTO (CODIGO, ORDEM, COD_PRO, DESCONTO, COD_EMP, QUANT, VALOR, PRODUTO_PROMOCAO, "
             "CANCELADO, DATA_INCLUSAO) VALUES (:C, :O, :P, :D, :E, :Q, :V, :PR, 0, CURRENT_DATE)");
    Liga(q, {
             {"C", codigo_}, {"O", ordem}, {"P", codPro}, {"D", desconto}, {"E", dm_.sessao.CodEmp}, {"Q", quantidade},
             {"V", valor}, {"PR", promocao ? "S" : "N"}});
    q.ExecSQL();
    scope.Commit();
    return ordem;
}

std::string TOrcamentoDAV::AlteraItem(int ordem, int codPro, Currency quantidade, Currency valor, Currency desconto,
                                      bool promocao) {
    // The test of ordem matters: GravaLinhaDAV takes 0 as an insert, and the insert statements
    // passed below are empty.
    if (codigo_ == 0 || ordem == 0) return "Erro ao Gravar o Item";
    // A cancelled line stays as it was cancelled.
    return GravaLinhaDAV(dm_,
                         {"", "",
                          "UPDATE ITENS_ORCAMENTO SET COD_PRO = :P, DESCONTO = :D, COD_EMP = :E, QUANT = :Q, VALOR = :V, "
                          "PRODUTO_PROMOCAO = :PR WHERE CODIGO = :C AND ORDEM = :ORDEM AND CANCELADO = 0",
                          "ORDEM"},
                         codigo_, ordem,
                         {{"C", codigo_}, {"P", codPro}, {"D", desconto}, {"E", dm_.sessao.CodEmp}, {"Q", quantidade},
                          {"V", valor}, {"PR", promocao ? "S" : "N"}});
}

// Moves the lines of another open budget of this company into this one and deletes the other.
// Cancelled lines are not copied and disappear with it.
std::string TOrcamentoDAV::Junta(std::int64_t sequenciaOutra) {
    if (codigo_ == 0) return "Primeiro gravar o cabeçalho do novo orçamento";
    if (sequenciaOutra == sequencia_) return "Verifique o Número do Orçamento";
    // The copy and the other budget's removal are one unit of work: a failure leaves both as they were.
    const char* etapa = "Erro ao buscar o código do Orçamento";
    try {
        TransactionScope scope(dm_.IBTransaction());
        Query q(dm_.IBDatabaseServer());
        const int outro = CodigoDAV(
            q, "SELECT CODIGO FROM ORCAMENTO WHERE SEQUENCIA_DAV = :S AND STATUS = 0 AND COD_EMP = :E AND CODIGO <> :C",
            {{"S", std::int64_t{sequenciaOutra}}, {"E", dm_.sessao.CodEmp}, {"C", codigo_}});
        if (outro == 0) return "Verifique o Número do Orçamento";
        // etapa names the step about to run, and the catch returns it, so the message tells which
        // step failed. Set it before a step, not after.
        etapa = "Erro ao buscar os itens do Orçamento";
        CopiaLinhasDAV(dm_, q,
                       {"SELECT COALESCE(MAX(ORDEM), 0) FROM ITENS_ORCAMENTO WHERE CODIGO = :C",
                        "SELECT ORDEM FROM ITENS_ORCAMENTO WHERE CODIGO = :C AND COALESCE(CANCELADO, 0) = 0 ORDER BY "
                        "ORDEM",
                        "INSERT INTO ITENS_ORCAMENTO (CODIGO, ORDEM, COD_PRO, DESCONTO, COD_EMP, QUANT, VALOR, "
                        "PRODUTO_PROMOCAO, CANCELADO, DATA_INCLUSAO) SELECT :DESTINO, :ORDEM, COD_PRO, DESCONTO, :EMP, "
                        "QUANT, VALOR, PRODUTO_PROMOCAO, 0, CURRENT_DATE FROM ITENS_ORCAMENTO WHERE CODIGO = :ORIGEM "
                        "AND ORDEM = :O"},
                       codigo_, outro);
        // The deletion has to follow the copy, which still reads the other budget's lines. The
        // header goes last, after the rows that carry its code.
        etapa = "Erro ao excluir o Orçamento";
        // The joined budget goes whole: its lines, their change log and its header.
        for (const char* sql : {"DELETE FROM ITENS_ORCAMENTO_LOG WHERE CODIGO = :C",
                                "DELETE FROM ITENS_ORCAMENTO WHERE CODIGO = :C", "DELETE FROM ORCAMENTO WHERE CODIGO = :C"}) {
            q.SetSQL(sql);
            q.ParamByName("C").SetAsInteger(outro);
            q.ExecSQL();
        }
        scope.Commit();
    } catch (const std::exception&) {
        return etapa;
    }
    return "";
}

// Cancels a line unless it is the last valid one. With two valid lines the first cancellation
// passes and the second is refused with kUltimaLinhaOrcamento. A null CANCELADO counts as not
// cancelled, both in the count and in the update.
std::string TOrcamentoDAV::CancelaItem(int ordem) {
    return CancelaLinhaDAV(
        dm_, "UPDATE ITENS_ORCAMENTO SET CANCELADO = 1 WHERE CODIGO = :C AND ORDEM = :ORDEM AND COALESCE(CANCELADO, 0) = 0",
        codigo_, ordem, [this](Query& q) {
            q.SetSQL("SELECT COUNT(CODIGO) FROM ITENS_ORCAMENTO WHERE CODIGO = :COD AND COALESCE(CANCELADO, 0) = 0");
            q.ParamByName("COD").SetAsInteger(codigo_);
            q.Open();
            const int validos = q.Fields(0).AsInteger();
            q.Close();
            return std::string(validos < 2 ? kUltimaLinhaOrcamento : "");
        });
}

// Changes client, seller and sale type in the header alone: the lines keep the prices they were
// recorded with, even under a new sale type. If no row has the code, the update touches nothing
// and the error text is returned.
std::string TOrcamentoDAV::AlteraCabecalho(int codCli, int codVend, int codTpv) {
    try {
        TransactionScope scope(dm_.IBTransaction());
        Query q(dm_.IBDatabaseServer());
        q.SetSQL("UPDATE ORCAMENTO SET COD_CLI = :CODCLI, COD_VEND = :CODVEND, COD_TPV = :CODTPV WHERE CODIGO = :COD");
        Liga(q, {{"CODCLI", codCli}, {"CODVEND", codVend}, {"CODTPV", codTpv}, {"COD", codigo_}});
        q.ExecSQL();
        if (q.RowsAffected() != 1) throw std::runtime_error("ORCAMENTO");
        scope.Commit();
    } catch (const std::exception&) {
        return "Erro ao Gravar o Orçamento";
    }
    return "";
}

// Reads the lines in order of number, cancelled ones included, so callers must test Cancelado
// before adding up. The inner join leaves out a line whose product no longer exists.
std::vector<TItemOrcamento> TOrcamentoDAV::Linhas() {
    std::vector<TItemOrcamento> r;
    TransactionScope scope(dm_.IBTransaction());
    Query q(dm_.IBDatabaseServer());
    q.SetSQL("SELECT I.ORDEM, I.COD_PRO, I.QUANT, I.VALOR, I.DESCONTO, I.CANCELADO, I.PRODUTO_PROMOCAO, P.NOME_PRO, "
             "P.DESC_CUPOM, U.DESCRICAO FROM ITENS_ORCAMENTO I INNER JOIN PRODUTO P ON (P.COD_PRO = I.COD_PRO) LEFT JOIN "
             "UNIDADE_MEDIDA U ON (U.CODIGO = P.CODIGO_UNIDADE_SAIDA) WHERE I.CODIGO = :C AND I.COD_EMP = :E ORDER BY "
             "I.ORDEM");
    q.ParamByName("C").SetAsInteger(codigo_);
    q.ParamByName("E").SetAsInteger(dm_.sessao.CodEmp);
    q.Open();
    for (; !q.Eof(); q.Next()) {
        TItemOrcamento i;
        i.Ordem = q.FieldByName("ORDEM").AsInteger();
        i.CodPro = q.FieldByName("COD_PRO").AsInteger();
        i.Descricao = q.FieldByName("DESC_CUPOM").IsNull() ? "" : q.FieldByName("DESC_CUPOM").AsString();
        i.Nome = Aparado(q, "NOME_PRO");
        i.Unidade = Aparado(q, "DESCRICAO");
        i.Quantidade = q.FieldByName("QUANT").AsCurrency();
        i.Valor = q.FieldByName("VALOR").AsCurrency();
        i.Desconto = q.FieldByName("DESCONTO").IsNull() ? Currency() : q.FieldByName("DESCONTO").AsCurrency();
        i.Cancelado = !q.FieldByName("CANCELADO").IsNull() && q.FieldByName("CANCELADO").AsInteger() == 1;
        i.Promocao = Aparado(q, "PRODUTO_PROMOCAO") == "S";
        r.push_back(i);
    }
    q.Close();
    scope.Commit();
    return r;
}

// The same lines as TItemDAV, the form the total and the printing use; cancelled ones stay in so
// the paper can show them.
std::vector<TItemDAV> TOrcamentoDAV::Itens() {
    const std::vector<TItemOrcamento> l = Linhas();
    return {l.begin(), l.end()};
}

// Totals the valid lines, prints the budget if there is a printer and records total, document
// number and register. STATUS is not changed here. The total is checked first, so a budget without
// value raises before anything is printed.
Currency TOrcamentoDAV::Fecha(TFiscalECF* ecf) {
    const std::vector<TItemDAV> itens = Itens();
    Currency total;
    for (const TItemDAV& i : itens)
        if (!i.Cancelado) total += i.Total();
    if (total <= Currency()) throw std::runtime_error("Orçamento sem itens");
    int coo = 0;
    // ecf may be null. Without a printer coo stays 0 and LigaCOO stores it as null.
    if (ecf && !ecf->SemImpressora()) {
        TCabecalhoDAV c;
        c.Sequencia = NumeroDAVOrcamento(sequencia_);
        {
            TransactionScope scope(dm_.IBTransaction());
            Query q(dm_.IBDatabaseServer());
            q.SetSQL("SELECT V.NOME_VEND, C.NOME_CLI, C.CNPJ_CLI, T.NOME_TPV FROM ORCAMENTO O LEFT JOIN VENDEDOR V ON "
                     "(V.COD_VEND = O.COD_VEND) LEFT JOIN CLIENTE C ON (C.COD_CLI = O.COD_CLI) LEFT JOIN TIPO_VENDA T "
                     "ON (T.COD_TPV = O.COD_TPV) WHERE O.CODIGO = :C");
            q.ParamByName("C").SetAsInteger(codigo_);
            q.Open();
            // If the header row is not found, the names stay blank and the printing goes on.
            if (!q.Eof()) {
                auto t = [&](const char* f) { return q.FieldByName(f).IsNull() ? "" : q.FieldByName(f).AsString(); };
                c.Vendedor = t("NOME_VEND");
                c.Cliente = t("NOME_CLI");
                c.CnpjCliente = t("CNPJ_CLI");
                c.Forma = t("NOME_TPV");
            }
            q.Close();
            scope.Commit();
        }
        // Printing comes before recording because the row needs the number this returns; if it
        // raises, the budget row is left as it was.
        coo = ImprimeRelatorioDAV(dm_, *ecf, "ORCAMENTO", LinhasOrcamentoECF(c, itens));
    }
    TransactionScope scope(dm_.IBTransaction());
    Query q(dm_.IBDatabaseServer());
    // TOTAL keeps two decimals: rounded here with ties to even, as the window shows it.
    GravaFechamentoDAV(dm_, q, "ORCAMENTO", total.RoundHalfEven(2), coo, codigo_);
    scope.Commit();
    // This total is not rounded here, so it can carry more decimals than the TOTAL just stored.
    return total;
}

}  // namespace pos::paf
