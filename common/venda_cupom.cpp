/*
 * Reads a sale from the database and lays it out as a 55-column text page. LeSegundaVia gathers
 * the company, the sale, its items and its payments in one transaction into a plain structure;
 * MatrizSegundaVia turns that structure into the page without touching the database, so the two
 * can be used and checked apart. AbreItensDaVenda stands alone and leaves a query open on the
 * items for a view. Empty columns become blank text or zero on the way in, through the small
 * helpers at the top.
 */
#include "common/venda_cupom.h"

#include <platform/db/lookup.h>
#include <platform/db/transaction.h>
#include <platform/sys/error.h>
#include <platform/sys/format.h>
#include <platform/util/text.h>

#include <algorithm>

namespace common {

namespace db = platform::db;
namespace sys = platform::sys;
using platform::sys::Currency;
using platform::util::Trim;

namespace {

std::string Texto(const db::Value& v) { return v.IsNull() ? std::string() : Trim(v.AsString()); }
Currency Valor(const db::Value& v) { return v.IsNull() ? Currency() : v.AsCurrency(); }
int Inteiro(const db::Value& v) { return v.IsNull() ? 0 : v.AsInteger(); }
// Pads with zeros on the left: Zeros(7, 3) gives "007".
std::string Zeros(long long n, std::size_t largura) { return platform::util::PadLeft(std::to_string(n), largura, '0'); }

}  // namespace

void AbreItensDaVenda(db::Query& q, int codVen) {
    // The same query can be used for sale after sale, so any earlier result is closed before the
    // SQL changes.
    q.Close();
    q.SetSQL("SELECT I.*, P.NOME_PRO, P.CODIGO_BARRA_PRO, "
             "CAST(I.QUANT * I.VALOR - COALESCE(I.DESCONTO, 0) AS NUMERIC(18,4)) AS TOTAL FROM ITENS_VENDA I "
             "INNER JOIN PRODUTO P ON P.COD_PRO = I.COD_PRO WHERE I.COD_VEN = :V ORDER BY I.ORDEM");
    q.ParamByName("V").SetAsInteger(codVen);
    q.Open();
}

SegundaViaVenda LeSegundaVia(db::Database& base, int codEmp, int codVen) {
    db::Transaction tr(base);
    db::TransactionScope escopo(tr);
    SegundaViaVenda s;
    // The LEFT JOIN keeps a company that has no PARAMETROS row; its LINHAS_FINAL is then null and
    // counts as 0.
    const auto e = db::QueryRow(tr,
                                "SELECT E.RAZAO_EMP, E.END_EMP, E.BAI_EMP, E.CID_EMP, E.EST_EMP, E.CEP_EMP, E.CNPJ_EMP, "
                                "E.INSC_EMP, P.LINHAS_FINAL FROM EMPRESA E LEFT JOIN PARAMETROS P ON P.COD_EMP = E.COD_EMP "
                                "WHERE E.COD_EMP = :E",
                                {{"E", codEmp}});
    if (!e) throw sys::Exception("Erro ao buscar dados da empresa");
    s.razao = Texto((*e)["RAZAO_EMP"]);
    s.endereco = Texto((*e)["END_EMP"]);
    s.bairro = Texto((*e)["BAI_EMP"]);
    s.cidade = Texto((*e)["CID_EMP"]);
    s.estado = Texto((*e)["EST_EMP"]);
    s.cep = Texto((*e)["CEP_EMP"]);
    s.cnpj = Texto((*e)["CNPJ_EMP"]);
    s.ie = Texto((*e)["INSC_EMP"]);
    // A negative setting becomes 0, so the last line of the page cannot land on top of the
    // payments.
    s.linhasFinal = std::max(0, Inteiro((*e)["LINHAS_FINAL"]));
    const auto v = db::QueryRow(tr,
                                "SELECT DATA_VEN, DATA_HORA_VEN, R04_CCF, CUPOM_FISCAL_VEN, COD_CAI, DESCONTO_VEN FROM "
                                "VENDAS WHERE COD_VEN = :V",
                                {{"V", codVen}});
    if (!v) throw sys::Exception("Venda não encontrada");
    s.data = (*v)["DATA_VEN"].IsNull() ? 0 : (*v)["DATA_VEN"].AsDateTime();
    // Without a DATA_HORA_VEN the sale's date stands in, so s.data has to be filled first.
    s.dataHora = (*v)["DATA_HORA_VEN"].IsNull() ? s.data : (*v)["DATA_HORA_VEN"].AsDateTime();
    s.ccf = Inteiro((*v)["R04_CCF"]);
    s.coo = Inteiro((*v)["CUPOM_FISCAL_VEN"]);
    s.caixa = Inteiro((*v)["COD_CAI"]);
    s.desconto = Valor((*v)["DESCONTO_VEN"]);
    db::Query q(base, tr);
    q.SetSQL("SELECT I.ORDEM, I.QUANT, I.VALOR, I.DESCONTO, I.CANCELADO, P.NOME_PRO, P.CODIGO_BARRA_PRO FROM ITENS_VENDA I "
             "INNER JOIN PRODUTO P ON P.COD_PRO = I.COD_PRO WHERE I.COD_VEN = :V ORDER BY I.ORDEM");
    q.ParamByName("V").SetAsInteger(codVen);
    q.Open();
    for (; !q.Eof(); q.Next())
        s.itens.push_back({q.FieldByName("ORDEM").AsInteger(), Texto(q.FieldByName("CODIGO_BARRA_PRO").GetValue()),
                           Texto(q.FieldByName("NOME_PRO").GetValue()), Valor(q.FieldByName("QUANT").GetValue()),
                           Valor(q.FieldByName("VALOR").GetValue()), Valor(q.FieldByName("DESCONTO").GetValue()),
                           Inteiro(q.FieldByName("CANCELADO").GetValue()) == 1});
    q.Close();
    q.SetSQL("SELECT F.DESCRICAO, P.VALOR FROM VENDAS_FORMAS_PAGAMENTO P INNER JOIN FORMAS_PAGAMENTO F ON F.CODIGO = "
             "P.COD_FORMA WHERE P.COD_VENDA = :V ORDER BY F.DESCRICAO");
    q.ParamByName("V").SetAsInteger(codVen);
    q.Open();
    for (; !q.Eof(); q.Next())
        s.pagamentos.emplace_back(Texto(q.FieldByName("DESCRICAO").GetValue()), Valor(q.FieldByName("VALOR").GetValue()));
    q.Close();
    // Reached only when all was read; both exceptions above leave before the commit.
    escopo.Commit();
    return s;
}

TMatriz MatrizSegundaVia(const SegundaViaVenda& s) {
    TMatriz m(55, 20);
    const std::string traco(53, '-');
    // Amounts stay Currency through all the sums and become double only here, for printing.
    auto valor = [&m](int linha, int coluna, Currency c) { m.ImpVal(linha, coluna, "#,##0.00", c.ToDouble()); };
    m.ImpC(1, 28, s.razao);
    m.ImpC(2, 28, s.endereco + ", " + s.bairro);
    m.ImpC(3, 28, s.cidade + "-" + s.estado + " CEP:" + s.cep);
    m.Imp(4, 1, "CNPJ: " + s.cnpj);
    m.Imp(5, 1, "IE: " + s.ie);
    m.Imp(6, 1, traco);
    // The date comes from data and the time from dataHora. In these formats mm is the month and nn
    // the minutes.
    m.Imp(7, 1,
          sys::FormatDateTime("dd/mm/yyyy", s.data) + "  " + sys::FormatDateTime("hh:nn:ss", s.dataHora) + "  CCF:" +
              Zeros(s.ccf, 6) + "  COO:" + Zeros(s.coo, 6) + "  ECF:" + Zeros(s.caixa, 3));
    m.ImpC(9, 28, "2ª VIA - CUPOM FISCAL");
    m.Imp(10, 1, traco);
    m.Imp(11, 1, "Item Codigo         Desc.   Quant.    Unit.     Total");
    // The separator under the column header on a line of its own.
    m.Imp(12, 1, traco);
    // l is the next free line from here on. An item takes two lines, plus one if cancelled and one
    // if discounted: a first item with a discount fills 13 and 14, puts the discount on 15 and
    // leaves l at 16.
    int l = 13;
    Currency subtotal;
    for (const auto& i : s.itens) {
        // 2 x 10.00 with a discount of 1.50 gives 18.50, the value printed as the item's total.
        const Currency liquido = i.quant * i.valor - i.desconto;
        m.Imp(l, 1, Zeros(i.ordem, 3));
        m.Imp(l, 6, platform::util::PadLeft(i.barras, 14, '0'));
        // Transliterated before the cut, so the 30 characters are counted on the text that is
        // printed: columns 21 to 50.
        m.Imp(l, 21, platform::util::Copy(TMatriz::Translitera(i.nome), 1, 30));
        valor(l + 1, 27, i.quant);
        valor(l + 1, 36, i.valor);
        valor(l + 1, 46, liquido);
        l += 2;
        if (i.cancelado) {
            m.Imp(l, 16, "Cancelado Item " + std::to_string(i.ordem));
            valor(l, 46, liquido);
            ++l;
        }
        if (i.desconto > Currency()) {
            m.Imp(l, 19, "Desconto");
            valor(l, 46, i.desconto);
            ++l;
        }
        // A cancelled item is still printed with its value but adds nothing to the subtotal.
        if (!i.cancelado) subtotal += liquido;
    }
    m.Imp(l, 1, traco);
    // Without a sale discount one TOTAL line is enough. With one, a subtotal of 50.00 and a
    // discount of 5.00 print SUBTOTAL 50.00, DESCONTO 5.00 and TOTAL 45.00.
    if (s.desconto <= Currency()) {
        m.Imp(l + 1, 1, "                              TOTAL      ");
        valor(l + 1, 46, subtotal);
        l += 2;
    } else {
        m.Imp(l + 1, 1, "                              SUBTOTAL   ");
        valor(l + 1, 46, subtotal);
        m.Imp(l + 2, 1, "                              DESCONTO   ");
        valor(l + 2, 46, s.desconto);
        m.Imp(l + 3, 1, "                              TOTAL      ");
        valor(l + 3, 46, subtotal - s.desconto);
        l += 4;
    }
    for (const auto& [descricao, v] : s.pagamentos) {
        // Skipped before l moves, so a zero payment leaves no blank line.
        if (v <= Currency()) continue;
        m.Imp(l, 31, descricao);
        valor(l, 46, v);
        ++l;
    }
    // The paper fed LINHAS_FINAL lines past the copy.
    m.Imp(l + s.linhasFinal, 1, " ");
    return m;
}

}  // namespace common
