// The socket reader of the V&SPague client against a loopback sender:
// frames of 1, 16 and 60 KiB arriving in 4 KiB writes (the reader searches
// only what arrived since its last search), and a 50 MB frame, refused once
// it passes the 64 KiB limit (counter "limite": the most a frame may hold;
// the reader takes in at most that, the terminator and one 4 KiB read).
//   devices_tef_socket_bench
#include <benchmark/benchmark.h>
#include <platform/db/testing/bench_main.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>
#include <thread>

#include "devices/tef/clients/tefsocket.h"
#include "devices/tef/clients/vespague.h"

namespace {

using devices::tef::TOrviTEFDVeSPague;
using devices::tef::TOrviTEFSocket;

// A listening socket on a free loopback port; `envio` runs on the accepted connection.
template <class F>
void Servir(int& porta, std::thread& t, F envio) {
    const int escuta = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in end{};
    end.sin_family = AF_INET;
    end.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(escuta, reinterpret_cast<sockaddr*>(&end), sizeof end);
    ::listen(escuta, 1);
    socklen_t tam = sizeof end;
    ::getsockname(escuta, reinterpret_cast<sockaddr*>(&end), &tam);
    porta = ntohs(end.sin_port);
    t = std::thread([escuta, envio] {
        const int fd = ::accept(escuta, nullptr, nullptr);
        envio(fd);
        ::close(fd);
        ::close(escuta);
    });
}

void Quadros(benchmark::State& state) {
    const std::size_t tamanho = static_cast<std::size_t>(state.range(0)) * 1024 - 64;
    const std::string quadro = std::string(tamanho, 'x') + TOrviTEFDVeSPague::Terminador();
    const int quadros = 200;
    std::int64_t bytes = 0;
    for (auto _ : state) {
        int porta = 0;
        std::thread t;
        Servir(porta, t, [&](int fd) {
            for (int q = 0; q < quadros; ++q)
                for (std::size_t i = 0; i < quadro.size(); i += 4096)
                    ::send(fd, quadro.data() + i, std::min<std::size_t>(4096, quadro.size() - i), MSG_NOSIGNAL);
        });
        TOrviTEFSocket s;
        s.Conectar("127.0.0.1", std::to_string(porta));
        std::string dados;
        for (int q = 0; q < quadros; ++q) {
            s.ReceberAte(TOrviTEFDVeSPague::Terminador(), 5000, dados);
            bytes += static_cast<std::int64_t>(dados.size());
        }
        t.join();
    }
    state.SetBytesProcessed(bytes);
}
BENCHMARK(Quadros)->Arg(1)->Arg(16)->Arg(60)->Unit(benchmark::kMillisecond);

void QuadroDe50MB(benchmark::State& state) {
    double limite = 0;
    for (auto _ : state) {
        int porta = 0;
        std::thread t;
        Servir(porta, t, [](int fd) {
            const std::string bloco(1 << 20, 'A');
            for (int i = 0; i < 50; ++i)
                if (::send(fd, bloco.data(), bloco.size(), MSG_NOSIGNAL) <= 0) break;
        });
        TOrviTEFSocket s;
        s.Conectar("127.0.0.1", std::to_string(porta));
        std::string dados;
        const int erro = s.ReceberAte(TOrviTEFDVeSPague::Terminador(), 20000, dados);
        if (erro != devices::tef::kSocketMensagemLonga) state.SkipWithError("not refused");
        limite = static_cast<double>(s.TamanhoMaximo);
        t.join();
    }
    state.counters["limite"] = limite;
}
BENCHMARK(QuadroDe50MB)->Unit(benchmark::kMillisecond);

}  // namespace

MV_BENCHMARK_MAIN()
