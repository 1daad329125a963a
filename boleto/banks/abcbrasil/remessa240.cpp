// ABC Brasil CNAB 240 remittance: file and batch headers, per title segments
// P, Q, R, S and Y-52 with its NF-e, batch and file trailers. The record
// number and the titles by characteristic belong to the remittance being
// written in this layout object (the header starts them). Neither the title
// nor the payee is changed by writing: the fixed carteira, document and
// issuer codes and the instruction defaults are worked out on copies.
#include <cmath>

#include <platform/sys/datetime.h>
#include <platform/sys/error.h>
#include <platform/util/text.h>

#include "boleto/banks/abcbrasil/bancoabcbrasil.h"
#include "boleto/banks/abcbrasil/registros240.h"
#include "boleto/boleto.h"
#include "boleto/detail/cnabfields.h"
#include "boleto/detail/registro.h"
#include "boleto/detail/strings.h"

namespace boleto {

namespace sys = platform::sys;
namespace util = platform::util;
using namespace detail;

namespace {

// Any kind of payee other than pFisica is written as "2", unlike TipoPessoa, which tells the other
// kinds apart.
std::string TipoInscricaoEmpresa(const TOrviCedente& c) { return c.TipoInscricao == pFisica ? "1" : "2"; }

std::string NomeEmpresa(const TOrviCedente& c) { return StripAccents(UpperAscii(BlankRight(c.Nome, 30))); }

std::string Data8OuZeros(TDateTime d) { return d != 0 ? sys::FormatDateTime("ddmmyyyy", d) : std::string(8, '0'); }

// Used for the payer and for the guarantor. A guarantor without a document number never gets here,
// because the caller writes "0" for it.
std::string TipoPessoa(TOrviPessoa p) {
    switch (p) {
        case pFisica: return "1";
        case pJuridica: return "2";
        case pOutras: return "9";
        default: return "0";  // no inscription
    }
}

// Index of the characteristic's pair and its code; other characteristics
// have no code in this layout and are refused.
int Caracteristica(const TOrviTitulo& t, std::string& codigo) {
    // The returned index selects the slot of fpQtdCobranca and fpTotalCobrancaCentavos, and the
    // trailer writes those slots in the order 0 to 3. Index and code differ: tcVinculada is slot 1
    // but code "5", so neither can be worked out from the other.
    switch (t.CaracTitulo) {
        case tcSimples: codigo = "1"; return 0;
        case tcVinculada: codigo = "5"; return 1;
        case tcCaucionada: codigo = "3"; return 2;
        case tcDescontada: codigo = "4"; return 3;
        default: break;
    }
    // The caller asks for the characteristic before it takes a record number, so a title refused
    // here leaves the sequence and the totals as they were.
    throw EOrviBoleto(TituloCampo(t, "característica do título") + ": sem código no layout do ABC Brasil");
}

// Gives 15 + 15 + 8 + 44 = 82 characters, the same width as the filler used for an empty second
// slot in segment Y-52. Changing one width means changing the filler too.
std::string NFe(const TOrviTitulo& t, const TOrviDadosNFe& n) {
    return BlankRight(n.NumNFe, 15) + NumeroCampo(Cents(n.ValorNFe), 15, TituloCampo(t, "valor da NF-e")) +
           Data8OuZeros(n.EmissaoNFe) + BlankRight(n.ChaveNFe, 44);
}

}  // namespace

// Types that are not listed go out as "01". The table can't be shared with CodigoMovimento400:
// "10" means toRemessaSustarProtestoBaixarTitulo here but toRemessaNaoProtestar there.
std::string TOrviBancoABCBrasil::CodigoMovimento240(TOrviTipoOcorrencia tipo) {
    switch (tipo) {
        case toRemessaBaixar: return "02";
        case toRemessaConcederAbatimento: return "04";
        case toRemessaCancelarAbatimento: return "05";
        case toRemessaAlterarVencimento: return "06";
        case toRemessaConcederDesconto: return "07";
        case toRemessaCancelarDesconto: return "08";
        case toRemessaProtestar: return "09";
        case toRemessaSustarProtestoBaixarTitulo: return "10";
        case toRemessaSustarProtestoManterCarteira: return "11";
        case toRemessaRecusaAlegacaoSacado: return "30";
        default: return "01";
    }
}

// The result is 140 characters in two halves of 70, taken from the first two messages. With one
// message the second half is blank, and with none the whole text is.
std::string TOrviBancoABCBrasil::MontarMensagemSegmentoS(const TOrviTitulo& t) {
    const TStringList& m = t.Mensagem();
    if (m.empty()) return std::string(140, ' ');
    return BlankRight(m[0], 70) + (m.size() > 1 ? BlankRight(m[1], 70) : std::string(70, ' '));
}

// Has to run before the first title, since it resets the counters that the titles advance and the
// trailer reads. File header and batch header come back as one string joined by a line break, with
// none at the end.
std::string TOrviBancoABCBrasil::GerarRegistroHeader240(int numeroRemessa) {
    const TOrviCedente& c = Cedente();
    ISequencia = 0;
    for (int i = 0; i < 4; ++i) fpQtdCobranca[i] = fpTotalCobrancaCentavos[i] = 0;
    // Read once, so the date and time of the file header and the date of the batch header agree
    // even when midnight passes while the records are being built.
    const TDateTime agora = sys::Now();
    // The same cleaned document is padded to 14 columns in the file header and to 15 in the batch
    // header.
    const std::string documento = LettersDigitsUpper(c.CNPJCPF());
    return Escrever(abcbrasil240::kHeaderArquivo,
                    {TipoInscricaoEmpresa(c), ZeroLeft(documento, 14), c.Convenio, c.Convenio, NomeEmpresa(c), agora,
                     sys::FormatDateTime("hhnnss", agora), numeroRemessa}) +
           "\r\n" +
           Escrever(abcbrasil240::kHeaderLote, {TipoInscricaoEmpresa(c), ZeroLeft(documento, 15), c.Convenio,
                                                c.Convenio, NomeEmpresa(c), numeroRemessa, agora});
}

// Returns the title's segments as one string with line breaks between them and none after the
// last. The checks on characteristic, protest code and write-off code come first, so a title that
// fails one of them throws before a record number is used.
std::string TOrviBancoABCBrasil::GerarRegistroTransacao240(TOrviTitulo& titulo) {
    const TOrviTitulo& t = titulo;
    const TOrviCedente& c = Cedente();
    const TOrviSacado& s = t.Sacado();
    const TOrviSacadoAvalista& a = s.SacadoAvalista;
    const std::string movimento = CodigoMovimento240(t.OcorrenciaOriginal.Tipo);
    const std::string digito = CalcularDigitoVerificador(t);
    std::string caracteristica;
    const int par = Caracteristica(t, caracteristica);

    const bool juros = t.ValorMoraJuros > 0;
    // A discount counts only with both an amount and a date; otherwise its code is "0" and its
    // date eight zeros.
    const bool desconto = t.ValorDesconto > Currency() && detail::DataDoDesconto(t) != 0;

    std::string protesto = util::Trim(t.Instrucao1());
    std::int64_t diasProtesto = 0;
    // Protest applies only when its date is later than the due date. In that case an empty
    // Instrucao1 becomes "1" and any code outside 0, 1, 2, 3 and 9 throws.
    if (t.DataProtesto() != 0 && t.DataProtesto() > t.Vencimento()) {
        if (protesto.empty()) protesto = "1";
        else if (protesto != "0" && protesto != "1" && protesto != "2" && protesto != "3" && protesto != "9")
            throw sys::Exception("Código de protesto informado incorretamente!");
        // Each date loses its time of day before the subtraction, so the 10th at 18:00 to the 15th
        // at 09:00 counts 5 days and not 4.
        diasProtesto = static_cast<std::int64_t>(std::trunc(t.DataProtesto()) - std::trunc(t.Vencimento()));
    } else {
        // Without a valid protest date the code is "3" with 0 days, whatever Instrucao1 holds.
        protesto = "3";
    }
    std::string baixa = util::Trim(t.Instrucao2());
    if (baixa.empty()) baixa = "2";
    else if (baixa != "1" && baixa != "2" && baixa != "3")
        throw sys::Exception("Código de Baixa/Devolução informado incorretamente!");
    const int diasBaixa = t.DataBaixa > 0 ? std::abs(WholeDays(t.Vencimento(), t.DataBaixa)) : 0;

    std::string endereco =
        util::Trim(util::Trim(s.Logradouro) + " " + util::Trim(s.Numero) + util::Trim(s.Complemento));
    // Only digits are kept, then the code is split for two fields: 12345-678 becomes "12345" and
    // "678".
    const std::string cep = DigitsOnly(s.CEP);
    const std::string tipoAvalista = a.CNPJCPF.empty() ? "0" : TipoPessoa(a.Pessoa);

    // A fine without its date is written with zeros, not as a date of 1899.
    const bool multa = t.PercentualMulta > 0;

    std::string r;
    // Each segment takes the next number through ++ISequencia, and the order of these calls is the
    // order in the file. P, Q, R and S of the first title get 1 to 4; with a Y-52 as 5, the next
    // title starts at 6.
    r += Escrever(abcbrasil240::kSegmentoP,
                  {++ISequencia, movimento, c.Convenio, ZeroLeft(c.Modalidade, 3), ZeroLeft(t.NossoNumero(), 10),
                   ZeroLeft(digito, 1), caracteristica, c.IdentDistribuicao == tbBancoDistribui ? "1" : "2",
                   util::Copy(std::string(t.SeuNumero.view()), 1, 15), t.Vencimento(), t.ValorDocumento(),
                   t.Aceite == atSim ? "S" : "N", t.DataDocumento, juros ? "1" : "3",
                   juros ? Data8OuZeros(detail::DataDaMora(t)) : std::string(8, '0'), Cents(t.ValorMoraJuros),
                   desconto ? "1" : "0", desconto ? Data8OuZeros(detail::DataDoDesconto(t)) : std::string(8, '0'),
                   t.ValorDesconto, t.ValorIOF, t.ValorAbatimento, t.NossoNumero() + digito, protesto, diasProtesto,
                   baixa, diasBaixa},
                  &t);
    r += "\r\n";
    r += Escrever(abcbrasil240::kSegmentoQ,
                  {++ISequencia, movimento, TipoPessoa(s.Pessoa), ZeroLeft(util::Trim(LettersDigitsUpper(s.CNPJCPF)), 15),
                   util::Trim(s.NomeSacado), endereco, util::Trim(s.Bairro), ZeroLeft(util::Copy(cep, 1, 5), 5),
                   ZeroLeft(util::Copy(cep, 6, 3), 3), util::Trim(s.Cidade), s.UF, tipoAvalista,
                   ZeroLeft(util::Trim(LettersDigitsUpper(a.CNPJCPF)), 15), a.NomeAvalista},
                  &t);
    r += "\r\n";
    // Written for every title, with zeros when there is no fine. The percentage is multiplied by
    // 100 before Cents, so 2 percent goes out as 20000, that is with four implied decimals.
    r += Escrever(abcbrasil240::kSegmentoR,
                  {++ISequencia, movimento, multa ? "2" : "0",
                   multa ? Data8OuZeros(detail::DataDaMulta(t)) : std::string(8, '0'),
                   multa ? Cents(t.PercentualMulta * 100.0) : std::int64_t{0}},
                  &t);
    r += "\r\n";
    r += Escrever(abcbrasil240::kSegmentoS, {++ISequencia, movimento, MontarMensagemSegmentoS(t)}, &t);
    const TOrviListadeNFes& nfes = t.ListaDadosNFe();
    // The line break is added only together with this segment, so the string never ends in one.
    // The record has room for two NF-es and takes the first two of the list; with only one, the
    // second slot is 15 blanks and 67 zeros.
    if (nfes.Count() > 0) {
        r += "\r\n";
        r += Escrever(abcbrasil240::kSegmentoY52,
                      {++ISequencia, movimento, NFe(t, nfes[0]),
                       nfes.Count() > 1 ? NFe(t, nfes[1]) : std::string(15, ' ') + std::string(67, '0')},
                      &t);
    }
    // Counted only after every segment has been written, so a title whose fields are refused
    // doesn't enter the totals. The sum is kept in whole cents and gathers no rounding error.
    ++fpQtdCobranca[par];
    fpTotalCobrancaCentavos[par] += Cents(t.ValorDocumento());
    return r;
}

// ISequencia holds the number of segments written. The batch count adds the batch header and
// trailer, and the file count adds the file header and trailer as well: two titles of four
// segments give 8, so 10 and 12.
std::string TOrviBancoABCBrasil::GerarRegistroTrailler240(TStringList&) {
    return Escrever(abcbrasil240::kTrailerLote,
                    {ISequencia + 2, fpQtdCobranca[0], fpTotalCobrancaCentavos[0], fpQtdCobranca[1],
                     fpTotalCobrancaCentavos[1], fpQtdCobranca[2], fpTotalCobrancaCentavos[2], fpQtdCobranca[3],
                     fpTotalCobrancaCentavos[3]}) +
           "\r\n" + Escrever(abcbrasil240::kTrailerArquivo, {ISequencia + 4});
}

}  // namespace boleto
