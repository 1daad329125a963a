/*
 * Builds the SQL of the sales report and of the picking lists, works out totals and captions from
 * rows already read, and writes a period's sales to two text files. Linhas is the core: it joins
 * sales, invoices and returns into one filtered row set, and MontaRelVendas wraps that set four
 * times, so list, totals, items and payments cover the same documents. The builders only assemble
 * text and parameters, and the form runs them and passes the fetched rows to the total functions.
 * Functions that receive a transaction read inside it and leave the commit to the caller, while
 * the export opens and commits its own.
 */
#include "backoffice/sales/rel_vendas.h"

#include "backoffice/base/empresas_usuario.h"

#include "backoffice/sales/nomes.h"

#include <platform/db/query.h>
#include <platform/sys/format.h>
#include <platform/util/text.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace backoffice::sales {

namespace {

// The table, tab or room a sale was closed from: the highest numeric
// description of the accounts closed with its coupon on its station (each
// company numbers its own station 1).
constexpr const char* kContaDaVenda =
    "COALESCE((SELECT MAX(CAST(TRIM(M.DESCRICAO) AS INTEGER)) FROM CONTA_CLIENTE CC INNER JOIN MESAS_ADICIONAIS M"
    " ON (M.COD = CC.CONTA AND M.COD_EMP = CC.COD_EMP) WHERE CC.COO_VENDA = V.CUPOM_FISCAL_VEN AND CC.COD_CAI ="
    " V.COD_CAI AND CC.COD_EMP = V.COD_EMP AND CC.COO_VENDA <> 0 AND TRIM(M.DESCRICAO) SIMILAR TO '[0-9]+'), 0)";

// A note cancelled in the books or at the authority (its NF-e cancelled).
constexpr const char* kNotaCancelada = "(N.CANCELADA_NF = 'S' OR N.STATUS_CANCELADO = 'S')";

// A back-office sale opened and never closed: no payment recorded, no
// document, no total. It is kept open (the sale entry may take it up again)
// and is no sale of the period yet.
constexpr const char* kVendaAberta =
    "(COALESCE(V.TOTAL_VEN, 0) = 0 AND COALESCE(V.CANCELADA_VEN, 0) = 0 AND COALESCE(V.CUPOM_FISCAL_VEN, 0) = 0"
    " AND V.CHAVE_NFCE IS NULL AND COALESCE(V.COD_NF, 0) = 0 AND NOT EXISTS (SELECT 1 FROM VENDAS_FORMAS_PAGAMENTO"
    " FP WHERE FP.COD_VENDA = V.COD_VEN))";

// One invoice row per note, with the sum of its lines: a note of several
// lines is one document of the period. A cancelled note is listed as
// cancelled and, like a cancelled sale, counts in no total.
std::string RamoNotas(bool devolucao) {
    // The test is used three times below and comes first in each CASE, so cancellation wins over
    // the kind: a cancelled return gets 1 and 'CANCELADA', not 2 and 'DEVOLUCAO'.
    const std::string cancelada = kNotaCancelada;
    // This text is one side of a UNION ALL, so its columns must keep the order and number of the
    // sales branch in Linhas. It stops inside the WHERE: FiltrosNotas must follow with the filters
    // and the GROUP BY that SUM needs.
    std::string s =
        " SELECT N.COD_NF COD_VEN, N.DATA_EMISSAO_NF DATA_VEN, N.COD_EMP, CASE WHEN " + cancelada + " THEN 1 ELSE ";
    s += devolucao ? "2" : "0";
    s += " END CANCELADA_VEN, CAST(SUM(I.VALOR_TOTAL) AS NUMERIC(18,2)) TOTAL_VEN, C.NOME_CLI, CAST(CASE WHEN " +
         cancelada + " THEN T.NOME_TPV || ' - CANCELADA' ELSE T.NOME_TPV";
    s += devolucao ? " || ' - DEVOLUCAO'" : "";
    s += " END AS VARCHAR(70)) NOME_TPV, CAST(N.NUMERO_NOTA_NF AS VARCHAR(20)) NFCE_NUM, CAST(N.SERIE_NOTA AS"
         " VARCHAR(20)) NFCE_SERIE, CAST('NF' AS VARCHAR(3)) TIPO, 0 CONTA, CAST(CASE WHEN " + cancelada +
         " THEN 'CANCELADA' ELSE ";
    s += devolucao ? "'DEVOLUCAO'" : "T.NOME_TPV";
    s += " END AS VARCHAR(70)) FORMA FROM NOTA_FISCAL N INNER JOIN ITENS_NOTA_FISCAL I ON (I.COD_NF = N.COD_NF) INNER"
         " JOIN CLIENTE C ON (C.COD_CLI = N.COD_CLI) INNER JOIN TIPO_VENDA T ON (T.COD_TPV = N.COD_TPV) WHERE"
         " N.DATA_EMISSAO_NF BETWEEN :DATAINI AND :DATAFIM";
    // The kinds of the two branches do not overlap, so no note is listed twice.
    s += devolucao ? " AND N.TIPO_NOTA_FISCAL = 3" : " AND N.TIPO_NOTA_FISCAL IN (0, 1, 4)";
    return s;
}

// Finishes a branch opened by RamoNotas. It adds text only and reuses the parameter names of the
// sales branch, which Linhas binds once for the whole statement.
void FiltrosNotas(reports::ConsultaRelatorio& c, const OpcoesRelVendas& o) {
    if (o.codCli) c.Acrescenta(" AND N.COD_CLI = :CODCLI");
    // An invoice has no seller of its own: the sale it came from has.
    if (o.vendedor)
        c.Acrescenta(" AND EXISTS (SELECT 1 FROM VENDAS VV WHERE VV.COD_VEN = N.COD_VENDA AND VV.COD_VEND = :VENDEDOR)");
    if (o.codTpv) c.Acrescenta(" AND N.COD_TPV = :CODTPV");
    if (o.codEmp) c.Acrescenta(" AND N.COD_EMP = :CODEMP");
    else c.Acrescenta(" AND " + EmpresasDoUsuario("N.COD_EMP"));
    // Each column that RamoNotas reads outside the SUM must stand here, including the two
    // cancellation flags used inside its CASEs. A WHERE condition has to be added before this
    // point.
    c.Acrescenta(" GROUP BY N.COD_NF, N.DATA_EMISSAO_NF, N.COD_EMP, C.NOME_CLI, T.NOME_TPV, N.NUMERO_NOTA_NF, N.SERIE_NOTA,"
                 " N.CANCELADA_NF, N.STATUS_CANCELADO");
}

// Which rows pass: the document kinds become one parenthesised IN list, so
// no branch escapes the period, the company and the other filters.
struct Documentos {
    // pdv and nf choose rows by TIPO, while fiscal and orcamento narrow the sales branch alone.
    // All four false means no restriction.
    bool fiscal = false, orcamento = false, pdv = false, nf = false;
};
// Turns the ticks into row conditions. nfce alone gives fiscal and pdv. nfce with espelho gives
// pdv alone, because the two sale conditions exclude each other and would together return no sale.
// All three ticked gives the same result as none.
Documentos DocumentosDe(const OpcoesRelVendas& o) {
    Documentos d;
    if (o.nfce && o.notaFiscal && o.espelho) return d;
    d.fiscal = o.nfce;
    d.orcamento = o.espelho;
    d.pdv = o.nfce || o.espelho;
    d.nf = o.notaFiscal;
    if (d.fiscal && d.orcamento) d.fiscal = d.orcamento = false;
    return d;
}

// antes must end with an open "FROM (", which the ") R" further down closes, and must name the
// rows R. depois follows the outer conditions, so it can hold a GROUP BY, an ORDER BY or the end
// of an enclosing subquery.
reports::ConsultaRelatorio Linhas(const OpcoesRelVendas& o, const std::string& antes, const std::string& depois) {
    const Documentos d = DocumentosDe(o);
    reports::ConsultaRelatorio c(antes +
        "SELECT V.COD_VEN, V.DATA_VEN, V.COD_EMP, V.CANCELADA_VEN, V.TOTAL_VEN, C.NOME_CLI, CAST(CASE WHEN"
        " COALESCE(V.CANCELADA_VEN, 0) <> 0 THEN T.NOME_TPV || ' - CANCELADA' ELSE T.NOME_TPV END AS VARCHAR(70))"
        " NOME_TPV, CAST(V.NFCE_NUM AS VARCHAR(20)) NFCE_NUM, CAST(V.NFCE_SERIE AS VARCHAR(20)) NFCE_SERIE,"
        " CAST('PDV' AS VARCHAR(3)) TIPO, " + std::string(kContaDaVenda) +
        " CONTA, CAST(CASE WHEN COALESCE(V.CANCELADA_VEN, 0) <> 0 THEN 'CANCELADA' ELSE T.NOME_TPV END AS"
        " VARCHAR(70)) FORMA FROM VENDAS V INNER JOIN CLIENTE C ON (C.COD_CLI = V.COD_CLI) INNER JOIN TIPO_VENDA T"
        " ON (T.COD_TPV = V.COD_TPV) WHERE V.DATA_VEN BETWEEN :DATAINI AND :DATAFIM AND NOT " +
        std::string(kVendaAberta));
    // An option of 0 adds no condition. Till and operator are tested on the sale only;
    // FiltrosNotas repeats customer, seller, sale type and company for the invoices.
    if (o.codCli) c.Acrescenta(" AND V.COD_CLI = :CODCLI");
    if (o.caixa) c.Acrescenta(" AND V.COD_CAI = :CAIXA");
    if (o.codTpv) c.Acrescenta(" AND V.COD_TPV = :CODTPV");
    if (o.codUsu) c.Acrescenta(" AND V.COD_USU = :CODUSU");
    if (o.vendedor) c.Acrescenta(" AND V.COD_VEND = :VENDEDOR");
    if (o.codEmp) c.Acrescenta(" AND V.COD_EMP = :CODEMP");
    else c.Acrescenta(" AND " + EmpresasDoUsuario("V.COD_EMP"));
    if (d.fiscal) c.Acrescenta(" AND V.NFCE_NUM IS NOT NULL AND V.CHAVE_NFCE IS NOT NULL");
    // A number of 0 counts as no number, just like null.
    if (d.orcamento) c.Acrescenta(" AND (V.NFCE_NUM IS NULL OR V.NFCE_NUM = 0) AND V.CHAVE_NFCE IS NULL");
    c.Acrescenta(" UNION ALL" + RamoNotas(false));
    FiltrosNotas(c, o);
    c.Acrescenta(" UNION ALL" + RamoNotas(true));
    FiltrosNotas(c, o);
    // Each branch gives TIPO a fixed value, so this test drops no row; it supplies the WHERE that
    // the conditions after it extend with AND.
    c.Acrescenta(") R WHERE R.TIPO IS NOT NULL");
    // Invoices and returns carry CONTA 0, so choosing an account leaves only point-of-sale rows:
    // with conta 12, just the sales closed from number 12.
    if (o.conta) c.Acrescenta(" AND R.CONTA = :CONTA");
    if (d.pdv && d.nf) c.Acrescenta(" AND (R.TIPO IN ('PDV', 'NF'))");
    else if (d.pdv) c.Acrescenta(" AND (R.TIPO IN ('PDV'))");
    else if (d.nf) c.Acrescenta(" AND (R.TIPO IN ('NF'))");
    c.Acrescenta(depois);
    // The tests below mirror those that added the text above. A new filter needs its condition in
    // both places, or the statement and its parameters no longer match.
    c.Parametro("DATAINI", db::Value::Date(o.inicio)).Parametro("DATAFIM", db::Value::Date(o.fim));
    if (o.codCli) c.Parametro("CODCLI", o.codCli);
    if (o.caixa) c.Parametro("CAIXA", o.caixa);
    if (o.codTpv) c.Parametro("CODTPV", o.codTpv);
    if (o.codUsu) c.Parametro("CODUSU", o.codUsu);
    if (o.vendedor) c.Parametro("VENDEDOR", o.vendedor);
    if (o.codEmp) c.Parametro("CODEMP", o.codEmp);
    else c.Parametro(kParamUsuarioEmpresas, o.usuarioEmpresas);
    if (o.conta) c.Parametro("CONTA", o.conta);
    return c;
}

}  // namespace

// Applies the rule of DocumentosDe to the options themselves; one or two ticks stay as they are.
// DocumentoRelVendas does not apply it, so uncleared options would print three names over an
// unrestricted list.
OpcoesRelVendas DocumentosDoRelVendas(OpcoesRelVendas o) {
    if (o.nfce && o.notaFiscal && o.espelho) o.nfce = o.notaFiscal = o.espelho = false;
    return o;
}

// Each Linhas call embeds the whole row set and binds the filters again, so the four statements
// run independently of each other. Items join the set as L and take CONTA from it. An item's TOTAL
// is quantity times price less its discount: 2 at 10.000 less 1.50 gives 18.50.
RelVendas MontaRelVendas(const OpcoesRelVendas& o) {
    RelVendas r;
    // ORDER BY 2, 1 counts positions, so the first two columns must stay code and date.
    r.vendas = Linhas(o,
                      "SELECT R.COD_VEN, R.DATA_VEN, R.COD_EMP, R.CANCELADA_VEN, R.TOTAL_VEN, R.NOME_CLI, R.NOME_TPV,"
                      " R.NFCE_NUM, R.NFCE_SERIE, R.TIPO, R.CONTA, R.FORMA FROM (",
                      " ORDER BY 2, 1");
    // Cancelled documents and returns form groups of their own here, under the FORMA values that
    // SubtotalRelVendas looks for.
    r.formas = Linhas(o, "SELECT R.FORMA, SUM(R.TOTAL_VEN) VALOR FROM (",
                      " GROUP BY R.FORMA HAVING SUM(R.TOTAL_VEN) > 0 ORDER BY R.FORMA");
    // The rows' own items and payments, keyed by code and kind for the
    // detail bands.
    r.itens = Linhas(o,
                     "SELECT X.COD_VEN, X.TIPO, X.COD_PRO, X.DESCONTO, X.VALOR, X.NOME_PRO, X.UNIDADE, X.QUANT,"
                     " X.CANCELADO, L.CONTA, CAST(X.QUANT * X.VALOR - COALESCE(X.DESCONTO, 0) AS NUMERIC(18,2)) TOTAL"
                     " FROM (SELECT I.COD_VEN, CAST('PDV' AS VARCHAR(3)) TIPO, I.ORDEM, I.COD_PRO, CAST(I.DESCONTO AS"
                     " NUMERIC(18,2)) DESCONTO, CAST(I.VALOR AS NUMERIC(18,3)) VALOR, P.NOME_PRO, CAST(U.DESCRICAO AS"
                     " VARCHAR(10)) UNIDADE, I.QUANT, I.CANCELADO FROM ITENS_VENDA I INNER JOIN PRODUTO P ON"
                     " (P.COD_PRO = I.COD_PRO) LEFT JOIN UNIDADE_MEDIDA U ON (U.CODIGO = P.CODIGO_UNIDADE_SAIDA) UNION"
                     " ALL SELECT I.COD_NF, 'NF', I.ORDEM, I.COD_PRO, CAST(I.DESCONTO AS NUMERIC(18,2)), I.UNIT,"
                     " P.NOME_PRO, CAST(I.UNIDADE AS VARCHAR(10)), I.QUANT, I.CANCELADO FROM ITENS_NOTA_FISCAL I"
                     " INNER JOIN PRODUTO P ON (P.COD_PRO = I.COD_PRO)) X INNER JOIN (SELECT R.COD_VEN, R.TIPO, R.CONTA FROM (",
                     ") L ON (L.COD_VEN = X.COD_VEN AND L.TIPO = X.TIPO) ORDER BY 1, 2, X.ORDEM");
    // A sale gives one row per recorded payment; a note gives a single row with its sale type in
    // place of a payment form. The join needs both code and kind, because a sale and a note can
    // have the same number.
    r.formasVendas = Linhas(o,
                            "SELECT X.COD_VEN, X.TIPO, X.COD_FORMA, X.DESCRICAO, X.VALOR FROM (SELECT F.COD_VENDA"
                            " COD_VEN, CAST('PDV' AS VARCHAR(3)) TIPO, F.COD_FORMA, CAST(P.DESCRICAO AS VARCHAR(50))"
                            " DESCRICAO, CAST(F.VALOR AS NUMERIC(18,2)) VALOR FROM VENDAS_FORMAS_PAGAMENTO F INNER JOIN"
                            " FORMAS_PAGAMENTO P ON (P.CODIGO = F.COD_FORMA) UNION ALL SELECT N.COD_NF, 'NF',"
                            " N.COD_TPV, CAST(T.NOME_TPV AS VARCHAR(50)), N.VALOR_TOTAL_PROD_NF FROM NOTA_FISCAL N"
                            " INNER JOIN TIPO_VENDA T ON (T.COD_TPV = N.COD_TPV)) X INNER JOIN (SELECT R.COD_VEN, R.TIPO FROM (",
                            ") L ON (L.COD_VEN = X.COD_VEN AND L.TIPO = X.TIPO) ORDER BY 1, 2, 3");
    return r;
}

// Each name brings its own comma and the last comma is cut off: nfce and espelho give "NFCE,
// Espelho da Nota".
std::string DocumentoRelVendas(const OpcoesRelVendas& o) {
    std::string s;
    if (o.nfce) s += "NFCE,";
    if (o.notaFiscal) s += " Nota Fiscal,";
    if (o.espelho) s += " Espelho da Nota,";
    if (s.empty()) return "Todos";
    s.pop_back();
    return s;
}

// Expects the FORMAS groups. With A VISTA 100.50, A PRAZO 95.00, DEVOLUCAO 10.00 and CANCELADA
// 20.00 it returns 195.50 - 10.00 = 185.50. The two special names must match the text RamoNotas
// and Linhas write, apart from surrounding blanks.
Currency SubtotalRelVendas(const std::vector<std::pair<std::string, Currency>>& formas) {
    Currency vendas, devolucao;
    for (const auto& [forma, valor] : formas) {
        const std::string f = platform::util::Trim(forma);
        if (f == "DEVOLUCAO") devolucao += valor;
        else if (f != "CANCELADA") vendas += valor;
    }
    return vendas - devolucao;
}

// Adds up single rows instead of groups, and a return counts as a positive amount here: a sale of
// 100 and a return of 10 give 110, where the subtotal gives 90.
Currency TotalListadoRelVendas(const std::vector<std::pair<std::string, Currency>>& linhas) {
    Currency total;
    for (const auto& [forma, valor] : linhas)
        if (platform::util::Trim(forma) != "CANCELADA") total += valor;
    return total;
}

// A CANCELADA group gets its line like the others, although the subtotal leaves it out. The lines
// group thousands and the subtotal does not.
std::string TotaisRelVendas(const std::vector<std::pair<std::string, Currency>>& formas) {
    std::string t;
    for (const auto& [forma, valor] : formas)
        t += platform::util::Trim(forma) + ": " + platform::sys::FormatFloat("#,##0.00", valor.ToDouble()) + "\n";
    return t + "SUBTOTAL: " + ReaisRelVendas(SubtotalRelVendas(formas));
}

// The inner quotes make "R$ " literal text in the number mask.
std::string ReaisRelVendas(Currency v) { return platform::sys::FormatFloat("\"R$ \"0.00", v.ToDouble()); }

// The comparison is exact and case-sensitive; an empty or unknown setting falls to "Mesa".
std::string ModuloRelVendas(const std::string& restTipo) {
    const std::string t = platform::util::Trim(restTipo);
    if (t == "COMANDA") return "Comanda";
    if (t == "HOTEL") return "Quarto";
    return "Mesa";
}

std::vector<ItemComboRelVendas> ItensComboRelVendas(db::Transaction& tr, ComboRelVendas qual, int codEmp) {
    const char* sql = "";
    int largura = 2;
    switch (qual) {
        case ComboRelVendas::TipoVenda: sql = "SELECT COD_TPV, NOME_TPV FROM TIPO_VENDA ORDER BY COD_TPV"; break;
        case ComboRelVendas::Caixa:
            sql = "SELECT COD_CAI, DESC_CAI FROM CAIXA WHERE COD_EMP = :CODEMP ORDER BY COD_CAI";
            break;
        case ComboRelVendas::Operador: sql = "SELECT COD_USU, NOME_USU FROM USUARIO ORDER BY COD_USU"; break;
        case ComboRelVendas::Vendedor:
            sql = "SELECT COD_VEND, NOME_VEND FROM VENDEDOR ORDER BY COD_VEND";
            largura = 3;
            break;
        case ComboRelVendas::Modulo:
            // The pattern keeps descriptions that are not plain digits away from the cast, and
            // DISTINCT lists a number once even if several rows share it.
            sql = "SELECT DISTINCT CAST(TRIM(DESCRICAO) AS INTEGER), '' FROM MESAS_ADICIONAIS WHERE COD_EMP = :CODEMP"
                  " AND TRIM(DESCRICAO) SIMILAR TO '[0-9]+' ORDER BY 1";
            break;
    }
    db::Query q(tr.Owner(), tr);
    q.SetSQL(sql);
    // Only these two statements contain :CODEMP; the other three lists are not limited to a
    // company.
    if (qual == ComboRelVendas::Caixa || qual == ComboRelVendas::Modulo) q.ParamByName("CODEMP").SetValue(codEmp);
    q.Open();
    std::vector<ItemComboRelVendas> itens;
    for (; !q.Eof(); q.Next()) {
        ItemComboRelVendas i;
        i.codigo = q.Fields(0).AsInteger();
        if (qual == ComboRelVendas::Modulo) {
            i.texto = std::to_string(i.codigo);
        } else {
            std::string cod = std::to_string(i.codigo);
            // Pads on the left and never cuts: code 7 becomes "07", or "007" for a seller, and
            // 1234 stays whole.
            if (static_cast<int>(cod.size()) < largura) cod.insert(0, largura - cod.size(), '0');
            i.texto = cod + " - " + platform::util::Trim(q.Fields(1).AsString());
        }
        itens.push_back(std::move(i));
    }
    q.Close();
    return itens;
}

// A company without a settings row gives "", which ModuloRelVendas turns into "Mesa".
std::string RestTipoRelVendas(db::Transaction& tr, int codEmp) {
    db::Query q(tr.Owner(), tr);
    q.SetSQL("SELECT REST_TIPO FROM PARAMETROS WHERE COD_EMP = :CODEMP");
    q.ParamByName("CODEMP").SetValue(codEmp);
    q.Open();
    std::string t = q.Eof() ? std::string() : platform::util::Trim(q.Fields(0).AsString());
    q.Close();
    return t;
}

// Starts from the company's sales, and each kind appends its own condition before the final GROUP
// BY. The company test also holds for chosen sales, so a code belonging to another company adds
// nothing.
reports::ConsultaRelatorio MontaRomaneio(const OpcoesRomaneio& o) {
    reports::ConsultaRelatorio c(
        "SELECT I.COD_PRO, P.DESC_CUPOM, SUM(I.QUANT) QUANT FROM ITENS_VENDA I INNER JOIN VENDAS V ON"
        " (V.COD_VEN = I.COD_VEN) INNER JOIN CLIENTE C ON (C.COD_CLI = V.COD_CLI) INNER JOIN PRODUTO P ON"
        " (P.COD_PRO = I.COD_PRO) WHERE V.COD_EMP = :CODEMP");
    c.Parametro("CODEMP", o.codEmp);
    // Both ends of the period are included.
    if (o.tipo != TipoRomaneio::Vendas)
        c.Acrescenta(" AND V.DATA_VEN BETWEEN :DATAINI AND :DATAFIM")
            .Parametro("DATAINI", db::Value::Date(o.inicio))
            .Parametro("DATAFIM", db::Value::Date(o.fim));
    switch (o.tipo) {
        case TipoRomaneio::Cidade: c.Acrescenta(" AND C.CIDRES_CLI LIKE :CIDADE", "CIDADE", o.cidade); break;
        case TipoRomaneio::Regiao:
            c.Acrescenta(" AND C.CIDRES_CLI IN (SELECT RC.DESCRICAO FROM REGIAO_CIDADES RC WHERE RC.COD_REGIAO ="
                         " :REGIAO)",
                         "REGIAO", o.regiao);
            break;
        case TipoRomaneio::Vendas: {
            // An empty list would produce "IN ()", which is not valid SQL, so it is refused before
            // any text is built.
            if (o.vendas.empty()) throw std::invalid_argument("Romaneio sem vendas");
            std::string lista = " AND V.COD_VEN IN (";
            // Each sale gets a numbered parameter: three sales give "IN (:V0, :V1, :V2)". The loop
            // below must use the same numbering. A code listed twice does not double the
            // quantities, as IN only tests membership.
            for (std::size_t i = 0; i < o.vendas.size(); ++i) lista += (i ? ", :V" : ":V") + std::to_string(i);
            c.Acrescenta(lista + ")");
            for (std::size_t i = 0; i < o.vendas.size(); ++i) c.Parametro("V" + std::to_string(i), o.vendas[i]);
            break;
        }
    }
    c.Acrescenta(" GROUP BY I.COD_PRO, P.DESC_CUPOM ORDER BY I.COD_PRO");
    return c;
}

namespace {

// Joins the displayed values of the current row in the order given, so the order of the names is
// the column order of the text file.
std::string Linha(db::Query& q, std::initializer_list<const char*> colunas) {
    std::string s;
    // A flag is used rather than a test for empty text: if the first column displays as "", its
    // separator must still be written or the later columns shift left.
    bool primeira = true;
    for (const char* c : colunas) {
        if (!primeira) s += '|';
        primeira = false;
        // The sale code leads twice; the second is the same column again.
        s += q.FieldByName(c).DisplayText();
    }
    return s;
}

// Replaces the whole file or throws with its path.
void Grava(const std::string& caminho, const std::string& texto) {
    // Binary mode keeps the "\r\n" of the rows as written; text mode on Windows would turn it into
    // "\r\r\n".
    std::ofstream f(caminho, std::ios::binary | std::ios::trunc);
    f << texto;
    f.close();
    // Tested after close, so a failed open, write or final flush ends up here alike.
    if (!f) throw std::runtime_error("Erro ao gravar o arquivo " + caminho);
}

}  // namespace

// Collects both texts in memory first and writes only after the commit, so a failing read leaves
// earlier files untouched. Memory use grows with the length of the period.
ExportacaoRelVendas ExportaVendasTexto(db::Database& base, int codEmp, platform::sys::TDateTime inicio,
                                       platform::sys::TDateTime fim, const std::string& pasta,
                                       platform::sys::TDateTime hoje) {
    ExportacaoRelVendas r;
    db::Transaction tr(base);
    tr.StartTransaction();
    db::Query v(base, tr), i(base, tr);
    v.SetSQL("SELECT COD_VEN, DATA_VEN, COD_EMP, COD_CAI, COD_CLI, DESCONTO_VEN, COD_TPV, TOTAL_VEN, CUPOM_FISCAL_VEN,"
             " TOTAL_CUSTO_VEN, DATA_HORA_VEN, DESC_PESSOA_AUTORIZADA, COD_NF, COD_USU, CANCELADA_VEN, CODIGO_PAF,"
             " R04_CCF, R04_NOME_CLIENTE, R04_CNPJ_CLIENTE, NUMERO_NOTA_FISCAL, COD_VEND, SERIE_NOTA_FISCAL,"
             " CODIFICACAO_FISCAL, CER FROM VENDAS WHERE COD_EMP = :CODEMP AND DATA_VEN BETWEEN :DATAINI AND :DATAFIM"
             " ORDER BY COD_VEN");
    v.ParamByName("CODEMP").SetValue(codEmp);
    v.ParamByName("DATAINI").SetValue(db::Value::Date(inicio));
    v.ParamByName("DATAFIM").SetValue(db::Value::Date(fim));
    v.Open();
    i.SetSQL("SELECT COD_VEN, COD_PRO, ORDEM, DESCONTO, COD_EMP, QUANT, VALOR, VALOR_CUSTO, PRODUTO_PROMOCAO, CANCELADO,"
             " VENDA_CANCELADA, COD_VEND, STATUS_EXPORTA FROM ITENS_VENDA WHERE COD_VEN = :COD ORDER BY ORDEM");
    std::string vendas, itens;
    for (; !v.Eof(); v.Next()) {
        ++r.quantidade;
        vendas += Linha(v, {"COD_VEN", "COD_VEN", "DATA_VEN", "COD_EMP", "COD_CAI", "COD_CLI", "DESCONTO_VEN",
                            "COD_TPV", "TOTAL_VEN", "CUPOM_FISCAL_VEN", "TOTAL_CUSTO_VEN", "DATA_HORA_VEN",
                            "DESC_PESSOA_AUTORIZADA", "COD_NF", "COD_USU", "CANCELADA_VEN", "CODIGO_PAF", "R04_CCF",
                            "R04_NOME_CLIENTE", "R04_CNPJ_CLIENTE", "NUMERO_NOTA_FISCAL", "COD_VEND",
                            "SERIE_NOTA_FISCAL", "CODIFICACAO_FISCAL", "CER"}) +
                  "\r\n";
        // The item query keeps its SQL and is reopened for each sale; it is closed first so that
        // Open runs with the new code.
        i.Close();
        i.ParamByName("COD").SetValue(v.FieldByName("COD_VEN").AsInteger());
        i.Open();
        for (; !i.Eof(); i.Next())
            itens += Linha(i, {"COD_VEN", "COD_PRO", "ORDEM", "DESCONTO", "COD_EMP", "QUANT", "VALOR", "VALOR_CUSTO",
                               "PRODUTO_PROMOCAO", "CANCELADO", "VENDA_CANCELADA", "COD_VEND", "STATUS_EXPORTA"}) +
                     "\r\n";
    }
    i.Close();
    v.Close();
    tr.Commit();
    // With no sale, the folder is not created and existing files stay as they are.
    if (!r.quantidade) return r;
    std::filesystem::create_directories(pasta);
    // The names carry the export day, not the period, so a second period exported the same day
    // replaces the first.
    const std::string data = platform::sys::FormatDateTime("dd_mm_yyyy", hoje);
    const std::filesystem::path p(pasta);
    r.vendas = (p / ("Vendas_" + data + ".txt")).string();
    r.itens = (p / ("Itens_" + data + ".txt")).string();
    // The two files are written one after the other: if the second fails, the sales file is
    // already the new one.
    Grava(r.vendas, vendas);
    Grava(r.itens, itens);
    return r;
}

}  // namespace backoffice::sales
