/*
 * Builds and drives a modal sales search whose ticked rows become items of an invoice form that
 * the caller owns. The search fills the vector QConsVendasM, and the in-memory dataset behind the
 * grid is rebuilt from it, so row order is what ties the two together. Ticks live in the vector,
 * with the dataset holding only their display text. Generation checks the customer and the ticks
 * before it links any sale, then writes the items, the customer and the totals into the invoice
 * form. The flag vCopiaNfce turns true only on that last path, and the opening function returns it
 * once the window is closed.
 */
#include "nfeprogram/cons_vendas_cf_form.h"

#include "nfeprogram/forms.h"
#include "nfeprogram/nota_fiscal.h"
#include "nfeprogram/nota_fiscal_form.h"

#include <common/control_builder.h>
#include <common/dialog.h>
#include <common/itens_venda_form.h>
#include <common/saida_matricial_form.h>
#include <common/venda_cupom.h>

#include <platform/sys/datetime.h>
#include <platform/sys/format.h>
#include <platform/ui/messages.h>
#include <platform/util/text.h>

#include <algorithm>

namespace nfeprogram {

namespace ui = platform::ui;
namespace db = platform::db;
namespace sys = platform::sys;
using common::Cria;
using common::CriaRotulo;
using platform::util::Trim;

namespace {

// Hidden or disabled controls are skipped, so a caller may ask for focus without first checking
// the control's state. ComboConsChange therefore shows its boxes before it calls this.
void Foca(ui::Control* c) {
    if (c->CanFocus()) c->SetFocus();
}

// The same two texts are stored in SELECIONADO and given to the grid as its checked value, so they
// must change together here. Both have three characters, the declared width of that field.
const char* Marca(bool on) { return on ? "[X]" : "[ ]"; }

}  // namespace

// The form lives on this stack frame and is destroyed before the function returns, so the
// callbacks may hold dm by reference. The result is read after ShowModal comes back, when the
// form's handlers have settled the flag.
bool ImportaVendasCF(TDM& dm, TFrmNotaFiscal& nota) {
    ContextoConsVendasCF ctx;
    ctx.codEmp = dm.sessao.CodEmp;
    ctx.codUsu = dm.sessao.CodUsu;
    ctx.abreForm = [](const std::string& classe, int tag) {
        // CriaFormNFe may yield a null pointer for a class; then nothing opens and the calling
        // form simply carries on.
        if (ui::Form* f = CriaFormNFe(classe, classe, tag)) f->ShowModal();
    };
    ctx.gravaPosicao = [&dm](int i) {
        dm.GravaIni("dovuzazodav.ini", "PosicaoCombobox", "FrmConsVendas.ComboCons", std::to_string(i));
    };
    TFrmConsVendasCF f(nullptr, dm.IBDatabase(), std::move(ctx), nota);
    f.ShowModal();
    return f.vCopiaNfce;
}

// Keeps references to the database and the invoice form, so both must outlive this window. The
// controls come first, then the dataset and grid, then the two customer fields, and the event
// handlers last.
TFrmConsVendasCF::TFrmConsVendasCF(ui::Component* owner, db::Database& db, ContextoConsVendasCF ctx,
                                   TFrmNotaFiscal& nota)
    : common::TForm(owner), db_(db), ctx_(std::move(ctx)), nota_(nota) {
    SetName("FrmConsVendasCF");
    SetCaption("Consulta de Vendas");
    SetPosition(ui::Position::ScreenCenter);
    SetClientSize(980, 560);
    CriaRotulo(this, this, "Consultar por", 8, 4, 120);
    ComboCons = Cria<common::TComboBox>(this, this, "ComboCons", 8, 22, 140);
    ComboCons->SetStyle(ui::ComboStyle::DropDownList);
    for (const auto& t : TiposConsVendasCF()) ComboCons->Items().Add(t);
    GrpPeriodo = Cria<ui::GroupBox>(this, this, "GrpPeriodo", 156, 4, 270, 52);
    GrpPeriodo->SetCaption("Período");
    EdtDataIni = Cria<ui::DateTimePicker>(this, GrpPeriodo, "EdtDataIni", 8, 20, 115);
    CriaRotulo(this, GrpPeriodo, "A", 128, 24);
    EdtDataFin = Cria<ui::DateTimePicker>(this, GrpPeriodo, "EdtDataFin", 146, 20, 115);
    GB3 = Cria<ui::GroupBox>(this, this, "GB3", 434, 4, 340, 52);
    EdtCodigo = Cria<common::TEdit>(this, GB3, "EdtCodigo", 8, 20, 120);
    common::SoDigitos(*EdtCodigo);
    EdtCodCli = Cria<common::TEdit>(this, GB3, "EdtCodCli", 8, 20, 70);
    BtnConsCli = Cria<ui::Button>(this, GB3, "BtnConsCli", 80, 20, 26, 22);
    BtnConsCli->SetCaption("...");
    EdtNomeCli = Cria<common::TEdit>(this, GB3, "EdtNomeCli", 110, 20, 222);
    EdtNomeCli->SetReadOnly(true);
    CheckEmp = Cria<ui::CheckBox>(this, this, "CheckEmp", 782, 10, 150);
    CheckEmp->SetCaption("Todas as Empresas");
    BtnOK = Cria<ui::Button>(this, this, "BtnOK", 782, 30, 90, 26);
    BtnOK->SetCaption("Filtrar");

    // All the fields are defined before CreateDataSet, and Preenche looks them up by these names.
    // The NFC-e and invoice numbers are strings so that a sale without one shows a blank cell
    // rather than 0.
    mem_.AddFieldDef("SELECIONADO", db::DataType::String, 3);
    mem_.AddFieldDef("COD_VEN", db::DataType::Integer);
    mem_.AddFieldDef("TIPO_VENDA", db::DataType::String, 40);
    mem_.AddFieldDef("NFCE_SERIE", db::DataType::String, 10);
    mem_.AddFieldDef("NFCE_NUM", db::DataType::String, 10);
    mem_.AddFieldDef("DATA_VEN", db::DataType::Date);
    mem_.AddFieldDef("NOME_CLI", db::DataType::String, 80);
    mem_.AddFieldDef("TOTAL_VEN", db::DataType::Currency);
    mem_.AddFieldDef("CUPOM_FISCAL_VEN", db::DataType::Integer);
    mem_.AddFieldDef("R04_CCF", db::DataType::Integer);
    mem_.AddFieldDef("NOME_TPV", db::DataType::String, 40);
    mem_.AddFieldDef("NUMERO_NOTA_FISCAL", db::DataType::String, 10);
    mem_.AddFieldDef("COD_CAI", db::DataType::Integer);
    mem_.AddFieldDef("HORA", db::DataType::Time);
    mem_.AddFieldDef("COD_EMP", db::DataType::Integer);
    mem_.AddFieldDef("NOME_VEND", db::DataType::String, 60);
    mem_.AddFieldDef("NOME_USU", db::DataType::String, 60);
    mem_.AddFieldDef("CANCELADA_VEN", db::DataType::Integer);
    mem_.AddFieldDef("CONSIGNADA", db::DataType::String, 1);
    mem_.AddFieldDef("IMPORTADO_NFE", db::DataType::String, 1);
    mem_.CreateDataSet();
    ds_ = new ui::DataSource(this);
    ds_->SetDataSet(&mem_);
    DBGrid1 = Cria<ui::DBGrid>(this, this, "DBGrid1", 8, 64, 964, 360);
    DBGrid1->SetDataSource(ds_);
    // The checked text must equal what Preenche and DBGrid1CellClick write into SELECIONADO, hence
    // the call to Marca instead of a literal.
    DBGrid1->AddColumn("SELECIONADO", " ", 30).checkBoxOn = Marca(true);  // the tick drawn as a check box
    DBGrid1->AddColumn("COD_VEN", "CÓD.", 60);
    DBGrid1->AddColumn("TIPO_VENDA", "TIPO. VEN", 78);
    DBGrid1->AddColumn("NFCE_SERIE", "SÉRIE", 45);
    DBGrid1->AddColumn("NFCE_NUM", "NÚMERO", 64);
    DBGrid1->AddColumn("DATA_VEN", "DATA", 80).displayFormat = "dd/mm/yyyy";
    DBGrid1->AddColumn("NOME_CLI", "CLIENTE", 170);
    DBGrid1->AddColumn("TOTAL_VEN", "TOTAL", 80).displayFormat = ",#0.00";
    DBGrid1->AddColumn("CUPOM_FISCAL_VEN", "COO", 60).visible = false;
    DBGrid1->AddColumn("R04_CCF", "CCF", 60).visible = false;
    DBGrid1->AddColumn("NOME_TPV", "TIPO VENDA", 90);
    DBGrid1->AddColumn("NUMERO_NOTA_FISCAL", "NOTA FISCAL", 92);
    DBGrid1->AddColumn("COD_CAI", "CAIXA", 50);
    DBGrid1->AddColumn("HORA", "HORA", 65).displayFormat = "hh:nn:ss";
    DBGrid1->AddColumn("COD_EMP", "EMP", 40);
    DBGrid1->AddColumn("NOME_VEND", "VENDEDOR", 100);
    DBGrid1->AddColumn("NOME_USU", "USUÁRIO", 100);
    DBGrid1->ApplyColumns();
    // Cancelled in red; consigned on light red in white; imported on light blue in black (the last rule wins).
    DBGrid1->OnRowColor = [](db::DataSet& q) -> std::optional<ui::TColor> {
        // The first match returns, so the order of the tests sets the precedence. A sale both
        // cancelled and consigned is drawn in white, and one both cancelled and imported in black.
        if (Trim(q.FieldByName("IMPORTADO_NFE").AsString()) == "S") return ui::clBlack;
        if (Trim(q.FieldByName("CONSIGNADA").AsString()) == "S") return ui::clWhite;
        if (q.FieldByName("CANCELADA_VEN").AsInteger() == 1) return ui::clRed;
        return std::nullopt;
    };
    DBGrid1->OnRowBackground = [](db::DataSet& q) -> std::optional<ui::TColor> {
        // This order must match the text colour rule above, or a row could pair the text of one
        // state with the background of another. A row that is only cancelled gets no background of
        // its own.
        if (Trim(q.FieldByName("IMPORTADO_NFE").AsString()) == "S") return ui::RGB(164, 164, 255);
        if (Trim(q.FieldByName("CONSIGNADA").AsString()) == "S") return ui::RGB(255, 94, 94);
        return std::nullopt;
    };
    LblConsignadas = CriaRotulo(this, this, "Vendas Consignadas", 8, 430, 140);
    LblConsignadas->SetName("LblConsignadas");
    // The label colours repeat the row backgrounds and so act as the grid's legend; change the RGB
    // values in both places.
    LblConsignadas->SetColor(ui::RGB(255, 94, 94));
    LblImportadas = CriaRotulo(this, this, "Vendas Importadas", 156, 430, 140);
    LblImportadas->SetName("LblImportadas");
    LblImportadas->SetColor(ui::RGB(164, 164, 255));

    GrpCliente = Cria<ui::GroupBox>(this, this, "GrpCliente", 8, 452, 630, 56);
    GrpCliente->SetCaption("Cliente para o lançamento");
    EdtCliFor = Cria<common::TEdit>(this, GrpCliente, "EdtCliFor", 8, 22, 70);
    EdtCliFor->SetHint("Pressione F2 para Consultar ou F3 para cadastrar Cliente");
    EdtCliFor->SetShowHint(true);
    EdtNomeCliFor = Cria<common::TEdit>(this, GrpCliente, "EdtNomeCliFor", 82, 22, 270);
    EdtNomeCliFor->SetReadOnly(true);
    BtnConsCliFor = Cria<ui::Button>(this, GrpCliente, "BtnConsCliFor", 358, 20, 130, 26);
    BtnConsCliFor->SetCaption("Consultar Cliente");
    BtnAddCliFor = Cria<ui::Button>(this, GrpCliente, "BtnAddCliFor", 492, 20, 130, 26);
    BtnAddCliFor->SetCaption("Cadastrar Cliente");

    int x = 380;
    // Lays the buttons out from left to right, with x moving by each width plus a gap of 6.
    // Starting at 380, the 110 wide first button puts the second at 380 + 110 + 6 = 496, and the
    // last one starts at 748.
    auto botao = [this, &x](const char* nome, const char* texto, int w) {
        auto* b = Cria<ui::Button>(this, this, nome, x, 518, w, 32);
        b->SetCaption(texto);
        x += w + 6;
        return b;
    };
    BtnLocalizar = botao("BtnLocalizar", "Gerar NF-e", 110);
    BtnItens = botao("BtnItens", "&Itens da venda", 120);
    BtnSegundaVia = botao("BtnSegundaVia", "2ª &Via Cupom", 120);
    BtnSair = botao("BtnSair", "Cancelar", 100);

    // The search's customer: "Cliente não Cadastrado" and the focus back.
    common::DefinicaoCampoCodigo busca;
    busca.busca = common::BuscaNaTabela(db_, "CLIENTE", "COD_CLI", "NOME_CLI");
    busca.mensagem = "Cliente não Cadastrado";
    busca.consulta = "FrmConsCli";
    busca.tag = 52;
    busca.abreConsulta = [this] {
        if (ctx_.abreForm) ctx_.abreForm("TFrmConsCli", 52);
    };
    busca.semVerificar = [this] {
        // A click on "..." opens the consult over the code; Tab onto it leaves the code, checked.
        return ComboCons->Focused() || BtnSair->Focused() || (BtnConsCli->Focused() && !ui::Control::LeavingByKeyboard());
    };
    busca.focoAposConsulta = EdtDataIni;
    busca.mostra = [](const std::string& m) { common::MensagemDialogo(m); };
    clienteBusca_ = std::make_unique<common::CampoCodigo>(*EdtCodCli, *EdtNomeCli, std::move(busca), BtnConsCli);
    // The invoice's customer: its name, no message when none (F2 consult, F3 register).
    common::DefinicaoCampoCodigo doCliente;
    doCliente.busca = common::BuscaNaTabela(db_, "CLIENTE", "COD_CLI", "NOME_CLI");
    // An unknown code here doesn't pull the focus back, so the field may be left holding one. That
    // is why BtnLocalizarClick looks the customer up again.
    doCliente.voltaFoco = false;
    doCliente.consulta = "FrmConsCli";
    doCliente.tag = 51;
    doCliente.abreConsulta = [this] {
        if (ctx_.abreForm) ctx_.abreForm("TFrmConsCli", 51);
    };
    doCliente.abreCadastro = [this] {
        if (ctx_.abreForm) ctx_.abreForm("TFrmCadCli", 0);
    };
    doCliente.semVerificar = [this] { return BtnSair->Focused(); };
    clienteNota_ = std::make_unique<common::CampoCodigo>(*EdtCliFor, *EdtNomeCliFor, std::move(doCliente), BtnConsCliFor);
    BtnAddCliFor->OnClick = [this](ui::Component&) {
        if (ctx_.abreForm) ctx_.abreForm("TFrmCadCli", 0);
    };

    // Attached after both customer fields exist, because ComboConsChange uses clienteBusca_ and
    // BtnLocalizarClick uses clienteNota_.
    ComboCons->OnChange = [this](ui::Component&) { ComboConsChange(); };
    BtnOK->OnClick = [this](ui::Component&) { BtnOKClick(); };
    DBGrid1->OnClick = [this](ui::Component&) { DBGrid1CellClick(); };
    DBGrid1->OnDblClick = [this](ui::Component&) { DBGrid1CellClick(); };
    BtnLocalizar->OnClick = [this](ui::Component&) { BtnLocalizarClick(); };
    BtnItens->OnClick = [this](ui::Component&) { BtnItensClick(); };
    BtnSegundaVia->OnClick = [this](ui::Component&) { BtnSegundaViaClick(); };
    BtnSair->OnClick = [this](ui::Component&) { BtnSairClick(); };
    // Enter to the next control (a focused button it presses); Esc leaves as "Cancelar" does.
    TeclasDeNavegacao(true, true, true);
    OnShow = [this](ui::Component&) { FormShow(); };
    // Runs on closing whether the window ends by generating or by Cancelar, so the index is stored
    // in both cases.
    OnClose = [this](ui::Component&, ui::CloseAction&) {
        if (ctx_.gravaPosicao) ctx_.gravaPosicao(ComboCons->ItemIndex());
    };
    Criado();
}

// The customer fields work on edits that belong to the form, so they go first. mem_ is a member
// and dies before the base class part, so the grid and the data source are detached from it while
// all of them still exist.
TFrmConsVendasCF::~TFrmConsVendasCF() {
    clienteBusca_.reset();
    clienteNota_.reset();
    DBGrid1->SetDataSource(nullptr);
    ds_->SetDataSet(nullptr);
    mem_.Close();
}

void TFrmConsVendasCF::Aviso(const std::string& texto) { common::MensagemDialogo(texto); }

// Every showing starts afresh: today's date at both ends, the date search and an empty list.
// ComboConsChange is called directly, so the boxes fit the chosen kind without relying on the
// combo to raise its own event.
void TFrmConsVendasCF::FormShow() {
    EdtDataIni->SetDate(sys::Date());
    EdtDataFin->SetDate(sys::Date());
    CheckEmp->SetChecked(false);
    ComboCons->SetItemIndex(static_cast<int>(ModoConsVendasCF::Data));
    ComboConsChange();
    QConsVendasM.clear();
    Preenche();
}

void TFrmConsVendasCF::ComboConsChange() {
    // With nothing selected the index is -1 and becomes 0, which is the search by code. The cast
    // relies on the combo items standing in the order of the enum.
    const auto modo = static_cast<ModoConsVendasCF>(std::max(0, ComboCons->ItemIndex()));
    const bool cliente = modo == ModoConsVendasCF::Cliente;
    // Five kinds share the single EdtCodigo box: code, COO, CCF, invoice and NFC-e number. Index
    // 3, for example, is Coo, so the number box shows, the customer controls hide and the period
    // is disabled.
    const bool numero = modo != ModoConsVendasCF::Data && !cliente;
    EdtCodigo->SetVisible(numero);
    for (ui::Control* c : {static_cast<ui::Control*>(EdtCodCli), static_cast<ui::Control*>(BtnConsCli),
                           static_cast<ui::Control*>(EdtNomeCli)})
        c->SetVisible(cliente);
    GB3->SetVisible(modo != ModoConsVendasCF::Data);
    GrpPeriodo->SetEnabled(modo == ModoConsVendasCF::Data || cliente);
    switch (modo) {
        case ModoConsVendasCF::Codigo: GB3->SetCaption("Código"); break;
        case ModoConsVendasCF::Cliente: GB3->SetCaption("Cliente"); break;
        case ModoConsVendasCF::Coo: GB3->SetCaption("Cupom Fiscal"); break;
        case ModoConsVendasCF::Ccf: GB3->SetCaption("CCF"); break;
        case ModoConsVendasCF::NotaFiscal: GB3->SetCaption("Nota Fiscal"); break;
        case ModoConsVendasCF::Nfce: GB3->SetCaption("Número da NFCe"); break;
        case ModoConsVendasCF::Data: break;
    }
    if (numero) {
        // The shared box is emptied on a change of kind, so that a number typed as a COO isn't
        // then searched as an invoice number.
        EdtCodigo->SetText("");
        Foca(EdtCodigo);
    } else if (cliente) {
        clienteBusca_->Limpa();
        Foca(EdtCodCli);
    } else {
        Foca(EdtDataIni);
    }
}

// Copies every box into the filter, even those hidden for the current kind; the kind alone tells
// the search which of them count. An empty key ends here with its message and leaves the previous
// list on screen.
void TFrmConsVendasCF::BtnOKClick() {
    FiltroConsVendasCF f;
    f.modo = static_cast<ModoConsVendasCF>(std::max(0, ComboCons->ItemIndex()));
    f.numero = EdtCodigo->Text();
    f.codCli = EdtCodCli->Text();
    f.inicio = EdtDataIni->Date();
    f.fim = EdtDataFin->Date();
    f.todasEmpresas = CheckEmp->Checked();
    f.codEmp = ctx_.codEmp;
    f.codUsu = ctx_.codUsu;
    if (const auto m = ConsVendasCFSemChave(f); !m.empty()) {
        Aviso(m);
        return;
    }
    try {
        QConsVendasM = BuscaVendasCF(db_, f);
    } catch (const std::exception& e) {
        // A failed search empties the list and the grid before the message, so rows from the
        // earlier search can't be ticked as if they answered this one.
        QConsVendasM.clear();
        Preenche();
        Aviso(e.what());
        return;
    }
    Preenche();
    if (!QConsVendasM.empty()) Foca(EdtCliFor);
}

// Rebuilds the dataset from QConsVendasM, one record per sale in the same order. Atual depends on
// that match, so nothing may sort or filter only one of the two.
void TFrmConsVendasCF::Preenche() {
    mem_.EmptyDataSet();
    for (const auto& v : QConsVendasM) {
        mem_.Append();
        auto poe = [this](const char* c, const std::string& t) { mem_.FieldByName(c).SetAsString(t); };
        poe("SELECIONADO", Marca(v.selecionado));
        mem_.FieldByName("COD_VEN").SetAsInteger(v.codVen);
        poe("TIPO_VENDA", v.TipoVenda());
        if (v.temNfce) {
            poe("NFCE_SERIE", std::to_string(v.nfceSerie));
            poe("NFCE_NUM", std::to_string(v.nfceNum));
        }
        // A zero date is not written, which leaves the field null and the cell blank. The time and
        // the invoice number are treated the same way.
        if (v.data) mem_.FieldByName("DATA_VEN").SetAsDateTime(v.data);
        poe("NOME_CLI", v.nomeCli);
        mem_.FieldByName("TOTAL_VEN").SetAsCurrency(v.total);
        mem_.FieldByName("CUPOM_FISCAL_VEN").SetAsInteger(v.coo);
        mem_.FieldByName("R04_CCF").SetAsInteger(v.ccf);
        poe("NOME_TPV", v.nomeTpv);
        if (v.numeroNotaFiscal) poe("NUMERO_NOTA_FISCAL", std::to_string(v.numeroNotaFiscal));
        mem_.FieldByName("COD_CAI").SetAsInteger(v.codCai);
        if (v.hora) mem_.FieldByName("HORA").SetAsDateTime(v.hora);
        mem_.FieldByName("COD_EMP").SetAsInteger(v.codEmp);
        poe("NOME_VEND", v.nomeVend);
        poe("NOME_USU", v.nomeUsu);
        mem_.FieldByName("CANCELADA_VEN").SetAsInteger(v.cancelada ? 1 : 0);
        poe("CONSIGNADA", v.consignada ? "S" : "");
        poe("IMPORTADO_NFE", v.importada ? "S" : "");
        mem_.Post();
    }
    // Appending leaves the cursor on the last record, so it is moved back to the top of the list.
    mem_.First();
}

// RecNo counts from 1 and the vector from 0, so record 3 gives index 2. An empty grid or a
// position outside the vector gives -1, which each caller must test before indexing.
int TFrmConsVendasCF::Atual() const {
    if (mem_.IsEmpty()) return -1;
    const int r = static_cast<int>(mem_.RecNo()) - 1;
    return r >= 0 && r < static_cast<int>(QConsVendasM.size()) ? r : -1;
}

void TFrmConsVendasCF::DBGrid1CellClick() {
    const int r = Atual();
    if (r < 0) return;
    auto& v = QConsVendasM[static_cast<std::size_t>(r)];
    // The vector is changed first because generation reads the ticks from there; the dataset edit
    // only keeps the picture in step, without a full refill that would move the cursor.
    v.selecionado = !v.selecionado;
    mem_.Edit();
    mem_.FieldByName("SELECIONADO").SetAsString(Marca(v.selecionado));
    mem_.Post();
}

// All refusals come before GeraItensVendasCF, which is the step that writes to the database. The
// result flag is cleared at the start, so any early return leaves the form reporting that nothing
// was imported.
void TFrmConsVendasCF::BtnLocalizarClick() {
    vCopiaNfce = false;
    nota_.vCopiaNfce = true;
    nota_.ComboTipo->SetItemIndex(kTipoVendasCupom);
    const std::string codigo = Trim(EdtCliFor->Text());
    if (codigo.empty()) {
        Aviso("Não foi informado um cliente para a NF-e");
        Foca(EdtCliFor);
        return;
    }
    // A customer no one registered (its field left silent, as its exit is) is refused
    // before any sale is linked to the invoice.
    bool cadastrado = false;
    // A lookup that raises counts as not found, so the import stops with the same message as for
    // an unknown code.
    try {
        cadastrado = common::BuscaNaTabela(db_, "CLIENTE", "COD_CLI", "NOME_CLI")(codigo).has_value();
    } catch (const std::exception&) {
    }
    if (!cadastrado) {
        Aviso("Cliente não Cadastrado");
        Foca(EdtCliFor);
        return;
    }
    // The texts are set after ComboCliForChange so that the handler can't overwrite them. The
    // whole step runs again after the generation, so the invoice form ends up with this customer.
    auto poeCliente = [&] {
        nota_.ComboCliFor->SetItemIndex(0);
        nota_.ComboCliForChange();
        nota_.EdtCliFor->SetText(codigo);
        nota_.EdtNomeCliFor->SetText(EdtNomeCliFor->Text());
    };
    poeCliente();
    if (std::none_of(QConsVendasM.begin(), QConsVendasM.end(), [](const VendaConsCF& v) { return v.selecionado; })) {
        Aviso("Nenhuma venda foi selecionada!");
        return;
    }
    const int codCli = clienteNota_->Inteiro();
    // A token already in the invoice form is kept, so sales added in a later round join the same
    // group; a new one is made only for the first.
    if (nota_.tokenVendas.empty()) nota_.tokenVendas = NovoTokenVendas();
    ResultadoVendasCF r;
    try {
        // The full list is passed, ticked or not, and the NFC-e keys go straight into the invoice
        // form's own list. If the call raises, no items are appended and the window stays open.
        r = GeraItensVendasCF(db_, ctx_.codEmp, codCli, nota_.tokenVendas, QConsVendasM, nota_.nfce);
    } catch (const std::exception& e) {
        Aviso(e.what());
        return;
    }
    // Errors of single sales are shown one by one, and the items of the sales that worked are
    // still added after those already in the invoice.
    for (const auto& erro : r.erros) Aviso(erro);
    nota_.itens2.insert(nota_.itens2.end(), r.itens.begin(), r.itens.end());
    poeCliente();
    nota_.vCodCliente = codCli;
    // The copies carry the final consumer's profile: the header says so too.
    nota_.ComboTipoCliente->SetItemIndex(1);
    vCopiaNfce = true;
    // Totals are worked out only after the new items are in itens2, since they have to include
    // them.
    nota_.TotalizaNota();
    nota_.ComboTipo->SetItemIndex(kTipoVendasCupom);
    Close();
}

// Works on the row under the cursor, whatever is ticked. The sale code is handed over before
// ShowModal, so the window knows its sale when it appears.
void TFrmConsVendasCF::BtnItensClick() {
    const int r = Atual();
    if (r < 0) return;
    common::TFrmItensVenda f(this, db_);
    f.SetTag(5);
    f.DefineVenda(QConsVendasM[static_cast<std::size_t>(r)].codVen);
    f.ShowModal();
}

// Also uses the row under the cursor, and asks first because the answer leads to printing. Reading
// the sale and sending it to the output share one try, so a failure in either ends as a message
// with the form still open.
void TFrmConsVendasCF::BtnSegundaViaClick() {
    const int r = Atual();
    if (r < 0) return;
    if (ui::MessageBox("Confirma a Impressão da Segunda Via?", "Impressão de Comprovante de Venda",
                       ui::MB_YESNO | ui::MB_ICONQUESTION) != ui::IDYES)
        return;
    try {
        const auto copia = common::LeSegundaVia(db_, ctx_.codEmp, QConsVendasM[static_cast<std::size_t>(r)].codVen);
        common::SaidaMatriz(this, "Comprovante", common::MatrizSegundaVia(copia));
    } catch (const std::exception& e) {
        Aviso(e.what());
    }
}

void TFrmConsVendasCF::BtnSairClick() {
    vCopiaNfce = false;
    Close();
}

}  // namespace nfeprogram
