/*
 * Runs each task's procedure in its own thread and passes its start, progress and end to the
 * window thread. NovaTarefa enlists and starts a task; Execute puts DoInicio and DoFim around the
 * procedure, settles who frees the task and posts TarefaTerminada. From there the task is either
 * taken out and deleted, or left to PararTodas, which is waiting for it. The list's recursive lock
 * guards the items and that decision.
 */
#include "updater/tarefas.h"

#include <algorithm>

namespace updater {

TBrenzoTSP::TBrenzoTSP(TBrenzoTSPList& lista, TProc proc, std::string descricao, std::string modulo)
    : lista_(lista), proc_(std::move(proc)), descricao_(std::move(descricao)), modulo_(std::move(modulo)) {}

void TBrenzoTSP::DoInicio() {
    // Held across Sincroniza, so the index stays true while the handler runs. It is also why the
    // window thread must not simply block on this lock: the task would wait for the window and the
    // window for the task.
    std::lock_guard<std::recursive_mutex> g(lista_.lock_);
    Status = "Iniciando...";
    if (lista_.OnInicioTSP) {
        const int i = lista_.IndiceDe(this);
        lista_.janela_.Sincroniza([&] { lista_.OnInicioTSP(*this, i, descricao_); });
    }
}

void TBrenzoTSP::DoFim() {
    std::lock_guard<std::recursive_mutex> g(lista_.lock_);
    Status = "Finalizado...";
    if (lista_.OnFimTSP) {
        const int i = lista_.IndiceDe(this);
        lista_.janela_.Sincroniza([&] { lista_.OnFimTSP(*this, i, descricao_); });
    }
}

void TBrenzoTSP::Progresso(int iProgresso, const std::string& sStatus) {
    std::lock_guard<std::recursive_mutex> g(lista_.lock_);
    if (!lista_.OnProgresso) return;
    const int i = lista_.IndiceDe(this);
    lista_.janela_.Sincroniza([&] { lista_.OnProgresso(*this, i, descricao_, sStatus, iProgresso); });
}

void TBrenzoTSP::Execute() {
    // The procedure reports its own failures: whatever escapes is dropped.
    bool iniciou = false;
    try {
        DoInicio();
        iniciou = true;
    } catch (...) {
    }
    // When the start notice throws, the procedure and the end notice are skipped, yet the task
    // still reaches TarefaTerminada below; without that it would stay listed and PararTodas would
    // wait for ever.
    if (iniciou) {
        try {
            proc_(*this);
        } catch (...) {
        }
        try {
            DoFim();
        } catch (...) {
        }
    }
    {
        // Decided under the lock, so PararTodas and this end agree on who frees the task.
        std::lock_guard<std::recursive_mutex> g(lista_.lock_);
        liberaSozinha_ = !pararPedido_;
        Terminado = pararPedido_;
    }
    TBrenzoTSPList* lista = &lista_;
    // This thread may still be returning from Posta when the handler runs. Both places that delete
    // a finished task join its thread first, so the object outlasts it.
    lista_.janela_.Posta([lista, this] { lista->TarefaTerminada(this); });
}

TBrenzoTSPList::TBrenzoTSPList(JanelaTarefas& janela) : janela_(janela) {}

TBrenzoTSPList::~TBrenzoTSPList() { PararTodas(); }

void TBrenzoTSPList::TravaNaJanela() {
    while (!lock_.try_lock()) janela_.Atende();
}

void TBrenzoTSPList::Lock() {
    if (janela_.NaJanela())
        TravaNaJanela();
    else
        lock_.lock();
}

void TBrenzoTSPList::UnLock() { lock_.unlock(); }

int TBrenzoTSPList::Count() {
    Lock();
    const int n = static_cast<int>(itens_.size());
    UnLock();
    return n;
}

int TBrenzoTSPList::IndiceDe(const TBrenzoTSP* item) const {
    const auto it = std::find(itens_.begin(), itens_.end(), item);
    return it == itens_.end() ? -1 : static_cast<int>(it - itens_.begin());
}

void TBrenzoTSPList::Add(TBrenzoTSP* item) {
    itens_.push_back(item);
    if (OnChangeCount) OnChangeCount(*this, static_cast<int>(itens_.size()));
}

void TBrenzoTSPList::Delete(int index) {
    // Also covers the -1 that IndiceDe gives for a task not in the list.
    if (index < 0 || index >= static_cast<int>(itens_.size())) return;
    itens_.erase(itens_.begin() + index);
    if (OnChangeCount) OnChangeCount(*this, static_cast<int>(itens_.size()));
}

void TBrenzoTSPList::NovaTarefa(TBrenzoTSP::TProc proc, const std::string& descricao, const std::string& modulo) {
    Lock();
    auto* t = new TBrenzoTSP(*this, std::move(proc), descricao, modulo);
    try {
        // Enlisted before its thread starts, so the start notice finds an index. If the thread
        // cannot be created, the catch takes the task out again and the caller gets the exception.
        Add(t);
        // Started while the lock is held: its start notice waits for the release.
        t->thread_ = std::thread([t] { t->Execute(); });
    } catch (...) {
        Delete(IndiceDe(t));
        UnLock();
        delete t;
        throw;
    }
    UnLock();
}

void TBrenzoTSPList::TarefaTerminada(TBrenzoTSP* item) {
    TravaNaJanela();
    const bool libera = item->liberaSozinha_;
    if (libera) Delete(IndiceDe(item));
    item->tratada_ = true;
    UnLock();
    if (libera) {
        if (item->thread_.joinable()) item->thread_.join();
        delete item;
    }
}

void TBrenzoTSPList::PararTodas() {
    for (;;) {
        Lock();
        if (itens_.empty()) {
            UnLock();
            return;
        }
        TBrenzoTSP* t = itens_.front();
        // Read and request share one hold of the lock, matching the end of Execute: either the
        // task has already chosen to free itself, or it will see the request and leave its release
        // to this loop. The lock is let go before waiting because the task's notices and
        // TarefaTerminada need it.
        const bool sozinha = t->liberaSozinha_;
        if (!sozinha) t->pararPedido_ = true;
        UnLock();
        if (sozinha) {
            // It ended by itself: its own end takes it out and frees it (t is
            // only compared from here on, never read).
            for (;;) {
                Lock();
                const bool naLista = IndiceDe(t) >= 0;
                UnLock();
                if (!naLista) break;
                janela_.Atende();
            }
            continue;
        }
        while (!t->tratada_) janela_.Atende();
        if (t->thread_.joinable()) t->thread_.join();
        Lock();
        Delete(IndiceDe(t));
        UnLock();
        delete t;
    }
}

void TBrenzoStringList::Adicionar(const std::string& s) {
    std::lock_guard<std::recursive_mutex> g(lock_);
    itens_.push_back(s);
}

void TBrenzoStringList::Clear() {
    std::lock_guard<std::recursive_mutex> g(lock_);
    itens_.clear();
}

std::vector<std::string> TBrenzoStringList::Itens() {
    std::lock_guard<std::recursive_mutex> g(lock_);
    // A copy made under the lock, so the caller can walk it while other threads add.
    return itens_;
}

}  // namespace updater
