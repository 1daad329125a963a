#pragma once
// The product lookup without windows, shared with the NF-e program.
#include <common/consulta_produto.h>

namespace backoffice::products {

using enum common::consultas::ModoConsProd;
using enum common::consultas::AtivoConsProd;
using common::consultas::AbreConsProd;
using common::consultas::AtivoConsProd;
using common::consultas::ConsProd;
using common::consultas::ConsultaProduto;
using common::consultas::EscolhaConsProd;
using common::consultas::FiltroConsProd;
using common::consultas::ModoConsProd;
using common::consultas::MontaConsProd;
using common::consultas::MontaListaConsProd;
using common::consultas::RegraConsProd;
using common::consultas::SqlBaseConsProd;
using common::consultas::SqlListaConsProd;

}  // namespace backoffice::products
