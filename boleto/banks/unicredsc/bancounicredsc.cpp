// Unicred SC: free field, species and the CNAB 400 detail (with the message
// record of Unicred RS after it). A species without a two-character code is
// refused rather than written into a longer line.
#include "boleto/banks/unicredsc/bancounicredsc.h"

#include <platform/sys/datetime.h>
#include <platform/util/text.h>

#include "boleto/banks/unicredsc/registros400.h"
#include "boleto/boleto.h"
#include "boleto/detail/cnabfields.h"
#include "boleto/detail/registro.h"
#include "boleto/detail/strings.h"

namespace boleto {

namespace util = platform::util;
namespace sys = platform::sys;
using namespace detail;

namespace unicredrs {
// Redeclares a function whose definition lies elsewhere in the program. If its parameters change
// there, this copy still compiles and the call in GerarRegistroTransacao400 fails only at link
// time.
std::string Zeros(const TOrviTitulo& t, const std::string& s, std::size_t n, const char* campo);
}  // namespace unicredrs

TOrviBancoUnicredSC::TOrviBancoUnicredSC(TOrviBanco& owner) : TOrviBancoUnicredRS(owner) {}

std::string TOrviBancoUnicredSC::DefineCampoLivreCodigoBarras(const TOrviTitulo& t) {
    const TOrviCedente& c = Cedente();
    // With a four-digit agência and a two-character carteira the parts add up to 4 + 2 + 11 + 7 +
    // 1 = 25. Of a longer account only the last seven characters enter.
    const std::string campo = ZeroLeft(DigitsOnly(c.Agencia()), static_cast<std::size_t>(fpTamanhoAgencia)) +
                              CarteiraDoDigito(t) + ZeroLeft(t.NossoNumero(), 11) +
                              ZeroLeft(detail::RightStr(c.Conta(), 7), 7) + "0";
    // Padding only lengthens a short part, so one that is too long, or holds a letter or hyphen,
    // shows up here before it can shift the digits after it.
    if (campo.size() != 25 || DigitsOnly(campo) != campo)
        throw EOrviBoleto(TituloCampo(t, "campo livre") + ": agência \"" + c.Agencia() + "\" e conta \"" + c.Conta() +
                          "\" não compõem o código de barras");
    return campo;
}

std::string TOrviBancoUnicredSC::DefineEspecieDoc(const TOrviTitulo& t) {
    static constexpr const char* k[][2] = {{"DM", "01"}, {"NP", "02"},  {"NS", "03"}, {"CS", "04"}, {"REC", "05"},
                                           {"LC", "10"}, {"ND", "11"},  {"DS", "12"}, {"OU", "99"}};
    // The trim serves only the comparison: " DM " gives "01". A text not in the table, such as a
    // code that is already two digits, goes back as the title holds it.
    const std::string e = util::Trim(t.EspecieDoc);
    for (const auto& row : k)
        if (e == row[0]) return row[1];
    return t.EspecieDoc;
}

void TOrviBancoUnicredSC::GerarRegistroTransacao400(TOrviTitulo& titulo, TStringList& remessa) {
    const TOrviTitulo& t = titulo;
    const TOrviCedente& c = Cedente();
    const TOrviSacado& s = t.Sacado();
    std::string nosso, digito;
    DefineNossoNumeroRemessa(t, nosso, digito);
    const bool multa = t.PercentualMulta > 0;
    const TStringList& m = t.Mensagem();
    // The values follow the order of kCamposDetalhe, leaving out its Fixo, Brancos and Zeros
    // fields, so a field added there needs its value at the same place here.
    const std::string detalhe = UpperAscii(Escrever(
        unicredsc400::kDetalhe,
        {ToInt(DigitsOnly(c.Agencia()), 0), ToInt(DigitsOnly(c.Conta()), 0), c.ContaDigito, t.SeuNumero.view(),
         multa ? "2" : "0", multa ? Cents(t.PercentualMulta) : 0, nosso, ZeroLeft(digito, 1),
         t.ValorDescontoAntDia(), TipoOcorrenciaToCodRemessa(t.OcorrenciaOriginal.Tipo), t.NumeroDocumento,
         t.Vencimento(), t.ValorDocumento(), DefineEspecieDoc(t), t.DataDocumento, DefineInstrucoesProtesto(t),
         Cents(t.ValorMoraJuros),
         detail::DataDoDesconto(t) > 0 ? sys::FormatDateTime("ddmmyy", detail::DataDoDesconto(t)) : std::string("000000"),
         t.ValorDesconto, t.ValorIOF, t.ValorAbatimento, DefineTipoSacado(t),
         unicredrs::Zeros(t, LettersDigitsUpper(s.CNPJCPF), 14, "inscrição do pagador"), s.NomeSacado,
         s.Logradouro + " " + s.Numero, m.empty() ? std::string() : m.front(), DigitsOnly(s.CEP), s.Bairro,
         s.Cidade, s.UF, static_cast<std::int64_t>(remessa.size()) + 1},
        &t));
    // Built before the detail is appended, so it receives the detail's own sequence number, and an
    // exception here leaves remessa without half a title.
    const std::string mensagem = MontaInstrucoesCNAB400(t, static_cast<int>(remessa.size()) + 1);
    remessa.push_back(detalhe);
    if (!mensagem.empty()) remessa.push_back(UpperAscii(mensagem));
}

}  // namespace boleto
