// Money Plus CNAB 400 details: type 1, the base instruction line, the extra
// message line of layout version 3 with a protest date, and the guarantor's
// type 7 of version 2, each on its list. Header and trailer are the base records.
#include <platform/sys/datetime.h>
#include <platform/util/text.h>

#include "boleto/banks/bradesco/bradescocomum.h"
#include "boleto/banks/moneyplus/bancobradescomoneyplus.h"
#include "boleto/boleto.h"
#include "boleto/banks/moneyplus/registros400.h"
#include "boleto/detail/cnabfields.h"
#include "boleto/detail/strings.h"

namespace boleto {

namespace util = platform::util;
namespace sys = platform::sys;
using namespace detail;

// Writes the CNAB 400 detail lines of one title to remessa, in the order type 1, instruction line,
// version 3 message line, version 2 guarantor line. The last three depend on the title and the
// layout version. Each line takes its sequence number from the list's size, so a line must be
// pushed before the next is built.
void TOrviBancoBradescoMoneyPlus::GerarRegistroTransacao400(TOrviTitulo& t, TStringList& remessa) {
    const TOrviCedente& c = Cedente();
    const bool v2 = fpLayoutVersaoArquivo == 2;
    // Counts the line being built: with one line already on the list the next is 000002, because
    // the arguments are evaluated before push_back.
    auto seq = [&] { return NumeroCampo(static_cast<std::int64_t>(remessa.size()) + 1, 6, "Remessa, sequência"); };
    std::string nosso, digito;
    // Fills both strings; digito is used again in the type 7 line.
    DefineNossoNumeroRemessa(t, nosso, digito);
    const TOrviSacado& s = t.Sacado();
    const TOrviSacadoAvalista& a = s.SacadoAvalista;
    // Version 2 leaves the guarantor out of type 1 (it has its type 7).
    const std::string tipoAvalista = v2 ? std::string(" ") : DefineTipoSacadoAvalista(t);
    const std::string inscricaoAvalista = v2 ? std::string(14, ' ') : ZeroLeft(LettersDigitsUpper(a.CNPJCPF), 14);
    const std::string_view nomeAvalista = v2 ? std::string_view() : std::string_view(a.NomeAvalista);
    const std::string chave = t.ListaDadosNFe().Count() > 0 ? t.ListaDadosNFe()[0].ChaveNFe : std::string();
    // The values are positional and must keep the order of the fields in kDetalhe. A discount date
    // before 2000 counts as none and is written as 000000.
    remessa.push_back(UpperAscii(Escrever(
        moneyplus400::kDetalhe,
        {ToInt(util::Trim(t.Carteira()), 0), ToInt(DigitsOnly(c.Agencia()), 0), ToInt(DigitsOnly(c.Conta()), 0),
         ZeroLeft(util::Trim(c.ContaDigito), 1), t.SeuNumero.view(), v2 ? "274" : "000",
         t.PercentualMulta > 0 ? "2" : "0", Cents(bradesco::PercentualMulta(t)), nosso, digito,
         t.ValorDescontoAntDia(), v2 ? std::string(" ") : DefineCarteiraEnvio(t), v2 ? " " : "N", v2 ? " " : "2",
         v2 ? "01" : "  ", TipoOcorrenciaToCodRemessa(t.OcorrenciaOriginal.Tipo), t.NumeroDocumento, t.Vencimento(),
         t.ValorDocumento(), DefineEspecieDoc(t), t.DataDocumento,
         v2 ? std::string(4, ' ') : DefineInstrucoesProtesto(t), t.ValorMoraJuros,
         detail::DataDoDesconto(t) < sys::EncodeDate(2000, 1, 1) ? ValorCampo("000000") : ValorCampo(detail::DataDoDesconto(t)),
         t.ValorDesconto, t.ValorIOF, t.ValorAbatimento, DefineTipoSacado(t),
         ZeroLeft(LettersDigitsUpper(s.CNPJCPF), 14), s.NomeSacado,
         s.Logradouro + " " + s.Numero + " " + s.Complemento, s.Mensagem, CepDigitos(t, s.CEP, "CEP do pagador"),
         tipoAvalista, inscricaoAvalista, nomeAvalista, seq(), chave},
        &t)));

    // Receives the size with type 1 already pushed, without the extra one that seq adds.
    const std::string instrucoes = MontaInstrucoesCNAB400(t, static_cast<int>(remessa.size()));
    if (!instrucoes.empty()) remessa.push_back(UpperAscii(instrucoes));

    // A protest date equal to the due date adds no line.
    if (fpLayoutVersaoArquivo == 3 && t.DataProtesto() > t.Vencimento()) {
        auto msg = [&](std::size_t i) {
            return i < t.Mensagem().size() ? std::string_view(t.Mensagem()[i]) : std::string_view();
        };
        remessa.push_back(UpperAscii(Escrever(
            moneyplus400::kMensagens,
            {msg(0), msg(1), msg(2), msg(3), s.Numero, s.Bairro, s.UF, s.Cidade, seq()}, &t)));
    }
    // Carries the guarantor that type 1 left blank in version 2; without a name no line is
    // written.
    if (v2 && !a.NomeAvalista.empty()) {
        remessa.push_back(UpperAscii(Escrever(
            moneyplus400::kAvalista,
            {a.Logradouro, CepDigitos(t, a.CEP, "CEP do avalista"), a.Cidade, a.UF, ZeroLeft(t.Carteira(), 3),
             ZeroLeft(DigitsOnly(c.Agencia()), 5), ZeroLeft(c.Conta(), 7), ZeroLeft(c.ContaDigito, 1), t.NossoNumero(),
             digito, seq()},
            &t)));
    }
}

}  // namespace boleto
