#include "common/data_helpers.h"

#include <platform/db/database.h>
#include <platform/db/dberror.h>

#include <algorithm>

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

int GravaComProximoCodigo(std::string_view tabela, std::string_view coluna, platform::db::Query& stmtCodigo,
                          platform::db::Transaction& trabalho, const std::function<void(int)>& inserir,
                          int tentativas) {
    int minimo = 0;
    for (int tentativa = 1;; ++tentativa) {
        // An uncommitted row of another station is not seen by MAX: step past
        // the code that clashed.
        const int codigo = std::max(Prxcod(tabela, coluna, stmtCodigo), minimo);
        Restart(trabalho);
        try {
            inserir(codigo);
            trabalho.Commit();
            return codigo;
        } catch (const std::exception& e) {
            if (trabalho.InTransaction()) trabalho.Rollback();
            if (!ErroDeChaveDuplicada(e) || tentativa >= tentativas) throw;
            minimo = codigo + 1;
        }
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
