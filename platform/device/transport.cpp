#include "transport.h"

#include "deviceerror.h"

namespace platform::device {

void TDeviceTransport::SetDTR(bool) { throw EOrviDevice("Linhas de controle não disponíveis na porta " + name_); }
void TDeviceTransport::SetRTS(bool) { throw EOrviDevice("Linhas de controle não disponíveis na porta " + name_); }
bool TDeviceTransport::CTS() { throw EOrviDevice("Linhas de controle não disponíveis na porta " + name_); }
bool TDeviceTransport::DSR() { throw EOrviDevice("Linhas de controle não disponíveis na porta " + name_); }

}  // namespace platform::device
