// CrediSIS return readers: CNAB 400 in the variant of the payee's convênio
// (record 1 up to 6 characters; 7 or 1 for 7), CNAB 240 segments T and U.
// A file is checked whole before the list changes; the payee is taken from
// the file only with LeCedenteRetorno; the nosso-número width is given back
// after the read, also on failure.
#include <platform/util/text.h>

#include "boleto/banco.h"
#include "boleto/banks/cooperativas/conferencia.h"
#include "boleto/banks/credisis/bancocredisis.h"
#include "boleto/boleto.h"
#include "boleto/detail/cnabfields.h"
#include "boleto/detail/strings.h"

namespace boleto {

namespace util = platform::util;
using namespace detail;
using namespace cooperativas;

namespace {

Currency Valor(std::string_view l, long pos, long n) { return ReadAmountDe(l, pos, n); }

// quatro selects a four-digit year: eight columns for CNAB 240, six for CNAB 400.
TDateTime Data(std::string_view l, long pos, bool quatro) {
    return ReadDateDe(l, pos, quatro ? 8 : 6, quatro ? DateForm::ddmmyyyy : DateForm::ddmmyy);
}

}  // namespace

// A convênio of up to 6 characters has details "1" only; of 7, "1" or "7" (both read alike).
Retorno400DoBanco TOrviBancoCredisis::Retorno400DoArquivo(std::string_view) const { return {ConvenioLongo() ? "17" : "1"}; }

// The variant comes from the payee's settings, not from the file, so the convênio has to be set
// before reading.
void TOrviBancoCredisis::LerRetorno400(const TLinhasRetorno& retorno) { LerRetorno400Convenio(retorno, ConvenioLongo()); }

// Works in two passes: the first only checks lines, the second clears the list and fills it. longo
// is fixed on entry, so replacing the payee's convênio halfway does not change the columns used
// for the details.
void TOrviBancoCredisis::LerRetorno400Convenio(const TLinhasRetorno& retorno, bool longo) {
    TOrviBoleto& b = Boleto();
    TOrviCedente& c = Cedente();
    // An empty file gives an empty header view. The default of -1 cannot equal the bank number, so
    // such a file is refused by the next test.
    const std::string_view h = retorno.empty() ? std::string_view() : retorno.front();
    if (ToIntDe(h, 77, 3, -1) != fpNumero)
        throw platform::sys::Exception(b.NomeArqRetorno + "não é um arquivo de retorno do " + fpNome);
    ExigeDetalhes(b, retorno);
    // The column of the rejection reason depends on the variant. Both passes use this one value,
    // so the reason that was checked is the reason that is read.
    const long posMotivo = longo ? 87 : 81;
    // Used by both passes, so they agree on which lines are details. Record 7 counts only in the
    // long variant.
    auto detalhe = [longo](std::string_view l) {
        const std::string tipo = Copy(l, 1, 1);
        return tipo == "1" || (longo && tipo == "7");
    };
    // Leaves out the first and last lines: with five lines it visits 1 to 3. Writing i + 1 <
    // size() instead of i < size() - 1 avoids unsigned wrap-around on an empty list.
    for (std::size_t i = 1; i + 1 < retorno.size(); ++i) {
        const std::string_view l = retorno[i];
        if (!detalhe(l)) continue;
        const std::string ocorrencia = Copy(l, 109, 2);
        ExigeOcorrencia(b, i, ocorrencia);
        const std::int64_t codigo = ToInt(ocorrencia, 0);
        // The range 2 to 10 must match the one in the reading pass, or reasons would be stored
        // without having been checked.
        if (codigo >= 2 && codigo <= 10) ExigeMotivo(b, i, Copy(l, posMotivo, 2));
    }
    const std::string agencia = TrimDe(h, 27, 4);
    const std::string conta = TrimDe(h, 32, 8);
    // The long variant has its convênio at 150 in the header, the short one at 41. The same text
    // later fills both CodigoCedente and Convenio.
    const std::string codigoCedente = longo ? Copy(h, 150, 7) : Copy(h, 41, 6);
    // Runs while the title list and the payee are still as they were before the read.
    ValidarDadosRetorno(agencia, conta, false, "");
    b.NumeroArquivo = static_cast<int>(ToIntDe(h, 101, 7, 0));
    b.DataArquivo = Data(h, 95, false);
    if (b.LeCedenteRetorno) {
        c.Nome = TrimDe(h, 47, 30);
        c.SetAgencia(agencia);
        c.AgenciaDigito = Copy(h, 31, 1);
        c.SetConta(conta);
        c.ContaDigito = Copy(h, 40, 1);
        c.CodigoCedente = codigoCedente;
        c.Convenio = codigoCedente;
    }
    b.ListadeBoletos().Clear();
    // Has to be created before the width is changed on the next line, because it takes the width
    // to be given back. It must also stay a named variable: an unnamed temporary would restore the
    // width at once, before any title is read.
    RestauraLargura restaura{*fpAOwner, fpTamanhoMaximoNossoNum};
    fpAOwner->SetTamanhoMaximoNossoNum(longo ? 20 : 11);

    for (const std::size_t i : b.UltimaPassagem(retorno)) {
        const std::string_view l = retorno[i];
        if (!detalhe(l)) continue;
        TOrviTitulo& t = b.CriarTituloNaLista();
        // The long convênio takes one more column, so this field starts at 39 instead of 38, as in
        // the remittance details.
        t.SeuNumero.assign(CampoDe(l, longo ? 39 : 38, 25));
        t.NumeroDocumento = Copy(l, 117, 10);
        const int codigo = static_cast<int>(NumeroDe(l, 109, 2, "código de ocorrência"));
        t.OcorrenciaOriginal.Tipo = CodOcorrenciaToTipo(codigo);
        t.OcorrenciaOriginal.DefinirCodigoRetorno(codigo);
        // For these codes the occurrence is also stored as the settlement code. Its form depends
        // on the variant: code 6 is kept as "06" in the long one and becomes "6" in the short one.
        if (codigo == 5 || codigo == 6 || codigo == 7 || codigo == 8 || codigo == 15 || codigo == 46) {
            t.CodigoLiquidacao = longo ? Copy(l, 109, 2) : std::to_string(codigo);
            t.CodigoLiquidacaoDescricao = TipoOcorrenciaToDescricao(t.OcorrenciaOriginal.Tipo);
        }
        // The reason is kept as text, and its number is used only to look up the description; text
        // that is not a number is looked up as 0.
        if (codigo >= 2 && codigo <= 10) {
            const std::string motivo = Copy(l, posMotivo, 2);
            // A blank reason is no reason.
            if (!util::Trim(motivo).empty()) {
                t.MotivoRejeicaoComando.push_back(motivo);
                t.DescricaoMotivoRejeicaoComando.push_back(
                    CodMotivoRejeicaoToDescricao(t.OcorrenciaOriginal.Tipo, static_cast<int>(ToInt(motivo, 0))));
            }
        }
        t.DataOcorrencia = Data(l, 111, false);
        t.SetVencimento(Data(l, 147, false));
        t.SetValorDocumento(Valor(l, 153, 13));
        t.ValorIOF = Valor(l, 215, 13);
        t.ValorAbatimento = Valor(l, 228, 13);
        t.ValorDesconto = Valor(l, 241, 13);
        // Paid and received: what the payer paid.
        t.ValorRecebido = Valor(l, 254, 13);
        // Copied from the field just set, so the line above has to come first.
        t.ValorPago = t.ValorRecebido;
        t.ValorMoraJuros = Valor(l, 267, 13).ToDouble();
        t.ValorOutrosCreditos = Valor(l, 280, 13);
        t.SetCarteira(CampoDe(l, 107, 2));
        // The long variant reads columns 71 to 80, which are the last ten of the 17 columns the
        // remittance uses for this number. The short one reads all 11 of its columns, 63 to 73,
        // without the check digit at 74.
        t.SetNossoNumero(longo ? Copy(l, 71, 10) : Copy(l, 63, 11));
        t.ValorDespesaCobranca = Valor(l, 182, 7);
        t.ValorOutrasDespesas = Valor(l, 189, 13);
        // A credit date that is not filled in leaves the title's DataCredito as it was created.
        if (DataPreenchidaDe(l, 176, 6)) t.DataCredito = Data(l, 176, false);
    }
}

// Reads segment T to create a title and the U after it to complete that title. The bank, the
// segments and the payee's document are checked before anything is changed.
void TOrviBancoCredisis::LerRetorno240(const TLinhasRetorno& retorno) {
    TOrviBoleto& b = Boleto();
    TOrviCedente& c = Cedente();
    const std::string_view h = retorno.empty() ? std::string_view() : retorno.front();
    if (ToIntDe(h, 1, 3, -1) != fpNumero)
        throw platform::sys::Exception(b.NomeArqRetorno + "não é um arquivo de retorno do " + fpNome);
    ExigeDetalhes(b, retorno);
    ExigeSegmentoU(b, retorno);
    const std::string documento = LettersDigitsUpper(Copy(h, 19, 14));
    // Compared only when the payee is not to be taken from the file, since otherwise it is about
    // to be replaced. Both sides are reduced to letters and digits, so punctuation in the stored
    // number makes no difference.
    if (!b.LeCedenteRetorno && documento != LettersDigitsUpper(c.CNPJCPF()))
        throw platform::sys::Exception("CNPJ\\CPF do arquivo inválido");
    b.DataArquivo = Data(h, 144, true);
    b.NumeroArquivo = static_cast<int>(ToIntDe(h, 158, 6, 0));
    if (b.LeCedenteRetorno) {
        std::string convenio = Copy(h, 33, 9);
        // Leading zeros are removed but one is kept when there is nothing else: "000012345"
        // becomes "12345" and "000000000" becomes "0". The empty test keeps size() - 1 from
        // wrapping around on a short header.
        const std::size_t p = convenio.find_first_not_of('0');
        convenio = p == std::string::npos ? convenio.substr(convenio.empty() ? 0 : convenio.size() - 1)
                                          : convenio.substr(p);
        c.Nome = TrimDe(h, 73, 30);
        try {
            c.SetCNPJCPF(documento);
        } catch (const platform::sys::Exception&) {
            // A number the payee refuses leaves the payee's own.
        }
        c.Convenio = util::Trim(convenio);
        c.SetAgencia(TrimDe(h, 53, 5));
        c.AgenciaDigito = TrimDe(h, 58, 1);
        c.SetConta(TrimDe(h, 59, 12));
        c.ContaDigito = TrimDe(h, 71, 1);
        // Mirrors the remittance, where a company is "2": here 1 is a natural person, and any
        // other value, or an unreadable one, counts as a company.
        c.TipoInscricao = ToIntDe(h, 18, 1, 0) == 1 ? pFisica : pJuridica;
    }
    b.ListadeBoletos().Clear();
    RestauraLargura restaura{*fpAOwner, fpTamanhoMaximoNossoNum};

    // The title the next U belongs to. It is replaced at each T, so the pointer is not used after
    // another title has been added to the list.
    TOrviTitulo* t = nullptr;
    for (const std::size_t i : b.UltimaPassagem(retorno)) {
        const std::string_view l = retorno[i];
        // Only type 3 lines hold segments; headers and trailers are passed over.
        if (!CampoIgual(l, 8, 1, "3")) continue;
        const std::string segmento = Copy(l, 14, 1);
        if (segmento == "T") {
            t = &b.CriarTituloNaLista();
            t->SeuNumero.assign(Copy(l, 106, 25));
            t->NumeroDocumento = Copy(l, 59, 15);
            t->SetCarteira(CampoDe(l, 58, 1));
            // A date of all zeros means none, so the due date is left unset instead of being
            // parsed. The dates in segment U are treated the same way.
            if (!CampoIgual(l, 74, 8, "00000000")) t->SetVencimento(Data(l, 74, true));
            t->SetValorDocumento(Valor(l, 82, 15));
            t->SetNossoNumero(CampoDe(l, 52, 6));
            t->ValorDespesaCobranca = Valor(l, 199, 15);
            const int codigo = static_cast<int>(NumeroDe(l, 16, 2, "código de movimento"));
            t->OcorrenciaOriginal.Tipo = CodOcorrenciaToTipo(codigo);
            t->OcorrenciaOriginal.DefinirCodigoRetorno(codigo);
            // Five reasons of two characters each, at 214, 216, 218, 220 and 222. A blank slot is
            // skipped rather than ending the loop, so a reason after a gap is still read.
            for (long pos = 214; pos <= 222; pos += 2) {
                const std::string motivo = Copy(l, pos, 2);
                if (util::Trim(motivo).empty()) continue;
                t->MotivoRejeicaoComando.push_back(motivo);
                t->DescricaoMotivoRejeicaoComando.push_back(
                    CodMotivoRejeicaoToDescricao(t->OcorrenciaOriginal.Tipo, static_cast<int>(ToInt(motivo, 0))));
            }
            // Falls back to the nosso número when the document field is blank. It must come after
            // SetNossoNumero, whose value it reads.
            if (util::Trim(t->NumeroDocumento).empty()) t->NumeroDocumento = t->NossoNumero();
        } else if (segmento == "U" && t) {
            t->ValorMoraJuros = Valor(l, 18, 15).ToDouble();
            t->ValorDesconto = Valor(l, 33, 15);
            t->ValorAbatimento = Valor(l, 48, 15);
            t->ValorIOF = Valor(l, 63, 15);
            // Paid and received: what the payer paid; credited: the net amount.
            t->ValorPago = Valor(l, 78, 15);
            // Depends on ValorPago having been read just before.
            t->ValorRecebido = t->ValorPago;
            t->ValorCreditado = Valor(l, 93, 15);
            t->ValorOutrasDespesas = Valor(l, 108, 15);
            t->ValorOutrosCreditos = Valor(l, 123, 15);
            if (!CampoIgual(l, 138, 8, "00000000")) t->DataOcorrencia = Data(l, 138, true);
            if (!CampoIgual(l, 146, 8, "00000000")) t->DataCredito = Data(l, 146, true);
        }
    }
}

}  // namespace boleto
