/*
 * Keeps a touch board of open orders in step with the database. A worker thread reads the
 * undelivered lines about once a second, turns them into LinhaTouch rows and hands them to
 * AplicaCicloTouch, which compares them with the list and passes each panel change to the window
 * thread. Between cycles each order works out its own clock, colour and blinking from two timers.
 * Taps travel from the labels through the list's callbacks to the form, which only writes an hour
 * to COZINHA; the board shows the result when a later cycle reads it. A separate timer on the form
 * handles the alert and ticket for lines not yet marked as printed.
 */
#include "kitchen/touch.h"

#include "kitchen/pedidos.h"
#include "kitchen/principal.h"
#include "kitchen/udm.h"

#include <common/dialog.h>

#include <platform/db/database.h>
#include <platform/db/lookup.h>
#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/report/engine.h>
#include <platform/report/printing.h>
#include <platform/report/template.h>
#include <platform/sys/format.h>
#include <platform/sys/log.h>
#include <platform/ui/application.h>
#include <platform/ui/extctrls.h>
#include <platform/ui/stdctrls.h>
#include <platform/ui/thread.h>

#include <QColor>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <set>
#include <thread>

namespace kitchen {

namespace db = platform::db;
namespace rep = platform::report;
namespace sys = platform::sys;
namespace ui = platform::ui;

namespace {

// Height of the header band and equally of the footer band, so a panel is two of these plus 20 px
// plus its item lines.
constexpr int kAlturaCabecalho = 32;

std::string Quantidade(double q) {
    std::string s = sys::FloatToStr(q);
    return s;
}

// The control passed in becomes both owner and visual parent. Callers keep the raw pointer; TItem
// deletes its label itself, while the order's labels are left to their panel.
ui::Label* NovoRotulo(ui::Control& pai, int tamanho, bool negrito) {
    auto* l = new ui::Label(&pai);
    l->SetParent(&pai);
    ui::Font f;
    f.size = tamanho;
    f.bold = negrito;
    l->SetFont(f);
    return l;
}

// The board's ticket: an 80 mm roll grouped by table.
constexpr const char* kTicketBoard = R"TKT(report title="Pedido Mesa"
page size=custom width=80 height=0 margins=10,1,1,1
band kind=GroupHeader name=GrupoMesa condition=Impressao.MESA height=22 grow=yes
  text x=0 y=0 w=69 h=9 size=14 bold=yes align=center text="PEDIDO MESA"
  text x=0 y=9 w=69 h=9 size=14 bold=yes align=center grow=yes text="[Impressao.MESA] ([Impressao.PEDIDO_NUMERO])"
  line x=0 y=20 w=69 h=0
band kind=MasterData name=Linhas dataset=Impressao height=16 grow=yes
  text x=0 y=0 w=30 h=5 text="COD.: [Impressao.COD_PRO]"
  text x=34 y=0 w=35 h=5 text="Quant.: [Impressao.QUANT]"
  text x=0 y=5 w=69 h=6 size=10 bold=yes grow=yes text="[Impressao.NOME_PRO]"
  text x=0 y=11 w=69 h=5 grow=yes text="OBS.: [Impressao.OBSERVACAO]"
)TKT";

// Shared by the polling and printing queries, whose select lists and conditions rely on the
// aliases C, CC, M and P. These are inner joins, so a line with no matching account, table or
// product appears in neither.
constexpr const char* kDeTouch =
    " FROM COZINHA C"
    " JOIN CONTA_CLIENTE CC ON CC.CODIGO = C.CODIGO AND CC.COD_EMP = C.COD_EMP"
    " JOIN MESAS_ADICIONAIS M ON M.COD = CC.CONTA AND M.COD_EMP = CC.COD_EMP"
    " JOIN PRODUTO P ON P.COD_PRO = C.COD_PRO";

}  // namespace

// The text begins with AND, so it can only follow an existing WHERE condition. With both flags on,
// the parentheses keep the OR from escaping the company and delivery conditions before it; a line
// flagged for either place is then taken.
std::string CondicaoFlagsTouch(bool cozinha, bool copa) {
    if (cozinha && copa) return " AND (C.COZINHA = 'S' OR C.COPA = 'S')";
    if (cozinha) return " AND C.COZINHA = 'S'";
    if (copa) return " AND C.COPA = 'S'";
    return "";
}

// Only closed orders (PEDIDO_FECHADO = 1) with lines still undelivered come back, so setting
// HORA_ENTREGUE is what makes a line leave the board. New panels are appended to the list, so the
// descending order number arranges the panels created in one cycle; an order arriving later goes
// to the end.
std::string SqlVerificaPedidos(bool cozinha, bool copa) {
    return std::string(
               "SELECT C.COD_EMP, C.CODIGO, C.ORDEM, C.COD_PRO, P.NOME_PRO, C.QUANT, C.OBSERVACAO, M.DESCRICAO AS MESA,"
               " C.HORA_PEDIDO, C.HORA_PRONTO, C.HORA_ALERTA, C.HORA_ENTREGUE, P.TEMPO_PREPARO, C.PEDIDO_NUMERO,"
               " C.PEDIDO_DATA_HORA, V.NOME_VEND, C.CANCELADO") +
           kDeTouch + " JOIN VENDEDOR V ON V.COD_VEND = C.COD_VEND" +
           " WHERE C.COD_EMP = :COD_EMP AND C.HORA_ENTREGUE IS NULL AND C.PEDIDO_FECHADO = 1" +
           CondicaoFlagsTouch(cozinha, copa) + " ORDER BY C.PEDIDO_NUMERO DESC, C.ORDEM";
}

ui::TColor AjustaLuminosidade(ui::TColor cor, int p) {
    // Out of range percentages are pulled to 0 or 100 rather than refused.
    p = std::clamp(p, 0, 100);
    const ui::TColor rgb = ui::ColorToRGB(cor);
    // A TColor holds red in the lowest byte, then green, then blue.
    QColor c(static_cast<int>(rgb & 0xff), static_cast<int>((rgb >> 8) & 0xff), static_cast<int>((rgb >> 16) & 0xff));
    float h = 0, s = 0, l = 0;
    c.getHslF(&h, &s, &l);
    // Integer division truncates, and the cap keeps the fraction below at 1.0 or less. For p = 50,
    // 12750 / 100 gives 127 and a lightness of 127 / 240, about 0.53; for p = 95 the result 242 is
    // cut to 240, which is white.
    const int luz = std::min(static_cast<int>(p * 255 / 100), 240);
    // Qt reports a hue of -1 for greys, which have none; 0 stands in for it.
    const QColor n = QColor::fromHslF(h < 0 ? 0 : h, s, luz / 240.0f);
    return ui::RGB(n.red(), n.green(), n.blue());
}

// ---- Items

TItem::TItem(TPedido& pedido, bool primeiro) : pedido_(pedido) {
    // The top set here is provisional: AjustaAltura places the label again as soon as Define
    // writes its text.
    FLabel = NovoRotulo(*pedido.fPanel, 10, true);
    FLabel->SetLeft(10);
    FLabel->SetTop(primeiro ? 10 : 0);
    FLabel->SetCaption("");
    ui::Font f = FLabel->Font();
    f.color = pedido.lista_.ItensCorEmTempo;
    FLabel->SetFont(f);
    // Order and item data are read at the moment of the tap, so the callback gets what the last
    // cycle stored. The ORDEM travels as text because the form's update takes it that way.
    FLabel->OnClick = [this](ui::Component& c) {
        auto& l = pedido_.lista_;
        if (l.OnClickItem)
            l.OnClickItem(c, pedido_.NumPedido(), pedido_.NumMesa(), pedido_.Vendedor(), std::to_string(FOrdem), FDescricao,
                          FStatus);
    };
}

TItem::~TItem() { delete FLabel; }

void TItem::Define(int codPro, int ordem, sys::TDateTime tempo, const std::string& descricao, const std::string& observacao,
                   double quantidade, int cancelado) {
    // Runs for every row in every cycle, not just for new items, so changed quantities and notes
    // reach the label. The order must already have its number, since the label's name is built
    // from it; AplicaCicloTouch therefore sets the header first.
    FCodPro = codPro;
    FOrdem = ordem;
    FTempo = tempo;
    FDescricao = descricao;
    FObservacao = observacao;
    FQuantidade = quantidade;
    FCancelado = cancelado;
    FLabel->SetName("Pedido" + std::to_string(pedido_.NumPedido()) + "Item" + std::to_string(ordem));
    Texto();
}

// Builds the caption from the stored fields and then has the order lay itself out again, because a
// note or a cancellation adds rows. AjustaAltura counts the line feeds put in here: a cancelled
// item with a note has two of them, so three rows.
void TItem::Texto() {
    std::string t = Quantidade(FQuantidade) + " X " + std::to_string(FCodPro) + "-" + FDescricao;
    // A line break of the label (the toolkit breaks on LF, not CR).
    if (!FObservacao.empty()) t += "\n" + std::string(10, ' ') + FObservacao;
    if (FCancelado == 1) {
        t += "\n" + std::string(10, ' ') + "CANCELADO";
        ui::Font f = FLabel->Font();
        f.color = ui::RGB(255, 0, 0);
        FLabel->SetFont(f);
    }
    FLabel->SetCaption(t);
    pedido_.AjustaAltura();
}

// The status is recorded even for a cancelled line, but its red font is left as it is, so
// cancellation wins over the status colour.
void TItem::SetStatus(TStatusPedidos s) {
    FStatus = s;
    auto& l = pedido_.lista_;
    ui::Font f = FLabel->Font();
    f.color = s == TStatusPedidos::spPronto ? l.ItensCorPronto : s == TStatusPedidos::spAtrazado ? l.ItensCorAtrazo : l.ItensCorEmTempo;
    if (FCancelado != 1) FLabel->SetFont(f);
}

// ---- Orders

TPedido::TPedido(TListaPedidos& lista) : lista_(lista) {
    // The labels and timers below are created with this panel as owner. The destructor deletes
    // just the panel, so they depend on that ownership to go with it, and their handlers hold a
    // pointer to this order.
    fPanel = new ui::Panel(&lista.fFlowPanel);
    fPanel->SetParent(&lista.fFlowPanel);
    fPanel->SetBounds(5, 5, lista.Width, 2 * kAlturaCabecalho + 20);
    fPanel->SetColor(lista.PedidoCorEmTempo);
    Cabecalho = NovoRotulo(*fPanel, 12, true);
    Cabecalho->SetBounds(4, 4, lista.Width - 112, kAlturaCabecalho - 8);
    CabecalhoDireita = NovoRotulo(*fPanel, 12, true);
    CabecalhoDireita->SetBounds(lista.Width - 108, 4, 106, kAlturaCabecalho - 8);
    Rodape = NovoRotulo(*fPanel, 10, false);
    Cabecalho->OnClick = [this](ui::Component& c) {
        if (lista_.OnClicPedido) lista_.OnClicPedido(c, FNumPedido, FNumMesa, FVendedor);
    };
    // Copied after the handler above is assigned, so a tap on either half of the header does the
    // same.
    CabecalhoDireita->OnClick = Cabecalho->OnClick;
    Rodape->OnClick = [this](ui::Component& c) {
        if (lista_.OnFooterPedido) lista_.OnFooterPedido(c, FNumPedido, FNumMesa, FVendedor);
    };
    // Each order has its own clock, which keeps the time display moving even while the polling
    // thread waits or fails.
    FTempoItens = new ui::Timer(fPanel);
    FTempoItens->SetInterval(1000);
    FTempoItens->OnTimer = [this](ui::Component&) { AtualizaTempo(sys::Now()); };
    FTempoItens->SetEnabled(true);
    fTimerPisca = new ui::Timer(fPanel);
    fTimerPisca->SetInterval(500);
    fTimerPisca->SetEnabled(false);
    fTimerPisca->OnTimer = [this](ui::Component&) { PiscaPainel(); };
    Textos();
}

// Switching off repaints the status colour, since the last blink may have left the panel in its
// other shade.
void TPedido::SetPisca(bool on) {
    FPisca = on;
    fTimerPisca->SetEnabled(on);
    if (!on) SetStatusPedido(FStatusPedido);
}

// Alternates by looking at the colour the panel has now. If that is the status colour, the shade
// at 50 percent lightness follows, darker for the pale default colours; anything else goes back to
// the status colour.
void TPedido::PiscaPainel() {
    const ui::TColor c = CorDoStatus();
    fPanel->SetColor(fPanel->Color() == c ? AjustaLuminosidade(c, 50) : c);
}

ui::TColor TPedido::CorDoStatus() const {
    return FStatusPedido == TStatusPedidos::spPronto    ? lista_.PedidoCorPronto
           : FStatusPedido == TStatusPedidos::spAtrazado ? lista_.PedidoCorAtrazo
                                                         : lista_.PedidoCorEmTempo;
}

TPedido::~TPedido() {
    // Items go first, so each one deletes its label while the panel that holds it still exists.
    ListaItens.clear();
    delete fPanel;
}

TItem& TPedido::NovoItem() {
    // The emptiness test is evaluated before the item is added, so exactly the first one sees
    // true. Items are held by pointer, which keeps references to them valid when the vector grows.
    ListaItens.push_back(std::make_unique<TItem>(*this, ListaItens.empty()));
    return *ListaItens.back();
}

// Both the product and the ORDEM must match. The pointer still belongs to the order and ends with
// RemoveItem; null means the caller has to create the item.
TItem* TPedido::BuscaItem(int codPro, int ordem) {
    for (auto& i : ListaItens)
        if (i->CodPro() == codPro && i->Ordem() == ordem) return i.get();
    return nullptr;
}

void TPedido::RemoveItem(std::size_t i) {
    // The index is not checked. Erasing destroys the item and its label, after which the remaining
    // lines are moved up and the panel shrinks.
    ListaItens.erase(ListaItens.begin() + static_cast<std::ptrdiff_t>(i));
    AjustaAltura();
}

std::string TPedido::CaptionCabecalho() const {
    std::string s = FNumMesa + " (" + std::to_string(FNumPedido) + ")";
    // Padding depends on the length of the table name alone: table "12" with order 7 gives "12
    // (7)" followed by 8 spaces. Names of 10 bytes or more get none.
    if (FNumMesa.size() < 10) s += std::string(10 - FNumMesa.size(), ' ');
    return s;
}

void TPedido::Textos() {
    Cabecalho->SetCaption(CaptionCabecalho());
    CabecalhoDireita->SetCaption(FSimbolo + sys::FormatDateTime("hh:nn:ss", FTempo));
    Rodape->SetCaption(FVendedor);
}

// Gives a new order its number; until then it is 0 and LocalizaPedido can't find it by the real
// one. It runs again in each cycle that has rows of the order, so items already present are
// renamed along with the panel.
void TPedido::SetCabecalho(const std::string& mesa, int pedido, sys::TDateTime hora, const std::string& vendedor) {
    FNumMesa = mesa;
    FNumPedido = pedido;
    FHoraPedido = hora;
    FVendedor = vendedor;
    // Named by the order, as the automation agent clicks a panel's parts.
    const std::string nome = "Pedido" + std::to_string(pedido);
    fPanel->SetName(nome);
    Cabecalho->SetName(nome + "Cabecalho");
    CabecalhoDireita->SetName(nome + "Tempo");
    Rodape->SetName(nome + "Rodape");
    for (auto& i : ListaItens) i->FLabel->SetName(nome + "Item" + std::to_string(i->Ordem()));
    Textos();
}

void TPedido::SetStatusPedido(TStatusPedidos s) {
    FStatusPedido = s;
    fPanel->SetColor(CorDoStatus());
}

// Places the item labels under the header and fits the panel to them, 18 px per text row. One
// single-row item sits at 32 + 10 = 42, the panel becomes 18 + 64 + 20 = 102 high and the footer
// starts at 74. Must run after any change to the item list or to a caption. With no items the
// height is 84, the same as at construction.
void TPedido::AjustaAltura() {
    int y = kAlturaCabecalho, soma = 0;
    for (auto& i : ListaItens) {
        // Only the first item gets this gap. It is not added to soma; the fixed 20 px in the panel
        // height absorbs it.
        const int topo = i.get() == ListaItens.front().get() ? 10 : 0;
        const std::string texto = i->FLabel->Caption();
        const int linhas = 1 + static_cast<int>(std::count(texto.begin(), texto.end(), '\n'));
        const int h = 18 * linhas;
        i->FLabel->SetBounds(10, y + topo, lista_.Width - 20, h);
        y += topo + h;
        soma += h;
    }
    const int altura = soma + 2 * kAlturaCabecalho + 20;
    fPanel->SetHeight(altura);
    Rodape->SetBounds(4, altura - kAlturaCabecalho + 4, lista_.Width - 8, kAlturaCabecalho - 8);
}

void TPedido::AtualizaTempo(sys::TDateTime agora) {
    sys::TDateTime maior = 0;
    // The order is expected when its slowest item is done, so the longest preparation time counts,
    // not the sum.
    for (auto& i : ListaItens) maior = std::max(maior, i->Tempo());
    const double previsto = FHoraPedido + maior;
    if (agora < previsto) {
        // TDateTime counts days, hence the 86400 seconds. The tiny addition stops a rounding error
        // just under a whole second from showing the previous one. An order of 12:00:00 with 10
        // minutes of preparation shows +00:05:30 at 12:04:30: 600 - 270 = 330 seconds.
        const auto passados = static_cast<long long>(std::floor((agora - FHoraPedido) * 86400 + 1e-6));
        FTempo = maior - passados / 86400.0;
        FSimbolo = "+";
    } else {
        // Past the expected time the clock counts upwards: the same order at 12:12:05 is 125
        // seconds late and shows -00:02:05.
        const auto atraso = static_cast<long long>(std::floor((agora - previsto) * 86400 + 1e-6));
        try {
            FTempo = SecToTime(atraso);
        } catch (const std::out_of_range&) {
            // A delay that SecToTime rejects as out of range is shown as zero, but the minus sign
            // below still marks the order as late.
            FTempo = 0;
        }
        FSimbolo = "-";
    }
    Textos();
    // A ready order keeps its clock running, but time no longer changes its colour.
    if (FStatusPedido == TStatusPedidos::spPronto) return;
    // Both limits are compared with the time left. With TempoAtrazo at 5 minutes and TempoPisca at
    // 2, an order with 6 minutes left is on time, one with 4 has the late colour, and one with 1
    // also blinks if Piscar is on. Exactly 5 minutes left changes nothing until the next tick.
    // With both limits at 0, an order stays on time until its expected hour passes.
    const double resto = FTempo, atrazo = lista_.TempoAtrazo;
    if (FSimbolo == "+") {
        if (resto > atrazo) {
            SetStatusPedido(TStatusPedidos::spEmTempo);
            SetPisca(false);
        } else if (resto < lista_.TempoPisca) {
            SetStatusPedido(TStatusPedidos::spAtrazado);
            SetPisca(lista_.Piscar);
        } else if (resto < atrazo) {
            SetStatusPedido(TStatusPedidos::spAtrazado);
            SetPisca(false);
        }
    } else {
        SetStatusPedido(TStatusPedidos::spAtrazado);
        SetPisca(lista_.Piscar);
    }
}

// ---- The list

TListaPedidos::TListaPedidos(ui::Control& board, int width)
    : Width(width),
      fFlowPanel(board),
      PedidoCorEmTempo(ui::RGB(255, 255, 187)),
      PedidoCorAtrazo(ui::RGB(255, 157, 157)),
      PedidoCorPronto(ui::RGB(187, 255, 187)),
      ItensCorEmTempo(ui::RGB(0, 0, 0)),
      ItensCorAtrazo(ui::RGB(255, 0, 0)),
      ItensCorPronto(ui::RGB(0, 128, 0)) {}

TListaPedidos::~TListaPedidos() = default;

TPedido& TListaPedidos::Novo() {
    // Orders are held by pointer, so a reference returned here survives later additions and ends
    // only when that order is removed.
    pedidos_.push_back(std::make_unique<TPedido>(*this));
    return *pedidos_.back();
}

TPedido* TListaPedidos::LocalizaPedido(int numero) {
    for (auto& p : pedidos_)
        if (p->NumPedido() == numero) return p.get();
    return nullptr;
}

// Destroys the order with its panel and timers, so it belongs on the window thread;
// AplicaCicloTouch calls it through despacha. The index is not checked.
void TListaPedidos::Remove(std::size_t i) { pedidos_.erase(pedidos_.begin() + static_cast<std::ptrdiff_t>(i)); }

void AplicaCicloTouch(TListaPedidos& lista, const std::vector<LinhaTouch>& linhas,
                      const std::function<void(const std::function<void()>&)>& despacha,
                      const std::function<bool(int)>& pedidoPronto) {
    // What this cycle has seen; whatever is on the board and not in these sets is removed at the
    // end. An empty row list therefore clears the board.
    std::set<int> pedidos;
    std::set<std::pair<int, int>> vistas;  // (order number, ORDEM): "12"+"3" and "1"+"23" stay apart
    // Held for the whole comparison, including the calls made through despacha. Those calls must
    // not lock the monitor themselves, because std::mutex is not recursive; the layout runs only
    // after this function returns.
    std::lock_guard trava(lista.monitor);
    for (const LinhaTouch& l : linhas) {
        pedidos.insert(l.PEDIDO_NUMERO);
        vistas.insert({l.PEDIDO_NUMERO, l.ORDEM});
        TPedido* p = lista.LocalizaPedido(l.PEDIDO_NUMERO);
        // Asked outside despacha, so the query behind it does not hold up the window thread. If it
        // throws, the changes already made stay and the removals wait for a later cycle.
        const bool pronto = pedidoPronto(l.CODIGO);
        // The function captures p by reference and may assign it, and the code after it uses the
        // result. So despacha has to finish the call before returning; merely queueing it would
        // leave p null for a new order.
        despacha([&] {
            if (!p) p = &lista.Novo();
            p->SetCabecalho(Tdm::TiraZeros(l.MESA), l.PEDIDO_NUMERO, l.PEDIDO_DATA_HORA, l.NOME_VEND);
            if (pronto) p->SetStatusPedido(TStatusPedidos::spPronto);
        });
        // Looked up only now, because a new order exists only after the call above. The same
        // reasoning applies to i in the next call.
        TItem* i = p->BuscaItem(l.COD_PRO, l.ORDEM);
        despacha([&] {
            if (!i) i = &p->NovoItem();
            i->Define(l.COD_PRO, l.ORDEM, l.TEMPO_PREPARO, l.NOME_PRO, l.OBSERVACAO, l.QUANT, l.CANCELADO);
            if (l.pronto) i->SetStatus(TStatusPedidos::spPronto);
        });
    }
    // The index advances only when the order stays. After a removal the next order has moved into
    // position n, and stepping on would skip it. The inner loop treats the items the same way.
    for (std::size_t n = 0; n < lista.Count();) {
        TPedido& p = lista.GetItem(n);
        if (!pedidos.count(p.NumPedido())) {
            despacha([&] { lista.Remove(n); });
            continue;
        }
        for (std::size_t k = 0; k < p.Itens().size();) {
            if (!vistas.count({p.NumPedido(), p.Itens()[k]->Ordem()}))
                despacha([&] { p.RemoveItem(k); });
            else
                ++k;
        }
        ++n;
    }
}

// ---- The board

TfrmTouch::TfrmTouch(ui::Component* owner, Tdm& dm) : TForm(owner), dm_(dm) {
    SetName("frmTouch");
    SetCaption("Controle de Pedidos");
    // Lets the form see Escape before the focused control does; setting the key to 0 then stops it
    // from going further.
    SetKeyPreview(true);
    SetBounds(0, 0, 1024, 768);
    // The black board the order panels are laid on.
    pnlQuadro = new ui::Panel(this);
    pnlQuadro->SetAlign(ui::Align::Client);
    pnlQuadro->SetColor(ui::RGB(0, 0, 0));
    SetWindowState(ui::WindowState::Maximized);
    tmrImpressao = new ui::Timer(this);
    tmrImpressao->SetInterval(10000);
    tmrImpressao->SetEnabled(false);
    tmrImpressao->OnTimer = [this](ui::Component&) { ImprimeNovos(); };
    OnKeyDown = [this](ui::Component&, ui::Word& key, ui::ShiftState) {
        if (key == ui::VK_ESCAPE) {
            key = 0;
            Close();
        }
    };
    OnShow = [this](ui::Component&) { FormShow(); };
    OnClose = [this](ui::Component&, ui::CloseAction&) {
        // The cycle under way ends before the board goes.
        if (VerificaPedidos) {
            VerificaPedidos->Terminate();
            VerificaPedidos->WaitFor();
        }
    };
    DoCreate();
}

TfrmTouch::~TfrmTouch() {
    // The thread works on ListaPedidos through a reference, so it must have ended before the list
    // is destroyed. The list in turn goes while pnlQuadro, which holds its panels, still exists.
    if (VerificaPedidos) {
        VerificaPedidos->Terminate();
        VerificaPedidos->WaitFor();
        VerificaPedidos.reset();
    }
    ListaPedidos.reset();
}

void TfrmTouch::FormShow() {
    if (ListaPedidos) return;
    ListaPedidos = std::make_unique<TListaPedidos>(*pnlQuadro, 217);
    ListaPedidos->OnClicPedido = [this](ui::Component&, int p, const std::string& m, const std::string& g) { ClickPedido(p, m, g); };
    ListaPedidos->OnFooterPedido = [this](ui::Component&, int p, const std::string& m, const std::string& g) {
        ClickFooterPedido(p, m, g);
    };
    ListaPedidos->OnClickItem = [this](ui::Component&, int p, const std::string& m, const std::string& g, const std::string& o,
                                       const std::string& d, TStatusPedidos s) { ClicouItem(p, m, g, o, d, s); };
    tmrImpressao->SetEnabled(true);
    // Connection settings, company and query text are copied here, so the thread never reads dm_.
    // Later changes to Cozinha or Copa reach the updates and the printing, which read dm_ each
    // time, but not the polling already running.
    const db::ConnectionSettings conta = dm_.Conec.Settings();
    const int emp = dm_.iEmp;
    const std::string sql = SqlVerificaPedidos(dm_.Cozinha, dm_.Copa);
    VerificaPedidos = std::make_unique<ui::WorkerThread>([this, conta, emp, sql](ui::WorkerThread& t) {
        db::Database conexao(conta);
        try {
            conexao.Open();
        } catch (...) {
            return;  // no connection: the board stays empty
        }
        while (!t.Terminated()) {
            try {
                std::vector<LinhaTouch> linhas;
                {
                    // Each cycle reads in a short transaction of its own, which is closed before
                    // the board is touched. If reading throws, AplicaCicloTouch is not reached and
                    // the panels stay as they were.
                    db::Transaction tr(conexao);
                    db::TransactionScope s(tr);
                    db::Query q(conexao, tr);
                    q.SetSQL(sql);
                    q.ParamByName("COD_EMP").SetAsInteger(emp);
                    for (q.Open(); !q.Eof(); q.Next()) {
                        LinhaTouch l;
                        l.CODIGO = q.FieldByName("CODIGO").AsInteger();
                        l.ORDEM = q.FieldByName("ORDEM").AsInteger();
                        l.COD_PRO = q.FieldByName("COD_PRO").AsInteger();
                        l.PEDIDO_NUMERO = q.FieldByName("PEDIDO_NUMERO").AsInteger();
                        l.CANCELADO = q.FieldByName("CANCELADO").AsInteger();
                        l.NOME_PRO = q.FieldByName("NOME_PRO").AsString();
                        l.OBSERVACAO = q.FieldByName("OBSERVACAO").AsString();
                        l.MESA = q.FieldByName("MESA").AsString();
                        l.NOME_VEND = q.FieldByName("NOME_VEND").AsString();
                        l.QUANT = q.FieldByName("QUANT").AsFloat();
                        // Readiness is whether the hour is filled in; its value is not used.
                        l.pronto = !q.FieldByName("HORA_PRONTO").IsNull();
                        l.TEMPO_PREPARO = q.FieldByName("TEMPO_PREPARO").AsDateTime();
                        l.PEDIDO_DATA_HORA = q.FieldByName("PEDIDO_DATA_HORA").AsDateTime();
                        linhas.push_back(std::move(l));
                    }
                    s.Commit();
                }
                AplicaCicloTouch(
                    *ListaPedidos, linhas, [&t](const std::function<void()>& f) { t.Synchronize(f); },
                    [&conexao, emp](int codigo) {
                        // Compares the account's lines that have a ready hour with all its lines:
                        // 2 of 3 gives 0, 3 of 3 gives 1. It counts the whole CODIGO without the
                        // Cozinha and Copa filter, so lines this board does not show can also hold
                        // an order back.
                        return db::QueryInt(conexao,
                                            "select (\r\ncase when\r\n(( select count(*) from cozinha co where co.cod_emp=:cod_emp and "
                                            "co.codigo=:cod and co.hora_pronto is not null )\r\n= ( select count(*) from cozinha co2 "
                                            "where co2.cod_emp=:cod_emp and co2.codigo=:cod ))\r\nthen 1 else 0 end\r\n) RESULT from "
                                            "RDB$DATABASE",
                                            {{"cod_emp", emp}, {"cod", codigo}}) == 1;
                    });
            } catch (...) {
                // A cycle that fails is left; the next one comes a second later.
            }
            t.Synchronize([this] { AjustarComponentes(); });
            // Failed cycles count as well, since this comes after the catch.
            ++ciclos_;
            // The pause of about one second is cut into 50 ms steps so that Terminate is noticed
            // quickly and WaitFor does not sit through all of it.
            for (int i = 0; i < 20 && !t.Terminated(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    });
    // Started last, when the list and its callbacks are in place.
    VerificaPedidos->Start();
}

// Stacks the panels from top to bottom and begins a new column when the next would pass the lower
// edge. On a board 768 high, seven panels of 102 fit, with tops from 5 to 647; the eighth would
// need 754 + 102, so it goes to left 227 when panels are 217 wide.
void TfrmTouch::AjustarComponentes() {
    if (!ListaPedidos) return;
    std::lock_guard trava(ListaPedidos->monitor);
    int left = 5, top = 5;
    for (std::size_t i = 0; i < ListaPedidos->Count(); ++i) {
        ui::Panel& p = *ListaPedidos->GetItem(i).fPanel;
        // The test on top keeps a panel taller than the board at the head of its column; without
        // it an empty column would be left before it.
        if (top + p.Height() > pnlQuadro->Height() && top > 5) {
            top = 5;
            left += p.Width() + 5;
        }
        p.SetLeft(left);
        p.SetTop(top);
        top = p.Top() + p.Height() + 5;
    }
}

void TfrmTouch::Atualiza(const char* coluna, int pedido, const std::string& ordem) {
    // The board's order of the company and of the lines it shows, never another company's.
    db::Transaction tr(dm_.Conec);
    // The commit is the last step, so an exception on the way skips it and reaches the caller.
    db::TransactionScope s(tr);
    db::Query q(dm_.Conec, tr);
    // A column name can't be a query parameter, so it is joined into the text; the callers here
    // pass one of two fixed names. The hour comes from the database's clock. Lines already
    // delivered are left out, so their hours are not overwritten, and the flag condition limits a
    // whole-order update to the lines this board shows.
    q.SetSQL(std::string("UPDATE COZINHA C SET ") + coluna + " = CURRENT_TIME WHERE C.PEDIDO_NUMERO = :PEDIDO_NUMERO" +
             " AND C.COD_EMP = :COD_EMP AND C.HORA_ENTREGUE IS NULL" + (ordem.empty() ? "" : " AND C.ORDEM = :ORDEM") +
             CondicaoFlagsTouch(dm_.Cozinha, dm_.Copa));
    q.ParamByName("PEDIDO_NUMERO").SetAsInteger(pedido);
    q.ParamByName("COD_EMP").SetAsInteger(dm_.iEmp);
    // The parameter exists only when the condition was added above, so both depend on the same
    // test. std::stoi throws if the text is not a number.
    if (!ordem.empty()) q.ParamByName("ORDEM").SetAsInteger(std::stoi(ordem));
    q.ExecSQL();
    s.Commit();
}

void TfrmTouch::ClickPedido(int pedido, const std::string& mesa, const std::string& garcom) {
    if (common::MensagemDialogo("Tem certeza que deseja marcar como Entregue :\rGarçom : " + garcom + "\rPedido : " +
                                    std::to_string(pedido) + "\rMesa : " + mesa,
                                "Controle de Pedidos", "PERGUNTA"))
        Atualiza("HORA_ENTREGUE", pedido, "");
}

void TfrmTouch::ClickFooterPedido(int pedido, const std::string& mesa, const std::string& garcom) {
    if (common::MensagemDialogo("Chamar Garçon :\rGarçom : " + garcom + "\rPedido : " + std::to_string(pedido) + "\rMesa : " + mesa,
                                "Controle de Pedidos", "PERGUNTA"))
        Atualiza("HORA_PRONTO", pedido, "");
}

void TfrmTouch::ClicouItem(int pedido, const std::string& mesa, const std::string& garcom, const std::string& ordem,
                           const std::string& descricao, TStatusPedidos status) {
    // One tap handler serves both steps: a line not yet ready is marked ready, and a ready one is
    // marked delivered. The status is the one from the last cycle, so a second tap before the next
    // poll still asks about ready.
    const bool pronto = status == TStatusPedidos::spPronto;
    if (common::MensagemDialogo(std::string("Tem certeza que deseja marcar como ") + (pronto ? "Entregue" : "Pronto") +
                                    " :\rGarçom : " + garcom + "\rPedido : " + std::to_string(pedido) + "\rMesa : " + mesa +
                                    "\rOrdem : " + ordem + "\rDescricao : " + descricao,
                                "Controle de Pedidos", "PERGUNTA"))
        Atualiza(pronto ? "HORA_ENTREGUE" : "HORA_PRONTO", pedido, ordem);
}

void TfrmTouch::ImprimeNovos() {
    // Stays off until the end, so a slow print, or the message processing below, can't start a
    // second run over the same lines.
    tmrImpressao->SetEnabled(false);
    try {
        db::Transaction tr(dm_.Conec);
        db::TransactionScope s(tr);
        db::Query q(dm_.Conec, tr);
        q.SetSQL(std::string("SELECT C.COD_EMP, C.CODIGO, C.ORDEM, C.COD_PRO, P.NOME_PRO, C.QUANT, C.OBSERVACAO,"
                             " M.DESCRICAO AS MESA, C.HORA_PEDIDO, C.HORA_PRONTO, C.HORA_ALERTA, C.HORA_ENTREGUE, C.IMPRESSO,"
                             " C.PEDIDO_NUMERO") +
                 kDeTouch + " WHERE C.COD_EMP = :COD_EMP AND C.HORA_ENTREGUE IS NULL AND C.IMPRESSO <> 'S' AND C.PEDIDO_FECHADO = 1" +
                 CondicaoFlagsTouch(dm_.Cozinha, dm_.Copa));
        q.ParamByName("COD_EMP").SetAsInteger(dm_.iEmp);
        q.Open();
        std::vector<std::pair<int, int>> linhas;
        // The keys are collected first, so that exactly the lines found by this query are marked
        // later, and not others that arrive during printing.
        for (; !q.Eof(); q.Next()) linhas.emplace_back(q.FieldByName("CODIGO").AsInteger(), q.FieldByName("ORDEM").AsInteger());
        if (!linhas.empty()) {
            // The alert and the marking happen even when ImprimirPedidos is off; only the ticket
            // depends on it.
            PlayAudio("alerta");
            if (dm_.ImprimirPedidos) {
                ui::Application::ProcessMessages();
                rep::Report r = rep::parseTemplate(kTicketBoard, "TfrmTouch");
                // The name must match the dataset named in the template, and the query's column
                // names, including the alias MESA, are the fields its texts refer to.
                r.bindDataSet("Impressao", q);
                const rep::PreparedReport pages = rep::prepare(r);
                rep::PrintOptions pr;
                pr.printer = dm_.Impressora == "Default" ? std::string() : dm_.Impressora;
                rep::print(pages, pr);
            }
            // Marking follows printing, so an error in the report leaves the lines unmarked. The
            // reverse also holds: if an update or the commit fails, a ticket already printed comes
            // out again on a later tick.
            db::Query u(dm_.Conec, tr);
            u.SetSQL("UPDATE COZINHA SET IMPRESSO = 'S' WHERE CODIGO = :CODIGO AND ORDEM = :ORDEM AND COD_EMP = :COD_EMP");
            for (const auto& [codigo, ordem] : linhas) {
                u.ParamByName("CODIGO").SetAsInteger(codigo);
                u.ParamByName("ORDEM").SetAsInteger(ordem);
                u.ParamByName("COD_EMP").SetAsInteger(dm_.iEmp);
                u.ExecSQL();
            }
        }
        s.Commit();
    } catch (const std::exception& e) {
        // Unprinted lines stay so; written down and tried again at the next tick.
        try {
            sys::AppendLog(dm_.Pasta() + "LogCozinha.txt", std::string("Impressão do quadro: ") + e.what());
        } catch (...) {
        }
    }
    // Reached after a failure too, because neither the work nor the log entry lets a standard
    // exception past; otherwise printing would stop for good.
    tmrImpressao->SetEnabled(true);
}

}  // namespace kitchen
