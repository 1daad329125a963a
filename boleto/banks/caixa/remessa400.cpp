// Caixa CNAB 400 remittance: header, detail and, with messages, the type-2
// record; its own occurrence codes. The title is not changed by writing.
#include <platform/sys/datetime.h>
#include <platform/util/text.h>

#include "boleto/banks/caixa/bancocaixa.h"
#include "boleto/banks/caixa/registros400.h"
#include "boleto/boleto.h"
#include "boleto/detail/cnabfields.h"
#include "boleto/detail/registro.h"
#include "boleto/detail/strings.h"

namespace boleto {

namespace util = platform::util;
namespace sys = platform::sys;
using namespace detail;

namespace {

std::string Data6(TDateTime d) { return sys::FormatDateTime("ddmmyy", d); }

// These codes are not those of the 240 layout: granting an abatement is "03" here and "04" there.
// The two tables can't stand in for each other. A type not listed goes out as "01".
std::string Ocorrencia400(TOrviTipoOcorrencia tipo) {
    switch (tipo) {
        case toRemessaBaixar: return "02";
        case toRemessaConcederAbatimento: return "03";
        case toRemessaCancelarAbatimento: return "04";
        case toRemessaAlterarVencimento: return "05";
        case toRemessaAlterarUsoEmpresa: return "06";
        case toRemessaAlterarPrazoProtesto: return "07";
        case toRemessaAlterarPrazoDevolucao: return "08";
        case toRemessaAlterarOutrosDados: return "09";
        case toRemessaAlterarDadosEmissaoBloqueto: return "10";
        case toRemessaAlterarProtestoDevolucao: return "11";
        case toRemessaAlterarDevolucaoProtesto: return "12";
        case toRemessaAlterarValorTitulo: return "13";
        default: return "01";
    }
}

// The match is exact, with no change of case, unlike EspecieCaixa in the 240 writer. A species
// outside the six listed gives "00".
std::string Especie400(const std::string& especie) {
    static constexpr std::string_view k[][2] = {{"DM", "01"}, {"NP", "02"}, {"DS", "03"},
                                                {"NS", "05"}, {"LC", "06"}, {"OU", "09"}};
    for (const auto& row : k)
        if (especie == row[0]) return std::string(row[1]);
    return "00";
}

}  // namespace

// Version 7 is enough by itself, but 107 counts only together with batch version 67. The header
// writes "007" when this holds and three blanks when it does not.
bool TOrviCaixaEconomica::CodigoDeSete() const {
    return fpLayoutVersaoArquivo == 7 || (fpLayoutVersaoArquivo == 107 && fpLayoutVersaoLote == 67);
}

void TOrviCaixaEconomica::GerarRegistroHeader400(int numeroRemessa, TStringList& remessa) {
    const TOrviCedente& c = Cedente();
    const TDateTime data = sys::Now();
    // The agency is cut to its last four characters first and then filled on the left, so "01234"
    // goes out as "1234". UpperAscii runs over the finished record, so it covers the name as well.
    remessa.push_back(UpperAscii(Escrever(
        caixa400::kHeader, {BlankLeft(detail::RightStr(c.Agencia(), 4), 4), FormatarCodigoCedente(), c.Nome, fpNumero,
                            "C ECON FEDERAL", data, CodigoDeSete() ? "007" : "   ", numeroRemessa})));
}

// Appends one record for the title and a second when it has messages. Each record is pushed only
// after it has been written in full, so an exception while writing the detail leaves the list as
// it was.
void TOrviCaixaEconomica::GerarRegistroTransacao400(TOrviTitulo& t, TStringList& remessa) {
    const TOrviCedente& c = Cedente();
    const TOrviSacado& s = t.Sacado();
    const std::string inscricao = c.TipoInscricao == pFisica ? "01" : "02";
    const std::string documento = ZeroLeft(LettersDigitsUpper(c.CNPJCPF()), 14);
    const std::string codigo = FormatarCodigoCedente();
    // The digits are extracted first, so a separator doesn't use up one of the four places: "12-3"
    // becomes "0123".
    const std::string agencia4 = ZeroLeft(detail::RightStr(DigitsOnly(c.Agencia()), 4), 4);
    const std::string modalidade = CodigoModalidade(t);
    // Modality "11" sends zeros whatever number the title holds; the 240 writer sends them when
    // the number is empty. For the others the first two characters are dropped, as the modality is
    // a field of its own.
    const std::string nosso = modalidade == "11" ? std::string(15, '0') : NossoNumeroComModalidade(t).substr(2);
    const std::string ocorrencia = Ocorrencia400(t.OcorrenciaOriginal.Tipo);
    const bool juros = t.ValorMoraJuros > 0;
    // With interest: the title's code, else the one its kind of interest gives.
    std::string codigoJuros = "5";
    // CodigoMora is consulted only when there is interest. Without it the code stays "5", even if
    // the title has a code.
    if (juros && !t.CodigoMora().empty()) codigoJuros = t.CodigoMora().substr(0, 1);
    else if (juros) codigoJuros = t.CodigoMoraJuros == cjValorDia ? "1" : t.CodigoMoraJuros == cjTaxaMensal ? "3" : "5";
    // Six zeros mean either no interest or interest without a date. The fine's date below relies
    // on that value to see whether there is a date it can borrow.
    const std::string dataJuros = juros && detail::DataDaMora(t) > 0 ? Data6(detail::DataDaMora(t)) : std::string(6, '0');
    const bool desconto = t.ValorDesconto > Currency();
    std::string codigoDesconto = "0";
    if (desconto) {
        switch (t.TipoDesconto) {
            case tdPercentualAteDataInformada: codigoDesconto = "2"; break;
            case tdValorAntecipacaoDiaCorrido: codigoDesconto = "3"; break;
            case tdValorAntecipacaoDiaUtil: codigoDesconto = "4"; break;
            case tdPercentualSobreValorNominalDiaCorrido: codigoDesconto = "5"; break;
            case tdPercentualSobreValorNominalDiaUtil: codigoDesconto = "6"; break;
            default: codigoDesconto = "1";
        }
    }
    std::string dataDesconto = "000000";
    // With a discount, a date that is unset or not after 1 January 2000 is replaced by "777777";
    // "000000" is kept for titles without a discount.
    if (desconto) dataDesconto = detail::DataDoDesconto(t) <= sys::EncodeDate(2000, 1, 1) ? "777777" : Data6(detail::DataDoDesconto(t));
    // The instructions of this record; the title keeps its own.
    const bool protesto = t.DataProtesto() > 0 && t.DataProtesto() > t.Vencimento();
    const std::string instrucao1 = protesto ? "01" : "02";
    // The protest date is looked at first, then the write-off date, and each counts only if it is
    // later than the due date. Due on the 5th with protest on the 15th gives 10 days and
    // instruction "01"; with neither date the term stays 99.
    int prazo = 99;
    if (protesto) prazo = WholeDays(t.Vencimento(), t.DataProtesto());
    else if (t.DataBaixa > 0 && t.DataBaixa > t.Vencimento()) prazo = WholeDays(t.Vencimento(), t.DataBaixa);
    const bool multa = t.PercentualMulta > 0;
    // A fine without its own date runs with the interest, else from the day after the due date.
    const std::string dataMulta = !multa                            ? std::string(6, '0')
                                  : t.DataMulta > 0                 ? Data6(t.DataMulta)
                                  : dataJuros != std::string(6, '0') ? dataJuros
                                                                     : Data6(detail::DataDaMulta(t));
    // Percentage times value already gives cents, because dividing by 100 for the percentage and
    // multiplying by 100 for cents cancel out: 2 percent of 150.00 is 300, that is 3.00.
    const auto valorMulta = static_cast<std::int64_t>(
        sys::RoundABNT(t.PercentualMulta * t.ValorDocumento().ToDouble(), 0));
    const std::string endereco =
        util::Trim(s.Logradouro) + ", " + util::Trim(s.Numero) + " " + util::Trim(s.Complemento);
    // The size is taken before anything is pushed, and one list entry is one record. After a lone
    // header the detail is number 2 and the message record number 3.
    const int antes = static_cast<int>(remessa.size());
    // Agency and code share ten places. A seven-character code takes "000" in front and leaves the
    // agency out; a six-character code follows the four-digit agency.
    std::string linhas = Escrever(
        caixa400::kDetalhe,
        {inscricao, documento, codigo.size() == 7 ? "000" + codigo : agencia4 + codigo,
         c.ResponEmissao == tbBancoEmite ? "11" : "20", t.SeuNumero.view(), modalidade, nosso, codigoJuros, dataJuros,
         codigoDesconto, ocorrencia, t.NumeroDocumento, t.Vencimento(), t.ValorDocumento(), Especie400(t.EspecieDoc),
         t.Aceite == atSim ? "A" : "N", t.DataDocumento, instrucao1, "00", t.ValorMoraJuros, dataDesconto,
         t.ValorDesconto, t.ValorIOF, t.ValorAbatimento, s.Pessoa == pFisica ? "01" : "02",
         ZeroLeft(LettersDigitsUpper(s.CNPJCPF), 14), s.NomeSacado, endereco, s.Bairro,
         CepDigitos(t, s.CEP, "CEP do pagador"), util::Trim(s.Cidade), s.UF, dataMulta, multa ? valorMulta : 0,
         s.SacadoAvalista.NomeAvalista, util::Trim(t.Instrucao3()), prazo, antes + 1},
        &t);
    remessa.push_back(UpperAscii(std::move(linhas)));
    const TStringList& m = t.Mensagem();
    if (m.empty()) return;
    std::string texto;
    // Six places of 40 are filled in every case, blanks standing for absent messages, so the field
    // keeps its width. A seventh message is not sent.
    for (std::size_t i = 0; i < 6; ++i) texto += BlankRight(i < m.size() ? std::string_view(m[i]) : std::string_view(), 40);
    // Repeats the payee, modality, number and occurrence of the detail, so both records point to
    // the same title.
    remessa.push_back(UpperAscii(Escrever(caixa400::kMensagens,
                                          {inscricao, documento, agencia4, codigo, modalidade, nosso, ocorrencia,
                                           texto, antes + 2},
                                          &t)));
}

}  // namespace boleto
