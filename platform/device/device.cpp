#include "device.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>

#include <platform/sys/paths.h>

#include "fileport.h"
#include "serialport.h"
#include "simport.h"
#include "tcpport.h"

namespace platform::device {
namespace {

using Clock = std::chrono::steady_clock;

std::function<void()>& MessagePump() {
    static std::function<void()> pump;
    return pump;
}

// Slice of a wait between two looks at the message pump.
constexpr int kSliceMs = 20;

// An answer read without a count or terminator ends when the line has been
// quiet this long. The floor covers USB-serial adapters, which hand bytes over
// in bursts every 16 ms, and sockets, whose segments have no character time.
constexpr int kQuietFloorMs = 20;
constexpr int kQuietChars = 4;

int BitsPerChar(const TDeviceParams& p) {
    int stop = p.Stop == TStopBits::s1 ? 1 : 2;  // 1.5 rounds up
    return 1 + p.Data + (p.Parity == TParity::pNone ? 0 : 1) + stop;
}

}  // namespace

TOrviDevice::TOrviDevice() { SetDefaultValues(); }

TOrviDevice::~TOrviDevice() { Desativar(); }

void TOrviDevice::SetMessagePump(std::function<void()> pump) { MessagePump() = std::move(pump); }

void TOrviDevice::SetDefaultValues() {
    ApplyParams(TDeviceParams{});
    timeOut_ = 3;
}

void TOrviDevice::SetPorta(const std::string& porta) {
    if (porta == porta_) return;
    bool wasActive = active_;
    Desativar();
    porta_ = porta;
    if (wasActive) Ativar();
}

void TOrviDevice::ApplyParams(const TDeviceParams& params) {
    if (transport_) transport_->Configure(params);
    params_ = params;
}

void TOrviDevice::SetBaud(int baud) {
    CheckBaud(baud);
    TDeviceParams p = params_;
    p.Baud = baud;
    ApplyParams(p);
}

void TOrviDevice::SetData(int data) {
    CheckData(data);
    TDeviceParams p = params_;
    p.Data = data;
    ApplyParams(p);
}

void TOrviDevice::SetParity(TParity parity) {
    TDeviceParams p = params_;
    p.Parity = parity;
    ApplyParams(p);
}

void TOrviDevice::SetStop(TStopBits stop) {
    TDeviceParams p = params_;
    p.Stop = stop;
    ApplyParams(p);
}

void TOrviDevice::SetHandShake(THandShake handShake) {
    TDeviceParams p = params_;
    p.HandShake = handShake;
    ApplyParams(p);
}

void TOrviDevice::SetDeadLockTimeOut(int milliseconds) {
    TDeviceParams p = params_;
    p.DeadLockTimeOut = milliseconds < 0 ? 0 : milliseconds;
    ApplyParams(p);
}

void TOrviDevice::SetParamsString(const std::string& text) { ApplyParams(ParseParams(text, params_)); }

TOrviPortKind TOrviDevice::Kind() const { return ClassifyPort(PortaResolvida()); }

std::unique_ptr<TDeviceTransport> TOrviDevice::Open() const {
    std::string resolved = PortaResolvida();
    std::string display = resolved == porta_ ? porta_ : porta_ + " (" + resolved + ")";
    switch (ClassifyPort(resolved)) {
        case TOrviPortKind::pkSerial: return OpenSerialPort(resolved, display, params_);
        case TOrviPortKind::pkArquivo: return OpenFilePort(platform::sys::MapWindowsPath(resolved), display);
        case TOrviPortKind::pkFilaRaw: return OpenRawPrinterPort(resolved.substr(4));
        case TOrviPortKind::pkSimulada: return OpenSimulatedPort(resolved.substr(4), params_);
        case TOrviPortKind::pkTCP: {
            std::string host;
            int port = 0;
            SplitTcpAddress(resolved, host, port);
            auto tcp = OpenTcpPort(host, port, std::max(timeOut_, 1) * 1000);
            tcp->Configure(params_);
            return tcp;
        }
        case TOrviPortKind::pkDLL: return nullptr;
        default: throw EOrviDevice("Porta não definida");
    }
}

void TOrviDevice::Ativar() {
    if (active_) return;
    transport_ = Open();
    inbox_.clear();
    active_ = true;
}

void TOrviDevice::Desativar() {
    transport_.reset();
    inbox_.clear();
    active_ = false;
}

TDeviceTransport& TOrviDevice::Transport(const char* operation) {
    if (!active_) throw EOrviDevice(std::string("Dispositivo não está ativo (") + operation + "): " + porta_);
    if (!transport_)
        throw EOrviDevice("A porta " + porta_ + " é controlada pela biblioteca do fabricante");
    return *transport_;
}

void TOrviDevice::Pump() const {
    if (ProcessaMensagens && MessagePump()) MessagePump()();
}

bool TOrviDevice::EmLinha(int timeOutSeconds) {
    if (!active_) return false;
    if (!transport_) return true;
    auto deadline = Clock::now() + std::chrono::seconds(std::max(timeOutSeconds, 0));
    for (;;) {
        if (transport_->Ready()) return true;
        if (Clock::now() >= deadline) return false;
        Pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

void TOrviDevice::EnviaString(const std::string& bytes) {
    TDeviceTransport& t = Transport("EnviaString");
    t.Write(bytes);
    if (recorder_) recorder_->Tx(bytes);
}

void TOrviDevice::EnviaByte(unsigned char byte) { EnviaString(std::string(1, static_cast<char>(byte))); }

// Reads into the input buffer until enough() or the deadline; false on time-out.
bool TOrviDevice::FillUntil(Clock::time_point deadline, const std::function<bool()>& enough) {
    TDeviceTransport& t = Transport("LeString");
    while (!enough()) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) return false;
        std::string got = t.Read(4096, static_cast<int>(std::min<long long>(left, kSliceMs)));
        if (recorder_) recorder_->Rx(got);
        inbox_ += got;
        Pump();
    }
    return true;
}

void TOrviDevice::TimeOutError() const {
    throw EOrviDeviceTimeOut("Tempo esgotado aguardando dados da porta " + porta_);
}

std::string TOrviDevice::LeString(int timeOutMs, int numBytes, const std::string& terminador) {
    int ms = timeOutMs > 0 ? timeOutMs : timeOut_ * 1000;
    auto deadline = Clock::now() + std::chrono::milliseconds(ms);
    std::string result;
    if (numBytes > 0) {
        auto count = static_cast<std::size_t>(numBytes);
        if (!FillUntil(deadline, [&] { return inbox_.size() >= count; })) TimeOutError();
        result = inbox_.substr(0, count);
        inbox_.erase(0, count);
    } else if (!terminador.empty()) {
        if (!FillUntil(deadline, [&] { return inbox_.find(terminador) != std::string::npos; })) TimeOutError();
        auto at = inbox_.find(terminador);
        result = inbox_.substr(0, at);
        inbox_.erase(0, at + terminador.size());
    } else {
        if (!FillUntil(deadline, [&] { return !inbox_.empty(); })) TimeOutError();
        // Whatever follows without a pause belongs to the same answer.
        int gap = QuietGapMs();
        for (std::size_t had = 0; had != inbox_.size();) {
            had = inbox_.size();
            auto quietEnd = std::min(deadline, Clock::now() + std::chrono::milliseconds(gap));
            FillUntil(quietEnd, [&] { return inbox_.size() != had; });
        }
        result.swap(inbox_);
    }
    return result;
}

int TOrviDevice::QuietGapMs() const {
    int baud = std::max(params_.Baud, 1);
    int chars = (kQuietChars * BitsPerChar(params_) * 1000 + baud - 1) / baud;
    return std::max(kQuietFloorMs, chars);
}

unsigned char TOrviDevice::LeByte(int timeOutMs) {
    return static_cast<unsigned char>(LeString(timeOutMs, 1)[0]);
}

void TOrviDevice::Limpar() {
    inbox_.clear();
    if (active_ && transport_) transport_->Purge();
}

int TOrviDevice::BytesParaLer() {
    if (!active_ || !transport_) return static_cast<int>(inbox_.size());
    return static_cast<int>(inbox_.size()) + transport_->BytesWaiting();
}

void TOrviDevice::SetDTR(bool on) { Transport("DTR").SetDTR(on); }
void TOrviDevice::SetRTS(bool on) { Transport("RTS").SetRTS(on); }
bool TOrviDevice::CTS() { return Transport("CTS").CTS(); }
bool TOrviDevice::DSR() { return Transport("DSR").DSR(); }

void TOrviDevice::AcharPortasSeriais(std::vector<std::string>& portas, int ultimaPorta) {
    for (int n = 1; n <= ultimaPorta; ++n) {
        std::string name = "COM" + std::to_string(n);
        std::string path = PortMap().Resolve(name);
        if (ClassifyPort(path) == TOrviPortKind::pkSerial && ProbeSerialPort(path)) portas.push_back(name);
    }
    std::vector<std::string> usb;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/dev", ec)) {
        std::string path = entry.path().string();
        if ((path.starts_with("/dev/ttyUSB") || path.starts_with("/dev/ttyACM")) && ProbeSerialPort(path))
            usb.push_back(path);
    }
    std::sort(usb.begin(), usb.end());
    for (const auto& path : usb)
        if (std::find(portas.begin(), portas.end(), path) == portas.end()) portas.push_back(path);
}

std::string TOrviDevice::DeviceToString(bool apenasPorta) const {
    std::string resolved = PortaResolvida();
    std::string text = resolved == porta_ ? porta_ : porta_ + " (" + resolved + ")";
    TOrviPortKind kind = ClassifyPort(resolved);
    bool serialLike = kind == TOrviPortKind::pkSerial || kind == TOrviPortKind::pkSimulada;
    if (!apenasPorta && serialLike) text += " " + ParamsString();
    return text;
}

void TOrviDevice::DetectarTipoEProtocoloDispositivoUSB(TOrviUSBHardwareType& hardwareType, int& protocolo) {
    DetectUsbDevice(PortaResolvida(), hardwareType, protocolo);
}

}  // namespace platform::device
