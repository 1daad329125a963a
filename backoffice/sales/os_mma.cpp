/*
 * Opens, edits, searches and deletes repair orders in MMA_ORDEM_SERVICO with their item and
 * history rows. The free functions hold the rules on status, search text and line totals; the
 * service's methods join them to the database. A method that changes data, apart from
 * DescartaNova, first asks for a right through Pede, then works inside EmUmaTransacao. Item
 * changes end in GravaTotais, so the order's totals follow its lines. Order edits, status changes
 * and item changes read the stored status in their own transaction before writing, so what a
 * screen loaded earlier does not decide whether the order is still open to change.
 */
#include "backoffice/sales/os_mma.h"

#include "backoffice/sales/execucao.h"
#include "backoffice/sales/nomes.h"

#include <common/register_forms.h>
#include <common/table_register.h>

#include <platform/db/transaction.h>
#include <platform/sys/format.h>
#include <platform/util/text.h>

#include <algorithm>
#include <cctype>

namespace backoffice::sales {

namespace {

using colunas::Texto;
using colunas::Inteiro;
using colunas::Valor;
using colunas::Data;

// An empty string is stored as NULL, so a column filled through here has one form for "not given".
db::Value TextoOuNulo(const std::string& s) { return s.empty() ? db::Value() : db::Value(s); }
db::Value DataOuNula(const std::optional<TDateTime>& d) { return d ? db::Value::Date(*d) : db::Value(); }

// Adds an event inside the caller's transaction, so it belongs to the same unit of work as the
// change it describes. The date is the database server's, and the text is cut to its first 100
// bytes.
void Historico(db::Database& banco, db::Transaction& t, int cod, const std::string& texto) {
    ExecutaEm(banco, t,
              "INSERT INTO MMA_ORDEM_HISTORICO (COD_OS, DATA, DESCRICAO) VALUES (:OS, CURRENT_DATE, :D)",
              {{"OS", cod}, {"D", texto.substr(0, 100)}});
}

// Reads the status through the caller's transaction, not from a loaded OrdemMMA, which may be out
// of date. An unknown order throws, so callers never get an empty status for a missing row.
std::string StatusGravado(db::Transaction& t, int cod) {
    auto v = db::QueryValue(t, "SELECT STATUS FROM MMA_ORDEM_SERVICO WHERE COD = :C", {{"C", cod}});
    if (!v) throw ErroOS("Ordem de serviço não encontrada!");
    return Texto(*v);
}

// Guard to call before the first write of a transaction: it throws for a missing order as well as
// for one whose stored status is final.
void ConfereEditavel(db::Transaction& t, int cod) {
    if (!StatusEditavel(StatusGravado(t, cod))) throw ErroOS(kOSNaoEditavel);
}

// Adds up the lines marked COBRAR = 'S', split by the product type's SERVICO flag. With charged
// lines of 100.00 (product) and 50.00 (service) and an uncharged one of 30.00, it gives 100.00 and
// 50.00. COALESCE turns the NULL of an order without matching lines into 0. The joins are inner,
// so a line counts only if its product and product type exist.
TotaisOS SomaTotais(db::Transaction& t, int cod) {
    auto r = db::QueryRow(
        t,
        "SELECT CAST(COALESCE(SUM(CASE WHEN T.SERVICO = 'N' THEN I.VALOR_TOTAL END), 0) AS NUMERIC(18,4)) AS PROD, "
        "CAST(COALESCE(SUM(CASE WHEN T.SERVICO = 'S' THEN I.VALOR_TOTAL END), 0) AS NUMERIC(18,4)) AS SERV "
        "FROM MMA_ORDEM_ITENS I JOIN PRODUTO P ON P.COD_PRO = I.COD_PROD "
        "JOIN TIPO_PRODUTO T ON T.CODIGO = P.CODIGO_TIPO WHERE I.COD_OS = :C AND I.COBRAR = 'S'",
        {{"C", cod}});
    TotaisOS s;
    if (r) {
        s.produtos = Valor((*r)["PROD"]);
        s.servicos = Valor((*r)["SERV"]);
    }
    return s;
}

// Call it after the line change and with the same transaction, otherwise the sum misses that
// change. The service total is rounded half to even at two decimals on its way to the table, so
// 10.125 is stored as 10.12, while the returned totals keep the unrounded sum.
TotaisOS GravaTotais(db::Database& banco, db::Transaction& t, int cod) {
    const auto s = SomaTotais(t, cod);
    ExecutaEm(banco, t, "UPDATE MMA_ORDEM_SERVICO SET TOTAL_PROD = :P, TOTAL_SERVICOS = :S WHERE COD = :C",
              {{"P", s.produtos.ToDouble()}, {"S", s.servicos.RoundHalfEven(2)}, {"C", cod}});
    return s;
}

// Shared by Abre and AbreRetorno: both must bind every name here, with a NULL value where they
// have nothing to say, so a new column means a change in both. COD is left out of the column list
// and comes back through RETURNING.
constexpr const char* kNovaOrdem =
    "INSERT INTO MMA_ORDEM_SERVICO (COD_EMP, COD_USU, COD_CAI, VENDEDOR, COD_CLI, CLIENTE, TELEFONE, RETORNO, "
    "COD_RETORNO, APARELHO_MODELO, APARELHO_MARCA, APARELHO_SERIE, CARRO_MODELO, CARRO_MARCA, CARRO_CHASSI, "
    "CARRO_ANO_FAB, STATUS, DATA_ORCAMENTO) VALUES (:EMP, :USU, :CAI, :VEND, :CLI, :NOME, :TEL, :RET, :CODRET, :AM, "
    ":AMA, :AS, :CM, :CMA, :CC, :CA, :ST, :DO) RETURNING COD";

}  // namespace

// ---- rules -----------------------------------------------------------------

std::vector<std::string> StatusDaLista(const ModoOS& m) {
    // "PRONTO FINALIZAR" is offered only when the mode does not take stock, which makes the list
    // six or seven entries long.
    std::vector<std::string> s{"ABERTA", "ORÇAMENTO", "AGUARDANDO AUT.", "AUTORIZADO", "NÃO AUT.", "PRONTO"};
    if (!m.baixaEstoque) s.push_back("PRONTO FINALIZAR");
    return s;
}

// Only this one status closes an order to changes; "ENTREGUE SEM CONS." and "CANCELADA" still
// count as editable. Trim keeps padding around a stored value from defeating the comparison.
bool StatusEditavel(const std::string& status) { return Trim(status) != "ENTREGUE PRONTO"; }

// Each result is a background and a text colour; a status without its own pair gets the default
// CorOS.
CorOS CorDoStatus(const std::string& status) {
    const auto s = Trim(status);
    // Web colours (#RRGGBB) turned into the grid's blue-green-red order.
    const auto web = [](std::uint32_t rgb) {
        // Swaps the outer bytes and leaves green in place: 0xFFBBBB becomes 0xBBBBFF, and 0xCCFFD9
        // becomes 0xD9FFCC.
        return ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF);
    };
    // This literal is already in the grid's order, so it is red and must not go through web, which
    // would turn it blue.
    if (s == "NÃO AUT.") return {0x0000FF, 0xFFFFFF};
    if (s == "PRONTO") return {0x008000, 0xFFFFFF};
    if (s == "PRONTO FINALIZAR") return {web(0x95FF95), 0};
    if (s == "CANCELADA") return {web(0xFFBBBB), 0};
    if (s == "ENTREGUE SEM CONS.") return {web(0xF0F0F0), 0};
    if (s == "ENTREGUE PRONTO") return {web(0xCCFFD9), 0};
    if (s == "EXPORTADO") return {web(0xEAEAEA), 0};
    return {};
}

// Gives the event text for a status, or an empty string where none is due; Grava and MudaStatus
// skip empty texts. `nome` matters only for the two statuses that PerguntaDoStatus asks about:
// "NÃO AUT." with "Ana" gives "Rejeitado por : ANA".
std::string HistoricoDoStatus(const std::string& status, const std::string& nome) {
    const auto s = Trim(status);
    if (s == "ORÇAMENTO") return "ORÇAMENTO PRONTO";
    if (s == "AGUARDANDO AUT.") return "PASSADO ORÇAMENTO AGUARDANDO AUTORIZAÇÃO";
    if (s == "AUTORIZADO") return "Autorizado por : " + platform::util::UpperCase(nome);
    if (s == "NÃO AUT.") return "Rejeitado por : " + platform::util::UpperCase(nome);
    if (s == "PRONTO") return "PRONTO";
    return {};
}

// Returns the title and label for asking who decided, or nullopt when the status needs no name.
std::optional<PerguntaStatus> PerguntaDoStatus(const std::string& status) {
    const auto s = Trim(status);
    if (s == "AUTORIZADO") return PerguntaStatus{"Autorizarção de conserto", "Autorizado por :"};
    if (s == "NÃO AUT.") return PerguntaStatus{"Rejeição de conserto", "Rejeitado por :"};
    return std::nullopt;
}

// Checks the typed starting number. A blank answer is nullopt, meaning no choice was made, not an
// error. With 120 as the highest existing order, "120" throws and "121" is accepted.
std::optional<int> PrimeiroNumero(const std::string& resposta, int maiorExistente) {
    const auto t = Trim(resposta);
    if (t.empty()) return std::nullopt;
    // Digits only, so signs, decimals and inner spaces are refused before the conversion.
    if (!std::all_of(t.begin(), t.end(), [](unsigned char c) { return std::isdigit(c) != 0; }))
        throw ErroOS(kOSValorInvalido);
    int n = 0;
    // A run of digits too long for an int fails the conversion and ends in the same error as 0 or
    // a number already reached.
    if (!platform::sys::TryStrToInt(t, n) || n < 1 || n <= maiorExistente) throw ErroOS(kOSValorInvalido);
    return n;
}

// Doubles as the list of columns that may be searched: TipoDaColunaOS accepts any name found here
// as text, so a new numeric or date column also needs its own case there. The vector is built once
// and shared by reference.
const std::vector<ColunaOS>& ColunasDaListaOS() {
    static const std::vector<ColunaOS> c{
        {"COD", "  Código  "},          {"DATA_ENTRADA", "  Data Entrada  "}, {"DATA_FECHAMENTO", "   Data Saida  "},
        {"STATUS", "Status"},           {"COD_CLI", "Cód. Cliente"},          {"CLIENTE", "Cliente"},
        {"TELEFONE", "Telefone"},       {"APARELHO_MODELO", "Modelo"},        {"APARELHO_MARCA", "Marca"},
        {"APARELHO_SERIE", "Série"},    {"CARRO_MODELO", "Modelo Veículo"},  {"CARRO_MARCA", "Marca Veículo"},
        {"CARRO_CHASSI", "Placa"},      {"CARRO_ANO_FAB", "Ano Fab."}};
    return c;
}

TipoColunaOS TipoDaColunaOS(const std::string& coluna) {
    if (coluna == "COD" || coluna == "COD_CLI") return TipoColunaOS::Inteiro;
    if (coluna == "DATA_ENTRADA" || coluna == "DATA_FECHAMENTO") return TipoColunaOS::Data;
    const auto& c = ColunasDaListaOS();
    // The comparison is exact, including case. MontaBuscaOS joins the name straight into the SQL,
    // so this throw is what keeps any other text out of the statement.
    if (std::none_of(c.begin(), c.end(), [&](const ColunaOS& x) { return coluna == x.campo; }))
        throw ErroOS("Coluna de pesquisa inválida");
    return TipoColunaOS::Texto;
}

// Builds the extra condition and its bind for Lista. The condition starts with " AND ", so it can
// only follow an existing WHERE. Searching COD for " 42 " gives " AND COD = :BUSCA" with 42 bound;
// searching CLIENTE for "ana" binds "%ana%".
BuscaOS MontaBuscaOS(const std::string& coluna, const std::string& texto) {
    const auto tipo = TipoDaColunaOS(coluna);  // the column comes from the fixed list only
    // An empty search adds no condition and lists everything, but the column has been checked by
    // then, so a wrong name throws even here.
    if (texto.empty()) return {};
    switch (tipo) {
    case TipoColunaOS::Texto:
        // Text is used as typed, spaces included, unlike the number and date cases, which trim
        // before converting.
        return {" AND " + coluna + " LIKE :BUSCA", {{"BUSCA", "%" + texto + "%"}}};
    case TipoColunaOS::Inteiro: {
        int n = 0;
        if (!platform::sys::TryStrToInt(Trim(texto), n)) throw ErroOS(kOSValorInvalido);
        return {" AND " + coluna + " = :BUSCA", {{"BUSCA", n}}};
    }
    case TipoColunaOS::Real: {
        double d = 0;
        if (!platform::sys::TryStrToFloat(Trim(texto), d)) throw ErroOS(kOSValorInvalido);
        return {" AND " + coluna + " = :BUSCA", {{"BUSCA", d}}};
    }
    case TipoColunaOS::Data: {
        TDateTime d = 0;
        if (!platform::sys::TryStrToDate(Trim(texto), d)) throw ErroOS(kOSDataInvalida);
        return {" AND " + coluna + " = :BUSCA", {{"BUSCA", db::Value::Date(d)}}};
    }
    }
    return {};
}

// The discount applies to the whole line, not to each unit: 3 at 20.00 less 5.00 gives 55.00, so
// the multiplication has to come first.
Currency TotalDaLinhaOS(Currency quant, Currency valorUnid, Currency desconto) {
    Currency t = quant;
    t *= valorUnid;
    t -= desconto;
    return t;
}

// ---- service ---------------------------------------------------------------

OrdemServicoService::OrdemServicoService(db::Database& db, ContextoOS ctx) : db_(db), ctx_(ctx) {}

// Throws when the user lacks the right on the order screen: "I" to open orders or set the first
// number, "A" to change them, "E" to delete them. Callers run it before starting a transaction, so
// a refusal touches no data.
void OrdemServicoService::Pede(const char* tipo) {
    if (!common::Acesso(kAcessoOS, tipo)) throw ErroOS(common::kSemPermissao);
}

void OrdemServicoService::Lista(db::Query& q, const std::string& coluna, const std::string& texto) {
    // Done before the query is closed, so a search text that does not convert throws while the
    // grid still has its previous rows.
    const auto b = MontaBuscaOS(coluna, texto);
    q.Close();
    q.SetSQL("SELECT * FROM MMA_ORDEM_SERVICO WHERE COD_EMP = :COD_EMP" + b.condicao);
    q.ParamByName("COD_EMP").SetAsInteger(ctx_.codEmp);
    for (const auto& [n, v] : b.binds) q.ParamByName(n).SetValue(v);
    q.Open();
}

bool OrdemServicoService::EmpresaTemOrdens() {
    return db::QueryExists(db_, "SELECT 1 FROM MMA_ORDEM_SERVICO WHERE COD_EMP = :E", {{"E", ctx_.codEmp}});
}

// Moves the sequence behind the order numbers. Returns false, with nothing changed, when the
// answer is blank.
bool OrdemServicoService::DefinePrimeiroNumero(const std::string& resposta) {
    Pede("I");
    bool feito = false;
    EmUmaTransacao(db_, [&](db::Transaction& t) {
        // The maximum is taken over all companies, not just the current one, because the sequence
        // is not kept per company.
        const int maior = Inteiro(db::QueryValue(t, "SELECT MAX(COD) FROM MMA_ORDEM_SERVICO").value_or(db::Value()));
        const auto n = PrimeiroNumero(resposta, maior);
        if (!n) return;
        // DDL takes no parameters: the text is built from the checked integer only.
        ExecutaEm(db_, t, "ALTER SEQUENCE GEN_MMA_ORDEM_SERVICO_ID RESTART WITH " + std::to_string(*n - 1), {});
        feito = true;
    });
    return feito;
}

std::optional<PessoaOS> OrdemServicoService::BuscaCliente(int codCli) {
    auto r = db::QueryRow(db_, "SELECT COD_CLI, NOME_CLI, TELRES_CLI FROM CLIENTE WHERE COD_CLI = :C", {{"C", codCli}});
    if (!r) return std::nullopt;
    return PessoaOS{codCli, Texto((*r)["NOME_CLI"]), Texto((*r)["TELRES_CLI"])};
}

// An inactive seller is reported like an unknown code, with nullopt.
std::optional<PessoaOS> OrdemServicoService::BuscaVendedor(int codVend) {
    auto r = db::QueryRow(db_, "SELECT NOME_VEND FROM VENDEDOR WHERE COD_VEND = :C AND ATIVO_VEND = 'S'",
                          {{"C", codVend}});
    if (!r) return std::nullopt;
    return PessoaOS{codVend, Texto((*r)["NOME_VEND"]), {}};
}

// The LEFT JOIN keeps a product that has no output unit in the result; an inner join would make it
// look nonexistent.
std::optional<ProdutoOS> OrdemServicoService::BuscaProduto(int codPro) {
    auto r = db::QueryRow(db_,
                          "SELECT P.NOME_PRO, P.VALOR_PRO, U.DESCRICAO FROM PRODUTO P "
                          "LEFT JOIN UNIDADE_MEDIDA U ON U.CODIGO = P.CODIGO_UNIDADE_SAIDA WHERE P.COD_PRO = :C",
                          {{"C", codPro}});
    if (!r) return std::nullopt;
    return ProdutoOS{codPro, Texto((*r)["NOME_PRO"]), Texto((*r)["DESCRICAO"]), Valor((*r)["VALOR_PRO"])};
}

// Opens an order for a customer and a seller and returns its number. The seller's code goes to
// COD_CAI and the name to VENDEDOR. The budget date is set to tomorrow by the application's clock,
// and the appliance and vehicle fields stay NULL until Grava fills them.
int OrdemServicoService::Abre(const PessoaOS& cliente, const PessoaOS& vendedor) {
    Pede("I");
    int cod = 0;
    EmUmaTransacao(db_, [&](db::Transaction& t) {
        auto r = db::QueryRow(t, kNovaOrdem,
                              {{"EMP", ctx_.codEmp},
                               {"USU", CodigoOuNulo(ctx_.codUsu)},
                               {"CAI", CodigoOuNulo(vendedor.codigo)},
                               {"VEND", TextoOuNulo(vendedor.nome)},
                               {"CLI", CodigoOuNulo(cliente.codigo)},
                               {"NOME", TextoOuNulo(cliente.nome)},
                               {"TEL", TextoOuNulo(cliente.telefone)},
                               {"RET", "N"},
                               {"CODRET", db::Value()},
                               {"AM", db::Value()},
                               {"AMA", db::Value()},
                               {"AS", db::Value()},
                               {"CM", db::Value()},
                               {"CMA", db::Value()},
                               {"CC", db::Value()},
                               {"CA", db::Value()},
                               {"ST", "ABERTA"},
                               {"DO", db::Value::Date(platform::sys::Date() + 1)}});
        cod = (*r)["COD"].AsInteger();
    });
    return cod;
}

// Opens a return for an order already delivered as ready. Customer, appliance and vehicle are
// copied from the source row as raw values, so its NULLs stay NULL, while the seller is the one
// passed in. COD_RETORNO points back to the source, which is not changed itself, and no budget
// date is set.
int OrdemServicoService::AbreRetorno(int codOrigem, const PessoaOS& vendedor) {
    Pede("I");
    int cod = 0;
    EmUmaTransacao(db_, [&](db::Transaction& t) {
        auto o = db::QueryRow(t, "SELECT * FROM MMA_ORDEM_SERVICO WHERE COD = :C AND COD_EMP = :E",
                              {{"C", codOrigem}, {"E", ctx_.codEmp}});
        if (!o) throw ErroOS("Ordem de serviço não encontrada!");
        if (Texto((*o)["STATUS"]) != "ENTREGUE PRONTO") throw ErroOS("Somente uma OS entregue pronta tem retorno!");
        auto r = db::QueryRow(t, kNovaOrdem,
                              {{"EMP", ctx_.codEmp},
                               {"USU", CodigoOuNulo(ctx_.codUsu)},
                               {"CAI", CodigoOuNulo(vendedor.codigo)},
                               {"VEND", TextoOuNulo(vendedor.nome)},
                               {"CLI", (*o)["COD_CLI"]},
                               {"NOME", (*o)["CLIENTE"]},
                               {"TEL", (*o)["TELEFONE"]},
                               {"RET", "S"},
                               {"CODRET", codOrigem},
                               {"AM", (*o)["APARELHO_MODELO"]},
                               {"AMA", (*o)["APARELHO_MARCA"]},
                               {"AS", (*o)["APARELHO_SERIE"]},
                               {"CM", (*o)["CARRO_MODELO"]},
                               {"CMA", (*o)["CARRO_MARCA"]},
                               {"CC", (*o)["CARRO_CHASSI"]},
                               {"CA", (*o)["CARRO_ANO_FAB"]},
                               {"ST", "RETORNO"},
                               {"DO", db::Value()}});
        cod = (*r)["COD"].AsInteger();
    });
    return cod;
}

// Removes an order that was opened and then abandoned. If it already has an item, an event or a
// receivable it is quietly kept, so calling this on an order in use does nothing. It asks for no
// delete right, unlike Exclui.
void OrdemServicoService::DescartaNova(int cod) {
    EmUmaTransacao(db_, [&](db::Transaction& t) {
        const db::Binds b{{"C", cod}};
        if (db::QueryExists(t, "SELECT 1 FROM MMA_ORDEM_ITENS WHERE COD_OS = :C", b) ||
            db::QueryExists(t, "SELECT 1 FROM MMA_ORDEM_HISTORICO WHERE COD_OS = :C", b) ||
            db::QueryExists(t, "SELECT 1 FROM CONTAS_RECEBER WHERE COD_OS_MMA = :C", b))
            return;
        ExecutaEm(db_, t, "DELETE FROM MMA_ORDEM_SERVICO WHERE COD = :C AND COD_EMP = :E", {{"C", cod}, {"E", ctx_.codEmp}});
    });
}

// Loads one order of the current company; a number belonging to another company is reported as not
// found.
OrdemMMA OrdemServicoService::Le(int cod) {
    auto r = db::QueryRow(db_, "SELECT * FROM MMA_ORDEM_SERVICO WHERE COD = :C AND COD_EMP = :E",
                          {{"C", cod}, {"E", ctx_.codEmp}});
    if (!r) throw ErroOS("Ordem de serviço não encontrada!");
    const auto& x = *r;
    OrdemMMA o;
    o.cod = cod;
    o.status = Texto(x["STATUS"]);
    o.codCai = Inteiro(x["COD_CAI"]);
    o.codCli = Inteiro(x["COD_CLI"]);
    o.codRetorno = Inteiro(x["COD_RETORNO"]);
    o.vendedor = Texto(x["VENDEDOR"]);
    o.cliente = Texto(x["CLIENTE"]);
    o.telefone = Texto(x["TELEFONE"]);
    o.retorno = Texto(x["RETORNO"]);
    o.aparelhoModelo = Texto(x["APARELHO_MODELO"]);
    o.aparelhoMarca = Texto(x["APARELHO_MARCA"]);
    o.aparelhoSerie = Texto(x["APARELHO_SERIE"]);
    o.carroModelo = Texto(x["CARRO_MODELO"]);
    o.carroMarca = Texto(x["CARRO_MARCA"]);
    o.carroChassi = Texto(x["CARRO_CHASSI"]);
    o.carroAnoFab = Texto(x["CARRO_ANO_FAB"]);
    o.dataEntrada = Data(x["DATA_ENTRADA"]);
    o.dataOrcamento = Data(x["DATA_ORCAMENTO"]);
    o.dataFechamento = Data(x["DATA_FECHAMENTO"]);
    o.totalProd = Valor(x["TOTAL_PROD"]);
    o.totalServicos = Valor(x["TOTAL_SERVICOS"]);
    o.desconto = Valor(x["DESCONTO"]);
    o.subTotal = Valor(x["SUB_TOTAL"]);
    o.defeito = x["DEFEITO_RECLAMADO"].IsNull() ? std::string() : x["DEFEITO_RECLAMADO"].AsString();
    o.obs = x["OBS"].IsNull() ? std::string() : x["OBS"].AsString();
    return o;
}

// Lets a caller ask before opening the editor; it writes nothing. The answer holds only for that
// moment, which is why the saving methods check again.
void OrdemServicoService::PodeEditar(int cod) {
    Pede("A");
    db::Transaction t(db_);
    db::TransactionScope s(t);
    ConfereEditavel(t, cod);
    s.Commit();
}

// Overwrites the order's editable fields with those of `o`, so pass a fully loaded order: a field
// left empty clears its column. Seller, entry date, subtotal and the item totals are not in the
// UPDATE, so changes to them in `o` are not saved here.
void OrdemServicoService::Grava(const OrdemMMA& o, const std::vector<std::string>& historico) {
    Pede("A");
    EmUmaTransacao(db_, [&](db::Transaction& t) {
        ConfereEditavel(t, o.cod);
        std::string status = Trim(o.status);
        // In laundry mode an order does not stay "ABERTA" after a save: it goes straight to the
        // budget stage.
        if (ctx_.modo.lavanderia && status == "ABERTA") status = "ORÇAMENTO";
        const auto n = ExecutaEm(
            db_, t,
            "UPDATE MMA_ORDEM_SERVICO SET STATUS = :ST, COD_CLI = :CLI, CLIENTE = :NOME, TELEFONE = :TEL, "
            "RETORNO = :RET, COD_RETORNO = :CODRET, APARELHO_MODELO = :AM, APARELHO_MARCA = :AMA, APARELHO_SERIE = :AS, "
            "CARRO_MODELO = :CM, CARRO_MARCA = :CMA, CARRO_CHASSI = :CC, CARRO_ANO_FAB = :CA, DATA_ORCAMENTO = :DO, "
            "DATA_FECHAMENTO = :DF, DESCONTO = :DESC, DEFEITO_RECLAMADO = :DEF, OBS = :OBS "
            "WHERE COD = :COD AND COD_EMP = :EMP",
            {{"ST", status},
             {"CLI", CodigoOuNulo(o.codCli)},
             {"NOME", TextoOuNulo(o.cliente)},
             {"TEL", TextoOuNulo(o.telefone)},
             {"RET", o.retorno.empty() ? "N" : o.retorno},
             {"CODRET", CodigoOuNulo(o.codRetorno)},
             {"AM", TextoOuNulo(o.aparelhoModelo)},
             {"AMA", TextoOuNulo(o.aparelhoMarca)},
             {"AS", TextoOuNulo(o.aparelhoSerie)},
             {"CM", TextoOuNulo(o.carroModelo)},
             {"CMA", TextoOuNulo(o.carroMarca)},
             {"CC", TextoOuNulo(o.carroChassi)},
             {"CA", TextoOuNulo(o.carroAnoFab)},
             {"DO", DataOuNula(o.dataOrcamento)},
             {"DF", DataOuNula(o.dataFechamento)},
             {"DESC", o.desconto.ToDouble()},
             {"DEF", TextoOuNulo(o.defeito)},
             {"OBS", TextoOuNulo(o.obs)},
             {"COD", o.cod},
             {"EMP", ctx_.codEmp}});
        // No matching row means the order is not in this company; throwing here comes before any
        // event is written.
        if (n != 1) throw ErroOS("Ordem de serviço não encontrada!");
        for (const auto& h : historico)
            if (!h.empty()) Historico(db_, t, o.cod, h);
    });
}

// Changes the status alone, leaving the other fields as stored, and adds one event when a text is
// given. The laundry replacement that Grava makes for "ABERTA" does not happen here.
void OrdemServicoService::MudaStatus(int cod, const std::string& status, const std::string& historico) {
    Pede("A");
    EmUmaTransacao(db_, [&](db::Transaction& t) {
        ConfereEditavel(t, cod);
        ExecutaEm(db_, t, "UPDATE MMA_ORDEM_SERVICO SET STATUS = :S WHERE COD = :C AND COD_EMP = :E",
                  {{"S", status}, {"C", cod}, {"E", ctx_.codEmp}});
        if (!historico.empty()) Historico(db_, t, cod, historico);
    });
}

// Closes an order whose repair was refused. The stored status must be exactly "NÃO AUT.", so a
// refusal made on screen has to be saved first. Status, closing date and event are written in one
// transaction.
void OrdemServicoService::EntregaSemConserto(int cod) {
    Pede("A");
    EmUmaTransacao(db_, [&](db::Transaction& t) {
        if (StatusGravado(t, cod) != "NÃO AUT.") throw ErroOS("Somente uma OS não autorizada é entregue sem conserto!");
        ExecutaEm(db_, t,
                  "UPDATE MMA_ORDEM_SERVICO SET STATUS = 'ENTREGUE SEM CONS.', DATA_FECHAMENTO = CURRENT_DATE "
                  "WHERE COD = :C AND COD_EMP = :E",
                  {{"C", cod}, {"E", ctx_.codEmp}});
        Historico(db_, t, cod, "ENTREGUE SEM CONSERTO");
    });
}

void OrdemServicoService::Exclui(int cod) {
    Pede("E");
    EmUmaTransacao(db_, [&](db::Transaction& t) {
        const db::Binds b{{"C", cod}};
        // An order with receivables is never deleted, since they refer to it by number; the check
        // comes before the first DELETE.
        if (db::QueryExists(t, "SELECT 1 FROM CONTAS_RECEBER WHERE COD_OS_MMA = :C", b)) throw ErroOS(kOSComContas);
        // Items and events go before the order itself, so no row is left pointing to a deleted
        // order.
        ExecutaEm(db_, t, "DELETE FROM MMA_ORDEM_ITENS WHERE COD_OS = :C", b);
        ExecutaEm(db_, t, "DELETE FROM MMA_ORDEM_HISTORICO WHERE COD_OS = :C", b);
        if (ExecutaEm(db_, t, "DELETE FROM MMA_ORDEM_SERVICO WHERE COD = :C AND COD_EMP = :E",
                      {{"C", cod}, {"E", ctx_.codEmp}}) != 1)
            throw ErroOS("Ordem de serviço não encontrada!");
    });
}

void OrdemServicoService::AbreItens(db::Query& q, int cod) {
    AbreCom(q, "SELECT * FROM MMA_ORDEM_ITENS WHERE COD_OS = :C ORDER BY COD", {{"C", cod}});
}

void OrdemServicoService::AbreHistorico(db::Query& q, int cod) {
    AbreCom(q, "SELECT * FROM MMA_ORDEM_HISTORICO WHERE COD_OS = :C ORDER BY COD", {{"C", cod}});
}

// Adds a line and brings the order's totals up to date. A line without product code, description
// or unit is refused before the transaction starts. VALOR_TOTAL is not among the inserted columns,
// though SomaTotais reads it, so the total relies on what the database holds there.
void OrdemServicoService::AdicionaItem(int cod, const ItemOS& i) {
    Pede("A");
    if (i.codProd <= 0 || i.descricao.empty() || i.unid.empty()) throw ErroOS("Informe o item!");
    EmUmaTransacao(db_, [&](db::Transaction& t) {
        ConfereEditavel(t, cod);
        // Description and unit are cut to 151 and 10 bytes. CONTROLA_ESTOQUE records the stock
        // mode in force now, so lines added under different modes keep their own flag.
        ExecutaEm(db_, t,
                  "INSERT INTO MMA_ORDEM_ITENS (COD_OS, COD_PROD, DESCRICAO, UNID, QUANT, VALOR_UNID, DESCONTO, COBRAR, "
                  "CONTROLA_ESTOQUE) VALUES (:OS, :P, :D, :U, :Q, :V, :DESC, :COB, :CE)",
                  {{"OS", cod},
                   {"P", i.codProd},
                   {"D", i.descricao.substr(0, 151)},
                   {"U", i.unid.substr(0, 10)},
                   {"Q", i.quant.ToDouble()},
                   {"V", i.valorUnid.ToDouble()},
                   {"DESC", i.desconto.ToDouble()},
                   {"COB", i.cobrar ? "S" : "N"},
                   {"CE", ctx_.modo.baixaEstoque ? "S" : "N"}});
        GravaTotais(db_, t, cod);
    });
}

void OrdemServicoService::ExcluiItem(int cod, int codItem) {
    Pede("A");
    EmUmaTransacao(db_, [&](db::Transaction& t) {
        ConfereEditavel(t, cod);
        // The order number in the condition stops a line code from removing another order's line.
        // If nothing matches there is no error, and the totals are simply computed again.
        ExecutaEm(db_, t, "DELETE FROM MMA_ORDEM_ITENS WHERE COD = :I AND COD_OS = :C", {{"I", codItem}, {"C", cod}});
        GravaTotais(db_, t, cod);
    });
}

// Returns the sums as computed, so the service total may carry more decimals than the value just
// stored.
TotaisOS OrdemServicoService::RecalculaTotais(int cod) {
    Pede("A");
    TotaisOS s;
    EmUmaTransacao(db_, [&](db::Transaction& t) {
        ConfereEditavel(t, cod);
        s = GravaTotais(db_, t, cod);
    });
    return s;
}

// Records an event typed by the user, with a chosen date instead of the server's. The order's
// status is not looked at, so a delivered order can still receive events. Text made only of spaces
// is refused, but accepted text is stored untrimmed, up to 100 bytes.
void OrdemServicoService::AdicionaHistorico(int cod, TDateTime data, const std::string& descricao) {
    Pede("A");
    if (Trim(descricao).empty()) throw ErroOS("Informe a descrição do evento!");
    EmUmaTransacao(db_, [&](db::Transaction& t) {
        ExecutaEm(db_, t, "INSERT INTO MMA_ORDEM_HISTORICO (COD_OS, DATA, DESCRICAO) VALUES (:COD_OS, :DATA, :DESCRICAO)",
                  {{"COD_OS", cod}, {"DATA", db::Value::Date(data)}, {"DESCRICAO", descricao.substr(0, 100)}});
    });
}

// Takes the event's own code, not the order's; a code that matches no row deletes nothing and
// raises no error.
void OrdemServicoService::ExcluiHistorico(int codLinha) {
    Pede("A");
    EmUmaTransacao(db_, [&](db::Transaction& t) {
        ExecutaEm(db_, t, "DELETE FROM MMA_ORDEM_HISTORICO WHERE COD = :C", {{"C", codLinha}});
    });
}

}  // namespace backoffice::sales
