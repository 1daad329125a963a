// Banco Industrial do Brasil CNAB 400 return. The bank, the payee code, the
// payee document (with LeCedenteRetorno) and every title's characteristic
// are checked before the payee or the titles change; without
// LeCedenteRetorno the payee is compared, never modified. Two-digit years
// are 2000-2099.
#include <platform/sys/datetime.h>
#include <platform/util/text.h>

#include "boleto/banks/industrialbrasil/bancoindustrialbrasil.h"
#include "boleto/boleto.h"
#include "boleto/detail/cnabfields.h"
#include "boleto/detail/strings.h"

namespace boleto {

namespace util = platform::util;
namespace sys = platform::sys;
using namespace detail;

namespace {

// Six characters as day, month and year: "050324" is 5 March 2024.
TDateTime Data(std::string_view linha, long pos) { return ReadDateDe(linha, pos, 6, DateForm::ddmmyy2000); }

// Turns the numeric species of the return into its abbreviation, or null when the number has none
// here.
const char* EspecieRetorno(int codigo) {
    switch (codigo) {
        case 1: return "DM";
        case 2: return "NP";
        case 3: return "CH";
        case 4: return "LC";
        case 5: return "RC";
        case 8: return "AS";
        case 12: return "DS";
        case 31: return "CC";
        case 99: return "OUT";
        default: return nullptr;
    }
}

}  // namespace

void TOrviBancoIndustrialBrasil::LerRetorno400(const TLinhasRetorno& retorno) {
    TOrviBoleto& b = Boleto();
    // An empty file gives an empty header view, so the bank test below refuses it instead of
    // reading a missing line.
    const std::string_view h = retorno.empty() ? std::string_view() : retorno.front();
    if (ToIntDe(h, 77, 3, -1) != 604)
        throw sys::Exception(b.NomeArqRetorno + "não é um arquivo de retorno do " + fpNome);
    // The second line counts as a title only when something follows it; with a header and trailer
    // alone the view stays empty.
    const std::string_view primeira = retorno.size() > 2 ? retorno[1] : std::string_view();
    const std::string codigoArquivo = Copy(primeira, 18, 20);
    // A working copy: if the document or a later check throws, the real payee is still as it was.
    TOrviCedente novo = Cedente();
    if (b.LeCedenteRetorno) {
        novo.TipoInscricao = ToIntDe(primeira, 2, 2, 0) == 1 ? pFisica : pJuridica;
        novo.Nome = TrimDe(h, 47, 30);
        novo.SetCNPJCPF(TrimDe(primeira, 4, 14));  // a document it refuses refuses the file
        novo.CodigoCedente = util::Trim(codigoArquivo);
    }
    // With LeCedenteRetorno the code was just copied from the file, so this test can fail only
    // without it.
    if (util::Trim(novo.CodigoCedente) != util::Trim(codigoArquivo))
        throw sys::Exception("O Código de cedente do arquivo " + codigoArquivo + " não é o mesmo do componente " +
                             novo.CodigoCedente + ".");
    // Starts after the header and stops before the last line. This pass only checks, so a bad line
    // halfway does not leave a partly filled list.
    for (std::size_t i = 1; i + 1 < retorno.size(); ++i) {
        const std::string_view linha = retorno[i];
        if (linha.empty() || linha[0] != '1') continue;
        const std::string carac = Copy(linha, 108, 1);
        // The size is tested first because a short line may give no character to look at.
        if (carac.size() != 1 || carac[0] < '0' || carac[0] > '9')
            throw sys::Exception("'" + carac + "' is not a valid integer value");
    }

    // Changes start here; moving this above the checks would let a refused file alter the payee.
    if (b.LeCedenteRetorno) Cedente() = novo;
    b.DataArquivo = Data(h, 95);
    b.ListadeBoletos().Clear();
    for (const std::size_t i : b.UltimaPassagem(retorno)) {
        const std::string_view linha = retorno[i];
        if (linha.empty() || linha[0] != '1') continue;
        TOrviTitulo& t = b.CriarTituloNaLista();
        auto valor = [&](long pos) { return ReadAmountDe(linha, pos, 13); };
        t.SeuNumero.assign(CampoDe(linha, 38, 25));
        t.SetNossoNumero(CampoDe(linha, 63, 10));
        t.SetCarteira(CampoDe(linha, 83, 3));
        t.NumeroDocumento = Copy(linha, 117, 10);
        const int ocorrencia = static_cast<int>(NumeroDe(linha, 109, 2, "código de ocorrência"));
        // Several numbers can share one kind, such as 96, 97 and 98, so the number read is handed
        // over as well.
        t.OcorrenciaOriginal.Tipo = CodOcorrenciaToTipo(ocorrencia);
        t.OcorrenciaOriginal.DefinirCodigoRetorno(ocorrencia);
        const TOrviTipoOcorrencia tipo = t.OcorrenciaOriginal.Tipo;
        if (tipo == toRetornoBaixaRejeitada || tipo == toRetornoInstrucaoRejeitada || tipo == toRetornoRegistroRecusado) {
            // Up to three reasons of two characters, at 378, 380 and 382. Code and description are
            // pushed together, which keeps both lists in step.
            for (long k = 0; k < 3; ++k) {
                const std::string m = Copy(linha, 378 + 2 * k, 2);
                // "00" and blanks are no reason.
                if (m == "00" || util::Trim(m).empty()) continue;
                t.MotivoRejeicaoComando.push_back(m);
                t.DescricaoMotivoRejeicaoComando.push_back(CodMotivoRejeicaoToDescricao(tipo, m));
            }
        }
        t.DataOcorrencia = Data(linha, 111);
        // Null leaves EspecieDoc as it was on the new title.
        if (const char* e = EspecieRetorno(static_cast<int>(ToIntDe(linha, 174, 2, 0)))) t.EspecieDoc = e;
        // Digits other than 1 to 4 pass without changing CaracTitulo.
        switch (Copy(linha, 108, 1)[0]) {
            case '1': t.CaracTitulo = tcSimples; break;
            case '2': t.CaracTitulo = tcVinculada; break;
            case '3': t.CaracTitulo = tcCaucionada; break;
            case '4': t.CaracTitulo = tcDescontada; break;
            default: break;
        }
        // A date that reads as zero is not stored, so the title keeps its own.
        if (const TDateTime d = Data(linha, 147)) t.SetVencimento(d);
        t.SetValorDocumento(valor(153));
        t.ValorDespesaCobranca = valor(176);
        t.ValorIOF = valor(215);
        t.ValorAbatimento = valor(228);
        t.ValorDesconto = valor(241);
        t.ValorRecebido = valor(254);
        // Copies the amount read just above, so it has to come after it.
        t.ValorPago = t.ValorRecebido;
        t.ValorMoraJuros = valor(267).ToDouble();
        if (const TDateTime d = Data(linha, 386)) t.DataCredito = d;
    }
}

}  // namespace boleto
