// ABC Brasil return readers: CNAB 400 type 1, CNAB 240 segments T and U. The
// bank and the payee are checked; the payee is taken from the file only with
// LeCedenteRetorno. Fields that must be numbers are checked on every detail
// before the list of titles changes.
#include <platform/sys/error.h>
#include <platform/util/text.h>

#include "boleto/banco.h"
#include "boleto/banks/abcbrasil/bancoabcbrasil.h"
#include "boleto/boleto.h"
#include "boleto/detail/cnabfields.h"
#include "boleto/detail/strings.h"

namespace boleto {

namespace util = platform::util;
using namespace detail;

namespace {

Currency Valor(std::string_view l, long pos, long n) { return ReadAmountDe(l, pos, n); }

// The flag selects the year format: eight columns with a four-digit year for the 240 file, six
// with a two-digit year for the 400 file.
TDateTime Data(std::string_view l, long pos, bool quatro) {
    return ReadDateDe(l, pos, quatro ? 8 : 6, quatro ? DateForm::ddmmyyyy : DateForm::ddmmyy);
}

// Comparing the text with its own digits rejects blanks, signs and letters in any position; an
// empty text is rejected separately, because it would equal its empty digits.
bool Digitos(const std::string& s) { return !s.empty() && DigitsOnly(s) == s; }

// The index counts from 0 while the message counts lines from 1, hence the + 1.
void ExigirNumero(std::size_t linha, const char* campo, const std::string& valor) {
    if (!Digitos(valor))
        throw platform::sys::Exception("Linha " + std::to_string(linha + 1) + " do retorno: " + campo + " \"" +
                                       valor + "\" não é numérico");
}

// Adds to both lists together, so a code and its description keep the same index. The description
// depends on the occurrence as well as on the motive.
void Motivo(TOrviTitulo& t, const std::string& ocorrencia, const std::string& motivo) {
    t.MotivoRejeicaoComando.push_back(motivo);
    t.DescricaoMotivoRejeicaoComando.push_back(TOrviBancoABCBrasil::DescricaoMotivo(ocorrencia, motivo));
}

}  // namespace

// Works in two passes: the first checks bank, numeric fields and payee, the second builds the
// titles. The existing list is cleared between them, so a file refused by those checks leaves the
// titles already there in place.
void TOrviBancoABCBrasil::LerRetorno400(const TLinhasRetorno& retorno) {
    TOrviBoleto& b = Boleto();
    TOrviCedente& c = Cedente();
    const std::string_view h = retorno.empty() ? std::string_view() : retorno.front();
    // An empty file gives an empty header, which is read as -1 and so is refused here like a file
    // from another bank.
    if (ToIntDe(h, 77, 3, -1) != fpNumero)
        throw platform::sys::Exception(b.NomeArqRetorno + "não é um arquivo de retorno do " + fpNome);
    // The payee is identified from the second line of the file, the first after the header. In a
    // file with only a header this is an empty text.
    const std::string_view d = retorno.size() > 1 ? retorno[1] : std::string_view();
    // Skips the header and the last line. The test is written as i + 1 < size because size() - 1
    // would wrap to a huge unsigned value on an empty list.
    for (std::size_t i = 1; i + 1 < retorno.size(); ++i) {
        const std::string_view l = retorno[i];
        if (!CampoIgual(l, 1, 1, "1")) continue;
        // Without this check a letter here would be read as 0 further down and pass for a
        // characteristic that isn't known.
        ExigirNumero(i, "característica do título (coluna 108)", Copy(l, 108, 1));
        ExigirNumero(i, "código de ocorrência (colunas 109-110)", Copy(l, 109, 2));
    }
    const std::string codigoArquivo = Copy(d, 18, 20);
    if (b.LeCedenteRetorno) {
        c.SetCNPJCPF(TrimDe(d, 4, 14));
        c.Nome = TrimDe(h, 47, 30);
        c.CodigoCedente = util::Trim(codigoArquivo);
        c.TipoInscricao = ToIntDe(d, 2, 2, 0) == 1 ? pFisica : pJuridica;
    } else if (util::Trim(c.CodigoCedente) != util::Trim(codigoArquivo)) {
        throw platform::sys::Exception("O Código de cedente do arquivo " + codigoArquivo +
                                       " não é o mesmo do componente " + c.CodigoCedente + ".");
    }
    b.DataArquivo = Data(h, 95, false);
    b.ListadeBoletos().Clear();

    // The indexes refer to retorno itself, so each line is tested again for type "1" before a
    // title is created for it.
    for (const std::size_t i : b.UltimaPassagem(retorno)) {
        const std::string_view l = retorno[i];
        if (!CampoIgual(l, 1, 1, "1")) continue;
        TOrviTitulo& t = b.CriarTituloNaLista();
        t.SeuNumero.assign(CampoDe(l, 38, 25));
        t.SetNossoNumero(CampoDe(l, 63, fpTamanhoMaximoNossoNum));
        t.SetCarteira(CampoDe(l, 83, 3));
        // An unlisted digit leaves CaracTitulo as the new title had it.
        switch (ToIntDe(l, 108, 1, 0)) {
            case 1: t.CaracTitulo = tcSimples; break;
            case 2: t.CaracTitulo = tcVinculada; break;
            case 3: t.CaracTitulo = tcCaucionada; break;
            case 4: t.CaracTitulo = tcDescontada; break;
            default: break;
        }
        // Kept as text because the motive descriptions are looked up with the two characters; the
        // number is used only for the type and the return code.
        const std::string ocorrencia = Copy(l, 109, 2);
        const int codigo = static_cast<int>(ToInt(ocorrencia, 0));
        t.OcorrenciaOriginal.Tipo = CodOcorrenciaToTipo(codigo);
        t.OcorrenciaOriginal.DefinirCodigoRetorno(codigo);
        t.DataOcorrencia = Data(l, 111, false);
        t.NumeroDocumento = Copy(l, 117, 10);
        // A due date that isn't filled in leaves the title's own value untouched.
        if (DataPreenchidaDe(l, 147, 6)) t.SetVencimento(Data(l, 147, false));
        t.SetValorDocumento(Valor(l, 153, 13));
        switch (ToIntDe(l, 174, 2, 0)) {
            case 1: t.EspecieDoc = "DM"; break;
            case 2: t.EspecieDoc = "NP"; break;
            case 3: t.EspecieDoc = "CH"; break;
            case 4: t.EspecieDoc = "LC"; break;
            case 5: t.EspecieDoc = "RC"; break;
            case 8: t.EspecieDoc = "AS"; break;
            case 12: t.EspecieDoc = "DS"; break;
            case 31: t.EspecieDoc = "CC"; break;
            case 99: t.EspecieDoc = "OUT"; break;
            default: break;
        }
        t.ValorDespesaCobranca = Valor(l, 176, 13);
        t.ValorIOF = Valor(l, 215, 13);
        t.ValorAbatimento = Valor(l, 228, 13);
        t.ValorDesconto = Valor(l, 241, 13);
        t.ValorRecebido = Valor(l, 254, 13);
        // The amount at column 254 supplies both the received and the paid value.
        t.ValorPago = t.ValorRecebido;
        t.ValorMoraJuros = Valor(l, 267, 13).ToDouble();
        const TOrviTipoOcorrencia tipo = t.OcorrenciaOriginal.Tipo;
        // Motives are read only for these three rejection types; for any other occurrence the
        // columns are ignored.
        if (tipo == toRetornoBaixaRejeitada || tipo == toRetornoInstrucaoRejeitada || tipo == toRetornoRegistroRecusado) {
            // Reads three codes of two characters, at columns 378, 380 and 382.
            for (long pos = 378; pos <= 382; pos += 2) {
                const std::string motivo = Copy(l, pos, 2);
                // A blank motive is no motive, like "00".
                if (motivo != "00" && !util::Trim(motivo).empty()) Motivo(t, ocorrencia, motivo);
            }
        }
        if (DataPreenchidaDe(l, 386, 6)) t.DataCredito = Data(l, 386, false);
    }
}

// Checks the file before it clears the list, like the 400 reader, but each title is then spread
// over two lines: T creates it and U completes it.
void TOrviBancoABCBrasil::LerRetorno240(const TLinhasRetorno& retorno) {
    TOrviBoleto& b = Boleto();
    TOrviCedente& c = Cedente();
    const std::string_view h = retorno.empty() ? std::string_view() : retorno.front();
    if (!CampoIgual(h, 1, 3, "246"))
        throw platform::sys::Exception(b.NomeArqRetorno + " não é um arquivo de retorno do banco\nBanco ABC Brasil");
    for (std::size_t i = 1; i + 1 < retorno.size(); ++i) {
        const std::string_view l = retorno[i];
        // Only segment T is checked, because the occurrence is taken from there and not from U.
        if (CampoIgual(l, 14, 1, "T")) ExigirNumero(i, "código de ocorrência (colunas 16-17)", Copy(l, 16, 2));
    }
    const std::string nome = Copy(h, 73, 30);
    const std::string codigo = Copy(h, 33, 20);
    // Both documents go through LettersDigitsUpper before they are compared, so dots, slashes and
    // dashes in the configured one make no difference.
    const std::string documento = detail::RightStr(LettersDigitsUpper(Copy(h, 19, 14)), 14);
    // The code from the file is stored only when the payee is taken from it. Otherwise the
    // document alone decides whether the file is accepted, while the 400 reader compares the payee
    // code instead.
    if (b.LeCedenteRetorno) {
        c.SetCNPJCPF(documento);
        c.Nome = nome;
        c.CodigoCedente = codigo;
        c.TipoInscricao = ToIntDe(h, 18, 1, 0) == 1 ? pFisica : pJuridica;
    } else if (documento != LettersDigitsUpper(c.CNPJCPF())) {
        throw platform::sys::Exception("CNPJ\\CPF do arquivo inválido");
    }
    b.ListadeBoletos().Clear();
    b.DataArquivo = Data(h, 144, true);
    b.NumeroArquivo = static_cast<int>(ToIntDe(h, 158, 6, 0));

    // Holds the title of the latest T between lines. Each T replaces it, so a U always completes
    // the title just before it, and the order of the lines must be kept.
    TOrviTitulo* t = nullptr;
    for (const std::size_t i : b.UltimaPassagem(retorno)) {
        const std::string_view l = retorno[i];
        // Lines with any other segment letter, as well as headers and trailers without T or U in
        // this column, pass through the loop with no effect.
        const std::string segmento = Copy(l, 14, 1);
        if (segmento == "T") {
            t = &b.CriarTituloNaLista();
            t->SetNossoNumero(CampoDe(l, 47, fpTamanhoMaximoNossoNum));
            t->SetCarteira(CampoDe(l, 58, 1));
            // The same 15 columns fill both SeuNumero and NumeroDocumento.
            t->SeuNumero.assign(Copy(l, 59, 15));
            t->NumeroDocumento = Copy(l, 59, 15);
            t->SetVencimento(Data(l, 74, true));
            t->SetValorDocumento(Valor(l, 82, 15));
            // Declared outside the call because the view passed on may point into this buffer,
            // which must live until SacadoDoRetorno returns.
            std::string nomeLido;
            t->SacadoDoRetorno(CampoIgual(l, 133, 1, "1") ? pFisica : pJuridica, TrimDe(l, 134, 15),
                               TrimView(CopyView(l, 149, 40, nomeLido)));
            t->ValorDespesaCobranca = Valor(l, 199, 15);
            const std::string ocorrencia = Copy(l, 16, 2);
            const int cod = static_cast<int>(ToInt(ocorrencia, 0));
            t->OcorrenciaOriginal.Tipo = CodOcorrenciaToTipo(cod);
            t->OcorrenciaOriginal.DefinirCodigoRetorno(cod);
            t->MotivoRejeicaoComando.clear();
            t->DescricaoMotivoRejeicaoComando.clear();
            // For this type the eight columns from 214 are one text and not a series of codes; it
            // is stored as both motive and description.
            if (t->OcorrenciaOriginal.Tipo == toRetornoTituloDDARecusadoCIP) {
                const std::string dda = Copy(l, 214, 8);
                t->MotivoRejeicaoComando.push_back(dda);
                t->DescricaoMotivoRejeicaoComando.push_back(dda);
            } else {
                // Reads five codes of two characters, at columns 214, 216, 218, 220 and 222. Blank
                // and "00" entries are skipped one by one, so a code after a gap is still found.
                for (long pos = 214; pos <= 222; pos += 2) {
                    const std::string motivo = Copy(l, pos, 2);
                    const std::string m = util::Trim(motivo);
                    if (m.empty() || m == "00") continue;
                    Motivo(*t, ocorrencia, motivo);
                }
            }
        } else if (segmento == "U" && t) {
            // A segment U before any T has no title to complete.
            t->ValorMoraJuros = Valor(l, 18, 15).ToDouble();
            t->ValorDesconto = Valor(l, 33, 15);
            t->ValorAbatimento = Valor(l, 48, 15);
            t->ValorIOF = Valor(l, 63, 15);
            // The paid value is read and copied to the received one, so both are equal after
            // either reader.
            t->ValorPago = Valor(l, 78, 15);
            t->ValorRecebido = t->ValorPago;
            t->ValorCreditado = Valor(l, 93, 15);
            t->ValorOutrasDespesas = Valor(l, 108, 15);
            t->ValorOutrosCreditos = Valor(l, 123, 15);
            // Occurrence and credit dates come only from segment U; a T with no U after it gets
            // neither.
            t->DataOcorrencia = Data(l, 138, true);
            t->DataCredito = Data(l, 146, true);
        }
    }
}

}  // namespace boleto
