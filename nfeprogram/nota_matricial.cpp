/*
 * Prints an invoice on a pre-printed dot-matrix form, choosing one of four layouts by the number
 * the company's parameters hold. ImprimeNotaMatricial drives the run: it marks the invoice as
 * printed, reads the layout number, has LeNotaMatricial gather the data into one plain structure,
 * and hands that to MontaNotaMatricial, which builds the pages for the output step. Building pages
 * touches no database, so positions and paging depend only on the layout number and the structure
 * passed in. The layouts share one drawing routine, Pagina, and differ in their row of the
 * position table and in one tax rule tied to layout 2.
 */
#include "nfeprogram/nota_matricial.h"

#include "nfeprogram/dm.h"

#include <common/matrix_printer.h>
#include <common/nota_calculo.h>
#include <common/saida_matricial_form.h>
#include <common/text_helpers.h>

#include <platform/db/lookup.h>
#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/sys/error.h>
#include <platform/sys/format.h>
#include <platform/util/text.h>

#include <array>
#include <cmath>

namespace nfeprogram {

namespace db = platform::db;
namespace sys = platform::sys;
using common::EstiloMatriz;
using platform::util::Trim;

namespace {

// Where each blank of a form layout is: (row, column), columns in 17 cpi.
struct LayoutNota {
    // Names ending in L (or L1, L2) are rows and those ending in C are columns. The table below
    // fills this structure by position, so a field added, removed or moved here needs the same
    // change at the same place in all four entries, or the later numbers slide into the wrong
    // blanks.
    int entradaL, entradaC, saidaL, saidaC;
    // The second number column is used when the invoice takes more than one page, because the
    // "/page" suffix makes the text longer. The fourth layout then starts one column earlier, 121
    // instead of 122; the others keep the same column.
    int numeroL, numeroC, numeroCVariasPaginas;
    int cfopC;
    // When true the recipient prints as code, hyphen and name in the name blank; the fourth layout
    // alone does so.
    bool codigoNoNome;
    int nomeC /* row 14 */, cnpjC, emissaoC;
    int enderecoL, bairroC, cepC, dataSaidaC;
    int cidadeL, foneC, ufC, inscricaoC, horaC;
    // The items and one extra row for the discount have to end above caixasL1. In the first layout
    // rows 24 to 50 hold 27 items, the discount can fall on row 51, and the boxes begin on row 54.
    int primeiroItemL, itensPorPagina;
    // descTamanho is a length, not a column: the description must stop before the next printed
    // column. In the first layout 56 characters from column 9 end at column 64, and the item's
    // CFOP starts at 67.
    int codC, descC, descTamanho, cfopItemC, classificacaoC, cstC, unidadeC, quantC;
    const char* mascaraQuant;
    int unitC, totalC, aliqC, aliqIpiC;
    int descontoTextoC, descontoValorC;
    int caixasL1, caixasL2;
    // The two rows of boxes share these columns. The asterisks have a set of their own, which
    // differs in the last box, 113 instead of 114.
    std::array<int, 5> caixasC, asteriscosC;
    int transp1L;
    std::array<int, 5> transp1C;
    int transp2L;
    std::array<int, 4> transp2C;
    int volumesL;
    std::array<int, 6> volumesC;
    int informacoesL;
    // Only the fourth layout lists the due dates and amounts under the complementary information.
    bool parcelas;
    int rodapeL, rodapeC;
};

// 0 in a column: the layout does not print the item.
const LayoutNota kLayouts[4] = {
    {4, 110, 4, 90, 4, 122, 122, 48, false, 1, 88, 125, 17, 66, 102, 125, 20, 52, 83, 88, 125,
     24, 27, 1, 9, 56, 67, 0, 72, 77, 84, "#,##0.00", 101, 121, 132, 0, 9, 121, 54, 57,
     {11, 38, 68, 95, 114}, {11, 38, 68, 95, 113}, 61, {1, 79, 84, 105, 111}, 64, {1, 69, 105, 111},
     67, {1, 18, 45, 68, 95, 117}, 71, false, 83, 119},
    {3, 104, 3, 85, 3, 122, 122, 42, false, 1, 86, 123, 16, 64, 99, 123, 19, 55, 79, 87, 123,
     28, 23, 2, 16, 45, 63, 71, 76, 81, 88, "##0.00", 96, 121, 133, 136, 15, 118, 54, 57,
     {11, 38, 68, 95, 114}, {11, 38, 68, 95, 113}, 61, {1, 76, 82, 100, 107}, 64, {1, 63, 100, 107},
     66, {1, 24, 46, 68, 91, 113}, 72, false, 84, 120},
    {3, 108, 3, 88, 3, 122, 122, 48, false, 1, 88, 125, 17, 64, 98, 125, 20, 52, 81, 88, 125,
     29, 21, 1, 9, 54, 0, 0, 74, 80, 85, "#,##0.00", 99, 114, 124, 0, 9, 114, 53, 56,
     {11, 41, 68, 95, 114}, {11, 41, 68, 95, 113}, 60, {1, 72, 80, 101, 111}, 63, {1, 64, 100, 110},
     66, {1, 18, 72, 89, 100, 120}, 71, false, 83, 119},
    {3, 100, 3, 83, 3, 122, 121, 42, true, 1, 86, 122, 17, 63, 98, 122, 20, 52, 79, 88, 122,
     24, 24, 1, 12, 54, 0, 0, 84, 89, 93, "#,##0.00", 108, 123, 134, 0, 12, 121, 52, 55,
     {11, 41, 68, 95, 114}, {11, 41, 68, 95, 113}, 59, {1, 76, 82, 99, 110}, 62, {1, 64, 99, 110},
     65, {1, 18, 72, 89, 100, 120}, 68, true, 83, 119},
};

// Last row of the form, used both to size the page and to drop text that would fall below it.
constexpr int kLinhasFormulario = 88;
constexpr const char* kMascaraCaixa = "#,###,##0.00";
constexpr const char* kMascaraItem = "#,##0.00";

// The page suffix appears only when there are several pages: page 2 of 3 ends in "/2", while a
// single page carries the bare number.
std::string Numero(int numero, int pagina, int paginas) {
    std::string n = common::CompletaEsquerda(std::to_string(numero), "6", "0");
    if (paginas > 1) n += "/" + std::to_string(pagina);
    return n;
}

// Rates as whole numbers, the fraction cut off (17.5 prints 17).
std::string Taxa(double v) { return std::to_string(static_cast<long long>(std::trunc(v))); }

// Draws one page on the matrix's current page. Header, recipient, carrier, volumes and footer
// number repeat on each page, the items are the page's own slice, and the discount, real totals,
// complementary information and instalments wait for the last page. Pages count from 1.
void Pagina(common::TMatriz& m, const LayoutNota& l, const DadosNotaMatricial& n, int pagina, int paginas,
            bool layout2) {
    const bool ultima = pagina == paginas;
    // Rows the form does not have are left out rather than failing the run.
    auto imp = [&](int linha, int coluna, const std::string& texto) {
        // Only text sent through this helper is checked against the form's height. The ImpF and
        // ImpVal calls go straight to the matrix, so their rows must fit by the layout's own
        // numbers.
        if (linha <= kLinhasFormulario) m.Imp(linha, coluna, texto);
    };
    // Types above 4 put the mark in the entry box, the rest in the exit box.
    if (n.tipoNota > 4) imp(l.entradaL, l.entradaC, "XX");
    else imp(l.saidaL, l.saidaC, "XX");
    const std::string numero = Numero(n.numero, pagina, paginas);
    m.ImpF(l.numeroL, paginas > 1 ? l.numeroCVariasPaginas : l.numeroC, numero, EstiloMatriz::NegritoExpandido);

    // One name fits, so the first CFOP gives it, while the codes of all of them follow in a row.
    if (!n.cfops.empty()) {
        imp(10, 1, n.cfops.front().nome);
        int coluna = l.cfopC;
        for (std::size_t i = 0; i < n.cfops.size(); ++i) {
            const std::string codigo = std::to_string(n.cfops[i].codigo);
            imp(10, coluna, i == 0 ? codigo : "/" + codigo);
            // The steps assume four-digit codes: the first takes 4 columns and each later one 5
            // with its slash. From column 48, the codes 5102, 6102 and 6108 start at 48, 52 and 57
            // and read 5102/6102/6108.
            coluna += i == 0 ? 4 : 5;
        }
    }

    const auto& d = n.destinatario;
    imp(14, l.nomeC, l.codigoNoNome ? std::to_string(d.codigo) + "-" + d.nome : d.nome);
    imp(14, l.cnpjC, d.cnpj);
    if (n.temEmissao) imp(14, l.emissaoC, sys::DateToStr(n.emissao));
    imp(l.enderecoL, 1, d.endereco);
    imp(l.enderecoL, l.bairroC, d.bairro);
    imp(l.enderecoL, l.cepC, d.cep);
    if (n.temSaida) imp(l.enderecoL, l.dataSaidaC, sys::DateToStr(n.saida));
    imp(l.cidadeL, 1, d.cidade);
    imp(l.cidadeL, l.foneC, d.fone);
    imp(l.cidadeL, l.ufC, d.uf);
    imp(l.cidadeL, l.inscricaoC, d.inscricao);
    if (n.temHora) imp(l.cidadeL, l.horaC, sys::TimeToStr(n.horaSaida));

    // Page 2 of the first layout starts at index 27 and takes items 27 to 53, again from row 24.
    // The loop also stops at the end of the list, so the last page may be shorter.
    const std::size_t primeiro = static_cast<std::size_t>((pagina - 1) * l.itensPorPagina);
    int linha = l.primeiroItemL;
    for (std::size_t i = primeiro; i < n.itens.size() && i < primeiro + static_cast<std::size_t>(l.itensPorPagina);
         ++i, ++linha) {
        const auto& it = n.itens[i];
        imp(linha, l.codC, it.codPro);
        // Transliteration comes before the cut, so the length limit applies to the text as it will
        // be printed.
        const std::string nome = common::TMatriz::Translitera(it.nomePro);
        imp(linha, l.descC, nome.substr(0, static_cast<std::size_t>(l.descTamanho)));
        if (l.cfopItemC) imp(linha, l.cfopItemC, it.cfop ? std::to_string(it.cfop) : "");
        if (l.classificacaoC) imp(linha, l.classificacaoC, it.classificacao);
        imp(linha, l.cstC, it.cst);
        imp(linha, l.unidadeC, it.unidade);
        m.ImpVal(linha, l.quantC, l.mascaraQuant, it.quant);
        m.ImpVal(linha, l.unitC, kMascaraItem, it.unit);
        m.ImpVal(linha, l.totalC, kMascaraItem, it.Total());
        // A zero rate leaves the blank empty instead of printing 0.
        if (it.aliq > 0) imp(linha, l.aliqC, Taxa(it.aliq));
        if (l.aliqIpiC && it.aliqIpi > 0) imp(linha, l.aliqIpiC, Taxa(it.aliqIpi));
    }
    // After the loop, linha is the row just below the last item printed, so the discount follows
    // the items directly and shows as a negative amount.
    if (ultima && n.desconto > 0) {
        imp(linha, l.descontoTextoC, "Desconto");
        m.ImpVal(linha, l.descontoValorC, kMascaraItem, -n.desconto);
    }

    if (ultima) {
        // Both arrays follow the left-to-right order of caixasC, with the products total and the
        // invoice total in the fifth box, the one that gets the larger bold style.
        const double primeira[5] = {n.baseIcms, n.icms, n.baseSt, n.st, n.totalProdutos};
        const double segunda[5] = {n.frete, n.seguro, n.outras, n.ipi, n.total};
        for (int c = 0; c < 5; ++c) {
            const auto estilo = c == 4 ? EstiloMatriz::NegritoNormal : EstiloMatriz::NegritoComp17;
            // In layout 2, a company of type 0 gets the ICMS base and value crossed out. Its other
            // boxes, including the whole second row, still show amounts.
            if (layout2 && n.tipoEmp == 0 && c < 2)
                m.ImpF(l.caixasL1, l.caixasC[static_cast<std::size_t>(c)], "XXXXXXXX", estilo);
            else
                m.ImpVal(l.caixasL1, l.caixasC[static_cast<std::size_t>(c)], kMascaraCaixa, primeira[c], estilo);
            m.ImpVal(l.caixasL2, l.caixasC[static_cast<std::size_t>(c)], kMascaraCaixa, segunda[c], estilo);
        }
    } else {
        // Earlier pages fill the boxes with asterisks, so that no page but the last shows totals.
        for (int c : l.asteriscosC) {
            imp(l.caixasL1, c, "*************");
            imp(l.caixasL2, c, "*************");
        }
    }

    // The freight indicator belongs to the invoice but is printed within the carrier's row, so it
    // is left blank when there is no carrier.
    if (n.transportadora) {
        const auto& t = *n.transportadora;
        const std::string r1[5] = {t.nome, n.freteConta, t.placa, t.ufPlaca, t.cnpj};
        for (std::size_t i = 0; i < 5; ++i) imp(l.transp1L, l.transp1C[i], r1[i]);
        const std::string r2[4] = {t.endereco, t.cidade, t.uf, t.inscricao};
        for (std::size_t i = 0; i < 4; ++i) imp(l.transp2L, l.transp2C[i], r2[i]);
    }
    // Zero quantity and zero weights stay blank, whereas the text blanks are written as they come,
    // empty or not.
    if (n.quantidade > 0) imp(l.volumesL, l.volumesC[0], std::to_string(n.quantidade));
    imp(l.volumesL, l.volumesC[1], n.especie);
    imp(l.volumesL, l.volumesC[2], n.marca);
    imp(l.volumesL, l.volumesC[3], n.numeracao);
    if (n.pesoBruto > 0) imp(l.volumesL, l.volumesC[4], sys::FormatFloat("#,##0.00", n.pesoBruto));
    if (n.pesoLiquido > 0) imp(l.volumesL, l.volumesC[5], sys::FormatFloat("#,##0.00", n.pesoLiquido));

    if (ultima) {
        const auto info = platform::util::SplitLines(n.informacoes);
        // The number of lines is not limited here; those past row 88 are dropped by imp. From row
        // 71 there is room for 18.
        for (std::size_t i = 0; i < info.size(); ++i) imp(l.informacoesL + static_cast<int>(i), 1, info[i]);
        if (l.parcelas && !n.parcelas.empty()) {
            // At least one row is reserved even when there is no information. In the fourth
            // layout, two lines on rows 68 and 69 put the heading on row 70 and the first
            // instalment on 71; with none the heading is on 69.
            int r = l.informacoesL + std::max(static_cast<int>(info.size()), 1);
            imp(r, 2, "Vencimento");
            for (const auto& p : n.parcelas)
                imp(++r, 2, sys::DateToStr(p.vencimento) + "   " + sys::FormatFloat("#,##0.00", p.valor));
        }
    }
    m.ImpF(l.rodapeL, l.rodapeC, numero, EstiloMatriz::NegritoExpandido);
}

}  // namespace

// Layout numbers start at 1 while the table starts at 0. An unknown layout gives 0, which a caller
// must not use as a divisor.
int ItensPorPaginaNotaMatricial(int layout) {
    return layout >= 1 && layout <= 4 ? kLayouts[layout - 1].itensPorPagina : 0;
}

// Returns nothing for a layout outside 1 to 4, so callers check the result or the number before
// using the pages.
std::optional<common::TMatriz> MontaNotaMatricial(int layout, const DadosNotaMatricial& nota) {
    if (layout < 1 || layout > 4) return std::nullopt;
    const LayoutNota& l = kLayouts[layout - 1];
    const int itens = static_cast<int>(nota.itens.size());
    // Rounds up, and keeps one page for an invoice without items. With 27 per page, 27 items give
    // 1 page and 28 give (28 + 26) / 27 = 2.
    const int paginas = itens <= l.itensPorPagina ? 1 : (itens + l.itensPorPagina - 1) / l.itensPorPagina;
    common::TMatriz m(140, 17, kLinhasFormulario);
    m.Formulario(8);
    for (int p = 1; p <= paginas; ++p) {
        // The matrix already has its first page, so a new one is opened only between pages.
        if (p > 1) m.NovaPagina();
        Pagina(m, l, nota, p, paginas, layout == 2);
    }
    return m;
}

int LayoutNotaMatricial(db::Database& banco, int codEmp) {
    return static_cast<int>(db::QueryInt(banco, "SELECT INDICE_NOTA_FISCAL FROM PARAMETROS WHERE COD_EMP = :E",
                                         {{"E", codEmp}}));
}

// Works in its own transaction, apart from the reading that follows, so a failed mark does not
// disturb the print.
void MarcaNotaImpressa(db::Database& banco, int codNf) {
    db::Transaction t(banco);
    db::TransactionScope scope(t);
    db::Query q(banco, t);
    q.SetSQL("UPDATE NOTA_FISCAL SET NOTA_IMPRESSA = 'S' WHERE COD_NF = :CODNF");
    q.ParamByName("CODNF").SetAsInteger(codNf);
    q.ExecSQL();
    scope.Commit();
}

// Gathers what Pagina needs, reading in one transaction except for the CFOPs. A missing invoice
// throws, while a missing recipient or carrier just leaves its blanks empty. The callback may be
// empty and is used only for the CFOP failure.
DadosNotaMatricial LeNotaMatricial(db::Database& banco, int codNf, int codEmp,
                                   const std::function<void(const std::string&)>& aviso) {
    DadosNotaMatricial n;
    db::Transaction t(banco);
    db::TransactionScope scope(t);
    db::Query q(banco, t);
    q.SetSQL("SELECT * FROM NOTA_FISCAL WHERE COD_NF = :N");
    q.ParamByName("N").SetAsInteger(codNf);
    q.Open();
    if (q.Eof()) throw sys::Exception("Nota fiscal não encontrada: " + std::to_string(codNf));
    auto s = [&](db::Query& x, const char* c) { return Trim(x.FieldByName(c).AsString()); };
    auto v = [&](const char* c) { return q.FieldByName(c).AsFloat(); };
    n.tipoNota = q.FieldByName("TIPO_NOTA_FISCAL").AsInteger();
    n.numero = q.FieldByName("NUMERO_NOTA_NF").AsInteger();
    // Keeps whether the column had a value beside the date itself, so a null date prints as a
    // blank and not as a zero date.
    auto data = [&](const char* c, sys::TDateTime& d, bool& tem) {
        tem = !q.FieldByName(c).IsNull();
        if (tem) d = q.FieldByName(c).AsDateTime();
    };
    data("DATA_EMISSAO_NF", n.emissao, n.temEmissao);
    data("DATA_SAIDA_NF", n.saida, n.temSaida);
    data("HORA_SAIDA_NF", n.horaSaida, n.temHora);
    n.freteConta = s(q, "FRETE_CONTA_NF");
    n.quantidade = q.FieldByName("QUANTIDADE_NF").AsInteger();
    n.especie = s(q, "ESPECIE_NF");
    n.marca = s(q, "MARCA_NF");
    n.numeracao = s(q, "NUMERO_NF");
    n.pesoBruto = v("PESO_BRUTO_NF");
    n.pesoLiquido = v("PESO_LIQUIDO_NF");
    // Left untrimmed, unlike the other texts, because its line breaks and indentation decide the
    // rows it takes on the form.
    n.informacoes = q.FieldByName("INF_COMPL_NF").AsString();
    n.desconto = v("DESCONTO_NF");
    n.baseIcms = v("BASE_CALCULO_ICMS_NF");
    n.icms = v("VALOR_ICMS_NF");
    n.baseSt = v("BASE_SUBST_NF");
    n.st = v("VALOR_SUBST_NF");
    n.totalProdutos = v("VALOR_TOTAL_PROD_NF");
    n.frete = v("VALOR_FRETE_NF");
    n.seguro = v("VALOR_SEGURO_NF");
    n.outras = v("OUTRAS_DESPESAS_NF");
    n.ipi = v("VALOR_IPI_NF");
    n.total = v("VALOR_TOTAL_NF");
    // These keys are copied out before the query closes, since the lookups further down depend on
    // them.
    const int codCli = q.FieldByName("COD_CLI").AsInteger();
    const int codFor = q.FieldByName("COD_FOR").AsInteger();
    const int codTra = q.FieldByName("COD_TRA").AsInteger();
    // Tested as null rather than through the integer, which could not tell a null from a stored
    // zero.
    const bool temTransportadora = !q.FieldByName("COD_TRA").IsNull();
    q.Close();

    {
        db::Query i(banco, t);
        // The left join keeps an item whose product no longer exists, without its name. A blank
        // IPI CST on the item falls back to the product's, and ORDEM fixes both the printed order
        // and the page an item lands on.
        i.SetSQL("SELECT I.COD_PRO, P.NOME_PRO, I.COD_CFO, I.CLASSIFICACAO_FISCAL, I.CST, I.UNIDADE, I.QUANT, "
                 "I.UNIT, I.ALIQ, I.ALIQ_IPI, COALESCE(NULLIF(TRIM(I.CST_IPI), ''), P.CST_IPI) AS CST_IPI "
                 "FROM ITENS_NOTA_FISCAL I LEFT JOIN PRODUTO P ON P.COD_PRO = I.COD_PRO "
                 "WHERE I.COD_NF = :N ORDER BY I.ORDEM");
        i.ParamByName("N").SetAsInteger(codNf);
        for (i.Open(); !i.Eof(); i.Next()) {
            ItemNotaMatricial it;
            it.codPro = s(i, "COD_PRO");
            it.nomePro = s(i, "NOME_PRO");
            it.cfop = i.FieldByName("COD_CFO").AsInteger();
            it.classificacao = s(i, "CLASSIFICACAO_FISCAL");
            it.cst = s(i, "CST");
            it.unidade = s(i, "UNIDADE");
            it.quant = i.FieldByName("QUANT").AsFloat();
            it.unit = i.FieldByName("UNIT").AsFloat();
            it.aliq = i.FieldByName("ALIQ").AsFloat();
            // An item under a CST without IPI prints no IPI rate (its note carries none).
            if (common::notas::IpiTributado(s(i, "CST_IPI"))) it.aliqIpi = i.FieldByName("ALIQ_IPI").AsFloat();
            n.itens.push_back(std::move(it));
        }
    }

    try {
        // A transaction of its own: a failure here leaves the rest printing.
        db::Transaction tc(banco);
        db::TransactionScope sc(tc);
        db::Query c(banco, tc);
        // Each code comes once, in ascending order, so the lowest one is first and lends its name
        // to the header. The inner join leaves out codes that are not in the CFOP table.
        c.SetSQL("SELECT DISTINCT I.COD_CFO, C.NOME_CFO FROM ITENS_NOTA_FISCAL I JOIN CFOP C ON C.COD_CFO = I.COD_CFO "
                 "WHERE I.COD_NF = :N ORDER BY I.COD_CFO");
        c.ParamByName("N").SetAsInteger(codNf);
        for (c.Open(); !c.Eof(); c.Next())
            n.cfops.push_back({c.FieldByName("COD_CFO").AsInteger(), s(c, "NOME_CFO")});
        sc.Commit();
    } catch (const std::exception&) {
        // Rows read before the failure are discarded, so the header shows either the complete list
        // or none.
        n.cfops.clear();
        if (aviso) aviso("erro ao buscar os cfops");
    }

    {
        db::Query d(banco, t);
        auto& dest = n.destinatario;
        // An invoice without a customer code goes to a supplier, and the same recipient fields are
        // filled from that table.
        if (codCli < 1) {
            d.SetSQL("SELECT COD_FOR, RAZAO_FOR, CNPJ_FOR, END_FOR, NUM_FOR, BAI_FOR, CEP_FOR, CID_FOR, TEL_FOR, "
                     "EST_FOR, INSC_FOR FROM FORNECEDOR WHERE COD_FOR = :C");
            d.ParamByName("C").SetAsInteger(codFor);
            d.Open();
            if (!d.Eof()) {
                // Filled by position, in the order code, name, CNPJ, address, district, CEP, city,
                // phone, state, registration. The customer branch must keep the same order.
                dest = {d.FieldByName("COD_FOR").AsInteger(), s(d, "RAZAO_FOR"), s(d, "CNPJ_FOR"),
                        s(d, "END_FOR") + ", " + s(d, "NUM_FOR"), s(d, "BAI_FOR"), s(d, "CEP_FOR"), s(d, "CID_FOR"),
                        s(d, "TEL_FOR"), s(d, "EST_FOR"), s(d, "INSC_FOR")};
            }
        } else {
            d.SetSQL("SELECT COD_CLI, NOME_CLI, CNPJ_CLI, ENDRES_CLI, NUMRES_CLI, BAIRES_CLI, CEPRES_CLI, CIDRES_CLI, "
                     "TELRES_CLI, ESTRES_CLI, INSC_ESTADUAL FROM CLIENTE WHERE COD_CLI = :C");
            d.ParamByName("C").SetAsInteger(codCli);
            d.Open();
            if (!d.Eof()) {
                dest = {d.FieldByName("COD_CLI").AsInteger(), s(d, "NOME_CLI"), s(d, "CNPJ_CLI"),
                        s(d, "ENDRES_CLI") + ", " + s(d, "NUMRES_CLI"), s(d, "BAIRES_CLI"), s(d, "CEPRES_CLI"),
                        s(d, "CIDRES_CLI"), s(d, "TELRES_CLI"), s(d, "ESTRES_CLI"), s(d, "INSC_ESTADUAL")};
            }
        }
    }

    if (temTransportadora) {
        db::Query r(banco, t);
        r.SetSQL("SELECT NOME_TRA, PLACA_TRA, UF_PLACA_TRA, CNPJ_TRA, END_TRA, CID_TRA, EST_TRA, INSC_TRA "
                 "FROM TRANSPORTADORA WHERE COD_TRA = :C");
        r.ParamByName("C").SetAsInteger(codTra);
        r.Open();
        // A code with no matching carrier leaves the optional empty, and Pagina then skips both
        // carrier rows.
        if (!r.Eof())
            n.transportadora = TransportadoraNotaMatricial{s(r, "NOME_TRA"), s(r, "PLACA_TRA"), s(r, "UF_PLACA_TRA"),
                                                           s(r, "CNPJ_TRA"), s(r, "END_TRA"), s(r, "CID_TRA"),
                                                           s(r, "EST_TRA"), s(r, "INSC_TRA")};
    }

    {
        db::Query p(banco, t);
        // Instalments are reached through the sales linked to the invoice, so receivables without
        // such a sale do not appear. They are read for every layout, though only the fourth prints
        // them.
        p.SetSQL("SELECT C.VENCTO_CTR, C.VALOR_CTR FROM CONTAS_RECEBER C JOIN VENDAS V ON V.COD_VEN = C.COD_VENDA "
                 "WHERE V.COD_NF = :N ORDER BY C.VENCTO_CTR");
        p.ParamByName("N").SetAsInteger(codNf);
        for (p.Open(); !p.Eof(); p.Next())
            n.parcelas.push_back({p.FieldByName("VENCTO_CTR").AsDateTime(), p.FieldByName("VALOR_CTR").AsFloat()});
    }

    n.tipoEmp = static_cast<int>(
        db::QueryInt(t, "SELECT TIPO_EMP FROM EMPRESA WHERE COD_EMP = :E", {{"E", codEmp}}, 1));
    scope.Commit();
    return n;
}

namespace {
// The notice callback is optional; without one the message is dropped and the work continues.
void Avisa(TDM& dm, const std::string& texto) {
    if (dm.Aviso) dm.Aviso(texto);
}
}  // namespace

// A failed mark or CFOP lookup only raises a notice. Other errors, such as an invoice that is not
// found, go on to the caller.
void ImprimeNotaMatricial(TDM& dm, int codNf) {
    db::Database& banco = dm.IBDatabase();
    try {
        MarcaNotaImpressa(banco, codNf);
    } catch (const std::exception&) {
        // The print goes on: the mark is what the manager shows, not a condition.
        Avisa(dm, "Erro ao atualizar a nota fiscal");
    }
    const int layout = LayoutNotaMatricial(banco, dm.sessao.CodEmp);
    // A number outside 1 to 4 means there is no matrix form to print, and the function ends
    // without a message. This check also guarantees that MontaNotaMatricial returns pages, which
    // is why its result is dereferenced below without a test.
    if (layout < 1 || layout > 4) return;
    const DadosNotaMatricial nota =
        LeNotaMatricial(banco, codNf, dm.sessao.CodEmp, [&dm](const std::string& m) { Avisa(dm, m); });
    const auto paginas = MontaNotaMatricial(layout, nota);
    common::SaidaMatriz(nullptr, "Nota Fiscal", *paginas, common::LeSaidaMatricial(), false);
}

}  // namespace nfeprogram
