#pragma once
// A card-payment host of our own for the demo station and the tests: it
// plays the payment program of a file-exchange client, taking each request
// file from the client's request folder and answering with the status and
// the response files of the protocol. Card payments (CRT), cheques (CHQ),
// cancellations (CNC) and the administrative menu (ADM) are approved with an
// authorisation code, an NSU and a voucher; ATV, CNF and NCN get their status.
#include "devices/tef/teftipos.h"

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace devices::tef::testing {

// The local paths of a client's exchange files (request, status, response).
struct TArquivosTEF {
    std::string Req, Sts, Resp;
};
// Those of the client of that kind, mapped below the data root (MV_DATA) as
// the client maps them. Throws for a kind without file exchange.
TArquivosTEF ArquivosDoCliente(TOrviTEFDTipo tipo);

class TSimuladorTEF {
public:
    struct TTransacao {
        std::string Header, Documento, NSU, Autorizacao, Finalizacao;
        double Valor = 0;
        bool Aprovada = false;
    };
    // `aoAtender` hears of every request answered (on the host's thread).
    explicit TSimuladorTEF(TArquivosTEF arquivos, std::function<void(const TTransacao&)> aoAtender = {});
    ~TSimuladorTEF();
    TSimuladorTEF(const TSimuladorTEF&) = delete;
    TSimuladorTEF& operator=(const TSimuladorTEF&) = delete;

    // Amounts above this are refused ("TRANSACAO NEGADA"); 0 approves all.
    void DefineLimite(double valor) { limite_ = valor; }
    void Parar();

    // Every request answered, in order (CNF and NCN name the NSU they close);
    // each is recorded before its answer is written.
    std::vector<TTransacao> Transacoes() const;
    // Where a request lies from the moment the host takes it until it is
    // answered: a test clock that stands still while a request is pending
    // waits on this file too (it can be read from another process).
    static std::string Tomado(const std::string& req) { return req + ".sim-lido"; }
    const TArquivosTEF& Arquivos() const { return arquivos_; }

private:
    void Rodar();
    void Atende(const std::string& texto);
    void Registra(const TTransacao& t);

    TArquivosTEF arquivos_;
    std::function<void(const TTransacao&)> aoAtender_;
    std::atomic<double> limite_{0};
    std::atomic<bool> parar_{false};
    mutable std::mutex mutex_;
    std::vector<TTransacao> transacoes_;
    long nsu_;
    std::thread thread_;
};

}  // namespace devices::tef::testing
