// Cresol SC/RS: digit, bar code, printed fields and the CNAB 400 remittance.
// A title without a nosso número is refused: its record would come out 11
// characters short.
#include "boleto/banks/cresolscrs/bancocresolscrs.h"

#include <platform/sys/datetime.h>
#include <platform/util/text.h>

#include "boleto/banks/bradesco/bradescocomum.h"
#include "boleto/banks/cresolscrs/registros400.h"
#include "boleto/boleto.h"
#include "boleto/detail/cnabfields.h"
#include "boleto/detail/registro.h"
#include "boleto/detail/strings.h"

namespace boleto {

namespace util = platform::util;
namespace sys = platform::sys;
using namespace detail;

namespace {

// Looks up the trimmed acronym. When none matches, its first two characters are returned, so a
// title that already holds the code "12" keeps it.
std::string Especie(const std::string& especie) {
    static constexpr const char* k[][2] = {{"CH", "01"}, {"DM", "02"},  {"DS", "04"}, {"DR", "06"}, {"LC", "07"},
                                           {"NP", "12"}, {"RC", "17"},  {"ND", "19"}, {"WR", "26"}, {"DE", "27"},
                                           {"DAM", "28"}, {"DU", "29"}, {"EC", "30"}, {"OU", "99"}};
    const std::string e = util::Trim(especie);
    for (const auto& row : k)
        if (e == row[0]) return row[1];
    return util::Copy(e, 1, 2);
}

}  // namespace

// TOrviBancoCresol is built through this constructor, so the flag holds for it too.
TOrviBancoCresolSCRS::TOrviBancoCresolSCRS(TOrviBanco& owner) : TOrviBancoClass(owner) { fpLeRetorno = true; }

// fpModulo is a member shared between calculations, so it is set up again on every call. The final
// multiplier comes after CalculoPadrao, so that the standard setup cannot replace the 7.
std::string TOrviBancoCresolSCRS::CalcularDigitoVerificador(const TOrviTitulo& t) {
    fpModulo.CalculoPadrao();
    fpModulo.MultiplicadorFinal = 7;
    fpModulo.Documento = t.Carteira() + t.NossoNumero();
    fpModulo.Calcular();
    return bradesco::DigitoP(fpModulo);
}

std::string TOrviBancoCresolSCRS::MontarCodigoBarras(const TOrviTitulo& t) {
    const TOrviCedente& c = Cedente();
    // The free field has 25 digits: agency 4, carteira 2, nosso número 11, the last 7 of the
    // account and a closing "0". Carteira and number are not padded here, so a wrong length in
    // either shows up in the total tested below.
    const std::string campo = NumeroCampo(ToInt(c.Agencia(), 0), 4, TituloCampo(t, "agência")) + t.Carteira() +
                              t.NossoNumero() + ZeroLeft(detail::RightStr(c.Conta(), 7), 7) + "0";
    if (campo.size() != 25 || DigitsOnly(campo) != campo)
        throw EOrviBoleto(TituloCampo(t, "campo livre") + ": carteira \"" + t.Carteira() + "\" e conta \"" +
                          c.Conta() + "\" não compõem o código de barras");
    // Bank 3, currency "9", due date factor 4, amount 10 and free field 25 make 43 digits. The
    // check digit is computed over these and then inserted after the fourth, giving the 44 of the
    // bar code.
    const std::string codigo = std::to_string(fpAOwner->Numero()) + "9" + CalcularFatorVencimento(t.Vencimento()) +
                               NumeroCampo(Cents(t.ValorDocumento()), 10, TituloCampo(t, "valor do documento")) +
                               campo;
    return codigo.substr(0, 4) + CalcularDigitoCodigoBarras(codigo) + codigo.substr(4);
}

std::string TOrviBancoCresolSCRS::MontarCampoNossoNumero(const TOrviTitulo& t) {
    return bradesco::CampoNossoNumero(*this, t);
}

std::string TOrviBancoCresolSCRS::MontarCampoCodigoCedente(const TOrviTitulo&) {
    const TOrviCedente& c = Cedente();
    return IntDigits(ToInt(c.Agencia(), 0), 4) + "-" + c.AgenciaDigito + "/" + c.Conta() + "-" + c.ContaDigito;
}

// An occurrence without a case of its own is sent as "01". TOrviBancoCresol keeps a separate,
// shorter list for CNAB 240, so a new code may be needed in both.
std::string TOrviBancoCresolSCRS::CodigoMovimento400(TOrviTipoOcorrencia tipo) {
    switch (tipo) {
        case toRemessaBaixar: return "02";
        case toRemessaProtestoFinsFalimentares: return "03";
        case toRemessaConcederAbatimento: return "04";
        case toRemessaCancelarAbatimento: return "05";
        case toRemessaAlterarVencimento: return "06";
        case toRemessaAlterarControleParticipante: return "07";
        case toRemessaAlterarNumeroControle: return "08";
        case toRemessaProtestar: return "09";
        case toRemessaCancelarInstrucaoProtestoBaixa: return "10";
        case toRemessaCancelarInstrucaoProtesto: return "11";
        case toRemessaAlterarValorTitulo: return "20";
        case toRemessaTransferenciaCarteira: return "23";
        case toRemessaDevTransferenciaCarteira: return "24";
        case toRemessaOutrasOcorrencias: return "31";
        default: return "01";
    }
}

void TOrviBancoCresolSCRS::GerarRegistroHeader400(int numeroRemessa, TStringList& remessa) {
    const TOrviCedente& c = Cedente();
    // Padding cannot shorten a value, so one over 20 characters is refused before the header is
    // built.
    if (c.Convenio.size() > 20)
        throw EOrviBoleto("Remessa, convênio: o valor " + c.Convenio + " não cabe em 20 posições");
    remessa.push_back(UpperAscii(Escrever(
        cresolscrs400::kHeader, {ZeroLeft(c.Convenio, 20), util::Copy(c.Nome, 1, 30), fpNumero, fpNome, sys::Now(),
                                 numeroRemessa})));
}

// Adds the title's detail and, when it has more than one message line, a message record right
// after it.
void TOrviBancoCresolSCRS::GerarRegistroTransacao400(TOrviTitulo& titulo, TStringList& remessa) {
    const TOrviTitulo& t = titulo;
    const TOrviCedente& c = Cedente();
    const TOrviSacado& s = t.Sacado();
    if (t.NossoNumero().empty()) throw EOrviBoleto(TituloCampo(t, "nosso número") + ": não informado");
    std::string nosso = ZeroLeft(DigitsOnly(t.NossoNumero()), 11);
    std::string digito = "0";
    // When the bank issues the boleto and the number is zero, eleven zeros and digit "0" are sent.
    // Otherwise the title's own number goes out with its computed digit.
    if (!(c.ResponEmissao == tbBancoEmite && ToInt(nosso, 0) == 0)) {
        nosso = t.NossoNumero();
        digito = CalcularDigitoVerificador(t);
    }
    const std::int64_t agencia = ToInt(DigitsOnly(c.Agencia()), 0);
    const std::int64_t conta = ToInt(DigitsOnly(c.Conta()), 0);
    const std::int64_t carteira = ToInt(util::Trim(t.Carteira()), 0);
    const bool multa = t.PercentualMulta > 0;
    const char* pessoa = s.Pessoa == pFisica ? "01" : s.Pessoa == pJuridica ? "02" : "99";
    // Record numbers come from the lines already in the list: after the header alone the first
    // title gets 2, and its message record 3. The list must therefore hold exactly one entry per
    // record.
    const std::int64_t sequencia = static_cast<std::int64_t>(remessa.size()) + 1;
    // A discount date before 2000, which includes an unset one, is written as "000000"; the field
    // has room for only a two-digit year.
    std::string detalhe = Escrever(
        cresolscrs400::kDetalhe,
        {carteira, agencia, conta, c.ContaDigito, t.SeuNumero.view(), multa ? "2" : "0",
         Cents(bradesco::PercentualMulta(t)), nosso, digito, t.CarteiraEnvio == tceBanco ? "1" : "2",
         CodigoMovimento400(t.OcorrenciaOriginal.Tipo), t.NumeroDocumento, t.Vencimento(), t.ValorDocumento(),
         Especie(t.EspecieDoc), t.DataDocumento, Cents(t.ValorMoraJuros),
         detail::DataDoDesconto(t) < sys::EncodeDate(2000, 1, 1) ? std::string("000000")
                                                      : sys::FormatDateTime("ddmmyy", detail::DataDoDesconto(t)),
         t.ValorDesconto, t.ValorIOF, t.ValorAbatimento, pessoa,
         NumeroCampo(ToInt(LettersDigitsUpper(s.CNPJCPF), 0), 14, TituloCampo(t, "inscrição do pagador")),
         s.NomeSacado, s.Logradouro + " " + s.Numero + " " + s.Bairro + " " + s.Cidade + " " + s.UF,
         DigitsOnly(s.CEP), sequencia},
        &t);
    std::string mensagem;
    const TStringList& m = t.Mensagem();
    // The record carries the second to fifth message lines. A title with three lines fills the
    // first two slots, and the helper returns empty text for the others instead of reading past
    // the end.
    if (m.size() > 1) {
        auto linha = [&](std::size_t i) { return i < m.size() ? m[i] : std::string(); };
        mensagem = Escrever(cresolscrs400::kMensagem,
                            {linha(1), linha(2), linha(3), linha(4), carteira, agencia, conta, c.ContaDigito, nosso,
                             digito, sequencia + 1},
                            &t);
    }
    // Both records are complete before either is added, so an exception while building them leaves
    // the list unchanged. The detail goes first because its number is the lower one.
    remessa.push_back(UpperAscii(detalhe));
    if (!mensagem.empty()) remessa.push_back(UpperAscii(mensagem));
}

// TOrviBancoCresol overrides this, so the refusal applies to the SC/RS class itself.
std::string TOrviBancoCresolSCRS::GerarRegistroTransacao240(TOrviTitulo&) {
    throw platform::sys::Exception("CNAB 240 não implementado para esse Banco!");
}

// The trailer counts itself: after a header, a detail and a message it is number 4. It has to be
// generated after all the titles.
void TOrviBancoCresolSCRS::GerarRegistroTrailler400(TStringList& remessa) {
    remessa.push_back(Escrever(cresolscrs400::kTrailer, {static_cast<std::int64_t>(remessa.size()) + 1}));
}

}  // namespace boleto
