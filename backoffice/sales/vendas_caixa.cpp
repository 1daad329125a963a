/*
 * Builds the WHERE clauses, sums, page listings and receipt texts for the sales of a station over
 * a period. One filter goes through shared condition builders, so the totals and the listings pick
 * their rows by the same rules. The query methods check the consultation right before they touch
 * the database. AbreFormas and AbrePagina leave the caller's query open for reading, while the
 * combo and second-copy readers use a transaction of their own and return plain data. The two
 * Monta functions run no SQL and only lay out values already gathered.
 */
#include "backoffice/sales/vendas_caixa.h"

#include "backoffice/sales/nomes.h"

#include <common/register_forms.h>
#include <common/table_register.h>
#include <platform/db/lookup.h>
#include <platform/sys/format.h>
#include <platform/util/text.h>

#include <cmath>

namespace backoffice::sales {

using platform::sys::FormatDateTime;

namespace {

// Throws rather than returning a flag, so a method that calls it first cannot go on to read data
// without the right.
void ExigeConsulta() {
    if (!common::Acesso(kAcessoVendasCaixa, "C")) throw SemPermissaoVendasCaixa();
}

// Pads on the left and never cuts: 7 in width 3 gives "007", while 1234 in width 3 stays "1234"
// and takes one column more.
std::string Zeros(long long n, std::size_t largura) {
    std::string s = std::to_string(n);
    return s.size() >= largura ? s : std::string(largura - s.size(), '0') + s;
}

// Trims before measuring, so blanks around the code do not count towards the width. An empty text
// comes out as zeros only.
std::string ZerosTexto(std::string s, std::size_t largura) {
    s = Trim(s);
    return s.size() >= largura ? s : std::string(largura - s.size(), '0') + s;
}

// The WHERE of a statement: fixed clause texts, values bound.
struct Condicoes {
    // Stays empty until the first clause, so a statement without conditions can still have it
    // appended.
    std::string sql;
    pdb::Binds binds;
    // The first clause gets WHERE and later ones AND, each with a leading blank so the text can
    // follow the FROM part directly. Clauses are joined as they stand, so one containing OR must
    // bring its own parentheses.
    Condicoes& E(const std::string& clausula) {
        sql += (sql.empty() ? " WHERE " : " AND ") + clausula;
        return *this;
    }
    // `nome` is the parameter's name without the colon and must match the one written in the
    // clause. Aplica looks it up by that name.
    Condicoes& E(const std::string& clausula, const std::string& nome, pdb::Value v) {
        E(clausula);
        binds.emplace_back(nome, std::move(v));
        return *this;
    }
};

// A TDateTime counts days in its whole part and the time in its fraction: 45000.75 splits into day
// 45000 and 0.75, which is 18:00.
double Dia(TDateTime d) { return std::floor(d); }
double Hora(TDateTime t) { return t - std::floor(t); }

// The period on the sale: the timestamps with "Usar Hora", else the dates.
void Periodo(Condicoes& c, const FiltroVendasCaixa& f) {
    // Each limit joins the day of one field with the time of another, whose own day is dropped.
    // The result is one continuous range, not a daily window: from the 1st at 08:00 to the 3rd at
    // 18:00 also takes in the nights between.
    if (f.usaHora) {
        c.E("V.DATA_HORA_VEN BETWEEN :DATAINI AND :DATAFIN");
        c.binds.emplace_back("DATAINI", pdb::Value::DateTime(Dia(f.dataIni) + Hora(f.horaIni)));
        c.binds.emplace_back("DATAFIN", pdb::Value::DateTime(Dia(f.dataFin) + Hora(f.horaFin)));
    } else {
        // Any time left in the filter's dates is cut off, so both limits are plain days and the
        // last day is included.
        c.E("V.DATA_VEN BETWEEN :DATAINI AND :DATAFIN");
        c.binds.emplace_back("DATAINI", pdb::Value::Date(Dia(f.dataIni)));
        c.binds.emplace_back("DATAFIN", pdb::Value::Date(Dia(f.dataFin)));
    }
}

// Dates only (receivables and cheques never take the times).
void PeriodoDatas(Condicoes& c, const std::string& coluna, const FiltroVendasCaixa& f) {
    // `coluna` goes into the SQL as text, so pass only fixed column names. The parameter names are
    // the same as in Periodo, so a statement takes one of the two, never both.
    c.E(coluna + " BETWEEN :DATAINI AND :DATAFIN");
    c.binds.emplace_back("DATAINI", pdb::Value::Date(Dia(f.dataIni)));
    c.binds.emplace_back("DATAFIN", pdb::Value::Date(Dia(f.dataFin)));
}

// Period, valid or cancelled, station, company of the sale, operator.
Condicoes DaVenda(const FiltroVendasCaixa& f, int cancelada, bool empresaDaVenda = true) {
    Condicoes c;
    Periodo(c, f);
    c.E("V.CANCELADA_VEN = :CANCELADA", "CANCELADA", cancelada);
    if (f.caixa) c.E("V.COD_CAI = :CAIXA", "CAIXA", f.caixa);
    if (empresaDaVenda) c.E("V.COD_EMP = :EMP", "EMP", f.codEmp);
    if (f.operador) c.E("V.COD_USU = :OPERADOR", "OPERADOR", f.operador);
    return c;
}

// The text is set before the values because the parameters belong to the new statement. The query
// is left closed, and the caller opens it.
void Aplica(pdb::Query& q, const std::string& sql, const pdb::Binds& binds) {
    q.Close();
    q.SetSQL(sql);
    for (const auto& [n, v] : binds) q.ParamByName(n).SetValue(v);
}

// When the query yields no value the sum is zero, so callers can add the result without testing
// it.
Currency Soma(pdb::Database& db, const std::string& sql, const pdb::Binds& binds) {
    const auto v = pdb::QueryValue(db, sql, binds);
    return v ? v->AsCurrency() : Currency();
}

// These columns use the aliases V, C and U, so a statement that selects them also needs
// kJuntaClienteUsuario. Its LEFT JOINs keep sales that have no matching customer or user.
constexpr const char* kCamposVenda =
    "V.COD_VEN, V.DATA_VEN, V.COD_CAI, V.COD_EMP, V.TOTAL_VEN, V.DESCONTO_VEN, "
    "CAST(V.DATA_HORA_VEN AS TIME) AS HORA, C.NOME_CLI, U.NOME_USU";
constexpr const char* kJuntaClienteUsuario =
    " LEFT JOIN CLIENTE C ON C.COD_CLI = V.COD_CLI LEFT JOIN USUARIO U ON U.COD_USU = V.COD_USU";

}  // namespace

SemPermissaoVendasCaixa::SemPermissaoVendasCaixa() : std::runtime_error(common::kSemPermissao) {}

// Forms of type "TR" are subtracted, the others added: 100.00 and 50.00 with a "TR" of 30.00 give
// 120.00. The type is trimmed first so that padding does not defeat the comparison.
Currency TotalDasVendas(const std::vector<FormaVendasCaixa>& formas) {
    Currency t;
    for (const auto& f : formas) {
        if (Trim(f.tipo) == "TR") t -= f.total;
        else t += f.total;
    }
    return t;
}

// 2 x 10.00 with a discount of 1.50 gives 18.50. The SQL for cancelled items in Totais and
// AbrePagina uses the same formula, so change them together.
Currency LiquidoDoItem(const ItemSegundaVia& i) { return i.quant * i.valor - i.desconto; }

// Prints the figures as given and recalculates nothing, so `total` must already hold sales plus
// receipts.
common::TMatriz MontaResumoVendasCaixa(const ResumoVendasCaixa& r) {
    common::TMatriz m(55, 20);
    const std::string igual(56, '='), traco(56, '-');
    m.Imp(1, 1, igual);
    m.Imp(2, 1, "Período: " + FormatDateTime("dd/mm/yyyy", r.dataIni) + " a " + FormatDateTime("dd/mm/yyyy", r.dataFin));
    m.Imp(3, 1, r.caixa);
    m.Imp(4, 1, igual);
    const char* mascara = "#,##0.00";
    m.Imp(12, 1, "Total Vendas:");
    m.ImpVal(12, 40, mascara, r.totalVendas.ToDouble());
    m.Imp(13, 1, "Recebimento:");
    m.ImpVal(13, 40, mascara, r.recebimento.ToDouble());
    m.Imp(15, 1, "Total Geral:");
    m.ImpVal(15, 40, mascara, r.total.ToDouble());
    m.Imp(17, 1, "Total do caixa:");
    m.ImpVal(17, 40, mascara, r.total.ToDouble());
    m.Imp(18, 1, traco);
    // The blank makes row 26 the last one written, eight rows below the closing rule.
    m.Imp(26, 1, " ");
    return m;
}

common::TMatriz MontaSegundaVia(const SegundaVia& s) {
    common::TMatriz m(55, 20);
    const char* mascara = "#,##0.00";
    const std::string traco(53, '-');
    m.ImpC(1, 28, Trim(s.razao));
    m.ImpC(2, 28, s.endereco + ", " + s.bairro);
    m.ImpC(3, 28, s.cidade + "-" + s.estado + " CEP:" + s.cep);
    m.Imp(4, 1, "CNPJ: " + s.cnpj);
    m.Imp(5, 1, "IE: " + s.ie);
    m.Imp(6, 1, traco);
    // In this format "nn" is the minutes, since "mm" is the month.
    m.Imp(7, 1, FormatDateTime("dd/mm/yyyy", s.data) + "  " + FormatDateTime("hh:nn:ss", s.dataHora) + "  CCF:" +
                    Zeros(s.ccf, 6) + "  COO:" + Zeros(s.coo, 6) + "  ECF:" + Zeros(s.caixa, 3));
    m.ImpC(9, 28, "2ª VIA - CUPOM FISCAL");
    m.Imp(10, 1, traco);
    // The header keeps its own line (a separator written over it would hide it).
    m.Imp(11, 1, "Item Codigo         Desc.   Quant.    Unit.     Total");
    // `l` is the next free row. An item takes two rows, plus one for a discount and one for a
    // cancellation: a discounted first item fills rows 12 to 14 and the next begins at 15.
    int l = 12;
    Currency subtotal;
    for (const auto& i : s.itens) {
        m.Imp(l, 1, Zeros(i.ordem, 3));
        m.Imp(l, 6, ZerosTexto(i.barras, 14));
        // Cut to 30 characters, so a name starting at column 21 ends at column 50 at the latest.
        m.Imp(l, 21, Trim(i.nome).substr(0, 30));
        m.ImpVal(l + 1, 27, mascara, i.quant.ToDouble());
        m.ImpVal(l + 1, 36, mascara, i.valor.ToDouble());
        m.ImpVal(l + 1, 46, mascara, (i.quant * i.valor).ToDouble());
        l += 2;
        if (i.desconto > Currency()) {
            m.Imp(l, 21, "Desconto");
            m.ImpVal(l, 46, mascara, -i.desconto.ToDouble());
            ++l;
        }
        // A cancelled item stays on the receipt with its net value beside the notice, but is left
        // out of the subtotal and so of the total.
        if (i.cancelado) {
            m.Imp(l, 16, "Cancelado Item " + std::to_string(i.ordem));
            m.ImpVal(l, 46, mascara, LiquidoDoItem(i).ToDouble());
            ++l;
        } else {
            subtotal += LiquidoDoItem(i);
        }
    }
    m.Imp(l, 1, traco);
    // The sale's own discount comes off after those of the items: a subtotal of 100.00 less 5.00
    // gives 95.00. `l` then skips the rule and three rows, or the rule and one row when there is
    // no discount.
    if (s.desconto > Currency()) {
        m.Imp(l + 1, 1, "                              SUBTOTAL   ");
        m.ImpVal(l + 1, 46, mascara, subtotal.ToDouble());
        m.Imp(l + 2, 1, "                              DESCONTO   ");
        m.ImpVal(l + 2, 46, mascara, s.desconto.ToDouble());
        m.Imp(l + 3, 1, "                              TOTAL      ");
        m.ImpVal(l + 3, 46, mascara, (subtotal - s.desconto).ToDouble());
        l += 4;
    } else {
        m.Imp(l + 1, 1, "                              TOTAL      ");
        m.ImpVal(l + 1, 46, mascara, subtotal.ToDouble());
        l += 2;
    }
    for (const auto& p : s.pagamentos) {
        // Payments of zero or less are skipped without using up a row.
        if (!(p.valor > Currency())) continue;
        m.Imp(l, 31, p.descricao);
        m.ImpVal(l, 46, mascara, p.valor.ToDouble());
        ++l;
    }
    // `l` is now the row after the last payment, so the company's LINHAS_FINAL sets how far below
    // it the last written row lies.
    m.Imp(l + s.linhasFinal, 1, " ");
    return m;
}

namespace {
// "TODOS" (0), then one item per row of `sql` (code, text): the code padded to two digits, "-", the text.
std::vector<ItemVendasCaixa> ItensDoCombo(pdb::Database& db, const char* sql) {
    // `sql` must return the code first and the text second. Code 7 with text "LOJA" shows as
    // "07-LOJA", and a code of three digits is shown whole.
    ExigeConsulta();
    std::vector<ItemVendasCaixa> out{{0, "TODOS"}};
    pdb::Transaction tr(db);
    pdb::TransactionScope scope(tr);
    pdb::Query q(db, tr);
    q.SetSQL(sql);
    for (q.Open(); !q.Eof(); q.Next())
        out.push_back({q.Fields(0).AsInteger(), Zeros(q.Fields(0).AsInteger(), 2) + "-" + q.Fields(1).AsString()});
    q.Close();
    scope.Commit();
    return out;
}
}  // namespace

std::vector<ItemVendasCaixa> VendasCaixaService::Caixas() {
    return ItensDoCombo(db_, "SELECT COD_CAI, DESC_CAI FROM CAIXA ORDER BY COD_CAI");
}

std::vector<ItemVendasCaixa> VendasCaixaService::Operadores() {
    return ItensDoCombo(db_, "SELECT COD_USU, NOME_USU FROM USUARIO WHERE OPERADOR_CAIXA = 'S' ORDER BY NOME_USU");
}

// Gives one row per payment form over the valid sales. COD_FORMA of a row is the value AbrePagina
// expects as `forma` for the sales page.
void VendasCaixaService::AbreFormas(pdb::Query& q, const FiltroVendasCaixa& f) {
    ExigeConsulta();
    const Condicoes c = DaVenda(f, 0);
    Aplica(q,
           "SELECT P.COD_FORMA, F.DESCRICAO, F.TIPO, SUM(P.VALOR) AS TOTAL FROM VENDAS_FORMAS_PAGAMENTO P "
           "JOIN VENDAS V ON P.COD_VENDA = V.COD_VEN JOIN FORMAS_PAGAMENTO F ON P.COD_FORMA = F.CODIGO" +
               c.sql + " GROUP BY P.COD_FORMA, F.DESCRICAO, F.TIPO ORDER BY F.DESCRICAO",
           c.binds);
    q.Open();
}

// `formas` must have been read with the same filter: the sales total is summed from it, while the
// other figures are queried here.
TotaisVendasCaixa VendasCaixaService::Totais(const FiltroVendasCaixa& f, const std::vector<FormaVendasCaixa>& formas) {
    ExigeConsulta();
    TotaisVendasCaixa t;
    t.totalVendas = TotalDasVendas(formas);
    const Condicoes validas = DaVenda(f, 0);
    // A failure in either discount sum is replaced by a message naming that sum. Errors in the
    // later sums pass through unchanged.
    try {
        t.descontoVendas = Soma(db_, "SELECT SUM(V.DESCONTO_VEN) FROM VENDAS V" + validas.sql, validas.binds);
    } catch (const std::exception&) {
        throw std::runtime_error("Erro ao buscar o total do desconto");
    }
    try {
        t.descontoItens = Soma(db_, "SELECT SUM(I.DESCONTO) FROM ITENS_VENDA I JOIN VENDAS V ON V.COD_VEN = I.COD_VEN" +
                                        validas.sql,
                               validas.binds);
    } catch (const std::exception&) {
        throw std::runtime_error("Erro ao buscar o total do desconto dos itens");
    }
    // Receipts go by payment date, station and company. The chosen operator and the times do not
    // narrow them.
    Condicoes r;
    PeriodoDatas(r, "R.DTPAGTO_CTR", f);
    if (f.caixa) r.E("R.COD_CAI = :CAIXA", "CAIXA", f.caixa);
    r.E("R.COD_EMP = :EMP", "EMP", f.codEmp);
    t.recebimento = Soma(db_, "SELECT SUM(R.VLRPAGO_CTR) AS VALORPAGO FROM CONTAS_RECEBER R" + r.sql, r.binds);
    // Sales of 1,200.00 and receipts of 300.00 give 1,500.00. Discounts and cancellations are
    // reported beside this total and not deducted here.
    t.total = t.totalVendas + t.recebimento;
    const Condicoes canceladas = DaVenda(f, 1);
    t.vendasCanceladas = Soma(db_, "SELECT SUM(V.TOTAL_VEN) FROM VENDAS V" + canceladas.sql, canceladas.binds);
    // Only items cancelled inside valid sales count, so a cancelled sale is not added here as well
    // as in `vendasCanceladas`. The company is tested on the item instead of the sale.
    Condicoes itens = DaVenda(f, 0, false);
    itens.E("I.CANCELADO = 1").E("I.COD_EMP = :EMP", "EMP", f.codEmp);
    t.itensCancelados = Soma(db_,
                             "SELECT SUM(I.QUANT * I.VALOR - COALESCE(I.DESCONTO, 0)) FROM ITENS_VENDA I "
                             "JOIN VENDAS V ON V.COD_VEN = I.COD_VEN" +
                                 itens.sql,
                             itens.binds);
    return t;
}

void VendasCaixaService::AbrePagina(pdb::Query& q, PaginaVendasCaixa p, const FiltroVendasCaixa& f,
                                    std::optional<int> forma) {
    ExigeConsulta();
    std::string sql;
    Condicoes c;
    switch (p) {
    case PaginaVendasCaixa::Vendas:
        c = DaVenda(f, 0);
        if (forma) c.E("P.COD_FORMA = :FORMA", "FORMA", *forma);
        else c.E("1 = 0");
        // A sale paid in two forms has a row under each, with P.VALOR holding that form's share.
        // When a station is given, the inner join to CAIXA also drops sales whose station is not
        // registered under the sale's company.
        sql = std::string("SELECT P.VALOR, F.DESCRICAO, ") + kCamposVenda +
              ", V.R04_CCF, V.CUPOM_FISCAL_VEN FROM VENDAS V JOIN VENDAS_FORMAS_PAGAMENTO P ON P.COD_VENDA = V.COD_VEN "
              "JOIN FORMAS_PAGAMENTO F ON F.CODIGO = P.COD_FORMA" +
              kJuntaClienteUsuario +
              (f.caixa ? " JOIN CAIXA X ON X.COD_CAI = V.COD_CAI AND X.COD_EMP = V.COD_EMP" : "") + c.sql +
              " ORDER BY V.DATA_VEN, V.COD_VEN";
        break;
    case PaginaVendasCaixa::Recebimento:
        // Same conditions as the receipts sum in Totais. Keep the two alike, or the list will no
        // longer add up to the figure shown.
        PeriodoDatas(c, "R.DTPAGTO_CTR", f);
        if (f.caixa) c.E("R.COD_CAI = :CAIXA", "CAIXA", f.caixa);
        c.E("R.COD_EMP = :EMP", "EMP", f.codEmp);
        sql = "SELECT R.*, C.NOME_CLI FROM CONTAS_RECEBER R LEFT JOIN CLIENTE C ON C.COD_CLI = R.COD_CLI" + c.sql;
        break;
    case PaginaVendasCaixa::ComDesconto:
        c = DaVenda(f, 0);
        // Besides choosing the rows, this keeps the percentage's divisor above zero as long as the
        // total is not negative. A total of 90.00 with a discount of 10.00 gives a gross of 100.00
        // and 10 percent.
        c.E("V.DESCONTO_VEN > 0");
        sql = std::string("SELECT V.DESCONTO_VEN + V.TOTAL_VEN AS VL_BRUTO, "
                          "V.DESCONTO_VEN * 100 / (V.TOTAL_VEN + V.DESCONTO_VEN) AS DESC_PERC, ") +
              kCamposVenda + " FROM VENDAS V" + kJuntaClienteUsuario + c.sql + " ORDER BY V.DATA_VEN, V.COD_VEN";
        break;
    case PaginaVendasCaixa::Canceladas:
        c = DaVenda(f, 1);
        sql = std::string("SELECT ") + kCamposVenda + ", V.CUPOM_FISCAL_VEN FROM VENDAS V" + kJuntaClienteUsuario +
              c.sql + " ORDER BY V.DATA_VEN, V.COD_VEN";
        break;
    case PaginaVendasCaixa::ItensCancelados:
        c = DaVenda(f, 0, false);
        // Same conditions and TOTAL formula as `itensCancelados` in Totais, so the rows add up to
        // that sum.
        c.E("I.CANCELADO = 1").E("I.COD_EMP = :EMP", "EMP", f.codEmp);
        sql = "SELECT I.*, P.NOME_PRO, V.COD_CAI, V.DATA_HORA_VEN, V.DATA_VEN, U.NOME_USU, "
              "I.QUANT * I.VALOR - COALESCE(I.DESCONTO, 0) AS TOTAL FROM ITENS_VENDA I "
              "JOIN VENDAS V ON V.COD_VEN = I.COD_VEN LEFT JOIN PRODUTO P ON P.COD_PRO = I.COD_PRO "
              "LEFT JOIN USUARIO U ON U.COD_USU = V.COD_USU" +
              c.sql + " ORDER BY V.DATA_VEN, V.COD_VEN";
        break;
    case PaginaVendasCaixa::Cheques:
        PeriodoDatas(c, "CH.EMISSAO_CHE", f);
        if (f.caixa) c.E("CH.COD_CAIXA = :CAIXA", "CAIXA", f.caixa);
        if (f.operador) c.E("CH.COD_USUARIO = :OPERADOR", "OPERADOR", f.operador);
        // CLIENTE is joined twice, once for the customer and once for the issuer, so the second
        // name needs the alias EMITENTE. The LEFT JOINs keep cheques for which either is absent.
        sql = "SELECT CH.COD_CHE, CH.AGENCIA_CHE, CH.CONTA_CHE, CH.NUMERO_CHE, CH.EMISSAO_CHE, CH.VENCTO_CHE, "
              "CH.VALOR_CHE, CH.OBS_CHE, CH.COD_VENDA, CH.COD_CAIXA, C.NOME_CLI, E.NOME_CLI AS EMITENTE, B.NOME_BAN, "
              "U.NOME_USU FROM CHEQUE CH LEFT JOIN CLIENTE C ON C.COD_CLI = CH.COD_CLI "
              "LEFT JOIN CLIENTE E ON E.COD_CLI = CH.COD_EMITENTE LEFT JOIN BANCO B ON B.COD_BAN = CH.COD_BANCO "
              "LEFT JOIN USUARIO U ON U.COD_USU = CH.COD_USUARIO" +
              c.sql + " ORDER BY CH.COD_CHE";
        break;
    }
    Aplica(q, sql, c.binds);
    q.Open();
}

// Returns 0 for "no sale": a closed or empty query, a missing column or a null value. Callers must
// test for it before loading a second copy.
int VendasCaixaService::VendaDaLinha(pdb::Query& q, PaginaVendasCaixa p) {
    if (!q.Active() || q.RecordCount() == 0) return 0;
    // Receivables and cheques refer to the sale as COD_VENDA, the other pages as COD_VEN. `p` must
    // be the page `q` was opened with, or the column is not found.
    const char* campo = p == PaginaVendasCaixa::Recebimento || p == PaginaVendasCaixa::Cheques ? "COD_VENDA" : "COD_VEN";
    auto* f = q.FindField(campo);
    return f && !f->IsNull() ? f->AsInteger() : 0;
}

// Returns nothing when the sale does not exist in the given company. All parts are read in one
// transaction.
std::optional<SegundaVia> VendasCaixaService::LeSegundaVia(int codVen, int codEmp) {
    ExigeConsulta();
    pdb::Transaction tr(db_);
    pdb::TransactionScope scope(tr);
    const auto v = pdb::QueryRow(tr,
                                 "SELECT DATA_VEN, DATA_HORA_VEN, R04_CCF, CUPOM_FISCAL_VEN, COD_CAI, DESCONTO_VEN "
                                 "FROM VENDAS WHERE COD_VEN = :VEN AND COD_EMP = :EMP",
                                 {{"VEN", codVen}, {"EMP", codEmp}});
    if (!v) return std::nullopt;
    SegundaVia s;
    s.data = (*v)["DATA_VEN"].AsDateTime();
    s.dataHora = (*v)["DATA_HORA_VEN"].AsDateTime();
    s.ccf = (*v)["R04_CCF"].AsInteger();
    s.coo = (*v)["CUPOM_FISCAL_VEN"].AsInteger();
    s.caixa = (*v)["COD_CAI"].AsInteger();
    s.desconto = (*v)["DESCONTO_VEN"].AsCurrency();
    // Without a company row the heading fields stay empty and the copy is still returned.
    if (const auto e = pdb::QueryRow(tr,
                                     "SELECT RAZAO_EMP, END_EMP, BAI_EMP, CID_EMP, EST_EMP, CEP_EMP, CNPJ_EMP, INSC_EMP "
                                     "FROM EMPRESA WHERE COD_EMP = :EMP",
                                     {{"EMP", codEmp}})) {
        s.razao = (*e)["RAZAO_EMP"].AsString();
        s.endereco = (*e)["END_EMP"].AsString();
        s.bairro = (*e)["BAI_EMP"].AsString();
        s.cidade = (*e)["CID_EMP"].AsString();
        s.estado = (*e)["EST_EMP"].AsString();
        s.cep = (*e)["CEP_EMP"].AsString();
        s.cnpj = (*e)["CNPJ_EMP"].AsString();
        s.ie = (*e)["INSC_EMP"].AsString();
    }
    s.linhasFinal = static_cast<int>(
        pdb::QueryInt(tr, "SELECT LINHAS_FINAL FROM PARAMETROS WHERE COD_EMP = :EMP", {{"EMP", codEmp}}));
    pdb::Query q(db_, tr);
    // The LEFT JOIN keeps items whose product is no longer found, so they still count in the
    // receipt's subtotal. The loop below reads by position, so the column order here must match
    // it.
    q.SetSQL("SELECT I.ORDEM, P.CODIGO_BARRA_PRO, P.NOME_PRO, I.QUANT, I.VALOR, I.DESCONTO, I.CANCELADO "
             "FROM ITENS_VENDA I LEFT JOIN PRODUTO P ON P.COD_PRO = I.COD_PRO WHERE I.COD_VEN = :VEN ORDER BY I.ORDEM");
    q.ParamByName("VEN").SetAsInteger(codVen);
    for (q.Open(); !q.Eof(); q.Next())
        s.itens.push_back({q.Fields(0).AsInteger(), q.Fields(1).AsString(), q.Fields(2).AsString(),
                           q.Fields(3).AsCurrency(), q.Fields(4).AsCurrency(), q.Fields(5).AsCurrency(),
                           q.Fields(6).AsInteger() == 1});
    q.Close();
    // The same query object is reused, which is why it is closed before it gets the new text.
    q.SetSQL("SELECT F.DESCRICAO, P.VALOR FROM VENDAS_FORMAS_PAGAMENTO P JOIN FORMAS_PAGAMENTO F ON F.CODIGO = "
             "P.COD_FORMA WHERE P.COD_VENDA = :VEN ORDER BY F.DESCRICAO");
    q.ParamByName("VEN").SetAsInteger(codVen);
    for (q.Open(); !q.Eof(); q.Next()) s.pagamentos.push_back({q.Fields(0).AsString(), q.Fields(1).AsCurrency()});
    q.Close();
    scope.Commit();
    return s;
}

}  // namespace backoffice::sales
