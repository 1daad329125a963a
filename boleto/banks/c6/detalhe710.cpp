// The 710-character detail and the message record of C6 Bank and Banco Pefisa.
#include "boleto/banks/c6/detalhe710.h"

#include <cmath>

#include <platform/sys/datetime.h>
#include <platform/util/text.h>

#include "boleto/banks/bradesco/bradescocomum.h"
#include "boleto/banks/c6/registros400.h"
#include "boleto/boleto.h"
#include "boleto/detail/cnabfields.h"
#include "boleto/detail/registro.h"
#include "boleto/detail/strings.h"

namespace boleto {

namespace util = platform::util;
namespace sys = platform::sys;
using namespace detail;

namespace {

// NBR 5891 to 2 decimals: above half up, below down, an exact half to the even cent.
double ArredondarABNT(double v) {
    // Worked in cents: 1.005 gives base 100 and a half, and as 100 is even the result is 1.00;
    // 1.015 gives base 101, which is odd, and so 1.02.
    const double x = v * 100.0;
    const double base = std::floor(x);
    const double resto = x - base;
    // Binary fractions seldom hit a half exactly: 1.015 * 100 comes out just under 101.5. Within
    // this margin the rest counts as an exact half.
    constexpr double eps = 1e-7;
    double cents = base;
    if (resto > 0.5 + eps) cents = base + 1;
    else if (resto >= 0.5 - eps && std::fmod(base, 2.0) != 0) cents = base + 1;
    return cents / 100.0;
}

// Any date before 1 January 2000 counts as not set, and that includes the zero date.
bool DataDefinida(TDateTime d) { return d >= sys::EncodeDate(2000, 1, 1); }

// The caller picks the filler, six zeros or six blanks, to suit the field; it has to be as wide as
// ddmmyy.
std::string DataOu(TDateTime d, const char* vazio) {
    return DataDefinida(d) ? sys::FormatDateTime("ddmmyy", d) : std::string(vazio);
}

// Too long a number throws with the title and field in the message; a short or empty one is filled
// with zeros on the left.
std::string Inscricao(std::string_view documento, const TOrviTitulo& t, const char* campo) {
    const std::string s = LettersDigitsUpper(documento);
    if (s.size() > 14) throw EOrviBoleto(TituloCampo(t, campo) + ": o valor " + s + " não cabe em 14 posições");
    return ZeroLeft(s, 14);
}

// Money as whole cents in 13 digits: 150.00 goes as 15000 with eight zeros before it.
std::string Centavos13(Currency v, const TOrviTitulo& t, const char* campo) {
    return NumeroCampo(Cents(v), 13, TituloCampo(t, campo));
}

// "2" becomes "02", and text that is not a number becomes "00".
std::string DoisDigitos(std::string_view tipo, const TOrviTitulo& t) {
    return NumeroCampo(ToInt(tipo, 0), 2, TituloCampo(t, "tipo de inscrição do beneficiário"));
}

}  // namespace

TOrviBancoDetalhe710::TOrviBancoDetalhe710(TOrviBanco& owner) : TOrviBancoClass(owner) { fpLeRetorno = true; }

std::string TOrviBancoDetalhe710::FormatarDigitoModulo() { return bradesco::DigitoP(fpModulo); }

// The padded assignor code takes 12 digits and the issuer digit one, so nosso número and wallet
// together must fill the remaining 12. The last digit is "4" when the client issues the slip and
// "3" otherwise.
std::string TOrviBancoDetalhe710::DefineCampoLivreCodigoBarras(const TOrviTitulo& t) {
    const std::string campo = ZeroLeft(DigitsOnly(Cedente().CodigoCedente), 12) + t.NossoNumero() + t.Carteira() +
                              (Cedente().ResponEmissao == tbCliEmite ? "4" : "3");
    if (campo.size() != 25 || DigitsOnly(campo) != campo)
        throw EOrviBoleto(TituloCampo(t, "campo livre") + ": código do cedente \"" + Cedente().CodigoCedente +
                          "\", carteira \"" + t.Carteira() + "\" e nosso número \"" + t.NossoNumero() +
                          "\" não compõem o código de barras");
    return campo;
}

// Turns the title's interest into money per day, as CodigoMoraJuros says. On a title of 1000.00, a
// monthly rate of 3 gives 1000 * 3 / 100 / 30 = 1.00, and a daily rate of 0.1 gives 1.00 too. A
// month is always 30 days.
double TOrviBancoDetalhe710::JurosAoDia(const TOrviTitulo& t) {
    if (t.ValorMoraJuros <= 0) return 0;
    const double valor = t.ValorDocumento().ToDouble();
    switch (t.CodigoMoraJuros) {
        case cjTaxaMensal: return ArredondarABNT(valor * t.ValorMoraJuros / 100 / 30);
        case cjValorMensal: return ArredondarABNT(t.ValorMoraJuros / 30);
        case cjTaxaDiaria: return ArredondarABNT(valor * t.ValorMoraJuros / 100);
        // Other codes mean that the value is already an amount per day, so it passes through
        // without rounding.
        default: return t.ValorMoraJuros;
    }
}

// Whatever has no return of its own ends at "3", the answer for titles that take no differing
// amount.
std::string TOrviBancoDetalhe710::DefineTipoPagamento(TTipo_Pagamento tipo) {
    switch (tipo) {
        case tpAceita_Qualquer_Valor: return "1";
        case tpAceita_Valores_entre_Minimo_Maximo: return "2";
        case tpSomente_Valor_Minimo: return "4";
        case tpNao_Aceita_Valor_Divergente: break;
    }
    return "3";
}

// Builds one detail record for a layout and bank values chosen by the caller through v. The
// argument linhas is the number of records already written, so with 1 this record is numbered 2.
std::string TOrviBancoDetalhe710::Detalhe710(const TOrviTitulo& t, const TOrviVariante710& v, std::size_t linhas) {
    const TOrviCedente& c = Cedente();
    const TOrviSacado& s = t.Sacado();
    // Checked before anything is formatted, because the due and issue dates have no filler to fall
    // back on, unlike the fine and interest dates.
    if (!DataDefinida(t.Vencimento())) throw EOrviBoleto(TituloCampo(t, "vencimento") + ": data não informada");
    if (!DataDefinida(t.DataDocumento)) throw EOrviBoleto(TituloCampo(t, "data de emissão") + ": data não informada");
    // Both limits must be set for the value-or-percentage mark to be written; with just one it
    // stays blank.
    const bool minMax = t.ValorMinPagamento() != Currency() && t.ValorMaxPagamento() != Currency();
    auto faixa = [&](Currency valor, Currency percentual, const char* campo) {
        if (valor == Currency()) return std::string(13, ' ');
        return Centavos13(valor > Currency() ? valor : percentual, t, campo);
    };
    // Values go by position, so their order has to follow v.lista. The two number fields stand in
    // for each other: the first prefers SeuNumero, the other NumeroDocumento, and each falls back
    // on the other when empty. The joined address strings are temporaries that live until the
    // whole return expression ends, so they outlast the Escrever call. Without a percentage fine,
    // the fine date is the title's own DataMulta.
    return Escrever(
        *v.lista,
        {v.tipoInscricao, Inscricao(c.CNPJCPF(), t, "inscrição da empresa"), v.conta,
         t.SeuNumero.empty() ? std::string_view(t.NumeroDocumento) : t.SeuNumero.view(), t.NossoNumero(),
         CalcularDigitoVerificador(t), v.bancoCarteira, t.Carteira(), TipoOcorrenciaToCodRemessa(t.OcorrenciaOriginal.Tipo),
         t.NumeroDocumento.empty() ? t.SeuNumero.view() : std::string_view(t.NumeroDocumento), t.Vencimento(),
         t.ValorDocumento(), DefineEspecieDoc(t), v.aceite, t.DataDocumento, DefineInstrucoesProtesto(t), JurosAoDia(t),
         v.descontoAte, t.ValorDesconto, DataOu(t.PercentualMulta > 0 ? detail::DataDaMulta(t) : t.DataMulta, "000000"),
         t.ValorAbatimento, DefineTipoSacado(t),
         Inscricao(s.CNPJCPF, t, "inscrição do pagador"), s.NomeSacado,
         s.Logradouro + " " + s.Numero + " " + s.Complemento, s.Bairro, CepDigitos(t, s.CEP, "CEP do pagador"),
         s.Cidade, s.UF, v.mensagem, t.PercentualMulta <= 0 ? "0" : "2", v.multa, DataOu(detail::DataDaMora(t), "000000"),
         t.DiasDeProtesto(), static_cast<std::int64_t>(linhas) + 1,
         // The tail: always written, blank-filled here.
         DoisDigitos(v.tipoInscricao, t), Inscricao(c.CNPJCPF(), t, "inscrição do beneficiário"),
         BlankRight(c.Nome, 40), BlankRight(c.Logradouro + " " + c.NumeroRes + " " + c.Complemento, 40),
         BlankRight(c.Cidade, 15), BlankRight(c.UF, 2), BlankRight(DigitsOnly(c.CEP), 8), BlankRight(s.Email, 120),
         DataOu(t.DataDesconto2(), "      "),
         t.ValorDesconto2() > Currency() ? Centavos13(t.ValorDesconto2(), t, "valor do desconto 2") : std::string(13, ' '),
         DataOu(t.DataDesconto3(), "      "),
         t.ValorDesconto3() > Currency() ? Centavos13(t.ValorDesconto3(), t, "valor do desconto 3") : std::string(13, ' '),
         DefineTipoPagamento(t.TipoPagamento()), !minMax ? " " : t.PercentualMinPagamento() > Currency() ? "P" : "V",
         faixa(t.ValorMinPagamento(), t.PercentualMinPagamento(), "mínimo"),
         faixa(t.ValorMaxPagamento(), t.PercentualMaxPagamento(), "máximo"), " ", v.parciais},
        &t);
}

// Takes the message already split into four parts; unused ones are passed as empty strings. The
// document number falls back on SeuNumero exactly as in the detail, so both records of a title
// show the same number.
std::string TOrviBancoDetalhe710::Mensagens710(const TOrviTitulo& t, const std::array<std::string, 4>& partes,
                                               int registros) {
    // The sequence is again the count of records so far plus one, so registros must already
    // include the detail written before this record.
    return Escrever(c6400::kMensagens,
                    {partes[0], partes[1], partes[2], partes[3],
                     t.NumeroDocumento.empty() ? t.SeuNumero.view() : std::string_view(t.NumeroDocumento),
                     t.Vencimento(), t.ValorDocumento(), static_cast<std::int64_t>(registros) + 1},
                    &t);
}

}  // namespace boleto
