#include "simport.h"

#include <algorithm>
#include <thread>

#include "deviceerror.h"

namespace platform::device {
namespace {

class TSimulatedPort final : public TDeviceTransport {
public:
    TSimulatedPort(std::string name, std::shared_ptr<TSimulatedPeer> peer, const TDeviceParams& params)
        : TDeviceTransport(std::move(name)), peer_(std::move(peer)), params_(params) {}

    void Configure(const TDeviceParams& params) override { params_ = params; }

    void Write(std::string_view bytes) override {
        if (peer_->Dropped()) throw EOrviDevice("Conexão perdida com a porta " + Name());
        peer_->FromDevice(bytes);
    }

    std::string Read(std::size_t maxBytes, int timeoutMs) override {
        auto deadline = TSimulatedPeer::Clock::now() + std::chrono::milliseconds(std::max(timeoutMs, 0));
        for (;;) {
            Fetch();
            if (!inbox_.empty()) {
                std::string out = inbox_.substr(0, maxBytes);
                inbox_.erase(0, out.size());
                return out;
            }
            if (peer_->Dropped()) throw EOrviDevice("Conexão perdida com a porta " + Name());
            if (TSimulatedPeer::Clock::now() >= deadline) return {};
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    int BytesWaiting() override {
        Fetch();
        return static_cast<int>(inbox_.size());
    }

    void Purge() override {
        Fetch();
        inbox_.clear();
    }

    bool Ready() override {
        if (peer_->Dropped()) return false;
        if (params_.HandShake == THandShake::hsDTR_DSR) return peer_->DSR();
        if (params_.HandShake == THandShake::hsRTS_CTS) return peer_->CTS();
        return true;
    }

    void SetDTR(bool on) override { peer_->DeviceSetDTR(on); }
    void SetRTS(bool on) override { peer_->DeviceSetRTS(on); }
    bool CTS() override { return peer_->CTS(); }
    bool DSR() override { return peer_->DSR(); }

private:
    void Fetch() { inbox_ += peer_->Poll(); }

    std::shared_ptr<TSimulatedPeer> peer_;
    TDeviceParams params_;
    std::string inbox_;
};

}  // namespace

std::unique_ptr<TDeviceTransport> OpenSimulatedPort(const std::string& name, const TDeviceParams& params) {
    auto peer = FindSimulatedPeer(name);
    if (!peer) throw EOrviDevice("Porta não encontrada: SIM:" + name);
    return std::make_unique<TSimulatedPort>("SIM:" + name, std::move(peer), params);
}

}  // namespace platform::device
