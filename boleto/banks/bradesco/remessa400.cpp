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
#include "boleto/detail/registro.h"
#include "boleto/banks/bradesco/registros400.h"
#include "boleto/detail/strings.h"

namespace boleto {

namespace util = platform::util;
namespace sys = platform::sys;
using namespace detail;

// Turns the title's interest setting into an amount of money per day, whatever its code says it
// is. Percent codes work on the document value and monthly ones divide by a fixed 30 days: a
// document of 3000 at 2 percent a month gives 3000 * 2 / 100 / 30 = 2 per day.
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
    // Reached when the code has no case above, or when a percentage of a zero document gave 0: the
    // configured figure is then taken as it stands.
    if (r == 0 && t.ValorMoraJuros > 0) r = t.ValorMoraJuros;
    return r;
}

namespace bradesco {

// Gives the fine as a percentage. A fixed amount is converted against the document value, so 10 on
// a document of 500 gives 2; a document of zero gives 0 instead of a division by zero.
double PercentualMulta(const TOrviTitulo& t) {
    if (!t.MultaValorFixo) return t.PercentualMulta;
    const double documento = t.ValorDocumento().ToDouble();
    return documento > 0 ? t.PercentualMulta / documento * 100 : 0;
}

}  // namespace bradesco

double TOrviBancoBradesco::CalcularPercentualMulta(const TOrviTitulo& t) const { return bradesco::PercentualMulta(t); }

// Builds the type 1 line but does not add it to the list. The list is read only for its size,
// which gives the sequence number.
std::string TOrviBancoBradesco::MontarRegistroDetalhe400(const TOrviTitulo& t, const TStringList& remessa) {
    const TOrviCedente& c = Cedente();
    std::string nosso, digito;
    DefineNossoNumeroRemessa(t, nosso, digito);
    const TOrviSacado& s = t.Sacado();
    const TOrviSacadoAvalista& a = s.SacadoAvalista;
    // An identified guarantor takes this 60-column area (15 + 2 + 43) before the first message
    // does; with neither, it stays empty.
    std::string final60;
    if (!a.CNPJCPF.empty())
        final60 = ZeroLeft(LettersDigitsUpper(a.CNPJCPF), 15) + "  " + BlankRight(a.NomeAvalista, 43);
    else if (!t.Mensagem().empty() && !t.Mensagem()[0].empty())
        final60 = t.Mensagem()[0];
    // The bank's extended record: the NF-e key after column 400, only with a key.
    const std::string chave = t.ListaDadosNFe().Count() > 0 ? t.ListaDadosNFe()[0].ChaveNFe : std::string();
    // Values are matched to the fields of kDetalhe400 by position, so both must change together. A
    // discount date before 2000 counts as no date and goes out as six zeros.
    return Escrever(
        bradesco400::kDetalhe400,
        {ToInt(TrimView(t.Carteira()), 0), ToInt(DigitsOnly(c.Agencia()), 0), ToInt(DigitsOnly(c.Conta()), 0),
         ZeroLeft(TrimView(c.ContaDigito), 1), t.SeuNumero.view(), t.PercentualMulta > 0 ? "2" : "0",
         Cents(CalcularPercentualMulta(t)), nosso, digito, t.ValorDescontoAntDia(), DefineCarteiraEnvio(t),
         TipoOcorrenciaToCodRemessa(t.OcorrenciaOriginal.Tipo), t.NumeroDocumento, t.Vencimento(), t.ValorDocumento(),
         DefineEspecieDoc(t), t.DataDocumento, DefineInstrucoesProtesto(t), CalcularMoraJurosDiaria(t),
         detail::DataDoDesconto(t) < sys::EncodeDate(2000, 1, 1) ? ValorCampo("000000") : ValorCampo(detail::DataDoDesconto(t)),
         t.ValorDesconto, t.ValorIOF, t.ValorAbatimento, DefineTipoSacado(t),
         ZeroLeft(LettersDigitsUpper(s.CNPJCPF), 14), s.NomeSacado,
         JuntarComBrancos({s.Logradouro, s.Numero, s.Complemento, s.Bairro}), s.Mensagem,
         CepDigitos(t, s.CEP, "CEP do pagador"), final60, static_cast<std::int64_t>(remessa.size()) + 1, chave},
        &t);
}

// Returns an empty string for zero or one message, which the caller takes as no record. Index 0 is
// skipped because the first message belongs to the detail; anything after the fifth is not
// written.
std::string TOrviBancoBradesco::LinhaMensagens400(const TOrviTitulo& t, const TStringList& mensagem, int registros) {
    if (mensagem.size() <= 1) return {};
    const TOrviCedente& c = Cedente();
    std::string nosso, digito;
    DefineNossoNumeroRemessa(t, nosso, digito);
    // Missing lines become empty views: with three messages, linha(1) and linha(2) have text and
    // linha(3) and linha(4) are blank.
    auto linha = [&](std::size_t i) { return i < mensagem.size() ? std::string_view(mensagem[i]) : std::string_view(); };
    // A zero date means no discount and must be written as zeros, not as a calendar day.
    auto data = [](TDateTime d) { return d > 0 ? ValorCampo(d) : ValorCampo("000000"); };
    return Escrever(bradesco400::kMensagens400,
                    {linha(1), linha(2), linha(3), linha(4), data(t.DataDesconto2()), t.ValorDesconto2(),
                     data(t.DataDesconto3()), t.ValorDesconto3(), ToInt(TrimView(t.Carteira()), 0),
                     ToInt(DigitsOnly(c.Agencia()), 0), ToInt(DigitsOnly(c.Conta()), 0), ZeroLeft(c.ContaDigito, 1),
                     nosso, digito, registros + 1},
                    &t);
}

std::string TOrviBancoBradesco::MontaInstrucoesCNAB400(const TOrviTitulo& t, int registros) {
    // Upper-cased without accents on a copy: the title keeps its message.
    TStringList mensagem;
    for (const std::string& m : t.Mensagem()) mensagem.push_back(UpperAscii(StripAccents(m)));
    return LinhaMensagens400(t, mensagem, registros);
}

// The trim removes only the outer blanks left by empty address parts. A CEP shorter than eight
// digits is filled with zeros on the right, not on the left.
std::string TOrviBancoBradesco::LinhaAvalista400(const TOrviTitulo& t, int registros) {
    const TOrviCedente& c = Cedente();
    const TOrviSacadoAvalista& a = t.Sacado().SacadoAvalista;
    std::string nosso, digito;
    DefineNossoNumeroRemessa(t, nosso, digito);
    return Escrever(bradesco400::kAvalista400,
                    {util::Trim(a.Logradouro + " " + a.Numero + " " + a.Bairro),
                     detail::PadRight(CepDigitos(t, a.CEP, "CEP do avalista"), 8, '0'), a.Cidade, a.UF,
                     ZeroLeft(t.Carteira(), 3), ZeroLeft(DigitsOnly(c.Agencia()), 5), ZeroLeft(c.Conta(), 7),
                     c.ContaDigito, nosso, digito, registros + 1},
                    &t);
}

// Each record takes its sequence number from the current size of the list, so each must be pushed
// before the next is built. With only a header present, the detail is 2, the messages 3 and the
// guarantor 4, or 3 when there are no messages.
void TOrviBancoBradesco::GerarRegistroTransacao400(TOrviTitulo& t, TStringList& remessa) {
    remessa.push_back(UpperAscii(MontarRegistroDetalhe400(t, remessa)));
    const std::string mensagens = MontaInstrucoesCNAB400(t, static_cast<int>(remessa.size()));
    if (!mensagens.empty()) remessa.push_back(UpperAscii(mensagens));
    // The guarantor's name decides this record, while the block inside the detail depends on the
    // CNPJ/CPF.
    if (!t.Sacado().SacadoAvalista.NomeAvalista.empty())
        remessa.push_back(UpperAscii(LinhaAvalista400(t, static_cast<int>(remessa.size()))));
}

}  // namespace boleto
