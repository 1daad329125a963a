// The card-payment host as a program for the demo station: it answers the
// station's file-exchange payment client (request and response files below
// the data root) until it is told to stop or the process that started it
// ends.
//
//   MvSimuladorTef --data <data root> [--cliente <kind number>] [--limite <amount>]
//
// The kind is the client's number as CAIXA.ID_LOJA_TEF gives it (1, the dial
// client, by default); amounts above --limite are refused.

#include "devices/tef/testing/simuladortef.h"

#include <platform/sys/format.h>

#include <csignal>
#include <cstdlib>
#include <iostream>
#include <string>

#include <pthread.h>
#include <sys/prctl.h>
#include <unistd.h>

namespace {

int Uso() {
    std::cerr << "uso: MvSimuladorTef --data <pasta de dados> [--cliente <tipo>] [--limite <valor>]\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    // Never outlive the program that started it.
    const pid_t pai = getppid();
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (getppid() != pai) return 0;

    std::string dados, cliente = "1", limite = "0";
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string a = argv[i];
        if (a == "--data") dados = argv[i + 1];
        else if (a == "--cliente") cliente = argv[i + 1];
        else if (a == "--limite") limite = argv[i + 1];
        else return Uso();
    }
    if (dados.empty() || argc % 2 == 0) return Uso();

    sigset_t sinais;
    sigemptyset(&sinais);
    sigaddset(&sinais, SIGTERM);
    sigaddset(&sinais, SIGINT);
    sigaddset(&sinais, SIGHUP);
    pthread_sigmask(SIG_BLOCK, &sinais, nullptr);  // before the host's thread starts

    try {
        // The client maps its Windows paths below MV_DATA: the same root here.
        setenv("MV_DATA", dados.c_str(), 1);
        int tipo = 0;
        double valorLimite = 0;
        if (!platform::sys::TryStrToInt(cliente, tipo)) throw std::invalid_argument("tipo de cliente inválido: " + cliente);
        if (!platform::sys::TryStrToFloat(limite, valorLimite)) throw std::invalid_argument("limite inválido: " + limite);
        using devices::tef::testing::TSimuladorTEF;
        // One line per request answered; no card data is ever part of it.
        TSimuladorTEF host(devices::tef::testing::ArquivosDoCliente(static_cast<devices::tef::TOrviTEFDTipo>(tipo)),
                           [](const TSimuladorTEF::TTransacao& t) {
                               std::cout << t.Header << " " << (t.NSU.empty() ? "-" : t.NSU) << " "
                                         << platform::sys::FormatFloat("0.00", t.Valor) << " "
                                         << (t.Aprovada ? "aprovada" : "negada") << std::endl;
                           });
        host.DefineLimite(valorLimite);
        std::cout << "MvSimuladorTef: pronto em " << host.Arquivos().Req << std::endl;
        int sinal = 0;
        sigwait(&sinais, &sinal);
        host.Parar();
    } catch (const std::exception& e) {
        std::cerr << "MvSimuladorTef: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
