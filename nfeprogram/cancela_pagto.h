#pragma once
// The payment cancellation of the NF-e program: the form and its service
// live in common/ (common/cancela_pagto_form.h), which the back office opens too.
#include <common/cancela_pagto_form.h>

namespace nfeprogram {

using common::CancelaPagtoService;
using common::PagamentoCTP;
using common::TFrmCancelaPagto;

}  // namespace nfeprogram
