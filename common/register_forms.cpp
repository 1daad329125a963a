/*
 * Builds the base register and report windows and holds the rights check the forms share. In a
 * register, clicks and function keys end in the same virtual Btn*Click methods, so a descendant's
 * override serves both routes. The base BtnGravarClick only validates, and its answer tells the
 * descendant whether to go on saving. Botoes then sets fields and buttons for the state reached,
 * and FormKeyDown relies on those enabled flags to decide which keys act.
 */
#include "common/register_forms.h"

#include "common/campo_codigo.h"
#include "common/data_digitada.h"
#include "common/data_helpers.h"
#include "common/dialog.h"

#include <platform/ui/messages.h>
#include <platform/ui/status_hints.h>
#include <platform/util/text.h>

namespace common {

namespace ui = platform::ui;

namespace {

// Made on first use, so the check can be set or asked at any moment without depending on the
// initialization order of globals.
VerificaAcesso& Verificador() {
    static VerificaAcesso f;
    return f;
}

ui::ToolButton* Botao(ui::ToolBar* bar, const char* nome, const char* caption, const char* hint) {
    auto* b = new ui::ToolButton(*bar);
    b->SetName(nome);
    b->SetCaption(caption);
    b->SetHint(hint);
    return b;
}

// Emptiness depends on the control: a combo is empty while no item is selected, whatever text it
// shows, and a currency field is empty at 0. Any other component counts as filled.
bool Vazio(ui::Component* c) {
    if (auto* e = dynamic_cast<TEdit*>(c)) return e->Text().empty();
    if (auto* a = dynamic_cast<TAlignedit*>(c)) return a->Text().empty();
    if (auto* m = dynamic_cast<TMaskEdit*>(c)) return m->EditText().empty();
    if (auto* cb = dynamic_cast<TComboBox*>(c)) return cb->ItemIndex() < 0;
    if (auto* ce = dynamic_cast<TCurrencyEdit*>(c)) return ce->Value() == 0;
    return false;
}

// A component of another type answers false, which lets the save check try each type on every
// component of the form.
template <class T>
bool Obrigatorio(ui::Component* c) {
    auto* t = dynamic_cast<T*>(c);
    return t && t->Obrigatorio();
}

}  // namespace

void DefineVerificaAcesso(VerificaAcesso f) { Verificador() = std::move(f); }

bool Acesso(std::string_view funcao, std::string_view tipo) {
    return Verificador() ? Verificador()(funcao, tipo) : false;
}

void MostraSemPermissao() {
    ui::MessageBox("Você não tem permissão para efetuar esta operação.", "Aviso", ui::MB_OK | ui::MB_ICONINFORMATION);
}

std::string BuscaDescricao(std::string_view tabela, const TAlignedit& codigo, std::string_view colunaCodigo,
                           std::string_view colunaDescricao, platform::db::Transaction& transacao,
                           platform::db::Query& query) {
    return common::BuscaDescricao(tabela, codigo.Text(), colunaCodigo, colunaDescricao, transacao, query);
}

std::string BuscaDescricaoDBEdit(std::string_view tabela, const ui::DBEdit& codigo, std::string_view colunaCodigo,
                                 std::string_view colunaDescricao, platform::db::Transaction& transacao,
                                 platform::db::Query& query) {
    // The text the edit shows, as typed.
    return common::BuscaDescricao(tabela, codigo.Text(), colunaCodigo, colunaDescricao, transacao, query);
}

int UltimaColunaVisivel(ui::DBGrid& grid) {
    auto& cols = grid.Columns();
    for (int i = static_cast<int>(cols.size()) - 1; i >= 0; --i)
        if (cols[static_cast<std::size_t>(i)].visible) return i;
    return -1;
}

ui::Word FiltraTeclaGrid(bool permiteEdicao, platform::db::DataSet& ds, int colunaSelecionada,
                         int ultimaColunaVisivel, ui::Word key) {
    if (!permiteEdicao) return key;
    // With 5 records and column 3 the last visible: on record 5, Down is swallowed, and Tab is
    // swallowed in column 3 but passes in column 2; on record 4 both pass.
    const bool ultimo = ds.RecNo() == ds.RecordCount();
    if (key == ui::VK_INSERT) return 0;
    if (key == ui::VK_DOWN && ultimo) return 0;
    if (key == ui::VK_TAB && ultimo && colunaSelecionada == ultimaColunaVisivel) return 0;
    return key;
}

void PosicionaCombo(ui::ComboBox& combo, std::string_view codigo) {
    combo.SetItemIndex(-1);
    // Copy counts from 1: the item "07 - Caixa" yields "07 ", trimmed to "07", so the code "07"
    // selects it and "7" does not. The loop runs on after a match, which is why the last of
    // several equal codes wins.
    for (int i = 0; i < combo.Items().Count(); ++i)
        if (platform::util::Trim(platform::util::Copy(combo.Items()[i], 1, 3)) == codigo) combo.SetItemIndex(i);
}

TFrmCadastroNovo::TFrmCadastroNovo(ui::Component* owner) : TFrmCadastroNovo(owner, true) {}

// With `barraPadrao` false nothing below runs, so no key or click handler is set either. Such a
// window must not reach the base Botoes or FormKeyDown, since both use the button pointers without
// testing them.
TFrmCadastroNovo::TFrmCadastroNovo(ui::Component* owner, bool barraPadrao) : TForm(owner) {
    if (!barraPadrao) return;
    SetName("FrmCadastroNovo");
    SetCaption("Cadastro");
    SetBorderStyle(ui::BorderStyle::Single);
    // The form sees keys before the focused control does; the function keys and the Enter handling
    // below depend on it.
    SetKeyPreview(true);
    SetPosition(ui::Position::ScreenCenter);
    ToolBar1 = new ui::ToolBar(this);
    ToolBar1->SetName("ToolBar1");
    ToolBar1->SetParent(this);
    ToolBar1->SetAlign(ui::Align::Top);
    ToolBar1->SetButtonSize(52, 52);
    BtnNovo = Botao(ToolBar1, "BtnNovo", "Novo", "Incluir Registro (F5)");
    BtnGravar = Botao(ToolBar1, "BtnGravar", "Gravar", "Salvar Registro (F6)");
    BtnCancelar = Botao(ToolBar1, "BtnCancelar", "Cancelar", "Cancelar Registro (F7)");
    BtnAlterar = Botao(ToolBar1, "BtnAlterar", "Alterar", "Alterar Registro (F8)");
    BtnExcluir = Botao(ToolBar1, "BtnExcluir", "Excluir", "Excluir Registro (F9)");
    new ui::ToolButton(*ToolBar1, true);
    BtnConsultar = Botao(ToolBar1, "BtnConsultar", "Consultar", "Localizar Registro (F2)");
    BtnSair = Botao(ToolBar1, "BtnSair", "Sair", "Sair [ESC]");
    SB = new ui::StatusBar(this);
    SB->SetName("SB");
    SB->SetParent(this);
    SB->SetAlign(ui::Align::Bottom);
    ui::ShowHintsIn(*SB);
    Panel1 = new ui::Panel(this);
    Panel1->SetName("Panel1");
    Panel1->SetParent(this);
    Panel1->SetAlign(ui::Align::Client);

    BtnNovo->OnClick = [this](ui::Component&) { BtnNovoClick(); };
    // The check's answer is dropped here, so a descendant's save has to act on it inside its own
    // override.
    BtnGravar->OnClick = [this](ui::Component&) { BtnGravarClick(); };
    BtnCancelar->OnClick = [this](ui::Component&) { BtnCancelarClick(); };
    BtnAlterar->OnClick = [this](ui::Component&) { BtnAlterarClick(); };
    BtnExcluir->OnClick = [this](ui::Component&) { BtnExcluirClick(); };
    BtnConsultar->OnClick = [this](ui::Component&) { BtnConsultarClick(); };
    BtnSair->OnClick = [this](ui::Component&) { BtnSairClick(); };
    OnKeyDown = [this](ui::Component&, ui::Word& key, ui::ShiftState s) { FormKeyDown(key, s); };
    // Enter moves to the next control; clearing the key keeps the focused one from handling it
    // too.
    OnKeyPress = [this](ui::Component&, char32_t& key) {
        if (key == 13) {
            key = 0;
            SelectNext(ActiveControl());
        }
    };
}

void TFrmCadastroNovo::BtnNovoClick() { RestauraCores(); }
void TFrmCadastroNovo::BtnCancelarClick() { RestauraCores(); }
void TFrmCadastroNovo::BtnExcluirClick() { RestauraCores(); }

// Goes through all components without stopping at the first empty one, so a single attempt colours
// every missing field and restores the colour of those filled since. The message names only the
// last one found.
bool TFrmCadastroNovo::BtnGravarClick() {
    campoObrigatorio_.clear();
    // A failure here returns with the stored name already cleared, so an empty CampoObrigatorio()
    // does not by itself mean the check passed.
    if (!CamposDaJanelaValidos(*this)) return false;
    const ui::Control* ultimo = nullptr;
    for (std::size_t i = 0; i < ComponentCount(); ++i) {
        auto* c = Components(i);
        const bool marcado = Obrigatorio<TEdit>(c) || Obrigatorio<TAlignedit>(c) || Obrigatorio<TMaskEdit>(c) ||
                             Obrigatorio<TComboBox>(c) || Obrigatorio<TCurrencyEdit>(c);
        if (!marcado) continue;
        // The cast holds because `marcado` is true only for one of the five edit types above.
        auto* ctl = static_cast<ui::Control*>(c);
        if (Vazio(c)) {
            ctl->SetColor(COR_OBRIGATORIO);
            // The name also serves as the "something is missing" flag tested after the loop, so a
            // required control needs a non-empty name.
            campoObrigatorio_ = c->Name();
            ultimo = ctl;
        } else {
            ctl->SetColor(ui::clWindow);
        }
    }
    if (campoObrigatorio_.empty()) return true;
    // The field as the user knows it: its caption, without the required mark.
    std::string rotulo = RotuloDoCampo(*ultimo);
    // A caption "Cliente (*)" is reported as "Cliente": the three mark characters go, then the
    // space before them.
    if (rotulo.size() >= 3 && rotulo.compare(rotulo.size() - 3, 3, "(*)") == 0)
        rotulo = platform::util::Trim(rotulo.substr(0, rotulo.size() - 3));
    MensagemDialogo("Preencha todos os campos obrigatórios! campo: " + rotulo, "", "INFO");
    return false;
}

// The right is asked before any state changes. Botoes comes before the focus because it enables
// the fields, and a disabled control cannot take the focus.
bool TFrmCadastroNovo::EntraEmAlteracao(std::string_view acesso, bool& inserindo, platform::ui::Control* primeiro) {
    if (!Acesso(acesso, "A")) {
        MostraSemPermissao();
        return false;
    }
    inserindo = false;
    Botoes('A');
    if (primeiro && primeiro->CanFocus()) primeiro->SetFocus();
    return true;
}

// Enabled afterwards: for 'N' Gravar and Cancelar; for 'A' those two and Excluir; for 'G' Novo,
// Alterar, Excluir and Consultar; for 'C' and 'E' Novo and Consultar. Sair is left alone. 'A' and
// 'G' keep the field contents, the other three clear them.
void TFrmCadastroNovo::Botoes(char acao) {
    const bool limpa = acao == 'N' || acao == 'C' || acao == 'E';
    const bool edita = acao == 'N' || acao == 'A';
    if (limpa) LimpaCampos();
    HabilitaCampos(edita);
    BtnNovo->SetEnabled(!edita);
    BtnGravar->SetEnabled(edita);
    BtnCancelar->SetEnabled(edita);
    BtnAlterar->SetEnabled(acao == 'G');
    BtnExcluir->SetEnabled(acao == 'A' || acao == 'G');
    BtnConsultar->SetEnabled(!edita);
}

void TFrmCadastroNovo::FormKeyDown(ui::Word& key, ui::ShiftState) {
    // The key is consumed even when the button is disabled, so an idle shortcut does not reach the
    // focused control.
    auto aperta = [&](ui::ToolButton* b) {
        key = 0;
        if (b->Enabled()) b->Click();
    };
    switch (key) {
    case ui::VK_ESCAPE: aperta(BtnSair); break;
    case ui::VK_F2:
        // The focused code field is asked first; otherwise F2 would open the register's search
        // instead of that field's own lookup.
        if (CampoCodigo::FocadoUsaTecla(key, *this)) break;  // the code field's lookup
        // While Consultar is idle the field keeps its F2 (the document's company-data lookup).
        if (!BtnConsultar->Enabled() || !BtnNovo->Enabled()) break;
        key = 0;
        BtnConsultar->Click();
        break;
    case ui::VK_F5: aperta(BtnNovo); break;
    case ui::VK_F6: aperta(BtnGravar); break;
    case ui::VK_F7: aperta(BtnCancelar); break;
    case ui::VK_F8: aperta(BtnAlterar); break;
    case ui::VK_F9: aperta(BtnExcluir); break;
    default: break;
    }
}

// Only Sair and Escape act here; BtnVis and BtnImp get no handler, so whoever uses the form has to
// assign them.
TFrmRelatorio::TFrmRelatorio(ui::Component* owner) : TForm(owner) {
    SetName("FrmRelatorio");
    SetCaption("Relatório");
    SetBorderStyle(ui::BorderStyle::Single);
    SetKeyPreview(true);
    Rdg = new ui::RadioGroup(this);
    Rdg->SetName("Rdg");
    Rdg->SetParent(this);
    Rdg->SetCaption("Ordem de Impressão");
    Rdg->SetColumns(2);
    Rdg->Items().Add("Código");
    Rdg->Items().Add("Nome");
    Rdg->SetBounds(8, 8, 280, 50);
    int x = 8;
    for (auto [btn, nome, caption] : {std::tuple{&BtnVis, "BtnVis", "&Visualizar"}, std::tuple{&BtnImp, "BtnImp", "&Imprimir"},
                                      std::tuple{&BtnSair, "BtnSair", "&Sair"}}) {
        *btn = new ui::Button(this);
        (*btn)->SetName(nome);
        (*btn)->SetParent(this);
        (*btn)->SetCaption(caption);
        (*btn)->SetBounds(x, 66, 88, 28);
        // The buttons start at 8, 104 and 200; the last ends at 288, level with the right edge of
        // the radio group.
        x += 96;
    }
    StatusBar1 = new ui::StatusBar(this);
    StatusBar1->SetParent(this);
    StatusBar1->SetAlign(ui::Align::Bottom);
    SetClientSize(300, 124);
    BtnSair->OnClick = [this](ui::Component&) { Close(); };
    // Each showing goes back to "Código", so a reused window does not keep the earlier choice.
    OnShow = [this](ui::Component&) { Rdg->SetItemIndex(0); };
    OnKeyDown = [this](ui::Component&, ui::Word& key, ui::ShiftState) {
        if (key == ui::VK_ESCAPE) {
            key = 0;
            Close();
        }
    };
}

}  // namespace common
