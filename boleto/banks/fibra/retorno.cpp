// Banco Fibra CNAB 400 return. The bank and the payee code are checked before
// anything changes; without LeCedenteRetorno the payee is compared, never
// modified. Two-digit years are 2000-2099.
#include <platform/sys/datetime.h>
#include <platform/util/text.h>

#include "boleto/banks/fibra/bancofibra.h"
#include "boleto/boleto.h"
#include "boleto/detail/cnabfields.h"
#include "boleto/detail/strings.h"

namespace boleto {

namespace util = platform::util;
namespace sys = platform::sys;
using namespace detail;

namespace {

// "ddmmyy" with the year in 2000-2099; 0 for zeros, blanks or no valid date.
TDateTime Data(std::string_view linha, long pos) { return ReadDateDe(linha, pos, 6, DateForm::ddmmyy2000); }

}  // namespace

// Reads the file in two stages: the header checks, which may throw with nothing touched, then one
// title for each type 1 line. The payee is built up in a local copy and stored at the very end.
void TOrviBancoFibra::LerRetorno400(const TLinhasRetorno& retorno) {
    TOrviBoleto& b = Boleto();
    const std::string_view h = retorno.empty() ? std::string_view() : retorno.front();
    // An empty file gives an empty header, the number falls back to -1 and the file is refused
    // here like one from another bank.
    if (ToInt(Copy(h, 77, 3), -1) != 224)
        throw sys::Exception(b.NomeArqRetorno + "não é um arquivo de retorno do " + fpNome);
    const std::string nome = TrimDe(h, 47, 30);
    const std::string codigo = TrimDe(h, 27, 20);
    // Both sides are trimmed, since the header pads the code to 20 characters. When the payee is
    // to be taken from the file there is nothing to compare with.
    if (!b.LeCedenteRetorno && codigo != util::Trim(Cedente().CodigoCedente))
        throw sys::Exception("Convênio: " + codigo + " do arquivo não correspondem aos dados do Cedente!");

    // A working copy, so an exception while the lines are read leaves the stored payee as it was.
    // The title list has no such protection: it is cleared before the loop.
    TOrviCedente novo = Cedente();
    if (b.LeCedenteRetorno) {
        // The first detail counts only when the file has more than two lines. Otherwise the view
        // is empty, the type reads as 0 and the payee becomes pJuridica, as for any value but 11.
        const std::string_view primeira = retorno.size() > 2 ? retorno[1] : std::string_view();
        novo.TipoInscricao = ToInt(Copy(primeira, 2, 2), 0) == 11 ? pFisica : pJuridica;
    }
    b.DataArquivo = Data(h, 95);
    b.ListadeBoletos().Clear();
    for (const std::size_t i : b.UltimaPassagem(retorno)) {
        const std::string_view linha = retorno[i];
        // The emptiness test must come first, because indexing an empty view is undefined.
        if (linha.empty() || linha[0] != '1') continue;
        TOrviTitulo& t = b.CriarTituloNaLista();
        auto valor = [&](long pos) { return ReadAmount(Copy(linha, pos, 13)); };
        if (b.LeCedenteRetorno) {
            t.SetCarteira(CampoDe(linha, 83, 3));
            // Written again for each detail line, so the agency and account of the last one read
            // are those that reach the payee.
            novo.SetAgencia(Copy(linha, 18, 4));
            novo.SetConta(Copy(linha, 22, 16));
            novo.Nome = nome;
        }
        t.SeuNumero.assign(CampoDe(linha, 38, 25));
        t.NumeroDocumento = Copy(linha, 117, 10);
        t.EspecieDoc = Copy(linha, 174, 2);
        // DefineEspecieDoc takes the whole title, so the raw two-character code has to be in
        // EspecieDoc before the call.
        t.EspecieDoc = DefineEspecieDoc(t);
        const int ocorrencia = static_cast<int>(NumeroDe(linha, 90, 2, "código de ocorrência"));
        t.OcorrenciaOriginal.Tipo = CodOcorrenciaToTipo(ocorrencia);
        t.OcorrenciaOriginal.DefinirCodigoRetorno(ocorrencia);
        if (t.OcorrenciaOriginal.Tipo == toRetornoRegistroRecusado)
            t.DescricaoMotivoRejeicaoComando.push_back(Copy(linha, 241, 140));
        if (const TDateTime d = DataSeHouverDe(linha, 119, 6, DateForm::ddmmyy2000)) t.SetVencimento(d);
        t.SetNossoNumero(CampoDe(linha, 63, 10));
        if (const TDateTime d = Data(linha, 111)) t.DataOcorrencia = d;
        // A valid date here replaces a due date set earlier for this title; zeros or blanks leave
        // it alone.
        if (const TDateTime d = Data(linha, 147)) t.SetVencimento(d);
        t.SetValorDocumento(valor(153));
        t.ValorIOF = valor(215);
        t.ValorAbatimento = valor(228);
        // A refused entry has the reason's text in 241-380, no amounts.
        const bool recusado = t.OcorrenciaOriginal.Tipo == toRetornoRegistroRecusado;
        // The discount (241-253), the amount received (254-266) and the interest (267-279) all lie
        // inside the reason text of a refused entry, so reading them there would turn words into
        // amounts.
        t.ValorDesconto = recusado ? sys::Currency() : valor(241);
        t.ValorMoraJuros = recusado ? 0.0 : valor(267).ToDouble();
        t.ValorRecebido = recusado ? sys::Currency() : valor(254);
        t.ValorPago = t.ValorRecebido;
        if (const TDateTime d = Data(linha, 386)) t.DataCredito = d;
        t.ValorDespesaCobranca = valor(176);
        // -1 marks a paying bank that is not a number, which keeps it apart from a bank given as
        // 000.
        t.Liquidacao.Banco = static_cast<int>(ToInt(Copy(linha, 166, 3), -1));
        t.Liquidacao.Agencia = Copy(linha, 169, 4);
        t.Liquidacao.Origem.clear();
    }
    if (b.LeCedenteRetorno) Cedente() = novo;
}

}  // namespace boleto
