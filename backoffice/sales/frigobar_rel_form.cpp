/*
 * Holds two windows: a lookup that lists the company's rooms, and the form that previews or prints
 * the restocking report. The report form creates the lookup for its room field, and the chosen row
 * returns through the receiver registered under "FrmConsQuarto". Both open the statements built in
 * frigobar_rel through Abre. The lookup reads in its own transaction, while the report uses the
 * one from its context.
 */
#include "backoffice/sales/frigobar_rel_form.h"

#include "backoffice/sales/controles.h"
#include "backoffice/sales/eventos.h"
#include "backoffice/sales/frigobar.h"
#include "backoffice/sales/modelo_relatorio.h"
#include "backoffice/sales/nomes.h"

#include <common/control_builder.h>
#include <common/dialog.h>
#include <common/register_forms.h>
#include <common/table_register.h>
#include <platform/report/engine.h>
#include <platform/report/template.h>
#include <platform/sys/datetime.h>
#include <platform/ui/messages.h>
#include <platform/util/text.h>

namespace backoffice::sales {

namespace {

// Closes the query first so that the same object can take a new statement on every search or
// report run.
void Abre(const reports::ConsultaRelatorio& c, db::Query& q) {
    q.Close();
    c.Aplica(q);
    q.Open();
}

}  // namespace

// ---- room lookup ----

TFrmConsQuarto::TFrmConsQuarto(ui::Component* owner, db::Database& db, int codEmp)
    : common::TFrmConsNovo(owner, {.tipoBusca = false, .rotulo = "Descrição", .barraStatus = false, .botaoSair = false,
                                   .localizarBusca = true, .legendaEscolha = "Localizar"}),
      ListaPropria(db), codEmp_(codEmp) {
    SetName("FrmConsQuarto");
    SetCaption("Consulta de Quartos");
    // This window keeps the plain form's frame, place and keys.
    SetBorderStyle(ui::BorderStyle::Sizeable);
    SetPosition(ui::Position::Designed);
    SetClientSize(460, 360);
    // The handlers set by the lookup base are emptied, so its keys do not act in this window.
    OnKeyPress = {};
    DBGrid->OnKeyDown = {};
    EdtCons->OnKeyPress = {};
    EdtCons->SetCharCase(ui::CharCase::Normal);
    // The base's controls are renamed for this window; the code goes on using them through the
    // base's members.
    EdtCons->SetName("EdtDescricao");
    DBGrid->SetName("DBGrid1");
    Panel1->SetBevel(false);
    Panel2->SetBevel(false);
    Panel1->SetHeight(56);
    LTipo->SetBounds(8, 8, 85, 16);
    EdtCons->SetBounds(8, 26, 320, 22);
    BtnLocalizar->SetBounds(336, 24, 110, 26);
    DBGrid->SetBounds(8, 2, 444, 292);
    ds_ = FonteDe(this, q_);
    DBGrid->SetDataSource(ds_);
    PoeColunas(*DBGrid, {{"QUARTO", "Quarto", 90}, {"TIPO", "Descrição", 320}});
    BtnLocalizar->OnClick = [this](ui::Component&) { BtnLocalizarClick(); };
    DBGrid->OnDblClick = [this](ui::Component&) { Escolhe(); };
    DBGrid->OnEnter = [this](ui::Component&) { Escolhe(); };
    FechaAoSair(*this, tr_);
}

TFrmConsQuarto::~TFrmConsQuarto() {
    // The grid lets go of its source before the query closes.
    Solta(DBGrid, ds_);
    q_.Close();
}

// Starts with an empty text, which lists every room of the company.
void TFrmConsQuarto::FormShow() {
    EdtCons->SetText("");
    BtnLocalizarClick();
    EdtCons->SetFocus();
}

void TFrmConsQuarto::BtnLocalizarClick() {
    try {
        // The transaction of the previous search is ended here and a new one begun, so each search
        // sees current data. It stays open afterwards because the grid reads from the query.
        if (tr_.InTransaction()) tr_.Commit();
        tr_.StartTransaction();
        Abre(MontaConsQuarto(codEmp_, EdtCons->Text()), q_);
    } catch (const std::exception& e) {
        // A failed search leaves no transaction open, so the next click can start its own.
        if (tr_.InTransaction()) tr_.Rollback();
        ui::ShowMessage(e.what());
    }
}

void TFrmConsQuarto::Escolhe() {
    // Hands a room back only when the window was opened with Tag 1 and a row is there; otherwise
    // the choice is ignored and the window stays open.
    if (Tag() != 1 || !q_.Active() || q_.IsEmpty()) return;
    const auto* r = common::ReceptoresDe("FrmConsQuarto").Busca(Tag());
    if (!r) return;
    common::Escolha e;
    // The room's number goes back as the code and its type as the name. COD, the room's key in
    // MESAS_ADICIONAIS, travels in the extra values.
    e.codigo = platform::util::Trim(q_.FieldByName("QUARTO").AsString());
    e.nome = q_.FieldByName("TIPO").AsString();
    e.linha = {{"COD", q_.FieldByName("COD").AsString()}};
    (*r)(e);
    Close();
}

// ---- minibar report ----

TFrmRelFrigobar::TFrmRelFrigobar(ui::Component* owner, db::Database& db, reports::ContextoRelatorio ctx, int codEmp)
    : common::TForm(owner), db_(db), ctx_(std::move(ctx)), codEmp_(codEmp), servico_(db, codEmp),
      quartos_(db, ctx_.transacao), itens_(db, ctx_.transacao) {
    SetName("FrmRelFrigobar");
    SetCaption("Relatório de Reabastecimento do Frigobar");
    SetClientSize(480, 150);
    CriaRotulo(this, this, "Quarto", 8, 12);
    EdtQuarto = Cria<common::TAlignedit>(this, this, "EdtQuarto", 60, 8, 80);
    EdtQuarto->SetHint("Pressione F2 para Consultar os Quartos");
    BtnConsQuarto = ComTexto<ui::Button>(this, this, "BtnConsQuarto", "...", 144, 6, 28, 26);
    EdtTipo = Cria<common::TEdit>(this, this, "EdtTipo", 176, 8, 290);
    EdtTipo->SetReadOnly(true);
    chkConsumidos = ComTexto<ui::CheckBox>(this, this, "chkConsumidos", "Apenas produtos consumidos", 60, 40, 240);
    BtnVisualizar = ComTexto<ui::Button>(this, this, "BtnVisualizar", "Visualizar", 8, 100, 110, 30);
    BtnImprimir = ComTexto<ui::Button>(this, this, "BtnImprimir", "Imprimir", 124, 100, 110, 30);
    BtnAbastecer = ComTexto<ui::Button>(this, this, "BtnAbastecer", "Abastecer", 240, 100, 110, 30);
    BtnSair = ComTexto<ui::Button>(this, this, "BtnSair", "Sair", 356, 100, 110, 30);
    // The field receives a function that creates the lookup, so a new window is built when one is
    // asked for. The database is captured by reference and has to outlive the form.
    quarto_ = common::CampoQuartoFrigobar(*EdtQuarto, *EdtTipo, servico_, BtnConsQuarto, *BtnSair, [&db, codEmp]() -> ui::Form* {
        return new TFrmConsQuarto(nullptr, db, codEmp);
    });
    BtnVisualizar->OnClick = [this](ui::Component&) { Executa(reports::SaidaRelatorio::Visualizar); };
    BtnImprimir->OnClick = [this](ui::Component&) { Executa(reports::SaidaRelatorio::Imprimir); };
    BtnAbastecer->OnClick = [this](ui::Component&) { BtnAbastecerClick(); };
    BtnSair->OnClick = [this](ui::Component&) { Close(); };
    TeclasDeNavegacao(true, true);
    ConsultaNaTecla(*this, quarto_);
    // Closing frees the form, so whoever opens it must not use the pointer afterwards.
    OnClose = [](ui::Component&, ui::CloseAction& a) { a = ui::CloseAction::Free; };
}

TFrmRelFrigobar::~TFrmRelFrigobar() {
    // The room field works on the edits and on servico_, so it is released while they still exist.
    quarto_.reset();
    quartos_.Close();
    itens_.Close();
}

void TFrmRelFrigobar::BtnAbastecerClick() {
    auto* f = new TfrmReabastecimento(nullptr, db_, codEmp_);
    f->ShowModal();
}

void TFrmRelFrigobar::Executa(reports::SaidaRelatorio saida) {
    // The right is asked before the template is loaded or any query is opened.
    if (!common::Acesso(kAcessoRelFrigobar, "C")) return common::MostraSemPermissao();
    auto modelo = ModeloRelatorio("Hotel/", "Frigobar.fr3");
    // Without a template nothing is read and no output is made.
    if (!modelo) return;
    rp::Report& r = *modelo;
    // The number is worked out before the run starts. It narrows the room query only; the balance
    // is asked with room 0, which covers every room the report lists.
    const std::string numero = NumeroDoQuarto(EdtQuarto->Text());
    RodaRelatorio(ctx_.transacao, [&] {
        Abre(MontaRelFrigobar(codEmp_, numero), quartos_);
        Abre(MontaSaldoFrigobar(codEmp_, 0, VarianteSaldoFrigobar::Relatorio, chkConsumidos->Checked()), itens_);
        // The names given here are the ones the template refers to. Data sets and the company name
        // must be in place before prepare builds the pages, and both queries must still be open at
        // that point.
        r.bindDataSet("FRIGOBAR", quartos_);
        r.bindDataSet("ITENS", itens_);
        r.setVariable("EMPRESA", ctx_.nomeEmpresa);
        auto paginas = rp::prepare(r);
        reports::Apresenta(paginas, saida, "Relatório de Reabastecimento do Frigobar");
    });
    // Closed only after the run is over, so the next report starts with both queries released.
    quartos_.Close();
    itens_.Close();
}

}  // namespace backoffice::sales
