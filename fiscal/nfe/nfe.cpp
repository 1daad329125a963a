/*
 * Gives a new document its starting version and default address country.
 */
#include "nfe.h"

namespace fiscal::nfe {

TNFe::TNFe() {
  infNFe.Versao = 0;
  Emit.EnderEmit.xPais = "BRASIL";
  Emit.EnderEmit.cPais = 1058;
  Dest.EnderDest.xPais = "BRASIL";
  Dest.EnderDest.cPais = 1058;
}

}  // namespace fiscal::nfe
