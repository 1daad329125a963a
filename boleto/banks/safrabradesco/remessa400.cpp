// Safra-Bradesco CNAB 400 remittance: Safra's header, detail and trailer. The
// count and total of the trailer belong to the remittance being written: the
// header starts them on this layout object. Titles are not changed by writing.
#include <platform/sys/datetime.h>
#include <platform/util/text.h>

#include "boleto/banks/safrabradesco/bancosafrabradesco.h"
#include "boleto/banks/safrabradesco/registros400.h"
#include "boleto/boleto.h"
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
    // The size test comes first because n - s.size() is unsigned: with a longer s it would wrap
    // round to a huge count. "12345" with n = 14 gets nine zeros in front.
    return s.size() >= n ? s : std::string(n - s.size(), '0') + s;
}

// Fills on the right, for values whose leading digits carry the meaning: a CEP of "01310" becomes
// "01310000" at width 8. A longer value comes back whole.
std::string ZerosADireita(const std::string& s, std::size_t n) {
    return s.size() >= n ? s : s + std::string(n - s.size(), '0');
}

// Upper case is used for the comparison only, so "dm" gives "01". A species not in the table comes
// back as the title holds it, which lets a numeric code such as "01" through.
std::string EspecieSafra(const std::string& especie) {
    static constexpr std::string_view k[][2] = {{"DM", "01"}, {"NP", "02"}, {"NS", "03"}, {"RC", "05"}, {"DS", "09"}};
    const std::string e = UpperAscii(especie);
    for (const auto& row : k)
        if (e == row[0]) return std::string(row[1]);
    return especie;
}

}  // namespace

// Every kind without a case of its own goes out as 01, so a new movement needs its case here or it
// is sent under that code.
std::string TOrviBancoSafraBradesco::CodigoMovimento(TOrviTipoOcorrencia tipo) {
    switch (tipo) {
        case toRemessaBaixar: return "02";
        case toRemessaConcederAbatimento: return "04";
        case toRemessaCancelarAbatimento: return "05";
        case toRemessaAlterarVencimento: return "06";
        case toRemessaAlterarUsoEmpresa: return "07";
        case toRemessaAlterarSeuNumero: return "08";
        case toRemessaProtestar: return "09";
        case toRemessaNaoProtestar: return "10";
        case toRemessaDispensarJuros: return "11";
        case toRemessaCobrarJurosMora: return "16";
        case toRemessaAlterarValorTitulo: return "31";
        default: return "01";
    }
}

// Must run before the details and the trailer: it stores the file number both of them repeat and
// clears the count and total, which would otherwise carry over from the previous remittance
// written by this object.
void TOrviBancoSafraBradesco::GerarRegistroHeader400(int numeroRemessa, TStringList& remessa) {
    FNumeroRemessa = numeroRemessa;
    FQuantidadeTitulos = 0;
    FValorTitulosCentavos = 0;
    const TDateTime data = sys::Now();
    remessa.push_back(UpperAscii(Escrever(safrabradesco400::kHeader, {ZerosAEsquerda(Cedente().CodigoCedente, 14),
                                                                      Cedente().Nome, data, numeroRemessa})));
}

void TOrviBancoSafraBradesco::GerarRegistroTransacao400(TOrviTitulo& t, TStringList& remessa) {
    const TOrviCedente& c = Cedente();
    const TOrviSacado& s = t.Sacado();
    // The carteira is settled before the line is built, so a title refused here adds nothing to
    // the list, the count or the total.
    const char* carteira = nullptr;
    if (t.CaracTitulo == tcSimples) carteira = "1";
    else if (t.CaracTitulo == tcVinculada) carteira = "2";
    else throw EOrviBoleto(TituloCampo(t, "carteira") + ": só há carteira para cobrança simples ou vinculada");
    // Days are sent only when instruction 2 is 10 and the protest date falls after the due date;
    // in every other case the field carries 0. A due date on the 10th and a protest date on the
    // 15th of the same month give 5.
    int diasProtesto = 0;
    if (util::Trim(t.Instrucao2()) == "10" && t.DataProtesto() > 0 && t.DataProtesto() > t.Vencimento())
        diasProtesto = WholeDays(t.Vencimento(), t.DataProtesto());
    const char* pagador = s.Pessoa == pFisica ? "01" : s.Pessoa == pJuridica ? "02" : "03";
    // A date that is not set is sent as the text 000000. Both branches are wrapped in ValorCampo
    // because the conditional needs one common type.
    auto dataOuZeros = [](TDateTime d) { return d > 0 ? ValorCampo(d) : ValorCampo("000000"); };
    // The values follow the rows of kCamposDetalhe one by one. The sequence is the list's size
    // before this line is added, plus 1: with only the header in the list, the first detail is
    // number 2.
    remessa.push_back(UpperAscii(Escrever(
        safrabradesco400::kDetalhe,
        {c.TipoInscricao == pFisica ? "01" : "02", ZerosAEsquerda(LettersDigitsUpper(c.CNPJCPF()), 14),
         ZerosAEsquerda(c.CodigoCedente, 14), t.NossoNumero(), diasProtesto, carteira,
         CodigoMovimento(t.OcorrenciaOriginal.Tipo), t.SeuNumero.view(), t.Vencimento(), t.ValorDocumento(),
         ZerosADireita(c.Agencia() + c.AgenciaDigito, 5), EspecieSafra(t.EspecieDoc),
         t.Aceite == atSim ? "A" : "N", t.DataDocumento, ZerosAEsquerda(util::Trim(t.Instrucao1()), 2),
         ZerosAEsquerda(util::Trim(t.Instrucao2()), 2), t.ValorMoraJuros, dataOuZeros(detail::DataDoDesconto(t)),
         t.ValorDesconto, dataOuZeros(t.PercentualMulta > 0 ? detail::DataDaMulta(t) : t.DataMulta), t.PercentualMulta,
         t.ValorAbatimento, pagador,
         ZerosAEsquerda(LettersDigitsUpper(s.CNPJCPF), 14), s.NomeSacado, s.Logradouro + " " + s.Numero, s.Bairro,
         ZerosADireita(LettersDigitsUpper(s.CEP), 8), s.Cidade, s.UF, s.SacadoAvalista.NomeAvalista,
         FNumeroRemessa, static_cast<std::int64_t>(remessa.size()) + 1},
        &t)));
    // Counted only after the line has been built and added, so an exception from Escrever leaves
    // the trailer's figures in step with the lines written.
    ++FQuantidadeTitulos;
    // Summed as whole centavos, which keeps the total exact: 10.10 and 20.20 add 1010 and 2020 to
    // give 3030.
    FValorTitulosCentavos += Cents(t.ValorDocumento());
}

// Goes last, since it reports what the details have gathered. After a header and three details its
// own sequence is 5.
void TOrviBancoSafraBradesco::GerarRegistroTrailler400(TStringList& remessa) {
    remessa.push_back(UpperAscii(Escrever(safrabradesco400::kTrailer,
                                          {FQuantidadeTitulos, FValorTitulosCentavos, FNumeroRemessa,
                                           static_cast<std::int64_t>(remessa.size()) + 1})));
}

}  // namespace boleto
