/*
 * Shows a company's receivables and payables in four grids with their totals, and opens a
 * customer's register or receipt screen from a receivable row. The constructor builds the grids
 * over queries that are still closed; showing the form opens them through the service and fills
 * the totals. The menu handlers go from the grid to its query, from the current row to the
 * customer code, and with that code to the next form. The queries stay open behind the grids until
 * the form closes.
 */
#include "backoffice/admin/resumo_form.h"

#include "backoffice/base/abre_form.h"

#include <backoffice/finance/receber_form.h>

#include <common/cadastro_cliente_form.h>
#include <common/control_builder.h>
#include <common/register_forms.h>
#include <platform/sys/datetime.h>
#include <platform/ui/messages.h>

namespace backoffice::admin {

using common::Cria;

TfrmResumo::TfrmResumo(ui::Component* owner, platform::db::Database& db, int codEmp)
    : TForm(owner), db_(db), codEmp_(codEmp), service_(db), ctrVenc_(db), ctr_(db), ctpVenc_(db), ctp_(db), cli_(db) {
    SetName("frmResumo");
    SetCaption("Resumo Financeiro");
    SetPosition(ui::Position::ScreenCenter);
    SetClientSize(760, 640);
    // The menu has to exist before the grids are built, since Grade attaches it to the receivable
    // ones.
    MenuReceber = new ui::PopupMenu(this);
    AbrirCadastro = new ui::MenuItem(MenuReceber->Items());
    AbrirCadastro->SetCaption("Abrir Cadastro do Cliente");
    AbrirContas = new ui::MenuItem(MenuReceber->Items());
    AbrirContas->SetCaption("Abrir Contas a Receber");
    AbrirCadastro->OnClick = [this](ui::Component&) {
        if (gradeDoMenu_) AbrirCadastroCliente(*gradeDoMenu_);
    };
    AbrirContas->OnClick = [this](ui::Component&) {
        if (gradeDoMenu_) AbrirContasReceber(*gradeDoMenu_);
    };
    // Blocks are 150 apart. Within one, the grid starts 18 below the title and is 108 high, so the
    // first ends at 8 + 18 + 108 = 134, where its total label stands.
    GridCTRVenc = Grade("GridCTRVenc", "Contas a receber hoje e anteriores :", ctrVenc_, true, 8);
    GridCTR = Grade("GridCTR", "Contas a receber nos próximos 5 dias :", ctr_, true, 158);
    GridCTPVenc = Grade("GridCTPVenc", "Conta a pagar vencidas :", ctpVenc_, false, 308);
    GridCTP = Grade("GridCTP", "Contas a pagar nos próximos 5 dias :", ctp_, false, 458);
    auto valor = [this](const char* nome, int x, int y) {
        auto* l = Cria<ui::Label>(this, this, nome, x, y, 120, 16);
        l->SetCaption(ValorResumo(Currency()));
        return l;
    };
    TCTRVenc = valor("TCTRVenc", 620, 134);
    TCTR = valor("TCTR", 620, 284);
    TCTPVenc = valor("TCTPVenc", 620, 434);
    TCTP = valor("TCTP", 620, 584);
    auto* sub = Cria<ui::Label>(this, this, "LblSubtotal", 8, 610, 80, 16);
    sub->SetCaption("Subtotal :");
    Sub1 = valor("Sub1", 100, 610);
    Sub2 = valor("Sub2", 240, 610);
    OnShow = [this](ui::Component&) { FormShow(); };
    OnClose = [this](ui::Component&, ui::CloseAction& a) {
        // The queries are closed before the commit ends the transaction, and the commit is skipped
        // when none is active.
        for (auto* q : {&ctrVenc_, &ctr_, &ctpVenc_, &ctp_, &cli_}) q->Close();
        if (db_.DefaultTransaction().InTransaction()) db_.DefaultTransaction().Commit();
        a = ui::CloseAction::Free;
    };
    Criado();
}

// Covers a form destroyed without passing through OnClose; after a normal close the queries are
// simply closed a second time.
TfrmResumo::~TfrmResumo() {
    for (auto* q : {&ctrVenc_, &ctr_, &ctpVenc_, &ctp_, &cli_}) q->Close();
}

ui::DBGrid* TfrmResumo::Grade(const char* nome, const char* titulo, platform::db::Query& q, bool receber, int y) {
    auto* l = Cria<ui::Label>(this, this, std::string("Lbl") + nome, 8, y, 400, 16);
    l->SetCaption(titulo);
    auto* g = Cria<ui::DBGrid>(this, this, nome, 8, y + 18, 744, 108);
    auto* ds = new ui::DataSource(this);
    ds->SetDataSet(&q);
    g->SetDataSource(ds);
    if (receber) {
        g->AddColumn("COD_CTR", " Código ", 60);
        g->AddColumn("COD_CLI", "Cod. Cliente", 70);
        g->AddColumn("NOME_CLI", "  Cliente", 220);
        g->AddColumn("PARCELA_CTR", " Parcela", 50);
        g->AddColumn("DATA_CTR", "  Data Emissão  ", 90);
        g->AddColumn("VENCTO_CTR", " Data de vencimento ", 110);
        g->AddColumn("VALOR_CTR", "  Valor a receber  ", 110).displayFormat = "R$ 0.00";
        g->SetPopupMenu(MenuReceber);
        // Both receivable grids share this menu, so the second call replaces the handler with an
        // equal one. It reads GridCTR when the menu pops up, by which time the constructor has set
        // it. Without focus on GridCTR, the overdue grid is taken.
        MenuReceber->OnPopup = [this](ui::Component&) {
            gradeDoMenu_ = GridCTR->Focused() ? GridCTR : GridCTRVenc;
        };
    } else {
        g->AddColumn("COD_CPT", " Código ", 60);
        g->AddColumn("COD_FOR", " Cód. Fornecedor ", 90);
        g->AddColumn("RAZAO_FOR", " Fornecedor ", 240);
        g->AddColumn("DATA_CTP", " Data Emissão ", 90);
        g->AddColumn("DTVENCTO_CTP", " Data de vencimento ", 110);
        g->AddColumn("VALOR_CTP", " Valor a pagar", 110).displayFormat = "R$ 0.00";
    }
    g->ApplyColumns();
    return g;
}

void TfrmResumo::FormShow() {
    try {
        // One call opens the four queries and returns the totals, with today as the reference
        // date. If it throws, no caption has been touched yet: the grids are hidden, the error is
        // shown and the form stays open.
        const TotaisResumo t = service_.Abre(ctrVenc_, ctr_, ctpVenc_, ctp_, codEmp_, platform::sys::Date());
        TCTRVenc->SetCaption(ValorResumo(t.receberVencido));
        TCTR->SetCaption(ValorResumo(t.receberProximos));
        TCTPVenc->SetCaption(ValorResumo(t.pagarVencido));
        TCTP->SetCaption(ValorResumo(t.pagarProximos));
        Sub1->SetCaption(ValorResumo(t.Sub1()));
        Sub2->SetCaption(ValorResumo(t.Sub2()));
    } catch (const std::exception& e) {
        for (auto* g : {GridCTRVenc, GridCTR, GridCTPVenc, GridCTP}) g->SetVisible(false);
        ui::MessageBox(e.what(), "Aviso", ui::MB_OK | ui::MB_ICONINFORMATION);
    }
}

// Zero means no customer: the query is closed, has no current row, or the row's COD_CLI is null.
// Both menu actions stop on it.
int TfrmResumo::ClienteDaLinha(ui::DBGrid& grid) {
    auto& q = &grid == GridCTR ? ctr_ : ctrVenc_;
    if (!q.Active() || q.Eof() || q.FieldByName("COD_CLI").IsNull()) return 0;
    return q.FieldByName("COD_CLI").AsInteger();
}

void TfrmResumo::AbrirCadastroCliente(ui::DBGrid& grid) {
    const int cli = ClienteDaLinha(grid);
    if (cli == 0) return;
    // The customer is looked up first, so a code without a record ends in a message and leaves the
    // summary open.
    if (!service_.AbreCliente(cli_, cli)) {
        ui::ShowMessage("Cliente não encontrado!");
        return;
    }
    AberturaForm a;
    a.classe = "TFrmCadCli";
    a.modo = Modo::Modal;
    a.tag = 1;
    a.titulo = "Cadastro de Clientes";
    // Shown on the row's customer, as the receipt screen's customer card is.
    a.prepara = [cli](ui::Form& f) {
        // The opener passes a plain Form, so the cast gives access to the register's own method,
        // and a form of another class is left as it is.
        if (auto* cad = dynamic_cast<common::clientes::TFrmCadCli*>(&f)) cad->MudaCadastro(cli);
    };
    AbreForm(a);
    // The lookup query is released before Close, whose handler marks this form to be freed.
    cli_.Close();
    Close();
}

void TfrmResumo::AbrirContasReceber(ui::DBGrid& grid) {
    const int cli = ClienteDaLinha(grid);
    if (cli == 0) return;
    AberturaForm a;
    a.classe = "TFrmContasRecRec";
    a.tag = 101;
    // The screen searches the customer as it shows.
    a.prepara = [cli](ui::Form& f) {
        // Here the code is only stored in the form, with no lookup of the customer beforehand.
        if (auto* r = dynamic_cast<finance::TFrmContasRecRec*>(&f)) r->codcod = cli;
    };
    a.titulo = "Recebimento de Contas";
    AbreForm(a);
    Close();
}

}  // namespace backoffice::admin
