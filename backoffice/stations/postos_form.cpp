/*
 * Edits the fuel-station settings on four tabs, each described by a Pagina that holds its grid,
 * buttons, selected row and editing flags. The handlers are shared and receive the Pagina,
 * comparing its address with the members to choose the fields. Carrega reads a tab from the
 * database and selects its first row, Editou or Novo opens editing, and Salvar or Cancelar ends in
 * Carrega again. The loaded lists stay in step with the grids, row n being item n - 1. While
 * carregando_ is set, filling the editors does not count as editing.
 */
#include "backoffice/stations/postos_form.h"
#include "backoffice/stations/form_helpers.h"

#include <common/janela_fixa.h>
#include <common/register_forms.h>
#include <common/table_register_forms.h>

#include <platform/sys/format.h>
#include <platform/ui/messages.h>

namespace backoffice::stations {

namespace {

using detail::Poe;

// Creates an editor with its caption to the left: the label starts at x and the editor 205 further
// on, so x = 10 puts the editor at 215. The type parameter allows the masked editor of the pump
// date.
template <class T = common::TEdit>
T* Campo(ui::Component* dono, ui::Control* pai, const char* nome, const char* rotulo, int x, int y, int w) {
    auto* l = new ui::Label(dono);
    l->SetParent(pai);
    l->SetCaption(rotulo);
    l->SetBounds(x, y + 3, 200, 16);
    return Poe<T>(dono, pai, nome, x + 205, y, w);
}

// The order of the items is part of the stored data, because the index of the chosen one is what
// gets saved.
ui::RadioGroup* Radio(ui::Component* dono, ui::Control* pai, const char* nome, const char* titulo, int x, int y,
                      std::initializer_list<const char*> itens) {
    auto* r = detail::ComTexto<ui::RadioGroup>(dono, pai, nome, titulo, x, y, 200, 70);
    for (const char* i : itens) r->Items().Add(i);
    return r;
}

ui::StringGrid* Grade(ui::Component* dono, ui::Control* pai, const char* nome,
                      std::initializer_list<const char*> colunas) {
    auto* g = Poe<ui::StringGrid>(dono, pai, nome, 6, 6, 606, 180);
    g->SetColCount(static_cast<int>(colunas.size()));
    // Only the header row exists until Carrega sets the count from the rows read.
    g->SetRowCount(1);
    int i = 0;
    for (const char* c : colunas) {
        g->SetCells(i, 0, c);
        g->SetColWidths(i++, 96);
    }
    return g;
}

// Creates the buttons and leaves their pointers in the page for the shared handlers. The
// constructor calls it by its full namespace, since the member function Botoes hides this name
// inside the class.
void Botoes(ui::Component* dono, ui::Control* pai, const char* prefixo, TfrmConfigPostos::Pagina& p, int y,
            bool comNovo) {
    // Each button moves x on by 96, its width of 90 plus a gap of 6: Novo at 330, Salvar at 426
    // and Cancelar at 522. Without Novo, Salvar takes 330.
    int x = 330;
    auto botao = [&](const char* nome, const char* texto) {
        auto* b = Poe<ui::Button>(dono, pai, (std::string(nome) + prefixo).c_str(), x, y, 90, 26);
        b->SetCaption(texto);
        x += 96;
        return b;
    };
    if (comNovo) p.novo = botao("BtnNovo", "Novo");
    p.salvar = botao("BtnSalvar", "Salvar");
    p.cancelar = botao("BtnCancelar", "Cancelar");
}

std::string Falha(const std::exception& e) { return e.what(); }

}  // namespace

TfrmConfigPostos::TfrmConfigPostos(ui::Component* owner, ContextoEstacoes ctx)
    : TForm(owner), ctx_(std::move(ctx)), postos_(ctx_.db, ctx_.codEmp) {
    common::JanelaFixa(*this, "frmConfigPostos", "Configurador Postos", 640, 470);
    PageControl1 = Poe<ui::PageControl>(this, this, "PageControl1", 6, 6, 628, 458);
    // The order of the tabs must match the page indexes handled in PageControl1Change.
    detail::Paginas(PageControl1, {{&TabConcentrador, "TabConcentrador", "Concentrador"},
                                   {&TabTanques, "TabTanques", "Tanques"},
                                   {&TabBicos, "TabBicos", "Bicos"},
                                   {&TabBombas, "TabBombas", "Bombas"}});

    rgConcentrador = Radio(this, TabConcentrador, "rgConcentrador", " Concentrador ", 10, 10, {"CompanyTec", "VW Tech"});
    rgTipoComunicacao =
        Radio(this, TabConcentrador, "rgTipoComunicacao", " Tipo de Comunicação ", 220, 10, {"Serial", "TCP/IP"});
    EdtPorta = Campo(this, TabConcentrador, "EdtPorta", "Porta de Comunicação Serial/TCP :", 10, 100, 100);
    EdtPorta->SetMaxLength(10);
    EdtIP = Campo(this, TabConcentrador, "EdtIP", "IP Concentrador :", 10, 130, 140);
    EdtIP->SetMaxLength(15);
    EdtVelocidade = Campo(this, TabConcentrador, "EdtVelocidade", "Velocidade Porta COM :", 10, 160, 100);
    ::backoffice::stations::Botoes(this, TabConcentrador, "Conc", concentrador, 200, false);

    tanques.grade = Grade(this, TabTanques, "GridTanques", {"Tanque", "Cod. Produto", "Descrição", "Capacidade", "Saldo Inicial"});
    tanques.grade->SetColWidths(2, 220);
    EdtCodTanque = Campo(this, TabTanques, "EdtCodTanque", "Código do tanque :", 10, 196, 80);
    // The number is given by the insert, so it can only be looked at here; Salvar reads it back to
    // know which tank to update.
    EdtCodTanque->SetReadOnly(true);
    EdtCodProduto = Campo(this, TabTanques, "EdtCodProduto", "Código do Produto :", 10, 226, 80);
    // The product code comes from the search button and is not typed.
    EdtCodProduto->SetReadOnly(true);
    BtnBuscaProduto = detail::ComTexto<ui::Button>(this, TabTanques, "BtnBuscaProduto", "...", 300, 226, 24);
    EdtProduto = Campo(this, TabTanques, "EdtProduto", "Produto :", 10, 256, 300);
    EdtProduto->SetReadOnly(true);
    EdtCapacidade = Campo(this, TabTanques, "EdtCapacidade", "Capacidade :", 10, 286, 120);
    EdtSaldoInicial = Campo(this, TabTanques, "EdtSaldoInicial", "Saldo Inicial :", 10, 316, 120);
    ::backoffice::stations::Botoes(this, TabTanques, "Tanque", tanques, 380, true);

    bicos.grade = Grade(this, TabBicos, "GridBicos",
                        {"Bico", "Tanque", "Cod Fisico do Bico", "Dec. Preço", "Dec. Volume", "Dec. Encerrante"});
    bicos.grade->SetColWidths(2, 130);
    EdtCodBico = Campo(this, TabBicos, "EdtCodBico", "Código do Bico :", 10, 196, 80);
    EdtTanqueBico = Campo(this, TabBicos, "EdtTanqueBico", "Código do Tanque  :", 10, 226, 80);
    EdtFisico = Campo(this, TabBicos, "EdtFisico", "Código do Fisico :", 10, 256, 60);
    EdtFisico->SetMaxLength(3);
    EdtCasaPreco = Campo(this, TabBicos, "EdtCasaPreco", "Dec. Preço ", 10, 286, 60);
    EdtCasaVolume = Campo(this, TabBicos, "EdtCasaVolume", "Dec. Volume", 10, 316, 60);
    EdtCasaEncerrante = Campo(this, TabBicos, "EdtCasaEncerrante", "Dec. Encerrante :", 10, 346, 60);
    ::backoffice::stations::Botoes(this, TabBicos, "Bico", bicos, 380, true);

    bombas.grade = Grade(this, TabBombas, "GridBombas",
                         {"Cod. Bomba", "Série", "Fabricante", "Modelo", "Tipo Medição", "Lacre", "Data da Aplicação"});
    EdtCodBomba = Campo(this, TabBombas, "EdtCodBomba", "Código da Bomba :", 10, 196, 80);
    EdtCodBomba->SetReadOnly(true);
    EdtSerie = Campo(this, TabBombas, "EdtSerie", "Série :", 10, 222, 200);
    EdtSerie->SetMaxLength(50);
    EdtFabricante = Campo(this, TabBombas, "EdtFabricante", "Fabricante :", 10, 248, 200);
    EdtFabricante->SetMaxLength(60);
    EdtModelo = Campo(this, TabBombas, "EdtModelo", "Modelo :", 10, 274, 200);
    EdtModelo->SetMaxLength(50);
    EdtLacre = Campo(this, TabBombas, "EdtLacre", "Lacre ", 10, 300, 140);
    EdtLacre->SetMaxLength(20);
    EdtDataAplicacao = Campo<common::TMaskEdit>(this, TabBombas, "EdtDataAplicacao", "Data Aplicação :", 10, 326, 90);
    // The 1 in the mask keeps the slashes in the text, and DataCurta counts on them for its eight
    // characters.
    EdtDataAplicacao->SetEditMask("!99/99/00;1;_");
    rgTipoMedicao = Radio(this, TabBombas, "rgTipoMedicao", "Tipo Medição : ", 430, 200, {"Digital", "Analógica"});
    ::backoffice::stations::Botoes(this, TabBombas, "Bomba", bombas, 380, true);

    // Wires all pages with the same handlers, each capturing the address of a page that is a
    // member of the form. The concentrator has neither grid nor Novo button, hence the null
    // checks.
    for (Pagina* p : {&concentrador, &tanques, &bicos, &bombas}) {
        if (p->novo) p->novo->OnClick = [this, p](ui::Component&) { Novo(*p); };
        p->salvar->OnClick = [this, p](ui::Component&) { Salvar(*p); };
        p->cancelar->OnClick = [this, p](ui::Component&) { Cancelar(*p); };
        if (p->grade)
            p->grade->OnSelectCell = [this, p](ui::Component&, int, int row, bool& pode) {
                // Refusing the move keeps p.linha on the row being edited, which Salvar uses to
                // find the old key of a nozzle.
                if (p->editando) {
                    pode = false;
                    return;
                }
                Seleciona(*p, row);
            };
        // A double click on a listed row edits it.
        if (p->grade)
            p->grade->OnDblClick = [this, p](ui::Component&) {
                // Editing can start this way without a change in the text. Without a selected row
                // there is nothing to edit.
                if (p->editando || p->linha < 1) return;
                p->editando = true;
                Botoes(*p);
            };
    }
    auto liga = [this](Pagina& p, std::initializer_list<ui::CustomEdit*> edits) {
        // Capturing the reference parameter binds the lambda to the page it refers to, a member of
        // the form, so it stays valid after liga returns.
        for (auto* e : edits) e->OnChange = [this, &p](ui::Component&) { Editou(p); };
    };
    liga(concentrador, {EdtPorta, EdtIP, EdtVelocidade});
    // The tank's product fields are left out because they change only through the search, which
    // already requires editing.
    liga(tanques, {EdtCapacidade, EdtSaldoInicial});
    liga(bicos, {EdtCodBico, EdtTanqueBico, EdtFisico, EdtCasaPreco, EdtCasaVolume, EdtCasaEncerrante});
    liga(bombas, {EdtSerie, EdtFabricante, EdtModelo, EdtLacre, EdtDataAplicacao});
    // The p = p capture makes an ordinary copy of the pointer, because a structured binding cannot
    // be captured directly in C++17.
    for (auto [r, p] : {std::pair<ui::RadioGroup*, Pagina*>{rgConcentrador, &concentrador},
                        {rgTipoComunicacao, &concentrador}, {rgTipoMedicao, &bombas}})
        r->OnClick = [this, p = p](ui::Component&) { Editou(*p); };
    BtnBuscaProduto->OnClick = [this](ui::Component&) { BtnBuscaProdutoClick(); };
    PageControl1->OnChange = [this](ui::Component&) { PageControl1Change(); };
    OnShow = [this](ui::Component&) { FormShow(); };
    Criado();
}

// The page control is destroyed after this body has run. With the handler removed, a page change
// raised during that teardown cannot call Carrega on members already gone.
TfrmConfigPostos::~TfrmConfigPostos() { PageControl1->OnChange = nullptr; }

void TfrmConfigPostos::FormShow() {
    PageControl1->SetActivePage(TabConcentrador);
    // Loaded explicitly, so the first tab is filled even if it was already active and setting it
    // raises no change.
    Carrega(concentrador);
}

// Entering a tab reads its rows again and takes it out of editing, since Carrega clears both
// flags.
void TfrmConfigPostos::PageControl1Change() {
    switch (PageControl1->ActivePageIndex()) {
    case 0: Carrega(concentrador); break;
    case 1: Carrega(tanques); break;
    case 2: Carrega(bicos); break;
    default: Carrega(bombas); break;
    }
}

// Sets the buttons from p.editando and has to be called after each change of that flag. The
// product search belongs to the tanks page alone.
void TfrmConfigPostos::Botoes(Pagina& p) {
    if (p.novo) p.novo->SetEnabled(!p.editando);
    p.salvar->SetEnabled(p.editando);
    p.cancelar->SetEnabled(p.editando);
    if (&p == &tanques) BtnBuscaProduto->SetEnabled(p.editando);
}

void TfrmConfigPostos::Carrega(Pagina& p) {
    // Setting the texts and radio indexes below raises the same change events as the user would.
    // This flag makes Editou ignore them.
    carregando_ = true;
    p.editando = p.inserindo = false;
    // Fills a grid from n items, leaving row 0 for the headers: 3 items give 4 rows, with item 0
    // in row 1. It is used by the pages that have a grid, not by the concentrator.
    auto linhas = [&p](std::size_t n, const std::function<std::vector<std::string>(std::size_t)>& celulas) {
        p.grade->SetRowCount(static_cast<int>(n) + 1);
        for (std::size_t i = 0; i < n; ++i) {
            const auto c = celulas(i);
            for (std::size_t j = 0; j < c.size(); ++j) p.grade->SetCells(static_cast<int>(j), static_cast<int>(i) + 1, c[j]);
        }
    };
    if (&p == &concentrador) {
        // With no row stored, the default has -1 for both options and empty texts, so the tab
        // shows nothing chosen.
        const auto c = postos_.LeConcentrador().value_or(Concentrador{});
        rgConcentrador->SetItemIndex(c.concentrador);
        rgTipoComunicacao->SetItemIndex(c.tipoComunicacao);
        EdtPorta->SetText(c.porta);
        EdtIP->SetText(c.ip);
        EdtVelocidade->SetText(c.velocidade);
    } else if (&p == &tanques) {
        listaTanques_ = postos_.Tanques();
        linhas(listaTanques_.size(), [this](std::size_t i) {
            const auto& t = listaTanques_[i];
            return std::vector<std::string>{std::to_string(t.codigo), t.codPro, t.produto, t.capacidade, t.saldoInicial};
        });
    } else if (&p == &bicos) {
        listaBicos_ = postos_.Bicos();
        linhas(listaBicos_.size(), [this](std::size_t i) {
            const auto& b = listaBicos_[i];
            return std::vector<std::string>{b.codigo, b.tanque, b.fisico, b.casaPreco, b.casaVolume, b.casaEncerrante};
        });
    } else {
        listaBombas_ = postos_.Bombas();
        linhas(listaBombas_.size(), [this](std::size_t i) {
            const auto& b = listaBombas_[i];
            // The texts follow the item order of rgTipoMedicao, and a pump without a type shows an
            // empty cell.
            return std::vector<std::string>{std::to_string(b.codigo), b.serie, b.fabricante, b.modelo,
                                            b.tipoMedicao == 0 ? "Digital" : b.tipoMedicao == 1 ? "Analógica" : "",
                                            b.lacre, b.aplicacao};
        });
    }
    carregando_ = false;
    // A grid with just its header passes -1, which empties the editors left from an earlier row.
    if (p.grade) Seleciona(p, p.grade->RowCount() > 1 ? 1 : -1);
    Botoes(p);
}

// Copies the item behind a grid row into the editors and remembers the row. A row of -1, or one
// beyond the list, shows a default record, which is how the editors are cleared. It does not touch
// the editing flags.
void TfrmConfigPostos::Seleciona(Pagina& p, int linha) {
    carregando_ = true;
    p.linha = linha;
    const std::size_t i = linha > 0 ? static_cast<std::size_t>(linha - 1) : 0;
    if (&p == &tanques) {
        const Tanque t = linha > 0 && i < listaTanques_.size() ? listaTanques_[i] : Tanque{};
        // A code of 0 belongs to the blank record and is shown as empty instead of as a number.
        EdtCodTanque->SetText(t.codigo ? std::to_string(t.codigo) : "");
        EdtCodProduto->SetText(t.codPro);
        EdtProduto->SetText(t.produto);
        EdtCapacidade->SetText(t.capacidade);
        EdtSaldoInicial->SetText(t.saldoInicial);
    } else if (&p == &bicos) {
        const Bico b = linha > 0 && i < listaBicos_.size() ? listaBicos_[i] : Bico{};
        EdtCodBico->SetText(b.codigo);
        EdtTanqueBico->SetText(b.tanque);
        EdtFisico->SetText(b.fisico);
        EdtCasaPreco->SetText(b.casaPreco);
        EdtCasaVolume->SetText(b.casaVolume);
        EdtCasaEncerrante->SetText(b.casaEncerrante);
    } else if (&p == &bombas) {
        const Bomba b = linha > 0 && i < listaBombas_.size() ? listaBombas_[i] : Bomba{};
        EdtCodBomba->SetText(b.codigo ? std::to_string(b.codigo) : "");
        EdtSerie->SetText(b.serie);
        EdtFabricante->SetText(b.fabricante);
        EdtModelo->SetText(b.modelo);
        rgTipoMedicao->SetItemIndex(b.tipoMedicao);
        EdtLacre->SetText(b.lacre);
        EdtDataAplicacao->SetText(b.aplicacao);
    }
    carregando_ = false;
}

void TfrmConfigPostos::Editou(Pagina& p) {
    // Ignores changes made by loading, and those after the first, when the buttons are already
    // set.
    if (carregando_ || p.editando) return;
    // The concentrator page starts its row; a list page edits the row shown, if any.
    if (&p != &concentrador && p.linha < 1) return;
    // inserindo stays false, so on the list pages Salvar updates the row shown instead of adding
    // one.
    p.editando = true;
    Botoes(p);
}

void TfrmConfigPostos::Novo(Pagina& p) {
    // Comes before the flags: it empties the editors under carregando_ and sets p.linha to -1, so
    // no listed row is tied to the new one.
    Seleciona(p, -1);
    p.editando = p.inserindo = true;
    Botoes(p);
}

// The stored values come back from the database and not from the loaded lists, and the selection
// returns to the first row.
void TfrmConfigPostos::Cancelar(Pagina& p) { Carrega(p); }

void TfrmConfigPostos::Salvar(Pagina& p) {
    if (!p.editando) return;
    try {
        if (&p == &concentrador) {
            // The concentrator has no insert case: the service finds out by itself whether the
            // company already has a row.
            postos_.GravaConcentrador({rgConcentrador->ItemIndex(), rgTipoComunicacao->ItemIndex(), EdtPorta->Text(),
                                       EdtIP->Text(), EdtVelocidade->Text()});
        } else if (&p == &tanques) {
            // A new tank sends 0 to be numbered; otherwise the code shown in the read-only editor
            // names the row. The empty third value is the product name, which the service does not
            // store.
            postos_.GravaTanque({p.inserindo ? 0 : platform::sys::StrToInt(EdtCodTanque->Text()), EdtCodProduto->Text(),
                                 "", EdtCapacidade->Text(), EdtSaldoInicial->Text()});
        } else if (&p == &bicos) {
            std::optional<std::pair<int, int>> antigo;
            if (!p.inserindo && p.linha > 0) {
                // The old key is taken from the loaded list and not from the editors, which may
                // already hold a new nozzle or tank number. Grid row 2 is item 1.
                const auto& b = listaBicos_[static_cast<std::size_t>(p.linha - 1)];
                antigo = std::make_pair(platform::sys::StrToInt(b.tanque), platform::sys::StrToInt(b.codigo));
            }
            postos_.GravaBico({EdtCodBico->Text(), EdtTanqueBico->Text(), EdtFisico->Text(), EdtCasaPreco->Text(),
                               EdtCasaVolume->Text(), EdtCasaEncerrante->Text()},
                              antigo);
        } else {
            postos_.GravaBomba({p.inserindo ? 0 : platform::sys::StrToInt(EdtCodBomba->Text()), EdtSerie->Text(),
                                EdtFabricante->Text(), EdtModelo->Text(), rgTipoMedicao->ItemIndex(), EdtLacre->Text(),
                                EdtDataAplicacao->Text()});
        }
    } catch (const std::exception& e) {
        // The row stays in editing, as typed.
        if (std::string(e.what()) == common::kSemPermissao) return common::MostraSemPermissao();
        ui::ShowMessage(Falha(e));
        return;
    }
    // Reached only after a successful save. It ends editing and shows the row as the database now
    // holds it, including a number just given and the new order.
    Carrega(p);
}

void TfrmConfigPostos::BtnBuscaProdutoClick() {
    // Choosing a product needs a tank already in editing, so the choice does not have to start it,
    // and a context that can open forms.
    if (!tanques.editando || !ctx_.abreForm) return;
    // The receiver must exist before the search form is opened, and it remains until this function
    // returns, so a choice made during that call finds it.
    common::ReceptorTemporario r("FrmConsProd", 101, [this](const common::Escolha& e) {
        EdtCodProduto->SetText(e.codigo);
        const auto nome = postos_.Produto(platform::sys::StrToInt(e.codigo));
        // The registered coupon name is preferred; the name sent with the choice is used only when
        // the product is not found.
        EdtProduto->SetText(nome.value_or(e.nome));
    });
    ctx_.abreForm("TFrmConsProd", 101);
}

}  // namespace backoffice::stations
