// Banestes CNAB 400 remittance: header, one detail per title, trailer, every
// line upper-cased. Titles are not changed by writing. The payee's document
// is zero-filled on the left (a CPF filled on the right would name another
// person), the CEP written as its 8 digits.
#include <platform/sys/datetime.h>
#include <platform/util/text.h>

#include "boleto/banks/banestes/bancobanestes.h"
#include "boleto/banks/banestes/registros400.h"
#include "boleto/boleto.h"
#include "boleto/detail/cnabfields.h"
#include "boleto/detail/registro.h"
#include "boleto/detail/strings.h"

namespace boleto {

namespace sys = platform::sys;
namespace util = platform::util;
using namespace detail;

namespace {

// Number of the line about to be added. It is evaluated while the arguments are built, before
// push_back, so with the header alone in the list the first detail gets 2.
std::int64_t Sequencia(const TStringList& r) { return static_cast<std::int64_t>(r.size()) + 1; }

// Drops the first character of the trimmed account, appends the digit and zero-fills to 11:
// account 012345678 with digit 9 gives 00123456789. The character is dropped before punctuation is
// removed, whatever it is. The empty test is needed because substr(1) throws on an empty string.
std::string Conta(const TOrviCedente& c) {
    const std::string conta = util::Trim(c.Conta());
    return ZeroLeft(DigitsOnly((conta.empty() ? conta : conta.substr(1)) + util::Trim(c.ContaDigito)), 11);
}

}  // namespace

// Expects an empty list, since its line carries a constant sequence of 000001. The remittance
// number is ignored, having no column in this header.
void TOrviBancoBanestes::GerarRegistroHeader400(int, TStringList& remessa) {
    const TOrviCedente& c = Cedente();
    const TDateTime data = sys::Now();
    remessa.push_back(UpperAscii(Escrever(banestes400::kHeader, {Conta(c), c.Nome, fpNumero, data})));
}

void TOrviBancoBanestes::GerarRegistroTransacao400(TOrviTitulo& titulo, TStringList& remessa) {
    const TOrviTitulo& t = titulo;
    const TOrviCedente& c = Cedente();
    const TOrviSacado& s = t.Sacado();
    const TOrviSacadoAvalista& a = s.SacadoAvalista;
    // Four columns with two uses. A protest date after the due date sends P6 and the days between
    // them, so 5 days give P605. Otherwise the title's two instructions take two columns each, and
    // an empty one becomes 00.
    std::string instrucao;
    if (t.DataProtesto() > 0 && t.DataProtesto() > t.Vencimento())
        instrucao = "P6" + NumeroCampo(WholeDays(t.Vencimento(), t.DataProtesto()), 2, TituloCampo(t, "dias de protesto"));
    else
        instrucao = ZeroLeft(util::Trim(t.Instrucao1()), 2) + ZeroLeft(util::Trim(t.Instrucao2()), 2);
    // The two fields are set as a pair from the payee's issue mode. A mode without a pair throws
    // before the line is added, so the list keeps its earlier content.
    std::string emissao1, emissao2;
    switch (c.ResponEmissao) {
        case tbCliEmite:
        case tbBancoNaoReemite: emissao1 = "00501"; emissao2 = "01"; break;
        case tbBancoEmite:
        case tbBancoReemite: emissao1 = "00000"; emissao2 = "21"; break;
        default:
            throw EOrviBoleto(TituloCampo(t, "emissão") + ": o modo de emissão do beneficiário não tem código neste layout");
    }
    // An empty document decides first and gives 0, whatever person type the guarantor has.
    const char* avalista = a.CNPJCPF.empty() ? "0" : a.Pessoa == pFisica ? "1" : a.Pessoa == pJuridica ? "2" : "9";
    const char* pagador = s.Pessoa == pFisica ? "01" : s.Pessoa == pJuridica ? "02" : "99";
    // The number is cut to 8 characters before the digits are added and is filled with blanks on
    // the right, unlike the zeros on the left in the 240 layout. A discount date before the year
    // 2000 is sent as six zeros. Fine and interest are passed in hundredths.
    remessa.push_back(UpperAscii(Escrever(
        banestes400::kDetalhe,
        {c.TipoInscricao == pFisica ? "01" : "02", ZeroLeft(LettersDigitsUpper(c.CNPJCPF()), 14), Conta(c),
         t.SeuNumero.view(), BlankRight(util::LeftStr(t.NossoNumero(), 8) + CalcularDigitoVerificador(t), 10),
         t.PercentualMulta > 0 ? "1" : "0", Cents(t.PercentualMulta), avalista,
         ZeroLeft(LettersDigitsUpper(a.CNPJCPF), 14), ToInt(util::Trim(t.Carteira()), 0),
         TipoOcorrenciaToCodRemessa(t.OcorrenciaOriginal.Tipo), t.NumeroDocumento, t.Vencimento(),
         t.ValorDocumento(), fpNumero, emissao1, emissao2, t.Aceite == atSim ? "A" : "N",
         t.DataDocumento, instrucao, t.CodigoMoraJuros == cjValorDia ? "0" : "1", Cents(t.ValorMoraJuros),
         detail::DataDoDesconto(t) >= sys::EncodeDate(2000, 1, 1) ? sys::FormatDateTime("ddmmyy", detail::DataDoDesconto(t)) : std::string("000000"),
         t.ValorDesconto, t.ValorIOF, t.ValorAbatimento, pagador, ZeroLeft(LettersDigitsUpper(s.CNPJCPF), 14),
         s.NomeSacado, s.Logradouro + s.Numero, s.Bairro, ZeroLeft(DigitsOnly(s.CEP), 8), s.Cidade, s.UF,
         t.Mensagem().empty() ? std::string() : t.Mensagem()[0], Sequencia(remessa)},
        &t)));
}

// Runs last, as its number is the count of lines including itself. The line has only digits and
// blanks, so it needs no upper-casing.
void TOrviBancoBanestes::GerarRegistroTrailler400(TStringList& remessa) {
    remessa.push_back(Escrever(banestes400::kTrailer, {Sequencia(remessa)}));
}

}  // namespace boleto
