// Banco Rendimento: Bradesco's digit, free field and printed fields under
// bank 633, and the CNAB 400 remittance.
#include "boleto/banks/rendimento/bancorendimento.h"

#include <cmath>

#include <platform/sys/datetime.h>
#include <platform/util/text.h>

#include "boleto/banks/bradesco/bradescocomum.h"
#include "boleto/banks/rendimento/registros400.h"
#include "boleto/boleto.h"
#include "boleto/detail/cnabfields.h"
#include "boleto/detail/registro.h"
#include "boleto/detail/strings.h"

namespace boleto {

namespace util = platform::util;
namespace sys = platform::sys;
using namespace detail;

namespace {

// Any kind other than the two named goes out as "04".
std::string Pessoa(TOrviPessoa p) { return p == pFisica ? "01" : p == pJuridica ? "02" : "04"; }

// Punctuation is dropped and the rest padded on the left: an 11-digit CPF gains three zeros. A
// longer value is refused with the title and field named, not cut to fit.
std::string Inscricao(std::string_view documento, const TOrviTitulo& t, const char* campo) {
    const std::string s = LettersDigitsUpper(documento);
    if (s.size() > 14) throw EOrviBoleto(TituloCampo(t, campo) + ": o valor " + s + " não cabe em 14 posições");
    return ZeroLeft(s, 14);
}

// "DM" becomes "01", while a value already given as "12" matches no row and is returned unchanged.
std::string Especie(const std::string& especie) {
    static constexpr std::string_view k[][2] = {{"DM", "01"}, {"NP", "02"}, {"NS", "03"}, {"CS", "04"},
                                                {"ND", "11"}, {"DS", "12"}, {"OU", "99"}};
    const std::string e = util::Trim(especie);
    for (const auto& row : k)
        if (e == row[0]) return std::string(row[1]);
    // An unlisted kind goes as it is only when it has the field's 2 characters.
    return e;
}

}  // namespace

TOrviBancoRendimento::TOrviBancoRendimento(TOrviBanco& owner) : TOrviBancoClass(owner) { fpLeRetorno = true; }

// fpModulo is shared by every call, so CalculoPadrao comes first and the final multiplier of 7 is
// set after it. Carteira and nosso número are joined in that order, and DigitoP reads its answer
// from the calculator, so Calcular must have run.
std::string TOrviBancoRendimento::CalcularDigitoVerificador(const TOrviTitulo& t) {
    fpModulo.CalculoPadrao();
    fpModulo.MultiplicadorFinal = 7;
    fpModulo.Documento = t.Carteira() + t.NossoNumero();
    fpModulo.Calcular();
    return bradesco::DigitoP(fpModulo);
}

std::string TOrviBancoRendimento::DefineCampoLivreCodigoBarras(const TOrviTitulo& t) {
    const std::string campo = bradesco::CampoLivre(Cedente(), t);
    // The free field of a boleto barcode has exactly 25 digits. A wrong length or a letter in
    // carteira or nosso número is stopped here, before a barcode is built from it.
    if (campo.size() != 25 || DigitsOnly(campo) != campo)
        throw EOrviBoleto(TituloCampo(t, "campo livre") + ": carteira \"" + t.Carteira() + "\" e nosso número \"" +
                          t.NossoNumero() + "\" não compõem o código de barras");
    return campo;
}

std::string TOrviBancoRendimento::MontarCampoNossoNumero(const TOrviTitulo& t) {
    return bradesco::CampoNossoNumero(*this, t);
}

// Gives the form "1234-5/67890-1": agency and digit, then account and digit.
std::string TOrviBancoRendimento::MontarCampoCodigoCedente(const TOrviTitulo&) {
    const TOrviCedente& c = Cedente();
    return c.Agencia() + "-" + c.AgenciaDigito + "/" + c.Conta() + "-" + c.ContaDigito;
}

std::string TOrviBancoRendimento::ComandoRemessa(const TOrviTitulo& t) {
    switch (t.OcorrenciaOriginal.Tipo) {
        case toRemessaRegistrar: return "01";
        case toRemessaBaixar: return "02";
        case toRemessaProtestoFinsFalimentares: return "03";
        case toRemessaConcederAbatimento: return "04";
        case toRemessaCancelarAbatimento: return "05";
        case toRemessaAlterarVencimento: return "06";
        case toRemessaAlterarControleParticipante: return "07";
        case toRemessaAlterarNumeroControle: return "08";
        case toRemessaProtestar: return "09";
        case toRemessaCancelarInstrucaoProtestoBaixa: return "18";
        case toRemessaCancelarInstrucaoProtesto: return "19";
        case toRemessaAlterarValorTitulo: return "20";
        case toRemessaTransferenciaCarteira: return "23";
        case toRemessaDevTransferenciaCarteira: return "24";
        case toRemessaOutrasOcorrencias: return "31";
        default: break;
    }
    throw EOrviBoleto(TituloCampo(t, "ocorrência") +
                      ": comando sem código no layout do banco 633 (seria enviado como nova entrada)");
}

// The file number argument is not used. Values are passed in the order of the fields in kHeader,
// so a change to that layout must be matched here.
void TOrviBancoRendimento::GerarRegistroHeader400(int, TStringList& remessa) {
    remessa.push_back(UpperAscii(Escrever(rendimento400::kHeader,
                                          {ZeroLeft(util::Trim(Cedente().CodigoCedente), 14), Cedente().Nome, sys::Now()})));
}

// Refusals of dates, carteira, inscription or command are thrown before push_back, so a title
// refused for one of them adds no detail line.
void TOrviBancoRendimento::GerarRegistroTransacao400(TOrviTitulo& t, TStringList& remessa) {
    const TOrviCedente& c = Cedente();
    const TOrviSacado& s = t.Sacado();
    if (t.Vencimento() <= 0) throw EOrviBoleto(TituloCampo(t, "vencimento") + ": data não informada");
    if (t.DataDocumento <= 0) throw EOrviBoleto(TituloCampo(t, "data de emissão") + ": data não informada");
    // Only these two kinds have a code; nullptr marks the others for the refusal that follows.
    const char* carteira = t.CaracTitulo == tcSimples ? "1" : t.CaracTitulo == tcVinculada ? "2" : nullptr;
    if (!carteira) throw EOrviBoleto(TituloCampo(t, "carteira") + ": só há carteira para cobrança simples ou vinculada");
    double percentual = 0;
    if (t.PercentualMulta > 0) {
        const double valor = t.ValorDocumento().ToDouble();
        // A fixed fine is turned into a percentage of the face value: 5.00 on 200.00 gives 2.5,
        // which the record carries as 25000, with four implied decimals. A face value of zero
        // gives 0 and avoids the division.
        percentual = !t.MultaValorFixo ? t.PercentualMulta : valor > 0 ? t.PercentualMulta * 100 / valor : 0;
    }
    // Counts days from the due date: due on the 10th and protest on the 15th gives 5. A missing
    // protest date, or one not after the due date, gives 0, so the count is never negative.
    const int diasProtesto = t.DataProtesto() > 0 && t.DataProtesto() > t.Vencimento()
                                 ? WholeDays(t.Vencimento(), t.DataProtesto())
                                 : 0;
    // A discount date before 2000 counts as none, and the field is then filled with six zeros
    // instead of a date.
    const TDateTime desconto = detail::DataDoDesconto(t) >= sys::EncodeDate(2000, 1, 1) ? detail::DataDoDesconto(t) : 0;
    // The values follow the field order of kDetalhe. The last is the line's own sequence number,
    // computed before the line is added: with only the header in the list, the first detail gets
    // 2.
    remessa.push_back(UpperAscii(Escrever(
        rendimento400::kDetalhe,
        {Pessoa(s.Pessoa), Inscricao(c.CNPJCPF(), t, "inscrição da empresa"), ZeroLeft(util::Trim(c.CodigoCedente), 14),
         t.PercentualMulta <= 0 ? "0" : "2", static_cast<std::int64_t>(std::llround(percentual * 10000)), carteira,
         ComandoRemessa(t), t.NumeroDocumento, t.Vencimento(), t.ValorDocumento(), Especie(t.EspecieDoc),
         t.DataDocumento, t.ValorMoraJuros, desconto > 0 ? ValorCampo(desconto) : ValorCampo("000000"),
         t.ValorDesconto, t.ValorIOF, t.ValorAbatimento, Pessoa(s.Pessoa), Inscricao(s.CNPJCPF, t, "inscrição do pagador"),
         s.NomeSacado, s.Logradouro + " " + s.Numero + " " + s.Complemento, s.Bairro,
         CepDigitos(t, s.CEP, "CEP do pagador"), s.Cidade, s.UF, s.SacadoAvalista.NomeAvalista, diasProtesto,
         static_cast<std::int64_t>(remessa.size()) + 1},
        &t)));
    // Must follow the detail, as the message record belongs to the title above it and takes the
    // next sequence number.
    MontarRegistroMensagemRendimento(t, remessa);
}

// Lines 2 to 5 of the message; the first is never written.
void TOrviBancoRendimento::MontarRegistroMensagemRendimento(const TOrviTitulo& t, TStringList& remessa) {
    const TStringList& m = t.Mensagem();
    // A message of one line or none produces no record, so the sequence continues with the next
    // title.
    if (m.size() < 2) return;
    // Missing lines read as empty instead of indexing past the end: with three lines in the
    // message, the third and fourth fields of the record stay blank.
    auto linha = [&](std::size_t i) { return i < m.size() ? m[i] : std::string(); };
    remessa.push_back(UpperAscii(Escrever(rendimento400::kMensagens,
                                          {linha(1), linha(2), linha(3), linha(4),
                                           static_cast<std::int64_t>(remessa.size()) + 1},
                                          &t)));
}

}  // namespace boleto
