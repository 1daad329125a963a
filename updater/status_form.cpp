/*
 * Builds the updater's window and runs the update in a background task whose notices it draws. The
 * first show starts the task, which runs ExecucaoAtualizacao with a set of callbacks; these hand
 * their work to the window thread before a control is touched. The overall bar takes a second
 * route, through the task's own progress notice. The end notice marks the run as finished and may
 * start the closing timer. Controls, rows and the error flag are thus changed in the window
 * thread, which is why they have no lock.
 */
#include "updater/status_form.h"

#include "updater/estrutura.h"

#include <platform/ui/extctrls.h>
#include <platform/ui/grids.h>
#include <platform/ui/stdctrls.h>

#include <algorithm>
#include <fstream>

namespace updater {

namespace ui = platform::ui;

namespace {

// The coordinates count from the parent, not from the window: cxBox at y 24 lies just below the
// 24-high header button of its own panel.
template <class T>
T* Cria(ui::Component* owner, ui::Control* parent, const char* nome, int x, int y, int w, int h) {
    auto* c = new T(owner);
    c->SetName(nome);
    c->SetParent(parent);
    c->SetBounds(x, y, w, h);
    return c;
}

// An expandable panel: a header button that shows or hides what is below it.
ui::SpeedButton* Cabecalho(ui::Component* owner, ui::Panel* painel, const char* nome, const char* mostra,
                           const char* esconde, bool aberto, const std::vector<ui::Control*>& conteudo) {
    auto* b = Cria<ui::SpeedButton>(owner, painel, nome, 0, 0, 732, 24);
    // The button names what a click will do, not the present state: an open panel shows the text
    // that closes it.
    b->SetCaption(aberto ? esconde : mostra);
    // The flag has to outlive this call and be changed by the handler. A shared_ptr in the capture
    // does both, even if the handler is copied.
    auto estado = std::make_shared<bool>(aberto);
    b->OnClick = [b, estado, mostra, esconde, conteudo](ui::Component&) {
        *estado = !*estado;
        b->SetCaption(*estado ? esconde : mostra);
        for (auto* c : conteudo) c->SetVisible(*estado);
    };
    return b;
}

}  // namespace

TfrmStatusAtualizar::TfrmStatusAtualizar(ui::Component* owner, ConfigAtualizacao config, std::vector<std::string> args,
                                         JanelaTarefas& janela)
    : TForm(owner), config_(std::move(config)), args_(std::move(args)), janela_(janela) {
    SetName("frmStatusAtualizar");
    SetCaption("Dravelin - Atualizando Base de Dados 3.1");
    SetClientSize(732, 562);
    SetColor(ui::clWhite);
    SetPosition(ui::Position::ScreenCenter);
    ui::Font fonte;
    fonte.name = "Segoe UI";
    SetFont(fonte);

    Panel1 = Cria<ui::Panel>(this, this, "Panel1", 0, 0, 732, 129);
    Image1 = Cria<ui::Image>(this, Panel1, "Image1", 0, 0, 150, 129);
    lblStatus = Cria<ui::Label>(this, Panel1, "lblStatus", 160, 8, 560, 40);
    ui::Font grande = fonte;
    grande.size = 20;  // 27 pixels
    lblStatus->SetFont(grande);
    lblStatus->SetCaption("Efetuando Backup");
    lblStatus2 = Cria<ui::Label>(this, Panel1, "lblStatus2", 160, 52, 560, 18);
    lblStatus2->SetCaption("Progresso do Backup");
    pbProgress = Cria<ui::ProgressBar>(this, Panel1, "pbProgress", 160, 76, 560, 18);
    pbProgress->SetMin(0);
    pbProgress->SetMax(100);
    cxLabel1 = Cria<ui::Label>(this, Panel1, "cxLabel1", 160, 102, 100, 18);
    cxLabel1->SetCaption("Progresso Total");
    pbTotal = Cria<ui::ProgressBar>(this, Panel1, "pbTotal", 262, 102, 458, 18);
    pbTotal->SetMin(0);
    pbTotal->SetMax(100);

    cxGrid1 = Cria<ui::StringGrid>(this, this, "cxGrid1", 0, 129, 732, 175);
    cxGrid1->SetColCount(2);
    cxGrid1->SetRowCount(1);
    cxGrid1->SetCells(0, 0, "Passo");
    cxGrid1->SetCells(1, 0, "Descrição do Progresso");
    cxGrid1->SetColWidths(0, 200);
    cxGrid1->SetColWidths(1, 510);

    NxExpandPanel2 = Cria<ui::Panel>(this, this, "NxExpandPanel2", 0, 304, 732, 24);
    cxScript = Cria<ui::ListBox>(this, NxExpandPanel2, "cxScript", 0, 24, 366, 100);
    cxErros = Cria<ui::ListBox>(this, NxExpandPanel2, "cxErros", 366, 24, 366, 100);
    cxScript->SetVisible(false);
    cxErros->SetVisible(false);
    BtnExpandPanel2 = Cabecalho(this, NxExpandPanel2, "BtnExpandPanel2", "Mostra Script", "Esconder Script", false, {});

    NxExpandPanel1 = Cria<ui::Panel>(this, this, "NxExpandPanel1", 0, 328, 732, 234);
    cxBox2 = Cria<ui::ListBox>(this, NxExpandPanel1, "cxBox2", 0, 24, 366, 210);
    cxBox = Cria<ui::ListBox>(this, NxExpandPanel1, "cxBox", 366, 24, 366, 210);
    BtnExpandPanel1 = Cabecalho(this, NxExpandPanel1, "BtnExpandPanel1", "Mostrar Log", "Esconder Log", true, {cxBox2, cxBox});

    tmrFecha = new ui::Timer(this);
    tmrFecha->SetName("tmrFecha");
    tmrFecha->SetEnabled(false);
    tmrFecha->SetInterval(1000);
    // Disabled before Close, so one enabling gives one firing.
    tmrFecha->OnTimer = [this](ui::Component&) {
        tmrFecha->SetEnabled(false);
        Close();
    };

    DadosVelhos = config_.DadosVelhos();
    DadosNovo = config_.DadosNovo();
    tarefas_ = std::make_unique<TBrenzoTSPList>(janela_);
    tarefas_->OnInicioTSP = [](TBrenzoTSP&, int, const std::string&) {};
    // The run's steps through the task's progress notice, in the window thread.
    tarefas_->OnProgresso = [this](TBrenzoTSP&, int, const std::string&, const std::string&, int progresso) {
        pbTotal->SetPosition(progresso);
    };
    // Comes after the task's procedure has returned, so the Erro that IniciaBackup sets as its
    // last step is in place when FimTarefa reads it.
    tarefas_->OnFimTSP = [this](TBrenzoTSP&, int, const std::string&) { FimTarefa(); };
    // A window hidden and shown again gets this event again; the flag keeps it to a single run.
    OnShow = [this](ui::Component&) {
        if (iniciou_) return;
        iniciou_ = true;
        tarefas_->NovaTarefa([this](TBrenzoTSP& t) { IniciaBackup(t); }, "Teste", "Teste");
    };
    Criado();
}

TfrmStatusAtualizar::~TfrmStatusAtualizar() {
    // Stops the run first: its notices need this window.
    tarefas_.reset();
    FProgressos.Clear();
}

void TfrmStatusAtualizar::AoJanela(const std::function<void()>& f) { janela_.Sincroniza(f); }

// Runs in the task's thread. The callbacks refer to this window and to the task, so neither may go
// before the run is over; the destructor waits for that.
void TfrmStatusAtualizar::IniciaBackup(TBrenzoTSP& tarefa) {
    OuvintesAtualizacao o;
    o.progresso = [this](const std::string& p, const std::string& d) { InsereProgresso(p, d); };
    // Makes the log callback for one list. Inserting at 0 keeps the newest line on top: A then B
    // reads B, A. The inner lambda can capture s by reference because Sincroniza waits until it
    // has run.
    const auto noTopo = [this](ui::ListBox* lista) {
        return [this, lista](const std::string& s) { AoJanela([&] { lista->Items().Insert(0, s); }); };
    };
    o.logVelha = noTopo(cxBox2);
    o.logNova = noTopo(cxBox);
    o.erro = noTopo(cxErros);
    o.script = [this](const std::vector<std::string>& comandos) {
        // Replaces the list's lines, where the logs add to theirs. SalvaArquivos later writes this
        // list as it stands, numbers included.
        AoJanela([&] { cxScript->Items().Assign(LinhasDoScript(comandos, true)); });
    };
    o.barra = [this](int v) { AoJanela([&] { pbProgress->SetPosition(v); }); };
    // No AoJanela here: Progresso takes the task list's lock and itself calls OnProgresso in the
    // window thread, where pbTotal moves.
    o.total = [&tarefa](int v) { tarefa.Progresso(v, "Progresso Total"); };
    o.salvaArquivos = [this](const std::string& sufixo) { AoJanela([&] { SalvaArquivos(sufixo); }); };
    ExecucaoAtualizacao execucao(config_, o);
    // Stopping is cooperative: PararTodas only raises the request that this test reads, then waits
    // until the procedure returns.
    execucao.Executa([&tarefa] { return tarefa.Terminated(); });
    if (execucao.Erro()) AoJanela([this] { Erro = true; });
}

void TfrmStatusAtualizar::SalvaArquivos(const std::string& sufixo) {
    // Binary mode keeps each line ending as exactly CR LF; text mode on Windows would write CR CR
    // LF. The names carry no folder, so the files go to the current directory and replace any of
    // the same name.
    const auto grava = [](const std::string& nome, const std::vector<std::string>& linhas) {
        std::ofstream f(nome, std::ios::binary);
        for (const auto& l : linhas) f << l << "\r\n";
    };
    grava("ErrosAtu" + sufixo + ".txt", cxErros->Items().Items());
    grava("ScriptAtu" + sufixo + ".txt", cxScript->Items().Items());
}

void TfrmStatusAtualizar::FimTarefa() {
    terminou_ = true;
    // AUTO counts only as the first argument and in upper case. After an error the window stays
    // open with its lists.
    if (!Erro && !args_.empty() && args_[0] == "AUTO") tmrFecha->SetEnabled(true);
}

void TfrmStatusAtualizar::InsereProgresso(const std::string& vPasso, const std::string& vDesk, int, int) {
    AoJanela([&] {
        lblStatus->SetCaption(vPasso);
        lblStatus2->SetCaption(vDesk);
        // Both labels have changed by now; only the row is skipped. The new text is looked for
        // inside the last row added, whatever its place in the grid: after "Copia 10", "Copia 1"
        // adds no row, while the reverse order adds both.
        if (!linhas_.empty() && linhas_.back().descricao.find(vDesk) != std::string::npos) return;
        linhas_.push_back({vPasso, vDesk});
        Redesenha();
    });
}

std::vector<std::string> TfrmStatusAtualizar::Linhas() const {
    std::vector<std::string> out;
    // Row 0 holds the column titles, so the data starts at 1.
    for (int r = 1; r < cxGrid1->RowCount(); ++r) out.push_back(cxGrid1->Cells(0, r) + " | " + cxGrid1->Cells(1, r));
    return out;
}

void TfrmStatusAtualizar::Redesenha() {
    // Grouped by step, the groups sorted descending; rows of a step as added.
    std::vector<const Linha*> ordem;
    for (const auto& l : linhas_) ordem.push_back(&l);
    // The sort must be stable to keep rows of one step in the order added: steps 1, 2, 1 are shown
    // as 2, 1, 1, the earlier 1 still ahead of the later.
    std::stable_sort(ordem.begin(), ordem.end(), [](const Linha* a, const Linha* b) { return a->passo > b->passo; });
    cxGrid1->SetRowCount(static_cast<int>(ordem.size()) + 1);
    for (size_t i = 0; i < ordem.size(); ++i) {
        cxGrid1->SetCells(0, static_cast<int>(i) + 1, ordem[i]->passo);
        cxGrid1->SetCells(1, static_cast<int>(i) + 1, ordem[i]->descricao);
    }
}

}  // namespace updater
