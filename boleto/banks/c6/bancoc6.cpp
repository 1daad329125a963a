// C6 Bank: check digit, free field, printed fields, interest per day.
#include "boleto/banks/c6/bancoc6.h"

#include <cmath>

#include <platform/util/text.h>

#include "boleto/boleto.h"
#include "boleto/banks/bradesco/bradescocomum.h"
#include "boleto/detail/cnabfields.h"
#include "boleto/detail/strings.h"

namespace boleto {

namespace util = platform::util;
using namespace detail;

namespace {

// NBR 5891 to 2 decimals: above half up, below down, an exact half to the even cent.
double ArredondarABNT(double v) {
    const double x = v * 100.0;
    const double base = std::floor(x);
    const double resto = x - base;
    constexpr double eps = 1e-7;
    double cents = base;
    if (resto > 0.5 + eps) cents = base + 1;
    else if (resto >= 0.5 - eps && std::fmod(base, 2.0) != 0) cents = base + 1;
    return cents / 100.0;
}

}  // namespace

TOrviBancoC6::TOrviBancoC6(TOrviBanco& owner) : TOrviBancoClass(owner) { fpLeRetorno = true; }

std::string TOrviBancoC6::FormatarDigitoModulo() { return bradesco::DigitoP(fpModulo); }

std::string TOrviBancoC6::DefineCampoLivreCodigoBarras(const TOrviTitulo& t) {
    const std::string campo = ZeroLeft(DigitsOnly(Cedente().CodigoCedente), 12) + t.NossoNumero() + t.Carteira() +
                              (Cedente().ResponEmissao == tbCliEmite ? "4" : "3");
    if (campo.size() != 25 || DigitsOnly(campo) != campo)
        throw EOrviBoleto(TituloCampo(t, "campo livre") + ": código do cedente \"" + Cedente().CodigoCedente +
                          "\", carteira \"" + t.Carteira() + "\" e nosso número \"" + t.NossoNumero() +
                          "\" não compõem o código de barras");
    return campo;
}

std::string TOrviBancoC6::MontarCampoNossoNumero(const TOrviTitulo& t) { return t.NossoNumero(); }

std::string TOrviBancoC6::MontarCampoCodigoCedente(const TOrviTitulo&) {
    return Cedente().Agencia() + " / " + std::to_string(ToInt(util::Trim(Cedente().CodigoCedente), 0));
}

double TOrviBancoC6::JurosAoDia(const TOrviTitulo& t) {
    if (t.ValorMoraJuros <= 0) return 0;
    const double valor = t.ValorDocumento().ToDouble();
    switch (t.CodigoMoraJuros) {
        case cjTaxaMensal: return ArredondarABNT(valor * t.ValorMoraJuros / 100 / 30);
        case cjValorMensal: return ArredondarABNT(t.ValorMoraJuros / 30);
        case cjTaxaDiaria: return ArredondarABNT(valor * t.ValorMoraJuros / 100);
        default: return t.ValorMoraJuros;
    }
}

std::string TOrviBancoC6::MensagemUnida(const TOrviTitulo& t) {
    std::string texto;
    for (const std::string& linha : t.Mensagem()) {
        if (!texto.empty()) texto += ' ';
        texto += util::Trim(linha);
    }
    return texto;
}

std::string TOrviBancoC6::DefineTipoPagamento(TTipo_Pagamento tipo) {
    switch (tipo) {
        case tpAceita_Qualquer_Valor: return "1";
        case tpAceita_Valores_entre_Minimo_Maximo: return "2";
        case tpSomente_Valor_Minimo: return "4";
        case tpNao_Aceita_Valor_Divergente: break;
    }
    return "3";
}

}  // namespace boleto
