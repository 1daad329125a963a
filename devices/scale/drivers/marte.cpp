#include "drivers.h"

namespace devices::scale {

// ENQ as every scale, then the indicator's own "D05" read command.
void TOrviBALMarte::SolicitarPeso() {
    TOrviBALClass::SolicitarPeso();
    // Only the input: a full purge would also drop the ENQ still on its way.
    while (int waiting = Device().BytesParaLer()) Device().LeString(50, waiting);
    Device().EnviaString("D05");
}

}  // namespace devices::scale
