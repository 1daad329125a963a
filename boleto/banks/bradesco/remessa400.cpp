// Bradesco CNAB 400 remittance details: type 1 (with the NF-e key after
// column 400 when the title has one), type 2 (message lines 2-5, second and
// third discounts) and type 7 (guarantor's address). Header and trailer are
// the base records. Titles are not changed by writing.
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

namespace {

std::string Data6(TDateTime d) { return sys::FormatDateTime("ddmmyy", d); }

}  // namespace

double TOrviBancoBradesco::CalcularMoraJurosDiaria(const TOrviTitulo& t) const {
    const double documento = t.ValorDocumento().ToDouble();
    double r = 0;
    switch (t.CodigoMoraJuros) {
        case cjValorDia: r = t.ValorMoraJuros; break;
        case cjTaxaMensal: r = documento * t.ValorMoraJuros / 100 / 30; break;
        case cjValorMensal: r = t.ValorMoraJuros / 30; break;
        case cjTaxaDiaria: r = documento * t.ValorMoraJuros / 100; break;
        default: r = 0;
    }
    if (r == 0 && t.ValorMoraJuros > 0) r = t.ValorMoraJuros;
    return r;
}

namespace bradesco {

double PercentualMulta(const TOrviTitulo& t) {
    if (!t.MultaValorFixo) return t.PercentualMulta;
    const double documento = t.ValorDocumento().ToDouble();
    return documento > 0 ? t.PercentualMulta / documento * 100 : 0;
}

}  // namespace bradesco

double TOrviBancoBradesco::CalcularPercentualMulta(const TOrviTitulo& t) const { return bradesco::PercentualMulta(t); }

std::string TOrviBancoBradesco::MontarRegistroDetalhe400(const TOrviTitulo& t, const TStringList& remessa) {
    const TOrviCedente& c = Cedente();
    auto valor = [&](Currency v, std::size_t n, const char* campo) {
        return NumeroCampo(Cents(v), n, TituloCampo(t, campo));
    };
    std::string nosso, digito;
    DefineNossoNumeroRemessa(t, nosso, digito);
    const TOrviSacado& s = t.Sacado();
    const TOrviSacadoAvalista& a = s.SacadoAvalista;
    std::string final60;
    if (!a.CNPJCPF.empty())
        final60 = ZeroLeft(LettersDigitsUpper(a.CNPJCPF), 15) + "  " + BlankRight(a.NomeAvalista, 43);
    else if (!t.Mensagem().empty() && !t.Mensagem()[0].empty())
        final60 = t.Mensagem()[0];
    const std::string linha =
        "1" + std::string(19, '0') + "0" + NumeroCampo(ToInt(util::Trim(t.Carteira()), 0), 3, TituloCampo(t, "carteira")) +
        IntDigits(ToInt(DigitsOnly(c.Agencia()), 0), 5) + IntDigits(ToInt(DigitsOnly(c.Conta()), 0), 7) +
        ZeroLeft(util::Trim(c.ContaDigito), 1) + BlankRight(t.SeuNumero, 25) + "000" +
        (t.PercentualMulta > 0 ? "2" : "0") +
        NumeroCampo(Cents(CalcularPercentualMulta(t)), 4, TituloCampo(t, "percentual de multa")) +
        ZeroLeft(nosso, 11) + BlankLeft(digito, 1) + valor(t.ValorDescontoAntDia(), 10, "desconto por dia") +
        DefineCarteiraEnvio(t) + " " + std::string(10, ' ') + " " + "2" + "  " +
        TipoOcorrenciaToCodRemessa(t.OcorrenciaOriginal.Tipo) + BlankRight(t.NumeroDocumento, 10) +
        Data6(t.Vencimento()) + valor(t.ValorDocumento(), 13, "valor do documento") + std::string(8, '0') +
        BlankRight(DefineEspecieDoc(t), 2) + "N" + Data6(t.DataDocumento) + DefineInstrucoesProtesto(t) +
        NumeroCampo(Cents(CalcularMoraJurosDiaria(t)), 13, TituloCampo(t, "juros por dia")) +
        (t.DataDesconto < sys::EncodeDate(2000, 1, 1) ? std::string("000000") : Data6(t.DataDesconto)) +
        valor(t.ValorDesconto, 13, "valor do desconto") + valor(t.ValorIOF, 13, "valor do IOF") +
        valor(t.ValorAbatimento, 13, "valor do abatimento") + DefineTipoSacado(t) +
        ZeroLeft(LettersDigitsUpper(s.CNPJCPF), 14) + BlankRight(s.NomeSacado, 40) +
        BlankRight(s.Logradouro + " " + s.Numero + " " + s.Complemento + " " + s.Bairro, 40) +
        BlankRight(s.Mensagem, 12) + BlankRight(CepDigitos(t, s.CEP, "CEP do pagador"), 8) + BlankRight(final60, 60) +
        NumeroCampo(static_cast<std::int64_t>(remessa.size()) + 1, 6, "Remessa, sequência");
    // The bank's extended record: the NF-e key after column 400, only with a key.
    const std::string chave = t.ListaDadosNFe().Count() > 0 ? t.ListaDadosNFe()[0].ChaveNFe : std::string();
    return linha + chave;
}

std::string TOrviBancoBradesco::LinhaMensagens400(const TOrviTitulo& t, const TStringList& mensagem, int registros) {
    if (mensagem.size() <= 1) return {};
    const TOrviCedente& c = Cedente();
    std::string nosso, digito;
    DefineNossoNumeroRemessa(t, nosso, digito);
    auto linha = [&](std::size_t i) { return BlankRight(i < mensagem.size() ? mensagem[i] : std::string(), 80); };
    auto data = [](TDateTime d) { return d > 0 ? Data6(d) : std::string("000000"); };
    return "2" + linha(1) + linha(2) + linha(3) + linha(4) + data(t.DataDesconto2()) +
           NumeroCampo(Cents(t.ValorDesconto2()), 13, TituloCampo(t, "valor do segundo desconto")) +
           data(t.DataDesconto3()) + NumeroCampo(Cents(t.ValorDesconto3()), 13, TituloCampo(t, "valor do terceiro desconto")) +
           std::string(7, ' ') + NumeroCampo(ToInt(util::Trim(t.Carteira()), 0), 3, TituloCampo(t, "carteira")) +
           IntDigits(ToInt(DigitsOnly(c.Agencia()), 0), 5) + IntDigits(ToInt(DigitsOnly(c.Conta()), 0), 7) +
           ZeroLeft(c.ContaDigito, 1) + ZeroLeft(nosso, 11) + BlankLeft(digito, 1) +
           NumeroCampo(registros + 1, 6, "Remessa, sequência");
}

std::string TOrviBancoBradesco::MontaInstrucoesCNAB400(const TOrviTitulo& t, int registros) {
    // Upper-cased without accents on a copy: the title keeps its message.
    TStringList mensagem;
    for (const std::string& m : t.Mensagem()) mensagem.push_back(UpperAscii(StripAccents(m)));
    return LinhaMensagens400(t, mensagem, registros);
}

std::string TOrviBancoBradesco::LinhaAvalista400(const TOrviTitulo& t, int registros) {
    const TOrviCedente& c = Cedente();
    const TOrviSacadoAvalista& a = t.Sacado().SacadoAvalista;
    std::string nosso, digito;
    DefineNossoNumeroRemessa(t, nosso, digito);
    return "7" + BlankRight(util::Trim(a.Logradouro + " " + a.Numero + " " + a.Bairro), 45) +
           util::PadRight(CepDigitos(t, a.CEP, "CEP do avalista"), 8, '0') + BlankRight(a.Cidade, 20) + BlankRight(a.UF, 2) +
           std::string(290, ' ') + ZeroLeft(t.Carteira(), 3) + ZeroLeft(DigitsOnly(c.Agencia()), 5) +
           ZeroLeft(c.Conta(), 7) + BlankLeft(c.ContaDigito, 1) + ZeroLeft(nosso, 11) + BlankLeft(digito, 1) +
           NumeroCampo(registros + 1, 6, "Remessa, sequência");
}

void TOrviBancoBradesco::GerarRegistroTransacao400(TOrviTitulo& t, TStringList& remessa) {
    remessa.push_back(UpperAscii(MontarRegistroDetalhe400(t, remessa)));
    const std::string mensagens = MontaInstrucoesCNAB400(t, static_cast<int>(remessa.size()));
    if (!mensagens.empty()) remessa.push_back(UpperAscii(mensagens));
    if (!t.Sacado().SacadoAvalista.NomeAvalista.empty())
        remessa.push_back(UpperAscii(LinhaAvalista400(t, static_cast<int>(remessa.size()))));
}

}  // namespace boleto
