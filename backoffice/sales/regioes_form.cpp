/*
 * Runs the region register, a header with its cities as lines, and the region lookup that feeds
 * it. The list is held in regioes_ with atual_ as the row shown, and Muda is the one place that
 * turns a state into enabled buttons and visible panels. The base form calls the overrides here to
 * prepare, save and delete, then Botoes moves the state on. Choosing a row in either lookup comes
 * back through a temporary receiver, matched by the form's name and its Tag. Cities are written at
 * once, one by one, not with the header's save.
 */
#include "backoffice/sales/regioes_form.h"

#include "backoffice/sales/clientes_form.h"
#include "backoffice/sales/controles.h"
#include "backoffice/sales/eventos.h"
#include "backoffice/sales/nomes.h"
#include "backoffice/sales/vendedores.h"

#include <common/control_builder.h>
#include <common/dialog.h>
#include <common/table_register.h>

#include <platform/sys/format.h>
#include <platform/ui/messages.h>
#include <platform/util/text.h>

namespace backoffice::sales {

namespace {

// Settings for the base form: the right checked, the wording of the delete question and the dialog
// that asks it. The base's own panel steps are switched off because Muda and AbrePaineis decide
// here what is open.
common::DefinicaoCabecalho CabecalhoRegiao() {
    common::DefinicaoCabecalho d;
    d.acesso = kAcessoRegiao;
    d.passosDaBase = false;
    d.fechaPainelCabecalho = false;
    d.confirmaExclusao = "Tem certeza que deseja excluir este registro?";
    d.pergunta = [](const std::string& texto) { return common::MensagemDialogo(texto, "Cadastro de Região", "PERGUNTA"); };
    return d;
}

// The lines' grid shows code and name; `abre` is how the base loads them for the region code it
// passes.
common::DefinicaoItens CidadesDaRegiao() {
    common::DefinicaoItens d;
    d.colunas = {{"COD_MUNICIPIO", " Cód. Município  ", 120}, {"DESCRICAO", " Município", 360}};
    d.abre = [](platform::db::Query& q, int regiao) { AbreCidades(q, regiao); };
    d.ultimaLinha = false;
    return d;
}

}  // namespace

TfrmCadRegiao::TfrmCadRegiao(ui::Component* owner, platform::db::Database& db)
    : TFrmMestreDetalhe(owner, db, CabecalhoRegiao(), CidadesDaRegiao()) {
    SetName("frmCadRegiao");
    SetCaption(" Cadastro de Região ");
    SetKeyPreview(true);
    SetClientSize(560, 400);
    Paginas = Cria<ui::PageControl>(this, Panel1, "Paginas", 4, 4, 550, 300);
    TabRegiao = Pagina(*Paginas, "TabRegiao", " Região ");
    TabCidades = Pagina(*Paginas, "TabCidades", " Cidades ");
    // The header's and the lines' panels fill their pages without a frame of their own.
    auto* cabecalho = Cria<ui::Panel>(this, TabRegiao, "PnlRegiao", 0, 0, 540, 260);
    auto* cidades = Cria<ui::Panel>(this, TabCidades, "PnlCidades", 0, 0, 540, 260);
    for (auto* p : {cabecalho, cidades}) p->SetBevel(false);
    // The base works on PanelCab and PanelItens, so it must be given these two panels before
    // controls are placed on them below.
    UsaPaineis(cabecalho, cidades);
    CriaRotulo(this, PanelCab, "Código :", 8, 12);
    EdtCodigo = Cria<common::TEdit>(this, PanelCab, "EdtCodigo", 90, 8, 80);
    EdtCodigo->SetReadOnly(true);
    CriaRotulo(this, PanelCab, "Descrição :", 8, 42);
    EdtDescricao = Cria<common::TEdit>(this, PanelCab, "EdtDescricao", 90, 38, 420);
    EdtDescricao->SetMaxLength(100);
    EdtDescricao->SetCharCase(ui::CharCase::UpperCase);
    CriaGrade(PanelItens, {4, 4, 530, 210}, "GridCidades");
    GridCidades = DBGrid1;
    BtnNovaCidade = ComTexto<ui::Button>(this, PanelItens, "BtnNovaCidade", "Nova Cidade", 4, 222, 110, 28);
    BtnExcluirCidade = ComTexto<ui::Button>(this, PanelItens, "BtnExcluirCidade", "Excluir Cidade", 120, 222, 110, 28);
    // Over the lines' panel while no region is being altered.
    PnlAviso = ComTexto<ui::Panel>(this, TabCidades, "PnlAviso", "Você precisa estra com uma região em edição", 0, 0,
                                   540, 260);
    Cliques(this, {{BtnNovaCidade, &TfrmCadRegiao::NovaCidadeClick}, {BtnExcluirCidade, &TfrmCadRegiao::ExcluirCidadeClick}});
    Criado();
    // Muda touches the buttons, the panels and the grid, so it can run only after all of them
    // exist.
    Muda(Estado::Fechado);
}

TfrmCadRegiao::~TfrmCadRegiao() = default;

// The code is read back from the read-only edit. An empty edit, as while inserting or with no
// region listed, gives 0, which PodeAlterar and PodeExcluir take as nothing to work on.
int TfrmCadRegiao::Codigo() const { return platform::sys::StrToIntDef(Trim(EdtCodigo->Text()), 0); }

// Applies a state to the whole form. Inserindo opens the description but not the cities, since a
// region not yet saved has no code to tie them to; with an empty list, Navegando leaves only new
// and consult usable.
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
    for (ui::Control* c : std::initializer_list<ui::Control*>{PanelItens, GridCidades, BtnNovaCidade, BtnExcluirCidade})
        c->SetVisible(cidades);
    // The lines are loaded on entering Editando and closed in every other state, so EdtCodigo must
    // already hold the region before the change.
    if (cidades) BuscaItens();
    else FechaItens();
}

// The base's letters: N a new region, A the one shown altered, and after a
// save, a cancel or a delete the list is browsed again.
void TfrmCadRegiao::Botoes(char acao) {
    if (acao == 'N') {
        EdtCodigo->SetText("");
        EdtDescricao->SetText("");
        Muda(Estado::Inserindo);
    } else if (acao == 'A') {
        Muda(Estado::Editando);
    } else {
        // A cancel puts back the stored texts of the row at atual_, dropping what was typed or,
        // after a new region was begun, the blanks.
        if (acao == 'C') MostraAtual();
        Muda(Estado::Navegando);
    }
}

void TfrmCadRegiao::AbrePaineis(bool cabecalho, bool itens) {
    TFrmMestreDetalhe::AbrePaineis(cabecalho, itens);
    // The cities follow the state, not the base's flow.
    PanelItens->SetEnabled(true);
}

// An index past the end, as with an empty list, clears both edits, so Codigo gives 0.
void TfrmCadRegiao::MostraAtual() {
    if (atual_ < regioes_.size()) {
        EdtCodigo->SetText(std::to_string(regioes_[atual_].codigo));
        EdtDescricao->SetText(regioes_[atual_].descricao);
    } else {
        EdtCodigo->SetText("");
        EdtDescricao->SetText("");
    }
}

// atual_ goes back to the first row because the old index may not fit the new list. Muda comes
// last, as it looks at whether regioes_ is empty.
void TfrmCadRegiao::Reabre(std::optional<int> codigo) {
    regioes_ = ListaRegioes(db_, codigo);
    atual_ = 0;
    MostraAtual();
    Muda(Estado::Navegando);
}

void TfrmCadRegiao::PreparaInclusao() {
    // The description sits on this page, so the page is brought forward before the focus is set.
    Paginas->SetActivePage(TabRegiao);
    Foca(EdtDescricao);
}

void TfrmCadRegiao::PreparaAlteracao() { Foca(EdtDescricao); }

bool TfrmCadRegiao::GravaCabecalho() {
    try {
        const int cod = GravaRegiao(db_, Inserindo(), EdtDescricao->Text(), Codigo());
        // The saved code is kept in `cod` because Reabre shows the first region and overwrites the
        // edits. The loop then finds the saved one: with codes 1, 2 and 5 and `cod` 5, atual_
        // becomes 2.
        Reabre();
        for (std::size_t i = 0; i < regioes_.size(); ++i)
            if (regioes_[i].codigo == cod) atual_ = i;
        MostraAtual();
    } catch (const std::exception& e) {
        if (std::string(e.what()) == common::kSemPermissao) common::MostraSemPermissao();
        else ui::ShowMessage(e.what());
        // False tells the base that nothing was saved; the user has already seen the reason.
        return false;
    }
    return true;
}

void TfrmCadRegiao::BtnConsultarClick() {
    TfrmConsRegiao c(nullptr, db_);
    // The 1 here and the Tag set on the lookup must agree, or the choice does not reach this
    // receiver. Reabre(n) then leaves just the chosen region in the list.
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
    // The region is fixed before the lookup opens, and the receiver takes it by value, so each
    // city chosen goes to this one.
    const int regiao = Codigo();
    common::ReceptorTemporario r(c->Definicao().nome, 5, [this, regiao](const common::Escolha& e) {
        int m = 0;
        if (!platform::sys::TryStrToInt(e.codigo, m)) return;
        try {
            AdicionaCidade(db_, regiao, m, e.nome);
        } catch (const std::exception& ex) {
            ui::ShowMessage(ex.what());
        }
        // The grid is read again even after a failed insert, so it shows what the table holds.
        BuscaItens();
    });
    c->SetTag(5);
    c->ShowModal();
}

void TfrmCadRegiao::ExcluirCidadeClick() {
    auto& cidades = Itens();
    if (estado_ != Estado::Editando || !cidades.Active() || cidades.IsEmpty()) return;
    try {
        ExcluiCidade(db_, Codigo(), cidades.FieldByName("COD_MUNICIPIO").AsInteger());
    } catch (const std::exception& e) {
        ui::ShowMessage(e.what());
        return;
    }
    BuscaItens();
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
    // The query and its transaction are handed over to be ended when the form closes.
    FechaAoSair(*this, tr_, {&q_});
    Criado();
}

TfrmConsRegiao::~TfrmConsRegiao() {
    // The grid lets go of the data source before q_ and tr_ are destroyed as members.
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
    // After a search the focus goes to the grid, ready for a row to be picked.
    if (DBGrid->CanFocus()) DBGrid->SetFocus();
}

void TfrmConsRegiao::BtnLocalizarClick() {
    // A row without a code does nothing.
    if (!q_.Active() || q_.IsEmpty()) return;
    const auto e = common::Entregar(ConsRegiao(), Tag(), common::EscolhaAtual(q_, "COD", "DESCRICAO"));
    if (e.fecha) {
        // Tag 3 callers learn of the choice from the modal result, so it is set before closing;
        // others rely on the receiver.
        if (Tag() == 3) SetModalResult(ui::mrOk);
        Close();
    }
}

}  // namespace backoffice::sales
