/*
 * Shows the open orders of one print location in a grid that reloads itself, prints tickets for
 * new orders and stamps lines ready or delivered. Timer1 reloads the grid, tmrImpressao handles at
 * most one order per tick, and tmrLimitePedido runs the automatic delivery. CarregaPedidos copies
 * the query into the in-memory QPedidos, which feeds the grid and the details under it; stamps go
 * to the database through servico_ and show up with a reload. The constructor builds and wires the
 * controls, and FormCreate then starts the timers.
 */
#include "kitchen/principal.h"

#include "kitchen/udm.h"

#include <common/dialog.h>

#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/report/engine.h>
#include <platform/report/printing.h>
#include <platform/report/preview/previewform.h>
#include <platform/report/template.h>
#include <platform/sys/datetime.h>
#include <platform/sys/format.h>
#include <platform/sys/log.h>
#include <platform/sys/paths.h>
#include <platform/ui/application.h>
#include <platform/ui/dbctrls.h>
#include <platform/ui/extctrls.h>
#include <platform/ui/imagelist.h>
#include <platform/ui/menus.h>
#include <platform/ui/stdctrls.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QIcon>

#include <algorithm>
#include <fstream>
#include <tuple>
#include <unistd.h>

namespace kitchen {

namespace db = platform::db;
namespace rep = platform::report;
namespace sys = platform::sys;
namespace ui = platform::ui;

// ---- The station's input clock, sound and notification-area icon

namespace {

// An application-wide event filter that restarts its clock at a key, a mouse press, a mouse move
// or the wheel. It only watches: the base class's answer is returned, so the events go on to their
// widgets.
class RelogioEntrada : public QObject {
public:
    RelogioEntrada() { relogio.start(); }
    bool eventFilter(QObject* o, QEvent* e) override {
        switch (e->type()) {
            case QEvent::KeyPress:
            case QEvent::MouseButtonPress:
            case QEvent::MouseMove:
            case QEvent::Wheel:
                relogio.restart();
                break;
            default:
                break;
        }
        return QObject::eventFilter(o, e);
    }
    QElapsedTimer relogio;
};

// Created at the first call and never deleted. The filter is installed in that call only, so the
// QApplication must exist by then; otherwise input would never restart the clock.
RelogioEntrada& Relogio() {
    static RelogioEntrada* r = [] {
        auto* novo = new RelogioEntrada;
        if (QApplication::instance()) QApplication::instance()->installEventFilter(novo);
        return novo;
    }();
    return *r;
}

int alertas = 0;

// The alert: a short tone written as a sound file (the program carries it, no file to install).
std::string SomAlerta() {
    // A quarter of a second: 8000 / 4 = 2000 samples of one byte each.
    const int taxa = 8000, amostras = taxa / 4;
    std::string wav = "RIFF";
    auto u32 = [&wav](unsigned v) { for (int i = 0; i < 4; ++i) wav.push_back(static_cast<char>((v >> (8 * i)) & 0xff)); };
    auto u16 = [&wav](unsigned v) { for (int i = 0; i < 2; ++i) wav.push_back(static_cast<char>((v >> (8 * i)) & 0xff)); };
    // The RIFF length leaves out the 8 bytes up to its own end: 4 for WAVE, 24 for the format
    // chunk and 8 for the data header make 36, and with 2000 samples 2036.
    u32(36 + amostras);
    wav += "WAVEfmt ";
    // A format chunk of 16 bytes: PCM, one channel, 8000 samples a second, 8000 bytes a second
    // because a sample is one byte, block size 1, 8 bits per sample.
    u32(16); u16(1); u16(1); u32(taxa); u32(taxa); u16(1); u16(8);
    wav += "data";
    u32(amostras);
    // Four low and four high samples make a period of 8, so 8000 / 8 gives a 1000 Hz square wave.
    // Eight-bit WAV samples are unsigned around 128, and 56 and 200 lie 72 to each side.
    for (int i = 0; i < amostras; ++i) wav.push_back(static_cast<char>((i / 4) % 2 ? 200 : 56));
    return wav;
}

// The window's own ticket, used when the template file is not beside the program.
constexpr const char* kTicketInterno = R"(report title="Pedido Cozinha"
page size=custom width=72 height=0 margins=1,5,2,10
band kind=GroupHeader name=GrupoPedido condition=Impressao.PEDIDO_NUMERO height=47 grow=yes
  box x=0 y=0 w=69 h=19 fill=black
  text x=1 y=1 w=67 h=8 size=16 bold=yes color=white text="Pedido [Impressao.PEDIDO_NUMERO]"
  text x=1 y=10 w=67 h=8 size=16 bold=yes color=white text="Mesa [Impressao.MESA]"
  text x=0 y=20 w=69 h=4 text="[Impressao.PEDIDO_DATA_HORA|dd/mm/yyyy hh:nn:ss]"
  text x=0 y=24 w=69 h=5 bold=yes align=center text="[Impressao.DESCRICAO_LOCAL]"
  text x=0 y=29 w=69 h=4 grow=yes text="[IIF(TRIM(Impressao.REST_TIPO) = '', '', IIF(Impressao.REST_TIPO = 'MESA', '', 'Comanda: ' + Impressao.COMANDA_DESC + '   Cliente : ' + Impressao.NOME_CLI))]"
  text x=0 y=33 w=69 h=4 grow=yes text="Garçom : [Impressao.NOME_VEND]"
  line x=0 y=38 w=69 h=0
  text x=0 y=39 w=69 h=4 bold=yes text="Qtd.          Descrição"
  line x=0 y=44 w=69 h=0
band kind=GroupHeader name=GrupoCancelado condition=Impressao.CANCELADO height=5
  text x=0 y=0 w=69 h=5 bold=yes italic=yes text="[IIF(Impressao.CANCELADO = 1, '**CANCELADO**', '')]"
band kind=MasterData name=Linhas dataset=Impressao height=11 grow=yes
  text x=0 y=0 w=12 h=6 size=11 text="[Impressao.QUANT|0.###]"
  text x=12 y=0 w=57 h=6 size=11 grow=yes text="[Impressao.NOME_PRO]"
  text x=0 y=6 w=69 h=5 size=9 grow=yes text="[IIF(TRIM(Impressao.OBSERVACAO) = '', '', 'Obs.: ' + Impressao.OBSERVACAO)]"
)";

}  // namespace

long long TempoSemUso() { return Relogio().relogio.elapsed(); }

// The count goes up before the name is tested, so AlertasTocados counts calls, including one with
// another name or one whose file could not be written.
void PlayAudio(const std::string& recurso) {
    ++alertas;
    try {
        if (recurso != "alerta") return;
        const std::string arquivo = sys::TempDirectory() + "alertacozinha.wav";
        sys::WriteFileAtomically(arquivo, SomAlerta());
        QApplication::beep();
    } catch (...) {
        // No sound device or no temporary folder: the screen still shows the order.
    }
}

int AlertasTocados() { return alertas; }


// ---- The window

namespace {

ui::Label* Rotulo(ui::Form& f, int x, int y, const std::string& texto, int tamanho = 8, bool negrito = false) {
    auto* l = new ui::Label(&f);
    l->SetBounds(x, y, 200, tamanho + 8);
    l->SetCaption(texto);
    if (tamanho != 8 || negrito) {
        ui::Font fo;
        fo.size = tamanho;
        fo.bold = negrito;
        l->SetFont(fo);
    }
    return l;
}

}  // namespace

// The memo and the times under the grid follow its current line.
class LigacaoDetalhe : public ui::DataLink {
public:
    // The callback given by TfrmPrincipal captures the window, so the link must not outlive it.
    explicit LigacaoDetalhe(std::function<void()> f) : f_(std::move(f)) {}
    void DataChanged() override { f_(); }
    void RecordMoved() override { f_(); }

private:
    std::function<void()> f_;
};

namespace {

std::string Hora(const db::Field& f) { return f.IsNull() ? std::string() : sys::FormatDateTime("hh:nn:ss", f.AsDateTime()); }

}  // namespace

// servico_ keeps its own copy of the company and location numbers, while CarregaPedidos and
// ImprimeChave read them from dm_ at each call. They must be set before the window is built and
// stay the same afterwards, or the grid and the stamps would work on different lines.
TfrmPrincipal::TfrmPrincipal(ui::Component* owner, Tdm& dm)
    : TForm(owner), dm_(dm), servico_(dm.Conec, dm.iEmp, dm.iLocalImpressao) {
    SetName("frmPrincipal");
    SetCaption("Cozinha / Copa");
    SetBorderStyle(ui::BorderStyle::None);
    SetKeyPreview(true);
    SetBounds(0, 0, 1024, 768);
    Image1 = new ui::Image(this);
    Image1->SetName("Image1");
    Image1->SetBounds(0, 0, 1025, 768);
    lblTitulo = Rotulo(*this, 225, 23, "Cozinha / Copa", 20, true);
    lblTitulo->SetName("lblTitulo");
    lblTitulo->SetBounds(225, 23, 712, 47);
    lblTitulo->SetAutoSize(false);
    lblTitulo->SetAlignment(ui::Alignment::Center);
    Image3 = new ui::Image(this);
    Image3->SetName("Image3");
    Image3->SetBounds(975, 23, 24, 24);
    Image3->SetHint("Sair do Sistema");
    // The exit picture is the window's own: drawn, so the user sees where to tap.
    auto* imagemSair = new ui::ImageList(24, 24, this);
    imagemSair->SetName("ImagemSair");
    imagemSair->AddBadge(ui::RGB(200, 0, 0), ui::clWhite, "X");
    Image3->SetPicture(*imagemSair, 0);
    Image3->SetHandCursor(true);
    dbgrdPedidos = new ui::DBGrid(this);
    dbgrdPedidos->SetName("dbgrdPedidos");
    dbgrdPedidos->SetBounds(205, 149, 749, 418);
    {
        ui::Font fo;
        fo.size = 11;
        fo.bold = true;
        dbgrdPedidos->SetFont(fo);
    }
    Label1 = Rotulo(*this, 205, 581, "Observações do Pedido :");
    dbmmoOBSERVACAO = new ui::Memo(this);
    dbmmoOBSERVACAO->SetName("dbmmoOBSERVACAO");
    dbmmoOBSERVACAO->SetBounds(205, 606, 332, 49);
    dbmmoOBSERVACAO->SetReadOnly(true);
    Label2 = Rotulo(*this, 549, 581, "Hora do Alerta");
    // The names of these labels do not match what they show: dbtxtHORA_PEDIDO gets HORA_ALERTA,
    // and the time of the order goes to dbtxtHORA_PEDIDO1.
    dbtxtHORA_PEDIDO = Rotulo(*this, 549, 596, "");
    Label3 = Rotulo(*this, 549, 620, "Hora Pronto");
    dbtxtHORA_PRONTO = Rotulo(*this, 549, 635, "");
    Label4 = Rotulo(*this, 765, 581, "Hora do Pedido");
    dbtxtHORA_PEDIDO1 = Rotulo(*this, 765, 596, "");
    lblImprime = Rotulo(*this, 196, 721, "Imprimindo Pedidos...", 24, true);
    lblImprime->SetName("lblImprime");
    lblImprime->SetBounds(196, 721, 400, 36);
    lblImprime->SetVisible(false);
    lblHora = Rotulo(*this, 852, 717, "", 24, true);
    lblHora->SetName("lblHora");
    lblHora->SetBounds(852, 717, 160, 36);

    pmGrade = new ui::PopupMenu(this);
    m1 = new ui::MenuItem(pmGrade->Items());
    m1->SetCaption("Marcar Todos");
    m1->OnClick = [this](ui::Component&) { MarcarTodos(); };
    dbgrdPedidos->SetPopupMenu(pmGrade);

    // The definitions cover the columns of SqlPedidosCozinha under the same names, plus the last
    // three, which CarregaPedidos computes.
    for (auto [nome, tipo, tamanho] : std::initializer_list<std::tuple<const char*, db::DataType, int>>{
             {"COD_EMP", db::DataType::Integer, 0}, {"CODIGO", db::DataType::Integer, 0},
             {"ORDEM", db::DataType::Integer, 0}, {"COD_PRO", db::DataType::Integer, 0},
             {"NOME_PRO", db::DataType::String, 80}, {"QUANT", db::DataType::Float, 0},
             {"OBSERVACAO", db::DataType::String, 3024}, {"MESA", db::DataType::String, 50},
             {"HORA_PEDIDO", db::DataType::Time, 0}, {"HORA_PRONTO", db::DataType::Time, 0},
             {"HORA_ALERTA", db::DataType::Time, 0}, {"HORA_ENTREGUE", db::DataType::Time, 0},
             {"TEMPO_PREPARO", db::DataType::Time, 0}, {"CANCELADO", db::DataType::Integer, 0},
             {"NOME_CLI", db::DataType::String, 60}, {"NOME_VEND", db::DataType::String, 50},
             {"SELECAO", db::DataType::Integer, 0}, {"PEDIDO_DATA_HORA", db::DataType::DateTime, 0},
             {"PEDIDO_NUMERO", db::DataType::Integer, 0}, {"TempoRestante", db::DataType::Time, 0},
             {"FTempoRestante", db::DataType::String, 1}, {"STR_CANCELADO", db::DataType::String, 30}})
        QPedidos.AddFieldDef(nome, tipo, tamanho);
    dsPedidos = new ui::DataSource(this);
    dsPedidos->SetDataSet(&QPedidos);
    dbgrdPedidos->SetDataSource(dsPedidos);
    // MESA must stay the first column: FormCreate sets the title of Columns()[0] according to
    // TipoMesa.
    dbgrdPedidos->AddColumn("MESA", " Mesa", 70);
    dbgrdPedidos->AddColumn("COD_PRO", " Cód Prod", 50);
    dbgrdPedidos->AddColumn("NOME_PRO", " Descrição Produto", 300);
    dbgrdPedidos->AddColumn("QUANT", " Quantidade", 70).displayFormat = "0.000";
    // The value carries no sign; whether the line is late shows only in the cell's colour, taken
    // from FTempoRestante.
    dbgrdPedidos->AddColumn("TempoRestante", " Tempo Restante ", 110).displayFormat = "hh:nn:ss";
    dbgrdPedidos->AddColumn("STR_CANCELADO", "Status", 100);
    dbgrdPedidos->SetMultiSelect(true);
    // Red until ready; blue once ready for 2 seconds; black just after.
    dbgrdPedidos->OnRowColor = [](db::DataSet& d) -> std::optional<ui::TColor> {
        const db::Field& pronto = d.FieldByName("HORA_PRONTO");
        if (pronto.IsNull()) return ui::RGB(255, 0, 0);
        // For a line ready at 12:00:00, the clock at 12:00:01 less 2 seconds is still earlier, so
        // the line is black; at 12:00:03 it gives 12:00:01 and the line turns blue.
        const double agora = sys::Time() - 2.0 / 86400;
        if (agora > pronto.AsDateTime() && d.FieldByName("HORA_ENTREGUE").IsNull()) return ui::RGB(0, 0, 255);
        return ui::RGB(0, 0, 0);
    };
    dbgrdPedidos->OnCellColor = [](db::DataSet& d, const ui::Column& c) {
        ui::DBGrid::CellColor cor;
        if (c.fieldName == "TempoRestante") {
            cor.text = d.FieldByName("FTempoRestante").AsString() == "-" ? ui::RGB(255, 128, 0) : ui::RGB(0, 128, 0);
        } else if (c.fieldName == "STR_CANCELADO") {
            const std::string s = d.FieldByName("STR_CANCELADO").AsString();
            cor.text = ui::RGB(255, 255, 255);
            cor.background = s == "CANCELADO"  ? ui::RGB(255, 91, 91)
                             : s == "PREPARAR" ? ui::RGB(255, 159, 64)
                                               : ui::RGB(0, 174, 91);
        }
        return cor;
    };
    detalhe_ = std::make_unique<LigacaoDetalhe>([this] {
        // Fields are read only when there is a current line; an empty grid clears the memo and the
        // times.
        const bool tem = QPedidos.Active() && !QPedidos.IsEmpty();
        dbmmoOBSERVACAO->SetText(tem ? QPedidos.FieldByName("OBSERVACAO").AsString() : "");
        dbtxtHORA_PEDIDO->SetCaption(tem ? Hora(QPedidos.FieldByName("HORA_ALERTA")) : "");
        dbtxtHORA_PRONTO->SetCaption(tem ? Hora(QPedidos.FieldByName("HORA_PRONTO")) : "");
        dbtxtHORA_PEDIDO1->SetCaption(tem ? Hora(QPedidos.FieldByName("HORA_PEDIDO")) : "");
    });
    detalhe_->SetSource(dsPedidos);

    auto timer = [this](int ms, std::function<void()> f) {
        auto* t = new ui::Timer(this);
        t->SetInterval(ms);
        t->SetEnabled(false);
        t->OnTimer = [f = std::move(f)](ui::Component&) { f(); };
        return t;
    };
    Timer1 = timer(2000, [this] {
        // A reload could move lines under the user's hand, so it waits for a full second without
        // input. A mouse move 400 ms ago skips this tick, and the next one comes 2 seconds later.
        if (TempoSemUso() < 1000 || !dm_.Conec.Connected()) return;
        AtualizaMantendoSelecao();
    });
    Timer2 = timer(1000, [this] { lblHora->SetCaption(sys::FormatDateTime("hh:nn:ss", sys::Now())); });
    tmrImpressao = timer(2000, [this] { ImprimeProximo(); });
    tmrLimitePedido = timer(60000, [this] { EntregaAutomatica(); });
    tmrMinimiza = timer(1000, [this] {
        // Stopped at its first tick, so it acts once. The window hides only if there is a
        // notification area to bring it back from.
        tmrMinimiza->SetEnabled(false);
        if (dm_.IniciarMinimizado && ui::TrayIcon::Available()) Hide();
    });

    OnKeyDown = [this](ui::Component&, ui::Word& key, ui::ShiftState) {
        if (key == ui::VK_ESCAPE) {
            key = 0;
            Close();
        }
    };
    dbgrdPedidos->OnKeyDown = [this](ui::Component&, ui::Word& key, ui::ShiftState) {
        if (key == ui::VK_F5 || key == ui::VK_F6) {
            // The key must be read before it is set to 0, or F6 would be taken for F5.
            const bool entregue = key == ui::VK_F6;
            key = 0;
            MarcaSelecionadas(entregue);
        }
    };
    dbgrdPedidos->OnKeyUp = [this](ui::Component&, ui::Word& key, ui::ShiftState) {
        // An arrow key adds the row it lands on to the selection. ToggleRow would deselect a row
        // already selected, hence the test before it.
        if (key == ui::VK_LEFT || key == ui::VK_UP || key == ui::VK_RIGHT || key == ui::VK_DOWN)
            if (dbgrdPedidos->SelectedRow() >= 0 && !dbgrdPedidos->RowSelected(dbgrdPedidos->SelectedRow()))
                dbgrdPedidos->ToggleRow(dbgrdPedidos->SelectedRow());
    };
    // Hidden, the window waits in the notification area; a desktop without one
    // could never bring it back, so there the exit picture ends the program.
    Image3->OnClick = [this](ui::Component&) {
        if (ui::TrayIcon::Available()) Hide();
        else Close();
    };
    pmTray = new ui::PopupMenu(this);
    pmTray->SetName("pmTray");
    const auto item = [this](const char* nome, const char* texto, std::function<void()> f) {
        auto* m = new ui::MenuItem(pmTray->Items());
        if (*nome) m->SetName(nome);
        m->SetCaption(texto);
        if (f) m->OnClick = [f](ui::Component&) { f(); };
        return m;
    };
    M2 = item("M2", "Mostrar", [this] { Show(); });
    item("", "-", {});
    S1 = item("S1", "Sair", [] { ui::Application::Terminate(); });
    TrayIcon1 = std::make_unique<ui::TrayIcon>("Dravelin - Copa Cozinha", pmTray, [this] { Show(); });
    OnCreate = [this](ui::Component&) { FormCreate(); };
    OnShow = [this](ui::Component&) { FormShow(); };
    // Comes last, since it leads to FormCreate, which uses the columns, timers and tray icon built
    // above.
    DoCreate();
}

// Defined here, after LigacaoDetalhe, because a unique_ptr needs the complete type of the object
// it deletes.
TfrmPrincipal::~TfrmPrincipal() = default;

void TfrmPrincipal::FormCreate() {
    dm_.ScaleForm(*this, true);
    SetWindowState(ui::WindowState::Maximized);
    dm_.CriaImg();
    // ImgTemp is used only between CriaImg and DestroyImg. When no picture can be loaded, Image1
    // is left as the constructor made it.
    if (dm_.CarregaImagem2(dm_.FundoCopa, *dm_.ImgTemp)) {
        // The process number in the name keeps two running copies of the program from writing over
        // each other's background.
        fundo_ = sys::TempDirectory() + "FundoCopa_Cozinha-" + std::to_string(::getpid()) + ".png";
        if (dm_.ImgTemp->Salva(fundo_)) Image1->LoadFromFile(fundo_);
    }
    dm_.DestroyImg();
    QPedidos.Close();
    tmrLimitePedido->SetEnabled(false);
    lblHora->SetCaption(sys::FormatDateTime("hh:nn:ss", sys::Now()));
    dbgrdPedidos->Columns()[0].title = dm_.TipoMesa ? "MESA" : "COMANDA";
    dbgrdPedidos->ApplyColumns();
    TrayIcon1->SetVisible(true);
    tmrMinimiza->SetEnabled(true);
    Timer1->SetEnabled(true);
    Timer2->SetEnabled(true);
    tmrImpressao->SetEnabled(true);
    // The setting is in minutes: 5 becomes 300000 ms. With 0 or less the timer stays stopped and
    // nothing is delivered automatically.
    if (dm_.iTempoLimitePedido > 0) {
        tmrLimitePedido->SetInterval(dm_.iTempoLimitePedido * 60000);
        tmrLimitePedido->SetEnabled(true);
    }
}

void TfrmPrincipal::FormShow() {
    lblTitulo->SetCaption(dm_.sLocalImpressao);
    CarregaPedidos();
    if (!QPedidos.IsEmpty()) {
        // The newest order comes first, so the last line belongs to the lowest order number, and
        // the cursor starts there. RecNo counts from 1 and grid rows from 0: with 7 lines, RecNo 7
        // is row 6.
        QPedidos.Last();
        dbgrdPedidos->ToggleRow(static_cast<int>(QPedidos.RecNo()) - 1);
    }
}

void TfrmPrincipal::CarregaPedidos() {
    db::Transaction tr(dm_.Conec);
    db::TransactionScope s(tr);
    db::Query q(dm_.Conec, tr);
    q.SetSQL(SqlPedidosCozinha());
    q.ParamByName("COD_EMP").SetAsInteger(dm_.iEmp);
    q.ParamByName("COD_LOCAL").SetAsInteger(dm_.iLocalImpressao);
    q.Open();
    // Taken once, so every line is measured against the same moment.
    const double agora = sys::Time();
    // The rows are loaded, then the grid is told once: notified per row it
    // rebuilt every row's text each time, quadratic in the open lines.
    db::ControlsDisabled carga(QPedidos);
    QPedidos.Close();
    QPedidos.CreateDataSet();
    std::vector<db::Field*> destino;
    // Each query column is matched to its field by name once, after CreateDataSet, so the loop
    // below copies by position without a name search per row.
    for (std::size_t i = 0; i < q.FieldCount(); ++i) destino.push_back(&QPedidos.FieldByName(q.Fields(i).FieldName()));
    for (; !q.Eof(); q.Next()) {
        QPedidos.Append();
        for (std::size_t i = 0; i < q.FieldCount(); ++i) destino[i]->SetValue(q.Fields(i).GetValue());
        const auto t = CalculaLinhaCozinha(q.FieldByName("HORA_PEDIDO").AsDateTime(),
                                           q.FieldByName("TEMPO_PREPARO").AsDateTime(), agora,
                                           q.FieldByName("CANCELADO").AsInteger(), !q.FieldByName("HORA_PRONTO").IsNull());
        // These three do not come from the query. They are fixed at load time, so the remaining
        // time on screen moves on only with the next reload.
        QPedidos.FieldByName("TempoRestante").SetAsDateTime(t.TempoRestante);
        QPedidos.FieldByName("FTempoRestante").SetAsString(t.FTempoRestante);
        QPedidos.FieldByName("STR_CANCELADO").SetAsString(t.STR_CANCELADO);
        QPedidos.Post();
    }
    s.Commit();
    QPedidos.First();
}

// Positions shift when orders arrive: if row 2 is selected and a new order puts 3 lines on top,
// the same line is row 5 after the reload. The selection is therefore saved as (CODIGO, ORDEM)
// pairs and looked up again.
void TfrmPrincipal::AtualizaMantendoSelecao() {
    std::vector<std::pair<int, int>> salvos;
    std::vector<int> linhas;
    {
        // The grid hears of the reload once, the cursor where the search of
        // the lines left it: following the cursor over every line cost as
        // much as the reload itself.
        db::ControlsDisabled calado(QPedidos);
        for (int r : dbgrdPedidos->SelectedRows()) {
            // Selected rows count from 0, record numbers from 1.
            QPedidos.SetRecNo(static_cast<std::size_t>(r) + 1);
            salvos.emplace_back(QPedidos.FieldByName("CODIGO").AsInteger(), QPedidos.FieldByName("ORDEM").AsInteger());
        }
        // The old row numbers mean nothing after the reload, so they are dropped before it.
        dbgrdPedidos->ClearSelection();
        CarregaPedidos();
        std::sort(salvos.begin(), salvos.end());
        int linha = 0;
        // The scan stops as soon as all the saved lines are found; binary_search relies on the
        // sort above. A line delivered meanwhile is no longer loaded, so the scan then runs to the
        // end and that line leaves the selection.
        for (QPedidos.First(); linhas.size() < salvos.size() && !QPedidos.Eof(); QPedidos.Next(), ++linha) {
            const std::pair<int, int> chave{QPedidos.FieldByName("CODIGO").AsInteger(),
                                            QPedidos.FieldByName("ORDEM").AsInteger()};
            if (std::binary_search(salvos.begin(), salvos.end(), chave)) linhas.push_back(linha);
        }
        if (salvos.empty()) QPedidos.First();
    }
    // The lines found again are selected in one go: row by row, each
    // selection costs every range already selected.
    dbgrdPedidos->SelectRows(linhas);
}

namespace {
// A handler stops the refresh while it works; it comes back also after an error.
struct PausaTimer {
    // The destructor switches the timer on whatever its state was before, so this suits only
    // timers that are meant to be running.
    explicit PausaTimer(ui::Timer& t) : t_(t) { t_.SetEnabled(false); }
    ~PausaTimer() { t_.SetEnabled(true); }
    ui::Timer& t_;
};
}  // namespace

// Timer1 stays off for the whole handler, because the question may stay open for long and a reload
// behind it would change the rows and the current line it names.
void TfrmPrincipal::MarcaSelecionadas(bool entregue) {
    PausaTimer pausa(*Timer1);
    bool segue = true;
    // Without the setting, or with no lines, the handler goes on without asking. The question
    // names just the current line, but the answer counts for the whole selection.
    if (dm_.MensagemConfirmacao && QPedidos.Active() && !QPedidos.IsEmpty()) {
        const std::string texto =
            std::string(entregue ? "Tem certeza que deseja Marcar como Entregue: " : "Tem certeza que deseja Marcar como Pronto: ") +
            "\r" + QPedidos.FieldByName("MESA").AsString() + " / " + QPedidos.FieldByName("COD_PRO").AsString() + " - " +
            QPedidos.FieldByName("NOME_PRO").AsString();
        segue = common::MensagemDialogo(texto, "Modulo " + lblTitulo->Caption(), "PERGUNTA");
    }
    if (segue) {
        std::vector<std::pair<int, int>> linhas;
        // 0 stands for a closed data set. Reading the selection moves the cursor, so its place is
        // kept here and restored after the loop.
        const std::size_t atual = QPedidos.Active() ? QPedidos.RecNo() : 0;
        for (int r : dbgrdPedidos->SelectedRows()) {
            QPedidos.SetRecNo(static_cast<std::size_t>(r) + 1);
            linhas.emplace_back(QPedidos.FieldByName("CODIGO").AsInteger(), QPedidos.FieldByName("ORDEM").AsInteger());
        }
        if (atual) QPedidos.SetRecNo(atual);
        // An empty selection passes an empty list and nothing is written. The lines of one key
        // press share the same time.
        servico_.MarcaLinhas(linhas, entregue, sys::Now());
    }
    // Runs after a refusal too. Lines marked ready are selected again; delivered ones are gone
    // from the query.
    AtualizaMantendoSelecao();
}

// The timer is off while an order is handled: ImprimeChave lets messages through, and another tick
// could otherwise start on the same order. Further orders wait for later ticks.
void TfrmPrincipal::ImprimeProximo() {
    PausaTimer pausa(*tmrImpressao);
    try {
        ImprimeChave();
    } catch (const std::exception& e) {
        // Not silenced until a restart: written down, and the next tick tries again.
        try {
            sys::AppendLog(dm_.Pasta() + "LogCozinha.txt", std::string("Impressão de pedidos: ") + e.what());
        } catch (...) {
        }
    }
}

// Only the first key is handled. Its lines are read once to learn whether there is still something
// to announce and, on a station that prints, a second time as the ticket's data.
void TfrmPrincipal::ImprimeChave() {
    const auto chaves = servico_.ChavesNaoImpressas();
    if (!chaves.empty()) {
        db::Transaction tr(dm_.Conec);
        db::TransactionScope s(tr);
        db::Query q(dm_.Conec, tr);
        q.SetSQL(SqlImprimeCozinha());
        q.ParamByName("COD_EMP").SetAsInteger(dm_.iEmp);
        q.ParamByName("COD_LOCAL").SetAsInteger(dm_.iLocalImpressao);
        q.ParamByName("CHAVE").SetAsString(chaves.front());
        q.Open();
        std::vector<std::pair<int, int>> linhas;
        for (; !q.Eof(); q.Next())
            linhas.emplace_back(q.FieldByName("CODIGO").AsInteger(), q.FieldByName("ORDEM").AsInteger());
        s.Commit();
        // Between the two queries the lines may have been delivered or marked; then there is
        // neither alert nor ticket.
        if (!linhas.empty()) {
            // Comes before the printing, so an order whose printing fails sounds again at each new
            // attempt.
            PlayAudio("alerta");
            if (!dm_.ImprimirPedidos) {
                // A station that does not print still marks the lines, or the same order would
                // sound at every tick.
                servico_.MarcaImpresso(linhas);
            } else {
                lblImprime->SetVisible(true);
                ui::Application::ProcessMessages();
                try {
                    db::Transaction trl(dm_.Conec);
                    db::TransactionScope sl(trl);
                    db::Query imp(dm_.Conec, trl);
                    imp.SetSQL(SqlImprimeCozinha());
                    imp.ParamByName("COD_EMP").SetAsInteger(dm_.iEmp);
                    imp.ParamByName("COD_LOCAL").SetAsInteger(dm_.iLocalImpressao);
                    imp.ParamByName("CHAVE").SetAsString(chaves.front());
                    imp.Open();
                    ultimoLayout_ = sys::ExtractFileName(ArquivoLayoutCozinha(dm_.Pasta(), dm_.Layout));
                    // Beside the program as delivered, else in the station's own Report folder.
                    std::string arquivo = ArquivoLayoutCozinha(dm_.Pasta(), dm_.Layout);
                    // Pasta() is joined without a separator here, so it must end with one. The
                    // order of choice is ../Report, then Report, then the built-in ticket, for
                    // which ultimoLayout_ is cleared.
                    if (!sys::FileExists(arquivo)) arquivo = dm_.Pasta() + "Report/" + ultimoLayout_;
                    rep::Report r = sys::FileExists(arquivo) ? rep::loadTemplate(arquivo)
                                                             : rep::parseTemplate(kTicketInterno, "TfrmPrincipal");
                    if (!sys::FileExists(arquivo)) ultimoLayout_.clear();
                    // The name must stay Impressao: the ticket's expressions, such as
                    // [Impressao.MESA], find their data by it.
                    r.bindDataSet("Impressao", imp);
                    const rep::PreparedReport pages = rep::prepare(r);
                    ultimoTicket_ = pages;
                    // Marked are the lines the ticket holds, not one that came in meanwhile.
                    linhas.clear();
                    // First goes back to the start, because preparing the pages has already moved
                    // through the rows.
                    for (imp.First(); !imp.Eof(); imp.Next())
                        linhas.emplace_back(imp.FieldByName("CODIGO").AsInteger(), imp.FieldByName("ORDEM").AsInteger());
                    if (dm_.VisualizarImpressao) {
                        // Marked before the preview opens, so the order counts as printed however
                        // the preview ends.
                        servico_.MarcaImpresso(linhas);
                        rep::PreviewOptions po;
                        po.caption = "Pedido";
                        rep::showPreview(pages, po);
                    } else {
                        rep::PrintOptions pr;
                        pr.printer = dm_.Impressora == "Default" ? std::string() : dm_.Impressora;
                        rep::print(pages, pr);
                        // Marked only after print returns: if print throws, the order stays for
                        // the next tick. If the mark itself fails, the ticket comes out again
                        // rather than getting lost.
                        servico_.MarcaImpresso(linhas);
                    }
                    sl.Commit();
                } catch (const std::exception& e) {
                    // The order stays unprinted and comes back at the next tick; the log says why.
                    try {
                        sys::AppendLog(dm_.Pasta() + "LogCozinha.txt", "Pedido " + chaves.front() + " não impresso: " + e.what());
                    } catch (...) {
                    }
                }
                // Reached after a failed print as well, since the catch above does not rethrow.
                lblImprime->SetVisible(false);
            }
        }
    }
}

void TfrmPrincipal::EntregaAutomatica() {
    // Both limits must be positive. A quantity of 0 would skip no account, and the open lines of
    // all of them would be stamped delivered.
    if (dm_.iLimiteQtdePedido <= 0 || dm_.iTempoLimitePedido <= 0) return;
    PausaTimer pausa(*Timer1);
    servico_.EntregaAutomatica(dm_.iLimiteQtdePedido, sys::Now());
    AtualizaMantendoSelecao();
}

void TfrmPrincipal::MarcarTodos() {
    // Cleared first, because ToggleRow would deselect rows that were already selected.
    dbgrdPedidos->ClearSelection();
    for (int r = 0; r < dbgrdPedidos->RowCount(); ++r) dbgrdPedidos->ToggleRow(r);
}

}  // namespace kitchen
