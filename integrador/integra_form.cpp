/*
 * Shows the progress of the integration in a small window with a tray icon, and owns the start and
 * stop of the worker thread that runs the cycles. The constructor builds the controls, hooks the
 * callbacks of the data module to them and only then starts the worker. Those callbacks may come
 * from the worker, so each goes through NaJanela, which moves the work to the window thread and
 * drops it once the form is gone. With a tray the window starts hidden and closing hides it. The
 * destructor stops the worker before it unhooks the callbacks.
 */
#include "integrador/integra_form.h"

#include "integrador/importacoes.h"
#include "integrador/produtos.h"

#include <common/thread_list.h>
#include <platform/ui/application.h>
#include <platform/ui/extctrls.h>
#include <platform/ui/menus.h>
#include <platform/ui/stdctrls.h>
#include <platform/ui/thread.h>
#include <platform/ui/tray.h>

#include <QTimer>

#include <algorithm>

namespace integrador {

namespace ui = platform::ui;

namespace {

// Makes a named, placed control of any type. The returned pointer is not for the caller to delete:
// the control is created under the owner given here.
template <class T>
T* Cria(ui::Component* owner, ui::Control* parent, const char* nome, int x, int y, int w, int h) {
    auto* c = new T(owner);
    c->SetName(nome);
    c->SetParent(parent);
    c->SetBounds(x, y, w, h);
    return c;
}

}  // namespace

TfrmIntegra::TfrmIntegra(ui::Component* owner, TDM& dm, bool iniciaTrabalho) : TForm(owner), dm_(dm) {
    SetName("frmIntegra");
    SetCaption("Integrador MVPDV 7.12");
    SetBorderStyle(ui::BorderStyle::Single);
    SetClientSize(363, 59);
    SetPosition(ui::Position::ScreenCenter);
    lblStatus = Cria<ui::Label>(this, this, "lblStatus", 8, 5, 345, 13);
    RzProgressBar1 = Cria<ui::ProgressBar>(this, this, "RzProgressBar1", 8, 19, 345, 25);
    RzProgressBar1->SetMin(0);
    RzProgressBar1->SetMax(100);
    Label1 = Cria<ui::Label>(this, this, "Label1", 8, 80, 345, 13);  // outside the client area
    struct Botao {
        ui::Button** campo;
        const char* nome;
        const char* texto;
    };
    // Each entry holds the address of the form's field, so one loop can create the button and
    // store its pointer. The buttons are invisible and lie at y 100, below the client area.
    const Botao botoes[] = {{&btnImportaFormas, "btnImportaFormas", "Importa Formas"},
                            {&btnClientes, "btnClientes", "Importar Clientes"},
                            {&btnProdutos, "btnProdutos", "Importar Produtos"},
                            {&btnvendedores, "btnvendedores", "Importa Vendedores"},
                            {&btnUsuarios, "btnUsuarios", "Importa Usuários"},
                            {&btnLimpa, "btnLimpa", "Limpa Scripts"},
                            {&btnVendas, "btnVendas", "Exportar Vendas"},
                            {&btnStop, "btnStop", "Parar"}};
    for (const Botao& b : botoes) {
        *b.campo = Cria<ui::Button>(this, this, b.nome, 8, 100, 75, 25);
        (*b.campo)->SetCaption(b.texto);
        (*b.campo)->SetVisible(false);
    }
    btnImportaFormas->OnClick = [this](ui::Component&) { btnImportaFormasClick(dm_); };
    btnClientes->OnClick = [this](ui::Component&) { btnClientesClick(dm_); };
    btnProdutos->OnClick = [this](ui::Component&) { btnProdutosClick(dm_); };
    btnvendedores->OnClick = [this](ui::Component&) { btnvendedoresClick(dm_); };
    btnUsuarios->OnClick = [this](ui::Component&) { btnUsuariosClick(dm_); };
    btnLimpa->OnClick = [this](ui::Component&) { dm_.btnLimpaClick(); };

    PMenu = new ui::PopupMenu(this);
    PMenu->SetName("PMenu");
    A1 = new ui::MenuItem(PMenu->Items());
    A1->SetName("A1");
    A1->SetCaption("Abrir Integrador");
    A1->OnClick = [this](ui::Component&) { Show(); };
    S1 = new ui::MenuItem(PMenu->Items());
    S1->SetName("S1");
    S1->SetCaption("Sair");
    S1->OnClick = [](ui::Component&) { ui::Application::Terminate(); };
    SetPopupMenu(PMenu);

    naBandeja_ = ui::TrayIcon::Available();
    if (naBandeja_) {
        Tray = std::make_unique<ui::TrayIcon>("Integrador MVPDV", PMenu, [this] { Show(); });
        Tray->SetVisible(true);
        // Closing only hides: the icon's menu brings it back or ends the program.
        OnClose = [this](ui::Component&, ui::CloseAction& acao) {
            acao = ui::CloseAction::None;
            Hide();
        };
    } else {
        Tray = std::make_unique<ui::TrayIcon>("Integrador MVPDV", nullptr);
        // Without a tray the window is 19 pixels taller, which makes room for the notice at y 58.
        SetClientSize(363, 78);
        lblSemBandeja = Cria<ui::Label>(this, this, "lblSemBandeja", 8, 58, 345, 13);
        lblSemBandeja->SetCaption("Sem área de notificação: fechar encerra.");
    }

    // Read after the tray branch has settled the height, 59 or 78. AvisoBanco measures from this
    // base, so it must not be taken again once a notice has enlarged the window.
    altura_ = ClientHeight();
    lblBanco = Cria<ui::Label>(this, this, "lblBanco", 8, altura_, 345, 15);
    lblBanco->SetWordWrap(true);
    lblBanco->SetVisible(false);

    OnShow = [this](ui::Component&) {
        Label1->SetCaption(dm_.PastaArquivos);
        // It starts in the notification area: the first showing is taken back.
        if (naBandeja_ && !mostrada_) {
            // Set before the hide is queued, so only the first showing is undone and a later Show
            // from the menu stays. The zero timer lets the current showing finish and hides the
            // window when the event loop runs again; the flag covers a form destroyed in between.
            mostrada_ = true;
            QTimer::singleShot(0, [this, viva = viva_] {
                if (*viva) Hide();
            });
        }
    };

    // These capture the form and live in the data module, so they must be in place before the
    // worker starts and be cleared in the destructor.
    dm_.AtualizaStatus = [this](const std::string& s) { AtualizaStatus(s); };
    dm_.Animar = [this](bool on) { Animar(on); };
    dm_.Progresso = [this](int posicao, int maximo) { Progresso(posicao, maximo); };
    dm_.AvisoBanco = [this](const std::string& s) { AvisoBanco(s); };
    AtualizaStatus("Parado...");
    if (iniciaTrabalho) {
        trabalhando_ = true;
        // The thread captures the data module and not the form, so it holds no pointer to a window
        // that may close first. The data module must outlive the thread.
        TDM* dm = &dm_;
        common::ListaThreads().Start({[dm] {
            auto* eu = common::TListaMultiThread::CurrentThread();
            const auto parar = [eu] { return eu && eu->Terminated(); };
            // The same stop test is left in the data module and passed to the cycle. Without a
            // current thread object it answers false.
            dm->Parar = parar;
            // A log that cannot be written at start must not end the worker.
            try {
                dm->ReiniciaMonitor();
            } catch (...) {
            }
            if (!parar()) dm->CicloIntegracao(parar);
        }});
    }
}

// The order matters. The worker is stopped first, then the flag turns calls already queued for the
// window into no-ops, and last the callbacks are cleared, as the data module outlives the form and
// would otherwise keep pointers to it.
TfrmIntegra::~TfrmIntegra() {
    ParaTrabalho();
    *viva_ = false;
    dm_.AtualizaStatus = nullptr;
    dm_.Animar = nullptr;
    dm_.Progresso = nullptr;
    dm_.AvisoBanco = nullptr;
    dm_.Parar = nullptr;
}

// May be called before the destructor, which calls it again: the flag makes the second call do
// nothing, as it does for a form that never started the worker.
void TfrmIntegra::ParaTrabalho() {
    if (!trabalhando_) return;
    trabalhando_ = false;
    // Before the window and the connection go, so no cycle meets them closed.
    common::ListaThreads().TerminarTodos();
}

// On the window thread the work runs at once; from another thread it is handed over with a copy of
// the handle to the life flag, still readable after the form is gone. Flag and work are used in
// one call on the window thread, so a form destroyed on that thread cannot vanish between them.
void TfrmIntegra::NaJanela(std::function<void()> f) {
    if (ui::IsWindowThread()) {
        f();
        return;
    }
    ui::RunOnWindowThread([viva = viva_, f = std::move(f)] {
        if (*viva) f();
    });
}

// The text is captured by value, since the caller's string may be gone by the time the window
// thread runs this.
void TfrmIntegra::AtualizaStatus(const std::string& texto) {
    NaJanela([this, texto] { lblStatus->SetCaption(texto); });
}

void TfrmIntegra::Animar(bool ligar) {
    NaJanela([this, ligar] {
        animando_ = ligar;
        if (Tray) Tray->Animate(ligar, 6, 150);
    });
}

void TfrmIntegra::AvisoBanco(const std::string& texto) {
    NaJanela([this, texto] {
        // The same notice again changes nothing, so a window the user has hidden is not brought
        // back by each repeat.
        if (texto == lblBanco->Caption() && lblBanco->Visible() == !texto.empty()) return;
        lblBanco->SetCaption(texto);
        lblBanco->SetVisible(!texto.empty());
        // 15 pixels a line: each of the text's (the engine's reason may take several), a long one
        // wrapped at about 50 characters (a path).
        int linhas = 0;
        // Counts the display lines. "abc", a line break and 60 characters give 1 + 2 = 3 lines:
        // the label gets 45 pixels and a base of 59 grows to 108. An empty line counts as one.
        // After the last piece inicio passes the size and the loop ends.
        for (std::size_t inicio = 0; !texto.empty() && inicio <= texto.size();) {
            const std::size_t fim = std::min(texto.find('\n', inicio), texto.size());
            linhas += std::max<int>(1, static_cast<int>((fim - inicio + 49) / 50));
            inicio = fim + 1;
        }
        lblBanco->SetBounds(8, altura_, 345, 15 * linhas);
        // An empty text leaves linhas at 0, which brings the window back to its base height.
        SetClientSize(ClientWidth(), altura_ + (linhas ? 15 * linhas + 4 : 0));
        // Out of the notification area, so the fault is seen and not only logged.
        if (!texto.empty() && !Visible()) Show();
    });
}

void TfrmIntegra::Progresso(int posicao, int maximo) {
    NaJanela([this, posicao, maximo] {
        if (!Showing()) return;
        // Turns a position into whole percents, rounded down: 3 of 8 gives 37. The call with 0 and
        // 0 that ends an import resets the bar, and the test on maximo prevents a division by
        // zero.
        RzProgressBar1->SetPosition(posicao != 0 && maximo != 0 ? posicao * 100 / maximo : 0);
    });
}

}  // namespace integrador
