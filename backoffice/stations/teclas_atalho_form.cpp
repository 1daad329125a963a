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

void Rotulo(ui::Component* dono, ui::Control* pai, const char* texto, int x, int y) {
    common::CriaRotulo(dono, pai, texto, x, y + 3, 80);
}

}  // namespace

TfrmCadTeclasAtalho::TfrmCadTeclasAtalho(ui::Component* owner, ContextoEstacoes ctx)
    : TFrmCadastroNovo(owner), ctx_(std::move(ctx)), servico_(ctx_.db) {
    SetName("frmCadTeclasAtalho");
    SetCaption("Cadastro de Grupo de Teclas");
    SetClientSize(520, 420);
    Rotulo(this, Panel1, "Tecla :", 10, 10);
    edtTecla = detail::Maiusculas(this, Panel1, "edtTecla", 90, 10, 40, 1);
    Rotulo(this, Panel1, "Descrição :", 10, 40);
    edtDescricao = detail::Maiusculas(this, Panel1, "edtDescricao", 90, 40, 300, 30);

    pnlTeclas = Poe<ui::Panel>(this, Panel1, "pnlTeclas", 6, 74, 506, 290);
    Rotulo(this, pnlTeclas, "Número :", 6, 6);
    edtNum = Poe<common::TEdit>(this, pnlTeclas, "edtNum", 80, 6, 30);
    edtNum->SetMaxLength(1);
    Rotulo(this, pnlTeclas, "Cod. Pro.:", 120, 6);
    edtCodPro = Poe<common::TEdit>(this, pnlTeclas, "edtCodPro", 190, 6, 70);
    btnConsPro = detail::ComTexto<ui::Button>(this, pnlTeclas, "btnConsPro", "...", 262, 6, 24);
    Rotulo(this, pnlTeclas, "Produto :", 6, 36);
    edtproduto = Poe<common::TEdit>(this, pnlTeclas, "edtproduto", 80, 36, 240);
    edtproduto->SetReadOnly(true);
    btnGravarTecla = detail::ComTexto<ui::Button>(this, pnlTeclas, "btnGravarTecla", "&Gravar", 330, 34, 80, 26);
    btnExcluirTecla = detail::ComTexto<ui::Button>(this, pnlTeclas, "btnExcluirTecla", "&Excluir", 416, 34, 80, 26);
    grdTeclas = detail::Grade(this, pnlTeclas, "grdTeclas", 6, 68, 494, 214,
                              {{"Número", 70}, {"Cód. Produto", 100}, {"Descrição produto", 300}});
    pnlTeclas->SetVisible(false);

    auto d = detail::CampoComNome([this](int c) { return servico_.Produto(c); }, "Produto não Cadastrado",
                                  "Erro ao buscar o produto", "FrmConsProd", "TFrmConsProd", 102, ctx_);
    d.focoAposConsulta = btnGravarTecla;
    campoProduto_ = std::make_unique<common::CampoCodigo>(*edtCodPro, *edtproduto, std::move(d), btnConsPro);

    detail::Cliques<TfrmCadTeclasAtalho>(this, {{btnGravarTecla, &TfrmCadTeclasAtalho::btnGravarTeclaClick},
                                                {btnExcluirTecla, &TfrmCadTeclasAtalho::btnExcluirTeclaClick}});
    OnShow = [this](ui::Component&) { FormShow(); };
    Criado();
}

TfrmCadTeclasAtalho::~TfrmCadTeclasAtalho() { campoProduto_.reset(); }

void TfrmCadTeclasAtalho::Mensagem(const common::Resultado& r) const {
    if (r.mensagem == common::kSemPermissao) return common::MostraSemPermissao();
    ui::ShowMessage(r.mensagem);
}

void TfrmCadTeclasAtalho::FormShow() {
    edtTecla->SetObrigatorio(true);
    edtDescricao->SetObrigatorio(true);
    BtnNovoClick();
    if (edtTecla->CanFocus()) edtTecla->SetFocus();
}

void TfrmCadTeclasAtalho::BtnNovoClick() {
    TFrmCadastroNovo::BtnNovoClick();
    bGrava = true;
    if (!common::Acesso(kAcessoTeclas, "I")) return common::MostraSemPermissao();
    Botoes('N');
    edtTecla->SetReadOnly(false);
    if (edtTecla->CanFocus()) edtTecla->SetFocus();
}

void TfrmCadTeclasAtalho::BtnAlterarClick() {
    if (!common::Acesso(kAcessoTeclas, "A")) return common::MostraSemPermissao();
    bGrava = false;
    Botoes('A');
    edtDescricao->SetFocus();
    edtTecla->SetReadOnly(true);
}

bool TfrmCadTeclasAtalho::BtnGravarClick() {
    if (!TFrmCadastroNovo::BtnGravarClick()) return false;
    const auto r = servico_.GravaGrupo(bGrava, Trim(edtTecla->Text()), edtDescricao->Text());
    if (!r.ok) {
        Mensagem(r);
        return false;
    }
    Botoes('G');
    return true;
}

void TfrmCadTeclasAtalho::BtnExcluirClick() {
    TFrmCadastroNovo::BtnExcluirClick();
    const auto r = servico_.ExcluiGrupo(Trim(edtTecla->Text()));
    if (!r.ok && r.mensagem == common::kSemPermissao) return common::MostraSemPermissao();
    if (!r.ok) Mensagem(r);
    Botoes('E');
}

void TfrmCadTeclasAtalho::BtnCancelarClick() {
    TFrmCadastroNovo::BtnCancelarClick();
    Botoes('C');
}

void TfrmCadTeclasAtalho::BtnConsultarClick() {
    common::ReceptorTemporario receptor("frmConsTeclasAtalho", 0, [this](const common::Escolha& e) {
        Mostra(e.codigo, e.nome);
    });
    std::unique_ptr<common::TFrmConsTabela> f(CriaTfrmConsTeclasAtalho(nullptr, ctx_.db));
    f->SetTag(0);
    f->ShowModal();
}

void TfrmCadTeclasAtalho::Mostra(const std::string& tecla, const std::string& descricao) {
    edtTecla->SetText(Trim(tecla));
    edtDescricao->SetText(descricao);
    Botoes('G');
}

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
    edtNum->SetText("");
    campoProduto_->Limpa();
}

void TfrmCadTeclasAtalho::btnGravarTeclaClick() {
    const auto r = servico_.GravaTecla(Trim(edtTecla->Text()), edtNum->Text(), edtCodPro->Text());
    if (!r.ok) Mensagem(r);
    MostraTeclas();
}

void TfrmCadTeclasAtalho::btnExcluirTeclaClick() {
    const int linha = grdTeclas->Row();
    if (linha < 1 || linha >= grdTeclas->RowCount()) return;
    const auto r = servico_.ExcluiTecla(Trim(edtTecla->Text()), platform::sys::StrToInt(grdTeclas->Cells(0, linha)));
    if (!r.ok && r.mensagem == common::kSemPermissao) common::MostraSemPermissao();
    MostraTeclas();
}

common::TFrmConsTabela* CriaTfrmConsTeclasAtalho(ui::Component* owner, platform::db::Database& db) {
    auto* f = new common::TFrmConsTabela(owner, db, ConsTeclasAtalho(), "Consulta Teclas Atalhos",
                                         {{"TECLA", "Tecla", 60}, {"DESCRICAO", "Descrição", 380}});
    f->SetName("frmConsTeclasAtalho");
    return f;
}

}  // namespace backoffice::stations
