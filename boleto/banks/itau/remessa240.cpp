// Itaú CNAB 240 remittance details: segments P and Q, and R for a
// registration or change with a second or third discount or a fine. Headers
// and trailers are the base records under Itaú's slot answers; each segment
// counts in QtdRegsLote.
#include <platform/sys/datetime.h>
#include <platform/util/text.h>

#include "boleto/banks/itau/bancoitau.h"
#include "boleto/banks/itau/registros240.h"
#include "boleto/boleto.h"
#include "boleto/detail/cnabfields.h"
#include "boleto/detail/registro.h"
#include "boleto/detail/strings.h"

namespace boleto {

namespace util = platform::util;
namespace sys = platform::sys;
using namespace detail;

namespace {

// A date of day 0 is no date: zeros, not 30/12/1899.
std::string Data8OuZeros(TDateTime d) { return d == 0 ? std::string(8, '0') : sys::FormatDateTime("ddmmyyyy", d); }

}  // namespace

std::string TOrviBancoItau::GerarRegistroTransacao240(TOrviTitulo& t) {
    TipoOcorrenciaRemessa = TipoOcorrenciaToCodRemessa(t.OcorrenciaOriginal.Tipo);
    const std::string& movimento = TipoOcorrenciaRemessa;
    const TOrviCedente& c = Cedente();
    const TOrviSacado& s = t.Sacado();
    const TOrviSacadoAvalista& a = s.SacadoAvalista;
    DefineDataProtestoNegativacao(t);
    const bool baixa = t.DataBaixa != 0 && t.DataBaixa > t.Vencimento();
    // The account digit is one character: an empty one is a blank, a longer
    // one is refused by its field.
    const std::string digitoConta = c.ContaDigito.empty() ? std::string(" ") : c.ContaDigito;

    // Built whole before the counters move: a refused title leaves them as they were.
    const int p = QtdRegsLote + 1;
    std::string bloco = Escrever(
        itau240::kSegmentoP,
        {fpNumero, p, movimento, DigitsOnly(c.Agencia()), DigitsOnly(c.Conta()), digitoConta,
         util::Trim(t.Carteira()), t.NossoNumero(), CalcularDigitoVerificador(t), t.NumeroDocumento,
         Data8OuZeros(t.Vencimento()), t.ValorDocumento(), DefineEspecieDoc(t), DefineAceite(t),
         Data8OuZeros(t.DataDocumento), DefineDataMoraJuros(t, "ddmmyyyy"),
         t.ValorMoraJuros > 0 ? t.ValorMoraJuros : 0.0, DefineDataDesconto(t, "ddmmyyyy"),
         t.ValorDesconto > Currency() ? t.ValorDesconto : Currency(), t.ValorIOF, t.ValorAbatimento,
         t.SeuNumero.view(), DefineCodigoNegativacao(t), DiasProtestoNegativacaoCampo(t), baixa ? "1" : "0",
         baixa ? WholeDays(t.Vencimento(), t.DataBaixa) : 0},
        &t);
    bloco += "\r\n" + Escrever(itau240::kSegmentoQ,
                               {fpNumero, p + 1, movimento, DefineTipoSacado(t), ZeroLeft(LettersDigitsUpper(s.CNPJCPF), 15),
                                s.NomeSacado, s.Logradouro + " " + s.Numero + " " + s.Complemento, s.Bairro,
                                CepDigitos(t, s.CEP, "CEP do pagador"), s.Cidade, s.UF, DefineTipoSacadoAvalista(t),
                                ZeroLeft(a.CNPJCPF, 15), a.NomeAvalista},
                               &t);
    int segmentos = 2;
    const bool comR = (movimento == "01" || movimento == "49" || movimento == "31") &&
                      (t.ValorDesconto2() > Currency() || t.ValorDesconto3() > Currency() || t.PercentualMulta > 0);
    if (comR) {
        auto data = [](Currency v, TDateTime d) { return v > Currency() ? Data8OuZeros(d) : std::string(8, '0'); };
        const bool multa = t.PercentualMulta > 0;
        bloco += "\r\n" + Escrever(itau240::kSegmentoR,
                                   {fpNumero, p + 2, movimento, data(t.ValorDesconto2(), t.DataDesconto2()),
                                    t.ValorDesconto2(), data(t.ValorDesconto3(), t.DataDesconto3()),
                                    t.ValorDesconto3(), multa ? (t.MultaValorFixo ? "1" : "2") : "0",
                                    multa ? Data8OuZeros(detail::DataDaMulta(t)) : std::string(8, '0'),
                                    multa ? t.PercentualMulta : 0.0},
                                   &t);
        ++segmentos;
    }
    QtdRegsLote += segmentos;
    ++QtdRegsCobranca;
    VlrRegsCobranca += t.ValorDocumento().ToDouble();
    return bloco;
}

}  // namespace boleto
