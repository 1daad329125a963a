// Safra CNAB 400 remittance: header, one detail per title, trailer with the
// remittance's count and total. The count and total belong to the remittance
// being written in this layout object (the header starts them), kept in
// cents. Titles are not changed by writing.
#include <platform/sys/datetime.h>
#include <platform/util/text.h>

#include "boleto/banks/safra/bancosafra.h"
#include "boleto/banks/safra/registros400.h"
#include "boleto/boleto.h"
#include "boleto/detail/cnabfields.h"
#include "boleto/detail/registro.h"
#include "boleto/detail/strings.h"

namespace boleto {

namespace util = platform::util;
namespace sys = platform::sys;
using namespace detail;

namespace safra {
std::string ZerosAEsquerda(const std::string& s, std::size_t n);
}  // namespace safra

namespace {

// Turns the kind abbreviation of a title into the two-digit code of the detail. Only the
// comparison is trimmed, so " NP " finds its row and gives "02".
std::string Especie(const std::string& especie) {
    static constexpr std::string_view k[][2] = {{"DM", "01"}, {"NP", "02"}, {"NS", "03"}, {"RC", "05"}, {"DS", "09"}};
    const std::string e = util::Trim(especie);
    for (const auto& row : k)
        if (e == row[0]) return std::string(row[1]);
    // A kind outside the table goes back exactly as it came, spaces included. A value that is
    // already a code therefore survives: the "01" that LerRetorno400 stores in EspecieDoc is
    // written again as "01".
    return especie;
}

}  // namespace

// Picks the movement code of the detail. A type with no case of its own falls to "01", and that
// value also decides in GerarRegistroTransacao400 whether a fine may be written.
std::string TOrviBancoSafra::CodigoMovimento400(TOrviTipoOcorrencia tipo) {
    switch (tipo) {
        case toRemessaBaixar: return "02";
        case toRemessaConcederAbatimento: return "04";
        case toRemessaCancelarAbatimento: return "05";
        case toRemessaAlterarVencimento: return "06";
        case toRemessaAlterarExclusivoCliente: return "07";
        case toRemessaAlterarNumeroControle: return "08";
        case toRemessaProtestar: return "09";
        case toRemessaNaoProtestar: return "10";
        case toRemessaNaoCobrarJurosMora: return "11";
        case toRemessaCobrarJurosMora: return "16";
        case toRemessaAlterarValorTitulo: return "31";
        default: return "01";
    }
}

// Must run before the details and the trailer of the same remittance, since both read the number
// kept here and the trailer writes the totals started here.
void TOrviBancoSafra::GerarRegistroHeader400(int numeroRemessa, TStringList& remessa) {
    const TOrviCedente& c = Cedente();
    // Without this reset, a second remittance from the same object would carry the count and total
    // of the first into its trailer.
    FQuantidade400 = 0;
    FValor400Centavos = 0;
    FNumeroRemessa = numeroRemessa;
    const TDateTime data = sys::Now();
    remessa.push_back(UpperAscii(Escrever(
        safra400::kHeader, {ZeroLeft(detail::RightStr(c.Agencia(), 5), 5),
                            safra::ZerosAEsquerda(c.Conta(), 8) + ZeroLeft(c.ContaDigito, 1), c.Nome, fpNumero, data,
                            numeroRemessa})));
}

// Prepares the fields, writes one line and only then adds the title to the totals. An exception on
// the way leaves neither a line nor a change in the totals.
void TOrviBancoSafra::GerarRegistroTransacao400(TOrviTitulo& titulo, TStringList& remessa) {
    const TOrviTitulo& t = titulo;
    const TOrviCedente& c = Cedente();
    const TOrviSacado& s = t.Sacado();
    const std::string movimento = CodigoMovimento400(t.OcorrenciaOriginal.Tipo);
    // Text that is not a number counts as 0. A value of 1 or more makes the second instruction of
    // the line "10", whatever the title holds there.
    const std::int64_t instrucao3 = ToInt(util::Trim(t.Instrucao3()), 0);
    std::string bloco;
    // A fine needs all three: an "01" movement, a percentage above zero and instruction "16" in
    // first or second place. Otherwise the same positions carry the abatement.
    if (movimento == "01" && t.PercentualMulta > 0 &&
        (util::Copy(t.Instrucao1(), 1, 2) == "16" || util::Copy(t.Instrucao2(), 1, 2) == "16")) {
        // Date, percentage and filler add up to 6 + 4 + 3 = 13 characters, the width of the
        // abatement that this replaces. A fine of 2.00% is written as "0200".
        bloco = sys::FormatDateTime("ddmmyy", detail::DataDaMulta(t)) +
                NumeroCampo(Cents(t.PercentualMulta), 4, TituloCampo(t, "percentual de multa")) + "000";
    } else {
        bloco = NumeroCampo(Cents(t.ValorAbatimento), 13, TituloCampo(t, "abatimento"));
    }
    const char* desconto = "0";
    switch (t.TipoDesconto) {
        case tdValorFixoAteDataInformada: desconto = "1"; break;
        case tdPercentualAteDataInformada: desconto = "2"; break;
        case tdValorAntecipacaoDiaCorrido: desconto = "3"; break;
        case tdPercentualSobreValorNominalDiaCorrido: desconto = "5"; break;
        default: break;
    }
    const char* pessoa = s.Pessoa == pFisica ? "01" : s.Pessoa == pJuridica ? "02" : "03";
    // Days from due date to DataBaixa: due on the 10th with DataBaixa on the 25th gives 15. An
    // unset, equal or earlier date gives 0, never a negative count.
    const int diasBaixa = t.DataBaixa > t.Vencimento() ? WholeDays(t.Vencimento(), t.DataBaixa) : 0;
    // Checked before the line is built, so that a longer or empty carteira cannot shift or blank
    // the field.
    if (t.Carteira().size() != 1)
        throw EOrviBoleto(TituloCampo(t, "carteira") + ": a carteira tem um caractere neste layout");
    remessa.push_back(Escrever(
        safra400::kDetalhe,
        {c.TipoInscricao == pFisica ? "01" : "02", safra::ZerosAEsquerda(LettersDigitsUpper(c.CNPJCPF()), 14),
         ZeroLeft(detail::RightStr(c.Agencia(), 5), 5), safra::ZerosAEsquerda(c.Conta(), 8) + ZeroLeft(c.ContaDigito, 1),
         t.SeuNumero.view(), ZeroLeft(detail::RightStr(t.NossoNumero(), 9), 9),
         detail::DataDaMora(t) > 0 ? sys::FormatDateTime("ddmmyy", detail::DataDaMora(t)) : std::string(6, ' '), instrucao3,
         t.Carteira(), movimento, t.NumeroDocumento, t.Vencimento(), t.ValorDocumento(), fpAOwner->Numero(),
         Especie(t.EspecieDoc), t.Aceite == atSim ? "A" : "N", t.DataDocumento,
         safra::ZerosAEsquerda(util::Trim(t.Instrucao1()), 2),
         instrucao3 >= 1 ? std::string("10") : safra::ZerosAEsquerda(util::Trim(t.Instrucao2()), 2),
         Cents(t.ValorMoraJuros),
         detail::DataDoDesconto(t) != 0 ? sys::FormatDateTime("ddmmyy", detail::DataDoDesconto(t)) : std::string("000000"), t.ValorDesconto,
         t.ValorIOF, bloco, pessoa, safra::ZerosAEsquerda(LettersDigitsUpper(s.CNPJCPF), 14), s.NomeSacado,
         s.Logradouro + " " + s.Numero, s.Bairro, CepDigitos(t, s.CEP, "CEP do pagador"), s.Cidade, s.UF, s.SacadoAvalista.NomeAvalista, diasBaixa,
         desconto, FNumeroRemessa, static_cast<std::int64_t>(remessa.size()) + 1},
        &t));
    // Counted after the push, so the trailer covers only titles whose line was really written.
    ++FQuantidade400;
    FValor400Centavos += Cents(t.ValorDocumento());
}

// Closes the remittance with the totals gathered since the header. Its sequence number is taken
// before the line is added: after a header and two details the list holds 3 lines and the trailer
// is number 4.
void TOrviBancoSafra::GerarRegistroTrailler400(TStringList& remessa) {
    remessa.push_back(UpperAscii(Escrever(safra400::kTrailer, {FQuantidade400, FValor400Centavos, FNumeroRemessa,
                                                               static_cast<std::int64_t>(remessa.size()) + 1})));
}

}  // namespace boleto
