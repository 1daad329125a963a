// Banco Pine CNAB 400 remittance (also Pine-Bradesco's): header, type 1, then
// per title the messages (2), the guarantor (5, Pine only) and the NF-e
// references (4); the common trailer. Titles are not changed by writing.
#include <platform/sys/datetime.h>
#include <platform/util/text.h>

#include "boleto/banco.h"
#include "boleto/banks/pine/bancopine.h"
#include "boleto/banks/pine/registros400.h"
#include "boleto/boleto.h"
#include "boleto/detail/cnabfields.h"
#include "boleto/detail/registro.h"
#include "boleto/detail/strings.h"

namespace boleto {

namespace util = platform::util;
namespace sys = platform::sys;
using namespace detail;

namespace {

// Gives the number of the line about to be added, so it must be read before the push_back: with
// only the header present it returns 2.
std::int64_t Sequencia(const TStringList& remessa) { return static_cast<std::int64_t>(remessa.size()) + 1; }

std::string Inscricao(std::string_view documento, const TOrviTitulo& t, const char* campo) {
    const std::string s = LettersDigitsUpper(documento);
    // An overlong number raises an error instead of losing characters. An 11-digit CPF such as
    // 12345678901 passes and becomes "00012345678901".
    if (s.size() > 14) throw EOrviBoleto(TituloCampo(t, campo) + ": o valor " + s + " não cabe em 14 posições");
    return ZeroLeft(s, 14);
}

// Zeros stand for "no date", which a date value cannot express.
ValorCampo DataOuZeros(TDateTime d) { return d > 0 ? ValorCampo(d) : ValorCampo("000000"); }

}  // namespace

std::string TOrviBancoPine::DefineCodigoOcorrencia(TOrviTipoOcorrencia tipo) {
    switch (tipo) {
        case toRemessaBaixar: return "02";
        case toRemessaConcederAbatimento: return "04";
        case toRemessaCancelarAbatimento: return "05";
        case toRemessaAlterarVencimento: return "06";
        case toRemessaProtestar: return "09";
        case toRemessaNaoProtestar: return "10";
        case toRemessaSustarProtesto: return "18";
        case toRemessaAlterarValorTitulo: return "47";
        // Registration has no case of its own, so a type not listed above is also sent as "01". A
        // new command needs its case here or the title goes out as an entry.
        default: return "01";
    }
}

std::string TOrviBancoPine::DefineCodigoEspecieDoc(const std::string& especie) {
    static constexpr std::string_view k[][2] = {{"DM", "01"}, {"NP", "02"}, {"CH", "03"}, {"LC", "04"}, {"RE", "05"},
                                                {"AS", "08"}, {"DS", "12"}, {"CD", "31"}, {"OU", "99"}};
    const std::string e = util::Trim(especie);
    for (const auto& row : k)
        if (e == row[0]) return std::string(row[1]);
    // "DM " is trimmed and gives "01", while a value that is already a code, such as "12", passes
    // through unchanged.
    return e;
}

void TOrviBancoPine::GerarRegistroHeader400(int, TStringList& remessa) {
    remessa.clear();
    remessa.push_back(UpperAscii(Escrever(pine400::kHeader, {Cedente().CodigoCedente, Cedente().Nome, sys::Now()})));
}

// Chooses the content of column 352. Under instruction 94 it is the first message line, or blank
// when there are no messages; otherwise it is the guarantor's name.
std::string TOrviBancoPine::DefineMensagemSacadorAvalista(const TOrviTitulo& t, bool mensagem94) {
    if (mensagem94) return t.Mensagem().empty() ? std::string() : t.Mensagem()[0];
    return t.Sacado().SacadoAvalista.NomeAvalista;
}

void TOrviBancoPine::GerarRegistroTransacao400(TOrviTitulo& t, TStringList& remessa) {
    const TOrviCedente& c = Cedente();
    const TOrviSacado& s = t.Sacado();
    // An unset date would be written as 30/12/1899.
    if (t.Vencimento() <= 0) throw EOrviBoleto(TituloCampo(t, "vencimento") + ": data não informada");
    if (t.DataDocumento <= 0) throw EOrviBoleto(TituloCampo(t, "data de emissão") + ": data não informada");
    const bool comMulta = t.PercentualMulta > 0;
    const char* tipoMulta = !comMulta ? "0" : t.CodigoMulta == cmValorFixo ? "1" : "2";
    // A fixed fine is written in cents, a percentage with two more decimals: 2.50 as an amount
    // gives 250, while 2 percent gives Cents(200), or 20000. The type digit, "1" or "2", tells the
    // two apart, and "0" goes with a zero amount.
    const std::int64_t multa =
        !comMulta ? 0 : t.CodigoMulta == cmValorFixo ? Cents(t.PercentualMulta) : Cents(t.PercentualMulta * 100);
    // Days counted from the due date: a fine starting the day after it gives 1. The protest days
    // below are counted the same way and stay 0 without a protest date.
    const int diasMulta = comMulta ? WholeDays(t.Vencimento(), detail::DataDaMulta(t)) : 0;
    const int diasProtesto = t.DataProtesto() > 0 ? WholeDays(t.Vencimento(), t.DataProtesto()) : 0;
    // Worked out once and passed on, because the detail and the message record must agree on where
    // the first message line goes.
    const bool mensagem94 = t.Instrucao1() == "94" || t.Instrucao2() == "94";
    const std::string endereco = s.Logradouro + " " + s.Numero + " " + s.Complemento;
    const std::string cep = DigitsOnly(s.CEP);
    // The values follow the order of the non-constant fields in kCamposDetalhe. An empty seu
    // número is replaced by the document number, and the discount date is zeroed unless there is a
    // discount. Sequencia is evaluated before the line is added, so it gives this line's own
    // number.
    remessa.push_back(UpperAscii(Escrever(
        pine400::kDetalhe,
        {c.TipoInscricao == pFisica ? "01" : "02", Inscricao(c.CNPJCPF(), t, "inscrição da empresa"), c.CodigoCedente,
         t.NumeroDocumento, MontarCampoNossoNumeroRemessa(t), tipoMulta, multa, diasMulta,
         DefineIdentificacaoEmissao(t), DefineCodigoOcorrencia(t.OcorrenciaOriginal.Tipo),
         t.SeuNumero.empty() ? std::string_view(t.NumeroDocumento) : t.SeuNumero.view(), t.Vencimento(),
         t.ValorDocumento(), fpAOwner->Numero(), DefineCodigoEspecieDoc(t.EspecieDoc), t.Aceite == atSim ? "A" : "N",
         t.DataDocumento, ZeroLeft(util::Trim(t.Instrucao1()), 2), ZeroLeft(util::Trim(t.Instrucao2()), 2),
         t.ValorMoraJuros, t.ValorDesconto > Currency() ? DataOuZeros(detail::DataDoDesconto(t)) : ValorCampo("000000"),
         t.ValorDesconto, t.ValorIOF, t.ValorAbatimento, s.Pessoa == pFisica ? "01" : "02",
         Inscricao(s.CNPJCPF, t, "inscrição do pagador"), s.NomeSacado, endereco, s.Bairro, cep, s.Cidade, s.UF,
         DefineMensagemSacadorAvalista(t, mensagem94), diasProtesto, Sequencia(remessa)},
        &t)));
    MontarRegistroMensagem(t, mensagem94, remessa);
    // The extra records follow their detail line, and each takes its number from the list's size
    // at that moment. Titles collected through Bradesco get no type 5.
    if (!fCorrespondente) MontarRegistroSacadorAvalista(t, remessa);
    GerarRegistrosNFe(t, remessa);
}

void TOrviBancoPine::MontarRegistroMensagem(const TOrviTitulo& t, bool mensagem94, TStringList& remessa) {
    const TStringList& m = t.Mensagem();
    // Without messages, or when the sole line already stands in the detail, no record is written
    // and no sequence number is used.
    if (m.empty() || (mensagem94 && m.size() == 1)) return;
    // With instruction 94 the first line already went into the detail.
    const std::size_t inicio = mensagem94 ? 1 : 0;
    std::string linhas[5];
    for (std::size_t i = inicio; i < m.size() && i < 5; ++i) linhas[i - inicio] = m[i];
    remessa.push_back(UpperAscii(Escrever(
        pine400::kMensagens, {linhas[0], linhas[1], linhas[2], linhas[3], linhas[4], Sequencia(remessa)}, &t)));
}

void TOrviBancoPine::MontarRegistroSacadorAvalista(const TOrviTitulo& t, TStringList& remessa) {
    const TOrviSacadoAvalista& a = t.Sacado().SacadoAvalista;
    // The name decides whether there is a guarantor at all, although this record does not carry
    // it. A name made of blanks counts as none.
    if (util::Trim(a.NomeAvalista).empty()) return;
    remessa.push_back(UpperAscii(Escrever(
        pine400::kAvalista,
        {a.Pessoa == pFisica ? "01" : "02", Inscricao(a.CNPJCPF, t, "inscrição do avalista"),
         a.Logradouro + " " + a.Numero + " " + a.Complemento, a.Bairro, DigitsOnly(a.CEP), a.Cidade, a.UF,
         Sequencia(remessa)},
        &t)));
}

void TOrviBancoPine::GerarRegistrosNFe(const TOrviTitulo& t, TStringList& remessa) {
    const TOrviListadeNFes& notas = t.ListaDadosNFe();
    // One record holds three invoices, so seven give three records, the last with one slot used. A
    // title without invoices gets none.
    for (int i = 0; i < notas.Count(); i += 3) {
        // The defaults fill unused slots with zeros as wide as their fields, 8 for the date and 44
        // for the key. The array is created anew on each pass, so a partly filled last record
        // keeps nothing from the one before.
        struct Slot {
            std::string numero;
            ValorCampo valor = ValorCampo(std::int64_t{0});
            ValorCampo emissao = ValorCampo("00000000");
            std::string chave = std::string(44, '0');
        } slot[3];
        for (int k = 0; k < 3 && i + k < notas.Count(); ++k) {
            const TOrviDadosNFe& n = notas[i + k];
            slot[k].numero = n.NumNFe;
            slot[k].valor = n.ValorNFe;
            // An invoice without an issue date gets the same zeros as an empty slot.
            slot[k].emissao = n.EmissaoNFe > 0 ? ValorCampo(n.EmissaoNFe) : ValorCampo("00000000");
            slot[k].chave = n.ChaveNFe;
        }
        remessa.push_back(UpperAscii(Escrever(
            pine400::kNFe,
            {slot[0].numero, slot[0].valor, slot[0].emissao, slot[0].chave, slot[1].numero, slot[1].valor,
             slot[1].emissao, slot[1].chave, slot[2].numero, slot[2].valor, slot[2].emissao, slot[2].chave,
             Sequencia(remessa)},
            &t)));
    }
}

}  // namespace boleto
