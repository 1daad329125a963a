#pragma once
// TFrmConsNovo: the base lookup form. It gives the layout, the keys and the
// label that follows the search kind; each descendant supplies its query,
// its search (BtnOK), its choice (BtnLocalizar, grid double click) and the
// tags of its callers.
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

    // Empties the search, selects "Palavra Chave" and focuses the kind
    // (the text when there is no kind combo).
    virtual void FormShow();
    void ComboConsChange();
    // Under "Código" only digits, ".", Backspace and Enter get through.
    void EdtConsKeyPress(char32_t& key);

    // The stored search kind of this form: dovuzazodav.ini [PosicaoCombobox]
    // "<form name>.ComboCons"; 0 when missing or not a number.
    int LePosicaoCombo() const;
    void GravaPosicaoCombo() const;
    // Any remembered list of this form, "<form name>.<controle>": nothing when
    // missing, not a number or not below `itens`.
    std::optional<int> LePosicao(const std::string& controle, int itens) const;
    void GravaPosicao(const std::string& controle, int indice) const;

protected:
    // A lookup that lays out its own search and grid: nothing is built nor
    // wired; the form creates the members it uses and overrides FormShow.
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
    bool tipoBusca_ = true;
    platform::db::MemDataSet linhasConsulta_;
    platform::ui::DataSource* fonteLinhas_ = nullptr;
    platform::ui::StringGrid* gradeLinhas_ = nullptr;
    int primeiraLinha_ = 0;
    int colunaNome_ = 0;
    std::vector<std::string> nomesLinhas_;
};

}  // namespace common
