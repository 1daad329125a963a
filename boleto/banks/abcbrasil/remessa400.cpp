// ABC Brasil CNAB 400 remittance: header, per title a detail followed by the
// guarantor, message and NF-e records it has, trailer. Every line but the NF-e
// ones is upper-cased. Titles are not changed by writing.
#include <platform/sys/datetime.h>

#include "boleto/banks/abcbrasil/bancoabcbrasil.h"
#include "boleto/banks/abcbrasil/registros400.h"
#include "boleto/boleto.h"
#include "boleto/detail/cnabfields.h"
#include "boleto/detail/registro.h"
#include "boleto/detail/strings.h"

namespace boleto {

namespace sys = platform::sys;
using namespace detail;

namespace {

// Number of the line about to be added. It works only while every list entry is one line and while
// the record is built before push_back; an empty list gives 1, which agrees with the header's
// fixed 000001.
std::int64_t Sequencia(const TStringList& remessa) { return static_cast<std::int64_t>(remessa.size()) + 1; }

// An 11-digit CPF gets three leading zeros to fill the 14 columns that a CNPJ takes.
std::string Inscricao(std::string_view documento) { return ZeroLeft(LettersDigitsUpper(documento), 14); }

std::string Ascii(std::string_view s) { return StripAccents(s); }

std::string Endereco(const std::string& logradouro, const std::string& numero, const std::string& complemento) {
    return StripAccents(logradouro + " " + numero + " " + complemento);
}

// A species outside the table is written as given: shorter than the field it
// is blank-filled, longer it is refused by the field.
std::string Especie(const std::string& especie) {
    // The match is exact and case-sensitive: "DM" gives "01", while "dm" isn't found and is passed
    // on unchanged.
    static constexpr std::string_view k[][2] = {{"DM", "01"}, {"NP", "02"}, {"CHQ", "03"}, {"LC", "04"}, {"RC", "05"},
                                                {"AS", "08"}, {"DS", "12"}, {"CC", "31"},  {"OUT", "99"}};
    for (const auto& row : k)
        if (especie == row[0]) return std::string(row[1]);
    return especie.size() < 2 ? BlankRight(especie, 2) : especie;
}

// Accepts either of two numbers for the same code, so "4" and "110" both give "4". Text that isn't
// a number is read as 0 and gives "0", as does any other number.
std::string Carteira(const std::string& carteira) {
    const std::int64_t n = ToInt(carteira, 0);
    if (n == 4 || n == 110) return "4";
    if (n == 6 || n == 121) return "6";
    return "0";
}

}  // namespace

// Types that are not listed go out as "01". Some types, such as the discount ones, have a code in
// the 240 table but not here, so they fall into that default.
std::string TOrviBancoABCBrasil::CodigoMovimento400(TOrviTipoOcorrencia tipo) {
    switch (tipo) {
        case toRemessaBaixar: return "02";
        case toRemessaConcederAbatimento: return "04";
        case toRemessaCancelarAbatimento: return "05";
        case toRemessaAlterarVencimento: return "06";
        case toRemessaProtestar: return "09";
        case toRemessaNaoProtestar: return "10";
        case toRemessaSustarProtesto: return "18";
        case toRemessaAlterarValorTitulo: return "47";
        default: return "01";
    }
}

// The list must still be empty, as the record carries a fixed sequence of 000001. The remittance
// number in the first parameter isn't used; this header has no field for it.
void TOrviBancoABCBrasil::GerarRegistroHeader400(int, TStringList& remessa) {
    const TOrviCedente& c = Cedente();
    vTotalTitulos = 0;
    const TDateTime data = sys::Now();
    remessa.push_back(
        UpperAscii(Escrever(abcbrasil400::kHeader, {c.CodigoTransmissao, c.Nome, fpNumero, fpNome, data})));
}

// Adds the detail first and then its dependent records, each numbered from the list's size at that
// moment. A title with a guarantor, a message and four NF-es adds 1 + 1 + 1 + 2 = 5 lines.
void TOrviBancoABCBrasil::GerarRegistroTransacao400(TOrviTitulo& titulo, TStringList& remessa) {
    const TOrviTitulo& t = titulo;
    const TOrviCedente& c = Cedente();
    const TOrviSacado& s = t.Sacado();
    const TOrviSacadoAvalista& a = s.SacadoAvalista;

    std::string tipoInscricao, inscricao;
    // With a guarantor document, columns 2 to 17 identify the guarantor (03 or 04) in place of the
    // payee (01 or 02). The same test decides whether a record "5" follows.
    if (!a.CNPJCPF.empty()) {
        tipoInscricao = a.Pessoa == pFisica ? "03" : "04";
        inscricao = Inscricao(a.CNPJCPF);
    } else {
        tipoInscricao = c.TipoInscricao == pFisica ? "01" : "02";
        inscricao = Inscricao(c.CNPJCPF());
    }
    // A fixed fine is the amount itself (PercentualMulta holds it), in cents.
    std::string tipoMulta = "0";
    std::int64_t multa = 0;
    // The fixed amount takes precedence over the percentage, as both are held in PercentualMulta.
    // A fixed fine of 5.00 gives 500, while 2 percent is first multiplied by 100 and gives 20000.
    if (t.MultaValorFixo) {
        tipoMulta = "1";
        multa = Cents(t.PercentualMulta);
    } else if (t.PercentualMulta > 0) {
        tipoMulta = "2";
        multa = Cents(t.PercentualMulta * 100.0);
    }
    int diasProtesto = t.DiasDeProtesto();
    // Days set on the title win; the two dates are used only when there are none. A due date on
    // the 10th and protest on the 15th give 5, and a negative result is later written as 0 with
    // instruction "10".
    if (diasProtesto == 0 && t.DataProtesto() > 0) diasProtesto = WholeDays(t.Vencimento(), t.DataProtesto());

    // The 35 values follow the order of the non-fixed entries in kCamposDetalhe. Upper-casing is
    // applied to the finished line, which changes no column because only the case of letters
    // changes.
    remessa.push_back(UpperAscii(Escrever(
        abcbrasil400::kDetalhe,
        {tipoInscricao, inscricao, c.CodigoTransmissao, t.SeuNumero.view(), ZeroLeft(t.NossoNumero(), 10),
         ZeroLeft(CalcularDigitoVerificador(t), 1), tipoMulta, multa, multa > 0 ? "01" : "00", Carteira(t.Carteira()),
         CodigoMovimento400(t.OcorrenciaOriginal.Tipo), t.NumeroDocumento, t.Vencimento(), t.ValorDocumento(),
         fpAOwner->Numero(), Especie(t.EspecieDoc), t.Aceite == atSim ? "A" : "N", t.DataDocumento,
         diasProtesto > 0 ? "00" : "10", Cents(t.ValorMoraJuros),
         detail::DataDoDesconto(t) > 0 ? sys::FormatDateTime("ddmmyy", detail::DataDoDesconto(t)) : std::string("000000"), t.ValorDesconto,
         t.ValorIOF, t.ValorAbatimento, s.Pessoa == pFisica ? "01" : "02", Inscricao(s.CNPJCPF), Ascii(s.NomeSacado),
         Endereco(s.Logradouro, s.Numero, s.Complemento), Ascii(s.Bairro), ZeroLeft(DigitsOnly(s.CEP), 8),
         Ascii(s.Cidade), Ascii(s.UF), a.NomeAvalista, diasProtesto > 0 ? diasProtesto : 0, Sequencia(remessa)},
        &t)));

    MontarRegistroBeneficiarioFinal400(t, remessa);
    MontarRegistroMensagem400(t, remessa);
    if (t.ListaDadosNFe().Count() > 0) GerarRegistrosNFe(t, remessa);
}

// Adds nothing when the guarantor has no document, even if a name or address is filled in; the
// name itself goes in the detail.
void TOrviBancoABCBrasil::MontarRegistroBeneficiarioFinal400(const TOrviTitulo& t, TStringList& remessa) {
    const TOrviSacadoAvalista& a = t.Sacado().SacadoAvalista;
    if (a.CNPJCPF.empty()) return;
    remessa.push_back(UpperAscii(Escrever(
        abcbrasil400::kAvalista,
        {a.Pessoa == pFisica ? "03" : "04", Inscricao(a.CNPJCPF), Endereco(a.Logradouro, a.Numero, a.Complemento),
         Ascii(a.Bairro), ZeroLeft(DigitsOnly(a.CEP), 8), Ascii(a.Cidade), Ascii(a.UF), Sequencia(remessa)},
        &t)));
}

void TOrviBancoABCBrasil::MontarRegistroMensagem400(const TOrviTitulo& t, TStringList& remessa) {
    // Informativo replaces Mensagem completely when it has any entry; the two are never merged.
    const TStringList& fonte = !t.Informativo().empty() ? t.Informativo() : t.Mensagem();
    if (fonte.empty()) return;
    std::string slot[5];
    // The record has five slots, so at most the first five entries are used. Slots without an
    // entry stay empty strings.
    for (std::size_t i = 0; i < 5 && i < fonte.size(); ++i) slot[i] = Ascii(fonte[i]);
    remessa.push_back(UpperAscii(
        Escrever(abcbrasil400::kMensagem, {slot[0], slot[1], slot[2], slot[3], slot[4], Sequencia(remessa)}, &t)));
}

void TOrviBancoABCBrasil::GerarRegistrosNFe(const TOrviTitulo& t, TStringList& remessa) {
    // An empty slot must be as wide as a filled one: 15 for the number, then 13 + 8 + 44 = 65
    // zeros in place of amount, date and key, 80 in all.
    static const std::string kVazio = std::string(15, ' ') + std::string(65, '0');
    const TOrviListadeNFes& lista = t.ListaDadosNFe();
    const int n = lista.Count();
    // One record per group of three. Four NF-es give two records, the second with one filled slot
    // and two copies of kVazio.
    for (int inicio = 0; inicio < n; inicio += 3) {
        std::string slot[3] = {kVazio, kVazio, kVazio};
        for (int k = 0; k < 3 && inicio + k < n; ++k) {
            const TOrviDadosNFe& nfe = lista[inicio + k];
            // An NF-e without its date is written with zeros, not as a date of 1899.
            slot[k] = BlankRight(nfe.NumNFe, 15) +
                      NumeroCampo(Cents(nfe.ValorNFe), 13, TituloCampo(t, "valor da NF-e")) +
                      (nfe.EmissaoNFe > 0 ? sys::FormatDateTime("ddmmyyyy", nfe.EmissaoNFe) : std::string(8, '0')) +
                      ZeroLeft(nfe.ChaveNFe, 44);
        }
        remessa.push_back(Escrever(abcbrasil400::kNFe, {slot[0], slot[1], slot[2], Sequencia(remessa)}, &t));
    }
}

// The trailer counts itself: after a header and five title lines the list holds 6, so it is
// written as 7.
void TOrviBancoABCBrasil::GerarRegistroTrailler400(TStringList& remessa) {
    remessa.push_back(Escrever(abcbrasil400::kTrailer, {Sequencia(remessa)}));
}

}  // namespace boleto
