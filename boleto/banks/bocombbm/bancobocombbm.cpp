/*
 * Adapts the Bradesco layout to Bocom BBM; what is not overridden here comes from the parent. The
 * header and the type 1 line are built from this bank's own choice of values, and the code lookups
 * go to the shared bradesco tables, with the layout fixed to c400. A CNAB 400 return is read by
 * the parent while the bank's name and number are exchanged for the length of the call. The CNAB
 * 240 header and reader throw.
 */
#include "boleto/banks/bocombbm/bancobocombbm.h"

#include <platform/sys/datetime.h>
#include <platform/util/text.h>

#include "boleto/banco.h"
#include "boleto/banks/bradesco/bradescocomum.h"
#include "boleto/banks/bradesco/registros400.h"
#include "boleto/boleto.h"
#include "boleto/detail/cnab400registros.h"
#include "boleto/detail/cnabfields.h"
#include "boleto/detail/strings.h"

namespace boleto {

namespace util = platform::util;
namespace sys = platform::sys;
using namespace detail;

namespace {

constexpr const char* kSo400 = "Não permitido para o layout deste banco.";

}  // namespace

TOrviBancoBocomBBM::TOrviBancoBocomBBM(TOrviBanco& owner) : TOrviBancoBradesco(owner) {}

void TOrviBancoBocomBBM::GerarRegistroHeader400(int numeroRemessa, TStringList& remessa) {
    TOrviBoleto& b = Boleto();
    const TOrviCedente& c = Cedente();
    // The company name is the first title's guarantor when it has one.
    std::string nome = c.Nome;
    // Only the first title decides, since the file has one header. The count is tested first
    // because element 0 exists only in a list that is not empty.
    if (b.ListadeBoletos().Count() > 0 && !b.ListadeBoletos()[0].Sacado().SacadoAvalista.NomeAvalista.empty())
        nome = b.ListadeBoletos()[0].Sacado().SacadoAvalista.NomeAvalista;
    const TDateTime data = sys::Now();
    // The common header; the movement parameter takes only columns 109-110.
    remessa.push_back(UpperAscii(Escrever(cnab400::kHeader, {ZeroLeft(c.CodigoCedente, 20), nome, fpNumero, fpNome, data,
                                                             BlankLeft(fpCodParametroMovimento, 2), numeroRemessa})));
}

std::string TOrviBancoBocomBBM::MontaInstrucoesCNAB400(const TOrviTitulo& t, int registros) {
    return LinhaMensagens400(t, t.Mensagem(), registros);  // the message as it is
}

// Hides the parent's version, which is not virtual, so the static type of the caller decides which
// one runs. The detail line below gets hundredths: 2.5 % gives 250.
std::int64_t TOrviBancoBocomBBM::CalcularPercentualMulta(const TOrviTitulo& t) const {
    return Cents(TOrviBancoBradesco::CalcularPercentualMulta(t));
}

// Only builds the line. The list is read for its size, which gives the sequence number, and
// appending is left to the caller.
std::string TOrviBancoBocomBBM::MontarRegistroDetalhe400(const TOrviTitulo& t, const TStringList& remessa) {
    const TOrviCedente& c = Cedente();
    std::string nosso, digito;
    // Runs before the values are put together, so a carteira that is not two digits is refused
    // before ToInt could turn it into 0.
    DefineNossoNumeroRemessa(t, nosso, digito);
    const TOrviSacado& s = t.Sacado();
    const TOrviSacadoAvalista& a = s.SacadoAvalista;
    // Only the first NF-e key is sent; a title without one passes an empty text.
    const std::string chave = t.ListaDadosNFe().Count() > 0 ? t.ListaDadosNFe()[0].ChaveNFe : std::string();
    // Values follow the field order of kDetalheBocom400. SeuNumero and NumeroDocumento stand in
    // for each other: if only NumeroDocumento holds "55", both fields carry "55". A discount date
    // before 2000 is written as zeros.
    return Escrever(
        bradesco400::kDetalheBocom400,
        {ToInt(util::Trim(t.Carteira()), 0), ToInt(DigitsOnly(c.Agencia()), 0), ToInt(DigitsOnly(c.Conta()), 0),
         ZeroLeft(util::Trim(c.ContaDigito), 1), t.SeuNumero.empty() ? std::string_view(t.NumeroDocumento) : t.SeuNumero.view(),
         t.PercentualMulta > 0 ? "2" : "0", CalcularPercentualMulta(t), nosso, digito, t.ValorDescontoAntDia(),
         DefineCarteiraEnvio(t), TipoOcorrenciaToCodRemessa(t.OcorrenciaOriginal.Tipo),
         t.NumeroDocumento.empty() ? t.SeuNumero.view() : std::string_view(t.NumeroDocumento), t.Vencimento(),
         t.ValorDocumento(), DefineEspecieDoc(t), t.DataDocumento, DefineInstrucoesProtesto(t), t.ValorMoraJuros,
         detail::DataDoDesconto(t) < sys::EncodeDate(2000, 1, 1) ? ValorCampo("000000") : ValorCampo(detail::DataDoDesconto(t)),
         t.ValorDesconto, t.ValorIOF, t.ValorAbatimento, DefineTipoSacado(t),
         ZeroLeft(LettersDigitsUpper(s.CNPJCPF), 14), s.NomeSacado,
         s.Logradouro + " " + s.Numero + " " + s.Complemento + " " + s.Bairro, s.Mensagem,
         CepDigitos(t, s.CEP, "CEP do pagador"), ZeroLeft(LettersDigitsUpper(a.CNPJCPF), 15), a.NomeAvalista,
         static_cast<std::int64_t>(remessa.size()) + 1, chave},
        &t);
}

std::string TOrviBancoBocomBBM::GerarRegistroHeader240(int) { throw platform::sys::Exception(kSo400); }

void TOrviBancoBocomBBM::LerRetorno240(const TLinhasRetorno&) { throw platform::sys::Exception(kSo400); }

void TOrviBancoBocomBBM::LerRetorno400(const TLinhasRetorno& retorno) {
    // The base reader checks the file's bank against 107 and names "BoComBBM".
    struct Restaura {
        TOrviBancoBocomBBM& l;
        std::string nome;
        // Runs on a normal return and also when the parent's reader throws, so the object does not
        // stay under 107. The name goes back to the saved one, the number to the fixed 237.
        ~Restaura() {
            l.fpNome = nome;
            l.fpNumero = 237;
        }
    } restaura{*this, fpNome};
    // Set after the guard is built, because the guard copies the old name; in the other order it
    // would save "BoComBBM".
    fpNome = "BoComBBM";
    fpNumero = 107;
    TOrviBancoBradesco::LerRetorno400(retorno);
}

TOrviTipoOcorrencia TOrviBancoBocomBBM::CodOcorrenciaToTipo(int codigo) {
    return bradesco::CodOcorrenciaToTipo(bradesco::Variante::BocomBBM, c400, codigo);
}

// A type missing from the Bocom table gives an empty text, not the "02" the other variants fall
// back to.
std::string TOrviBancoBocomBBM::TipoOcorrenciaToCod(TOrviTipoOcorrencia tipo) {
    return bradesco::TipoOcorrenciaToCod(bradesco::Variante::BocomBBM, c400, tipo);
}

std::string TOrviBancoBocomBBM::TipoOcorrenciaToDescricao(TOrviTipoOcorrencia tipo) {
    return bradesco::TipoOcorrenciaToDescricao(bradesco::Variante::BocomBBM, c400, tipo);
}

std::string TOrviBancoBocomBBM::CodOcorrenciaToDescricao(int codigo) {
    return bradesco::CodOcorrenciaToDescricao(bradesco::Variante::BocomBBM, c400, codigo);
}

// Movement codes have no Bocom variant; the CNAB 400 column is used, so cancelling a protest gives
// "19" and not "11".
std::string TOrviBancoBocomBBM::TipoOcorrenciaToCodRemessa(TOrviTipoOcorrencia tipo) {
    return bradesco::TipoOcorrenciaToCodRemessa(c400, tipo);
}

std::string TOrviBancoBocomBBM::CodMotivoRejeicaoToDescricao(TOrviTipoOcorrencia tipo, const std::string& codigo) {
    return bradesco::Motivo(bradesco::Variante::BocomBBM, tipo, codigo);
}

}  // namespace boleto
