/*
 * Holds the price list window and the two windows that change one product's prices. The list
 * searches by the chosen criterion, keeps the rows in linhas_ and mirrors them into a dataset for
 * the grid; its actions work on the row found through Atual or Selecionadas and then reload. Enter
 * on a row opens TFrmAltPreco or TFrmFormacaoPreco, depending on tipoEmp_. Both keep, beside each
 * input, the exact value and the text shown for it, so values with more decimals than the input
 * shows survive an untouched field. Saves ask PermiteAlterar first.
 */
#include "backoffice/stock/prices/price_forms.h"

#include <common/data_digitada.h>

#include "backoffice/stock/prices/controles_precos.h"
#include "backoffice/stock/prices/bulk_forms.h"
#include "backoffice/stock/prices/composition_form.h"

#include <backoffice/products/formularios.h>
#include <backoffice/stock/formularios.h>
#include <common/data_helpers.h>
#include <common/register_forms.h>

#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/sys/datetime.h>
#include <platform/sys/format.h>
#include <platform/sys/ini.h>
#include <platform/sys/paths.h>
#include <platform/ui/messages.h>
#include <platform/util/text.h>

#include <utility>

namespace backoffice::stock::prices {

using platform::util::Trim;

// Shows the refusal itself, so callers just stop when this gives false and add no message of their
// own.
bool PermiteAlterar() {
    if (common::Acesso(kAcessoAlteraPreco, "A")) return true;
    common::MostraSemPermissao();
    return false;
}

namespace {

// Holds the window opener that the program installs. It is empty until DefineAbreUltimaCompra is
// called, and Teclas tests it before use.
AbreUltimaCompra& GanchoUltimaCompra() {
    static AbreUltimaCompra f;
    return f;
}

platform::sys::TIniFile IniPosicao() {
    return platform::sys::TIniFile(platform::sys::FindFileNoCase(platform::sys::ProgramFolder(), "dovuzazodav.ini"));
}

common::TCurrencyEdit* Numero(ui::Component* dono, ui::Control* pai, int x, int y, int casas, int w = 90,
                              bool leitura = false) {
    auto* e = new common::TCurrencyEdit(dono);
    e->SetParent(pai);
    e->SetBounds(x, y, w, 21);
    e->SetDecimalPlaces(casas);
    e->SetReadOnly(leitura);
    e->SetTabStop(!leitura);
    return e;
}

// A four-decimal value in an input that shows fewer places: what the input
// shows and the value behind it, so leaving an input untouched keeps 13.3333
// where the clerk sees 13,33.
void PoeValor(std::map<const ui::Control*, std::pair<std::string, Currency>>& m, common::TCurrencyEdit& e,
              std::optional<Currency> v) {
    // No value means a blank input. The remembered entry goes too, otherwise LeValor could later
    // find the old figure behind the same text.
    if (!v) {
        e.SetText("");
        m.erase(&e);
        return;
    }
    e.SetValue(v->ToDouble());
    // The text is read back after SetValue because the input formats it: 13.3333 with two places
    // is remembered as the pair "13,33" and 13.3333.
    m[&e] = {e.Text(), *v};
}

Currency LeValor(std::map<const ui::Control*, std::pair<std::string, Currency>>& m, common::TCurrencyEdit& e) {
    const auto it = m.find(&e);
    // Same text, same value: the comparison is on what is shown, so the exact figure is returned
    // even if the user typed the same digits again.
    if (it != m.end() && it->second.first == e.Text()) return it->second.second;
    // A blank input counts as 0.
    if (Trim(e.Text()).empty()) return Currency();
    // New text is rounded to the places the input shows, and the pair is stored so that a later
    // read gives the same figure.
    const Currency v = Currency::FromDouble(platform::sys::SimpleRoundTo(e.Value(), -e.DecimalPlaces()));
    m[&e] = {e.Text(), v};
    return v;
}

// Field name, column title and display format. A format that starts with a comma also marks the
// field as Currency and aligns it to the right, so a new money or quantity column needs one and a
// text column must leave it empty.
const char* const kColunas[][3] = {
    {"CODPRO", "Cód.", ""},
    {"NOMEPRO", "Descrição do Produto", ""},
    {"DIASVALIDADE", "Val.", ""},
    {"UNIDADE", "Und.", ""},
    {"ESTOQUEMIN", "Est.Mínimo", ",#0.000"},
    {"ESTOQUE", "Estoque", ",#0.000"},
    {"VALOR", "Valor", ",#0.00"},
    {"PRECOPROGRAMADO", "Off Preço", ",#0.00"},
    {"PRECOPRAZO", "A PRAZO", ",#0.00"},
    {"PRECOPROGRAMADOPRAZO", "Off Prazo", ",#0.00"},
    {"PROMOCAO", "Promoção", ",#0.00"},
    {"PRECOCUSTO", "Custo", ",#0.0000"},
    {"MARGEMLUCRO", "M.Lucro(%)", ",#0.00"},
    {"PERCLUCROLIQ", "Lucro Liq(%)", ",#0.00"},
    {"NOMESECAO", "Seção", ""},
    {"NOMEGRUPO", "Grupo", ""},
    {"NOMESUBGRUPO", "Sub-Grupo", ""},
    {"NOMEALIQUOTA", "Grupo ICMS", ""},
    {"CALC_PIS_COFINS", "PIS/COFINS", ""},
    {"PIS", "PIS(%)", ",#0.00"},
    {"COFINS", "COFINS(%)", ",#0.00"},
    {"IR", "IR(%)", ",#0.00"},
    {"CSLL", "C.SOCIAL(%)", ",#0.00"},
    {"DESPESAS", "Desp.(%)", ",#0.00"},
    {"DATAVALIDADE", "Validade", ""},
    {"NOMESETORESTOQUE", "Setor Estoque", ""},
};

}  // namespace

void DefineAbreUltimaCompra(AbreUltimaCompra f) { GanchoUltimaCompra() = std::move(f); }

// ---- TFrmAlteraPreco

TFrmAlteraPreco::TFrmAlteraPreco(ui::Component* owner, platform::db::Database& db, int codEmp, int tipoEmp)
    : TForm(owner), db_(db), codEmp_(codEmp), tipoEmp_(tipoEmp) {
    SetName("FrmAlteraPreco");
    SetCaption("Alteração de Preço");
    SetKeyPreview(true);
    SetPosition(ui::Position::ScreenCenter);
    SetClientSize(1100, 560);

    common::CriaRotulo(this, this, "Consultar por", 8, 6);
    ComboCons = new common::TComboBox(this);
    ComboCons->SetBounds(8, 24, 170, 21);
    ComboCons->SetStyle(ui::ComboStyle::DropDownList);
    // The position in this list is the criterion that ComboConsChange and BtnOkClick compare with
    // the cr constants, and it is also what the ini file stores. Reordering the items changes the
    // meaning of both.
    for (const char* i : {"PALAVRA CHAVE", "NOME", "CÓD.BARRA", "COD.INTERNO", "SEÇÃO", "FABRICANTE", "GRUPO ICMS",
                          "SETOR DE ESTOQUE"})
        ComboCons->Items().Add(i);
    ComboCons->OnChange = [this](ui::Component&) { ComboConsChange(); };

    GroupCons = new ui::GroupBox(this);
    GroupCons->SetBounds(186, 4, 540, 50);
    // The text input, the three section pairs and the single code pair occupy the same place in
    // the box; ComboConsChange shows one set at a time.
    EdtCons = Edit(this, GroupCons, 8, 20, 520);
    EdtCons->SetCharCase(ui::CharCase::UpperCase);
    EdtCodSec = Edit(this, GroupCons, 8, 20, 50);
    EdtNomeSec = Edit(this, GroupCons, 60, 20, 120, true);
    EdtCodGrupo = Edit(this, GroupCons, 186, 20, 50);
    EdtNomeGrupo = Edit(this, GroupCons, 238, 20, 120, true);
    EdtCodSub = Edit(this, GroupCons, 364, 20, 50);
    EdtNomeSub = Edit(this, GroupCons, 416, 20, 116, true);
    EdtCodigo = Edit(this, GroupCons, 8, 20, 60);
    EdtNomeCodigo = Edit(this, GroupCons, 70, 20, 300, true);
    // Comes after the inputs are created because the code fields bind to them by reference, and
    // before the window is shown because ComboConsChange changes campoCodigo_.
    Liga();

    RdgAtivo = new ui::RadioGroup(this);
    RdgAtivo->SetBounds(832, 0, 260, 54);
    RdgAtivo->SetColumns(3);
    // The position of the option is passed on as sel.Ativo, so the order matters to the search as
    // well as to the screen.
    for (const char* i : {"Ativos", "Destivados", "Todos"}) RdgAtivo->Items().Add(i);
    RdgAtivo->SetItemIndex(0);

    BtnOk = new ui::Button(this);
    BtnOk->SetCaption("&OK");
    BtnOk->SetBounds(8, 56, 80, 25);
    BtnOk->OnClick = [this](ui::Component&) { BtnOkClick(); };
    BtnSair = new ui::Button(this);
    BtnSair->SetCaption("&Sair");
    BtnSair->SetBounds(94, 56, 80, 25);
    BtnSair->OnClick = [this](ui::Component&) { Close(); };

    // Chooses the type from the format and the name: a leading comma gives Currency, the two named
    // fields Integer and the rest String. An empty format is fine here, since its first character
    // is the terminating zero.
    for (const auto& c : kColunas) dados_.AddFieldDef(c[0], c[2][0] == ',' ? platform::db::DataType::Currency
                                                             : std::string(c[0]) == "CODPRO" || std::string(c[0]) == "DIASVALIDADE"
                                                                 ? platform::db::DataType::Integer
                                                                 : platform::db::DataType::String, 80);
    // Has no grid column; it is there for the row colour below.
    dados_.AddFieldDef("ATIVO", platform::db::DataType::String, 1);
    ds_ = new ui::DataSource(this);
    DBGrid1 = new ui::DBGrid(this);
    DBGrid1->SetBounds(8, 88, 1084, 440);
    DBGrid1->SetMultiSelect(true);
    for (const auto& c : kColunas) {
        const std::string campo = c[0];
        // The product name gets 260, the other fields whose name starts with NOME 110, and the
        // remaining ones 70.
        const int largura = campo == "NOMEPRO" ? 260 : campo.rfind("NOME", 0) == 0 ? 110 : 70;
        auto& col = DBGrid1->AddColumn(campo, c[1], largura);
        col.displayFormat = c[2];
        if (c[2][0] == ',' || campo == "CODPRO") col.alignment = ui::Alignment::RightJustify;
    }
    DBGrid1->OnRowColor = [](platform::db::DataSet& d) -> std::optional<ui::TColor> {
        // Inactive products are drawn in red. The trim lets a padded "N" match too.
        if (Trim(d.FieldByName("ATIVO").AsString()) == "N") return ui::clRed;
        return std::nullopt;
    };
    DBGrid1->OnDblClick = [this](ui::Component&) { AbrePreco(); };
    ds_->SetDataSet(&dados_);
    DBGrid1->SetDataSource(ds_);

    PnlEstMinimo = new ui::Panel(this);
    PnlEstMinimo->SetBounds(380, 220, 240, 110);
    common::CriaRotulo(this, PnlEstMinimo, "Estoque Mínimo", 10, 8);
    EdtEstMinimo = Numero(this, PnlEstMinimo, 10, 30, 2, 220);
    BtnConfirma = new ui::Button(this);
    BtnConfirma->SetParent(PnlEstMinimo);
    BtnConfirma->SetCaption("&Confirma");
    BtnConfirma->SetBounds(10, 66, 100, 25);
    BtnConfirma->OnClick = [this](ui::Component&) { BtnConfirmaClick(); };
    BtnCancela = new ui::Button(this);
    BtnCancela->SetParent(PnlEstMinimo);
    BtnCancela->SetCaption("&Cancela");
    BtnCancela->SetBounds(130, 66, 100, 25);
    BtnCancela->OnClick = [this](ui::Component&) { BtnCancelaClick(); };
    // Hidden until F11; while it is visible, Enter and Esc take on another meaning in Teclas.
    PnlEstMinimo->SetVisible(false);

    StatusBar1 = new ui::StatusBar(this);
    StatusBar1->SetAlign(ui::Align::Bottom);
    for (const char* t : {"[ENTER] Formação Preço", "[F2] Consultar", "[F3] Última Compra/Venda",
                          "[F7] Alterar Seção/Setor Estoque", "[F8] Impostos", "[F9] Composição", "[F11] Est.Mínimo",
                          "[F12] Ativar/Desativar"})
        StatusBar1->AddPanel(static_cast<int>(std::string(t).size()) * 6 + 14, t);

    OnKeyDown = [this](ui::Component&, ui::Word& key, ui::ShiftState) { Teclas(key); };
    OnShow = [this](ui::Component&) { Abrir(); };
    OnClose = [this](ui::Component&, ui::CloseAction&) { Fechar(); };
    // Named as the Part names them: keys, clicks and the automation agent reach them so.
    for (auto [c, n] : std::initializer_list<std::pair<ui::Component*, const char*>>{
             {ComboCons, "ComboCons"},   {GroupCons, "GroupCons"},     {EdtCons, "EdtCons"},
             {EdtCodSec, "EdtCodSec"},   {EdtNomeSec, "EdtNomeSec"},   {EdtCodGrupo, "EdtCodGrupo"},
             {EdtNomeGrupo, "EdtNomeGrupo"}, {EdtCodSub, "EdtCodSub"}, {EdtNomeSub, "EdtNomeSub"},
             {EdtCodigo, "EdtCodigo"},   {EdtNomeCodigo, "EdtNomeCodigo"}, {RdgAtivo, "RdgAtivo"},
             {BtnOk, "BtnOk"},           {BtnSair, "BtnSair"},         {DBGrid1, "DBGrid1"},
             {StatusBar1, "StatusBar1"}, {PnlEstMinimo, "PnlEstMinimo"}, {EdtEstMinimo, "EdtEstMinimo"},
             {BtnConfirma, "BtnConfirma"}, {BtnCancela, "BtnCancela"}})
        c->SetName(n);
    Criado();
}

TFrmAlteraPreco::~TFrmAlteraPreco() {
    // The data source is created with the form as owner, while dados_ is a member and is destroyed
    // before the base class. Detaching it first keeps the grid from reaching a dataset that is
    // gone.
    ds_->SetDataSet(nullptr);
    dados_.Close();
}

void TFrmAlteraPreco::Abrir() {
    // A missing or unreadable entry gives 0, and the range test below does the same for a position
    // that the list does not have.
    const int i = platform::sys::StrToIntDef(IniPosicao().ReadString("PosicaoCombobox", "FrmAlteraPreco.ComboCons"), 0);
    ComboCons->SetItemIndex(i >= 0 && i < ComboCons->Items().Count() ? i : 0);
    // Called directly so that the visible inputs match the restored criterion, whether or not
    // setting the index raises the change event.
    ComboConsChange();
    if (ComboCons->CanFocus()) ComboCons->SetFocus();
}

void TFrmAlteraPreco::Fechar() {
    // The dataset is closed but linhas_ keeps its rows, which is why Atual and Selecionadas test
    // Active() before they use them.
    dados_.Close();
    IniPosicao().WriteString("PosicaoCombobox", "FrmAlteraPreco.ComboCons",
                             platform::sys::IntToStr(ComboCons->ItemIndex()));
}

void TFrmAlteraPreco::ComboConsChange() {
    const int i = ComboCons->ItemIndex();
    // Every criterion starts blank, so text typed for one is not carried into the search of
    // another.
    for (common::TEdit* e : {EdtCons, EdtCodSec, EdtNomeSec, EdtCodGrupo, EdtNomeGrupo, EdtCodSub, EdtNomeSub, EdtCodigo,
                             EdtNomeCodigo})
        e->SetText("");
    // Relies on the four text criteria coming first, with crCodInterno as the last of them.
    const bool texto = i <= crCodInterno, secao = i == crSecao;
    EdtCons->SetVisible(texto);
    for (common::TEdit* e : {EdtCodSec, EdtNomeSec, EdtCodGrupo, EdtNomeGrupo, EdtCodSub, EdtNomeSub})
        e->SetVisible(secao);
    EdtCodigo->SetVisible(!texto && !secao);
    EdtNomeCodigo->SetVisible(!texto && !secao);
    // One code field serves maker, ICMS group and stock sector, so its definition is changed in
    // place. For the text and section criteria the values fall through to the stock sector's,
    // which does no harm as the field is hidden then.
    auto& d = campoCodigo_->Definicao();
    d.mensagem = i == crFabricante  ? "Fabricante não cadastrado"
               : i == crGrupoIcms   ? "Grupo de ICMS não cadastrado"
                                    : "Setor de Estoque não cadastrado";
    d.consulta = i == crFabricante ? "FrmConsLab" : i == crGrupoIcms ? "FrmConsGRP" : "FrmConsSetorEstoque";
    d.tag = i == crFabricante ? 9 : i == crGrupoIcms ? 13 : 3;
    d.focoAposConsulta = i == crFabricante ? BtnOk : nullptr;
    GroupCons->SetCaption(texto ? "Digite o Item Desejado" : secao ? "Seção/Grupo/Sub-Grupo"
                          : i == crFabricante ? "Fabricante" : i == crGrupoIcms ? "Grupo ICMS" : "Setor de Estoque");
}

void TFrmAlteraPreco::Mensagem(const std::string& texto) { ui::ShowMessage(texto); }

// Rows are appended in the order of linhas_, so a record's position in the dataset is also its
// position in the vector. Atual and Selecionadas depend on this; sorting or filtering dados_ alone
// would make them return other products. Pointers they gave out earlier are invalid after this
// call.
void TFrmAlteraPreco::Monta(const std::vector<LinhaPreco>& linhas) {
    linhas_ = linhas;
    dados_.Close();
    dados_.CreateDataSet();
    for (const LinhaPreco& l : linhas_) {
        dados_.Append();
        auto c = [&](const char* f, Currency v) { dados_.FieldByName(f).SetAsCurrency(v); };
        auto s = [&](const char* f, const std::string& v) { dados_.FieldByName(f).SetAsString(v); };
        dados_.FieldByName("CODPRO").SetAsInteger(l.CODPRO);
        dados_.FieldByName("DIASVALIDADE").SetAsInteger(l.DIASVALIDADE);
        s("NOMEPRO", l.NOMEPRO);
        s("UNIDADE", l.UNIDADE);
        c("ESTOQUEMIN", l.ESTOQUEMIN);
        c("ESTOQUE", l.ESTOQUE);
        c("VALOR", l.VALOR);
        c("PRECOPROGRAMADO", l.PRECOPROGRAMADO);
        c("PRECOPRAZO", l.PRECOPRAZO);
        c("PRECOPROGRAMADOPRAZO", l.PRECOPROGRAMADOPRAZO);
        c("PROMOCAO", l.PROMOCAO);
        c("PRECOCUSTO", l.PRECOCUSTO);
        c("MARGEMLUCRO", l.MARGEMLUCRO);
        c("PERCLUCROLIQ", l.PERCLUCROLIQ);
        s("NOMESECAO", l.NOMESECAO);
        s("NOMEGRUPO", l.NOMEGRUPO);
        s("NOMESUBGRUPO", l.NOMESUBGRUPO);
        s("NOMEALIQUOTA", l.NOMEALIQUOTA);
        s("CALC_PIS_COFINS", l.CalcPisCofins());
        c("PIS", l.PIS);
        c("COFINS", l.COFINS);
        c("IR", l.IR);
        c("CSLL", l.CSLL);
        c("DESPESAS", l.DESPESAS);
        // A product without an expiry date shows a blank cell.
        s("DATAVALIDADE", l.DATAVALIDADE ? platform::sys::FormatDateTime("dd/mm/yyyy", *l.DATAVALIDADE) : "");
        s("NOMESETORESTOQUE", l.NOMESETORESTOQUE);
        s("ATIVO", l.ATIVO);
        dados_.Post();
    }
    // Appending leaves the cursor on the last row, so the list is moved back to its top.
    dados_.First();
}

void TFrmAlteraPreco::BtnOkClick() {
    SelecaoLista sel;
    sel.Criterio = ComboCons->ItemIndex();
    sel.Ativo = RdgAtivo->ItemIndex();
    // Takes the values from the inputs that ComboConsChange made visible for this criterion; the
    // text criteria are those up to crCodInterno.
    if (sel.Criterio <= crCodInterno) {
        sel.Valor = EdtCons->Text();
    } else if (sel.Criterio == crSecao) {
        sel.Valor = EdtCodSec->Text();
        sel.Grupo = EdtCodGrupo->Text();
        sel.SubGrupo = EdtCodSub->Text();
    } else {
        sel.Valor = EdtCodigo->Text();
    }
    ResultadoLista r;
    try {
        // An error or a message returns before Monta, so the previous list stays on the screen. A
        // search that finds nothing does reach Monta and empties the grid.
        r = ListaPrecos(db_, sel, codEmp_, platform::sys::Date());
    } catch (const std::exception& e) {
        Mensagem(e.what());
        return;
    }
    if (!r.Mensagem.empty()) {
        Mensagem(r.Mensagem);
        ui::Control* foco = sel.Criterio == crSecao ? static_cast<ui::Control*>(EdtCodSec) : EdtCons;
        if (foco->CanFocus()) foco->SetFocus();
        return;
    }
    Monta(r.Linhas);
    if (r.Linhas.empty()) {
        ui::Control* foco = EdtCons->Visible() ? EdtCons : sel.Criterio == crSecao ? EdtCodSec : EdtCodigo;
        if (foco->CanFocus()) foco->SetFocus();
        return;
    }
    if (DBGrid1->CanFocus()) DBGrid1->SetFocus();
    // lembrado_ holds the product to return to after a reload, with 0 for none. It is looked up by
    // code because the row may have moved, and cleared afterwards so that the next search starts
    // at the top.
    if (lembrado_) dados_.Locate("CODPRO", platform::db::Value(lembrado_));
    lembrado_ = 0;
}

// Record numbers start at 1 and the vector at 0: record 3 is linhas_[2]. The result is null when
// there is no open list or no current row, and a pointer is good until Monta next replaces the
// rows.
const LinhaPreco* TFrmAlteraPreco::Atual() const {
    if (!dados_.Active() || dados_.IsEmpty() || dados_.RecNo() == 0) return nullptr;
    const std::size_t i = dados_.RecNo() - 1;
    return i < linhas_.size() ? &linhas_[i] : nullptr;
}

std::vector<const LinhaPreco*> TFrmAlteraPreco::Selecionadas() const {
    std::vector<const LinhaPreco*> v;
    if (!dados_.Active()) return v;
    // The grid's selected rows are used as vector indexes as they come, without the shift that
    // RecNo needs in Atual. A row outside the vector is passed over.
    for (int r : DBGrid1->SelectedRows())
        if (static_cast<std::size_t>(r) < linhas_.size()) v.push_back(&linhas_[static_cast<std::size_t>(r)]);
    return v;
}

void TFrmAlteraPreco::AbrePreco() {
    const LinhaPreco* l = Atual();
    if (!l) return;
    // A copy, so the values handed to the window do not depend on linhas_ staying as it is.
    const LinhaPreco linha = *l;
    Lembra(linha.CODPRO);
    // A tipoEmp_ of 0 opens the short price change; other values open the full formation with
    // taxes.
    if (tipoEmp_ != 0) {
        TFrmFormacaoPreco f(this, db_);
        f.Produto(linha.CODPRO, linha.NOMEPRO);
        // A Tag other than 0 makes FormShow start from the product's stored cost, ICMS credit and
        // sale price instead of those of a purchase item.
        f.SetTag(1);
        f.ShowModal();
    } else {
        TFrmAltPreco f(this, db_);
        f.Carrega(linha.CODPRO, linha.NOMEPRO, linha.VALOR, linha.PROMOCAO, linha.PRECOPROGRAMADO, linha.PRECOCUSTO);
        f.ShowModal();
    }
    // Runs after the window closes, saved or cancelled, so the grid shows what the database holds
    // now.
    Recarrega();
}

void TFrmAlteraPreco::AtivaDesativaClick() {
    if (!ListaAberta()) return;
    if (const LinhaPreco* l = Atual()) Lembra(l->CODPRO);
    // These point into linhas_, so they have to be used before Recarrega replaces the rows.
    const auto sel = Selecionadas();
    if (sel.empty()) {
        Mensagem(kMsgNenhumSelecionado);
        return;
    }
    if (ui::MessageBox("Deseja Ativar/Desativar o(s) Produto(s)?", "Atenção", ui::MB_YESNO | ui::MB_ICONQUESTION) !=
        ui::IDYES)
        return;
    if (!PermiteAlterar()) return;
    // Messages arrive one by one through the callback and are shown as they come; the reload
    // follows in any case.
    AtivaDesativa(db_, sel, [this](const LinhaPreco&, const std::string& m) { Mensagem(m); });
    Recarrega();
}

void TFrmAlteraPreco::MostraEstMinimo() {
    const LinhaPreco* l = Atual();
    if (!l) return;
    // The value comes from the row in memory, not from a new read of the product.
    EdtEstMinimo->SetValue(l->ESTOQUEMIN.ToDouble());
    PnlEstMinimo->SetVisible(true);
    EdtEstMinimo->SetFocus();
}

void TFrmAlteraPreco::BtnConfirmaClick() {
    // An amount that cannot be read stops here with the panel still open, so it can be corrected.
    if (!common::CamposValidos({EdtEstMinimo})) return;
    const LinhaPreco* l = Atual();
    // Without a current row or the permission nothing is written, but the panel still closes and
    // the list reloads below.
    if (l && PermiteAlterar()) {
        Lembra(l->CODPRO);
        platform::db::Transaction tr(db_);
        // The start is inside the try, so a connection error takes the same path as a failed
        // update. The rollback then asks InTransaction, because the failure may have come before
        // the transaction opened.
        try {
            tr.StartTransaction();
            platform::db::Query q(db_, tr);
            q.SetSQL("UPDATE PRODUTO SET ESTOQUE_MINIMO_PRO = :EST WHERE COD_PRO = :COD");
            q.ParamByName("EST").SetAsCurrency(Currency::FromDouble(EdtEstMinimo->Value()));
            q.ParamByName("COD").SetAsInteger(l->CODPRO);
            q.ExecSQL();
            tr.Commit();
        } catch (const std::exception&) {
            if (tr.InTransaction()) tr.Rollback();
            Mensagem("Erro ao atualizar o estoque mínimo do produto");
        }
    }
    PnlEstMinimo->SetVisible(false);
    if (DBGrid1->CanFocus()) DBGrid1->SetFocus();
    Recarrega();
}

void TFrmAlteraPreco::BtnCancelaClick() {
    PnlEstMinimo->SetVisible(false);
    if (DBGrid1->CanFocus()) DBGrid1->SetFocus();
}

void TFrmAlteraPreco::AlterarSecao() {
    // The first argument makes this window the owner; the second gives the dialog access to the
    // list.
    TFrmAlterarSecao f(this, *this);
    f.ShowModal();
}

void TFrmAlteraPreco::AlterarImpostos() {
    TFrmAlterarGRP f(this, *this);
    f.ShowModal();
}

void TFrmAlteraPreco::Composicao() {
    // The composition window takes its product code from the current row in its constructor, so it
    // is not opened without one.
    if (!Atual()) return;
    TFrmProdutosComposicao f(this, *this);
    f.ShowModal();
}

// Reaching the end sets the key to 0, which marks it as handled. The early returns keep the key
// alive for the focused control: Enter on a button, F2 in a code field, and keys this window does
// not use.
void TFrmAlteraPreco::Teclas(ui::Word& key) {
    ui::Control* ativo = ActiveControl();
    const bool naGrade = ativo == DBGrid1;
    switch (key) {
    case ui::VK_RETURN:
        // Enter opens the product in the grid, confirms in the minimum stock input and elsewhere
        // moves to the next input.
        if (naGrade) AbrePreco();
        else if (ativo == BtnOk || ativo == BtnSair || ativo == BtnConfirma || ativo == BtnCancela) return;
        else if (PnlEstMinimo->Visible() && ativo == EdtEstMinimo) BtnConfirmaClick();
        else SelectNext(ativo);
        break;
    case ui::VK_ESCAPE:
        // Esc cancels the minimum stock panel first; with the panel hidden or the focus in the
        // grid it closes the window.
        if (PnlEstMinimo->Visible() && !naGrade) BtnCancelaClick();
        else Close();
        break;
    case ui::VK_F2:
        // In a code field F2 is the field's own lookup.
        if (ativo == EdtCodSec || ativo == EdtCodGrupo || ativo == EdtCodSub || ativo == EdtCodigo) return;
        // Goes to the first input of the set that ComboConsChange left visible.
        if (ui::Control* foco = EdtCons->Visible()     ? EdtCons
                                : EdtCodSec->Visible() ? static_cast<ui::Control*>(EdtCodSec)
                                                       : EdtCodigo;
            foco->CanFocus())
            foco->SetFocus();
        break;
    case ui::VK_F3:
        // Does nothing when there is no current row or no window has been installed.
        if (const LinhaPreco* l = Atual(); l && GanchoUltimaCompra()) GanchoUltimaCompra()(*this, l->CODPRO);
        break;
    case ui::VK_F7:
        if (ListaAberta()) AlterarSecao();
        break;
    case ui::VK_F8:
        if (ListaAberta()) AlterarImpostos();
        break;
    case ui::VK_F9:
        if (ListaAberta()) Composicao();
        break;
    case ui::VK_F11:
        if (ListaAberta()) MostraEstMinimo();
        break;
    case ui::VK_F12:
        AtivaDesativaClick();
        break;
    default:
        return;
    }
    key = 0;
}

void TFrmAlteraPreco::Liga() {
    // Blank or non-numeric text becomes -1, so it is searched like a code instead of raising an
    // error.
    auto codigo = [](common::TEdit* e) { return platform::sys::StrToIntDef(Trim(e->Text()), -1); };
    auto vazio = [](common::TEdit* e) { return Trim(e->Text()).empty(); };
    // On the way to the exit button or the criterion list the code is not checked, so a wrong one
    // does not hold the user in the field.
    auto saindo = [this] { return ActiveControl() == BtnSair || ActiveControl() == ComboCons; };
    // Shared by both levels: without a subgroup it finds the group's name, with one the
    // subgroup's.
    auto grupo = [this](int sec, int g, std::optional<int> sub) -> std::optional<common::CodigoAchado> {
        const auto nome = NomeGrupo(db_, sec, g, sub);
        if (!nome) return std::nullopt;
        return common::CodigoAchado{"", *nome};
    };
    common::DefinicaoCampoCodigo sec;
    // The section stands alone, so the generic table search is enough; group and subgroup need
    // their parents' codes and use the grupo helper.
    sec.busca = common::MantendoCodigo(common::BuscaNaTabela(db_, "SECAO", "COD_SEC", "NOME_SEC"));
    sec.mensagem = "Seção não cadastrada";
    sec.semVerificar = saindo;
    sec.consulta = "FrmConsSecao";
    sec.tag = 21;
    sec.criaConsulta = [this] { return products::CriaTFrmConsSecao(this, db_); };
    sec.focoAposConsulta = EdtCodGrupo;
    campoSec_ = std::make_unique<common::CampoCodigo>(*EdtCodSec, *EdtNomeSec, std::move(sec));
    // A group needs its section typed, a subgroup both: leaving one without
    // them sends the focus there.
    common::DefinicaoCampoCodigo gru;
    gru.busca = [this, codigo, grupo](const std::string& g) {
        return grupo(codigo(EdtCodSec), platform::sys::StrToIntDef(g, -1), std::nullopt);
    };
    gru.mensagem = "Grupo não Cadastrado";
    gru.mensagemErro = "Erro o buscar o Grupo";
    gru.limpaCodigo = true;
    // True means "skip the check", but this also moves the focus. A blank group or one with its
    // section typed goes on to the normal check; a group without a section is cleared and the user
    // is sent to the section.
    gru.semVerificar = [this, saindo, vazio] {
        if (saindo()) return true;
        if (vazio(EdtCodGrupo) || !vazio(EdtCodSec)) return false;
        // Reads campoGrupo_ when the field is left, by which time the assignment further down has
        // filled it.
        campoGrupo_->Limpa();
        EdtCodSec->SetFocus();
        return true;
    };
    gru.consulta = "FrmConsGrupo";
    gru.tag = 3;
    gru.criaConsulta = [this, vazio]() -> ui::Form* {
        // Without a section there is nothing to filter the lookup by, so no window is created.
        if (vazio(EdtCodSec)) return nullptr;
        auto* c = CriaTFrmConsGrupo(this, db_);
        c->filtros["SEC"] = platform::db::Value(platform::sys::StrToIntDef(Trim(EdtCodSec->Text()), 0));
        return c;
    };
    gru.focoAposConsulta = EdtCodSub;
    campoGrupo_ = std::make_unique<common::CampoCodigo>(*EdtCodGrupo, *EdtNomeGrupo, std::move(gru));
    common::DefinicaoCampoCodigo sub;
    sub.busca = [this, codigo, grupo](const std::string& s) {
        return grupo(codigo(EdtCodSec), codigo(EdtCodGrupo), platform::sys::StrToIntDef(s, -1));
    };
    sub.mensagem = "Sub-Grupo não Cadastrado";
    sub.mensagemErro = "Erro o buscar o Sub-Grupo";
    sub.limpaCodigo = true;
    sub.semVerificar = [this, saindo, vazio] {
        if (saindo()) return true;
        if (vazio(EdtCodSub)) return false;
        // The section is tested before the group because the group itself needs it. With section 5
        // typed and the group blank, the subgroup is cleared and the focus goes to the group; with
        // both typed the normal check runs.
        if (vazio(EdtCodSec)) {
            EdtCodSec->SetFocus();
            return true;
        }
        if (!vazio(EdtCodGrupo)) return false;
        campoSub_->Limpa();
        EdtCodGrupo->SetFocus();
        return true;
    };
    sub.consulta = "FrmConsSubGrupo";
    sub.tag = 3;
    sub.criaConsulta = [this, vazio]() -> ui::Form* {
        if (vazio(EdtCodSec) || vazio(EdtCodGrupo)) return nullptr;
        auto* c = CriaTFrmConsSubGrupo(this, db_);
        // The lookup is limited to the section and group typed, so the code chosen belongs to
        // both.
        c->filtros["SEC"] = platform::db::Value(platform::sys::StrToIntDef(Trim(EdtCodSec->Text()), 0));
        c->filtros["GRUPO"] = platform::db::Value(platform::sys::StrToIntDef(Trim(EdtCodGrupo->Text()), 0));
        return c;
    };
    sub.focoAposConsulta = BtnOk;
    campoSub_ = std::make_unique<common::CampoCodigo>(*EdtCodSub, *EdtNomeSub, std::move(sub));
    // The maker, ICMS group or stock sector, by the criterion (ComboConsChange
    // sets the message and the lookup's name, Tag and focus).
    common::DefinicaoCampoCodigo cod;
    cod.busca = [this](const std::string& c) {
        // The criterion is read at the moment of the search, so the one field follows the combo
        // without being built again.
        const int i = ComboCons->ItemIndex();
        const auto busca = i == crFabricante  ? common::BuscaNaTabela(db_, "LABORATORIO", "COD_LAB", "NOME_LAB")
                           : i == crGrupoIcms ? common::BuscaNaTabela(db_, "GRUPO_ICMS", "COD_GRP", "NOME_GRP")
                                              : common::BuscaNaTabela(db_, "SETORES_ESTOQUE", "CODIGO", "DESCRICAO");
        return common::MantendoCodigo(busca)(c);
    };
    cod.semVerificar = saindo;
    cod.criaConsulta = [this]() -> ui::Form* {
        const int i = ComboCons->ItemIndex();
        if (i == crFabricante) return products::CriaTFrmConsLab(this, db_);
        if (i == crGrupoIcms) return CriaTFrmConsGRP(this, db_);
        // The stock sector is tested by name here, so a criterion that does not use this field
        // opens no lookup.
        if (i == crSetorEstoque) return products::CriaTFrmConsSetorEstoque(this, db_);
        return nullptr;
    };
    campoCodigo_ = std::make_unique<common::CampoCodigo>(*EdtCodigo, *EdtNomeCodigo, std::move(cod));
}

// ---- TFrmAltPreco

TFrmAltPreco::TFrmAltPreco(ui::Component* owner, platform::db::Database& db) : TForm(owner), db_(db) {
    SetName("FrmAltPreco");
    SetCaption("Altera Preço");
    SetPosition(ui::Position::ScreenCenter);
    SetClientSize(490, 230);
    LProduto = common::CriaRotulo(this, this, "", 10, 8, 470);
    common::CriaRotulo(this, this, "Preço de Custo", 10, 32, 100);
    EdtCusto = Numero(this, this, 110, 30, 4, 90);
    for (const auto& [t, x] : {std::pair{"ML(%)", 210}, std::pair{"ML Real(%)", 300}, std::pair{"Lucro R$", 390}})
        common::CriaRotulo(this, this, t, x, 62, 86);
    // These arrays run in parallel, one position for each price line. The ones with double
    // pointers hold the addresses of the form's members, so the loop can create the inputs
    // straight into them.
    const char* nomes[] = {"Valor", "Promoção", "Preço OFF"};
    common::TCurrencyEdit** precos[] = {&EdtValor, &EdtPromocao, &EdtProgramado};
    common::TCurrencyEdit** markups[] = {&EdtMLVarejoNormal, &EdtMLVarejoPro, &EdtMLProgramado};
    common::TCurrencyEdit** margens[] = {&EdtMLVarejoNormalReal, &EdtMLVarejoPromoReal, &EdtMLVarejoProgReal};
    common::TCurrencyEdit** lucros[] = {&EdtLucroVarejoNormal, &EdtLucroPromo, &EdtLucroProg};
    const Linha linhas[] = {lnVenda, lnPromocao, lnProgramado};
    for (int i = 0; i < 3; ++i) {
        const int y = 82 + i * 30;
        common::CriaRotulo(this, this, nomes[i], 10, y + 2, 96);
        *precos[i] = Numero(this, this, 110, y, 2, 90);
        *markups[i] = Numero(this, this, 210, y, 2, 86);
        *margens[i] = Numero(this, this, 300, y, 2, 86);
        *lucros[i] = Numero(this, this, 390, y, 2, 86, true);
        // A local copy for the handlers to capture by value; the arrays and the counter are gone
        // by the time an input is left.
        const Linha l = linhas[i];
        (*precos[i])->OnExit = [this, l](ui::Component&) { SaiPreco(l); };
        (*markups[i])->OnExit = [this, l](ui::Component&) { SaiMarkup(l); };
        (*margens[i])->OnExit = [this, l](ui::Component&) { SaiMargem(l); };
    }
    EdtCusto->OnExit = [this](ui::Component&) { SaiCusto(); };
    BtnOK = new ui::Button(this);
    BtnOK->SetCaption("&OK");
    BtnOK->SetBounds(120, 190, 96, 27);
    BtnOK->OnClick = [this](ui::Component&) { BtnOKClick(); };
    BtnCancelar = new ui::Button(this);
    BtnCancelar->SetCaption("&Cancelar");
    BtnCancelar->SetBounds(220, 190, 96, 27);
    BtnCancelar->SetCancel(true);
    BtnCancelar->OnClick = [this](ui::Component&) { Close(); };
    OnShow = [this](ui::Component&) { FormShow(); };
    TeclasDeNavegacao(true, true);
    for (auto [c, n] : std::initializer_list<std::pair<ui::Component*, const char*>>{
             {LProduto, "LProduto"}, {EdtCusto, "EdtCusto"}, {EdtValor, "EdtValor"}, {EdtPromocao, "EdtPromocao"},
             {EdtProgramado, "EdtProgramado"}, {EdtMLVarejoNormal, "EdtMLVarejoNormal"}, {EdtMLVarejoPro, "EdtMLVarejoPro"},
             {EdtMLProgramado, "EdtMLProgramado"}, {EdtMLVarejoNormalReal, "EdtMLVarejoNormalReal"},
             {EdtMLVarejoPromoReal, "EdtMLVarejoPromoReal"}, {EdtMLVarejoProgReal, "EdtMLVarejoProgReal"},
             {EdtLucroVarejoNormal, "EdtLucroVarejoNormal"}, {EdtLucroPromo, "EdtLucroPromo"},
             {EdtLucroProg, "EdtLucroProg"}, {BtnOK, "BtnOK"}, {BtnCancelar, "BtnCancelar"}})
        c->SetName(n);
    Criado();
}

// Must be called before the window is shown. It fills the model and displays the prices; markup,
// margin and profit stay blank until FormShow has them computed.
void TFrmAltPreco::Carrega(int codPro, const std::string& nome, Currency valor, Currency promocao,
                           Currency programado, Currency custo) {
    codPro_ = codPro;
    LProduto->SetCaption(std::to_string(codPro) + " - " + nome);
    m_.Custo = custo;
    m_.Preco[lnVenda] = valor;
    m_.Preco[lnPromocao] = promocao;
    m_.Preco[lnProgramado] = programado;
    Mostra();
}

void TFrmAltPreco::FormShow() {
    // Computes the three lines from the loaded cost and prices, and Mostra then puts the results
    // in the inputs.
    m_.Abrir();
    Mostra();
}

void TFrmAltPreco::Mostra() {
    // Goes through PoeValor so that the exact value is remembered behind the rounded text.
    PoeValor(mostrado_, *EdtCusto, m_.Custo);
    // These arrays are indexed by Linha, so their order must be that of the enum: sale, promotion,
    // scheduled.
    common::TCurrencyEdit* precos[] = {EdtValor, EdtPromocao, EdtProgramado};
    common::TCurrencyEdit* markups[] = {EdtMLVarejoNormal, EdtMLVarejoPro, EdtMLProgramado};
    common::TCurrencyEdit* margens[] = {EdtMLVarejoNormalReal, EdtMLVarejoPromoReal, EdtMLVarejoProgReal};
    common::TCurrencyEdit* lucros[] = {EdtLucroVarejoNormal, EdtLucroPromo, EdtLucroProg};
    for (Linha l : {lnVenda, lnPromocao, lnProgramado}) {
        PoeValor(mostrado_, *precos[l], m_.Preco[l]);
        PoeValor(mostrado_, *markups[l], m_.Markup[l]);
        PoeValor(mostrado_, *margens[l], m_.MargemReal[l]);
        PoeValor(mostrado_, *lucros[l], m_.Lucro[l]);
    }
}

void TFrmAltPreco::SaiCusto() {
    if (common::CampoErrado(*EdtCusto)) return;  // refused at the save, not read as 0 meanwhile
    // Only the model's cost changes here; the figures that depend on it are worked out when a
    // price, markup or margin input is left.
    m_.Custo = LeValor(mostrado_, *EdtCusto);
}

void TFrmAltPreco::SaiPreco(Linha l) {
    common::TCurrencyEdit* precos[] = {EdtValor, EdtPromocao, EdtProgramado};
    // With an unreadable cost or price the model and the screen stay as they are, so the user's
    // text is not overwritten.
    if (common::CampoErrado(*EdtCusto) || common::CampoErrado(*precos[l])) return;
    // The cost is read again with the line, so the calculation uses what the input shows now.
    m_.Custo = LeValor(mostrado_, *EdtCusto);
    m_.Preco[l] = LeValor(mostrado_, *precos[l]);
    m_.SaiPreco(l);
    Mostra();
}

void TFrmAltPreco::SaiMarkup(Linha l) {
    common::TCurrencyEdit* markups[] = {EdtMLVarejoNormal, EdtMLVarejoPro, EdtMLProgramado};
    if (common::CampoErrado(*EdtCusto) || common::CampoErrado(*markups[l])) return;
    m_.Custo = LeValor(mostrado_, *EdtCusto);
    // With a cost of 10, leaving a markup of 50 sets the price to 15,00 and shows a margin of
    // 33,33, with 33.3333 kept behind it.
    m_.SaiMarkup(l, LeValor(mostrado_, *markups[l]));
    Mostra();
}

void TFrmAltPreco::SaiMargem(Linha l) {
    common::TCurrencyEdit* margens[] = {EdtMLVarejoNormalReal, EdtMLVarejoPromoReal, EdtMLVarejoProgReal};
    if (common::CampoErrado(*EdtCusto) || common::CampoErrado(*margens[l])) return;
    m_.Custo = LeValor(mostrado_, *EdtCusto);
    const auto msg = m_.SaiMargemReal(l, LeValor(mostrado_, *margens[l]));
    // Comes before the message: after a margin of 100 or more the input already shows the price's
    // own margin again while the user reads why.
    Mostra();
    if (msg) ui::ShowMessage(*msg);
}

void TFrmAltPreco::BtnOKClick() {
    // An amount it cannot read is refused with its field, never saved as 0.
    if (!common::CamposDaJanelaValidos(*this)) return;
    // Cost and prices are read from the inputs once more, so the save does not depend on an exit
    // handler having run. Untouched inputs give back their exact stored values.
    m_.Custo = LeValor(mostrado_, *EdtCusto);
    m_.Preco[lnVenda] = LeValor(mostrado_, *EdtValor);
    m_.Preco[lnPromocao] = LeValor(mostrado_, *EdtPromocao);
    m_.Preco[lnProgramado] = LeValor(mostrado_, *EdtProgramado);
    // Without the permission the window stays open with what was typed.
    if (!PermiteAlterar()) return;
    if (const auto msg = m_.Gravar(db_, codPro_)) ui::ShowMessage(*msg);
    SetModalResult(ui::mrOk);
    Close();
}

// ---- TFrmFormacaoPreco

TFrmFormacaoPreco::TFrmFormacaoPreco(ui::Component* owner, platform::db::Database& db) : TForm(owner), db_(db) {
    SetName("FrmFormacaoPreco");
    SetCaption("Formação de Preço de Venda");
    SetKeyPreview(true);
    SetPosition(ui::Position::ScreenCenter);
    SetClientSize(640, 520);

    EdtCodProd = Edit(this, this, 10, 10, 70, true);
    EdtNomeProd = Edit(this, this, 84, 10, 540, true);
    // Creates a title and, 164 to its right, the empty label that FormShow fills; the label for
    // the value is the one returned.
    auto ref = [this](const char* t, int x, int y) {
        common::CriaRotulo(this, this, t, x, y, 160);
        return common::CriaRotulo(this, this, "", x + 164, y, 130);
    };
    LPrecoVenda = ref("Preço de Venda >>>>>>", 10, 40);
    LPromocao = ref("Preço Promoção >>>>>>", 10, 58);
    LProgramado = ref("Preço Programado >>>>", 10, 76);
    LGrupoIcms = ref("Grupo ICMS >>>>", 320, 40);
    LMargem = ref("Margem de Lucro >>>>", 320, 58);
    LPisCofins = ref("PIS/COFINS >>>>", 320, 76);

    auto campo = [this](const char* t, int x, int y, int casas, bool leitura = false) {
        common::CriaRotulo(this, this, t, x, y, 96);
        return Numero(this, this, x, y + 16, casas, 96, leitura);
    };
    EdtCusto = campo("Custo (R$)", 10, 102, 4);
    EdtMargemLucro = campo("M.Lucro(%)", 112, 102, 2);
    EdtSugestao = campo("Sugestão", 214, 102, 4, true);
    EdtPrecoVenda = campo("Pr.Venda", 10, 144, 2);
    EdtPrecoOFF = campo("OFF Venda", 112, 144, 2);
    EdtPromocao = campo("Promoção", 214, 144, 2);
    EdtPrazo = campo("A Prazo", 316, 144, 2);
    EdtPrazoOFF = campo("OFF a Prazo", 418, 144, 2);
    // Leaving the margin refreshes the suggested price, which is derived from cost and margin.
    EdtMargemLucro->OnExit = [this](ui::Component&) { SaiMargem(); };
    // Named, as on the other forms, so a user's keys and clicks can reach them by name.
    for (auto [e, n] : {std::pair{EdtCusto, "EdtCusto"}, {EdtMargemLucro, "EdtMargemLucro"}, {EdtSugestao, "EdtSugestao"},
                        {EdtPrecoVenda, "EdtPrecoVenda"}, {EdtPrecoOFF, "EdtPrecoOFF"}, {EdtPromocao, "EdtPromocao"},
                        {EdtPrazo, "EdtPrazo"}, {EdtPrazoOFF, "EdtPrazoOFF"}})
        e->SetName(n);

    RdgPreco = new ui::RadioGroup(this);
    RdgPreco->SetBounds(10, 190, 300, 80);
    RdgPreco->SetColumns(2);
    // The order must match the fontes array in Calcula, which uses the chosen position as its
    // index.
    for (const char* i : {"Sugestão", "Pr.Venda", "Promoção", "A Prazo", "Preço OFF", "Prazo OFF"})
        RdgPreco->Items().Add(i);
    RdgPreco->OnClick = [this](ui::Component&) { Calcula(); };

    auto* grp = new ui::GroupBox(this);
    grp->SetCaption("Impostos Federais e Estaduais");
    grp->SetBounds(10, 276, 620, 210);
    // The figures of the statement are results, so they are created read-only, with four places
    // unless told otherwise.
    auto fig = [this, grp](const char* t, int x, int y, int casas = 4) {
        common::CriaRotulo(this, grp, t, x, y, 150);
        return Numero(this, grp, x + 150, y - 2, casas, 100, true);
    };
    common::CriaRotulo(this, grp, "Créditos", 10, 20);
    EdtCredIcms = fig("ICMS", 10, 40);
    EdtCredPis = fig("PIS", 10, 64);
    EdtCredCofins = fig("COFINS", 10, 88);
    common::CriaRotulo(this, grp, "Débitos", 10, 112);
    EdtDebIcms = fig("ICMS", 10, 132);
    EdtDebPis = fig("PIS", 10, 156);
    EdtDebCofins = fig("COFINS", 10, 180);
    common::CriaRotulo(this, grp, "Resultado", 320, 20);
    EdtReceita = fig("Receita Líquida (+)", 270, 40);
    EdtCustoLiq = fig("Custo Líquido (-)", 270, 58);
    EdtLucroBruto = fig("Lucro Bruto", 270, 76);
    EdtDespesas = fig("Desp.Operacionais (-)", 270, 94);
    EdtLucroAntes = fig("Lucro Antes Previsões", 270, 112);
    EdtCSocial = fig("Contrib.Social (-)", 270, 130);
    EdtIR = fig("Imposto de Renda (-)", 270, 148);
    EdtLucroLiq = fig("LUCRO LÍQUIDO R$", 270, 166);
    EdtLucroPerc = fig("LUCRO LIQUIDO(%)", 270, 184, 2);

    BtnGrava = new ui::Button(this);
    BtnGrava->SetName("BtnGrava");
    BtnGrava->SetCaption("&Gravar");
    BtnGrava->SetBounds(520, 220, 100, 27);
    BtnGrava->OnClick = [this](ui::Component&) { BtnGravaClick(); };

    PnlCredito = new ui::Panel(this);
    PnlCredito->SetBounds(330, 190, 180, 80);
    common::CriaRotulo(this, PnlCredito, "Crédito ICMS", 8, 4);
    EdtCredito = Numero(this, PnlCredito, 8, 22, 4, 160);
    BtnGravar = new ui::Button(this);
    BtnGravar->SetParent(PnlCredito);
    BtnGravar->SetCaption("Gra&var");
    BtnGravar->SetBounds(8, 48, 80, 25);
    BtnGravar->OnClick = [this](ui::Component&) { BtnGravarClick(); };
    // Hidden until F4 opens it through MostraCredito.
    PnlCredito->SetVisible(false);

    StatusBar1 = new ui::StatusBar(this);
    StatusBar1->SetAlign(ui::Align::Bottom);
    StatusBar1->AddPanel(120, "ESC p/sair");
    StatusBar1->AddPanel(260, "[F4] p/Alterar o Crédito de ICMS");

    OnKeyDown = [this](ui::Component&, ui::Word& key, ui::ShiftState) {
        if (key == ui::VK_F4) {
            MostraCredito();
        } else if (key == ui::VK_ESCAPE) {
            // Esc backs out one step at a time: it cancels the credit panel if that is open, and
            // otherwise closes the window.
            if (PnlCredito->Visible()) {
                PnlCredito->SetVisible(false);
                StatusBar1->SetPanelText(0, "ESC p/sair");
                EdtMargemLucro->SetFocus();
            } else {
                Close();
            }
        } else if (key == ui::VK_RETURN) {
            ui::Control* a = ActiveControl();
            // Enter on the two save buttons is left to them; returning before the key is set to 0
            // lets it through.
            if (a == BtnGrava || a == BtnGravar) return;
            SelectNext(a);
        } else {
            return;
        }
        key = 0;
    };
    OnShow = [this](ui::Component&) { FormShow(); };
    for (auto [c, n] : std::initializer_list<std::pair<ui::Component*, const char*>>{
             {EdtCodProd, "EdtCodProd"}, {EdtNomeProd, "EdtNomeProd"}, {RdgPreco, "RdgPreco"},
             {PnlCredito, "PnlCredito"}, {EdtCredito, "EdtCredito"}, {BtnGravar, "BtnGravar"},
             {StatusBar1, "StatusBar1"}})
        c->SetName(n);
    Criado();
}

// Call before showing the window: FormShow loads the product by this code.
void TFrmFormacaoPreco::Produto(int codPro, const std::string& nome) {
    codPro_ = codPro;
    EdtCodProd->SetText(std::to_string(codPro));
    EdtNomeProd->SetText(nome);
}

// Keeps the cost and the credit of a purchase item for FormShow, which uses them when the Tag is
// 0. The credit is per unit: ICMS of 18 on 12 units gives 1.50.
void TFrmFormacaoPreco::ItemCompra(Currency custo, Currency valorIcms, Currency quantidade) {
    custoCompra_ = custo;
    // A quantity of 0 has no credit per unit.
    creditoCompra_ = quantidade > Currency() ? valorIcms / quantidade : Currency();
}

Currency TFrmFormacaoPreco::Valor(common::TCurrencyEdit& e) { return LeValor(mostrado_, e); }
void TFrmFormacaoPreco::Poe(common::TCurrencyEdit& e, std::optional<Currency> v) { PoeValor(mostrado_, e, v); }

void TFrmFormacaoPreco::FormShow() {
    // Rates and inputs are cleared first, so a product that is not found or fails to load shows
    // blanks and not the figures of an earlier showing.
    taxas_ = FormationRates{};
    for (common::TCurrencyEdit* e : {EdtCusto, EdtMargemLucro, EdtPrecoVenda, EdtPrecoOFF, EdtPromocao, EdtPrazo, EdtPrazoOFF})
        Poe(*e, std::nullopt);
    try {
        // Empty when the product or its ICMS group is missing; the inputs then stay blank and no
        // message appears.
        if (const auto d = LeFormacao(db_, codPro_)) {
            auto rs = [](Currency v) { return platform::sys::FormatCurr("R$ ,#0.00", v); };
            LPrecoVenda->SetCaption(rs(d->Precos.PrecoVenda));
            LPromocao->SetCaption(rs(d->Precos.Promocao));
            LProgramado->SetCaption(rs(d->Precos.PrecoOff));
            LGrupoIcms->SetCaption(d->NomeGrupo);
            LMargem->SetCaption(platform::sys::FormatCurr("0.00", d->Precos.MargemLucro) + "%");
            LPisCofins->SetCaption(d->IsentoPisCofins == "S" ? "ISENTO" : "NORMAL");
            Poe(*EdtMargemLucro, d->Precos.MargemLucro);
            Poe(*EdtPrecoVenda, d->Precos.PrecoVenda);
            Poe(*EdtPrecoOFF, d->Precos.PrecoOff);
            Poe(*EdtPromocao, d->Precos.Promocao);
            Poe(*EdtPrazo, d->Precos.Prazo);
            Poe(*EdtPrazoOFF, d->Precos.PrazoOff);
            taxas_ = d->Taxas;
            // A Tag of 0 means the window was opened for a purchase item: its cost and credit
            // replace the stored ones and the statement starts from the suggested price. Otherwise
            // the stored cost and credit are used and it starts from the sale price.
            if (Tag() == 0) {
                RdgPreco->SetItemIndex(0);
                Poe(*EdtCusto, custoCompra_);
                taxas_.CreditoIcms = creditoCompra_;
            } else {
                RdgPreco->SetItemIndex(1);
                Poe(*EdtCusto, d->Precos.Custo);
            }
        }
    } catch (const std::exception&) {
        ui::ShowMessage("Erro ao buscar os dados do produto");
    }
    // The suggestion is worked out first because it can be the price the statement uses. SaiMargem
    // recalculates just for that source, so Calcula is called as well to cover the others.
    SaiMargem();
    Calcula();
    if (EdtMargemLucro->CanFocus()) EdtMargemLucro->SetFocus();
}

void TFrmFormacaoPreco::SaiMargem() {
    const Currency c = Valor(*EdtCusto), m = Valor(*EdtMargemLucro);
    std::optional<Currency> s;
    // A cost or margin of 0 or less simply leaves the suggestion blank; the message is kept for a
    // margin of 100 or more. A cost of 10 with a margin of 20 suggests 12.50.
    if (c > Currency() && m > Currency()) {
        s = PriceFromRealMargin(c, m);
        if (!s) ui::ShowMessage(kMsgMargem100);
    }
    Poe(*EdtSugestao, s);
    // The statement depends on the suggestion only when the first option is selected.
    if (RdgPreco->ItemIndex() == 0) Calcula();
}

void TFrmFormacaoPreco::Calcula() {
    // Follows the order of the options in RdgPreco, where the two OFF prices come last.
    common::TCurrencyEdit* fontes[] = {EdtSugestao, EdtPrecoVenda, EdtPromocao, EdtPrazo, EdtPrecoOFF, EdtPrazoOFF};
    const int i = RdgPreco->ItemIndex();
    // With no option selected the price is 0, for which ComputeStatement returns nothing and the
    // figures below are cleared.
    const Currency p = i >= 0 && i < 6 ? Valor(*fontes[i]) : Currency();
    const auto st = ComputeStatement(p, Valor(*EdtCusto), taxas_);
    // Takes a pointer to a member of Statement and gives that figure, or nothing when there is no
    // statement, so one line per output covers both cases.
    auto v = [&](Currency Statement::*m) { return st ? std::optional<Currency>((*st).*m) : std::nullopt; };
    Poe(*EdtCredIcms, v(&Statement::CreditoIcms));
    Poe(*EdtCredPis, v(&Statement::CreditoPis));
    Poe(*EdtCredCofins, v(&Statement::CreditoCofins));
    Poe(*EdtDebIcms, v(&Statement::DebitoIcms));
    Poe(*EdtDebPis, v(&Statement::DebitoPis));
    Poe(*EdtDebCofins, v(&Statement::DebitoCofins));
    Poe(*EdtReceita, v(&Statement::ReceitaLiquida));
    Poe(*EdtCustoLiq, v(&Statement::CustoLiquido));
    Poe(*EdtLucroBruto, v(&Statement::LucroBruto));
    Poe(*EdtDespesas, v(&Statement::DespOperacionais));
    Poe(*EdtLucroAntes, v(&Statement::LucroAntes));
    Poe(*EdtCSocial, v(&Statement::ContribSocial));
    Poe(*EdtIR, v(&Statement::ImpostoRenda));
    Poe(*EdtLucroLiq, v(&Statement::LucroLiquido));
    Poe(*EdtLucroPerc, v(&Statement::LucroLiquidoPerc));
}

void TFrmFormacaoPreco::MostraCredito() {
    // Starts from the credit in use, which for a purchase item is the computed one and not the
    // product's stored value.
    Poe(*EdtCredito, taxas_.CreditoIcms);
    PnlCredito->SetVisible(true);
    StatusBar1->SetPanelText(0, "ESC P/CANCELAR");
    EdtCredito->SetFocus();
}

void TFrmFormacaoPreco::BtnGravarClick() {
    if (!common::CamposValidos({EdtCredito})) return;
    // Answering no leaves the panel open with the typed value.
    if (ui::MessageBox(kMsgConfirmaCredito, "Atenção", ui::MB_YESNO | ui::MB_ICONQUESTION) != ui::IDYES) return;
    if (PermiteAlterar()) {
        const Currency novo = Valor(*EdtCredito);
        // The credit in memory changes only after the save worked, so the statement keeps using
        // the previous one when a message comes back.
        if (const auto msg = GravaCreditoIcms(db_, codPro_, novo)) ui::ShowMessage(*msg);
        else taxas_.CreditoIcms = novo;
    }
    PnlCredito->SetVisible(false);
    StatusBar1->SetPanelText(0, "ESC p/sair");
    EdtMargemLucro->SetFocus();
    // The credit enters the net cost, so the statement is worked out again.
    Calcula();
}

void TFrmFormacaoPreco::BtnGravaClick() {
    if (!common::CamposValidos({EdtCusto, EdtMargemLucro, EdtPrecoVenda, EdtPrecoOFF, EdtPromocao, EdtPrazo, EdtPrazoOFF}))
        return;
    if (ui::MessageBox(kMsgConfirmaProduto, "Atenção", ui::MB_YESNO | ui::MB_ICONQUESTION) != ui::IDYES) return;
    if (!PermiteAlterar()) return;
    // Follows the member order of PrecosFormacao. Valor gives back the exact figure for untouched
    // inputs: a stored margin of 33.3333 shown as 33,33 is saved as 33.3333.
    PrecosFormacao p{Valor(*EdtCusto),  Valor(*EdtMargemLucro), Valor(*EdtPrecoVenda), Valor(*EdtPrecoOFF),
                     Valor(*EdtPromocao), Valor(*EdtPrazo),      Valor(*EdtPrazoOFF)};
    if (const auto msg = GravaFormacao(db_, codPro_, p)) ui::ShowMessage(*msg);
    SetModalResult(ui::mrOk);
    Close();
}

}  // namespace backoffice::stock::prices
