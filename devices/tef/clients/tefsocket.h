#pragma once
// A blocking TCP client for the payment programs reached over a socket.
// Errors are reported as the socket error numbers the payment programs'
// documentation and the operators know (10054 reset, 10057 not connected,
// 10060 time-out, 10061 refused ...); 0 means success.
#include <string>

namespace devices::tef {

inline constexpr int kSocketResetado = 10054;
inline constexpr int kSocketNaoConectado = 10057;
inline constexpr int kSocketTempoEsgotado = 10060;
inline constexpr int kSocketRecusado = 10061;
inline constexpr int kSocketHostDesconhecido = 11001;
// A frame longer than the receiver takes (the socket's "message too long").
inline constexpr int kSocketMensagemLonga = 10040;

class TOrviTEFSocket {
public:
    TOrviTEFSocket() = default;
    ~TOrviTEFSocket();
    TOrviTEFSocket(const TOrviTEFSocket&) = delete;
    TOrviTEFSocket& operator=(const TOrviTEFSocket&) = delete;

    // Closes any connection, then connects within 'esperaMs'.
    int Conectar(const std::string& host, const std::string& porta, int esperaMs = 5000);
    int Fechar();
    bool Conectado() const { return fFd >= 0; }
    // Sends every byte; a connection the peer has closed reports 10054.
    int Enviar(const std::string& bytes);
    // The bytes before 'terminador' (which is consumed); 10060 when the
    // terminator did not arrive within 'esperaMs' (what came is kept).
    // A frame growing past TamanhoMaximo bytes is refused with 10040 and the
    // connection closed: the rest is never read.
    int ReceberAte(const std::string& terminador, int esperaMs, std::string& dados);
    std::size_t TamanhoMaximo = 64 * 1024;
    int UltimoErro() const { return fUltimoErro; }
    static std::string DescricaoErro(int codigo);

private:
    int Erro(int codigo) { return fUltimoErro = codigo; }
    int fFd = -1;
    int fUltimoErro = 0;
    std::string fBuffer;
    // Bytes of fBuffer already searched for the terminator.
    std::size_t fProcurado = 0;
};

// True for "localhost" and the 127.x.x.x and ::1 addresses.
bool EnderecoLocal(const std::string& host);

}  // namespace devices::tef
