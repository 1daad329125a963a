/*
 * Builds and runs the product search window. The constructor lays out the controls and wires the
 * events, FormShow restores the remembered choices, and BtnOkClick turns the controls into a
 * FiltroConsProd and opens the list on q_. Choosing a row goes through BtnLocalizarClick, which
 * rereads the product whole, applies the refusal rule and closes only if the hand-over says so.
 * Marked rows are kept apart from the current row and feed the promotion window. q_ stays open
 * while its list is shown; FormClose commits its transaction and closes it.
 */
#include "common/consulta_produto_form.h"

#include "common/control_builder.h"
#include "common/data_helpers.h"

#include <platform/sys/format.h>
#include <platform/ui/messages.h>
#include <platform/util/text.h>

namespace common::consultas {

namespace ui = platform::ui;
using platform::util::Trim;

namespace {
// Shared by every instance of the form: BtnOkClick stores the trimmed search text here and the
// next FormShow puts it back, so a lookup opened again starts from the last search.
std::string& TextoLembrado() {
    static std::string t;  // kept for the program's run
    return t;
}
// Reads one column of the company's PARAMETROS row through a query and transaction of its own, so
// the list open on q_ is left alone. The callers compare the trimmed text with "S", so a blank
// value counts as no.
std::string Parametro(platform::db::Database& db, int codEmp, const char* coluna) {
    platform::db::Transaction tr(db);
    platform::db::Query q(db, tr);
    return Trim(common::BuscaDescricao("PARAMETROS", std::to_string(codEmp), "COD_EMP", coluna, tr, q));
}
}  // namespace

// The base gets an empty layout because MontaLayout builds this form's own one. The order below
// matters: the controls must exist before the classifications are added to ComboClassif and before
// CampoCodigo is given EdtCod and EdtNome.
TFrmConsProd::TFrmConsProd(ui::Component* owner, platform::db::Database& db, int codEmp, JanelasConsProd janelas)
    : TFrmConsNovo(owner, LayoutDescrito{}), db_(db), codEmp_(codEmp), q_(db), janelas_(std::move(janelas)) {
    // Other methods use these columns by position: 0 is the code Marcados reads, 2 the stock
    // FormShow shows or hides, 4 the name the letter keys search. Moving an entry means changing
    // those places too. Each field must also come from SqlListaConsProd.
    std::vector<common::ColunaConsulta> colunas;
    for (auto [campo, titulo, largura] : std::initializer_list<std::tuple<std::string, const char*, int>>{
             {"COD_PRO", "CÓD.", 60}, {"CODIGO_BARRA_PRO", "COD.BARRA", 110}, {"ESTOQUE", "ESTOQUE", 70},
             {"ESTOQUE_CONSIGNADO", "ESTOQUE CON.", 80}, {"NOME_PRO", "DESCRIÇÃO", 280}, {"TAMANHO", "TAMANHO", 70},
             {"COR", "COR", 80}, {"VALOR_PRO", "VALOR", 80}, {"PROMOCAO_PRO", "PROMOÇÃO", 80},
             {"PRECO_PRAZO_PRO", "VALOR A PRAZO", 90}, {"PRECO_PROGRAMADO", "PREÇO OFF", 80},
             {"PRECO_PROGRAMADO_PRAZO", "PRAZO OFF", 80}, {"DATA_VALIDADE", "DATA VALIDADE", 90},
             {"NOME_GRP", "GRUPO ICMS", 120}, {"CALC_PIS_COFINS", "PIS/COFINS", 80}, {"NOME_SEC", "SEÇÃO", 120},
             {"DESCRICAO", "GRUPO", 120}, {"DESCRICAO1", "SUB-GRUPO", 120}, {"REFERENCIA_PRO", "REFERÊNCIA", 100},
             {"LOCALIZACAO_PRO", "LOCALIZAÇÃO", 100}}) {
        // VALOR_PRO matches by containing VALOR, the three PRECO_ fields by their start, and
        // PROMOCAO_PRO by its full name. ESTOQUE matches none of these and gets an empty format.
        const bool valor =
            campo.find("VALOR") != std::string::npos || campo.find("PRECO") == 0 || campo == "PROMOCAO_PRO";
        colunas.push_back({campo, titulo, largura, valor ? ",#0.00" : ""});
    }
    auto botao = [](ui::Button*& b, const char* nome, const char* texto, int x, std::function<void()> faz) {
        return PecaBotao(b, nome, texto, {x, 508, 150, 30}, std::move(faz));
    };
    // The items of ComboCons stand in the order of ModoConsProd and those of RdgAtivo in the order
    // of AtivoConsProd, because BtnOkClick stores the item indexes as the mode and the active
    // filter. Item 4, "FABRICANTE", is PorFabricante.
    MontaLayout(
        {.nome = "FrmConsProd", .titulo = "Consulta de Produto", .largura = 900, .altura = 560,
         .posicao = ui::Position::ScreenCenter, .teclasPrimeiro = true,
         .pecas = {Peca(GroupBox1, "GroupBox1", {6, 4, 888, 100}, "Nome")
                       .Com({PecaRotulo("Consultar por", 10, 18, 160),
                             PecaLista(ComboCons, "ComboCons", {10, 36, 150},
                                       {"CÓDIGO", "NOME", "REFERÊNCIA", "COD.BARRA", "FABRICANTE", "SEÇÃO",
                                        "PALAVRA CHAVE"}),
                             Peca(EdtCons, "EdtCons", {170, 36, 400}, {},
                                  [](common::TEdit& e) { e.SetCharCase(ui::CharCase::UpperCase); }),
                             Peca(EdtCod, "EdtCod", {170, 36, 70}),
                             Peca(EdtNome, "EdtNome", {244, 36, 290}, {},
                                  [](common::TEdit& e) { e.SetReadOnly(true); }),
                             Peca(BtnCons, "BtnCons", {538, 36, 32, 22}, "..."),
                             PecaBotao(BtnOk, "BtnOk", "OK", {580, 34, 70, 26}, [this] { BtnOkClick(); }),
                             PecaRotulo("Classificação", 10, 64, 160),
                             PecaLista(ComboClassif, "ComboClassif", {100, 64, 250}, {"[00] TODOS"}),
                             PecaLista(RdgAtivo, "RdgAtivo", {360, 56, 300, 38}, {"Ativos", "Desativados", "Todos"},
                                       3, {}, [](ui::RadioGroup& r) { r.SetItemIndex(0); }),
                             Peca(Men, "Men", {670, 64, 210, 18}, {},
                                  [](ui::Label& l) {
                                      l.SetColor(ui::clRed);
                                      l.SetVisible(false);
                                  })}),
                   PecaGrade(DBGrid, "DBGrid", {6, 110, 888, 390}, q_, std::move(colunas), &ds_),
                   botao(BtnLocalizar, "BtnLocalizar", "Localizar", 6, {}),
                   botao(BtnPromocao, "BtnPromocao", "Promoção", 162, [this] { BtnPromocaoClick(); }),
                   botao(Button1, "Button1", "Estoque consignado", 318, [this] { Button1Click(); }),
                   botao(BtnSair, "BtnSair", "Sair", 744, {}),
                   PecaBarraStatus(StatusBar1)},
         .escolha = [this] { BtnLocalizarClick(); }, .formShow = true});

    // The marks are the grid's chosen rows: what is painted is what the promotion takes.
    DBGrid->SetMultiSelect(true);
    DBGrid->OnSelectionChange = [this] { MostraMarcados(); };
    // An empty std::function converts to false, so a window the program did not supply has no
    // visible button. The click handlers test for it again.
    BtnPromocao->SetVisible(static_cast<bool>(janelas_.promocao));
    Button1->SetVisible(static_cast<bool>(janelas_.consignado));
    try {
        platform::db::Transaction tr(db_);
        platform::db::Query q(db_, tr);
        tr.StartTransaction();
        q.SetSQL("SELECT CODIGO, DESCRICAO FROM TIPO_PRODUTO ORDER BY CODIGO");
        for (q.Open(); !q.Eof(); q.Next())
            ComboClassif->Items().Add("[" + platform::util::PadLeft(Trim(q.Fields(0).AsString()), 2, '0') + "] " +
                                      Trim(q.Fields(1).AsString()));
        q.Close();
        tr.Commit();
    } catch (const std::exception&) {
        ui::ShowMessage("Erro ao buscar a classificação do produto");
    }

    ComboCons->OnChange = [this](ui::Component&) { ComboConsChange(); };
    ComboClassif->OnChange = [this](ui::Component&) { ComboConsChange(); };
    // The code names a maker or a section, as the kind chosen says.
    common::DefinicaoCampoCodigo cod;
    // The kind is read at the moment of the lookup, not when this is set up, so one field serves
    // both tables.
    cod.busca = [this](const std::string& codigo) {
        const bool fabricante = ComboCons->ItemIndex() == PorFabricante;
        return common::MantendoCodigo(common::BuscaNaTabela(db_, fabricante ? "laboratorio" : "secao",
                                                            fabricante ? "cod_lab" : "cod_sec",
                                                            fabricante ? "nome_lab" : "nome_sec"))(codigo);
    };
    cod.vazioSemMensagem = false;
    // Going to Sair or to the kind list abandons the code typed, so it is not to be checked then.
    cod.semVerificar = [this] { return ActiveControl() == BtnSair || ActiveControl() == ComboCons; };
    // 2 is among the Tags of both ConsFabricante and ConsSecao, so this value need not change with
    // the kind.
    cod.tag = 2;
    cod.criaConsulta = [this]() -> ui::Form* {
        return ComboCons->ItemIndex() == PorFabricante ? CriaTFrmConsLab(this, db_) : CriaTFrmConsSecao(this, db_);
    };
    campoCod_ = std::make_unique<common::CampoCodigo>(*EdtCod, *EdtNome, std::move(cod), BtnCons);
    // A key acted on is set to 0 so that it goes no further. Space and the letters act only in the
    // grid, and so can still be typed in the text fields.
    OnKeyDown = [this](ui::Component&, ui::Word& k, ui::ShiftState) {
        if (k == ui::VK_ESCAPE) {
            k = 0;
            Close();
        } else if (k == ui::VK_F2 && ActiveControl() != EdtCod) {
            k = 0;
            if (EdtCod->Visible()) EdtCod->SetFocus();
            else EdtCons->SetFocus();
        } else if (k == ' ' && ActiveControl() == DBGrid) {
            k = 0;
            MarcaAtual();
        } else if (ActiveControl() == DBGrid && ((k >= 'A' && k <= 'Z') || (k >= 'a' && k <= 'z')) && q_.Active()) {
            // Both cases match: for 'm' (109) letra is 'M' (77), and a name may start with 77 or
            // 109. The scan starts at row 0 each time, so the same letter finds the same row
            // again.
            const char letra = static_cast<char>(k >= 'a' ? k - 32 : k);
            for (int i = 0; i < DBGrid->RowCount(); ++i) {
                const std::string n = DBGrid->CellText(4, i);
                if (!n.empty() && (n[0] == letra || n[0] == letra + 32)) {
                    DBGrid->SelectRow(i);
                    break;
                }
            }
            k = 0;
        }
    };
    OnKeyPress = [this](ui::Component&, char32_t& k) {
        // Enter walks from field to field, but in the grid it is left for the grid to handle.
        if (k == 13 && ActiveControl() != DBGrid) {
            k = 0;
            SelectNext(ActiveControl());
        }
    };
    OnClose = [this](ui::Component&, ui::CloseAction&) { FormClose(); };
    Criado();
}

// q_ is a member and is destroyed before the base class part of the form. The grid and its source
// are detached first so that neither still points to it, and the selection event is cleared before
// that so that detaching cannot call back into this object.
TFrmConsProd::~TFrmConsProd() {
    DBGrid->OnSelectionChange = nullptr;
    DBGrid->SetDataSource(nullptr);
    ds_->SetDataSet(nullptr);
}

void TFrmConsProd::FormShow() {
    DBGrid->Columns()[2].visible = Parametro(db_, codEmp_, "MOSTRAR_ESTOQUE_VENDA") == "S";
    DBGrid->ApplyColumns();
    // Both remembered, or both from the start.
    const auto cons = LePosicao("ComboCons", ComboCons->Items().Count());
    const auto classif = LePosicao("ComboClassif", ComboClassif->Items().Count());
    ComboCons->SetItemIndex(cons && classif ? *cons : 0);
    ComboClassif->SetItemIndex(cons && classif ? *classif : 0);
    Men->SetVisible(Tag() == 98);
    // The receiver lasts while the form is open and is dropped by FormClose.
    if (Tag() == 1 && janelas_.cadastro) {
        // from the menu: the chosen product opens in the register
        cadastro_ = std::make_unique<common::ReceptorTemporario>("FrmConsProd", 1, janelas_.cadastro);
    }
    // This has to run before the remembered text is put back, since it empties EdtCons for the
    // code, reference and bar code kinds.
    ComboConsChange();
    if (EdtCons->Visible()) EdtCons->SetText(TextoLembrado());
}

// Manufacturer and section are searched by code, so EdtCons gives way to the code, name and button
// controls. Switching between name and keyword keeps the text typed.
void TFrmConsProd::ComboConsChange() {
    const int m = ComboCons->ItemIndex();
    const bool codigo = m == PorFabricante || m == Secao;
    EdtCons->SetVisible(!codigo);
    EdtCod->SetVisible(codigo);
    EdtNome->SetVisible(codigo);
    BtnCons->SetVisible(codigo);
    if (m == Codigo || m == Referencia || m == CodBarra) EdtCons->SetText("");
    if (codigo) {
        EdtCod->SetText("");
        EdtNome->SetText("");
        // The reference reaches the definition the field already uses, so message and lookup
        // follow the kind without building a new CampoCodigo.
        auto& d = campoCod_->Definicao();
        d.mensagem = m == PorFabricante ? "Fabricante não Cadastrado" : "Seção não Cadastrada";
        d.consulta = m == PorFabricante ? "FrmConsLab" : "FrmConsSecao";
    }
    const char* titulos[] = {"Código", "Nome", "Referência", "Código de Barra", nullptr, "Seção", "Palavra Chave"};
    if (m >= 0 && titulos[m]) GroupBox1->SetCaption(titulos[m]);
}

bool TFrmConsProd::EdtCodExit() { return campoCod_->Verifica(); }

void TFrmConsProd::BtnOkClick() {
    FiltroConsProd f;
    f.modo = ComboCons->ItemIndex();
    f.texto = EdtCons->Text();
    f.codigo = EdtCod->Text();
    f.classificacao = platform::sys::StrToIntDef(platform::util::Copy(ComboClassif->Text(), 2, 2), 0);
    f.ativo = RdgAtivo->ItemIndex();
    // Stored before the search runs, so the text of a refused or failed search is remembered too.
    TextoLembrado() = Trim(EdtCons->Text());
    const auto c = MontaListaConsProd(f, codEmp_);
    try {
        // A refused search returns before q_ is closed, so the list already shown stays in the
        // grid.
        if (!AbreConsProd(q_, c)) {
            if (!c.mensagem.empty()) {
                ui::ShowMessage(c.mensagem);
                // The maker's or section's code is what is missing.
                if (EdtCod->CanFocus()) EdtCod->SetFocus();
            }
            return;
        }
    } catch (const std::exception& e) {
        ui::ShowMessage(e.what());
        return;
    }
    // No count of what was found: counting would read every product before the first page shows.
    DBGrid->ClearSelection();
    StatusBar1->SetSimpleText("");
    if (DBGrid->CanFocus()) DBGrid->SetFocus();
}

void TFrmConsProd::BtnLocalizarClick() {
    if (!q_.Active() || q_.IsEmpty()) return;
    // Read at each hand-over, so a changed parameter counts without reopening the form.
    const bool negativo = Parametro(db_, codEmp_, "SAIDAS_ESTOQUE_NEGATIVO") == "S";
    const auto e = common::Entregar(ConsProd(), Tag(), EscolhaConsProd(q_, codEmp_), RegraConsProd(negativo));
    if (!e.mensagem.empty()) ui::ShowMessage(e.mensagem);
    if (e.fecha) Close();
}

void TFrmConsProd::MarcaAtual() {
    if (!q_.Active() || q_.IsEmpty() || DBGrid->SelectedRow() < 0) return;
    DBGrid->ToggleRow(DBGrid->SelectedRow());
    MostraMarcados();
}

// The code is taken from the text of column 0, and a cell that gives 0 or is not a number is
// skipped. The set holds each code once, in ascending order, which is how the promotion window
// receives them.
std::set<int> TFrmConsProd::Marcados() const {
    std::set<int> r;
    if (!q_.Active()) return r;
    for (int linha : DBGrid->SelectedRows())
        if (const int cod = platform::sys::StrToIntDef(Trim(DBGrid->CellText(0, linha)), 0)) r.insert(cod);
    return r;
}

void TFrmConsProd::MostraMarcados() {
    const int n = q_.Active() ? DBGrid->SelectedCount() : 0;
    StatusBar1->SetSimpleText(n ? std::to_string(n) + " marcado(s)" : "");
}

void TFrmConsProd::BtnPromocaoClick() {
    if (!janelas_.promocao) return;
    const std::set<int> marcados = Marcados();
    if (marcados.empty()) return ui::ShowMessage("Nenhum produto selecionado");
    // The marked codes are already copied, so moving the cursor does not affect what is passed on.
    if (q_.Active()) q_.First();
    janelas_.promocao(this, std::vector<int>(marcados.begin(), marcados.end()));
}

// SUM over no rows is NULL in SQL, so a product without consignment rows stops here, while one
// whose rows add up to zero still opens the window.
void TFrmConsProd::Button1Click() {
    // only for a product with goods out on consignment
    if (!q_.Active() || q_.IsEmpty() || q_.FieldByName("ESTOQUE_CONSIGNADO").IsNull() || !janelas_.consignado) return;
    janelas_.consignado(this, q_.FieldByName("COD_PRO").AsInteger(), codEmp_);
}

void TFrmConsProd::FormClose() {
    cadastro_.reset();
    auto& tr = q_.GetTransaction();
    if (tr.InTransaction()) tr.Commit();
    q_.Close();
    // Saved under the same names that FormShow reads back.
    GravaPosicao("ComboCons", ComboCons->ItemIndex());
    GravaPosicao("ComboClassif", ComboClassif->ItemIndex());
}

namespace {
TFrmConsTabela* Cons(ui::Component* owner, platform::db::Database& db, DefinicaoConsulta d, const char* titulo,
                     std::vector<ColunaGrade> c) {
    return new TFrmConsTabela(owner, db, std::move(d), titulo, c);
}
}  // namespace

TFrmConsTabela* CriaTFrmConsLab(ui::Component* o, platform::db::Database& db) {
    return Cons(o, db, ConsFabricante(), "Consulta de Fabricante", {{"COD_LAB", "CÓD.", 60}, {"NOME_LAB", "DESCRIÇÃO", 380}});
}
TFrmConsTabela* CriaTFrmConsSecao(ui::Component* o, platform::db::Database& db) {
    return Cons(o, db, ConsSecao(), "Consulta de Seção", {{"COD_SEC", "CÓD.", 60}, {"NOME_SEC", "DESCRIÇÃO", 380}});
}

}  // namespace common::consultas
