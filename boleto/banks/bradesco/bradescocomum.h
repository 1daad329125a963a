#pragma once
// Pieces of the Bradesco layout that Money Plus (which does not derive from
// it) and the correspondents share: the "P" digit, the free field, the
// occurrence tables and the reason texts.
#include <string>

#include "boleto/bancoclass.h"

namespace boleto::bradesco {

// "P" for remainder 1, else the calculator's digit.
std::string DigitoP(const TOrviCalcDigito& modulo);
// A carteira that is not the layout's 2 digits is refused, naming the title and field.
void ChecaCarteira(const TOrviTitulo& t);
// Agency (4) + carteira (2) + nosso número (11) + account (7) + "0".
std::string CampoLivre(const TOrviCedente& c, const TOrviTitulo& t);
// Carteira "/" nosso número "-" digit.
std::string CampoNossoNumero(TOrviBancoClass& layout, const TOrviTitulo& t);

// The fine as a percentage: with MultaValorFixo the title holds an amount,
// taken as a share of the document value (0 without one).
double PercentualMulta(const TOrviTitulo& t);

// CNAB 240 segments P, Q and R on the FEBRABAN lists.
std::string SegmentoP(TOrviBancoClass& l, const TOrviCedente& c, const TOrviTitulo& t, int registro,
                      const std::string& movimento);
// Money Plus leaves out the district from the address and the guarantor.
std::string SegmentoQ(TOrviBancoClass& l, const TOrviTitulo& t, int registro, const std::string& movimento,
                      bool comBairroEAvalista);
std::string SegmentoR(TOrviBancoClass& l, const TOrviTitulo& t, int registro, const std::string& movimento,
                      bool comDescontos);

// Variants of the shared tables.
enum class Variante { Bradesco, MoneyPlus, BocomBBM };

TOrviTipoOcorrencia CodOcorrenciaToTipo(Variante v, TOrviLayoutRemessa layout, int codigo);
std::string TipoOcorrenciaToCod(Variante v, TOrviLayoutRemessa layout, TOrviTipoOcorrencia tipo);
std::string TipoOcorrenciaToDescricao(Variante v, TOrviLayoutRemessa layout, TOrviTipoOcorrencia tipo);
// The text of a code as the bank sent it; empty when its table has none.
std::string CodOcorrenciaToDescricao(Variante v, TOrviLayoutRemessa layout, int codigo);
TOrviTipoOcorrencia CodOcorrenciaToTipoRemessa(int codigo);
std::string TipoOcorrenciaToCodRemessa(TOrviLayoutRemessa layout, TOrviTipoOcorrencia tipo);

// Reason text of a code as received (text form of Bradesco, Bocom BBM).
std::string Motivo(Variante v, TOrviTipoOcorrencia tipo, const std::string& codigo);
// Reason text of a numeric code (Money Plus).
std::string Motivo(Variante v, TOrviTipoOcorrencia tipo, int codigo);

}  // namespace boleto::bradesco
