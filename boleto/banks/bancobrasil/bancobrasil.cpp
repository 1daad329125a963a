#include "boleto/banks/bancobrasil/bancobrasil.h"

#include <algorithm>

#include <platform/sys/format.h>
#include <platform/util/text.h>

#include "boleto/banco.h"
#include "boleto/boleto.h"
#include "boleto/detail/strings.h"

namespace boleto {

namespace util = platform::util;
using namespace detail;

TOrviBancoBrasil::TOrviBancoBrasil(TOrviBanco& owner) : TOrviBancoClass(owner) {
    fpDigito = 9;
    fpNome = "Banco do Brasil";
    fpNumero = 1;
    fpTamanhoMaximoNossoNum = 0;
    fpTamanhoConta = 12;
    fpTamanhoAgencia = 4;
    fpTamanhoCarteira = 2;
    fpCodigosMoraAceitos = "123";
}

int TOrviBancoBrasil::CalcularTamMaximoNossoNumero(const std::string& carteira, const std::string& nossoNumero,
                                                  const std::string&) {
    const std::string& convenio = Cedente().Convenio;
    if (convenio.empty()) throw EOrviBoleto(fpNome + " requer que o Convênio do Cedente " + "seja informado.");
    if (carteira.empty()) throw EOrviBoleto(fpNome + " requer que a carteira seja " + "informada antes do Nosso Número.");
    const std::string c = util::Trim(carteira);
    const std::size_t l = Length(util::Trim(convenio));
    const std::size_t n = Length(util::Trim(nossoNumero));
    if (n > 10 && l == 6 && (c == "16" || c == "18")) return 17;
    if (n > 10 && l == 7 && (c == "17" || c == "18")) return 17;
    if (l <= 4) return 7;
    if (l == 5) return 5;
    if (l == 6 && (c == "12" || c == "15" || c == "17" || c == "18")) return 5;
    if (l == 6) return 11;
    return 10;
}

std::string TOrviBancoBrasil::ComporNossoNumero(const TOrviTitulo& t) {
    const std::string n = t.NossoNumero();
    const std::string& convenio = Cedente().Convenio;
    const std::size_t l = Length(convenio);
    const int w = CalcularTamMaximoNossoNumero(t.Carteira(), n, "");
    std::string c;
    if ((t.Carteira() == "16" || t.Carteira() == "18") && l == 6 && w == 17) {
        c = ZeroLeft(n, 17);
    } else if (l <= 4) {
        c = ZeroLeft(convenio, 4) + ZeroLeft(n, 7);
    } else if (l <= 6) {
        c = ZeroLeft(convenio, 6) + ZeroLeft(n, 5);
    } else if (l == 7) {
        c = convenio + util::RightStr(n, 10);
    } else {
        c = n;
    }
    if (OrviBanco().TipoCobranca() == cobBancoDoBrasilAPI) c = "000" + ZeroLeft(convenio, 7) + BlankRight(n, 10);
    return c;
}

std::string TOrviBancoBrasil::CalcularDigitoVerificador(const TOrviTitulo& t) {
    // Weights 9 down to 2 from the right, repeating; the remainder itself is the digit.
    const std::string c = ComporNossoNumero(t);
    int soma = 0, peso = 9;
    for (auto it = c.rbegin(); it != c.rend(); ++it) {
        if (*it < '0' || *it > '9') continue;
        soma += (*it - '0') * peso;
        peso = peso == 2 ? 9 : peso - 1;
    }
    const int r = soma % 11;
    return r == 10 ? "X" : std::to_string(r);
}

bool TOrviBancoBrasil::DigitoOmitido(const TOrviTitulo& t) {
    const std::size_t l = Length(Cedente().Convenio);
    const int w = CalcularTamMaximoNossoNumero(t.Carteira(), t.NossoNumero(), "");
    return l == 7 || (l == 6 && w == 17);
}

std::string TOrviBancoBrasil::CampoNossoNumeroBB(const TOrviTitulo& t) {
    const std::string c = ComporNossoNumero(t);
    if (DigitoOmitido(t) || OrviBanco().TipoCobranca() == cobBancoDoBrasilAPI) return c;
    return c + "-" + CalcularDigitoVerificador(t);
}

std::string TOrviBancoBrasil::MontarCampoNossoNumero(const TOrviTitulo& t) { return CampoNossoNumeroBB(t); }

std::string TOrviBancoBrasil::MontarCodigoBarras(const TOrviTitulo& t) {
    // The API kind's "000" prefix is not part of the barcode.
    std::string c = ComporNossoNumero(t);
    if (OrviBanco().TipoCobranca() == cobBancoDoBrasilAPI) c = c.substr(std::min<std::size_t>(3, c.size()));
    const std::string& convenio = Cedente().Convenio;
    const std::size_t l = Length(convenio);
    const int w = CalcularTamMaximoNossoNumero(t.Carteira(), t.NossoNumero(), "");
    std::string livre;
    if ((t.Carteira() == "16" || t.Carteira() == "18") && l == 6 && w == 17) {
        livre = convenio + c + "21";
    } else if (l == 7) {
        livre = "000000" + c + t.Carteira();
    } else if (l <= 6) {
        int conta = 0;
        if (!platform::sys::TryStrToInt(DigitsOnly(Cedente().Conta()), conta)) conta = 0;
        livre = c + ZeroLeft(DigitsOnly(Cedente().Agencia()), 4) + IntDigits(conta, 8) + t.Carteira();
    } else {
        livre = c + t.Carteira();
    }
    const std::string corpo = IntDigits(fpNumero, 3) + "9" + CalcularFatorVencimento(t.Vencimento()) +
                              IntDigits(Cents(t.ValorDocumento()), 10) + livre;
    return corpo.substr(0, 4) + CalcularDigitoCodigoBarras(corpo) + corpo.substr(4);
}

std::string TOrviBancoBrasil::MontarCampoCodigoCedente(const TOrviTitulo&) {
    const TOrviCedente& c = Cedente();
    return c.Agencia() + "-" + c.AgenciaDigito + "/" + std::to_string(ToInt(c.Conta(), 0)) + "-" + c.ContaDigito;
}

std::string TOrviBancoBrasil::MontarCampoCarteira(const TOrviTitulo& t) {
    return Cedente().Modalidade.empty() ? t.Carteira() : t.Carteira() + "/" + Cedente().Modalidade;
}

}  // namespace boleto
