#pragma once
// The V&SPague payment program of our own: a TCP server on 127.0.0.1 that
// reads the client's frames and answers from a script. TRoteiroVeSPague is
// the script the simulator program and the demo station use: it opens and
// closes conversations, lists the administrative transactions, and approves
// card payments (one "insert the card" step, then the result with an NSU,
// an authorisation code and two receipt copies) that wait for confirmation.
#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "devices/tef/clients/vespague.h"
#include "devices/tef/testing/simuladortef.h"

namespace devices::tef::testing {

// Name and value pairs in order; a value starting with a double quote goes
// as it is (a list), any other is quoted. Windows-1252 bytes, no terminator.
using TCamposVS = std::vector<std::pair<std::string, std::string>>;
std::string FrameVS(const TCamposVS& campos);

class TPeerVeSPague {
public:
    struct TAcao {
        std::vector<std::string> respostas;  // frames sent back, each with the terminator
        bool fechar = false;                 // close the connection after them
    };
    using Script = std::function<TAcao(TOrviTEFDVeSPagueCmd& pedido)>;

    // Listens on 127.0.0.1:porta (0 = a free port).
    explicit TPeerVeSPague(Script script, int porta = 0);
    ~TPeerVeSPague();
    TPeerVeSPague(const TPeerVeSPague&) = delete;
    TPeerVeSPague& operator=(const TPeerVeSPague&) = delete;

    int Porta() const { return porta_; }
    void Parar();
    // The frames received, as bytes and parsed.
    std::vector<std::string> Brutos() const;
    std::vector<TOrviTEFDVeSPagueCmd> Pedidos() const;
    int Conexoes() const { return conexoes_; }

private:
    void Rodar();
    void Atender(int fd);

    Script script_;
    int escuta_ = -1;
    int porta_ = 0;
    std::atomic<bool> parar_{false};
    std::atomic<int> conexoes_{0};
    mutable std::mutex mutex_;
    std::vector<std::string> brutos_;
    std::vector<TOrviTEFDVeSPagueCmd> pedidos_;
    std::thread thread_;
};

class TRoteiroVeSPague {
public:
    explicit TRoteiroVeSPague(std::function<void(const TSimuladorTEF::TTransacao&)> aoAtender = {});
    // Amounts above this are refused (retorno 3, "TRANSACAO NEGADA"); 0 approves all.
    void DefineLimite(double valor) { limite_ = valor; }
    TPeerVeSPague::TAcao operator()(TOrviTEFDVeSPagueCmd& pedido);

private:
    std::string Resultado();
    void Registrar(const TSimuladorTEF::TTransacao& t);

    std::function<void(const TSimuladorTEF::TTransacao&)> aoAtender_;
    double limite_ = 0;
    std::int64_t ultimo_ = 0;
    long nsu_;
    // The transaction waiting for its collection step to be answered.
    std::string transacao_;
    double valor_ = 0;
    std::int64_t sequencia_ = 0;
};

}  // namespace devices::tef::testing
