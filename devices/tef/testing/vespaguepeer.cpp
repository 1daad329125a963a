#include "devices/tef/testing/vespaguepeer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <random>

#include <platform/sys/datetime.h>
#include <platform/sys/encoding.h>
#include <platform/sys/format.h>
#include <platform/util/text.h>

namespace devices::tef::testing {

namespace sys = platform::sys;
namespace util = platform::util;

std::string FrameVS(const TCamposVS& campos) {
    std::string texto;
    for (const auto& [nome, valor] : campos)
        texto += nome + "=" + (!valor.empty() && valor[0] == '"' ? valor : "\"" + valor + "\"") + "\r\n";
    return sys::Utf8ToCp1252(texto);
}

TPeerVeSPague::TPeerVeSPague(Script script, int porta) : script_(std::move(script)) {
    escuta_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    int um = 1;
    ::setsockopt(escuta_, SOL_SOCKET, SO_REUSEADDR, &um, sizeof um);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<uint16_t>(porta));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(escuta_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(escuta_, 4) != 0) {
        ::close(escuta_);
        throw std::runtime_error("porta " + std::to_string(porta) + " de 127.0.0.1 indisponível");
    }
    socklen_t len = sizeof a;
    ::getsockname(escuta_, reinterpret_cast<sockaddr*>(&a), &len);
    porta_ = ntohs(a.sin_port);
    thread_ = std::thread([this] { Rodar(); });
}

TPeerVeSPague::~TPeerVeSPague() { Parar(); }

void TPeerVeSPague::Parar() {
    parar_ = true;
    if (thread_.joinable()) thread_.join();
    if (escuta_ >= 0) {
        ::close(escuta_);
        escuta_ = -1;
    }
}

std::vector<std::string> TPeerVeSPague::Brutos() const {
    std::lock_guard<std::mutex> l(mutex_);
    return brutos_;
}

std::vector<TOrviTEFDVeSPagueCmd> TPeerVeSPague::Pedidos() const {
    std::lock_guard<std::mutex> l(mutex_);
    return pedidos_;
}

void TPeerVeSPague::Rodar() {
    while (!parar_) {
        pollfd p{escuta_, POLLIN, 0};
        if (::poll(&p, 1, 20) <= 0) continue;
        const int fd = ::accept4(escuta_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) continue;
        ++conexoes_;
        Atender(fd);
        ::close(fd);
    }
}

void TPeerVeSPague::Atender(int fd) {
    const std::string& terminador = TOrviTEFDVeSPague::Terminador();
    std::string buffer;
    while (!parar_) {
        const std::size_t fim = buffer.find(terminador);
        if (fim == std::string::npos) {
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0) continue;
            char bloco[4096];
            const ssize_t n = ::recv(fd, bloco, sizeof bloco, 0);
            if (n <= 0) return;  // the client went away
            buffer.append(bloco, static_cast<std::size_t>(n));
            continue;
        }
        const std::string bruto = buffer.substr(0, fim);
        buffer.erase(0, fim + terminador.size());
        TOrviTEFDVeSPagueCmd pedido;
        pedido.SetFrameEnvio(bruto);
        {
            std::lock_guard<std::mutex> l(mutex_);
            brutos_.push_back(bruto);
            pedidos_.push_back(pedido);
        }
        const TAcao acao = script_(pedido);
        for (const auto& r : acao.respostas) {
            const std::string bytes = r + terminador;
            if (::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL) < 0) return;
        }
        if (acao.fechar) return;
    }
}

// ---- the script of the simulator ----

TRoteiroVeSPague::TRoteiroVeSPague(std::function<void(const TSimuladorTEF::TTransacao&)> aoAtender)
    : aoAtender_(std::move(aoAtender)),
      nsu_(static_cast<long>(std::chrono::system_clock::now().time_since_epoch().count() / 1000000 % 900000) + 100000) {}

void TRoteiroVeSPague::Registrar(const TSimuladorTEF::TTransacao& t) {
    if (aoAtender_) aoAtender_(t);
}

std::string TRoteiroVeSPague::Resultado() {
    const double valor = valor_;
    const std::int64_t seq = sequencia_;
    transacao_.clear();
    TSimuladorTEF::TTransacao t;
    t.Header = "CRT";
    t.Valor = valor;
    if (limite_ > 0 && valor > limite_) {
        Registrar(t);
        return FrameVS({{"sequencial", sys::IntToStr(seq)}, {"retorno", "3"}, {"servico", "executar"},
                        {"mensagem", "TRANSACAO NEGADA"}});
    }
    static std::mt19937 gerador{std::random_device{}()};
    const std::string nsu = sys::IntToStr(++nsu_);
    const std::string aut = sys::IntToStr(100000 + static_cast<long>(gerador() % 900000));
    const std::string valorTexto = sys::FormatFloat("0.00", valor, sys::InvariantFormatSettings());
    const std::string valorTela = sys::FormatFloat("0.00", valor);
    const std::string data = sys::FormatDateTime("yyyy-mm-dd hh:nn:ss.zzz", sys::Now());
    const std::string via = "SIMULADOR TEF\\x0D\\x0AVISA CREDITO\\x0D\\x0ACARTAO ************1111\\x0D\\x0A"
                            "VALOR R$ " + valorTela + "\\x0D\\x0ANSU " + nsu + " AUT " + aut +
                            "\\x0D\\x0ATRANSACAO APROVADA";
    t.NSU = nsu;
    t.Autorizacao = aut;
    t.Aprovada = true;
    Registrar(t);
    return FrameVS({{"sequencial", sys::IntToStr(seq)},
                    {"retorno", "0"},
                    {"servico", "executar"},
                    {"transacao", "Cartao Vender"},
                    {"transacao_administradora", "VISA"},
                    {"transacao_autorizacao", aut},
                    {"transacao_nsu", nsu},
                    {"transacao_valor", valorTexto},
                    {"transacao_tipo_cartao", "Credito"},
                    {"transacao_pagamento", "A vista"},
                    {"transacao_produto", "Credito a vista"},
                    {"transacao_data", data},
                    {"transacao_rede_cnpj", "01425787000104"},
                    {"transacao_cartao_numero", "************1111"},
                    {"transacao_comprovante_1via", via},
                    {"transacao_comprovante_2via", via + "\\x0D\\x0AVIA DO CLIENTE"}});
}

TPeerVeSPague::TAcao TRoteiroVeSPague::operator()(TOrviTEFDVeSPagueCmd& pedido) {
    TPeerVeSPague::TAcao acao;
    if (pedido.IsColeta) {
        // The answer to the card step (or its interruption) ends the transaction.
        if (pedido.Retorno() == 9 || transacao_.empty()) {
            transacao_.clear();
            acao.respostas.push_back(FrameVS({{"sequencial", sys::IntToStr(sequencia_)}, {"retorno", "3"},
                                              {"servico", "executar"}, {"mensagem", "OPERACAO CANCELADA"}}));
        } else {
            acao.respostas.push_back(Resultado());
        }
        return acao;
    }
    const std::string servico = pedido.Servico();
    const std::int64_t seq = pedido.Sequencial();
    const int retorno = pedido.Retorno();
    auto resposta = [&](TCamposVS extra, int r = 1) {
        TCamposVS c{{"sequencial", sys::IntToStr(seq)}, {"retorno", sys::IntToStr(r)}, {"servico", servico}};
        c.insert(c.end(), extra.begin(), extra.end());
        acao.respostas.push_back(FrameVS(c));
    };
    if (retorno == 1 && seq <= ultimo_) {
        acao.respostas.push_back(FrameVS({{"sequencial", sys::IntToStr(ultimo_ + 1)}, {"retorno", "2"},
                                          {"servico", servico}}));
        return acao;
    }
    if (retorno == 1) ultimo_ = seq;
    const std::string transacao = pedido.GetParamString("transacao");
    if (servico == "iniciar" || servico == "finalizar") {
        resposta({});
    } else if (servico == "consultar") {
        resposta({{"transacao", "\"Administracao Cancelar\";\"Administracao Pendente\";\"Cartao Vender\""}});
    } else if (servico == "executar" && retorno == 0) {
        TSimuladorTEF::TTransacao t;
        t.Header = "CNF";
        t.Aprovada = true;
        Registrar(t);
        resposta({{"transacao", transacao}});
    } else if (servico == "executar" && retorno == 9) {
        TSimuladorTEF::TTransacao t;
        t.Header = "NCN";
        Registrar(t);
        resposta({{"transacao", transacao}});
    } else if (servico == "executar" && (transacao == "Cartao Vender" || transacao == "Digital Pagar")) {
        transacao_ = transacao;
        valor_ = pedido.GetParamDouble("transacao_valor");
        sequencia_ = seq;
        acao.respostas.push_back(FrameVS({{"automacao_coleta_sequencial", "1"},
                                          {"automacao_coleta_retorno", "0"},
                                          {"automacao_coleta_mensagem", "INSIRA OU PASSE O CARTAO"}}));
    } else if (servico == "executar") {
        TSimuladorTEF::TTransacao t;
        t.Header = "ADM";
        t.Aprovada = true;
        Registrar(t);
        resposta({{"mensagem", "OPERACAO CONCLUIDA"}});
    } else {
        resposta({{"mensagem", "Serviço desconhecido"}}, 5);
    }
    return acao;
}

}  // namespace devices::tef::testing
