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

// Dates before 2000 count as not set.
bool DataDefinida(TDateTime d) { return d >= sys::EncodeDate(2000, 1, 1); }

std::string DataOu(TDateTime d, const char* vazio) {
    return DataDefinida(d) ? sys::FormatDateTime("ddmmyy", d) : std::string(vazio);
}

std::string Inscricao(std::string_view documento, const TOrviTitulo& t, const char* campo) {
    const std::string s = LettersDigitsUpper(documento);
    if (s.size() > 14) throw EOrviBoleto(TituloCampo(t, campo) + ": o valor " + s + " não cabe em 14 posições");
    return ZeroLeft(s, 14);
}

std::string Centavos13(Currency v, const TOrviTitulo& t, const char* campo) {
    return NumeroCampo(Cents(v), 13, TituloCampo(t, campo));
}

std::string DoisDigitos(std::string_view tipo, const TOrviTitulo& t) {
    return NumeroCampo(ToInt(tipo, 0), 2, TituloCampo(t, "tipo de inscrição do beneficiário"));
}

constexpr std::size_t kPrimeiraMensagem = 30;

}  // namespace

void TOrviBancoC6::GerarRegistroHeader400(int numeroRemessa, TStringList& remessa) {
    const TOrviCedente& c = Cedente();
    const std::string conta = c.Modalidade == "2" ? std::string(12, '0') : ZeroLeft(c.Conta() + c.ContaDigito, 12);
    remessa.push_back(UpperAscii(Escrever(
        c6400::kHeader, {ZeroLeft(util::Trim(c.CodigoCedente), 12), c.Nome, sys::Now(), conta, numeroRemessa})));
}

std::string TOrviBancoC6::GerarRegistroHeader240(int) {
    throw platform::sys::Exception("Não permitido para o layout deste banco.");
}

void TOrviBancoC6::GerarRegistroTransacao400(TOrviTitulo& t, TStringList& remessa) {
    const TOrviCedente& c = Cedente();
    const TOrviSacado& s = t.Sacado();
    if (!DataDefinida(t.Vencimento())) throw EOrviBoleto(TituloCampo(t, "vencimento") + ": data não informada");
    if (!DataDefinida(t.DataDocumento)) throw EOrviBoleto(TituloCampo(t, "data de emissão") + ": data não informada");
    const std::string mensagem = MensagemUnida(t);
    const bool minMax = t.ValorMinPagamento() != Currency() && t.ValorMaxPagamento() != Currency();
    auto faixa = [&](Currency valor, Currency percentual, const char* campo) {
        if (valor == Currency()) return std::string(13, ' ');
        return Centavos13(valor > Currency() ? valor : percentual, t, campo);
    };
    const bool parciais =
        t.QtdePagamentoParcial() != 0 && t.TipoPagamento() != tpNao_Aceita_Valor_Divergente;
    const std::string tipoInscricao = DefineTipoInscricao();
    remessa.push_back(UpperAscii(Escrever(
        c6400::kDetalhe,
        {tipoInscricao, Inscricao(c.CNPJCPF(), t, "inscrição da empresa"), ZeroLeft(c.Conta() + c.ContaDigito, 12),
         t.SeuNumero.empty() ? std::string_view(t.NumeroDocumento) : t.SeuNumero.view(), t.NossoNumero(),
         CalcularDigitoVerificador(t), ToInt(t.Carteira(), -1) == 20 ? "336" : "000", t.Carteira(),
         TipoOcorrenciaToCodRemessa(t.OcorrenciaOriginal.Tipo),
         t.NumeroDocumento.empty() ? t.SeuNumero.view() : std::string_view(t.NumeroDocumento), t.Vencimento(),
         t.ValorDocumento(), DefineEspecieDoc(t), t.DataDocumento, DefineInstrucoesProtesto(t), JurosAoDia(t),
         t.ValorDesconto > Currency() ? DataOu(t.DataDesconto, "      ") : std::string(6, ' '), t.ValorDesconto,
         DataOu(t.DataMulta, "000000"), t.ValorAbatimento, DefineTipoSacado(t),
         Inscricao(s.CNPJCPF, t, "inscrição do pagador"), s.NomeSacado,
         s.Logradouro + " " + s.Numero + " " + s.Complemento, s.Bairro, CepDigitos(t, s.CEP, "CEP do pagador"),
         s.Cidade, s.UF, Copy(mensagem, 1, static_cast<long>(kPrimeiraMensagem)),
         t.PercentualMulta <= 0 ? "0" : "2", static_cast<std::int64_t>(std::llround(CalcularPadraoMulta(t))),
         DataOu(t.DataMoraJuros, "000000"), t.DiasDeProtesto(), static_cast<std::int64_t>(remessa.size()) + 1,
         // The tail: always written, blank-filled here.
         DoisDigitos(tipoInscricao, t), Inscricao(c.CNPJCPF(), t, "inscrição do beneficiário"),
         BlankRight(c.Nome, 40), BlankRight(c.Logradouro + " " + c.NumeroRes + " " + c.Complemento, 40),
         BlankRight(c.Cidade, 15), BlankRight(c.UF, 2), BlankRight(DigitsOnly(c.CEP), 8), BlankRight(s.Email, 120),
         DataOu(t.DataDesconto2(), "      "),
         t.ValorDesconto2() > Currency() ? Centavos13(t.ValorDesconto2(), t, "valor do desconto 2") : std::string(13, ' '),
         DataOu(t.DataDesconto3(), "      "),
         t.ValorDesconto3() > Currency() ? Centavos13(t.ValorDesconto3(), t, "valor do desconto 3") : std::string(13, ' '),
         DefineTipoPagamento(t.TipoPagamento()),
         !minMax ? " " : t.PercentualMinPagamento() > Currency() ? "P" : "V",
         faixa(t.ValorMinPagamento(), t.PercentualMinPagamento(), "mínimo"),
         faixa(t.ValorMaxPagamento(), t.PercentualMaxPagamento(), "máximo"), " ",
         parciais ? NumeroCampo(t.QtdePagamentoParcial(), 2, TituloCampo(t, "pagamentos parciais")) : std::string("  ")},
        &t)));
    const std::string mensagens = MontaInstrucoesCNAB400(t, static_cast<int>(remessa.size()));
    if (!mensagens.empty()) remessa.push_back(mensagens);
}

// What is left of the joined message after the detail's 30 characters, in
// four 80-character pieces.
std::string TOrviBancoC6::MontaInstrucoesCNAB400(const TOrviTitulo& t, int registros) {
    const std::string resto = Copy(MensagemUnida(t), static_cast<long>(kPrimeiraMensagem) + 1, 1 << 20);
    if (util::Trim(resto).empty()) return {};
    auto parte = [&](int i) { return Copy(resto, 1 + 80 * i, 80); };
    return UpperAscii(Escrever(
        c6400::kMensagens,
        {parte(0), parte(1), parte(2), parte(3),
         t.NumeroDocumento.empty() ? t.SeuNumero.view() : std::string_view(t.NumeroDocumento), t.Vencimento(),
         t.ValorDocumento(), static_cast<std::int64_t>(registros) + 1},
        &t));
}

}  // namespace boleto
