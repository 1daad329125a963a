/*
 * Keeps one company's rows in REST_LOCAIS_IMP and their product links in PRODUTO_REST_IMP. Seeding
 * is a free function that repeats a whole transaction when its key is already taken. The register
 * class holds only a database reference and a company code, and starts a transaction for each
 * write. Rule refusals come back as a Resultado with a message and sometimes the field concerned,
 * while database errors leave as exceptions.
 */
#include "backoffice/stations/locais_impressao.h"
#include "backoffice/stations/comandos.h"

#include <common/data_helpers.h>
#include <common/register_forms.h>

#include <platform/db/lookup.h>
#include <platform/db/transaction.h>
#include <platform/util/text.h>

#include <chrono>
#include <random>
#include <thread>

namespace backoffice::stations {

namespace db = platform::db;
using common::Resultado;
using platform::util::Trim;

namespace {

// Paired by index with kAlertas: kAlertas[i] is the PRODUTO column that flags products for the
// location kPadroes[i]. A new pair also needs the bound of the linking loop in UmaVez raised.
constexpr const char* kPadroes[] = {"COPA", "COZINHA"};
constexpr const char* kAlertas[] = {"ALERTA_COPA", "ALERTA_COZINHA"};

using detail::Falha;
void Exec(db::Query& q, const std::string& sql, const db::Binds& binds) { detail::Executa(q, sql, binds); }

// One seeding attempt in a single transaction, so an exception on the way leaves neither locations
// nor links behind. When both names exist it returns 0 before writing; links are made only in a
// run that creates a location.
int UmaVez(db::Database& banco, int codEmp) {
    db::Transaction tr(banco);
    db::TransactionScope escopo(tr);
    std::vector<std::string> faltam;
    for (const char* nome : kPadroes)
        if (!db::QueryExists(tr, "SELECT 1 FROM REST_LOCAIS_IMP WHERE COD_EMP = :EMP AND DESCRICAO = :NOME",
                             {{"EMP", codEmp}, {"NOME", std::string(nome)}}))
            faltam.push_back(nome);
    if (faltam.empty()) return 0;
    // The maximum covers the whole table, not one company. If it is 7 and both names are missing,
    // COPA gets 8 and COZINHA gets 9.
    int codigo = static_cast<int>(db::QueryInt(tr, "SELECT MAX(COD) FROM REST_LOCAIS_IMP"));
    db::Query q(banco, tr);
    for (const auto& nome : faltam)
        Exec(q, "INSERT INTO REST_LOCAIS_IMP (COD, COD_EMP, DESCRICAO) VALUES (:COD, :EMP, :NOME)",
             {{"COD", ++codigo}, {"EMP", codEmp}, {"NOME", nome}});
    // Runs for both names even when only one was created, and NOT EXISTS skips links already
    // there. The flag column is joined into the text because a column name cannot be a bind
    // parameter.
    for (std::size_t i = 0; i < 2; ++i)
        Exec(q,
             std::string("INSERT INTO PRODUTO_REST_IMP (COD_EMP, COD_PRO, COD_LOCAL)"
                         " SELECT :EMP, P.COD_PRO, L.COD FROM PRODUTO P"
                         " JOIN REST_LOCAIS_IMP L ON L.COD_EMP = :EMP AND L.DESCRICAO = :NOME"
                         " WHERE P.") + kAlertas[i] + " = 'S' AND NOT EXISTS (SELECT 1 FROM PRODUTO_REST_IMP R"
                         " WHERE R.COD_EMP = :EMP AND R.COD_PRO = P.COD_PRO AND R.COD_LOCAL = L.COD)",
             {{"EMP", codEmp}, {"NOME", std::string(kPadroes[i])}});
    escopo.Commit();
    return static_cast<int>(faltam.size());
}

}  // namespace

int SemeiaLocaisPadrao(db::Database& banco, int codEmp) {
    static thread_local std::mt19937 sorte{std::random_device{}()};
    for (int tentativa = 1;; ++tentativa) {
        try {
            return UmaVez(banco, codEmp);
        } catch (const std::exception& e) {
            // Another station is seeding the same company: its rows are
            // found on the next try, once it has committed.
            if (!common::ErroDeChaveDuplicada(e) || tentativa >= 20) throw;
        }
        // Reached only after a duplicate key, when UmaVez has already unwound its transaction. The
        // random 10 to 49 ms keeps two stations that collided from retrying in step.
        std::this_thread::sleep_for(std::chrono::milliseconds(10 + sorte() % 40));
    }
}

std::vector<std::string> ImpressorasOferecidas(const std::vector<std::string>& instaladas) {
    // The form selects this first entry for a location that uses a monitor, so it must stay at
    // index 0.
    std::vector<std::string> v{""};
    for (const auto& p : instaladas)
        if (p.find("\\\\") == std::string::npos) v.push_back(p);
    return v;
}

LocaisImpressao::LocaisImpressao(db::Database& banco, int codEmp) : db_(banco), codEmp_(codEmp) {}

std::vector<LocalImpressao> LocaisImpressao::Lista() {
    return detail::Linhas<LocalImpressao>(
        db_,
        "SELECT COD, DESCRICAO, UTILIZA_MONITOR, IMPRESSORA FROM REST_LOCAIS_IMP WHERE COD_EMP = :EMP ORDER BY COD",
        {{"EMP", codEmp_}}, [](db::Query& q) {
            return LocalImpressao{q.FieldByName("COD").AsInteger(), q.FieldByName("DESCRICAO").AsString(),
                                  q.FieldByName("UTILIZA_MONITOR").AsString(), q.FieldByName("IMPRESSORA").AsString()};
        });
}

// An existing location passes its own code, so saving it under an unchanged name does not clash
// with itself; a new one passes 0.
bool LocaisImpressao::Duplicado(const std::string& descricao, int excetoCodigo) {
    return db::QueryExists(db_,
                           "SELECT 1 FROM REST_LOCAIS_IMP WHERE COD_EMP = :EMP AND DESCRICAO = :NOME AND COD <> :COD",
                           {{"EMP", codEmp_}, {"NOME", descricao}, {"COD", excetoCodigo}});
}

Resultado LocaisImpressao::Gravar(const LocalImpressao& l) {
    const bool inserindo = l.codigo == 0;
    if (!common::Acesso(kAcessoLocais, inserindo ? "I" : "A")) return common::RegistroCadastro::Recusado();
    if (Duplicado(l.descricao, l.codigo)) return {false, kLocalDuplicado, "Atenção", "DESCRICAO", 0};
    // A printer is required only when the monitor value is exactly "NAO". A name of blanks counts
    // as none.
    if (l.utilizaMonitor == "NAO" && Trim(l.impressora).empty())
        return {false, kSelecioneImpressora, "Atenção", "IMPRESSORA", 0};
    const db::Binds valores = {{"EMP", codEmp_},
                               {"NOME", l.descricao},
                               {"MONITOR", l.utilizaMonitor},
                               {"IMPRESSORA", l.impressora}};
    db::Transaction tr(db_);
    db::Query q(db_, tr);
    if (inserindo) {
        db::Query cod(db_, tr);
        // The lambda copies the shared values on each call and adds the code it is given, so a
        // repeated call would not carry two COD binds.
        const int codigo = common::GravaComProximoCodigo("REST_LOCAIS_IMP", "COD", cod, tr, [&](int c) {
            auto b = valores;
            b.push_back({"COD", c});
            Exec(q,
                 "INSERT INTO REST_LOCAIS_IMP (COD, COD_EMP, DESCRICAO, UTILIZA_MONITOR, IMPRESSORA)"
                 " VALUES (:COD, :EMP, :NOME, :MONITOR, :IMPRESSORA)",
                 b);
        });
        return {true, "", "", "", codigo};
    }
    db::TransactionScope escopo(tr);
    auto b = valores;
    b.push_back({"COD", l.codigo});
    Exec(q,
         "UPDATE REST_LOCAIS_IMP SET DESCRICAO = :NOME, UTILIZA_MONITOR = :MONITOR, IMPRESSORA = :IMPRESSORA"
         " WHERE COD = :COD AND COD_EMP = :EMP",
         b);
    escopo.Commit();
    return {true, "", "", "", l.codigo};
}

Resultado LocaisImpressao::PodeExcluir(int codigo) {
    if (!common::Acesso(kAcessoLocais, "E")) return common::RegistroCadastro::Recusado();
    if (db::QueryExists(db_, "SELECT FIRST 1 1 FROM PRODUTO_REST_IMP WHERE COD_LOCAL = :COD AND COD_EMP = :EMP",
                        {{"COD", codigo}, {"EMP", codEmp_}}))
        return {false, kLocalEmUso, "Atenção", "", 0};
    return {true, "", "", "", codigo};
}

Resultado LocaisImpressao::Excluir(int codigo) {
    // The rights and usage checks run again here, so Excluir also holds for a caller that skipped
    // PodeExcluir.
    auto r = PodeExcluir(codigo);
    if (!r.ok) return r;
    db::Transaction tr(db_);
    db::TransactionScope escopo(tr);
    db::Query q(db_, tr);
    // Checked again inside the delete: a product linked meanwhile keeps the location.
    Exec(q,
         "DELETE FROM REST_LOCAIS_IMP L WHERE L.COD = :COD AND L.COD_EMP = :EMP AND NOT EXISTS"
         " (SELECT 1 FROM PRODUTO_REST_IMP P WHERE P.COD_LOCAL = L.COD AND P.COD_EMP = L.COD_EMP)",
         {{"COD", codigo}, {"EMP", codEmp_}});
    // Returning before Commit leaves the transaction uncommitted. The count tells whether the NOT
    // EXISTS condition let the delete through.
    if (q.RowsAffected() == 0) return Falha(kLocalEmUso);
    escopo.Commit();
    return {true, "", "", "", codigo};
}

}  // namespace backoffice::stations
