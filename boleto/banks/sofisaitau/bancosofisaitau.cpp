#include "boleto/banks/sofisaitau/bancosofisaitau.h"

namespace boleto {

TOrviBancoSofisaItau::TOrviBancoSofisaItau(TOrviBanco& owner) : TOrviBancoItau(owner) {
    fpNome = "BANCO SOFISA SA";
    fpNumeroCorrespondente = 637;
}

}  // namespace boleto
