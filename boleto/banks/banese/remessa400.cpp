// Banese CNAB 400 remittance: header, one detail per title, the common
// trailer; records upper-cased. Documents and numbers are zero-filled on the
// left; values that do not fit are refused. Titles are not changed.
#include <platform/sys/datetime.h>
#include <platform/util/text.h>

#include "boleto/banks/banese/bancobanese.h"
#include "boleto/banks/banese/registros400.h"
#include "boleto/boleto.h"
#include "boleto/detail/cnab400registros.h"
#include "boleto/detail/cnabfields.h"
#include "boleto/detail/registro.h"
#include "boleto/detail/strings.h"

namespace boleto {

namespace sys = platform::sys;
namespace util = platform::util;
using namespace detail;

namespace {

std::int64_t Sequencia(const TStringList& r) { return static_cast<std::int64_t>(r.size()) + 1; }

std::string Preenchido(const std::string& v, std::size_t n, const std::string& onde) {
    if (Length(v) > n)
        throw EOrviBoleto(onde + ": o valor \"" + v + "\" não cabe em " + std::to_string(n) + " posições");
    return ZeroLeft(v, n);
}

std::string ContaHeader(const TOrviCedente& c) { return DigitsOnly(util::Copy(util::Trim(c.Conta()), 1, 11)); }

std::string CodigoMovimento(TOrviTipoOcorrencia tipo) {
    switch (tipo) {
        case toRemessaBaixar: return "02";
        case toRemessaConcederAbatimento: return "04";
        case toRemessaCancelarAbatimento: return "05";
        case toRemessaAlterarVencimento: return "06";
        case toRemessaProtestar: return "09";
        case toRemessaCancelarInstrucaoProtestoBaixa: return "20";
        case toRemessaCancelarInstrucaoProtesto: return "18";
        case toRemessaAlterarNumeroControle: return "08";
        case toRemessaOutrasOcorrencias: return "31";
        default: return "01";
    }
}

}  // namespace

void TOrviBancoBanese::GerarRegistroHeader400(int, TStringList& remessa) {
    const TOrviCedente& c = Cedente();
    remessa.push_back(UpperAscii(Escrever(banese400::kHeader, {ContaHeader(c), c.Nome, sys::Now()})));
}

void TOrviBancoBanese::GerarRegistroTransacao400(TOrviTitulo& titulo, TStringList& remessa) {
    const TOrviTitulo& t = titulo;
    const TOrviCedente& c = Cedente();
    const TOrviSacado& s = t.Sacado();
    const TOrviSacadoAvalista& a = s.SacadoAvalista;
    if (t.Vencimento() <= 0) throw EOrviBoleto(TituloCampo(t, "vencimento") + ": data não informada");
    if (t.DataDocumento <= 0) throw EOrviBoleto(TituloCampo(t, "data de emissão") + ": data não informada");
    // The bank prints (or pre-prints) the boleto: "00000" and "21"; the payee does: "00501" and "01".
    const bool banco = c.ResponEmissao == tbBancoEmite || c.ResponEmissao == tbBancoReemite ||
                       c.ResponEmissao == tbBancoPreEmite;
    std::string instrucoes;
    if (t.DataProtesto() > 0 && t.DataProtesto() > t.Vencimento())
        instrucoes = "P6" + NumeroCampo(WholeDays(t.Vencimento(), t.DataProtesto()), 2, TituloCampo(t, "dias de protesto"));
    else
        instrucoes = Preenchido(util::Trim(t.Instrucao1()), 2, TituloCampo(t, "instrução 1")) +
                     Preenchido(util::Trim(t.Instrucao2()), 2, TituloCampo(t, "instrução 2"));
    const std::string avalista = LettersDigitsUpper(a.CNPJCPF);
    const std::string tipoAvalista =
        a.CNPJCPF.empty() ? "0" : a.Pessoa == pFisica ? "1" : a.Pessoa == pJuridica ? "2" : "9";
    const TStringList& mensagem = t.Mensagem();
    remessa.push_back(UpperAscii(Escrever(
        banese400::kDetalhe,
        {c.TipoInscricao == pFisica ? "01" : "02",
         // The document on the left of its zeros would be another number.
         Preenchido(LettersDigitsUpper(c.CNPJCPF()), 14, "Remessa, inscrição do beneficiário"), ContaHeader(c),
         t.SeuNumero.view(), "0" + MontarCampoNossoNumero(t), t.PercentualMulta > 0 ? "1" : "0",
         t.PercentualMulta, tipoAvalista, Preenchido(avalista, 14, TituloCampo(t, "inscrição do avalista")),
         ToInt(util::Trim(t.Carteira()), 0), CodigoMovimento(t.OcorrenciaOriginal.Tipo), t.NumeroDocumento,
         t.Vencimento(), t.ValorDocumento(), banco ? "00000" : "00501", banco ? "21" : "01",
         t.Aceite == atSim ? "A" : "N", t.DataDocumento, instrucoes, t.ValorMoraJuros > 0 ? "0" : "9",
         t.ValorMoraJuros,
         detail::DataDoDesconto(t) < sys::EncodeDate(2000, 1, 1) ? std::string("000000")
                                                       : sys::FormatDateTime("ddmmyy", detail::DataDoDesconto(t)),
         t.ValorDesconto, t.ValorIOF, t.ValorAbatimento,
         s.Pessoa == pFisica ? "01" : s.Pessoa == pJuridica ? "02" : "99",
         Preenchido(LettersDigitsUpper(s.CNPJCPF), 14, TituloCampo(t, "inscrição do pagador")), s.NomeSacado,
         s.Logradouro + s.Numero, s.Bairro, CepDigitos(t, s.CEP, "CEP do pagador"), s.Cidade, s.UF,
         mensagem.empty() ? std::string() : mensagem[0], Sequencia(remessa)},
        &t)));
}

void TOrviBancoBanese::GerarRegistroTrailler400(TStringList& remessa) {
    remessa.push_back(Escrever(cnab400::kTrailer, {Sequencia(remessa)}));
}

}  // namespace boleto
