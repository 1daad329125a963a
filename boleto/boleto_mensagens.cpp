// Standard instruction texts printed on a boleto.
#include <platform/sys/currency.h>
#include <platform/sys/datetime.h>
#include <platform/sys/format.h>

#include "boleto/boleto.h"
#include "boleto/detail/strings.h"

namespace boleto {

namespace sys = platform::sys;
using namespace detail;

namespace {

std::string Valor(Currency v) { return sys::FormatCurr("R$ #,##0.00", v); }
std::string Data(TDateTime d) { return sys::FormatDateTime("dd/mm/yyyy", d); }

std::string TextoDias(const char* verbo, TOrviTipoDiasIntrucao tipo, int diasUteis, TDateTime venc, TDateTime data) {
    if (tipo == diUteis)
        return std::string(verbo) + " no " + std::to_string(diasUteis < 2 ? 1 : diasUteis) + "º dia útil após o vencimento";
    return std::string(verbo) + " em " + std::to_string(WholeDays(venc, data)) + " dias corridos após o vencimento";
}

std::string TextoDesconto(const TOrviTitulo& t, TOrviTipoDesconto tipo, TDateTime data, Currency valor) {
    const bool percentual = tipo == tdPercentualAteDataInformada || tipo == tdPercentualSobreValorNominalDiaCorrido ||
                            tipo == tdPercentualSobreValorNominalDiaUtil;
    const Currency quantia =
        percentual ? Currency::FromDouble(sys::RoundABNT(valor.ToDouble() / 100.0 * t.ValorDocumento().ToDouble(), 2))
                   : valor;
    const std::string prefixo = "Conceder desconto de " + Valor(quantia);
    switch (tipo) {
        case tdNaoConcederDesconto:
            if (data != 0) return prefixo + " para pagamento até " + Data(data);
            return quantia > Currency() ? prefixo + " por dia de antecipaçao corrido." : std::string();
        case tdValorFixoAteDataInformada:
        case tdPercentualAteDataInformada:
            return data != 0 ? prefixo + " para pagamento até " + Data(data) : std::string();
        case tdValorAntecipacaoDiaCorrido:
        case tdPercentualSobreValorNominalDiaCorrido:
            return prefixo + " por dia de antecipaçao corrido.";
        case tdValorAntecipacaoDiaUtil:
        case tdPercentualSobreValorNominalDiaUtil:
            return prefixo + " por dia de antecipaçao útil.";
        case tdCancelamentoDesconto:
            break;
    }
    return {};
}

std::string TextoJuros(TOrviTitulo& t) {
    if (!t.CodigoMora().empty() && t.CodigoMoraJuros == cjIsento && t.ValorMoraJuros > 0) {
        if (t.CodigoMora() == "2" || t.CodigoMora() == "B") t.CodigoMoraJuros = cjTaxaMensal;
        else if (t.CodigoMora() == "1") t.CodigoMoraJuros = cjValorDia;
    }
    std::string taxa;
    switch (t.CodigoMoraJuros) {
        case cjValorDia: taxa = sys::FormatFloat("R$ #,##0.00 por dia", t.ValorMoraJuros); break;
        case cjTaxaMensal: taxa = sys::FloatToStr(t.ValorMoraJuros) + "% ao mês"; break;
        case cjValorMensal: taxa = sys::FormatFloat("R$ #,##0.00 por mês", t.ValorMoraJuros); break;
        case cjTaxaDiaria: taxa = sys::FloatToStr(t.ValorMoraJuros) + "% ao dia"; break;
        case cjIsento: break;
    }
    std::string quando;
    if (t.DataMoraJuros == 0) quando.clear();
    else if (t.DataMoraJuros == t.Vencimento()) quando = "após o vencimento";
    else quando = "a partir de " + Data(t.DataMoraJuros);
    return "Cobrar juros de " + taxa + " de atraso para pagamento " + quando + ".";
}

std::string TextoMulta(const TOrviTitulo& t) {
    const std::string valor = sys::FormatFloat("#,##0.00", sys::SimpleRoundTo(t.PercentualMulta, -4));
    const std::string quando = (t.DataMulta != 0 && t.DataMulta > t.Vencimento()) ? "a partir de " + Data(t.DataMulta)
                                                                                  : "após o vencimento";
    if (t.MultaValorFixo) return "Cobrar multa de R$ " + valor + " para pagamento " + quando + ".";
    return "Cobrar multa de " + valor + "%  para pagamento " + quando + ".";
}

}  // namespace

void TOrviBoleto::AdicionarMensagensPadroes(TOrviTitulo& t, TStringList& lines) {
    if (!ImprimirMensagemPadrao) return;
    if (t.DataProtesto() != 0)
        lines.push_back(TextoDias("Protestar", t.TipoDiasProtesto(), t.DiasDeProtesto(), t.Vencimento(), t.DataProtesto()));
    if (t.DataNegativacao() != 0)
        lines.push_back(TextoDias("Negativar", t.TipoDiasNegativacao(), t.DiasDeNegativacao(), t.Vencimento(),
                                  t.DataNegativacao()));
    if (t.ValorAbatimento != Currency()) {
        std::string s = "Conceder abatimento de " + Valor(t.ValorAbatimento);
        if (t.DataAbatimento != 0) s += " para pagamento ate " + Data(t.DataAbatimento);
        lines.push_back(s);
    }
    if (t.ValorDesconto != Currency()) lines.push_back(TextoDesconto(t, t.TipoDesconto, t.DataDesconto, t.ValorDesconto));
    if (t.ValorDesconto2() != Currency())
        lines.push_back(TextoDesconto(t, t.TipoDesconto2(), t.DataDesconto2(), t.ValorDesconto2()));
    if (t.ValorDesconto3() != Currency())
        lines.push_back(TextoDesconto(t, t.TipoDesconto3(), t.DataDesconto3(), t.ValorDesconto3()));
    if (t.ValorMoraJuros != 0) lines.push_back(TextoJuros(t));
    if (t.PercentualMulta != 0) lines.push_back(TextoMulta(t));
    if (t.DataLimitePagto() != 0) {
        if (t.DataLimitePagto() > t.Vencimento())
            lines.push_back("Não Receber após " + std::to_string(WholeDays(t.Vencimento(), t.DataLimitePagto())) +
                            " dias do vencimento.");
        else
            lines.push_back("Não Receber após o Vencimento.");
    }
}

}  // namespace boleto
