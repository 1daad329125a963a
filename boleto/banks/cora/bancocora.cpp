// Cora: the bar code and printed fields; remittances and returns refused.
#include "boleto/banks/cora/bancocora.h"

#include "boleto/boleto.h"
#include "boleto/detail/cnabfields.h"
#include "boleto/detail/strings.h"

namespace boleto {

using namespace detail;

namespace {

// Being noreturn lets the overrides that return a string consist of this call alone.
[[noreturn]] void NaoImplementado(const char* operacao) {
    throw EOrviBoletoCoraException(std::string("ESSE METODO TOrviBancoCora ") + operacao +
                                   " NÃO ESTÁ IMPLEMENTADO NESSA CLASSE");
}

}  // namespace

TOrviBancoCora::TOrviBancoCora(TOrviBanco& owner) : TOrviBancoClass(owner) {}

// Makes no length check, so a short document gives a short field; MontarCodigoBarras checks the
// parts before it uses the result.
std::string TOrviBancoCora::MontarCampoNossoNumero(const TOrviTitulo& t) {
    return Copy(LettersDigitsUpper(Cedente().CNPJCPF()), 1, 8) + t.NossoNumero();
}

std::string TOrviBancoCora::MontarCampoCodigoCedente(const TOrviTitulo&) { return Cedente().Agencia(); }

// A payee document under 8 characters or a carteira not of 2 would not make
// 44 digits: refused rather than printed short.
std::string TOrviBancoCora::MontarCodigoBarras(const TOrviTitulo& t) {
    // The document is checked before the nosso número because its first eight characters become
    // part of that field; a bad document is then reported as such. Letters survive
    // LettersDigitsUpper, hence the separate test for digits.
    const std::string documento = LettersDigitsUpper(Cedente().CNPJCPF());
    if (documento.size() < 8 || DigitsOnly(documento.substr(0, 8)) != documento.substr(0, 8))
        throw EOrviBoletoCoraException(TituloCampo(t, "código de barras") +
                                       ": o CNPJ/CPF do beneficiário precisa de 8 dígitos");
    if (t.Carteira().size() != 2 || DigitsOnly(t.Carteira()) != t.Carteira())
        throw EOrviBoletoCoraException(TituloCampo(t, "carteira") + ": o valor " + t.Carteira() +
                                       " não tem 2 dígitos");
    const std::string nosso = MontarCampoNossoNumero(t);
    // Eight characters come from the document, so the title's own number must have exactly 10
    // digits.
    if (nosso.size() != 18 || DigitsOnly(nosso) != nosso)
        throw EOrviBoletoCoraException(TituloCampo(t, "nosso número") + ": o valor " + t.NossoNumero() +
                                       " não compõe o código de barras");
    // Without the check digit this is 43 long: 3 for the bank, 1 for "9", 4 for the due date
    // factor, 10 for the cents, then 5 zeros, 18 and 2.
    const std::string codigo = IntDigits(fpNumero, 3) + "9" + CalcularFatorVencimento(t.Vencimento()) +
                               IntDigits(Cents(t.ValorDocumento()), 10) + "00000" + nosso + t.Carteira();
    // The check digit is computed over those 43 and put in as the fifth character: 4 + 1 + 39 =
    // 44.
    return Copy(codigo, 1, 4) + CalcularDigitoCodigoBarras(codigo) + Copy(codigo, 5, 39);
}

// The four file operations end in an exception before any line is written or read.
void TOrviBancoCora::GerarRegistroHeader400(int, TStringList&) { NaoImplementado("Remessa 400"); }
std::string TOrviBancoCora::GerarRegistroHeader240(int) { NaoImplementado("Remessa 240"); }
void TOrviBancoCora::LerRetorno400(const TLinhasRetorno&) { NaoImplementado("Retorno 400"); }
void TOrviBancoCora::LerRetorno240(const TLinhasRetorno&) { NaoImplementado("Retorno 240"); }

}  // namespace boleto
