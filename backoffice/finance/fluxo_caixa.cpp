#include "backoffice/finance/fluxo_caixa.h"

#include <common/register_forms.h>
#include <common/senha_supervisor.h>

#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/util/password.h>
#include <platform/util/text.h>

namespace backoffice::finance {

namespace db = platform::db;
using platform::util::Trim;

bool PodeAbrirDia(TDateTime dia, TDateTime hoje) { return platform::sys::DateOf(dia) >= platform::sys::DateOf(hoje); }

std::vector<Movimento> FluxoCaixaService::Movimentos(TDateTime dia) {
    db::Transaction t(db_, db::Isolation::ReadOnlyCommitted);
    db::Query q(db_, t);
    q.SetSQL("SELECT F.COD, F.MOTIVO, F.HORA_MOVIMENTO, F.DC, F.ESPECIE, F.VALOR_MOVIMENTO, F.COD_CENTROCUSTO,"
             " C.DESCRICAO FROM FLUXO_CAIXA F LEFT JOIN CENTRO_CUSTO C ON (C.CODIGO = F.COD_CENTROCUSTO)"
             " WHERE F.COD_EMP = :E AND F.DATA_MOVIMENTO = :D ORDER BY F.HORA_MOVIMENTO DESC, F.COD DESC");
    q.ParamByName("E").SetAsInteger(codEmp_);
    q.ParamByName("D").SetAsDate(dia);
    std::vector<Movimento> r;
    for (q.Open(); !q.Eof(); q.Next()) {
        Movimento m;
        m.cod = q.FieldByName("COD").AsInteger();
        m.motivo = q.FieldByName("MOTIVO").AsString();
        m.hora = q.FieldByName("HORA_MOVIMENTO").AsDateTime();
        m.dc = q.FieldByName("DC").AsString();
        m.especie = q.FieldByName("ESPECIE").AsString();
        m.valor = q.FieldByName("VALOR_MOVIMENTO").AsCurrency();
        m.codCentroCusto = q.FieldByName("COD_CENTROCUSTO").AsInteger();
        m.centroCusto = q.FieldByName("DESCRICAO").AsString();
        r.push_back(std::move(m));
    }
    return r;
}

SomaFluxos FluxoCaixaService::Soma(TDateTime dia) {
    auto r = db::QueryRow(db_, "SELECT * FROM SOMA_FLUXOS(:E, :D)", {{"E", codEmp_}, {"D", db::Value::Date(dia)}});
    SomaFluxos s;
    if (!r) return s;
    auto c = [&](const char* n) { return (*r)[n].IsNull() ? Currency() : (*r)[n].AsCurrency(); };
    s.totalC = c("TOTAL_C");
    s.totalD = c("TOTAL_D");
    s.valorMovimentos = c("VALOR_MOVIMENTOS");
    s.valorInicial = c("VALOR_INCIAL");
    s.valorTotal = c("VALOR_TOTAL");
    s.retirado = c("RETIRADO");
    s.totalRestante = c("TOTAL_RESTANTE");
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
    if (!m.centroDigitado || Trim(m.motivo).empty() || Trim(m.especie).empty() || m.valor == Currency())
        throw ErroFinanceiro(kPreenchaCampos);
    if (m.valor < Currency()) throw ErroFinanceiro(kValorNegativo);
    db::Transaction t(db_);
    try {
        if (m.codCentroCusto == 0) throw ErroFinanceiro("");
        db::TransactionScope s(t);
        db::Query q(db_, t);
        q.SetSQL("INSERT INTO FLUXO_CAIXA (MOTIVO, DATA_MOVIMENTO, HORA_MOVIMENTO, DC, ESPECIE, VALOR_MOVIMENTO,"
                 " COD_EMP, COD_CENTROCUSTO) VALUES (:M, CURRENT_DATE, CURRENT_TIME, :DC, :ESP, :V, :E, :CC)");
        q.ParamByName("M").SetAsString(Trim(m.motivo));
        q.ParamByName("DC").SetAsString(m.credito ? "C" : "D");
        q.ParamByName("ESP").SetAsString(Trim(m.especie));
        q.ParamByName("V").SetAsCurrency(m.valor);
        q.ParamByName("E").SetAsInteger(codEmp_);
        q.ParamByName("CC").SetAsInteger(m.codCentroCusto);
        q.ExecSQL();
        s.Commit();
    } catch (const std::exception&) {
        throw ErroFinanceiro("Erro ao inserir movimento!");
    }
}

bool FluxoCaixaService::ExcluiMovimento(int cod, const std::string& senha) {
    if (!common::Acesso("M015", "E")) throw ErroFinanceiro(kSemPermisaoFluxo);
    if (!common::ConfereSenhaSupervisor(db_, codEmp_, codUsu_, senha, "EXCLUIR MOVIMENTO DO CAIXA")) return false;
    db::Transaction t(db_);
    db::TransactionScope s(t);
    db::Query q(db_, t);
    q.SetSQL("DELETE FROM FLUXO_CAIXA WHERE COD = :C AND COD_EMP = :E");
    q.ParamByName("C").SetAsInteger(cod);
    q.ParamByName("E").SetAsInteger(codEmp_);
    q.ExecSQL();
    if (q.RowsAffected() != 1) throw ErroFinanceiro("Movimento não encontrado");
    s.Commit();
    return true;
}

std::optional<Abertura> FluxoCaixaService::AberturaDoDia(TDateTime dia) {
    db::Transaction t(db_, db::Isolation::Snapshot);
    t.StartTransaction();
    auto a = db::QueryRow(t,
                          "SELECT FIRST 1 VALOR_COLOCADO FROM FLUXO_ABRE_FECHA WHERE COD_EMP = :E AND DATA = :D"
                          " AND AF = 'A' ORDER BY HORA DESC, COD DESC",
                          {{"E", codEmp_}, {"D", db::Value::Date(dia)}});
    if (!a) return std::nullopt;
    Abertura r;
    r.colocado = (*a)["VALOR_COLOCADO"].IsNull() ? Currency() : (*a)["VALOR_COLOCADO"].AsCurrency();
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
    if (!f) return std::nullopt;
    auto c = [&](const char* n) { return (*f)[n].IsNull() ? Currency() : (*f)[n].AsCurrency(); };
    return Fechamento{c("VALOR_RETIRADO"), c("VALOR_RESTANTE")};
}

void FluxoCaixaService::AbreCaixa(TDateTime dia, Currency colocado, TDateTime hoje) {
    ExigeAcesso("M015", "I");
    if (!PodeAbrirDia(dia, hoje)) throw ErroFinanceiro(kNaoAbreData);
    if (colocado < Currency()) throw ErroFinanceiro(kValorNegativo);
    db::Transaction t(db_);
    db::TransactionScope s(t);
    db::QueryValue(t, "SELECT VALOR_INICIAL FROM ABRE_CAIXA(:E, :V, :D)",
                   {{"E", codEmp_}, {"V", colocado}, {"D", db::Value::Date(dia)}});
    s.Commit();
}

void FluxoCaixaService::FechaCaixa(TDateTime dia, Currency retirado) {
    ExigeAcesso("M015", "I");
    if (retirado < Currency()) throw ErroFinanceiro(kValorNegativo);
    db::Transaction t(db_);
    db::TransactionScope s(t);
    if (db::QueryExists(t, "SELECT 1 FROM FLUXO_ABRE_FECHA WHERE COD_EMP = :E AND DATA = :D AND AF = 'F'",
                        {{"E", codEmp_}, {"D", db::Value::Date(dia)}}))
        throw ErroFinanceiro("Caixa fechado");
    db::QueryValue(t, "SELECT VALOR_RESTANTE FROM FECHA_CAIXA(:E, :D, :V)",
                   {{"E", codEmp_}, {"D", db::Value::Date(dia)}, {"V", retirado}});
    s.Commit();
}

}  // namespace backoffice::finance
