// Bradesco CNAB 240 remittance details: segments P and Q, and R when the
// title has a second or third discount or a fine. Headers and trailers are
// the base records; each segment counts in QtdRegsLote.
#include <platform/sys/datetime.h>
#include <platform/util/text.h>

#include "boleto/banks/bradesco/bancobradesco.h"
#include "boleto/banks/bradesco/bradescocomum.h"
#include "boleto/boleto.h"
#include "boleto/detail/cnabfields.h"
#include "boleto/detail/strings.h"

namespace boleto {

namespace util = platform::util;
namespace sys = platform::sys;
using namespace detail;

namespace bradesco {

std::string Segmento240(TOrviBancoClass& l, int registro, char segmento, const std::string& movimento) {
    return IntDigits(l.Numero(), 3) + "0001" + "3" + NumeroCampo(registro, 5, "Remessa, registro do lote") +
           std::string(1, segmento) + " " + movimento;
}

std::string SegmentoP(TOrviBancoClass& l, const TOrviCedente& c, const TOrviTitulo& t, const std::string& inicio) {
    auto valor = [&](Currency v, const char* campo) { return NumeroCampo(Cents(v), 15, TituloCampo(t, campo)); };
    auto data8 = [](TDateTime d) { return sys::FormatDateTime("ddmmyyyy", d); };
    const bool protesto = t.DataProtesto() > 0 && t.DiasDeProtesto() > 0;
    const bool baixa = t.DataBaixa > 0 && t.DataBaixa > t.Vencimento();
    return inicio + ZeroLeft(DigitsOnly(c.Agencia()), 5) + util::PadRight(c.AgenciaDigito, 1, '0').substr(0, 1) +
           ZeroLeft(c.Conta(), 12) + ZeroLeft(c.ContaDigito, 1) + " " + ZeroLeft(t.Carteira(), 3) + "00000" +
           ZeroLeft(t.NossoNumero(), 11) + l.CalcularDigitoVerificador(t) + l.DefineCaracTitulo(t) + "1" + "1" +
           l.DefineResponEmissao() + l.DefineResponEmissao() + BlankRight(t.NumeroDocumento, 15) +
           data8(t.Vencimento()) + valor(t.ValorDocumento(), "valor do documento") + "00000" + "0" +
           BlankRight(l.DefineEspecieDoc(t), 2) + l.DefineAceite(t) + data8(t.DataDocumento) +
           l.DefineCodigoMoraJuros(t) + l.DefineDataMoraJuros(t, "ddmmyyyy") +
           (t.ValorMoraJuros > 0 ? NumeroCampo(Cents(t.ValorMoraJuros), 15, TituloCampo(t, "juros de mora"))
                                 : std::string(15, '0')) +
           l.DefineCodigoDesconto(t) + l.DefineDataDesconto(t, "ddmmyyyy") +
           (t.ValorDesconto > Currency() ? valor(t.ValorDesconto, "valor do desconto") : std::string(15, '0')) +
           valor(t.ValorIOF, "valor do IOF") + valor(t.ValorAbatimento, "valor do abatimento") +
           BlankRight(t.SeuNumero.empty() ? std::string_view(t.NumeroDocumento) : t.SeuNumero, 25) +
           (protesto ? l.DefineTipoDiasProtesto(t) : "3") +
           (protesto ? NumeroCampo(t.DiasDeProtesto(), 2, TituloCampo(t, "dias de protesto")) : "00") +
           (baixa ? "1" : "2") +
           (baixa ? NumeroCampo(WholeDays(t.Vencimento(), t.DataBaixa), 3, TituloCampo(t, "dias para baixa"))
                  : "000") +
           "09" + std::string(10, '0') + " ";
}

std::string SegmentoQ(const TOrviTitulo& t, const std::string& inicio, bool comBairroEAvalista) {
    const TOrviSacado& s = t.Sacado();
    const TOrviSacadoAvalista& a = s.SacadoAvalista;
    const std::string endereco =
        s.Logradouro + " " + s.Numero + " " + s.Complemento + (comBairroEAvalista ? " " + s.Bairro : std::string());
    const std::string avalista = comBairroEAvalista ? ZeroLeft(LettersDigitsUpper(a.CNPJCPF), 15) +
                                                          BlankRight(a.NomeAvalista, 40)
                                                    : std::string(15, '0') + std::string(40, ' ');
    return inicio + (s.Pessoa == pJuridica ? "2" : "1") + ZeroLeft(LettersDigitsUpper(s.CNPJCPF), 15) +
           BlankRight(s.NomeSacado, 40) + BlankRight(endereco, 40) + BlankRight(s.Bairro, 15) +
           ZeroLeft(CepDigitos(t, s.CEP, "CEP do pagador"), 8) + BlankRight(s.Cidade, 15) + BlankRight(s.UF, 2) + "0" + avalista + "000" +
           std::string(28, ' ');
}

// Columns 66-240 of segment R: the fine and the fixed fills.
std::string MultaSegmentoR(TOrviBancoClass& l, const TOrviTitulo& t) {
    return l.DefineCodigoMulta(t) + l.DefineDataMulta(t, "ddmmyyyy") +
           (t.PercentualMulta > 0 ? NumeroCampo(Cents(t.PercentualMulta), 15, TituloCampo(t, "multa"))
                                  : std::string(15, '0')) +
           std::string(10, ' ') + std::string(28, ' ') + std::string(8, '0') + std::string(4, ' ') +
           std::string(40, ' ') + std::string(20, ' ') + std::string(8, '0') + "000" + "00000" + " " +
           std::string(12, '0') + " " + " " + "3" + std::string(9, ' ');
}

}  // namespace bradesco

std::string TOrviBancoBradesco::GerarRegistroTransacao240(TOrviTitulo& t) {
    const std::string movimento = TipoOcorrenciaToCodRemessa(t.OcorrenciaOriginal.Tipo);
    auto inicio = [&](char segmento) { return bradesco::Segmento240(*this, ++QtdRegsLote, segmento, movimento); };
    auto valor = [&](Currency v, const char* campo) { return NumeroCampo(Cents(v), 15, TituloCampo(t, campo)); };
    auto data8 = [](TDateTime d) { return sys::FormatDateTime("ddmmyyyy", d); };
    std::string bloco = bradesco::SegmentoP(*this, Cedente(), t, inicio('P'));
    bloco += "\r\n" + bradesco::SegmentoQ(t, inicio('Q'), true);
    if (t.TipoDesconto2() != tdNaoConcederDesconto || t.TipoDesconto3() != tdNaoConcederDesconto ||
        t.PercentualMulta > 0) {
        auto desconto = [&](TOrviTipoDesconto tipo, TDateTime d, Currency v, const char* campo) {
            const bool ativo = tipo != tdNaoConcederDesconto;
            return TipoDescontoToString(tipo) + (ativo && d > 0 ? data8(d) : std::string(8, '0')) +
                   (ativo && v > Currency() ? valor(v, campo) : std::string(15, '0'));
        };
        bloco += "\r\n" + inicio('R') +
                 desconto(t.TipoDesconto2(), t.DataDesconto2(), t.ValorDesconto2(), "valor do segundo desconto") +
                 desconto(t.TipoDesconto3(), t.DataDesconto3(), t.ValorDesconto3(), "valor do terceiro desconto") +
                 bradesco::MultaSegmentoR(*this, t);
    }
    return bloco;
}

}  // namespace boleto
