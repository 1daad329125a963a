// Banco-do-Brasil-for-Sicoob CNAB 240 return (header under 756): segments T
// and U. The nosso-número width the read needs (20) is given back after it,
// also on failure; the payee is taken from the file only with
// LeCedenteRetorno, and last.
#include <platform/util/text.h>

#include "boleto/banco.h"
#include "boleto/banks/brasilsicoob/bancobrasilsicoob.h"
#include "boleto/boleto.h"
#include "boleto/detail/cnabfields.h"
#include "boleto/detail/strings.h"

namespace boleto {

namespace util = platform::util;
using namespace detail;

namespace {

Currency Valor(std::string_view l, long pos, long n) { return ReadAmountDe(l, pos, n); }
TDateTime Data8(std::string_view l, long pos) { return ReadDateDe(l, pos, 8, DateForm::ddmmyyyy); }

// Remembers the width on construction and writes it back on destruction, which also happens when
// an exception leaves the scope. Copying is barred because each copy would write the width back
// again.
struct Largura {
    TOrviBanco& banco;
    int antes;
    explicit Largura(TOrviBanco& b) : banco(b), antes(b.TamanhoMaximoNossoNum()) {}
    ~Largura() { banco.SetTamanhoMaximoNossoNum(antes); }
    Largura(const Largura&) = delete;
    Largura& operator=(const Largura&) = delete;
};

}  // namespace

// Titles are built from pairs of lines: a T segment creates one and the U segment after it
// completes the same title. File data and payee are stored after the loop, so an exception inside
// it leaves both unchanged.
void TOrviBancoBrasilSICOOB::LerRetorno240(const TLinhasRetorno& retorno) {
    TOrviBoleto& b = Boleto();
    TOrviCedente& c = Cedente();
    const std::string_view h = retorno.empty() ? std::string_view() : retorno[0];
    if (ToIntDe(h, 1, 3, -1) != fpNumeroCorrespondente)
        throw EOrviBoleto(b.NomeArqRetorno + "não é um arquivo de retorno do " + fpNome);
    if (retorno.size() < 2)
        throw EOrviBoleto(b.NomeArqRetorno + ": arquivo de retorno incompleto, sem registros após o header");
    // The payee's document and its type come from the second line, the name from the header.
    const std::string_view segunda = retorno[1];
    const std::string nome = TrimDe(h, 71, 30);
    const std::string documento = LettersDigitsUpper(Copy(segunda, 136, 14));
    // Agency and account go in empty because this reader takes neither from the file; accordingly,
    // only type, document and name are updated at the end.
    ValidarDadosRetorno("", "", false, documento);
    // Must stand before the width is changed, to record the old value, and must be a named object:
    // a temporary would restore the width at once.
    const Largura largura(*fpAOwner);

    b.ListadeBoletos().Clear();
    // Set before the loop because SetNossoNumero is given a field of 20 characters from each T
    // segment.
    fpAOwner->SetTamanhoMaximoNossoNum(20);
    // Points to the title of the latest T segment and is replaced at each new one. While it is
    // null, a U segment is ignored.
    TOrviTitulo* t = nullptr;
    for (const std::size_t i : b.UltimaPassagem(retorno)) {
        const std::string_view l = retorno[i];
        // Only detail records carry 3 at position 8; other lines are passed over.
        if (!CampoIgual(l, 8, 1, "3")) continue;
        const std::string segmento = Copy(l, 14, 1);
        if (segmento == "T") {
            t = &b.CriarTituloNaLista();
            const int ocorrencia = static_cast<int>(NumeroDe(l, 16, 2, "código de movimento"));
            t->OcorrenciaOriginal.Tipo = CodOcorrenciaToTipo(ocorrencia);
            t->OcorrenciaOriginal.DefinirCodigoRetorno(ocorrencia);
            t->SetNossoNumero(CampoDe(l, 38, 20));
            t->SetCarteira(CampoDe(l, 58, 2));
            t->NumeroDocumento = Copy(l, 60, 15);
            if (!CampoIgual(l, 75, 8, "00000000")) t->SetVencimento(Data8(l, 75));
            t->SetValorDocumento(Valor(l, 83, 15));
            t->SeuNumero.assign(Copy(l, 106, 25));
            t->ValorDespesaCobranca = Valor(l, 200, 15);
            // Five pairs, from 215 to 224. Blank pairs are skipped but "00" is kept. For movement
            // 06, "01" gives "01-Liquidação normal" and "00" an empty text, so codes and
            // descriptions stay the same length.
            for (long pos = 215; pos <= 223; pos += 2) {
                const std::string motivo = Copy(l, pos, 2);
                if (util::Trim(motivo).empty()) continue;
                t->MotivoRejeicaoComando.push_back(motivo);
                t->DescricaoMotivoRejeicaoComando.push_back(
                    CodMotivoRejeicaoToDescricao(t->OcorrenciaOriginal.Tipo, static_cast<int>(ToInt(motivo, 0))));
            }
        } else if (segmento == "U" && t) {
            t->ValorIOF = Valor(l, 18, 15);
            t->ValorMoraJuros = t->ValorIOF.ToDouble();
            t->ValorDesconto = Valor(l, 33, 15);
            t->ValorAbatimento = Valor(l, 48, 15);
            // As in every layout: the amount the payer paid, and the net amount credited.
            t->ValorPago = Valor(l, 78, 15);
            t->ValorRecebido = t->ValorPago;
            t->ValorCreditado = Valor(l, 93, 15);
            t->ValorOutrosCreditos = Valor(l, 123, 15);
            // Eight zeros mean the date was not informed, and the title keeps its own.
            if (!CampoIgual(l, 138, 8, "00000000")) t->DataOcorrencia = Data8(l, 138);
            if (!CampoIgual(l, 146, 8, "00000000")) t->DataCredito = Data8(l, 146);
        }
    }

    b.DataArquivo = Data8(h, 189);
    b.NumeroArquivo = static_cast<int>(ToIntDe(h, 158, 6, 0));
    if (b.LeCedenteRetorno) {
        // If the document is refused, the earlier type is put back and the exception goes on; the
        // name is assigned only after the document was accepted.
        const TOrviPessoa antes = c.TipoInscricao;
        c.TipoInscricao = ToIntDe(segunda, 134, 2, 0) == 1 ? pFisica : pJuridica;
        try {
            c.SetCNPJCPF(documento);
        } catch (...) {
            c.TipoInscricao = antes;
            throw;
        }
        c.Nome = nome;
    }
}

}  // namespace boleto
