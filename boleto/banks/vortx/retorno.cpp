// Vortx CNAB 400 return. The bank and, without LeCedenteRetorno, every
// title's agency and account are checked before anything changes; the payee
// takes the file's data only with LeCedenteRetorno. Two-digit years are
// 2000-2099.
#include <platform/sys/datetime.h>
#include <platform/util/text.h>

#include "boleto/banks/vortx/bancovortx.h"
#include "boleto/boleto.h"
#include "boleto/detail/cnabfields.h"
#include "boleto/detail/strings.h"

namespace boleto {

namespace util = platform::util;
namespace sys = platform::sys;
using namespace detail;

namespace {

TDateTime Data(std::string_view linha, long pos) { return ReadDateDe(linha, pos, 6, DateForm::ddmmyy2000); }

}  // namespace

void TOrviBancoVortx::LerRetorno240(const TLinhasRetorno&) {
    throw sys::Exception("CNAB240 não permitido para o layout deste banco.");
}

// Works in two passes: the first checks or collects the payee's data from the detail lines, the
// second builds the titles.
void TOrviBancoVortx::LerRetorno400(const TLinhasRetorno& retorno) {
    TOrviBoleto& b = Boleto();
    // An empty file gives an empty header, whose bank reads as -1, so it is refused by the same
    // test as another bank's file.
    const std::string_view h = retorno.empty() ? std::string_view() : retorno.front();
    if (ToIntDe(h, 77, 3, -1) != 310)
        throw sys::Exception(b.NomeArqRetorno + "não é um arquivo de retorno do " + fpNome);
    // Changes go to a copy, so a setter that throws half-way leaves the payee untouched.
    TOrviCedente novo = Cedente();
    // The first and last lines are header and trailer. With LeCedenteRetorno and several detail
    // lines, the last one decides the agency and account.
    for (std::size_t i = 1; i + 1 < retorno.size(); ++i) {
        const std::string_view linha = retorno[i];
        if (linha.empty() || linha[0] != '1') continue;
        const std::string agencia = Copy(linha, 26, 4), conta = Copy(linha, 31, 7);
        if (b.LeCedenteRetorno) {
            novo.CodigoCedente = conta;
            novo.Nome = TrimDe(h, 47, 30);
            novo.SetAgencia(agencia);
            novo.SetConta(conta);
        } else {
            ValidarDadosRetorno(agencia, conta, false, "");
        }
    }

    if (b.LeCedenteRetorno) Cedente() = novo;
    b.NumeroArquivo = static_cast<int>(ToInt(TrimDe(h, 109, 5), 0));
    b.DataArquivo = Data(h, 95);
    // Cleared only after the checks above, so a file they refuse leaves the earlier titles in
    // place.
    b.ListadeBoletos().Clear();
    for (const std::size_t i : b.UltimaPassagem(retorno)) {
        const std::string_view linha = retorno[i];
        if (linha.empty() || linha[0] != '1') continue;
        TOrviTitulo& t = b.CriarTituloNaLista();
        auto valor = [&](long pos) { return ReadAmountDe(linha, pos, 13); };
        if (b.LeCedenteRetorno) t.SetCarteira(CampoDe(linha, 22, 3));
        t.SeuNumero.assign(CampoDe(linha, 38, 25));
        t.SetNossoNumero(CampoDe(linha, 71, 11));
        t.NumeroDocumento = Copy(linha, 117, 10);
        const int ocorrencia = static_cast<int>(NumeroDe(linha, 109, 2, "código de ocorrência"));
        t.OcorrenciaOriginal.Tipo = CodOcorrenciaToTipo(ocorrencia);
        t.OcorrenciaOriginal.DefinirCodigoRetorno(ocorrencia);
        // Reasons are read for these codes only: five pairs of characters from position 319, the
        // third at 323.
        if (ocorrencia == 3 || ocorrencia == 24 || ocorrencia == 27 || ocorrencia == 32) {
            for (long k = 0; k < 5; ++k) {
                const std::string m = Copy(linha, 319 + 2 * k, 2);
                // "00" and blanks are no reason.
                if (m == "00" || util::Trim(m).empty()) continue;
                const std::string n = util::Trim(m);
                t.MotivoRejeicaoComando.push_back(m);
                // A reason that is not numeric gets an empty description, which keeps both lists
                // the same length and the same index for each reason.
                t.DescricaoMotivoRejeicaoComando.push_back(
                    DigitsOnly(n) == n ? CodMotivoRejeicaoToDescricao(t.OcorrenciaOriginal.Tipo, static_cast<int>(ToInt(n, 0)))
                                       : std::string());
            }
        }
        t.DataOcorrencia = Data(linha, 111);
        const std::string especie = Copy(linha, 174, 2);
        // Blank means DM; otherwise the two characters from the file are kept without translation.
        t.EspecieDoc = util::Trim(especie).empty() ? std::string("DM") : especie;
        // A zero date means none was read, and the title then keeps the due date it had.
        if (const TDateTime d = Data(linha, 147)) t.SetVencimento(d);
        t.SetValorDocumento(valor(153));
        t.ValorDesconto = valor(241);
        t.ValorRecebido = valor(254);
        // One field of the file, at 254, feeds both amounts.
        t.ValorPago = t.ValorRecebido;
        t.ValorMoraJuros = valor(267).ToDouble();
        if (const TDateTime d = Data(linha, 296)) t.DataCredito = d;
    }
}

}  // namespace boleto
