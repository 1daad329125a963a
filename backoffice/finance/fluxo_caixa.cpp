/*
 * Keeps one company's cash book: lists a day's movements and totals, adds and deletes movements,
 * and opens and closes the day. The writing methods check the user's right first and only then
 * open a transaction, with the commit as the last database step. Opening and closing are done by
 * stored procedures, whose rows in FLUXO_ABRE_FECHA ('A' for an opening, 'F' for a closing) the
 * reading methods then look up. What a closing leaves in the drawer is carried into the next day's
 * opening by AberturaDoDia.
 */
#include "backoffice/finance/fluxo_caixa.h"

#include "backoffice/finance/comum_pagar.h"

#include <common/register_forms.h>
#include <common/senha_supervisor.h>

#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/util/password.h>
#include <platform/util/text.h>

namespace backoffice::finance {

namespace db = platform::db;
using platform::util::Trim;

// DateOf drops the time on both sides, so a day given as midnight still passes when hoje is 15:30
// of that same date.
bool PodeAbrirDia(TDateTime dia, TDateTime hoje) { return platform::sys::DateOf(dia) >= platform::sys::DateOf(hoje); }

std::vector<Movimento> FluxoCaixaService::Movimentos(TDateTime dia) {
    // The LEFT JOIN keeps movements whose cost centre is missing from CENTRO_CUSTO. COD breaks the
    // tie between movements of the same time, so the order is stable.
    return LeTodos<Movimento>(
        db_,
        "SELECT F.COD, F.MOTIVO, F.HORA_MOVIMENTO, F.DC, F.ESPECIE, F.VALOR_MOVIMENTO, F.COD_CENTROCUSTO,"
        " C.DESCRICAO FROM FLUXO_CAIXA F LEFT JOIN CENTRO_CUSTO C ON (C.CODIGO = F.COD_CENTROCUSTO)"
        " WHERE F.COD_EMP = :E AND F.DATA_MOVIMENTO = :D ORDER BY F.HORA_MOVIMENTO DESC, F.COD DESC",
        {{"E", codEmp_}, {"D", db::Value::Date(dia)}}, [](const db::Query& q) {
            Movimento m;
            // The names here must match the columns of the SELECT above; a new member needs an
            // entry in both.
            LeCampos<Movimento>(q, m, {{"COD", &Movimento::cod}, {"MOTIVO", &Movimento::motivo},
                                       {"HORA_MOVIMENTO", &Movimento::hora}, {"DC", &Movimento::dc},
                                       {"ESPECIE", &Movimento::especie}, {"VALOR_MOVIMENTO", &Movimento::valor},
                                       {"COD_CENTROCUSTO", &Movimento::codCentroCusto},
                                       {"DESCRICAO", &Movimento::centroCusto}});
            return m;
        });
}

SomaFluxos FluxoCaixaService::Soma(TDateTime dia) {
    auto r = db::QueryRow(db_, "SELECT * FROM SOMA_FLUXOS(:E, :D)", {{"E", codEmp_}, {"D", db::Value::Date(dia)}});
    SomaFluxos s;
    // No row from the procedure gives a day of zeros, not an error.
    if (!r) return s;
    const std::pair<const char*, Currency SomaFluxos::*> colunas[] = {
        {"TOTAL_C", &SomaFluxos::totalC},          {"TOTAL_D", &SomaFluxos::totalD},
        {"VALOR_MOVIMENTOS", &SomaFluxos::valorMovimentos}, {"VALOR_INCIAL", &SomaFluxos::valorInicial},
        {"VALOR_TOTAL", &SomaFluxos::valorTotal},  {"RETIRADO", &SomaFluxos::retirado},
        {"TOTAL_RESTANTE", &SomaFluxos::totalRestante}};
    // A null total becomes zero, so callers can add and print the amounts without testing them.
    for (auto [n, m] : colunas) s.*m = (*r)[n].IsNull() ? Currency() : (*r)[n].AsCurrency();
    return s;
}

std::vector<std::string> FluxoCaixaService::Especies() {
    db::Transaction t(db_, db::Isolation::ReadOnlyCommitted);
    db::Query q(db_, t);
    q.SetSQL("SELECT DESCRICAO FROM FORMAS_PAGAMENTO ORDER BY DESCRICAO");
    std::vector<std::string> r;
    for (q.Open(); !q.Eof(); q.Next()) r.push_back(q.Fields(0).AsString());
    return r;
}

void FluxoCaixaService::InsereMovimento(const NovoMovimento& m) {
    ExigeAcesso("M015", "I");  // what the menu asked before opening, asked again at the write
    // The first empty field in the window's order is named.
    for (auto [vazio, campo] : {std::pair{Trim(m.motivo).empty(), "Motivo do movimento"},
                                {m.valor == Currency(), "Valor do Movimento"},
                                {Trim(m.especie).empty(), "Espécie"},
                                {!m.centroDigitado, "Centro de Custo"}})
        if (vazio) throw ErroFinanceiro(std::string(kPreenchaCampos) + " campo: " + campo);
    // Zero was already refused as an empty field above, so this catches what that comparison lets
    // through, such as -5,00.
    if (m.valor < Currency()) throw ErroFinanceiro(kValorNegativo);
    db::Transaction t(db_);
    try {
        // Thrown inside the try on purpose of its effect: the handler below replaces the empty
        // text, so an unknown cost centre ends in the same message as a failed insert.
        if (m.codCentroCusto == 0) throw ErroFinanceiro("");
        db::TransactionScope s(t);
        // Date and time come from the database server, so a movement is always booked on the
        // server's current day and the caller cannot choose another.
        Executa(db_, t,
                "INSERT INTO FLUXO_CAIXA (MOTIVO, DATA_MOVIMENTO, HORA_MOVIMENTO, DC, ESPECIE, VALOR_MOVIMENTO,"
                " COD_EMP, COD_CENTROCUSTO) VALUES (:M, CURRENT_DATE, CURRENT_TIME, :DC, :ESP, :V, :E, :CC)",
                {{"M", Trim(m.motivo)}, {"DC", m.credito ? "C" : "D"}, {"ESP", Trim(m.especie)}, {"V", m.valor},
                 {"E", codEmp_}, {"CC", m.codCentroCusto}});
        s.Commit();
    } catch (const std::exception&) {
        throw ErroFinanceiro("Erro ao inserir movimento!");
    }
}

bool FluxoCaixaService::ExcluiMovimento(int cod, const std::string& senha) {
    // The right is tested before the password, so a user without it is refused whatever password
    // was typed.
    if (!common::Acesso("M015", "E")) throw ErroFinanceiro(kSemPermisaoFluxo);
    if (!common::ConfereSenhaSupervisor(db_, codEmp_, codUsu_, senha, "EXCLUIR MOVIMENTO DO CAIXA")) return false;
    db::Transaction t(db_);
    db::TransactionScope s(t);
    // The company in the WHERE keeps a code of another company from matching. Any count other than
    // one row throws before the commit.
    if (Executa(db_, t, "DELETE FROM FLUXO_CAIXA WHERE COD = :C AND COD_EMP = :E", {{"C", cod}, {"E", codEmp_}}) != 1)
        throw ErroFinanceiro("Movimento não encontrado");
    s.Commit();
    return true;
}

std::optional<Abertura> FluxoCaixaService::AberturaDoDia(TDateTime dia) {
    // Both reads share one snapshot, so a closing committed by another user between them cannot
    // mix two states in one result.
    db::Transaction t(db_, db::Isolation::Snapshot);
    t.StartTransaction();
    // With several openings on the same day the latest one counts.
    auto a = db::QueryRow(t,
                          "SELECT FIRST 1 VALOR_COLOCADO FROM FLUXO_ABRE_FECHA WHERE COD_EMP = :E AND DATA = :D"
                          " AND AF = 'A' ORDER BY HORA DESC, COD DESC",
                          {{"E", codEmp_}, {"D", db::Value::Date(dia)}});
    if (!a) return std::nullopt;
    Abertura r;
    r.colocado = (*a)["VALOR_COLOCADO"].IsNull() ? Currency() : (*a)["VALOR_COLOCADO"].AsCurrency();
    // Only the calendar day just before is looked at; without a closing there the carried amount
    // is zero. With 50,00 left yesterday and 100,00 put in today, total is 150,00.
    auto f = db::QueryValue(t,
                            "SELECT FIRST 1 VALOR_RESTANTE FROM FLUXO_ABRE_FECHA WHERE COD_EMP = :E AND DATA = :D"
                            " AND AF = 'F' ORDER BY HORA DESC, COD DESC",
                            {{"E", codEmp_}, {"D", db::Value::Date(platform::sys::IncDay(dia, -1))}});
    r.restanteAnterior = f ? f->AsCurrency() : Currency();
    r.total = r.colocado + r.restanteAnterior;
    t.Commit();
    return r;
}

std::optional<Fechamento> FluxoCaixaService::FechamentoDoDia(TDateTime dia) {
    auto f = db::QueryRow(db_,
                          "SELECT FIRST 1 VALOR_RETIRADO, VALOR_RESTANTE FROM FLUXO_ABRE_FECHA WHERE COD_EMP = :E"
                          " AND DATA = :D AND AF = 'F' ORDER BY HORA DESC, COD DESC",
                          {{"E", codEmp_}, {"D", db::Value::Date(dia)}});
    // nullopt means the day has no closing, which differs from a closing whose amounts are zero.
    if (!f) return std::nullopt;
    auto c = [&](const char* n) { return (*f)[n].IsNull() ? Currency() : (*f)[n].AsCurrency(); };
    return Fechamento{c("VALOR_RETIRADO"), c("VALOR_RESTANTE")};
}

void FluxoCaixaService::AbreCaixa(TDateTime dia, Currency colocado, TDateTime hoje) {
    ExigeAcesso("M015", "I");
    if (!PodeAbrirDia(dia, hoje)) throw ErroFinanceiro(kNaoAbreData);
    // Zero is accepted: a day may open with nothing put in.
    if (colocado < Currency()) throw ErroFinanceiro(kValorNegativo);
    db::Transaction t(db_);
    db::TransactionScope s(t);
    // Selecting from the procedure is what runs it; the value it returns is not used.
    db::QueryValue(t, "SELECT VALOR_INICIAL FROM ABRE_CAIXA(:E, :V, :D)",
                   {{"E", codEmp_}, {"V", colocado}, {"D", db::Value::Date(dia)}});
    s.Commit();
}

void FluxoCaixaService::FechaCaixa(TDateTime dia, Currency retirado) {
    ExigeAcesso("M015", "I");
    if (retirado < Currency()) throw ErroFinanceiro(kValorNegativo);
    db::Transaction t(db_);
    db::TransactionScope s(t);
    // Looked up in the same transaction that then runs the closing, and before it, so a day that
    // already has a closing row is not closed again.
    if (db::QueryExists(t, "SELECT 1 FROM FLUXO_ABRE_FECHA WHERE COD_EMP = :E AND DATA = :D AND AF = 'F'",
                        {{"E", codEmp_}, {"D", db::Value::Date(dia)}}))
        throw ErroFinanceiro("Caixa fechado");
    db::QueryValue(t, "SELECT VALOR_RESTANTE FROM FECHA_CAIXA(:E, :D, :V)",
                   {{"E", codEmp_}, {"D", db::Value::Date(dia)}, {"V", retirado}});
    s.Commit();
}

}  // namespace backoffice::finance
