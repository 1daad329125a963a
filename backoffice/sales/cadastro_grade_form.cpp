/*
 * Runs a register window whose toolbar, rights and pages follow the state of one data set. Buttons
 * only ask the data set to change; the link on DSPadrao reports the change back to EstadoMudou,
 * which checks the right, cancels a refused insert or edit and sets the buttons. Saving and
 * deleting go through the virtual Grava and Exclui, where a descendant puts its own writing. A
 * descendant must connect its data set to DSPadrao, and until then the toolbar stays off.
 */
#include "backoffice/sales/cadastro_grade_form.h"

#include "backoffice/sales/controles.h"
#include "backoffice/sales/eventos.h"
#include "backoffice/sales/nomes.h"

#include <common/control_builder.h>
#include <common/dialog.h>
#include <common/register_forms.h>
#include <platform/util/text.h>

namespace backoffice::sales {

using db::DataSetState;

// Hears the state of DSPadrao's data set.
class TfrmCadNovoNew::Ligacao : public ui::DataLink {
public:
    explicit Ligacao(TfrmCadNovoNew& f) : f_(f) {}
    void StateChanged() override { f_.EstadoMudou(); }
    // New data may come with a new state, so the toolbar is brought up to date before the
    // descendant hears of the row.
    void DataChanged() override {
        f_.EstadoMudou();
        f_.RegistroMudou();
    }
    void RecordMoved() override { f_.RegistroMudou(); }

private:
    TfrmCadNovoNew& f_;
};

namespace {

ui::ToolButton* Botao(ui::ToolBar* bar, const char* nome, const char* caption) {
    auto* b = new ui::ToolButton(*bar);
    b->SetName(nome);
    b->SetCaption(caption);
    return b;
}

common::DefinicaoCabecalho BarraDaGrade(const std::string& funcao) {
    common::DefinicaoCabecalho d;
    d.acesso = funcao;
    // Tells the base that this window brings its own toolbar.
    d.barraPropria = true;
    return d;
}

}  // namespace

TfrmCadNovoNew::TfrmCadNovoNew(ui::Component* owner, db::Database& db, const std::string& funcao,
                               common::DefinicaoItens itens)
    : common::TFrmMestreDetalhe(owner, db, BarraDaGrade(funcao), std::move(itens)) {
    Funcao = funcao;
    SetName("frmCadNovoNew");
    SetCaption("FrmCadNovo");
    SetKeyPreview(true);
    SetPosition(ui::Position::ScreenCenter);
    SetClientSize(640, 480);
    ToolBar1 = new ui::ToolBar(this);
    ToolBar1->SetName("ToolBar1");
    ToolBar1->SetParent(this);
    ToolBar1->SetAlign(ui::Align::Top);
    ToolBar1->SetButtonSize(52, 52);
    BtnNovo = Botao(ToolBar1, "BtnNovo", "Novo");
    BtnSalvar = Botao(ToolBar1, "BtnSalvar", "Salvar");
    BtnCancelar = Botao(ToolBar1, "BtnCancelar", "Cancelar");
    BtnAlterar = Botao(ToolBar1, "BtnAlterar", "Alterar");
    BtnExcluir = Botao(ToolBar1, "BtnExcluir", "Excluir");
    BtnAtualizar = Botao(ToolBar1, "BtnAtualizar", "Atualizar");
    BtnSair = Botao(ToolBar1, "BtnSair", "Sair");

    Paginas = new ui::PageControl(this);
    Paginas->SetName("Paginas");
    Paginas->SetParent(this);
    Paginas->SetAlign(ui::Align::Client);
    TabConsulta = Pagina(*Paginas, "TabConsulta", "Consulta");
    TabManutencao = Pagina(*Paginas, "TabManutencao", "Manutenção");

    DSPadrao = new ui::DataSource(this);
    DSPadrao->SetName("DSPadrao");
    CriaRotulo(this, TabConsulta, "Filtro :", 8, 12);
    edtFiltro = Cria<common::TEdit>(this, TabConsulta, "edtFiltro", 60, 8, 300);
    btnFiltrar = ComTexto<ui::Button>(this, TabConsulta, "btnFiltrar", "Filtrar", 368, 6, 80, 26);
    VisualizaConsulta = Cria<ui::DBGrid>(this, TabConsulta, "VisualizaConsulta", 8, 40, 616, 300);
    VisualizaConsulta->SetDataSource(DSPadrao);
    CriaRotulo(this, TabConsulta, "Busca Fina ( Clique no Titulo )  :", 8, 352);
    Localizar = Cria<common::TEdit>(this, TabConsulta, "Localizar", 230, 348, 300);

    // Connected only after the buttons exist, because a notification leads to EstadoMudou, which
    // uses them.
    ligacao_ = std::make_unique<Ligacao>(*this);
    ligacao_->SetSource(DSPadrao);

    Cliques(this, {{BtnNovo, &TfrmCadNovoNew::BtnNovoClick}, {BtnSalvar, &TfrmCadNovoNew::BtnSalvarClick},
            {BtnCancelar, &TfrmCadNovoNew::BtnCancelarClick}, {BtnAlterar, &TfrmCadNovoNew::BtnAlterarClick},
            {BtnExcluir, &TfrmCadNovoNew::BtnExcluirClick}, {BtnAtualizar, &TfrmCadNovoNew::BtnAtualizarClick}});
    BtnSair->OnClick = [this](ui::Component&) { Close(); };
    btnFiltrar->OnClick = [this](ui::Component&) { FiltrarClick(); };
    // Only changes the page; the row is not put into editing.
    VisualizaConsulta->OnDblClick = [this](ui::Component&) { Paginas->SetActivePage(TabManutencao); };
    VisualizaConsulta->OnTitleClick = [this](int coluna) { TituloClicado(coluna); };
    Localizar->OnChange = [this](ui::Component&) { LocalizarChange(); };
    edtFiltro->OnKeyPress = [this](ui::Component&, char32_t& key) {
        // Enter in the filter acts as a click on "Filtrar", and the key goes no further.
        if (key == 13) {
            key = 0;
            btnFiltrar->Click();
        }
    };
    OnShow = [this](ui::Component&) { FormShow(); };
    // With no edit pending the window closes without a question. Otherwise "no" keeps both window
    // and edit, and "yes" cancels the edit before closing.
    OnCloseQuery = [this](ui::Component&, bool& podeFechar) {
        if (!Editando()) return;
        if (!common::MensagemDialogo("Registro está sendo editado e será cancelado.", kTituloGrade, "PERGUNTA")) {
            podeFechar = false;
            return;
        }
        Dados()->Cancel();
    };
    OnClose = [this](ui::Component&, ui::CloseAction& a) {
        FechaItens();
        a = ui::CloseAction::Free;
    };
    // No data set is connected yet, so this first call finds Inactive, asks for no right and turns
    // the state buttons off.
    EstadoMudou();
}

// The link holds a reference to this form, so it is detached first and no later notification can
// reach a form being destroyed.
TfrmCadNovoNew::~TfrmCadNovoNew() {
    ligacao_->SetSource(nullptr);
    VisualizaConsulta->SetDataSource(nullptr);
}

// Esc during an edit also passes through OnCloseQuery, so the question is still asked.
void TfrmCadNovoNew::TeclaDaJanela(ui::Word& key, ui::ShiftState) {
    if (key == ui::VK_ESCAPE) {
        key = 0;
        Close();
    }
}

// A missing data set counts as not editing, so a true result also tells the caller that Dados() is
// not null.
bool TfrmCadNovoNew::Editando() const {
    auto* ds = Dados();
    return ds && (ds->State() == DataSetState::Insert || ds->State() == DataSetState::Edit);
}

void TfrmCadNovoNew::FormShow() {
    // Starts the fine search on the first column; without columns Busca_campo stays as it was.
    if (!VisualizaConsulta->Columns().empty()) TituloClicado(0);
    // The filter edit lies on this page, so the page must be active before the edit can take the
    // focus.
    Paginas->SetActivePage(TabConsulta);
    edtFiltro->SetFocus();
    EstadoMudou();
}

void TfrmCadNovoNew::TituloClicado(int coluna) {
    auto& cols = VisualizaConsulta->Columns();
    // With three columns, 0 to 2 are accepted; another index leaves the searched column unchanged.
    if (coluna < 0 || coluna >= static_cast<int>(cols.size())) return;
    negrito_ = coluna;
    Busca_campo = cols[static_cast<std::size_t>(coluna)].fieldName;
}

void TfrmCadNovoNew::LocalizarChange() {
    auto* ds = Dados();
    // Locate moves the current row, so it is not used while a row is being inserted or edited.
    if (!ds || !ds->Active() || Busca_campo.empty() || Editando()) return;
    ds->Locate(Busca_campo, db::Value(Localizar->Text()), {true, true});
}

void TfrmCadNovoNew::EstadoMudou() {
    auto* ds = Dados();
    const DataSetState estado = ds ? ds->State() : DataSetState::Inactive;
    // Rights are asked only when the state changes. Since ultimo_ is stored before the check,
    // further data notifications during the same edit do not ask again.
    if (estado != ultimo_) {
        ultimo_ = estado;
        const std::string direito = DireitoDoEstado(estado);
        if (!direito.empty() && !recusando_ && !common::Acesso(Funcao, direito)) {
            // Cancel changes the state and brings a nested call through the link. The flag keeps
            // that call from starting another refusal. It also records the new state and sets the
            // buttons, for example from Insert back to Browse, so the outer call returns without
            // applying its outdated estado.
            recusando_ = true;
            ds->Cancel();
            recusando_ = false;
            // Shown after the cancel, so no refused edit is open while the message waits.
            common::MensagemDialogo(kSemPermissaoGrade, kTituloPermissoesGrade, "INFO");
            return;
        }
    }
    const BotoesGrade b = BotoesDoEstado(estado);
    BtnNovo->SetEnabled(b.novo);
    BtnSalvar->SetEnabled(b.salvar);
    BtnCancelar->SetEnabled(b.cancelar);
    BtnAlterar->SetEnabled(b.alterar);
    BtnExcluir->SetEnabled(b.excluir);
    BtnAtualizar->SetEnabled(b.atualizar);
}

void TfrmCadNovoNew::BtnNovoClick() {
    auto* ds = Dados();
    if (!ds || !ds->Active()) return;
    ds->Append();
    // Append may already have been refused and cancelled inside EstadoMudou, so the page changes
    // only if the insert survived.
    if (ds->State() == DataSetState::Insert) Paginas->SetActivePage(TabManutencao);
}

void TfrmCadNovoNew::BtnAlterarClick() {
    auto* ds = Dados();
    if (!ds || !ds->Active() || ds->IsEmpty()) return;
    ds->Edit();
    // As with a new row, a refused edit is back in browsing by now and the list page stays.
    if (ds->State() == DataSetState::Edit) Paginas->SetActivePage(TabManutencao);
}

void TfrmCadNovoNew::BtnSalvarClick() {
    // Grava uses the data set without checking it; Editando() makes sure there is one.
    if (Editando()) Grava();
}

void TfrmCadNovoNew::BtnCancelarClick() {
    if (auto* ds = Dados()) ds->Cancel();
}

void TfrmCadNovoNew::BtnExcluirClick() {
    auto* ds = Dados();
    if (!ds || !ds->Active() || ds->IsEmpty()) return;
    // Deleting has no data set state of its own, so EstadoMudou cannot ask for this right. It is
    // checked before the question, so a user without it is never asked to confirm.
    if (!common::Acesso(Funcao, "E")) {
        common::MensagemDialogo(kSemPermissaoGrade, kTituloPermissoesGrade, "INFO");
        return;
    }
    if (!common::MensagemDialogo("Tem certeza que deseja excluir este registro?", kTituloGrade, "PERGUNTA")) return;
    Exclui();
}

// Posts to the data set only. GravaCabecalho passes the result on to the base, so an override must
// return false when its save is refused.
bool TfrmCadNovoNew::Grava() {
    Dados()->Post();
    return true;
}

// Expects a current row; the button handler has already checked the data set, the row, the right
// and the answer.
void TfrmCadNovoNew::Exclui() { Dados()->Delete(); }

}  // namespace backoffice::sales
