/*
 * Builds the queries, titles and template names of the receivables reports: open accounts, their
 * summary by customer, accounts issued and accounts received. Each Monta function starts from a
 * SELECT whose WHERE is already open, appends the chosen filters as AND conditions, then the
 * company condition, and last any grouping and sorting. Nothing is executed there; the caller runs
 * the returned query. CopiaComJuros works on such an opened result, copying it into memory with
 * interest added. The last two functions form a pair that writes the cash register choices as text
 * lines and reads the code back from a line.
 */
#include "backoffice/finance/rel_receber.h"

#include "backoffice/base/empresas_usuario.h"
#include "backoffice/finance/receber_regras.h"

#include <platform/db/transaction.h>
#include <platform/sys/format.h>
#include <platform/util/text.h>

namespace backoffice::finance {

namespace db = platform::db;
using platform::sys::DateOf;
using platform::sys::DateToStr;

// Looks at the days only, so the same date with different times passes. MontaRelCTR and
// MontaRelRecebimento call it before building anything; in the other two an inverted period simply
// matches no rows.
void ConfereDatasRelReceber(TDateTime inicio, TDateTime fim) {
    if (DateOf(inicio) > DateOf(fim)) throw ErroFinanceiro("A data final não pode ser menor que a data inicial");
}

namespace {

db::Value Dia(TDateTime d) { return db::Value::Date(DateOf(d)); }

// Works with any options type that has todasEmpresas, codEmp and codUsu. The fixed "R." prefix
// requires CONTAS_RECEBER to be aliased R in every query passed in.
template <class Opcoes>
void Empresa(reports::ConsultaRelatorio& c, const Opcoes& o) {
    AcrescentaEmpresas(c, "R.COD_EMP", o.todasEmpresas, o.codEmp, o.codUsu);
}

}  // namespace

RelReceber MontaRelCTR(const OpcoesRelCTR& o) {
    ConfereDatasRelReceber(o.inicio, o.fim);
    RelReceber r;
    // WHERE 1 = 1 lets each later condition begin with AND. The inner joins drop a receivable
    // whose customer, classification or company parameters are missing, while the LEFT JOIN keeps
    // one that has no sale. JUROS_ATRASO, DIAS_CARENCIA, VENCTO_CTR, VALOR_CTR and DEVOLUCAO_CTR
    // are read by name in CopiaComJuros and must stay in the list.
    r.consulta = reports::ConsultaRelatorio(
        "SELECT R.COD_CTR, R.SEQUENCIA_CTR, R.COD_EMP, R.DATA_CTR, R.VENCTO_CTR, R.VALOR_CTR,"
        " COALESCE(R.DEVOLUCAO_CTR, 0) AS DEVOLUCAO_CTR, R.NUMDOCUMENTO_CTR, R.COD_CLI, R.COD_VENDA,"
        " C.NOME_CLI, C.TELRES_CLI, C.TELCOM_CLI, C.ENDRES_CLI, C.NUMRES_CLI, C.BAIRES_CLI, C.CIDRES_CLI,"
        " C.ESTRES_CLI, L.DESCRICAO, P.JUROS_ATRASO, P.DIAS_CARENCIA"
        " FROM CONTAS_RECEBER R JOIN CLIENTE C ON C.COD_CLI = R.COD_CLI"
        " JOIN CLASSIFICACAO_CONTAS_RECEBER L ON L.CODIGO = R.CODIGO_CLASSIFICACAO"
        " JOIN PARAMETROS P ON P.COD_EMP = R.COD_EMP"
        " LEFT JOIN VENDAS V ON V.COD_VEN = R.COD_VENDA AND V.COD_EMP = R.COD_EMP WHERE 1 = 1");
    auto& c = r.consulta;
    // Counts back from today: on 20 March with `dias` at 5 the limit is 15 March, and accounts due
    // on that day are included.
    const TDateTime limite = platform::sys::IncDay(DateOf(o.hoje), -o.dias);
    switch (o.opcao) {
        case 1:
            c.Acrescenta(" AND R.VENCTO_CTR <= :LIMITE AND R.DTPAGTO_CTR IS NULL", "LIMITE", Dia(limite));
            r.titulo = "Relatório de Contas a Receber com vencimento até " + DateToStr(limite);
            break;
        case 2:
            // The position at the end date: with 31 March, an account paid on 2 April still counts
            // as open and one paid on 31 March does not. The start date appears only in the title.
            c.Acrescenta(" AND R.DATA_CTR <= :FIM AND (R.DTPAGTO_CTR IS NULL OR R.DTPAGTO_CTR > :FIM)", "FIM",
                         Dia(o.fim));
            r.titulo = "Relatório de Contas a Receber [Contábil] no Período de: " + DateToStr(o.inicio) + " a " +
                       DateToStr(o.fim);
            break;
        default:
            c.Acrescenta(" AND R.VENCTO_CTR BETWEEN :INI AND :FIM AND R.DTPAGTO_CTR IS NULL");
            c.Parametro("INI", Dia(o.inicio)).Parametro("FIM", Dia(o.fim));
            r.titulo = "Relatório de Contas a Receber [vencimento] no Período de: " + DateToStr(o.inicio) + " a " +
                       DateToStr(o.fim);
            break;
    }
    const auto& f = o.filtros;
    // A zero code means no filter. Choosing a salesperson also removes receivables without a sale,
    // because V.COD_VEND is NULL for them.
    if (f.codVend) c.Acrescenta(" AND V.COD_VEND = :CODVEND", "CODVEND", f.codVend);
    if (f.codCli) c.Acrescenta(" AND R.COD_CLI = :CODCLI", "CODCLI", f.codCli);
    if (f.codCon) c.Acrescenta(" AND C.COD_CON = :CODCON", "CODCON", f.codCon);
    if (f.codCob) c.Acrescenta(" AND R.COD_COB = :CODCOB", "CODCOB", f.codCob);
    if (f.codClassif) c.Acrescenta(" AND R.CODIGO_CLASSIFICACAO = :CODCLA", "CODCLA", f.codClassif);
    Empresa(c, o);
    switch (o.ordem) {
        case 1: c.Acrescenta(" ORDER BY R.VENCTO_CTR, R.COD_CTR, R.SEQUENCIA_CTR"); break;
        // Sorting by city still uses the customer template, so the name follows the city to keep
        // each customer's rows together within it.
        case 2: c.Acrescenta(" ORDER BY C.CIDRES_CLI, C.NOME_CLI, R.VENCTO_CTR"); break;
        // The customer code after the name separates two customers who share a name.
        default: c.Acrescenta(" ORDER BY C.NOME_CLI, C.COD_CLI, R.VENCTO_CTR"); break;
    }
    r.modelo = o.ordem == 1 ? "RelCTRVencimento.rpt" : "RelCTRCliente.rpt";
    r.linhaConvenio = f.codCon ? "Convênio: " + f.nomeConvenio : "Convênio: Todos";
    r.linhaClassif = f.codClassif ? "Classif: " + f.nomeClassif : "Classif.: Todas";
    r.linhaVendedor = f.codVend ? "Vendedor: " + f.nomeVendedor : "Vendedor: Todos";
    return r;
}

// Fills `m` with every row of `q` plus the days, interest and net amount worked out for `hoje`.
// `q` must already be open and hold the columns MontaRelCTR selects.
void CopiaComJuros(db::Query& q, db::MemDataSet& m, TDateTime hoje) {
    // Closing and clearing the definitions lets the same dataset be filled again on a later run
    // without doubling its fields.
    m.Close();
    m.ClearFieldDefs();
    for (std::size_t i = 0; i < q.FieldCount(); ++i) {
        const auto& fq = q.Fields(i);
        const auto t = fq.DataType();
        // Text fields get a fixed size of 260, whatever the source column's; other types pass 0.
        m.AddFieldDef(fq.FieldName(), t, t == db::DataType::String ? 260 : 0);
    }
    // The computed fields come after the copied ones, so that index i means the same column in
    // both datasets during the copy below.
    m.AddFieldDef("DIAS", db::DataType::Integer);
    m.AddFieldDef("JUROS", db::DataType::Currency);
    m.AddFieldDef("VALOR_LIQ", db::DataType::Currency);
    m.CreateDataSet();
    for (q.First(); !q.Eof(); q.Next()) {
        m.Append();
        for (std::size_t i = 0; i < q.FieldCount(); ++i) m.Fields(i).SetValue(q.Fields(i).GetValue());
        const auto j = CalculaJuros(q.FieldByName("VALOR_CTR").AsCurrency(), q.FieldByName("DEVOLUCAO_CTR").AsCurrency(),
                                    q.FieldByName("JUROS_ATRASO").AsFloat(), q.FieldByName("DIAS_CARENCIA").AsInteger(),
                                    q.FieldByName("VENCTO_CTR").AsDateTime(), hoje);
        m.FieldByName("DIAS").SetAsInteger(j.dias);
        m.FieldByName("JUROS").SetAsCurrency(j.acrescimo);
        m.FieldByName("VALOR_LIQ").SetAsCurrency(j.total);
        m.Post();
    }
    // Both are put back on the first row, since the loop leaves the source at its end and the copy
    // on the last row added.
    m.First();
    q.First();
}

// Sums the net open amount per customer: 100 with 20 returned and 50 with no return recorded give
// 130. Without COALESCE the second row would become NULL and SUM would skip it.
RelReceber MontaRelAReceberRes(const OpcoesRelAReceberRes& o) {
    RelReceber r;
    r.consulta = reports::ConsultaRelatorio(
        "SELECT R.COD_CLI, C.NOME_CLI, SUM(R.VALOR_CTR - COALESCE(R.DEVOLUCAO_CTR, 0)) AS TOTAL"
        " FROM CONTAS_RECEBER R JOIN CLIENTE C ON C.COD_CLI = R.COD_CLI WHERE R.DTPAGTO_CTR IS NULL");
    auto& c = r.consulta;
    if (o.opcao == 1) {
        const TDateTime limite = platform::sys::IncDay(DateOf(o.hoje), -o.dias);
        c.Acrescenta(" AND R.VENCTO_CTR <= :LIMITE", "LIMITE", Dia(limite));
        r.titulo = "Relatório de Contas à Receber com vencimento até " + DateToStr(limite);
    } else {
        c.Acrescenta(" AND R.VENCTO_CTR BETWEEN :INI AND :FIM");
        c.Parametro("INI", Dia(o.inicio)).Parametro("FIM", Dia(o.fim));
        r.titulo = "Relatório de Contas à Receber no Período de " + DateToStr(o.inicio) + " a " + DateToStr(o.fim);
    }
    Empresa(c, o);
    // GROUP BY has to follow the last AND condition, so it is added only after the company filter.
    c.Acrescenta(o.ordem == 1 ? " GROUP BY R.COD_CLI, C.NOME_CLI ORDER BY R.COD_CLI"
                              : " GROUP BY R.COD_CLI, C.NOME_CLI ORDER BY C.NOME_CLI, R.COD_CLI");
    r.modelo = "RelCTRRes.rpt";
    return r;
}

// Selects by issue date alone, with no condition on payment, so accounts already paid are listed
// beside open ones.
RelReceber MontaRelCTREmitidas(const OpcoesRelCTREmitidas& o) {
    RelReceber r;
    r.consulta = reports::ConsultaRelatorio(
        "SELECT R.COD_CTR, R.SEQUENCIA_CTR, R.COD_EMP, R.CAIXA_EMISSAO_CTR, R.DATA_CTR, R.VALOR_CTR,"
        " COALESCE(R.DEVOLUCAO_CTR, 0) AS DEVOLUCAO_CTR, R.VALOR_CTR - COALESCE(R.DEVOLUCAO_CTR, 0) AS LIQUIDO,"
        " C.NOME_CLI FROM CONTAS_RECEBER R JOIN CLIENTE C ON C.COD_CLI = R.COD_CLI"
        " WHERE R.DATA_CTR BETWEEN :INI AND :FIM");
    r.consulta.Parametro("INI", Dia(o.inicio)).Parametro("FIM", Dia(o.fim));
    Empresa(r.consulta, o);
    r.consulta.Acrescenta(o.ordem == 1 ? " ORDER BY R.COD_CTR, R.SEQUENCIA_CTR"
                                       : " ORDER BY C.NOME_CLI, R.COD_CTR, R.SEQUENCIA_CTR");
    r.titulo = "Relatório das contas emitidas no período: " + DateToStr(o.inicio) + " à " + DateToStr(o.fim);
    r.modelo = "RelCTREmitidas.rpt";
    return r;
}

RelReceber MontaRelRecebimento(const OpcoesRelRecebimento& o) {
    ConfereDatasRelReceber(o.inicio, o.fim);
    RelReceber r;
    // Type 0 lists single accounts; any other value gives one summed row per customer. Both select
    // lists use the aliases R and C, which is why the FROM and the filters below can be shared.
    const bool detalhada = o.tipo == 0;
    r.consulta = reports::ConsultaRelatorio(
        detalhada ? "SELECT R.COD_CTR, R.SEQUENCIA_CTR, R.VENCTO_CTR, R.DTPAGTO_CTR, R.VALOR_CTR,"
                    " COALESCE(R.ACRESCIMO_RECEBIDO_CTR, 0) AS ACRESCIMO_RECEBIDO_CTR, COALESCE(R.VLRPAGO_CTR, 0) AS VLRPAGO_CTR,"
                    " COALESCE(R.DEVOLUCAO_CTR, 0) AS DEVOLUCAO_CTR,"
                    " COALESCE(R.DESCONTO_CONCEDIDO_CTR, 0) AS DESCONTO_CONCEDIDO_CTR, C.NOME_CLI"
                  : "SELECT R.COD_CLI, C.NOME_CLI, SUM(R.VALOR_CTR) AS VALOR_BRUTO,"
                    " SUM(COALESCE(R.ACRESCIMO_RECEBIDO_CTR, 0)) AS ACRES_RECEBIDO, SUM(COALESCE(R.VLRPAGO_CTR, 0)) AS VALOR_PAGO,"
                    " SUM(COALESCE(R.DEVOLUCAO_CTR, 0)) AS DEVOLUCAO,"
                    " SUM(COALESCE(R.DESCONTO_CONCEDIDO_CTR, 0)) AS DESC_CONCEDIDO");
    auto& c = r.consulta;
    // Unpaid accounts need no separate test: their payment date is NULL, which BETWEEN never
    // matches.
    c.Acrescenta(" FROM CONTAS_RECEBER R JOIN CLIENTE C ON C.COD_CLI = R.COD_CLI WHERE R.DTPAGTO_CTR BETWEEN :INI AND :FIM");
    c.Parametro("INI", Dia(o.inicio)).Parametro("FIM", Dia(o.fim));
    if (o.filtros.codCon) c.Acrescenta(" AND C.COD_CON = :CODCON", "CODCON", o.filtros.codCon);
    if (o.filtros.codCai) c.Acrescenta(" AND R.COD_CAI = :CODCAI", "CODCAI", o.filtros.codCai);
    Empresa(c, o);
    // Order 1 means different things in the two forms: payment date in the detailed list, customer
    // code in the summary, where single payment dates no longer exist after grouping.
    if (detalhada)
        c.Acrescenta(o.ordem == 1 ? " ORDER BY R.DTPAGTO_CTR, C.NOME_CLI" : " ORDER BY C.NOME_CLI, R.DTPAGTO_CTR");
    else
        c.Acrescenta(o.ordem == 1 ? " GROUP BY R.COD_CLI, C.NOME_CLI ORDER BY R.COD_CLI"
                                  : " GROUP BY R.COD_CLI, C.NOME_CLI ORDER BY C.NOME_CLI, R.COD_CLI");
    r.titulo = "Relatório de Contas Recebidas no Período: " + DateToStr(o.inicio) + " à " + DateToStr(o.fim);
    r.linhaConvenio = o.filtros.codCon ? "Convênio: " + o.filtros.nomeConvenio : "Convênio: Todos";
    r.modelo = detalhada ? "RelRecebidas.rpt" : "RelRecebidasRes.rpt";
    return r;
}

std::vector<std::string> LinhasCaixaRelRecebimento(db::Database& banco) {
    std::vector<std::string> r{"TODOS"};
    db::Transaction t(banco, db::Isolation::ReadOnlyCommitted);
    db::Query q(banco, t);
    q.SetSQL("SELECT COD_CAI, DESC_CAI FROM CAIXA ORDER BY COD_CAI");
    for (q.Open(); !q.Eof(); q.Next())
        r.push_back(q.FieldByName("COD_CAI").AsString() + "-" + q.FieldByName("DESC_CAI").AsString());
    q.Close();
    t.Commit();
    return r;
}

int CaixaDaLinha(const std::string& linha) {
    const auto h = linha.find('-');
    if (h == std::string::npos) return 0;
    int cod = 0;
    return platform::sys::TryStrToInt(platform::util::Trim(linha.substr(0, h)), cod) ? cod : 0;
}

}  // namespace backoffice::finance
