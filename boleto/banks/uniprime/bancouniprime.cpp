// Uniprime: digit, bar code, printed fields and the CNAB 400 remittance. A
// title without a nosso número is refused: its record would be short.
#include "boleto/banks/uniprime/bancouniprime.h"

#include <platform/sys/datetime.h>
#include <platform/util/text.h>

#include "boleto/banks/bradesco/bradescocomum.h"
#include "boleto/banks/uniprime/registros400.h"
#include "boleto/boleto.h"
#include "boleto/detail/cnabfields.h"
#include "boleto/detail/registro.h"
#include "boleto/detail/strings.h"

namespace boleto {

namespace util = platform::util;
namespace sys = platform::sys;
using namespace detail;

TOrviBancoUniprime::TOrviBancoUniprime(TOrviBanco& owner) : TOrviBancoClass(owner) { fpLeRetorno = true; }

std::string TOrviBancoUniprime::CalcularDigitoVerificador(const TOrviTitulo& t) {
    // fpModulo is a member kept between calls, so CalculoPadrao comes first and the limit of 7
    // after it; the other way round the standard setup could replace the limit. DigitoP reads the
    // result Calcular leaves there, so it has to come last.
    fpModulo.CalculoPadrao();
    fpModulo.MultiplicadorFinal = 7;
    fpModulo.Documento = t.Carteira() + t.NossoNumero();
    fpModulo.Calcular();
    return bradesco::DigitoP(fpModulo);
}

std::string TOrviBancoUniprime::MontarCodigoBarras(const TOrviTitulo& t) {
    const std::string campo = bradesco::CampoLivre(Cedente(), t);
    // The fixed positions of the bar code depend on a free field of exactly 25 digits; a longer or
    // non-numeric part is reported with the two values that usually cause it.
    if (campo.size() != 25 || DigitsOnly(campo) != campo)
        throw EOrviBoleto(TituloCampo(t, "campo livre") + ": carteira \"" + t.Carteira() + "\" e nosso número \"" +
                          t.NossoNumero() + "\" não compõem o código de barras");
    // The code without its check digit: 3 for the bank, 1 for the currency "9", 4 for the due
    // factor, 10 for the amount and 25 for the free field, 43 in all. An amount of 1234.56 enters
    // as 0000123456.
    const std::string codigo = IntDigits(fpAOwner->Numero(), 3) + "9" + CalcularFatorVencimento(t.Vencimento()) +
                               NumeroCampo(Cents(t.ValorDocumento()), 10, TituloCampo(t, "valor do documento")) +
                               campo;
    // The digit is computed over the 43 positions and then inserted as the fifth, after bank and
    // currency, which gives the 44 of the printed bar code.
    return codigo.substr(0, 4) + CalcularDigitoCodigoBarras(codigo) + codigo.substr(4);
}

std::string TOrviBancoUniprime::MontarCampoNossoNumero(const TOrviTitulo& t) {
    return bradesco::CampoNossoNumero(*this, t);
}

std::string TOrviBancoUniprime::MontarCampoCodigoCedente(const TOrviTitulo&) {
    const TOrviCedente& c = Cedente();
    // Joined without padding, for example "1234-5/1234567-8"; an empty digit still leaves its
    // hyphen.
    return c.Agencia() + "-" + c.AgenciaDigito + "/" + c.Conta() + "-" + c.ContaDigito;
}

// Kinds without a case of their own are sent as "01". The result also steers
// GerarRegistroTransacao400, where "31" selects the instruction "9999".
std::string TOrviBancoUniprime::CodigoMovimento400(TOrviTipoOcorrencia tipo) {
    switch (tipo) {
        case toRemessaBaixar: return "02";
        case toRemessaConcederAbatimento: return "04";
        case toRemessaCancelarAbatimento: return "05";
        case toRemessaAlterarVencimento: return "06";
        case toRemessaProtestar: return "09";
        case toRemessaCancelarInstrucaoProtestoBaixa: return "18";
        case toRemessaCancelarInstrucaoProtesto: return "19";
        case toRemessaAlterarNumeroControle: return "08";
        case toRemessaOutrasOcorrencias: return "31";
        case toRemessaAlterarControleParticipante: return "07";
        case toRemessaTransferenciaCarteira: return "23";
        case toRemessaDevTransferenciaCarteira: return "24";
        case toRemessaProtestoFinsFalimentares: return "03";
        case toRemessaAlterarValorTitulo: return "20";
        default: return "01";
    }
}

void TOrviBancoUniprime::GerarRegistroHeader400(int numeroRemessa, TStringList& remessa) {
    const TOrviCedente& c = Cedente();
    // Checked ahead of the padding so that a long code is refused rather than cut. "12345" goes
    // out as fifteen zeros and 12345, the same form LerRetorno400 compares with the return file.
    if (c.CodigoCedente.size() > 20)
        throw EOrviBoleto("Remessa, código da empresa: o valor " + c.CodigoCedente + " não cabe em 20 posições");
    remessa.push_back(UpperAscii(Escrever(
        uniprime400::kHeader, {ZeroLeft(c.CodigoCedente, 20), c.Nome, fpNumero, sys::Now(), numeroRemessa})));
}

void TOrviBancoUniprime::GerarRegistroTransacao400(TOrviTitulo& titulo, TStringList& remessa) {
    const TOrviTitulo& t = titulo;
    const TOrviCedente& c = Cedente();
    const TOrviSacado& s = t.Sacado();
    if (t.NossoNumero().empty()) throw EOrviBoleto(TituloCampo(t, "nosso número") + ": não informado");
    std::string nosso = ZeroLeft(DigitsOnly(t.NossoNumero()), 11);
    std::string digito = "0";
    // Zeros and the digit "0" stay only when the bank issues the boleto and the number is zero, as
    // with "0", sent as 00000000000. In every other case the title's own number and its computed
    // digit replace them.
    if (!(c.ResponEmissao == tbBancoEmite && ToInt(nosso, 0) == 0)) {
        nosso = t.NossoNumero();
        digito = CalcularDigitoVerificador(t);
    }
    const std::string movimento = CodigoMovimento400(t.OcorrenciaOriginal.Tipo);
    static constexpr const char* kEspecies[][2] = {{"DM", "01"}, {"NP", "02"}, {"NS", "03"}, {"CS", "04"},
                                                   {"REC", "05"}, {"LC", "10"}, {"ND", "11"}, {"DS", "12"},
                                                   {"Outros", "99"}};
    const std::string e = util::Trim(t.EspecieDoc);
    // A text outside the table stays as it is after trimming, so a two-digit code given directly
    // passes through.
    std::string especie = e;
    for (const auto& row : kEspecies)
        if (e == row[0]) especie = row[1];
    std::string instrucao;
    // A protest date after the due date wins over both the movement and the title's instructions:
    // due on the 10th and protest on the 15th gives "0605". Without one, instructions "6" and ""
    // become "0600".
    if (t.DataProtesto() > 0 && t.DataProtesto() > t.Vencimento()) {
        instrucao = "06" + NumeroCampo(WholeDays(t.Vencimento(), t.DataProtesto()), 2,
                                       TituloCampo(t, "dias de protesto"));
    } else if (movimento == "31") {
        instrucao = "9999";
    } else {
        instrucao = ZeroLeft(util::Trim(t.Instrucao1()), 2) + ZeroLeft(util::Trim(t.Instrucao2()), 2);
    }
    const std::int64_t carteira = ToInt(util::Trim(t.Carteira()), 0);
    const std::int64_t agencia = ToInt(DigitsOnly(c.Agencia()), 0);
    const std::int64_t conta = ToInt(DigitsOnly(c.Conta()), 0);
    const char* pessoa = s.Pessoa == pFisica ? "01" : s.Pessoa == pJuridica ? "02" : "99";
    const TStringList& m = t.Mensagem();
    // Taken before anything is appended: with only the header in the list the detail is 2, and its
    // message record uses sequencia + 1, that is 3.
    const std::int64_t sequencia = static_cast<std::int64_t>(remessa.size()) + 1;
    // The discount date is written as zeros when it lies before the year 2000, which also covers a
    // date that was not set.
    const std::string detalhe = Escrever(
        uniprime400::kDetalhe,
        {carteira, agencia, conta, c.ContaDigito, t.SeuNumero.view(), t.PercentualMulta > 0 ? "2" : "0",
         Cents(t.PercentualMulta), nosso, digito, t.ValorDescontoAntDia(), t.CarteiraEnvio == tceCedente ? "2" : "1",
         movimento, t.NumeroDocumento, t.Vencimento(), t.ValorDocumento(), especie, t.DataDocumento, instrucao,
         Cents(t.ValorMoraJuros),
         detail::DataDoDesconto(t) < sys::EncodeDate(2000, 1, 1) ? std::string("000000")
                                                      : sys::FormatDateTime("ddmmyy", detail::DataDoDesconto(t)),
         t.ValorDesconto, t.ValorIOF, t.ValorAbatimento, pessoa,
         NumeroCampo(ToInt(LettersDigitsUpper(s.CNPJCPF), 0), 14, TituloCampo(t, "inscrição do pagador")),
         s.NomeSacado, s.Logradouro + " " + s.Numero + " " + s.Bairro + " " + s.Cidade + " " + s.UF,
         DigitsOnly(s.CEP), m.empty() ? std::string() : m.front(), sequencia},
        &t);
    std::string mensagem;
    if (m.size() > 1) {
        auto linha = [&](std::size_t i) { return i < m.size() ? m[i] : std::string(); };
        mensagem = Escrever(uniprime400::kMensagem,
                            {linha(1), linha(2), linha(3), linha(4), carteira, agencia, conta, c.ContaDigito, nosso,
                             digito, sequencia + 1},
                            &t);
    }
    // Both records are complete by now, so a value refused while building either one leaves
    // remessa as it was.
    remessa.push_back(UpperAscii(detalhe));
    if (!mensagem.empty()) remessa.push_back(UpperAscii(mensagem));
}

void TOrviBancoUniprime::GerarRegistroTrailler400(TStringList& remessa) {
    // The trailer counts itself: after a header, a detail and a message record it gets number 4.
    remessa.push_back(Escrever(uniprime400::kTrailer, {static_cast<std::int64_t>(remessa.size()) + 1}));
}

}  // namespace boleto
