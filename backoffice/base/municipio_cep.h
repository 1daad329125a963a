#pragma once
// The municipality code of a CEP: common's, for the back office's registers.
#include <common/municipio_cep.h>

namespace backoffice {

using common::MunicipioDoCep;

}  // namespace backoffice
