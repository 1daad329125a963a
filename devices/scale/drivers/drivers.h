/*
 * Declares the driver classes for the scale protocols, on top of TOrviBALClass or
 * TOrviBALProtocolo. A concrete driver sets its model name in the constructor and overrides the
 * steps where its scale differs: SolicitarPeso sends the request, LeSerial reads an answer and
 * stores the result, InterpretarRepostaPeso turns the text into a number, and LePeso runs the
 * whole reading. Weights and negative status codes such as -9 for a failed read share one double,
 * so a result must be checked for a status before it is used as a weight. The macros write out the
 * repetitive classes and end with this header.
 */
#pragma once
// The scale drivers, one class per protocol. Each .cpp beside this header
// holds the drivers of one maker (or one protocol family).
#include <devices/scale/scale.h>

namespace devices::scale {

// A driver that only reads its own answer format.
#define MV_SCALE_DRIVER(Name, Base, Str)                                                 \
    class Name : public Base {                                                           \
    public:                                                                              \
        explicit Name(TOrviBAL* owner) : Base(owner) { fpModeloStr = Str; }             \
        double InterpretarRepostaPeso(const std::string& aResposta) override;            \
    };

// Drivers whose LePeso is the waiting loop with a request.
#define MV_SCALE_WAITING_DRIVER(Name, Str)                                                    \
    class Name : public TOrviBALClass {                                                       \
    public:                                                                                   \
        explicit Name(TOrviBAL* owner) : TOrviBALClass(owner) { fpModeloStr = Str; }         \
        double LePeso(int ms) override { return AguardarRespostaPeso(ms, true); }            \
        double InterpretarRepostaPeso(const std::string& aResposta) override;                 \
    };

// filizola.cpp
MV_SCALE_WAITING_DRIVER(TOrviBALFilizola, "Filizola")

// urano.cpp
MV_SCALE_WAITING_DRIVER(TOrviBALUrano, "Urano")
class TOrviBALUranoUDC : public TOrviBALUrano {
public:
    // The base constructor has already stored "Urano" when this body runs, so the assignment must
    // stay in the body to win.
    explicit TOrviBALUranoUDC(TOrviBAL* owner) : TOrviBALUrano(owner) { fpModeloStr = "UranoUDC"; }
    // Only the request differs from TOrviBALUrano; the waiting loop and the reading of the answer
    // are inherited.
    void SolicitarPeso() override;
};
// Derives from TOrviBALClass and not from TOrviBALUrano, so changes to that driver do not reach
// it. Both report the model name "Urano", which therefore cannot tell them apart.
class TOrviBALUranoPOP : public TOrviBALClass {
public:
    explicit TOrviBALUranoPOP(TOrviBAL* owner) : TOrviBALClass(owner) { fpModeloStr = "Urano"; }
    double LePeso(int millisecTimeOut) override;
    double InterpretarRepostaPeso(const std::string& aResposta) override;
};

// rinnert.cpp
MV_SCALE_WAITING_DRIVER(TOrviBALRinnert, "Rinnert")
MV_SCALE_WAITING_DRIVER(TOrviBALMuller, "Muller")

// weightech.cpp
MV_SCALE_WAITING_DRIVER(TOrviBALWeightechWT1000, "Weightech WT1000")
MV_SCALE_WAITING_DRIVER(TOrviBALWeightechWT3000_ABS, "Weightech WT3000_ABS")
MV_SCALE_DRIVER(TOrvibalWeightechWT27R_ETH, TOrviBALClass, "WeightechWT27R_ETH")
MV_SCALE_DRIVER(TOrviBALWeightechWT3000IR_ABS, TOrviBALClass, "Weightech WT3000IR_ABS")
// The frame format "Fm1 Fm2 Fm9" of the WT3000IR indicator.
class TFormatoFm1Fm2Fm9Util {
public:
    // Static, so it needs no driver object or open device: the weight comes back through aPesoLido
    // and the return value is separate from it, which leaves the number free of status codes.
    static bool InterpretarResposta(const std::string& aResposta, double& aPesoLido);
};

// marel.cpp
MV_SCALE_WAITING_DRIVER(TOrviBALMarelCG62XL, "Marel")

// lucastec.cpp
class TOrviBALLucasTec : public TOrviBALClass {
public:
    explicit TOrviBALLucasTec(TOrviBAL* owner) : TOrviBALClass(owner) { fpModeloStr = "LucasTec"; }
    // Overridden because one reading takes four frames and compares them, where a single answer
    // would not do.
    void LeSerial(int millisecTimeOut) override;
    double InterpretarRepostaPeso(const std::string& aResposta) override;
};

// magna.cpp, magellan.cpp
class TOrviBALMagna : public TOrviBALClass {
public:
    explicit TOrviBALMagna(TOrviBAL* owner) : TOrviBALClass(owner) { fpModeloStr = "Magna"; }
    void SolicitarPeso() override;
    double InterpretarRepostaPeso(const std::string& aResposta) override;
};
class TOrviBALMagellan : public TOrviBALClass {
public:
    explicit TOrviBALMagellan(TOrviBAL* owner) : TOrviBALClass(owner) { fpModeloStr = "Magellan"; }
    void SolicitarPeso() override;
    double InterpretarRepostaPeso(const std::string& aResposta) override;
    // Shows the divisor in force, which can change while answers are being interpreted.
    int Decimais() const { return fpDecimais; }

private:
    // Divisor for weights that come without a decimal separator. It starts at 1000, and a long
    // status frame can lower it to 100; the value belongs to the object, so it also applies to the
    // short frames that follow.
    int fpDecimais = 1000;
};

// digitron.cpp
MV_SCALE_DRIVER(TOrviBALDigitron, TOrviBALClass, "Digitron")
MV_SCALE_DRIVER(TOrviBALDigitron_UL, TOrviBALClass, "Digitron_UL")

// lider.cpp
class TOrviBALLider : public TOrviBALClass {
public:
    explicit TOrviBALLider(TOrviBAL* owner) : TOrviBALClass(owner) { fpModeloStr = "Lider"; }
    // Passes false where the request-driven drivers pass true, because this scale streams its
    // records without being asked.
    double LePeso(int ms) override { return AguardarRespostaPeso(ms, false); }
    void LeSerial(int millisecTimeOut) override;
    double InterpretarRepostaPeso(const std::string& aResposta) override;
};

// toledo.cpp: the self-checkout family
class TOrviBALSelfCheckout : public TOrviBALProtocolo {
public:
    // Sets no model name: the class is a shared base, and Toledo and Ramuza fill the name in from
    // their own constructors.
    explicit TOrviBALSelfCheckout(TOrviBAL* owner) : TOrviBALProtocolo(owner) {}
    // Switching the tare on and off sends the same "T"; only the log label differs. The driver
    // keeps no tare state, so a caller must know the present one. The display pair below works the
    // same way with "L".
    void AtivarTara() { Comando("T", " Ativar Tara"); }
    void DesativarTara() { Comando("T", " Desativar Tara"); }
    void ZerarDispositivo() { Comando("Z", " Zerar Dispositivo"); }
    void LigarDisplay() { Comando("L", " LigarDisplay"); }
    void DesligarDisplay() { Comando("L", " DesligarDisplay"); }
    // True only when the scale answers with a single ACK; see the definition for the frame and the
    // rounding.
    bool EnviarPrecoKg(platform::sys::Currency aValor, int aMillisecTimeOut) override;

protected:
    // Status normalisation and conversion shared by the family.
    double ConverterPeso(const std::string& pesoTexto) const;

private:
    // Sends the bytes and logs the label without reading a reply, so a command that the scale
    // ignores goes unnoticed here.
    void Comando(const std::string& bytes, const std::string& rotulo);
};
// Both drivers add just their answer format. The tare, zero, display and price commands and
// ConverterPeso come from TOrviBALSelfCheckout, so a change there affects the two of them.
MV_SCALE_DRIVER(TOrviBALToledo, TOrviBALSelfCheckout, "Toledo")
MV_SCALE_DRIVER(TOrviBALRamuza, TOrviBALSelfCheckout, "Ramuza")

// toledo_2090.cpp
class TOrviBALToledo2090 : public TOrviBALClass {
public:
    explicit TOrviBALToledo2090(TOrviBAL* owner) : TOrviBALClass(owner) { fpModeloStr = "Toledo 2090"; }
    void SolicitarPeso() override;
    double InterpretarRepostaPeso(const std::string& aResposta) override;
};
// Unlike TOrviBALToledo2090 it has no request of its own and uses the inherited SolicitarPeso.
MV_SCALE_DRIVER(TOrviBALToledo2090N, TOrviBALClass, "Toledo 2090N")

// toledo_2180.cpp: five frames a reading
class TOrviBALToledo2180 : public TOrviBALClass {
public:
    explicit TOrviBALToledo2180(TOrviBAL* owner) : TOrviBALClass(owner) { fpModeloStr = "Toledo 2180"; }
    void LeSerial(int millisecTimeOut) override;
    double InterpretarRepostaPeso(const std::string& aResposta) override;
};
// Differs from TOrviBALToledo2180 in the model name alone; reading and interpretation are shared,
// so a change to that class changes this one too.
class TOrviBALToledoTi420 : public TOrviBALToledo2180 {
public:
    explicit TOrviBALToledoTi420(TOrviBAL* owner) : TOrviBALToledo2180(owner) { fpModeloStr = "Toledo Ti420"; }
};

// toledo_indicadores.cpp
MV_SCALE_DRIVER(TOrviBALToledo9091_8530_8540, TOrviBALClass, "Toledo 9091 8530 8540")
MV_SCALE_DRIVER(TOrviBALToledoBCS21, TOrviBALClass, "Toledo BCS21")

// saturno.cpp, afts.cpp, micheletti.cpp, alfa.cpp, capital.cpp
MV_SCALE_DRIVER(TOrviBALSaturno, TOrviBALClass, "Saturno")
MV_SCALE_DRIVER(TOrviBALAFTS, TOrviBALClass, "AFTS")
MV_SCALE_DRIVER(TOrviBALMicheletti, TOrviBALClass, "Micheletti")
MV_SCALE_DRIVER(TOrviBALAlfa, TOrviBALClass, "Alfa")
MV_SCALE_DRIVER(TOrviBALCapital, TOrviBALClass, "Capital")

// precision.cpp: scales that send on their own
class TOrviBALPrecision : public TOrviBALClass {
public:
    explicit TOrviBALPrecision(TOrviBAL* owner) : TOrviBALClass(owner) { fpModeloStr = "Precision"; }
    // Deliberately empty: the scale sends on its own, and without this override the inherited
    // request would go out.
    void SolicitarPeso() override {}
    double InterpretarRepostaPeso(const std::string& aResposta) override;
};
class TOrviBALLenkeLK2500 : public TOrviBALClass {
public:
    explicit TOrviBALLenkeLK2500(TOrviBAL* owner) : TOrviBALClass(owner) { fpModeloStr = "Lenke LK2500"; }
    void SolicitarPeso() override {}
    double InterpretarRepostaPeso(const std::string& aResposta) override;
};

// libratek.cpp
class TOrviBALLibratek : public TOrviBALClass {
public:
    explicit TOrviBALLibratek(TOrviBAL* owner) : TOrviBALClass(owner) {
        fpModeloStr = "Libratek";
        // Start and length of the weight field, not start and end: LeSerial passes them to Copy,
        // so 7 and 9 select characters 7 to 15.
        PosIni = 7;
        PosFim = 9;
    }
    // LePeso and LeSerial are both replaced, and LeSerial decodes the answer itself without going
    // through InterpretarRepostaPeso.
    double LePeso(int millisecTimeOut) override;
    void LeSerial(int millisecTimeOut) override;
};
MV_SCALE_DRIVER(TOrviBALLibratekWT3000IR, TOrviBALClass, "Libratek WT3000IR")

// marte.cpp: the base field rule after a request of its own
class TOrviBALMarte : public TOrviBALClass {
public:
    explicit TOrviBALMarte(TOrviBAL* owner) : TOrviBALClass(owner) { fpModeloStr = "Marte"; }
    // Adds a second command after the inherited request; the answer is still read by the inherited
    // interpretation.
    void SolicitarPeso() override;
};

// trutest.cpp
class TOrviBALWeighTRUTest : public TOrviBALClass {
public:
    explicit TOrviBALWeighTRUTest(TOrviBAL* owner) : TOrviBALClass(owner) { fpModeloStr = "Weigh TRU-Test"; }
    void SolicitarPeso() override;
    double LePeso(int ms) override { return AguardarRespostaPeso(ms, true); }
    void LeSerial(int millisecTimeOut) override;
    double InterpretarRepostaPeso(const std::string& aResposta) override;
};

// siciliano.cpp, trentin.cpp
MV_SCALE_DRIVER(TOrviBALSiciliano, TOrviBALProtocolo, "Siciliano")
class TOrviBALTrentin : public TOrviBALProtocolo {
public:
    explicit TOrviBALTrentin(TOrviBAL* owner) : TOrviBALProtocolo(owner) { fpModeloStr = "Trentin"; }
    double LePeso(int millisecTimeOut) override;
    void LeSerial(int millisecTimeOut) override;
    double InterpretarRepostaPeso(const std::string& aResposta) override;
};

#undef MV_SCALE_DRIVER
#undef MV_SCALE_WAITING_DRIVER

}  // namespace devices::scale
