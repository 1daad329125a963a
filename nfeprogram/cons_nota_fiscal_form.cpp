/*
 * Runs the invoice search window: the combo picks the search mode, OK fills the grid and the
 * total, and a second grid laid over the first shows the items of the current invoice. The list
 * and the items each have their own query and transaction, so opening or closing the items does
 * not end the transaction behind the list. The chosen invoice leaves through callbacks in the
 * context, selected by the form's Tag. The combo position is written to the ini file on closing
 * and read back on the next showing.
 */
#include "nfeprogram/cons_nota_fiscal_form.h"

#include "nfeprogram/forms.h"
#include "nfeprogram/nota_fiscal_form.h"

#include <common/control_builder.h>
#include <common/dialog.h>

#include <platform/sys/format.h>
#include <platform/sys/ini.h>
#include <platform/sys/paths.h>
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

constexpr const char* kSecaoPosicao = "PosicaoCombobox";
constexpr const char* kChavePosicao = "FrmConsNotaFiscal.ComboCons";

// Focus is asked for only when the control can take it, since the mode changes hide and disable
// boxes.
void Foca(ui::Control* c) {
    if (c->CanFocus()) c->SetFocus();
}

}  // namespace

// The queries are built on the transactions, so IBTRNF and aux_ must stay declared before QConsNF
// and QItens in the class: members are initialised in declaration order, whatever the order
// written here.
TFrmConsNotaFiscal::TFrmConsNotaFiscal(ui::Component* owner, db::Database& db, ContextoConsNotaFiscal ctx)
    : common::TForm(owner), db_(db), ctx_(std::move(ctx)), IBTRNF(db), aux_(db), QConsNF(db, IBTRNF),
      QItens(db, aux_) {
    SetName("FrmConsNotaFiscal");
    SetCaption("Consulta de Nota Fiscal");
    SetPosition(ui::Position::ScreenCenter);
    SetBorderStyle(ui::BorderStyle::Single);
    SetClientSize(900, 520);
    SetKeyPreview(true);

    CriaRotulo(this, this, "Consultar por", 8, 4, 120);
    ComboCons = Cria<common::TComboBox>(this, this, "ComboCons", 8, 24, 160);
    ComboCons->SetStyle(ui::ComboStyle::DropDownList);
    // The order must follow ModoConsNotaFiscal, because Modo casts the item index straight to that
    // enum. The same index is what the ini file keeps.
    for (const char* i : {"CÓDIGO", "DATA EMISSÃO", "CLIENTE", "NUMERO DA NF", "CANCELADA"}) ComboCons->Items().Add(i);
    GB2 = Cria<ui::GroupBox>(this, this, "GB2", 176, 4, 272, 52);
    GB2->SetCaption("Emissão");
    EdtDataIni = Cria<ui::DateTimePicker>(this, GB2, "EdtDataIni", 8, 20, 116);
    CriaRotulo(this, GB2, "A", 130, 24, 12);
    EdtDataFin = Cria<ui::DateTimePicker>(this, GB2, "EdtDataFin", 148, 20, 116);
    GB3 = Cria<ui::GroupBox>(this, this, "GB3", 456, 4, 436, 52);
    EdtNum = Cria<common::TEdit>(this, GB3, "EdtNum", 8, 20, 120);
    EdtCodCli = Cria<common::TEdit>(this, GB3, "EdtCodCli", 8, 20, 70);
    EdtCodCli->SetHint("Pressione F2 para Consultar Cliente");
    EdtCodCli->SetShowHint(true);
    BtnConsCli = Cria<ui::Button>(this, GB3, "BtnConsCli", 80, 19, 26, 24);
    BtnConsCli->SetCaption("...");
    BtnConsCli->SetHint("Consultar Cliente");
    BtnConsCli->SetShowHint(true);
    EdtNomeCli = Cria<common::TEdit>(this, GB3, "EdtNomeCli", 110, 20, 318);
    EdtNomeCli->SetReadOnly(true);
    // Code and customer code take digits, Backspace and Enter only.
    common::SoDigitos(*EdtNum);

    dsNotas_ = new ui::DataSource(this);
    dsNotas_->SetDataSet(&QConsNF);
    DBGrid1 = Cria<ui::DBGrid>(this, this, "DBGrid1", 8, 64, 884, 370);
    DBGrid1->SetDataSource(dsNotas_);
    DBGrid1->AddColumn("COD_NF", "COD", 50);
    DBGrid1->AddColumn("NOTA_IMPRESSA", "IMP", 34);
    DBGrid1->AddColumn("CALC_TIPO", "TIPO NOTA", 110);
    DBGrid1->AddColumn("DATA_EMISSAO_NF", "EMISSÃO", 84).displayFormat = "dd/mm/yyyy";
    DBGrid1->AddColumn("DATA_SAIDA_NF", "SAÍDA", 84).displayFormat = "dd/mm/yyyy";
    DBGrid1->AddColumn("NUMERO_NOTA_NF", "NUM.", 60);
    DBGrid1->AddColumn("VALOR_TOTAL_NF", "VALOR", 80).displayFormat = ",#0.00";
    DBGrid1->AddColumn("NOME_CLI", "CLIENTE", 150);
    DBGrid1->AddColumn("RAZAO_FOR", "FORNECEDOR", 150);
    DBGrid1->AddColumn("COD_CFO", "CFOP", 44);
    DBGrid1->AddColumn("COD_CFO_2", "CFOP", 44);
    DBGrid1->AddColumn("NOME_TRA", "TRANSPORTADORA", 140);
    DBGrid1->ApplyColumns();
    // Uses the same test as TotalConsNotaFiscal, so the red rows are those left out of the total.
    // An empty result leaves the grid's own colour.
    DBGrid1->OnRowColor = [](db::DataSet& q) -> std::optional<ui::TColor> {
        if (NotaConsCancelada(q)) return ui::clRed;
        return std::nullopt;
    };
    dsItens_ = new ui::DataSource(this);
    dsItens_->SetDataSet(&QItens);
    // Lies over the invoice grid and stays hidden until BtnItensClick has opened the items.
    DBGridItens = Cria<ui::DBGrid>(this, this, "DBGridItens", 60, 120, 780, 260);
    DBGridItens->SetDataSource(dsItens_);
    DBGridItens->AddColumn("ORDEM", "ORD.", 44);
    DBGridItens->AddColumn("COD_PRO", "COD.PRO", 70);
    DBGridItens->AddColumn("NOME_PRO", "DESCRIÇÃO", 330);
    DBGridItens->AddColumn("QUANT", "QUANT.", 80).displayFormat = ",#0.000";
    DBGridItens->AddColumn("UNIT", "VALOR", 90).displayFormat = ",#0.00";
    DBGridItens->AddColumn("UNIDADE", "UND.", 50);
    DBGridItens->ApplyColumns();
    DBGridItens->SetVisible(false);

    ShapeCancelada = Cria<ui::Panel>(this, this, "ShapeCancelada", 8, 444, 16, 16);
    ShapeCancelada->SetColor(ui::clRed);
    LblCancelada = CriaRotulo(this, this, "Nota Fiscal Cancelada", 30, 444, 160);
    LblCancelada->SetName("LblCancelada");
    CriaRotulo(this, this, "Total >>>", 640, 444, 70);
    EdtTotal = Cria<common::TCurrencyEdit>(this, this, "EdtTotal", 712, 440, 180);
    EdtTotal->SetReadOnly(true);
    // The helper advances x by 106 for each button of width 100, which puts the four at 470, 576,
    // 682 and 788; the last ends at 888 within the 900 wide form.
    int x = 470;
    auto botao = [this, &x](const char* nome, const char* texto) {
        auto* b = Cria<ui::Button>(this, this, nome, x, 478, 100, 32);
        b->SetCaption(texto);
        x += 106;
        return b;
    };
    BtnOk = botao("BtnOk", "&OK");
    BtnLocalizar = botao("BtnLocalizar", "&Localizar");
    BtnItens = botao("BtnItens", "&Itens");
    BtnSair = botao("BtnSair", "&Sair");

    // Ties the customer code box to its name box: the lookup goes to CLIENTE, and messages and the
    // consult window go through this form. The consult is opened through ctx_.abreForm, and
    // without that callback the request does nothing.
    common::DefinicaoCampoCodigo d;
    d.busca = common::BuscaNaTabela(db_, "CLIENTE", "COD_CLI", "NOME_CLI");
    d.mensagem = "Cliente não Cadastrado";
    d.mostra = [this](const std::string& m) { Aviso(m); };
    d.consulta = "FrmConsCli";
    d.tag = 19;
    d.abreConsulta = [this] {
        if (ctx_.abreForm) ctx_.abreForm("TFrmConsCli", 19);
    };
    // Tells when the code box may be left without the check, so that a half-typed code does not
    // stop the user from changing the search mode or leaving the form.
    d.semVerificar = [this] {
        // A click on "..." opens the consult over the code; Tab onto it leaves the code, checked.
        return ComboCons->Focused() || BtnSair->Focused() || (BtnConsCli->Focused() && !ui::Control::LeavingByKeyboard());
    };
    cliente_ = std::make_unique<common::CampoCodigo>(*EdtCodCli, *EdtNomeCli, std::move(d), BtnConsCli);

    ComboCons->OnChange = [this](ui::Component&) { ComboConsChange(); };
    BtnOk->OnClick = [this](ui::Component&) { BtnOkClick(); };
    BtnLocalizar->OnClick = [this](ui::Component&) { BtnLocalizarClick(); };
    DBGrid1->OnDblClick = [this](ui::Component&) { BtnLocalizarClick(); };
    BtnItens->OnClick = [this](ui::Component&) { BtnItensClick(); };
    BtnSair->OnClick = [this](ui::Component&) { Close(); };
    // Esc closes one layer at a time: the items grid if it is showing, otherwise the form. The key
    // is zeroed so that it is not handled again.
    OnKeyDown = [this](ui::Component&, ui::Word& key, ui::ShiftState) {
        if (key != ui::VK_ESCAPE) return;
        key = 0;
        if (DBGridItens->Visible()) FechaItens();
        else Close();
    };
    // Enter moves on; on a focused button it presses it.
    OnKeyPress = [this](ui::Component&, char32_t& key) {
        // A focused button keeps its Enter, otherwise the key would move the focus on and never
        // press it.
        if (key != 13 || dynamic_cast<ui::Button*>(ActiveControl())) return;
        key = 0;
        SelectNext(ActiveControl());
    };
    OnShow = [this](ui::Component&) { FormShow(); };
    // The handler already installed is kept and called after FormClose, so it still decides the
    // close action. Assigning OnClose without this copy would drop it.
    auto fecha = OnClose;
    OnClose = [this, fecha](ui::Component& c, ui::CloseAction& a) {
        FormClose();
        if (fecha) fecha(c, a);
    };
    Criado();
}

// The order undoes the links from the outside in: first the helper that holds references to the
// edit boxes, then the grids from their sources, the sources from the queries, and last the
// queries. The queries are members and are destroyed before the base class, so a source still
// pointing at one could reach a dead object.
TFrmConsNotaFiscal::~TFrmConsNotaFiscal() {
    cliente_.reset();
    DBGrid1->SetDataSource(nullptr);
    DBGridItens->SetDataSource(nullptr);
    dsNotas_->SetDataSet(nullptr);
    dsItens_->SetDataSet(nullptr);
    QConsNF.Close();
    QItens.Close();
}

void TFrmConsNotaFiscal::Aviso(const std::string& texto) { common::MensagemDialogo(texto); }

// With nothing selected the index is -1, which the clamp turns into 0, the search by code. The
// upper bound 4 is the last mode and has to grow with the enum.
ModoConsNotaFiscal TFrmConsNotaFiscal::Modo() const {
    return static_cast<ModoConsNotaFiscal>(std::clamp(ComboCons->ItemIndex(), 0, 4));
}

// Prepares each showing afresh, then calls ComboConsChange itself so that the boxes match the
// restored mode.
void TFrmConsNotaFiscal::FormShow() {
    EdtTotal->SetText("");
    DBGridItens->SetVisible(false);
    const std::string salvo =
        sys::TIniFile(sys::FindFileNoCase(ctx_.pastaIni, "dovuzazodav.ini")).ReadString(kSecaoPosicao, kChavePosicao);
    // A missing or non-numeric entry becomes 0.
    const int indice = sys::StrToIntDef(Trim(salvo), 0);
    // An index outside the list, such as 7 with five entries, also falls back to the first mode.
    ComboCons->SetItemIndex(indice >= 0 && indice < ComboCons->Items().Count() ? indice : 0);
    EdtDataIni->SetDate(sys::Date());
    EdtDataFin->SetDate(sys::Date());
    ComboConsChange();
}

// Shows the boxes the chosen mode needs and moves the focus to the first one to fill. The number
// box and the three customer controls share the same place in GB3, so one set is hidden whenever
// the other is visible.
void TFrmConsNotaFiscal::ComboConsChange() {
    const auto modo = Modo();
    const bool cliente = modo == ModoConsNotaFiscal::Cliente;
    GB2->SetEnabled(modo != ModoConsNotaFiscal::Codigo && modo != ModoConsNotaFiscal::Numero);
    GB3->SetEnabled(modo != ModoConsNotaFiscal::DataEmissao);
    EdtNum->SetVisible(!cliente);
    for (ui::Control* c : {static_cast<ui::Control*>(EdtCodCli), static_cast<ui::Control*>(BtnConsCli),
                           static_cast<ui::Control*>(EdtNomeCli)})
        c->SetVisible(cliente);
    switch (modo) {
        case ModoConsNotaFiscal::Codigo: GB3->SetCaption("Código"); break;
        case ModoConsNotaFiscal::Cliente: GB3->SetCaption("Cliente"); break;
        case ModoConsNotaFiscal::Numero: GB3->SetCaption("Número da Nota Fiscal"); break;
        case ModoConsNotaFiscal::Cancelada: GB3->SetCaption("CFOP"); break;
        case ModoConsNotaFiscal::DataEmissao: break;
    }
    // Only choosing the issue date mode sets the period back to today. The customer and cancelled
    // modes keep the dates already in the pickers.
    if (modo == ModoConsNotaFiscal::DataEmissao) {
        EdtDataIni->SetDate(sys::Date());
        EdtDataFin->SetDate(sys::Date());
        Foca(EdtDataIni);
    } else if (cliente) {
        cliente_->Limpa();
        Foca(EdtCodCli);
    } else {
        Foca(EdtNum);
    }
}

// Collects every box whatever the mode; AbreConsNotaFiscal uses just those the mode needs. A
// missing key stops the search before the current list is touched, so the previous result stays on
// screen.
void TFrmConsNotaFiscal::BtnOkClick() {
    FiltroConsNotaFiscal f;
    f.modo = Modo();
    f.numero = EdtNum->Text();
    f.codCli = EdtCodCli->Text();
    f.inicio = EdtDataIni->Date();
    f.fim = EdtDataFin->Date();
    f.codEmp = ctx_.codEmp;
    if (const auto m = ConsNotaFiscalSemChave(f); !m.empty()) {
        Aviso(m);
        Foca(EdtNum);
        return;
    }
    try {
        // The query is closed before its transaction ends, and each search then starts a
        // transaction of its own. That transaction stays open while the rows are on screen, until
        // the next search or FormClose.
        QConsNF.Close();
        if (IBTRNF.InTransaction()) IBTRNF.Commit();
        IBTRNF.StartTransaction();
        AbreConsNotaFiscal(QConsNF, f);
        // The sum is made in Currency; the conversion to double is for the display box alone.
        EdtTotal->SetValue(TotalConsNotaFiscal(QConsNF).ToDouble());
    } catch (const std::exception& e) {
        // Covers a customer code that is no number as well as database errors. The list ends up
        // closed and the total blank, so no old figure stands beside a failed search.
        QConsNF.Close();
        if (IBTRNF.InTransaction()) IBTRNF.Rollback();
        EdtTotal->SetText("");
        Aviso(e.what());
        return;
    }
    Foca(DBGrid1);
}

// Opens the items of the grid's current row. With no search open, or an empty result, there is no
// row to read and the click does nothing.
void TFrmConsNotaFiscal::BtnItensClick() {
    if (!QConsNF.Active() || QConsNF.IsEmpty()) return;
    try {
        QItens.Close();
        // A transaction left from an earlier view of the items is ended first, because the button
        // can be pressed again while the items are showing.
        if (aux_.InTransaction()) aux_.Commit();
        aux_.StartTransaction();
        AbreItensConsNotaFiscal(QItens, QConsNF.FieldByName("COD_NF").AsInteger());
    } catch (const std::exception& e) {
        QItens.Close();
        if (aux_.InTransaction()) aux_.Rollback();
        Aviso(e.what());
        return;
    }
    DBGridItens->SetVisible(true);
    Foca(DBGridItens);
}

// Ends the items view and its transaction; the invoice list remains open at the same row.
void TFrmConsNotaFiscal::FechaItens() {
    QItens.Close();
    if (aux_.InTransaction()) aux_.Commit();
    DBGridItens->SetVisible(false);
    Foca(DBGrid1);
}

// Hands over the current invoice and closes the form; a double click on the grid comes here too. A
// cancelled invoice is refused with a message and the form stays open for another choice.
void TFrmConsNotaFiscal::BtnLocalizarClick() {
    if (!QConsNF.Active() || QConsNF.IsEmpty()) return;
    if (NotaConsCancelada(QConsNF)) {
        Aviso(kNotaCanceladaNaoAltera);
        return;
    }
    // Both values are copied before the callbacks and Close, since FormClose closes the query they
    // come from.
    const int codNf = QConsNF.FieldByName("COD_NF").AsInteger();
    const std::string chave = Trim(QConsNF.FieldByName("CHAVE_ACESSO_NFE").AsString());
    const int tag = Tag();
    // A Tag whose callback is not set, or any other Tag, just closes the form.
    if ((tag == 0 || tag == 1) && ctx_.localizaNota) ctx_.localizaNota(codNf);
    else if (tag == 2 && ctx_.chaveReferencia) ctx_.chaveReferencia(chave);
    Close();
}

// Closes each query before committing its transaction, then saves the search mode. It runs on
// every path through OnClose: Esc, the exit button and a completed choice.
void TFrmConsNotaFiscal::FormClose() {
    QConsNF.Close();
    if (IBTRNF.InTransaction()) IBTRNF.Commit();
    QItens.Close();
    if (aux_.InTransaction()) aux_.Commit();
    sys::TIniFile(sys::FindFileNoCase(ctx_.pastaIni, "dovuzazodav.ini"))
        .WriteString(kSecaoPosicao, kChavePosicao, std::to_string(ComboCons->ItemIndex()));
}

// The callbacks hold nota by reference, so it must outlive their use. They are set before
// ShowModal because the choice is made inside the modal loop.
void AbreConsNotaFiscalSobre(TFrmNotaFiscal& nota, int tag) {
    ui::Form* f = CriaFormNFe("TFrmConsNotaFiscal", "Consulta de Nota Fiscal", tag);
    if (!f) return;
    // A form of another class under this name is still shown, only without the callbacks.
    if (auto* c = dynamic_cast<TFrmConsNotaFiscal*>(f)) {
        c->Contexto().localizaNota = [&nota](int codNf) {
            nota.SetTag(1);
            nota.LocalizaNota(codNf);
        };
        c->Contexto().chaveReferencia = [&nota](const std::string& chave) { nota.DefineChaveReferencia(chave); };
    }
    f->ShowModal();
}

}  // namespace nfeprogram
