// ABC Brasil: nosso número digit, free field, printed fields, payment place.
#include "boleto/banks/abcbrasil/bancoabcbrasil.h"

#include "boleto/boleto.h"
#include "boleto/detail/cnabfields.h"
#include "boleto/detail/strings.h"

namespace boleto {

using namespace detail;

TOrviBancoABCBrasil::TOrviBancoABCBrasil(TOrviBanco& owner) : TOrviBancoClass(owner) {}

std::string TOrviBancoABCBrasil::GetLocalPagamento() { return "Pagavel em toda rede bancaria"; }

// fpModulo outlives the call, so the formula, both weights and the document are set again each
// time before Calcular, and DigitoFinal is read only after it. The title number is padded to ten
// places here, in the free field and in the printed number, so the digit belongs to the same text
// in all three.
std::string TOrviBancoABCBrasil::CalcularDigitoVerificador(const TOrviTitulo& t) {
    fpModulo.FormulaDigito = frModulo10;
    fpModulo.MultiplicadorInicial = 2;
    fpModulo.MultiplicadorFinal = 1;
    fpModulo.Documento = Cedente().Agencia() + t.Carteira() + ZeroLeft(t.NossoNumero(), 10);
    fpModulo.Calcular();
    return std::to_string(fpModulo.DigitoFinal());
}

std::string TOrviBancoABCBrasil::DefineCampoLivreCodigoBarras(const TOrviTitulo& t) {
    const TOrviCedente& c = Cedente();
    // The widths fill the 25 positions of the free field (20 to 44): 4 + 3 + 7 + 10, plus 1 for
    // the check digit.
    const std::string campo = ZeroLeft(c.Agencia(), 4) + ZeroLeft(t.Carteira(), 3) + ZeroLeft(c.Operacao, 7) +
                              ZeroLeft(t.NossoNumero(), 10) + CalcularDigitoVerificador(t);
    // A letter here would make a bar code no reader takes.
    if (DigitsOnly(campo) != campo)
        throw EOrviBoleto(TituloCampo(t, "campo livre") + ": agência \"" + c.Agencia() + "\", carteira \"" +
                          t.Carteira() + "\" e operação \"" + c.Operacao + "\" não compõem o código de barras");
    return campo;
}

// Agency 0001 with digit 9, carteira 110 and number 123 print as 00019/110/0000000123- and then
// the check digit.
std::string TOrviBancoABCBrasil::MontarCampoNossoNumero(const TOrviTitulo& t) {
    const TOrviCedente& c = Cedente();
    return c.Agencia() + c.AgenciaDigito + "/" + t.Carteira() + "/" + ZeroLeft(t.NossoNumero(), 10) + "-" +
           CalcularDigitoVerificador(t);
}

std::string TOrviBancoABCBrasil::MontarCampoCodigoCedente(const TOrviTitulo&) {
    const TOrviCedente& c = Cedente();
    return c.Agencia() + c.AgenciaDigito + "/" + c.CodigoCedente;
}

}  // namespace boleto
