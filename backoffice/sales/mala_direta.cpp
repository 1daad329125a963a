/*
 * Keeps a list of customers per user in MALA_DIRETA_SELECAO and supplies what letters and
 * envelopes print. The selection methods add to the list without repeating a customer, Limpa and
 * Exclui take from it, and AbreSelecionados and CarregaParcelas read it back by joining on the
 * user's code. The list lives in the table and each change is committed on its own through
 * Executa, so objects with the same user code share it. CarregaParcelas adds the interest from
 * JurosCarta, while Empresa and Conteudo give the letter's heading and text. The envelope
 * functions don't use the list: they work from one customer or supplier code.
 */
#include "backoffice/sales/mala_direta.h"

#include "backoffice/base/empresas_usuario.h"

#include "backoffice/sales/execucao.h"
#include "backoffice/sales/nomes.h"

#include <common/matrix_printer.h>
#include <common/register_forms.h>
#include <platform/db/lookup.h>
#include <platform/db/transaction.h>
#include <platform/sys/error.h>
#include <platform/util/text.h>

namespace backoffice::sales {

common::DefinicaoCadastro CadastroCarta() {
    return {"CARTAS", "COD_CARTA", {}, kAcessoCarta, {{"NOME_CARTA"}, {"CONTEUDO_CARTA"}},
            {{"NOME_CARTA", "Digite o Nome da Carta"}}, "Erro ao Gravar a Carta"};
}

common::DefinicaoConsulta ConsCartas() {
    // The letter lookup starts on its first kind at every opening.
    return {"FrmConsCartas", "", "SELECT * FROM CARTAS", "NOME_CARTA", "COD_CARTA", false, {}, {0, 1}};
}

// The grace period is a threshold and isn't deducted: with 5 days of grace, day 5 costs nothing
// and day 6 is charged for all 6 days. Value 100, returned 10, rate 3 and 40 days give 90 × 3 × 40
// / 3000 = 3.60.
Currency JurosCarta(Currency valor, Currency devolucao, double jurosMes, int dias, int carencia) {
    if (dias <= carencia) return Currency();
    // One division at the end: (value − returned) × rate × days / 3000.
    return (valor - devolucao) * Currency::FromDouble(jurosMes) * dias / 3000;
}

std::string DataDaCarta(const std::string& cidade, platform::sys::TDateTime data) {
    static const char* const kMeses[] = {"janeiro", "fevereiro", "março",    "abril",   "maio",     "junho",
                                         "julho",   "agosto",    "setembro", "outubro", "novembro", "dezembro"};
    int a = 0, m = 0, d = 0;
    platform::sys::DecodeDate(data, a, m, d);
    // DecodeDate counts months from 1 and the table from 0, so month 3 reads kMeses[2], "março".
    // The day gets no leading zero.
    return cidade + ", " + std::to_string(d) + " de " + kMeses[m - 1] + " de " + std::to_string(a);
}

namespace {

// One unit of work: the statement with its binds, committed, or rolled back
// with the message.
void Executa(db::Database& base, const std::string& sql, const db::Binds& binds, const std::string& erro,
             int* linhas = nullptr) {
    db::Transaction t(base);
    try {
        t.StartTransaction();
        db::Query q(base, t);
        q.SetSQL(sql);
        for (const auto& [n, v] : binds) q.ParamByName(n).SetValue(v);
        q.ExecSQL();
        // Taken before the commit, but of use to the caller only if the commit succeeds, since a
        // failure leaves by exception.
        if (linhas) *linhas = static_cast<int>(q.RowsAffected());
        t.Commit();
    } catch (const std::exception& e) {
        // StartTransaction may itself have failed, and then there is nothing to roll back.
        if (t.InTransaction()) t.Rollback();
        throw platform::sys::Exception(erro + ": " + e.what());
    }
}

// A null column becomes empty text, so the address lines can be joined without testing each part.
std::string Texto(const db::Row& r, const char* coluna) { return r[coluna].IsNull() ? "" : r[coluna].AsString(); }

}  // namespace

// Throws instead of returning a result, so a method that calls it first stops before it reaches
// the database.
void MalaDireta::Pode() const {
    if (!common::Acesso(kAcessoMalaDireta, "C")) throw MalaSemPermissao();
}

// Removes this user's rows only. The caller words the error, to which Executa appends the
// database's message.
void MalaDireta::Limpa(const std::string& erro) {
    Pode();
    Executa(db_, "DELETE FROM MALA_DIRETA_SELECAO WHERE COD_USU = :USU", {{"USU", codUsu_}}, erro);
}

// Adds to the list without clearing it first; a fresh selection needs Limpa before. DISTINCT
// reduces a customer with several unpaid instalments to one row, and the result counts only the
// customers added: if three qualify and one is already listed, it returns 2.
int MalaDireta::SelecionaCobranca(const PeriodoCobranca& p) {
    Pode();
    std::string sql =
        "INSERT INTO MALA_DIRETA_SELECAO (COD_USU, COD_CLI) SELECT DISTINCT :USU, R.COD_CLI FROM CONTAS_RECEBER R"
        " WHERE R.VENCTO_CTR BETWEEN :INI AND :FIM AND R.DTPAGTO_CTR IS NULL";
    db::Binds b = {{"USU", codUsu_}, {"INI", db::Value::Date(p.inicio)}, {"FIM", db::Value::Date(p.fim)}};
    AcrescentaEmpresas(sql, b, "R.COD_EMP", p.todasEmpresas, codEmp_, codUsu_, "EMP");
    // Without this test, customers already in the user's list would be inserted again. The user's
    // code is bound a second time under its own name, USU2.
    sql += " AND NOT EXISTS (SELECT 1 FROM MALA_DIRETA_SELECAO S WHERE S.COD_USU = :USU2 AND S.COD_CLI = R.COD_CLI)";
    b.push_back({"USU2", codUsu_});
    int n = 0;
    Executa(db_, sql, b, "Erro ao selecionar os clientes", &n);
    return n;
}

// Only day and month are compared, so the year of birth plays no part, and a null birth date
// matches nothing. With `filhos` the child's date is tested but the parent is listed, once even if
// two children match. Like SelecionaCobranca, it adds to the list and returns the number of new
// customers.
int MalaDireta::SelecionaAniversario(platform::sys::TDateTime inicio, platform::sys::TDateTime fim, bool filhos) {
    Pode();
    // A column name can't be bound as a parameter, so one of these two literals is spliced into
    // the text.
    const std::string nascimento = filhos ? "F.DATA_NASCIMENTO" : "C.NASCIMENTO_CLI";
    const std::string sql =
        "INSERT INTO MALA_DIRETA_SELECAO (COD_USU, COD_CLI) SELECT DISTINCT :USU, C.COD_CLI FROM CLIENTE C" +
        std::string(filhos ? " INNER JOIN FILHOS F ON (F.COD_CLI = C.COD_CLI)" : "") + " WHERE EXTRACT(DAY FROM " +
        nascimento + ") BETWEEN :DIAINI AND :DIAFIN AND EXTRACT(MONTH FROM " + nascimento +
        ") BETWEEN :MESINI AND :MESFIN AND NOT EXISTS (SELECT 1 FROM MALA_DIRETA_SELECAO S WHERE S.COD_USU = :USU2"
        " AND S.COD_CLI = C.COD_CLI)";
    int n = 0;
    Executa(db_, sql,
            {{"USU", codUsu_},
             {"DIAINI", platform::sys::DayOf(inicio)},
             {"DIAFIN", platform::sys::DayOf(fim)},
             {"MESINI", platform::sys::MonthOf(inicio)},
             {"MESFIN", platform::sys::MonthOf(fim)},
             {"USU2", codUsu_}},
            "Erro ao selecionar os clientes", &n);
    return n;
}

// MATCHING makes a repeated call update the existing row, so including a customer twice leaves one
// entry and raises no error.
void MalaDireta::Inclui(int codCli) {
    Pode();
    Executa(db_, "UPDATE OR INSERT INTO MALA_DIRETA_SELECAO (COD_USU, COD_CLI) VALUES (:USU, :CLI) MATCHING (COD_USU, COD_CLI)",
            {{"USU", codUsu_}, {"CLI", codCli}}, "Erro ao incluir o cliente");
}

// A customer who isn't in the list deletes no row, which isn't treated as an error.
void MalaDireta::Exclui(int codCli) {
    Pode();
    Executa(db_, "DELETE FROM MALA_DIRETA_SELECAO WHERE COD_USU = :USU AND COD_CLI = :CLI",
            {{"USU", codUsu_}, {"CLI", codCli}}, "Erro ao excluir o cliente da lista");
}

// The rows are delivered in the caller's query. COD_CLI as second key gives customers of the same
// name a fixed order.
void MalaDireta::AbreSelecionados(db::Query& q, bool porNome) const {
    AbreCom(q,
            std::string("SELECT C.COD_CLI, C.NOME_CLI, C.ENDRES_CLI, C.BAIRES_CLI, C.CIDRES_CLI FROM CLIENTE C"
                        " INNER JOIN MALA_DIRETA_SELECAO S ON (S.COD_CLI = C.COD_CLI) WHERE S.COD_USU = :USU") +
                (porNome ? " ORDER BY C.NOME_CLI, C.COD_CLI" : " ORDER BY C.COD_CLI"),
            {{"USU", codUsu_}});
}

EmpresaCarta MalaDireta::Empresa(platform::sys::TDateTime hoje) const {
    const char* erro = "Erro ao buscar os dados da empresa";
    std::optional<db::Row> r;
    try {
        r = db::QueryRow(db_,
                         "SELECT FANTASIA_EMP, END_EMP, BAI_EMP, CID_EMP, EST_EMP, CEP_EMP FROM EMPRESA"
                         " WHERE COD_EMP = :EMP",
                         {{"EMP", codEmp_}});
    } catch (const std::exception& e) {
        throw platform::sys::Exception(std::string(erro) + ": " + e.what());
    }
    // Thrown outside the try, or the catch above would wrap the message in itself. A missing
    // company gives the bare text, a database failure the text plus its cause.
    if (!r) throw platform::sys::Exception(erro);
    EmpresaCarta e;
    e.nome = Texto(*r, "FANTASIA_EMP");
    e.endereco = Texto(*r, "END_EMP") + " - " + Texto(*r, "BAI_EMP");
    // The separators are fixed, so a null part leaves them standing: without a state the line ends
    // in "-".
    e.cep = "Cep: " + Texto(*r, "CEP_EMP") + " - " + Texto(*r, "CID_EMP") + "-" + Texto(*r, "EST_EMP");
    e.data = DataDaCarta(Texto(*r, "CID_EMP"), hoje);
    return e;
}

std::string MalaDireta::Conteudo(int codCarta) const {
    const char* erro = "Erro ao buscar o conteúdo da carta";
    std::optional<db::Value> v;
    try {
        v = db::QueryValue(db_, "SELECT CONTEUDO_CARTA FROM CARTAS WHERE COD_CARTA = :COD", {{"COD", codCarta}});
    } catch (const std::exception& e) {
        throw platform::sys::Exception(std::string(erro) + ": " + e.what());
    }
    // No row means the letter doesn't exist and is an error; a letter whose content is null is
    // valid and gives empty text.
    if (!v) throw platform::sys::Exception(erro);
    return v->IsNull() ? "" : v->AsString();
}

// Copies the unpaid instalments of the listed customers into `m`, with interest and net value
// worked out per row. `m` holds its own rows, so it can be used after the query is closed and the
// transaction has ended. A company without a PARAMETROS row gets rate 0 and hence no interest.
void MalaDireta::CarregaParcelas(db::MemDataSet& m, const PeriodoCobranca& p, bool porNome) const {
    Pode();
    db::Transaction t(db_);
    db::TransactionScope escopo(t);
    db::Query q(db_, t);
    std::string sql =
        "SELECT R.COD_CTR, R.PARCELA_CTR, R.SEQUENCIA_CTR, R.DATA_CTR, R.VENCTO_CTR, R.VALOR_CTR,"
        " COALESCE(R.DEVOLUCAO_CTR, 0) DEVOLUCAO_CTR, R.COD_EMP, C.COD_CLI, C.NOME_CLI, C.ENDRES_CLI, C.NUMRES_CLI,"
        " C.BAIRES_CLI, C.CIDRES_CLI, C.ESTRES_CLI, C.CEPRES_CLI, C.TELRES_CLI, C.NASCIMENTO_CLI,"
        " COALESCE(P.DIAS_CARENCIA, 0) DIAS_CARENCIA, COALESCE(P.JUROS_ATRASO, 0) JUROS_ATRASO,"
        " CAST(CURRENT_DATE - R.VENCTO_CTR AS INTEGER) DIAS FROM CONTAS_RECEBER R INNER JOIN CLIENTE C ON"
        " (C.COD_CLI = R.COD_CLI) INNER JOIN MALA_DIRETA_SELECAO S ON (S.COD_CLI = R.COD_CLI AND S.COD_USU = :USU)"
        " LEFT JOIN PARAMETROS P ON (P.COD_EMP = R.COD_EMP) WHERE R.VENCTO_CTR BETWEEN :INI AND :FIM AND"
        " R.DTPAGTO_CTR IS NULL";
    db::Binds empresas;
    AcrescentaEmpresas(sql, empresas, "R.COD_EMP", p.todasEmpresas, codEmp_, codUsu_, "EMP");
    // COD_CLI follows the name so that the instalments of two customers with the same name don't
    // mix.
    sql += porNome ? " ORDER BY C.NOME_CLI, C.COD_CLI, R.VENCTO_CTR, R.COD_CTR"
                   : " ORDER BY C.COD_CLI, R.VENCTO_CTR, R.COD_CTR";
    // The text is set only once it is complete, and then both groups of parameters are bound: the
    // fixed ones and those AcrescentaEmpresas collected.
    q.SetSQL(sql);
    LigaParametros(q, {{"USU", codUsu_}, {"INI", db::Value::Date(p.inicio)}, {"FIM", db::Value::Date(p.fim)}});
    LigaParametros(q, empresas);
    q.Open();
    // Gives `m` the query's columns plus the two calculated ones, which must exist before the
    // first row is added.
    ColunasDe(m, q, {{"CALC_JUROS", db::DataType::Currency}, {"CALC_VALORLIQ", db::DataType::Currency}});
    for (; !q.Eof(); q.Next()) {
        AcrescentaLinha(m, q);
        const Currency valor = q.FieldByName("VALOR_CTR").AsCurrency();
        const Currency devolucao = q.FieldByName("DEVOLUCAO_CTR").AsCurrency();
        const Currency juros = JurosCarta(valor, devolucao, q.FieldByName("JUROS_ATRASO").AsFloat(),
                                          q.FieldByName("DIAS").AsInteger(), q.FieldByName("DIAS_CARENCIA").AsInteger());
        m.FieldByName("CALC_JUROS").SetAsCurrency(juros);
        // With value 100, returned 10 and interest 3.60 the net value is 93.60. Both calculated
        // fields must be set before Post stores the row.
        m.FieldByName("CALC_VALORLIQ").SetAsCurrency(valor - devolucao + juros);
        m.Post();
    }
    q.Close();
    escopo.Commit();
    // Adding rows leaves the cursor on the last one; the caller gets it back on the first.
    m.First();
}

// Both statements rename their columns to the same aliases, so one mapping serves suppliers and
// customers; a new field needs its alias in both. An unknown code gives nullopt, not an exception.
std::optional<DadosEnvelope> LeEnvelope(db::Database& base, bool fornecedor, int codigo) {
    const auto r = db::QueryRow(
        base,
        fornecedor ? "SELECT RAZAO_FOR NOME, END_FOR ENDERECO, BAI_FOR BAIRRO, CID_FOR CIDADE, CEP_FOR CEP, EST_FOR"
                     " ESTADO, CONTATO_FOR CONTATO FROM FORNECEDOR WHERE COD_FOR = :COD"
                   : "SELECT NOME_CLI NOME, ENDRES_CLI ENDERECO, BAIRES_CLI BAIRRO, CIDRES_CLI CIDADE, CEPRES_CLI CEP,"
                     " ESTRES_CLI ESTADO, CONTATO_CLI CONTATO FROM CLIENTE WHERE COD_CLI = :COD",
        {{"COD", codigo}});
    if (!r) return std::nullopt;
    DadosEnvelope d;
    d.nome = Texto(*r, "NOME");
    d.endereco = Texto(*r, "ENDERECO");
    d.bairro = Texto(*r, "BAIRRO");
    d.cidadeEstado = Texto(*r, "CIDADE") + " - " + Texto(*r, "ESTADO");
    d.cep = Texto(*r, "CEP");
    d.contato = Texto(*r, "CONTATO");
    return d;
}

void ImprimeEnvelope(const std::string& porta, const DadosEnvelope& d) {
    if (!common::Acesso(kAcessoEnvelope, "C")) throw MalaSemPermissao();
    // Checked before the printer is opened, so a blank path fails with a clear message and nothing
    // is printed.
    if (platform::util::Trim(porta).empty())
        throw platform::sys::Exception("Caminho da impressora não configurado (CaminhoImpressora)");
    common::TMatrixPrinter p;
    p.BeginPrintProcess(porta);
    p.InitializePrinter();
    p.BoldOn();
    using platform::util::Trim;
    const std::string linhas[] = {"Destinatário:", Trim(d.nome), Trim("A/C Sr(a)."), Trim(d.contato),
                                  Trim(d.endereco), Trim(d.bairro), Trim(d.cidadeEstado), d.cep};
    int n = 1;
    // Each entry has its fixed row, 1 to 8: an empty contact leaves row 4 blank and the address
    // stays on row 5.
    for (const auto& l : linhas) p.PutIntoPrinter(n++, 1, l);
    p.BoldOff();
    p.EndPrintProcess();
}

}  // namespace backoffice::sales
