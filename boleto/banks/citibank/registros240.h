/*
 * Turns lists of position overrides into complete 240-column record tables at compile time. Each
 * list holds the fields that differ, MV_DERIVAR_CAMPOS merges it with the matching cnab240 table,
 * and the result is wrapped in a Registro that Escrever fills in remessa240.cpp. Values are passed
 * by order, not by name, and Fixo, Zeros and Brancos fields take none, so changing a field's type
 * also changes the value list there.
 */
#pragma once
// Citibank CNAB 240 records: its departures from the FEBRABAN file and batch
// headers and segments P and Q (the trailers are FEBRABAN's).
#include "boleto/detail/cnab240registros.h"
#include "boleto/detail/registro.h"

namespace boleto::detail {

namespace citibank240 {

using enum TipoCampo;

// The last override starts at 172 and is 69 wide, so it ends exactly at column 240.
inline constexpr Campo kHeaderArquivoDifere[] = {
    {33, 20, Texto, "código do cedente"},
    {53, 5, Zeros, "agência"},
    {58, 1, Brancos, "dígito da agência"},
    {59, 12, Numero, "conta"},
    {71, 2, Brancos, "brancos da conta"},
    {164, 3, Fixo, "versão do layout do arquivo", "040"},
    {167, 5, Fixo, "densidade", "01600"},
    {172, 69, Brancos, "complemento"},
};
inline constexpr auto kCamposHeaderArquivo = MV_DERIVAR_CAMPOS(cnab240::kCamposHeaderArquivo, kHeaderArquivoDifere);
inline constexpr Registro kHeaderArquivo{"Citibank 240 header do arquivo", kCamposHeaderArquivo, 240};
// A table that RegistroValido refuses stops the build, so a wrong position is not left to be found
// in a written file.
static_assert(RegistroValido(kHeaderArquivo));

inline constexpr Campo kHeaderLoteDifere[] = {
    {14, 3, Fixo, "versão do layout do lote", "030"},
    {34, 20, Texto, "código do cedente"},
    {54, 5, Zeros, "agência"},
    {59, 1, Brancos, "dígito da agência"},
    {60, 12, Numero, "conta"},
    {72, 2, Brancos, "brancos da conta"},
    {184, 8, Zeros, "número do arquivo"},
};
inline constexpr auto kCamposHeaderLote = MV_DERIVAR_CAMPOS(cnab240::kCamposHeaderLote, kHeaderLoteDifere);
inline constexpr Registro kHeaderLote{"Citibank 240 header do lote", kCamposHeaderLote, 240};
static_assert(RegistroValido(kHeaderLote));

// Account and nosso número keep narrower places than the blocks they sit in: 12 columns plus 2
// blanks fill 24 to 37, and 12 plus 8 blanks fill 38 to 57. The discount code is fixed at "1" even
// for a title without discount, whose date is then sent as eight zeros.
inline constexpr Campo kSegmentoPDifere[] = {
    {18, 5, Zeros, "agência"},
    {23, 1, Brancos, "dígito da agência"},
    {24, 12, Numero, "conta"},
    {36, 2, Brancos, "brancos da conta"},
    {38, 12, Texto, "nosso número"},
    {50, 8, Brancos, "brancos do nosso número"},
    {60, 1, Brancos, "tipo de documento"},
    {63, 10, Texto, "número do documento"},
    {73, 5, Brancos, "brancos do documento"},
    {106, 1, Brancos, "dígito da agência cobradora"},
    {107, 2, Livre, "espécie"},
    {118, 1, Fixo, "código de juros", "1"},
    {119, 8, Zeros, "data de juros"},
    {142, 1, Fixo, "código de desconto", "1"},
    {143, 8, Data8, "data de desconto"},
    {225, 3, Brancos, "dias para baixa"},
};
inline constexpr auto kCamposSegmentoP = MV_DERIVAR_CAMPOS(cnab240::kCamposSegmentoP, kSegmentoPDifere);
inline constexpr Registro kSegmentoP{"Citibank 240 segmento P", kCamposSegmentoP, 240};
static_assert(RegistroValido(kSegmentoP));

inline constexpr Campo kSegmentoQDifere[] = {
    {210, 9, Zeros, "zeros"},
    {219, 22, Brancos, "brancos"},
};
inline constexpr auto kCamposSegmentoQ = MV_DERIVAR_CAMPOS(cnab240::kCamposSegmentoQ, kSegmentoQDifere);
inline constexpr Registro kSegmentoQ{"Citibank 240 segmento Q", kCamposSegmentoQ, 240};
static_assert(RegistroValido(kSegmentoQ));

}  // namespace citibank240

}  // namespace boleto::detail
