// BICBANCO CNAB 400 remittance: header, two detail records per title (the
// guarantor's document from its own field), the common trailer; records
// upper-cased. Every field holds its width: a value that does not fit is
// refused. Titles are not changed by writing.
#include <platform/sys/datetime.h>
#include <platform/util/text.h>

#include "boleto/banks/bic/bancobic.h"
#include "boleto/banks/bic/registros400.h"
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

// Sequence number of the next line, read before that line is appended. With the header in the list
// the first title gets 2 and 3, and the trailer after it gets 4.
std::int64_t Sequencia(const TStringList& r) { return static_cast<std::int64_t>(r.size()) + 1; }

// Zero-filled to n; a longer value is refused, not cut.
std::string Preenchido(const std::string& v, std::size_t n, const std::string& onde) {
    if (Length(v) > n)
        throw EOrviBoleto(onde + ": o valor \"" + v + "\" não cabe em " + std::to_string(n) + " posições");
    return ZeroLeft(v, n);
}

// Matched exactly after trimming. A kind outside the table goes through as it is, so "05" stays
// "05", and a shorter one is filled with blanks.
std::string Especie(const TOrviTitulo& t) {
    const std::string e = util::Trim(t.EspecieDoc);
    if (e == "DM") return "01";
    if (e == "NP") return "02";
    if (e == "NS") return "03";
    if (e == "CS") return "04";
    if (e == "ND") return "11";
    if (e == "DS") return "12";
    return e.size() < 2 ? BlankRight(e, 2) : e;  // longer: refused by its field
}

}  // namespace

// Has to run on an empty list: the header carries a fixed sequence of 000001, while the later
// lines count from the list's size.
void TOrviBancoBic::GerarRegistroHeader400(int numeroRemessa, TStringList& remessa) {
    const TOrviCedente& c = Cedente();
    remessa.push_back(UpperAscii(Escrever(
        bic400::kHeader, {Preenchido(c.CodigoTransmissao, 10, "Remessa, código de transmissão"),
                          Preenchido(c.Modalidade, 3, "Remessa, modalidade"), c.Nome, sys::Now(),
                          std::int64_t{numeroRemessa}})));
}

void TOrviBancoBic::GerarRegistroTransacao400(TOrviTitulo& titulo, TStringList& remessa) {
    const TOrviTitulo& t = titulo;
    const TOrviCedente& c = Cedente();
    const TOrviSacado& s = t.Sacado();
    // Both dates are checked before a line is appended. The due date also feeds the fine date and
    // the count of protest days.
    if (t.Vencimento() <= 0) throw EOrviBoleto(TituloCampo(t, "vencimento") + ": data não informada");
    if (t.DataDocumento <= 0) throw EOrviBoleto(TituloCampo(t, "data de emissão") + ": data não informada");
    // The fixed "0" applies only when the client does not issue the boleto and the title has no
    // number yet; otherwise the digit is calculated.
    const std::string digito = c.ResponEmissao != tbCliEmite && t.NossoNumero().empty()
                                   ? std::string("0")
                                   : CalcularDigitoVerificadorArquivo(t);
    // Number and digit share seven positions: "123456" with digit 7 gives "1234567", and a missing
    // number with digit "0" gives "0" and six blanks.
    const std::string nosso = BlankRight(t.NossoNumero() + digito, 7);
    // Filled to two digits before the comparison, so "9" and "09" both become "04".
    std::string carteira = ZeroLeft(util::Trim(t.Carteira()), 2);
    if (carteira == "09") carteira = "04";  // the bank's code for Bradesco's carteira 9
    const std::string ocorrencia = TOrviBancoNordeste::CodigoMovimento400(t.OcorrenciaOriginal.Tipo);
    std::string instrucoes, protesto = "  ";
    // Protest comes first: it replaces the title's own instructions and wins over movement 31. A
    // title due on the 10th with protest on the 15th gets "0700" and "05" days.
    if (t.DataProtesto() > 0 && t.DataProtesto() > t.Vencimento()) {
        instrucoes = "0700";
        protesto = NumeroCampo(WholeDays(t.Vencimento(), t.DataProtesto()), 2, TituloCampo(t, "dias de protesto"));
    } else if (ocorrencia == "31") {
        instrucoes = "9999";
    } else {
        // Two codes side by side: "1" and an empty second instruction give "0100".
        instrucoes = Preenchido(util::Trim(t.Instrucao1()), 2, TituloCampo(t, "instrução 1")) +
                     Preenchido(util::Trim(t.Instrucao2()), 2, TituloCampo(t, "instrução 2"));
    }
    // A payee of neither kind gets blanks here, while such a payer gets "99" below.
    const std::string tipoCedente = c.TipoInscricao == pFisica ? "01" : c.TipoInscricao == pJuridica ? "02" : "  ";
    const std::string cnpjCedente = Preenchido(LettersDigitsUpper(c.CNPJCPF()), 15, "Remessa, inscrição do beneficiário");
    // The same code has ten positions in the header but nine here, so nine characters is the limit
    // for a file with titles.
    const std::string transmissao = Preenchido(c.CodigoTransmissao, 9, TituloCampo(t, "código de transmissão"));
    // A date before 2000 counts as no discount date and is written as zeros.
    const std::string desconto = detail::DataDoDesconto(t) < sys::EncodeDate(2000, 1, 1)
                                     ? std::string("000000")
                                     : sys::FormatDateTime("ddmmyy", detail::DataDoDesconto(t));
    remessa.push_back(UpperAscii(Escrever(
        bic400::kDetalhe1,
        {tipoCedente, cnpjCedente, transmissao, nosso, carteira, ocorrencia, t.SeuNumero.view(), t.Vencimento(),
         t.ValorDocumento(), Especie(t), t.DataDocumento, instrucoes, t.ValorMoraJuros, desconto, t.ValorDesconto,
         t.ValorIOF, t.ValorAbatimento, s.Pessoa == pFisica ? "01" : s.Pessoa == pJuridica ? "02" : "99",
         Preenchido(LettersDigitsUpper(s.CNPJCPF), 15, TituloCampo(t, "inscrição do pagador")), s.NomeSacado,
         s.Logradouro + s.Numero, s.Bairro, CepDigitos(t, s.CEP, "CEP do pagador"), s.Cidade, s.UF,
         t.PercentualMulta > 0 ? "2" : "3", t.Vencimento() + 1, t.PercentualMulta, protesto, Sequencia(remessa)},
        &t)));
    // The guarantor's person kind and document, from its own fields (not from its name).
    const std::string avalista = DigitsOnly(s.SacadoAvalista.CNPJCPF);
    // Fourteen digits mean a company and another length a person. Without a guarantor the kind is
    // blank and the number is fifteen zeros.
    const std::string tipoAvalista = avalista.empty() ? "  " : avalista.size() == 14 ? "02" : "01";
    // Record 1 is already in the list, so Sequencia gives this line the next number.
    remessa.push_back(UpperAscii(Escrever(
        bic400::kDetalhe2,
        {tipoCedente, cnpjCedente, transmissao, nosso, s.NomeSacado, tipoAvalista,
         Preenchido(avalista, 15, TituloCampo(t, "inscrição do avalista")), Sequencia(remessa)},
        &t)));
}

// Has to come last, because its number is taken from the lines already in the list.
void TOrviBancoBic::GerarRegistroTrailler400(TStringList& remessa) {
    remessa.push_back(Escrever(cnab400::kTrailer, {Sequencia(remessa)}));
}

}  // namespace boleto
