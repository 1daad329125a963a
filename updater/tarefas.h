#pragma once
// Background tasks whose start, end and progress reach window-side
// listeners in the window thread. A list keeps the tasks still running and
// can stop them all; a task that ends by itself leaves the list and is
// released, one stopped through the list is released by the list.
//
// The notices run in the window thread while the task holds the list's lock
// and waits: their handlers must not call the list (NovaTarefa, PararTodas,
// Lock). On the window thread the list's lock is taken without blocking the
// notices of other tasks (it serves them while it waits), so two tasks never
// dead-lock the window.
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace updater {

// Where the notices run. The program's is the application's event loop;
// tests give one of their own.
class JanelaTarefas {
public:
    virtual ~JanelaTarefas() = default;
    // From a task: runs f in the window thread and waits for it.
    virtual void Sincroniza(const std::function<void()>& f) = 0;
    // From a task: runs f in the window thread later.
    virtual void Posta(std::function<void()> f) = 0;
    // In the window thread, while it waits: runs what the tasks handed over.
    virtual void Atende() = 0;
    virtual bool NaJanela() const = 0;
};

// The application's event loop (platform/ui).
JanelaTarefas& JanelaDaAplicacao();

class TBrenzoTSPList;

class TBrenzoTSP {
public:
    using TProc = std::function<void(TBrenzoTSP&)>;

    const std::string& Descricao() const { return descricao_; }
    int ProgressoAtual() const { return progressoAtual_; }
    void ProgressoAtual(int v) { progressoAtual_ = v; }
    const std::string& Modulo() const { return modulo_; }
    void Modulo(const std::string& m) { modulo_ = m; }

    // "Iniciando..." from the start notice on, "Finalizado..." from the end one.
    std::string Status;
    // At the end of the run: whether the task had been asked to stop.
    bool Terminado = false;

    // Called by the running procedure: OnProgresso in the window thread.
    void Progresso(int iProgresso, const std::string& sStatus);
    // The stop request, which the procedure tests itself.
    bool Terminated() const { return pararPedido_.load(); }

private:
    friend class TBrenzoTSPList;
    TBrenzoTSP(TBrenzoTSPList& lista, TProc proc, std::string descricao, std::string modulo);
    void Execute();
    void DoInicio();
    void DoFim();

    TBrenzoTSPList& lista_;
    TProc proc_;
    std::string descricao_, modulo_;
    int progressoAtual_ = 0;
    std::atomic<bool> pararPedido_{false};
    bool liberaSozinha_ = false;   // decided under the list's lock
    std::atomic<bool> tratada_{false};  // TarefaTerminada has seen it
    std::thread thread_;
};

class TBrenzoTSPList {
public:
    using TBrenzoTSPInicioFim = std::function<void(TBrenzoTSP& sender, int index, const std::string& descricao)>;
    using TBrenzoTSPProgresso = std::function<void(TBrenzoTSP& sender, int index, const std::string& descricao,
                                                   const std::string& status, int progresso)>;
    using TBrenzoTSPCount = std::function<void(TBrenzoTSPList& sender, int count)>;

    explicit TBrenzoTSPList(JanelaTarefas& janela = JanelaDaAplicacao());
    ~TBrenzoTSPList();  // PararTodas
    TBrenzoTSPList(const TBrenzoTSPList&) = delete;
    TBrenzoTSPList& operator=(const TBrenzoTSPList&) = delete;

    TBrenzoTSPInicioFim OnInicioTSP, OnFimTSP;
    TBrenzoTSPProgresso OnProgresso;
    TBrenzoTSPCount OnChangeCount;

    // Starts a task; the caller follows it through the events.
    void NovaTarefa(TBrenzoTSP::TProc proc, const std::string& descricao, const std::string& modulo);
    // Stops every task, first to last, waiting for each (window thread).
    void PararTodas();
    int Count();
    void Lock();
    void UnLock();

private:
    friend class TBrenzoTSP;
    void Add(TBrenzoTSP* item);
    void Delete(int index);
    int IndiceDe(const TBrenzoTSP* item) const;
    void TarefaTerminada(TBrenzoTSP* item);
    // The lock from the window thread: serving the notices while it waits.
    void TravaNaJanela();

    JanelaTarefas& janela_;
    std::recursive_mutex lock_;
    std::vector<TBrenzoTSP*> itens_;
};

// A string list whose additions are serialised between threads.
class TBrenzoStringList {
public:
    void Adicionar(const std::string& s);
    void Clear();
    std::vector<std::string> Itens();
    void Lock() { lock_.lock(); }
    void Unlock() { lock_.unlock(); }

private:
    std::recursive_mutex lock_;
    std::vector<std::string> itens_;
};

}  // namespace updater
