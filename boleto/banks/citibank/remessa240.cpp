// Citibank CNAB 240 remittance: file and batch headers, segments P and Q for
// every title, FEBRABAN trailers. The batch counts start again at the header
// and move once a title's segments are made. Titles are not changed.
#include <platform/sys/datetime.h>
#include <platform/util/text.h>

#include "boleto/banks/citibank/bancocitibank.h"
#include "boleto/banks/citibank/registros240.h"
#include "boleto/boleto.h"
#include "boleto/detail/cnab240registros.h"
#include "boleto/detail/cnabfields.h"
#include "boleto/detail/registro.h"
#include "boleto/detail/strings.h"

namespace boleto {

namespace util = platform::util;
namespace sys = platform::sys;
using namespace detail;

namespace {

// Zero-filled on the left, never cut: a longer value is refused by its field.
std::string ZerosAEsquerda(const std::string& s, std::size_t n) {
    // The size test comes first because n - s.size() is unsigned and would wrap for a longer text.
    // An 11-character document at width 14 gains three zeros.
    return s.size() >= n ? s : std::string(n - s.size(), '0') + s;
}

// Payer and guarantor share this mapping; a title without guarantor writes "0" instead of calling
// it.
const char* TipoPessoa(TOrviPessoa p) { return p == pFisica ? "1" : p == pJuridica ? "2" : "9"; }

}  // namespace

// A type without a case is written as "01" and raises no error, so a new instruction needs its own
// case here.
std::string TOrviBancoCitiBank::CodigoMovimento(TOrviTipoOcorrencia tipo) {
    switch (tipo) {
        case toRemessaBaixar: return "02";
        case toRemessaConcederAbatimento: return "04";
        case toRemessaAlterarVencimento: return "06";
        case toRemessaConcederDesconto: return "07";
        case toRemessaProtestar: return "09";
        case toRemessaSustarProtesto: return "11";
        default: return "01";
    }
}

// Has to run before the first title, since it clears the counts that the titles add to and the
// trailer reads. An object used for a second remittance would otherwise carry over the first one's
// totals.
std::string TOrviBancoCitiBank::GerarRegistroHeader240(int numeroRemessa) {
    const TOrviCedente& c = Cedente();
    // Read once, so that the dates of both headers and the time of the file header belong to the
    // same instant.
    const TDateTime agora = sys::Now();
    fRegistrosLote = 0;
    fTitulosLote = 0;
    fValorTotalDocsCentavos = 0;
    const char* inscricao = c.TipoInscricao == pFisica ? "1" : "2";
    const std::string documento = LettersDigitsUpper(c.CNPJCPF());
    const std::string conta = DigitsOnly(c.Conta());
    // Values follow the order of the fields that take one. The payee's document is 14 wide here
    // and 15 wide in the batch header.
    const std::string arquivo =
        Escrever(citibank240::kHeaderArquivo,
                 {fpNumero, inscricao, ZerosAEsquerda(documento, 14), c.CodigoCedente, conta, c.Nome, fpNome, agora,
                  sys::FormatDateTime("hhnnss", agora), numeroRemessa});
    const std::string lote = Escrever(citibank240::kHeaderLote, {fpNumero, inscricao, ZerosAEsquerda(documento, 15),
                                                                 c.CodigoCedente, conta, c.Nome, agora});
    // The two records come back as one text, with a line break between them and none at the end.
    return arquivo + "\r\n" + lote;
}

// Writes segments P and Q from the same movement code and returns them joined. Both texts are
// built before any count moves.
std::string TOrviBancoCitiBank::GerarRegistroTransacao240(TOrviTitulo& t) {
    const TOrviCedente& c = Cedente();
    const TOrviSacado& s = t.Sacado();
    const TOrviSacadoAvalista& a = s.SacadoAvalista;
    const std::string movimento = CodigoMovimento(t.OcorrenciaOriginal.Tipo);
    // Emission and distribution: the bank's when it emits, the payee's otherwise.
    const char* emissao = c.ResponEmissao == tbBancoEmite ? "1" : "2";
    const std::string especie = UpperAscii(util::Trim(t.EspecieDoc));
    // Protest counts only when its date falls after the due date. Five days after gives code "1"
    // and 5 days; the due date itself, an earlier date or no date gives "3" and 0.
    const bool protesto = t.DataProtesto() > 0 && t.DataProtesto() > t.Vencimento();
    const bool baixa = t.DataBaixa != 0 && t.DataBaixa > t.Vencimento();
    // Kept in a local so that an exception from Escrever or CepDigitos leaves the batch counts as
    // they were. The first title gets records 1 and 2, the second 3 and 4.
    const int registro = fRegistrosLote + 1;
    const std::string p = Escrever(
        citibank240::kSegmentoP,
        {fpNumero, registro, movimento, DigitsOnly(c.Conta()), t.NossoNumero() + CalcularDigitoVerificador(t),
         c.Modalidade.empty() ? std::string(" ") : c.Modalidade.substr(0, 1), emissao, emissao, t.NumeroDocumento,
         t.Vencimento(), t.ValorDocumento(), especie == "DM" || especie == "DMI" ? "03" : "99",
         t.Aceite == atSim ? "A" : "N", t.DataDocumento, t.ValorMoraJuros,
         t.ValorDesconto != Currency() ? ValorCampo(t.Vencimento()) : ValorCampo("00000000"), t.ValorDesconto,
         t.ValorIOF, t.ValorAbatimento, t.NumeroDocumento, protesto ? "1" : "3",
         protesto ? WholeDays(t.Vencimento(), t.DataProtesto()) : 0, baixa ? "1" : "2"},
        &t);
    const std::string documentoAvalista = LettersDigitsUpper(a.CNPJCPF);
    // True for an empty document as well as for one made only of zeros, because neither has a
    // character other than '0'.
    const bool semAvalista = documentoAvalista.find_first_not_of('0') == std::string::npos;
    std::string endereco = util::Trim(s.Logradouro);
    if (!s.Numero.empty()) endereco += ", " + s.Numero;
    const std::string q = Escrever(
        citibank240::kSegmentoQ,
        {fpNumero, registro + 1, movimento, TipoPessoa(s.Pessoa), ZerosAEsquerda(LettersDigitsUpper(s.CNPJCPF), 15),
         s.NomeSacado, endereco, s.Bairro, CepDigitos(t, s.CEP, "CEP do pagador"), s.Cidade, s.UF,
         semAvalista ? "0" : TipoPessoa(a.Pessoa), ZerosAEsquerda(documentoAvalista, 15), a.NomeAvalista},
        &t);
    fRegistrosLote += 2;
    ++fTitulosLote;
    // Summed as whole cents, so the batch total gathers no rounding error.
    fValorTotalDocsCentavos += Cents(t.ValorDocumento());
    return p + "\r\n" + q;
}

// Adds the records that are not segments: batch header and trailer make 2, file header and trailer
// 2 more. Three titles have 6 segments, giving 8 for the batch and 10 for the file. The counts are
// left standing until the next header clears them.
std::string TOrviBancoCitiBank::GerarRegistroTrailler240(TStringList&) {
    const std::string lote = Escrever(cnab240::kTrailerLote,
                                      {fpNumero, fRegistrosLote + 2, fTitulosLote, fValorTotalDocsCentavos});
    const std::string arquivo = Escrever(cnab240::kTrailerArquivo, {fpNumero, fRegistrosLote + 4});
    return lote + "\r\n" + arquivo;
}

}  // namespace boleto
