#include "boleto/banks/athenabradesco/bancoathenabradesco.h"

namespace boleto {

TOrviBancoAthenaBradesco::TOrviBancoAthenaBradesco(TOrviBanco& owner) : TOrviBancoBradesco(owner) {
}

}  // namespace boleto
