// C6 Bank CNAB 400 remittance: header, the 710-character detail, the message
// record, the common trailer. The message is split on a copy: the title keeps
// its Mensagem, and writing twice gives the same file.
#include <cmath>

#include <platform/sys/datetime.h>
#include <platform/util/text.h>

#include "boleto/banks/c6/bancoc6.h"
#include "boleto/banks/c6/registros400.h"
#include "boleto/boleto.h"
#include "boleto/detail/cnabfields.h"
#include "boleto/detail/registro.h"
#include "boleto/detail/strings.h"

namespace boleto {

namespace util = platform::util;
namespace sys = platform::sys;
using namespace detail;

namespace {

// An unset date counts as 30/12/1899, so comparing with a date in 2000 tells a real date from a
// missing one.
bool DataDefinida(TDateTime d) { return d >= sys::EncodeDate(2000, 1, 1); }

// Where the message is cut: characters 1 to 30 go in the detail and the message record starts at
// 31. Both methods use this constant, so no character is lost or repeated.
constexpr std::size_t kPrimeiraMensagem = 30;

}  // namespace

void TOrviBancoC6::GerarRegistroHeader400(int numeroRemessa, TStringList& remessa) {
    const TOrviCedente& c = Cedente();
    // With Modalidade "2" the header carries twelve zeros for the account; the detail still
    // carries the real one.
    const std::string conta = c.Modalidade == "2" ? std::string(12, '0') : ZeroLeft(c.Conta() + c.ContaDigito, 12);
    remessa.push_back(UpperAscii(Escrever(
        c6400::kHeader, {ZeroLeft(util::Trim(c.CodigoCedente), 12), c.Nome, sys::Now(), conta, numeroRemessa})));
}

std::string TOrviBancoC6::GerarRegistroHeader240(int) {
    throw platform::sys::Exception("Não permitido para o layout deste banco.");
}

// Fills in what C6 writes its own way, lets Detalhe710 build the line, then adds a message record
// if text is left over.
void TOrviBancoC6::GerarRegistroTransacao400(TOrviTitulo& t, TStringList& remessa) {
    const TOrviCedente& c = Cedente();
    TOrviVariante710 v;
    v.lista = &c6400::kDetalhe;
    v.tipoInscricao = DefineTipoInscricao();
    v.conta = ZeroLeft(c.Conta() + c.ContaDigito, 12);
    // Compared as a number; a Carteira that is not numeric becomes -1 and gets "000".
    v.bancoCarteira = ToInt(t.Carteira(), -1) == 20 ? "336" : "000";
    v.aceite = "N";
    v.descontoAte = t.ValorDesconto > Currency() && DataDefinida(detail::DataDoDesconto(t))
                        ? sys::FormatDateTime("ddmmyy", detail::DataDoDesconto(t))
                        : std::string(6, ' ');
    v.mensagem = Copy(MensagemUnida(t), 1, static_cast<long>(kPrimeiraMensagem));
    // The field has two digits and no decimals, so 2.5 is written as 03.
    v.multa = static_cast<std::int64_t>(std::llround(CalcularPadraoMulta(t)));
    const bool parciais = t.QtdePagamentoParcial() != 0 && t.TipoPagamento() != tpNao_Aceita_Valor_Divergente;
    v.parciais = parciais ? NumeroCampo(t.QtdePagamentoParcial(), 2, TituloCampo(t, "pagamentos parciais")) : "  ";
    remessa.push_back(UpperAscii(Detalhe710(t, v, remessa.size())));
    // Must follow the push above: the size now counts the detail, so the message record is
    // numbered after it.
    const std::string mensagens = MontaInstrucoesCNAB400(t, static_cast<int>(remessa.size()));
    if (!mensagens.empty()) remessa.push_back(mensagens);
}

// What is left of the joined message after the detail's 30 characters, in
// four 80-character pieces.
std::string TOrviBancoC6::MontaInstrucoesCNAB400(const TOrviTitulo& t, int registros) {
    const std::string resto = Copy(MensagemUnida(t), static_cast<long>(kPrimeiraMensagem) + 1, 1 << 20);
    // Empty tells the caller to add no line.
    if (util::Trim(resto).empty()) return {};
    // Piece 1 starts at character 81 of the rest, which is 111 of the whole message. The four
    // pieces reach character 350.
    auto parte = [&](int i) { return Copy(resto, 1 + 80 * i, 80); };
    return UpperAscii(Mensagens710(t, {parte(0), parte(1), parte(2), parte(3)}, registros));
}

}  // namespace boleto
