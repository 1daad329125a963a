/*
 * Builds the statements for the minibar rooms and their balances, and records a restocking. The
 * balance is not stored: it is worked out at each read from the items ordered after the room's
 * DATA_HORA_ABASTECIMENTO, so Reabastece resets it just by moving that moment forward. The query
 * builders return text and values together, and ConsultaFrigobar::Aplica puts both on a query that
 * the caller opens.
 */
#include "common/frigobar.h"

#include "common/register_forms.h"

#include <platform/db/lookup.h>
#include <platform/db/transaction.h>
#include <platform/util/text.h>

#include <stdexcept>

namespace common {

namespace db = platform::db;

namespace {

// One room's consumption of one model line: the valid items of its accounts
// ordered after the last restocking (none when it was never restocked).
std::string Saida(VarianteSaldoFrigobar v) {
    std::string s =
        "COALESCE((SELECT SUM(IC.QUANT) FROM CONTA_CLIENTE C JOIN ITENS_CONTA_CLIENTE IC ON IC.CODIGO = C.CODIGO"
        " WHERE C.CONTA = M.COD AND C.COD_EMP = M.COD_EMP AND IC.COD_EMP = M.COD_EMP AND IC.COD_PRO = I.COD_PRO"
        " AND IC.CANCELADO = 0 AND IC.PEDIDO_DATA_HORA > M.DATA_HORA_ABASTECIMENTO";
    // Must be added before the closing parentheses below, to stay inside the subselect.
    if (v == VarianteSaldoFrigobar::Relatorio) s += " AND C.STATUS IN (0, 4)";
    return s + "), 0)";
}

}  // namespace

std::string NumeroDoQuarto(const std::string& texto) {
    const std::string t = platform::util::Trim(texto);
    if (t.empty()) return {};
    for (char c : t)
        if (c < '0' || c > '9') return {};
    // By now the text is digits only, so npos means nothing but zeros: "000" gives "" and "0120"
    // gives "120".
    const auto p = t.find_first_not_of('0');
    // Longer than any room number can be: kept to the bound's width, still matching none.
    return p == std::string::npos ? std::string() : t.substr(p, 255);
}

void ConsultaFrigobar::Aplica(db::Query& q) const {
    // Closed first, since the statement is about to be replaced; each name in parametros has to
    // occur in sql, which is why the builders add a condition and its value under the same test.
    q.Close();
    q.SetSQL(sql);
    for (const auto& [nome, valor] : parametros) q.ParamByName(nome).SetValue(valor);
}

ConsultaFrigobar ConsultaQuartosFrigobar(int codEmp, const std::string& numero) {
    ConsultaFrigobar c{"SELECT M.COD, M.DESCRICAO AS QUARTO, P.NOME_PRO AS TIPO, M.IDFRIGOBAR, M.DATA_HORA_ABASTECIMENTO"
                       " FROM MESAS_ADICIONAIS M LEFT JOIN PRODUTO P ON P.COD_PRO = M.COD_PRO"
                       " WHERE M.COD_EMP = :EMP AND M.IDFRIGOBAR > 0",
                       {{"EMP", codEmp}}};
    // The number has to come already reduced by NumeroDoQuarto: the column side loses its leading
    // zeros, so "0101" would match no room while "101" finds it.
    if (!numero.empty()) {
        c.sql += std::string(" AND ") + kNumeroQuartoSql + " = CAST(:NUMERO AS VARCHAR(255))";
        c.parametros.emplace_back("NUMERO", numero);
    }
    c.sql += " ORDER BY M.DESCRICAO";
    return c;
}

ConsultaFrigobar ConsultaSaldoFrigobar(int codEmp, int codQuarto, VarianteSaldoFrigobar variante, bool soConsumidos) {
    // The same text serves QTDE_SAIDA and the subtraction in QTDE_ATUAL, so the two columns agree:
    // a standard quantity of 4 with 1.5 consumed shows 4.000, 1.500 and 2.500.
    const std::string saida = Saida(variante);
    std::string sql =
        "SELECT M.COD, M.DESCRICAO AS QUARTO, F.DESCRICAO AS DESC_FRIGOBAR, P.NOME_PRO AS DESC_PROD, I.ORDEM,"
        " CAST(COALESCE(I.QUANTIDADE, 0) AS NUMERIC(18,3)) AS QTDE_ENTRADA,"
        " CAST(" + saida + " AS NUMERIC(18,3)) AS QTDE_SAIDA,"
        " CAST(COALESCE(I.QUANTIDADE, 0) - " + saida + " AS NUMERIC(18,3)) AS QTDE_ATUAL"
        " FROM MESAS_ADICIONAIS M"
        " JOIN FRIGOBAR F ON F.IDFRIGOBAR = M.IDFRIGOBAR AND F.COD_EMP = M.COD_EMP"
        " JOIN ITENS_FRIGOBAR I ON I.IDFRIGOBAR = M.IDFRIGOBAR AND I.COD_EMP = M.COD_EMP"
        " LEFT JOIN PRODUTO P ON P.COD_PRO = I.COD_PRO"
        " WHERE M.COD_EMP = :EMP AND M.IDFRIGOBAR > 0";
    if (codQuarto > 0) sql += " AND M.COD = :COD";
    // Without this the report would also list rooms that have no account in status 0 or 4, with
    // nothing consumed.
    if (variante == VarianteSaldoFrigobar::Relatorio)
        sql += " AND EXISTS (SELECT 1 FROM CONTA_CLIENTE C WHERE C.CONTA = M.COD AND C.COD_EMP = M.COD_EMP"
               " AND C.STATUS IN (0, 4))";
    // The wrapping SELECT lets the filter below use QTDE_SAIDA by name instead of repeating its
    // subselect, and lets ORDEM sort the lines without being returned.
    ConsultaFrigobar c{"SELECT S.COD, S.QUARTO, S.DESC_FRIGOBAR, S.DESC_PROD, S.QTDE_ENTRADA, S.QTDE_SAIDA,"
                       " S.QTDE_ATUAL FROM (" + sql + ") S",
                       {{"EMP", codEmp}}};
    if (codQuarto > 0) c.parametros.emplace_back("COD", codQuarto);
    if (soConsumidos) c.sql += " WHERE S.QTDE_SAIDA > 0";
    c.sql += " ORDER BY S.QUARTO, S.ORDEM";
    return c;
}

ReabastecimentoService::ReabastecimentoService(db::Database& db, int codEmp) : db_(db), codEmp_(codEmp) {}

std::optional<QuartoFrigobar> ReabastecimentoService::BuscaQuarto(const std::string& numero) {
    const std::string n = NumeroDoQuarto(numero);
    if (n.empty()) return std::nullopt;
    // When two rooms reduce to the same number, such as "101" and "0101", the one with the lowest
    // COD is taken.
    auto r = db::QueryRow(db_,
                          std::string("SELECT FIRST 1 M.COD, M.DESCRICAO, P.NOME_PRO FROM MESAS_ADICIONAIS M"
                                      " LEFT JOIN PRODUTO P ON P.COD_PRO = M.COD_PRO WHERE M.COD_EMP = :EMP AND ") +
                              kNumeroQuartoSql + " = CAST(:NUMERO AS VARCHAR(255)) ORDER BY M.COD",
                          {{"EMP", codEmp_}, {"NUMERO", n}});
    if (!r) return std::nullopt;
    return QuartoFrigobar{(*r)["COD"].AsInteger(), platform::util::Trim((*r)["DESCRICAO"].AsString()),
                          (*r)["NOME_PRO"].AsString()};
}

// Both sides are compared as dates, so a restocking at 08:00 still counts at 23:00; a room never
// restocked has a null date and gives false.
bool ReabastecimentoService::AbastecidoHoje(int codQuarto, platform::sys::TDateTime hoje) {
    return db::QueryExists(db_,
                           "SELECT 1 FROM MESAS_ADICIONAIS WHERE COD = :COD AND COD_EMP = :EMP"
                           " AND CAST(DATA_HORA_ABASTECIMENTO AS DATE) = :HOJE",
                           {{"COD", codQuarto}, {"EMP", codEmp_}, {"HOJE", db::Value::Date(hoje)}});
}

void ReabastecimentoService::Reabastece(int codQuarto, platform::sys::TDateTime agora) {
    if (!Acesso(kAcessoRelFrigobar, "I")) throw std::runtime_error("Você não tem permissão para esta função");
    db::Transaction t(db_);
    db::TransactionScope escopo(t);
    db::Query q(db_, t);
    q.SetSQL("UPDATE MESAS_ADICIONAIS SET DATA_HORA_ABASTECIMENTO = :AGORA WHERE COD = :COD AND COD_EMP = :EMP");
    q.ParamByName("AGORA").SetAsDateTime(agora);
    q.ParamByName("COD").SetAsInteger(codQuarto);
    q.ParamByName("EMP").SetAsInteger(codEmp_);
    q.ExecSQL();
    // Checked before Commit, so a room that is not in this company throws without the update being
    // committed.
    if (q.RowsAffected() != 1) throw std::runtime_error("Quarto não existente");
    escopo.Commit();
}

}  // namespace common
