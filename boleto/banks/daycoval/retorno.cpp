// Banco Daycoval CNAB 400 return. The payee code is checked without
// LeCedenteRetorno and the payee taken from the file only with it; the
// nosso número's columns follow LayoutVersaoArquivo (3, 4, else 6); an
// occurrence that is not a number refuses the file before the titles change.
#include <platform/sys/error.h>
#include <platform/util/text.h>

#include "boleto/banco.h"
#include "boleto/banks/daycoval/bancodaycoval.h"
#include "boleto/boleto.h"
#include "boleto/detail/cnabfields.h"
#include "boleto/detail/strings.h"

namespace boleto {

namespace util = platform::util;
using namespace detail;

namespace {

Currency Valor(std::string_view l, long pos, long n) { return ReadAmountDe(l, pos, n); }

// Dates here are six columns, ddmmyy, starting at pos, with columns counted from 1.
TDateTime Data(std::string_view l, long pos) { return ReadDateDe(l, pos, 6, DateForm::ddmmyy); }

}  // namespace

// Works in stages: the bank number, the occurrence codes and the payee are checked first, and only
// then is the title list cleared and refilled. A file refused by one of these checks leaves the
// loaded titles as they were, so new checks on the whole file belong before the Clear call.
void TOrviBancoDaycoval::LerRetorno400(const TLinhasRetorno& retorno) {
    TOrviBoleto& b = Boleto();
    TOrviCedente& c = Cedente();
    // A file without lines gives an empty header. The bank number then reads as the fallback -1,
    // which ends in the wrong-bank error instead of an access to a missing line.
    const std::string_view h = retorno.empty() ? std::string_view() : retorno.front();
    if (ToIntDe(h, 77, 3, -1) != fpNumero)
        throw platform::sys::Exception(b.NomeArqRetorno + " não é um arquivo de retorno do " + fpNome);
    for (std::size_t i = 1; i + 1 < retorno.size(); ++i) {
        const std::string_view l = retorno[i];
        if (!CampoIgual(l, 1, 1, "1")) continue;
        const std::string o = Copy(l, 109, 2);
        // The digit test alone would let an empty text through, as a line too short for these
        // columns could give one, hence the separate check.
        if (o.empty() || DigitsOnly(o) != o)
            throw platform::sys::Exception("Linha " + std::to_string(i + 1) +
                                           " do retorno: código de ocorrência (colunas 109-110) \"" + o +
                                           "\" não é numérico");
    }
    // The payee's registration comes from the first line after the header, since the header is
    // read only for the code and name.
    const std::string_view d = retorno.size() > 1 ? retorno[1] : std::string_view();
    const std::string codigo = TrimDe(h, 27, 20);
    const int tipo = static_cast<int>(ToIntDe(d, 2, 2, 0));
    if (!b.LeCedenteRetorno) {
        // Both codes are filled to 20 digits before comparing, so leading zeros make no
        // difference: "123" and "000123" are the same payee.
        if (ZeroLeft(codigo, 20) != ZeroLeft(c.CodigoCedente, 20))
            throw platform::sys::Exception("Código da Empresa do arquivo inválido.");
    } else {
        c.TipoInscricao = tipo == 1 ? pFisica : pJuridica;
        // The field is 14 columns wide, 4 to 17. A CPF has 11 digits and sits at its right end, so
        // it starts at column 7.
        c.SetCNPJCPF(tipo == 1 ? Copy(d, 7, 11) : Copy(d, 4, 14));
        c.CodigoCedente = codigo;
        c.Nome = TrimDe(h, 47, 30);
    }
    b.NumeroArquivo = static_cast<int>(ToIntDe(h, 109, 5, 0));
    b.DataArquivo = Data(h, 95);
    // Versions 3 and 4 as the bank publishes them; any other version is read as 6.
    const int versao = fpLayoutVersaoArquivo == 3 || fpLayoutVersaoArquivo == 4 ? fpLayoutVersaoArquivo : 6;
    const bool completo = b.LerNossoNumeroCompleto;
    // With the complete number asked for, version 3 reads columns 86 to 95, version 4 reads 84 to
    // 93 and version 6 reads 63 to 73. Without it, reading starts at 63 and takes 8 columns for
    // versions 3 and 4, or 10 for version 6. Position and width must be changed together.
    const long posNosso = completo ? (versao == 3 ? 86 : versao == 4 ? 84 : 63) : 63;
    const long larguraNosso = completo ? (versao == 6 ? 11 : 10) : (versao == 6 ? 10 : 8);
    b.ListadeBoletos().Clear();

    for (const std::size_t i : b.UltimaPassagem(retorno)) {
        const std::string_view l = retorno[i];
        if (!CampoIgual(l, 1, 1, "1")) continue;
        TOrviTitulo& t = b.CriarTituloNaLista();
        t.SeuNumero.assign(CampoDe(l, 38, 25));
        t.NumeroDocumento = Copy(l, 117, 10);
        const int ocorrencia = static_cast<int>(NumeroDe(l, 109, 2, "código de ocorrência"));
        t.OcorrenciaOriginal.Tipo = CodOcorrenciaToTipo(ocorrencia);
        t.OcorrenciaOriginal.DefinirCodigoRetorno(ocorrencia);
        t.DataOcorrencia = Data(l, 111);
        // A "00" day means the file brings no due date, so the new title's own is left alone.
        if (!CampoIgual(l, 147, 2, "00")) t.SetVencimento(Data(l, 147));
        t.SetValorDocumento(Valor(l, 153, 13));
        t.ValorDespesaCobranca = Valor(l, 176, 13);
        t.ValorIOF = Valor(l, 215, 13);
        t.ValorAbatimento = Valor(l, 228, 13);
        t.ValorDesconto = Valor(l, 241, 13);
        t.ValorRecebido = Valor(l, 254, 13);
        t.ValorPago = t.ValorRecebido;
        t.ValorMoraJuros = Valor(l, 267, 13).ToDouble();
        // An 11-digit number is held whole, not cut to the layout's 10.
        const std::string nosso = Copy(l, posNosso, larguraNosso);
        // The maximum length is a member of the bank object, shared by its titles. It is raised
        // just for this call and put back on both paths; without the catch, an error in
        // SetNossoNumero would leave the larger limit in force for later titles. A narrower field,
        // such as 8 columns, does not lower it.
        const int largura = fpTamanhoMaximoNossoNum;
        if (larguraNosso > largura) fpTamanhoMaximoNossoNum = static_cast<int>(larguraNosso);
        try {
            t.SetNossoNumero(nosso);
        } catch (...) {
            fpTamanhoMaximoNossoNum = largura;
            throw;
        }
        fpTamanhoMaximoNossoNum = largura;
        t.SetCarteira(CampoDe(l, 83, 3));
        // Trimmed only for the test; the 13 columns are handed over as read.
        const std::string correspondente = Copy(l, 95, 13);
        if (!util::Trim(correspondente).empty()) t.SetNossoNumeroCorrespondente(correspondente);
        // A line that ends before column 108 is treated as a blank, which avoids indexing an empty
        // string. Codes outside 1 to 5 leave the title's value unchanged.
        switch (Copy(l, 108, 1).empty() ? ' ' : Copy(l, 108, 1)[0]) {
            case '1': t.CaracTitulo = tcSimples; break;
            case '2': t.CaracTitulo = tcVinculada; break;
            case '3': t.CaracTitulo = tcCaucionada; break;
            case '4': t.CaracTitulo = tcDescontada; break;
            case '5': t.CaracTitulo = tcDiretaEspecial; break;
            default: break;
        }
        t.Liquidacao.Banco = static_cast<int>(ToIntDe(l, 166, 3, -1));
        t.Liquidacao.Agencia = Copy(l, 169, 4);
        t.Liquidacao.Origem.clear();
        t.Liquidacao.FormaPagto.clear();
        // Four motives of two characters, at columns 378, 380, 382 and 384. Blank and "00" slots
        // are skipped. Code and text are added together, even when the text is empty, so the same
        // index in both lists speaks of the same motive. The occurrence type must already be set,
        // as it selects the motive table.
        for (long pos = 378; pos <= 384; pos += 2) {
            const std::string m = TrimDe(l, pos, 2);
            if (m.empty() || m == "00") continue;
            t.MotivoRejeicaoComando.push_back(m);
            t.DescricaoMotivoRejeicaoComando.push_back(CodMotivoRejeicaoToDescricao(t.OcorrenciaOriginal.Tipo, m));
        }
    }
}

}  // namespace boleto
