/*
 * Builds and runs the window that consults checkout sales for a period, station and operator. OK
 * reads the filter, opens the payment-form summary, copies its rows for the service's totals and
 * fills the labels. The summary lives in one transaction and the six page lists share another, so
 * lists can be closed and reloaded while the summary stays open under its cursor. A page is read
 * only when its tab is chosen, and a move in the summary closes the lists because the sales page
 * depends on the form under that cursor. The print buttons hand their matrices to a replaceable
 * output function.
 */
#include "backoffice/sales/vendas_caixa_form.h"

#include "backoffice/sales/controles.h"
#include "backoffice/sales/eventos.h"
#include "backoffice/sales/nomes.h"

#include <backoffice/finance/receber_form.h>
#include <common/control_builder.h>
#include <common/register_forms.h>
#include <platform/sys/datetime.h>
#include <platform/sys/format.h>
#include <platform/ui/messages.h>
#include <platform/util/text.h>

#include <cmath>
#include <tuple>

namespace backoffice::sales {

namespace {

std::string Valor(Currency v) { return platform::sys::FormatCurr(",#0.00", v); }

// Describes one grid column: `campo` has to match a field name of the page's query, and an empty
// `formato` means no display format is given.
struct Coluna {
    const char* campo;
    const char* titulo;
    int largura;
    const char* formato;
};

// Built on the first call and shared from then on. The outer position is the value of
// PaginaVendasCaixa, so a page added or moved there has to be added or moved here too. The first
// page's VALOR column has an empty title on purpose: FormaMudou writes the current payment form's
// name into it.
const std::array<std::vector<Coluna>, 6>& ColunasDasPaginas() {
    static const std::array<std::vector<Coluna>, 6> c = {{
        {{"COD_VEN", "CÓD.", 60, ""}, {"DATA_VEN", "DATA", 80, ""}, {"COD_EMP", "EMP", 40, ""},
         {"COD_CAI", "CAIXA", 50, ""}, {"CUPOM_FISCAL_VEN", "CUPOM", 60, ""}, {"TOTAL_VEN", "TOTAL VENDA", 100, ",#0.00"},
         {"VALOR", "", 90, ",#0.00"}, {"NOME_CLI", "CLIENTE", 200, ""}, {"NOME_USU", "OPERADOR", 120, ""},
         {"HORA", "HORA", 70, ""}},
        {{"COD_CTR", "CÓD.", 60, ""}, {"SEQUENCIA_CTR", "SEQ.", 40, ""}, {"COD_CAI", "CAIXA", 50, ""},
         {"COD_EMP", "EMP", 40, ""}, {"DATA_CTR", "EMISSÃO", 80, ""}, {"DTPAGTO_CTR", "DT PAGTO.", 80, ""},
         {"VENCTO_CTR", "VENCTO", 80, ""}, {"VALOR_CTR", "VALOR", 80, ",#0.00"}, {"DEVOLUCAO_CTR", "DEVOL.", 70, ",#0.00"},
         {"VLRPAGO_CTR", "VLR PAGO", 80, ",#0.00"}, {"NOME_CLI", "CLIENTE", 200, ""},
         {"ACRESCIMO_RECEBIDO_CTR", "ACRES.REC.", 80, ",#0.00"}, {"DESCONTO_CONCEDIDO_CTR", "DESC.REC.", 80, ",#0.00"},
         {"ACRESCIMO_CTR", "ACRESC.", 70, ",#0.00"}, {"DESCONTO_CTR", "DESC.", 70, ",#0.00"}, {"COD_VENDA", "VENDA", 60, ""}},
        {{"COD_VEN", "CÓD.", 60, ""}, {"DATA_VEN", "DATA", 80, ""}, {"COD_CAI", "CAIXA", 50, ""},
         {"COD_EMP", "EMP", 40, ""}, {"VL_BRUTO", "VL.BRUTO", 90, ",#0.00"}, {"DESCONTO_VEN", "DESCONTO", 80, ",#0.00"},
         {"DESC_PERC", "DESC.(%)", 70, ",#0.00"}, {"TOTAL_VEN", "TOTAL VENDA", 100, ",#0.00"}, {"HORA", "HORA", 70, ""},
         {"NOME_CLI", "CLIENTE", 200, ""}, {"NOME_USU", "OPERADOR", 120, ""}},
        {{"COD_VEN", "CÓD.", 60, ""}, {"DATA_VEN", "DATA", 80, ""}, {"COD_CAI", "CAIXA", 50, ""},
         {"COD_EMP", "EMP", 40, ""}, {"CUPOM_FISCAL_VEN", "CUPOM", 60, ""}, {"DESCONTO_VEN", "DESCONTO", 80, ",#0.00"},
         {"TOTAL_VEN", "TOTAL VENDA", 100, ",#0.00"}, {"HORA", "HORA", 70, ""}, {"NOME_CLI", "CLIENTE", 200, ""},
         {"NOME_USU", "OPERADOR", 120, ""}},
        {{"COD_VEN", "VENDA", 60, ""}, {"ORDEM", "ITEM", 40, ""}, {"COD_PRO", "COD.", 60, ""},
         {"NOME_PRO", "PRODUTO", 200, ""}, {"QUANT", "QUANT.", 70, ",#0.000"}, {"VALOR", "VALOR", 80, ",#0.00"},
         {"DESCONTO", "DESC.", 70, ",#0.00"}, {"TOTAL", "TOTAL", 80, ",#0.00"}, {"COD_CAI", "CAIXA", 50, ""},
         {"DATA_VEN", "DATA", 80, ""}, {"NOME_USU", "OPERADOR", 120, ""}},
        {{"COD_CHE", "CÓD.", 60, ""}, {"NOME_BAN", "BANCO", 120, ""}, {"AGENCIA_CHE", "AGÊNCIA", 70, ""},
         {"CONTA_CHE", "CONTA", 80, ""}, {"NUMERO_CHE", "NÚMERO", 80, ""}, {"EMISSAO_CHE", "EMISSÃO", 80, ""},
         {"VENCTO_CHE", "VENCTO", 80, ""}, {"VALOR_CHE", "VALOR", 80, ",#0.00"}, {"OBS_CHE", "OBS.", 120, ""},
         {"COD_VENDA", "VENDA", 60, ""}, {"COD_CAIXA", "CAIXA", 50, ""}, {"NOME_CLI", "CLIENTE", 180, ""},
         {"EMITENTE", "EMITENTE", 180, ""}, {"NOME_USU", "USUÁRIO", 120, ""}},
    }};
    return c;
}

// The summary's cursor moves: the form follows.
struct SegueRegistro : ui::DataLink {
    std::function<void()> f;
    void RecordMoved() override {
        if (f) f();
    }
};

}  // namespace

// One function shared by every instance of the form, set by assigning through the returned
// reference. It starts empty, and the items button does nothing until it is set.
std::function<void(int, int)>& TFrmConsVendaCaixa::AbreItensVenda() {
    static std::function<void(int, int)> f;
    return f;
}

// Shared by every instance like the hook above, but it starts with a working default. Assigning
// through the reference redirects both printouts at once.
std::function<void(ui::Component*, const char*, const common::TMatriz&)>& TFrmConsVendaCaixa::SaidaMatricial() {
    // The overload of the station's own output (preview or printer).
    static std::function<void(ui::Component*, const char*, const common::TMatriz&)> f =
        [](ui::Component* o, const char* t, const common::TMatriz& m) { finance::SaidaMatriz(o, t, m); };
    return f;
}

// The summary is bound to `trForm_` and the page lists to `trAux_`. Merging the two would make
// each commit before a page load end the summary's transaction as well.
TFrmConsVendaCaixa::TFrmConsVendaCaixa(ui::Component* owner, pdb::Database& db, int codEmp)
    : common::TForm(owner), db_(db), codEmp_(codEmp), servico_(db), trForm_(db), trAux_(db), formas_(db, trForm_) {
    SetName("FrmConsVendaCaixa");
    SetCaption("Vendas/Caixa");
    SetClientSize(900, 600);
    SetKeyPreview(true);

    auto* grpPer = ComTexto<ui::GroupBox>(this, this, "GrpPeriodo", "Período", 8, 8, 330, 84);
    EdtDataIni = Cria<common::TMaskEdit>(this, grpPer, "EdtDataIni", 8, 20, 100);
    CriaRotulo(this, grpPer, "A", 116, 24);
    EdtDataFin = Cria<common::TMaskEdit>(this, grpPer, "EdtDataFin", 136, 20, 100);
    EdtHoraIni = Cria<common::TMaskEdit>(this, grpPer, "EdtHoraIni", 8, 50, 100);
    EdtHoraFin = Cria<common::TMaskEdit>(this, grpPer, "EdtHoraFin", 136, 50, 100);
    // Filtro only trims these texts before parsing them, so a changed mask must still leave text
    // that StrToDate and StrToTime can read.
    for (auto* e : {EdtDataIni, EdtDataFin}) e->SetEditMask("00/00/0000;1;_");
    for (auto* e : {EdtHoraIni, EdtHoraFin}) e->SetEditMask("!90:00:00;1;_");
    CheckHora = ComTexto<ui::CheckBox>(this, grpPer, "CheckHora", "Usar Hora", 244, 52, 80);
    CriaRotulo(this, this, "Caixa", 346, 8);
    ComboCaixa = Cria<common::TComboBox>(this, this, "ComboCaixa", 346, 26, 180);
    CriaRotulo(this, this, "Operador", 346, 52);
    ComboOperador = Cria<common::TComboBox>(this, this, "ComboOperador", 346, 70, 180);
    for (auto* c : {ComboCaixa, ComboOperador}) c->SetStyle(ui::ComboStyle::DropDownList);
    BtnOK = ComTexto<ui::Button>(this, this, "BtnOK", "&OK", 534, 24, 90, 28);

    dsFormas_ = FonteDe(this, formas_);
    DBGridFormas = GradeDe(this, this, "DBGridFormas", 8, 100, 300, 150, dsFormas_);
    PoeColunas(*DBGridFormas, {{"DESCRICAO", "FORMA", 180}, {"TOTAL", "TOTAL", 100, ",#0.00"}});
    // Places a caption and, 122 pixels to its right, the label that BtnOKClick fills: x = 320 puts
    // the value at 442.
    auto valor = [this](const char* rotulo, const char* nome, int x, int y) {
        CriaRotulo(this, this, rotulo, x, y, 120);
        return Cria<ui::Label>(this, this, nome, x + 122, y, 100, 16);
    };
    LblTotalVendas = valor("Total das Vendas", "LblTotalVendas", 8, 256);
    auto* grpDesc = ComTexto<ui::GroupBox>(this, this, "GrpDescontos", "Descontos Concedidos", 320, 100, 250, 64);
    CriaRotulo(this, grpDesc, "SubTotal", 8, 20, 80);
    LblSubTotal = Cria<ui::Label>(this, grpDesc, "LblSubTotal", 100, 20, 100, 16);
    CriaRotulo(this, grpDesc, "Itens", 8, 40, 80);
    LblDescItens = Cria<ui::Label>(this, grpDesc, "LblDescItens", 100, 40, 100, 16);
    LblRecebimento = valor("Recebimento", "LblRecebimento", 320, 172);
    LblTotal = valor("Total", "LblTotal", 320, 192);
    LblVendasCanc = valor("Vendas Canc.", "LblVendasCanc", 320, 212);
    LblItensCanc = valor("Itens Canc.", "LblItensCanc", 320, 232);

    PageControl = Cria<ui::PageControl>(this, this, "PageControl", 8, 280, 884, 270);
    const char* paginas[] = {"Vendas", "Recebimento", "Vendas c/Desconto", "Vendas Canceladas", "Itens Cancelados",
                             "Cheques"};
    const char* nomes[] = {"DBGridVendas", "DBGridRecebimento", "DBGridDesconto", "DBGridCanceladas",
                           "DBGridItensCancelados", "DBGridCheques"};
    // One index ties together the tab, its caption, query, data source, grid and columns, and it
    // is also the PaginaVendasCaixa value that CarregaPagina casts back. The queries are only
    // created here; none is opened before its tab is chosen.
    for (std::size_t i = 0; i < 6; ++i) {
        auto* tab = new ui::TabSheet(*PageControl);
        tab->SetCaption(paginas[i]);
        listas_[i] = std::make_unique<pdb::Query>(db_, trAux_);
        dsListas_[i] = new ui::DataSource(this);
        dsListas_[i]->SetDataSet(listas_[i].get());
        Grades[i] = Cria<ui::DBGrid>(this, tab, nomes[i], 4, 4, 870, 232);
        Grades[i]->SetDataSource(dsListas_[i]);
        for (const auto& c : ColunasDasPaginas()[i]) {
            auto& col = Grades[i]->AddColumn(c.campo, c.titulo, c.largura);
            col.displayFormat = c.formato;
        }
    }

    auto botao = [this](const char* nome, const char* texto, int x) {
        auto* b = ComTexto<ui::Button>(this, this, nome, texto, x, 560, 120, 30);
        return b;
    };
    BtnItens = botao("BtnItens", "&Itens", 8);
    BtnSegundaVia = botao("BtnSegundaVia", "2ª &Via Cupom", 136);
    BtnImp = botao("BtnImp", "&Imprimir", 264);
    BitBtn1 = botao("BitBtn1", "&Sair", 772);

    auto* segue = new SegueRegistro;
    // The callback is set before the link gets its source, so moves reported from then on find it
    // in place.
    segue->f = [this] { FormaMudou(); };
    segue->SetSource(dsFormas_);
    segueFormas_.reset(segue);

    Cliques(this, {{BtnOK, &TFrmConsVendaCaixa::BtnOKClick}, {BtnItens, &TFrmConsVendaCaixa::BtnItensClick},
            {BtnSegundaVia, &TFrmConsVendaCaixa::BtnSegundaViaClick}, {BtnImp, &TFrmConsVendaCaixa::BtnImpClick}});
    BitBtn1->OnClick = [this](ui::Component&) { Close(); };
    CheckHora->OnClick = [this](ui::Component&) { CheckHoraClick(); };
    PageControl->OnChange = [this](ui::Component&) { CarregaPagina(); };
    // The edit's pointer is captured by value, so each handler checks the edit it belongs to.
    for (auto* e : {EdtHoraIni, EdtHoraFin})
        e->OnExit = [this, e](ui::Component&) { HoraExit(*e); };
    OnKeyDown = [this](ui::Component&, ui::Word& k, ui::ShiftState) {
        if (k != ui::VK_ESCAPE) return;
        // Zeroing the key marks it as handled, so Escape does nothing further once the form
        // closes.
        k = 0;
        Close();
    };
    OnShow = [this](ui::Component&) { FormShow(); };
    // The queries close before the commits, since both transactions are held open for browsing and
    // nothing else ends them when the user leaves.
    OnClose = [this](ui::Component&, ui::CloseAction&) {
        FechaListas();
        formas_.Close();
        if (trAux_.InTransaction()) trAux_.Commit();
        if (trForm_.InTransaction()) trForm_.Commit();
    };

    // The combos carry their codes beside the items.
    try {
        // Both reads finish before the first pass of the loop, so a failure in either leaves both
        // combos empty. The form still opens after the message, and Filtro then uses code 0,
        // meaning all. Item and code are added in step because Filtro finds the code by the item's
        // position.
        for (auto [combo, codigos, itens] :
             {std::tuple{ComboCaixa, &caixas_, servico_.Caixas()}, {ComboOperador, &operadores_, servico_.Operadores()}}) {
            for (const auto& i : itens) {
                combo->Items().Add(i.texto);
                codigos->push_back(i.codigo);
            }
        }
    } catch (const std::exception& e) {
        ui::ShowMessage(e.what());
    }
    Criado();
}

TFrmConsVendaCaixa::~TFrmConsVendaCaixa() {
    // The tabs and edits going away must not reach the transactions.
    PageControl->OnChange = nullptr;
    for (auto* e : {EdtHoraIni, EdtHoraFin}) e->OnExit = nullptr;
    // The link goes first, so closing the summary below can no longer call FormaMudou on a form
    // being destroyed.
    segueFormas_.reset();
    Solta(DBGridFormas, dsFormas_);
    // Each chain is undone from the screen inwards: the grid leaves its source, the source leaves
    // its query, and then the query closes with nothing watching it.
    for (std::size_t i = 0; i < 6; ++i) {
        Grades[i]->SetDataSource(nullptr);
        dsListas_[i]->SetDataSet(nullptr);
        listas_[i]->Close();
    }
    formas_.Close();
}

// Resets the filter at each showing to today, 00:00:00 to 23:59:59, with the first item of both
// combos. No query is opened here; the user starts the reading with OK.
void TFrmConsVendaCaixa::FormShow() {
    const std::string hoje = platform::sys::FormatDateTime("dd/mm/yyyy", platform::sys::Date());
    EdtDataIni->SetText(hoje);
    EdtDataFin->SetText(hoje);
    EdtHoraIni->SetText("00:00:00");
    EdtHoraFin->SetText("23:59:59");
    CheckHora->SetChecked(true);
    EdtHoraIni->SetEnabled(true);
    EdtHoraFin->SetEnabled(true);
    ComboCaixa->SetItemIndex(0);
    ComboOperador->SetItemIndex(0);
    PageControl->SetActivePageIndex(0);
    BtnSegundaVia->SetEnabled(true);
    // The summary prints `totais_`, which has no figures until OK has run.
    BtnImp->SetEnabled(false);
    EdtDataIni->SetFocus();
}

// Focus goes to an edit that is enabled in the new state: the first hour when hours count,
// otherwise the first date.
void TFrmConsVendaCaixa::CheckHoraClick() {
    const bool on = CheckHora->Checked();
    EdtHoraIni->SetEnabled(on);
    EdtHoraFin->SetEnabled(on);
    if (on) EdtHoraIni->SetFocus();
    else EdtDataIni->SetFocus();
}

// Checks an hour as its edit loses focus and pulls the focus back when the text is no time, such
// as 12:75:00. The exit handlers ignore the result.
bool TFrmConsVendaCaixa::HoraExit(common::TMaskEdit& e) {
    platform::sys::TDateTime t = 0;
    if (platform::sys::TryStrToTime(platform::util::Trim(e.Text()), t)) return true;
    ui::ShowMessage("Hora Inválida");
    e.SetFocus();
    return false;
}

// Turns the edits and combos into the service's filter. A date or hour that doesn't parse throws,
// so callers run it inside their try block and before closing any list: a typing error then gives
// a message and leaves the lists as they were.
FiltroVendasCaixa TFrmConsVendaCaixa::Filtro() const {
    FiltroVendasCaixa f;
    f.dataIni = platform::sys::StrToDate(platform::util::Trim(EdtDataIni->Text()));
    f.dataFin = platform::sys::StrToDate(platform::util::Trim(EdtDataFin->Text()));
    f.usaHora = CheckHora->Checked();
    // Hours are parsed only when they count, so text left in the disabled edits can't stop the
    // consult. Both stay 0 otherwise.
    if (f.usaHora) {
        f.horaIni = platform::sys::StrToTime(platform::util::Trim(EdtHoraIni->Text()));
        f.horaFin = platform::sys::StrToTime(platform::util::Trim(EdtHoraFin->Text()));
    }
    // Maps the chosen position to its code: with codes 0, 1 and 3, position 2 gives 3. No
    // selection (-1) or a position past the codes gives 0, which means all. The sign is tested
    // before the cast, as -1 would become a huge index.
    auto codigo = [](const common::TComboBox* c, const std::vector<int>& codigos) {
        const int i = c->ItemIndex();
        return i >= 0 && static_cast<std::size_t>(i) < codigos.size() ? codigos[static_cast<std::size_t>(i)] : 0;
    };
    f.caixa = codigo(ComboCaixa, caixas_);
    f.operador = codigo(ComboOperador, operadores_);
    f.codEmp = codEmp_;
    return f;
}

// Call this before ending `trAux_`, because all six lists read through it.
void TFrmConsVendaCaixa::FechaListas() {
    for (auto& q : listas_) q->Close();
}

void TFrmConsVendaCaixa::BtnOKClick() {
    BtnImp->SetEnabled(true);
    try {
        const FiltroVendasCaixa f = Filtro();
        FechaListas();
        if (trForm_.InTransaction()) trForm_.Commit();
        // Stays open after this handler so that the summary can be browsed; the next OK or the
        // form's closing ends it.
        trForm_.StartTransaction();
        servico_.AbreFormas(formas_, f);
        // The totals need the rows in memory, with TIPO kept because change rows ("TR") are
        // deducted: forms of 500.00 and 200.00 with change of 30.00 make 670.00.
        std::vector<FormaVendasCaixa> linhas;
        for (formas_.First(); !formas_.Eof(); formas_.Next())
            linhas.push_back({formas_.FieldByName("TIPO").AsString(), formas_.FieldByName("TOTAL").AsCurrency()});
        // The walk used the grid's own cursor and left it at the end. Going back to the first row
        // also settles which payment form the sales page will use.
        formas_.First();
        // Kept in a member because the printed summary takes its figures from here.
        totais_ = servico_.Totais(f, linhas);
        LblTotalVendas->SetCaption(Valor(totais_.totalVendas));
        LblSubTotal->SetCaption(Valor(totais_.descontoVendas));
        LblDescItens->SetCaption(Valor(totais_.descontoItens));
        LblRecebimento->SetCaption(Valor(totais_.recebimento));
        LblTotal->SetCaption(Valor(totais_.total));
        LblVendasCanc->SetCaption(Valor(totais_.vendasCanceladas));
        LblItensCanc->SetCaption(Valor(totais_.itensCancelados));
        // As after the data module's short transactions: the lists wait for a tab.
        FechaListas();
        if (trAux_.InTransaction()) trAux_.Commit();
    } catch (const SemPermissaoVendasCaixa&) {
        common::MostraSemPermissao();
    } catch (const std::exception& e) {
        ui::ShowMessage(e.what());
    }
}

// Runs on each move of the summary's cursor. The sales list was read for the previous payment
// form, so the lists are closed rather than left showing stale values; they come back when a tab
// is chosen.
void TFrmConsVendaCaixa::FormaMudou() {
    FechaListas();
    if (trAux_.InTransaction()) trAux_.Commit();
    auto& colunas = Grades[0]->Columns();
    // Taken by reference so that the title changes in the grid itself. On a row described as
    // DINHEIRO the column is headed DINHEIRO; with the summary closed or empty the title is blank.
    for (auto& c : colunas)
        if (c.fieldName == "VALOR")
            c.title = formas_.Active() && formas_.RecordCount() > 0 ? formas_.FieldByName("DESCRICAO").AsString() : "";
}

// Loads just the active page, in a fresh transaction that stays open while its rows are browsed.
// The second copy is offered on the sales page alone, as BtnSegundaViaClick reads the sale from
// that list.
void TFrmConsVendaCaixa::CarregaPagina() {
    const int pagina = PageControl->ActivePageIndex();
    BtnSegundaVia->SetEnabled(pagina == 0);
    if (pagina < 0) return;
    try {
        const FiltroVendasCaixa f = Filtro();
        FechaListas();
        if (trAux_.InTransaction()) trAux_.Commit();
        trAux_.StartTransaction();
        // Left without a value when the summary is closed or has no rows; the sales page then
        // shows none, and reading COD_FORMA without a row is avoided.
        std::optional<int> forma;
        if (formas_.Active() && formas_.RecordCount() > 0) forma = formas_.FieldByName("COD_FORMA").AsInteger();
        servico_.AbrePagina(*listas_[static_cast<std::size_t>(pagina)], static_cast<PaginaVendasCaixa>(pagina), f, forma);
    } catch (const SemPermissaoVendasCaixa&) {
        // Ends the transaction of the failed read, so none stays open behind an empty page.
        if (trAux_.InTransaction()) trAux_.Rollback();
        common::MostraSemPermissao();
    } catch (const std::exception& e) {
        if (trAux_.InTransaction()) trAux_.Rollback();
        ui::ShowMessage(e.what());
    }
}

void TFrmConsVendaCaixa::BtnItensClick() {
    const int pagina = PageControl->ActivePageIndex();
    if (pagina < 0) return;
    // The page goes along with its list because the field holding the sale differs: COD_VEN on
    // some pages, COD_VENDA on receivables and cheques.
    const int venda =
        VendasCaixaService::VendaDaLinha(*listas_[static_cast<std::size_t>(pagina)], static_cast<PaginaVendasCaixa>(pagina));
    // Stops when the row names no sale, and also when the hook is empty, since calling an empty
    // std::function throws.
    if (venda <= 0 || !AbreItensVenda()) return;
    // The hook counts pages from 1: sales is 1 and cheques is 6.
    AbreItensVenda()(venda, pagina + 1);
}

// The sale is looked up before the question, so the user isn't asked to confirm a copy when no row
// is there.
void TFrmConsVendaCaixa::BtnSegundaViaClick() {
    const int venda = VendasCaixaService::VendaDaLinha(Lista(PaginaVendasCaixa::Vendas), PaginaVendasCaixa::Vendas);
    if (venda <= 0) return;
    if (ui::MessageBox("Confirma a Impressão da Segunda Via?", "Impressão de Comprovante de Venda",
                       ui::MB_YESNO | ui::MB_ICONQUESTION) != ui::IDYES)
        return;
    try {
        const auto s = servico_.LeSegundaVia(venda, codEmp_);
        // The company has no such sale: nothing is printed and no message appears.
        if (!s) return;
        SaidaMatricial()(this, "Comprovante", MontaSegundaVia(*s));
    } catch (const SemPermissaoVendasCaixa&) {
        common::MostraSemPermissao();
    } catch (const std::exception& e) {
        ui::ShowMessage(e.what());
    }
}

void TFrmConsVendaCaixa::BtnImpClick() {
    try {
        const FiltroVendasCaixa f = Filtro();
        // The permission is asked here because this printout makes no service read that would ask
        // it and throw.
        if (!common::Acesso(kAcessoVendasCaixa, "C")) return common::MostraSemPermissao();
        // The values follow the field order of ResumoVendasCaixa. The last three share one type,
        // so swapping them would still compile and print figures under the wrong captions.
        ResumoVendasCaixa r{f.dataIni, f.dataFin, ComboCaixa->Text(), totais_.totalVendas, totais_.recebimento,
                            totais_.total};
        SaidaMatricial()(this, "Comprovante", MontaResumoVendasCaixa(r));
    } catch (const std::exception& e) {
        ui::ShowMessage(e.what());
    }
}

}  // namespace backoffice::sales
