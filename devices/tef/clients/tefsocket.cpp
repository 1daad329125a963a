#include "devices/tef/clients/tefsocket.h"

#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

namespace devices::tef {

namespace {

int CodigoDoErrno(int e) {
    switch (e) {
        case ECONNRESET:
        case EPIPE: return kSocketResetado;
        case ENOTCONN: return kSocketNaoConectado;
        case ETIMEDOUT: return kSocketTempoEsgotado;
        case ECONNREFUSED: return kSocketRecusado;
        case ENETUNREACH: return 10051;
        case EHOSTUNREACH: return 10065;
        case ECONNABORTED: return 10053;
        case EADDRNOTAVAIL: return 10049;
        default: return 10000 + e;
    }
}

}  // namespace

TOrviTEFSocket::~TOrviTEFSocket() { Fechar(); }

int TOrviTEFSocket::Fechar() {
    fBuffer.clear();
    fProcurado = 0;
    if (fFd >= 0) {
        ::close(fFd);
        fFd = -1;
    }
    return Erro(0);
}

int TOrviTEFSocket::Conectar(const std::string& host, const std::string& porta, int esperaMs) {
    Fechar();
    addrinfo dica{};
    dica.ai_family = AF_UNSPEC;
    dica.ai_socktype = SOCK_STREAM;
    addrinfo* lista = nullptr;
    if (::getaddrinfo(host.c_str(), porta.c_str(), &dica, &lista) != 0 || !lista) return Erro(kSocketHostDesconhecido);
    int codigo = kSocketRecusado;
    for (addrinfo* a = lista; a; a = a->ai_next) {
        const int fd = ::socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC | SOCK_NONBLOCK, a->ai_protocol);
        if (fd < 0) {
            codigo = CodigoDoErrno(errno);
            continue;
        }
        int r = ::connect(fd, a->ai_addr, a->ai_addrlen);
        if (r != 0 && errno == EINPROGRESS) {
            pollfd p{fd, POLLOUT, 0};
            const int n = ::poll(&p, 1, esperaMs);
            if (n <= 0) {
                errno = ETIMEDOUT;
            } else {
                int soerr = 0;
                socklen_t len = sizeof soerr;
                ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &soerr, &len);
                errno = soerr;
                r = soerr == 0 ? 0 : -1;
            }
        }
        if (r == 0) {
            // Blocking from here on; each receive is bounded by poll.
            ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
            int um = 1;
            ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &um, sizeof um);
            fFd = fd;
            ::freeaddrinfo(lista);
            return Erro(0);
        }
        codigo = CodigoDoErrno(errno);
        ::close(fd);
    }
    ::freeaddrinfo(lista);
    return Erro(codigo);
}

int TOrviTEFSocket::Enviar(const std::string& bytes) {
    if (fFd < 0) return Erro(kSocketNaoConectado);
    // A peer that closed its end is found before writing into the void.
    pollfd p{fFd, POLLIN | POLLRDHUP, 0};
    if (::poll(&p, 1, 0) > 0 && (p.revents & (POLLRDHUP | POLLHUP | POLLERR))) {
        char c;
        if (::recv(fFd, &c, 1, MSG_PEEK | MSG_DONTWAIT) <= 0) return Erro(kSocketResetado);
    }
    std::size_t enviados = 0;
    while (enviados < bytes.size()) {
        const ssize_t n = ::send(fFd, bytes.data() + enviados, bytes.size() - enviados, MSG_NOSIGNAL);
        if (n < 0) {
            if (errno == EINTR) continue;
            return Erro(CodigoDoErrno(errno));
        }
        enviados += static_cast<std::size_t>(n);
    }
    return Erro(0);
}

int TOrviTEFSocket::ReceberAte(const std::string& terminador, int esperaMs, std::string& dados) {
    dados.clear();
    if (fFd < 0) return Erro(kSocketNaoConectado);
    const auto limite = std::chrono::steady_clock::now() + std::chrono::milliseconds(esperaMs);
    for (;;) {
        // Only what arrived since the last search (and the terminator's width before it) is searched.
        const std::size_t desde = fProcurado >= terminador.size() ? fProcurado - terminador.size() + 1 : 0;
        const std::size_t fim = fBuffer.find(terminador, desde);
        if (fim != std::string::npos && fim <= TamanhoMaximo) {
            dados = fBuffer.substr(0, fim);
            fBuffer.erase(0, fim + terminador.size());
            fProcurado = 0;
            return Erro(0);
        }
        fProcurado = fBuffer.size();
        if (fBuffer.size() > TamanhoMaximo + terminador.size()) {
            // The stream cannot be resynchronised past an oversized frame.
            Fechar();
            return Erro(kSocketMensagemLonga);
        }
        const auto resta =
            std::chrono::duration_cast<std::chrono::milliseconds>(limite - std::chrono::steady_clock::now()).count();
        if (resta <= 0) return Erro(kSocketTempoEsgotado);
        pollfd p{fFd, POLLIN, 0};
        const int n = ::poll(&p, 1, static_cast<int>(resta));
        if (n < 0) {
            if (errno == EINTR) continue;
            return Erro(CodigoDoErrno(errno));
        }
        if (n == 0) return Erro(kSocketTempoEsgotado);
        char bloco[4096];
        const ssize_t lidos = ::recv(fFd, bloco, sizeof bloco, 0);
        if (lidos < 0) {
            if (errno == EINTR) continue;
            return Erro(CodigoDoErrno(errno));
        }
        if (lidos == 0) return Erro(kSocketResetado);  // the peer closed the connection
        fBuffer.append(bloco, static_cast<std::size_t>(lidos));
    }
}

std::string TOrviTEFSocket::DescricaoErro(int codigo) {
    switch (codigo) {
        case 0: return "OK";
        case kSocketMensagemLonga: return "Message too long";
        case 10049: return "Cannot assign requested address";
        case 10051: return "Network is unreachable";
        case 10053: return "Software caused connection abort";
        case kSocketResetado: return "Connection reset by peer";
        case kSocketNaoConectado: return "Socket is not connected";
        case kSocketTempoEsgotado: return "Connection timed out";
        case kSocketRecusado: return "Connection refused";
        case 10065: return "No route to host";
        case kSocketHostDesconhecido: return "Host not found";
        default: return "Socket error " + std::to_string(codigo);
    }
}

bool EnderecoLocal(const std::string& host) {
    return host == "localhost" || host.rfind("127.", 0) == 0 || host == "::1";
}

}  // namespace devices::tef
