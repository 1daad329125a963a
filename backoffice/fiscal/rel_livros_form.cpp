/*
 * Puts the fiscal-book reports on screen. The period forms share a base that collects the dates
 * and the chosen shape, asks the derived class's Monta for the query, title and template, and
 * hands them to ExecutaRelatorio. The CFOP form works differently: it opens its query into a grid
 * and keeps the report it built, so that printing repeats the search shown and not the dates now
 * in the pickers. Each form runs its query in the transaction of the report context it was given.
 */
#include "backoffice/fiscal/rel_livros_form.h"

#include <backoffice/base/cliques.h>
#include <backoffice/purchases/notas_forms_comum.h>
#include <common/control_builder.h>
#include <platform/sys/datetime.h>

namespace backoffice::fiscal {

using namespace backoffice::purchases::detail;
using platform::sys::TDateTime;

namespace detail {

// `ctx` has been moved into the base by the time q_ is built, so the transaction is taken from
// Contexto() and not from the parameter.
TFrmRelLivro::TFrmRelLivro(ui::Component* owner, platform::db::Database& db, reports::ContextoRelatorio ctx,
                           int codEmp, const char* nome, const char* caption, std::initializer_list<const char*> opcoes)
    : TFrmSelecaoRelatorio(owner, std::move(ctx), reports::TeclaEsc::Fecha, reports::TeclaEnter::Proximo),
      codEmp_(codEmp), q_(db, Contexto().transacao) {
    SetName(nome);
    SetClientSize(290, opcoes.size() ? 190 : 110);
    CheckEmp->SetVisible(false);
    // Without options Rdg stays null, and the code that uses it tests for that.
    if (opcoes.size()) {
        Rdg = Poe<ui::RadioGroup>(this, this, "Rdg", 8, 66, 260, 80);
        // The position of a caption is the `forma` that Monta receives, so the order of the
        // options is part of their meaning.
        for (const char* t : opcoes) Rdg->Items().Add(t);
    }
    TambemAoMostrar(*this, [this] { FormShow(); });
    Termina(caption, opcoes.size() ? 152 : 70);
}

// Closes the query while the base part, which holds the context, still exists.
TFrmRelLivro::~TFrmRelLivro() { q_.Close(); }

void TFrmRelLivro::FormShow() {
    if (Rdg) Rdg->SetItemIndex(0);
    HojeNoPeriodo(EdtDataIni, EdtDataFin);
    Foca(EdtDataIni);
}

void TFrmRelLivro::Executa(reports::SaidaRelatorio saida) {
    // Without a radio group `forma` is 0. The dates are read at each run, so a change of period
    // needs no other step.
    const auto r = Monta(Rdg ? Rdg->ItemIndex() : 0, EdtDataIni->Date(), EdtDataFin->Date());
    reports::ExecucaoRelatorio e;
    e.modelo = r.modelo;
    e.titulo = r.titulo;
    reports::ExecutaRelatorio(Contexto(), q_, r.consulta, e, saida);
}

}  // namespace detail

TFrmRelRegEntradas::TFrmRelRegEntradas(ui::Component* owner, platform::db::Database& db,
                                       reports::ContextoRelatorio ctx, int codEmp)
    : TFrmRelLivro(owner, db, std::move(ctx), codEmp, "FrmRelRegEntradas", "Relatório do Livro de Entradas",
                   {"Detalhado", "Res. p/CFOP", "Res. p/NF"}) {}

// 0, 1 and 2 follow the captions given in the constructor; reordering those would make a caption
// print another shape.
RelLivroFiscal TFrmRelRegEntradas::Monta(int forma, TDateTime inicio, TDateTime fim) const {
    return MontaRelRegEntradas(forma, codEmp_, inicio, fim);
}

TFrmRelRegSaidas::TFrmRelRegSaidas(ui::Component* owner, platform::db::Database& db, reports::ContextoRelatorio ctx,
                                   int codEmp)
    : TFrmRelLivro(owner, db, std::move(ctx), codEmp, "FrmRelRegSaidas", "Relatório do Livro de Saídas",
                   {"Detalhado", "Resumido"}) {}

RelLivroFiscal TFrmRelRegSaidas::Monta(int forma, TDateTime inicio, TDateTime fim) const {
    return MontaRelRegSaidas(forma, codEmp_, inicio, fim);
}

TFrmRelApuracaoICMS::TFrmRelApuracaoICMS(ui::Component* owner, platform::db::Database& db,
                                         reports::ContextoRelatorio ctx, int codEmp)
    : TFrmRelLivro(owner, db, std::move(ctx), codEmp, "FrmRelApuracaoICMS", "Apuração ICMS", {}) {}

// The shape is ignored, as this form has no options.
RelLivroFiscal TFrmRelApuracaoICMS::Monta(int, TDateTime inicio, TDateTime fim) const {
    return MontaRelApuracaoIcms(codEmp_, inicio, fim);
}

// q_ is initialised from ctx_, so ctx_ must stay declared before it in the class.
TFrmConsNFCFOP::TFrmConsNFCFOP(ui::Component* owner, platform::db::Database& db, reports::ContextoRelatorio ctx,
                               int codEmp)
    : TFrmConsNovo(owner, LayoutDescrito{}), ctx_(std::move(ctx)), codEmp_(codEmp), q_(db, ctx_.transacao) {
    // The grid's field names are the columns selected by MontaConsNFCfop; renaming one there means
    // renaming it here. BtnOK has no handler of its own in the layout: the search is given as
    // `pesquisa`.
    MontaLayout({.nome = "FrmConsNFCFOP", .titulo = "Resumo por CFOP", .largura = 620, .altura = 420,
                 .pecas = {PecaPeriodo("GrpPeriodo", "Período", 8, 8, EdtDataIni, EdtDataFin, &GrpPeriodo),
                           PecaBotao(BtnOK, "BtnOK", "&OK", {270, 22, 90, 26}),
                           PecaBotao(BtnImp, "BtnImp", "&Imprimir", {366, 22, 90, 26}, [this] { BtnImpClick(); }),
                           PecaBotao(BtnSair, "BtnSair", "&Sair", {522, 22, 90, 26}),
                           PecaGrade(DBGrid1, "DBGrid1", {8, 66, 604, 346}, q_,
                                 {{"COD_CFO", "CFOP", 70}, {"NOME_CFO", "DESCRIÇÃO", 400},
                                  {"TOTAL", "TOTAL", 110, ",#0.00"}})},
                 .pesquisa = [this] { BtnOKClick(); }, .enterComoTab = true, .escFecha = true, .formShow = true});
    // The form may be closed before a search has started a transaction, hence the test before the
    // commit.
    OnClose = [this](ui::Component&, ui::CloseAction& a) {
        if (ctx_.transacao.InTransaction()) ctx_.transacao.Commit();
        q_.Close();
        a = Modal() ? ui::CloseAction::Hide : ui::CloseAction::Free;  // a modal one is its opener's
    };
    Criado();
}

TFrmConsNFCFOP::~TFrmConsNFCFOP() {
    // q_ is a member and is destroyed before the base class that holds the grid pointer, so the
    // grid lets go of it first.
    DBGrid1->SetDataSource(nullptr);
    q_.Close();
}

void TFrmConsNFCFOP::FormShow() {
    HojeNoPeriodo(EdtDataIni, EdtDataFin);
    Foca(EdtDataIni);
}

void TFrmConsNFCFOP::BtnOKClick() {
    // Kept for BtnImpClick, so changing the dates after a search does not change what is printed.
    ultima_ = MontaConsNFCfop(codEmp_, EdtDataIni->Date(), EdtDataFin->Date());
    // Ends the transaction left open by the previous search, so that StartTransaction is reached
    // with none active and the new search runs in its own.
    if (ctx_.transacao.InTransaction()) ctx_.transacao.Commit();
    ctx_.transacao.StartTransaction();
    ultima_->consulta.Aplica(q_);
    q_.Open();
}

// Without a stored search the period runs from 1 to 0; BETWEEN with its start after its end
// matches no row, so the template still opens, but empty.
void TFrmConsNFCFOP::BtnImpClick() {
    // Before any "&OK" the print shows no rows: the period's query, over no period.
    const RelLivroFiscal r = ultima_ ? *ultima_ : MontaConsNFCfop(codEmp_, 1, 0);
    reports::ExecucaoRelatorio e;
    e.modelo = r.modelo;
    e.titulo = r.titulo;
    e.manterAberta = true;  // the grid keeps its rows
    reports::ExecutaRelatorio(ctx_, q_, r.consulta, e, reports::SaidaRelatorio::Visualizar);
}

}  // namespace backoffice::fiscal
