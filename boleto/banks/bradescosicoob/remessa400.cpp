// Bradesco-for-Sicoob CNAB 400 remittance: header "SX" under the
// correspondent's number, a detail and its message record, trailer.
#include <platform/sys/datetime.h>
#include <platform/util/text.h>

#include "boleto/banks/bradescosicoob/bancobradescosicoob.h"
#include "boleto/banks/bradescosicoob/registros400.h"
#include "boleto/boleto.h"
#include "boleto/detail/cnabfields.h"
#include "boleto/detail/registro.h"
#include "boleto/detail/strings.h"

namespace boleto {

namespace sys = platform::sys;
namespace util = platform::util;
using namespace detail;

namespace {

// The comparison is made on the trimmed text and is case-sensitive: " DM " gives "01", while "dm"
// matches nothing. Without a match the original text is returned, blanks included, so a title that
// already holds a numeric code such as "01" keeps it.
std::string Especie(const std::string& especie) {
    static constexpr std::string_view k[][2] = {{"DM", "01"}, {"NP", "02"}, {"NS", "03"}, {"CS", "04"},
                                                {"ND", "11"}, {"DS", "12"}, {"OU", "99"}};
    const std::string e = util::Trim(especie);
    for (const auto& row : k)
        if (e == row[0]) return std::string(row[1]);
    return especie;
}

// A person type that is neither individual nor company is written as "00".
std::string Pessoa(TOrviPessoa p) { return p == pFisica ? "01" : p == pJuridica ? "02" : "00"; }

}  // namespace

// The default "01" registers the title. The code "31" is also compared as text when the
// instructions are chosen in GerarRegistroTransacao400, so it must stay the same in both places.
std::string TOrviBancoBradescoSICOOB::CodigoRemessa(TOrviTipoOcorrencia tipo) {
    switch (tipo) {
        case toRemessaBaixar: return "02";
        case toRemessaConcederAbatimento: return "04";
        case toRemessaCancelarAbatimento: return "05";
        case toRemessaAlterarVencimento: return "06";
        case toRemessaAlterarNumeroControle: return "08";
        case toRemessaProtestar: return "09";
        case toRemessaCancelarInstrucaoProtestoBaixa: return "18";
        case toRemessaCancelarInstrucaoProtesto: return "19";
        case toRemessaOutrasOcorrencias: return "31";
        default: return "01";
    }
}

// Must run on an empty list, because the layout fixes this line's sequence at 000001. Agency and
// digit are joined before filling: 1234 and 5 become "0000000012345". The date is the day of
// generation.
void TOrviBancoBradescoSICOOB::GerarRegistroHeader400(int numeroRemessa, TStringList& remessa) {
    const TOrviCedente& c = Cedente();
    remessa.push_back(UpperAscii(Escrever(
        bradescosicoob400::kHeader,
        {ZeroLeft(c.Agencia() + c.AgenciaDigito, 13), ZeroLeft(c.CodigoCedente, 7), c.Nome, fpNumeroCorrespondente,
         sys::FormatDateTime("ddmmyy", sys::Now()), numeroRemessa})));
}

// Builds the detail and, if needed, the message record completely before adding either, so an
// exception while formatting leaves the list without half a title.
void TOrviBancoBradescoSICOOB::GerarRegistroTransacao400(TOrviTitulo& titulo, TStringList& remessa) {
    const TOrviTitulo& t = titulo;
    const TOrviCedente& c = Cedente();
    const TOrviSacado& s = t.Sacado();
    const TOrviSacadoAvalista& a = s.SacadoAvalista;
    // The two identifiers stand in for each other: a title with only document number A1 sends A1
    // in both fields. If both are missing, both fields are blank.
    const std::string seu = t.SeuNumero.view().empty() ? t.NumeroDocumento : t.SeuNumero.str();
    const std::string documento = t.NumeroDocumento.empty() ? t.SeuNumero.str() : t.NumeroDocumento;
    const std::string ocorrencia = CodigoRemessa(t.OcorrenciaOriginal.Tipo);
    // Four characters, two per instruction. A protest date after the due date wins over everything
    // else: five days later gives "0605". Otherwise the title's own two instructions are used,
    // except for occurrence 31, which sends "9999".
    std::string instrucoes;
    if (t.DataProtesto() > 0 && t.DataProtesto() > t.Vencimento())
        instrucoes = "06" + NumeroCampo(WholeDays(t.Vencimento(), t.DataProtesto()), 2,
                                        TituloCampo(t, "dias de protesto"));
    else if (ocorrencia != "31")
        instrucoes = ZeroLeft(util::Trim(t.Instrucao1()), 2) + ZeroLeft(util::Trim(t.Instrucao2()), 2);
    else
        instrucoes = "9999";
    const TStringList& m = t.Mensagem();
    const std::string nosso = MontarCampoNossoNumero(t);
    // Keeps the 11 base digits and drops the check digit, which goes in the next field by itself.
    // The resize keeps the width at 11 if the number is short, adding zeros on the right.
    std::string primeira = nosso.substr(0, 11);
    primeira.resize(11, '0');
    // Taken before anything is pushed: with only the header in the list, the detail gets 2 and the
    // message record 3.
    const auto seq = static_cast<std::int64_t>(remessa.size()) + 1;
    // The order of these values must follow the variable fields of kDetalhe. A discount date
    // before 2000 means none and is written as six zeros.
    std::string detalhe = UpperAscii(Escrever(
        bradescosicoob400::kDetalhe,
        {ZeroLeft(c.Agencia() + c.AgenciaDigito, 10), ZeroLeft(c.CodigoCedente, 7), seu, primeira,
         CalcularDigitoVerificador(t), t.ValorDescontoAntDia(), c.ResponEmissao == tbCliEmite ? "2" : "1", ocorrencia,
         documento, t.Vencimento(), t.ValorDocumento(), Especie(t.EspecieDoc), t.DataDocumento, instrucoes,
         t.ValorMoraJuros,
         detail::DataDoDesconto(t) < sys::EncodeDate(2000, 1, 1) ? std::string("000000")
                                                      : sys::FormatDateTime("ddmmyy", detail::DataDoDesconto(t)),
         t.ValorDesconto, t.ValorAbatimento, Pessoa(s.Pessoa), ZeroLeft(LettersDigitsUpper(s.CNPJCPF), 14),
         s.NomeSacado, s.Logradouro + " " + s.Numero + " " + s.Bairro + " " + s.Cidade + " " + s.UF,
         m.empty() ? std::string() : m[0], CepDigitos(t, s.CEP, "CEP do pagador"),
         ZeroLeft(LettersDigitsUpper(a.CNPJCPF), 14), Pessoa(a.Pessoa), a.NomeAvalista, seq},
        &t));
    std::string mensagens;
    // A single message fits in the detail, so this record needs at least two. Missing lines up to
    // the fifth are left empty and later ones are not sent.
    if (m.size() > 1) {
        auto linha = [&m](std::size_t i) { return i < m.size() ? m[i] : std::string(); };
        mensagens = UpperAscii(Escrever(bradescosicoob400::kMensagens,
                                        {linha(1), linha(2), linha(3), linha(4), ToInt(util::Trim(t.Carteira()), 0),
                                         seq + 1},
                                        &t));
    }
    // The detail has to go first, since the sequence numbers were already written into both lines.
    remessa.push_back(std::move(detalhe));
    if (!mensagens.empty()) remessa.push_back(std::move(mensagens));
}

// The trailer counts itself: after a header, two details and one message record, the list holds 4
// lines and the trailer gets 5. It must be the last call, as any later line would repeat that
// number.
void TOrviBancoBradescoSICOOB::GerarRegistroTrailler400(TStringList& remessa) {
    remessa.push_back(Escrever(bradescosicoob400::kTrailer, {static_cast<std::int64_t>(remessa.size()) + 1}));
}

}  // namespace boleto
