/*
 * Builds a lookup window, either with the fixed controls of the default constructor or from a list
 * of pieces that MontaLayout creates, and wires its search, choice and close actions. The helpers
 * at the top turn a search kind and a typed text into SQL clauses and open the query. Handlers set
 * during construction are wrapped from OnCreate by TeclasDaConsulta, so that Enter on a button or
 * in a list acts before the window's own Enter. Rows of a string grid are tracked through
 * primeiraLinha_ and nomesLinhas_, which LigaLinhas must set up before PoeLinhas fills them and
 * the row methods read them.
 */
#include "common/lookup_form.h"
#include "common/control_builder.h"
#include "common/grid_builder.h"

#include <platform/db/database.h>
#include <platform/db/dberror.h>
#include <platform/sys/format.h>
#include <platform/sys/ini.h>
#include <platform/sys/paths.h>

#include <algorithm>
#include <cctype>
#include <utility>

namespace common {

namespace ui = platform::ui;

namespace {

// The owner and the visual parent are separate: the form owns the control, while the parent can be
// a panel or group inside it.
template <class T>
T* Novo(ui::Component* owner, ui::Control* parent, const char* nome) {
    auto* c = new T(owner);
    c->SetName(nome);
    c->SetParent(parent);
    return c;
}

// The ini file is opened afresh for each read or write; no handle or cached value is kept between
// calls.
platform::sys::TIniFile IniPosicao() {
    return platform::sys::TIniFile(platform::sys::FindFileNoCase(platform::sys::ProgramFolder(), "dovuzazodav.ini"));
}

}  // namespace

// Column names cannot be bound as parameters, so they are joined into the SQL and pass
// CheckIdentifier first; the typed text goes in only as :VALOR. With "NOME", "CODIGO" and "15",
// kind 2 gives " WHERE CODIGO = :VALOR" and " ORDER BY CODIGO", and kind 1 gives " WHERE NOME
// STARTING WITH :VALOR". A kind other than 1 or 2, even the -1 of an empty selection, searches
// with CONTAINING.
FiltroConsulta MontaFiltroConsulta(int tipo, const std::string& colunaNome, const std::string& colunaCodigo,
                                   const std::string& texto) {
    platform::db::CheckIdentifier(colunaNome);
    platform::db::CheckIdentifier(colunaCodigo);
    FiltroConsulta f;
    // With no text the code search has no WHERE and usaValor stays false, so the caller must test
    // usaValor before it sets VALOR: the parameter is then not in the SQL.
    if (tipo == 2) {
        f.orderBy = " ORDER BY " + colunaCodigo;
        if (!texto.empty()) {
            f.where = " WHERE " + colunaCodigo + " = :VALOR";
            f.usaValor = true;
            f.valor = texto;
        }
        return f;
    }
    // CONTAINING and STARTING WITH take the text as it is: no wildcard in it counts.
    f.where = " WHERE " + colunaNome + (tipo == 1 ? " STARTING WITH :VALOR" : " CONTAINING :VALOR");
    f.orderBy = " ORDER BY " + colunaNome;
    // Unlike the code search, a name search has its parameter even when the text is empty.
    f.usaValor = true;
    f.valor = texto;
    return f;
}

// Only the error code -802 is reworded; the caller sees it as a platform::sys::Exception carrying
// kTextoPesquisaGrande.
void AbreConsulta(platform::db::Query& q) {
    try {
        q.Open();
    } catch (const platform::db::DbError& e) {
        // -802: the text does not fit the parameter the column types (the
        // client's check or the server's); no row could match it anyway.
        if (e.SqlCode() == -802) throw platform::sys::Exception(kTextoPesquisaGrande);
        // The bare throw passes on the same exception object, so a caller can still read its
        // SqlCode.
        throw;
    }
}

TFrmConsNovo::TFrmConsNovo(ui::Component* owner) : TFrmConsNovo(owner, AparenciaConsulta{}) {}

TFrmConsNovo::TFrmConsNovo(ui::Component* owner, const AparenciaConsulta& aparencia)
    : TForm(owner), tipoBusca_(aparencia.tipoBusca) {
    // Name() is the first half of the key under which positions are stored, so a form that changes
    // its name reads and writes entries of its own.
    SetName("FrmConsNovo");
    SetCaption("Consulta");
    SetBorderStyle(ui::BorderStyle::Single);
    // The form's OnKeyDown and OnKeyPress below depend on the preview: with it they get the keys
    // before the focused control does.
    SetKeyPreview(true);
    SetPosition(ui::Position::DesktopCenter);
    SetClientSize(560, 400);

    Panel3 = Novo<ui::Panel>(this, this, "Panel3");
    Panel3->SetAlign(ui::Align::Top);
    Panel3->SetHeight(56);
    Label1 = Novo<ui::Label>(this, Panel3, "Label1");
    Label1->SetCaption("Consultar Por");
    Label1->SetBounds(8, 4, 100, 16);
    GroupBox1 = Novo<ui::GroupBox>(this, Panel3, "GroupBox1");
    GroupBox1->SetBounds(8, 20, 200, 32);
    ComboCons = Novo<TComboBox>(this, GroupBox1, "ComboCons");
    ComboCons->SetStyle(ui::ComboStyle::DropDownList);
    for (const char* s : {"Palavra Chave", "Nome", "Código"}) ComboCons->Items().Add(s);
    ComboCons->SetBounds(4, 6, 190, 22);

    Panel1 = Novo<ui::Panel>(this, this, "Panel1");
    Panel1->SetAlign(ui::Align::Top);
    Panel1->SetHeight(48);
    LTipo = Novo<ui::Label>(this, Panel1, "LTipo");
    LTipo->SetBounds(8, 4, 200, 16);
    EdtCons = Novo<TEdit>(this, Panel1, "EdtCons");
    EdtCons->SetCharCase(ui::CharCase::UpperCase);
    EdtCons->SetBounds(8, 20, 440, 22);
    BtnOK = Novo<ui::Button>(this, Panel1, "BtnOK");
    BtnOK->SetCaption(aparencia.legendaBusca);
    BtnOK->SetBounds(456, 18, 90, 26);

    Panel2 = Novo<ui::Panel>(this, this, "Panel2");
    Panel2->SetAlign(ui::Align::Client);
    DBGrid = Novo<ui::DBGrid>(this, Panel2, "DBGrid");
    DBGrid->SetBounds(8, 4, 544, 230);
    BtnLocalizar = Novo<ui::Button>(this, Panel2, "BtnLocalizar");
    BtnLocalizar->SetCaption(aparencia.legendaEscolha);
    BtnLocalizar->SetBounds(360, 242, 90, 28);
    BtnSair = Novo<ui::Button>(this, Panel2, "BtnSair");
    BtnSair->SetCaption("&Sair");
    BtnSair->SetBounds(456, 242, 90, 28);
    StatusBar1 = Novo<ui::StatusBar>(this, this, "StatusBar1");
    StatusBar1->SetAlign(ui::Align::Bottom);
    // Parts that are not wanted are hidden, not left out, so in this layout every control member
    // is non-null and a descendant can use it without a test.
    Panel3->SetVisible(aparencia.tipoBusca);
    if (!aparencia.tipoBusca) LTipo->SetCaption(aparencia.rotulo);
    StatusBar1->SetVisible(aparencia.barraStatus);
    BtnSair->SetVisible(aparencia.botaoSair);
    if (aparencia.localizarBusca) {
        // BtnLocalizar changes parent before its bounds are set, since the bounds copied from
        // BtnOK are relative to Panel1.
        BtnLocalizar->SetParent(Panel1);
        BtnLocalizar->SetBounds(BtnOK->Left(), BtnOK->Top(), BtnOK->Width(), BtnOK->Height());
        BtnOK->SetVisible(false);
    }

    ComboCons->OnChange = [this](ui::Component&) { ComboConsChange(); };
    EdtCons->OnKeyPress = [this](ui::Component&, char32_t& k) { EdtConsKeyPress(k); };
    BtnSair->OnClick = [this](ui::Component&) { Close(); };
    DBGrid->OnKeyDown = [this](ui::Component&, ui::Word& key, ui::ShiftState) {
        if (key == ui::VK_F2) EdtCons->SetFocus();
    };
    OnShow = [this](ui::Component&) { FormShow(); };
    OnKeyDown = [this](ui::Component&, ui::Word& key, ui::ShiftState) {
        if (key == ui::VK_ESCAPE) {
            key = 0;
            Close();
        }
    };
    // TeclasDaConsulta later puts EnterDaConsulta ahead of this handler, so the Enter that still
    // arrives here, as from the search text, moves the focus on.
    OnKeyPress = [this](ui::Component&, char32_t& key) {
        if (key != 13) return;
        key = 0;
        // Enter on a button presses it (the first Enter leads the focus there from the search text).
        if (auto* botao = dynamic_cast<ui::Button*>(ActiveControl())) {
            botao->Click();
            return;
        }
        SelectNext(ActiveControl());
    };
    // The wrapping waits for OnCreate because it keeps the handlers it finds at that moment; a
    // handler assigned after it would replace the wrapper and lose Enter's choice. AoCriar runs
    // last, on a form whose keys are set.
    OnCreate = [this](ui::Component&) {
        TeclasDaConsulta();
        if (AoCriar()) AoCriar()(*this);
    };
}

// One function-local static serves the whole process. It is returned by reference so that a
// program can assign it; an assignment affects only the lookups whose OnCreate runs later.
std::function<void(TFrmConsNovo&)>& TFrmConsNovo::AoCriar() {
    static std::function<void(TFrmConsNovo&)> aoCriar;
    return aoCriar;
}

// Needs EdtCons and ComboCons, so a window with a layout of its own must create both or override
// this. Position 0 is the first kind still offered, which is "Nome" after OfereceTiposDesde(1).
void TFrmConsNovo::FormShow() {
    EdtCons->SetText("");
    ComboCons->SetItemIndex(0);
    // Called directly, so that the label is right whether or not setting the index raises
    // OnChange.
    ComboConsChange();
    if (tipoBusca_)
        ComboCons->SetFocus();
    else
        EdtCons->SetFocus();
}

// The text is emptied on a change of kind, so letters typed for a name are never left for a search
// by code.
void TFrmConsNovo::ComboConsChange() {
    EdtCons->SetText("");
    if (!tipoBusca_) return;
    static const char* rotulos[] = {"Palavra chave", "Nome", "Código"};
    const int i = TipoAtual();
    if (i >= 0 && i < 3) LTipo->SetCaption(rotulos[i]);
}

// Removes kinds from the front and counts them in primeiroTipo_. OfereceTiposDesde(1) deletes
// "Palavra Chave", and position 0 then means kind 1. A repeated or lower value does nothing,
// removed kinds do not come back, and the last item is never deleted.
void TFrmConsNovo::OfereceTiposDesde(int primeiro) {
    for (; primeiroTipo_ < primeiro && ComboCons->Items().Count() > 1; ++primeiroTipo_) ComboCons->Items().Delete(0);
}

// Adds the removed kinds back to the position: with primeiroTipo_ at 1, position 1 is kind 2. A
// negative index (nothing selected) is returned as it is, so that the offset cannot turn it into a
// valid kind.
int TFrmConsNovo::TipoAtual() const {
    const int i = ComboCons->ItemIndex();
    return i < 0 ? i : i + primeiroTipo_;
}

// Without the kind combo FormShow leaves the position at 0, so the text is not filtered there,
// whichever column the lookup searches.
void TFrmConsNovo::EdtConsKeyPress(char32_t& key) {
    if (TipoAtual() != 2) return;
    const bool passa = (key >= U'0' && key <= U'9') || key == U'.' || key == 8 || key == 13;
    if (!passa) key = 0;
}

// ---- a described layout ----

PecaConsulta TFrmConsNovo::PecaRotulo(std::string texto, int x, int y, int w, int h) {
    return {[texto = std::move(texto), x, y, w, h](TForm& f, ui::Control* pai) -> ui::Control* {
        return CriaRotulo(&f, pai, texto, x, y, w, h);
    }};
}

// The destination is held by reference and written when the piece is created, not when it is
// described. It must therefore outlive the description and is not to be read before MontaLayout
// has run.
PecaConsulta TFrmConsNovo::PecaRotulo(ui::Label*& destino, std::string texto, int x, int y, int w, int h) {
    return {[&destino, texto = std::move(texto), x, y, w, h](TForm& f, ui::Control* pai) -> ui::Control* {
        return destino = CriaRotulo(&f, pai, texto, x, y, w, h);
    }};
}

// Both pickers are filled by reference through CriaPeriodo; the group is handed back only when
// grupo is not null.
PecaConsulta TFrmConsNovo::PecaPeriodo(std::string nome, std::string titulo, int x, int y, ui::DateTimePicker*& inicio,
                     ui::DateTimePicker*& fim, ui::GroupBox** grupo) {
    return {[nome = std::move(nome), titulo = std::move(titulo), x, y, &inicio, &fim, grupo](
                TForm& f, ui::Control* pai) -> ui::Control* {
        auto* g = CriaPeriodo(&f, pai, nome, titulo, x, y, inicio, fim);
        if (grupo) *grupo = g;
        return g;
    }};
}

PecaConsulta TFrmConsNovo::PecaBotao(ui::Button*& destino, std::string nome, std::string legenda, Caixa c,
                                     std::function<void()> faz) {
    return Peca(destino, std::move(nome), c, std::move(legenda), [faz = std::move(faz)](ui::Button& b) {
        // Without an action OnClick stays unset for the window to fill. MontaLayout wires after
        // creating the pieces, so on BtnOK, BtnLocalizar or BtnSair its handler can replace this
        // one.
        if (faz) b.OnClick = [faz](ui::Component&) { faz(); };
    });
}

void PoeColunasConsulta(ui::DBGrid& g, const std::vector<ColunaConsulta>& colunas) {
    for (const auto& c : colunas) {
        // The reference is used up before the next AddColumn, and ApplyColumns runs once, when all
        // the columns are described.
        auto& col = g.AddColumn(c.campo, c.titulo, c.largura);
        col.displayFormat = c.formato;
        if (c.alinhamento) col.alignment = *c.alinhamento;
    }
    g.ApplyColumns();
}

PecaConsulta TFrmConsNovo::PecaBarraStatus(ui::StatusBar*& destino, std::string texto) {
    return {[&destino, texto = std::move(texto)](TForm& f, ui::Control* pai) -> ui::Control* {
        auto* b = Novo<ui::StatusBar>(&f, pai, "StatusBar1");
        b->SetAlign(ui::Align::Bottom);
        if (!texto.empty()) b->SetSimpleText(texto);
        return destino = b;
    }};
}

// The data set is captured by reference and not owned by the piece, so it must exist when the grid
// is created and for as long as the data source points at it.
PecaConsulta TFrmConsNovo::PecaGrade(ui::DBGrid*& destino, std::string nome, Caixa c, platform::db::DataSet& dados,
                   std::vector<ColunaConsulta> colunas, ui::DataSource** fonte) {
    return {[&destino, nome = std::move(nome), c, &dados, colunas = std::move(colunas), fonte](
                TForm& f, ui::Control* pai) -> ui::Control* {
        auto* g = Cria<ui::DBGrid>(&f, pai, nome, c.x, c.y, c.w, c.h);
        auto* ds = FonteDe(&f, dados);
        if (fonte) *fonte = ds;
        g->SetDataSource(ds);
        PoeColunasConsulta(*g, colunas);
        return destino = g;
    }};
}

// The data source pointer is copied when the piece is described: a source created afterwards is
// not seen here, and the window must then set it on the grid itself.
PecaConsulta TFrmConsNovo::PecaGrade(ui::DBGrid*& destino, std::string nome, Caixa c,
                                     std::vector<ColunaConsulta> colunas, ui::DataSource* fonte) {
    return {[&destino, nome = std::move(nome), c, colunas = std::move(colunas),
             fonte](TForm& f, ui::Control* pai) -> ui::Control* {
        auto* g = Cria<ui::DBGrid>(&f, pai, nome, c.x, c.y, c.w, c.h);
        if (fonte) g->SetDataSource(fonte);
        PoeColunasConsulta(*g, colunas);
        return destino = g;
    }};
}

PecaConsulta TFrmConsNovo::PecaGradeLinhas(ui::DBGrid*& destino, std::string nome, Caixa c,
                                           std::vector<ColunaConsulta> colunas) {
    return {[&destino, nome = std::move(nome), c,
             colunas = std::move(colunas)](TForm& f, ui::Control* pai) -> ui::Control* {
        // The cast holds because MontaPecas passes *this as the form. CriaGradeLinhas also sets
        // DBGrid, so the destination may be that member or another.
        auto* g = static_cast<TFrmConsNovo&>(f).CriaGradeLinhas(pai, nome, c.x, c.y, c.w, c.h);
        PoeColunasConsulta(*g, colunas);
        return destino = g;
    }};
}

PecaConsulta TFrmConsNovo::PecaGradeTexto(ui::StringGrid*& destino, std::string nome, Caixa c,
                                          std::vector<std::string> titulos, std::function<int(int)> largura,
                                          bool titulosFixos) {
    return {[&destino, nome = std::move(nome), c, titulos = std::move(titulos), largura = std::move(largura),
             titulosFixos](TForm& f, ui::Control* pai) -> ui::Control* {
        auto* g = Cria<ui::StringGrid>(&f, pai, nome, c.x, c.y, c.w, c.h);
        g->SetColCount(static_cast<int>(titulos.size()));
        g->SetRowCount(1);
        if (titulosFixos) g->SetFixedRows(1);
        for (std::size_t i = 0; i < titulos.size(); ++i) {
            g->SetCells(static_cast<int>(i), 0, titulos[i]);
            if (largura) g->SetColWidths(static_cast<int>(i), largura(static_cast<int>(i)));
        }
        // Registering the grid here is what gives it the double click in MontaLayout and Enter in
        // TeclasDaConsulta. There is one such slot: with two of these pieces, the later one holds
        // it.
        static_cast<TFrmConsNovo&>(f).gradeTexto_ = g;
        return destino = g;
    }};
}

TFrmConsNovo::TFrmConsNovo(ui::Component* owner, LayoutDescrito) : TFrmConsNovo(owner, LayoutProprio{}) {}

// Depth first: the contents of a group are created right after it and before its next sibling,
// with the group as their parent. A piece with contents must therefore return the control that is
// to hold them.
void TFrmConsNovo::MontaPecas(ui::Control* pai, const std::vector<PecaConsulta>& pecas) {
    for (const auto& p : pecas) {
        ui::Control* c = p.cria(*this, pai);
        if (!p.dentro.empty()) MontaPecas(c, p.dentro);
    }
}

// Runs once, from the descendant's constructor, when the members its pieces refer to exist. The
// pieces come before the wiring because LigaPesquisa and LigaPesquisaEscolha skip a button or grid
// that is still null.
void TFrmConsNovo::MontaLayout(const LayoutConsulta& l) {
    SetName(l.nome);
    SetCaption(l.titulo);
    if (l.borda) SetBorderStyle(*l.borda);
    if (l.posicao) SetPosition(*l.posicao);
    if (l.teclasPrimeiro) SetKeyPreview(true);
    SetClientSize(l.largura, l.altura);
    MontaPecas(this, l.pecas);
    // A choice without a search gets an empty lambda, because the click handler calls its function
    // without a test and an empty std::function would throw. With neither of them, only BtnSair is
    // wired.
    if (l.escolha) LigaPesquisaEscolha(l.pesquisa ? l.pesquisa : [] {}, l.escolha);
    else if (l.pesquisa) LigaPesquisa(l.pesquisa);
    else if (BtnSair) BtnSair->OnClick = [this](ui::Component&) { Close(); };
    if (l.escolha && gradeTexto_) gradeTexto_->OnDblClick = [e = l.escolha](ui::Component&) { e(); };
    if (l.enterComoTab || l.escFecha) TeclasDeNavegacao(l.enterComoTab, l.escFecha);
    if (l.formShow) OnShow = [this](ui::Component&) { FormShow(); };
}

// Every control member starts null because the shared methods use null to tell that the window has
// no such control. The keys are still hooked in OnCreate, so Enter works in an own layout too.
TFrmConsNovo::TFrmConsNovo(ui::Component* owner, LayoutProprio)
    : TForm(owner), Panel1(nullptr), Panel2(nullptr), Panel3(nullptr), Label1(nullptr), GroupBox1(nullptr),
      ComboCons(nullptr), LTipo(nullptr), EdtCons(nullptr), BtnOK(nullptr), DBGrid(nullptr), BtnLocalizar(nullptr),
      BtnSair(nullptr), StatusBar1(nullptr) {
    OnCreate = [this](ui::Component&) {
        TeclasDaConsulta();
        if (AoCriar()) AoCriar()(*this);
    };
}

// Must run once per form: each call wraps the handlers found, so a second one would wrap the
// wrappers.
void TFrmConsNovo::TeclasDaConsulta() {
    // A window whose key-down turns Enter into a move would swallow it before
    // the key-press: Enter on a button or in the list skips the window's key-down.
    auto descida = OnKeyDown;
    OnKeyDown = [this, descida](ui::Component& c, ui::Word& k, ui::ShiftState s) {
        // Returning without clearing k leaves the key unconsumed, so the key-press follows, and
        // there EnterDaConsulta acts.
        if (k == ui::VK_RETURN && EnterEhDaConsulta()) return;
        if (descida) descida(c, k, s);
    };
    auto proprio = OnKeyPress;
    OnKeyPress = [this, proprio](ui::Component& c, char32_t& k) {
        if (EnterDaConsulta(k)) return;
        if (proprio) proprio(c, k);
    };
    // The lists: the base's and every data grid the window laid out under its own name.
    grades_.clear();
    for (ui::Control* g : std::initializer_list<ui::Control*>{DBGrid, gradeTexto_, gradeLinhas_})
        if (g) grades_.push_back(g);
    // A grid already listed is passed over, so that the loop below does not wrap its handlers a
    // second time.
    for (ui::Control* c : TabList())
        if (dynamic_cast<ui::DBGrid*>(c) && std::find(grades_.begin(), grades_.end(), c) == grades_.end())
            grades_.push_back(c);
    // A window that does not preview its keys: the list hears its Enter itself.
    for (ui::Control* g : grades_) {
        auto daDescida = g->OnKeyDown;
        g->OnKeyDown = [this, daDescida](ui::Component& c, ui::Word& k, ui::ShiftState s) {
            if (k == ui::VK_RETURN && EnterEhDaConsulta()) return;
            if (daDescida) daDescida(c, k, s);
        };
        auto daGrade = g->OnKeyPress;
        g->OnKeyPress = [this, daGrade](ui::Component& c, char32_t& k) {
            // When the form has already taken the key, k is 0 and no longer counts as Enter, so
            // one press does not choose twice.
            if (EnterDaConsulta(k)) return;
            if (daGrade) daGrade(c, k);
        };
    }
}

bool TFrmConsNovo::EhGrade(const ui::Control* c) const {
    return c && std::find(grades_.begin(), grades_.end(), c) != grades_.end();
}

// Answers for key-down without acting, while EnterDaConsulta does the work on key-press. A
// disabled button still counts, so its Enter does not turn into a move of the focus.
bool TFrmConsNovo::EnterEhDaConsulta() const {
    ui::Control* a = ActiveControl();
    if (dynamic_cast<ui::Button*>(a)) return true;
    // In the list only where there is a choice to make: else the window's own Enter stands.
    const bool escolhe = (BtnLocalizar && BtnLocalizar->Visible() && BtnLocalizar->Enabled()) || escolha_;
    return escolhe && EhGrade(a);
}

// True means the key was used up and the window's own handler must not run. In DBGrid, gradeTexto_
// and gradeLinhas_ Enter is consumed even when Escolhe finds nothing to do; in another listed grid
// it is consumed only if there is a choice.
bool TFrmConsNovo::EnterDaConsulta(char32_t& k) {
    if (k != 13) return false;
    ui::Control* a = ActiveControl();
    if (auto* b = dynamic_cast<ui::Button*>(a)) {
        k = 0;
        if (b->Enabled()) b->Click();
        return true;
    }
    if (!EhGrade(a)) return false;
    // A list of the window's own with nothing to choose keeps the window's Enter.
    if (a != DBGrid && a != gradeTexto_ && a != gradeLinhas_ && !EnterEhDaConsulta()) return false;
    k = 0;
    Escolhe();
    return true;
}

// The button comes first so that Enter does exactly what a click does, including a handler the
// window put there itself. A hidden or disabled button falls through to escolha_.
bool TFrmConsNovo::Escolhe() {
    if (BtnLocalizar && BtnLocalizar->Visible() && BtnLocalizar->Enabled()) {
        BtnLocalizar->Click();
        return true;
    }
    if (escolha_) {
        escolha_();
        return true;
    }
    return false;
}

// Both functions must be callable, since the handlers run them without a test. escolha_ keeps a
// copy for Enter, which is how a window without BtnLocalizar still chooses from its list.
void TFrmConsNovo::LigaPesquisaEscolha(std::function<void()> pesquisa, std::function<void()> escolha) {
    escolha_ = escolha;
    LigaPesquisa(std::move(pesquisa));
    if (BtnLocalizar) BtnLocalizar->OnClick = [escolha](ui::Component&) { escolha(); };
    if (DBGrid) DBGrid->OnDblClick = [escolha](ui::Component&) { escolha(); };
}

int TFrmConsNovo::LePosicaoCombo() const { return LePosicao("ComboCons", 3).value_or(0); }

// What is stored is the position in the list, not the kind: after OfereceTiposDesde(1), "Nome" is
// stored as 0.
void TFrmConsNovo::GravaPosicaoCombo() const { GravaPosicao("ComboCons", ComboCons->ItemIndex()); }

std::optional<int> TFrmConsNovo::LePosicao(const std::string& controle, int itens) const {
    int i = 0;
    // The limit guards against a position stored for a longer list: with 3 items, 0 to 2 are
    // accepted, and 3, -1 or a text give nothing.
    if (!platform::sys::TryStrToInt(IniPosicao().ReadString("PosicaoCombobox", Name() + "." + controle), i) || i < 0 ||
        i >= itens)
        return std::nullopt;
    return i;
}

void TFrmConsNovo::GravaPosicao(const std::string& controle, int indice) const {
    IniPosicao().WriteString("PosicaoCombobox", Name() + "." + controle, platform::sys::IntToStr(indice));
}

// ---- rows and totals of an own layout ----

TFrmConsNovo::~TFrmConsNovo() {
    // The rows go before the controls: nothing may show them after.
    if (!fonteLinhas_) return;
    // linhasConsulta_ is a member, so it is destroyed after this body but before the TForm base;
    // nothing may point at it by then. The source is compared first because the window may have
    // given DBGrid another one, which stays.
    if (DBGrid && DBGrid->Source() == fonteLinhas_) DBGrid->SetDataSource(nullptr);
    fonteLinhas_->SetDataSet(nullptr);
}

ui::DBGrid* TFrmConsNovo::CriaGradeLinhas(ui::Control* pai, const std::string& nome, int x, int y, int w, int h) {
    // The data source is made once and reused; a further call only makes DBGrid the newest grid.
    if (!fonteLinhas_) fonteLinhas_ = FonteDe(this, linhasConsulta_);
    DBGrid = GradeDe(this, pai, nome, x, y, w, h, fonteLinhas_);
    return DBGrid;
}

// Each item takes 18 px up to its caption, the caption's width and a gap of 4. From x 8 with a
// width of 80, the square is at 8, the caption at 26 and the next square at 110.
void TFrmConsNovo::CriaLegenda(ui::Control* pai, int x, int y, std::initializer_list<LegendaCor> itens) {
    for (const auto& i : itens) {
        Cria<ui::Panel>(this, pai, i.painel, x, y, 14, 14)->SetColor(i.cor);
        CriaRotulo(this, pai, i.texto, x + 18, y - 1, i.largura);
        x += 18 + i.largura + 4;
    }
}

ui::Label* TFrmConsNovo::CriaTotal(ui::Control* pai, const std::string& nome, int x, int y, int largura) {
    CriaRotulo(this, pai, "Total:", x, y, 40);
    auto* v = Cria<ui::Label>(this, pai, nome, x + 42, y, largura, 16);
    v->SetAlignment(ui::Alignment::RightJustify);
    return v;
}

// Columns start passo apart, whatever the widths: from x 10 with passo 100 they stand at 10, 110
// and 210. Each valor must point to a label pointer, which is written without a null test.
void TFrmConsNovo::CriaTotais(ui::Control* pai, const LinhaTotais& linha, std::initializer_list<TotalConsulta> totais) {
    int x = linha.x;
    for (const auto& t : totais) {
        CriaRotulo(this, pai, t.legenda, x, linha.y, 90);
        auto* v = Cria<ui::Label>(this, pai, t.nome, x, linha.y + 18, linha.largura, 16);
        if (linha.aDireita) v->SetAlignment(ui::Alignment::RightJustify);
        v->SetCaption("0,00");
        *t.valor = v;
        x += linha.passo;
    }
}

// The search function must be callable; it is copied into the handler and invoked on each click of
// BtnOK.
void TFrmConsNovo::LigaPesquisa(std::function<void()> pesquisa) {
    if (BtnOK) BtnOK->OnClick = [pesquisa](ui::Component&) { pesquisa(); };
    if (BtnSair) BtnSair->OnClick = [this](ui::Component&) { Close(); };
}

// ---- rows from a service ----

void TFrmConsNovo::LigaLinhas(ui::StringGrid* grade, int primeiraLinha, int colunaNome) {
    gradeLinhas_ = grade;
    primeiraLinha_ = primeiraLinha;
    colunaNome_ = colunaNome;
    // Names of a former grid must not survive, or LinhaAtual would accept rows that the new grid
    // does not have yet.
    nomesLinhas_.clear();
}

// Needs LigaLinhas first, as the grid is used without a null test. When nothing was found the
// focus stays where it was, so the user can search again.
bool TFrmConsNovo::MostraLinhas(const std::vector<LinhaConsulta>& linhas) {
    PoeLinhas(linhas);
    if (BtnLocalizar) BtnLocalizar->SetEnabled(!linhas.empty());
    if (linhas.empty()) return false;
    gradeLinhas_->SetFocus();
    return true;
}

bool TFrmConsNovo::PoeLinhas(const std::vector<LinhaConsulta>& linhas) {
    nomesLinhas_.clear();
    // Title rows are added to the count: with primeiraLinha_ 1 and 3 rows the grid has 4, the data
    // stands in rows 1 to 3 and the names in 0 to 2.
    gradeLinhas_->SetRowCount(primeiraLinha_ + static_cast<int>(linhas.size()));
    int r = primeiraLinha_;
    for (const auto& l : linhas) {
        for (std::size_t c = 0; c < l.celulas.size(); ++c) {
            const bool nome = static_cast<int>(c) == colunaNome_;
            gradeLinhas_->SetCells(static_cast<int>(c), r, nome ? l.celulas[c] + l.sufixo : l.celulas[c]);
        }
        // Every row shown gets its colour, so none is left from an earlier search.
        gradeLinhas_->SetRowColor(r, l.cor);
        // Each row adds exactly one name, an empty one if it has no such cell, because LinhaAtual
        // takes the size of this list as the number of rows. The name is kept without its suffix.
        nomesLinhas_.push_back(static_cast<std::size_t>(colunaNome_) < l.celulas.size() ? l.celulas[colunaNome_]
                                                                                         : std::string());
        ++r;
    }
    if (linhas.empty()) return false;
    gradeLinhas_->SetRow(primeiraLinha_);
    return true;
}

std::optional<std::size_t> TFrmConsNovo::LinhaAtual() const {
    if (!gradeLinhas_) return std::nullopt;
    // With one title row, grid row 3 gives index 2, while the title row gives -1 and so no row.
    const int r = gradeLinhas_->Row() - primeiraLinha_;
    if (r < 0 || r >= static_cast<int>(nomesLinhas_.size())) return std::nullopt;
    return static_cast<std::size_t>(r);
}

// The index handed over is the position in the vector last given to PoeLinhas, so the caller must
// keep its own records in that order. An empty recusa vetoes nothing.
bool TFrmConsNovo::EscolheLinha(const std::function<void(std::size_t)>& entrega,
                                const std::function<bool(std::size_t)>& recusa) {
    const auto i = LinhaAtual();
    if (!i || (recusa && recusa(*i))) return false;
    entrega(*i);
    return true;
}

// Keys from 128 up are turned away before isalpha, so accented letters do not search. The scan
// starts at the first row each time, so repeating a letter returns to the same row and does not
// step to the next match.
bool TFrmConsNovo::VaiParaLetra(char32_t tecla) {
    if (!gradeLinhas_ || tecla >= 128 || !std::isalpha(static_cast<unsigned char>(tecla))) return false;
    const int letra = std::toupper(static_cast<unsigned char>(tecla));
    for (std::size_t i = 0; i < nomesLinhas_.size(); ++i)
        if (!nomesLinhas_[i].empty() && std::toupper(static_cast<unsigned char>(nomesLinhas_[i][0])) == letra) {
            gradeLinhas_->SetRow(primeiraLinha_ + static_cast<int>(i));
            return true;
        }
    return false;
}

// ---- the items of the current row ----

std::optional<std::size_t> TFrmConsNovo::LinhaDa(int linhaDaGrade) const {
    // The same offset as in LinhaAtual, applied to the row passed in, because the grid's Row() may
    // still be the old one.
    const int r = linhaDaGrade - primeiraLinha_;
    if (!gradeLinhas_ || r < 0 || r >= static_cast<int>(nomesLinhas_.size())) return std::nullopt;
    return static_cast<std::size_t>(r);
}

void TFrmConsNovo::PoeItens(ui::StringGrid& grade, const std::vector<LinhaConsulta>& itens) {
    // Row 0 is kept for the titles: 2 items give 3 rows, and no items give 1. Nothing is
    // remembered here, so LinhaAtual and VaiParaLetra do not see these rows.
    grade.SetRowCount(1 + static_cast<int>(itens.size()));
    for (std::size_t i = 0; i < itens.size(); ++i) {
        const int r = 1 + static_cast<int>(i);
        for (std::size_t c = 0; c < itens[i].celulas.size(); ++c) grade.SetCells(static_cast<int>(c), r, itens[i].celulas[c]);
        grade.SetRowColor(r, itens[i].cor);
    }
}

}  // namespace common
