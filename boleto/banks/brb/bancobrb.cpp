// BRB: the ASBACE key, bar code, printed fields and return codes.
#include "boleto/banks/brb/bancobrb.h"

#include <platform/sys/error.h>
#include <platform/util/text.h>

#include "boleto/banks/asbace/asbace.h"
#include "boleto/boleto.h"
#include "boleto/detail/cnabfields.h"
#include "boleto/detail/strings.h"

namespace boleto {

namespace util = platform::util;
using namespace detail;

TOrviBancoBRB::TOrviBancoBRB(TOrviBanco& owner) : TOrviBancoClass(owner) {}

// Cuts its argument to 23 characters first, so the complete 25-digit key can be passed as well:
// its last two digits are then left out of the sum.
std::string TOrviBancoBRB::CalculaDigitosChaveASBACE(const std::string& chaveASBACESemDigito) {
    return asbace::Digitos(chaveASBACESemDigito.substr(0, 23));
}

// Joins 3+3+6+1+1+6+3 digits. Agency 58, account 123456, digit 7, modality 1 and number 42 give
// 000 058 123456 7 1 000042 070, and asbace::Chave completes the key.
std::string TOrviBancoBRB::MontarChaveASBACE(const TOrviTitulo& t) {
    const TOrviCedente& c = Cedente();
    const std::string modalidade = util::Trim(c.Modalidade);
    if (modalidade.empty())
        throw platform::sys::Exception("Campo Modalidade não informado, impossivel continuar.");
    const std::string nosso = util::Trim(t.NossoNumero());
    if (nosso.empty() || DigitsOnly(nosso) != nosso)
        throw EOrviBoleto(TituloCampo(t, "nosso número") + ": \"" + nosso + "\" não é um número");
    // Six digits in the key: a longer number would share its key with another title.
    const std::string base = "000" + ZeroLeft(DigitsOnly(c.Agencia()), 3) + ZeroLeft(DigitsOnly(c.Conta()), 6) +
                             ZeroLeft(c.ContaDigito, 1) + modalidade.substr(0, 1) +
                             NumeroCampo(ToInt(nosso, 0), 6, TituloCampo(t, "nosso número")) + IntDigits(fpNumero, 3);
    // Other code cuts the key by position, so a part that came out too long, or holds a letter,
    // must stop here rather than shift its neighbours.
    if (base.size() != 23 || DigitsOnly(base) != base)
        throw EOrviBoleto(TituloCampo(t, "chave ASBACE") + ": agência, conta e modalidade não formam os 23 dígitos (" +
                          base + ")");
    return asbace::Chave(base);
}

std::string TOrviBancoBRB::MontarCodigoBarras(const TOrviTitulo& t) {
    const std::string codigo = IntDigits(fpNumero, 3) + "9" + CalcularFatorVencimento(t.Vencimento()) +
                               IntDigits(Cents(t.ValorDocumento()), 10) + MontarChaveASBACE(t);
    // The check digit is worked out over the code without it, then inserted as the fifth
    // character, after the bank and the "9".
    return codigo.substr(0, 4) + CalcularDigitoCodigoBarras(codigo) + codigo.substr(4);
}

// Offset 13 is the modality. The 12 characters from there are modality (1), number (6), bank (3)
// and the two control digits, so the key's checks and exceptions apply here too.
std::string TOrviBancoBRB::MontarCampoNossoNumero(const TOrviTitulo& t) { return MontarChaveASBACE(t).substr(13, 12); }

std::string TOrviBancoBRB::MontarCampoCodigoCedente(const TOrviTitulo&) {
    const TOrviCedente& c = Cedente();
    const std::string conta = DigitsOnly(c.Conta());
    if (conta.empty() || conta != c.Conta())
        throw platform::sys::Exception("\"" + c.Conta() + "\" não é um número de conta válido");
    // At least six digits in groups of three, with a point whatever the machine's settings.
    const std::string digitos = std::to_string(ToInt(conta, 0));
    // ToInt has dropped leading zeros, so they are put back up to six: "0001234" becomes "1234",
    // then "001234", printed as "001.234". A longer account keeps all its digits, as in
    // "1.234.567".
    std::string seis = digitos.size() < 6 ? std::string(6 - digitos.size(), '0') + digitos : digitos;
    std::string agrupada;
    for (std::size_t i = 0; i < seis.size(); ++i) {
        // Counts from the right end; the test on i stops a six-digit account from starting with a
        // point.
        if (i > 0 && (seis.size() - i) % 3 == 0) agrupada += '.';
        agrupada += seis[i];
    }
    return "000-" + ZeroLeft(c.Agencia(), 3) + "." + agrupada + "-" + ZeroLeft(c.ContaDigito, 1);
}

// A code outside the table is not an error: it becomes toRetornoOutrasOcorrencias, and
// LerRetorno400 still stores the number itself in the title.
TOrviTipoOcorrencia TOrviBancoBRB::CodOcorrenciaToTipo(int codigo) {
    switch (codigo) {
        case 0: return toRetornoBaixadoPorDevolucao;
        case 2: return toRetornoRegistroConfirmado;
        case 5: return toRetornoLiquidadoSemRegistro;
        case 6:
        case 9: return toRetornoLiquidado;
        default: return toRetornoOutrasOcorrencias;
    }
}

}  // namespace boleto
