/*
 * Maps a model value to a newly built driver, handed over as a pointer to the shared base
 * TOrviBALClass. TOrviBAL calls it from its constructor and again when the model changes, then
 * works through the base's interface. Building a driver also touches the owner: the base
 * constructor keeps a pointer to the owner's device and puts its serial settings back to the
 * defaults.
 */
#include <devices/scale/drivers/drivers.h>

namespace devices::scale {

// The caller owns the driver, but the driver does not own the device, so the owner must outlive
// it. A null owner makes the base constructor throw, whatever the model. The driver starts with
// fresh state: the log file, log handler and positions set on an earlier one are carried over by
// SetModelo, not here.
std::unique_ptr<TOrviBALClass> CriarDriver(TOrviBALModelo modelo, TOrviBAL* owner) {
    using M = TOrviBALModelo;
    // A new model needs both its enumerator and a case here; without the case it would silently
    // run the generic protocol.
    switch (modelo) {
        case M::balFilizola: return std::make_unique<TOrviBALFilizola>(owner);
        case M::balToledo: return std::make_unique<TOrviBALToledo>(owner);
        case M::balToledo2090: return std::make_unique<TOrviBALToledo2090>(owner);
        case M::balToledo2180: return std::make_unique<TOrviBALToledo2180>(owner);
        case M::balUrano: return std::make_unique<TOrviBALUrano>(owner);
        case M::balLucasTec: return std::make_unique<TOrviBALLucasTec>(owner);
        case M::balMagna: return std::make_unique<TOrviBALMagna>(owner);
        case M::balDigitron: return std::make_unique<TOrviBALDigitron>(owner);
        case M::balMagellan: return std::make_unique<TOrviBALMagellan>(owner);
        case M::balUranoPOP: return std::make_unique<TOrviBALUranoPOP>(owner);
        case M::balLider: return std::make_unique<TOrviBALLider>(owner);
        case M::balRinnert: return std::make_unique<TOrviBALRinnert>(owner);
        case M::balMuller: return std::make_unique<TOrviBALMuller>(owner);
        case M::balSaturno: return std::make_unique<TOrviBALSaturno>(owner);
        case M::balAFTS: return std::make_unique<TOrviBALAFTS>(owner);
        case M::balLibratek: return std::make_unique<TOrviBALLibratek>(owner);
        case M::balMicheletti: return std::make_unique<TOrviBALMicheletti>(owner);
        case M::balAlfa: return std::make_unique<TOrviBALAlfa>(owner);
        case M::balToledo9091_8530_8540: return std::make_unique<TOrviBALToledo9091_8530_8540>(owner);
        case M::balWeightechWT1000: return std::make_unique<TOrviBALWeightechWT1000>(owner);
        case M::balMarelCG62XL: return std::make_unique<TOrviBALMarelCG62XL>(owner);
        case M::balWeightechWT3000_ABS: return std::make_unique<TOrviBALWeightechWT3000_ABS>(owner);
        case M::balToledo2090N: return std::make_unique<TOrviBALToledo2090N>(owner);
        case M::balToledoBCS21: return std::make_unique<TOrviBALToledoBCS21>(owner);
        case M::balPrecision: return std::make_unique<TOrviBALPrecision>(owner);
        case M::balDigitron_UL: return std::make_unique<TOrviBALDigitron_UL>(owner);
        case M::balLibratekWT3000IR: return std::make_unique<TOrviBALLibratekWT3000IR>(owner);
        case M::balToledoTi420: return std::make_unique<TOrviBALToledoTi420>(owner);
        case M::balWeightechWT27R_ETH: return std::make_unique<TOrvibalWeightechWT27R_ETH>(owner);
        case M::balCapital: return std::make_unique<TOrviBALCapital>(owner);
        case M::balMarte: return std::make_unique<TOrviBALMarte>(owner);
        case M::balLenkeLK2500: return std::make_unique<TOrviBALLenkeLK2500>(owner);
        case M::balWeighTRUTest: return std::make_unique<TOrviBALWeighTRUTest>(owner);
        case M::balUranoUDC: return std::make_unique<TOrviBALUranoUDC>(owner);
        case M::balSiciliano: return std::make_unique<TOrviBALSiciliano>(owner);
        case M::balTrentin: return std::make_unique<TOrviBALTrentin>(owner);
        case M::balWeightechWT3000IR_ABS: return std::make_unique<TOrviBALWeightechWT3000IR_ABS>(owner);
        case M::balRamuza: return std::make_unique<TOrviBALRamuza>(owner);
        // Reached by balNenhum, balGenerica and numbers cast from outside the enum, such as 200.
        default: return std::make_unique<TOrviBALClass>(owner);
    }
}

}  // namespace devices::scale
