/*
 * Puts windows on the customer reports: the birthday search with its grids, the general list and
 * the blocked customers. Each action checks its right through Pode, builds the query from the
 * controls and hands it to Roda, which runs the report and shows any failure. The birthday form
 * keeps two queries apart, q_ on its own transaction for the grid and rel_ on the report
 * context's. The other two forms have just the report query, and end its transaction on closing.
 */
#include "backoffice/sales/rel_clientes_form.h"

#include "backoffice/sales/controles.h"
#include "backoffice/sales/eventos.h"
#include "backoffice/sales/nomes.h"

#include <common/control_builder.h>
#include <platform/ui/messages.h>

namespace backoffice::sales {

namespace {

// Shows the refusal itself, so callers only have to return.
bool Pode(const char* acesso) {
    if (common::Acesso(acesso, "C")) return true;
    common::MostraSemPermissao();
    return false;
}

// A failed run shows its cause; nothing is shown as printed.
void Roda(const reports::ContextoRelatorio& ctx, db::Query& q, const RelClientes& r, reports::SaidaRelatorio saida) {
    reports::ExecucaoRelatorio e;
    e.modelo = r.modelo;
    e.titulo = r.titulo;
    try {
        reports::ExecutaRelatorio(ctx, q, r.consulta, e, saida);
    } catch (const std::exception& ex) {
        // The rollback comes before the message, so the transaction does not stay open while the
        // user reads it.
        if (ctx.transacao.InTransaction()) ctx.transacao.Rollback();
        ui::ShowMessage(ex.what());
    }
}

ui::Button* Botao(common::TForm* f, const char* nome, const char* caption, int x, int y) {
    auto* b = ComTexto<ui::Button>(f, f, nome, caption, x, y, 88, 28);
    return b;
}

}  // namespace

TFrmConsAniversario::TFrmConsAniversario(ui::Component* owner, db::Database& db, reports::ContextoRelatorio ctx)
    : TFrmConsNovo(owner, LayoutDescrito{}), ctx_(std::move(ctx)), tr_(db), q_(db, tr_), rel_(db, ctx_.transacao) {
    // The data source has to exist before the layout, because the kind's click handler assigns it
    // to one grid or the other.
    ds_ = FonteDe(this, q_);
    MontaLayout({.nome = "FrmConsAniversario", .titulo = "Consulta de Aniversariantes", .largura = 640, .altura = 440,
                 .pecas = {Peca(GrpPeriodo, "GrpPeriodo", {8, 8, 280, 56}, "Período")
                               .Com({Peca(EdtDataIni, "EdtDataIni", {8, 22, 116}), PecaRotulo("A", 132, 26),
                                     Peca(EdtDataFin, "EdtDataFin", {152, 22, 116})}),
                           PecaLista(RdgOrdem, "RdgOrdem", {296, 8, 236, 56}, {"NOME", "CODIGO", "DATA"}, 3,
                                     "Ordenado por"),
                           PecaLista(RdgTipo, "RdgTipo", {8, 70, 280, 44}, {"Clientes", "Filhos"}, 2),
                           PecaBotao(BtnOK, "BtnOK", "&OK", {296, 80, 88, 28}),
                           PecaBotao(BtnImp, "BtnImp", "&Imprimir", {392, 80, 88, 28}, [this] { BtnImpClick(); }),
                           PecaBotao(BtnSair, "BtnSair", "&Sair", {540, 80, 88, 28}),
                           PecaGrade(DBGridCli, "DBGridCli", {8, 122, 624, 310},
                                     {{"COD_CLI", "CÓD.", 60}, {"NOME_CLI", "DESCRIÇÃO DO CLIENTE", 260},
                                      {"NASCIMENTO_CLI", "NASCIMENTO", 90}, {"TELRES_CLI", "TEL.RES.", 100},
                                      {"TELCOM_CLI", "TEL.COM.", 100}}),
                           PecaGrade(DBGridFilho, "DBGridFilho", {8, 122, 624, 310},
                                     {{"NOME", "FILHO", 200}, {"DATA_NASCIMENTO", "NASCIMENTO", 90},
                                      {"NOME_CLI", "CLIENTE", 200}, {"TELRES_CLI", "TEL. RES.", 100},
                                      {"TELCOM_CLI", "TEL.COM.", 100}})},
                 .pesquisa = [this] { BtnOKClick(); }, .enterComoTab = true, .escFecha = true, .formShow = true});
    // Only the chosen kind's grid shows; a change of kind empties it.
    RdgTipo->OnClick = [this](ui::Component&) {
        const bool filhos = RdgTipo->ItemIndex() == 1;
        // The two selects return different fields, NASCIMENTO_CLI against DATA_NASCIMENTO for
        // instance, so the old rows cannot stay open under the other grid's columns. For the same
        // reason the hidden grid gets no data source.
        q_.Close();
        DBGridCli->SetDataSource(filhos ? nullptr : ds_);
        DBGridFilho->SetDataSource(filhos ? ds_ : nullptr);
        DBGridCli->SetVisible(!filhos);
        DBGridFilho->SetVisible(filhos);
    };
    FechaAoSair(*this, tr_, {&q_});
    RdgTipo->SetItemIndex(0);
    Criado();
}

TFrmConsAniversario::~TFrmConsAniversario() {
    // Both grids are detached first, as either may hold ds_, and then the queries are closed.
    DBGridCli->SetDataSource(nullptr);
    Solta(DBGridFilho, ds_);
    q_.Close();
    rel_.Close();
}

// Both dates start as today, so pressing OK at once lists today's birthdays.
void TFrmConsAniversario::FormShow() {
    RdgTipo->SetItemIndex(0);
    RdgOrdem->SetItemIndex(0);
    EdtDataIni->SetDate(platform::sys::Date());
    EdtDataFin->SetDate(platform::sys::Date());
}

// The list positions must match the captions given in the constructor; with nothing selected, the
// order falls back to name and the kind to customers.
OpcoesAniversario TFrmConsAniversario::Opcoes() const {
    OpcoesAniversario o;
    o.inicio = EdtDataIni->Date();
    o.fim = EdtDataFin->Date();
    o.filhos = RdgTipo->ItemIndex() == 1;
    o.ordem = RdgOrdem->ItemIndex() == 1   ? OrdemAniversario::Codigo
              : RdgOrdem->ItemIndex() == 2 ? OrdemAniversario::Data
                                           : OrdemAniversario::Nome;
    return o;
}

void TFrmConsAniversario::BtnOKClick() {
    if (!Pode(kAcessoAniversario)) return;
    // Equal dates pass and search a single day. The years count in this check, though the select
    // compares only day and month.
    if (EdtDataIni->Date() > EdtDataFin->Date()) {
        ui::ShowMessage("A data final não pode ser menor que a data inicial");
        if (EdtDataIni->CanFocus()) EdtDataIni->SetFocus();
        return;
    }
    try {
        // An earlier search leaves its transaction active, since it was committed with retaining;
        // it is ended here before a new one starts.
        if (tr_.InTransaction()) tr_.Commit();
        tr_.StartTransaction();
        q_.Close();
        MontaAniversario(Opcoes()).consulta.Aplica(q_);
        q_.Open();
        // Taken right after opening, while the cursor is on the first row, when Eof can only mean
        // an empty result.
        const bool vazio = q_.Eof();
        // Retaining saves the grid: a plain commit would close the cursor it is still reading
        // from.
        tr_.CommitRetaining();
        if (vazio) ui::ShowMessage("Nenhum aniversariante neste período !");
    } catch (const std::exception& e) {
        if (tr_.InTransaction()) tr_.Rollback();
        ui::ShowMessage(e.what());
    }
}

// The report of the kind shown, over the same selection as the grid.
void TFrmConsAniversario::BtnImpClick() {
    if (!Pode(kAcessoAniversario)) return;
    // The options are read from the controls again, so no search is needed beforehand. Using rel_
    // leaves the grid's rows as they are.
    Roda(ctx_, rel_, MontaAniversario(Opcoes()), reports::SaidaRelatorio::Visualizar);
}

// q_ is built on ctx_.transacao, not on the parameter, which has already been moved from; ctx_
// therefore has to be initialised before q_.
TFrmRelClienteGeral::TFrmRelClienteGeral(ui::Component* owner, db::Database& db, reports::ContextoRelatorio ctx)
    : TFrmRelatorio(owner), ctx_(std::move(ctx)), q_(db, ctx_.transacao) {
    SetName("FrmRelClienteGeral");
    SetCaption("Relatório de Cliente - Geral");
    BtnVis->OnClick = [this](ui::Component&) { Executa(reports::SaidaRelatorio::Visualizar); };
    BtnImp->OnClick = [this](ui::Component&) { Executa(reports::SaidaRelatorio::Imprimir); };
    OnClose = [this](ui::Component&, ui::CloseAction&) {
        // Roda does not commit after a good run, so a transaction still active is ended when the
        // form closes.
        if (ctx_.transacao.InTransaction()) ctx_.transacao.Commit();
        q_.Close();
    };
    Rdg->SetItemIndex(0);
    Criado();
}

TFrmRelClienteGeral::~TFrmRelClienteGeral() { q_.Close(); }

void TFrmRelClienteGeral::Executa(reports::SaidaRelatorio saida) {
    if (!Pode(kAcessoRelClienteGeral)) return;
    // Position 1 of the group asks for the order by name, anything else for the order by code.
    Roda(ctx_, q_, MontaRelClienteGeral(Rdg->ItemIndex() == 1), saida);
}

TFrmRelClienteNeg::TFrmRelClienteNeg(ui::Component* owner, db::Database& db, reports::ContextoRelatorio ctx)
    : common::TForm(owner), ctx_(std::move(ctx)), q_(db, ctx_.transacao) {
    SetName("FrmRelClienteNeg");
    SetCaption("Relatório de Clientes Negativados");
    SetClientSize(300, 110);
    RdgTipo = Cria<ui::RadioGroup>(this, this, "RdgTipo", 8, 8, 284, 50);
    RdgTipo->SetColumns(2);
    RdgTipo->Items().Add("Resumido");
    RdgTipo->Items().Add("Detalhado");
    BtnVis = Botao(this, "BtnVis", "&Visualizar", 8, 70);
    BtnImp = Botao(this, "BtnImp", "&Imprimir", 104, 70);
    BtnSair = Botao(this, "BtnSair", "&Sair", 200, 70);
    BtnVis->OnClick = [this](ui::Component&) { Executa(reports::SaidaRelatorio::Visualizar); };
    BtnImp->OnClick = [this](ui::Component&) { Executa(reports::SaidaRelatorio::Imprimir); };
    BtnSair->OnClick = [this](ui::Component&) { Close(); };
    // Each showing starts from the summary, whatever was chosen the last time.
    OnShow = [this](ui::Component&) { RdgTipo->SetItemIndex(0); };
    OnClose = [this](ui::Component&, ui::CloseAction&) {
        if (ctx_.transacao.InTransaction()) ctx_.transacao.Commit();
        q_.Close();
    };
    TeclasDeNavegacao(true, true);
    RdgTipo->SetItemIndex(0);
    Criado();
}

TFrmRelClienteNeg::~TFrmRelClienteNeg() { q_.Close(); }

void TFrmRelClienteNeg::Executa(reports::SaidaRelatorio saida) {
    if (!Pode(kAcessoRelClienteNeg)) return;
    // Position 1 is "Detalhado", as added in the constructor; preview and print differ only in
    // `saida`.
    Roda(ctx_, q_, MontaRelClienteNeg(RdgTipo->ItemIndex() == 1), saida);
}

}  // namespace backoffice::sales
