#include "backoffice/sales/regioes_form.h"

#include "backoffice/sales/clientes_form.h"
#include "backoffice/sales/controles.h"
#include "backoffice/sales/nomes.h"
#include "backoffice/sales/vendedores.h"

#include <common/control_builder.h>
#include <common/dialog.h>
#include <common/table_register.h>

#include <platform/sys/format.h>
#include <platform/ui/messages.h>
#include <platform/util/text.h>

namespace backoffice::sales {

TfrmCadRegiao::TfrmCadRegiao(ui::Component* owner, platform::db::Database& db)
    : TFrmCadastroNovo(owner), db_(db), tr_(db), cidades_(db, tr_) {
    SetName("frmCadRegiao");
    SetCaption(" Cadastro de Região ");
    SetKeyPreview(true);
    SetClientSize(560, 400);
    Paginas = Cria<ui::PageControl>(this, Panel1, "Paginas", 4, 4, 550, 300);
    TabRegiao = Pagina(*Paginas, "TabRegiao", " Região ");
    TabCidades = Pagina(*Paginas, "TabCidades", " Cidades ");
    CriaRotulo(this, TabRegiao, "Código :", 8, 12);
    EdtCodigo = Cria<common::TEdit>(this, TabRegiao, "EdtCodigo", 90, 8, 80);
    EdtCodigo->SetReadOnly(true);
    CriaRotulo(this, TabRegiao, "Descrição :", 8, 42);
    EdtDescricao = Cria<common::TEdit>(this, TabRegiao, "EdtDescricao", 90, 38, 420);
    EdtDescricao->SetMaxLength(100);
    EdtDescricao->SetCharCase(ui::CharCase::UpperCase);
    PnlAviso = ComTexto<ui::Panel>(this, TabCidades, "PnlAviso", "Você precisa estra com uma região em edição", 0, 0,
                                   540, 260);
    ds_ = FonteDe(this, cidades_);
    GridCidades = GradeDe(this, TabCidades, "GridCidades", 4, 4, 530, 210, ds_);
    PoeColunas(*GridCidades, {{"COD_MUNICIPIO", " Cód. Município  ", 120}, {"DESCRICAO", " Município", 360}});
    BtnNovaCidade = ComTexto<ui::Button>(this, TabCidades, "BtnNovaCidade", "Nova Cidade", 4, 222, 110, 28);
    BtnExcluirCidade = ComTexto<ui::Button>(this, TabCidades, "BtnExcluirCidade", "Excluir Cidade", 120, 222, 110, 28);
    BtnNovaCidade->OnClick = [this](ui::Component&) { NovaCidadeClick(); };
    BtnExcluirCidade->OnClick = [this](ui::Component&) { ExcluirCidadeClick(); };
    OnShow = [this](ui::Component&) { FormShow(); };
    OnClose = [this](ui::Component&, ui::CloseAction&) {
        cidades_.Close();
        if (tr_.InTransaction()) tr_.Commit();
    };
    Criado();
    Muda(Estado::Fechado);
}

TfrmCadRegiao::~TfrmCadRegiao() {
    Solta(GridCidades, ds_);
}

int TfrmCadRegiao::Codigo() const { return platform::sys::StrToIntDef(Trim(EdtCodigo->Text()), 0); }

void TfrmCadRegiao::Muda(Estado e) {
    estado_ = e;
    const bool navega = e == Estado::Navegando, edita = e == Estado::Editando || e == Estado::Inserindo;
    BtnNovo->SetEnabled(navega);
    BtnGravar->SetEnabled(edita);
    BtnCancelar->SetEnabled(edita);
    BtnAlterar->SetEnabled(navega && !regioes_.empty());
    BtnExcluir->SetEnabled(navega && !regioes_.empty());
    BtnConsultar->SetEnabled(navega);
    EdtDescricao->SetEnabled(edita);
    // The municipalities only of a region being edited.
    const bool cidades = e == Estado::Editando;
    PnlAviso->SetVisible(!cidades);
    for (ui::Control* c : std::initializer_list<ui::Control*>{GridCidades, BtnNovaCidade, BtnExcluirCidade})
        c->SetVisible(cidades);
    if (cidades) AbreCidades(cidades_, Codigo());
    else cidades_.Close();
}

void TfrmCadRegiao::MostraAtual() {
    if (atual_ < regioes_.size()) {
        EdtCodigo->SetText(std::to_string(regioes_[atual_].codigo));
        EdtDescricao->SetText(regioes_[atual_].descricao);
    } else {
        EdtCodigo->SetText("");
        EdtDescricao->SetText("");
    }
}

void TfrmCadRegiao::Reabre(std::optional<int> codigo) {
    regioes_ = ListaRegioes(db_, codigo);
    atual_ = 0;
    MostraAtual();
    Muda(Estado::Navegando);
}

void TfrmCadRegiao::FormShow() {
    Reabre();
    if (Tag() == 0) BtnNovoClick();
}

void TfrmCadRegiao::BtnNovoClick() {
    if (!common::Acesso(kAcessoRegiao, "I")) return common::MostraSemPermissao();
    EdtCodigo->SetText("");
    EdtDescricao->SetText("");
    Muda(Estado::Inserindo);
    Paginas->SetActivePage(TabRegiao);
    if (EdtDescricao->CanFocus()) EdtDescricao->SetFocus();
}

void TfrmCadRegiao::BtnAlterarClick() {
    if (!common::Acesso(kAcessoRegiao, "A")) return common::MostraSemPermissao();
    if (Codigo() == 0) return;
    Muda(Estado::Editando);
    if (EdtDescricao->CanFocus()) EdtDescricao->SetFocus();
}

bool TfrmCadRegiao::BtnGravarClick() {
    const bool novo = estado_ == Estado::Inserindo;
    try {
        const int cod = GravaRegiao(db_, novo, EdtDescricao->Text(), Codigo());
        Reabre();
        for (std::size_t i = 0; i < regioes_.size(); ++i)
            if (regioes_[i].codigo == cod) atual_ = i;
        MostraAtual();
        Muda(Estado::Navegando);
    } catch (const std::exception& e) {
        if (std::string(e.what()) == common::kSemPermissao) common::MostraSemPermissao();
        else ui::ShowMessage(e.what());
        return false;
    }
    return true;
}

void TfrmCadRegiao::BtnCancelarClick() {
    MostraAtual();
    Muda(Estado::Navegando);
}

void TfrmCadRegiao::BtnExcluirClick() {
    if (!common::Acesso(kAcessoRegiao, "E")) return common::MostraSemPermissao();
    if (Codigo() == 0) return;
    if (!common::MensagemDialogo("Tem certeza que deseja excluir este registro?", "Cadastro de Região", "PERGUNTA")) return;
    try {
        ExcluiRegiao(db_, Codigo());
    } catch (const std::exception& e) {
        ui::ShowMessage(e.what());
        return;
    }
    Reabre();
}

void TfrmCadRegiao::BtnConsultarClick() {
    TfrmConsRegiao c(nullptr, db_);
    common::ReceptorTemporario r("frmConsRegiao", 1, [this](const common::Escolha& e) {
        int n = 0;
        if (platform::sys::TryStrToInt(e.codigo, n)) Reabre(n);
    });
    c.SetTag(1);
    c.ShowModal();
}

void TfrmCadRegiao::NovaCidadeClick() {
    if (estado_ != Estado::Editando) return;
    std::unique_ptr<common::TFrmConsTabela> c(CriaTFrmConsMunicipios(nullptr, db_));
    const int regiao = Codigo();
    common::ReceptorTemporario r(c->Definicao().nome, 5, [this, regiao](const common::Escolha& e) {
        int m = 0;
        if (!platform::sys::TryStrToInt(e.codigo, m)) return;
        try {
            AdicionaCidade(db_, regiao, m, e.nome);
        } catch (const std::exception& ex) {
            ui::ShowMessage(ex.what());
        }
        AbreCidades(cidades_, regiao);
    });
    c->SetTag(5);
    c->ShowModal();
}

void TfrmCadRegiao::ExcluirCidadeClick() {
    if (estado_ != Estado::Editando || !cidades_.Active() || cidades_.IsEmpty()) return;
    try {
        ExcluiCidade(db_, Codigo(), cidades_.FieldByName("COD_MUNICIPIO").AsInteger());
    } catch (const std::exception& e) {
        ui::ShowMessage(e.what());
        return;
    }
    AbreCidades(cidades_, Codigo());
}

// ---- region lookup ----

TfrmConsRegiao::TfrmConsRegiao(ui::Component* owner, platform::db::Database& db)
    : TFrmConsNovo(owner), tr_(db), q_(db, tr_) {
    SetName("frmConsRegiao");
    SetCaption("Consulta Região");
    ComboCons->Items().Clear();
    ComboCons->Items().Add("Palavra Chave");
    EdtCons->SetCharCase(ui::CharCase::UpperCase);
    ds_ = FonteDe(this, q_);
    DBGrid->SetDataSource(ds_);
    PoeColunas(*DBGrid, {{"COD", " Código", 70}, {"DESCRICAO", " Descrição", 360}});
    BtnOK->OnClick = [this](ui::Component&) { BtnOKClick(); };
    BtnLocalizar->OnClick = [this](ui::Component&) { BtnLocalizarClick(); };
    DBGrid->OnDblClick = [this](ui::Component&) { BtnLocalizarClick(); };
    OnClose = [this](ui::Component&, ui::CloseAction&) {
        q_.Close();
        if (tr_.InTransaction()) tr_.Commit();
    };
    Criado();
}

TfrmConsRegiao::~TfrmConsRegiao() {
    Solta(DBGrid, ds_);
}

void TfrmConsRegiao::FormShow() {
    TFrmConsNovo::FormShow();
    ComboCons->SetItemIndex(0);
}

void TfrmConsRegiao::BtnOKClick() {
    try {
        PesquisaRegiao(q_, EdtCons->Text());
    } catch (const std::exception& e) {
        ui::ShowMessage(e.what());
        return;
    }
    if (DBGrid->CanFocus()) DBGrid->SetFocus();
}

void TfrmConsRegiao::BtnLocalizarClick() {
    // A row without a code does nothing.
    if (!q_.Active() || q_.IsEmpty()) return;
    const auto e = common::Entregar(ConsRegiao(), Tag(), common::EscolhaAtual(q_, "COD", "DESCRICAO"));
    if (e.fecha) {
        if (Tag() == 3) SetModalResult(ui::mrOk);
        Close();
    }
}

}  // namespace backoffice::sales
