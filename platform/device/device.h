#pragma once
// TOrviDevice: the port every device driver talks through.
//
// Porta is one of (see portmap.h): "COM1"-style names mapped by PortMap(),
// a serial device (/dev/ttyS0, /dev/ttyUSB0), "host:port" for TCP, a file
// name (Windows paths mapped by platform::sys::MapWindowsPath), "RAW:<queue>"
// for raw printing, "DLL" when a maker's library owns the port, "SIM:<name>"
// for a simulated peer. Serial settings apply at once
// to an open serial port. Reads collect bytes in an input buffer of the
// device, so bytes after a terminator stay for the next read.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "deviceerror.h"
#include "params.h"
#include "portmap.h"
#include "transcript.h"
#include "transport.h"
#include "usbdetect.h"

namespace platform::device {

class TOrviDevice {
public:
    TOrviDevice();
    ~TOrviDevice();
    TOrviDevice(const TOrviDevice&) = delete;
    TOrviDevice& operator=(const TOrviDevice&) = delete;

    // 9600 baud, 8 data bits, no parity, 1 stop bit, no handshake, TimeOut 3 s.
    void SetDefaultValues();

    const std::string& Porta() const { return porta_; }
    // Changing the port of an active device closes it and opens the new one.
    void SetPorta(const std::string& porta);
    int Baud() const { return params_.Baud; }
    void SetBaud(int baud);
    int Data() const { return params_.Data; }
    void SetData(int data);
    TParity Parity() const { return params_.Parity; }
    void SetParity(TParity parity);
    TStopBits Stop() const { return params_.Stop; }
    void SetStop(TStopBits stop);
    THandShake HandShake() const { return params_.HandShake; }
    void SetHandShake(THandShake handShake);
    int DeadLockTimeOut() const { return params_.DeadLockTimeOut; }
    void SetDeadLockTimeOut(int milliseconds);
    int TimeOut() const { return timeOut_; }  // seconds, default for reads
    void SetTimeOut(int seconds) { timeOut_ = seconds < 0 ? 0 : seconds; }
    // The serial settings as text (params.h); the setter checks all before applying any.
    std::string ParamsString() const { return FormatParams(params_); }
    void SetParamsString(const std::string& text);
    int Tag = 0;
    // Waiting loops call the message pump (SetMessagePump) while they wait.
    bool ProcessaMensagens = false;
    TOrviUSBHardwareType HardwareType = TOrviUSBHardwareType::htUnknown;

    void Ativar();     // throws EOrviDevice naming the port; stays inactive then
    void Desativar();  // never throws
    bool Ativo() const { return active_; }
    void SetAtivo(bool value) { value ? Ativar() : Desativar(); }

    // True when the device is ready within timeOutSeconds (handshake lines,
    // a live connection); a DLL port is always on line.
    bool EmLinha(int timeOutSeconds = 1);
    void EnviaString(const std::string& bytes);
    void EnviaByte(unsigned char byte);
    // timeOutMs <= 0 uses TimeOut. With numBytes > 0: exactly that many bytes.
    // With a terminator: the bytes before it (the terminator is consumed).
    // With neither: the bytes that come until the line goes quiet for
    // QuietGapMs() (or the time ends). Nothing (or too little) in time raises
    // EOrviDeviceTimeOut; the bytes read stay buffered then.
    std::string LeString(int timeOutMs = 0, int numBytes = 0, const std::string& terminador = "");
    unsigned char LeByte(int timeOutMs = 0);
    void Limpar();  // drops unread input and unsent output
    int BytesParaLer();
    // The pause that ends a read without count or terminator: a few character
    // times at the port's speed, never under 20 ms.
    int QuietGapMs() const;

    void SetDTR(bool on);
    void SetRTS(bool on);
    bool CTS();
    bool DSR();

    TOrviPortKind Kind() const;
    bool IsSerialPort() const { return Kind() == TOrviPortKind::pkSerial; }
    bool IsDLLPort() const { return Kind() == TOrviPortKind::pkDLL; }
    bool IsTCPPort() const { return Kind() == TOrviPortKind::pkTCP; }
    // The port text after the COM/LPT mapping.
    std::string PortaResolvida() const { return PortMap().Resolve(porta_); }

    // Appends the ports that open as serial ports: "COM1".."COM<ultimaPorta>"
    // through the map, then unmapped /dev/ttyUSB* and /dev/ttyACM* devices.
    static void AcharPortasSeriais(std::vector<std::string>& portas, int ultimaPorta = 64);
    // One line for logs: the port and, for serial ports or when
    // apenasPorta is false, the settings.
    std::string DeviceToString(bool apenasPorta = false) const;
    // Reports the USB device on the port (usbdetect.h); other ports leave both as given.
    void DetectarTipoEProtocoloDispositivoUSB(TOrviUSBHardwareType& hardwareType, int& protocolo);

    // Every byte sent and received goes to recorder (may be null).
    void SetRecorder(TTranscriptRecorder* recorder) { recorder_ = recorder; }
    // The user-interface layer installs what "let window messages through" means.
    static void SetMessagePump(std::function<void()> pump);

private:
    std::unique_ptr<TDeviceTransport> Open() const;
    TDeviceTransport& Transport(const char* operation);
    void ApplyParams(const TDeviceParams& params);
    bool FillUntil(std::chrono::steady_clock::time_point deadline, const std::function<bool()>& enough);
    void Pump() const;
    [[noreturn]] void TimeOutError() const;

    std::string porta_;
    TDeviceParams params_;
    int timeOut_ = 3;
    bool active_ = false;
    std::unique_ptr<TDeviceTransport> transport_;
    std::string inbox_;
    TTranscriptRecorder* recorder_ = nullptr;
};

}  // namespace platform::device
