// Banco Daycoval CNAB 400 remittance: header, per title a detail, its message
// record and one NF-e record per invoice (every invoice kept), trailer. All
// but the NF-e records are upper-cased. Titles are not changed by writing.
#include <platform/sys/datetime.h>
#include <platform/util/text.h>

#include "boleto/banks/daycoval/bancodaycoval.h"
#include "boleto/banks/daycoval/registros400.h"
#include "boleto/boleto.h"
#include "boleto/detail/cnabfields.h"
#include "boleto/detail/registro.h"
#include "boleto/detail/strings.h"

namespace boleto {

namespace sys = platform::sys;
namespace util = platform::util;
using namespace detail;

namespace {

// Number of the record about to be added, so it must be read before the push_back. It counts on
// the list holding the header and one entry per line: with only the header present, the first
// detail gets 2.
std::int64_t Sequencia(const TStringList& r) { return static_cast<std::int64_t>(r.size()) + 1; }

// Known abbreviations match in either case. Others pass through as their own text, so a
// two-character code typed by the user is written as it is, and a shorter one is filled with
// blanks on the right.
std::string Especie(const std::string& e) {
    const std::string u = UpperAscii(e);
    if (u == "DM") return "01";
    if (u == "RC") return "05";
    if (u == "DS") return "12";
    if (u == "OU") return "99";
    return e.size() < 2 ? BlankRight(e, 2) : e;  // longer: refused by its field
}

}  // namespace

// A type without a case gives "01", which is also how toRemessaRegistrar gets its code.
std::string TOrviBancoDaycoval::CodigoMovimento400(TOrviTipoOcorrencia tipo) {
    switch (tipo) {
        case toRemessaBaixar: return "02";
        case toRemessaConcederAbatimento: return "04";
        case toRemessaCancelarAbatimento: return "05";
        case toRemessaAlterarVencimento: return "06";
        case toRemessaProtestar: return "09";
        case toRemessaSustarProtesto: return "18";
        case toRemessaDispensarJuros: return "11";
        case toRemessaAlterarSeuNumero: return "08";
        case toRemessaAlterarUsoEmpresa: return "07";
        case toRemessaNaoProtestar: return "10";
        default: return "01";
    }
}

// The remittance number is not used: the header layout has no field for it.
void TOrviBancoDaycoval::GerarRegistroHeader400(int, TStringList& remessa) {
    const TOrviCedente& c = Cedente();
    const TDateTime data = sys::Now();
    remessa.push_back(UpperAscii(Escrever(daycoval400::kHeader, {c.CodigoCedente, c.Nome, data})));
}

// Returns an empty string when the title has no messages, which tells the caller to add no record.
// Only the first four messages are written. With two messages, linha(2) and linha(3) give empty
// texts so that the value list stays complete. The registro argument is the sequence number of
// this record itself.
std::string TOrviBancoDaycoval::MontaInstrucoesCNAB400(const TOrviTitulo& t, int registro) {
    const TStringList& m = t.Mensagem();
    if (m.empty()) return {};
    auto linha = [&m](std::size_t i) { return i < m.size() ? m[i] : std::string(); };
    return UpperAscii(
        Escrever(daycoval400::kMensagem, {linha(0), linha(1), linha(2), linha(3), std::int64_t{registro}}, &t));
}

void TOrviBancoDaycoval::GerarRegistroTransacao400(TOrviTitulo& titulo, TStringList& remessa) {
    const TOrviTitulo& t = titulo;
    const TOrviCedente& c = Cedente();
    const TOrviSacado& s = t.Sacado();
    const int v = fpLayoutVersaoLote;
    // Filled to ten digits so that substr(2, 8) always has its columns; the detail carries the
    // last eight of the ten. "12345" becomes "0000012345" and is written as "00012345".
    const std::string n = ZeroLeft(t.NossoNumero(), 10);
    // A version other than 3 or 4 is written as variant 6. Only version 4 also fills the bank's
    // own number field, with five zeros and the same eight digits, 13 columns in all; the others
    // leave it blank.
    const std::string variante = v == 3 ? "3" : v == 4 ? "4" : "6";
    // The order of these values is the order of the value rows in kCamposDetalhe. An empty
    // document number falls back to the SeuNumero text, and a title without a discount date gets
    // six zeros.
    remessa.push_back(UpperAscii(Escrever(
        daycoval400::kDetalhe,
        {ZeroLeft(DefineTipoInscricao(), 2), ZeroLeft(LettersDigitsUpper(c.CNPJCPF()), 14), c.CodigoCedente,
         t.SeuNumero.view(), n.substr(2, 8), v == 4 ? "00000" + n.substr(2, 8) : std::string(13, ' '), variante,
         CodigoMovimento400(t.OcorrenciaOriginal.Tipo),
         t.NumeroDocumento.empty() ? std::string(t.SeuNumero.view()) : t.NumeroDocumento, t.Vencimento(),
         t.ValorDocumento(), Especie(t.EspecieDoc), t.DataDocumento,
         detail::DataDoDesconto(t) > 0 ? sys::FormatDateTime("ddmmyy", detail::DataDoDesconto(t)) : std::string("000000"), t.ValorDesconto,
         s.Pessoa == pFisica ? "01" : s.Pessoa == pJuridica ? "02" : "03", ZeroLeft(LettersDigitsUpper(s.CNPJCPF), 14),
         s.NomeSacado, s.Logradouro + " " + s.Numero + " " + s.Complemento, s.Bairro,
         // The CEP's digits on the left, as a CEP is read.
         ZeroLeft(DigitsOnly(s.CEP), 8), s.Cidade, s.UF, s.SacadoAvalista.NomeAvalista, Sequencia(remessa)},
        &t)));
    // Must come after the detail is in the list, because Sequencia counts it. For the first title
    // after the header, the detail is 2, the message 3 and the first NF-e 4; without a message,
    // the first NF-e is 3.
    const std::string mensagem = MontaInstrucoesCNAB400(t, static_cast<int>(Sequencia(remessa)));
    if (!mensagem.empty()) remessa.push_back(mensagem);
    if (t.ListaDadosNFe().Count() > 0) GerarRegistrosNFe(t, remessa);
}

// Writes one record per invoice, in list order. The parts must add up to the 80 columns of the
// NF-e field: 15 + 13 + 8 + 44. An invoice without an issue date gets eight zeros, which keeps the
// key in its place.
void TOrviBancoDaycoval::GerarRegistrosNFe(const TOrviTitulo& t, TStringList& remessa) {
    const TOrviListadeNFes& lista = t.ListaDadosNFe();
    for (int i = 0; i < lista.Count(); ++i) {
        const TOrviDadosNFe& nfe = lista[i];
        const std::string entrada =
            BlankRight(nfe.NumNFe, 15) + NumeroCampo(Cents(nfe.ValorNFe), 13, TituloCampo(t, "valor da NF-e")) +
            (nfe.EmissaoNFe > 0 ? sys::FormatDateTime("ddmmyyyy", nfe.EmissaoNFe) : std::string(8, '0')) +
            ZeroLeft(nfe.ChaveNFe, 44);
        // Sequencia is read again for each invoice because the list has grown by one since the
        // last.
        remessa.push_back(Escrever(daycoval400::kNFe, {entrada, Sequencia(remessa)}, &t));
    }
}

// Its sequence equals the total number of records, trailer included: a header and one detail give
// 3. It therefore has to be written last.
void TOrviBancoDaycoval::GerarRegistroTrailler400(TStringList& remessa) {
    remessa.push_back(Escrever(daycoval400::kTrailer, {Sequencia(remessa)}));
}

}  // namespace boleto
