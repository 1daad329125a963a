#pragma once
// The checkout's small windows over the plain classes of pos/checkout, one
// header per family.
#include "pos/forms/cartao_forms.h"
#include "pos/forms/tef_forms.h"
#include "pos/forms/liberacao_forms.h"
#include "pos/forms/parcelas_forms.h"
#include "pos/forms/cheque_forms.h"
#include "pos/forms/troco_forms.h"
#include "pos/forms/cliente_forms.h"
#include "pos/forms/formas_pagamento_forms.h"
