// Asaas: free field and printed fields; remittances and returns refused.
#include "boleto/banks/asaas/bancoasaas.h"

#include <platform/util/text.h>

#include "boleto/boleto.h"
#include "boleto/detail/cnabfields.h"
#include "boleto/detail/strings.h"

namespace boleto {

using namespace detail;

namespace {

// Declared noreturn so that GerarRegistroHeader240, which must yield a string, can end in this
// call without a return statement.
[[noreturn]] void NaoImplementado(const char* operacao) {
    throw EOrviBoletoAsaasException(std::string("ESSE METODO TOrviBancoAsaas ") + operacao +
                                    " NÃO ESTÁ IMPLEMENTADO NESSA CLASSE");
}

}  // namespace

TOrviBancoAsaas::TOrviBancoAsaas(TOrviBanco& owner) : TOrviBancoClass(owner) {}

// The empty body means this call raises nothing here, whatever the agency digit holds.
void TOrviBancoAsaas::EhObrigatorioAgenciaDV() {}

// "111", zeros up to 20, the number (9), the carteira (2).
std::string TOrviBancoAsaas::DefineCampoLivreCodigoBarras(const TOrviTitulo& t) {
    // The zero fill and the number share 20 places, so a different fpTamanhoMaximoNossoNum moves
    // the split but not the length: 3 + 20 + 2 = 25.
    const auto largura = static_cast<std::size_t>(fpTamanhoMaximoNossoNum);
    const std::string nosso = platform::util::Trim(t.NossoNumero());
    const std::string campo = "111" + std::string(20 - largura, '0') + ZeroLeft(nosso, largura) + t.Carteira();
    // With the number within its width, the length test holds only for a two-character carteira.
    // The digit test then refuses letters or punctuation in either part.
    if (nosso.size() > largura || campo.size() != 25 || DigitsOnly(campo) != campo)
        throw EOrviBoletoAsaasException(TituloCampo(t, "campo livre") + ": nosso número \"" + t.NossoNumero() +
                                        "\" e carteira \"" + t.Carteira() + "\" não compõem o código de barras");
    return campo;
}

std::string TOrviBancoAsaas::MontarCampoNossoNumero(const TOrviTitulo& t) { return t.NossoNumero(); }

std::string TOrviBancoAsaas::MontarCampoCodigoCedente(const TOrviTitulo&) {
    const std::string& conta = Cedente().Conta();
    const std::size_t inicio = conta.find_first_not_of('0');
    // Leading zeros of the account are dropped but one is kept: "00012345" prints as "12345",
    // "000" as "0", and an empty account stays empty.
    const std::string semZeros = inicio == std::string::npos ? (conta.empty() ? conta : "0") : conta.substr(inicio);
    return Cedente().Agencia() + " / " + semZeros + "-" + Cedente().ContaDigito;
}

void TOrviBancoAsaas::GerarRegistroHeader400(int, TStringList&) { NaoImplementado("Remessa CNAB400"); }
std::string TOrviBancoAsaas::GerarRegistroHeader240(int) { NaoImplementado("Remessa CNAB240"); }
void TOrviBancoAsaas::LerRetorno400(const TLinhasRetorno&) { NaoImplementado("Retorno CNAB400"); }
void TOrviBancoAsaas::LerRetorno240(const TLinhasRetorno&) { NaoImplementado("Retorno CNAB240"); }

}  // namespace boleto
