/*
 * Lets an administrator pick a user group by code and move functions between two in-memory lists,
 * those still available and those already granted. The code field's lookup fills in the group name
 * and remembers whether it is a super group; BtnOKClick then loads both lists through
 * AcessoService. Granting or revoking writes to the database first and then clicks BtnOK again, so
 * the lists are rebuilt from what is stored. The form also listens to the available list, where
 * each change of row resets the three permission boxes.
 */
#include "backoffice/admin/acesso_form.h"
#include "backoffice/admin/pecas_janela.h"

#include "backoffice/admin/consulta_lista.h"
#include "backoffice/admin/controles.h"
#include "backoffice/admin/grupo_forms.h"

#include <common/control_builder.h>

#include <platform/sys/format.h>
#include <platform/ui/messages.h>
#include <platform/util/text.h>

namespace backoffice::admin {

namespace ui = platform::ui;
using platform::db::DataType;
using common::CriaRotulo;

namespace {

ui::Button* Botao(ui::Form* f, ui::Control* pai, const char* nome, const char* texto, int x, int y) {
    return Legendado<ui::Button>(f, pai, nome, texto, x, y, 90, 28);
}

ui::CheckBox* Marca(ui::Form* f, ui::Control* pai, const char* nome, const char* texto, int x) {
    return Legendado<ui::CheckBox>(f, pai, nome, texto, x, 20, 80, 20);
}

// A half of the window: its caption over a grid of a memory table.
ui::DBGrid* Metade(ui::Form* f, ui::Panel*& painel, int x, const char* titulo, platform::db::MemDataSet& dados,
                   ui::DataSource*& ds, std::initializer_list<ColunaLista> colunas) {
    // Hands the new panel back through painel, as the constructor puts more controls under the
    // grid. Two halves of 450 fill the client width of 900, and 64 + 456 reaches its height of
    // 520; the grid ends at 24 + 330 = 354, above the controls placed from 360 on.
    painel = common::Cria<ui::Panel>(f, f, "", x, 64, 450, 456);
    CriaRotulo(f, painel, titulo, 8, 4, 200, 18);
    return GradeMemoria(f, painel, "", 8, 24, 434, 330, dados, ds, colunas);
}

}  // namespace

TFrmAcesso::TFrmAcesso(ui::Component* owner, const ContextoForms& cx) : TForm(owner), cx_(cx) {
    SetName("FrmAcesso");
    SetCaption("Definição de Acesso aos Grupos de Usuário");
    SetPosition(ui::Position::ScreenCenter);
    SetClientSize(900, 520);
    if (cx_.Presente()) service_ = std::make_unique<AcessoService>(cx_.Db());

    PnlTopo = new ui::Panel(this);
    PnlTopo->SetParent(this);
    PnlTopo->SetAlign(ui::Align::Top);
    PnlTopo->SetHeight(64);
    CriaRotulo(this, PnlTopo, "Cód.Grupo", 8, 6, 80, 18);
    Cod_grupo = common::Cria<common::TAlignedit>(this, PnlTopo, "Cod_grupo", 8, 26, 70, 24);
    Cod_grupo->SetHint("Pressione F2 para Consultar Grupo de Usuário");
    BtnConsGrupo = Legendado<ui::SpeedButton>(this, PnlTopo, "BtnConsGrupo", "...", 80, 26, 24, 24);
    BtnConsGrupo->SetHint("Consultar Grupo de Usuário");
    CriaRotulo(this, PnlTopo, "Descrição do Grupo", 110, 6, 200, 18);
    EdtNomeGrupo = common::Cria<common::TEdit>(this, PnlTopo, "EdtNomeGrupo", 110, 26, 400, 24);
    EdtNomeGrupo->SetReadOnly(true);
    EdtNomeGrupo->SetTabStop(false);
    BtnOK = Botao(this, PnlTopo, "BtnOK", "&OK", 520, 24);
    BtnSair = Botao(this, PnlTopo, "BtnSair", "&Sair", 616, 24);

    GridDisp = Metade(this, PnlDisponiveis, 0, "Funções Disponíveis", QFuncoesDisp, DSDisp,
                      {{"COD_FUNCAO", DataType::Integer, 0, "Cód.", 50},
                       {"NOME_FUNCAO", DataType::String, 80, "Função", 300},
                       {"TIPO_MENU", DataType::String, 1, "Tipo", 40}});
    GB1 = common::Cria<ui::GroupBox>(this, PnlDisponiveis, "GB1", 8, 360, 300, 50);
    CheckIncluir = Marca(this, GB1, "CheckIncluir", "Inserir", 8);
    CheckAlterar = Marca(this, GB1, "CheckAlterar", "Alterar", 100);
    CheckExcluir = Marca(this, GB1, "CheckExcluir", "Excluir", 192);
    BtnGrava = Botao(this, PnlDisponiveis, "BtnGrava", "&Gravar", 320, 372);

    GridUtil = Metade(this, PnlUtilizadas, 450, "Funções Utilizadas", QFuncoesUtil, DSUtil,
                      {{"COD_FUNCAO", DataType::Integer, 0, "Cód.", 50},
                       {"NOME_FUNCAO", DataType::String, 80, "Função", 240},
                       {"INSERIR", DataType::String, 1, "Ins", 36},
                       {"ALTERAR", DataType::String, 1, "Alt", 36},
                       {"EXCLUIR", DataType::String, 1, "Exc", 36}});
    BtnExcluir = Botao(this, PnlUtilizadas, "BtnExcluir", "&Excluir", 8, 372);

    // From here on a row move or data change in the available list reaches
    // QFuncoesDispAfterScroll; the destructor has to undo this registration.
    QFuncoesDisp.AddListener(this);
    common::DefinicaoCampoCodigo grupo;
    // Besides returning the name, keeps the super group flag that BtnOKClick tests, so the lookup
    // has to run before the lists are loaded.
    grupo.busca = [this](const std::string& codigo) -> std::optional<common::CodigoAchado> {
        const auto g = service_->Grupo(platform::sys::StrToInt(codigo));
        if (!g) return std::nullopt;
        superGrupo_ = g->super;
        return common::CodigoAchado{"", g->nome};
    };
    grupo.mensagem = "Grupo de Usuário não Cadastrado";
    grupo.vazioSemMensagem = false;
    grupo.semVerificar = [this] { return ActiveControl() == BtnSair; };
    grupo.aoAchar = [this](const common::CodigoAchado&) { BtnOK->SetFocus(); };
    // The group lookup writes the code back into this form itself.
    grupo.tag = 2;
    // The consultation window has no owner and gets a pointer to this form, through which the
    // chosen code comes back.
    grupo.criaConsulta = [this] {
        auto* c = new TFrmConsGrupoUsuario(nullptr, cx_);
        c->Acesso = this;
        return c;
    };
    // grupo is moved from here, so its options have to be set above this line.
    campoGrupo_ = std::make_unique<common::CampoCodigo>(*Cod_grupo, *EdtNomeGrupo, std::move(grupo), BtnConsGrupo);
    BtnOK->OnClick = [this](ui::Component&) { BtnOKClick(); };
    BtnSair->OnClick = [this](ui::Component&) { Close(); };
    BtnGrava->OnClick = [this](ui::Component&) { BtnGravaClick(); };
    BtnExcluir->OnClick = [this](ui::Component&) { BtnExcluirClick(); };
    OnShow = [this](ui::Component&) { FormShow(); };
    TeclasDeNavegacao(true, true);
    OnClose = [this](ui::Component&, ui::CloseAction& a) {
        QFuncoesDisp.Close();
        QFuncoesUtil.Close();
        a = ui::CloseAction::Free;
    };
    Criado();
}

// QFuncoesDisp is a member and is destroyed only after this body, so the form stops listening
// first; otherwise the list could call back into a form already half gone.
TFrmAcesso::~TFrmAcesso() { QFuncoesDisp.RemoveListener(this); }

void TFrmAcesso::FormShow() {
    // Zero makes the first load look for function 0 and, when there is none, start at the top of
    // the list.
    funcaoInicial_ = 0;
    Cod_grupo->SetText("");
    EdtNomeGrupo->SetText("");
    Cod_grupo->SetFocus();
    BtnGrava->SetEnabled(false);
    BtnExcluir->SetEnabled(false);
}

void TFrmAcesso::Cod_grupoExit() {
    if (!campoGrupo_->Verifica()) Cod_grupo->SelectAll();
}

// Serves both as the user's OK and as the reload after a grant or a revocation. An empty code or a
// super group ends it before any list is read.
void TFrmAcesso::BtnOKClick() {
    const std::string texto = platform::util::Trim(Cod_grupo->Text());
    if (texto.empty()) {
        ui::ShowMessage("Digite o Código do Grupo");
        Cod_grupo->SetFocus();
        return;
    }
    if (superGrupo_) {
        ui::ShowMessage("Este Grupo de Usuário é Super Grupo, tem acesso total ao sistema");
        Cod_grupo->SetFocus();
        Cod_grupo->SelectAll();
        return;
    }
    const int grupo = platform::sys::StrToInt(texto);
    QFuncoesUtil.Close();
    QFuncoesUtil.CreateDataSet();
    for (const auto& f : service_->Concedidas(grupo))
        AcrescentaLinha(QFuncoesUtil, {{"COD_FUNCAO", f.cod}, {"NOME_FUNCAO", f.nome}, {"INSERIR", f.inserir},
                                       {"ALTERAR", f.alterar}, {"EXCLUIR", f.excluir}});
    QFuncoesUtil.First();
    BtnExcluir->SetEnabled(!QFuncoesUtil.IsEmpty());
    QFuncoesDisp.Close();
    QFuncoesDisp.CreateDataSet();
    // Disponiveis returns its rows whole or throws, so after a failed query the list is empty and
    // BtnGrava ends up disabled below.
    try {
        for (const auto& f : service_->Disponiveis(grupo))
            AcrescentaLinha(QFuncoesDisp, {{"COD_FUNCAO", f.cod}, {"NOME_FUNCAO", f.nome}, {"TIPO_MENU", f.tipo}});
    } catch (const std::exception&) {
        ui::ShowMessage("Erro ao Buscar as Funções Disponíveis");
    }
    QFuncoesDisp.First();
    // Returns to the function remembered by BtnGravaClick. With functions 12, 7 and 30 listed,
    // granting 12 stores 7, and the reload opens on 7; a code not in the list falls back to the
    // first row.
    if (!QFuncoesDisp.Locate("COD_FUNCAO", platform::db::Value(funcaoInicial_))) QFuncoesDisp.First();
    QFuncoesDispAfterScroll();
    BtnGrava->SetEnabled(!QFuncoesDisp.IsEmpty());
}

// Checks all three boxes on each row, so a choice made for one function does not carry over to the
// next. Only type S lets the user clear them; other types are granted with all three flags set.
void TFrmAcesso::QFuncoesDispAfterScroll() {
    CheckIncluir->SetChecked(true);
    CheckAlterar->SetChecked(true);
    CheckExcluir->SetChecked(true);
    // The order of the tests matters: the type is read only when the list is open and has a row,
    // since this also runs while the list is being rebuilt.
    const bool escolhe = QFuncoesDisp.Active() && !QFuncoesDisp.IsEmpty() &&
                         platform::util::Trim(QFuncoesDisp.FieldByName("TIPO_MENU").AsString()) == "S";
    GB1->SetEnabled(escolhe);
}

void TFrmAcesso::BtnGravaClick() {
    if (!QFuncoesDisp.Active() || QFuncoesDisp.IsEmpty()) return;
    try {
        // The boxes are read before the cursor moves, because each move checks them all again. If
        // the grant fails, funcaoInicial_ keeps its former value.
        service_->Concede(QFuncoesDisp.FieldByName("COD_FUNCAO").AsInteger(),
                          platform::sys::StrToInt(platform::util::Trim(Cod_grupo->Text())), CheckIncluir->Checked(),
                          CheckAlterar->Checked(), CheckExcluir->Checked());
        // The list comes back on the function after the one just granted.
        QFuncoesDisp.Next();
        funcaoInicial_ = QFuncoesDisp.FieldByName("COD_FUNCAO").AsInteger();
        QFuncoesDisp.Prior();
    } catch (const std::exception&) {
        ui::ShowMessage("Erro ao Gravar a Função");
    }
    // Reloads after success and failure alike, so the lists show what the database holds.
    BtnOK->Click();
}

void TFrmAcesso::BtnExcluirClick() {
    if (!QFuncoesUtil.Active() || QFuncoesUtil.IsEmpty()) return;
    try {
        service_->Revoga(QFuncoesUtil.FieldByName("COD_FUNCAO").AsInteger(),
                         platform::sys::StrToInt(platform::util::Trim(Cod_grupo->Text())));
    } catch (const std::exception&) {
        ui::ShowMessage("Erro ao Excluir a Função");
    }
    BtnOK->Click();
}

}  // namespace backoffice::admin
