/*
 * Closes an agreement's account: proposes the period, totals what its members owe, settles it and
 * prepares the reports. Membros must run before Baixa, because Baixa takes its list both as the
 * companies to settle and as the total that has to be matched. Baixa must get the same options as
 * Membros, or the two totals differ and nothing is settled. The report functions at the end only
 * build SQL with its parameters and leave running it to the caller.
 */
#include "backoffice/finance/convenio.h"

#include "backoffice/base/empresas_usuario.h"

#include <common/register_forms.h>
#include <common/text_helpers.h>

#include <platform/db/lookup.h>
#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/util/text.h>

#include <algorithm>

namespace backoffice::finance {

namespace db = platform::db;
using platform::util::Trim;

// With reference day 31 and today 10 February 2023, the day falls back to 28, so the period runs
// from 29 January to 28 February. Without the fallback EncodeDate would be asked for a date that
// doesn't exist. The end may lie after today, as only today's month and year are used.
PeriodoConvenio PeriodoDoConvenio(std::optional<int> diaReferencia, TDateTime hoje) {
    const TDateTime dia = platform::sys::DateOf(hoje);
    if (!diaReferencia || *diaReferencia <= 0) return {dia, dia};
    int a = 0, m = 0, d = 0;
    platform::sys::DecodeDate(dia, a, m, d);
    static constexpr int kDias[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const int ultimo = m == 2 && common::AnoBissexto(a) ? 29 : kDias[m - 1];
    const int referencia = std::min(*diaReferencia, ultimo);
    const TDateTime fim = platform::sys::EncodeDate(a, m, referencia);
    return {platform::sys::IncDay(fim, -30), fim};
}

// Any index other than 1 or 2, out of range included, counts as "D".
std::string TipoRecebimentoConvenio(int indice) {
    switch (indice) {
        case 1: return "C";
        case 2: return "B";
        default: return "D";
    }
}

std::optional<std::string> ConvenioService::NomeConvenio(int codCon) {
    auto v = db::QueryValue(db_, "SELECT NOME_CON FROM CONVENIO WHERE COD_CON = :C", {{"C", codCon}});
    // QueryValue gives no value both for a missing row and for a null name, so a second query
    // tells them apart: an agreement without a name returns an empty string, an unknown code
    // returns nullopt.
    if (!v) {
        if (db::QueryExists(db_, "SELECT 1 FROM CONVENIO WHERE COD_CON = :C", {{"C", codCon}})) return std::string();
        return std::nullopt;
    }
    return v->AsString();
}

std::optional<int> ConvenioService::DiaReferencia(int codCon) {
    auto v = db::QueryValue(db_, "SELECT DIA_REFERENCIA_CON FROM CONVENIO WHERE COD_CON = :C", {{"C", codCon}});
    // Here a missing agreement and an empty day are not told apart; PeriodoDoConvenio takes either
    // as no reference day.
    if (!v) return std::nullopt;
    return static_cast<int>(v->AsInt64());
}

// Separates an unnamed customer from an unknown one in the same way as NomeConvenio.
std::optional<std::string> ConvenioService::NomeCliente(int codCli) {
    auto v = db::QueryValue(db_, "SELECT NOME_CLI FROM CLIENTE WHERE COD_CLI = :C", {{"C", codCli}});
    if (!v) {
        if (db::QueryExists(db_, "SELECT 1 FROM CLIENTE WHERE COD_CLI = :C", {{"C", codCli}})) return std::string();
        return std::nullopt;
    }
    return v->AsString();
}

namespace {

// Shared by Membros and Baixa so that both refuse the same options. Times are cut off before
// comparing, so a period within a single day is valid whatever the hours.
void Confere(const OpcoesRecConvenio& o) {
    if (o.codCon <= 0) throw ErroFinanceiro(kDigiteCodigoConvenio);
    if (platform::sys::DateOf(o.inicio) > platform::sys::DateOf(o.fim)) throw ErroFinanceiro(kDataFinalMenorConvenio);
}

}  // namespace

// Sums the unpaid instalments per member and company: a member owing in two companies yields two
// rows, which Baixa relies on to find the companies. The period is matched against DATA_CTR, and
// the inner joins leave out customers whose agreement doesn't exist.
std::vector<MembroConvenio> ConvenioService::Membros(const OpcoesRecConvenio& o) {
    Confere(o);
    ExigeAcesso(kAcessoRecConvenio, "C");
    std::string sql =
        "SELECT SUM(R.VALOR_CTR) AS TOTAL, C.COD_CLI, C.NOME_CLI, C.DOC_CLI, R.COD_EMP,"
        " V.NOME_CON, V.RESPONSAVEL_CON, V.CNPJ_CON, E.RAZAO_EMP, E.CID_EMP, E.EST_EMP"
        " FROM CONTAS_RECEBER R JOIN CLIENTE C ON C.COD_CLI = R.COD_CLI"
        " JOIN CONVENIO V ON V.COD_CON = C.COD_CON JOIN EMPRESA E ON E.COD_EMP = R.COD_EMP"
        " WHERE R.DATA_CTR BETWEEN :INI AND :FIM AND R.DTPAGTO_CTR IS NULL AND C.COD_CON = :CON";
    db::Binds b;
    AcrescentaEmpresas(sql, b, "R.COD_EMP", o.todasEmpresas, codEmp_, codUsu_, "EMP");
    if (o.codCli > 0) sql += " AND R.COD_CLI = :CLI";
    sql += " GROUP BY C.NOME_CLI, C.COD_CLI, C.DOC_CLI, R.COD_EMP, V.NOME_CON, V.RESPONSAVEL_CON, V.CNPJ_CON,"
           " E.RAZAO_EMP, E.CID_EMP, E.EST_EMP ORDER BY C.NOME_CLI, C.COD_CLI, R.COD_EMP";
    db::Transaction t(db_, db::Isolation::ReadOnlyCommitted);
    db::Query q(db_, t);
    q.SetSQL(sql);
    q.ParamByName("INI").SetAsDate(platform::sys::DateOf(o.inicio));
    q.ParamByName("FIM").SetAsDate(platform::sys::DateOf(o.fim));
    q.ParamByName("CON").SetAsInteger(o.codCon);
    for (const auto& [nome, valor] : b) q.ParamByName(nome).SetValue(valor);
    // Bound under the same condition that added it to the SQL; the parameter exists only when one
    // customer was chosen.
    if (o.codCli > 0) q.ParamByName("CLI").SetAsInteger(o.codCli);
    std::vector<MembroConvenio> r;
    for (q.Open(); !q.Eof(); q.Next()) {
        MembroConvenio m;
        m.total = q.FieldByName("TOTAL").AsCurrency();
        m.codCli = q.FieldByName("COD_CLI").AsInteger();
        m.codEmp = q.FieldByName("COD_EMP").AsInteger();
        m.nomeCli = q.FieldByName("NOME_CLI").AsString();
        m.docCli = q.FieldByName("DOC_CLI").AsString();
        m.nomeConvenio = q.FieldByName("NOME_CON").AsString();
        m.responsavel = q.FieldByName("RESPONSAVEL_CON").AsString();
        m.cnpj = q.FieldByName("CNPJ_CON").AsString();
        m.razaoEmp = q.FieldByName("RAZAO_EMP").AsString();
        // Gives the place as a receipt prints it before a date, for example "Campinas - SP,".
        m.localEmp = Trim(q.FieldByName("CID_EMP").AsString()) + " - " + Trim(q.FieldByName("EST_EMP").AsString()) + ",";
        r.push_back(std::move(m));
    }
    q.Close();
    t.Commit();
    return r;
}

// Adds up the list's totals, runs the procedure once per company and commits only if what it
// reports having settled equals that sum. The amounts in the list are never sent to the procedure;
// they serve only for this comparison.
BaixaConvenio ConvenioService::Baixa(const OpcoesRecConvenio& o, const std::vector<MembroConvenio>& lista,
                                     int tipoRecebimento, int codCaixa, TDateTime dataPagamento) {
    Confere(o);
    ExigeAcesso(kAcessoRecConvenio, "I");
    const std::string prefixo = "Erro ao Baixar as Parcelas = ";
    if (lista.empty()) throw ErroFinanceiro(prefixo + "nenhuma parcela em aberto no período");
    Currency esperado;
    for (const auto& m : lista) esperado += m.total;
    BaixaConvenio b;
    try {
        db::Transaction t(db_);
        db::TransactionScope s(t);
        db::Query q(db_, t);
        q.SetSQL(
            "SELECT QUANTIDADE, TOTAL FROM BAIXA_PARCELAS_CONVENIO(:DATAINI, :DATAFIN, :CODCON, :TIPOREC, :CODCAIXA,"
            " :COD_EMP, :DTPAGTO, :CODCLI)");
        // The procedure's no company is every company of the database: for
        // "Todas as Empresas" it settles each company of the list in turn.
        std::vector<int> empresas{codEmp_};
        // Each company is taken once, in the order it first appears: a list with companies 1, 2, 1
        // gives runs for 1 and 2. Without "Todas as Empresas" only the service's own company is
        // settled.
        if (o.todasEmpresas) {
            empresas.clear();
            for (const auto& m : lista)
                if (std::find(empresas.begin(), empresas.end(), m.codEmp) == empresas.end()) empresas.push_back(m.codEmp);
        }
        for (const int emp : empresas) {
            q.ParamByName("DATAINI").SetAsDate(platform::sys::DateOf(o.inicio));
            q.ParamByName("DATAFIN").SetAsDate(platform::sys::DateOf(o.fim));
            q.ParamByName("CODCON").SetAsInteger(o.codCon);
            q.ParamByName("TIPOREC").SetAsString(TipoRecebimentoConvenio(tipoRecebimento));
            q.ParamByName("CODCAIXA").SetAsInteger(codCaixa);
            q.ParamByName("COD_EMP").SetAsInteger(emp);
            q.ParamByName("DTPAGTO").SetAsDate(platform::sys::DateOf(dataPagamento));
            // Customer 0 stands for every member and goes to the procedure as null, not as the
            // number 0.
            if (o.codCli > 0)
                q.ParamByName("CODCLI").SetAsInteger(o.codCli);
            else
                q.ParamByName("CODCLI").Clear();
            // Each run returns its count and total, which are added up across companies. The query
            // is closed so that the next company can be bound and opened on the same statement.
            q.Open();
            b.quantidade += q.FieldByName("QUANTIDADE").AsInteger();
            b.total += q.FieldByName("TOTAL").AsCurrency();
            q.Close();
        }
        // Another station settled or added an instalment since the list was read.
        if (b.total != esperado)
            throw ErroFinanceiro("as parcelas em aberto mudaram desde a consulta; consulte novamente");
        s.Commit();
    } catch (const ErroFinanceiro& e) {
        throw ErroFinanceiro(prefixo + e.what());
    } catch (const std::exception& e) {
        throw ErroFinanceiro(prefixo + e.what());
    }
    return b;
}

// Fills both queries whichever layout is chosen; the detailed option changes only the report file
// and the title.
RelConvenio MontaRelConvenio(const OpcoesRelConvenio& o) {
    RelConvenio r;
    r.modelo = o.detalhado ? "RelConvenioDetalhado.rpt" : "RelConvenioResumido.rpt";
    r.titulo = o.detalhado ? "Relatório de Fechamento de Convênio:" : "Relatório de Fechamento de Conênio:";
    // Binds either the user or the company, matching the SQL chosen by the same todasEmpresas flag
    // below. A change to one side must be made to the other, for both queries.
    auto parametros = [&o](reports::ConsultaRelatorio& c) {
        c.Parametro("CODCON", o.codCon);
        if (o.todasEmpresas) c.Parametro(kParamUsuarioEmpresas, o.codUsu);
        else c.Parametro("CODEMP", o.codEmp);
        c.Parametro("DATAINI", db::Value::Date(platform::sys::DateOf(o.inicio)));
        c.Parametro("DATAFIM", db::Value::Date(platform::sys::DateOf(o.fim)));
    };
    // The procedures' no company is every company of the database: "Todas as
    // Empresas" runs them for each of the user's companies.
    const std::string empresas = std::string(" FROM EMPRESA_USUARIO EU CROSS JOIN %s(:CODCON, EU.COD_EMP, :DATAINI, "
                                             ":DATAFIM) R WHERE EU.COD_USU = :") +
                                 kParamUsuarioEmpresas + " AND EU.COD_EMP > 0";
    auto de = [&](const char* procedimento) {
        // Works on a copy, so the template keeps its placeholder for the second procedure.
        std::string s = empresas;
        s.replace(s.find("%s"), 2, procedimento);
        return s;
    };
    // Over several companies the procedure yields a row per company for the same member, so they
    // are summed into one: 100 in one company and 50 in another print as 150. For a single company
    // its rows are used as they come.
    r.resumo = reports::ConsultaRelatorio(
        o.todasEmpresas ? "SELECT R.CODCLI, R.NOMECLI, R.DOCCLI, SUM(R.TOTAL) TOTAL" + de("REL_CONVENIO_RESUMIDO") +
                              " GROUP BY R.NOMECLI, R.CODCLI, R.DOCCLI ORDER BY R.NOMECLI, R.CODCLI"
                        : "SELECT CODCLI, NOMECLI, DOCCLI, TOTAL FROM REL_CONVENIO_RESUMIDO(:CODCON, :CODEMP, :DATAINI, "
                          ":DATAFIM) ORDER BY NOMECLI, CODCLI");
    parametros(r.resumo);
    // The instalments are not summed across companies. Sorting by name and then code keeps two
    // members of the same name apart, so grouping by member doesn't mix them.
    r.detalhe = reports::ConsultaRelatorio(
        o.todasEmpresas ? "SELECT R.CODCTR, R.SEQCTR, R.DATACTR, R.VALORCTR, R.CODCLI, R.NOMECLI, R.DOCCLI" +
                              de("REL_CONVENIO_DETALHADO") +
                              " ORDER BY R.NOMECLI, R.CODCLI, R.DATACTR, R.CODCTR, R.SEQCTR"
                        : "SELECT CODCTR, SEQCTR, DATACTR, VALORCTR, CODCLI, NOMECLI, DOCCLI"
                          " FROM REL_CONVENIO_DETALHADO(:CODCON, :CODEMP, :DATAINI, :DATAFIM)"
                          " ORDER BY NOMECLI, CODCLI, DATACTR, CODCTR, SEQCTR");
    parametros(r.detalhe);
    return r;
}

// Both ends are included, so equal codes list a single agreement. Customers without an agreement
// are left out by the inner join.
reports::ConsultaRelatorio MontaRelCliConvenio(int primeiro, int ultimo) {
    if (ultimo < primeiro) throw ErroFinanceiro("O convênio final não pode ser menor que o convênio inicial");
    reports::ConsultaRelatorio c(
        "SELECT C.COD_CLI, C.NOME_CLI, C.TELRES_CLI, C.CELULAR_CLI, C.COD_CON, C.TELCOM_CLI, V.NOME_CON"
        " FROM CLIENTE C JOIN CONVENIO V ON V.COD_CON = C.COD_CON"
        " WHERE C.COD_CON BETWEEN :INI AND :FIM ORDER BY C.COD_CON, C.NOME_CLI");
    c.Parametro("INI", primeiro);
    c.Parametro("FIM", ultimo);
    return c;
}

}  // namespace backoffice::finance
