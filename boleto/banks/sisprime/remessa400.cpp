// Sisprime CNAB 400 remittance: header "MX", a detail and its message record,
// trailer. The instruction and its days are the record's; the title keeps its
// own, and a title whose days lie outside 5-55 is refused before any line.
#include <platform/sys/datetime.h>
#include <platform/util/text.h>

#include "boleto/banks/sisprime/bancosisprime.h"
#include "boleto/banks/sisprime/registros400.h"
#include "boleto/boleto.h"
#include "boleto/detail/cnabfields.h"
#include "boleto/detail/registro.h"
#include "boleto/detail/strings.h"

namespace boleto {

namespace sys = platform::sys;
namespace util = platform::util;
using namespace detail;

namespace {

std::string Data6(TDateTime d) {
    return d < sys::EncodeDate(2000, 1, 1) ? std::string("000000") : sys::FormatDateTime("ddmmyy", d);
}

std::string Especie(const std::string& especie) {
    static constexpr std::string_view k[][2] = {{"DM", "01"}, {"NP", "02"}, {"NS", "03"}, {"CS", "04"},
                                                {"REC", "05"}, {"LC", "10"}, {"ND", "11"}, {"DS", "12"},
                                                {"Outros", "99"}};
    const std::string e = util::Trim(especie);
    for (const auto& row : k)
        if (e == row[0]) return std::string(row[1]);
    return e;
}

// Monday-to-Friday days after `de`, up to and including `ate`.
int DiasUteis(TDateTime de, TDateTime ate) {
    if (de <= 0) return 0;
    int n = 0;
    for (TDateTime d = sys::IncDay(de, 1); d <= ate; d = sys::IncDay(d, 1)) {
        const int dia = sys::DayOfWeek(d);  // 1 Sunday .. 7 Saturday
        if (dia != 1 && dia != 7) ++n;
    }
    return n;
}

}  // namespace

std::string TOrviBancoSisprime::CodigoRemessa(TOrviTipoOcorrencia tipo) {
    switch (tipo) {
        case toRemessaBaixar: return "02";
        case toRemessaConcederAbatimento: return "04";
        case toRemessaCancelarAbatimento: return "05";
        case toRemessaAlterarVencimento: return "06";
        case toRemessaProtestar: return "09";
        case toRemessaCancelarInstrucaoProtestoBaixa: return "18";
        case toRemessaCancelarInstrucaoProtesto: return "19";
        case toRemessaAlterarNumeroControle: return "08";
        case toRemessaOutrasOcorrencias: return "31";
        case toRemessaAlterarControleParticipante: return "07";
        case toRemessaTransferenciaCarteira: return "23";
        case toRemessaDevTransferenciaCarteira: return "24";
        case toRemessaProtestoFinsFalimentares: return "03";
        case toRemessaAlterarValorTitulo: return "20";
        default: return "01";
    }
}

std::string TOrviBancoSisprime::InstrucaoEDias(const TOrviTitulo& t) {
    std::int64_t instrucao = ToInt(util::Trim(t.Instrucao1()), 0);
    if (instrucao == 0) {
        if (t.DiasDeProtesto() > 0) instrucao = t.TipoDiasProtesto() == diUteis ? 2 : 1;
        else instrucao = t.DiasDeNegativacao() > 0 ? 7 : 3;
    }
    int dias = 0;
    switch (instrucao) {
        case 1: dias = WholeDays(t.Vencimento(), t.DataProtesto()); break;
        case 2: dias = DiasUteis(t.Vencimento(), t.DataProtesto()); break;
        case 7: dias = WholeDays(t.Vencimento(), t.DataNegativacao()); break;
        case 3:
        case 99: break;
        default: instrucao = 0;
    }
    if ((instrucao == 1 || instrucao == 2 || instrucao == 7) && (dias < 5 || dias > 55))
        throw EOrviBoleto("O número de dias a protestar / negativar deve ser mínimo 05 a máximo 55 dias");
    return IntDigits(instrucao, 2) + IntDigits(dias, 2);
}

void TOrviBancoSisprime::GerarRegistroHeader400(int numeroRemessa, TStringList& remessa) {
    const TOrviCedente& c = Cedente();
    remessa.push_back(UpperAscii(Escrever(sisprime400::kHeader, {ZeroLeft(c.CodigoCedente, 20), c.Nome, fpNumero,
                                                                 fpNome, sys::FormatDateTime("ddmmyy", sys::Now()),
                                                                 numeroRemessa})));
}

void TOrviBancoSisprime::GerarRegistroTransacao400(TOrviTitulo& titulo, TStringList& remessa) {
    const TOrviTitulo& t = titulo;
    const TOrviCedente& c = Cedente();
    const TOrviSacado& s = t.Sacado();
    const std::string instrucao = InstrucaoEDias(t);
    std::string nosso = t.NossoNumero();
    std::string digito = nosso.empty() ? std::string("0") : CalcularDigitoVerificador(t);
    if (c.ResponEmissao == tbBancoEmite && ToInt(ZeroLeft(DigitsOnly(nosso), 11), 0) == 0) {
        nosso = std::string(11, '0');
        digito = "0";
    }
    const std::string pessoa = s.Pessoa == pFisica ? "01" : s.Pessoa == pJuridica ? "02" : "99";
    const std::string endereco = s.Logradouro + " " + s.Numero + " " + s.Complemento;
    const auto seq = static_cast<std::int64_t>(remessa.size()) + 1;
    // Detail and message record are made before either goes into the list.
    std::string detalhe = UpperAscii(Escrever(
        sisprime400::kDetalhe,
        {ToInt(util::Trim(t.Carteira()), 0), ToInt(DigitsOnly(c.Agencia()), 0), ToInt(DigitsOnly(c.Conta()), 0),
         BlankRight(c.ContaDigito, 1), t.SeuNumero.view(), t.PercentualMulta > 0 ? "2" : "0",
         Cents(t.PercentualMulta), nosso, digito, t.CarteiraEnvio != tceCedente ? "1" : "2",
         CodigoRemessa(t.OcorrenciaOriginal.Tipo), t.NumeroDocumento, t.Vencimento(), t.ValorDocumento(),
         Especie(t.EspecieDoc), t.DataDocumento, instrucao, t.ValorMoraJuros, Data6(detail::DataDoDesconto(t)), t.ValorDesconto,
         t.ValorAbatimento, pessoa, ZeroLeft(LettersDigitsUpper(s.CNPJCPF), 14), s.NomeSacado, endereco,
         CepDigitos(t, s.CEP, "CEP do pagador"), s.Bairro, s.Cidade, s.UF, seq},
        &t));
    const TStringList& m = t.Mensagem();
    std::string mensagens;
    if (!m.empty()) {
        auto linha = [&m](std::size_t i) { return i < m.size() ? m[i] : std::string(); };
        mensagens = UpperAscii(
            Escrever(sisprime400::kMensagens, {linha(0), linha(1), linha(2), linha(3), seq + 1}, &t));
    }
    remessa.push_back(std::move(detalhe));
    if (!mensagens.empty()) remessa.push_back(std::move(mensagens));
}

void TOrviBancoSisprime::GerarRegistroTrailler400(TStringList& remessa) {
    remessa.push_back(Escrever(sisprime400::kTrailer, {static_cast<std::int64_t>(remessa.size()) + 1}));
}

}  // namespace boleto
