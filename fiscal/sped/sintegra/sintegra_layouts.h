/*
 * Offers one builder per register type, each taking a filled record and returning a TLinhaSintegra
 * by value, which carries both the text (Texto) and the register type (Tipo). A caller fills the
 * record, calls the builder, and can hold the text's size against TamanhoLeiaute for that type.
 * Negative amounts raise EOrviSintegraException while the line is being built, so no partial line
 * is returned.
 */
#pragma once
// The fixed-width line of every Sintegra register type, built from its record.
#include "fiscal/sped/sintegra/sintegra_linha.h"
#include "fiscal/sped/sintegra/sintegra_registros.h"

namespace fiscal::sped::sintegra::detail {

TLinhaSintegra Linha10(const TRegistro10& r);
TLinhaSintegra Linha11(const TRegistro11& r);
TLinhaSintegra Linha50(const TRegistro50& r);
TLinhaSintegra Linha51(const TRegistro51& r);
TLinhaSintegra Linha53(const TRegistro53& r);
TLinhaSintegra Linha54(const TRegistro54& r);
TLinhaSintegra Linha55(const TRegistro55& r);
TLinhaSintegra Linha56(const TRegistro56& r);
TLinhaSintegra Linha60M(const TRegistro60M& r);
TLinhaSintegra Linha60A(const TRegistro60A& r);
TLinhaSintegra Linha60D(const TRegistro60D& r);
TLinhaSintegra Linha60I(const TRegistro60I& r);
TLinhaSintegra Linha60R(const TRegistro60R& r);
TLinhaSintegra Linha61(const TRegistro61& r);
TLinhaSintegra Linha61R(const TRegistro61R& r);
TLinhaSintegra Linha70(const TRegistro70& r);
TLinhaSintegra Linha71(const TRegistro71& r);
TLinhaSintegra Linha74(const TRegistro74& r);
TLinhaSintegra Linha75(const TRegistro75& r);
TLinhaSintegra Linha76(const TRegistro76& r);
TLinhaSintegra Linha77(const TRegistro77& r);
TLinhaSintegra Linha85(const TRegistro85& r);
TLinhaSintegra Linha86(const TRegistro86& r);
TLinhaSintegra Linha88Ean(const TRegistro88Ean& r);
TLinhaSintegra Linha88EC(const TRegistro88EC& r);
TLinhaSintegra Linha88SF(const TRegistro88SF& r);
// Needs no record, only the CNPJ: true builds the "88SME" line for entries, false the "88SMS" line
// for exits.
TLinhaSintegra Linha88SemMovimento(bool entradas, const std::string& cnpj);
TLinhaSintegra Linha88C(const TRegistro88C& r);
TLinhaSintegra Linha88D(const TRegistro88D& r);
TLinhaSintegra Linha88E(const TRegistro88E& r);
TLinhaSintegra Linha88T(const TRegistro88T& r);
TLinhaSintegra Linha88SP02(const TRegistro88SP02& r);
TLinhaSintegra Linha88SP03(const TRegistro88SP03& r);
TLinhaSintegra Linha88STES(const TRegistro88STES& r);
TLinhaSintegra Linha88STITNF(const TRegistro88STITNF& r);
// "90", CNPJ and IE of register 10: the head of every 90 line.
std::string Cabecalho90(const TRegistro10& r);
// The length a line of this register type must have.
std::size_t TamanhoLeiaute(std::string_view tipo);

}  // namespace fiscal::sped::sintegra::detail
