/*
 * Drives a form that edits a header record and the lines below it, with queries, access rights and
 * messages supplied by two definition structs. Saving the header closes it for editing and opens
 * the lines panel; a change to a line closes the open queries, writes, and reads everything again
 * through BuscaItens. Lines come from the query itens_, from the in-memory lista_ or from a text
 * grid, and the methods that read or delete them pick the source the same way. The lines and the
 * second level each have their own transaction, and FechaItens ends both.
 */
#include <common/master_detail_form.h>

#include <common/control_builder.h>
#include <common/data_digitada.h>

#include <platform/ui/messages.h>

namespace common {

namespace ui = platform::ui;
namespace db = platform::db;

namespace {

// The rows a service handed over, read into the lines as the cursor asks.
class RowsDaLista : public db::MemDataSet::Source {
public:
    explicit RowsDaLista(std::vector<std::vector<db::Value>> rows) : rows_(std::move(rows)) {}
    // Cells are moved out, so the rows can be read only once. Only the width common to both rows
    // is copied: with three fields and a two-cell row, the third field keeps what the caller
    // passed in.
    bool Next(std::vector<db::Value>& row) override {
        if (i_ == rows_.size()) return false;
        auto& r = rows_[i_++];
        for (std::size_t c = 0; c < row.size() && c < r.size(); ++c) row[c] = std::move(r[c]);
        return true;
    }

private:
    std::vector<std::vector<db::Value>> rows_;
    std::size_t i_ = 0;
};

void AbreLista(db::MemDataSet& linhas, std::vector<std::vector<db::Value>> rows) {
    linhas.Fill(std::make_unique<RowsDaLista>(std::move(rows)));
}

}  // namespace

// The base class is initialised before the members, so it reads barraPropria before cab_ takes
// over cabecalho. A form with its own toolbar gets the key handler instead of OnShow, so FormShow
// is not hooked up for it.
TFrmMestreDetalhe::TFrmMestreDetalhe(ui::Component* owner, db::Database& db, DefinicaoCabecalho cabecalho,
                                     DefinicaoItens itens)
    : TFrmCadastroNovo(owner, !cabecalho.barraPropria), db_(db), cab_(std::move(cabecalho)), def_(std::move(itens)),
      trItens_(db), itens_(db, trItens_), trSub_(db), sub_(db, trSub_) {
    // One entry per definition in def_.aoLado, in the same order, because later code uses one
    // index for both. These queries share the lines' transaction.
    for (std::size_t i = 0; i < def_.aoLado.size(); ++i) aoLado_.push_back(std::make_unique<ListaAberta>(db_, trItens_));
    for (const auto& c : def_.campos) lista_.AddFieldDef(c.nome, c.tipo, c.tamanho);
    OnClose = [this](ui::Component&, ui::CloseAction&) { FechaItens(); };
    if (!cab_.barraPropria) {
        OnShow = [this](ui::Component&) { FormShow(); };
        return;
    }
    OnKeyDown = [this](ui::Component&, ui::Word& key, ui::ShiftState shift) {
        // A teclaFecha of 0 means there is no closing key; without the first test, a key already
        // set to 0 would match it.
        if (cab_.teclaFecha && key == cab_.teclaFecha) {
            key = 0;
            FechaDocumento();
        } else {
            TeclaDaJanela(key, shift);
        }
    };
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
    // The listener goes before itens_ is closed below, since closing the lines can make it read
    // the second level again while the form is being destroyed.
    if (segue_) itens_.RemoveListener(segue_.get());
    // The grid goes with the form's components, after the lines it shows.
    if (DBGrid1) DBGrid1->SetDataSource(nullptr);
    if (dsItens_) dsItens_->SetDataSet(nullptr);
    if (GradeSub) GradeSub->SetDataSource(nullptr);
    if (dsSub_) dsSub_->SetDataSet(nullptr);
    for (auto& l : aoLado_) {
        if (l->grade) l->grade->SetDataSource(nullptr);
        if (l->ds) l->ds->SetDataSet(nullptr);
        l->q.Close();
    }
    sub_.Close();
    itens_.Close();
    lista_.Close();
}

void TFrmMestreDetalhe::CriaPaineis(Area c, Area i) {
    PanelCab = Cria<ui::Panel>(this, Panel1, "PanelCab", c.x, c.y, c.w, c.h);
    PanelItens = Cria<ui::Panel>(this, Panel1, "PanelItens", i.x, i.y, i.w, i.h);
}

void TFrmMestreDetalhe::UsaPaineis(ui::Panel* cabecalho, ui::Panel* itens) {
    PanelCab = cabecalho;
    PanelItens = itens;
}

// The new data source is handed back through ds, which is the caller's own pointer, so that the
// caller can point it at another data set or detach it later.
ui::DBGrid* TFrmMestreDetalhe::Grade(ui::Control* pai, Area a, const char* nome, db::Query& q, ui::DataSource*& ds,
                                     const std::vector<ColunaItens>& colunas) {
    auto* g = Cria<ui::DBGrid>(this, pai, nome, a.x, a.y, a.w, a.h);
    ds = new ui::DataSource(this);
    ds->SetDataSet(&q);
    g->SetDataSource(ds);
    for (const auto& c : colunas) {
        auto& coluna = g->AddColumn(c.campo, c.titulo, c.largura);
        coluna.displayFormat = c.formato;
        coluna.alignment = c.alinhamento;
    }
    g->ApplyColumns();
    return g;
}

void TFrmMestreDetalhe::CriaGrade(ui::Control* pai, Area a, const char* nome) {
    DBGrid1 = Grade(pai, a, nome, itens_, dsItens_, def_.colunas);
    // Grade has bound the grid to itens_; when a service supplies the lines, the grid has to show
    // lista_ instead. LinhasLidas makes the same choice and must stay in step with this.
    if (def_.lista) dsItens_->SetDataSet(&lista_);
}

void TFrmMestreDetalhe::CriaGradeSub(ui::Control* pai, Area a, const char* nome) {
    GradeSub = Grade(pai, a, nome, sub_, dsSub_, def_.colunasSub);
    // The listener is attached to itens_ alone, so moving through lines held in lista_ does not
    // trigger it. segue_ owns it, and the destructor has to unregister it.
    segue_ = std::make_unique<Segue>(*this);
    itens_.AddListener(segue_.get());
}

ui::DBGrid* TFrmMestreDetalhe::CriaGradeAoLado(std::size_t i, ui::Control* pai, Area a, const char* nome) {
    // An index beyond the definitions throws std::out_of_range here, before the unchecked access
    // on the next line.
    auto& l = *aoLado_.at(i);
    l.grade = Grade(pai, a, nome, l.q, l.ds, def_.aoLado[i].colunas);
    return l.grade;
}

db::Query& TFrmMestreDetalhe::AoLado(std::size_t i) { return aoLado_.at(i)->q; }

db::DataSet& TFrmMestreDetalhe::LinhasLidas() {
    if (def_.lista) return lista_;
    return itens_;
}

// Does nothing when no second level is defined. The old query is closed before its transaction is
// committed, and each read starts a new one. abreSub receives itens_, so the lines must already be
// open and positioned.
void TFrmMestreDetalhe::BuscaSubItens() {
    if (!def_.abreSub) return;
    sub_.Close();
    if (trSub_.InTransaction()) trSub_.Commit();
    trSub_.StartTransaction();
    def_.abreSub(sub_, Codigo(), itens_);
}

ui::PageControl* TFrmMestreDetalhe::CriaPaginas(ui::Control* pai, Area a, const std::vector<PaginaCabecalho>& paginas,
                                                const char* nome) {
    PgCabecalho = Cria<ui::PageControl>(this, pai, nome, a.x, a.y, a.w, a.h);
    for (const auto& p : paginas) {
        auto* t = new ui::TabSheet(*PgCabecalho);
        t->SetName(p.nome);
        t->SetCaption(p.titulo);
        Paginas.push_back(t);
        // Only the pages marked doCabecalho are enabled and disabled together with the header; the
        // others stay usable whatever its state.
        if (p.doCabecalho) paginasCab_.push_back(t);
    }
    return PgCabecalho;
}

// coluna counts visible columns only. With A visible, B hidden and C visible, coluna 1 picks C:
// visivel reaches 0 at A, skips B and reaches 1 at C. An index out of range returns "" and leaves
// the bold titles as they were.
std::string EscolheTitulo(ui::DBGrid& grade, int coluna) {
    auto& cols = grade.Columns();
    int visivel = -1;
    std::size_t escolhida = cols.size();
    for (std::size_t i = 0; i < cols.size(); ++i)
        if (cols[i].visible && ++visivel == coluna) escolhida = i;
    if (coluna < 0 || escolhida == cols.size()) return {};
    for (std::size_t i = 0; i < cols.size(); ++i) cols[i].titleBold = i == escolhida;
    grade.ApplyColumns();
    return cols[escolhida].fieldName;
}

// PanelCab is used unchecked, so CriaPaineis or UsaPaineis must have run first.
void TFrmMestreDetalhe::HabilitaCabecalho(bool on) {
    PanelCab->SetEnabled(on);
    for (auto* p : paginasCab_) p->SetEnabled(on);
}

void TFrmMestreDetalhe::CriaBotoesDaLinha(ui::Control* pai, Area g, Area e, const char* textoGrava,
                                          const char* textoExclui, bool semNome) {
    CriaBotoesDaLinha(pai, g, e, textoGrava, textoExclui, semNome ? "" : "BtnGrava", semNome ? "" : "BtnExclui");
}

void TFrmMestreDetalhe::CriaBotoesDaLinha(ui::Control* pai, Area g, Area e, const char* textoGrava,
                                          const char* textoExclui, const char* nomeGrava, const char* nomeExclui) {
    BtnGrava = Cria<ui::Button>(this, pai, nomeGrava, g.x, g.y, g.w, g.h);
    BtnGrava->SetCaption(textoGrava);
    BtnExclui = Cria<ui::Button>(this, pai, nomeExclui, e.x, e.y, e.w, e.h);
    BtnExclui->SetCaption(textoExclui);
    // A wrong date or amount of the line is refused before the form's own checks read it as 0.
    BtnGrava->OnClick = [this](ui::Component&) {
        if (CamposDaJanelaValidos(*this)) BtnGravaClick();
    };
    BtnExclui->OnClick = [this](ui::Component&) { BtnExcluiClick(); };
}

// Row 0 holds the titles, so an empty grid has one row and line n sits in row n + 1.
ui::StringGrid* TFrmMestreDetalhe::CriaGradeDeTexto(ui::Control* pai, Area a, const char* nome,
                                                    const std::vector<ColunaItens>& colunas) {
    auto* g = Cria<ui::StringGrid>(this, pai, nome, a.x, a.y, a.w, a.h);
    g->SetColCount(static_cast<int>(colunas.size()));
    g->SetRowCount(1);
    g->SetFixedRows(1);
    for (std::size_t i = 0; i < colunas.size(); ++i) {
        g->SetCells(static_cast<int>(i), 0, colunas[i].titulo);
        g->SetColWidths(static_cast<int>(i), colunas[i].largura);
    }
    return g;
}

ui::StringGrid* TFrmMestreDetalhe::CriaGradeDeTexto(ui::Control* pai, Area a, const char* nome) {
    GradeLinhas = CriaGradeDeTexto(pai, a, nome, def_.colunas);
    GradeLinhas->OnDblClick = [this](ui::Component&) {
        // A double click on the title row, or in a grid without lines, gives -1 and is ignored.
        if (LinhaAtual() >= 0) LinhaEscolhida(LinhaAtual());
    };
    return GradeLinhas;
}

void TFrmMestreDetalhe::MostraLinhas(const std::vector<std::vector<std::string>>& linhas) {
    MostraLinhas(*GradeLinhas, linhas);
}

void TFrmMestreDetalhe::MostraLinhas(ui::StringGrid& grade, const std::vector<std::vector<std::string>>& linhas) {
    grade.SetRowCount(static_cast<int>(linhas.size()) + 1);
    for (std::size_t r = 0; r < linhas.size(); ++r)
        for (std::size_t c = 0; c < linhas[r].size(); ++c)
            grade.SetCells(static_cast<int>(c), static_cast<int>(r) + 1, linhas[r][c]);
    // Selects the first line, so that LinhaAtual returns 0 right after a load.
    if (!linhas.empty()) grade.SetRow(1);
}

int TFrmMestreDetalhe::LinhaAtual() const { return GradeLinhas ? LinhaAtual(*GradeLinhas) : -1; }

// Converts a grid row to a line index from 0, or -1 when no line is selected. With three lines
// RowCount is 4: row 1 gives 0, row 3 gives 2, and the title row gives -1.
int TFrmMestreDetalhe::LinhaAtual(const ui::StringGrid& grade) {
    const int r = grade.Row() - 1;
    return r >= 0 && r < grade.RowCount() - 1 ? r : -1;
}

ui::Label* TFrmMestreDetalhe::Legenda(ui::Control* pai, const char* texto, int x, int y, int w) {
    auto* l = new ui::Label(this);
    l->SetParent(pai);
    l->SetCaption(texto);
    l->SetBounds(x, y, w, 16);
    return l;
}

// Each field is held by pointer, so the returned reference stays valid when campos_ grows.
CampoCodigo& TFrmMestreDetalhe::Campo(ui::Edit& codigo, ui::Edit& nome, DefinicaoCampoCodigo def, ui::Button* botao) {
    campos_.push_back(std::make_unique<CampoCodigo>(codigo, nome, std::move(def), botao));
    return *campos_.back();
}

// The recorded state and the panel can differ: without fechaPainelCabecalho the header controls
// stay enabled although cabecalhoAberto_ becomes false.
void TFrmMestreDetalhe::AbrePaineis(bool cabecalho, bool itens) {
    cabecalhoAberto_ = cabecalho;
    HabilitaCabecalho(cabecalho || !cab_.fechaPainelCabecalho);
    PanelItens->SetEnabled(itens);
}

// Queries are closed before the transaction they share is committed. Besides closing the form,
// this runs before each write here to a line and before the header is deleted, so the form's own
// reads are finished by then.
void TFrmMestreDetalhe::FechaItens() {
    // A service's list holds no transaction: it stays shown until read again.
    itens_.Close();
    for (auto& l : aoLado_) l->q.Close();
    if (trItens_.InTransaction()) trItens_.Commit();
    // After the lines: their closing may have read the second level again.
    sub_.Close();
    if (trSub_.InTransaction()) trSub_.Commit();
}

bool TFrmMestreDetalhe::Pergunta(const std::string& texto, bool naoPorPadrao) const {
    const int botoes = ui::MB_YESNO | ui::MB_ICONQUESTION | (naoPorPadrao ? ui::MB_DEFBUTTON2 : 0);
    return ui::MessageBox(texto, "Atenção", botoes) == ui::IDYES;
}

// acao is the step just taken: 'N' new, 'A' change, 'G' saved, 'C' cancelled, 'E' deleted. 'A' and
// 'G' keep the fields because the record is still on screen. After 'G' on a full toolbar, new,
// change and delete are enabled while save and cancel are not.
void TFrmMestreDetalhe::Botoes(char acao) {
    const bool edita = acao == 'N' || acao == 'A';
    if (acao == 'N' || acao == 'C' || acao == 'E') LimpaCampos();
    if (cab_.barraPropria) return;  // the window's own toolbar follows its own flow
    BtnNovo->SetEnabled(!edita);
    BtnGravar->SetEnabled(edita);
    BtnCancelar->SetEnabled(edita);
    if (cab_.soInclusao) {
        BtnExcluir->SetEnabled(acao == 'G');
        return;
    }
    BtnAlterar->SetEnabled(acao == 'G');
    BtnExcluir->SetEnabled(acao == 'A' || acao == 'G');
    // With consultaFicaAoGravar, saving leaves this button as it was, so it remains disabled after
    // 'N' or 'A'.
    if (!cab_.consultaFicaAoGravar || acao != 'G') BtnConsultar->SetEnabled(!edita);
}

void TFrmMestreDetalhe::FormShow() {
    AoMostrar();
    AbrePaineis(false, false);
    // A non-zero Tag means the form was opened on an existing record, so the insertion steps are
    // skipped.
    if (Tag() != 0) return MostraGravado();
    inserindo_ = true;
    if (!Acesso(cab_.acesso, "I")) {
        MostraSemPermissao();
        Botoes('C');
        return;
    }
    // Clears the fields, so it must come before PreparaInclusao or the values filled in there
    // would be lost.
    Botoes('N');
    AbrePaineis(true, false);
    PreparaInclusao();
}

void TFrmMestreDetalhe::BtnNovoClick() {
    if (cab_.passosDaBase) TFrmCadastroNovo::BtnNovoClick();
    // The hook can refuse while the lines are still open and Tag still identifies the current
    // record.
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
    // Set directly rather than through AbrePaineis, so the lines panel keeps its current state
    // during a change.
    cabecalhoAberto_ = true;
    HabilitaCabecalho(true);
    Botoes('A');
    PreparaAlteracao();
}

bool TFrmMestreDetalhe::BtnGravarClick() {
    // gravarSemConferir skips the base class's save step, but the window's fields are still
    // validated by the other branch.
    if (cab_.passosDaBase && !cab_.gravarSemConferir) {
        if (!TFrmCadastroNovo::BtnGravarClick()) return false;
    } else if (!CamposDaJanelaValidos(*this)) {
        return false;
    }
    if (!ConfereCabecalho()) return false;
    if (inserindo_ && !Acesso(cab_.acesso, "I")) {
        MostraSemPermissao();
        return false;
    }
    // An empty jaGravado turns this check off, so a header that is already closed can be saved
    // again.
    if (!cab_.jaGravado.empty() && !CabecalhoAberto()) {
        ui::ShowMessage(cab_.jaGravado);
        return false;
    }
    // On false or an exception, the buttons and panels stay in editing state and the user can try
    // again.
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
    // A custom question replaces the standard one entirely, and perguntaNaoPorPadrao then has no
    // effect.
    const bool sim = cab_.pergunta ? cab_.pergunta(cab_.confirmaExclusao)
                                   : Pergunta(cab_.confirmaExclusao, cab_.perguntaNaoPorPadrao);
    if (!sim) return;
    FechaItens();
    try {
        ExcluiCabecalho();
    } catch (const std::exception& e) {
        ui::ShowMessage(cab_.erroExclusao.empty() ? std::string(e.what()) : cab_.erroExclusao);
        // After a failed delete the header stays on screen, but its lines have already been
        // closed.
        return;
    }
    AbrePaineis(false, false);
    // Runs before Botoes('E') clears the fields, so the hook can still read the deleted record's
    // values.
    AposExcluir();
    Botoes('E');
}

// Rereads the lines, the lists beside them and the second level for the current header. A text
// grid takes its lines from LinhasDeTexto and uses none of the queries.
void TFrmMestreDetalhe::BuscaItens() {
    if (GradeLinhas) {
        MostraLinhas(LinhasDeTexto());
        ItensLidos();
        return;
    }
    FechaItens();
    // A list read by its service needs the lines' transaction only for the lists beside.
    if (!def_.lista || !aoLado_.empty()) trItens_.StartTransaction();
    if (def_.lista) AbreLista(lista_, def_.lista(Codigo()));
    else def_.abre(itens_, Codigo());
    for (std::size_t i = 0; i < aoLado_.size(); ++i) def_.aoLado[i].abre(aoLado_[i]->q, Codigo());
    // Moves to the last line before the second level is read, so that BuscaSubItens reads the
    // details of that line.
    if (def_.ultimaLinha) LinhasLidas().Last();
    BuscaSubItens();
    ItensLidos();
}

// Returns false when nothing was attempted: no line, a "no" answer or a refusal by podeExcluir. It
// returns true even if the delete fails, because the lines are closed by then and the caller has
// to read them again.
bool TFrmMestreDetalhe::ExcluiItemAtual() {
    auto& linhas = LinhasLidas();
    // A data set at its end normally counts as having no line chosen; ultimaEscolhida accepts that
    // position as the last line.
    const bool semLinha = GradeLinhas ? LinhaAtual() < 0
                                      : !linhas.Active() || linhas.IsEmpty() || (linhas.Eof() && !def_.ultimaEscolhida);
    if (semLinha || !Pergunta(def_.confirmaExclusao, def_.perguntaNaoPorPadrao)) return false;
    if (def_.podeExcluir && !def_.podeExcluir()) return false;
    // A text grid's line goes by its row, a data set's by its key.
    const int ordem = GradeLinhas ? LinhaAtual() : linhas.FieldByName(def_.chave).AsInteger();
    FechaItens();
    try {
        def_.exclui(Codigo(), ordem);
    } catch (const std::exception& e) {
        ui::ShowMessage(def_.erroExclusao.empty() ? std::string(e.what()) : def_.erroExclusao);
    }
    return true;
}

// Invalid fields stop this before anything is closed, leaving the typed values in place. After
// that, success and failure end alike: the line's fields are cleared and the lines read again.
void TFrmMestreDetalhe::GravaLinha(const std::function<void()>& grava, const std::string& erro) {
    if (!CamposDaJanelaValidos(*this)) return;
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
    // With releSempre the lines are read again even when the deletion was declined or no line was
    // selected.
    if (!ExcluiItemAtual() && !def_.releSempre) return;
    LimpaItens();
    BuscaItens();
}

namespace {

DefinicaoCabecalho SemBarra() {
    DefinicaoCabecalho d;
    d.barraPropria = true;
    return d;
}

}  // namespace

// With barraPropria set, Botoes only clears fields and never touches the standard buttons.
// SemBarra assigns no teclaFecha, unlike BarraPropria below.
TFrmSoLinhas::TFrmSoLinhas(ui::Component* owner, db::Database& db, DefinicaoItens itens)
    : TFrmMestreDetalhe(owner, db, SemBarra(), std::move(itens)) {}

DefinicaoCabecalho BarraPropria(ui::Word teclaFecha) {
    DefinicaoCabecalho d;
    d.barraPropria = true;
    d.teclaFecha = teclaFecha;
    return d;
}

}  // namespace common
