/*
 * Picks the driver for a printer model and hands its ownership to the caller; etqPplb shares the
 * EPL2 driver, and a model without a case gets the plain TOrviETQClass, whose drawing operations
 * throw.
 */
#include "etq.h"
#include "epl2/epl2.h"
#include "ppla/ppla.h"
#include "tspl/tspl.h"
#include "zpl/zplii.h"

namespace devices::labels {

std::unique_ptr<TOrviETQClass> CriarDriver(TOrviETQModelo modelo, TOrviETQ* owner) {
    switch (modelo) {
        case TOrviETQModelo::etqPpla: return std::make_unique<TOrviETQPpla>(owner);
        case TOrviETQModelo::etqPplb:
        case TOrviETQModelo::etqEpl2: return std::make_unique<TOrviETQEpl2>(owner);
        case TOrviETQModelo::etqZPLII: return std::make_unique<TOrviETQZplII>(owner);
        case TOrviETQModelo::etqEscLabel: return std::make_unique<TOrviETQEscLabel>(owner);
        case TOrviETQModelo::etqTSPL: return std::make_unique<TOrviETQTspl>(owner);
        default: return std::make_unique<TOrviETQClass>(owner);
    }
}

}  // namespace devices::labels
