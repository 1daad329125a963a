// A TCP port served by the test on 127.0.0.1 behaves like the serial one.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include <platform/device/device.h>

namespace platform::device {
namespace {

using namespace std::chrono_literals;

// Accepts one client, reads what it sends and answers with a fixed text.
class TLoopbackServer {
public:
    explicit TLoopbackServer(std::string answer) : answer_(std::move(answer)) {
        listen_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        // The port stays 0, which lets the system pick a free one; getsockname then tells which,
        // for Address().
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(listen_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        socklen_t len = sizeof addr;
        ::getsockname(listen_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        ::listen(listen_, 1);
        // Started last, when the socket is listening and Serve can use it.
        thread_ = std::thread([this] { Serve(); });
    }
    // The shutdown wakes an accept still waiting when no client ever came. With a client
    // connected, the join lasts until that client closes, so the device must go first; the test
    // declares it after the server for that reason.
    ~TLoopbackServer() {
        ::shutdown(listen_, SHUT_RDWR);
        ::close(listen_);
        thread_.join();
    }
    std::string Address() const { return "127.0.0.1:" + std::to_string(port_); }
    std::string Received() {
        // Waits up to about one second for three bytes, the length of the text the test sends,
        // then returns whatever has come.
        for (int i = 0; i < 200 && received_.size() < 3; ++i) std::this_thread::sleep_for(5ms);
        return received_;
    }

private:
    void Serve() {
        int client = ::accept(listen_, nullptr, nullptr);
        if (client < 0) return;
        char buffer[256];
        // A single recv is enough for the few bytes sent here; anything later is read by the loop
        // below and dropped.
        ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
        if (n > 0) received_.assign(buffer, static_cast<std::size_t>(n));
        if (!answer_.empty()) ::send(client, answer_.data(), answer_.size(), MSG_NOSIGNAL);
        // Keep the connection open but silent until the client goes.
        while (::recv(client, buffer, sizeof buffer, 0) > 0) {}
        ::close(client);
    }

    std::string answer_;
    int listen_ = -1;
    int port_ = 0;
    std::thread thread_;
    std::string received_;
};

TEST(TcpPort, SendReadAndTimeOut) {
    TLoopbackServer server("\x02" "PESO 1,250\x03");
    TOrviDevice device;
    device.SetPorta(server.Address());
    EXPECT_TRUE(device.IsTCPPort());
    device.Ativar();
    // A TCP port counts as on line once it is connected.
    EXPECT_TRUE(device.EmLinha(1));
    device.EnviaString("\x05P\r");
    EXPECT_EQ(server.Received(), "\x05P\r");
    // No count or terminator is given, so the read ends when the line goes quiet.
    EXPECT_EQ(device.LeString(200), "\x02" "PESO 1,250\x03");
    // The server holds the connection open without sending, so this must be a time-out. Had it
    // closed, the read would report a lost connection.
    EXPECT_THROW(device.LeString(200), EOrviDeviceTimeOut);
}

TEST(TcpPort, NobodyListeningIsAnErrorNamingTheAddress) {
    // Bound only to learn a free port number and closed without ever listening, so a connection to
    // that address is refused.
    int probe = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(probe, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    ::getsockname(probe, reinterpret_cast<sockaddr*>(&addr), &len);
    std::string address = "127.0.0.1:" + std::to_string(ntohs(addr.sin_port));
    ::close(probe);

    TOrviDevice device;
    device.SetPorta(address);
    try {
        device.Ativar();
        FAIL();
    } catch (const EOrviDevice& e) {
        EXPECT_NE(std::string(e.what()).find(address), std::string::npos) << e.what();
    }
    EXPECT_FALSE(device.Ativo());
}

// A printer on the network that stopped taking bytes: a write fails once the
// port's DeadLockTimeOut passed without one taken, as on a serial port.
TEST(TcpPort, AWriteTheListenerNeverTakesFailsAfterTheDeadLockTimeOut) {
    const int escuta = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(escuta, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    ::getsockname(escuta, reinterpret_cast<sockaddr*>(&addr), &len);
    ::listen(escuta, 1);
    const std::string address = "127.0.0.1:" + std::to_string(ntohs(addr.sin_port));
    TOrviDevice device;
    device.SetPorta(address);
    // Set before activation, so the port has the shorter limit from its first write.
    device.SetDeadLockTimeOut(300);
    // The system completes the connection from the listen queue, so Ativar returns although accept
    // is called only afterwards, on the same thread.
    device.Ativar();
    const int aceito = ::accept(escuta, nullptr, nullptr);  // never read
    const auto inicio = std::chrono::steady_clock::now();
    try {
        // 64 << 20 is 67,108,864 bytes, meant to exceed by far what the two socket buffers hold,
        // so the write stalls once they are full.
        device.EnviaString(std::string(64u << 20, 'x'));
        ADD_FAILURE() << "64 MB taken by a listener that reads nothing";
    } catch (const EOrviDevice& e) {
        EXPECT_EQ(std::string(e.what()), "Tempo esgotado enviando dados para " + address);
    }
    const auto levou = std::chrono::steady_clock::now() - inicio;
    // Leaves time to fill the buffers before the stall, yet stays below the default limit of 5000
    // ms, so a setting that never reached the port would be noticed.
    EXPECT_LT(levou, 3s);  // the 300 ms without a byte taken, not 5 s
    device.Desativar();
    ::close(aceito);
    ::close(escuta);
}

}  // namespace
}  // namespace platform::device
