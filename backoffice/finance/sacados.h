#pragma once
// The boleto issuers ("cedentes", BOLETOS_SACADO) without windows: the
// register's definition (access "C1025", a new key through
// GravaComProximoCodigo, an issuer with boletos not deleted), its lookup over
// the signed-in company's issuers, and the bank names the register shows.
#include "backoffice/finance/mensagens.h"
#include <common/table_register.h>

#include <string>

namespace backoffice::finance {

common::DefinicaoCadastro SacadoBoleto();
// Kinds "Palavra Chave" (name), "Nome" and "Código"; COD_EMP fixed by the opener.
common::DefinicaoConsulta ConsSacado();
// "Descrição do Banco" of a typed bank number: "Banco do Brasil" ... "Banco não
// Encontrado", or "Banco Inválido" when it is not a number.
std::string DescricaoBancoBoleto(const std::string& numero);

}  // namespace backoffice::finance
