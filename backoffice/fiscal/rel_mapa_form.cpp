/*
 * Holds the windows of the summary-map reports. The official map's form gathers the day and the
 * typed texts, has the page built and gives it to a callback received from its opener, so it knows
 * nothing of the printer. The other two are period forms: their Executa turns the current choices
 * into a query and passes it to ExecutaRelatorio with the output asked for. The detailed one also
 * ties each combo row to a register code through a list read at construction.
 */
#include "backoffice/fiscal/rel_mapa_form.h"

#include <backoffice/base/cliques.h>
#include <backoffice/purchases/notas_forms_comum.h>
#include <platform/sys/datetime.h>
#include <platform/ui/messages.h>

namespace backoffice::fiscal {

using namespace backoffice::purchases::detail;

TFrmRelMapaResumo::TFrmRelMapaResumo(ui::Component* owner, platform::db::Database& db, int codEmp,
                                     SaidaMapaOficial saida)
    : common::TForm(owner), db_(db), codEmp_(codEmp), saida_(std::move(saida)) {
    SetName("FrmRelMapaResumo");
    SetCaption("Relatório do Mapa Resumo");
    SetClientSize(420, 200);
    auto* l = Poe<ui::Label>(this, this, "", 8, 8, 120, 15);
    l->SetCaption("Data");
    EdtData = Poe<ui::DateTimePicker>(this, this, "EdtData", 8, 24, 110);
    EdtNumero = Cria<common::TEdit>(this, this, "EdtNumero", "Número", 130, 8, 120);
    EdtNumero->SetMaxLength(50);
    // Lets through digits, Backspace (8) and Enter (13); setting the key to 0 discards it.
    EdtNumero->OnKeyPress = [](ui::Component&, char32_t& k) {
        if (!((k >= U'0' && k <= U'9') || k == 8 || k == 13)) k = 0;
    };
    EdtResp = Cria<common::TEdit>(this, this, "EdtResp", "Responsável", 8, 54, 400);
    EdtResp->SetMaxLength(50);
    EdtResp->SetCharCase(ui::CharCase::UpperCase);
    EdtFuncao = Cria<common::TEdit>(this, this, "EdtFuncao", "Função", 8, 100, 250);
    EdtFuncao->SetMaxLength(30);
    EdtFuncao->SetCharCase(ui::CharCase::UpperCase);
    BtnImp = Botao(this, this, "BtnImp", "&Imprimir", 8, 160, 96);
    BtnSair = Botao(this, this, "BtnSair", "&Sair", 312, 160, 96);
    LigaCliques(this, {{BtnImp, &TFrmRelMapaResumo::BtnImpClick}, {BtnSair, &TFrmRelMapaResumo::Close}});
    TeclasDeNavegacao(true, true);
    OnShow = [this](ui::Component&) { FormShow(); };
    // Freed on closing when shown; a modal one belongs to its opener (often on its stack).
    OnClose = [this](ui::Component&, ui::CloseAction& a) { a = Modal() ? ui::CloseAction::Hide : ui::CloseAction::Free; };
    Criado();
}

// Each showing starts again from today and empty fields, so nothing typed for an earlier map is
// carried over.
void TFrmRelMapaResumo::FormShow() {
    EdtData->SetDate(platform::sys::Date());
    EdtNumero->SetText("");
    EdtResp->SetText("");
    EdtFuncao->SetText("");
    Foca(EdtData);
}

void TFrmRelMapaResumo::BtnImpClick() {
    // Asked before anything is read, so a refusal costs no query and leaves the fields as they
    // were.
    if (!Sim("Confirma a Impressão?")) return;
    OpcoesMapaOficial o;
    o.dia = EdtData->Date();
    o.numero = EdtNumero->Text();
    o.responsavel = EdtResp->Text();
    o.funcao = EdtFuncao->Text();
    // The whole page is ready before the callback sees it. The texts go as typed, since
    // MontaMapaOficial trims and pads them.
    const auto pagina = PaginaMapaOficial(MontaMapaOficial(db_, codEmp_, o));
    // The callback may be empty; then the page is built and dropped.
    if (saida_) saida_(this, pagina);
}

// As `ctx` is moved into the base, q_ takes its transaction from Contexto().
TFrmRelResumoMapa::TFrmRelResumoMapa(ui::Component* owner, platform::db::Database& db, reports::ContextoRelatorio ctx,
                                     int codEmp)
    : TFrmSelecaoRelatorio(owner, std::move(ctx), reports::TeclaEsc::Fecha, reports::TeclaEnter::Proximo),
      codEmp_(codEmp), q_(db, Contexto().transacao) {
    SetName("FrmRelResumoMapa");
    SetClientSize(290, 180);
    // The company is fixed by the constructor's codEmp, so the base form's check box for it is
    // hidden.
    CheckEmp->SetVisible(false);
    Rdg = Poe<ui::RadioGroup>(this, this, "Rdg", 8, 66, 260, 60);
    Rdg->SetCaption("Tipo");
    Rdg->SetColumns(2);
    // The caption order gives the `forma` of MontaRelResumoMapa: 0 reads the maps, 1 the invoices.
    for (const char* t : {"Mapa Resumo", "Nota Fiscal"}) Rdg->Items().Add(t);
    TambemAoMostrar(*this, [this] { FormShow(); });
    Termina("Relatório do Resumo por Alíquota", 136);
}

// Closed here because the base part with the context is destroyed only after this body.
TFrmRelResumoMapa::~TFrmRelResumoMapa() { q_.Close(); }

void TFrmRelResumoMapa::FormShow() {
    Rdg->SetItemIndex(0);
    HojeNoPeriodo(EdtDataIni, EdtDataFin);
    Foca(EdtDataIni);
}

void TFrmRelResumoMapa::Executa(reports::SaidaRelatorio saida) {
    // Read at the moment of running, so preview and print both follow what the form shows.
    const auto r = MontaRelResumoMapa(Rdg->ItemIndex(), codEmp_, EdtDataIni->Date(), EdtDataFin->Date());
    reports::ExecucaoRelatorio e;
    e.modelo = r.modelo;
    e.titulo = r.titulo;
    reports::ExecutaRelatorio(Contexto(), q_, r.consulta, e, saida);
}

// The registers are read once, on construction; one created later appears only in a new form.
TFrmRelMapaDetalhado::TFrmRelMapaDetalhado(ui::Component* owner, platform::db::Database& db,
                                           reports::ContextoRelatorio ctx, int codEmp)
    : TFrmSelecaoRelatorio(owner, std::move(ctx), reports::TeclaEsc::Fecha, reports::TeclaEnter::Proximo),
      codEmp_(codEmp), q_(db, Contexto().transacao), caixas_(CaixasDoMapa(db, codEmp)) {
    SetName("FrmRelMapaDetalhado");
    SetClientSize(290, 170);
    CheckEmp->SetVisible(false);
    auto* l = Poe<ui::Label>(this, this, "", 8, 66, 120, 15);
    l->SetCaption("Caixa");
    ComboCaixa = Poe<common::TComboBox>(this, this, "ComboCaixa", 8, 82, 260);
    // A list-only combo accepts no free text, so its text is that of a row or empty.
    ComboCaixa->SetStyle(ui::ComboStyle::DropDownList);
    // Rows are added in the order of caixas_, which lets CaixaEscolhido use the combo's index
    // directly.
    for (const auto& c : caixas_) ComboCaixa->Items().Add(c.texto);
    TambemAoMostrar(*this, [this] { FormShow(); });
    Termina("Rel.Mapa Resumo", 126);
}

TFrmRelMapaDetalhado::~TFrmRelMapaDetalhado() { q_.Close(); }

void TFrmRelMapaDetalhado::FormShow() {
    // With no registers there is no row to select and the index is left alone.
    if (!caixas_.empty()) ComboCaixa->SetItemIndex(0);
    HojeNoPeriodo(EdtDataIni, EdtDataFin);
    Foca(EdtDataIni);
}

int TFrmRelMapaDetalhado::CaixaEscolhido() const {
    const int i = ComboCaixa->ItemIndex();
    // No selection (-1) or an index past the list gives 0, and the report then looks for CHECKOUT
    // = 0. Otherwise row 2 returns the code of the third register, whatever its number.
    return i >= 0 && i < static_cast<int>(caixas_.size()) ? caixas_[static_cast<std::size_t>(i)].codigo : 0;
}

void TFrmRelMapaDetalhado::Executa(reports::SaidaRelatorio saida) {
    const auto r = MontaRelMapaDetalhado(CaixaEscolhido(), codEmp_, EdtDataIni->Date(), EdtDataFin->Date());
    reports::ExecucaoRelatorio e;
    e.modelo = r.modelo;
    e.titulo = r.titulo;
    const std::string caixa = ComboCaixa->Text();
    // The query filters by the code, while the template gets the combo's text in CAIXA. The text
    // is captured by value, so the callback does not depend on the combo or on this local when it
    // runs.
    e.prepara = [caixa](platform::report::Report& rep) { rep.setVariable("CAIXA", caixa); };
    reports::ExecutaRelatorio(Contexto(), q_, r.consulta, e, saida);
}

}  // namespace backoffice::fiscal
