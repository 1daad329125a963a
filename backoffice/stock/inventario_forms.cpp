/*
 * Provides two windows: one generates an inventory for a chosen date, the other lists the stored
 * inventories and prints or deletes the selected one. The list window keeps its query and
 * transaction open behind the grid, and the query's current row is the selection its buttons act
 * on. Deleting and report reading run in transactions of their own, so the list must be queried
 * again to show a change. Generating, deleting and printing each check the user's permission
 * first, and database errors end up as messages on screen.
 */
#include "backoffice/stock/inventario_forms.h"

#include <backoffice/products/controles.h>
#include "backoffice/stock/movimentos.h"

#include <backoffice/reports/relatorio.h>

#include <common/control_builder.h>
#include <common/eventos_form.h>
#include <common/register_forms.h>

#include <platform/db/transaction.h>
#include <platform/report/engine.h>
#include <platform/report/format.h>
#include <platform/sys/datetime.h>
#include <platform/ui/application.h>
#include <platform/ui/messages.h>
#include <platform/util/text.h>

namespace backoffice::stock {

namespace db = platform::db;
namespace sys = platform::sys;
using platform::util::Trim;

namespace {

using common::Cria;
using common::SoDigitos;

void FechaComEsc(common::TForm& f) {
    // With key preview the form receives the key before the focused control does, so Esc works
    // from any field. Setting the key to 0 marks it as handled.
    f.SetKeyPreview(true);
    f.OnKeyDown = [&f](ui::Component&, ui::Word& k, ui::ShiftState) {
        if (k == ui::VK_ESCAPE) {
            k = 0;
            f.Close();
        }
    };
}

}  // namespace

TFrmGeraInventario::TFrmGeraInventario(ui::Component* owner, db::Database& db, ContextoMovimento ctx)
    : TForm(owner), db_(db), ctx_(ctx) {
    SetName("FrmGeraInventario");
    SetCaption("Gerar Inventário");
    SetBorderStyle(ui::BorderStyle::Single);
    SetClientSize(400, 150);
    auto* l = new ui::Label(this);
    l->SetParent(this);
    l->SetCaption("Data p/geração");
    l->SetBounds(8, 8, 120, 16);
    EdtData = Cria<ui::DateTimePicker>(this, this, "EdtData", 8, 26, 120, 22);
    Check = Cria<ui::CheckBox>(this, this, "Check", 8, 56, 380, 20);
    Check->SetCaption("Incluir Produtos com Estoque Zerados ou Negativos");
    Button1 = products::CriaBotao(this, this, "Button1", "&Gerar", 220, 86, 80, 28);
    Button2 = products::CriaBotao(this, this, "Button2", "&Sair", 308, 86, 80, 28);
    SB = Cria<ui::StatusBar>(this, this, "SB", 0, 126, 400, 24);
    SB->SetAlign(ui::Align::Bottom);
    Button1->OnClick = [this](ui::Component&) { Button1Click(); };
    Button2->OnClick = [this](ui::Component&) { Close(); };
    // Runs on each showing, so the date goes back to today while the check box keeps its last
    // state. Focus is set here and not during construction, when the window is not yet visible.
    OnShow = [this](ui::Component&) {
        EdtData->SetDate(sys::Date());
        EdtData->SetFocus();
    };
    FechaComEsc(*this);
    Criado();
}

void TFrmGeraInventario::Button1Click() {
    if (!common::Acesso(kFuncaoGeraInventario, "I")) return common::MostraSemPermissao();
    SB->SetSimpleText("Processando...");
    // The generation blocks this thread until it ends; handling the pending messages first lets
    // the status text be painted.
    ui::Application::ProcessMessages();
    try {
        GeraInventario(db_, ctx_.codEmp, EdtData->Date(), Check->Checked());
    } catch (const std::exception& e) {
        // GeraInventario throws with a message naming the step that failed, which is shown
        // unchanged.
        ui::ShowMessage(e.what());
    }
    SB->SetSimpleText("Concluído");
}

// The query is tied to the form's own transaction, which BtnOKClick starts and the closing of the
// form ends. Nothing is listed until the user presses OK.
TFrmRelInventario::TFrmRelInventario(ui::Component* owner, db::Database& db, ContextoMovimento ctx, std::string nomeEmpresa)
    : TForm(owner), db_(db), ctx_(ctx), nomeEmpresa_(std::move(nomeEmpresa)), tr_(db), q_(db, tr_) {
    SetName("FrmRelInventario");
    SetCaption("Relatorio do Inventário");
    SetClientSize(520, 400);
    ComboCons = Cria<common::TComboBox>(this, this, "ComboCons", 8, 8, 110, 22);
    ComboCons->SetStyle(ui::ComboStyle::DropDownList);
    ComboCons->Items().Add("Código");
    ComboCons->Items().Add("Data");
    LTipo = Cria<ui::Label>(this, this, "LTipo", 126, 10, 60, 16);
    EdtCons = Cria<common::TMaskEdit>(this, this, "EdtCons", 190, 8, 120, 22);
    BtnOK = products::CriaBotao(this, this, "BtnOK", "&OK", 318, 6, 70, 26);
    DBGrid1 = Cria<ui::DBGrid>(this, this, "DBGrid1", 8, 38, 504, 200);
    ds_ = new ui::DataSource(this);
    // The grid browses q_ itself, so moving in the grid moves the query. Printing and deleting
    // rely on this when they read COD_INVENTARIO from it.
    ds_->SetDataSet(&q_);
    DBGrid1->SetDataSource(ds_);
    DBGrid1->AddColumn("COD_INVENTARIO", "COD.INVENTARIO", 120);
    DBGrid1->AddColumn("DATA_INVENTARIO", "DATA INVENTÁRIO", 140);
    CheckPrecoVenda = Cria<ui::CheckBox>(this, this, "CheckPrecoVenda", 8, 246, 250, 20);
    CheckPrecoVenda->SetCaption("Incluir Preco Venda");
    CheckImpSubTotal = Cria<ui::CheckBox>(this, this, "CheckImpSubTotal", 8, 270, 250, 20);
    CheckImpSubTotal->SetCaption("Imprimir SubTotal nas Páginas");
    CheckResumoPisCofins = Cria<ui::CheckBox>(this, this, "CheckResumoPisCofins", 8, 294, 250, 20);
    CheckResumoPisCofins->SetCaption("Imprimir Resumo Pis/Cofins");
    auto* lp = new ui::Label(this);
    lp->SetParent(this);
    lp->SetCaption("Página Inicial");
    lp->SetBounds(280, 248, 100, 16);
    EdtPagInicial = Cria<common::TEdit>(this, this, "EdtPagInicial", 380, 246, 60, 22);
    SoDigitos(*EdtPagInicial);
    BtnImp = products::CriaBotao(this, this, "BtnImp", "&Imprimir", 260, 360, 80, 28);
    BtnExcluir = products::CriaBotao(this, this, "BtnExcluir", "&Excluir", 346, 360, 80, 28);
    BtnSair = products::CriaBotao(this, this, "BtnSair", "&Sair", 432, 360, 80, 28);
    ComboCons->OnChange = [this](ui::Component&) { ComboConsChange(); };
    common::AoClicar(this, {{BtnOK, &TFrmRelInventario::BtnOKClick},
                            {BtnImp, &TFrmRelInventario::BtnImpClick},
                            {BtnExcluir, &TFrmRelInventario::BtnExcluirClick}});
    BtnSair->OnClick = [this](ui::Component&) { Close(); };
    OnShow = [this](ui::Component&) { FormShow(); };
    // The query is closed before the commit because it reads inside that transaction. The test is
    // needed as the form may close without a search ever having been run.
    OnClose = [this](ui::Component&, ui::CloseAction&) {
        q_.Close();
        if (tr_.InTransaction()) tr_.Commit();
    };
    FechaComEsc(*this);
    Criado();
}

// Covers a form destroyed without having been closed, when OnClose has not run.
TFrmRelInventario::~TFrmRelInventario() { q_.Close(); }

// ComboConsChange is called directly so that the label, mask and text match the index just set.
// The price and PIS/COFINS check boxes keep their state from the last showing.
void TFrmRelInventario::FormShow() {
    EdtPagInicial->SetText("1");
    ComboCons->SetItemIndex(0);
    ComboConsChange();
    CheckImpSubTotal->SetChecked(false);
}

void TFrmRelInventario::ComboConsChange() {
    LTipo->SetCaption(ComboCons->Text());
    // Only the date search has a mask. Its slashes count as text even with nothing typed, which is
    // why BtnOKClick looks for a digit there instead of testing for empty text.
    EdtCons->SetEditMask(ComboCons->ItemIndex() == 1 ? "!99/99/9999;1;_" : "");
    EdtCons->SetText("");
}

// Lists the inventories matching the field, or all of them when it is blank. The old transaction
// is ended and a new one started so that rows stored or deleted since the last search show up.
// After invalid input the list stays closed with the transaction started; the next search or the
// closing of the form ends it.
void TFrmRelInventario::BtnOKClick() {
    q_.Close();
    if (tr_.InTransaction()) tr_.Commit();
    tr_.StartTransaction();
    std::string sql = "SELECT * FROM INVENTARIO_ESTOQUE";
    const std::string texto = Trim(EdtCons->Text());
    int codigo = 0;
    TDateTime data = 0;
    if (ComboCons->ItemIndex() == 0 && !texto.empty()) {
        try {
            // Throws when the text does not start with a number or the number does not fit an int;
            // both are reported as an invalid code.
            codigo = std::stoi(texto);
        } catch (...) {
            ui::ShowMessage("Código inválido");
            return;
        }
        sql += " WHERE COD_INVENTARIO = :COD";
    } else if (ComboCons->ItemIndex() == 1 && texto.find_first_of("0123456789") != std::string::npos) {
        if (!sys::TryStrToDate(EdtCons->EditText(), data)) {
            ui::ShowMessage("Data Inválida");
            return;
        }
        sql += " WHERE DATA_INVENTARIO = :DATA";
    }
    q_.SetSQL(sql + " ORDER BY DATA_INVENTARIO, COD_INVENTARIO");
    // Each parameter exists only if its WHERE clause was added above, so at most one of these two
    // lines sets a value, and a search without a filter sets none.
    if (auto* p = q_.FindParam("COD")) p->SetAsInteger(codigo);
    if (auto* p = q_.FindParam("DATA")) p->SetAsDate(data);
    q_.Open();
}

void TFrmRelInventario::BtnExcluirClick() {
    // With no list open or no row to act on, the button runs the search instead, so the user first
    // sees what could be deleted.
    if (!q_.Active() || q_.Eof()) return BtnOKClick();
    if (!common::Acesso(kFuncaoRelInventario, "E")) return common::MostraSemPermissao();
    // Copied before the question is asked, since the later search closes the query.
    const int codigo = q_.FieldByName("COD_INVENTARIO").AsInteger();
    if (ui::MessageBox("Confirma a exclusão do Inventário?", "Atenção", ui::MB_YESNO | ui::MB_ICONQUESTION) != ui::IDYES)
        return;
    try {
        ExcluiInventario(db_, codigo);
    } catch (const std::exception&) {
        ui::ShowMessage("Erro ao excluir o inventário");
    }
    // Searches again after success and failure alike, with the filter now in the fields, so the
    // grid shows what is really stored.
    BtnOKClick();
}

// Prints one of three reports for the selected row. The PIS/COFINS box takes precedence and prints
// its page alone; otherwise the price box chooses between the price list and the book.
void TFrmRelInventario::BtnImpClick() {
    if (!q_.Active() || q_.Eof()) return;
    if (!common::Acesso(kFuncaoRelInventario, "I")) return common::MostraSemPermissao();
    const int codigo = q_.FieldByName("COD_INVENTARIO").AsInteger();
    try {
        if (CheckResumoPisCofins->Checked()) {
            TotaisPisCofins t;
            try {
                t = ResumoPisCofins(db_, codigo);
            } catch (const std::exception&) {
                ui::ShowMessage("Erro ao gerar relatório sobre pis/cofins");
            }
            auto r = PaginaPisCofins(nomeEmpresa_, q_.FieldByName("DATA_INVENTARIO").AsDateTime(), t);
            reports::Apresenta(platform::report::prepare(r), reports::SaidaRelatorio::Visualizar, r.title);
            return;
        }
        // Starts with the name only. If the company is not found or the query fails, the report is
        // still printed, with the CNPJ and state registration blank.
        DadosEmpresa empresa{nomeEmpresa_, "", ""};
        try {
            db::Transaction t(db_);
            db::TransactionScope scope(t);
            db::Query e(db_, t);
            e.SetSQL("SELECT CNPJ_EMP, INSC_EMP FROM EMPRESA WHERE COD_EMP = :CODEMP");
            e.ParamByName("CODEMP").SetAsInteger(ctx_.codEmp);
            e.Open();
            if (!e.Eof()) empresa = {nomeEmpresa_, e.FieldByName("CNPJ_EMP").AsString(), e.FieldByName("INSC_EMP").AsString()};
        } catch (const std::exception&) {
            ui::ShowMessage("Erro ao buscar os dados da empresa");
        }
        // The one answer goes both to the loading of the rows and to the layout, which must agree
        // on it.
        const bool agrupar =
            ui::MessageBox("Agrupar por Grupo de ICMS?", "Atenção", ui::MB_YESNO | ui::MB_ICONQUESTION) == ui::IDYES;
        // Declared before the report, so it outlives it: the report reads these rows while it is
        // being prepared below.
        RelatorioInventario inv(db_, codigo, agrupar);
        int inicial = 1;
        try {
            // Blank or unreadable text throws and leaves the initial 1; 0 is raised to 1; 12 stays
            // 12.
            inicial = std::max(1, std::stoi(Trim(EdtPagInicial->Text())));
        } catch (...) {
        }
        // The page subtotal and the first page number apply to the book only; the price list does
        // not take them.
        auto r = CheckPrecoVenda->Checked() ? inv.PrecoVenda(empresa, agrupar)
                                            : inv.Livro(empresa, {agrupar, CheckImpSubTotal->Checked(), inicial});
        reports::Apresenta(platform::report::prepare(r), reports::SaidaRelatorio::Visualizar, r.title);
    } catch (const std::exception& e) {
        ui::ShowMessage(e.what());
    }
}

}  // namespace backoffice::stock
