// Money Plus CNAB 400 details: type 1, the base instruction line, the extra
// message line of layout version 3 with a protest date, and the guarantor's
// type 7 of version 2. Header and trailer are the base records.
#include <platform/sys/datetime.h>
#include <platform/util/text.h>

#include "boleto/banks/bradesco/bradescocomum.h"
#include "boleto/banks/moneyplus/bancobradescomoneyplus.h"
#include "boleto/boleto.h"
#include "boleto/detail/cnabfields.h"
#include "boleto/detail/strings.h"

namespace boleto {

namespace util = platform::util;
namespace sys = platform::sys;
using namespace detail;

namespace {

std::string Data6(TDateTime d) { return sys::FormatDateTime("ddmmyy", d); }

}  // namespace

void TOrviBancoBradescoMoneyPlus::GerarRegistroTransacao400(TOrviTitulo& t, TStringList& remessa) {
    const TOrviCedente& c = Cedente();
    const bool v2 = fpLayoutVersaoArquivo == 2;
    auto valor = [&](Currency v, std::size_t n, const char* campo) { return NumeroCampo(Cents(v), n, TituloCampo(t, campo)); };
    auto seq = [&] { return NumeroCampo(static_cast<std::int64_t>(remessa.size()) + 1, 6, "Remessa, sequência"); };
    std::string nosso, digito;
    DefineNossoNumeroRemessa(t, nosso, digito);
    const TOrviSacado& s = t.Sacado();
    const TOrviSacadoAvalista& a = s.SacadoAvalista;
    const std::string avalista =
        v2 ? std::string(60, ' ')
           : DefineTipoSacadoAvalista(t) + ZeroLeft(LettersDigitsUpper(a.CNPJCPF), 14) + BlankRight(a.NomeAvalista, 40) +
                 std::string(5, ' ');
    const std::string linha =
        "1" + std::string(19, '0') + "0" + NumeroCampo(ToInt(util::Trim(t.Carteira()), 0), 3, TituloCampo(t, "carteira")) +
        IntDigits(ToInt(DigitsOnly(c.Agencia()), 0), 5) + IntDigits(ToInt(DigitsOnly(c.Conta()), 0), 7) +
        ZeroLeft(util::Trim(c.ContaDigito), 1) + BlankRight(t.SeuNumero, 15) + std::string(10, ' ') +
        (v2 ? "274" : "000") + (t.PercentualMulta > 0 ? "2" : "0") +
        NumeroCampo(Cents(bradesco::PercentualMulta(t)), 4, TituloCampo(t, "percentual de multa")) + ZeroLeft(nosso, 11) +
        BlankLeft(digito, 1) + valor(t.ValorDescontoAntDia(), 10, "desconto por dia") +
        (v2 ? std::string(" ") : DefineCarteiraEnvio(t)) + (v2 ? " " : "N") + std::string(10, ' ') + " " +
        (v2 ? " " : "2") + (v2 ? "01" : "  ") + TipoOcorrenciaToCodRemessa(t.OcorrenciaOriginal.Tipo) +
        BlankRight(t.NumeroDocumento, 10) + Data6(t.Vencimento()) + valor(t.ValorDocumento(), 13, "valor do documento") +
        std::string(8, '0') + BlankRight(DefineEspecieDoc(t), 2) + "N" + Data6(t.DataDocumento) +
        (v2 ? std::string(4, ' ') : DefineInstrucoesProtesto(t)) +
        NumeroCampo(Cents(t.ValorMoraJuros), 13, TituloCampo(t, "juros de mora")) +
        (t.DataDesconto < sys::EncodeDate(2000, 1, 1) ? std::string("000000") : Data6(t.DataDesconto)) +
        valor(t.ValorDesconto, 13, "valor do desconto") + valor(t.ValorIOF, 13, "valor do IOF") +
        valor(t.ValorAbatimento, 13, "valor do abatimento") + DefineTipoSacado(t) +
        ZeroLeft(LettersDigitsUpper(s.CNPJCPF), 14) + BlankRight(s.NomeSacado, 40) +
        BlankRight(s.Logradouro + " " + s.Numero + " " + s.Complemento, 40) + BlankRight(s.Mensagem, 12) +
        BlankRight(CepDigitos(t, s.CEP, "CEP do pagador"), 8) + avalista + seq();
    const std::string chave = t.ListaDadosNFe().Count() > 0 ? t.ListaDadosNFe()[0].ChaveNFe : std::string();
    remessa.push_back(UpperAscii(linha + chave));

    const std::string instrucoes = MontaInstrucoesCNAB400(t, static_cast<int>(remessa.size()));
    if (!instrucoes.empty()) remessa.push_back(UpperAscii(instrucoes));

    if (fpLayoutVersaoArquivo == 3 && t.DataProtesto() > t.Vencimento()) {
        auto msg = [&](std::size_t i) { return BlankRight(i < t.Mensagem().size() ? t.Mensagem()[i] : std::string(), 80); };
        remessa.push_back(UpperAscii("2" + msg(0) + msg(1) + msg(2) + msg(3) + BlankRight(s.Numero, 6) +
                                     BlankRight(s.Bairro, 20) + BlankRight(s.UF, 2) + BlankRight(s.Cidade, 30) +
                                     std::string(15, ' ') + seq()));
    }
    if (v2 && !a.NomeAvalista.empty()) {
        remessa.push_back(UpperAscii("7" + BlankRight(a.Logradouro, 45) + BlankRight(CepDigitos(t, a.CEP, "CEP do avalista"), 8) +
                                     BlankRight(a.Cidade, 20) + BlankRight(a.UF, 2) + std::string(290, ' ') +
                                     ZeroLeft(t.Carteira(), 3) + ZeroLeft(DigitsOnly(c.Agencia()), 5) +
                                     ZeroLeft(c.Conta(), 7) + ZeroLeft(c.ContaDigito, 1) + ZeroLeft(t.NossoNumero(), 11) +
                                     BlankLeft(digito, 1) + seq()));
    }
}

}  // namespace boleto
