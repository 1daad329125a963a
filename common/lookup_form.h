#pragma once
// TFrmConsNovo: the base lookup form. It gives the layout, the keys and the
// label that follows the search kind; each descendant supplies its query,
// its search (BtnOK), its choice (BtnLocalizar, grid double click) and the
// tags of its callers.
#include "common/control_builder.h"
#include "common/interposer.h"

#include <platform/db/memdataset.h>
#include <platform/db/query.h>
#include <platform/ui/dbctrls.h>
#include <platform/ui/extctrls.h>
#include <platform/ui/grids.h>

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace common {

// The filter of a lookup search by kind (0 "Palavra Chave": the name
// contains the text, 1 "Nome": it starts with it, both by name; 2 "Código":
// the code equals the number, or every row by code when nothing is typed).
// The typed text goes in as the parameter VALOR.
struct FiltroConsulta {
    std::string where;    // "" or " WHERE ..."
    std::string orderBy;  // " ORDER BY ..."
    bool usaValor = false;
    std::string valor;
};
FiltroConsulta MontaFiltroConsulta(int tipo, const std::string& colunaNome, const std::string& colunaCodigo,
                                   const std::string& texto);
// Opens a lookup's query; a typed text longer than the column searched is
// refused with kTextoPesquisaGrande rather than the database's wording.
inline constexpr const char* kTextoPesquisaGrande = "O texto da pesquisa é maior que o campo pesquisado.";
void AbreConsulta(platform::db::Query& q);

// What a lookup shows beyond the default look. One that searches a single
// column goes without the kind combo (its label then stays `rotulo`), may
// drop the status bar and "Sair", and may search with BtnLocalizar beside
// the text in BtnOK's place (BtnOK is then hidden).
struct AparenciaConsulta {
    bool tipoBusca = true;
    std::string rotulo;
    bool barraStatus = true;
    bool botaoSair = true;
    bool localizarBusca = false;
    std::string legendaBusca = "&OK";
    std::string legendaEscolha = "&Localizar";
};

// An own layout's pieces under its grid. A colour key: a square of the
// colour, its caption 18 px right of it, the next item after the caption.
struct LegendaCor {
    const char* painel;
    platform::ui::TColor cor;
    const char* texto;
    int largura;
};
// A row of totals: each caption with its value ("0,00") 18 px below it.
struct TotalConsulta {
    platform::ui::Label** valor;
    const char* legenda;
    const char* nome;
};
struct LinhaTotais {
    int x, y, passo;
    int largura = 90;  // the value's width (the caption's is 90)
    bool aDireita = false;
};

// A row a service found, for a lookup that shows its rows in a string grid:
// its cells, a suffix after the name's cell (a blocked customer's
// "  (BLOQUEADO)") and its colour (none: the grid's own).
struct LinhaConsulta {
    std::vector<std::string> celulas;
    std::string sufixo = {};
    std::optional<platform::ui::TColor> cor = {};
};

// ---- a lookup's layout as data ----
// A control's place: left, top, width and height.
struct Caixa {
    int x = 0, y = 0, w = 0, h = 22;
};

// One control of a described layout. The base makes the pieces in the order
// of the list, which is their tab order; the pieces `Com` a group go inside it.
struct PecaConsulta {
    std::function<platform::ui::Control*(TForm&, platform::ui::Control*)> cria;
    std::vector<PecaConsulta> dentro = {};
    PecaConsulta Com(std::vector<PecaConsulta> pecas) && {
        dentro = std::move(pecas);
        return std::move(*this);
    }
};

// A column of a grid over a data set (a format "" keeps the field's own).
struct ColunaConsulta {
    std::string campo, titulo;
    int largura = 64;
    std::string formato = {};
    std::optional<platform::ui::Alignment> alinhamento = {};
};

// What a lookup with a described layout is: the form, its pieces, and what
// the base wires: BtnOK runs `pesquisa`, BtnLocalizar and a double click on
// DBGrid (or on the string grid of PecaGradeTexto) run `escolha` (none: the
// grid is left alone), BtnSair closes, Enter moves on as Tab and Esc closes
// when asked, and OnShow runs FormShow when asked.
struct LayoutConsulta {
    std::string nome, titulo;
    int largura = 0, altura = 0;
    std::optional<platform::ui::BorderStyle> borda = {};
    std::optional<platform::ui::Position> posicao = {};
    bool teclasPrimeiro = false;  // the form sees the keys first
    std::vector<PecaConsulta> pecas = {};
    std::function<void()> pesquisa = {};
    std::function<void()> escolha = {};
    bool enterComoTab = false;
    bool escFecha = false;
    bool formShow = false;
};

template <class T, class D>
using TipoDaPeca = std::conditional_t<std::is_void_v<T>, D, T>;

// The columns into a grid, in order.
void PoeColunasConsulta(platform::ui::DBGrid& g, const std::vector<ColunaConsulta>& colunas);

class TFrmConsNovo : public TForm {
public:
    explicit TFrmConsNovo(platform::ui::Component* owner = nullptr);
    TFrmConsNovo(platform::ui::Component* owner, const AparenciaConsulta& aparencia);

    platform::ui::Panel *Panel1, *Panel2, *Panel3;
    platform::ui::Label* Label1;
    platform::ui::GroupBox* GroupBox1;
    TComboBox* ComboCons;
    platform::ui::Label* LTipo;
    TEdit* EdtCons;
    platform::ui::Button* BtnOK;
    platform::ui::DBGrid* DBGrid;
    platform::ui::Button *BtnLocalizar, *BtnSair;
    platform::ui::StatusBar* StatusBar1;

    // What every lookup runs as it is created, after its keys are set: the
    // point of sale scales it to the screen; unset (the other programs) nothing.
    static std::function<void(TFrmConsNovo&)>& AoCriar();

    // Empties the search, selects "Palavra Chave" and focuses the kind
    // (the text when there is no kind combo).
    virtual void FormShow();
    void ComboConsChange();
    // Under "Código" only digits, ".", Backspace and Enter get through.
    void EdtConsKeyPress(char32_t& key);
    // The kinds offered start at `primeiro` (1: "Nome" and "Código" only);
    // TipoAtual is the chosen one as 0 "Palavra Chave", 1 "Nome", 2 "Código".
    void OfereceTiposDesde(int primeiro);
    int TipoAtual() const;

    // The stored search kind of this form: dovuzazodav.ini [PosicaoCombobox]
    // "<form name>.ComboCons"; 0 when missing or not a number.
    int LePosicaoCombo() const;
    void GravaPosicaoCombo() const;
    // Any remembered list of this form, "<form name>.<controle>": nothing when
    // missing, not a number or not below `itens`.
    std::optional<int> LePosicao(const std::string& controle, int itens) const;
    void GravaPosicao(const std::string& controle, int indice) const;

    // The pieces of a described layout (members, so that a window's own
    // helpers of the same names do not hide them; public, for a program's
    // helper that describes the lookups it shares).
    // A control of type T (by default the destination's own) named `nome` at
    // `c`, with its caption when one is given; `ajuste` sets the rest.
    template <class T = void, class D>
    static PecaConsulta Peca(D*& destino, std::string nome, Caixa c, std::string legenda = {},
                             std::function<void(TipoDaPeca<T, D>&)> ajuste = {}) {
        using Tipo = TipoDaPeca<T, D>;
        return {[&destino, nome = std::move(nome), c, legenda = std::move(legenda),
                 ajuste = std::move(ajuste)](TForm& f, platform::ui::Control* pai) -> platform::ui::Control* {
            auto* p = Cria<Tipo>(&f, pai, nome, c.x, c.y, c.w, c.h);
            if constexpr (requires { p->SetCaption(legenda); })
                if (!legenda.empty()) p->SetCaption(legenda);
            if (ajuste) ajuste(*p);
            destino = p;
            return p;
        }};
    }
    // The same, kept by no member.
    template <class T>
    static PecaConsulta Peca(std::nullptr_t, std::string nome, Caixa c, std::string legenda = {},
                             std::function<void(T&)> ajuste = {}) {
        return {[nome = std::move(nome), c, legenda = std::move(legenda),
                 ajuste = std::move(ajuste)](TForm& f, platform::ui::Control* pai) -> platform::ui::Control* {
            auto* p = Cria<T>(&f, pai, nome, c.x, c.y, c.w, c.h);
            if constexpr (requires { p->SetCaption(legenda); })
                if (!legenda.empty()) p->SetCaption(legenda);
            if (ajuste) ajuste(*p);
            return p;
        }};
    }

    // A combo (a drop-down list) or a radio group (`colunas` columns, 0 its
    // own) with its items.
    template <class T = void, class D>
    static PecaConsulta PecaLista(D*& destino, std::string nome, Caixa c, std::vector<std::string> itens,
                                  int colunas = 0, std::string legenda = {},
                                  std::function<void(TipoDaPeca<T, D>&)> ajuste = {}) {
        using Tipo = TipoDaPeca<T, D>;
        auto monta = [itens = std::move(itens), colunas, ajuste = std::move(ajuste)](Tipo& l) {
            if constexpr (std::is_base_of_v<platform::ui::ComboBox, Tipo>)
                l.SetStyle(platform::ui::ComboStyle::DropDownList);
            else if (colunas > 0)
                l.SetColumns(colunas);
            for (const auto& i : itens) l.Items().Add(i);
            if (ajuste) ajuste(l);
        };
        return Peca<Tipo>(destino, std::move(nome), c, std::move(legenda), std::move(monta));
    }

    // A caption (`w` 0 sized to its text), as CriaRotulo makes it.
    static PecaConsulta PecaRotulo(std::string texto, int x, int y, int w = 0, int h = 16);
    static PecaConsulta PecaRotulo(platform::ui::Label*& destino, std::string texto, int x, int y, int w = 0,
                                   int h = 16);

    // A period group as CriaPeriodo makes it.
    static PecaConsulta PecaPeriodo(std::string nome, std::string titulo, int x, int y,
                                    platform::ui::DateTimePicker*& inicio, platform::ui::DateTimePicker*& fim,
                                    platform::ui::GroupBox** grupo = nullptr);

    // A button; `faz` (when given) runs on its click.
    static PecaConsulta PecaBotao(platform::ui::Button*& destino, std::string nome, std::string legenda, Caixa c,
                                  std::function<void()> faz = {});

    // A grid over `dados` through a data source of its own (kept in `fonte`
    // when asked), with its columns.
    static PecaConsulta PecaGrade(platform::ui::DBGrid*& destino, std::string nome, Caixa c,
                                  platform::db::DataSet& dados, std::vector<ColunaConsulta> colunas,
                                  platform::ui::DataSource** fonte = nullptr);
    // A grid with its columns whose data the window gives it (`fonte`, or later).
    static PecaConsulta PecaGrade(platform::ui::DBGrid*& destino, std::string nome, Caixa c,
                                  std::vector<ColunaConsulta> colunas, platform::ui::DataSource* fonte = nullptr);
    // A grid over the rows the base keeps (LinhasConsulta), as CriaGradeLinhas
    // makes it (DBGrid is then this grid).
    static PecaConsulta PecaGradeLinhas(platform::ui::DBGrid*& destino, std::string nome, Caixa c,
                                        std::vector<ColunaConsulta> colunas);

    // A string grid of `titulos` in its first row (a fixed row when
    // `titulosFixos`), each column `largura(c)` wide when given; a double
    // click on it runs the layout's `escolha`.
    static PecaConsulta PecaGradeTexto(platform::ui::StringGrid*& destino, std::string nome, Caixa c,
                                       std::vector<std::string> titulos, std::function<int(int)> largura = {},
                                       bool titulosFixos = false);

    // The status bar at the bottom, "StatusBar1", with its text when given.
    static PecaConsulta PecaBarraStatus(platform::ui::StatusBar*& destino, std::string texto = {});

protected:
    // A lookup whose layout is described: nothing is built until the form,
    // its members made, passes the description to MontaLayout.
    struct LayoutDescrito {};
    TFrmConsNovo(platform::ui::Component* owner, LayoutDescrito);
    void MontaLayout(const LayoutConsulta& layout);

    // A lookup that lays out its own search and grid: nothing is built nor
    // wired; the form creates the members it uses and overrides FormShow.
    // Only for a window whose shape is not a lookup's, saying why.
    struct LayoutProprio {};
    TFrmConsNovo(platform::ui::Component* owner, LayoutProprio);

    // For an own layout, once its members exist: the search button runs
    // `pesquisa`, the choice button and a double click on the grid run
    // `escolha`, "Sair" closes; members left null are skipped.
    void LigaPesquisaEscolha(std::function<void()> pesquisa, std::function<void()> escolha);

    // ---- rows and totals of an own layout ----
public:
    ~TFrmConsNovo() override;

protected:
    // The rows a search puts in memory, kept by the base: CriaGradeLinhas
    // makes DBGrid over them, and the base lets the grid go of them before
    // the controls go.
    platform::db::MemDataSet& LinhasConsulta() { return linhasConsulta_; }
    platform::ui::DBGrid* CriaGradeLinhas(platform::ui::Control* pai, const std::string& nome, int x, int y, int w,
                                          int h);
    void CriaLegenda(platform::ui::Control* pai, int x, int y, std::initializer_list<LegendaCor> itens);
    // "Total:" with the value right-aligned 42 px to its right.
    platform::ui::Label* CriaTotal(platform::ui::Control* pai, const std::string& nome, int x, int y, int largura);
    void CriaTotais(platform::ui::Control* pai, const LinhaTotais& linha, std::initializer_list<TotalConsulta> totais);
    // An own layout that hands nothing back: the search button runs
    // `pesquisa`, "Sair" closes; the grid's double click is left alone.
    void LigaPesquisa(std::function<void()> pesquisa);

    // ---- rows from a service, in a string grid ----
    // The grid the rows go to: its data rows start at `primeiraLinha` (0, or
    // 1 under a row of titles); `colunaNome` takes the suffix and is the one
    // a typed letter looks at.
    void LigaLinhas(platform::ui::StringGrid* grade, int primeiraLinha, int colunaNome);
    // The rows into the grid, each with its suffix and colour; the choice
    // button (when there is one) enabled by them; with rows, the first one
    // current and the grid focused. False when there is none.
    bool MostraLinhas(const std::vector<LinhaConsulta>& linhas);
    // The current row among those shown; none when the grid is empty.
    std::optional<std::size_t> LinhaAtual() const;
    // The choice of the current row: `recusa` (which tells the user itself)
    // may veto it, and the lookup stays; otherwise `entrega` takes it.
    // False when there was no row or it was refused.
    bool EscolheLinha(const std::function<void(std::size_t)>& entrega,
                      const std::function<bool(std::size_t)>& recusa = {});
    // A letter typed in the grid: the first row whose name starts with it
    // becomes current; false (nothing moves) for any other key or no such row.
    bool VaiParaLetra(char32_t tecla);
    // The rows into the grid as MostraLinhas puts them, the first current,
    // for a lookup whose focus and choice button stay as they are.
    bool PoeLinhas(const std::vector<LinhaConsulta>& linhas);

    // ---- the items of the current row, in a second string grid ----
    // The row of the grid's `linhaDaGrade` among those shown, for a row being
    // selected before it becomes current; none outside them.
    std::optional<std::size_t> LinhaDa(int linhaDaGrade) const;
    // A grid of details under its row of titles: the items, each with its
    // colour (none: the grid's own); no item leaves the titles alone.
    static void PoeItens(platform::ui::StringGrid& grade, const std::vector<LinhaConsulta>& itens);

private:
    void MontaPecas(platform::ui::Control* pai, const std::vector<PecaConsulta>& pecas);
    // Once the window is made (its own keys set): Enter on a focused button
    // presses it and Enter in the list chooses, before the window's own Enter
    // (which moves on, on key-down or key-press) sees it.
    void TeclasDaConsulta();
    bool EnterEhDaConsulta() const;
    bool EnterDaConsulta(char32_t& k);
    bool EhGrade(const platform::ui::Control* c) const;
    std::vector<platform::ui::Control*> grades_;  // the lists whose Enter chooses
    // What the choice button does: the button when it is there to press, else the choice wired by the base.
    bool Escolhe();
    std::function<void()> escolha_;
    platform::ui::StringGrid* gradeTexto_ = nullptr;
    bool tipoBusca_ = true;
    int primeiroTipo_ = 0;
    platform::db::MemDataSet linhasConsulta_;
    platform::ui::DataSource* fonteLinhas_ = nullptr;
    platform::ui::StringGrid* gradeLinhas_ = nullptr;
    int primeiraLinha_ = 0;
    int colunaNome_ = 0;
    std::vector<std::string> nomesLinhas_;
};

}  // namespace common
