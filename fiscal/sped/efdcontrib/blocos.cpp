#include "blocos.h"

namespace fiscal::sped::efdcontrib {

void TBloco_P::WriteAbertura() {
  if (!Extinto()) {
    TBlocoContrib::WriteAbertura();
    return;
  }
  if (aberturaEscrita_) return;
  AddLinha(Reg("P001") + I(Ord(TOrviIndMov::imSemDados)));
  aberturaEscrita_ = true;
}

}  // namespace fiscal::sped::efdcontrib
