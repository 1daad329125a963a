// Banco Alfa CNAB 400 remittance: the common header and trailer, its type 1
// and the type 2 with the second to fifth message lines. Titles are not
// changed by writing.
#include <platform/util/text.h>

#include "boleto/banks/alfa/bancoalfa.h"
#include "boleto/banks/alfa/registros400.h"
#include "boleto/boleto.h"
#include "boleto/detail/cnabfields.h"
#include "boleto/detail/registro.h"
#include "boleto/detail/strings.h"

namespace boleto {

namespace util = platform::util;
using namespace detail;

namespace {

// Drops punctuation before converting, so "1234-5" becomes 12345. Leading zeros go too; the field
// width restores them.
std::int64_t ComoNumero(std::string_view s) { return ToInt(DigitsOnly(s), 0); }

// Prepares a document number of n places. Letters are kept, so it stays text and does not pass
// through ComoNumero. An 11-digit CPF gets three zeros in front for the payer's 14 places and four
// for the guarantor's 15.
std::string Inscricao(std::string_view documento, std::size_t n, const TOrviTitulo& t, const char* campo) {
    const std::string s = LettersDigitsUpper(documento);
    // Refuses a number that is too long instead of cutting it, which would name another person.
    if (s.size() > n)
        throw EOrviBoleto(TituloCampo(t, campo) + ": o valor " + s + " não cabe em " + std::to_string(n) +
                          " posições");
    return ZeroLeft(s, n);
}

}  // namespace

void TOrviBancoAlfa::GerarRegistroTransacao400(TOrviTitulo& t, TStringList& remessa) {
    const TOrviCedente& c = Cedente();
    const TOrviSacado& s = t.Sacado();
    // Both dates are checked before the first push_back, so a title refused here adds nothing to
    // remessa.
    if (t.Vencimento() <= 0) throw EOrviBoleto(TituloCampo(t, "vencimento") + ": data não informada");
    if (t.DataDocumento <= 0) throw EOrviBoleto(TituloCampo(t, "data de emissão") + ": data não informada");
    std::string nosso, digito;
    DefineNossoNumeroRemessa(t, nosso, digito);
    // The values follow the fields of kDetalhe one by one. The sequence is the count of lines so
    // far plus one: with only the header present, this is record 2.
    remessa.push_back(UpperAscii(Escrever(
        alfa400::kDetalhe,
        {ComoNumero(util::Trim(t.Carteira())), ComoNumero(c.Agencia()), ComoNumero(c.Conta()),
         ZeroLeft(util::Trim(c.ContaDigito), 1), t.SeuNumero.view(), nosso, digito, t.ValorDescontoAntDia(),
         DefineCarteiraEnvio(t), c.Operacao, TipoOcorrenciaToCodRemessa(t.OcorrenciaOriginal.Tipo),
         t.NumeroDocumento, t.Vencimento(), t.ValorDocumento(), DefineEspecieDoc(t), DefineAceite(t),
         t.DataDocumento, DefineInstrucoesProtesto(t), t.ValorMoraJuros, DefineDataDesconto(t, "ddmmyy"),
         t.ValorDesconto, t.ValorIOF, t.ValorAbatimento, DefineTipoSacado(t),
         Inscricao(s.CNPJCPF, 14, t, "inscrição do pagador"), s.NomeSacado,
         s.Logradouro + " " + s.Numero + " " + s.Complemento, CepDigitos(t, s.CEP, "CEP do pagador"),
         Inscricao(s.SacadoAvalista.CNPJCPF, 15, t, "inscrição do avalista"), s.SacadoAvalista.NomeAvalista,
         static_cast<std::int64_t>(remessa.size()) + 1},
        &t)));
    // The size is read again after the detail record went in, so the message record gets the next
    // number, 3 in that example.
    const std::string mensagens = MontaInstrucoesCNAB400(t, static_cast<int>(remessa.size()));
    // An empty result means no record; pushing it would add a blank line and shift the later
    // sequences.
    if (!mensagens.empty()) remessa.push_back(mensagens);
}

// The first message line is never written; fewer than two lines, no record.
std::string TOrviBancoAlfa::MontaInstrucoesCNAB400(const TOrviTitulo& t, int registros) {
    const TStringList& m = t.Mensagem();
    if (m.size() < 2) return {};
    // Gives empty text past the end, so two to five lines fill the four message fields without an
    // index check at the call.
    auto linha = [&](std::size_t i) { return i < m.size() ? StripAccents(m[i]) : std::string(); };
    const TOrviCedente& c = Cedente();
    std::string nosso, digito;
    DefineNossoNumeroRemessa(t, nosso, digito);
    return UpperAscii(Escrever(alfa400::kMensagens,
                               {linha(1), linha(2), linha(3), linha(4), ComoNumero(t.Carteira()),
                                ComoNumero(c.Agencia()), ComoNumero(c.Conta()), ComoNumero(c.ContaDigito), nosso,
                                digito, static_cast<std::int64_t>(registros) + 1},
                               &t));
}

}  // namespace boleto
