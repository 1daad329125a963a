/*
 * Edits a quick-key group on the generic register form and adds a panel for the group's products.
 * Botoes hides that panel on each change of state and, for 'A', hands over to MostraTeclas, which
 * shows it and loads the list under the letter in edtTecla. The panel's two buttons write through
 * servico_ at once, without waiting for the group's own save, and then call MostraTeclas again so
 * that the grid follows the database. The lookup window for groups is built at the end.
 */
#include "backoffice/stations/teclas_atalho_form.h"
#include "backoffice/stations/form_helpers.h"

#include <common/control_builder.h>
#include <platform/sys/format.h>
#include <platform/ui/messages.h>
#include <platform/util/text.h>

namespace backoffice::stations {

using platform::util::Trim;

namespace {

using detail::Poe;

void RotuloPainel(ui::Component* dono, ui::Control* pai, const char* texto, int x, int y) {
    common::CriaRotulo(dono, pai, texto, x, y + 3, 80);
}

// A missing right is recognised by its message text and gets the common box; other results show
// their own message.
void Avisa(const common::Resultado& r) {
    if (r.mensagem == common::kSemPermissao) return common::MostraSemPermissao();
    ui::ShowMessage(r.mensagem);
}

}  // namespace

// servico_ is built from ctx_.db, so ctx_ has to stay declared before it in the class.
TfrmCadTeclasAtalho::TfrmCadTeclasAtalho(ui::Component* owner, ContextoEstacoes ctx)
    : TFrmCadastroTabela(owner, ctx.db, std::make_unique<common::RegistroCadastro>(ctx.db, GrupoTeclas()), "TECLA",
                         false, {10, 80, 90, 30, 40}),
      ctx_(std::move(ctx)),
      servico_(ctx_.db) {
    SetName("frmCadTeclasAtalho");
    SetCaption("Cadastro de Grupo de Teclas");
    // The letter is the key, typed where the code would be.
    y_ = 10;
    edtTecla = Texto("", "edtTecla", "Tecla :", 1, true, 40);
    ChaveTexto(edtTecla);
    edtDescricao = Texto("DESCRICAO", "edtDescricao", "Descrição :", 30, true, 300);
    // A new group starts at its letter; an alteration starts at the description, because the key
    // stays as it is.
    focoNovo_ = edtTecla;
    focoAlterar_ = edtDescricao;

    pnlTeclas = Poe<ui::Panel>(this, Panel1, "pnlTeclas", 6, 74, 506, 290);
    RotuloPainel(this, pnlTeclas, "Número :", 6, 6);
    edtNum = Poe<common::TEdit>(this, pnlTeclas, "edtNum", 80, 6, 30);
    // One character matches the slots 0 to 9 that GravaTecla accepts.
    edtNum->SetMaxLength(1);
    RotuloPainel(this, pnlTeclas, "Cod. Pro.:", 120, 6);
    edtCodPro = Poe<common::TEdit>(this, pnlTeclas, "edtCodPro", 190, 6, 70);
    btnConsPro = detail::ComTexto<ui::Button>(this, pnlTeclas, "btnConsPro", "...", 262, 6, 24);
    RotuloPainel(this, pnlTeclas, "Produto :", 6, 36);
    edtproduto = Poe<common::TEdit>(this, pnlTeclas, "edtproduto", 80, 36, 240);
    edtproduto->SetReadOnly(true);
    btnGravarTecla = detail::ComTexto<ui::Button>(this, pnlTeclas, "btnGravarTecla", "&Gravar", 330, 34, 80, 26);
    btnExcluirTecla = detail::ComTexto<ui::Button>(this, pnlTeclas, "btnExcluirTecla", "&Excluir", 416, 34, 80, 26);
    grdTeclas = detail::Grade(this, pnlTeclas, "grdTeclas", 6, 68, 494, 214,
                              {{"Número", 70}, {"Cód. Produto", 100}, {"Descrição produto", 300}});
    pnlTeclas->SetVisible(false);

    // A typed code is resolved by servico_.Produto, and nullopt gives "Produto não Cadastrado".
    // The button and F2 ask for TFrmConsProd under Tag 102. The lambda holds this form, so the
    // field must not outlive it.
    auto d = detail::CampoComNome([this](int c) { return servico_.Produto(c); }, "Produto não Cadastrado",
                                  "Erro ao buscar o produto", "FrmConsProd", "TFrmConsProd", 102, ctx_);
    d.focoAposConsulta = btnGravarTecla;
    campoProduto_ = std::make_unique<common::CampoCodigo>(*edtCodPro, *edtproduto, std::move(d), btnConsPro);

    detail::Cliques<TfrmCadTeclasAtalho>(this, {{btnGravarTecla, &TfrmCadTeclasAtalho::btnGravarTeclaClick},
                                                {btnExcluirTecla, &TfrmCadTeclasAtalho::btnExcluirTeclaClick}});
    Termina(520, 420);
}

// campoProduto_ was given references to the two edits and a lambda over servico_, so it is
// released first, while they all still exist.
TfrmCadTeclasAtalho::~TfrmCadTeclasAtalho() { campoProduto_.reset(); }

void TfrmCadTeclasAtalho::FormShow() {
    edtTecla->SetObrigatorio(true);
    edtDescricao->SetObrigatorio(true);
    TFrmCadastroTabela::FormShow();
}

common::TFrmConsTabela* TfrmCadTeclasAtalho::CriaConsulta() { return CriaTfrmConsTeclasAtalho(nullptr, ctx_.db); }

// Hiding comes first, so any state other than 'A' leaves the panel hidden.
void TfrmCadTeclasAtalho::Botoes(char acao) {
    pnlTeclas->SetVisible(false);
    TFrmCadastroNovo::Botoes(acao);
    if (acao == 'A') MostraTeclas();
}

void TfrmCadTeclasAtalho::MostraTeclas() {
    pnlTeclas->SetVisible(true);
    std::vector<std::vector<std::string>> linhas;
    for (const auto& t : servico_.Teclas(Trim(edtTecla->Text())))
        linhas.push_back({std::to_string(t.numero), std::to_string(t.codPro), t.descricao});
    detail::PoeLinhas(grdTeclas, linhas);
    // The list always has a current product while it has any, so "&Excluir" acts without a click first.
    if (!linhas.empty() && (grdTeclas->Row() < 1 || grdTeclas->Row() > static_cast<int>(linhas.size()))) grdTeclas->SetRow(1);
    // The entry fields start empty after each load, also after a refused save, because
    // btnGravarTeclaClick reloads either way.
    edtNum->SetText("");
    campoProduto_->Limpa();
}

void TfrmCadTeclasAtalho::btnGravarTeclaClick() {
    // A product the field's lookup does not know is refused (its message, its focus), never saved.
    if (!campoProduto_->Verifica()) return;
    const auto r = servico_.GravaTecla(Trim(edtTecla->Text()), edtNum->Text(), edtCodPro->Text());
    if (!r.ok) Avisa(r);
    MostraTeclas();
}

void TfrmCadTeclasAtalho::btnExcluirTeclaClick() {
    // Row 0 is the heading and products start at row 1. Column 0 was filled from an int by
    // MostraTeclas, so it converts back to the slot number.
    const int linha = grdTeclas->Row();
    if (linha < 1 || linha >= grdTeclas->RowCount()) return;
    const auto r = servico_.ExcluiTecla(Trim(edtTecla->Text()), platform::sys::StrToInt(grdTeclas->Cells(0, linha)));
    if (!r.ok && r.mensagem == common::kSemPermissao) common::MostraSemPermissao();
    MostraTeclas();
}

// TECLA and DESCRICAO must be columns that the SELECT in ConsTeclasAtalho returns.
common::TFrmConsTabela* CriaTfrmConsTeclasAtalho(ui::Component* owner, platform::db::Database& db) {
    auto* f = new common::TFrmConsTabela(owner, db, ConsTeclasAtalho(), "Consulta Teclas Atalhos",
                                         {{"TECLA", "Tecla", 60}, {"DESCRICAO", "Descrição", 380}});
    f->SetName("frmConsTeclasAtalho");
    return f;
}

}  // namespace backoffice::stations
