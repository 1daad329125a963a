#include <common/master_detail_form.h>

#include <common/control_builder.h>

#include <platform/ui/messages.h>

namespace common {

namespace ui = platform::ui;
namespace db = platform::db;

TFrmMestreDetalhe::TFrmMestreDetalhe(ui::Component* owner, db::Database& db, DefinicaoCabecalho cabecalho,
                                     DefinicaoItens itens)
    : TFrmCadastroNovo(owner), db_(db), cab_(std::move(cabecalho)), def_(std::move(itens)), trItens_(db),
      itens_(db, trItens_) {
    OnShow = [this](ui::Component&) { FormShow(); };
    OnClose = [this](ui::Component&, ui::CloseAction&) { FechaItens(); };
}

TFrmMestreDetalhe::~TFrmMestreDetalhe() {
    // Leaving a field while the window goes must not look anything up.
    for (auto& c : campos_) {
        auto& e = c->Codigo();
        e.OnExit = nullptr;
        e.OnEnter = nullptr;
        e.OnKeyDown = nullptr;
        e.OnKeyPress = nullptr;
    }
    // The grid goes with the form's components, after the lines it shows.
    if (DBGrid1) DBGrid1->SetDataSource(nullptr);
    if (dsItens_) dsItens_->SetDataSet(nullptr);
    itens_.Close();
}

void TFrmMestreDetalhe::CriaPaineis(Area c, Area i) {
    PanelCab = Cria<ui::Panel>(this, Panel1, "PanelCab", c.x, c.y, c.w, c.h);
    PanelItens = Cria<ui::Panel>(this, Panel1, "PanelItens", i.x, i.y, i.w, i.h);
}

void TFrmMestreDetalhe::UsaPaineis(ui::Panel* cabecalho, ui::Panel* itens) {
    PanelCab = cabecalho;
    PanelItens = itens;
}

void TFrmMestreDetalhe::CriaGrade(ui::Control* pai, Area a, const char* nome) {
    DBGrid1 = Cria<ui::DBGrid>(this, pai, nome, a.x, a.y, a.w, a.h);
    dsItens_ = new ui::DataSource(this);
    dsItens_->SetDataSet(&itens_);
    DBGrid1->SetDataSource(dsItens_);
    for (const auto& c : def_.colunas) DBGrid1->AddColumn(c.campo, c.titulo, c.largura).displayFormat = c.formato;
    DBGrid1->ApplyColumns();
}

void TFrmMestreDetalhe::CriaBotoesDaLinha(ui::Control* pai, Area g, Area e, const char* textoGrava,
                                          const char* textoExclui, bool semNome) {
    BtnGrava = Cria<ui::Button>(this, pai, semNome ? "" : "BtnGrava", g.x, g.y, g.w, g.h);
    BtnGrava->SetCaption(textoGrava);
    BtnExclui = Cria<ui::Button>(this, pai, semNome ? "" : "BtnExclui", e.x, e.y, e.w, e.h);
    BtnExclui->SetCaption(textoExclui);
    BtnGrava->OnClick = [this](ui::Component&) { BtnGravaClick(); };
    BtnExclui->OnClick = [this](ui::Component&) { BtnExcluiClick(); };
}

ui::Label* TFrmMestreDetalhe::Legenda(ui::Control* pai, const char* texto, int x, int y, int w) {
    auto* l = new ui::Label(this);
    l->SetParent(pai);
    l->SetCaption(texto);
    l->SetBounds(x, y, w, 16);
    return l;
}

CampoCodigo& TFrmMestreDetalhe::Campo(ui::Edit& codigo, ui::Edit& nome, DefinicaoCampoCodigo def, ui::Button* botao) {
    campos_.push_back(std::make_unique<CampoCodigo>(codigo, nome, std::move(def), botao));
    return *campos_.back();
}

void TFrmMestreDetalhe::AbrePaineis(bool cabecalho, bool itens) {
    cabecalhoAberto_ = cabecalho;
    PanelCab->SetEnabled(cabecalho || !cab_.fechaPainelCabecalho);
    PanelItens->SetEnabled(itens);
}

void TFrmMestreDetalhe::FechaItens() {
    itens_.Close();
    if (trItens_.InTransaction()) trItens_.Commit();
}

bool TFrmMestreDetalhe::Pergunta(const std::string& texto, bool naoPorPadrao) const {
    const int botoes = ui::MB_YESNO | ui::MB_ICONQUESTION | (naoPorPadrao ? ui::MB_DEFBUTTON2 : 0);
    return ui::MessageBox(texto, "Atenção", botoes) == ui::IDYES;
}

void TFrmMestreDetalhe::Botoes(char acao) {
    const bool edita = acao == 'N' || acao == 'A';
    if (acao == 'N' || acao == 'C' || acao == 'E') LimpaCampos();
    BtnNovo->SetEnabled(!edita);
    BtnGravar->SetEnabled(edita);
    BtnCancelar->SetEnabled(edita);
    if (cab_.soInclusao) {
        BtnExcluir->SetEnabled(acao == 'G');
        return;
    }
    BtnAlterar->SetEnabled(acao == 'G');
    BtnExcluir->SetEnabled(acao == 'A' || acao == 'G');
    if (!cab_.consultaFicaAoGravar || acao != 'G') BtnConsultar->SetEnabled(!edita);
}

void TFrmMestreDetalhe::FormShow() {
    AoMostrar();
    AbrePaineis(false, false);
    if (Tag() != 0) return MostraGravado();
    inserindo_ = true;
    if (!Acesso(cab_.acesso, "I")) {
        MostraSemPermissao();
        Botoes('C');
        return;
    }
    Botoes('N');
    AbrePaineis(true, false);
    PreparaInclusao();
}

void TFrmMestreDetalhe::BtnNovoClick() {
    if (cab_.passosDaBase) TFrmCadastroNovo::BtnNovoClick();
    if (!AntesDeNovo()) return;
    if (!cab_.novoMantemLinhas) FechaItens();
    SetTag(0);
    inserindo_ = true;
    if (!Acesso(cab_.acesso, "I")) {
        MostraSemPermissao();
        AbrePaineis(false, false);
        if (cab_.novoSemDireitoLimpa) Botoes('C');
        return;
    }
    Botoes('N');
    AbrePaineis(true, false);
    PreparaInclusao();
}

void TFrmMestreDetalhe::BtnAlterarClick() {
    if (!Acesso(cab_.acesso, "A")) return MostraSemPermissao();
    if (!PodeAlterar()) return;
    inserindo_ = false;
    cabecalhoAberto_ = true;
    PanelCab->SetEnabled(true);
    Botoes('A');
    PreparaAlteracao();
}

bool TFrmMestreDetalhe::BtnGravarClick() {
    if (cab_.passosDaBase && !cab_.gravarSemConferir && !TFrmCadastroNovo::BtnGravarClick()) return false;
    if (!ConfereCabecalho()) return false;
    if (inserindo_ && !Acesso(cab_.acesso, "I")) {
        MostraSemPermissao();
        return false;
    }
    if (!cab_.jaGravado.empty() && !CabecalhoAberto()) {
        ui::ShowMessage(cab_.jaGravado);
        return false;
    }
    if (!GravaCabecalho()) return false;
    Botoes('G');
    AbrePaineis(false, true);
    AposGravar();
    return true;
}

void TFrmMestreDetalhe::BtnCancelarClick() {
    if (cab_.passosDaBase) TFrmCadastroNovo::BtnCancelarClick();
    if (!AntesDeCancelar()) return;
    if (!CabecalhoAberto()) {
        ui::ShowMessage(cab_.cancelarGravado);
        return;
    }
    // Closing the panels moves the focus out of the field being typed in.
    cancelando_ = true;
    Botoes('C');
    AbrePaineis(false, false);
    cancelando_ = false;
}

void TFrmMestreDetalhe::BtnExcluirClick() {
    if (cab_.passosDaBase) TFrmCadastroNovo::BtnExcluirClick();
    if (!Acesso(cab_.acesso, "E")) return MostraSemPermissao();
    if (!PodeExcluir()) return;
    if (!Pergunta(cab_.confirmaExclusao, cab_.perguntaNaoPorPadrao)) return;
    FechaItens();
    try {
        ExcluiCabecalho();
    } catch (const std::exception& e) {
        ui::ShowMessage(cab_.erroExclusao.empty() ? std::string(e.what()) : cab_.erroExclusao);
        return;
    }
    AbrePaineis(false, false);
    AposExcluir();
    Botoes('E');
}

void TFrmMestreDetalhe::BuscaItens() {
    FechaItens();
    trItens_.StartTransaction();
    def_.abre(itens_, Codigo());
    if (def_.ultimaLinha) itens_.Last();
    ItensLidos();
}

bool TFrmMestreDetalhe::ExcluiItemAtual() {
    if (!itens_.Active() || itens_.Eof() || !Pergunta(def_.confirmaExclusao, def_.perguntaNaoPorPadrao)) return false;
    const int ordem = itens_.FieldByName("ORDEM").AsInteger();
    FechaItens();
    try {
        def_.exclui(Codigo(), ordem);
    } catch (const std::exception& e) {
        ui::ShowMessage(def_.erroExclusao.empty() ? std::string(e.what()) : def_.erroExclusao);
    }
    return true;
}

void TFrmMestreDetalhe::GravaLinha(const std::function<void()>& grava, const std::string& erro) {
    FechaItens();
    try {
        grava();
    } catch (const std::exception& e) {
        ui::ShowMessage(erro.empty() ? std::string(e.what()) : erro);
    }
    LimpaItens();
    BuscaItens();
}

void TFrmMestreDetalhe::BtnExcluiClick() {
    if (!ExcluiItemAtual() && !def_.releSempre) return;
    LimpaItens();
    BuscaItens();
}

}  // namespace common
