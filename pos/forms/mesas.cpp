/*
 * Runs the tables, order-pad and hotel-room screen: a table number typed in EdtMesa leads to an
 * account, items are launched on it, and the account is then conferred, received or cancelled. The
 * database work goes through Servico; the form keeps the current account in CodContaAtual, its
 * kitchen order in Pedido and its items in itens_, and LimpaTudo resets them together.
 * TAtualizaMesas polls the tables in a worker thread and hands its results to the grids in the
 * window thread. AbreTelaMesas shows the screen, and LigaContaDaMesa gives a sale screen the
 * callbacks that sell an account, whole or in part, and write the outcome back.
 */
#include "pos/forms/mesas.h"
#include "pos/forms/controles.h"

#include "pos/consultas/consultas_dav.h"
#include "pos/forms/cad_rapido.h"
#include "pos/forms/caixa_forms.h"
#include "pos/forms/delivery.h"
#include "pos/forms/hotel.h"
#include "pos/forms/janelas.h"
#include "pos/forms/mesas_comum.h"
#include "pos/forms/modulos.h"
#include "pos/forms/adiantamentos_mesa.h"
#include "pos/forms/cons_mesas.h"
#include "pos/forms/detalhes_item_mesa.h"
#include "pos/forms/seleciona_itens.h"
#include "pos/mesas/inicio.h"
#include "pos/forms/transf_mesa.h"
#include "pos/forms/venda_item_forms.h"
#include "pos/forms/vendas_caixa.h"
#include "pos/forms/cliente_forms.h"
#include "pos/core/nfce.h"
#include "pos/sale/regras.h"
#include "pos/sale/venda.h"

#include <common/control_builder.h>
#include <common/dialog.h>
#include <common/input_mascara.h>
#include <platform/report/printing.h>
#include <platform/ui/application.h>
#include <platform/report/render.h>
#include <platform/sys/format.h>
#include <platform/sys/ini.h>
#include <platform/sys/paths.h>
#include <platform/ui/application.h>
#include <platform/ui/messages.h>
#include <platform/util/text.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>

namespace pos {

using namespace mesas_ui;

using mesas::ErroMesas;

namespace {

using mesas_ui::Rotulo;
using mesas_ui::Inteiro;
using mesas_ui::Valor;

// The labels that work as buttons, with their key's caption.
struct Botao {
    // The component name given to the label.
    const char* nome;
    // The caption; its line break puts the key on the first line and the action on the second.
    const char* texto;
};
// The order is tied to the botoes array in the form's constructor, which stores label i in the
// member at place i. Swap two entries here alone and lblF5, for example, would point to another
// key's label and get the wrong click handler.
constexpr Botao kBotoes[] = {{"lblF4", "F4 \r\nNovo Atendimento"}, {"lblF5", "F5 \r\nConferência"},
                             {"lblF6", "F6\r\nRecebimento"},       {"lblF7", "F7\r\nConsulta Mesas"},
                             {"lblF8", "F8\r\nTransf. de Mesa"},   {"lblEsc", "ESC\r\nFechar"},
                             {"lblF1", "F1\r\nAjuda"},             {"lblF10", "F10 \r\nCancelamento"}};

}  // namespace

// ---- refresh thread ----

TAtualizaMesas::TAtualizaMesas(TFrmMesas& form, platform::db::ConnectionSettings conexao, mesas::Contexto ctx)
    : form_(form), modelo_(std::move(conexao), ctx) {
    // Set before the worker exists, which is why thread_ is tested first. The line is captured by
    // reference: that holds because Synchronize waits until the window thread has run the call.
    modelo_.Log = [this](const std::string& l) {
        // The log file is the data module's: written in the window thread.
        // Synchronize, not Queue: nothing of the thread runs after the screen stops it.
        if (thread_ && form_.LogAtualizacao) thread_->Synchronize([this, &l] { form_.LogAtualizacao(l); });
    };
    // Created after modelo_.Log is in place and started in a separate step, so thread_ is already
    // assigned when Executa begins and its first log line finds it.
    thread_ = std::make_unique<ui::WorkerThread>([this](ui::WorkerThread& t) { Executa(t); });
    thread_->Start();
}

// Waits for the worker to end, since Executa uses modelo_ and form_ until its last turn. Once this
// returns, neither is touched from the other thread.
TAtualizaMesas::~TAtualizaMesas() {
    Terminate();
    thread_->WaitFor();
}

// Only raises the stop flag and returns at once. Executa sees it at its next test; whoever needs
// the thread really gone must destroy the object.
void TAtualizaMesas::Terminate() { thread_->Terminate(); }

// One pass in the caller's own thread, written straight to the grids. The screen calls it after
// changing the filter or the tables, so the user does not wait for the worker's next turn. A
// failed result changes nothing, as AtualizaGrades drops it.
void TAtualizaMesas::PassagemAgora() {
    form_.AtualizaGrades(modelo_.Passagem(form_.pDelivery, form_.Filtro(), form_.Modo));
}

// The worker's loop: read the tables, hand the result to the window thread, wait, and start over
// until the stop is asked. While RefreshAtivo is false the reading is skipped but the loop keeps
// turning, so the refresh resumes by itself.
void TAtualizaMesas::Executa(ui::WorkerThread& t) {
    using namespace std::chrono_literals;
    // The filter, the mode and the delivery flag are taken again at each turn, so a change on the
    // screen counts at the next pass without restarting the thread.
    while (!t.Terminated()) {
        if (form_.RefreshAtivo()) {
            const auto r = modelo_.Passagem(form_.pDelivery, form_.Filtro(), form_.Modo);
            // The stop is tested again because it may have come during the pass. The grids belong
            // to the window thread, so they are written through Synchronize, and r may go by
            // reference because this thread waits for the call to finish.
            if (r.ok && !t.Terminated()) t.Synchronize([this, &r] { form_.AtualizaGrades(r); });
        }
        // 500 ms between passes, longer after failures; the stop is seen at once.
        const auto espera = std::max<std::chrono::milliseconds>(500ms, modelo_.Espera());
        // The wait is cut into 20 ms naps with a test of the stop between them: with an Espera of
        // 5 seconds a closing screen still waits about 20 ms, not 5 seconds. The steady clock
        // keeps a change of the system time from stretching or cutting the wait.
        for (auto fim = std::chrono::steady_clock::now() + espera; !t.Terminated() && std::chrono::steady_clock::now() < fim;)
            std::this_thread::sleep_for(20ms);
    }
}

// ---- the screen ----

TFrmMesas::TFrmMesas(ui::Component* owner, ContextoJanelas& dm, TFiscalECF& ecf, TDMRelatorios* relatorios)
    : TForm(owner),
      Servico(dm.IBDatabaseServer(), {dm.sessao.CodEmp, dm.sessao.CodCaixa, dm.sessao.CodUsu}),
      dm_(dm),
      ecf_(ecf),
      rel_(relatorios) {
    // The controls are built with the words of the tables mode. FormShow reads the station's
    // parameters later and changes the captions to the mode in use, so a new label needs only its
    // tables wording here.
    controles::Janela(*this, "FrmMesas", "Atendimento [Mesas]", 1024, 700);
    Servico.Pasta = dm.Pasta;
    // The service hands over each ready ticket with its printer and its place; here it is decided
    // whether it becomes a PDF file or goes to that printer.
    Servico.Imprime = [this](const std::string& impressora, const std::string& local, const platform::report::PreparedReport& p) {
        // The place being printed, while it prints.
        TfrmStatusGerando status(this);
        status.pnl1->SetCaption(local + " - Imprimindo pedido...");
        status.Show();
        // Lets the status window paint itself before the printing below holds the window thread.
        ui::Application::ProcessMessages();
        // A station without a ticket printer keeps its tickets as PDF files
        // beside its receipts.
        if (rel_ && !rel_->SaidaPdf.empty()) {
            // Counts over the whole run and across places, so each ticket gets its own file: one
            // for Copa and then one for Cozinha become Pedido-Copa-1.pdf and Pedido-Cozinha-2.pdf.
            static int n = 0;
            const std::string pasta = sys::ExtractFilePath(rel_->SaidaPdf);
            platform::report::exportPdf(p, pasta + "Pedido-" + local + "-" + std::to_string(++n) + ".pdf");
            return;
        }
        platform::report::PrintOptions o;
        o.printer = impressora;
        o.documentName = "Pedido " + local;
        platform::report::print(p, o);
    };
    // The dialogs are function members, so whoever owns the form can put others in their place
    // before showing it. Mostra accepts an empty Aviso and stays silent, but Pergunta and
    // Supervisor are called without a test and have to hold something callable.
    Aviso = [](const std::string& t, const std::string& titulo, const std::string& icone) {
        common::MensagemDialogo(t, titulo, icone);
    };
    // Anything but Yes counts as a refusal.
    Pergunta = [](const std::string& t, const std::string& titulo) {
        return ui::MessageBox(t, titulo, ui::MB_YESNO | ui::MB_ICONQUESTION) == ui::IDYES;
    };
    // A cancelled box gives nullopt, an accepted empty one gives an empty string. The callers rely
    // on the difference: CriaMesas does not ask the final number after a cancelled first one.
    PedeTexto = [](const std::string& titulo, const std::string& prompt, const std::string& padrao) -> std::optional<std::string> {
        std::string v = padrao;
        if (!common::InputBoxMascara(titulo, prompt, "", v)) return std::nullopt;
        return v;
    };
    // Where the worker's log lines end up; TAtualizaMesas calls it through Synchronize, so
    // TextoLog runs in the window thread.
    LogAtualizacao = [this](const std::string& l) { dm_.TextoLog(l); };
    // The supervisor's authorisation window (a supervisor signed in passes at once).
    Supervisor = [this](const std::string& titulo) { return TfrmAuthUser::Autenticar(dm_, titulo); };
    // The two values go in as the window's starting figures and are changed only when it is
    // confirmed; after a refusal the caller still has its own.
    InformaValores = [this](Currency& q, Currency& v) {
        TfrmQuantidadePreco f(this, TVendasCaixa::TipoPQ::tPQ, q, v);
        if (f.ShowModal() != ui::mrOk) return false;
        q = f.Quantidade;
        v = f.Valor;
        return true;
    };

    // The reading is taken whichever way the window was closed. EdtCodProExit judges it by the
    // error flag and by a quantity above zero.
    LeBalanca = [this] {
        TfrmBalanca b(this, dm_);
        b.ShowModal();
        return LeituraBalanca{b.Quant(), b.ErroBalanca()};
    };
    // The group's products are copied out before the window goes away, and only on confirmation;
    // otherwise produtos stays as the caller passed it.
    EscolheGrupo = [this](char tecla, std::vector<TProdutos>& produtos) {
        TfrmGrupoTeclas g(this, dm_, tecla, dm_.config.TeclasSemQuantidade);
        if (g.ShowModal() != ui::mrOk) return false;
        produtos = g.Grupo.Produtos;
        return true;
    };

    lblTitulo = Rotulo(this, "lblTitulo", "Atendimento Mesas", 8, 4, 400, 26, 14, true);
    lblHora = Rotulo(this, "lblHora", "", 880, 4, 136, 22, 12, true);
    Rotulo(this, "lblCaixaTit", "Caixa", 760, 4, 50, 22);
    Caixa = Rotulo(this, "Caixa", "", 812, 4, 60, 22, 12, true);
    Rotulo(this, "lblMesas", "Mesas", 8, 36, 64, 20, 10, true);
    MostraMesas = Novo<ui::StringGrid>(this, "MostraMesas", 8, 58, 300, 440);
    MostraMesas->SetColCount(2);
    MostraMesas->SetRowCount(1);
    MostraMesas->SetCells(0, 0, "Mesa");
    MostraMesas->SetCells(1, 0, "Situação");
    MostraMesas->SetColWidths(0, 120);
    MostraMesas->SetColWidths(1, 160);
    // The legend: a click shows only the tables in that state.
    {
        // The legend's texts, names and widths run in step by index. The fourth one has a changing
        // meaning: FormShow hides it, or captions it for the hotel or for the delivery.
        const std::pair<const char*, mesas::Filtro> legenda[] = {{"Todos", mesas::Filtro::Todos},
                                                                 {"Livre", mesas::Filtro::Livre},
                                                                 {"Aberto (Ocupado)", mesas::Filtro::Aberto},
                                                                 {"Em Limpeza", mesas::Filtro::Limpeza}};
        const char* nomes[] = {"imgTodos", "imgLivre", "imgAberto", "imgLimpeza"};
        const int largura[] = {40, 36, 104, 76};
        // The left edge moves by each label's width plus 4: 74, then 118, 158 and 266.
        int lx = 74;
        for (std::size_t i = 0; i < std::size(legenda); ++i) {
            auto* l = Rotulo(this, nomes[i], legenda[i].first, lx, 38, largura[i], 18);
            l->SetHint(legenda[i].first);
            // Copied into the handler, because the legenda array is gone by the time a click
            // comes.
            const mesas::Filtro filtro = legenda[i].second;
            // The filter is set first and the pass run after, so the grid answers the click at
            // once. There is no refresher before the first FormShow, hence the test.
            l->OnClick = [this, filtro](ui::Component&) {
                SetFiltro(filtro);
                if (thAtualizaMesas) thAtualizaMesas->PassagemAgora();
            };
            lblLegenda[i] = l;
            lx += largura[i] + 4;
        }
    }
    // Hotel: the guests of the room chosen in the grid.
    PopupMesas = new ui::PopupMenu(this);
    VerHospedes = new ui::MenuItem(PopupMesas->Items());
    VerHospedes->SetName("VerHospedes");
    VerHospedes->SetCaption("Ver hóspedes");
    // Hidden until FormShow finds the hotel mode.
    VerHospedes->SetVisible(false);
    VerHospedes->OnClick = [this](ui::Component&) { VerHospedesClick(); };
    MostraMesas->SetPopupMenu(PopupMesas);
    lblDelivery = Rotulo(this, "lblDelivery", "Delivery", 8, 504, 200, 20, 10, true);
    MostraDelivery = Novo<ui::StringGrid>(this, "MostraDelivery", 8, 526, 300, 116);
    MostraDelivery->SetColCount(2);
    MostraDelivery->SetRowCount(1);
    MostraDelivery->SetCells(0, 0, "Delivery");
    MostraDelivery->SetCells(1, 0, "Situação");

    Rotulo(this, "lblMesa", "Mesa", 320, 36, 80, 20);
    EdtMesa = Novo<common::TEdit>(this, "EdtMesa", 320, 58, 90, 28);
    Rotulo(this, "lblNumMesa", "Nº Mesa", 420, 36, 80, 20);
    edtNumMesa = Novo<common::TEdit>(this, "edtNumMesa", 420, 58, 90, 28);
    // More than a display: the code reads the open table's number back from this field for the
    // blocking, the cancelling, the partial closing and the test for a table typed twice. It has
    // to be filled when an account opens and emptied when it goes.
    edtNumMesa->SetReadOnly(true);
    Rotulo(this, "lblCodigo", "Conta", 520, 36, 80, 20);
    EdtCodigo = Novo<common::TEdit>(this, "EdtCodigo", 520, 58, 90, 28);
    // Display only; the code goes by CodContaAtual.
    EdtCodigo->SetReadOnly(true);
    Rotulo(this, "lblData", "Abertura", 620, 36, 80, 20);
    LData = Rotulo(this, "LData", "", 620, 62, 100, 22, 11, true);
    LHora = Rotulo(this, "LHora", "", 724, 62, 80, 22, 11, true);
    // Starts with no width; bMesaBloqueada shows and widens it.
    lblMesaBloqueada = Rotulo(this, "lblMesaBloqueada", "Comanda Bloqueada", 810, 62, 0, 22, 11, true);
    lblMesaBloqueada->SetVisible(false);
    lblCliente = Rotulo(this, "lblCliente", "", 320, 92, 690, 20);

    panelGarcon = Novo<ui::Panel>(this, "panelGarcon", 320, 116, 690, 50);
    Rotulo(panelGarcon, "lblGarcon", "Garçon", 4, 2, 80, 18);
    EdtCodGarcon = Novo<common::TEdit>(panelGarcon, "EdtCodGarcon", 4, 20, 70, 26);
    EdtNomeGarcon = Novo<common::TEdit>(panelGarcon, "EdtNomeGarcon", 80, 20, 300, 26);
    EdtNomeGarcon->SetReadOnly(true);

    panel2 = Novo<ui::Panel>(this, "panel2", 320, 170, 690, 100);
    Rotulo(panel2, "lblProduto", "Produto", 4, 2, 80, 18);
    EdtCodPro = Novo<common::TEdit>(panel2, "EdtCodPro", 4, 20, 110, 26);
    EdtNomePro = Novo<common::TEdit>(panel2, "EdtNomePro", 120, 20, 330, 26);
    EdtNomePro->SetReadOnly(true);
    Rotulo(panel2, "lblQuant", "Qtde.", 4, 50, 60, 18);
    EdtQuant = Novo<common::TEdit>(panel2, "EdtQuant", 4, 68, 90, 26);
    Rotulo(panel2, "lblValor", "Unitário", 100, 50, 80, 18);
    EdtValor = Novo<common::TEdit>(panel2, "EdtValor", 100, 68, 100, 26);
    // Not typed by hand: the price comes from the product, or from the InformaValores window for
    // products that take their value there.
    EdtValor->SetReadOnly(true);
    Rotulo(panel2, "lblTotalItem", "Total", 206, 50, 80, 18);
    EdtTotalItem = Novo<common::TEdit>(panel2, "EdtTotalItem", 206, 68, 100, 26);
    EdtTotalItem->SetReadOnly(true);
    Rotulo(panel2, "lblObs", "Observação (F11)", 312, 50, 200, 18);
    edtObs = Novo<common::TEdit>(panel2, "edtObs", 312, 68, 370, 26);

    DBGrid1 = Novo<ui::StringGrid>(this, "DBGrid1", 320, 276, 690, 250);
    // The same column order as the row array in BuscaItens, which fills the cells by position. A
    // column added or moved here has to change there too; the fifth has neither title nor text.
    const char* colunas[] = {"PRODUTO", "QTDE.", "UNIT.", "TOTAL", "", "ITEM", "COD.", "GARÇON", "HORA", "Observação"};
    DBGrid1->SetColCount(10);
    DBGrid1->SetRowCount(1);
    for (int i = 0; i < 10; ++i) DBGrid1->SetCells(i, 0, colunas[i]);
    DBGrid1->SetColWidths(0, 220);
    lblDataPedido = Rotulo(this, "lblDataPedido", "", 320, 530, 300, 20);

    Rotulo(this, "lblTotal", "Total", 640, 530, 120, 20);
    EdtTotal = Novo<common::TEdit>(this, "EdtTotal", 760, 528, 120, 26);
    Rotulo(this, "lblAdiantamento", "Adiantamentos", 640, 558, 120, 20);
    edtAdiantamento = Novo<common::TEdit>(this, "edtAdiantamento", 760, 556, 120, 26);
    Rotulo(this, "lblSubTotal", "Falta Pagar", 640, 586, 120, 20);
    edtSubTotal = Novo<common::TEdit>(this, "edtSubTotal", 760, 584, 120, 26);
    Rotulo(this, "lblLimiteRes", "Limite restante", 640, 614, 120, 20);
    edtLimiteRes = Novo<common::TEdit>(this, "edtLimiteRes", 760, 612, 120, 26);
    // Read-only for the user, yet two of them are read back as figures: BuscaAdiantamentos takes
    // the total from EdtTotal, and BtnGravarClick takes the remaining limit from edtLimiteRes.
    for (auto* e : {EdtTotal, edtAdiantamento, edtSubTotal, edtLimiteRes}) e->SetReadOnly(true);

    // In the order of kBotoes, entry by entry.
    ui::Label** botoes[] = {&lblF4, &lblF5, &lblF6, &lblF7, &lblF8, &lblEsc, &lblF1, &lblF10};
    int x = 8;
    for (std::size_t i = 0; i < std::size(kBotoes); ++i) {
        auto* l = Rotulo(this, kBotoes[i].nome, kBotoes[i].texto, x, 650, 124, 44, 9, true);
        l->SetAlignment(ui::Alignment::Center);
        *botoes[i] = l;
        // Eight labels of 124 with a gap of 2: the first starts at 8 and the last at 890, ending
        // at 1014 within the window's 1024.
        x += 126;
    }

    // Lies exactly over DBGrid1, so the help covers the items while it is visible. F1 toggles it,
    // and ESC closes it before it closes the screen.
    PanelAjuda = Novo<ui::Panel>(this, "PanelAjuda", 320, 276, 690, 250);
    MemoAjuda = Novo<ui::Memo>(PanelAjuda, "MemoAjuda", 0, 0, 690, 250);
    MemoAjuda->SetReadOnly(true);
    PanelAjuda->SetVisible(false);

    tmHora = new ui::Timer(this);
    tmHora->SetInterval(1000);
    tmHora->OnTimer = [this](ui::Component&) { lblHora->SetCaption(sys::FormatDateTime("hh:nn:ss", sys::Now())); };
    // A one-shot timer that puts the start checks after the window is on the screen; FormShow
    // enables it when it creates the refresher.
    tmInicio = new ui::Timer(this);
    tmInicio->SetEnabled(false);
    tmInicio->SetInterval(2);
    tmInicio->OnTimer = [this](ui::Component&) {
        // Switched off before the checks run: they may open dialogs, whose message loop would
        // otherwise let the timer fire again in the middle of them.
        tmInicio->SetEnabled(false);
        VerificacoesIniciais();
    };

    for (auto* e : {EdtMesa, EdtCodPro, EdtCodGarcon}) common::SoDigitos(*e);
    // The lookups hang on leaving the field. Enter calls the same methods from OnKeyDown, so both
    // ways give the same result.
    EdtMesa->OnExit = [this](ui::Component&) { EdtMesaExit(); };
    EdtCodGarcon->OnExit = [this](ui::Component&) { EdtCodGarconExit(); };
    EdtCodPro->OnExit = [this](ui::Component&) { EdtCodProExit(); };
    // No quantity before a product.
    EdtQuant->OnEnter = [this](ui::Component&) {
        if (util::Trim(EdtCodPro->Text()).empty() && EdtCodPro->CanFocus()) EdtCodPro->SetFocus();
    };
    // Checks the quantity and shows the item's total, rounded to four places: 0,333 at 5,99 is
    // 1,99467 and becomes 1,9947. A negative quantity brings the focus back and leaves the total
    // as it was; zero passes here and is refused in BtnGravarClick.
    EdtQuant->OnExit = [this](ui::Component&) {
        const Currency q = Valor(EdtQuant->Text());
        if (q < Currency()) {
            Mostra("Quantidade menor que zero");
            EdtQuant->SetFocus();
            return;
        }
        EdtTotalItem->SetText(Dinheiro((q * Valor(EdtValor->Text())).RoundTo(4)));
    };
    DBGrid1->OnDblClick = [this](ui::Component&) { MostraDetalhesItem(); };
    // A double click on either grid opens its entry; a table or order pad in
    // cleaning is not opened from the grid.
    for (ui::StringGrid* g : {MostraMesas, MostraDelivery})
        g->OnDblClick = [this, g](ui::Component&) {
            // Row 0 is the title, so the entry of row r is at r - 1 in estadosMesas_. The size
            // test covers a grid whose states have not been loaded yet. State 4 is conference or
            // cleaning; a room in that state is let through, since EdtMesaExit offers to release
            // it.
            const int r = g->Row();
            if (r < 1) return;
            if (g == MostraMesas && Modo != mesas::Modo::Hotel && static_cast<std::size_t>(r) <= estadosMesas_.size() &&
                estadosMesas_[static_cast<std::size_t>(r) - 1] == 4)
                return;
            const auto t = TextoMesa(g->Cells(0, r));
            if (!t) return;
            // From here on it is as if the number had been typed, with the same questions and
            // checks.
            EdtMesa->SetText(*t);
            EdtMesaExit();
        };
    // The click marks F4 only when an order is under way, while the key marks it in any case.
    // FechaPedidoAberto tells the two apart: without the mark, an account with no order number has
    // nothing to close.
    lblF4->OnClick = [this](ui::Component&) {
        if (Pedido.numero > 0) PressF4 = true;
        LimpaTudo();
    };
    lblF5->OnClick = [this](ui::Component&) { BtnConferenciaClick(); };
    lblF6->OnClick = [this](ui::Component&) { BtnRecebimentoClick(); };
    lblEsc->OnClick = [this](ui::Component&) { Close(); };
    lblF1->OnClick = [this](ui::Component&) { PanelAjuda->SetVisible(!PanelAjuda->Visible()); };
    lblF10->OnClick = [this](ui::Component&) { lblCancelamentoClick(); };
    lblF8->OnClick = [this](ui::Component&) { AbreTransferencia(); };
    lblF7->OnClick = [this](ui::Component&) { AbreConsulta(); };

    // F4 to F11: each key only runs its action.
    auto acaoDaTecla = [this](ui::Word k) -> std::function<void()> {
        // Returns the action without running it, so that OnKeyDown can consume the key before a
        // dialog opens. The empty function for other keys tests as false and lets the chain of
        // conditions go on.
        switch (k) {
        case ui::VK_F4: return [this] {
            PressF4 = true;
            LimpaTudo();
        };
        case ui::VK_F5: return [this] { BtnConferenciaClick(); };
        case ui::VK_F6: return [this] {
            // A room's receipt goes through its conference, which starts with the room closing.
            if (Modo != mesas::Modo::Hotel) BtnRecebimentoClick();
            else if (PodeReceber()) BtnConferenciaClick();
        };
        case ui::VK_F7: return [this] { AbreConsulta(); };
        case ui::VK_F8: return [this] { AbreTransferencia(); };
        case ui::VK_F9: return [this] { CriaMesas(); };
        case ui::VK_F10: return [this] { lblCancelamentoClick(); };
        case ui::VK_F11: return [this] {
            if (edtObs->CanFocus()) edtObs->SetFocus();
        };
        default: return {};
        }
    };
    // The first condition that matches takes the key, so the order of the branches counts: some
    // keys appear twice with different conditions, such as Ctrl+O for the delivery and for the
    // hotel. Keys that match nothing are left untouched for the focused control.
    OnKeyDown = [this, acaoDaTecla](ui::Component&, ui::Word& k, ui::ShiftState s) {
        const bool ctrl = s.Has(ui::ssCtrl), alt = s.Has(ui::ssAlt);
        // Zeroing k consumes the key, as k is a reference to the caller's value. A branch that
        // still needs the letter has to copy it first.
        auto feito = [&k] { k = 0; };
        if (k == ui::VK_ESCAPE) {
            feito();
            // With the help open the first ESC closes only the help; the next one closes the
            // screen.
            if (PanelAjuda->Visible()) PanelAjuda->SetVisible(false);
            else Close();
        } else if (k == ui::VK_F1) {
            feito();
            PanelAjuda->SetVisible(!PanelAjuda->Visible());
        } else if (k == ui::VK_F3 && !EdtCodPro->Focused()) {
            // While EdtCodPro has the focus F3 is not taken here, and no later branch claims it.
            feito();
            AbreTelaItens();
        } else if (const auto acao = acaoDaTecla(k)) {
            feito();
            acao();
        } else if (k == ui::VK_F2 && ctrl) {
            feito();
            // ativo_ is lowered while another window is over this one and raised when it closes.
            // The same pair surrounds the other modal windows of this screen, and a new one should
            // keep it.
            ativo_ = false;
            fechamento::TFrmConsCli c(this, dm_, 140);
            c.SetCaption("Consulta Situação Cliente");
            // The chosen customer's stays; the lookup stays open for the next one.
            c.AoEscolher = [this](const checkout::TClienteConsulta& cli) {
                // A hotel service made for the occasion over the table service's own connection
                // and context, so both work as the same company, register and user.
                mesas::TServicoHotel hotel(Servico.Db(), Servico.Ctx());
                TfrmConsEstadiasCliente::ShowEstadias(hotel, cli.COD_CLI);
            };
            c.ShowModal();
            ativo_ = true;
        } else if (k >= 'A' && k <= 'Z' && !ctrl && !alt && EdtCodPro->Focused()) {
            // A letter opens its quick-key group, when there is one.
            const char letra = static_cast<char>(k);  // read before the key is consumed
            // A letter without a group is not consumed.
            if (dm_.VerificaTecla(static_cast<char32_t>(letra))) {
                feito();
                LancaGrupoTeclas(letra);
            }
        } else if (k == ui::VK_F2 && !ctrl && EdtCodGarcon->Focused()) {
            feito();
            // The lookup fills code and name; the exit method then checks the waiter the same way
            // as a typed code.
            if (consultas::EscolheCodigo(consultas::CriaTFrmConsVend(this, dm_.IBDatabaseServer()), 2, EdtCodGarcon,
                                         EdtNomeGarcon, EdtCodPro))
                EdtCodGarconExit();
        } else if (k == ui::VK_F2 && !ctrl && EdtCodPro->Focused()) {
            feito();
            TFrmConsProd c(this, dm_);
            c.SetTag(5);
            // Puts the product's code in the field; name and price come when the field is left and
            // EdtCodProExit looks the product up.
            c.AoEscolherCodigo = [this](int codigo, const std::string&) { EdtCodPro->SetText(std::to_string(codigo)); };
            c.ShowModal();
        } else if (k == ui::VK_DELETE && DBGrid1->Focused() && !alt) {
            feito();
            CancelaItemAtual();
        } else if (ctrl && k == 'V') {
            // An ordinary sale.
            feito();
            ativo_ = false;
            // The tag tells the sale screen what it is for: 0 here, 1 for a whole account from
            // BtnRecebimentoClick, 3 for chosen items from AbreTelaItens.
            if (AbreVendas) AbreVendas(0);
            if (VerificaNFCePendente) VerificaNFCePendente();
            ativo_ = true;
        } else if (ctrl && k == 'G') {
            feito();
            ativo_ = false;
            {
                // Sized like the tables screen.
                TfrmGerenciador g;
                g.SetBounds(Left(), Top(), Width(), Height());
                g.Alinhado = true;
                g.ShowModal();
            }
            ativo_ = true;
        } else if (ctrl && k == 'E') {
            feito();
            SaiuParaEntrega();
        } else if (ctrl && k == 'A') {
            feito();
            AbreAdiantamentos();
        } else if (ctrl && k == 'O' && pDelivery && mesaDelivery_ && CodContaAtual > 0) {
            // Has to stay ahead of the hotel's Ctrl+O below: on an open delivery account the key
            // means the delivery's observations.
            feito();
            ObservacoesEntrega();
        } else if (ctrl && k == ui::VK_F12 && pDelivery) {
            feito();
            AlteraTaxaEntrega();
        } else if (ctrl && (k == 'R' || k == 'O' || k == 'Q') && Modo == mesas::Modo::Hotel) {
            const char tecla = static_cast<char>(k);  // read before the key is consumed
            feito();
            AbreHotel(tecla);
        } else if (k == ui::VK_F12 && !ctrl && !alt && CodContaAtual > 0 && (fLimiteConsumo || (pDelivery && mesaDelivery_))) {
            feito();
            AlteraClienteLimite();
        } else if (ctrl && k == 'F') {
            feito();
            BloqueiaMesa();
        } else if (ctrl && k == 'D' && (MostraMesas->Focused() || (pDelivery && MostraDelivery->Focused()))) {
            feito();
            ExcluiMesas(MostraDelivery->Focused());
        } else if (ctrl && k == 'J' && MostraMesas->Focused()) {
            feito();
            JuntaMesas();
        } else if (ctrl && k == 'S' && MostraMesas->Focused()) {
            feito();
            SeparaMesas();
        } else if (ctrl && k == 'B') {
            feito();
            DesmembraMesas();
        } else if (alt && k == 'C') {
            feito();
            GeraComissao(true);
        } else if (k == ui::VK_RETURN) {
            feito();
            if (EdtQuant->Focused() || edtObs->Focused()) {
                // The focus does not leave the field on Enter, so its exit handler is called by
                // hand for the quantity's check and the item's total.
                if (EdtQuant->Focused()) EdtQuant->OnExit(*EdtQuant);
                BtnGravarClick();
            } else if (EdtMesa->Focused()) {
                EdtMesaExit();
            } else if (EdtCodGarcon->Focused()) {
                EdtCodGarconExit();
                EdtCodPro->SetFocus();
            } else if (EdtCodPro->Focused()) {
                EdtCodProExit();
                if (EdtQuant->CanFocus()) EdtQuant->SetFocus();
            }
        }
    };
    OnShow = [this](ui::Component&) { FormShow(); };
    OnClose = [this](ui::Component&, ui::CloseAction&) {
        // The worker is only told to stop here, without waiting; the destructor does the waiting.
        ativo_ = false;
        if (thAtualizaMesas) thAtualizaMesas->Terminate();
    };
}

TFrmMesas::~TFrmMesas() {
    // The refresher goes first, while the form is still whole: its thread calls Filtro,
    // RefreshAtivo and AtualizaGrades on it.
    ativo_ = false;
    thAtualizaMesas.reset();
}

// The one way out for the screen's messages. Without an Aviso the text is dropped and the work
// goes on.
void TFrmMesas::Mostra(const std::string& texto, const std::string& titulo, const std::string& icone) {
    if (Aviso) Aviso(texto, titulo, icone);
}

// Written by the window thread on a legend click and read by the worker at each pass, hence the
// lock here and in Filtro.
void TFrmMesas::SetFiltro(mesas::Filtro f) {
    std::lock_guard l(filtroMutex_);
    filtro_ = f;
}

// Returns a copy taken under the lock, so the caller holds nothing once it has the value.
mesas::Filtro TFrmMesas::Filtro() const {
    std::lock_guard l(filtroMutex_);
    return filtro_;
}

void TFrmMesas::FormShow() {
    // The parameters come before everything else: the clearing, the captions, the help text and
    // the grids' visibility below depend on the mode, its word and the delivery flag.
    Parametros = Servico.LeParametros();
    TipoBar = Parametros.restTipo;
    Modo = Parametros.modo;
    vDescricao = mesas::Palavra(Modo);
    pDelivery = Parametros.delivery;
    fLimiteConsumo = Parametros.limiteConsumo;
    // Read at each showing of the screen and kept as S or N; PodeReceber goes by it.
    vOperadorCaixa = Servico.OperadorCaixa() ? "S" : "N";
    PressF9 = false;
    LimpaTudo();
    Caixa->SetCaption(sys::FormatFloat("000", dm_.sessao.CodCaixa));
    AplicaPalavras();
    AjudaDoModo();
    MostraDelivery->SetVisible(pDelivery);
    lblDelivery->SetVisible(pDelivery);
    VerHospedes->SetVisible(Modo == mesas::Modo::Hotel);
    // Cleaning is a room's state; outside hotel mode the last legend is the delivery's.
    lblLegenda[3]->SetVisible(Modo == mesas::Modo::Hotel || pDelivery);
    lblLegenda[3]->SetCaption(Modo == mesas::Modo::Hotel ? "Em Limpeza" : "Em Entrega");
    lblLegenda[3]->SetHint(lblLegenda[3]->Caption());
    lblHora->SetCaption(sys::FormatDateTime("hh:nn:ss", sys::Now()));
    // Done at the first showing only, as are the start checks that hang on it.
    if (!thAtualizaMesas) {
        // The refresher receives the connection's settings, not the window's connection, since its
        // reading runs in another thread.
        thAtualizaMesas = std::make_unique<TAtualizaMesas>(*this, dm_.IBDatabaseServer().Settings(),
                                                           mesas::Contexto{dm_.sessao.CodEmp, dm_.sessao.CodCaixa, dm_.sessao.CodUsu});
        // The first pass runs here, so the grids do not wait for the worker's first turn.
        thAtualizaMesas->PassagemAgora();
        tmInicio->SetEnabled(true);  // the start checks, once
    }
    ativo_ = true;
}

// The start checks, in order: the PIX payment form, the XML synchronisation, an interrupted sale
// and the pending NFC-e. The order matters in the first, which may end the program, so nothing may
// be started before it.
void TFrmMesas::VerificacoesIniciais() {
    try {
        // The printer reads its payment forms at start: the program ends so that it starts again.
        if (mesas::IncluiFormaPagamentoPix(sys::FindFileNoCase(dm_.Pasta, "OrviECF001.INI"))) {
            // The return skips the other checks; they run at the next start.
            Mostra("Forma de Pagamento PIX incluída ! é necessário reiniciar o sistema !", "Atenção", "INFO");
            ui::Application::Terminate();
            return;
        }
    } catch (const std::exception& e) {
        // A failure in the printer's file is only logged: the tables can be served without it, so
        // the other checks go on.
        dm_.TextoLog(e.what());
    }
    if (SincronizaXML) SincronizaXML();
    VerificaVendaAberta();
    if (VerificaNFCePendente) VerificaNFCePendente();
}

// Finds a sale that was interrupted while it was receiving an account, brings that account back to
// the screen and sends it to the receipt again. The link it looks for is written by
// LigaContaDaMesa when the items are sold.
void TFrmMesas::VerificaVendaAberta() {
    std::optional<mesas::TServicoMesas::VendaEmAberto> aberta;
    try {
        aberta = Servico.VendaInterrompida();
    } catch (const std::exception& e) {
        // The rule of the whole screen: an error that ConexaoEncerrada recognises goes up to the
        // caller, while any other is told here and the screen stays usable.
        if (dm_.ConexaoEncerrada(e)) throw;
        Mostra(std::string("Erro ao verificar se existe venda em aberto.\r\n") + e.what());
        return;
    }
    if (!aberta) return;
    Mostra("Existe venda em aberto! Clique em OK para fechar a venda.", "Fechar Venda", "INFO");
    // Another account on the screen is cleared first; if it is the sale's own, it stays as it is.
    if (CodContaAtual > 0 && CodContaAtual != aberta->conta) LimpaTudo();
    EdtMesa->SetText(std::to_string(aberta->mesa));
    EdtMesaExit();
    // The sale screen recovers the open sale and its checkout closes the account.
    if (CodContaAtual == aberta->conta) BtnRecebimentoClick();
}

// Changes the captions from the tables wording to the mode's. It goes down through the components
// because the labels inside the panels belong to the panels and not to the form.
void TFrmMesas::AplicaPalavras() {
    SetCaption(mesas::TrocaPalavras("Atendimento [Mesas]", Modo));
    // Every label of the form and of its panels.
    std::function<void(ui::Component&)> troca = [&](ui::Component& c) {
        for (std::size_t i = 0; i < c.ComponentCount(); ++i) {
            if (auto* l = dynamic_cast<ui::Label*>(c.Components(i))) l->SetCaption(mesas::TrocaPalavras(l->Caption(), Modo));
            troca(*c.Components(i));
        }
    };
    // The form's title and the grid's heading are not labels, so the walk does not reach them;
    // they are set one by one.
    troca(*this);
    MostraMesas->SetCells(0, 0, vDescricao);
}

// Builds the help text from the mode: F9, Ctrl+A and F1 appear in each, the rest by branch, the
// last branch being the hotel. These lines are only text; a key changed in OnKeyDown has to be
// changed here as well.
void TFrmMesas::AjudaDoModo() {
    std::vector<std::pair<std::string, std::string>> a = {{"F9", "Adiciona Mesas"}, {"CTRL + A", "Adiantamentos"}};
    if (Modo == mesas::Modo::Mesa) {
        a.insert(a.end(), {{"CTRL + B", "Desmembrar Mesas"},
                           {"CTRL + D", "Deletar / Excluir Mesas"},
                           {"CTRL + J", "Juntar Mesas"},
                           {"CTRL + S", "Separar Mesas"},
                           {"F3", "Fechamento parcial de Itens"}});
    } else if (Modo == mesas::Modo::Comanda) {
        a.insert(a.end(), {{"CTRL + D", "Deletar / Excluir Mesas"}, {"CTRL + F", "Bloquear/Desbloquear Comanda"},
                           {"F3", "Fechamento parcial de Itens"}});
    } else {
        a.insert(a.end(), {{"CTRL + D", "Deletar / Excluir Mesas"},
                           {"F3", "Fechamento parcial de Itens"},
                           {"CTRL + O", "Dados Acompanhantes"},
                           {"CTRL + F2", "Consulta Situação Cliente"}});
    }
    a.push_back({"F1", "Fechar / Abrir Painel de Ajuda"});
    std::string t;
    // The mode's word replaces the tables wording in each line. The delivery lines below are added
    // as they stand, since they already speak of the delivery.
    for (const auto& [tecla, texto] : a) t += tecla + "  " + mesas::TrocaPalavras(texto, Modo) + "\n";
    if (pDelivery) {
        // The delivery grid's own keys.
        t += "\nDelivery\n";
        for (const auto& [tecla, texto] : std::vector<std::pair<std::string, std::string>>{
                 {"F4", "Imprime Delivery"},
                 {"F9", "Adiciona Delivery"},
                 {"CTRL + D", "Deletar / Excluir Delivery"},
                 {"CTRL + O", "Incluir / Alterar Observação"},
                 {"CTRL + E", "Saiu para Entrega"},
                 {"F1", "Fechar / Abrir Painel de Ajuda"}})
            t += tecla + "  " + texto + "\n";
    }
    MemoAjuda->SetText(t);
}

// Enables the waiter and item panels together, according to whether an account is open. EdtMesa
// lies outside both, so a table can be chosen while they are off.
void TFrmMesas::HabilitaConta(bool sim) {
    panel2->SetEnabled(sim);
    panelGarcon->SetEnabled(sim);
}

void TFrmMesas::LimpaCamposItem() {
    // Both hold the code of the product whose value was typed or whose weight was read. Zero
    // forgets it, so the same product launched again asks for a new value and goes on the scale
    // again.
    valoresInformados_ = pesoLido_ = 0;
    EdtCodPro->SetText("");
    EdtNomePro->SetText("");
    // One is the quantity proposed for the next item.
    EdtQuant->SetText("1");
    EdtValor->SetText("");
    EdtTotalItem->SetText("");
    edtObs->SetText("");
}

// Takes the bare number out of a grid caption, which may carry more text after it. An empty cell
// gives nullopt, so callers can tell that there is nothing to open.
std::optional<std::string> TFrmMesas::TextoMesa(const std::string& legenda) {
    const std::string n = util::Trim(mesas::NumeroDaLegenda(legenda));
    if (n.empty()) return std::nullopt;
    return n;
}

// Asks the database at each call, since another station may have changed the blocking, and sets
// the label to match. With no table on the screen, or when the reading fails, the answer is false.
bool TFrmMesas::bMesaBloqueada() {
    bool b = false;
    try {
        b = !edtNumMesa->Text().empty() && Servico.Bloqueada(edtNumMesa->Text());
    } catch (const std::exception& e) {
        if (dm_.ConexaoEncerrada(e)) throw;
        b = false;
    }
    lblMesaBloqueada->SetVisible(b);
    // The label is as wide as the product name field plus 10, so 340 with the field's 330.
    lblMesaBloqueada->SetWidth(b ? EdtNomePro->Width() + 10 : 0);
    return b;
}

// Closes the account's kitchen order. LimpaTudo calls it with true: a failure is told, the account
// goes to pedidosPendentes_ and the clearing continues. EdtMesaExit calls it with false: the
// failure is thrown on, so that no other table opens over an unclosed order.
void TFrmMesas::FechaPedidoAberto(bool porLimpaTudo) {
    // Without an account there is nothing to close. Without an order number only F4 goes on.
    if (CodContaAtual == 0 || (Pedido.numero == 0 && !PressF4)) return;
    // F4 on a delivery slot's order: its delivery ticket goes first.
    if (porLimpaTudo && PressF4 && pDelivery && mesaDelivery_ && Pedido.numero > 0) ImprimeDelivery();
    std::string mesaPedido;
    if (Modo == mesas::Modo::Comanda && (!porLimpaTudo || PressF4)) {
        // An order pad has no place of its own, so the table to serve is asked. A cancelled box
        // gives an empty text and N/A is just the proposed answer; a clearing without F4 does not
        // ask.
        const auto r = PedeTexto ? PedeTexto("Mesa do pedido", "Informe a mesa para entrega do pedido", "N/A") : std::nullopt;
        mesaPedido = r.value_or("");
    }
    try {
        Servico.FechaPedido(CodContaAtual, mesaPedido);
        // Forgotten only after the service has closed it; had it been cleared before, a failure
        // would lose the number that marks the order as open.
        Pedido = {};
        pedidosPendentes_.erase(CodContaAtual);
    } catch (const std::exception& e) {
        if (dm_.ConexaoEncerrada(e)) throw;
        // Kept and closed again at the next clearing; the kitchen does not see it until then.
        pedidosPendentes_.insert(CodContaAtual);
        Mostra(std::string("Erro ao fechar o pedido: ") + e.what(), "Atenção", "ERRO");
        if (!porLimpaTudo) throw;
        return;
    }
    if (!porLimpaTudo) {
        // Leaving a delivery account: its customer's address, once.
        if (Servico.EnderecoAImprimir(CodContaAtual) && Pergunta("Deseja imprimir o endereço do cliente?", "Atenção")) {
            // Marked before the ticket goes out, so the question does not come back even if the
            // user then declines the printing or it fails.
            Servico.MarcaEnderecoImpresso(CodContaAtual);
            ImprimeDelivery();
        }
        return;
    }
    // The order is already closed at this point, so a printing error is told and undoes nothing.
    try {
        Servico.ImprimePedidosCopa(CodContaAtual);
    } catch (const std::exception& e) {
        if (dm_.ConexaoEncerrada(e)) throw;
        Mostra(e.what(), "Atenção", "ERRO");
    }
}

// Takes the screen back to no account. The order has to be closed while CodContaAtual still names
// its account, so that comes first and the fields after.
void TFrmMesas::LimpaTudo() {
    // Keeps EdtMesaExit quiet while the fields are emptied and the focus moves; it is lowered only
    // after the last SetFocus.
    limpando_ = true;
    AdiantamentoReserva = Currency();
    FechaPedidoAberto(true);
    // Orders whose closing failed before (other accounts) are tried again.
    for (auto it = pedidosPendentes_.begin(); it != pedidosPendentes_.end();) {
        // The account on the screen is passed over: if its closing has just failed above, it is
        // not tried twice in a row. Its turn comes at a later clearing.
        if (*it == CodContaAtual) {
            ++it;
            continue;
        }
        try {
            // The place is not asked again for an order closed late, so it goes empty.
            Servico.FechaPedido(*it, "");
            Servico.ImprimePedidosCopa(*it);
            // erase gives the next position, so only the branches that keep the entry advance the
            // iterator.
            it = pedidosPendentes_.erase(it);
        } catch (const std::exception& e) {
            if (dm_.ConexaoEncerrada(e)) throw;
            Mostra(std::string("Erro ao fechar o pedido: ") + e.what(), "Atenção", "ERRO");
            ++it;
        }
    }
    PressF4 = false;
    // Let go even when the closing failed: pedidosPendentes_ keeps the account, and FechaPedido
    // works by the account.
    Pedido = {};
    // Waiter 1 is the default; the exit method is called to bring the name along.
    EdtCodGarcon->SetText("1");
    EdtCodGarconExit();
    edtLimiteRes->SetText(Dinheiro(Currency()));
    CodContaAtual = 0;
    iCodigoCliente = 0;
    nomeCliente_.clear();
    LData->SetCaption("");
    LHora->SetCaption("");
    EdtTotal->SetText("");
    edtSubTotal->SetText("");
    edtObs->SetText("");
    EdtMesa->SetText("");
    edtNumMesa->SetText("");
    EdtCodigo->SetText("");
    iedtMesa = 0;
    mesaDelivery_ = false;
    // Zero means no delivery fee and no consumption limit.
    TaxaEntrega = ValorLimite = Currency();
    LimpaCamposItem();
    HabilitaConta(false);
    ProximaOrdem = 1;
    lblMesaBloqueada->SetVisible(false);
    itens_.clear();
    DBGrid1->SetRowCount(1);
    lblCliente->SetCaption("");
    // Without an account it writes a zero advance and stops, which leaves the other totals as
    // emptied above.
    BuscaAdiantamentos();
    if (EdtMesa->CanFocus()) EdtMesa->SetFocus();
    limpando_ = false;
}

// Opens the table typed in EdtMesa. It closes the previous account's order, finds the table and
// then takes one of three ways: show its open account, offer to release it from conference or
// cleaning, or start a new account after a question. A refusal on the way leaves the screen
// without an account.
void TFrmMesas::EdtMesaExit() {
    // The question's box takes the focus from the table field, whose exit comes
    // back here: the table opening under way is not asked again.
    if (limpando_ || abrindoMesa_) return;
    abrindoMesa_ = true;
    // Lowers the flag on each way out, early returns and exceptions included; a flag left up would
    // stop the table field from answering.
    struct Volta {
        bool& b;
        ~Volta() { b = false; }
    } volta{abrindoMesa_};
    if (Pedido.numero > 0) {
        try {
            FechaPedidoAberto(false);
        } catch (const std::exception& e) {
            if (dm_.ConexaoEncerrada(e)) throw;
            return;  // the other table is not opened
        }
    }
    // PressF9 is up while CriaMesas has its boxes open: the exit they cause must not open the
    // number left in the field.
    if (PressF9 || util::Trim(EdtMesa->Text()).empty()) return;
    const std::string numero = util::Trim(EdtMesa->Text());
    // The same table again, nothing to do. The typed number is put through DescricaoMesa first,
    // because edtNumMesa holds that form and not the text as typed.
    if (CodContaAtual > 0 && edtNumMesa->Text() == mesas::DescricaoMesa(numero).value_or("")) return;
    if (CodContaAtual > 0) {
        // Another table: the shown account goes first (its order was closed above).
        LimpaTudo();
        // LimpaTudo has emptied the field, so the number is put back from the copy taken above.
        EdtMesa->SetText(numero);
    }
    std::optional<mesas::Mesa> mesa;
    std::optional<mesas::Conta> conta;
    try {
        mesa = Servico.BuscaMesa(numero);
        if (!mesa) {
            Mostra(vDescricao + " inexistente!", "Controle de " + vDescricao, "INFO");
            return;
        }
        // A delivery slot's account out for delivery is still its account.
        conta = Servico.ContaAtual(mesa->codServida, pDelivery && mesa->delivery);
    } catch (const std::exception& e) {
        if (dm_.ConexaoEncerrada(e)) throw;
        Mostra("Erro ao buscar a " + vDescricao);
        return;
    }
    // Both are set before the account is shown: DefineCliente ends in LeTaxaEntrega, which reads a
    // fee only when mesaDelivery_ is true.
    iedtMesa = mesa->codServida;
    mesaDelivery_ = mesa->delivery;
    if (conta) {
        const int estado = Servico.EstadoDaMesa(mesa->codServida, Modo);
        // The account is in conference or cleaning. Yes releases it and No leaves it so; the
        // screen is cleared either way, and the table has to be chosen again.
        if (estado == 4) {
            if (Pergunta(vDescricao + " está em conferência/limpeza deseja liberar?", "Atenção")) {
                try {
                    Servico.LiberaConta(conta->codigo);
                } catch (const std::exception& e) {
                    if (dm_.ConexaoEncerrada(e)) throw;
                    Mostra("Erro ao atualizar a Conta do Cliente");
                }
            }
            LimpaTudo();
            return;
        }
        CodContaAtual = conta->codigo;
        DefineCliente(conta->codCli);
        EdtCodigo->SetText(std::to_string(conta->codigo));
        LData->SetCaption(sys::FormatDateTime("dd/mm/yyyy", conta->dataAbertura));
        LHora->SetCaption(sys::FormatDateTime("hh:nn:ss", conta->horaAbertura));
        edtNumMesa->SetText(mesas::DescricaoMesa(mesa->codServida));
        // A room has no consumption limit, and zero switches off both the check in BtnGravarClick
        // and the display of what remains.
        ValorLimite = Modo == mesas::Modo::Hotel ? Currency() : conta->limite;
        // Reads the table from edtNumMesa, so it has to come after that field is filled.
        bMesaBloqueada();
        BuscaItens();
        HabilitaConta(true);
        if (EdtCodGarcon->CanFocus()) EdtCodGarcon->SetFocus();
        return;
    }
    // A room may be in cleaning with no open account, so it is asked for separately from the
    // account's state above.
    if (Modo == mesas::Modo::Hotel && Servico.QuartoEmLimpeza(mesa->codServida)) {
        if (Pergunta(vDescricao + " está em conferência/limpeza deseja liberar?", "Atenção")) {
            try {
                Servico.LiberaQuarto(mesa->codServida);
            } catch (const std::exception& e) {
                if (dm_.ConexaoEncerrada(e)) throw;
                Mostra("Erro ao liberar o quarto");
            }
        }
        LimpaTudo();
        return;
    }
    const std::string artigo = mesas::Artigo(Modo, pDelivery && mesa->delivery);
    if (!Pergunta("Iniciar o Atendimento " + artigo + "?", "Atenção")) {
        EdtMesa->SetText("");
        return;
    }
    // A room asks its expected exit and offers the room's reservations; the
    // chosen one is taken up with the account in one unit of work.
    std::optional<mesas::TDateTime> prevSaida;
    int reserva = 0;
    std::optional<int> cliente;
    Currency limite;
    // The customer-and-limit step (in hotel mode it asks the room's availability first);
    // a delivery slot needs its customer, whichever control has the focus.
    const bool passoLimite = fLimiteConsumo || (pDelivery && mesa->delivery);
    if (passoLimite) {
        // The window about to open takes the focus, and the exit this causes must not open a
        // second one.
        if (abrindoQuarto_) return;
        abrindoQuarto_ = true;
        Currency proposto;
        if (Modo == mesas::Modo::Hotel) {
            // The value proposed for the stay: the reserved daily rate if there is one, otherwise
            // the price of the product tied to the room. With no reserved rate and a room product
            // at 150,00, the window opens with 150,00.
            proposto = DiariaReservada;
            if (proposto <= Currency() && mesa->codPro > 0)
                if (const auto p = Servico.BuscaProduto(std::to_string(mesa->codPro))) proposto = p->valor;
        }
        ativo_ = false;
        SelecionaClienteLimiteRet r;
        try {
            r = SelecionaClienteLimite(Servico, Modo, Parametros.horaSai, mesas::DescricaoMesa(mesa->codServida),
                                       proposto, &DiariaReservada);
        } catch (...) {
            // Both flags are put back before the error goes on; left as they were, the screen
            // would refuse to open another room.
            ativo_ = true;
            abrindoQuarto_ = false;
            throw;
        }
        ativo_ = true;
        abrindoQuarto_ = false;
        if (!r.Confirmado) {
            if (EdtMesa->CanFocus()) EdtMesa->SetFocus();
            return;
        }
        // Zero means no customer, which the service expects as an empty optional.
        if (r.Cliente > 0) cliente = r.Cliente;
        limite = r.Valor;
        // In hotel mode this step has also asked the expected exit and the reservation, so the
        // check-in window of the other branch is not opened.
        if (Modo == mesas::Modo::Hotel) {
            prevSaida = r.PrevSaida;
            reserva = r.CodReserva;
        }
    } else if (Modo == mesas::Modo::Hotel) {
        // The check-in window takes the focus: the exit it causes must not open a second one.
        if (abrindoQuarto_) return;
        abrindoQuarto_ = true;
        mesas::TServicoHotel hotel(Servico.Db(), Servico.Ctx());
        ativo_ = false;
        TfrmVerificaQuartoRet ret;
        try {
            ret = TfrmVerificaQuarto::VerificaQuarto(hotel, Parametros.horaSai, mesas::DescricaoMesa(mesa->codServida));
        } catch (...) {
            ativo_ = true;
            abrindoQuarto_ = false;
            throw;
        }
        ativo_ = true;
        abrindoQuarto_ = false;
        if (!ret.Result) {
            EdtMesa->SetText("");
            return;
        }
        prevSaida = ret.DT_PREV;
        reserva = ret.CodReserva;
    }
    try {
        // A chosen reservation goes through CheckIn, otherwise a new account is opened with the
        // limit and the reservation's advance. The delivery flag is S only for a delivery slot on
        // a station that works with delivery; table 5 of the same station gets N.
        const int codigo = reserva > 0 ? Servico.CheckIn(reserva, prevSaida, cliente)
                                       : Servico.AbreConta(mesa->codServida, cliente, limite, prevSaida,
                                                           pDelivery ? (mesa->delivery ? "S" : "N") : "N", AdiantamentoReserva);
        // Used up by this account, so the next one does not receive the same advance.
        AdiantamentoReserva = Currency();
        ValorLimite = Modo == mesas::Modo::Hotel ? Currency() : limite;
        DefineCliente(cliente.value_or(0));
        CodContaAtual = codigo;
        EdtCodigo->SetText(std::to_string(codigo));
        // The station's own clock, for display; when the account is reopened later, the date and
        // time come from its record.
        LData->SetCaption(sys::FormatDateTime("dd/mm/yyyy", sys::Date()));
        LHora->SetCaption(sys::FormatDateTime("hh:nn:ss", sys::Time()));
        edtNumMesa->SetText(mesas::DescricaoMesa(mesa->codServida));
        HabilitaConta(true);
        BuscaItens();
        if (Modo == mesas::Modo::Hotel) AbreHotel('O');  // the guests of the stay just checked in
        if (EdtCodGarcon->CanFocus()) EdtCodGarcon->SetFocus();
        if (passoLimite) BuscaAdiantamentos();
        // A delivery account asks its delivery observations at once.
        if (pDelivery && mesa->delivery) ObservacoesEntrega();
    } catch (const std::exception& e) {
        if (dm_.ConexaoEncerrada(e)) throw;
        Mostra(std::string(e.what()) + "\rErro ao Gravar o Registro " + artigo);
        // No account was opened, so nothing may be launched: the panels go off again.
        HabilitaConta(false);
    }
}

// Turns the waiter's code into a name. An empty or non-numeric code is ignored and the name stays.
void TFrmMesas::EdtCodGarconExit() {
    const std::string t = util::Trim(EdtCodGarcon->Text());
    if (t.empty() || !std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; })) return;
    bool ativo = false;
    const auto nome = Servico.NomeVendedor(Inteiro(t), ativo);
    if (!nome) {
        EdtNomeGarcon->SetText("");
        // An unknown code is complained about only while an account is open; otherwise the name is
        // just emptied.
        if (CodContaAtual > 0) {
            Mostra("Garçon não Cadastrado");
            EdtCodGarcon->SetFocus();
        }
        return;
    }
    if (!ativo) {
        EdtNomeGarcon->SetText("");
        Mostra("Garçon desativado");
        EdtCodGarcon->SetFocus();
        return;
    }
    EdtNomeGarcon->SetText(*nome);
}

// Finds the product typed or scanned and fills name, quantity, price and total. It tries a scale
// label first, then the code as typed, then the barcode filled up with zeros. The field may be
// left several times for one item, so what was weighed or typed is remembered by product code.
void TFrmMesas::EdtCodProExit() {
    const std::string t = util::Trim(EdtCodPro->Text());
    if (t.empty() || CodContaAtual == 0) return;
    std::optional<mesas::Produto> p;
    // A scale label carries the product and its weight or price.
    std::optional<Currency> quantEtiqueta;
    try {
        if (const auto e = venda::LeEtiquetaBalanca(t, Parametros.tamanhoCodigoBalanca, Parametros.precoPesoBalanca,
                                                    dm_.config.ColocaZeros, dm_.config.NumZeros)) {
            p = Servico.BuscaProduto(e->codigo, true);
            // The label carries either the weight, used as it is, or the price, which is divided
            // by the unit price to three places: 12,50 on a product at 25,00 gives 0,500. An
            // unpriced product is left out, as there is nothing to divide by.
            if (p && e->peso) quantEtiqueta = e->valor;
            else if (p && p->valor != Currency()) quantEtiqueta = venda::QuantidadeDaEtiqueta(e->valor, p->valor, 3);
        }
    } catch (const std::exception& e) {
        if (dm_.ConexaoEncerrada(e)) throw;
        // Forgets what the label gave, so the plain search below still gets its chance.
        p.reset();
        Mostra("Erro ao buscar produto balança!");
    }
    if (!p) p = Servico.BuscaProduto(t);
    // A short barcode as the station pads its barcodes.
    if (!p && dm_.config.ColocaZeros) p = Servico.BuscaProduto(venda::CompletaZeros(t, dm_.config.NumZeros), true);
    if (!p) {
        LimpaCamposItem();
        Mostra("Produto não Cadastrado");
        EdtCodPro->SetFocus();
        return;
    }
    // Whatever was scanned is replaced by the product's own code, which is what BtnGravarClick
    // searches for. On a second exit the field no longer holds the label.
    EdtCodPro->SetText(std::to_string(p->cod));
    EdtNomePro->SetText(p->nome);
    // A value already typed for this product is not overwritten by the registered price.
    if (valoresInformados_ != p->cod) EdtValor->SetText(Dinheiro(p->valor));
    if (util::Trim(EdtQuant->Text()).empty()) EdtQuant->SetText("1");
    if (quantEtiqueta) {
        EdtQuant->SetText(sys::FormatCurr("0.000", *quantEtiqueta));
        // The label counts as a weighing: since the field now holds the plain code, leaving it
        // again would otherwise open the scale.
        pesoLido_ = p->cod;
    } else if (p->pesado && LeBalanca && pesoLido_ != p->cod) {
        // Weighed once for the product shown (leaving the field again keeps the weight).
        pesoLido_ = p->cod;
        ativo_ = false;
        const LeituraBalanca l = LeBalanca();
        ativo_ = true;
        // A scale error or a weight of zero or less is not launched as read: the quantity goes
        // back to 1 and the focus to its field.
        if (l.ErroBalanca || l.Quant <= Currency()) {
            Mostra("Verifique a Balança");
            EdtQuant->SetText("1");
            if (EdtQuant->CanFocus()) EdtQuant->SetFocus();
        } else {
            EdtQuant->SetText(sys::FormatCurr("0.000", l.Quant));
        }
    }
    // Miscellaneous and unpriced products take their quantity and value here.
    if ((p->nome.find("[DIVERSOS]") != std::string::npos || p->valor == Currency()) && InformaValores &&
        valoresInformados_ != p->cod) {
        // The window starts with quantity 1 and the registered price, zero for an unpriced
        // product.
        Currency q = Currency::FromString("1"), v = p->valor;
        ativo_ = false;
        const bool ok = InformaValores(q, v);
        ativo_ = true;
        if (ok) {
            // Asked once for the product shown (leaving the field again keeps them).
            valoresInformados_ = p->cod;
            EdtQuant->SetText(sys::FormatCurr("0.000", q));
            EdtValor->SetText(Dinheiro(v));
        }
    }
    EdtTotalItem->SetText(Dinheiro((Valor(EdtQuant->Text()) * p->valor).RoundTo(4)));
}

void TFrmMesas::LancaGrupoTeclas(char tecla) {
    // The products go to the open account, so without one the group's window is not even opened.
    if (CodContaAtual == 0 || !EscolheGrupo) return;
    std::vector<TProdutos> produtos;
    ativo_ = false;
    const bool ok = EscolheGrupo(tecla, produtos);
    ativo_ = true;
    if (ok) {
        // Each product in its own unit of work, outside the kitchen order.
        mesas::Pedido semPedido;
        // A product that fails is told by its code and the others go on; what was launched before
        // it stays.
        for (const auto& g : produtos) {
            mesas::NovoItem item;
            item.codPro = g.CodigoProduto;
            item.codVend = Inteiro(EdtCodGarcon->Text(), 1);
            item.quant = Currency::FromDouble(g.Quantidade);
            item.valor = g.Valor;
            try {
                Servico.LancaItem(CodContaAtual, item, semPedido, false);
            } catch (const std::exception& e) {
                if (dm_.ConexaoEncerrada(e)) throw;
                Mostra("Erro ao Gravar o produto " + std::to_string(g.CodigoProduto));
            }
        }
        BuscaItens();
    }
    LimpaCamposItem();
    // The account stays on the screen; EdtMesaExit opens nothing for an empty field.
    EdtMesa->SetText("");
    if (EdtMesa->CanFocus()) EdtMesa->SetFocus();
}

// Launches the item on the open account. The checks go from the table to the product, the limit,
// the quantity and the price; the first that fails returns with the fields kept, so the user can
// correct them.
void TFrmMesas::BtnGravarClick() {
    if (CodContaAtual == 0) return;
    // Asked again at each item, as the blocking may have come from another station after the
    // account was opened.
    if (bMesaBloqueada()) {
        Mostra(vDescricao + " bloqueada!");
        return;
    }
    // The product is read again, so the price launched is the registered one and not the text on
    // the screen.
    const auto produto = Servico.BuscaProduto(EdtCodPro->Text());
    if (!produto) {
        Mostra("Produto não Cadastrado");
        EdtCodPro->SetFocus();
        return;
    }
    // The value typed in "Informar Valores" for miscellaneous and unpriced products.
    const bool informado = produto->valor == Currency() || produto->nome.find("[DIVERSOS]") != std::string::npos;
    const Currency quant = Valor(EdtQuant->Text()), valor = informado ? Valor(EdtValor->Text()) : produto->valor;
    const Currency total = (quant * valor).RoundTo(4);
    // Compares the item with what remains of the limit: with 20,00 left an item of 25,00 is
    // refused and one of exactly 20,00 passes. A limit of zero means no limit.
    if (ValorLimite > Currency() && Valor(edtLimiteRes->Text()) < total) {
        Mostra("Limite insuficiente!");
        EdtQuant->SetFocus();
        return;
    }
    if (util::Trim(EdtQuant->Text()).empty() || quant == Currency()) {
        Mostra("Digite a Quantidade");
        return;
    }
    if (valor == Currency()) {
        Mostra("Produto sem Valor Unitário");
        EdtCodPro->SetFocus();
        return;
    }
    // Cutting the decimals off must not change the quantity: 2,000 passes, 1,500 is refused.
    if (produto->naoFraciona && quant.Truncate(0) != quant) {
        Mostra("Esse produto não permite a venda fracionada");
        return;
    }
    mesas::NovoItem item;
    item.codPro = produto->cod;
    item.codVend = Inteiro(EdtCodGarcon->Text(), 1);
    item.quant = quant;
    item.valor = valor;
    item.observacao = edtObs->Text();
    try {
        // Pedido travels with each item; its number is what later tells FechaPedidoAberto that
        // there is an order to close.
        Servico.LancaItem(CodContaAtual, item, Pedido);
    } catch (const std::exception& e) {
        if (dm_.ConexaoEncerrada(e)) throw;
        Mostra(e.what());
    }
    // Done after an error too: the fields start afresh, and BuscaItens shows what the account
    // really holds.
    EdtCodGarcon->SetText("1");
    EdtCodGarconExit();
    LimpaCamposItem();
    BuscaItens();
    if (EdtCodPro->CanFocus()) EdtCodPro->SetFocus();
}

// Reads the account's items again and rebuilds from them the grid, the next order number and the
// totals, then saves the total. Methods that change the items call this instead of adjusting
// figures on the screen.
void TFrmMesas::BuscaItens() {
    // Read at every totals: a fee changed on another station counts at once.
    LeTaxaEntrega();
    Currency subTotal;
    try {
        itens_ = CodContaAtual > 0 ? Servico.Itens(CodContaAtual) : std::vector<mesas::ItemConta>{};
    } catch (const std::exception& e) {
        if (dm_.ConexaoEncerrada(e)) throw;
        itens_.clear();
    }
    // One row more than the items, for the title; item i is on row i + 1, which MostraDetalhesItem
    // and CancelaItemAtual count on.
    DBGrid1->SetRowCount(static_cast<int>(itens_.size()) + 1);
    for (std::size_t i = 0; i < itens_.size(); ++i) {
        const auto& it = itens_[i];
        const int r = static_cast<int>(i) + 1;
        // By position, the same ten columns as the titles set in the constructor.
        const std::string c[] = {it.Descricao(Modo),
                                 sys::FormatCurr(",#0.000", it.quant),
                                 Dinheiro(it.valor),
                                 Dinheiro(it.Total()),
                                 "",
                                 std::to_string(it.ordem),
                                 std::to_string(it.codPro),
                                 it.nomeVend,
                                 it.pedidoDataHora > 0 ? sys::FormatDateTime("hh:nn:ss", it.pedidoDataHora) : "",
                                 it.observacao};
        for (int k = 0; k < 10; ++k) DBGrid1->SetCells(k, r, c[k]);
        // A cancelled item stays in the list in red but is not added up. The others have their
        // colour cleared, since a row may have shown a cancelled item before.
        DBGrid1->SetRowColor(r, it.cancelado ? std::optional<ui::TColor>(ui::clRed) : std::nullopt);
        if (!it.cancelado) subTotal += it.Total();
        // The last item read decides: after an item of order 7 the next is 8. Cancelled items
        // count, so their number is not used again.
        ProximaOrdem = it.ordem + 1;
    }
    if (itens_.empty()) ProximaOrdem = 1;
    // The delivery fee is shown but not saved with the total: items of 50,00 and a fee of 5,00
    // show 55,00, while GravaTotal receives 50,00.
    EdtTotal->SetText(Dinheiro(subTotal + TaxaEntrega));
    if (CodContaAtual > 0) {
        try {
            Servico.GravaTotal(CodContaAtual, subTotal);
        } catch (const std::exception& e) {
            if (dm_.ConexaoEncerrada(e)) throw;
            Mostra("Erro ao gravar o total da " + vDescricao);
        }
    }
    BuscaAdiantamentos();
}

// Brings the advances up to date and works out what is still to pay. The total is taken from
// EdtTotal, so BuscaItens has to write that field before it calls this.
void TFrmMesas::BuscaAdiantamentos() {
    Currency adiantamento;
    if (CodContaAtual > 0) {
        try {
            adiantamento = Servico.TotalAdiantamentos(CodContaAtual);
        } catch (const std::exception& e) {
            if (dm_.ConexaoEncerrada(e)) throw;
            adiantamento = Currency();
        }
    }
    edtAdiantamento->SetText(Dinheiro(adiantamento));
    if (CodContaAtual == 0) return;
    const Currency total = Valor(EdtTotal->Text());
    edtLimiteRes->SetVisible(ValorLimite > Currency());
    // An advance gives limit back: with a limit of 100,00, a total of 55,00 and 20,00 advanced,
    // 35,00 is to pay and 65,00 of the limit remains.
    edtLimiteRes->SetText("R$ " + Dinheiro(ValorLimite - (total - adiantamento)));
    edtSubTotal->SetText(Dinheiro(total - adiantamento));
}

// Asks the service for the account's service charge. The conference and the receipt pass false,
// Alt+C passes true. When the service answers false the screen stays as it is; otherwise the items
// are read again.
void TFrmMesas::GeraComissao(bool forcar) {
    if (CodContaAtual == 0) return;
    try {
        if (!Servico.GeraComissao(CodContaAtual, forcar)) return;
    } catch (const ErroMesas& e) {
        Mostra(e.what(), "Restaurantes", "ERRO");
        return;
    }
    LimpaCamposItem();
    BuscaItens();
    if (EdtMesa->CanFocus()) EdtMesa->SetFocus();
}

void TFrmMesas::BtnConferenciaClick() {
    if (CodContaAtual == 0) return;
    // Before anything is read for printing, so that the charge is among the conference's items.
    GeraComissao(false);
    if (Modo == mesas::Modo::Hotel) {
        // The room closing first; left without finalizing, nothing more.
        vTotalDiaria = Currency();
        // A module of its own for this closing, used only when there is no shared one.
        TDMHotel local(dm_);
        ativo_ = false;
        const auto r = TfrmFechamentoHotel::FechaQuartoHotel(Servico, DMHotel() ? *DMHotel() : local, CodContaAtual,
                                                             mesas::DescricaoMesa(iedtMesa));
        ativo_ = true;
        if (!r.Result) return;
        vTotalDiaria = r.vTotalDiaria;
        // The items and the total are read again before the conference is put together from the
        // account.
        BuscaItens();
    }
    // The data module matches the kind in capitals: a table's conference
    // prints under the register's INDICE_GER_MESA.
    const std::string indice = dm_.IndiceRelGerencial(mesas::TipoRelatorio(Modo));
    const auto dados = Servico.Conferencia(CodContaAtual, Modo, TaxaEntrega, ValorLimite);
    auto linhas = mesas::LinhasConferencia(dados);
    int coo = 0, cer = 0;
    if (!ecf_.SemImpressora()) {
        // The report is printed first and the counters are read after, so that they belong to this
        // report.
        ecf_.RelatorioGerencialECF(linhas, Inteiro(indice, 1));
        const int contador = Inteiro(ecf_.NumeroCupomECF());
        coo = mesas::CooConferencia(contador, dm_.sessao.ModeloECF);
        cer = Inteiro(ecf_.ContadorRelatorioGerencialECF());
        // Put in as the second line after the printing, so only the copy made by the simulation
        // below carries it.
        linhas.insert(linhas.begin() + 1, mesas::LinhaCOO(contador));
    }
    if (Modo != mesas::Modo::Hotel && rel_) {
        rel_->Abre_Simula();
        for (const auto& l : linhas) rel_->Imprime_Strings(l);
        rel_->Fecha_Simula();
    }
    try {
        // Without a fiscal printer both numbers go as zero. BtnRecebimentoClick takes an account
        // as conferred only with a COO above zero.
        Servico.GravaConferencia(CodContaAtual, coo, cer);
    } catch (const std::exception& e) {
        if (dm_.ConexaoEncerrada(e)) throw;
        Mostra("Erro ao atualizar a " + vDescricao + " com o COO e Num.ECF");
    }
    // A room goes on to its receipt straight from the conference; a table waits for its own F6.
    if (Modo == mesas::Modo::Hotel) BtnRecebimentoClick();
}

// The one test of the right to receive. It is repeated on each way to a receipt, partial closing
// included, because keys, labels and other methods reach it separately.
bool TFrmMesas::PodeReceber() {
    if (vOperadorCaixa == "S") return true;
    Mostra("Você não tem permissão para realizar recebimento. Somente operador de caixa!\rVerifique no Mirvanel > "
           "Configurações > Usuários.",
           "", "INFO");
    return false;
}

void TFrmMesas::AbreTelaItens() {
    if (CodContaAtual == 0) return;
    if (itens_.empty()) {
        Mostra("Não existe itens incluídos !");
        return;
    }
    // A partial closing is a receipt: the same right on this path too.
    if (!PodeReceber()) return;
    // Shared, because the selection window, this form and the callbacks of the sale screen hold
    // the same list; the choices made in one are seen by the others.
    auto lista = std::make_shared<mesas::TListaItens>();
    mesas::PreencheLista(*lista, CodContaAtual, itens_);
    // The list may come out empty although the account has items.
    if (lista->Count() == 0) {
        Mostra("Não existe itens incluídos !");
        return;
    }
    bool ok = false;
    {
        TfrmSelecionaItens sel(nullptr, dm_, lista);
        if (ConfiguraSelecao) ConfiguraSelecao(sel);
        ativo_ = false;
        ok = sel.ShowModal() == ui::mrOk;
        ativo_ = true;
    }
    if (!ok) return;
    const std::string numero = edtNumMesa->Text();
    EstadoVenda& v = Venda();
    // The account's fields are zeroed so that the sale takes only the chosen items and not the
    // whole account, its conference numbers or a fee left by an earlier receipt.
    v.CodContaCliente = 0;
    v.CooConta = v.CaixaConta = v.CerConta = 0;
    v.CodMesasAdicionais = 0;
    v.TaxaEntrega = Currency();
    // Held only while the sale screen is open: AbreTelaMesas picks it up for tag 3, and it is let
    // go right after.
    selecao_ = lista;
    ativo_ = false;
    if (AbreVendas) AbreVendas(3);
    ativo_ = true;
    selecao_.reset();
    // The rest of the account stays on the table: shown again.
    EdtMesa->SetText(numero);
    // If the account is still on the screen, reading its items is enough; otherwise the table is
    // opened again by its number.
    if (CodContaAtual > 0) BuscaItens();
    else EdtMesaExit();
}

void TFrmMesas::SaiuParaEntrega() {
    if (!pDelivery || !mesaDelivery_ || CodContaAtual == 0) return;
    try {
        Servico.SaiuParaEntrega(CodContaAtual);  // only an open account changes
    } catch (const std::exception& e) {
        if (dm_.ConexaoEncerrada(e)) throw;
        Mostra("Erro ao atualizar status para Em Transporte");
        return;
    }
    // Reached only after the new state was saved, so no ticket goes out for a change that failed.
    ImprimeDelivery();
}

void TFrmMesas::ObservacoesEntrega() {
    if (!pDelivery || !mesaDelivery_ || CodContaAtual == 0) return;
    try {
        std::string obs = Servico.ObsEntrega(CodContaAtual);
        ativo_ = false;
        const bool ok = TfrmEntradaValoresDiversos::ValorMemo(obs, "Observações da entrega");
        ativo_ = true;
        if (ok) Servico.GravaObsEntrega(CodContaAtual, obs);
    } catch (const std::exception& e) {
        if (dm_.ConexaoEncerrada(e)) throw;
        ativo_ = true;  // the observations are optional: a failure leaves them as they were
    }
}

// The new fee is saved with the customer and not with the account, so it also counts for that
// customer's next deliveries; without a customer there is nowhere to keep it.
void TFrmMesas::AlteraTaxaEntrega() {
    if (!mesaDelivery_ || CodContaAtual == 0 || iCodigoCliente <= 0) return;
    double valor = TaxaEntrega.ToDouble();
    ativo_ = false;
    const bool ok = TfrmEntradaValoresDiversos::ValorEmReais(valor, "Nova taxa de entrega");
    ativo_ = true;
    if (!ok) return;
    try {
        Servico.GravaTaxaEntregaCliente(iCodigoCliente, Currency::FromDouble(valor));
    } catch (const std::exception& e) {
        if (dm_.ConexaoEncerrada(e)) throw;
        Mostra("Erro ao atualizar a a taxa do cliente");
        return;
    }
    // Reads the fee back from the database, and BuscaItens then puts it into the total.
    DefineCliente(iCodigoCliente);
    BuscaItens();
    BuscaAdiantamentos();
}

// Changes the account's customer on the screen. The name is emptied before the search, so a
// failure does not leave the previous customer's. LeTaxaEntrega comes last because it writes the
// label from code, name and fee.
void TFrmMesas::DefineCliente(int codigo) {
    iCodigoCliente = codigo;
    nomeCliente_.clear();
    if (codigo > 0) {
        try {
            if (const auto c = Servico.ClienteDaEntrega(codigo)) nomeCliente_ = c->nome;
        } catch (const std::exception& e) {
            if (dm_.ConexaoEncerrada(e)) throw;
            Mostra(e.what(), "Delivery", "ERRO");
        }
    }
    LeTaxaEntrega();
}

void TFrmMesas::LeTaxaEntrega() {
    // Starts from zero, so a table, or a fee that could not be read, is charged nothing.
    TaxaEntrega = Currency();
    if (pDelivery && mesaDelivery_) {
        try {
            TaxaEntrega = Servico.TaxaEntrega(iCodigoCliente);
        } catch (const std::exception& e) {
            if (dm_.ConexaoEncerrada(e)) throw;
            Mostra("Erro ao buscar taxa de entrega");
        }
    }
    std::string linha;
    if (iCodigoCliente > 0) {
        linha = " Cliente ( F12 - Alterar ): " + std::to_string(iCodigoCliente) + " - " + nomeCliente_;
        if (TaxaEntrega > Currency()) linha += "   (CTRL + F12 ) TAXA ENTREGA: " + sys::FormatCurr("R$ ,0.00", TaxaEntrega);
    }
    lblCliente->SetCaption(linha);
}

void TFrmMesas::ImprimeDelivery() {
    if (CodContaAtual == 0) return;
    if (!Pergunta("Deseja imprimir as informações de entrega agora?", "Delivery")) return;
    // Read from the file at each ticket, so a change there needs no restart. Any value but 1
    // leaves the observations flag off.
    const bool obs = util::Trim(sys::TIniFile(sys::FindFileNoCase(dm_.Pasta, "dovuzazodav.ini"))
                                    .ReadString("ConfiguracaoLocal", "CONFERENCIA_OBS", "")) == "1";
    try {
        Servico.ImprimeEntrega(CodContaAtual, Modo, TaxaEntrega, dm_.config.FRXTamanhoColuna, dm_.config.FRXMargemColuna, obs,
                               dm_.config.FRXsImpressora);
    } catch (const std::exception& e) {
        if (dm_.ConexaoEncerrada(e)) throw;
        Mostra(e.what(), "Delivery", "ERRO");
    }
}

void TFrmMesas::MostraDetalhesItem() {
    const int r = DBGrid1->Row();
    // Row 0 is the title, and the grid may have a selected row with no item behind it.
    if (r < 1 || static_cast<std::size_t>(r) > itens_.size()) return;
    ativo_ = false;
    TfrmDetalhesItemMesa::ShowForm(nullptr, itens_[static_cast<std::size_t>(r) - 1]);
    ativo_ = true;
}

// Takes the open account to the sale screen. The right, the printer and the register are checked
// first; then the account is read again, its data are left in Venda() for the sale to pick up, and
// the table screen is refreshed when the sale closes.
void TFrmMesas::BtnRecebimentoClick() {
    // Every path to the receipt checks the right, the label's too.
    if (!PodeReceber()) return;
    // A printer in the middle of a report takes no sale; the register must be open, or be opened now.
    if (!ecf_.SemImpressora()) {
        ecf_.VerificaEcfBloqueada(dm_.config.Treinamento);
        if (ecf_.EstadoECF() == devices::ecf::TOrviECFEstado::estRelatorio) return;
    }
    // Answers whether the register ended up open; a refusal ends the receipt before anything is
    // prepared.
    if (AbrirCaixaSeFechado) {
        ativo_ = false;
        const bool aberto = AbrirCaixaSeFechado();
        ativo_ = true;
        if (!aberto) return;
    }
    Venda().TaxaEntrega = TaxaEntrega;
    if (CodContaAtual == 0) return;
    GeraComissao(false);
    std::optional<mesas::Conta> conta;
    try {
        // Read again from the database, as the conference may have just written its numbers or
        // another station may have closed the account.
        conta = Servico.ContaAtual(iedtMesa, true);
    } catch (const std::exception& e) {
        if (dm_.ConexaoEncerrada(e)) throw;
        Mostra("Erro ao buscar o COO e Num.ECF da " + vDescricao);
        return;
    }
    if (!conta) return;
    vDescontoHotel = conta->desconto;
    // An account counts as conferred with both a COO and a register. One that is not needs at
    // least one valid item, since a list with only cancelled items has nothing to receive.
    const bool conferida = conta->coo > 0 && conta->codCai > 0;
    if (!conferida) {
        if (itens_.empty()) {
            Mostra("Não é possível efetuar o recebimento, não existe item adicionado!  ");
            return;
        }
        if (std::none_of(itens_.begin(), itens_.end(), [](const auto& i) { return !i.cancelado; })) {
            Mostra("Não é possível efetuar o recebimento, não existe item válido adicionado!  ");
            return;
        }
    }
    EstadoVenda& v = Venda();
    v.CodContaCliente = CodContaAtual;
    // The conference numbers go as a set, all or none; the table's own code goes only when there
    // was no conference.
    v.CooConta = conferida ? conta->coo : 0;
    v.CaixaConta = conferida ? conta->codCai : 0;
    v.CerConta = conferida ? conta->cer : 0;
    // An account without a customer is received under the station's default one.
    v.CodCliente = conta->codCli > 0 ? conta->codCli : Parametros.clientePadrao;
    v.CodMesasAdicionais = conferida ? 0 : iedtMesa;
    v.TaxaEntrega = TaxaEntrega;
    v.DescontoHotel = Modo == mesas::Modo::Hotel && vDescontoHotel > Currency() ? vDescontoHotel : Currency();
    ativo_ = false;
    if (AbreVendas) AbreVendas(1);
    ativo_ = true;
    // Cleared as soon as the sale screen closes, so the next sale does not inherit the room's
    // discount.
    Venda().DescontoHotel = Currency();
    // An account received without conference leaves the screen; a conferred one stays, with its
    // items read again.
    if (!conferida) LimpaTudo();
    else BuscaItens();
    ui::Application::ProcessMessages();
    if (VerificaNFCePendente) VerificaNFCePendente();
}

// Cancels the whole account on the screen. The supervisor comes before the question, and the
// account is checked again by the service at the cancelling itself, since other stations work on
// the same tables.
void TFrmMesas::lblCancelamentoClick() {
    const std::string n = util::Trim(edtNumMesa->Text());
    if (n.empty() || !std::all_of(n.begin(), n.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        Mostra("Nenhuma mesa válida está selecionada, por favor selecione a mesa!");
        return;
    }
    if (!Supervisor("Autenticação de supervisor - Cancelar mesa").AUTORIZADO) return;
    if (!Pergunta("Confirma o cancelamento da mesa?", "Atenção")) return;
    const auto naoAberta = [this] { Mostra("Não existe lançamento de mesa selecionado para ser cancelado!"); };
    try {
        if (!Servico.ContaCancelavel(CodContaAtual)) return naoAberta();
    } catch (const std::exception& e) {
        if (dm_.ConexaoEncerrada(e)) throw;
        Mostra(std::string("Erro ao consultar a mesa, erro: ") + e.what());
        return;
    }
    try {
        // Closed by another station since the read: said as not open.
        if (!Servico.CancelaConta(CodContaAtual, Venda().CooVenda)) return naoAberta();
    } catch (const std::exception& e) {
        if (dm_.ConexaoEncerrada(e)) throw;
        Mostra(std::string("Erro ao cancelar a mesa, erro: ") + e.what());
        return;
    }
    Mostra("O lançamento da mesa selecionada foi cancelado! ");
    // The order is dropped before the clearing; otherwise LimpaTudo would try to close an order of
    // the account just cancelled.
    Pedido = {};
    LimpaTudo();
}

// Cancels the item of the selected row. The service receives the item's own order number, not the
// row, and the item then shows in red after the reading.
void TFrmMesas::CancelaItemAtual() {
    const int r = DBGrid1->Row();
    if (CodContaAtual == 0 || r < 1 || static_cast<std::size_t>(r) > itens_.size()) return;
    if (!Supervisor("Autenticação de supervisor - Cancelar Item").AUTORIZADO) return;
    if (!Pergunta("Confirma o Cancelamento do Item?", "Atenção")) return;
    try {
        Servico.CancelaItem(CodContaAtual, itens_[r - 1].ordem);
    } catch (const std::exception& e) {
        if (dm_.ConexaoEncerrada(e)) throw;
        Mostra(e.what());
        return;
    }
    LimpaCamposItem();
    BuscaItens();
}

void TFrmMesas::AbreConsulta() {
    if (pDelivery && MostraDelivery->Focused()) {
        // On the delivery grid F7 consults the delivery orders.
        ativo_ = false;
        TFrmConsDelivery::ShowConsulta(Servico, rel_);
        ativo_ = true;
        return;
    }
    {
        TFrmConsMesasAbertas c(nullptr, Servico, Modo);
        if (ConfiguraConsulta) ConfiguraConsulta(c);
        ativo_ = false;
        c.ShowModal();
        ativo_ = true;
    }
    // Outside the block, so the consultation window is already gone when the focus comes back.
    if (EdtMesa->CanFocus()) EdtMesa->SetFocus();
}

void TFrmMesas::AbreAdiantamentos() {
    if (CodContaAtual == 0) return;
    {
        TfrmAdiantamentosMesa a(nullptr, Servico);
        // Despite the field's name, it receives the account's code.
        a.CodigoDaMesa = CodContaAtual;
        if (ConfiguraAdiantamentos) ConfiguraAdiantamentos(a);
        ativo_ = false;
        a.ShowModal();
        ativo_ = true;
    }
    // Advances may have been added or removed, which changes what is left to pay.
    BuscaAdiantamentos();
}

// Changes the customer and the limit of the open account with the same window used at the opening.
// Nothing is touched until it is confirmed.
void TFrmMesas::AlteraClienteLimite() {
    ativo_ = false;
    const auto r = SelecionaClienteLimite(Servico, Modo, Parametros.horaSai, mesas::DescricaoMesa(iedtMesa),
                                          Modo == mesas::Modo::Hotel ? DiariaReservada : Currency(), &DiariaReservada);
    ativo_ = true;
    if (!r.Confirmado) return;
    ValorLimite = Modo == mesas::Modo::Hotel ? Currency() : r.Valor;
    DefineCliente(r.Cliente);
    try {
        // A customer of zero goes as an empty optional, which takes the customer off the account.
        Servico.AlteraCliente(CodContaAtual, r.Cliente > 0 ? std::optional<int>(r.Cliente) : std::nullopt, ValorLimite);
    } catch (const std::exception& e) {
        if (dm_.ConexaoEncerrada(e)) throw;
        Mostra("Erro ao atualizar a Conta do Cliente");
        return;
    }
    BuscaItens();
    BuscaAdiantamentos();
    if (Modo == mesas::Modo::Hotel) AbreHotel('O');
}

// Opens one of the hotel's windows by its key: R for reservations, Q for the settings, any other
// for the guests, which needs an open account. The flag is raised again after the catch, so a told
// error does not leave it down.
void TFrmMesas::AbreHotel(char tecla) {
    mesas::TServicoHotel hotel(Servico.Db(), Servico.Ctx());
    ativo_ = false;
    try {
        if (tecla == 'R') TfrmReservas::ShowReservas(Servico, hotel);
        else if (tecla == 'Q') TfrmConfigHotel::ShowConfig(hotel);
        else if (CodContaAtual > 0) TfrmDadosHospedesAcompanhates::MostrarDados(hotel, CodContaAtual);
    } catch (const std::exception& e) {
        if (dm_.ConexaoEncerrada(e)) throw;
        Mostra(e.what(), "Atenção", "ERRO");
    }
    ativo_ = true;
    // The settings may have changed the parameters kept here, such as the usual exit time proposed
    // at check-in.
    if (tecla == 'Q') Parametros = Servico.LeParametros();
    if (thAtualizaMesas) thAtualizaMesas->PassagemAgora();
}

void TFrmMesas::AbreTransferencia() {
    std::string destino;
    {
        TFrmTransfMesa t(nullptr, Servico, Modo);
        if (ConfiguraTransferencia) ConfiguraTransferencia(t);
        ativo_ = false;
        t.ShowModal();
        ativo_ = true;
        // Taken before the window goes away; empty means there is no destination to follow.
        destino = t.Destino;
    }
    if (thAtualizaMesas) thAtualizaMesas->PassagemAgora();
    if (destino.empty()) {
        if (EdtMesa->CanFocus()) EdtMesa->SetFocus();
        return;
    }
    // The table screen goes on with the destination.
    LimpaTudo();
    // The source's data are cleared above, and the destination is opened as if it had been typed.
    EdtMesa->SetText(destino);
    EdtMesaExit();
}

// Shows the guests of the room selected in the grid. When that is not the room on the screen, it
// is opened first, after a question, because AbreHotel works on the open account.
void TFrmMesas::VerHospedesClick() {
    if (Modo != mesas::Modo::Hotel) return;
    const int r = MostraMesas->Row();
    const auto quarto = r >= 1 ? TextoMesa(MostraMesas->Cells(0, r)) : std::nullopt;
    if (quarto && mesas::DescricaoMesa(*quarto).value_or("") != edtNumMesa->Text()) {
        if (!Pergunta("Deseja selecionar o quarto?", "Seleção do quarto de Hotel")) return;
        if (CodContaAtual > 0) LimpaTudo();
        EdtMesa->SetText(*quarto);
        EdtMesaExit();
    }
    // The opening may have been refused or have failed; without an account there are no guests to
    // show.
    if (CodContaAtual > 0) AbreHotel('O');
}

void TFrmMesas::CriaMesas() {
    // Up while the boxes are open, so that leaving EdtMesa does not start an attendance.
    PressF9 = true;
    const auto de = PedeTexto("Criar " + vDescricao, "Digite o número da " + vDescricao + " inicial :", "");
    const auto ate = de ? PedeTexto("Criar " + vDescricao, "Digite o número da " + vDescricao + " final :", "") : std::nullopt;
    // Numbers of up to four digits, as the dialog's mask "9999" takes them:
    // a longer typo would create tables by the million.
    auto numero = [](const std::optional<std::string>& t) {
        const std::string n = t ? util::Trim(*t) : std::string();
        // Digits only and at most four of them, so the highest number is 9999 and the later
        // conversion cannot overflow.
        return !n.empty() && n.size() <= 4 && std::all_of(n.begin(), n.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    if (numero(de) && numero(ate)) {
        bool delivery = false;
        // Yes stands for local and No for delivery, hence the negation.
        if (pDelivery) delivery = !Pergunta("Local ou Delivery?", "Tipo do Pedido");
        Servico.CriaMesas(Inteiro(*de), Inteiro(*ate), delivery);
        if (thAtualizaMesas) thAtualizaMesas->PassagemAgora();
    }
    PressF9 = false;
}

// Turns the blocking on or off for the table on the screen, then reads it back so that the label
// shows what was saved. A room is not blocked.
void TFrmMesas::BloqueiaMesa() {
    if (Modo == mesas::Modo::Hotel || edtNumMesa->Text().empty()) return;
    Servico.AlternaBloqueio(edtNumMesa->Text());
    bMesaBloqueada();
}

// A list because the service works on several tables, though it holds at most the grid's current
// row. On the title row, or on a caption without a number, it is empty.
std::vector<int> TFrmMesas::MesasSelecionadas(bool delivery) {
    std::vector<int> r;
    ui::StringGrid& g = delivery ? *MostraDelivery : *MostraMesas;
    const int row = g.Row();
    if (row >= 1) {
        const auto t = TextoMesa(g.Cells(0, row));
        if (t) r.push_back(Inteiro(*t));
    }
    return r;
}

void TFrmMesas::ExcluiMesas(bool delivery) {
    // Refused while an account is open on the screen, so its table is not removed from under it.
    if (CodContaAtual > 0) return;
    const bool sim = delivery ? Pergunta("Deseja Excluir os Delivery Selecionados?", "Exclusão de Delivey")
                              : Pergunta("Deseja Excluir as " + vDescricao + " Selecionadas?", "Exclusão de " + vDescricao);
    if (!sim) return;
    Servico.ExcluiMesas(MesasSelecionadas(delivery), Modo);
    if (thAtualizaMesas) thAtualizaMesas->PassagemAgora();
}

// Joins the selected table to the one typed. Only the tables mode has it, and only with no account
// open. A cancelled box ends it without a message; an ErroMesas is told as a destination that does
// not exist.
void TFrmMesas::JuntaMesas() {
    if (Modo != mesas::Modo::Mesa || CodContaAtual > 0) return;
    const auto destino = PedeTexto("Juntar " + vDescricao, "Digite o Número da " + vDescricao + " para Juntar", "");
    if (!destino) return;
    try {
        Servico.Junta(MesasSelecionadas(), *destino);
    } catch (const ErroMesas&) {
        Mostra(vDescricao + " de destino não existe", "Juntar " + vDescricao, "INFO");
    }
    if (thAtualizaMesas) thAtualizaMesas->PassagemAgora();
}

void TFrmMesas::SeparaMesas() {
    if (Modo != mesas::Modo::Mesa || CodContaAtual > 0) return;
    if (!Pergunta("Deseja Separar " + vDescricao + " Selecionadas?", "Separação de " + vDescricao)) return;
    Servico.Separa(MesasSelecionadas());
    if (thAtualizaMesas) thAtualizaMesas->PassagemAgora();
}

// Unlike the joining and the separating, it asks nothing and also runs with an account open.
void TFrmMesas::DesmembraMesas() {
    if (Modo != mesas::Modo::Mesa) return;
    Servico.Desmembra(MesasSelecionadas());
    if (thAtualizaMesas) thAtualizaMesas->PassagemAgora();
}

// Rewrites one grid from a pass. It runs again and again while the user works, so the selected row
// is kept by its position.
void TFrmMesas::AtualizaGrade(ui::StringGrid& g, const std::vector<mesas::EntradaGrade>& linhas, bool delivery) {
    const int antes = g.Row();
    if (!delivery) {
        // Kept in the grid's order, so the double click can look up the state of row r at r - 1.
        // The delivery grid's states are not kept.
        estadosMesas_.clear();
        for (const auto& e : linhas) estadosMesas_.push_back(e.estado);
    }
    g.SetRowCount(static_cast<int>(linhas.size()) + 1);
    for (std::size_t i = 0; i < linhas.size(); ++i) {
        const auto& e = linhas[i];
        const int r = static_cast<int>(i) + 1;
        // One line a row: a room's caption shows its product after the number.
        g.SetCells(0, r, util::StringReplace(e.legenda, "\n", " ", util::rfReplaceAll));
        g.SetCells(1, r, mesas::TextoEstado(e.estado, !e.junta.empty(), Modo, delivery));
        // State 0 is drawn in red; other states have the colour taken off, as the row may have
        // belonged to another table a moment ago.
        g.SetRowColor(r, e.estado == 0 ? std::optional<ui::TColor>(ui::clRed) : std::nullopt);
    }
    // Put back only if the row still exists: row 5 is lost when the list shrinks to three entries,
    // which make four rows with the title.
    if (antes >= 1 && antes < g.RowCount()) g.SetRow(antes);
}

void TFrmMesas::AtualizaGrades(const mesas::TModeloMesas::Resultado& r) {
    // A pass that failed leaves the last good picture on the screen instead of emptying the grids.
    if (!r.ok) return;
    AtualizaGrade(*MostraMesas, r.mesas, false);
    if (pDelivery) AtualizaGrade(*MostraDelivery, r.delivery, true);
}

namespace {
// An account's item at its own values (no discount, no promotion).
TVendasCaixa::ItemDocumento ItemConta(int codPro, const std::string& barras, const std::string& descricao, int codIcms,
                                      const std::string& unidade, Currency valor, Currency quant) {
    // Only these fields are set; the discount and promotion ones keep the structure's defaults.
    TVendasCaixa::ItemDocumento i;
    i.codPro = codPro;
    i.barras = barras;
    i.descricao = descricao;
    i.codIcms = codIcms;
    i.unidade = unidade;
    i.valor = valor;
    i.quant = quant;
    return i;
}
}  // namespace

// Ties a sale screen to an account by filling its callbacks. vendas and dm are captured by
// reference and have to outlive them; the list is shared and lives as long as a callback holds it.
// Without a list only the whole-account callbacks are set.
void LigaContaDaMesa(TVendasCaixa& vendas, ContextoJanelas& dm, std::shared_ptr<mesas::TListaItens> selecao) {
    // Makes a service at each call, with the company, register and user the session has at that
    // moment.
    auto servico = [&dm] {
        return mesas::TServicoMesas(dm.IBDatabaseServer(), {dm.sessao.CodEmp, dm.sessao.CodCaixa, dm.sessao.CodUsu});
    };
    vendas.VendeItensContaCliente = [&vendas, &dm, servico](int conta) {
        // Each item at the value the account holds (a service charge too);
        // products kept off the point of sale stay out.
        std::vector<TVendasCaixa::ItemDocumento> itens;
        // Tells an account with nothing to sell from one that could not be read. Both give an
        // empty list, but only the first is cancelled quietly below.
        bool lidos = true;
        try {
            for (const auto& i : servico().Itens(conta)) {
                if (i.cancelado || !i.enviaPdv) continue;
                itens.push_back(ItemConta(i.codPro, i.codigoBarras, i.descCupom, i.codIcms, i.unidade, i.valor, i.quant));
            }
        } catch (const std::exception& e) {
            if (dm.ConexaoEncerrada(e)) throw;
            if (vendas.Mensagem) vendas.Mensagem(std::string("Erro ao ler os itens da conta: ") + e.what());
            itens.clear();
            lidos = false;
        }
        EstadoVenda& v = Venda();
        // No sale was opened to receive the items.
        if (v.CodVenda <= 0) return;
        if (itens.empty() && lidos) {
            // Nothing to sell: no empty sale is left open (the account may get its receipt without consumption).
            vendas.CancelaTudo(false);
            vendas.FecharTela = true;
            return;
        }
        // The whole account or none of it: a refused item leaves the account open at its table.
        if (!vendas.VendeItensDocumento(itens, "Conta não importada")) {
            vendas.FecharTela = true;
            return;
        }
        try {
            // The sale knows its account: an interrupted one is found again at the table screen's start.
            servico().LigaVendaAConta(v.CodVenda, conta, v.TaxaEntrega);
            // The fee the sale row now holds goes on the printer's coupon too.
            vendas.InsereTaxaEntregaCupom();
        } catch (const std::exception& e) {
            if (dm.ConexaoEncerrada(e)) throw;
            if (vendas.Mensagem) vendas.Mensagem(std::string("Erro ao gravar a conta na venda: ") + e.what());
        }
    };
    vendas.AtualizaContaCliente = [&vendas, &dm, servico](int conta) {
        // Only a paid sale closes the account; a cancelled one gives it back to the table.
        if (conta <= 0 || !Venda().PagamentosRegistrados) return;
        try {
            // Tells the service whether this is a room, as the mode comes from the session and not
            // from the tables screen.
            servico().FechaContaPaga(conta, mesas::ModoDe(dm.sessao.REST_TIPO) == mesas::Modo::Hotel, Venda().CooVenda);
        } catch (const std::exception& e) {
            // The sale is paid: its closing goes on, the account is told open.
            if (dm.ConexaoEncerrada(e)) throw;
            if (vendas.Mensagem) vendas.Mensagem(std::string("Erro ao atualizar a Conta do Cliente 01: ") + e.what());
        }
    };
    if (!selecao) return;
    vendas.VendeItensSelecaoContaCliente = [&vendas, selecao] {
        if (vendas.AbreVenda()) return;  // not opened
        std::vector<TVendasCaixa::ItemDocumento> itens;
        std::vector<mesas::TItemConta*> escolhidos;
        for (int n = 0; n < selecao->Count(); ++n) {
            // A reference into the shared list, so the marks set here are the ones the later
            // callbacks read. The pointers kept in escolhidos stay good because the callback holds
            // the list.
            mesas::TItemConta& t = selecao->GetItensPedido(n);
            if (!t.Selecionado) continue;
            // Clears the number of an earlier attempt, so that a later cancellation on the coupon
            // cannot match an item by an old number.
            t.OrdemCupom = 0;
            escolhidos.push_back(&t);
            // The coupon prints the product's coupon text, as every other sale does.
            itens.push_back(ItemConta(t.Cod_pro, t.CodigoBarras, t.DescCupom.empty() ? t.Descricao : t.DescCupom, t.CodIcms,
                                      t.Unidade, t.Valor, t.QauntEdit));
        }
        std::vector<int> ordens;
        if (!vendas.VendeItensDocumento(itens, "Itens não importados", &ordens)) {
            vendas.FecharTela = true;
            return;
        }
        // Each chosen item learns its number on the coupon, by position; ItemCancelado finds it by
        // that number. The loop stops at the shorter of the two lists.
        for (std::size_t n = 0; n < escolhidos.size() && n < ordens.size(); ++n) escolhidos[n]->OrdemCupom = ordens[n];
    };
    // An item cancelled on the coupon is only marked here; nothing is written to the account until
    // AtualizaItensSelecionados.
    vendas.ItemCancelado = [selecao](int ordem) {
        if (auto* t = selecao->BuscaItemOrdemCupom(ordem)) t->CanceladoNoCupom = true;
    };
    vendas.AtualizaItensSelecionados = [&vendas, &dm, servico, selecao] {
        try {
            // The choices are cleared only after the writing succeeded: when it fails they stay
            // marked and the same call can be made again.
            servico().BaixaItensEscolhidos(selecao->CodigoConta, mesas::EscolhasVendidas(*selecao));
            // Taken out once: a second call finds nothing chosen.
            for (int n = 0; n < selecao->Count(); ++n) selecao->GetItensPedido(n).Selecionado = false;
        } catch (const std::exception& e) {
            if (dm.ConexaoEncerrada(e)) throw;
            if (vendas.Mensagem) vendas.Mensagem(std::string("Erro ao atualizar os itens da conta: ") + e.what());
        }
    };
}

void AbreTelaMesas(ContextoJanelas& dm, TFiscalECF& ecf, TDMRelatorios* rel,
                   const std::function<void(int tag, std::shared_ptr<mesas::TListaItens> selecao)>& abreVendas,
                   std::function<bool()> abrirCaixaSeFechado) {
    // The form lives on this function's stack and ShowModal returns only when it closes, so the
    // callbacks below may hold it by reference.
    TFrmMesas f(nullptr, dm, ecf, rel);
    f.AbrirCaixaSeFechado = std::move(abrirCaixaSeFechado);
    // Only tag 3, the partial closing, takes the chosen items along; for any other tag the list is
    // null and LigaContaDaMesa sets no selection callbacks.
    f.AbreVendas = [&f, abreVendas](int tag) { abreVendas(tag, tag == 3 ? f.SelecaoAtual() : nullptr); };
    f.SincronizaXML = [] { gerenciador::PerguntaSincronizaXML(); };
    f.VerificaNFCePendente = [] { gerenciador::VerificaNFCePendente(); };
    f.ShowModal();
}

}  // namespace pos
