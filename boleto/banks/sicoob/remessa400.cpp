// Sicoob CNAB 400 remittance: header "756BANCOOBCED", one detail per title,
// trailer. Writing does not change the title.
#include <platform/sys/datetime.h>
#include <platform/util/text.h>

#include "boleto/banks/sicoob/bancosicoob.h"
#include "boleto/banks/sicoob/registros400.h"
#include "boleto/boleto.h"
#include "boleto/detail/cnabfields.h"
#include "boleto/detail/registro.h"
#include "boleto/detail/strings.h"

namespace boleto {

namespace sys = platform::sys;
namespace util = platform::util;
using namespace detail;

namespace {

// The lookup ignores surrounding blanks, but a kind that is not in the table is returned as given,
// so a title that already holds a code such as 01 keeps it.
std::string Especie400(const std::string& especie) {
    static constexpr std::string_view k[][2] = {{"DM", "01"}, {"NP", "02"}, {"NS", "03"},
                                                {"CS", "04"}, {"ND", "11"}, {"DS", "12"}};
    const std::string e = util::Trim(especie);
    for (const auto& row : k)
        if (e == row[0]) return std::string(row[1]);
    return especie;
}

}  // namespace

// Code 11 is toRemessaDispensarJuros here but the cancelling of a protest in CodigoMovimento240,
// so the two tables cannot share their cases.
std::string TOrviBancoSicoob::CodigoRemessa400(TOrviTipoOcorrencia tipo) {
    switch (tipo) {
        case toRemessaBaixar: return "02";
        case toRemessaConcederAbatimento: return "04";
        case toRemessaCancelarAbatimento: return "05";
        case toRemessaAlterarVencimento: return "06";
        case toRemessaAlterarNumeroControle: return "08";
        case toRemessaProtestar: return "09";
        case toRemessaCancelarInstrucaoProtestoBaixa: return "10";
        case toRemessaDispensarJuros: return "11";
        case toRemessaAlterarDadosPagador: return "12";
        case toRemessaOutrasOcorrencias:
        case toRemessaAlterarOutrosDados: return "31";
        case toRemessaBaixaporPagtoDiretoCedente: return "34";
        default: return "01";
    }
}

// Appends one line and has to run while the list is empty: the titles and the trailer derive their
// sequence from the list size, and the header's own is fixed at 1.
void TOrviBancoSicoob::GerarRegistroHeader400(int numeroRemessa, TStringList& remessa) {
    const TOrviCedente& c = Cedente();
    remessa.push_back(UpperAscii(Escrever(
        sicoob400::kHeader, {"COBRANÇA", DigitsOnly(c.Agencia()), c.AgenciaDigito,
                             ZeroLeft(util::Trim(c.CodigoCedente), 9), c.Nome,
                             sys::FormatDateTime("ddmmyy", sys::Now()), numeroRemessa})));
}

// Appends one line. The wallet check and the whole record come before push_back takes effect, so a
// title that fails leaves the list as it was.
void TOrviBancoSicoob::GerarRegistroTransacao400(TOrviTitulo& titulo, TStringList& remessa) {
    const TOrviTitulo& t = titulo;
    if (t.Carteira().empty()) throw EOrviBoleto("Carteira Inválida.\r\n");
    const TOrviCedente& c = Cedente();
    const TOrviSacado& s = t.Sacado();
    // Number and check digit are padded as one: 1234567 with digit 8 gives 000012345678.
    const std::string nosso = ZeroLeft(t.NossoNumero() + CalcularDigitoVerificador(t), 12);
    std::string mensagem;
    // The trimmed lines are joined with nothing between them, and the first 40 characters fill the
    // notes field.
    for (const std::string& linha : t.Mensagem()) mensagem += util::Trim(linha);
    mensagem = TrimDe(mensagem, 1, 40);
    const std::string pessoa = s.Pessoa == pFisica ? "01" : s.Pessoa == pJuridica ? "02" : "99";
    // The sequence is worked out before the append: with just the header in the list, size() is 1
    // and the first title gets 2. Of a longer account the last eight digits remain, 0012345678
    // becoming 12345678. The rates are multiplied by 100 before Cents, which gives four implied
    // decimals: 2.5 is written as 025000.
    remessa.push_back(UpperAscii(Escrever(
        sicoob400::kDetalhe,
        {c.TipoInscricao == pFisica ? "01" : "02", LettersDigitsUpper(c.CNPJCPF()), DigitsOnly(c.Agencia()),
         ZeroLeft(c.AgenciaDigito, 1), detail::RightStr(DigitsOnly(c.Conta()), 8), c.ContaDigito,
         util::Trim(std::string(t.SeuNumero.view())), nosso, t.Parcela() < 1 ? 1 : t.Parcela(),
         c.ResponEmissao == tbCliEmite ? "2" : "1", ZeroLeft(util::Trim(c.Modalidade), 2),
         CodigoRemessa400(t.OcorrenciaOriginal.Tipo), util::Trim(t.NumeroDocumento), t.Vencimento(),
         t.ValorDocumento(), fpAOwner->Numero(), DigitsOnly(c.Agencia()), c.AgenciaDigito, Especie400(t.EspecieDoc),
         t.Aceite == atSim ? "1" : "0", t.DataDocumento, ZeroLeft(util::Trim(t.Instrucao1()), 2),
         ZeroLeft(util::Trim(t.Instrucao2()), 2), Cents(t.ValorMoraJuros * 100), Cents(t.PercentualMulta * 100),
         t.CarteiraEnvio == tceCedente ? "2" : "1",
         detail::DataDoDesconto(t) == 0 ? std::string("000000") : sys::FormatDateTime("ddmmyy", detail::DataDoDesconto(t)), t.ValorDesconto,
         pessoa, ZeroLeft(LettersDigitsUpper(s.CNPJCPF), 14), s.NomeSacado, s.Logradouro + " " + s.Numero, s.Bairro,
         CepDigitos(t, s.CEP, "CEP do pagador"), s.Cidade, s.UF, mensagem, t.DiasDeProtesto(),
         static_cast<std::int64_t>(remessa.size()) + 1},
        &t)));
}

// Has to come last. The list already includes the header, so after three titles it holds four
// lines and the trailer gets 5.
void TOrviBancoSicoob::GerarRegistroTrailler400(TStringList& remessa) {
    remessa.push_back(Escrever(sicoob400::kTrailer, {static_cast<std::int64_t>(remessa.size()) + 1}));
}

}  // namespace boleto
