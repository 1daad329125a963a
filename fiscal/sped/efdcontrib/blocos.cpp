#include "blocos.h"

namespace fiscal::sped::efdcontrib {}  // namespace fiscal::sped::efdcontrib
