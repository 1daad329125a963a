// Bradesco CNAB 240 remittance details: segments P and Q, and R when the
// title has a second or third discount or a fine. Headers and trailers are
// the base records; each segment counts in QtdRegsLote.
#include <platform/sys/datetime.h>
#include <platform/util/text.h>

#include "boleto/banks/bradesco/bancobradesco.h"
#include "boleto/banks/bradesco/bradescocomum.h"
#include "boleto/banks/bradesco/registros240.h"
#include "boleto/boleto.h"
#include "boleto/detail/cnab240registros.h"
#include "boleto/detail/cnabfields.h"
#include "boleto/detail/strings.h"

namespace boleto {

namespace util = platform::util;
namespace sys = platform::sys;
using namespace detail;

namespace bradesco {

std::string SegmentoP(TOrviBancoClass& l, const TOrviCedente& c, const TOrviTitulo& t, int registro,
                      const std::string& movimento) {
    const bool protesto = t.DataProtesto() > 0 && t.DiasDeProtesto() > 0;
    const bool baixa = t.DataBaixa > 0 && t.DataBaixa > t.Vencimento();
    const std::string emissao = l.DefineResponEmissao();
    return Escrever(
        cnab240::kSegmentoP,
        {l.Numero(), registro, movimento, ZeroLeft(DigitsOnly(c.Agencia()), 5),
         detail::PadRight(c.AgenciaDigito, 1, '0').substr(0, 1), ZeroLeft(c.Conta(), 12), ZeroLeft(c.ContaDigito, 1),
         ZeroLeft(t.Carteira(), 3) + "00000" + ZeroLeft(t.NossoNumero(), 11) + l.CalcularDigitoVerificador(t),
         l.DefineCaracTitulo(t), "1", emissao, emissao, t.NumeroDocumento, t.Vencimento(), t.ValorDocumento(), "0",
         l.DefineEspecieDoc(t), l.DefineAceite(t), t.DataDocumento, l.DefineCodigoMoraJuros(t),
         l.DefineDataMoraJuros(t, "ddmmyyyy"), t.ValorMoraJuros > 0 ? t.ValorMoraJuros : 0.0, l.DefineCodigoDesconto(t),
         l.DefineDataDesconto(t, "ddmmyyyy"), t.ValorDesconto > Currency() ? t.ValorDesconto : Currency(), t.ValorIOF,
         t.ValorAbatimento, t.SeuNumero.empty() ? std::string_view(t.NumeroDocumento) : t.SeuNumero.view(),
         protesto ? l.DefineTipoDiasProtesto(t) : "3", protesto ? t.DiasDeProtesto() : 0, baixa ? "1" : "2",
         baixa ? NumeroCampo(WholeDays(t.Vencimento(), t.DataBaixa), 3, TituloCampo(t, "dias para baixa"))
               : std::string("000")},
        &t);
}

std::string SegmentoQ(TOrviBancoClass& l, const TOrviTitulo& t, int registro, const std::string& movimento,
                      bool comBairroEAvalista) {
    const TOrviSacado& s = t.Sacado();
    const TOrviSacadoAvalista& a = s.SacadoAvalista;
    const std::string endereco = comBairroEAvalista ? JuntarComBrancos({s.Logradouro, s.Numero, s.Complemento, s.Bairro})
                                                    : JuntarComBrancos({s.Logradouro, s.Numero, s.Complemento});
    return Escrever(cnab240::kSegmentoQ,
                    {l.Numero(), registro, movimento, s.Pessoa == pJuridica ? "2" : "1",
                     ZeroLeft(LettersDigitsUpper(s.CNPJCPF), 15), s.NomeSacado, endereco, s.Bairro,
                     CepDigitos(t, s.CEP, "CEP do pagador"), s.Cidade, s.UF, "0",
                     comBairroEAvalista ? ZeroLeft(LettersDigitsUpper(a.CNPJCPF), 15) : std::string(15, '0'),
                     comBairroEAvalista ? std::string_view(a.NomeAvalista) : std::string_view()},
                    &t);
}

// Segment R; without discounts (Money Plus) their fields hold zeros.
std::string SegmentoR(TOrviBancoClass& l, const TOrviTitulo& t, int registro, const std::string& movimento,
                      bool comDescontos) {
    auto data8 = [](TDateTime d) { return sys::FormatDateTime("ddmmyyyy", d); };
    auto ativo = [&](TOrviTipoDesconto tipo) { return comDescontos && tipo != tdNaoConcederDesconto; };
    auto codigo = [&](TOrviTipoDesconto tipo) { return comDescontos ? l.TipoDescontoToString(tipo) : std::string("0"); };
    auto data = [&](TOrviTipoDesconto tipo, TDateTime d) { return ativo(tipo) && d > 0 ? data8(d) : std::string(8, '0'); };
    auto valor = [&](TOrviTipoDesconto tipo, Currency v) { return ativo(tipo) && v > Currency() ? v : Currency(); };
    return Escrever(bradesco240::kSegmentoR,
                    {l.Numero(), registro, movimento, codigo(t.TipoDesconto2()),
                     data(t.TipoDesconto2(), t.DataDesconto2()), valor(t.TipoDesconto2(), t.ValorDesconto2()),
                     codigo(t.TipoDesconto3()), data(t.TipoDesconto3(), t.DataDesconto3()),
                     valor(t.TipoDesconto3(), t.ValorDesconto3()), l.DefineCodigoMulta(t),
                     l.DefineDataMulta(t, "ddmmyyyy"), t.PercentualMulta > 0 ? t.PercentualMulta : 0.0, "", "", ""},
                    &t);
}

}  // namespace bradesco

std::string TOrviBancoBradesco::GerarRegistroTransacao240(TOrviTitulo& t) {
    const std::string movimento = TipoOcorrenciaToCodRemessa(t.OcorrenciaOriginal.Tipo);
    const int p = ++QtdRegsLote;
    const int q = ++QtdRegsLote;
    std::string bloco = bradesco::SegmentoP(*this, Cedente(), t, p, movimento);
    bloco.reserve(3 * (bloco.size() + 2));
    bloco.append("\r\n").append(bradesco::SegmentoQ(*this, t, q, movimento, true));
    if (t.TipoDesconto2() != tdNaoConcederDesconto || t.TipoDesconto3() != tdNaoConcederDesconto ||
        t.PercentualMulta > 0)
        bloco.append("\r\n").append(bradesco::SegmentoR(*this, t, ++QtdRegsLote, movimento, true));
    return bloco;
}

}  // namespace boleto
