/*
 * Shows the print locations in a grid and edits the selected one through three editors. The state
 * estado_ moves from browsing to editing on the first change, or to inserting through Novo, and
 * returns to browsing on save, cancel or reload. The index atual_ points into locais_, which has
 * the same order as the grid rows below the header. While carregando_ is true, changes made by the
 * code itself are not taken for typing. Saves and deletes go through servico_, after which the
 * list is read again.
 */
#include "backoffice/stations/locais_impressao_form.h"
#include "backoffice/stations/form_helpers.h"

#include <common/control_builder.h>
#include <common/dialog.h>
#include <common/janela_fixa.h>
#include <common/register_forms.h>

#include <platform/ui/messages.h>
#include <platform/util/text.h>

namespace backoffice::stations {

using platform::util::Trim;

namespace {

using detail::Poe;

ui::Label* Rotulo(ui::Component* dono, ui::Control* pai, const char* texto, int x, int y) {
    return common::CriaRotulo(dono, pai, texto, x, y, 180, 15);
}

ui::ToolButton* Botao(ui::ToolBar* barra, const char* nome, const char* texto) {
    auto* b = new ui::ToolButton(*barra);
    b->SetName(nome);
    b->SetCaption(texto);
    return b;
}

}  // namespace

// The context is moved into ctx_, so the service is built from ctx_ and not from the emptied
// parameter. ctx_ must stay declared before servico_, because members are initialized in
// declaration order.
TfrmRestLocaisImpressao::TfrmRestLocaisImpressao(ui::Component* owner, ContextoEstacoes ctx)
    : TForm(owner), ctx_(std::move(ctx)), servico_(ctx_.db, ctx_.codEmp) {
    common::JanelaFixa(*this, "frmRestLocaisImpressao", "Cadastro de Locais de Impressão Restaurantes", 620, 440);
    SetKeyPreview(true);
    ToolBar1 = new ui::ToolBar(this);
    ToolBar1->SetName("ToolBar1");
    ToolBar1->SetParent(this);
    ToolBar1->SetAlign(ui::Align::Top);
    ToolBar1->SetButtonSize(60, 40);
    BtnNovo = Botao(ToolBar1, "BtnNovo", "Novo");
    BtnAlterar = Botao(ToolBar1, "BtnAlterar", "Alterar");
    BtnAlterar->SetVisible(false);  // a row is altered by typing in the editors
    BtnSalvar = Botao(ToolBar1, "BtnSalvar", "Salvar");
    BtnCancelar = Botao(ToolBar1, "BtnCancelar", "Cancelar");
    BtnExcluir = Botao(ToolBar1, "BtnExcluir", "Excluir");
    BtnAtualizar = Botao(ToolBar1, "BtnAtualizar", "Atualizar");
    BtnSair = Botao(ToolBar1, "BtnSair", "Sair");

    auto* painel = new ui::Panel(this);
    painel->SetName("Panel1");
    painel->SetParent(this);
    painel->SetAlign(ui::Align::Client);
    Rotulo(this, painel, "Local", 10, 8);
    EdtLocal = detail::Maiusculas(this, painel, "EdtLocal", 10, 24, 300, 60);
    Rotulo(this, painel, "Utiliza Monitor?", 320, 8);
    ComboMonitor = Poe<common::TComboBox>(this, painel, "ComboMonitor", 320, 24, 90);
    ComboMonitor->SetStyle(ui::ComboStyle::DropDownList);
    // The order matters: index 0 is read as SIM and index 1 as NAO in Mostra, ComboMonitorChange
    // and BtnSalvarClick.
    ComboMonitor->Items().Add("SIM");
    ComboMonitor->Items().Add("NAO");
    Rotulo(this, painel, "Nome da Impressora", 420, 8);
    ComboImpressora = Poe<common::TComboBox>(this, painel, "ComboImpressora", 420, 24, 190);
    ComboImpressora->SetStyle(ui::ComboStyle::DropDownList);
    Grid = detail::Grade(this, painel, "Grid", 10, 56, 600, 320,
                         {{"Código", 60}, {"Descrição", 240}, {"Utiliza Monitor", 110}, {"Nome da Impressora", 180}});

    detail::Cliques<TfrmRestLocaisImpressao>(
        this, {{BtnNovo, &TfrmRestLocaisImpressao::BtnNovoClick}, {BtnSalvar, &TfrmRestLocaisImpressao::BtnSalvarClick},
               {BtnCancelar, &TfrmRestLocaisImpressao::BtnCancelarClick},
               {BtnExcluir, &TfrmRestLocaisImpressao::BtnExcluirClick},
               {BtnAtualizar, &TfrmRestLocaisImpressao::Atualiza}, {BtnSair, &TfrmRestLocaisImpressao::Close}});
    EdtLocal->OnChange = [this](ui::Component&) { Editou(); };
    // Editou runs first to enter editing, then the printer combo follows the new choice.
    ComboMonitor->OnChange = [this](ui::Component&) {
        Editou();
        ComboMonitorChange();
    };
    ComboImpressora->OnChange = [this](ui::Component&) { Editou(); };
    Grid->OnSelectCell = [this](ui::Component&, int, int row, bool& pode) {
        // The grid refuses to leave the row while something is being edited or inserted; otherwise
        // atual_ would point to another row than the one in the editors.
        if (estado_ != Estado::Navegando) {
            pode = false;
            return;
        }
        GridSelect(row);
    };
    // Relies on the key preview set above, which lets the form see keys before the focused
    // control. Zeroing the key keeps that control from handling it as well.
    OnKeyDown = [this](ui::Component&, ui::Word& key, ui::ShiftState) {
        if (key == ui::VK_ESCAPE) {
            key = 0;
            Close();
        } else if (key == ui::VK_RETURN) {
            key = 0;
            SelectNext(ActiveControl());
        }
    };
    OnShow = [this](ui::Component&) { FormShow(); };
    OnCloseQuery = [this](ui::Component&, bool& pode) { pode = FormCloseQuery(); };
    Criado();

    // The standard locations of the company, made once for it on opening.
    try {
        // A failure is shown and swallowed, so the form still opens with the locations that exist.
        // An exception leaving the constructor would abandon the form.
        SemeiaLocaisPadrao(ctx_.db, ctx_.codEmp);
    } catch (const std::exception& e) {
        ui::ShowMessage(std::string("Erro = ") + e.what());
    }
}

void TfrmRestLocaisImpressao::FormShow() {
    // The printers must be in the combo before Atualiza, because Mostra finds a location's printer
    // by searching these items. Without a printer callback the list holds just the empty entry.
    carregando_ = true;
    ComboImpressora->Items().Clear();
    for (const auto& p : ImpressorasOferecidas(ctx_.impressoras ? ctx_.impressoras() : std::vector<std::string>{}))
        ComboImpressora->Items().Add(p);
    carregando_ = false;
    Atualiza();
}

// Reads the list again and drops whatever was being typed. The state returns to browsing before
// the row is set, since the grid's select handler refuses a move in the other states.
void TfrmRestLocaisImpressao::Atualiza() {
    locais_ = servico_.Lista();
    std::vector<std::vector<std::string>> linhas;
    for (const auto& l : locais_) linhas.push_back({std::to_string(l.codigo), l.descricao, l.utilizaMonitor, l.impressora});
    detail::PoeLinhas(Grid, linhas);
    estado_ = Estado::Navegando;
    atual_ = -1;
    if (!locais_.empty()) {
        carregando_ = true;
        Grid->SetRow(1);
        carregando_ = false;
        GridSelect(1);
    } else {
        Mostra({});
    }
    Habilita();
}

void TfrmRestLocaisImpressao::GridSelect(int linha) {
    // Row 0 is the header, so grid row 3 is locais_[2]. Rows outside the list leave the current
    // selection as it was.
    if (linha < 1 || linha > static_cast<int>(locais_.size())) return;
    atual_ = linha - 1;
    Mostra(locais_[static_cast<std::size_t>(atual_)]);
}

// Fills the editors without starting an edit. A monitor value other than SIM or NAO, such as the
// empty one, leaves that combo unselected, and a printer not among the items does the same for the
// other.
void TfrmRestLocaisImpressao::Mostra(const LocalImpressao& l) {
    carregando_ = true;
    EdtLocal->SetText(l.descricao);
    const std::string m = Trim(l.utilizaMonitor);
    ComboMonitor->SetItemIndex(m == "SIM" ? 0 : m == "NAO" ? 1 : -1);
    ComboImpressora->SetItemIndex(-1);
    for (int i = 0; i < ComboImpressora->Items().Count(); ++i)
        if (ComboImpressora->Items()[i] == l.impressora) ComboImpressora->SetItemIndex(i);
    ComboMonitorChange();
    carregando_ = false;
}

void TfrmRestLocaisImpressao::Editou() {
    // The first change moves browsing to editing; later ones find the state already set. With no
    // current row nothing starts, and a new location has to begin with Novo.
    if (carregando_ || estado_ != Estado::Navegando) return;
    if (atual_ < 0) return;
    estado_ = Estado::Editando;
    Habilita();
}

void TfrmRestLocaisImpressao::Habilita() {
    const bool editando = estado_ != Estado::Navegando;
    BtnSalvar->SetEnabled(editando);
    BtnCancelar->SetEnabled(editando);
    BtnNovo->SetEnabled(!editando);
    BtnExcluir->SetEnabled(!editando && atual_ >= 0);
}

void TfrmRestLocaisImpressao::ComboMonitorChange() {
    if (ComboMonitor->ItemIndex() == 0) {
        // Mostra and BtnNovoClick call this with carregando_ already true, so the former value is
        // put back instead of false. Clearing it here would let their remaining changes count as
        // typing.
        const bool antes = carregando_;
        carregando_ = true;
        ComboImpressora->SetItemIndex(ComboImpressora->Items().Count() > 0 ? 0 : -1);
        carregando_ = antes;
        ComboImpressora->SetEnabled(false);
    } else {
        ComboImpressora->SetEnabled(true);
    }
}

// atual_ keeps the row shown before, so cancelling the insert can display it again. The monitor
// starts at SIM, which also empties and disables the printer combo.
void TfrmRestLocaisImpressao::BtnNovoClick() {
    if (estado_ == Estado::Inserindo) return;
    estado_ = Estado::Inserindo;
    carregando_ = true;
    EdtLocal->SetText("");
    ComboMonitor->SetItemIndex(0);
    ComboMonitorChange();
    carregando_ = false;
    Habilita();
    EdtLocal->SetFocus();
}

void TfrmRestLocaisImpressao::BtnSalvarClick() {
    if (estado_ == Estado::Navegando) return;
    LocalImpressao l;
    // An insert must send 0 even though atual_ may still point to a row; the service takes 0 as a
    // new location.
    l.codigo = estado_ == Estado::Editando && atual_ >= 0 ? locais_[static_cast<std::size_t>(atual_)].codigo : 0;
    l.descricao = EdtLocal->Text();
    l.utilizaMonitor = ComboMonitor->ItemIndex() == 1 ? "NAO" : "SIM";
    l.impressora = ComboImpressora->ItemIndex() >= 0 ? ComboImpressora->Text() : "";
    common::Resultado r;
    try {
        r = servico_.Gravar(l);
    } catch (const std::exception& e) {
        ui::ShowMessage(e.what());  // the row stays in editing
        return;
    }
    if (!r.ok) {
        if (r.mensagem == common::kSemPermissao) return common::MostraSemPermissao();
        common::MensagemDialogo(r.mensagem, r.titulo, "INFO");
        // Focus moves only for the printer check, and only if the combo can take it, since it is
        // disabled while the monitor is SIM. The state stays unchanged, so the user can correct
        // and save again.
        if (r.campo == "IMPRESSORA" && ComboImpressora->CanFocus()) ComboImpressora->SetFocus();
        return;
    }
    Atualiza();
    // Atualiza has selected the first row, so the saved one is looked up by its code. Index 2 in
    // the list is row 3 in the grid.
    for (std::size_t i = 0; i < locais_.size(); ++i)
        if (locais_[i].codigo == r.codigo) {
            Grid->SetRow(static_cast<int>(i) + 1);
            GridSelect(static_cast<int>(i) + 1);
        }
    Habilita();
}

// Nothing is read from the database: the editors are refilled from locais_, or emptied when no row
// was current.
void TfrmRestLocaisImpressao::BtnCancelarClick() {
    estado_ = Estado::Navegando;
    if (atual_ >= 0) Mostra(locais_[static_cast<std::size_t>(atual_)]);
    else Mostra({});
    Habilita();
}

void TfrmRestLocaisImpressao::BtnExcluirClick() {
    if (estado_ != Estado::Navegando || atual_ < 0) return;
    const int codigo = locais_[static_cast<std::size_t>(atual_)].codigo;
    // The usage and rights check comes before the question, so a location that cannot go is
    // refused without asking. Excluir checks again, because a product may be linked while the
    // dialog is open.
    auto r = servico_.PodeExcluir(codigo);
    if (r.ok) {
        if (!common::MensagemDialogo("Tem certeza que deseja excluir este registro?", "Exclusão", "PERGUNTA")) return;
        r = servico_.Excluir(codigo);
    }
    if (!r.ok) {
        if (r.mensagem == common::kSemPermissao) return common::MostraSemPermissao();
        common::MensagemDialogo(r.mensagem, "Atenção", "INFO");
        return;
    }
    Atualiza();
}

bool TfrmRestLocaisImpressao::FormCloseQuery() {
    if (estado_ == Estado::Navegando) return true;
    if (!common::MensagemDialogo("Registro está sendo editado e será cancelado.", "Dravelin Informática", "PERGUNTA"))
        return false;
    // Agreeing to close discards the edit first, so the form is back in browsing when the close
    // goes on.
    BtnCancelarClick();
    return true;
}

}  // namespace backoffice::stations
