// Banco do Brasil CNAB 240 remittance: file and batch headers, segments P, Q,
// R (and S for e-mail delivery), batch and file trailers. Record values are
// computed from the title without changing it.
#include <algorithm>

#include <platform/sys/datetime.h>
#include <platform/util/text.h>

#include "boleto/banco.h"
#include "boleto/banks/bancobrasil/bancobrasil.h"
#include "boleto/boleto.h"
#include "boleto/banks/bancobrasil/registros240.h"
#include "boleto/detail/cnab240registros.h"
#include "boleto/detail/cnabfields.h"
#include "boleto/detail/strings.h"

namespace boleto {

namespace util = platform::util;
namespace sys = platform::sys;
using namespace detail;

namespace {

// Any layout version outside the list becomes 30, so the number written in the file header and the
// batch version picked by VersaoLote come from the same value. A setting of 81, for example,
// yields a version 30 file with batch "020".
int VersaoArquivo(int v) {
    switch (v) {
        case 30: case 40: case 80: case 82: case 83: case 84: case 87: return v;
        default: return 30;
    }
}

// Expects a value that has passed through VersaoArquivo. Version 30 has no case of its own and
// takes the default "020"; 84 gives "043". A version added here must be added there too, or it is
// turned into 30 before it arrives.
const char* VersaoLote(int v) {
    switch (v) {
        case 40: return "030";
        case 80: return "040";
        case 82: return "041";
        case 83: return "042";
        case 84: return "043";
        case 87: return "045";
        default: return "020";
    }
}

// Kinds without a case go out as "01", which GerarRegistroTransacao240 also tests to decide
// whether the write-off days are filled. The numbers differ from CNAB 400: granting a discount is
// "07" here and "31" there, so the two tables can't be merged.
std::string CodigoMovimento240(TOrviTipoOcorrencia tipo) {
    switch (tipo) {
        case toRemessaBaixar: return "02";
        case toRemessaConcederAbatimento: return "04";
        case toRemessaCancelarAbatimento: return "05";
        case toRemessaAlterarVencimento: return "06";
        case toRemessaConcederDesconto: return "07";
        case toRemessaCancelarDesconto: return "08";
        case toRemessaProtestar: return "09";
        case toRemessaCancelarInstrucaoProtesto: return "10";
        case toRemessaAlterarNomeEnderecoSacado: return "12";
        case toRemessaDispensarJuros: return "31";
        default: return "01";
    }
}

// The comparison is exact and case-sensitive: "DM" gives "02". A text not in the table is returned
// as it came, so a title may already hold the code itself; Especie400 answers "00" instead.
std::string Especie240(const std::string& especie) {
    static const char* const kTabela[][2] = {
        {"CH", "01"}, {"DM", "02"}, {"DMI", "03"}, {"DS", "04"}, {"DSI", "05"}, {"DR", "06"},
        {"LC", "07"}, {"NCC", "08"}, {"NCE", "09"}, {"NCI", "10"}, {"NCR", "11"}, {"NP", "12"},
        {"NPR", "13"}, {"TM", "14"}, {"TS", "15"}, {"NS", "16"}, {"RC", "17"}, {"FAT", "18"},
        {"ND", "19"}, {"AP", "20"}, {"ME", "21"}, {"PC", "22"}};
    for (const auto& row : kTabela)
        if (especie == row[0]) return row[1];
    return especie;
}

std::string Data8(TDateTime d) { return sys::FormatDateTime("ddmmyyyy", d); }

}  // namespace

// Returns the file and batch headers joined by CRLF, with no break after the last. It must run
// before the first GerarRegistroTransacao240, because it zeroes the record sequence and the count
// of S segments which that method advances.
std::string TOrviBancoBrasil::GerarRegistroHeader240(int numeroRemessa) {
    TOrviBoleto& b = Boleto();
    const TOrviCedente& c = Cedente();
    const int v = VersaoArquivo(fpAOwner->LayoutVersaoArquivo());
    const std::string inscricao = c.TipoInscricao == pJuridica ? "2" : "1";
    // The convênio block is written once for the file, so it takes its wallet from the first title
    // alone; with no titles that part is empty.
    const std::string carteira = b.ListadeBoletos().Count() > 0 ? b.ListadeBoletos()[0].Carteira() : std::string();
    // One clock reading feeds the date and time of both headers, so they can't disagree around
    // midnight.
    const TDateTime agora = sys::Now();
    fSequencia240 = 0;
    fQtMsg = 0;

    // Convênio, wallet and variation in the convênio field; account and its
    // digit in the account block.
    // Without the variation the bank would read variation 000.
    if (util::Trim(c.Modalidade).empty())
        throw EOrviBoleto("Banco do Brasil: informe a modalidade do cedente (a variação da carteira)");
    // Convênio "1234567", wallet "17" and variation "19" give "001234567" + "0014" + "17" + "019",
    // 18 characters. Each header appends two more, which makes 20.
    const std::string convenio = ZeroLeft(c.Convenio, 9) + "0014" + carteira + ZeroLeft(util::Trim(c.Modalidade), 3);
    // Padding before the cut turns an empty digit into "0", and a longer one keeps its first
    // character. The closing blank is part of the account block.
    const std::string conta = ZeroLeft(DigitsOnly(c.Conta()), 12) + detail::PadRight(c.ContaDigito, 1, '0').substr(0, 1) + " ";
    const std::string agencia = ZeroLeft(DigitsOnly(c.Agencia()), 5);
    const std::string agenciaDigito = detail::PadRight(c.AgenciaDigito, 1, '0').substr(0, 1);
    // The last value joins 20 blanks, 20 zeros, 11 blanks, 6 characters that depend on the version
    // and 12 blanks, 69 in all. Changing one piece shifts the ones after it.
    const std::string arquivo = Escrever(
        cnab240::kHeaderArquivo,
        {fpNumero, inscricao, ZeroLeft(LettersDigitsUpper(c.CNPJCPF()), 14), convenio + "  ", agencia, agenciaDigito,
         conta, UpperAscii(StripAccents(BlankRight(c.Nome, 30))), UpperAscii(StripAccents(fpNome)), agora,
         sys::FormatDateTime("hhnnss", agora), numeroRemessa, v, "00000",
         std::string(20, ' ') + std::string(20, '0') + std::string(11, ' ') + (v == 30 ? "CSP000" : "      ") +
             std::string(12, ' ')});
    const std::string lote = Escrever(
        cnab240::kHeaderLote,
        {fpNumero, VersaoLote(v), inscricao, ZeroLeft(LettersDigitsUpper(c.CNPJCPF()), 15),
         convenio + (b.Homologacao ? "TS" : "  "), agencia, agenciaDigito, conta, c.Nome, numeroRemessa, agora});
    return arquivo + "\r\n" + lote;
}

// Returns the records of one title joined by CRLF, without a final break. Each segment takes its
// number while it is being built, so P, Q, R and S must be built in the order they are written.
std::string TOrviBancoBrasil::GerarRegistroTransacao240(TOrviTitulo& t) {
    const TOrviCedente& c = Cedente();
    const std::string m = CodigoMovimento240(t.OcorrenciaOriginal.Tipo);
    const bool email = t.CarteiraEnvio == tceBancoEmail;
    const int carteira = static_cast<int>(ToInt(t.Carteira(), 0));

    // Nosso número block: the bank numbers titles it issues on these carteiras.
    ChecarConvenio();
    std::string nosso;
    // All three conditions must hold: a listed carteira, an issuer other than the payee, and a
    // number that reads as zero. A title that already has a number keeps it even on these
    // carteiras.
    const bool numeraBanco = (carteira == 11 || carteira == 12 || carteira == 15 || carteira == 17 ||
                              carteira == 31 || carteira == 51) &&
                             c.ResponEmissao != tbCliEmite && ToInt(t.NossoNumero(), 0) == 0;
    if (numeraBanco) {
        nosso = std::string(20, '0');
    } else {
        const std::string composto = ComporNossoNumero(t);
        nosso = composto + (DigitoOmitido(t) ? std::string() : DigitoDoNossoNumero(composto));
        nosso = BlankRight(nosso, 20);
    }

    std::string codCarteira;
    switch (t.CaracTitulo) {
        case tcVinculada: codCarteira = "2"; break;
        case tcCaucionada: codCarteira = "3"; break;
        case tcDescontada: codCarteira = "4"; break;
        case tcVendor: codCarteira = "5"; break;
        case tcDiretaEspecial: codCarteira = "7"; break;
        default: codCarteira = "1";
    }
    // Decides whether the code from the title's kind survives. Carteira 17 with a discounted title
    // keeps "4", but 17 with the default "1" becomes "7"; 31 and 51 keep whatever was chosen.
    const bool mantem = (codCarteira == "1" && (carteira == 11 || carteira == 12)) ||
                        ((codCarteira == "2" || codCarteira == "3" || codCarteira == "4") &&
                         (carteira == 11 || carteira == 17)) ||
                        carteira == 31 || carteira == 51;
    if (!mantem) codCarteira = "7";

    // Two one-digit fields held together: segment P writes the first and second characters apart.
    // E-mail delivery changes just the second, from "11" to "13" or from "41" to "43".
    std::string emissao;
    switch (c.ResponEmissao) {
        case tbBancoEmite: emissao = email ? "13" : "11"; break;
        case tbBancoReemite: emissao = email ? "43" : "41"; break;
        case tbBancoNaoReemite: emissao = "52"; break;
        default: emissao = "22";
    }

    // A discount without a date gets "3", and segment P then writes zeros for its date; "1" and
    // "2" carry the date.
    std::string desconto = "0";
    if (t.ValorDesconto > Currency())
        desconto = detail::DataDoDesconto(t) > 0 ? (t.TipoDesconto == tdPercentualAteDataInformada ? "2" : "1") : "3";

    std::string codProtesto;
    int diasProtesto = 0;
    switch (t.CodigoNegativacao) {
        case cnProtestarCorrido: codProtesto = "1"; break;
        case cnProtestarUteis: codProtesto = "2"; break;
        case cnNaoProtestar: codProtesto = "3"; break;
        case cnNegativar: codProtesto = "8"; break;
        default: codProtesto = t.TipoDiasProtesto() == diCorridos ? "1" : "2";
    }
    if (codProtesto == "8") diasProtesto = t.DiasDeNegativacao();
    else if (codProtesto != "3") diasProtesto = t.DiasDeProtesto();
    // One digit of code and two of days, split again in segment P: code "1" with 5 days is "105".
    // Zero days give "300" whatever the code was.
    std::string protesto = "300";
    if (codProtesto != "3" && diasProtesto > 0)
        protesto = codProtesto + NumeroCampo(diasProtesto, 2, TituloCampo(t, "dias de protesto"));

    // Days from the due date to the later of the two limits, for registration only: a limit 40
    // days after the due date gives "040", one on or before it "000". Other movements write
    // blanks.
    std::string diasBaixa = "   ";
    if (m == "01") {
        const TDateTime limite = std::max(t.DataBaixa, t.DataLimitePagto());
        diasBaixa = limite > t.Vencimento()
                        ? NumeroCampo(WholeDays(t.Vencimento(), limite), 3, TituloCampo(t, "dias para baixa"))
                        : "000";
    }

    // A code set on the title wins; otherwise no interest gives "3" and a positive value "1".
    std::string mora = t.CodigoMora();
    if (mora.empty()) mora = t.ValorMoraJuros <= 0 ? "3" : "1";
    const std::string dataMora =
        t.ValorMoraJuros > 0 && detail::DataDaMora(t) > 0 ? Data8(detail::DataDaMora(t)) : std::string(8, '0');

    // Each call uses up a number, so it must be called once per record. The values stand in a
    // braced list, which is evaluated left to right.
    auto sequencia = [&] { return NumeroCampo(++fSequencia240, 5, "Remessa, sequência do registro"); };
    const std::string p = Escrever(
        cnab240::kSegmentoP,
        {fpNumero, sequencia(), m, ZeroLeft(c.Agencia(), 5), detail::PadRight(c.AgenciaDigito, 1, '0').substr(0, 1),
         ZeroLeft(c.Conta(), 12), detail::PadRight(c.ContaDigito, 1, '0').substr(0, 1), nosso, codCarteira,
         DefineTipoDocumento(), emissao.substr(0, 1), emissao.substr(1, 1), t.NumeroDocumento, t.Vencimento(),
         t.ValorDocumento(), " ", Especie240(t.EspecieDoc), t.Aceite == atSim ? "A" : "N", t.DataDocumento,
         BlankLeft(util::Trim(mora), 1), dataMora, t.ValorMoraJuros > 0 ? t.ValorMoraJuros : 0.0, desconto,
         desconto == "1" || desconto == "2" ? Data8(detail::DataDoDesconto(t)) : std::string(8, '0'),
         t.ValorDesconto > Currency() ? t.ValorDesconto : Currency(), t.ValorIOF, t.ValorAbatimento, t.SeuNumero.view(),
         protesto.substr(0, 1), protesto.substr(1, 2), "0", diasBaixa},
        &t);

    const TOrviSacado& s = t.Sacado();
    const TOrviSacadoAvalista& a = s.SacadoAvalista;
    // A legal entity gives "2" even with no document, while "1" needs a document; with neither,
    // the guarantor type is "0".
    const std::string tipoAvalista = a.Pessoa == pJuridica ? "2" : (!a.CNPJCPF.empty() ? "1" : "0");
    const std::string q = Escrever(
        cnab240::kSegmentoQ,
        {fpNumero, sequencia(), m, s.Pessoa == pJuridica ? "2" : "1", ZeroLeft(LettersDigitsUpper(s.CNPJCPF), 15),
         s.NomeSacado, JuntarComBrancos({s.Logradouro, s.Numero, s.Complemento}), s.Bairro,
         CepDigitos(t, s.CEP, "CEP do pagador"), s.Cidade, s.UF, tipoAvalista,
         ZeroLeft(LettersDigitsUpper(a.CNPJCPF), 15), a.NomeAvalista},
        &t);

    auto dataSe = [](bool cond, TDateTime d) { return cond ? Data8(d) : std::string(8, '0'); };
    const std::string multa = t.PercentualMulta > 0 ? (t.MultaValorFixo ? "1" : "2") : "0";
    const std::string r = Escrever(
        cnab240::kSegmentoR,
        {fpNumero, sequencia(), m, desconto,
         dataSe(t.ValorDesconto2() > Currency() && t.DataDesconto2() > detail::DataDoDesconto(t), t.DataDesconto2()),
         t.ValorDesconto2() > Currency() ? t.ValorDesconto2() : Currency(), desconto,
         dataSe(t.ValorDesconto3() > Currency() && t.DataDesconto3() > t.DataDesconto2(), t.DataDesconto3()),
         t.ValorDesconto3() > Currency() ? t.ValorDesconto3() : Currency(), multa,
         dataSe(t.PercentualMulta > 0, detail::DataDaMulta(t)), t.PercentualMulta > 0 ? t.PercentualMulta : 0.0, "",
         t.Mensagem().empty() ? std::string_view() : std::string_view(t.Mensagem()[0]), "", "", "00000000", "000",
         "00000", "0", std::string(12, '0'), "0", "0", "0"},
        &t);

    std::string bloco;
    bloco.reserve(p.size() + q.size() + r.size() + (email ? 2 * 2 + 240 : 4));
    bloco.append(p).append("\r\n").append(q).append("\r\n").append(r);
    // Segment S is optional, so fQtMsg counts it; the trailer can't work it out from the number of
    // titles.
    if (email) {
        bloco.append("\r\n").append(Escrever(bancobrasil240::kSegmentoS, {fpNumero, sequencia(), m, s.Email}, &t));
        ++fQtMsg;
    }
    return bloco;
}

// Counts three records per title from the list, so each listed title must have been written. Ten
// titles with two e-mails give 3 * 10 + 2 + 2 = 34 in the batch, with its header and trailer, and
// 36 in the file, with the file's own pair.
std::string TOrviBancoBrasil::GerarRegistroTrailler240(TStringList&) {
    const int titulos = Boleto().ListadeBoletos().Count();
    const std::string lote =
        Escrever(cnab240::kTrailerLote, {fpNumero, 3 * titulos + fQtMsg + 2, 0, 0});
    const std::string arquivo = Escrever(bancobrasil240::kTrailerArquivo, {fpNumero, 3 * titulos + fQtMsg + 4});
    fQtMsg = 0;
    fSequencia240 = 0;
    return lote + "\r\n" + arquivo;
}

}  // namespace boleto
