#pragma once
// A document with lines: a header panel saved first, then a panel where its
// lines are typed, and the grid of the saved lines. The toolbar flow (new,
// alter, save, cancel, delete) and the rights are here once; a form says
// what its header and its lines are and fills in the hooks.
#include <common/campo_codigo.h>
#include <common/register_forms.h>

#include <platform/db/memdataset.h>
#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/ui/dbctrls.h>
#include <platform/ui/extctrls.h>
#include <platform/ui/grids.h>
#include <platform/ui/stdctrls.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace common {

// The header: the rights asked, how the toolbar follows the flow and the
// form's own messages.
struct DefinicaoCabecalho {
    std::string acesso;  // "M012": "I" to create, "A" to alter, "E" to delete
    // Gravar, Cancelar and Excluir run the base register's steps first (the
    // required-field check, the colour reset); the NF-e program's forms skip them.
    bool passosDaBase = true;
    bool gravarSemConferir = false;  // Gravar without the required-field check
    // Only new documents: the toolbar has no Alterar nor Consultar state.
    bool soInclusao = false;
    // A document shown or saved leaves Consultar as it was.
    bool consultaFicaAoGravar = false;
    // Novo refused for want of the right also clears the form.
    bool novoSemDireitoLimpa = false;
    // Novo leaves the lines last read in the grid until the next read.
    bool novoMantemLinhas = false;
    // false: the header's panel stays enabled (its captions keep their colour)
    // and the form's Botoes opens and closes the header's inputs.
    bool fechaPainelCabecalho = true;
    std::string jaGravado;        // Gravar with the header saved ("" goes on)
    std::string cancelarGravado;  // Cancelar with the header saved: "Lançamento gravado"
    std::string confirmaExclusao;  // "Confirma a Exclusão do Registro?"
    std::string erroExclusao;      // "" shows the failure's own message
    bool perguntaNaoPorPadrao = false;  // the delete question defaults to "No"
    // The window's own toolbar, keys and status bar in place of the base's:
    // the base builds none of them, showing runs no flow of its own and the
    // keys go to TeclaDaJanela (the closing key to FechaDocumento first).
    bool barraPropria = false;
    platform::ui::Word teclaFecha = 0;  // with barraPropria: the key that closes the document, 0 none
    // The form's own dialog for the delete question (true: go on); unset: the base's.
    std::function<bool(const std::string& texto)> pergunta = {};
};

// Where a panel or the grid stands on its parent.
struct Area {
    int x = 0, y = 0, w = 0, h = 0;
};

struct ColunaItens {
    std::string campo, titulo;
    int largura = 64;
    std::string formato = {};  // display format, "" for the field's own
    platform::ui::Alignment alinhamento = platform::ui::Alignment::LeftJustify;
};

// Another list of the document beside its lines (a history, its notes): read
// with the lines in their transaction and closed with them.
struct ListaAoLado {
    std::vector<ColunaItens> colunas;
    std::function<void(platform::db::Query& q, int codigo)> abre;
};

// A field of the lines a service hands over as a list.
struct CampoDaLista {
    std::string nome;
    platform::db::DataType tipo = platform::db::DataType::String;
    int tamanho = 0;
};

// The lines: the grid's columns, the service's select of one document's
// lines and its delete of one line.
struct DefinicaoItens {
    std::vector<ColunaItens> colunas;
    std::function<void(platform::db::Query& q, int codigo)> abre;
    std::function<void(int codigo, int ordem)> exclui;  // with the text grid: the chosen row from 0 for `ordem`
    bool ultimaLinha = true;  // the grid goes to the last line read
    bool releSempre = false;  // a line delete answered "no" also clears the inputs and reads again
    std::string confirmaExclusao = "Confirma a Exclusão do Item?";
    std::string erroExclusao = "Erro ao Excluir o Item";  // "" shows the failure's own message
    bool perguntaNaoPorPadrao = false;
    // A second level (CriaGradeSub): the lines under the current line, read
    // again whenever the current line changes.
    std::vector<ColunaItens> colunasSub = {};
    std::function<void(platform::db::Query& sub, int codigo, platform::db::Query& linha)> abreSub = {};
    // The document's other lists, each with its grid (CriaGradeAoLado).
    std::vector<ListaAoLado> aoLado = {};
    // Lines a service reads as a list in one go, in place of `abre`: the
    // rows' fields and one document's rows in their order. The grid, the
    // current line and the line delete work on them as on the select's.
    std::vector<CampoDaLista> campos = {};
    std::function<std::vector<std::vector<platform::db::Value>>(int codigo)> lista = {};
    std::string chave = "ORDEM";  // the field of the current line handed to `exclui`
    // The last line read is the current one: a line delete right after reading takes it.
    bool ultimaEscolhida = false;
    // After the line delete's question: the form's own refusal (it shows its
    // message); false leaves the lines and the inputs as they were.
    std::function<bool()> podeExcluir = {};
};

// A page around a document's header; one marked `doCabecalho` holds more of
// the header's inputs and opens and closes with the header's panel.
struct PaginaCabecalho {
    std::string nome, titulo;
    bool doCabecalho = false;
};

// A click on a list's title (its index among the shown columns) picks the
// field the list is searched or sorted by: that title alone goes bold and
// its field comes back; "" with nothing changed beside the columns.
std::string EscolheTitulo(platform::ui::DBGrid& grade, int coluna);

class TFrmMestreDetalhe : public TFrmCadastroNovo {
public:
    TFrmMestreDetalhe(platform::ui::Component* owner, platform::db::Database& db, DefinicaoCabecalho cabecalho,
                      DefinicaoItens itens);
    ~TFrmMestreDetalhe() override;

    platform::ui::Panel *PanelCab = nullptr, *PanelItens = nullptr;
    platform::ui::DBGrid* DBGrid1 = nullptr;
    platform::ui::Button *BtnGrava = nullptr, *BtnExclui = nullptr;  // the line's buttons
    platform::ui::PageControl* PgCabecalho = nullptr;  // with CriaPaginas
    std::vector<platform::ui::TabSheet*> Paginas;

    // Tag 0: a new header when the right allows; otherwise the document shown.
    void FormShow();
    void BtnNovoClick() override;
    void BtnAlterarClick() override;
    bool BtnGravarClick() override;
    void BtnCancelarClick() override;
    void BtnExcluirClick() override;
    // The toolbar only: the inputs follow their panels.
    void Botoes(char acao) override;
    // Reads the document's lines again in a fresh transaction.
    void BuscaItens();
    platform::db::Query& Itens() { return itens_; }
    // The second level read again in a fresh transaction.
    void BuscaSubItens();
    platform::db::Query& SubItens() { return sub_; }
    platform::ui::DBGrid* GradeSub = nullptr;
    bool Inserindo() const { return inserindo_; }
    // True while Cancelar closes the header: the fields' checks on leaving skip.
    bool Cancelando() const { return cancelando_; }
    // The line's buttons: the typed line saved, the current line deleted
    // (asked first), then the inputs cleared and the lines read again.
    virtual void BtnGravaClick() {}
    virtual void BtnExcluiClick();
    virtual void LimpaItens() {}

    // The lines as text under the columns' titles and widths, for a window
    // whose service reads its lines into rows (CriaGradeDeTexto).
    platform::ui::StringGrid* GradeLinhas = nullptr;
    // The selected row of GradeLinhas from 0, -1 when none.
    int LinhaAtual() const;
    static int LinhaAtual(const platform::ui::StringGrid& grade);  // the same of another text grid

    // The list beside the lines numbered `i` in DefinicaoItens::aoLado.
    platform::db::Query& AoLado(std::size_t i);

    // The lines read by BuscaItens: the service's list when it hands one, else the select.
    platform::db::DataSet& LinhasLidas();

protected:
    // Building: both panels on Panel1, then (after the line inputs, so it
    // comes last in the tab order) the grid on `pai`.
    void CriaPaineis(Area cabecalho, Area itens);
    // The form's own panels (their names, places and bevels) instead.
    void UsaPaineis(platform::ui::Panel* cabecalho, platform::ui::Panel* itens);
    void CriaGrade(platform::ui::Control* pai, Area area, const char* nome = "DBGrid1");
    // Pages around the header, in the order given, on `pai`.
    platform::ui::PageControl* CriaPaginas(platform::ui::Control* pai, Area area,
                                           const std::vector<PaginaCabecalho>& paginas,
                                           const char* nome = "PgCabecalho");
    // The grid of the second level, following the current line.
    void CriaGradeSub(platform::ui::Control* pai, Area area, const char* nome = "DBGrid2");
    // The line's two buttons, named BtnGrava and BtnExclui unless `semNome`.
    void CriaBotoesDaLinha(platform::ui::Control* pai, Area grava, Area exclui, const char* textoGrava,
                           const char* textoExclui, bool semNome = false);
    // The same under the form's own names.
    void CriaBotoesDaLinha(platform::ui::Control* pai, Area grava, Area exclui, const char* textoGrava,
                           const char* textoExclui, const char* nomeGrava, const char* nomeExclui);
    // The grid of the list beside the lines numbered `i`.
    platform::ui::DBGrid* CriaGradeAoLado(std::size_t i, platform::ui::Control* pai, Area area, const char* nome);
    // The text grid of the columns, its header row only; BuscaItens then
    // fills it from LinhasDeTexto and a double click hands LinhaEscolhida its row.
    platform::ui::StringGrid* CriaGradeDeTexto(platform::ui::Control* pai, Area area, const char* nome = "DBGrid1");
    // The rows under the header, the first one selected.
    void MostraLinhas(const std::vector<std::vector<std::string>>& linhas);
    // Another text grid of `colunas` beside the lines' (the documents to
    // choose from), filled by MostraLinhas(grade, ...) and read by LinhaAtual(grade).
    platform::ui::StringGrid* CriaGradeDeTexto(platform::ui::Control* pai, Area area, const char* nome,
                                               const std::vector<ColunaItens>& colunas);
    void MostraLinhas(platform::ui::StringGrid& grade, const std::vector<std::vector<std::string>>& linhas);
    platform::ui::Label* Legenda(platform::ui::Control* pai, const char* texto, int x, int y, int w = 120);
    // A code field of the form, kept by the base so that it outlives the
    // form's own members and is let go of before the controls are.
    CampoCodigo& Campo(platform::ui::Edit& codigo, platform::ui::Edit& nome, DefinicaoCampoCodigo def,
                       platform::ui::Button* botao = nullptr);

    // A form whose toolbar letters open and close its panels overrides this
    // to leave them to its Botoes.
    virtual void AbrePaineis(bool cabecalho, bool itens);
    bool CabecalhoAberto() const { return cab_.fechaPainelCabecalho ? PanelCab->Enabled() : cabecalhoAberto_; }
    void FechaItens();
    // "Excluir" of a line: asks, then deletes the current line by its ORDEM;
    // false when there was none or the answer was no.
    bool ExcluiItemAtual();
    // Saves the typed line through `grava` with the lines closed meanwhile (a service's list stays);
    // a failure shows `erro` ("" its own message); then the inputs are
    // cleared and the lines read again.
    void GravaLinha(const std::function<void()>& grava, const std::string& erro);

    // The hooks, in the order the flow calls them.
    virtual int Codigo() const = 0;      // the header's code on screen, 0 when none
    virtual void AoMostrar() {}          // first step of FormShow
    virtual void MostraGravado() { Botoes('G'); }  // FormShow of a document shown (Tag not 0)
    virtual bool AntesDeNovo() { return true; }    // false keeps the document
    virtual bool AntesDeCancelar() { return true; }  // after the base's step; false keeps the header
    virtual void PreparaInclusao() {}    // a new header's defaults and focus
    virtual void PreparaAlteracao() {}   // what stays closed when altering, and the focus
    // After the right: the form's own refusal of altering or deleting the
    // document shown (it shows its message); false stops there.
    virtual bool PodeAlterar() { return true; }
    virtual bool PodeExcluir() { return true; }
    // Gravar's first check, before the right: the form's own (its message); false stops.
    virtual bool ConfereCabecalho() { return true; }
    // Checks and saves the header, showing its own refusals and failures;
    // true when saved.
    virtual bool GravaCabecalho() = 0;
    virtual void AposGravar() {}         // the header saved and closed, the lines open
    virtual void ExcluiCabecalho() = 0;  // throws when the database refuses
    virtual void AposExcluir() {}
    virtual void ItensLidos() {}
    // With the text grid: the document's lines as rows, read by BuscaItens.
    virtual std::vector<std::vector<std::string>> LinhasDeTexto() { return {}; }
    virtual void LinhaEscolhida(int /*linha*/) {}
    // With barraPropria: the closing key's action and the window's other keys.
    virtual void FechaDocumento() {}
    virtual void TeclaDaJanela(platform::ui::Word& /*key*/, platform::ui::ShiftState /*shift*/) {}

    platform::db::Database& db_;
    DefinicaoCabecalho cab_;
    DefinicaoItens def_;
    bool inserindo_ = false;

private:
    bool cancelando_ = false;
    void HabilitaCabecalho(bool on);
    std::vector<platform::ui::Control*> paginasCab_;
    bool Pergunta(const std::string& texto, bool naoPorPadrao) const;
    platform::ui::DBGrid* Grade(platform::ui::Control* pai, Area area, const char* nome, platform::db::Query& q,
                                platform::ui::DataSource*& ds, const std::vector<ColunaItens>& colunas);
    bool cabecalhoAberto_ = false;  // the header open, when its panel stays enabled
    std::vector<std::unique_ptr<CampoCodigo>> campos_;
    platform::db::Transaction trItens_;
    platform::db::Query itens_;
    platform::ui::DataSource* dsItens_ = nullptr;
    struct Segue : platform::db::DataSetListener {
        explicit Segue(TFrmMestreDetalhe& f) : f(f) {}
        void RecordMoved(platform::db::DataSet&) override { f.BuscaSubItens(); }
        TFrmMestreDetalhe& f;
    };
    platform::db::Transaction trSub_;
    platform::db::Query sub_;
    platform::ui::DataSource* dsSub_ = nullptr;
    std::unique_ptr<Segue> segue_;
    struct ListaAberta {
        ListaAberta(platform::db::Database& db, platform::db::Transaction& tr) : q(db, tr) {}
        platform::db::Query q;
        platform::ui::DataSource* ds = nullptr;
        platform::ui::DBGrid* grade = nullptr;
    };
    std::vector<std::unique_ptr<ListaAberta>> aoLado_;
    platform::db::MemDataSet lista_;  // the lines of DefinicaoItens::lista
};

// The lines of a header its opener gives (a customer's prices, a product's
// components): no toolbar, no header saved or deleted here; the window says
// whose lines they are (Codigo) and keeps the base's lines, grid and buttons.
class TFrmSoLinhas : public TFrmMestreDetalhe {
public:
    TFrmSoLinhas(platform::ui::Component* owner, platform::db::Database& db, DefinicaoItens itens);

protected:
    bool GravaCabecalho() override { return false; }
    void ExcluiCabecalho() override {}
    void AbrePaineis(bool, bool) override {}
};

// The header of a window with its own toolbar, keys and status bar
// (barraPropria), `teclaFecha` (0 none) closing its document.
DefinicaoCabecalho BarraPropria(platform::ui::Word teclaFecha = 0);

}  // namespace common
