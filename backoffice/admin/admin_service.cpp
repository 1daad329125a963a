/*
 * Runs the queries behind the about box, the cash-register messages and the notice of overdue
 * accounts. The work is done in the database's default transaction, under a scope that is
 * committed once the queries have succeeded. LeVersoes turns an exception into a result with ok
 * false, while the others let it reach the caller. For the notice, VerificaContasVencidas finds
 * the total and TextoAvisoContas words it.
 */
#include "backoffice/admin/admin_service.h"

#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/sys/format.h>
#include <platform/util/text.h>

namespace backoffice::admin {

VersoesSobre LeVersoes(platform::db::Database& db) {
    VersoesSobre v;
    try {
        platform::db::TransactionScope escopo(db.DefaultTransaction());
        platform::db::Query q(db, db.DefaultTransaction());
        // The two sources are cross joined, so a row comes back only when both have one; the
        // highest IDVERSAO supplies the release and the version.
        q.SetSQL("SELECT S.VERSION, V.NUM_RELEASE, V.NUM_VERSAO FROM SP_VERSION S, "
                 "(SELECT FIRST 1 NUM_RELEASE, NUM_VERSAO FROM VERSAO ORDER BY IDVERSAO DESC) V");
        q.Open();
        if (!q.Eof()) {
            const std::string versao = platform::util::Trim(q.FieldByName("VERSION").AsString());
            std::string pontos;
            // Puts dots between the first three characters: 412 becomes 4.1.2, 41 becomes 4.1, and
            // 4123 also gives 4.1.2.
            for (std::size_t i = 0; i < versao.size() && i < 3; ++i) pontos += (i ? "." : "") + versao.substr(i, 1);
            v.banco = "Versão do Banco: " + pontos;
            v.release = "Release do sistema: " + q.FieldByName("NUM_RELEASE").AsString();
            v.sistema = "Versão do sistema: " + q.FieldByName("NUM_VERSAO").AsString();
            v.ok = true;
        }
        q.Close();
        escopo.Commit();
    } catch (const std::exception&) {
        // A database without the procedure or the rows: the design-time texts stay.
        v = {};
    }
    return v;
}

std::vector<Mensagem> ListaMensagens(platform::db::Database& db, int codEmp) {
    platform::db::TransactionScope escopo(db.DefaultTransaction());
    platform::db::Query q(db, db.DefaultTransaction());
    q.SetSQL("SELECT COD, MENSAGEN FROM MENSAGENS WHERE COD_EMP = :COD_EMP");
    q.ParamByName("COD_EMP").SetAsInteger(codEmp);
    q.Open();
    std::vector<Mensagem> lista;
    for (; !q.Eof(); q.Next()) lista.push_back({q.Fields(0).AsInteger(), q.Fields(1).AsString()});
    escopo.Commit();
    return lista;
}

void IncluiMensagem(platform::db::Database& db, int codEmp, const std::string& texto) {
    platform::db::TransactionScope escopo(db.DefaultTransaction());
    platform::db::Query q(db, db.DefaultTransaction());
    // COD is left out, so the database has to supply it.
    q.SetSQL("INSERT INTO MENSAGENS (COD_EMP, MENSAGEN) VALUES (:COD_EMP, :MENSAGEN)");
    q.ParamByName("COD_EMP").SetAsInteger(codEmp);
    q.ParamByName("MENSAGEN").SetAsString(texto);
    q.ExecSQL();
    escopo.Commit();
}

// A code that matches no row deletes nothing and is no error.
void ExcluiMensagem(platform::db::Database& db, int cod) {
    platform::db::TransactionScope escopo(db.DefaultTransaction());
    platform::db::Query q(db, db.DefaultTransaction());
    q.SetSQL("DELETE FROM MENSAGENS WHERE COD = :COD");
    q.ParamByName("COD").SetAsInteger(cod);
    q.ExecSQL();
    escopo.Commit();
}

}  // namespace backoffice::admin

namespace backoffice::admin {

namespace {

// Runs inside the caller's transaction. The aggregates yield exactly one row even when nothing
// matches, so no Eof test is needed, and the count decides the result because SUM is null without
// rows and may be zero with them.
bool SomaVencidas(platform::db::Database& db, const char* tabela, const char* vencto, const char* pagto, const char* valor, int codEmp,
                  platform::sys::TDateTime hoje, platform::sys::Currency& total) {
    // Names come from the program only; the company and the day are parameters.
    platform::db::Query q(db, db.DefaultTransaction());
    q.SetSQL(std::string("SELECT COUNT(*), SUM(") + valor + ") FROM " + tabela + " WHERE " + vencto +
             " <= :HOJE AND " + pagto + " IS NULL AND COD_EMP = :COD_EMP");
    q.ParamByName("HOJE").SetAsDate(hoje);
    q.ParamByName("COD_EMP").SetAsInteger(codEmp);
    q.Open();
    const bool ha = q.Fields(0).AsInteger() > 0;
    total = q.Fields(1).AsCurrency();
    q.Close();
    return ha;
}

}  // namespace

ContasVencidas VerificaContasVencidas(platform::db::Database& db, int codEmp, platform::sys::TDateTime hoje) {
    platform::db::TransactionScope escopo(db.DefaultTransaction());
    ContasVencidas c;
    // Drops the time of day: 45000.75 becomes 45000, so due dates are compared with the plain
    // date.
    hoje = static_cast<double>(static_cast<long long>(hoje));
    // The second query runs only when the first finds nothing, and then overwrites the total; with
    // neither, both flags stay false.
    if (SomaVencidas(db, "CONTAS_RECEBER", "VENCTO_CTR", "DTPAGTO_CTR", "VALOR_CTR", codEmp, hoje, c.total))
        c.receber = true;
    else if (SomaVencidas(db, "CONTAS_PAGAR", "DTVENCTO_CTP", "DTPAGTO_CTP", "VALOR_CTP", codEmp, hoje, c.total))
        c.pagar = true;
    escopo.Commit();
    return c;
}

// Meant for a result with one flag set: when both are false the text would still say pagar.
std::string TextoAvisoContas(const ContasVencidas& c) {
    // Fixed notation, two decimals, the station's separator and no grouping.
    const std::string valor = platform::sys::FormatCurr("0.00", c.total);
    return std::string("Você tem contas a ") + (c.receber ? "receber" : "pagar") + " \rTotal: R$ " + valor +
           "\rClique aqui";
}

}  // namespace backoffice::admin
