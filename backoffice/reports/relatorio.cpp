/*
 * Carries a report from its query to the preview or the printer. ConsultaRelatorio gathers SQL
 * text and parameter values and puts them on a query. ExecutaRelatorio renews the transaction,
 * opens the query, fills a template from it and passes the finished pages to Apresenta. That uses
 * the presenter set through DefineApresentacao, or the default one when there is none.
 */
#include "backoffice/reports/relatorio.h"

#include <platform/report/engine.h>
#include <platform/report/preview/previewform.h>
#include <platform/report/printing.h>
#include <platform/report/template.h>

#include <algorithm>

namespace backoffice::reports {

namespace rep = platform::report;

ConsultaRelatorio& ConsultaRelatorio::Acrescenta(std::string_view clausula) {
    // Joined without a separator, so a clause brings its own leading space: "X = 1" plus "AND Y =
    // :Y" would run together as "1AND".
    sql_ += clausula;
    return *this;
}

ConsultaRelatorio& ConsultaRelatorio::Acrescenta(std::string_view clausula, std::string parametro,
                                                 platform::db::Value valor) {
    sql_ += clausula;
    return Parametro(std::move(parametro), std::move(valor));
}

ConsultaRelatorio& ConsultaRelatorio::Parametro(std::string parametro, platform::db::Value valor) {
    // A repeated name is not replaced. Aplica sets the values in order, so the later one is set
    // last.
    parametros_.emplace_back(std::move(parametro), std::move(valor));
    return *this;
}

void ConsultaRelatorio::Aplica(platform::db::Query& q) const {
    q.Close();
    // The text goes in before the values, because parameters are looked up by name in the new
    // text. A name the text lacks therefore matters only here, not when it was added.
    q.SetSQL(sql_);
    for (const auto& [nome, valor] : parametros_) q.ParamByName(nome).SetValue(valor);
}

std::string TituloComPeriodo(std::string_view titulo, platform::sys::TDateTime inicio, platform::sys::TDateTime fim,
                             std::string_view separador) {
    // The first date follows the title directly, so the title ends in its own space, as in "Vendas
    // de ".
    std::string t(titulo);
    t += platform::sys::DateToStr(inicio);
    t += separador;
    t += platform::sys::DateToStr(fim);
    return t;
}

// Meant to run once per loaded report: a second call would push the objects down again and add a
// second set of labels.
void MontaCabecalho(rep::Report& r) {
    auto it = std::find_if(r.bands.begin(), r.bands.end(),
                           [](const auto& b) { return b->kind == rep::BandKind::PageHeader; });
    rep::Band* b = nullptr;
    if (it == r.bands.end()) {
        auto nova = std::make_unique<rep::Band>(rep::BandKind::PageHeader);
        nova->name = "PageHeader1";
        // Starts at 0 because the standard height is added below for new and existing bands alike.
        // An existing band of height 10 becomes 28, and its object at y = 2 moves to 20.
        nova->height = 0;
        b = nova.get();
        r.bands.insert(r.bands.begin(), std::move(nova));
    } else {
        b = it->get();
    }
    for (auto& o : b->objects) o->y += kAlturaCabecalho;
    b->height += kAlturaCabecalho;

    // The template's objects are set aside so that the standard ones come first in the band; they
    // are put back after them in their old order.
    std::vector<std::unique_ptr<rep::ReportObject>> proprios = std::move(b->objects);
    b->objects.clear();
    // Printable width. With a page of 210 and margins of 10 it is 190: the left labels end at 138,
    // the captions run from 140 to 162 and the values from 163 to 190.
    const double largura = r.page.width - r.page.margins.left - r.page.margins.right;
    auto& empresa = b->addText(0, 0, largura - 52, 6, "[EMPRESA]");
    empresa.name = "QRLNomeEmpresa";
    empresa.font.size = 11;
    empresa.font.bold = true;
    empresa.wordWrap = false;
    auto& titulo = b->addText(0, 7, largura - 52, 6, "[TITULO]");
    titulo.name = "QRLTitulo";
    titulo.font.size = 10;
    titulo.wordWrap = false;
    const char* rotulos[] = {"Emissão:", "Hora:", "Página:"};
    const char* valores[] = {"[DATE|dd/mm/yyyy]", "[TIME|hh:nn:ss]", "[PAGE]"};
    for (int i = 0; i < 3; ++i) {
        auto& rot = b->addText(largura - 50, i * 5.0, 22, 5, rotulos[i]);
        rot.hAlign = rep::HAlign::Right;
        rot.literal = true;
        b->addText(largura - 27, i * 5.0, 27, 5, valores[i]);
    }
    auto& linha = b->add<rep::LineObject>(0, 16.5, largura, 0);
    linha.name = "QRLinhaCabecalho";
    for (auto& o : proprios) b->objects.push_back(std::move(o));
    if (!r.hasVariable("EMPRESA")) r.setVariable("EMPRESA", std::string());
    if (!r.hasVariable("TITULO")) r.setVariable("TITULO", r.title);
}

namespace {

ApresentaRelatorio& Apresentacao() {
    // Created on first use and returned by reference, so the setter and Apresenta work on the same
    // function object.
    static ApresentaRelatorio f;
    return f;
}

void ApresentaPadrao(const rep::PreparedReport& p, SaidaRelatorio saida, const std::string& titulo,
                     const std::string& impressora) {
    if (saida == SaidaRelatorio::Visualizar) {
        rep::PreviewOptions o;
        o.caption = titulo;
        o.maximized = true;
        // A printer name that is not installed is ignored and the preview keeps its default.
        if (!impressora.empty() && rep::printerExists(impressora)) o.print.printer = impressora;
        rep::showPreview(p, o);
    } else {
        rep::PrintOptions o;
        o.showDialog = true;
        o.documentName = titulo;
        rep::print(p, o);
    }
}

}  // namespace

void DefineApresentacao(ApresentaRelatorio f) { Apresentacao() = std::move(f); }

void Apresenta(const rep::PreparedReport& p, SaidaRelatorio saida, const std::string& titulo,
               const std::string& impressora) {
    // A presenter put in place does not receive the printer name; only the default one uses it.
    if (Apresentacao()) Apresentacao()(p, saida, titulo);
    else ApresentaPadrao(p, saida, titulo, impressora);
}

void ExecutaRelatorio(const ContextoRelatorio& ctx, platform::db::Query& q, const ConsultaRelatorio& consulta,
                      const ExecucaoRelatorio& execucao, SaidaRelatorio saida) {
    ExecutaRelatorio(
        ctx, q,
        [&consulta](platform::db::Query& aberta) {
            consulta.Aplica(aberta);
            aberta.Open();
        },
        execucao, saida);
}

void ExecutaRelatorio(const ContextoRelatorio& ctx, platform::db::Query& q,
                      const std::function<void(platform::db::Query&)>& abre, const ExecucaoRelatorio& execucao,
                      SaidaRelatorio saida) {
    // Also ends a transaction left active by an earlier run, for instance one with `manterAberta`.
    if (ctx.transacao.InTransaction()) ctx.transacao.Commit();
    ctx.transacao.StartTransaction();
    // The callback must leave the query open, as nothing below opens it.
    abre(q);
    rep::Report r = rep::loadTemplate(execucao.modelo);
    // Built before the variables are set and before `prepara` runs, so that callback sees the
    // complete header.
    if (execucao.cabecalhoPadrao) MontaCabecalho(r);
    r.bindDataSet(execucao.dataset, q);
    r.setVariable("EMPRESA", ctx.nomeEmpresa);
    if (!execucao.titulo.empty()) r.setVariable("TITULO", execucao.titulo);
    if (execucao.prepara) execucao.prepara(r);
    // `prepara` may have walked the query for totals, so it is rewound before the pages are made.
    q.First();
    const rep::PreparedReport paginas = rep::prepare(r);
    // Taken from the report after `prepara`, so a title changed there reaches the window or print
    // job. `execucao.titulo` only fills the TITULO variable.
    const std::string titulo = r.title;
    Apresenta(paginas, saida, titulo, execucao.impressora);
    if (!execucao.manterAberta) {
        if (ctx.transacao.InTransaction()) ctx.transacao.Commit();
        q.Close();
    }
}

}  // namespace backoffice::reports
