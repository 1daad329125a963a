// Bar code, digitable line and due-date factor of the base layout.
#include <cmath>

#include <platform/sys/datetime.h>
#include <platform/util/text.h>

#include "boleto/bancoclass.h"
#include "boleto/detail/cnabfields.h"
#include "boleto/detail/strings.h"
#include "boleto/titulo.h"

namespace boleto {

namespace util = platform::util;
namespace sys = platform::sys;
using namespace detail;

// Turns a title into its 44-digit bar code and the digitable line printed from it.
// MontarCodigoBarras joins bank number, due-date factor, amount and free field, then
// CalcularDigitoCodigoBarras derives the general digit from them; MontarLinhaDigitavel regroups
// the finished code. Both digit calculations reconfigure the shared fpModulo, so each sets it up
// first and a later user must not rely on what they leave in it.
std::string TOrviBancoClass::CalcularDigitoCodigoBarras(const std::string& codigo) {
    fpModulo.CalculoPadrao();
    fpModulo.Documento = codigo;
    fpModulo.Calcular();
    const int r = fpModulo.ModuloFinal();
    // The general digit is never 0: remainders 0 and 1 give 1.
    return r < 2 ? "1" : std::to_string(11 - r);
}

std::string TOrviBancoClass::CalcularFatorVencimento(TDateTime data) {
    if (data == 0) return "0000";
    const long long base = static_cast<long long>(std::trunc(sys::EncodeDate(2000, 7, 3)));
    const long long dias = static_cast<long long>(std::trunc(data)) - base;
    // The base day gives 1000 and the 8999th day after it 9999; one day later the factor wraps to
    // 1000. A difference of -1001 days gives -1, which the next line raises to 0.
    long long f = dias % 9000 + 1000;  // the remainder keeps the sign of the difference
    if (f < 0) f = 0;
    return IntDigits(f, 4);
}

std::string TOrviBancoClass::MontarCodigoBarras(const TOrviTitulo& t) {
    const std::string codigo = IntDigits(fpNumero, 3) + "9" + CalcularFatorVencimento(t.Vencimento()) +
                               ValorDoCodigoDeBarras(t) + DefineCampoLivreCodigoBarras(t);
    const std::string digito = CalcularDigitoCodigoBarras(codigo);
    // The digit lands in position 5: 4 digits before it, 39 after.
    return Copy(codigo, 1, 4) + digito + Copy(codigo, 5, 39);
}

namespace {

std::string CampoComDigito(TOrviCalcDigito& modulo, const std::string& campo) {
    modulo.Documento = campo;
    modulo.Calcular();
    return campo + std::to_string(modulo.DigitoFinal());
}

}  // namespace

std::string TOrviBancoClass::MontarLinhaDigitavel(const std::string& codigoBarras, const TOrviTitulo&) {
    fpModulo.FormulaDigito = frModulo10;
    fpModulo.MultiplicadorInicial = 2;
    fpModulo.MultiplicadorFinal = 1;
    fpModulo.MultiplicadorAtual = 2;
    auto c = [&](long pos, long n) { return Copy(codigoBarras, pos, n); };
    // The free field starts at position 20; the groups carry its digits 1-5, 6-15 and 16-25.
    const std::string campo1 = CampoComDigito(fpModulo, c(1, 3) + "9" + c(20, 5));
    const std::string campo2 = CampoComDigito(fpModulo, c(25, 10));
    const std::string campo3 = CampoComDigito(fpModulo, c(35, 10));
    auto ponto = [](const std::string& s, long antes) { return Copy(s, 1, antes) + "." + Copy(s, antes + 1, 100); };
    return ponto(campo1, 5) + " " + ponto(campo2, 5) + " " + ponto(campo3, 5) + " " + c(5, 1) + " " + c(6, 14);
}

}  // namespace boleto
