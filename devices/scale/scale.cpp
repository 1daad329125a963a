/*
 * Runs the generic scale protocol and the component that wraps it. A read goes from
 * TOrviBAL::LePeso to the driver, which asks for a weight, waits, reads the answer in LeSerial and
 * decodes it in InterpretarRepostaPeso; the result stays in fpUltimoPesoLido and fpUltimaResposta
 * for later queries. Read failures become -9 inside LeSerial, while activation and request errors
 * travel to the caller. With monitoring on, an outside timer calls TimerLePeso instead, which
 * reads without asking. The driver borrows the component's device, so the component must outlive
 * it.
 */
#include "scale.h"

#include <chrono>
#include <fstream>
#include <thread>

#include <platform/sys/datetime.h>
#include <platform/sys/format.h>

#include "convert.h"

namespace devices::scale {

using platform::device::EOrviDevice;
using platform::sys::Exception;
namespace chrono = std::chrono;

// ---- driver base -------------------------------------------------------

TOrviBALClass::TOrviBALClass(TOrviBAL* owner) {
    if (!owner) throw Exception("Essa Classe deve ser instanciada por TOrviBAL");
    fpDevice = &owner->Device();
    // Only the serial settings: the component's read time-out stays.
    fpDevice->SetParamsString(platform::device::FormatParams(platform::device::TDeviceParams{}));
}

std::string TOrviBALClass::Hora() { return platform::sys::FormatDateTime("hh:nn:ss:zzz", platform::sys::Now()); }

void TOrviBALClass::Espera(int milliseconds) { std::this_thread::sleep_for(chrono::milliseconds(milliseconds)); }

// The handler gets the text without the leading time stamp; the file is written only if the
// handler left tratado false and ArqLOG is not empty.
void TOrviBALClass::GravaLog(const std::string& line, bool traduz, bool adicionaTempo) {
    std::string text = line;
    if (traduz) text = platform::device::BytesToNotation(line);
    bool tratado = false;
    if (OnGravarLog) OnGravarLog(text, tratado);
    if (tratado || ArqLOG.empty()) return;
    if (adicionaTempo)
        text = "-- " + platform::sys::FormatDateTime("dd/mm hh:nn:ss:zzz", platform::sys::Now()) + " - " + text;
    try {
        // Binary mode keeps the CR LF as written; text mode on Windows would add a second CR.
        std::ofstream out(ArqLOG, std::ios::binary | std::ios::app);
        out << text << "\r\n";
    } catch (...) {
        // A log that cannot be written must not stop a sale.
    }
}

void TOrviBALClass::LogTx(const std::string& bytes) { GravaLog(" - " + Hora() + " TX -> " + bytes); }

void TOrviBALClass::LogRx(const std::string& answer) { GravaLog(" - " + Hora() + " RX <- " + answer); }

void TOrviBALClass::LogResultado(const std::string& separador, const std::string& resposta) {
    GravaLog("              UltimoPesoLido: " + platform::sys::FloatToStr(fpUltimoPesoLido) + separador + resposta);
}

void TOrviBALClass::Ativar() {
    if (fAtivo) return;
    const std::string traco(80, '-');
    GravaLog("\r\n" + traco + "\r\nATIVAR - " +
                 platform::sys::FormatDateTime("dd/mm/yy hh:nn:ss:zzz", platform::sys::Now()) + " - Modelo: " +
                 fpModeloStr + " - Porta: " + fpDevice->Porta() + "         Device: " + fpDevice->DeviceToString() +
                 "\r\n" + traco + "\r\n",
             false, true);
    // An empty port leaves the device closed, yet the driver counts as active. If opening throws,
    // fAtivo stays false and a later call tries again.
    if (!fpDevice->Porta().empty()) fpDevice->Ativar();
    fAtivo = true;
    fpUltimaResposta.clear();
    fpUltimoPesoLido = 0;
}

void TOrviBALClass::Desativar() {
    if (!fAtivo) return;
    if (!fpDevice->Porta().empty()) fpDevice->Desativar();
    fAtivo = false;
}

void TOrviBALClass::SolicitarPeso() {
    LogTx(std::string(1, detail::ENQ));
    fpDevice->Limpar();
    fpDevice->EnviaByte(static_cast<unsigned char>(detail::ENQ));
}

void TOrviBALClass::LeSerial(int millisecTimeOut) {
    fpUltimoPesoLido = 0;
    fpUltimaResposta.clear();
    try {
        fpUltimaResposta = fpDevice->LeString(millisecTimeOut);
        LogRx(fpUltimaResposta);
        fpUltimoPesoLido = InterpretarRepostaPeso(fpUltimaResposta);
    } catch (...) {
        fpUltimoPesoLido = -9;
    }
    LogResultado();
}

double TOrviBALClass::LePeso(int millisecTimeOut) {
    // Chosen by name: a driver that leaves fpModeloStr at its default keeps asking until the
    // weight settles, while the others ask once.
    if (fpModeloStr == "Generica") return AguardarRespostaPeso(millisecTimeOut, true);
    SolicitarPeso();
    Espera(200);
    LeSerial(millisecTimeOut);
    return fpUltimoPesoLido;
}

double TOrviBALClass::AguardarRespostaPeso(int aMillisecTimeOut, bool reenviar) {
    double result = -1;
    auto deadline = chrono::steady_clock::now() + chrono::milliseconds(aMillisecTimeOut);
    // A time-out of 0 skips the loop and gives -1.
    while (result == -1 && chrono::steady_clock::now() < deadline) {
        if (reenviar) {
            SolicitarPeso();
            Espera(200);
        }
        auto left = chrono::duration_cast<chrono::milliseconds>(deadline - chrono::steady_clock::now()).count();
        // A read gets the time left but at least 1000 ms: with 300 ms left it may still wait 1000,
        // so the call can outlast its time-out.
        LeSerial(static_cast<int>(std::max<long long>(left, 1000)));
        result = fpUltimoPesoLido;
    }
    return result;
}

double TOrviBALClass::InterpretarRepostaPeso(const std::string& aResposta) {
    using namespace detail;
    if (aResposta.empty() || (PosIni == 0 && PosFim == 0)) return 0;
    // PosFim acts as a length, not an end: values 2 and 6 on "X001234Y" take "001234", which has
    // no separator and becomes 1.234.
    std::string field = WithSeparator(Trim(Copy(aResposta, PosIni, PosFim)));
    try {
        return StandardConversion(field, 1000);
    } catch (const EConvertError&) {
        return StatusLetter(field, 0);
    }
}

bool TOrviBALClass::EnviarPrecoKg(platform::sys::Currency, int) {
    throw Exception("Modelo " + fpModeloStr + " não possui essa funcionalidade");
}

void TOrviBALProtocolo::LeSerial(int millisecTimeOut) {
    fpUltimoPesoLido = 0;
    fpUltimaResposta.clear();
    try {
        fpUltimaResposta = fpDevice->LeString(millisecTimeOut);
        LogRx(fpUltimaResposta);
        fpUltimoPesoLido = InterpretarRepostaPeso(fpUltimaResposta);
    } catch (...) {
        fpUltimoPesoLido = -9;
    }
    // Logged after decoding, since that is where a driver sets fpProtocolo.
    LogResultado(" - Resposta: ", fpUltimaResposta + " - Protocolo: " + fpProtocolo);
}

// ---- component ---------------------------------------------------------

TOrviBAL::TOrviBAL() {
    fsDevice.SetPorta("COM1");
    fsDevice.SetTimeOut(1);
    fsBAL = CriarDriver(TOrviBALModelo::balNenhum, this);
}

TOrviBAL::~TOrviBAL() {
    // Closes the port while the driver still exists; the driver in turn goes before the device it
    // points to.
    Desativar();
    SetTimer(false);
    fsBAL.reset();
}

void TOrviBAL::SetModelo(TOrviBALModelo modelo) {
    if (modelo == fsModelo) return;
    if (fsAtivo) throw Exception("Não é possível mudar o Modelo com OrviBAL Ativo");
    // Copied out first because the old driver is destroyed before the new one is built.
    std::string arqLog = fsBAL->ArqLOG;
    TOrviGravarLog onLog = fsBAL->OnGravarLog;
    int posIni = fsBAL->PosIni, posFim = fsBAL->PosFim;
    fsBAL.reset();
    fsBAL = CriarDriver(modelo, this);
    fsBAL->ArqLOG = arqLog;
    fsBAL->OnGravarLog = std::move(onLog);
    // Positions carry over only when the caller set them, so that a driver
    // with positions of its own (Libratek) keeps them.
    if (posIni != 0 || posFim != 0) {
        fsBAL->PosIni = posIni;
        fsBAL->PosFim = posFim;
    }
    fsModelo = modelo;
}

void TOrviBAL::SetTimer(bool enabled) {
    if (enabled == timerEnabled_) return;
    timerEnabled_ = enabled;
    if (OnTimerChange) OnTimerChange(enabled, fsIntervalo);
}

void TOrviBAL::SetIntervalo(int milliseconds) {
    fsIntervalo = milliseconds < 0 ? 0 : milliseconds;
    bool on = fsMonitorarBalanca && fsAtivo && fsIntervalo > 0;
    // SetTimer is silent when the state does not change, so a running timer is told its new
    // interval here, for example 200 to 500 ms.
    if (on && timerEnabled_ && OnTimerChange) OnTimerChange(true, fsIntervalo);
    SetTimer(on);
}

void TOrviBAL::SetMonitorarBalanca(bool value) {
    fsMonitorarBalanca = value;
    SetIntervalo(fsIntervalo);
}

void TOrviBAL::Ativar() {
    if (fsAtivo) return;
    fsBAL->Ativar();
    fsAtivo = true;
    // Needs fsAtivo already true, or the timer would stay off.
    SetIntervalo(fsIntervalo);
}

void TOrviBAL::Desativar() {
    if (!fsAtivo) return;
    SetTimer(false);
    fsBAL->Desativar();
    fsAtivo = false;
}

double TOrviBAL::LePeso(int millisecTimeOut) {
    bool wasActive = fsAtivo, wasMonitoring = fsMonitorarBalanca;
    auto restore = [&] {
        // Deactivating first avoids a brief timer start when the component was idle but set to
        // monitor.
        SetAtivo(wasActive);
        SetMonitorarBalanca(wasMonitoring);
    };
    double result = 0;
    try {
        SetMonitorarBalanca(false);
        if (!fsAtivo) Ativar();
        result = fsBAL->LePeso(millisecTimeOut);
        // Called with the component still active; if the handler throws, the state is restored and
        // the exception goes on.
        if (OnLePeso) OnLePeso(fsBAL->UltimoPesoLido(), fsBAL->UltimaResposta());
    } catch (...) {
        restore();
        throw;
    }
    restore();
    return result;
}

bool TOrviBAL::EnviarPrecoKg(platform::sys::Currency aValor, int aMillisecTimeOut) {
    bool wasActive = fsAtivo;
    bool result = false;
    try {
        if (!fsAtivo) Ativar();
        result = fsBAL->EnviarPrecoKg(aValor, aMillisecTimeOut);
    } catch (...) {
        SetAtivo(wasActive);
        throw;
    }
    SetAtivo(wasActive);
    return result;
}

void TOrviBAL::TimerLePeso() {
    // Stopped during the read so that no tick arrives in the middle; SetIntervalo below starts it
    // again only if monitoring is still wanted, which lets OnLePeso switch it off.
    SetTimer(false);
    if (fsDevice.Ativo() && fsDevice.BytesParaLer() > 0) {
        fsBAL->LeSerial(500);
        if (OnLePeso) OnLePeso(fsBAL->UltimoPesoLido(), fsBAL->UltimaResposta());
    }
    SetIntervalo(fsIntervalo);
}

}  // namespace devices::scale
