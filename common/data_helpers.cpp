#include "common/data_helpers.h"

#include <platform/db/database.h>
#include <platform/db/dberror.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <limits>
#include <random>
#include <thread>

namespace common {

namespace {

void Restart(platform::db::Transaction& t) {
    if (t.InTransaction()) t.Commit();
    t.StartTransaction();
}

constexpr std::intptr_t kIscLockConflict = 335544345;
constexpr std::intptr_t kIscDeadlock = 335544336;
constexpr std::intptr_t kIscUniqueKeyViolation = 335544665;
constexpr std::intptr_t kIscNoDup = 335544349;
constexpr std::intptr_t kIscUpdateConflict = 335544451;

}  // namespace

int Prxcod(std::string_view tabela, std::string_view coluna, platform::db::Query& stmt) {
    platform::db::CheckIdentifier(tabela);
    platform::db::CheckIdentifier(coluna);
    auto& t = stmt.GetTransaction();
    Restart(t);
    stmt.Close();
    stmt.SetSQL("SELECT MAX(" + std::string(coluna) + ") PRXCOD FROM " + std::string(tabela));
    stmt.Open();
    const int ultimo = stmt.FieldByName("PRXCOD").AsInteger();
    t.Commit();
    stmt.Close();
    return ultimo + 1;
}

bool ErroDeChaveDuplicada(const std::exception& e) {
    const auto* db = dynamic_cast<const platform::db::DbError*>(&e);
    if (!db) return false;
    const auto g = db->GdsCode();
    return db->SqlCode() == -803 || g == kIscUniqueKeyViolation || g == kIscNoDup || g == kIscLockConflict ||
           g == kIscDeadlock;
}

bool ErroDeConflitoDeTrava(const std::exception& e) {
    const auto* db = dynamic_cast<const platform::db::DbError*>(&e);
    if (!db) return false;
    const auto g = db->GdsCode();
    return g == kIscLockConflict || g == kIscDeadlock || g == kIscUpdateConflict;
}

namespace {

// The table's generator by the schema's names ("GEN_<table>_ID", "GNT_COD_<table>"); "" when none.
std::string GeradorDaTabela(std::string_view tabela, platform::db::Query& stmt) {
    const std::string nomes[] = {"GEN_" + std::string(tabela) + "_ID", "GNT_COD_" + std::string(tabela)};
    auto& t = stmt.GetTransaction();
    Restart(t);
    stmt.Close();
    stmt.SetSQL("SELECT TRIM(RDB$GENERATOR_NAME) FROM RDB$GENERATORS WHERE RDB$GENERATOR_NAME IN (:A, :B) "
                "ORDER BY RDB$GENERATOR_NAME");
    // A name past the catalogue's 31 characters cannot exist (and would not bind).
    stmt.ParamByName("A").SetAsString(nomes[0].size() <= 31 ? nomes[0] : "");
    stmt.ParamByName("B").SetAsString(nomes[1].size() <= 31 ? nomes[1] : "");
    stmt.Open();
    std::string gerador = stmt.Eof() ? std::string() : stmt.Fields(0).AsString();
    t.Commit();
    stmt.Close();
    return gerador;
}

std::int64_t SelecionaInteiro(platform::db::Query& stmt, const std::string& sql) {
    auto& t = stmt.GetTransaction();
    Restart(t);
    stmt.Close();
    stmt.SetSQL(sql);
    stmt.Open();
    const std::int64_t valor = stmt.Fields(0).AsInt64();
    t.Commit();
    stmt.Close();
    return valor;
}

// The generator's next value, raised past the highest code first when rows
// were saved without it (an old database, an import).
int ProximoDoGerador(const std::string& gerador, std::string_view tabela, std::string_view coluna,
                     platform::db::Query& stmt) {
    platform::db::CheckIdentifier(gerador);
    std::int64_t codigo = SelecionaInteiro(stmt, "SELECT GEN_ID(" + gerador + ", 1) FROM RDB$DATABASE");
    const std::int64_t maior = SelecionaInteiro(
        stmt, "SELECT COALESCE(MAX(" + std::string(coluna) + "), 0) FROM " + std::string(tabela));
    if (codigo <= maior)
        codigo = SelecionaInteiro(
            stmt, "SELECT GEN_ID(" + gerador + ", " + std::to_string(maior - codigo + 1) + ") FROM RDB$DATABASE");
    if (codigo > std::numeric_limits<int>::max())
        throw platform::sys::Exception("O gerador " + gerador + " passou do maior código possível");
    return static_cast<int>(codigo);
}

std::mt19937& Sorteio() {
    static thread_local std::mt19937 sorteio{std::random_device{}()};
    return sorteio;
}

int Sorteia(int de, int ate) { return std::uniform_int_distribution<int>(de, ate)(Sorteio()); }

// A short pause of random length, longer on each try, so stations that
// clashed do not meet again at once.
void PausaAntesDeTentarDeNovo(int tentativa) {
    std::this_thread::sleep_for(std::chrono::milliseconds(Sorteia(1, 1 << std::min(tentativa, 4))));
}

}  // namespace

int GravaComProximoCodigo(std::string_view tabela, std::string_view coluna, platform::db::Query& stmtCodigo,
                          platform::db::Transaction& trabalho, const std::function<void(int)>& inserir,
                          int tentativas) {
    platform::db::CheckIdentifier(tabela);
    platform::db::CheckIdentifier(coluna);
    const std::string gerador = GeradorDaTabela(tabela, stmtCodigo);
    int minimo = 0, salto = 0;
    for (int tentativa = 1;; ++tentativa) {
        // An uncommitted row of another station is not seen by MAX: step past
        // the code that clashed. Every other station aims at the highest + 1
        // too, so one that lost the race aims a few codes further, or it may
        // lose every time while the others save back to back (the codes
        // skipped stay unused, as a generator leaves those of saves rolled back).
        const int codigo = gerador.empty() ? std::max(Prxcod(tabela, coluna, stmtCodigo), minimo) + salto
                                           : ProximoDoGerador(gerador, tabela, coluna, stmtCodigo);
        Restart(trabalho);
        try {
            inserir(codigo);
            trabalho.Commit();
            return codigo;
        } catch (const std::exception& e) {
            if (trabalho.InTransaction()) trabalho.Rollback();
            if (!ErroDeChaveDuplicada(e) || tentativa >= tentativas) throw;
            minimo = codigo + 1;
            salto = Sorteia(0, (1 << std::min(tentativa, 3)) - 1);
        }
        PausaAntesDeTentarDeNovo(tentativa);
    }
}

std::string BuscaDescricao(std::string_view tabela, std::string_view codigo, std::string_view colunaCodigo,
                           std::string_view colunaDescricao, platform::db::Transaction& transacao,
                           platform::db::Query& query) {
    platform::db::CheckIdentifier(tabela);
    platform::db::CheckIdentifier(colunaCodigo);
    platform::db::CheckIdentifier(colunaDescricao);
    std::string result;
    try {
        Restart(transacao);
        query.Close();
        query.SetSQL("SELECT " + std::string(colunaCodigo) + ", " + std::string(colunaDescricao) + " FROM " +
                     std::string(tabela) + " WHERE " + std::string(colunaCodigo) + " = :CODIGO");
        query.ParamByName("CODIGO").SetAsString(codigo);
        query.Open();
        if (!query.Eof() && !query.FieldByName(colunaCodigo).IsNull())
            result = query.FieldByName(colunaDescricao).AsString();
        transacao.Commit();
    } catch (const platform::sys::Exception&) {
        // A code the column cannot hold fails like a database error.
        if (transacao.InTransaction()) transacao.Rollback();
        result.clear();
    }
    query.Close();
    return result;
}

}  // namespace common
