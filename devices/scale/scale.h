#pragma once
// TOrviBAL: the checkout-scale component. It owns the serial device, a
// monitoring timer and one driver per scale protocol (TOrviBALClass and its
// descendants in drivers/).
//
// A weight read never raises for a bad answer: the result is a weight in
// kilograms when positive, or a status code:
//    0 no weight   -1 unstable   -2 negative   -9 no usable answer
//  -10 overload  -11/-12 other error states of a few protocols
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include <platform/device/device.h>
#include <platform/sys/currency.h>

namespace devices::scale {

enum class TOrviBALModelo : std::uint8_t {
    balNenhum, balFilizola, balToledo, balToledo2090, balToledo2180, balUrano, balLucasTec, balMagna,
    balDigitron, balMagellan, balUranoPOP, balLider, balRinnert, balMuller, balSaturno, balAFTS,
    balGenerica, balLibratek, balMicheletti, balAlfa, balToledo9091_8530_8540, balWeightechWT1000,
    balMarelCG62XL, balWeightechWT3000_ABS, balToledo2090N, balToledoBCS21, balPrecision, balDigitron_UL,
    balLibratekWT3000IR, balToledoTi420, balWeightechWT27R_ETH, balCapital, balMarte, balLenkeLK2500,
    balWeighTRUTest, balUranoUDC, balSiciliano, balTrentin, balWeightechWT3000IR_ABS, balRamuza
};
inline constexpr int kUltimoModelo = static_cast<int>(TOrviBALModelo::balRamuza);

// Handler of each weight read: the weight (or status) and the raw answer.
using TOrviBALLePeso = std::function<void(double peso, const std::string& resposta)>;
// Handler of log lines; sets tratado when it dealt with the line.
using TOrviGravarLog = std::function<void(const std::string& logLine, bool& tratado)>;

class TOrviBAL;

// The driver base: the generic protocol (ENQ request, field between PosIni
// and PosFim). Drivers override the operations their protocol changes.
class TOrviBALClass {
public:
    // Throws "Essa Classe deve ser instanciada por TOrviBAL" without an owner.
    // Resets the owner's device to the serial defaults.
    explicit TOrviBALClass(TOrviBAL* owner);
    virtual ~TOrviBALClass() = default;
    TOrviBALClass(const TOrviBALClass&) = delete;
    TOrviBALClass& operator=(const TOrviBALClass&) = delete;

    // Reads until something other than -1 arrives or the time is out.
    virtual double AguardarRespostaPeso(int aMillisecTimeOut, bool reenviar);
    virtual void Ativar();
    virtual void Desativar();
    virtual void SolicitarPeso();
    virtual void LeSerial(int millisecTimeOut);
    virtual double LePeso(int millisecTimeOut);
    virtual double InterpretarRepostaPeso(const std::string& aResposta);
    // Throws "Modelo <ModeloStr> não possui essa funcionalidade" unless the protocol has it.
    virtual bool EnviarPrecoKg(platform::sys::Currency aValor, int aMillisecTimeOut);

    // One log line to OnGravarLog or, when not handled, to ArqLOG.
    void GravaLog(const std::string& line, bool traduz = false, bool adicionaTempo = true);

    bool Ativo() const { return fAtivo; }
    void SetAtivo(bool value) { value ? Ativar() : Desativar(); }
    const std::string& ModeloStr() const { return fpModeloStr; }
    double UltimoPesoLido() const { return fpUltimoPesoLido; }
    const std::string& UltimaResposta() const { return fpUltimaResposta; }

    std::string ArqLOG;
    TOrviGravarLog OnGravarLog;
    int PosIni = 0;
    int PosFim = 0;

protected:
    platform::device::TOrviDevice& Device() { return *fpDevice; }
    // Log lines shared by the drivers.
    void LogTx(const std::string& bytes);
    void LogRx(const std::string& answer);
    void LogResultado(const std::string& separador = " - Resposta: ") { LogResultado(separador, fpUltimaResposta); }
    void LogResultado(const std::string& separador, const std::string& resposta);
    static std::string Hora();
    static void Espera(int milliseconds);

    bool fAtivo = false;
    platform::device::TOrviDevice* fpDevice = nullptr;
    std::string fpModeloStr = "Generica";
    double fpUltimoPesoLido = 0;
    std::string fpUltimaResposta;
};

// Drivers that recognise several frame formats name the last one seen.
class TOrviBALProtocolo : public TOrviBALClass {
public:
    explicit TOrviBALProtocolo(TOrviBAL* owner) : TOrviBALClass(owner) {}
    void LeSerial(int millisecTimeOut) override;
    const std::string& Protocolo() const { return fpProtocolo; }
    int Decimais() const { return fpDecimais; }

protected:
    std::string fpProtocolo = "Não Definido";
    int fpDecimais = 1000;
};

// Creates the driver class of a model (the base one for unknown values).
std::unique_ptr<TOrviBALClass> CriarDriver(TOrviBALModelo modelo, TOrviBAL* owner);

class TOrviBAL {
public:
    TOrviBAL();
    ~TOrviBAL();
    TOrviBAL(const TOrviBAL&) = delete;
    TOrviBAL& operator=(const TOrviBAL&) = delete;

    TOrviBALModelo Modelo() const { return fsModelo; }
    // Throws "Não é possível mudar o Modelo com OrviBAL Ativo" while active.
    void SetModelo(TOrviBALModelo modelo);
    const std::string& Porta() const { return fsDevice.Porta(); }
    void SetPorta(const std::string& porta) { fsDevice.SetPorta(porta); }
    int Intervalo() const { return fsIntervalo; }
    void SetIntervalo(int milliseconds);
    bool MonitorarBalanca() const { return fsMonitorarBalanca; }
    void SetMonitorarBalanca(bool value);
    const std::string& ArqLOG() const { return fsBAL->ArqLOG; }
    void SetArqLOG(const std::string& file) { fsBAL->ArqLOG = file; }
    void SetOnGravarLog(TOrviGravarLog handler) { fsBAL->OnGravarLog = std::move(handler); }
    int PosIni() const { return fsBAL->PosIni; }
    void SetPosIni(int value) { fsBAL->PosIni = value; }
    int PosFim() const { return fsBAL->PosFim; }
    void SetPosFim(int value) { fsBAL->PosFim = value; }
    platform::device::TOrviDevice& Device() { return fsDevice; }
    TOrviBALLePeso OnLePeso;

    double UltimoPesoLido() const { return fsBAL->UltimoPesoLido(); }
    const std::string& UltimaResposta() const { return fsBAL->UltimaResposta(); }
    const std::string& ModeloStr() const { return fsBAL->ModeloStr(); }
    TOrviBALClass& BAL() { return *fsBAL; }

    bool Ativo() const { return fsAtivo; }
    void SetAtivo(bool value) { value ? Ativar() : Desativar(); }
    void Ativar();
    void Desativar();

    // Reads one weight; leaves the component as active as it found it and
    // suspends monitoring meanwhile.
    double LePeso(int millisecTimeOut = 3000);
    bool EnviarPrecoKg(platform::sys::Currency aValor, int aMillisecTimeOut);
    void SolicitarPeso() { fsBAL->SolicitarPeso(); }
    double InterpretarRepostaPeso(const std::string& aResposta) { return fsBAL->InterpretarRepostaPeso(aResposta); }

    // The monitoring timer. Its ticks must come from the thread that owns
    // the component: the window layer installs OnTimerChange, runs a timer
    // of its own with that state and calls TimerLePeso on each tick.
    bool TimerAtivo() const { return timerEnabled_; }
    std::function<void(bool enabled, int intervalMs)> OnTimerChange;
    void TimerLePeso();

private:
    void SetTimer(bool enabled);

    platform::device::TOrviDevice fsDevice;
    bool timerEnabled_ = false;
    bool fsAtivo = false;
    TOrviBALModelo fsModelo = TOrviBALModelo::balNenhum;
    std::unique_ptr<TOrviBALClass> fsBAL;
    bool fsMonitorarBalanca = false;
    int fsIntervalo = 200;
};

}  // namespace devices::scale
