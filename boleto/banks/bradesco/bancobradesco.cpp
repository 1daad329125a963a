/*
 * Builds the number fields of the Bradesco layout: the check digit, the free field of the bar
 * code, and the nosso número for print and for the remittance. The first two and the printed
 * number are free functions that the class methods call with their own payee and calculator; the
 * remittance form depends on who issues the boleto. Fields that contain the carteira check it
 * first.
 */
#include "boleto/banks/bradesco/bancobradesco.h"

#include <platform/util/text.h>

#include <algorithm>

#include "boleto/boleto.h"
#include "boleto/banks/bradesco/bradescocomum.h"
#include "boleto/detail/cnabfields.h"
#include "boleto/detail/strings.h"

namespace boleto {

namespace util = platform::util;
using namespace detail;

namespace bradesco {

// Under modulo 11 a remainder of 1 would give 11 - 1 = 10, too long for one position, hence the
// letter.
std::string DigitoP(const TOrviCalcDigito& modulo) {
    return modulo.ModuloFinal() == 1 ? "P" : std::to_string(modulo.DigitoFinal());
}

void ChecaCarteira(const TOrviTitulo& t) {
    const std::string& c = t.Carteira();
    if (c.size() != 2 || !std::all_of(c.begin(), c.end(), [](char d) { return d >= '0' && d <= '9'; }))
        throw EOrviBoleto(TituloCampo(t, "carteira") + ": o valor \"" + c + "\" não é de 2 dígitos");
}

// An account longer than seven characters keeps its last seven: "123456789" gives "3456789". With
// an 11-digit number the parts add up to 4 + 2 + 11 + 7 + 1 = 25.
std::string CampoLivre(const TOrviCedente& c, const TOrviTitulo& t) {
    ChecaCarteira(t);
    return ZeroLeft(DigitsOnly(c.Agencia()), 4) + t.Carteira() + t.NossoNumero() +
           ZeroLeft(detail::RightStr(c.Conta(), 7), 7) + "0";
}

std::string CampoNossoNumero(TOrviBancoClass& layout, const TOrviTitulo& t) {
    ChecaCarteira(t);
    return t.Carteira() + "/" + t.NossoNumero() + "-" + layout.CalcularDigitoVerificador(t);
}

}  // namespace bradesco

TOrviBancoBradesco::TOrviBancoBradesco(TOrviBanco& owner) : TOrviBancoClass(owner) {
    fpLeRetorno = true;
}

std::string TOrviBancoBradesco::FormatarDigitoModulo() { return bradesco::DigitoP(fpModulo); }

std::string TOrviBancoBradesco::DefineCampoLivreCodigoBarras(const TOrviTitulo& t) {
    return bradesco::CampoLivre(Cedente(), t);
}

void TOrviBancoBradesco::DefineNossoNumeroRemessa(const TOrviTitulo& t, std::string& nossoNumero,
                                                 std::string& digito) {
    bradesco::ChecaCarteira(t);
    nossoNumero = "0";
    digito = "0";
    const std::string n = t.NossoNumero();
    if (Cedente().ResponEmissao == tbBancoEmite) {
        // A number the program already assigned is kept.
        const bool soZeros = n.size() == static_cast<std::size_t>(std::max(fpTamanhoMaximoNossoNum, 0)) &&
                             n.find_first_not_of('0') == std::string::npos;
        // Zeros over the full width count as no number, so such a title is treated like one with
        // an empty number.
        if (!n.empty() && !soZeros) {
            nossoNumero = n;
            digito = CalcularDigitoVerificador(t);
        } else {
            // The bank will assign the number: zeros go out with digit "0". The max keeps a
            // negative width from becoming a huge unsigned length.
            const int w = CalcularTamMaximoNossoNumero(t.Carteira(), n, "");
            nossoNumero = std::string(static_cast<std::size_t>(std::max(w, 0)), '0');
        }
        return;
    }
    nossoNumero = n;
    // An empty number stays empty here, with digit "0".
    digito = n.empty() ? "0" : CalcularDigitoVerificador(t);
}

std::string TOrviBancoBradesco::MontarCampoNossoNumero(const TOrviTitulo& t) {
    return bradesco::CampoNossoNumero(*this, t);
}

}  // namespace boleto
