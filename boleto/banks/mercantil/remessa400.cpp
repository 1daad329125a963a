// Banco Mercantil CNAB 400 remittance: header, one detail per title, the
// common trailer; records upper-cased. Values that do not fit are refused;
// titles are not changed by writing.
#include <platform/sys/datetime.h>
#include <platform/util/text.h>

#include "boleto/banks/mercantil/bancomercantil.h"
#include "boleto/banks/mercantil/registros400.h"
#include "boleto/banks/nordeste/banconordeste.h"
#include "boleto/boleto.h"
#include "boleto/detail/cnab400registros.h"
#include "boleto/detail/cnabfields.h"
#include "boleto/detail/registro.h"
#include "boleto/detail/strings.h"

namespace boleto {

namespace sys = platform::sys;
namespace util = platform::util;
using namespace detail;

namespace {

std::int64_t Sequencia(const TStringList& r) { return static_cast<std::int64_t>(r.size()) + 1; }

// Refuses a long value instead of cutting it, and names the field through onde. "123" in 5
// positions becomes "00123".
std::string Preenchido(const std::string& v, std::size_t n, const std::string& onde) {
    if (Length(v) > n)
        throw EOrviBoleto(onde + ": o valor \"" + v + "\" não cabe em " + std::to_string(n) + " posições");
    return ZeroLeft(v, n);
}

}  // namespace

// The values follow the variable rows of kHeader. A 14-character CNPJ gets one leading zero to
// fill its 15 positions.
void TOrviBancoMercantil::GerarRegistroHeader400(int numeroRemessa, TStringList& remessa) {
    const TOrviCedente& c = Cedente();
    remessa.push_back(UpperAscii(Escrever(
        mercantil400::kHeader,
        {DigitsOnly(c.Agencia()), Preenchido(LettersDigitsUpper(c.CNPJCPF()), 15, "Remessa, inscrição da empresa"),
         c.Nome, sys::Now(), std::int64_t{numeroRemessa}})));
}

// The checks and the building of the line come before the push, so a refused title adds nothing to
// the remittance.
void TOrviBancoMercantil::GerarRegistroTransacao400(TOrviTitulo& titulo, TStringList& remessa) {
    const TOrviTitulo& t = titulo;
    const TOrviCedente& c = Cedente();
    const TOrviSacado& s = t.Sacado();
    // The due date is needed twice below, for its own field and, one day later, for the start of
    // the fine.
    if (t.Vencimento() <= 0) throw EOrviBoleto(TituloCampo(t, "vencimento") + ": data não informada");
    if (t.DataDocumento <= 0) throw EOrviBoleto(TituloCampo(t, "data de emissão") + ": data não informada");
    // The CEP's digits; a shorter CEP (a city's) is completed on the right.
    std::string cep = CepDigitos(t, s.CEP, "CEP do pagador");
    // "30130" becomes "30130000". The subtraction is unsigned, so it relies on CepDigitos
    // returning at most eight digits.
    cep.append(8 - cep.size(), '0');
    // Values must keep the order of kCamposDetalhe. The fine code is "092" above zero percent and
    // "000" otherwise, but the fine date is filled in either case. Without a discount date, six
    // zeros are written. The payer type is "01" for a person, "02" for a company and "99" for the
    // rest.
    remessa.push_back(UpperAscii(Escrever(
        mercantil400::kDetalhe,
        {t.PercentualMulta > 0 ? "092" : "000", t.PercentualMulta, t.Vencimento() + 1, DigitsOnly(c.CodigoCedente),
         Preenchido(std::string(t.SeuNumero.view()), 25, TituloCampo(t, "seu número")), MontarNossoNumeroComposto(t),
         Preenchido(LettersDigitsUpper(c.CNPJCPF()), 15, TituloCampo(t, "inscrição da empresa")), t.ValorDocumento(),
         TOrviBancoNordeste::CodigoMovimento400(t.OcorrenciaOriginal.Tipo), t.NumeroDocumento, t.Vencimento(),
         t.ValorDocumento(), t.Aceite == atSim ? "S" : "N", t.DataDocumento, util::Trim(t.Instrucao1()),
         util::Trim(t.Instrucao2()), t.ValorMoraJuros,
         detail::DataDoDesconto(t) > 0 ? sys::FormatDateTime("ddmmyy", detail::DataDoDesconto(t)) : std::string("000000"), t.ValorDesconto,
         s.Pessoa == pFisica ? "01" : s.Pessoa == pJuridica ? "02" : "99",
         Preenchido(LettersDigitsUpper(s.CNPJCPF), 14, TituloCampo(t, "inscrição do pagador")), s.NomeSacado,
         s.Logradouro + s.Numero, s.Bairro, cep, s.Cidade, s.UF, s.SacadoAvalista.NomeAvalista, Sequencia(remessa)},
        &t)));
}

void TOrviBancoMercantil::GerarRegistroTrailler400(TStringList& remessa) {
    // The trailer counts itself: after a header and three details it gets number 5.
    remessa.push_back(Escrever(cnab400::kTrailer, {Sequencia(remessa)}));
}

}  // namespace boleto
