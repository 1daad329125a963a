#pragma once
// The minibar report's statements, without windows: the rooms with a
// minibar, each room's balance, the occupied rooms and the room lookup.
// Values are bound.
#include <backoffice/reports/relatorio.h>
#include <common/frigobar.h>

#include <platform/db/database.h>
#include <platform/db/query.h>
#include <platform/sys/datetime.h>

#include <string>

namespace backoffice::sales {

// The restocking's rules and service live in common/frigobar.h (the point of
// sale's hotel mode restocks too).
using common::kAcessoRelFrigobar;
using common::NumeroDoQuarto;
using common::QuartoFrigobar;
using common::ReabastecimentoService;
using common::VarianteSaldoFrigobar;

// The company's rooms with a minibar (common::ConsultaQuartosFrigobar).
reports::ConsultaRelatorio MontaQuartosFrigobar(int codEmp, const std::string& numero);
// The balance lines (COD, QUARTO, DESC_FRIGOBAR, DESC_PROD, QTDE_ENTRADA,
// QTDE_SAIDA, QTDE_ATUAL) of one room (`codQuarto`), or with 0 of every
// room the report lists; only the lines consumed when `soConsumidos`.
reports::ConsultaRelatorio MontaSaldoFrigobar(int codEmp, int codQuarto, VarianteSaldoFrigobar variante,
                                              bool soConsumidos);
// The report's rooms: the company's rooms with a minibar and an account of
// STATUS 0 or 4 (QUARTO = number + " - " + type, FRIGOBAR, DESCRICAO,
// IDFRIGOBAR, COD), by number as text.
reports::ConsultaRelatorio MontaRelFrigobar(int codEmp, const std::string& numero);
// The room lookup: every room of the company with its type (QUARTO, TIPO,
// COD); with a text, the rows whose type contains it, by type.
reports::ConsultaRelatorio MontaConsQuarto(int codEmp, const std::string& texto);

}  // namespace backoffice::sales
