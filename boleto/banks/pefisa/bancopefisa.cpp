// Banco Pefisa: identity departures, printed fields, document kinds, the
// header, the 710-character detail (C6's writer) and the message record.
// Every record is upper-cased and stripped of accents.
#include "boleto/banks/pefisa/bancopefisa.h"

#include <cmath>

#include <platform/sys/datetime.h>
#include <platform/util/text.h>

#include "boleto/banks/bradesco/bradescocomum.h"
#include "boleto/banks/pefisa/registros400.h"
#include "boleto/boleto.h"
#include "boleto/detail/cnabfields.h"
#include "boleto/detail/registro.h"
#include "boleto/detail/strings.h"

namespace boleto {

namespace util = platform::util;
namespace sys = platform::sys;
using namespace detail;

namespace {

// Treats a date before 1 January 2000 as not set, so a zero or leftover early value never reaches
// the record as a discount limit.
bool DataDefinida(TDateTime d) { return d >= sys::EncodeDate(2000, 1, 1); }

std::string Registro400(std::string linha) { return StripAccents(UpperAscii(std::move(linha))); }

}  // namespace

TOrviBancoPefisa::TOrviBancoPefisa(TOrviBanco& owner) : TOrviBancoDetalhe710(owner) {}

std::string TOrviBancoPefisa::GetLocalPagamento() { return "Pagavel em toda rede bancaria"; }

// The empty body means that this call never stops a payee for lacking an agency digit.
// LerRetorno400 leaves that digit blank when it loads the payee from a return.
void TOrviBancoPefisa::EhObrigatorioAgenciaDV() {}

std::string TOrviBancoPefisa::MontarCampoNossoNumero(const TOrviTitulo& t) {
    return "0" + t.Carteira() + t.NossoNumero() + " " + CalcularDigitoVerificador(t);
}

std::string TOrviBancoPefisa::MontarCampoCodigoCedente(const TOrviTitulo&) {
    return Cedente().Agencia() + "/" + Cedente().CodigoCedente;
}

// An unlisted kind is written as its own text; the detail's field refuses one
// that is not two characters long instead of shifting the line.
std::string TOrviBancoPefisa::DefineEspecieDoc(const TOrviTitulo& t) {
    static constexpr std::string_view k[][2] = {
        {"DM", "01"}, {"DS", "02"}, {"NP", "03"}, {"NS", "04"}, {"REC", "05"}, {"LC", "06"},
        {"FC", "07"}, {"CN", "08"}, {"CT", "09"}, {"CQ", "10"}, {"CS", "11"},  {"MS", "12"},
        {"ND", "13"}, {"DD", "15"}, {"CPS", "17"}, {"FT", "31"}, {"OUT", "99"},
    };
    // Trimming and upper-casing serve the lookup only, so " dm " finds "01". A kind that finds no
    // row goes back exactly as typed, spaces included.
    const std::string e = UpperAscii(util::Trim(t.EspecieDoc));
    for (const auto& row : k)
        if (e == row[0]) return std::string(row[1]);
    return t.EspecieDoc;
}

std::int64_t TOrviBancoPefisa::CalcularPercentualMulta(const TOrviTitulo& t) {
    // Rounds to a whole percentage. In the default rounding mode an exact half goes to the even
    // neighbour, so 2.5 gives 2 and 3.5 gives 4.
    return static_cast<std::int64_t>(std::nearbyint(bradesco::PercentualMulta(t)));
}

void TOrviBancoPefisa::GerarRegistroHeader400(int numeroRemessa, TStringList& remessa) {
    const TOrviCedente& c = Cedente();
    remessa.push_back(Registro400(Escrever(
        pefisa400::kHeader, {ZeroLeft(util::Trim(c.CodigoCedente), 12), c.Nome, sys::Now(), numeroRemessa})));
}

std::string TOrviBancoPefisa::GerarRegistroHeader240(int) {
    throw platform::sys::Exception("Não implementado CNAB240");
}

void TOrviBancoPefisa::GerarRegistroTransacao400(TOrviTitulo& t, TStringList& remessa) {
    // Holds the values that this bank supplies to the shared 710-character writer; the title
    // itself is passed next to it.
    TOrviVariante710 v;
    v.lista = &pefisa400::kDetalhe;
    v.tipoInscricao = ZeroLeft(DefineTipoInscricao(), 2);
    v.conta = Cedente().CodigoTransmissao;
    v.bancoCarteira = "   ";
    v.aceite = DefineAceite(t);
    // The field takes six characters either way: a set date as ddmmyy, or six zeros when there is
    // no discount date.
    v.descontoAte = DataDefinida(detail::DataDoDesconto(t)) ? sys::FormatDateTime("ddmmyy", detail::DataDoDesconto(t)) : "000000";
    v.multa = CalcularPercentualMulta(t);
    // Zero partial payments are written as two blanks, not as "00". Any other count goes through
    // NumeroCampo with a width of 2.
    v.parciais = t.QtdePagamentoParcial() != 0
                     ? NumeroCampo(t.QtdePagamentoParcial(), 2, TituloCampo(t, "pagamentos parciais"))
                     : "  ";
    // The size is read before the push and again after it, so each record is given the number of
    // lines that precede it. With only the header present the detail gets 1 and the message record
    // gets 2.
    remessa.push_back(Registro400(Detalhe710(t, v, remessa.size())));
    const std::string mensagens = MontaInstrucoesCNAB400(t, static_cast<int>(remessa.size()));
    if (!mensagens.empty()) remessa.push_back(mensagens);
}

// Message lines 2 to 5; the first is not written.
std::string TOrviBancoPefisa::MontaInstrucoesCNAB400(const TOrviTitulo& t, int registros) {
    const TStringList& m = t.Mensagem();
    // A title whose only message is the first one gets no message record, because that line is not
    // written. The caller sees the empty result and adds nothing.
    if (m.size() < 2) return {};
    // Stands in an empty text for a message line that the title lacks, so two messages still fill
    // all four slots without reading past the list.
    auto linha = [&](std::size_t i) { return i < m.size() ? m[i] : std::string(); };
    return Registro400(Mensagens710(t, {linha(1), linha(2), linha(3), linha(4)}, registros));
}

}  // namespace boleto
