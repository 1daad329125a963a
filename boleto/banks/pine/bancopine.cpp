// Banco Pine and Pine-Bradesco: check digits, free fields and printed fields.
#include "boleto/banks/pine/bancopine.h"

#include <platform/util/text.h>

#include "boleto/boleto.h"
#include "boleto/banks/bradesco/bradescocomum.h"
#include "boleto/detail/cnabfields.h"
#include "boleto/detail/strings.h"

namespace boleto {

namespace util = platform::util;
using namespace detail;

namespace {

// A bar code has no room for what does not fill its free field exactly.
void ExigirCampoLivre(const TOrviTitulo& t, const std::string& campo) {
    // The free field is exactly 25 digits, and both parts of the test matter: the length catches a
    // carteira or nosso número of the wrong width, and the DigitsOnly comparison catches a letter
    // or blank in a field of the right length.
    if (campo.size() != 25 || DigitsOnly(campo) != campo)
        throw EOrviBoleto(TituloCampo(t, "campo livre") + ": carteira \"" + t.Carteira() + "\" e nosso número \"" +
                          t.NossoNumero() + "\" não compõem o código de barras");
}

}  // namespace

TOrviBancoPine::TOrviBancoPine(TOrviBanco& owner) : TOrviBancoClass(owner) { fpLeRetorno = true; }

// The flag is false for Pine itself and is set by the Pine-Bradesco constructor, so one method
// serves both kinds.
std::string TOrviBancoPine::GetLocalPagamento() {
    return fCorrespondente ? "Pagável preferencialmente na Rede Bradesco ou Bradesco Expresso"
                           : "Canais eletrônicos, agências ou correspondentes bancários de todo o BRASIL";
}

// Module 10 over agency, carteira and nosso número, weights 2, 1 from the right.
std::string TOrviBancoPine::CalcularDigitoVerificador(const TOrviTitulo& t) {
    fpModulo.FormulaDigito = frModulo10;
    fpModulo.MultiplicadorInicial = 2;
    fpModulo.MultiplicadorFinal = 1;
    fpModulo.MultiplicadorAtual = 0;
    // The values go in as stored, without the zero padding that the free field gives the agency.
    // The agency stands leftmost and the weights run from the right, so leading zeros there would
    // add nothing to the sum.
    fpModulo.Documento = Cedente().Agencia() + t.Carteira() + t.NossoNumero();
    fpModulo.Calcular();
    return std::to_string(fpModulo.DigitoFinal());
}

std::string TOrviBancoPine::DefineCampoLivreCodigoBarras(const TOrviTitulo& t) {
    const TOrviCedente& c = Cedente();
    // Agency and operation are padded here, while carteira and nosso número go in as they are and
    // must already have their full width. The operation is cut to its last 7 characters before
    // padding: "123456789" gives "3456789", "123" gives "0000123".
    const std::string campo = ZeroLeft(DigitsOnly(c.Agencia()), static_cast<std::size_t>(fpTamanhoAgencia)) +
                              t.Carteira() + ZeroLeft(detail::RightStr(c.Operacao, 7), 7) + t.NossoNumero() +
                              CalcularDigitoVerificador(t);
    ExigirCampoLivre(t, campo);
    return campo;
}

std::string TOrviBancoPine::MontarCampoNossoNumero(const TOrviTitulo& t) {
    return t.NossoNumero() + "-" + CalcularDigitoVerificador(t);
}

std::string TOrviBancoPine::MontarCampoCodigoCedente(const TOrviTitulo&) {
    return Cedente().Agencia() + "/" + Cedente().CodigoCedente;
}

std::string TOrviBancoPine::MontarCampoNossoNumeroRemessa(const TOrviTitulo& t) {
    // A 10-character nosso número plus its one digit makes 11, and the 16 blanks below complete
    // the 27 columns of the block. When the client does not issue the boleto, 11 zeros take the
    // number's place.
    const std::string numero =
        Cedente().ResponEmissao == tbCliEmite ? t.NossoNumero() + CalcularDigitoVerificador(t) : std::string(11, '0');
    if (numero.size() != 11)
        throw EOrviBoleto(TituloCampo(t, "nosso número") + ": o valor " + t.NossoNumero() + " não cabe em 10 posições");
    return numero + std::string(16, ' ');
}

// Tests the same condition as the nosso número block, so "1" goes with a zeroed number and "D"
// with a real one.
std::string TOrviBancoPine::DefineIdentificacaoEmissao(const TOrviTitulo&) {
    return Cedente().ResponEmissao == tbCliEmite ? "D" : "1";
}

// ---- Pine-Bradesco ----

TOrviBancoPineBradesco::TOrviBancoPineBradesco(TOrviBanco& owner) : TOrviBancoPine(owner) {
    // Besides the payment text, this flag keeps the guarantor record (type 5) out of the
    // remittance.
    fCorrespondente = true;
}

// Bradesco's rule: module 11, weights 2-7, over carteira and nosso número.
std::string TOrviBancoPineBradesco::CalcularDigitoVerificador(const TOrviTitulo& t) {
    fpModulo.CalculoPadrao();
    fpModulo.MultiplicadorFinal = 7;
    fpModulo.Documento = t.Carteira() + t.NossoNumero();
    fpModulo.Calcular();
    // The result may be the letter "P", so callers must handle the digit as text.
    return bradesco::DigitoP(fpModulo);
}

std::string TOrviBancoPineBradesco::DefineCampoLivreCodigoBarras(const TOrviTitulo& t) {
    const std::string campo = bradesco::CampoLivre(Cedente(), t);
    ExigirCampoLivre(t, campo);
    return campo;
}

std::string TOrviBancoPineBradesco::MontarCampoNossoNumero(const TOrviTitulo& t) {
    return bradesco::CampoNossoNumero(*this, t);
}

// Unlike Pine's agency and cedente code, this prints the account with both digits: agency 1234-5
// and account 67890-1 give "1234-5/67890-1".
std::string TOrviBancoPineBradesco::MontarCampoCodigoCedente(const TOrviTitulo&) {
    const TOrviCedente& c = Cedente();
    return c.Agencia() + "-" + c.AgenciaDigito + "/" + c.Conta() + "-" + c.ContaDigito;
}

std::string TOrviBancoPineBradesco::MontarCampoNossoNumeroRemessa(const TOrviTitulo& t) {
    std::string numero(13, '0');
    if (Cedente().ResponEmissao == tbCliEmite) {
        // The limit of 13 is 12 positions plus the digit, tested before padding. Shorter numbers
        // are accepted here, unlike in Pine's own block: 11 digits plus "P" make 12 characters and
        // get one zero in front.
        numero = t.NossoNumero() + CalcularDigitoVerificador(t);
        if (numero.size() > 13)
            throw EOrviBoleto(TituloCampo(t, "nosso número") + ": o valor " + t.NossoNumero() +
                              " não cabe em 12 posições");
        numero = ZeroLeft(numero, 13);
    }
    // 11 + 13 + 3 fills the 27 columns, so the number with its digit lies in columns 74 to 86 of
    // the detail.
    return std::string(11, '0') + numero + "   ";
}

std::string TOrviBancoPineBradesco::DefineIdentificacaoEmissao(const TOrviTitulo&) {
    return Cedente().ResponEmissao == tbCliEmite ? "4" : "7";
}

}  // namespace boleto
