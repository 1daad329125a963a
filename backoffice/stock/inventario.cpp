/*
 * Creates and deletes stock inventories in the database and lays out their printed reports.
 * Generation and deletion work directly on the tables or through stored procedures, each piece of
 * work inside a transaction scope that must reach its Commit. For printing, a RelatorioInventario
 * reads one inventory into an in-memory data set and adds up totals as it goes; Livro and
 * PrecoVenda then only describe bands over those rows. The grouping flag given to the constructor
 * fixes the row order, so the layout built afterwards has to be asked for with the same flag. The
 * PIS/COFINS page stands apart: its two sums come from SQL and it uses no data set.
 */
#include "backoffice/stock/inventario.h"

#include "backoffice/stock/layout.h"
#include "backoffice/stock/movimentos.h"

#include <platform/db/query.h>
#include <platform/db/storedproc.h>
#include <platform/db/transaction.h>
#include <platform/report/format.h>
#include <platform/sys/format.h>

#include <memory>

namespace backoffice::stock {

namespace db = platform::db;
namespace rpt = platform::report;

namespace {

// One unit of work on `t`; any failure rolls back and becomes `mensagem`.
template <class F>
auto Etapa(db::Transaction& t, const char* mensagem, F&& work) {
    try {
        // The scope lives inside the try block, so when work() or Commit() throws, it is unwound
        // before the handler runs, and the transaction is free for the next step.
        db::TransactionScope scope(t);
        auto r = work();
        scope.Commit();
        // The result is handed out only after the commit: a value the caller receives belongs to
        // work that is already stored.
        return r;
    } catch (const std::exception&) {
        // The original exception text is dropped here. Whatever went wrong inside the step, the
        // caller sees only the message of that step.
        throw ErroMovimento(mensagem);
    }
}

}  // namespace

// One transaction object serves the three steps in turn, each committing before the next begins.
// The start date from the first step and the code from the second are both arguments of the third,
// so the order cannot change.
int GeraInventario(db::Database& banco, int codEmp, TDateTime data, bool incluirZerados) {
    db::Transaction t(banco);
    const TDateTime inicio = Etapa(t, "Erro ao buscar os parametros", [&] {
        db::Query q(banco, t);
        q.SetSQL("SELECT DATA_INICIO_ESTOQUE FROM PARAMETROS WHERE COD_EMP = :CODEMP");
        q.ParamByName("CODEMP").SetAsInteger(codEmp);
        q.Open();
        // This text never reaches the user: Etapa catches the exception and puts its own message
        // in its place. The throw only serves to end the step when the company has no parameter
        // row.
        if (q.Eof()) throw ErroMovimento("no parameters");
        return q.FieldByName("DATA_INICIO_ESTOQUE").AsDateTime();
    });
    const int codigo = Etapa(t, "Erro ao gravar na tabela INVENTÁRIO_ESTOQUE", [&] {
        db::StoredProc sp(banco, t, "SP_INSERT_INVENTARIO");
        sp.ParamByName("DATA").SetAsDate(data);
        sp.ParamByName("CODEMP").SetAsInteger(codEmp);
        // Opened like a query, not executed, because the procedure hands back a row whose CODIGO
        // identifies the new header.
        sp.Open();
        return sp.FieldByName("CODIGO").AsInteger();
    });
    Etapa(t, "Erro ao gerar o Inventário", [&] {
        db::StoredProc sp(banco, t, "SP_GERA_INVENTARIO");
        sp.ParamByName("COD_EMP").SetAsInteger(codEmp);
        // Two different dates go in: the company's stock start date from the parameters and the
        // date chosen for the inventory. Swapping them would still compile, since both are
        // TDateTime.
        sp.ParamByName("DATA_ESTOQUE").SetAsDate(inicio);
        sp.ParamByName("DATA_INV").SetAsDate(data);
        sp.ParamByName("COD_INV").SetAsInteger(codigo);
        sp.ParamByName("ZERADO").SetAsString(incluirZerados ? "S" : "N");
        sp.ExecProc();
        // Etapa keeps the result of the work in a variable, which cannot be void, so a step with
        // nothing to report still returns a dummy value.
        return 0;
    });
    return codigo;
}

void ExcluiInventario(db::Database& banco, int codInventario) {
    db::Transaction t(banco);
    db::TransactionScope scope(t);
    // The lines go first, so that no statement leaves lines pointing at a header already deleted.
    // Both statements share one scope: if the second fails, the lines come back too. A code that
    // matches nothing deletes nothing and still commits.
    for (const char* sql : {"DELETE FROM ITENS_INVENTARIO_ESTOQUE WHERE COD_INVENTARIO = :COD",
                            "DELETE FROM INVENTARIO_ESTOQUE WHERE COD_INVENTARIO = :COD"}) {
        db::Query q(banco, t);
        q.SetSQL(sql);
        q.ParamByName("COD").SetAsInteger(codInventario);
        q.ExecSQL();
    }
    scope.Commit();
}

TotaisPisCofins ResumoPisCofins(db::Database& banco, int codInventario) {
    db::Transaction t(banco);
    db::TransactionScope scope(t);
    db::Query q(banco, t);
    // TRIM lets a flag padded with blanks match. A product whose flag is null or is neither S nor
    // N adds 0 to both sums, so the two together can be less than the inventory total. COALESCE
    // turns the null SUM of an inventory without lines into 0. Example: an exempt line with cost
    // 2.50 and quantity 4 adds 10.00 to ISENTOS and 0 to NAO_ISENTOS.
    q.SetSQL("SELECT COALESCE(SUM(IIF(TRIM(P.ISENTO_PIS_COFINS_PRO) = 'S', I.CUSTO * I.QUANT, 0)), 0) AS ISENTOS,"
             " COALESCE(SUM(IIF(TRIM(P.ISENTO_PIS_COFINS_PRO) = 'N', I.CUSTO * I.QUANT, 0)), 0) AS NAO_ISENTOS"
             " FROM ITENS_INVENTARIO_ESTOQUE I JOIN PRODUTO P ON P.COD_PRO = I.COD_PRO WHERE I.COD_INVENTARIO = :COD");
    q.ParamByName("COD").SetAsInteger(codInventario);
    q.Open();
    // The values are copied out before the query closes, as the fields belong to the open row.
    TotaisPisCofins r{q.FieldByName("ISENTOS").AsCurrency(), q.FieldByName("NAO_ISENTOS").AsCurrency()};
    q.Close();
    scope.Commit();
    return r;
}

// Everything is read here, and the transaction ends with the constructor; the layouts work from
// memory and need no database. If it throws, no object exists, so a caller never holds a
// half-filled inventory.
RelatorioInventario::RelatorioInventario(db::Database& banco, int codInventario, bool agrupar) {
    using db::DataType;
    // The first pair is spelled out so that the compiler can deduce the list's type from it. Only
    // the text columns are given a size. A column added here must also be filled in the loop
    // below.
    for (auto [nome, tipo] : {std::pair{"COD_PRO", DataType::Integer}, {"NOME_PRO", DataType::String},
                              {"ICMS_CF_EST", DataType::Integer}, {"NOME_GRP", DataType::String},
                              {"DESCRICAO", DataType::String}, {"CUSTO", DataType::Currency},
                              {"PRECO_VENDA", DataType::Currency}, {"QUANT", DataType::Currency},
                              {"TOTAL", DataType::Currency}, {"TOTAL_PRECO_VENDA", DataType::Currency},
                              {"ACUMULADO", DataType::Currency}})
        linhas_.AddFieldDef(nome, tipo, tipo == DataType::String ? 80 : 0);
    linhas_.CreateDataSet();

    db::Transaction t(banco);
    db::TransactionScope scope(t);
    db::Query q(banco, t);
    q.SetSQL("SELECT DATA_INVENTARIO FROM INVENTARIO_ESTOQUE WHERE COD_INVENTARIO = :COD");
    q.ParamByName("COD").SetAsInteger(codInventario);
    q.Open();
    // Checked before the lines are read, so an unknown code is reported as such, while an
    // inventory that exists without lines gives an empty report.
    if (q.Eof()) throw ErroMovimento("Inventário não encontrado");
    data_ = q.FieldByName("DATA_INVENTARIO").AsDateTime();
    q.Close();
    // Inner joins: a product without an ICMS group or a sale unit is left out of every total.
    q.SetSQL(std::string("SELECT I.COD_PRO, I.CUSTO, I.PRECO_VENDA, I.QUANT, P.NOME_PRO, P.ICMS_CF_EST, G.NOME_GRP,"
                         " U.DESCRICAO FROM ITENS_INVENTARIO_ESTOQUE I JOIN PRODUTO P ON P.COD_PRO = I.COD_PRO"
                         " JOIN GRUPO_ICMS G ON G.COD_GRP = P.ICMS_CF_EST"
                         " JOIN UNIDADE_MEDIDA U ON U.CODIGO = P.CODIGO_UNIDADE_SAIDA WHERE I.COD_INVENTARIO = :COD") +
             (agrupar ? " ORDER BY P.ICMS_CF_EST, P.NOME_PRO" : " ORDER BY P.NOME_PRO"));
    q.ParamByName("COD").SetAsInteger(codInventario);
    q.Open();
    int grupoAtual = -1;
    for (; !q.Eof(); q.Next()) {
        const Currency custo = q.FieldByName("CUSTO").AsCurrency(), quant = q.FieldByName("QUANT").AsCurrency(),
                       venda = q.FieldByName("PRECO_VENDA").AsCurrency();
        // The line total is worked out once and feeds the grand total, the group total, TOTAL and
        // ACUMULADO, so these figures agree with each other.
        const Currency total = custo * quant;
        total_ += total;
        const int grupo = q.FieldByName("ICMS_CF_EST").AsInteger();
        // A new entry starts when the code differs from the previous row's. The empty() test
        // covers the first row, whatever its code, and guarantees that back() below has an
        // element. Codes 1, 1, 3 give two entries; unsorted codes 1, 3, 1 would give three.
        if (grupos_.empty() || grupo != grupoAtual) {
            grupos_.emplace_back(q.FieldByName("NOME_GRP").AsString(), Currency());
            grupoAtual = grupo;
        }
        grupos_.back().second += total;
        linhas_.Append();
        linhas_.FieldByName("COD_PRO").SetAsInteger(q.FieldByName("COD_PRO").AsInteger());
        linhas_.FieldByName("NOME_PRO").SetAsString(q.FieldByName("NOME_PRO").AsString());
        linhas_.FieldByName("ICMS_CF_EST").SetAsInteger(grupo);
        linhas_.FieldByName("NOME_GRP").SetAsString(q.FieldByName("NOME_GRP").AsString());
        linhas_.FieldByName("DESCRICAO").SetAsString(q.FieldByName("DESCRICAO").AsString());
        linhas_.FieldByName("CUSTO").SetAsCurrency(custo);
        linhas_.FieldByName("PRECO_VENDA").SetAsCurrency(venda);
        linhas_.FieldByName("QUANT").SetAsCurrency(quant);
        linhas_.FieldByName("TOTAL").SetAsCurrency(total);
        linhas_.FieldByName("TOTAL_PRECO_VENDA").SetAsCurrency(venda * quant);
        // total_ already includes this row: lines of 10.00 and 5.50 store 10.00 and 15.50. Livro
        // depends on this for the subtotal in its page footer.
        linhas_.FieldByName("ACUMULADO").SetAsCurrency(total_);
        linhas_.Post();
    }
    q.Close();
    scope.Commit();
    // Ungrouped, lines of one group are not together: the summary of groups belongs to the grouped book.
    if (!agrupar) grupos_.clear();
    // Filling leaves the cursor on the last row added; readers expect to start from the first.
    linhas_.First();
}

// Builds the description only; rows are read when the report is prepared. One of the handlers
// captures this object as well as its data set, so it must stay alive and in place until then.
// opcoes.agrupar has to equal the constructor's flag, which decided the sort and whether grupos_
// was kept.
rpt::Report RelatorioInventario::Livro(const DadosEmpresa& empresa, const OpcoesLivro& opcoes) {
    rpt::Report r;
    r.title = "LIVRO REGISTRO DE INVENTÁRIO - RI - MODELO P7";
    r.page.width = 215.9;  // Letter, portrait
    r.page.height = 279.4;
    r.bindDataSet("Q", linhas_);
    r.setVariable("EMPRESA", empresa.razao);
    r.setVariable("CNPJ", empresa.cnpj);
    r.setVariable("INSC", empresa.inscricao);
    r.setVariable("DATAINV", platform::sys::FormatDateTime("dd/mm/yyyy", data_));
    r.setVariable("INICIAL", opcoes.paginaInicial);

    auto negrito = [](rpt::TextObject& t) -> rpt::TextObject& {
        t.font.bold = true;
        return t;
    };
    auto direita = [](rpt::TextObject& t) -> rpt::TextObject& {
        t.hAlign = rpt::HAlign::Right;
        return t;
    };
    auto& cab = r.addBand(rpt::BandKind::PageHeader, 30);
    auto& titulo = negrito(cab.addText(0, 0, 195, 6, "LIVRO REGISTRO DE INVENTÁRIO - RI - MODELO P7"));
    titulo.hAlign = rpt::HAlign::Center;
    titulo.font.size = 11;
    cab.addText(0, 8, 18, 5, "Firma:");
    cab.addText(18, 8, 120, 5, "[EMPRESA]");
    direita(cab.addText(140, 8, 25, 5, "Página:"));
    // PAGE counts from 1, hence the minus 1: with a first page of 5, the sheets show 5, 6, 7.
    cab.addText(166, 8, 29, 5, "[PAGE + INICIAL - 1]");
    cab.addText(0, 13, 18, 5, "Insc.Est:");
    cab.addText(18, 13, 60, 5, "[INSC]");
    cab.addText(80, 13, 12, 5, "CNPJ:");
    cab.addText(92, 13, 50, 5, "[CNPJ]");
    direita(cab.addText(125, 13, 40, 5, "Estoque existente em:"));
    cab.addText(166, 13, 29, 5, "[DATAINV]");
    cab.add<rpt::LineObject>(0, 19, 195, 0);
    negrito(cab.addText(0, 21, 16, 5, "Cód."));
    negrito(cab.addText(18, 21, 92, 5, "Descrição do Produto"));
    negrito(cab.addText(112, 21, 16, 5, "Unidade"));
    negrito(direita(cab.addText(128, 21, 20, 5, "Custo")));
    negrito(direita(cab.addText(149, 21, 20, 5, "Estoque")));
    negrito(direita(cab.addText(170, 21, 25, 5, "Total")));
    cab.add<rpt::LineObject>(0, 27, 195, 0);

    // The running total a page footer shows is that of the rows placed on the pages so far. The
    // footer prints when a band no longer fits: if that band is a line, the line goes to the next
    // page and the total before it counts; after any other band, the total of the last line.
    struct Acumulado {
        // Worked example: lines with ACUMULADO 10, 25 and 40. Once the third is announced, antes
        // is 25 and depois is 40. If that line does not fit, the footer shows 25; if it fitted and
        // the group footer after it does not, the footer shows 40.
        Currency antes, depois;
        bool emLinha = false;
    };
    // The handlers run during preparation, after this method has returned, so the state they share
    // is owned by the handlers themselves and not by this stack frame.
    auto acumulado = std::make_shared<Acumulado>();
    auto foraDaLinha = [acumulado](rpt::Band&) { acumulado->emLinha = false; };
    if (opcoes.agrupar) {
        auto& gh = r.addBand(rpt::BandKind::GroupHeader, 6);
        gh.name = "Grupo";
        // The group breaks on the code and not on the name, matching the sort order and the way
        // grupos_ was built.
        gh.condition = "Q.ICMS_CF_EST";
        gh.beforePrint = foraDaLinha;
        negrito(gh.addText(0, 0, 195, 5, "[Q.ICMS_CF_EST] - [Q.NOME_GRP]"));
    }
    auto& det = r.addBand(rpt::BandKind::MasterData, 5);
    det.dataSet = "Q";
    // Runs with the data set on the row about to be printed. The old value has to be saved before
    // the new one overwrites it.
    det.beforePrint = [acumulado, this](rpt::Band&) {
        acumulado->antes = acumulado->depois;
        acumulado->depois = linhas_.FieldByName("ACUMULADO").AsCurrency();
        acumulado->emLinha = true;
    };
    direita(det.addText(0, 0, 16, 5, "[Q.COD_PRO]"));
    det.addText(18, 0, 92, 5, "[Q.NOME_PRO]").wordWrap = false;
    det.addText(112, 0, 16, 5, "[Q.DESCRICAO]");
    direita(det.addText(128, 0, 20, 5, "[Q.CUSTO|,#0.00]"));
    direita(det.addText(149, 0, 20, 5, "[Q.QUANT|,#0.000]"));
    direita(det.addText(170, 0, 25, 5, "[Q.TOTAL|,#0.00]"));
    if (opcoes.agrupar) {
        auto& gf = r.addBand(rpt::BandKind::GroupFooter, 7);
        gf.group = "Grupo";
        gf.beforePrint = foraDaLinha;
        negrito(direita(gf.addText(128, 1, 41, 5, "TOTAL:")));
        // The same expression appears in the group footer, the summary and the page footer; the
        // band that holds it decides which rows are added.
        negrito(direita(gf.addText(170, 1, 25, 5, "[SUM(Q.TOTAL)|,#0.00]")));
    }

    // The taller band makes room for the summary of groups, whose last row ends at 25. It may grow
    // because the summary takes one text line per group.
    auto& sum = r.addBand(rpt::BandKind::Summary, opcoes.agrupar ? 26 : 8);
    sum.canGrow = true;
    // With the flag cleared, the footer of the last page shows depois, which by then is the total
    // of the whole inventory.
    sum.beforePrint = foraDaLinha;
    sum.add<rpt::LineObject>(0, 0.5, 195, 0);
    negrito(direita(sum.addText(128, 1, 41, 5, "TOTAL GERAL:")));
    negrito(direita(sum.addText(170, 1, 25, 5, "[SUM(Q.TOTAL)|,#0.00]")));
    // grupos_ is empty for an inventory without lines and for an object built ungrouped; the
    // summary is then left out and its variables are not set.
    if (opcoes.agrupar && !grupos_.empty()) {
        // Names and values become two multi-line texts side by side, so both strings must get
        // their entries in the same order: the second name stands beside the second value.
        std::string nomes, valores;
        for (const auto& [nome, total] : grupos_) {
            nomes += (nomes.empty() ? "" : "\n") + nome;
            valores += (valores.empty() ? "" : "\n") + rpt::formatNumber(total.ToDouble(), ",#0.00");
        }
        // Each line was added to exactly one group, so this sum equals the TOTAL GERAL printed
        // above it.
        Currency soma;
        for (const auto& g : grupos_) soma += g.second;
        r.setVariable("RESUMO_NOMES", nomes);
        r.setVariable("RESUMO_VALORES", valores);
        r.setVariable("RESUMO_TOTAL", rpt::formatNumber(soma.ToDouble(), ",#0.00"));
        negrito(sum.addText(40, 8, 100, 5, "****** Resumo ******")).hAlign = rpt::HAlign::Center;
        auto& n = sum.addText(40, 14, 90, 5, "[RESUMO_NOMES]");
        n.canGrow = true;
        auto& v = direita(sum.addText(130, 14, 40, 5, "[RESUMO_VALORES]"));
        v.canGrow = true;
        negrito(sum.addText(40, 20, 90, 5, "Total:"));
        negrito(direita(sum.addText(130, 20, 40, 5, "[RESUMO_TOTAL]")));
    }
    // The group name and the text must match those of the header band above, or the repeated
    // header would differ from the first one.
    if (opcoes.agrupar) RepeteCabecalhoGrupo(r, "Grupo", "[Q.ICMS_CF_EST] - [Q.NOME_GRP]");
    if (opcoes.subtotalPaginas) {
        auto& pf = r.addBand(rpt::BandKind::PageFooter, 12);
        pf.add<rpt::LineObject>(0, 0.5, 195, 0);
        direita(pf.addText(110, 1, 59, 5, "Total da Página:"));
        direita(pf.addText(170, 1, 25, 5, "[SUM(Q.TOTAL)|,#0.00]"));
        direita(pf.addText(110, 6, 59, 5, "Subtotal do Inventário:"));
        auto& subtotal = direita(pf.addText(170, 6, 25, 5, ""));
        // The text object is created empty and filled each time the footer prints. It is captured
        // by reference, so it must keep its address while the report is returned and prepared.
        pf.beforePrint = [acumulado, &subtotal](rpt::Band&) {
            const Currency v = acumulado->emLinha ? acumulado->antes : acumulado->depois;
            subtotal.text = rpt::formatNumber(v.ToDouble(), ",#0.00");
        };
    }
    return r;
}

namespace {

// Letter, portrait, with the company, the emission date, time and page and the title.
rpt::Band& CabecalhoInventario(rpt::Report& r, const std::string& razao, const std::string& titulo, double altura) {
    r.page.width = 215.9;
    r.page.height = 279.4;
    r.title = titulo;
    auto& cab = r.addBand(rpt::BandKind::PageHeader, altura);
    auto& empresa = cab.addText(0, 0, 140, 6, razao);
    // Square brackets mark expressions in these texts. Literal makes a company name that contains
    // them print as it stands.
    empresa.literal = true;
    empresa.font.bold = true;
    empresa.font.size = 11;
    const char* rotulos[] = {"Emissão:", "Hora:", "Página:"};
    const char* valores[] = {"[DATE|dd/mm/yyyy]", "[TIME|hh:nn:ss]", "[PAGE]"};
    // Labels and values are paired by index and placed 5 apart, at 0, 5 and 10. The block starts
    // at x 140, where the company name and title end.
    for (int i = 0; i < 3; ++i) {
        auto& rot = cab.addText(140, i * 5.0, 25, 5, rotulos[i]);
        rot.hAlign = rpt::HAlign::Right;
        rot.literal = true;
        cab.addText(166, i * 5.0, 29, 5, valores[i]);
    }
    auto& t = cab.addText(0, 12, 140, 6, titulo);
    t.literal = true;
    t.font.size = 10;
    t.font.bold = true;
    return cab;
}

// Sets the weight as well as the alignment: called without the second argument, it removes bold
// set earlier.
rpt::TextObject& Direita(rpt::TextObject& t, bool negrito = false) {
    t.hAlign = rpt::HAlign::Right;
    t.font.bold = negrito;
    return t;
}

}  // namespace

// Uses the rows loaded by the constructor, so agrupar must be the value given there. Unlike Livro,
// it does not repeat the group header on a new page and takes no page options.
rpt::Report RelatorioInventario::PrecoVenda(const DadosEmpresa& empresa, bool agrupar) {
    rpt::Report r;
    r.bindDataSet("Q", linhas_);
    auto& cab = CabecalhoInventario(r, empresa.razao,
                                    "Inventário de Estoque no dia: " + platform::sys::FormatDateTime("dd/mm/yyyy", data_), 32);
    auto& doc = cab.addText(0, 6, 140, 5, "CNPJ: " + empresa.cnpj + "    Insc.Estadual: " + empresa.inscricao);
    doc.literal = true;
    cab.add<rpt::LineObject>(0, 19, 195, 0);
    struct Coluna {
        double x, w;
        const char* titulo;
        const char* campo;
        bool direita;
    };
    // One table drives both the titles and the detail row, which keeps each value under its title.
    // Columns must not overlap and must end within the 195 of the ruled lines: the last one does,
    // at 173 + 22.
    const Coluna colunas[] = {{0, 12, "Cód.", "[Q.COD_PRO]", true},
                              {14, 66, "Descrição do Produto", "[Q.NOME_PRO]", false},
                              {81, 17, "Unidade", "[Q.DESCRICAO]", false},
                              {98, 16, "Custo", "[Q.CUSTO|,#0.00]", true},
                              {114, 18, "Estoque", "[Q.QUANT|,#0.000]", true},
                              {132, 20, "Total", "[Q.TOTAL|,#0.00]", true},
                              {152, 21, "Pr. Venda", "[Q.PRECO_VENDA|,#0.00]", true},
                              {173, 22, "Total", "[Q.TOTAL_PRECO_VENDA|,#0.00]", true}};
    for (const auto& c : colunas) {
        auto& t = cab.addText(c.x, 21, c.w, 5, c.titulo);
        t.literal = true;
        t.wordWrap = false;
        t.font.bold = true;
        if (c.direita) t.hAlign = rpt::HAlign::Right;
    }
    cab.add<rpt::LineObject>(0, 27, 195, 0);
    if (agrupar) {
        auto& gh = r.addBand(rpt::BandKind::GroupHeader, 6);
        gh.name = "Grupo";
        gh.condition = "Q.ICMS_CF_EST";
        gh.addText(0, 0, 195, 5, "[Q.ICMS_CF_EST] - [Q.NOME_GRP]").font.bold = true;
    }
    auto& det = r.addBand(rpt::BandKind::MasterData, 5);
    det.dataSet = "Q";
    for (const auto& c : colunas) {
        auto& t = det.addText(c.x, 0, c.w, 5, c.campo);
        t.wordWrap = false;
        t.font.size = 8;
        if (c.direita) t.hAlign = rpt::HAlign::Right;
    }
    // Shared by the group footer and the summary. The positions 132 and 173 repeat those of the
    // two total columns in the table above, so moving a column there means moving its total here.
    auto totais = [](rpt::Band& b) {
        Direita(b.addText(98, 1, 34, 5, "TOTAL:"), true);
        Direita(b.addText(132, 1, 20, 5, "[SUM(Q.TOTAL)|,#0.00]"), true);
        Direita(b.addText(173, 1, 22, 5, "[SUM(Q.TOTAL_PRECO_VENDA)|,#0.00]"), true);
    };
    if (agrupar) {
        auto& gf = r.addBand(rpt::BandKind::GroupFooter, 7);
        gf.group = "Grupo";
        totais(gf);
    }
    auto& sum = r.addBand(rpt::BandKind::Summary, 8);
    sum.add<rpt::LineObject>(0, 0.5, 195, 0);
    totais(sum);
    return r;
}

// No data set is bound: the three amounts are formatted here and placed as fixed text in the
// summary band. TOTAL GERAL is the sum of the two figures received, not the total of the
// inventory, so products left out of both are missing from it too.
rpt::Report PaginaPisCofins(const std::string& razao, TDateTime data, const TotaisPisCofins& t) {
    rpt::Report r;
    auto& cab = CabecalhoInventario(r, razao, "Inventário de Estoque no dia: " + platform::sys::FormatDateTime("dd/mm/yyyy", data), 26);
    auto& sub = cab.addText(0, 19, 140, 5, "Resumo Pis/Cofins");
    sub.literal = true;
    cab.add<rpt::LineObject>(0, 25, 195, 0);
    auto& corpo = r.addBand(rpt::BandKind::Summary, 24);
    auto valor = [](Currency c) { return "R$ " + rpt::formatNumber(c.ToDouble(), ",#0.00"); };
    const std::pair<const char*, Currency> linhas[] = {{"Total dos Produtos Isentos PIS/COFINS ", t.isentos},
                                                       {"Total dos Produtos não Isentos PIS/COFINS ", t.naoIsentos},
                                                       {"TOTAL GERAL", t.isentos + t.naoIsentos}};
    // The rows start at 2, 9 and 16; the last ends at 21, inside the band's height of 24. A fourth
    // row would need a taller band.
    double y = 2;
    for (const auto& [rotulo, total] : linhas) {
        auto& l = corpo.addText(0, y, 120, 5, rotulo);
        l.literal = true;
        auto& v = Direita(corpo.addText(125, y, 50, 5, valor(total)));
        v.literal = true;
        y += 7;
    }
    return r;
}

}  // namespace backoffice::stock
