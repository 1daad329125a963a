/*
 * Reads and writes the minibar models and their standard items for the company given at
 * construction. Models are saved through the shared register object, while items and deletions run
 * SQL written here. The writing methods ask for the access right first, then validate, then touch
 * the database; the reading methods ask for no right. Refusals leave as RecusaFrigobar or
 * SemDireitoFrigobar, so a caller can tell a broken rule or a missing right from a database error.
 */
#include "backoffice/sales/frigobar.h"

#include "backoffice/sales/cadastro_grade.h"
#include "backoffice/sales/execucao.h"
#include "backoffice/sales/nomes.h"

#include <common/register_forms.h>
#include <platform/db/lookup.h>
#include <platform/db/transaction.h>
#include <platform/util/text.h>

#include <array>

namespace backoffice::sales {

SemDireitoFrigobar::SemDireitoFrigobar() : std::runtime_error(kSemPermissaoGrade) {}

namespace {

// COD_EMP is the parent key, so GravaModelo passes the company's code beside the fields; the field
// names here must match the ones it sends.
common::DefinicaoCadastro DefinicaoFrigobar() {
    common::DefinicaoCadastro d;
    d.tabela = "FRIGOBAR";
    d.chave = "IDFRIGOBAR";
    d.pais = {"COD_EMP"};
    d.acesso = kAcessoFrigobar;
    d.campos = {{"DESCRICAO", common::Conversao::TextoAparado}, {"OBS", common::Conversao::TextoOuNulo}};
    d.erroGravar = "Erro ao Gravar o Frigobar";
    return d;
}

// Turns a missing right into an exception, so a caller that starts with Pede does nothing further
// without the right. The types used here are "I", "A" and "E".
void Pede(const char* tipo) {
    if (!common::Acesso(kAcessoFrigobar, tipo)) throw SemDireitoFrigobar();
}

// Copies an open query's rows into a memory data set with its columns.
void Copia(db::Query& q, db::MemDataSet& m) {
    // The old columns go before the new ones are defined, so the same data set can be filled again
    // on each read. The query must already be open on its first row, because the loop starts from
    // where it stands.
    m.Close();
    m.ClearFieldDefs();
    for (std::size_t i = 0; i < q.FieldCount(); ++i) {
        auto& f = q.Fields(i);
        m.AddFieldDef(f.FieldName(), f.DataType(), f.Size());
    }
    m.CreateDataSet();
    for (; !q.Eof(); q.Next()) {
        m.Append();
        for (std::size_t i = 0; i < q.FieldCount(); ++i) m.Fields(i).SetValue(q.Fields(i).GetValue());
        m.Post();
    }
    m.First();
}

}  // namespace

// The match is exact and case-sensitive: "OBS" passes, "obs" and "COD_EMP" do not. LeModelos puts
// the accepted name straight into its SQL, so this list must hold nothing but real column names of
// FRIGOBAR.
bool ColunaListaFrigobar(const std::string& coluna) {
    static const std::array<const char*, 4> colunas = {"IDFRIGOBAR", "DESCRICAO", "DATA_CADASTRO", "OBS"};
    for (const char* c : colunas)
        if (coluna == c) return true;
    return false;
}

FrigobarService::FrigobarService(db::Database& db, int codEmp)
    : db_(db), codEmp_(codEmp), registro_(db, DefinicaoFrigobar()) {}

void FrigobarService::LeModelos(db::MemDataSet& ds, const std::string& coluna, const std::string& padrao) {
    std::string sql = "SELECT IDFRIGOBAR, COD_EMP, DESCRICAO, DATA_CADASTRO, OBS FROM FRIGOBAR WHERE COD_EMP = :EMP";
    if (!coluna.empty()) {
        // A column name cannot be a bound parameter, so it is checked against the list before
        // being joined to the text. The pattern is still bound.
        if (!ColunaListaFrigobar(coluna)) throw std::invalid_argument("coluna de filtro inválida: " + coluna);
        // The cast lets LIKE work on the code and the date as well as on the texts. With
        // IDFRIGOBAR and "1%", models 1, 10 and 12 match.
        sql += " AND CAST(" + coluna + " AS VARCHAR(200)) LIKE :PADRAO";
    }
    sql += " ORDER BY IDFRIGOBAR";
    db::Transaction t(db_, db::Isolation::ReadOnlyCommitted);
    t.StartTransaction();
    db::Query q(db_, t);
    q.SetSQL(sql);
    q.ParamByName("EMP").SetAsInteger(codEmp_);
    if (!coluna.empty()) q.ParamByName("PADRAO").SetAsString(padrao);
    q.Open();
    Copia(q, ds);
    q.Close();
    t.Commit();
}

int FrigobarService::GravaModelo(bool inserindo, int id, const std::string& descricao, const std::string& obs) {
    Pede(inserindo ? "I" : "A");
    // The description is normalised before the duplicate check, so " luxo " is compared and stored
    // as "LUXO".
    const std::string desc = platform::util::UpperCase(platform::util::Trim(descricao));
    // Checked for new models only; an alteration may keep its own description, which this query
    // would find.
    if (inserindo && db::QueryExists(db_, "SELECT 1 FROM FRIGOBAR WHERE COD_EMP = :EMP AND DESCRICAO = :DESC",
                                     {{"EMP", codEmp_}, {"DESC", desc}}))
        throw RecusaFrigobar(kFrigobarCadastrado);
    // No code is passed for a new model, and r.codigo brings back the one it was saved under.
    const common::Resultado r = registro_.Gravar(inserindo, {{"DESCRICAO", desc}, {"OBS", obs}}, {codEmp_},
                                                 inserindo ? std::nullopt : std::optional<int>(id));
    if (!r.ok) {
        // A result titled "Aviso" is taken as the refused right and becomes the same exception
        // Pede throws; other failures keep their message.
        if (r.titulo == "Aviso") throw SemDireitoFrigobar();
        throw std::runtime_error(r.mensagem);
    }
    return r.codigo;
}

bool FrigobarService::ModeloEmUso(int id) {
    return db::QueryExists(db_, "SELECT 1 FROM MESAS_ADICIONAIS WHERE COD_EMP = :EMP AND IDFRIGOBAR = :ID",
                           {{"EMP", codEmp_}, {"ID", id}});
}

void FrigobarService::ExcluiModelo(int id) {
    Pede("E");
    db::Transaction t(db_);
    db::TransactionScope escopo(t);
    // Asked again inside the deleting transaction, although the form has already called
    // ModeloEmUso, because a room may have received the model in between.
    if (db::QueryExists(t, "SELECT 1 FROM MESAS_ADICIONAIS WHERE COD_EMP = :EMP AND IDFRIGOBAR = :ID",
                        {{"EMP", codEmp_}, {"ID", id}}))
        throw RecusaFrigobar(kFrigobarEmUso);
    // Items go before the model they belong to. Commit comes after both statements, so an
    // exception in either one skips it.
    for (const char* sql : {"DELETE FROM ITENS_FRIGOBAR WHERE COD_EMP = :EMP AND IDFRIGOBAR = :ID",
                            "DELETE FROM FRIGOBAR WHERE COD_EMP = :EMP AND IDFRIGOBAR = :ID"})
        ExecutaEm(db_, t, sql, {{"EMP", codEmp_}, {"ID", id}});
    escopo.Commit();
}

// The left join keeps an item whose product is no longer in PRODUTO; its NOME_PRO is then null.
void FrigobarService::AbreItens(db::Query& q, int id) {
    AbreCom(q, "SELECT I.IDITENSFRIGOBAR, I.ORDEM, I.COD_PRO, P.NOME_PRO, I.QUANTIDADE FROM ITENS_FRIGOBAR I"
               " LEFT JOIN PRODUTO P ON P.COD_PRO = I.COD_PRO"
               " WHERE I.IDFRIGOBAR = :ID AND I.COD_EMP = :EMP ORDER BY I.ORDEM",
               {{"ID", id}, {"EMP", codEmp_}});
}

std::optional<std::string> FrigobarService::NomeProduto(int codPro) {
    auto v = db::QueryRow(db_, "SELECT NOME_PRO FROM PRODUTO WHERE COD_PRO = :COD", {{"COD", codPro}});
    if (!v) return std::nullopt;
    return (*v)["NOME_PRO"].AsString();
}

void FrigobarService::Confere(int codPro, Currency quantidade) const {
    if (codPro <= 0) throw RecusaFrigobar("Favor informar um Produto!", "", "INFO");
    // Only the whole part counts: 0.75 truncates to 0 and is refused, 1.50 truncates to 1 and
    // passes with its decimals kept.
    if (quantidade.Truncate(0) <= Currency()) throw RecusaFrigobar("Quantidade não pode ser igual a zero!", "", "INFO");
}

// Adding an item counts as altering the model, hence right "A" and not "I".
int FrigobarService::InsereItem(int id, int codPro, Currency quantidade) {
    Pede("A");
    Confere(codPro, quantidade);
    db::Transaction t(db_);
    db::TransactionScope escopo(t);
    // A model without items gets ORDEM 1; with orders 1, 2 and 5 the next is 6, so gaps are not
    // filled. The number is read in the same transaction that inserts the row.
    const int ordem = static_cast<int>(db::QueryInt(
        t, "SELECT COALESCE(MAX(ORDEM), 0) + 1 FROM ITENS_FRIGOBAR WHERE IDFRIGOBAR = :ID AND COD_EMP = :EMP",
        {{"ID", id}, {"EMP", codEmp_}}, 1));
    auto r = db::QueryRow(t,
                          "INSERT INTO ITENS_FRIGOBAR (IDFRIGOBAR, COD_EMP, ORDEM, COD_PRO, QUANTIDADE, DATA_MOVIMENTO,"
                          " HORA_MOVIMENTO) VALUES (:ID, :EMP, :ORDEM, :PRO, :QTD, CURRENT_DATE, CURRENT_TIME)"
                          " RETURNING IDITENSFRIGOBAR",
                          {{"ID", id}, {"EMP", codEmp_}, {"ORDEM", ordem}, {"PRO", codPro}, {"QTD", quantidade}});
    const int novo = r ? (*r)["IDITENSFRIGOBAR"].AsInteger() : 0;
    escopo.Commit();
    return novo;
}

void FrigobarService::ExcluiItem(int idItem) {
    Pede("A");
    // The company in the condition means that an item code of another company matches no row.
    ExecutaSozinho(db_, "DELETE FROM ITENS_FRIGOBAR WHERE IDITENSFRIGOBAR = :ITEM AND COD_EMP = :EMP",
                   {{"ITEM", idItem}, {"EMP", codEmp_}});
}

}  // namespace backoffice::sales
