// Unicred RS remittances: CNAB 240 segments P, Q and R (with a fine) and the
// CNAB 400 detail with its message record, between the base headers and
// trailers. Segments are numbered on the batch counter as they are written
// (no gaps without a segment R), and the base trailer counts them; titles
// are not changed by writing.
#include <platform/sys/datetime.h>
#include <platform/util/text.h>

#include "boleto/banks/unicredrs/bancounicredrs.h"
#include "boleto/banks/unicredrs/registros.h"
#include "boleto/boleto.h"
#include "boleto/detail/cnabfields.h"
#include "boleto/detail/registro.h"
#include "boleto/detail/strings.h"

namespace boleto {

namespace util = platform::util;
namespace sys = platform::sys;
using namespace detail;

namespace unicredrs {

// Zero-filled on the left; a longer text is refused.
std::string Zeros(const TOrviTitulo& t, const std::string& s, std::size_t n, const char* campo) {
    // The size test must come first: n - s.size() is unsigned and would wrap to a huge count for a
    // longer text. With n = 5, "123" becomes "00123"; an empty text becomes all zeros.
    if (s.size() > n)
        throw EOrviBoleto(TituloCampo(t, campo) + ": o valor " + s + " não cabe em " + std::to_string(n) + " posições");
    return std::string(n - s.size(), '0') + s;
}

// Yields exactly one character, a blank when there is none, so a block built from it keeps its
// width.
std::string Um(const std::string& s) { return s.empty() ? std::string(" ") : s.substr(0, 1); }

}  // namespace unicredrs

using unicredrs::Um;
using unicredrs::Zeros;

std::string TOrviBancoUnicredRS::GerarRegistroHeader240(int numeroRemessa) {
    // A remittance that failed half-way leaves no count behind.
    QtdRegsLote = 0;
    // The counters are cleared before the base call, so that anything it adds to them stays.
    QtdRegsCobranca = 0;
    VlrRegsCobranca = 0;
    return TOrviBancoClass::GerarRegistroHeader240(numeroRemessa);
}

std::string TOrviBancoUnicredRS::SegmentoQ240(const TOrviTitulo& t, int registro, const std::string& movimento) {
    const TOrviSacado& s = t.Sacado();
    const TOrviSacadoAvalista& a = s.SacadoAvalista;
    // A company gives "2" even without a document; otherwise a document gives "1" and its absence
    // "0". With no document the number field below is 15 zeros.
    const char* tipoAvalista = a.Pessoa == pJuridica ? "2" : !a.CNPJCPF.empty() ? "1" : "0";
    return Escrever(unicredrs240::kSegmentoQ,
                    {fpNumero, registro, movimento, s.Pessoa == pJuridica ? "2" : "1",
                     Zeros(t, LettersDigitsUpper(s.CNPJCPF), 15, "inscrição do pagador"), s.NomeSacado,
                     s.Logradouro + " " + s.Numero + " " + s.Complemento, s.Bairro,
                     Zeros(t, DigitsOnly(s.CEP), 8, "CEP do pagador"), s.Cidade, s.UF, tipoAvalista,
                     Zeros(t, LettersDigitsUpper(a.CNPJCPF), 15, "inscrição do avalista"), a.NomeAvalista},
                    &t);
}

// valorMulta comes with two implied decimals, as prepared by GerarRegistroTransacao240: 400 stands
// for 4.00 in money or 4.00 percent, depending on the code written beside it.
std::string TOrviBancoUnicredRS::SegmentoR240(const TOrviTitulo& t, int registro, const std::string& movimento,
                                              std::int64_t valorMulta) {
    return Escrever(unicredrs240::kSegmentoR,
                    {fpNumero, registro, movimento, DefineCodigoMulta(t),
                     NumeroCampo(valorMulta, 15, TituloCampo(t, "valor da multa"))},
                    &t);
}

// Returns segments P, Q and, with a fine, R as one text, with a line break between them and none
// at the end. Numbering runs on a local copy of the batch counter, stored back only at the end, so
// a title refused by an exception does not advance it.
std::string TOrviBancoUnicredRS::GerarRegistroTransacao240(TOrviTitulo& titulo) {
    const TOrviTitulo& t = titulo;
    const TOrviCedente& c = Cedente();
    std::string nosso, digito;
    DefineNossoNumeroRemessa(t, nosso, digito);
    const std::string movimento = TipoOcorrenciaToCodRemessa(t.OcorrenciaOriginal.Tipo);
    const std::string nossoDigito = nosso + digito;
    // Besides refusing a long number, this keeps the unsigned 11 - size below from wrapping. A
    // shorter one is filled on the right: "12345678" with digit "9" becomes "12345678900".
    if (nossoDigito.size() > 11)
        throw EOrviBoleto(TituloCampo(t, "nosso número") + ": o valor " + nossoDigito + " não cabe em 11 posições");
    // Written in cents: 1.50 goes out as 150 in 15 columns.
    const std::string juros =
        t.ValorMoraJuros > 0 ? NumeroCampo(Cents(t.ValorMoraJuros), 15, TituloCampo(t, "juros de mora"))
                             : std::string(15, '0');
    // The date goes out only when there is both a discount value and a discount date; otherwise
    // the field is zeros, never blank.
    const std::string dataDesconto = t.ValorDesconto > Currency() && detail::DataDoDesconto(t) > 0
                                         ? sys::FormatDateTime("ddmmyyyy", detail::DataDoDesconto(t))
                                         : std::string("00000000");
    const std::string desconto = t.ValorDesconto > Currency()
                                     ? NumeroCampo(Cents(t.ValorDesconto), 15, TituloCampo(t, "valor do desconto"))
                                     : std::string(15, '0');
    // Without a protest date, or with less than one day, the code is "3" and
    // DefineTipoDiasProtesto is not asked.
    const std::string protesto =
        t.DataProtesto() > 0 && t.DiasDeProtesto() >= 1 ? DefineTipoDiasProtesto(t) : std::string("3");
    // With 3 records already in the batch, P becomes 4, Q 5 and R 6; without a fine the next title
    // starts at 6.
    int registro = QtdRegsLote;
    std::string out = Escrever(
        unicredrs240::kSegmentoP,
        {fpNumero, ++registro, movimento, Zeros(t, c.Agencia(), 5, "agência"), Um(c.AgenciaDigito),
         Zeros(t, c.Conta(), 12, "conta"), c.ContaDigito.empty() ? std::string("0") : c.ContaDigito.substr(0, 1),
         nossoDigito + std::string(11 - nossoDigito.size(), '0'),
         NumeroCampo(ToInt(util::Trim(t.Carteira()), 0), 2, TituloCampo(t, "carteira")),
         t.NumeroDocumento, t.Vencimento(), t.ValorDocumento(), DefineAceite(t), t.DataDocumento,
         DefineCodigoMoraJuros(t), juros, DefineCodigoDesconto(t), dataDesconto, desconto, t.ValorAbatimento,
         t.SeuNumero.view(), protesto, t.DiasDeProtesto()},
        &t);
    out += "\r\n" + SegmentoQ240(t, ++registro, movimento);
    if (t.PercentualMulta > 0) {
        const std::string codigo = DefineCodigoMulta(t);
        std::int64_t valor = 0;
        const std::int64_t n = ToInt(codigo, 3);
        // PercentualMulta has two meanings. With code 1 and MultaValorFixo it is the amount
        // itself; with code 1 alone it is a percentage turned into money, so 2 on a title of
        // 200.00 gives 4.00, or 400. With code 2 the percentage itself is written, 2 as 200.
        // Another code leaves zero.
        if (n == 1 && t.MultaValorFixo) valor = Cents(t.PercentualMulta);
        else if (n == 1) valor = Cents(t.ValorDocumento().ToDouble() * t.PercentualMulta / 100.0);
        else if (n == 2) valor = Cents(t.PercentualMulta);
        out += "\r\n" + SegmentoR240(t, ++registro, movimento, valor);
    }
    // Must stay after the last segment: the next title numbers its records from this value.
    QtdRegsLote = registro;
    return out;
}

void TOrviBancoUnicredRS::GerarRegistroTransacao400(TOrviTitulo& titulo, TStringList& remessa) {
    const TOrviTitulo& t = titulo;
    const TOrviCedente& c = Cedente();
    const TOrviSacado& s = t.Sacado();
    std::string nosso, digito;
    DefineNossoNumeroRemessa(t, nosso, digito);
    const std::int64_t agencia = ToInt(DigitsOnly(c.Agencia()), 0);
    const std::int64_t conta = ToInt(DigitsOnly(c.Conta()), 0);
    // 5 + 7 + 1 columns make the 13 of the field: agency 1234, account 56789 and digit 0 give
    // "0123400567890". Um supplies a blank for a missing digit, which keeps the width.
    const std::string bloco = NumeroCampo(agencia, 5, TituloCampo(t, "agência")) +
                              NumeroCampo(conta, 7, TituloCampo(t, "conta")) + Um(c.ContaDigito);
    // The sequence is the record's place in the list, size + 1, so remessa must hold one entry for
    // each record written before.
    const std::string detalhe = UpperAscii(Escrever(
        unicredrs400::kDetalhe,
        {agencia, c.AgenciaDigito, conta, c.ContaDigito, ToInt(util::Trim(t.Carteira()), 0), bloco,
         t.SeuNumero.view(), fpNumero, nosso + digito, t.ValorDescontoAntDia(),
         TipoOcorrenciaToCodRemessa(t.OcorrenciaOriginal.Tipo), t.NumeroDocumento, t.Vencimento(),
         t.ValorDocumento(), t.DataDocumento, DefineInstrucoesProtesto(t), Cents(t.ValorMoraJuros),
         detail::DataDoDesconto(t) > 0 ? sys::FormatDateTime("ddmmyy", detail::DataDoDesconto(t)) : std::string("000000"),
         t.ValorDesconto, nosso, digito, t.ValorAbatimento, DefineTipoSacado(t),
         Zeros(t, LettersDigitsUpper(s.CNPJCPF), 14, "inscrição do pagador"),
         s.NomeSacado, s.Logradouro + " " + s.Numero, s.Bairro, DigitsOnly(s.CEP), s.Cidade, s.UF,
         static_cast<std::int64_t>(remessa.size()) + 1},
        &t));
    // Built before anything is added, for two reasons: size + 1 is still the detail's own number,
    // from which the message record takes the next one, and an exception here leaves the list
    // without a lone detail.
    const std::string mensagem = MontaInstrucoesCNAB400(t, static_cast<int>(remessa.size()) + 1);
    remessa.push_back(detalhe);
    if (!mensagem.empty()) remessa.push_back(UpperAscii(mensagem));
}

// The message record of the base, with the nosso número in its 11 columns.
std::string TOrviBancoUnicredRS::MontaInstrucoesCNAB400(const TOrviTitulo& t, int registros) {
    const TStringList& m = t.Mensagem();
    // The message at index 0 is not written by this record, so fewer than two messages leave
    // nothing to send; the empty result tells the caller to add no record.
    if (m.size() < 2) return {};
    std::string texto;
    // Messages 1 to 4 take 80 columns each, blank where there is none, which makes up the 320 of
    // the field. Accents go before the filling, so the width is counted on the final text.
    for (std::size_t i = 1; i <= 4; ++i) texto += BlankRight(i < m.size() ? StripAccents(m[i]) : std::string(), 80);
    std::string nosso, digito;
    DefineNossoNumeroRemessa(t, nosso, digito);
    const TOrviCedente& c = Cedente();
    // The second value fills the 45 columns of discounts 2 and 3 with no discount: 6 + 13 + 6 + 13
    // zeros and 7 blanks. registros is the detail's number, so this record takes the one after it.
    return Escrever(unicredrs400::kMensagens,
                    {texto, std::string("000000") + std::string(13, '0') + "000000" + std::string(13, '0') +
                                std::string(7, ' '),
                     ToInt(t.Carteira(), 0), ToInt(DigitsOnly(c.Agencia()), 0), ToInt(DigitsOnly(c.Conta()), 0),
                     c.ContaDigito, nosso, digito, static_cast<std::int64_t>(registros) + 1},
                    &t);
}

}  // namespace boleto
