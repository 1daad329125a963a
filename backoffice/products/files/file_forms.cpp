/*
 * Builds three product dialogs: marking products for the price table, deactivating products by a
 * reference date, and moving product data through files. The forms lay out their controls in the
 * constructor and leave the real work to functions such as ListMarking, DesativaProdutos,
 * ExportExchangeFile and ImportCounts, called with the database reference each form keeps.
 * Handlers that change products or collected counts ask common::Acesso before they write. The work
 * runs inside the click handler, so the progress callbacks call ProcessMessages to let the window
 * repaint. Exceptions from the file, deactivation and report work are shown as messages.
 */
#include "backoffice/products/files/file_forms.h"

#include <backoffice/reports/relatorio.h>
#include <common/lista_memoria.h>
#include <common/register_forms.h>

#include <platform/db/query.h>
#include <platform/db/transaction.h>

#include <platform/sys/datetime.h>
#include <platform/sys/format.h>
#include <platform/sys/ini.h>
#include <platform/sys/paths.h>
#include <platform/ui/application.h>
#include <platform/ui/dialogs.h>
#include <platform/ui/messages.h>
#include <platform/util/text.h>

#include "backoffice/products/files/collector.h"
#include "backoffice/products/files/exchange.h"

namespace backoffice::products::files {

namespace {

// dono and pai may differ: the buttons on a tab page have the form as owner and the page as
// parent.
ui::Button* Botao(ui::Component* dono, ui::Control* pai, const char* texto, int x, int y, int w = 90) {
    auto* b = new ui::Button(dono);
    b->SetParent(pai);
    b->SetCaption(texto);
    b->SetBounds(x, y, w, 27);
    return b;
}

// Builds a new TIniFile on each call, so no settings object is kept between reads.
platform::sys::TIniFile IniLocal() {
    return platform::sys::TIniFile(platform::sys::FindFileNoCase(platform::sys::ProgramFolder(), "dovuzazodav.ini"));
}

// A missing or blank setting falls back to padrao. The default is a Windows path too, so both
// cases pass through MapWindowsPath.
std::string Caminho(const char* chave, const char* padrao) {
    std::string v = platform::util::Trim(IniLocal().ReadString("configuracaolocal", chave));
    return platform::sys::MapWindowsPath(v.empty() ? padrao : v);
}

}  // namespace

// Only the initial text of the Arquivo box, which the user may change before pressing OK.
std::string ArquivoExportacao() { return Caminho("ArquivoExportaProduto", "c:\\exporta\\produto.txt"); }
// Used directly by Button1Click as the target of the price list, without asking the user.
std::string ArquivoColetor() { return Caminho("ArquivoColetor", "C:\\COLETOR\\PRODUTOS.TXT"); }

// ---- TFrmMarcarProd

TFrmMarcarProd::TFrmMarcarProd(ui::Component* owner, platform::db::Database& db) : TForm(owner), db_(db) {
    SetName("FrmMarcarProd");
    SetCaption("Marcar produto para sair na Tabela de Preço");
    SetKeyPreview(true);
    SetPosition(ui::Position::ScreenCenter);
    SetClientSize(640, 440);
    RDGTipo = new ui::RadioGroup(this);
    RDGTipo->SetCaption("Tipo");
    RDGTipo->SetBounds(8, 4, 330, 54);
    RDGTipo->SetColumns(3);
    // The order of these captions is tied to Marcados, because BtnOKClick casts the item index
    // straight to that type.
    for (const char* i : {"Só Marcados", "Não Marcados", "Todos"}) RDGTipo->Items().Add(i);
    RDGTipo->SetItemIndex(0);
    RDGOrdem = new ui::RadioGroup(this);
    RDGOrdem->SetCaption("Ordem");
    RDGOrdem->SetBounds(344, 4, 180, 54);
    RDGOrdem->SetColumns(2);
    // Index 0 must stay the code order; BtnOKClick takes any other index as order by name.
    for (const char* i : {"Código", "Nome"}) RDGOrdem->Items().Add(i);
    RDGOrdem->SetItemIndex(1);
    BtnOK = Botao(this, this, "&OK", 530, 4, 50);
    BtnOK->OnClick = [this](ui::Component&) { BtnOKClick(); };
    BtnSair = Botao(this, this, "&Sair", 584, 4, 50);
    BtnSair->OnClick = [this](ui::Component&) { Close(); };

    // These field names are used again by the grid columns, by the rows added in BtnOKClick and by
    // the lookups of COD_PRO, so a rename has to reach all of them.
    dados_.AddFieldDef("COD_PRO", platform::db::DataType::Integer);
    dados_.AddFieldDef("NOME_PRO", platform::db::DataType::String, 60);
    dados_.AddFieldDef("VALOR_PRO", platform::db::DataType::Currency);
    dados_.AddFieldDef("VALOR_ATACADO", platform::db::DataType::Currency);
    dados_.AddFieldDef("SAIR_TABELA_PRECO", platform::db::DataType::String, 1);
    ds_ = new ui::DataSource(this);
    DBGrid1 = new ui::DBGrid(this);
    DBGrid1->SetBounds(8, 64, 624, 346);
    DBGrid1->AddColumn("COD_PRO", "COD.", 60).alignment = ui::Alignment::RightJustify;
    DBGrid1->AddColumn("NOME_PRO", "DESCRIÇÃO", 320);
    for (const auto& [f, t] : {std::pair{"VALOR_PRO", "VALOR"}, std::pair{"VALOR_ATACADO", "ATACADO"}}) {
        auto& c = DBGrid1->AddColumn(f, t, 90);
        c.displayFormat = ",#0.00";
        c.alignment = ui::Alignment::RightJustify;
    }
    DBGrid1->AddColumn("SAIR_TABELA_PRECO", "T", 30);
    DBGrid1->OnDblClick = [this](ui::Component&) { DBGrid1DblClick(); };
    // The grid reads the in-memory rows of dados_, not a live query, so changes in the database
    // show only after BtnOKClick loads the list again.
    ds_->SetDataSet(&dados_);
    DBGrid1->SetDataSource(ds_);
    StatusBar1 = new ui::StatusBar(this);
    StatusBar1->SetAlign(ui::Align::Bottom);
    StatusBar1->AddPanel(600, "Use um duplo click ou enter para marcar ou desmarcar o produto");
    // Enter marks a product only while the grid has the focus. Other keys return before key is set
    // to 0, so they still reach the focused control.
    OnKeyDown = [this](ui::Component&, ui::Word& key, ui::ShiftState) {
        if (key == ui::VK_ESCAPE) Close();
        else if (key == ui::VK_RETURN && ActiveControl() == DBGrid1) DBGrid1DblClick();
        else return;
        key = 0;
    };
    // Closing the form closes the row set; CodigoAtual then answers 0 until the list is loaded
    // again.
    OnClose = [this](ui::Component&, ui::CloseAction&) { dados_.Close(); };
    // Named as the Part names them: keys, clicks and the automation agent reach them so.
    for (auto [c, n] : std::initializer_list<std::pair<ui::Component*, const char*>>{
             {RDGTipo, "RDGTipo"}, {RDGOrdem, "RDGOrdem"}, {BtnOK, "BtnOK"}, {BtnSair, "BtnSair"}, {DBGrid1, "DBGrid1"}, {StatusBar1, "StatusBar1"}})
        c->SetName(n);
    Criado();
}

// dados_ is destroyed with the members of this class, before the TForm base. Detaching ds_ first
// keeps it from pointing at a dataset that is gone.
TFrmMarcarProd::~TFrmMarcarProd() {
    ds_->SetDataSet(nullptr);
    dados_.Close();
}

// Loads the list for the chosen filter and order; DBGrid1DblClick also calls it to refresh.
// linhas_ and dados_ are filled from the same result in the same order, and the marking relies on
// that to get from a grid row to its product.
void TFrmMarcarProd::BtnOKClick() {
    // With nothing selected the item index is -1; max turns it into 0, the first choice.
    const auto tipo = static_cast<Marcados>(std::max(0, RDGTipo->ItemIndex()));
    const auto ordem = RDGOrdem->ItemIndex() == 0 ? Ordem::Codigo : Ordem::Nome;
    linhas_ = ListMarking(db_, tipo, ordem);
    // The set is closed and created anew so that the rows of the previous search do not stay in
    // front of the new ones.
    dados_.Close();
    dados_.CreateDataSet();
    for (const MarkRow& r : linhas_)
        common::AcrescentaLinha(dados_, {{"COD_PRO", r.COD_PRO},
                                         {"NOME_PRO", r.NOME_PRO},
                                         {"VALOR_PRO", r.VALOR_PRO},
                                         {"VALOR_ATACADO", r.VALOR_ATACADO},
                                         {"SAIR_TABELA_PRECO", r.SAIR_TABELA_PRECO}});
    dados_.First();
}

// Product code of the current row, or 0 when the list was never loaded, is closed or has no rows.
int TFrmMarcarProd::CodigoAtual() const {
    return dados_.Active() && !dados_.IsEmpty() ? dados_.FieldByName("COD_PRO").AsInteger() : 0;
}

// Toggles the mark of the current product, reloads the list and moves on to the following product,
// so that several can be marked in a row.
void TFrmMarcarProd::DBGrid1DblClick() {
    if (!dados_.Active() || dados_.IsEmpty()) return;
    // RecNo counts from 1 and linhas_ from 0: record 3 is linhas_[2]. The check above keeps an
    // empty list from getting here.
    const std::size_t i = dados_.RecNo() - 1;
    if (!common::Acesso("P005", "A")) {
        common::MostraSemPermissao();
        return;
    }
    // Must be worked out before the reload, which replaces linhas_. The toggled product may also
    // drop out of the new list, for instance when only marked ones are shown.
    const int proximo = NextCode(linhas_, i);
    ToggleMark(db_, linhas_.at(i).COD_PRO);  // a failure is rolled back and the row shows unchanged
    // The reload reads both radio groups again, so a choice changed since the last OK takes effect
    // here.
    BtnOKClick();
    // 0 stands for no following product; the cursor then stays on the first row, where BtnOKClick
    // left it.
    if (proximo) dados_.Locate("COD_PRO", platform::db::Value(proximo));
}

// ---- TFrmDesativarProdutos

TFrmDesativarProdutos::TFrmDesativarProdutos(ui::Component* owner, platform::db::Database& db)
    : TForm(owner), db_(db) {
    SetName("FrmDesativarProdutos");
    SetCaption("Desativar Produtos");
    SetKeyPreview(true);
    SetPosition(ui::Position::ScreenCenter);
    SetClientSize(330, 150);
    auto* l = new ui::Label(this);
    l->SetCaption("Data Referência");
    l->SetBounds(10, 8, 120, 16);
    EdtData = new ui::DateTimePicker(this);
    EdtData->SetBounds(10, 26, 120, 21);
    // Starts at today's date; the date in this box when OK is pressed is the one handed to
    // DesativaProdutos.
    EdtData->SetDate(platform::sys::Date());
    CheckEstoque = new ui::CheckBox(this);
    CheckEstoque->SetCaption("Desativar Produtos com estoque zerado");
    CheckEstoque->SetBounds(10, 56, 300, 20);
    BtnOK = Botao(this, this, "&Ok", 130, 86);
    BtnOK->OnClick = [this](ui::Component&) { BtnOKClick(); };
    BtnSair = Botao(this, this, "&Sair", 226, 86);
    BtnSair->OnClick = [this](ui::Component&) { Close(); };
    SB = new ui::StatusBar(this);
    SB->SetAlign(ui::Align::Bottom);
    SB->AddPanel(300, "");
    OnKeyDown = [this](ui::Component&, ui::Word& key, ui::ShiftState) {
        if (key != ui::VK_ESCAPE) return;
        Close();
        key = 0;
    };
    OnShow = [this](ui::Component&) { EdtData->SetFocus(); };
    // Named as the Part names them: keys, clicks and the automation agent reach them so.
    for (auto [c, n] : std::initializer_list<std::pair<ui::Component*, const char*>>{
             {EdtData, "EdtData"}, {CheckEstoque, "CheckEstoque"}, {BtnOK, "BtnOK"}, {BtnSair, "BtnSair"}, {SB, "SB"}})
        c->SetName(n);
    Criado();
}

// Runs the deactivation for the date in EdtData. "Concluído" is reached only when DesativaProdutos
// returns without throwing.
void TFrmDesativarProdutos::BtnOKClick() {
    // A bulk change of products: asked here although the menu asks nothing.
    if (!common::Acesso("P006", "A")) {
        common::MostraSemPermissao();
        return;
    }
    SB->SetSimpleText("Aguarde ...");
    // Gives the status bar a chance to paint "Aguarde ..." before the call below keeps the handler
    // busy.
    ui::Application::ProcessMessages();
    try {
        DesativaProdutos(db_, EdtData->Date());
    } catch (const std::exception& e) {
        ui::ShowMessage(e.what());
        return;
    }
    SB->SetSimpleText("Concluído");
}

// ---- TFrmExpImpProduto

TFrmExpImpProduto::TFrmExpImpProduto(ui::Component* owner, platform::db::Database& db) : TForm(owner), db_(db) {
    SetName("FrmExpImpProduto");
    SetCaption("Exportar/Importar Produto");
    SetKeyPreview(true);
    SetPosition(ui::Position::ScreenCenter);
    SetClientSize(420, 230);
    Pages = new ui::PageControl(this);
    Pages->SetBounds(4, 4, 412, 222);
    // The form owns the controls below, while SetParent puts them on one of the two pages; a
    // control added without it would not land on its page.
    auto* produto = new ui::TabSheet(*Pages);
    produto->SetCaption("Produto");
    auto* coletor = new ui::TabSheet(*Pages);
    coletor->SetCaption("Coletor");

    RDG = new ui::RadioGroup(this);
    RDG->SetParent(produto);
    RDG->SetBounds(8, 8, 390, 40);
    RDG->SetColumns(2);
    // Index 0 must stay the export, because BtnOKClick tests for exactly that value and imports
    // otherwise.
    for (const char* i : {"Exportar", "Importar"}) RDG->Items().Add(i);
    RDG->SetItemIndex(0);
    Arquivo = new common::TEdit(this);
    Arquivo->SetParent(produto);
    Arquivo->SetBounds(8, 56, 390, 21);
    Arquivo->SetText(ArquivoExportacao());
    GBTabela = new ui::GroupBox(this);
    GBTabela->SetParent(produto);
    GBTabela->SetCaption("Tabela");
    GBTabela->SetBounds(8, 84, 390, 50);
    EdtCod = new common::TEdit(this);
    EdtCod->SetParent(GBTabela);
    EdtCod->SetBounds(8, 20, 370, 21);
    // Read-only because it only displays the key of the row in work, set by the progress callback.
    EdtCod->SetReadOnly(true);
    BtnOK = Botao(this, produto, "&OK", 212, 144);
    BtnOK->OnClick = [this](ui::Component&) { BtnOKClick(); };
    BtnSair = Botao(this, produto, "&Sair", 308, 144);
    BtnSair->OnClick = [this](ui::Component&) { Close(); };

    Button1 = Botao(this, coletor, "Exportar Produtos", 8, 10, 200);
    Button1->OnClick = [this](ui::Component&) { Button1Click(); };
    BtnColetados = Botao(this, coletor, "Importar Produtos", 8, 44, 200);
    BtnColetados->OnClick = [this](ui::Component&) { BtnColetadosClick(); };
    BtnImprimir = Botao(this, coletor, "Imprimir Produtos Coletados", 8, 78, 200);
    BtnImprimir->OnClick = [this](ui::Component&) { BtnImprimirClick(); };
    PB = new ui::ProgressBar(this);
    PB->SetParent(coletor);
    PB->SetBounds(8, 150, 390, 18);
    Pages->SetActivePageIndex(0);
    OnKeyDown = [this](ui::Component&, ui::Word& key, ui::ShiftState) {
        if (key != ui::VK_ESCAPE) return;
        Close();
        key = 0;
    };
    // Named as the Part names them: keys, clicks and the automation agent reach them so.
    for (auto [c, n] : std::initializer_list<std::pair<ui::Component*, const char*>>{
             {Pages, "Pages"}, {RDG, "RDG"}, {Arquivo, "Arquivo"}, {GBTabela, "GBTabela"}, {EdtCod, "EdtCod"}, {BtnOK, "BtnOK"}, {BtnSair, "BtnSair"}, {Button1, "Button1"}, {BtnColetados, "BtnColetados"}, {BtnImprimir, "BtnImprimir"}, {PB, "PB"}})
        c->SetName(n);
    Criado();
}

// Exports or imports the exchange file named in the Arquivo box. The path is trimmed and mapped
// like the configured ones, so a typed Windows path works the same way.
void TFrmExpImpProduto::BtnOKClick() {
    const std::string arquivo = platform::sys::MapWindowsPath(platform::util::Trim(Arquivo->Text()));
    // Called for each row in work: the group box caption shows the table and EdtCod the key.
    // ProcessMessages makes them visible while the loop is still running.
    auto progresso = [this](const std::string& tabela, const std::string& chave) {
        GBTabela->SetCaption(tabela);
        EdtCod->SetText(chave);
        ui::Application::ProcessMessages();
    };
    try {
        if (RDG->ItemIndex() == 0) {
            ExportExchangeFile(db_, arquivo, progresso);
        } else {
            // Only the import asks for the right, since the export just reads the database.
            if (!common::Acesso("P004", "A")) {
                common::MostraSemPermissao();
                return;
            }
            const auto problemas = ImportExchangeFile(db_, arquivo, progresso);
            // Problems with single lines do not throw. They are gathered in one message, such as
            // "Linha 7: Linha incompleta da tabela PRODUTO", and the closing message still
            // follows.
            if (!problemas.empty()) {
                std::string texto;
                for (const auto& p : problemas) texto += "Linha " + std::to_string(p.Linha) + ": " + p.Mensagem + "\n";
                ui::ShowMessage(texto);
            }
        }
    } catch (const std::exception& e) {
        ui::ShowMessage(e.what());
        return;
    }
    ui::ShowMessage("Processo Concluído");
}

// Shared by both collector jobs. The maximum is set before the position so that the position is
// measured against the right total: 50 of 200 fills a quarter of the bar.
void TFrmExpImpProduto::Progresso(int pos, int total) {
    PB->SetMax(total);
    PB->SetPosition(pos);
    ui::Application::ProcessMessages();
}

void TFrmExpImpProduto::Button1Click() {
    try {
        ExportCollectorPrices(db_, ArquivoColetor(), [this](int pos, int total) { Progresso(pos, total); });
    } catch (const std::exception& e) {
        ui::ShowMessage(e.what());
        return;
    }
    ui::ShowMessage("Processo Concluído");
    // Runs after the message is dismissed, so the full bar stays in view until then.
    PB->SetPosition(0);
}

// Reads a collector file picked by the user. Cancelling the file dialog or not confirming ends the
// handler before anything is changed.
void TFrmExpImpProduto::BtnColetadosClick() {
    ui::OpenDialog dlg(this);
    if (!dlg.Execute()) return;
    if (ui::MessageBox("Confirma a Importação?", "Atenção", ui::MB_YESNO | ui::MB_ICONQUESTION) != ui::IDYES) return;
    if (!common::Acesso("P004", "A")) {
        common::MostraSemPermissao();
        return;
    }
    // Asked after the access check, so a user without the right never gets this question.
    // Answering no keeps the counts already stored, and the new ones are added to them.
    const bool limpar =
        ui::MessageBox("Limpar a tabela de Produtos Coletados?", "Atenção", ui::MB_YESNO | ui::MB_ICONQUESTION) ==
        ui::IDYES;
    try {
        ImportCounts(db_, dlg.FileName(), limpar, [this](int pos, int total) { Progresso(pos, total); });
    } catch (const std::exception& e) {
        ui::ShowMessage(e.what());
        return;
    }
    ui::ShowMessage("Processo Concluido");
}

void TFrmExpImpProduto::BtnImprimirClick() {
    platform::db::Transaction tr(db_);
    platform::db::Query q(db_, tr);
    // The inner join leaves out counts whose product no longer exists. COALESCE makes a product
    // without a cost total 0 instead of NULL: 3 units at 2.50 give 7.5000, and 3 units without a
    // cost give 0.
    reports::ConsultaRelatorio c(
        "SELECT C.COD_PRO, P.NOME_PRO, P.UNIDADE_SAIDA_PRO, C.QUANT, P.PRECO_CUSTO, "
        "CAST(C.QUANT * COALESCE(P.PRECO_CUSTO, 0) AS NUMERIC(18,4)) AS TOTAL "
        "FROM PRODUTOS_COLETADOS C INNER JOIN PRODUTO P ON P.COD_PRO = C.COD_PRO ORDER BY P.NOME_PRO");
    reports::ExecucaoRelatorio e;
    e.modelo = "RelProdutosColetados.rpt";
    e.titulo = "Relatório de Produtos Coletados";
    try {
        // The report works on the transaction and query declared above, so both must outlive this
        // call.
        reports::ExecutaRelatorio({tr, NomeEmpresa}, q, c, e, reports::SaidaRelatorio::Visualizar);
    } catch (const std::exception& ex) {
        // The failure may come before a transaction was started or after it ended, so the state is
        // tested before rolling back.
        if (tr.InTransaction()) tr.Rollback();
        ui::ShowMessage(ex.what());
    }
}

}  // namespace backoffice::products::files
