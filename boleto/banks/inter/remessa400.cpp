// Banco Inter CNAB 400 remittance: header, type 1, type 3 (e-mail, guarantor)
// and its trailer. Only registrations: the record has "01" fixed, so any other
// command is refused rather than sent as a second entry. Carteira 112 writes
// zeros as nosso número; the title keeps its own.
#include <cmath>
#include <sstream>

#include <platform/sys/datetime.h>
#include <platform/util/text.h>

#include "boleto/banks/inter/bancointer.h"
#include "boleto/banks/inter/registros400.h"
#include "boleto/boleto.h"
#include "boleto/detail/cnabfields.h"
#include "boleto/detail/registro.h"
#include "boleto/detail/strings.h"

namespace boleto {

namespace util = platform::util;
namespace sys = platform::sys;
using namespace detail;

namespace {

std::int64_t Sequencia(const TStringList& remessa) { return static_cast<std::int64_t>(remessa.size()) + 1; }

std::string Inscricao(std::string_view documento, const TOrviTitulo& t, const char* campo) {
    const std::string s = LettersDigitsUpper(documento);
    if (s.size() > 14) throw EOrviBoleto(TituloCampo(t, campo) + ": o valor " + s + " não cabe em 14 posições");
    return ZeroLeft(s, 14);
}

// Joined by blanks, accents removed, trimmed, runs of blanks made one.
std::string Juntar(std::initializer_list<std::string_view> partes) {
    std::string s;
    for (std::string_view p : partes) {
        s += StripAccents(p);
        s += ' ';
    }
    std::string out;
    for (char ch : s)
        if (ch != ' ' || (!out.empty() && out.back() != ' ')) out += ch;
    return util::Trim(out);
}

std::string CodigoDesconto(TOrviTipoDesconto tipo) {
    switch (tipo) {
        case tdValorFixoAteDataInformada: return "1";
        case tdValorAntecipacaoDiaCorrido: return "2";
        case tdValorAntecipacaoDiaUtil: return "3";
        case tdPercentualAteDataInformada: return "4";
        case tdPercentualSobreValorNominalDiaCorrido: return "5";
        case tdPercentualSobreValorNominalDiaUtil: return "6";
        default: return "0";
    }
}

ValorCampo DataOuZeros(TDateTime d) { return d > 0 ? ValorCampo(d) : ValorCampo("000000"); }

}  // namespace

void TOrviBancoInter::GerarRegistroHeader400(int numeroRemessa, TStringList& remessa) {
    remessa.push_back(UpperAscii(Escrever(inter400::kHeader, {Cedente().Nome, sys::Now(), numeroRemessa})));
}

std::string TOrviBancoInter::GerarRegistroHeader240(int) {
    throw sys::Exception("Não permitido para o layout deste banco.");
}

void TOrviBancoInter::GerarRegistroTransacao400(TOrviTitulo& t, TStringList& remessa) {
    const TOrviCedente& c = Cedente();
    const TOrviSacado& s = t.Sacado();
    if (t.OcorrenciaOriginal.Tipo != toRemessaRegistrar)
        throw EOrviBoleto(TituloCampo(t, "ocorrência") +
                          ": o layout do banco 077 só registra títulos (o comando seria enviado como nova entrada)");
    if (t.Vencimento() <= 0) throw EOrviBoleto(TituloCampo(t, "vencimento") + ": data não informada");
    const bool comJuros = t.ValorMoraJuros > 0;
    const char* codigoJuros = !comJuros ? "0" : t.CodigoMoraJuros == cjValorDia ? "1" : "2";
    const std::int64_t juros = comJuros ? std::llround(t.ValorMoraJuros * 100) : 0;
    const std::string dataJuros = comJuros ? DefineDataMoraJuros(t, "ddmmyy") : std::string("000000");
    const bool comMulta = t.PercentualMulta > 0;
    const char* codigoMulta = !comMulta ? "0" : t.MultaValorFixo ? "1" : "2";
    const std::int64_t valorMulta = comMulta && t.MultaValorFixo ? Cents(t.PercentualMulta) : 0;
    const std::int64_t percentualMulta = comMulta && !t.MultaValorFixo ? Cents(t.PercentualMulta) : 0;
    int diasApos = 0;
    if (t.DataLimitePagto() > 0) {
        const int d = WholeDays(t.Vencimento(), t.DataLimitePagto());
        if (d == 30 || d == 60) diasApos = d;
    }
    std::string mensagem;
    for (const std::string& linha : t.Mensagem()) mensagem += linha + " ";
    const std::string especie = util::Trim(t.EspecieDoc) == "DM" ? "01" : BlankLeft(t.EspecieDoc, 2);
    const std::string nosso = util::Trim(t.Carteira()) == "112" ? std::string(11, '0')
                                                                : NossoNumeroDaCarteira(t) + CalcularDigitoVerificador(t);
    remessa.push_back(UpperAscii(Escrever(
        inter400::kDetalhe,
        {util::Trim(t.Carteira()), ZeroLeft(c.Conta() + c.ContaDigito, 10), t.SeuNumero.view(), codigoMulta,
         valorMulta, percentualMulta, comMulta ? ValorCampo(detail::DataDaMulta(t)) : ValorCampo("000000"),
         nosso, t.NumeroDocumento, t.Vencimento(), t.ValorDocumento(), diasApos, especie, codigoJuros,
         *codigoJuros == '1' ? juros : 0, *codigoJuros == '2' ? juros : 0, dataJuros, CodigoDesconto(t.TipoDesconto),
         t.ValorDesconto, t.ValorDesconto > Currency() ? DataOuZeros(detail::DataDoDesconto(t)) : ValorCampo("000000"),
         t.ValorAbatimento, s.Pessoa == pFisica ? "01" : s.Pessoa == pJuridica ? "02" : "99",
         Inscricao(s.CNPJCPF, t, "inscrição do pagador"), StripAccents(s.NomeSacado),
         Juntar({s.Logradouro, s.Numero, s.Complemento, s.Bairro, s.Cidade, s.UF}),
         ZeroLeft(CepDigitos(t, s.CEP, "CEP do pagador"), 8), Copy(mensagem, 1, 70), Sequencia(remessa)},
        &t)));
    const TOrviSacadoAvalista& a = s.SacadoAvalista;
    if (!util::Trim(a.CNPJCPF).empty()) {
        remessa.push_back(UpperAscii(Escrever(
            inter400::kAvalista,
            {s.Email, a.Pessoa == pFisica ? "01" : "02", Inscricao(a.CNPJCPF, t, "inscrição do avalista"),
             StripAccents(a.NomeAvalista), Juntar({a.Logradouro, a.Numero, a.Complemento}), a.Bairro,
             ZeroLeft(CepDigitos(t, a.CEP, "CEP do avalista"), 8), a.Cidade, a.UF, Sequencia(remessa)},
            &t)));
    } else if (!util::Trim(s.Email).empty()) {
        remessa.push_back(UpperAscii(Escrever(inter400::kEmail, {s.Email, Sequencia(remessa)}, &t)));
    }
}

void TOrviBancoInter::GerarRegistroTrailler400(TStringList& remessa) {
    remessa.push_back(Escrever(inter400::kTrailer,
                               {static_cast<std::int64_t>(remessa.size()) - 1, Sequencia(remessa)}));
}

}  // namespace boleto
