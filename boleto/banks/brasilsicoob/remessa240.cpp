// Banco-do-Brasil-for-Sicoob CNAB 240 remittance: one header, segments P and
// Q numbered by the title's place, one trailer. The species code is the
// record's: the title keeps its own.
#include <platform/sys/datetime.h>
#include <platform/util/text.h>

#include "boleto/banks/brasilsicoob/bancobrasilsicoob.h"
#include "boleto/banks/brasilsicoob/registros240.h"
#include "boleto/boleto.h"
#include "boleto/detail/cnabfields.h"
#include "boleto/detail/registro.h"
#include "boleto/detail/strings.h"

namespace boleto {

namespace sys = platform::sys;
namespace util = platform::util;
using namespace detail;

namespace {

// "DM" becomes "02". A species not listed is returned unchanged, which lets a title that already
// holds a numeric code pass through; the field has only two positions.
std::string Especie(const std::string& especie) {
    static constexpr std::string_view k[][2] = {{"DM", "02"}, {"LC", "07"}, {"RC", "17"}, {"NP", "12"},
                                                {"NS", "20"}, {"ND", "19"}, {"DS", "04"}};
    for (const auto& row : k)
        if (especie == row[0]) return std::string(row[1]);
    return especie;
}

}  // namespace

// Types without a case, toRemessaRegistrar among them, are sent as "01", a registration.
std::string TOrviBancoBrasilSICOOB::CodigoMovimento(TOrviTipoOcorrencia tipo) {
    switch (tipo) {
        case toRemessaBaixar: return "02";
        case toRemessaConcederAbatimento: return "04";
        case toRemessaCancelarAbatimento: return "05";
        case toRemessaAlterarVencimento: return "06";
        case toRemessaConcederDesconto: return "07";
        case toRemessaCancelarDesconto: return "08";
        case toRemessaProtestar: return "09";
        case toRemessaCancelarInstrucaoProtestoBaixa: return "10";
        case toRemessaOutrasOcorrencias: return "31";
        default: return "01";
    }
}

// The account and its digit are joined before filling: account 12345 with digit 6 gives
// 00000123456. The date is taken from the clock at the moment of writing.
std::string TOrviBancoBrasilSICOOB::GerarRegistroHeader240(int numeroRemessa) {
    const TOrviCedente& c = Cedente();
    return Escrever(brasilsicoob240::kHeader,
                    {fpNumeroCorrespondente, DigitsOnly(c.Agencia()), ZeroLeft(c.CodigoTransmissao, 7),
                     ZeroLeft(DigitsOnly(c.Conta()) + c.ContaDigito, 11), UpperAscii(StripAccents(c.Nome)),
                     numeroRemessa, sys::FormatDateTime("ddmmyyyy", sys::Now())});
}

std::string TOrviBancoBrasilSICOOB::GerarRegistroTransacao240(TOrviTitulo& titulo) {
    const TOrviTitulo& t = titulo;
    const TOrviSacado& s = t.Sacado();
    const TOrviSacadoAvalista& a = s.SacadoAvalista;
    const TListadeBoletos& lista = Boleto().ListadeBoletos();
    // The place in the list numbers the records: index 0 gives 1 and 2, index 3 gives 7 and 8. The
    // title must therefore be in the list before its record is made.
    const int indice = lista.IndexOf(&t);
    if (indice < 0) throw EOrviBoleto(TituloCampo(t, "fora da lista de títulos da remessa"));
    const std::string movimento = CodigoMovimento(t.OcorrenciaOriginal.Tipo);
    // Only one charge fits in the segment: a penalty percentage is sent as "3" and wins over
    // interest, which is sent as "2"; with neither, "1" goes with zero. A penalty of 2.5 is
    // written as 250, since the value passes through Cents like an amount.
    std::string encargo = "2";
    double valorEncargo = t.ValorMoraJuros;
    if (t.PercentualMulta > 0) {
        encargo = "3";
        valorEncargo = t.PercentualMulta;
    } else if (t.ValorMoraJuros <= 0) {
        encargo = "1";
        valorEncargo = 0;
    }
    // Without a protest date nothing is counted (not days from the date origin).
    const int dias = t.DataProtesto() > 0 ? WholeDays(t.Vencimento(), t.DataProtesto()) : 0;
    std::string endereco = s.Logradouro + ", " + s.Numero;
    if (!s.Complemento.empty()) endereco += ", " + s.Complemento;
    // Without a guarantor the text is empty and becomes fourteen zeros, which fills the field
    // exactly.
    std::string avalista = LettersDigitsUpper(a.CNPJCPF);
    avalista.resize(14, '0');
    // Returns both segments as one string joined by a line break, with P first to match the
    // numbering. The values follow the field order of each table.
    return Escrever(brasilsicoob240::kSegmentoP,
                    {2 * indice + 1, movimento, TextoNossoNumero(t), Especie(t.EspecieDoc), t.SeuNumero.view(),
                     t.Vencimento(), t.ValorDocumento(), t.Aceite == atSim ? "A" : "N", t.DataProcessamento,
                     encargo, Cents(valorEncargo),
                     t.ValorDesconto > Currency() ? sys::FormatDateTime("ddmmyyyy", detail::DataDoDesconto(t))
                                                  : std::string(8, '0'),
                     t.ValorDesconto, t.ValorAbatimento, t.NumeroDocumento, dias != 0 ? "1" : "0", dias},
                    &t) +
           "\r\n" +
           Escrever(brasilsicoob240::kSegmentoQ,
                    {2 * indice + 2, movimento, s.Pessoa == pFisica ? "01" : "02",
                     ZeroLeft(LettersDigitsUpper(s.CNPJCPF), 14), s.NomeSacado, endereco, s.Bairro,
                     CepDigitos(t, s.CEP, "CEP do pagador"), s.Cidade, s.UF,
                     a.Pessoa == pFisica ? "01" : a.Pessoa == pJuridica ? "02" : "09", avalista, a.NomeAvalista},
                    &t);
}

std::string TOrviBancoBrasilSICOOB::GerarRegistroTrailler240(TStringList& remessa) {
    Currency total;
    const TListadeBoletos& lista = Boleto().ListadeBoletos();
    // The total covers the whole list, so the trailer agrees with the file only if every title in
    // the list was written.
    for (int i = 0; i < lista.Count(); ++i) total = total + lista[i].ValorDocumento();
    // Each title's entry holds two records, and the header and trailer make up the other pair.
    // With the header and three titles in remessa, 4 entries give 8 records: 1 + 6 + 1.
    return Escrever(brasilsicoob240::kTrailer, {static_cast<std::int64_t>(remessa.size()) * 2, Cents(total)});
}

}  // namespace boleto
