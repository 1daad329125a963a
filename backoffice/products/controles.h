#pragma once
// The control helpers the product forms build with (from common/).
#include <common/control_builder.h>

namespace backoffice::products {

using common::Cria;
using common::SoDigitos;

}  // namespace backoffice::products
