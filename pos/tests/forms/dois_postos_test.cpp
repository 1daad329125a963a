// Two stations of one shop on one Firebird server, each through the real
// start-up: a second station on a register another station holds is refused
// naming it, until the first ends or dies; a register whose NFC-e series
// another register of the company issues in is refused too. And a station
// whose connection the server ends.
#include "common/dialog.h"
#include "pos/demo_aux.h"
#include "pos/forms/abertura_caixa.h"
#include "pos/forms/fecha_venda.h"
#include "pos/forms/login_form.h"
#include "pos/forms/main_form.h"
#include "pos/forms/mesas.h"
#include "pos/forms/vendas_caixa.h"
#include "pos/sale/venda.h"
#include "pos/startup.h"

#include <common/shell_steps.h>
#include <db/demo_station.h>
#include <platform/db/lookup.h>
#include <platform/db/query.h>
#include <platform/db/testing/firebird_server.h>
#include <platform/db/transaction.h>
#include <platform/net/tests/free_port.h>
#include <platform/sys/ini.h>
#include <platform/sys/paths.h>
#include <platform/sys/process.h>
#include <platform/ui/application.h>
#include <platform/ui/testing/uitest.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <thread>
#include <vector>

namespace pos {
namespace {

namespace fs = std::filesystem;
namespace sys = platform::sys;
namespace ui = platform::ui;
using platform::db::testing::FirebirdServer;

std::string Env(const char* nome) {
    const char* v = std::getenv(nome);
    return v ? v : "";
}

int Roda() {
    char nome[] = "MVNFCe";
    char* argv[] = {nome, nullptr};
    return RunMVNFCe(1, argv);
}

// A relay between a station and the server that keeps the server's side open
// when the station's side closes, as a power cut leaves it: the server goes on
// holding the station's connection.
class RetransmissorQueSegura {
public:
    explicit RetransmissorQueSegura(int destino) : destino_(destino) {
        escuta_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t n = sizeof a;
        if (::bind(escuta_, reinterpret_cast<sockaddr*>(&a), n) != 0 || ::listen(escuta_, 8) != 0)
            throw std::runtime_error("relay without a port");
        ::getsockname(escuta_, reinterpret_cast<sockaddr*>(&a), &n);
        porta_ = ntohs(a.sin_port);
        thread_ = std::thread([this] { Roda(); });
    }
    ~RetransmissorQueSegura() {
        parar_ = true;
        thread_.join();
        for (const Par& p : pares_) {
            if (p.estacao >= 0) ::close(p.estacao);
            ::close(p.servidor);
        }
        ::close(escuta_);
    }
    int Porta() const { return porta_; }

private:
    struct Par {
        int estacao, servidor;
    };
    void Roda() {
        while (!parar_) {
            std::vector<pollfd> fds{{escuta_, POLLIN, 0}};
            for (const Par& p : pares_) {
                fds.push_back({p.estacao, static_cast<short>(p.estacao >= 0 ? POLLIN : 0), 0});
                fds.push_back({p.servidor, POLLIN, 0});
            }
            if (::poll(fds.data(), fds.size(), 20) <= 0) continue;
            if (fds[0].revents & POLLIN) Aceita();
            for (std::size_t i = 0; i < pares_.size() && 1 + 2 * i + 1 < fds.size(); ++i) {
                Par& p = pares_[i];
                char b[65536];
                if (p.estacao >= 0 && (fds[1 + 2 * i].revents & (POLLIN | POLLHUP))) {
                    const ssize_t n = ::recv(p.estacao, b, sizeof b, 0);
                    if (n > 0) {
                        ::send(p.servidor, b, static_cast<std::size_t>(n), MSG_NOSIGNAL);
                    } else {
                        // The station died: its connection stays open on the server.
                        ::close(p.estacao);
                        p.estacao = -1;
                    }
                }
                if (fds[2 + 2 * i].revents & (POLLIN | POLLHUP)) {
                    const ssize_t n = ::recv(p.servidor, b, sizeof b, 0);
                    if (n > 0 && p.estacao >= 0) ::send(p.estacao, b, static_cast<std::size_t>(n), MSG_NOSIGNAL);
                    if (n <= 0 && p.estacao >= 0) ::shutdown(p.estacao, SHUT_RDWR);
                }
            }
        }
    }
    void Aceita() {
        const int e = ::accept4(escuta_, nullptr, nullptr, SOCK_CLOEXEC);
        if (e < 0) return;
        const int s = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(static_cast<uint16_t>(destino_));
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
            ::close(e);
            ::close(s);
            return;
        }
        pares_.push_back({e, s});
    }

    int destino_, escuta_ = -1, porta_ = 0;
    std::atomic<bool> parar_{false};
    std::vector<Par> pares_;
    std::thread thread_;
};

// The first station: started by the tests below as a process of its own. It
// starts, waits at the sign-in window until told to end, and ends there.
class PostoAberto : public ui::testing::UiTest {};

TEST_F(PostoAberto, SeguraOCaixaAteOFim) {
    const std::string pronto = Env("MV_TESTE_POSTO_PRONTO");
    if (pronto.empty()) GTEST_SKIP() << "started by DoisPostos";
    const std::string fim = Env("MV_TESTE_POSTO_FIM");
    // Written whole under another name, then renamed: the waiting test, which looks for
    // the name, never reads it empty (it did on a busy machine).
    const auto diz = [&pronto](const char* visto) {
        { std::ofstream(pronto + ".parcial") << visto; }
        fs::rename(pronto + ".parcial", pronto);
    };
    bool entrou = false;
    OnNextModal([&](ui::Form& f) {
        auto* login = dynamic_cast<TFrmSenha*>(&f);
        if (!login) {
            diz("recusado");
            f.Close();
            return;
        }
        entrou = true;
        diz("login");
        // Waiting at the window as a cashier would: the program's timers run;
        // or held, as a long card wait or a modal box holds the window thread.
        const bool segura = Env("MV_TESTE_POSTO_SEGURA") == "1";
        while (!fs::exists(fim)) {
            if (!segura) ui::Application::ProcessMessages();
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        login->BtnCancelarClick();
    });
    Roda();
    EXPECT_TRUE(entrou);
}

class DoisPostos : public ui::testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        if (!FirebirdServer::Available()) GTEST_SKIP() << "no Firebird server installed";
        servidor_ = std::make_unique<FirebirdServer>(fs::path(raiz_.Path()) / "fb");
        // Station A: the demo station with its database moved onto the server.
        const db::DemoStation demo = db::PrepareDemoStation(homeA_.Path(), dadosA_.Path());
        PreparaArquivoAuxiliarDemo(homeA_.Path());
        banco_ = (servidor_->DataDir() / "MVDEMO.FDB").string();
        fs::create_directories(servidor_->DataDir());
        fs::copy_file(demo.database, banco_);
        fs::remove(demo.database);
        {
            sys::TIniFile ini(sys::FindFileNoCase(homeA_.Path(), "dovuzazodav.ini"));
            ini.WriteString("ConfiguracaoLocal", "SERVIDOR", "127.0.0.1");
            ini.WriteString("ConfiguracaoLocal", "CaminhoBanco",
                            "127.0.0.1/" + std::to_string(servidor_->Port()) + ":" + banco_);
            ini.WriteString("ConfiguracaoLocal", "USUARIO_BANCO", servidor_->User());
        }
        setenv("MV_DB_PASSWORD", servidor_->Password().c_str(), 1);
        // Station B: the same settings, so the same register.
        fs::copy(homeA_.Path(), homeB_.Path(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    }
    void TearDown() override {
        if (pidA_ > 0) {
            ::kill(pidA_, SIGKILL);
            ::waitpid(pidA_, nullptr, 0);
        }
        unsetenv("MV_HOME");
        unsetenv("MV_DATA");
        unsetenv("MV_DB_PASSWORD");
        UiTest::TearDown();
    }

    // Station A started in a process of its own, waiting at its sign-in window
    // (with another home or data root: another station in A's place).
    // `segura`: its window thread held from the sign-in window on.
    void IniciaA() { IniciaA(homeA_.Path(), dadosA_.Path()); }
    void IniciaA(const std::string& home, const std::string& dados, bool segura = false) {
        fs::remove(pronto_);
        fs::remove(fim_);
        setenv("MV_HOME", home.c_str(), 1);
        setenv("MV_DATA", dados.c_str(), 1);
        setenv("MV_TESTE_POSTO_PRONTO", pronto_.c_str(), 1);
        setenv("MV_TESTE_POSTO_FIM", fim_.c_str(), 1);
        if (segura) setenv("MV_TESTE_POSTO_SEGURA", "1", 1);
        pidA_ = sys::StartProcess(fs::read_symlink("/proc/self/exe").string(),
                                  {"--gtest_filter=PostoAberto.SeguraOCaixaAteOFim"}, false)
                    .pid;
        unsetenv("MV_TESTE_POSTO_PRONTO");
        unsetenv("MV_TESTE_POSTO_FIM");
        unsetenv("MV_TESTE_POSTO_SEGURA");
        const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!fs::exists(pronto_) && std::chrono::steady_clock::now() < limite)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        std::ifstream in(pronto_);
        std::string visto;
        in >> visto;
        ASSERT_EQ(visto, "login") << "station A did not reach its sign-in window";
    }
    // Ends A at its sign-in window, as a cashier closing it; its exit code.
    int TerminaA() {
        std::ofstream(fim_) << "fim";
        int status = 0;
        ::waitpid(pidA_, &status, 0);
        pidA_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    void MataA() {
        ::kill(pidA_, SIGKILL);
        ::waitpid(pidA_, nullptr, 0);
        pidA_ = -1;
    }
    // Station B's real start in this process: the refusal it shows, or
    // "login" when it reaches its sign-in window (cancelled there).
    std::string IniciaB() { return IniciaB(dadosB_.Path()); }
    std::string IniciaB(const std::string& dados) {
        setenv("MV_HOME", homeB_.Path().c_str(), 1);
        setenv("MV_DATA", dados.c_str(), 1);
        std::string visto = "nada";
        OnNextModal([&](ui::Form& f) {
            if (auto* login = dynamic_cast<TFrmSenha*>(&f)) {
                visto = "login";
                login->BtnCancelarClick();
                return;
            }
            auto& d = dynamic_cast<common::TfrmDialog&>(f);
            visto = d.Men->Caption() + "|" + d.Caption();
            d.Close();
        });
        Roda();
        return visto;
    }
    // The live connections of other programs holding register 1's seat.
    int Assentos() {
        platform::db::Database b(Conexao());
        b.Open();
        return static_cast<int>(platform::db::QueryInt(
            b, "SELECT COUNT(*) FROM MON$CONTEXT_VARIABLES WHERE MON$VARIABLE_NAME = 'MV_CAIXA' AND "
               "MON$VARIABLE_VALUE = '1/1' AND MON$ATTACHMENT_ID <> CURRENT_CONNECTION"));
    }
    // Station B's settings reach the server through `porta`.
    void PortaDeB(int porta) {
        sys::TIniFile ini(sys::FindFileNoCase(homeB_.Path(), "dovuzazodav.ini"));
        ini.WriteString("ConfiguracaoLocal", "CaminhoBanco", "127.0.0.1/" + std::to_string(porta) + ":" + banco_);
    }
    platform::db::ConnectionSettings Conexao() const {
        platform::db::ConnectionSettings s;
        s.database = "127.0.0.1/" + std::to_string(servidor_->Port()) + ":" + banco_;
        s.user = servidor_->User();
        s.password = servidor_->Password();
        return s;
    }
    void Sql(const std::string& sql) {
        platform::db::Database b(Conexao());
        b.Open();
        platform::db::TransactionScope t(b.DefaultTransaction());
        platform::db::Query q(b);
        q.SetSQL(sql);
        q.ExecSQL();
        t.Commit();
    }

    // The image of the data root `primeira` taken while A runs on it: on the clone's own
    // machine A's process is not to be seen, its identity there is another boot's.
    void ImagemDurante(const std::string& primeira, const std::string& imagem) {
        fs::copy(primeira, imagem, fs::copy_options::recursive);
        const std::string registro = imagem + "/assento_caixa.txt";
        std::ifstream in(registro);
        std::string sessao, processo, conexao;
        ASSERT_TRUE(std::getline(in, sessao) && std::getline(in, processo) && std::getline(in, conexao));
        in.close();
        std::ofstream(registro, std::ios::trunc) << sessao << "\n"
                                                 << "outra-maquina" << processo.substr(processo.find('/')) << "\n"
                                                 << conexao << "\n";
    }

    sys::TempFolder raiz_{"pos-dois-postos"}, homeA_{"pos-posto-a"}, homeB_{"pos-posto-b"}, dadosA_{"pos-dados-a"},
        dadosB_{"pos-dados-b"};
    std::unique_ptr<FirebirdServer> servidor_;
    std::string banco_;
    const std::string pronto_ = raiz_.Path() + "pronto", fim_ = raiz_.Path() + "fim";
    pid_t pidA_ = -1;
};

TEST_F(DoisPostos, OMesmoCaixaEmDuasEstacoesSoAbreEmUmaPorVez) {
    const std::string recusa = "O caixa 1 já está em uso na estação " + common::StationName() +
                               ". Cada caixa só pode ser usado por uma estação.|MVPDV - Caixa";
    IniciaA();
    EXPECT_EQ(IniciaB(), recusa);
    // Once A has ended, B starts on the register; and A is refused while B holds it.
    EXPECT_EQ(TerminaA(), 0);
    EXPECT_EQ(IniciaB(), "login");
    // A station that died gives the register up with its connection.
    IniciaA();
    EXPECT_EQ(IniciaB(), recusa);
    MataA();
    const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    std::string visto;
    while ((visto = IniciaB()) != "login" && std::chrono::steady_clock::now() < limite)
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_EQ(visto, "login");
}

// What a power cut at a station leaves: the server still holds its connection,
// with its seat, until it notices the client is gone (a relay that keeps the
// server's side open when the station dies plays the cut). The same station
// (its machine and data root, where one copy runs at a time) takes back the
// seat its own earlier run left; a seat another station holds stays refused.
TEST_F(DoisPostos, OAssentoQueUmaQuedaDeixouVoltaParaAMesmaEstacao) {
    RetransmissorQueSegura queda(servidor_->Port());
    PortaDeB(queda.Porta());
    IniciaA(homeB_.Path(), dadosB_.Path());
    MataA();
    ASSERT_EQ(Assentos(), 1) << "the cut left no connection behind";
    EXPECT_EQ(IniciaB(), "login");
    EXPECT_EQ(Assentos(), 0);
    // The same machine's name with another data root is another station.
    IniciaA();
    EXPECT_EQ(IniciaB(), "O caixa 1 já está em uso na estação " + common::StationName() +
                             ". Cada caixa só pode ser usado por uma estação.|MVPDV - Caixa");
    EXPECT_EQ(Assentos(), 1);
    EXPECT_EQ(TerminaA(), 0);
}

// Two machines made from one image carry one mark (machine name and data root).
// The second's start is refused naming the first and cuts nothing: the first
// keeps its connection. The image here is the data root's copy, taken before
// the first started or while it ran, behind the same path.
TEST_F(DoisPostos, UmaEstacaoClonadaERecusadaSemDerrubarAOutra) {
    const std::string raiz = raiz_.Path() + "clone/";
    fs::create_directories(raiz);
    const std::string dados = raiz + "dados", primeira = raiz + "primeira", imagem = raiz + "imagem";
    fs::copy(dadosA_.Path(), primeira, fs::copy_options::recursive);
    for (const bool durante : {false, true}) {
        SCOPED_TRACE(durante ? "image taken while the first ran" : "image taken before the first started");
        fs::remove_all(imagem);
        if (!durante) fs::copy(primeira, imagem, fs::copy_options::recursive);
        fs::remove(dados);
        fs::create_directory_symlink(primeira, dados);
        IniciaA(homeA_.Path(), dados);
        if (durante) {
            ASSERT_NO_FATAL_FAILURE(ImagemDurante(primeira, imagem));
        }
        // The clone: the same path, its own copy behind it.
        fs::remove(dados);
        fs::create_directory_symlink(imagem, dados);
        EXPECT_EQ(IniciaB(dados), "O caixa 1 já está em uso na estação " + common::StationName() +
                                      ". Cada caixa só pode ser usado por uma estação.|MVPDV - Caixa");
        EXPECT_EQ(Assentos(), 1) << "the first station lost its connection";
        EXPECT_EQ(TerminaA(), 0);
    }
}

// A till whose window thread is held (a long card wait, a modal box) past the
// heartbeat's expiry keeps its seat: a clone started then is still refused.
TEST_F(DoisPostos, UmCaixaSeguradoNumaEsperaLongaGuardaOAssento) {
    const std::string raiz = raiz_.Path() + "segurado/";
    fs::create_directories(raiz);
    const std::string dados = raiz + "dados", primeira = raiz + "primeira", imagem = raiz + "imagem";
    fs::copy(dadosA_.Path(), primeira, fs::copy_options::recursive);
    fs::create_directory_symlink(primeira, dados);
    IniciaA(homeA_.Path(), dados, /*segura=*/true);
    ASSERT_NO_FATAL_FAILURE(ImagemDurante(primeira, imagem));
    std::this_thread::sleep_for(std::chrono::seconds(kPulsoParado + kPulsoIntervalo));
    fs::remove(dados);
    fs::create_directory_symlink(imagem, dados);
    EXPECT_EQ(IniciaB(dados), "O caixa 1 já está em uso na estação " + common::StationName() +
                                  ". Cada caixa só pode ser usado por uma estação.|MVPDV - Caixa");
    EXPECT_EQ(Assentos(), 1) << "the held station lost its connection";
    EXPECT_EQ(TerminaA(), 0);
}

TEST_F(DoisPostos, UmaSerieDeNFCeJaUsadaPorOutroCaixaRecusaAPartida) {
    IniciaA();  // register 1, series 1
    // Registers 2 and 3 of the same company; station B runs register 2.
    for (int caixa : {2, 3})
        Sql("INSERT INTO CAIXA (COD_CAI, COD_EMP, DESC_CAI, TAMANHO_DESC_CUPOM, INDICE_GAVETA, ECF_MFD, TRUNCAR_CAI, "
            "IMPRIMIR_COMPROVANTE_ECF, CORTA_PAPEL, IMPRIME_FICHA, CASAS_DECIMAIS, CASAS_DECIMAIS_UNITARIO, "
            "INDICE_BALANCA, TEF_CAI, EXPORTAR_DADOS, INTERVALO_RECEBE, INTERVALO_TRANSMITE, DIAS_ATUALIZACAO_PAF, "
            "TP_EMISSAO, INDICE_GER_OS, INDICE_GER_ORCAMENTO, INDICE_GER_MESA, NFCE_SERIE, NFCE_NUMERO) SELECT " +
            std::to_string(caixa) + ", COD_EMP, 'BALCAO " + std::to_string(caixa) +
            "', TAMANHO_DESC_CUPOM, INDICE_GAVETA, ECF_MFD, TRUNCAR_CAI, IMPRIMIR_COMPROVANTE_ECF, CORTA_PAPEL, "
            "IMPRIME_FICHA, CASAS_DECIMAIS, CASAS_DECIMAIS_UNITARIO, INDICE_BALANCA, TEF_CAI, EXPORTAR_DADOS, "
            "INTERVALO_RECEBE, INTERVALO_TRANSMITE, DIAS_ATUALIZACAO_PAF, TP_EMISSAO, INDICE_GER_OS, "
            "INDICE_GER_ORCAMENTO, INDICE_GER_MESA, NULL, 0 FROM CAIXA WHERE COD_CAI = 1 AND COD_EMP = 1");
    sys::TIniFile(sys::FindFileNoCase(homeB_.Path(), "PafEcf.ini")).WriteString("ConfiguracaoLocal", "Caixa", "2");
    struct Caso {
        const char *serie2, *serie3, *tipo3, *visto;
    };
    const Caso casos[] = {
        {"1", "3", "1", "A série 1 da NFC-e já é usada pelo caixa 1 (CAIXA 001). Cada caixa precisa de uma série "
                        "própria.|MVPDV - Caixa"},
        // No series on either: both would issue in series 0.
        {"NULL", "NULL", "1", "A série 0 da NFC-e já é usada pelo caixa 3 (BALCAO 3). Cada caixa precisa de uma série "
                              "própria.|MVPDV - Caixa"},
        {"NULL", "NULL", "2", "login"},  // register 3 keeps mirror sales only: it issues no NFC-e
        {"2", "NULL", "1", "login"},
    };
    for (const Caso& c : casos) {
        Sql(std::string("UPDATE CAIXA SET NFCE_SERIE = ") + c.serie2 + " WHERE COD_CAI = 2 AND COD_EMP = 1");
        Sql(std::string("UPDATE CAIXA SET NFCE_SERIE = ") + c.serie3 + ", TP_EMISSAO = " + c.tipo3 +
            " WHERE COD_CAI = 3 AND COD_EMP = 1");
        EXPECT_EQ(IniciaB(), c.visto) << c.serie2 << " / " << c.serie3;
    }
    EXPECT_EQ(TerminaA(), 0);
}

// A till whose connection the server ends (its attachments deleted, as an
// administrator or a restart of the server does) says so once and ends in order,
// never waiting on the dead connection; its open sale is there at the next start.
class ConexaoEncerrada : public DoisPostos {
protected:
    // Signs in on the demo's cashier; the sale screen then runs `naTela`.
    int Vende(bool abreOCaixa, const std::function<void(TFrmVendasCaixa&)>& naTela) {
        OnNextModal([](ui::Form& f) {
            auto& login = dynamic_cast<TFrmSenha&>(f);
            login.Edtusu->SetText("ADM");
            login.Edtsenha->SetText("1234");
            login.BtnOKClick();
            if (login.Showing()) login.BtnCancelarClick();
        });
        if (abreOCaixa) {
            Responde("Caixa ainda não foi aberto, deseja abrir o caixa?");
            OnNextModal([](ui::Form& f) {
                auto& a = dynamic_cast<TFrmAberturaCaixa&>(f);
                a.EdtSuprimento->SetValue(100);
                a.BtnOkClick();
            });
            Responde("Deseja abrir o Caixa?");
        }
        OnNextModal([naTela](ui::Form& f) { naTela(dynamic_cast<TFrmVendasCaixa&>(f)); });
        return Roda();
    }
    void Responde(const std::string& texto) {
        OnNextModal([texto](ui::Form& f) {
            auto* d = dynamic_cast<common::TfrmDialog*>(&f);
            EXPECT_EQ(d ? d->Men->Caption() : "(" + f.Caption() + ")", texto);
            if (d) d->SimClick();
            else f.Close();
        });
    }
    void Bipa(TFrmVendasCaixa& v, const char* codigo) {
        Focus(*v.EdtCodBarra);
        v.EdtCodBarra->SetText(codigo);
        PressKey(ui::VK_RETURN);
    }
};

TEST_F(ConexaoEncerrada, OCaixaAvisaUmaVezETerminaComAVendaGuardada) {
    // The demo's point of sale (its virtual printer), on the server.
    setenv("MV_HOME", homeA_.Path().c_str(), 1);
    setenv("MV_DATA", dadosA_.Path().c_str(), 1);
    ASSERT_EQ(std::system((std::string("'") + MV_DEMO_PDV_EXE + "' --home '" + homeA_.Path() + "' > /dev/null").c_str()), 0);
    // No card program on its port, whatever listens on the default one (a demo station beside).
    sys::TIniFile(sys::FindFileNoCase(homeA_.Path(), "PafEcf.ini"))
        .WriteString("ConfiguracaoLocal", "VESPAGUE_PORTA", std::to_string(platform::net::testing::FreeLoopbackPort()));
    const std::string aviso =
        "A conexão com o banco de dados foi encerrada (pelo servidor, por outro programa ou pela rede): feche o "
        "programa e abra-o novamente.";
    // Each window the cashier may be in when the connection ends: `corta` ends it,
    // then the window's next actions meet it; true when the window still shows.
    using Corta = std::function<void()>;
    struct Janela {
        const char* nome;
        std::function<bool(TFrmVendasCaixa&, const Corta&)> age;
        const char* total;  // of the sale the next start takes up again ("": none)
    };
    int conta = 0;  // the tables screen's account
    const Janela janelas[] = {
        {"tela de vendas",
         [this](TFrmVendasCaixa& v, const Corta& corta) {
             corta();
             for (const char* codigo : {"7896065880014", "7896006711117"}) {
                 if (!v.Showing()) break;
                 Bipa(v, codigo);
                 ProcessEvents();
             }
             return v.Showing();
         },
         "27,90"},
        {"fechamento",
         [this](TFrmVendasCaixa& v, const Corta& corta) {
             bool mostrava = false;
             OnNextModal([](ui::Form& f) {  // the demo station's card program is not running
                 auto& d = dynamic_cast<common::TfrmDialog&>(f);
                 EXPECT_EQ(d.Men->Caption().rfind("Erro ao conectar", 0), 0u) << d.Men->Caption();
                 d.SimClick();
             });
             OnNextModal([&](ui::Form& f) {
                 auto& fecha = dynamic_cast<fechamento::TFrmFechaVenda&>(f);
                 ProcessEvents();
                 fecha.DBGridFormas->SetCells(1, 0, "27,90");
                 fecha.LeGrade();
                 corta();
                 for (int i = 0; i < 2 && fecha.Showing(); ++i) {
                     PressKey(ui::VK_F5);
                     ProcessEvents();
                 }
                 mostrava = fecha.Showing();
                 if (mostrava) f.Close();
             });
             Focus(*v.EdtCodBarra);
             PressKey(ui::VK_F5);
             ProcessEvents();
             return mostrava || v.Showing();
         },
         "27,90"},
        {"mesas",
         [this, &conta](TFrmVendasCaixa& v, const Corta& corta) {
             // Without a sale F1 leaves to the main form, whose "Atendimento Mesas" opens the tables.
             EXPECT_TRUE(v.Venda_.CancelaTudo(false));
             bool mostrava = false;
             OnNextModal([&](ui::Form& f) {
                 auto& m = dynamic_cast<TFrmMesas&>(f);
                 ProcessEvents();
                 Messages().Answer(ui::IDYES);  // "Iniciar o Atendimento da Mesa?"
                 auto digita = [this](ui::Control& c, const char* texto) {
                     Focus(c);
                     Type(texto);
                     PressKey(ui::VK_RETURN);
                     ProcessEvents();
                 };
                 digita(*m.EdtMesa, "1");
                 conta = m.CodContaAtual;
                 ASSERT_GT(conta, 0);
                 digita(*m.EdtCodPro, "2702");
                 digita(*m.EdtQuant, "");
                 corta();
                 // F4 (the order to the kitchen), then another item.
                 Focus(*m.EdtMesa);
                 PressKey(ui::VK_F4);
                 ProcessEvents();
                 if (m.Showing()) digita(*m.EdtCodPro, "2702");
                 if (m.Showing()) digita(*m.EdtQuant, "");
                 mostrava = m.Showing();
                 if (mostrava) f.Close();
             });
             Focus(*v.EdtCodBarra);
             PressKey(ui::VK_F1);
             QTimer::singleShot(0, [] {
                 for (QWidget* w : QApplication::topLevelWidgets())
                     if (auto* p = dynamic_cast<TFrmPadraoPafECf*>(ui::ControlOf(w)); p && w->isVisible()) p->A1->Click();
             });
             ProcessEvents();
             return mostrava;
         },
         ""},
    };
    bool abreOCaixa = true;
    for (const Janela& j : janelas) {
        SCOPED_TRACE(j.nome);
        int venda = 0, avisos = 0;
        bool continuou = false;
        const Corta corta = [&] {
            Sql("DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID <> CURRENT_CONNECTION AND MON$SYSTEM_FLAG = 0");
            OnNextModal([&](ui::Form& f) {
                auto* d = dynamic_cast<common::TfrmDialog*>(&f);
                const std::string texto = d ? d->Men->Caption() : f.Caption();
                avisos += texto.rfind(aviso, 0) == 0;
                EXPECT_EQ(texto.rfind(aviso, 0), 0u) << texto;
                if (d) d->SimClick();
                else f.Close();
            });
        };
        const int rc = Vende(abreOCaixa, [&](TFrmVendasCaixa& v) {
            Bipa(v, "7896006711117");
            venda = Venda().CodVenda;
            ASSERT_GT(venda, 0);
            continuou = j.age(v, corta);
            if (continuou) {
                Venda().SemVendaEmAndamento = true;
                CloseBox(v);
            }
        });
        abreOCaixa = false;
        for (const auto& m : Messages().Shown()) avisos += m.text.find("foi encerrada") != std::string::npos;
        EXPECT_EQ(avisos, 1) << "said once";
        ASSERT_FALSE(continuou) << "the window carried on without its connection";
        EXPECT_EQ(rc, 0);

        // The next start has the sale as its first item left it (a new process: not ending).
        ui::detail::ResetTerminated();
        Messages().Clear();
        Venda() = EstadoVenda{};
        int retomada = 0;
        std::string total;
        Vende(false, [&](TFrmVendasCaixa& v) {
            retomada = Venda().CodVenda;
            total = v.EdtTotalVenda->Text();
            if (retomada) { EXPECT_TRUE(v.Venda_.CancelaTudo(false)); }
            CloseBox(v);
        });
        EXPECT_EQ(retomada, *j.total ? venda : 0);
        EXPECT_EQ(total, *j.total ? j.total : "0,00");
        Messages().Clear();
        Venda() = EstadoVenda{};
    }
    // The table's item is on its account, the one entered before the cut.
    platform::db::Database b(Conexao());
    b.Open();
    EXPECT_EQ(platform::db::QueryInt(b, "SELECT COUNT(*) FROM COZINHA WHERE CODIGO = " + std::to_string(conta)), 1);
}

}  // namespace
}  // namespace pos
