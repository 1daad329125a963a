/*
 * Lists the cheques that may be passed on, toggles their marks, writes a batch and undoes it, in
 * SQL on CHEQUE. The rows are the shared state: AlternaMarca stores the mark that Repassa reads
 * back, and Repassa stamps each cheque with the batch number, the destination and DEP_REPASSE_CHE,
 * which tells whether the first or the second deposit date was written. Lotes builds its batches
 * by grouping those rows, and Cancela uses the same stamps to find which date to clear.
 */
#include "backoffice/finance/repasse.h"
#include "backoffice/finance/comum_pagar.h"
#include "backoffice/base/empresas_usuario.h"

#include <platform/db/lookup.h>
#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/sys/format.h>
#include <platform/util/text.h>

#include <cstdio>

namespace backoffice::finance {

namespace db = platform::db;
using platform::util::Trim;

// Blanks around the stored mark don't count, so "S " is marked, while an empty mark is not.
bool ChequeRepasse::Marcado() const { return Trim(marca) == "S"; }

std::string TextoLoteRepasse(int numero) {
    // Room for the longest int with its sign and the closing zero. Six digits are a minimum: 42
    // gives 000042, 1234567 stays whole.
    char b[16];
    std::snprintf(b, sizeof b, "%06d", numero);
    return std::string("Repasse: ") + b;
}

Currency TotalMarcados(const std::vector<ChequeRepasse>& cheques) {
    Currency t;
    for (const auto& c : cheques)
        if (c.Marcado()) t += c.valor;
    return t;
}

std::string MarcaAlternada(const std::string& marca) { return Trim(marca) == "N" ? "S" : "N"; }

namespace {

ChequeRepasse LeChequeRepasse(db::Query& q) {
    ChequeRepasse c;
    LeChequeDeposito(q, c);
    c.marca = q.FieldByName("SELECIONADO_CHE").AsString();
    return c;
}

// The date column a transfer wrote: "1" PRIDEP_CHE, "2" SEGDEP_CHE. Rows
// written before the column existed: a cheque with a return and a second
// date went after the return.
const char* kColunaRepasse =
    "COALESCE(H.DEP_REPASSE_CHE, CASE WHEN H.PRIDEV_CHE IS NOT NULL AND H.SEGDEP_CHE IS NOT NULL"
    " THEN '2' ELSE '1' END)";

}  // namespace

std::vector<ChequeRepasse> RepasseService::Lista(const FiltroRepasse& f) {
    // The outer parentheses hold the two cases together, so a company condition added later
    // applies to both and not just to the part after OR.
    std::string sql = std::string(kChequesComNomes) + " WHERE ((H.VENCTO_CHE BETWEEN :INI AND :FIM AND H.PRIDEP_CHE IS NULL)";
    if (f.incluirDevolvidos) sql += " OR (H.PRIDEV_CHE IS NOT NULL AND H.SEGDEP_CHE IS NULL)";
    sql += ")";
    // Times are dropped and BETWEEN includes both ends, so the same day as start and end gives
    // that day's due cheques.
    db::Binds b = {{"INI", db::Value::Date(platform::sys::DateOf(f.inicio))},
                   {"FIM", db::Value::Date(platform::sys::DateOf(f.fim))}};
    AcrescentaEmpresas(sql, b, "H.COD_EMP", f.todasEmpresas, codEmp_, codUsu_, "EMP");
    sql += " ORDER BY H.VENCTO_CHE, H.COD_CHE";
    return LeTodos<ChequeRepasse>(db_, sql, b, [](db::Query& q) { return LeChequeRepasse(q); });
}

void RepasseService::AlternaMarca(int codChe) {
    db::Transaction t(db_);
    db::TransactionScope s(t);
    const auto linha = db::QueryRow(t, "SELECT SELECIONADO_CHE FROM CHEQUE WHERE COD_CHE = :C", {{"C", codChe}});
    if (!linha) return;
    const db::Value marca = linha->At(0);
    Executa(db_, t, "UPDATE CHEQUE SET SELECIONADO_CHE = :M WHERE COD_CHE = :C",
            {{"M", MarcaAlternada(marca.IsNull() ? "" : marca.AsString())}, {"C", codChe}});
    s.Commit();
}

int RepasseService::Repassa(const std::vector<int>& codigos, const std::string& destino, TDateTime data) {
    ExigeAcesso(kAcessoRepasse, "C");
    const std::string dest = platform::util::UpperCase(Trim(destino));
    if (dest.empty()) throw ErroFinanceiro(kDigiteDestino);
    int numero = 0;
    try {
        db::Transaction t(db_);
        db::TransactionScope s(t);
        try {
            // The generator makes the number unique across stations; raised
            // past the highest batch when rows were written without it.
            numero = static_cast<int>(db::QueryInt(t, "SELECT GEN_ID(GNT_COD_REPASSE, 1) FROM RDB$DATABASE"));
            const int maior = static_cast<int>(db::QueryInt(t, "SELECT COALESCE(MAX(COD_REPASSE), 0) FROM CHEQUE"));
            // Example: the generator gives 5 while the highest batch is 9. The step is 9 - 5 + 1 =
            // 5, which takes the generator to 10, or higher if another station drew a number in
            // between.
            if (numero <= maior)
                numero = static_cast<int>(db::QueryInt(t, "SELECT GEN_ID(GNT_COD_REPASSE, " + std::to_string(maior - numero + 1) +
                                             ") FROM RDB$DATABASE"));
        } catch (const std::exception&) {
            throw ErroFinanceiro(kErroCodigoRepasse);
        }
        const TDateTime dia = platform::sys::DateOf(data);
        int gravados = 0;
        for (int cod : codigos) {
            // Each cheque is read again inside the transaction, since the caller's list may be
            // older than what other stations have stored.
            const auto c = db::QueryRow(t,
                                        "SELECT SELECIONADO_CHE, PRIDEP_CHE, PRIDEV_CHE, SEGDEP_CHE FROM CHEQUE"
                                        " WHERE COD_CHE = :C",
                                        {{"C", cod}});
            if (!c) throw ErroFinanceiro(kErroGravaRepasse);
            // A cheque unmarked since the list was loaded is left out without failing the batch.
            if (c->At(0).IsNull() || Trim(c->At(0).AsString()) != "S") continue;
            const char* sql = nullptr;
            // A cheque never deposited takes the first date. One deposited, returned and not
            // presented again takes the second, and its first deposit and return stay as they
            // were.
            if (c->At(1).IsNull())
                sql = "UPDATE CHEQUE SET PRIDEP_CHE = :DATA, COD_REPASSE = :NUM, DESTINO_CHE = :DEST,"
                      " DEP_REPASSE_CHE = '1' WHERE COD_CHE = :C AND PRIDEP_CHE IS NULL";
            else if (!c->At(2).IsNull() && c->At(3).IsNull())
                sql = "UPDATE CHEQUE SET SEGDEP_CHE = :DATA, COD_REPASSE = :NUM, DESTINO_CHE = :DEST,"
                      " DEP_REPASSE_CHE = '2' WHERE COD_CHE = :C AND PRIDEV_CHE IS NOT NULL AND SEGDEP_CHE IS NULL";
            else
                throw ErroFinanceiro(kErroGravaRepasse);  // deposited or passed on meanwhile
            // The update repeats the conditions just read, so a cheque changed in between matches
            // no row; the count is then 0 and the batch is given up.
            if (Executa(db_, t, sql, {{"DATA", db::Value::Date(dia)}, {"NUM", numero}, {"DEST", dest}, {"C", cod}}) !=
                1)
                throw ErroFinanceiro(kErroGravaRepasse);
            ++gravados;
        }
        // Reached with an empty list or when each cheque was skipped as unmarked. The number
        // already drawn isn't given back, as generators stand outside transactions, so batch
        // numbers can have gaps.
        if (gravados == 0) throw ErroFinanceiro(kSelecioneCheques);
        s.Commit();
    } catch (const ErroFinanceiro&) {
        // Keeps the precise reason; the handler below would replace it with the general message.
        throw;
    } catch (const std::exception&) {
        throw ErroFinanceiro(kErroGravaRepasse);
    }
    return numero;
}

std::vector<LoteRepasse> RepasseService::Lotes(TDateTime inicio, TDateTime fim) {
    // The inner query picks each cheque's transfer date, so the outer one can filter and group by
    // it. Two cheques of 100.00 and 250.00 in one batch give one row of 350.00.
    const std::string sql =
        "SELECT COD_REPASSE, DESTINO_CHE, DATA_REPASSE, SUM(VALOR_CHE) AS TOTAL FROM ("
        "SELECT H.COD_REPASSE, H.DESTINO_CHE, H.VALOR_CHE, CASE " + std::string(kColunaRepasse) +
        " WHEN '2' THEN H.SEGDEP_CHE ELSE H.PRIDEP_CHE END AS DATA_REPASSE FROM CHEQUE H"
        " WHERE H.COD_REPASSE IS NOT NULL) WHERE DATA_REPASSE BETWEEN :INI AND :FIM"
        " GROUP BY COD_REPASSE, DESTINO_CHE, DATA_REPASSE ORDER BY DATA_REPASSE, COD_REPASSE";
    return LeTodos<LoteRepasse>(db_, sql,
                                {{"INI", db::Value::Date(platform::sys::DateOf(inicio))},
                                 {"FIM", db::Value::Date(platform::sys::DateOf(fim))}},
                                [](db::Query& q) {
                                    LoteRepasse l;
                                    l.codigo = q.FieldByName("COD_REPASSE").AsInteger();
                                    l.destino = q.FieldByName("DESTINO_CHE").AsString();
                                    l.data = q.FieldByName("DATA_REPASSE").AsDateTime();
                                    l.total = q.FieldByName("TOTAL").AsCurrency();
                                    return l;
                                });
}

// The batch number alone selects the rows; the service's company plays no part.
std::vector<ChequeRepasse> RepasseService::ChequesDoLote(int codRepasse) {
    return LeTodos<ChequeRepasse>(db_,
                                  std::string(kChequesComNomes) +
                                      " WHERE H.COD_REPASSE = :NUM ORDER BY H.VENCTO_CHE, H.COD_CHE",
                                  {{"NUM", codRepasse}}, [](db::Query& q) { return LeChequeRepasse(q); });
}

void RepasseService::Cancela(int codRepasse) {
    ExigeAcesso(kAcessoRepasse, "C");
    try {
        db::Transaction t(db_);
        db::TransactionScope s(t);
        // A cheque the third party returned after the transfer has moved on:
        // undoing the transfer would leave a return without its deposit.
        const int movidos = db::QueryInt(t,
                                         "SELECT COUNT(*) FROM CHEQUE H WHERE H.COD_REPASSE = :NUM AND CASE " +
                                             std::string(kColunaRepasse) +
                                             " WHEN '2' THEN H.SEGDEV_CHE ELSE H.PRIDEV_CHE END IS NOT NULL",
                                         {{"NUM", codRepasse}});
        if (movidos > 0) throw ErroFinanceiro(kErroCancelaRepasse);
        // The order matters. The missing column values come first because the two clearing steps
        // select by them, and because clearing SEGDEP_CHE would change what kColunaRepasse works
        // out. An old row with PRIDEV_CHE and SEGDEP_CHE filled gets '2', so it loses the second
        // date and keeps the first deposit and its return.
        const std::string passos[] = {
            // Rows written before the column existed first get theirs.
            "UPDATE CHEQUE H SET H.DEP_REPASSE_CHE = " + std::string(kColunaRepasse) +
                " WHERE H.COD_REPASSE = :NUM AND H.DEP_REPASSE_CHE IS NULL",
            "UPDATE CHEQUE SET SEGDEP_CHE = NULL WHERE COD_REPASSE = :NUM AND DEP_REPASSE_CHE = '2'",
            "UPDATE CHEQUE SET PRIDEP_CHE = NULL WHERE COD_REPASSE = :NUM AND DEP_REPASSE_CHE = '1'",
        };
        for (const auto& sql : passos) Executa(db_, t, sql, {{"NUM", codRepasse}});
        // Comes last, since the steps above find their rows by COD_REPASSE and DEP_REPASSE_CHE.
        Executa(db_, t,
                "UPDATE CHEQUE SET COD_REPASSE = NULL, DESTINO_CHE = NULL, DEP_REPASSE_CHE = NULL,"
                " SELECIONADO_CHE = 'N' WHERE COD_REPASSE = :NUM",
                {{"NUM", codRepasse}});
        s.Commit();
    } catch (const ErroFinanceiro&) {
        throw;
    } catch (const std::exception&) {
        throw ErroFinanceiro(kErroCancelaRepasse);
    }
}

}  // namespace backoffice::finance
