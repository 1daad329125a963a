/*
 * Loads cash-book, sales and purchase figures into memory datasets and binds them to report
 * templates, with a Carrega and a Prepara function for each of three reports. A Carrega function
 * redefines its datasets, reads through a single Leitura, fills the rows and rewinds them, so it
 * must run before the matching Prepara on the same data object. The income statement gathers its
 * amounts in sorted maps before writing most rows, because several queries feed the same totals.
 * The single-day report works differently: its queries are built without a database and laid out
 * straight from open cursors.
 */
#include "backoffice/finance/rel_fluxo.h"

#include <platform/db/lookup.h>
#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/report/engine.h>
#include <platform/report/template.h>
#include <platform/sys/format.h>
#include <platform/util/text.h>

#include <map>
#include <tuple>
#include <utility>
#include <vector>

namespace backoffice::finance {

namespace db = platform::db;
namespace rep = platform::report;
using platform::util::Trim;

// An opening value of 100 with 40 taken out, 50 in and 20 out gives saldoDia 30 and subtotal 100 +
// 30 - 40 = 90. Withdrawn money lowers the subtotal alone, so saldoDia reflects just the
// movements. Neither result is floored at zero.
SaldoDiaFluxo SaldoDoDiaFluxo(Currency valorInicial, Currency retirado, Currency entradas, Currency saidas) {
    SaldoDiaFluxo s;
    s.saldoDia = entradas - saidas;
    s.subtotal = valorInicial + s.saldoDia - retirado;
    return s;
}

// Dots go after the first and third characters and nowhere else, so deeper levels stay in one
// piece: "2010101" becomes "2.01.0101". A two-character "20" becomes "2.0" and blank input gives
// an empty string. CarregaMovFluxo puts the result in its map keys, so a change of format also
// changes grouping and row order.
std::string ContaPontuada(const std::string& conta) {
    const std::string c = Trim(conta);
    if (c.size() <= 1) return c;
    std::string r = c.substr(0, 1) + "." + c.substr(1, 2);
    if (c.size() > 3) r += "." + c.substr(3);
    return r;
}

namespace {

using Campos = std::vector<std::pair<const char*, db::DataType>>;

// Closing and clearing first lets the same data object be loaded again without adding its field
// definitions twice. The order of campos becomes the column order, which matters to the loops that
// copy values by position. Text columns get a width of 260; the other types need none.
void Define(db::MemDataSet& m, const Campos& campos) {
    m.Close();
    m.ClearFieldDefs();
    for (const auto& [n, t] : campos) m.AddFieldDef(n, t, t == db::DataType::String ? 260 : 0);
    m.CreateDataSet();
}

// A null amount counts as zero here, so that it can enter sums and balances.
Currency Moeda(const db::Field& f) { return f.IsNull() ? Currency() : f.AsCurrency(); }

// A query of the report's read-only transaction with its values bound.
struct Leitura {
    db::Database& db;
    db::Transaction t;
    explicit Leitura(db::Database& d) : db(d), t(d, db::Isolation::ReadOnlyCommitted) {}
    // The destructor ends the transaction, so a Leitura must be declared before the queries that
    // use t: locals are destroyed in reverse order and the queries have to go first. It also
    // commits while an exception unwinds, which is harmless because the transaction only reads.
    ~Leitura() {
        if (t.InTransaction()) t.Commit();
    }
    // SUM over no matching rows yields a single null rather than zero, so both a missing value and
    // a null one become zero. Callers can add the result without testing it.
    Currency Soma(const std::string& sql, const db::Binds& b) {
        auto v = db::QueryValue(t, sql, b);
        return v && !v->IsNull() ? v->AsCurrency() : Currency();
    }
};

}  // namespace

// ---- cash flow ---------------------------------------------------------------

void CarregaRelFluxo(db::Database& banco, int codEmp, TDateTime inicio, TDateTime fim, DadosRelFluxo& d) {
    // DateOf drops the time of day, so BETWEEN compares whole days and includes both ends even
    // when the caller passes the current moment as a limit.
    const db::Value ini = db::Value::Date(platform::sys::DateOf(inicio)), fi = db::Value::Date(platform::sys::DateOf(fim));
    Define(d.fluxos, {{"COD", db::DataType::Integer}, {"DATA", db::DataType::Date}, {"AF", db::DataType::String},
                      {"VALOR_COLOCADO", db::DataType::Currency}, {"VALOR_INICIAL", db::DataType::Currency},
                      {"VALOR_FINAL", db::DataType::Currency}, {"VALOR_RETIRADO", db::DataType::Currency},
                      {"COD_EMP", db::DataType::Integer}, {"HORA", db::DataType::Time},
                      {"VALOR_RESTANTE", db::DataType::Currency}, {"TOTAL_ENTRADA", db::DataType::Currency},
                      {"TOTAL_SAIDA", db::DataType::Currency}, {"STATUS", db::DataType::String},
                      {"SALDO_DIA", db::DataType::Currency}, {"SUBTOTAL", db::DataType::Currency}});
    // These columns must stay in the same order as the SELECT list of the movements query below,
    // because its rows are copied by index and not by name.
    Define(d.itens, {{"COD", db::DataType::Integer}, {"MOTIVO", db::DataType::String},
                     {"DATA_MOVIMENTO", db::DataType::Date}, {"HORA_MOVIMENTO", db::DataType::Time},
                     {"DC", db::DataType::String}, {"ESPECIE", db::DataType::String},
                     {"VALOR_MOVIMENTO", db::DataType::Currency}, {"COD_CTP", db::DataType::Integer},
                     {"COD_CTR", db::DataType::Integer}, {"COD_EMP", db::DataType::Integer}});
    Define(d.soma, {{"DATA", db::DataType::Date}, {"RETIRADO", db::DataType::Currency},
                    {"TOTAL_C", db::DataType::Currency}, {"TOTAL_D", db::DataType::Currency},
                    {"VALOR_INCIAL", db::DataType::Currency}, {"VALOR_MOVIMENTOS", db::DataType::Currency},
                    {"VALOR_TOTAL", db::DataType::Currency}, {"TOTAL_RESTANTE", db::DataType::Currency}});
    Define(d.somaFinal, {{"ENTRADAS", db::DataType::Currency}, {"SAIDAS", db::DataType::Currency},
                         {"SALDO", db::DataType::Currency}});
    Leitura l(banco);
    db::Query q(banco, l.t);
    // Both subqueries total the whole day, not a single opening, so two openings on one date carry
    // the same TOTAL_ENTRADA and TOTAL_SAIDA. COALESCE makes a day without credits or debits show
    // zero. Ordering by date first is also what lets the loop below spot repeated days by looking
    // at the last one alone.
    q.SetSQL(
        "SELECT A.COD, A.DATA, A.AF, A.VALOR_COLOCADO, A.VALOR_INICIAL, A.VALOR_FINAL, A.VALOR_RETIRADO, A.COD_EMP,"
        " A.HORA, A.VALOR_RESTANTE,"
        " (SELECT COALESCE(SUM(F.VALOR_MOVIMENTO), 0) FROM FLUXO_CAIXA F WHERE F.COD_EMP = A.COD_EMP"
        "   AND F.DATA_MOVIMENTO = A.DATA AND F.DC = 'C') AS TOTAL_ENTRADA,"
        " (SELECT COALESCE(SUM(F.VALOR_MOVIMENTO), 0) FROM FLUXO_CAIXA F WHERE F.COD_EMP = A.COD_EMP"
        "   AND F.DATA_MOVIMENTO = A.DATA AND F.DC = 'D') AS TOTAL_SAIDA"
        " FROM FLUXO_ABRE_FECHA A WHERE A.COD_EMP = :EMP AND A.AF = 'A' AND A.DATA BETWEEN :INI AND :FIM"
        " ORDER BY A.DATA, A.HORA, A.COD");
    q.ParamByName("EMP").SetAsInteger(codEmp);
    q.ParamByName("INI").SetValue(ini);
    q.ParamByName("FIM").SetValue(fi);
    std::vector<TDateTime> dias;
    for (q.Open(); !q.Eof(); q.Next()) {
        d.fluxos.Append();
        for (const char* c : {"COD", "DATA", "AF", "VALOR_COLOCADO", "VALOR_INICIAL", "VALOR_FINAL", "VALOR_RETIRADO",
                              "COD_EMP", "HORA", "VALOR_RESTANTE", "TOTAL_ENTRADA", "TOTAL_SAIDA"})
            d.fluxos.FieldByName(c).SetValue(q.FieldByName(c).GetValue());
        // The copied columns above keep their nulls, while the calculation takes them as zero. An
        // opening with no VALOR_INICIAL therefore prints that column empty but still gets a
        // subtotal.
        const auto s = SaldoDoDiaFluxo(Moeda(q.FieldByName("VALOR_INICIAL")), Moeda(q.FieldByName("VALOR_RETIRADO")),
                                       Moeda(q.FieldByName("TOTAL_ENTRADA")), Moeda(q.FieldByName("TOTAL_SAIDA")));
        d.fluxos.FieldByName("STATUS").SetAsString(Trim(q.FieldByName("AF").AsString()) == "A" ? "Aberto" : "Fechado");
        d.fluxos.FieldByName("SALDO_DIA").SetAsCurrency(s.saldoDia);
        d.fluxos.FieldByName("SUBTOTAL").SetAsCurrency(s.subtotal);
        d.fluxos.Post();
        const TDateTime dia = q.FieldByName("DATA").AsDateTime();
        // Openings arrive sorted by date, so comparing with the last stored day is enough to keep
        // the list free of duplicates. Without this, a day opened twice would have its movements
        // and sums loaded twice.
        if (dias.empty() || dias.back() != dia) dias.push_back(dia);
    }
    q.Close();
    // Details are read for days that have an opening in the period. Movements of a day without one
    // do not reach ITENS or SOMA, though they still count in the period totals further down.
    for (TDateTime dia : dias) {
        db::Query m(banco, l.t);
        m.SetSQL(
            "SELECT COD, MOTIVO, DATA_MOVIMENTO, HORA_MOVIMENTO, DC, ESPECIE, VALOR_MOVIMENTO, COD_CTP, COD_CTR, COD_EMP"
            " FROM FLUXO_CAIXA WHERE COD_EMP = :EMP AND DATA_MOVIMENTO = :DIA ORDER BY HORA_MOVIMENTO, COD");
        m.ParamByName("EMP").SetAsInteger(codEmp);
        m.ParamByName("DIA").SetAsDate(dia);
        for (m.Open(); !m.Eof(); m.Next()) {
            d.itens.Append();
            for (std::size_t i = 0; i < m.FieldCount(); ++i) d.itens.Fields(i).SetValue(m.Fields(i).GetValue());
            d.itens.Post();
        }
        m.Close();
        db::Query s(banco, l.t);
        s.SetSQL("SELECT RETIRADO, TOTAL_C, TOTAL_D, VALOR_INCIAL, VALOR_MOVIMENTOS, VALOR_TOTAL, TOTAL_RESTANTE"
                 " FROM SOMA_FLUXOS(:EMP, :DIA)");
        s.ParamByName("EMP").SetAsInteger(codEmp);
        s.ParamByName("DIA").SetAsDate(dia);
        for (s.Open(); !s.Eof(); s.Next()) {
            d.soma.Append();
            d.soma.FieldByName("DATA").SetAsDateTime(dia);
            // The target index is shifted by one because column 0 of SOMA is DATA, which the
            // procedure's result does not supply. The SELECT list must follow the order of the
            // remaining columns in the definition above.
            for (std::size_t i = 0; i < s.FieldCount(); ++i) d.soma.Fields(i + 1).SetValue(s.Fields(i).GetValue());
            d.soma.Post();
        }
        s.Close();
    }
    const db::Binds b{{"EMP", codEmp}, {"INI", ini}, {"FIM", fi}};
    // The period totals are read from the cash book again instead of being added up from FLUXOS.
    // Adding there would count a day with two openings twice: 50 in credits on such a day would
    // become 100.
    const Currency entradas = l.Soma("SELECT SUM(VALOR_MOVIMENTO) FROM FLUXO_CAIXA WHERE COD_EMP = :EMP"
                                     " AND DATA_MOVIMENTO BETWEEN :INI AND :FIM AND DC = 'C'", b);
    const Currency saidas = l.Soma("SELECT SUM(VALOR_MOVIMENTO) FROM FLUXO_CAIXA WHERE COD_EMP = :EMP"
                                   " AND DATA_MOVIMENTO BETWEEN :INI AND :FIM AND DC = 'D'", b);
    d.somaFinal.Append();
    d.somaFinal.FieldByName("ENTRADAS").SetAsCurrency(entradas);
    d.somaFinal.FieldByName("SAIDAS").SetAsCurrency(saidas);
    d.somaFinal.FieldByName("SALDO").SetAsCurrency(entradas - saidas);
    d.somaFinal.Post();
    // Appending leaves each cursor on its last row, so the datasets are moved back to the first
    // row before a report reads them.
    for (auto* m : {&d.fluxos, &d.itens, &d.soma, &d.somaFinal}) m->First();
}

// The dataset and variable names are the link to the template, so renaming one here means changing
// it there too. The dates come in as ready text and are passed on as given, without being checked
// against the period that was loaded.
rep::Report PreparaRelFluxo(DadosRelFluxo& d, const std::string& empresa, const std::string& dataIni,
                            const std::string& dataFim) {
    rep::Report r = rep::loadTemplate("FluxoCaixa.rpt", "Relatório FluxoCaixa.rpt não encontrado!");
    r.bindDataSet("FLUXOS", d.fluxos);
    r.bindDataSet("ITENS", d.itens);
    r.bindDataSet("SOMA", d.soma);
    r.bindDataSet("SOMAFINAL", d.somaFinal);
    r.setVariable("EMPRESA", empresa);
    r.setVariable("DATAINI", dataIni);
    r.setVariable("DATAFIM", dataFim);
    return r;
}

// ---- hotel conference ----------------------------------------------------------

void CarregaRelFluxoHotel(db::Database& banco, int codEmp, TDateTime inicio, TDateTime fim, DadosRelFluxoHotel& d) {
    Define(d.formasPagto, {{"CODIGO", db::DataType::Integer}, {"DESCRICAO", db::DataType::String},
                           {"VALOR", db::DataType::Currency}});
    Define(d.vendas, {{"COD_FORMA", db::DataType::Integer}, {"DATA_VEN", db::DataType::Date},
                      {"COD_VEN", db::DataType::Integer}, {"COD_CONTA", db::DataType::Integer},
                      {"DESCRICAO", db::DataType::String}, {"VALOR", db::DataType::Currency},
                      {"FORMA", db::DataType::String}});
    Define(d.adiantamento, {{"COD_VEN", db::DataType::Integer}, {"CODIGO", db::DataType::Integer},
                            {"TEXTO", db::DataType::String}, {"VALOR", db::DataType::Currency}});
    Leitura l(banco);
    // Both queries of this report share this filter, so the totals by form and the list of sales
    // cover the same payments. Company 0 switches the company test off. TROCO rows are left out
    // here, whereas CarregaMovFluxo subtracts them from cash.
    const std::string vendas =
        " FROM VENDAS V JOIN VENDAS_FORMAS_PAGAMENTO P ON P.COD_VENDA = V.COD_VEN"
        " JOIN FORMAS_PAGAMENTO F ON F.CODIGO = P.COD_FORMA"
        " WHERE COALESCE(V.CANCELADA_VEN, 0) = 0 AND V.DATA_VEN BETWEEN :INI AND :FIM AND P.VALOR > 0"
        " AND UPPER(TRIM(F.DESCRICAO)) <> 'TROCO' AND (:EMP = 0 OR V.COD_EMP = :EMP)";
    db::Query q(banco, l.t);
    // The two statements take the same three parameters, so they are bound in one place to keep
    // the period and company identical in both.
    auto binds = [&](db::Query& x) {
        x.ParamByName("INI").SetAsDate(platform::sys::DateOf(inicio));
        x.ParamByName("FIM").SetAsDate(platform::sys::DateOf(fim));
        x.ParamByName("EMP").SetAsInteger(codEmp);
    };
    q.SetSQL("SELECT F.CODIGO, F.DESCRICAO, SUM(P.VALOR) AS VALOR" + vendas +
             " GROUP BY F.CODIGO, F.DESCRICAO ORDER BY F.CODIGO");
    binds(q);
    for (q.Open(); !q.Eof(); q.Next()) {
        d.formasPagto.Append();
        d.formasPagto.FieldByName("CODIGO").SetAsInteger(q.FieldByName("CODIGO").AsInteger());
        d.formasPagto.FieldByName("DESCRICAO").SetAsString(Trim(q.FieldByName("DESCRICAO").AsString()));
        d.formasPagto.FieldByName("VALOR").SetAsCurrency(Moeda(q.FieldByName("VALOR")));
        d.formasPagto.Post();
    }
    q.Close();
    db::Query v(banco, l.t);
    // A sale gives one row for each form used: 60 in cash and 40 by card make two rows, while two
    // cash payments of 30 merge into one of 60. FIRST 1 keeps the name and room lookups to a
    // single value, as a subquery in a SELECT list must return. A sale without an account finds
    // neither and still appears.
    v.SetSQL(
        "SELECT F.CODIGO AS COD_FORMA, V.DATA_VEN, V.COD_VEN, V.COD_CONTA, TRIM(F.DESCRICAO) AS FORMA,"
        " SUM(P.VALOR) AS VALOR,"
        " (SELECT FIRST 1 C.NOME_CLI FROM CONTA_CLIENTE A JOIN CLIENTE C ON C.COD_CLI = A.COD_CLI"
        "   WHERE A.CODIGO = V.COD_CONTA) AS NOME_CLI,"
        " (SELECT FIRST 1 RETIRAZEROSAESQUERDA(M.DESCRICAO) FROM CONTA_CLIENTE A JOIN MESAS_ADICIONAIS M"
        "   ON M.COD = A.CONTA AND M.COD_EMP = A.COD_EMP WHERE A.CODIGO = V.COD_CONTA) AS APTO" +
        vendas + " GROUP BY F.CODIGO, V.DATA_VEN, V.COD_VEN, V.COD_CONTA, F.DESCRICAO ORDER BY 1, 2, 3");
    binds(v);
    std::vector<std::pair<int, int>> aVista;  // sale, account
    for (v.Open(); !v.Eof(); v.Next()) {
        const std::string forma = v.FieldByName("FORMA").AsString();
        const std::string nome = Trim(v.FieldByName("NOME_CLI").AsString());
        const std::string apto = Trim(v.FieldByName("APTO").AsString());
        d.vendas.Append();
        d.vendas.FieldByName("COD_FORMA").SetAsInteger(v.FieldByName("COD_FORMA").AsInteger());
        d.vendas.FieldByName("DATA_VEN").SetAsDateTime(v.FieldByName("DATA_VEN").AsDateTime());
        d.vendas.FieldByName("COD_VEN").SetAsInteger(v.FieldByName("COD_VEN").AsInteger());
        // The account is copied as a raw value so that a sale without one stays null instead of
        // turning into a number.
        d.vendas.FieldByName("COD_CONTA").SetValue(v.FieldByName("COD_CONTA").GetValue());
        // The stay reference is added when a client name or a room is found. If just one of them
        // exists, the text keeps both labels and leaves the other place blank.
        d.vendas.FieldByName("DESCRICAO").SetAsString(
            nome.empty() && apto.empty() ? forma : forma + " - REF. ESTADIA - " + nome + " - APTO " + apto);
        d.vendas.FieldByName("VALOR").SetAsCurrency(Moeda(v.FieldByName("VALOR")));
        d.vendas.FieldByName("FORMA").SetAsString(forma);
        d.vendas.Post();
        // Advances are looked up by account, so a cash sale with no account has nothing to look up
        // and is skipped. The form name was trimmed in the SQL, which is why only its case needs
        // levelling here.
        if (platform::util::UpperCase(forma) == "DINHEIRO" && !v.FieldByName("COD_CONTA").IsNull())
            aVista.emplace_back(v.FieldByName("COD_VEN").AsInteger(), v.FieldByName("COD_CONTA").AsInteger());
    }
    v.Close();
    // Advances belong to the account and are repeated for each cash sale noted above. Two cash
    // sales on one account therefore both list them, told apart by COD_VEN, so adding up this
    // dataset's VALOR does not give the money advanced.
    for (auto [venda, conta] : aVista) {
        db::Query a(banco, l.t);
        a.SetSQL("SELECT CODIGO, FORMASPAGTO, VALOR FROM ADIANTAMENTO_CONTA_CLIENTE WHERE CODIGO = :C ORDER BY ORDEM");
        a.ParamByName("C").SetAsInteger(conta);
        for (a.Open(); !a.Eof(); a.Next()) {
            const std::string formas = Trim(a.FieldByName("FORMASPAGTO").AsString());
            d.adiantamento.Append();
            d.adiantamento.FieldByName("COD_VEN").SetAsInteger(venda);
            d.adiantamento.FieldByName("CODIGO").SetAsInteger(conta);
            // An advance with no payment form recorded is printed as cash.
            d.adiantamento.FieldByName("TEXTO").SetAsString("* Adiantamento em " + (formas.empty() ? "DINHEIRO" : formas));
            d.adiantamento.FieldByName("VALOR").SetAsCurrency(Moeda(a.FieldByName("VALOR")));
            d.adiantamento.Post();
        }
        a.Close();
    }
    for (auto* m : {&d.formasPagto, &d.vendas, &d.adiantamento}) m->First();
}

rep::Report PreparaRelFluxoHotel(DadosRelFluxoHotel& d, const std::string& empresa, const std::string& dataIni,
                                 const std::string& dataFim) {
    // This template sits in a subfolder, so its path is built from the report folder, while the
    // other templates are asked for by file name alone.
    rep::Report r = rep::loadTemplate(rep::reportFolder() + "/Hotel/FluxoCaixaHotel.rpt", "Arquivo FluxoCaixaHotel.rpt não encontrado!");
    r.bindDataSet("FormasPagto", d.formasPagto);
    r.bindDataSet("VENDAS", d.vendas);
    r.bindDataSet("ADIANTAMENTO", d.adiantamento);
    r.setVariable("EMPRESA", empresa);
    r.setVariable("DATAINI", dataIni);
    r.setVariable("DATAFIM", dataFim);
    return r;
}

// ---- movement report (income statement) -------------------------------------------

namespace {

// Amounts merge in the map only when all four texts are equal, so a difference in the description
// alone makes a separate row. The comparison order is also the row order of CENTROCUSTO: categoria
// comes first, which keeps the rows of one category together.
struct ChaveCentro {
    std::string categoria, conta, codigo, descricao;
    bool operator<(const ChaveCentro& o) const {
        return std::tie(categoria, conta, codigo, descricao) < std::tie(o.categoria, o.conta, o.codigo, o.descricao);
    }
};
// Here codigo leads, so MOVIMENTO comes out in account order. Having dc in the key keeps the
// credits and debits of one account on separate lines instead of netting them.
struct ChaveMovimento {
    std::string codigo, categoria, descricao, dc;
    bool operator<(const ChaveMovimento& o) const {
        return std::tie(codigo, categoria, descricao, dc) < std::tie(o.codigo, o.categoria, o.descricao, o.dc);
    }
};

Currency Abs(Currency v) { return v < Currency() ? Currency() - v : v; }

}  // namespace

std::string ValorMovFluxo(Currency v) { return "R$ " + platform::sys::FormatFloat("0.00", v.ToDouble()); }

// Works in two stages inside one transaction: sales, receipts and purchases first, skipped when
// semVendas is set, then the cash book by cost centre. Both stages add to the same maps, and
// CATEGORIA, CENTROCUSTO and MOVIMENTO are written only after both are done. The choice is stored
// in d because PreparaMovFluxo needs it later to hide the summary.
void CarregaMovFluxo(db::Database& banco, int codEmp, TDateTime inicio, TDateTime fim, bool semVendas, DadosMovFluxo& d) {
    Define(d.categoria, {{"CATEGORIA", db::DataType::String}, {"VALOR", db::DataType::Currency}});
    Define(d.centroCusto, {{"CATEGORIA", db::DataType::String}, {"CATEGORIA_VALOR", db::DataType::Currency},
                           {"CONTA", db::DataType::String}, {"CODIGO", db::DataType::String},
                           {"DESCRICAO", db::DataType::String}, {"VALOR", db::DataType::Currency}});
    Define(d.movimento, {{"CODIGO", db::DataType::String}, {"CATEGORIA", db::DataType::String},
                         {"DESCRICAO", db::DataType::String}, {"VALOR", db::DataType::Currency},
                         {"DC", db::DataType::String}});
    Define(d.totCategoria, {{"RECEITA", db::DataType::Currency}});
    Define(d.formas, {{"valor", db::DataType::String}});
    Define(d.formasVendas, {{"VALOR", db::DataType::Currency}});
    d.semVendas = semVendas;
    Leitura l(banco);
    const db::Binds b{{"EMP", codEmp},
                      {"INI", db::Value::Date(platform::sys::DateOf(inicio))},
                      {"FIM", db::Value::Date(platform::sys::DateOf(fim))}};
    std::map<ChaveCentro, Currency> centros;
    std::map<ChaveMovimento, Currency> movimentos;
    std::map<std::string, Currency> categorias;  // signed, made absolute at the end
    std::vector<std::string> ordemCategorias;
    // The presence test must come before the addition, since operator[] creates the entry. The
    // vector remembers the order of first use, which the map would lose by sorting.
    auto categoria = [&](const std::string& c, Currency v) {
        if (!categorias.count(c)) ordemCategorias.push_back(c);
        categorias[c] += v;
    };
    Currency vendasTotal, compras, receitaTot;

    if (!semVendas) {
        // Cash sales: no receivable names them; TROCO counts against DINHEIRO.
        const auto dinheiro = db::QueryRow(l.t, "SELECT FIRST 1 CODIGO, DESCRICAO FROM FORMAS_PAGAMENTO"
                                                " WHERE UPPER(TRIM(DESCRICAO)) = 'DINHEIRO' ORDER BY CODIGO");
        db::Query q(banco, l.t);
        q.SetSQL(
            "SELECT F.CODIGO, F.DESCRICAO, SUM(P.VALOR) AS VALOR FROM VENDAS V"
            " JOIN VENDAS_FORMAS_PAGAMENTO P ON P.COD_VENDA = V.COD_VEN JOIN FORMAS_PAGAMENTO F ON F.CODIGO = P.COD_FORMA"
            " WHERE V.COD_EMP = :EMP AND V.DATA_VEN BETWEEN :INI AND :FIM AND COALESCE(V.CANCELADA_VEN, 0) = 0"
            " AND P.VALOR <> 0"
            " AND NOT EXISTS (SELECT 1 FROM CONTAS_RECEBER R WHERE R.COD_VENDA = V.COD_VEN AND R.COD_EMP = V.COD_EMP)"
            " GROUP BY F.CODIGO, F.DESCRICAO");
        for (const auto& [n, v] : b) q.ParamByName(n).SetValue(v);
        Currency vendasFormas;
        for (q.Open(); !q.Eof(); q.Next()) {
            std::string desc = Trim(q.FieldByName("DESCRICAO").AsString());
            int codForma = q.FieldByName("CODIGO").AsInteger();
            Currency valor = Moeda(q.FieldByName("VALOR"));
            if (platform::util::UpperCase(desc) == "TROCO") {
                valor = Currency() - valor;
                desc = "DINHEIRO";
                if (dinheiro) codForma = static_cast<int>(dinheiro->At(0).AsInt64());
            }
            vendasFormas += valor;
            movimentos[{"2.01.1" + platform::sys::FormatFloat("00", codForma), "201", desc, ""}] += valor;
        }
        q.Close();
        centros[{kCategoriaReceitaLiquida, "2.01", "201", "RECEITA BRUTA"}] += vendasFormas;
        // Receipts count by payment date, whatever the date of the sale, so a sale of an earlier
        // month paid now enters here. The query above leaves out sales that have a receivable, so
        // a credit sale enters through its payments and is not counted twice.
        const Currency recebidas = l.Soma("SELECT SUM(VLRPAGO_CTR) FROM CONTAS_RECEBER WHERE COD_EMP = :EMP"
                                          " AND DTPAGTO_CTR BETWEEN :INI AND :FIM", b);
        centros[{kCategoriaReceitaLiquida, "2.01", "201", "RECEITA BRUTA"}] += recebidas;
        movimentos[{"2.01.002", "201", "RECEBIMENTO DE VENDA A PRAZO", ""}] += recebidas;
        // One payable with neither a payment date nor a paid amount excludes the whole purchase:
        // with three instalments, two paid and one untouched, it stays out. A purchase without any
        // payable stays in. Two sums share this text so that they cover the same purchases.
        const std::string semPendente =
            " FROM ENTRADAS E WHERE E.COD_EMP = :EMP AND E.DATAEMI_ENT BETWEEN :INI AND :FIM"
            " AND NOT EXISTS (SELECT 1 FROM CONTAS_PAGAR P WHERE P.COD_ENTRADA = E.COD_ENT AND P.DTPAGTO_CTP IS NULL"
            "   AND COALESCE(P.VALOR_PAGO_CTP, 0) = 0)";
        const Currency comprasEnt = l.Soma("SELECT SUM(E.TOTAL_ENT)" + semPendente, b);
        compras = l.Soma("SELECT SUM(E.TOTAL_PRODUTOS)" + semPendente, b);
        centros[{kCategoriaReceitaLiquida, "2.02", "202", "COMPRAS FORNECEDORES REVENDA"}] += comprasEnt;
        movimentos[{"2.02.001", "202", "COMPRA DE MERCADORIA A VISTA", ""}] +=
            l.Soma("SELECT SUM(TOTAL_ENT) FROM ENTRADAS WHERE COD_EMP = :EMP AND DATAEMI_ENT BETWEEN :INI AND :FIM"
                   " AND TIPO_ENT = 'V'", b);
        movimentos[{"2.02.002", "202", "PAGAMENTO DE MERCADORIA A PRAZO", ""}] +=
            l.Soma("SELECT SUM(P.VALOR_PAGO_CTP) FROM CONTAS_PAGAR P JOIN ENTRADAS E ON E.COD_ENT = P.COD_ENTRADA"
                   " WHERE E.COD_EMP = :EMP AND E.DATAEMI_ENT BETWEEN :INI AND :FIM AND P.DTPAGTO_CTP IS NOT NULL"
                   " AND P.VALOR_PAGO_CTP > 0", b);
        vendasTotal = l.Soma("SELECT SUM(V.TOTAL_VEN) FROM VENDAS V WHERE V.COD_EMP = :EMP"
                             " AND V.DATA_VEN BETWEEN :INI AND :FIM AND COALESCE(V.CANCELADA_VEN, 0) = 0"
                             " AND NOT EXISTS (SELECT 1 FROM CONTAS_RECEBER R WHERE R.COD_VENDA = V.COD_VEN"
                             "   AND R.COD_EMP = V.COD_EMP)", b) + recebidas;
        // Running before the cash-book loop puts this category at the top of CATEGORIA. The signed
        // value goes both here and into receitaTot: sales of 1000 against purchases of 1300 give
        // -300, which prints as 300 in the category but stays -300 in the total.
        categoria(kCategoriaReceitaLiquida, vendasTotal - comprasEnt);
        receitaTot = vendasTotal - comprasEnt;
    }

    // The cash book by its cost centres: group (level 1) and subgroup (level 2).
    db::Query c(banco, l.t);
    // Grouping by DC gives an account up to two rows, one for credits and one for debits. The
    // one-character and three-character prefixes find the parent accounts, so "20101" takes its
    // names from "2" and "201". The inner join leaves out movements whose cost centre does not
    // exist.
    c.SetSQL(
        "SELECT C.CONTA, C.DESCRICAO, F.DC, SUM(F.VALOR_MOVIMENTO) AS VALOR,"
        " (SELECT FIRST 1 G.DESCRICAO FROM CENTRO_CUSTO G WHERE G.CONTA = SUBSTRING(C.CONTA FROM 1 FOR 1)) AS GRUPO,"
        " (SELECT FIRST 1 S.DESCRICAO FROM CENTRO_CUSTO S WHERE S.CONTA = SUBSTRING(C.CONTA FROM 1 FOR 3)) AS SUBGRUPO"
        " FROM FLUXO_CAIXA F JOIN CENTRO_CUSTO C ON C.CODIGO = F.COD_CENTROCUSTO"
        " WHERE F.COD_EMP = :EMP AND F.DATA_MOVIMENTO BETWEEN :INI AND :FIM"
        " GROUP BY C.CONTA, C.DESCRICAO, F.DC ORDER BY C.CONTA, F.DC");
    for (const auto& [n, v] : b) c.ParamByName(n).SetValue(v);
    std::map<ChaveCentro, Currency> subgrupos;  // signed
    Currency caixaTotal;
    for (c.Open(); !c.Eof(); c.Next()) {
        const std::string conta = Trim(c.FieldByName("CONTA").AsString());
        // An account shorter than three characters is its own subgroup: "2" gives both g and s as
        // "2".
        const std::string g = conta.substr(0, 1), s = conta.substr(0, std::min<std::size_t>(3, conta.size()));
        const std::string grupo = g + " " + Trim(c.FieldByName("GRUPO").AsString());
        const bool credito = Trim(c.FieldByName("DC").AsString()) == "C";
        const Currency valor = Moeda(c.FieldByName("VALOR"));
        const Currency comSinal = credito ? valor : Currency() - valor;
        categoria(grupo, comSinal);
        caixaTotal += comSinal;
        // Subgroups are netted with their sign, while MOVIMENTO below keeps the plain amount and
        // shows the direction as text. Credits of 300 and debits of 500 in one account make -200
        // here, but two lines of 300 and 500 there.
        subgrupos[{grupo, ContaPontuada(s), s, Trim(c.FieldByName("SUBGRUPO").AsString())}] += comSinal;
        movimentos[{ContaPontuada(conta), s, Trim(c.FieldByName("DESCRICAO").AsString()), credito ? "( + )" : "( - )"}] +=
            valor;
        // Groups 2 and 3 alone adjust the revenue total, whereas caixaTotal above takes in all
        // groups.
        if (g == "2" || g == "3") receitaTot += comSinal;
    }
    c.Close();
    // The sign is removed only after the whole subgroup has been added up. Taking absolute values
    // row by row would turn the 300 and 500 of the example above into 800 instead of 200.
    for (const auto& [k, v] : subgrupos) centros[k] += Abs(v);

    for (const auto& cat : ordemCategorias) {
        d.categoria.Append();
        d.categoria.FieldByName("CATEGORIA").SetAsString(cat);
        d.categoria.FieldByName("VALOR").SetAsCurrency(Abs(categorias[cat]));
        d.categoria.Post();
    }
    for (const auto& [k, v] : centros) {
        d.centroCusto.Append();
        d.centroCusto.FieldByName("CATEGORIA").SetAsString(k.categoria);
        // The category value is repeated on each of its rows, so a group heading can read it from
        // any of them; it must not be summed. The lookup finds an existing entry, because whatever
        // puts a category in centros also passes it to the categoria lambda.
        d.centroCusto.FieldByName("CATEGORIA_VALOR").SetAsCurrency(Abs(categorias[k.categoria]));
        d.centroCusto.FieldByName("CONTA").SetAsString(k.conta);
        d.centroCusto.FieldByName("CODIGO").SetAsString(k.codigo);
        d.centroCusto.FieldByName("DESCRICAO").SetAsString(k.descricao);
        d.centroCusto.FieldByName("VALOR").SetAsCurrency(v);
        d.centroCusto.Post();
    }
    for (const auto& [k, v] : movimentos) {
        // Only positive amounts are printed, so a payment form netted to zero or below by TROCO
        // gets no line, though its amount remains in the totals.
        if (!(v > Currency())) continue;
        d.movimento.Append();
        d.movimento.FieldByName("CODIGO").SetAsString(k.codigo);
        d.movimento.FieldByName("CATEGORIA").SetAsString(k.categoria);
        d.movimento.FieldByName("DESCRICAO").SetAsString(Trim(k.dc + "  " + k.descricao));
        d.movimento.FieldByName("VALOR").SetAsCurrency(v);
        d.movimento.FieldByName("DC").SetAsString(k.dc);
        d.movimento.Post();
    }
    d.totCategoria.Append();
    d.totCategoria.FieldByName("RECEITA").SetAsCurrency(receitaTot);
    d.totCategoria.Post();

    auto& t = d.totais;
    // The reset clears totals left from an earlier load. With semVendas the sales, cost and
    // revenue fields are not assigned afterwards and stay at zero.
    t = {};
    // With semVendas the first two terms are still zero, so the subtotal is the signed net of the
    // cash book by cost centre.
    t.subtotal = vendasTotal + compras + caixaTotal;
    if (!semVendas) {
        t.totalVenda = vendasTotal;
        // NULLIF turns a stored cost of 0 into null, so the product's cost is used next and zero
        // last: 2 units with stored cost 0 and a product cost of 7.50 add 15. The left join keeps
        // items whose product no longer exists. A sale is excluded here only if one of its
        // receivables is wholly unpaid.
        t.totalCusto = l.Soma(
            "SELECT SUM(I.QUANT * COALESCE(NULLIF(I.VALOR_CUSTO, 0), P.PRECO_CUSTO, 0)) FROM ITENS_VENDA I"
            " JOIN VENDAS V ON V.COD_VEN = I.COD_VEN LEFT JOIN PRODUTO P ON P.COD_PRO = I.COD_PRO"
            " WHERE V.COD_EMP = :EMP AND V.DATA_VEN BETWEEN :INI AND :FIM AND COALESCE(V.CANCELADA_VEN, 0) = 0"
            " AND NOT EXISTS (SELECT 1 FROM CONTAS_RECEBER R WHERE R.COD_VENDA = V.COD_VEN AND R.COD_EMP = V.COD_EMP"
            "   AND R.DTPAGTO_CTR IS NULL AND COALESCE(R.VLRPAGO_CTR, 0) = 0)", b);
        t.totalReceita = l.Soma("SELECT SUM(VALOR_MOVIMENTO) FROM FLUXO_CAIXA WHERE COD_EMP = :EMP"
                                " AND DATA_MOVIMENTO BETWEEN :INI AND :FIM AND DC = 'C'", b);
    }
    // This sum does not join the cost centres, so it also includes debits without one, which
    // caixaTotal leaves out.
    t.totalDespesa = l.Soma("SELECT SUM(VALOR_MOVIMENTO) FROM FLUXO_CAIXA WHERE COD_EMP = :EMP"
                            " AND DATA_MOVIMENTO BETWEEN :INI AND :FIM AND DC = 'D'", b);
    // Profit must be set before the operating result, which builds on it. Sales of 1000 with cost
    // 600, receipts of 200 and expenses of 150 give 400 and then 450. With semVendas the result is
    // simply minus the expenses.
    t.totalLucro = t.totalVenda - t.totalCusto;
    t.totalOperacional = t.totalLucro + t.totalReceita - t.totalDespesa;
    d.formas.Append();
    d.formas.FieldByName("valor").SetAsString(ValorMovFluxo(t.subtotal));
    d.formas.Post();
    for (auto* m : {&d.categoria, &d.centroCusto, &d.movimento, &d.totCategoria, &d.formas, &d.formasVendas}) m->First();
}

rep::Report PreparaMovFluxo(DadosMovFluxo& d, const std::string& empresa, TDateTime inicio, TDateTime fim) {
    rep::Report r = rep::loadTemplate("MovimentoFluxoCaixa.rpt", "Arquivo MovimentoFluxoCaixa.rpt não encontrado!");
    r.bindDataSet("CATEGORIA", d.categoria);
    r.bindDataSet("CENTROCUSTO", d.centroCusto);
    r.bindDataSet("MOVIMENTO", d.movimento);
    r.bindDataSet("TOTCATEGORIA", d.totCategoria);
    r.bindDataSet("FORMAS", d.formas);
    r.bindDataSet("FORMASVENDAS", d.formasVendas);
    const auto& t = d.totais;
    r.setVariable("EMPRESA", empresa);
    r.setVariable("DATAINI", platform::sys::FormatDateTime("dd/mm/yyyy", inicio));
    r.setVariable("DATAFIM", platform::sys::FormatDateTime("dd/mm/yyyy", fim));
    r.setVariable("SUBTOTAL", ValorMovFluxo(t.subtotal));
    r.setVariable("TOTALVENDA", ValorMovFluxo(t.totalVenda));
    r.setVariable("TOTALCUSTO", ValorMovFluxo(t.totalCusto));
    r.setVariable("TOTALLUCRO", ValorMovFluxo(t.totalLucro));
    r.setVariable("TOTALDESPESA", ValorMovFluxo(t.totalDespesa));
    r.setVariable("TOTALRECEITA", ValorMovFluxo(t.totalReceita));
    r.setVariable("TOTALOPERACIONAL", ValorMovFluxo(t.totalOperacional));
    // The summary band is hidden for a cash-book-only statement, in which the sales figures were
    // not loaded. A template without the band is accepted, as the null test shows.
    if (rep::Band* s = r.findBand("ReportSummary1")) s->visible = !d.semVendas;
    // "Resultado Líquido Operacional" follows the categories of group 3 only.
    if (rep::Band* g = r.findBand("RodapeCategoria")) {
        db::MemDataSet* cc = &d.centroCusto;
        // The handler keeps a pointer to d.centroCusto, so d has to stay alive and in place until
        // the report has been laid out. Each time the footer prints, it tests whether the category
        // of the current row starts with "3". Visibility is set both ways because the band is
        // reused: hiding alone would carry over to the next category.
        g->beforePrint = [cc](rep::Band& banda) {
            const bool tres = cc->FieldByName("CATEGORIA").AsString().rfind("3", 0) == 0;
            for (auto& o : banda.objects) o->visible = tres;
        };
    }
    return r;
}

// Touches no database: it pairs the two statements with their values, so they can be built and
// examined without a connection. Both use the same parameter names, which is what allows one loop
// to bind them. DateOf matters because DATA_MOVIMENTO is compared for equality, and a time of day
// could make the match fail.
RelFluxoDia MontaRelFluxoDia(int codEmp, TDateTime dia) {
    RelFluxoDia r;
    r.fluxo = reports::ConsultaRelatorio(
        "SELECT * FROM FLUXO_CAIXA WHERE COD_EMP = :CODEMP AND DATA_MOVIMENTO = :DATA ORDER BY HORA_MOVIMENTO, COD");
    r.soma = reports::ConsultaRelatorio("SELECT * FROM SOMA_FLUXOS(:CODEMP, :DATA)");
    for (auto* c : {&r.fluxo, &r.soma})
        c->Parametro("CODEMP", codEmp).Parametro("DATA", platform::db::Value::Date(platform::sys::DateOf(dia)));
    r.titulo = "Relatório Fluxo de Caixa ";
    r.modelo = "RelFluxo.rpt";
    return r;
}

// The queries live only inside this function, so the caller should use the returned prepared
// report and not count on modelo still having its data.
platform::report::PreparedReport PreparaRelFluxoDia(platform::db::Database& db, const RelFluxoDia& m,
                                                    platform::report::Report& modelo, TDateTime dia) {
    platform::db::Transaction tr(db);
    platform::db::TransactionScope escopo(tr);
    platform::db::Query fluxo(db, tr), soma(db, tr);
    m.fluxo.Aplica(fluxo);
    fluxo.Open();
    m.soma.Aplica(soma);
    soma.Open();
    modelo.bindDataSet("Fluxo", fluxo);
    modelo.bindDataSet("SOMA", soma);
    modelo.setVariable("DATA", platform::sys::DateToStr(dia));
    // Layout runs while both cursors are open and before the commit, since the rows are read from
    // them directly. If it throws, the commit is skipped and ending the transaction is left to
    // escopo.
    auto pronto = platform::report::prepare(modelo);
    escopo.Commit();
    return pronto;
}

}  // namespace backoffice::finance
