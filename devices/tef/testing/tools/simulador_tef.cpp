// The card-payment host as a program for the demo station: it answers the
// station's file-exchange payment client (request and response files below
// the data root) until it is told to stop or the process that started it
// ends.
//
//   MvSimuladorTef --data <data root> [--cliente <kind number>] [--limite <amount>] [--porta <port>]
//                  [--ini <station's PafEcf.ini>]
//
// The kind is the client's number as CAIXA.ID_LOJA_TEF gives it (1, the dial
// client, by default); amounts above --limite are refused. With --porta it
// also plays the V&SPague program (kind 6) on 127.0.0.1:<port> (0 = a free
// port, printed); a port already taken is reported and the files still served.
// With --ini the port it listens on is written to that file's
// [ConfiguracaoLocal] VESPAGUE_PORTA, where the station's card set-up reads it.
// One host per data root: a second start finds the first running, says so and
// ends with status 0, leaving the files and the port to it.

#include "devices/tef/testing/simuladortef.h"
#include "devices/tef/testing/vespaguepeer.h"

#include <platform/sys/format.h>
#include <platform/sys/ini.h>
#include <platform/sys/paths.h>

#include <csignal>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>

#include <fcntl.h>
#include <pthread.h>
#include <sys/file.h>
#include <sys/prctl.h>
#include <unistd.h>

namespace {

int Uso() {
    std::cerr << "uso: MvSimuladorTef --data <pasta de dados> [--cliente <tipo>] [--limite <valor>] [--porta <porta>] [--ini <PafEcf.ini>]\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    // Never outlive the program that started it.
    const pid_t pai = getppid();
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (getppid() != pai) return 0;

    std::string dados, cliente = "1", limite = "0", porta, ini;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string a = argv[i];
        if (a == "--data") dados = argv[i + 1];
        else if (a == "--cliente") cliente = argv[i + 1];
        else if (a == "--limite") limite = argv[i + 1];
        else if (a == "--porta") porta = argv[i + 1];
        else if (a == "--ini") ini = argv[i + 1];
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
        // Two hosts on one exchange folder would take each other's requests.
        const std::string arquivoTrava = platform::sys::IncludeTrailingPathDelimiter(dados) + "MvSimuladorTef.lock";
        const int trava = ::open(arquivoTrava.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (trava < 0) throw std::runtime_error("não foi possível abrir " + arquivoTrava);
        if (::flock(trava, LOCK_EX | LOCK_NB) != 0) {
            std::cout << "MvSimuladorTef: já em execução para " << dados << "; fica o que está em execução"
                      << std::endl;
            return 0;
        }
        int tipo = 0;
        double valorLimite = 0;
        if (!platform::sys::TryStrToInt(cliente, tipo)) throw std::invalid_argument("tipo de cliente inválido: " + cliente);
        if (!platform::sys::TryStrToFloat(limite, valorLimite)) throw std::invalid_argument("limite inválido: " + limite);
        using devices::tef::testing::TSimuladorTEF;
        // One line per request answered; no card data is ever part of it.
        const auto linha = [](const TSimuladorTEF::TTransacao& t) {
            std::cout << t.Header << " " << (t.NSU.empty() ? "-" : t.NSU) << " "
                      << platform::sys::FormatFloat("0.00", t.Valor) << " " << (t.Aprovada ? "aprovada" : "negada")
                      << std::endl;
        };
        TSimuladorTEF host(devices::tef::testing::ArquivosDoCliente(static_cast<devices::tef::TOrviTEFDTipo>(tipo)),
                           linha);
        host.DefineLimite(valorLimite);
        devices::tef::testing::TRoteiroVeSPague roteiro(linha);
        roteiro.DefineLimite(valorLimite);
        std::unique_ptr<devices::tef::testing::TPeerVeSPague> tcp;
        if (!porta.empty()) {
            int numero = 0;
            if (!platform::sys::TryStrToInt(porta, numero)) throw std::invalid_argument("porta inválida: " + porta);
            try {
                tcp = std::make_unique<devices::tef::testing::TPeerVeSPague>(
                    [&roteiro](devices::tef::TOrviTEFDVeSPagueCmd& p) { return roteiro(p); }, numero);
                if (!ini.empty())
                    platform::sys::TIniFile(ini).WriteString("ConfiguracaoLocal", "VESPAGUE_PORTA",
                                                             std::to_string(tcp->Porta()));
                std::cout << "MvSimuladorTef: V&SPague em 127.0.0.1:" << tcp->Porta() << std::endl;
            } catch (const std::exception& e) {
                std::cout << "MvSimuladorTef: V&SPague não iniciado: " << e.what() << std::endl;
            }
        }
        std::cout << "MvSimuladorTef: pronto em " << host.Arquivos().Req << std::endl;
        int sinal = 0;
        sigwait(&sinais, &sinal);
        if (tcp) tcp->Parar();
        host.Parar();
    } catch (const std::exception& e) {
        std::cerr << "MvSimuladorTef: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
