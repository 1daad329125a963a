// Ailos return readers: CNAB 400 detail type 7, CNAB 240 segments T and U.
// A file is checked whole before the list changes (a non-numeric occurrence
// or reason, a segment T without its U); the payee is taken from the file
// only with LeCedenteRetorno; the nosso-número width is given back after the
// read, also on failure.
#include <platform/util/text.h>

#include "boleto/banco.h"
#include "boleto/banks/ailos/bancoailos.h"
#include "boleto/banks/ailos/registros400.h"
#include "boleto/banks/cooperativas/conferencia.h"
#include "boleto/boleto.h"
#include "boleto/detail/cnabfields.h"
#include "boleto/detail/registro.h"
#include "boleto/detail/strings.h"

namespace boleto {

namespace util = platform::util;
using namespace detail;
using namespace cooperativas;

namespace {

Currency Valor(std::string_view l, long pos, long n) { return ReadAmountDe(l, pos, n); }

// One flag picks both width and form, so the two cannot disagree: eight places with a four-digit
// year, or six with a two-digit one.
TDateTime Data(std::string_view l, long pos, bool quatro) {
    return ReadDateDe(l, pos, quatro ? 8 : 6, quatro ? DateForm::ddmmyyyy : DateForm::ddmmyy);
}

// These positions are looked up in the layout table at compile time. The check and the reading
// pass use the same constants, so both look at the same columns.
constexpr auto kNosso = Pos(ailos400::kRetornoDetalhe, "nosso número");
constexpr auto kMotivo = Pos(ailos400::kRetornoDetalhe, "motivo");
constexpr auto kOcorrencia = Pos(ailos400::kRetornoDetalhe, "ocorrência");

}  // namespace

// Works in two passes: the first only checks, the second fills the list. Between them come the
// check against the payee, the file's number and date, and the clearing of the old titles. A new
// check belongs before the first assignment to the boleto.
void TOrviBancoAilos::LerRetorno400(const TLinhasRetorno& retorno) {
    TOrviBoleto& b = Boleto();
    TOrviCedente& c = Cedente();
    // An empty file gives an empty header; the bank number then falls back to -1 and the file is
    // refused like one from another bank.
    const std::string_view h = retorno.empty() ? std::string_view() : retorno.front();
    if (ToIntDe(h, 77, 3, -1) != fpNumero)
        throw platform::sys::Exception(b.NomeArqRetorno + "não é um arquivo de retorno do " + fpNome);
    ExigeDetalhes(b, retorno);
    const std::string nome = TrimDe(h, 47, 30);
    const std::string agencia = TrimDe(h, 27, 4);
    const std::string agenciaDigito = Copy(h, 31, 1);
    const std::string conta = TrimDe(h, 32, 8);
    const std::string contaDigito = Copy(h, 40, 1);
    const std::string codigoCedente = Copy(h, 41, 6);
    // The whole file is checked before anything changes.
    std::size_t detalhes = 0, outros = 0;
    // The first and the last line are header and trailer and are left out. Writing i + 1 < size()
    // avoids size() - 1, which would wrap on an empty list because the size is unsigned.
    for (std::size_t i = 1; i + 1 < retorno.size(); ++i) {
        const std::string_view l = retorno[i];
        // Blank lines count neither as details nor as foreign records, so a file with nothing but
        // blank lines between header and trailer passes the test below.
        if (!CampoIgual(l, 1, 1, "7")) {
            if (!util::Trim(std::string(l)).empty()) ++outros;
            continue;
        }
        ++detalhes;
        const std::string ocorrencia = Copy(l, kOcorrencia.inicio, kOcorrencia.tamanho);
        ExigeOcorrencia(b, i, ocorrencia);
        const std::int64_t codigo = ToInt(ocorrencia, 0);
        // The same range, 2 to 10, guards the reading of the reason in the second pass. Widen one
        // without the other and reasons would be read unchecked.
        if (codigo >= 2 && codigo <= 10) ExigeMotivo(b, i, Copy(l, kMotivo.inicio, kMotivo.tamanho));
    }
    // Details of another record type are another layout's file, not a return without titles.
    if (detalhes == 0 && outros > 0)
        throw EOrviBoleto("Arquivo de retorno " + b.NomeArqRetorno + " não tem registros de detalhe do tipo 7 do " +
                          fpNome);
    // The base check compares the account's last digits: no leading zeros.
    ValidarDadosRetorno(agencia, std::to_string(ToInt(conta, 0)), false, "");
    b.NumeroArquivo = static_cast<int>(ToIntDe(h, 41, 6, 0));
    b.DataArquivo = Data(h, 95, false);
    // The header values were read earlier but reach the payee only here, after the checks, so a
    // refused file does not alter it.
    if (b.LeCedenteRetorno) {
        c.Nome = nome;
        c.SetAgencia(agencia);
        c.AgenciaDigito = agenciaDigito;
        c.SetConta(conta);
        c.ContaDigito = contaDigito;
        c.CodigoCedente = codigoCedente;
    }
    // Has to stand before the next line: it takes the present width, which the reader then sets to
    // 17, and gives it back when the scope ends, also on an exception.
    RestauraLargura restaura{*fpAOwner, fpTamanhoMaximoNossoNum};
    fpAOwner->SetTamanhoMaximoNossoNum(17);
    b.ListadeBoletos().Clear();

    // The loop runs over line numbers and not over titles, so the record type is tested again and
    // other lines are passed over.
    for (const std::size_t i : b.UltimaPassagem(retorno)) {
        const std::string_view l = retorno[i];
        if (!CampoIgual(l, 1, 1, "7")) continue;
        TOrviTitulo& t = b.CriarTituloNaLista();
        t.SeuNumero.assign(CampoDe(l, 39, 25));
        t.NumeroDocumento = Copy(l, 117, 10);
        const int codigo = static_cast<int>(ToIntDe(l, kOcorrencia.inicio, kOcorrencia.tamanho, 0));
        t.OcorrenciaOriginal.Tipo = CodOcorrenciaToTipo(codigo);
        t.OcorrenciaOriginal.DefinirCodigoRetorno(codigo);
        // Codes 5 to 8 are also inside the range 2 to 10 below, so such a title gets both the
        // CodigoLiquidacao pair and a reason, if one is filled in. Codes 15 and 46 get only the
        // first.
        if (codigo == 5 || codigo == 6 || codigo == 7 || codigo == 8 || codigo == 15 || codigo == 46) {
            t.CodigoLiquidacao = Copy(l, kOcorrencia.inicio, kOcorrencia.tamanho);
            t.CodigoLiquidacaoDescricao = TipoOcorrenciaToDescricao(t.OcorrenciaOriginal.Tipo);
        }
        if (codigo >= 2 && codigo <= 10) {
            const std::string motivo = Copy(l, kMotivo.inicio, kMotivo.tamanho);
            // A blank reason is no reason.
            if (!util::Trim(motivo).empty()) {
                // Code and description are added together, so the same index in both lists belongs
                // to the same reason.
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
        // Paid and received: what the payer paid; credited: the amount posted.
        t.ValorRecebido = Valor(l, 254, 13);
        // The record has one field for both values, so they are equal after a 400 read;
        // ValorCreditado comes from its own columns.
        t.ValorPago = t.ValorRecebido;
        t.ValorCreditado = Valor(l, 306, 13);
        t.ValorMoraJuros = Valor(l, 267, 13).ToDouble();
        t.ValorOutrosCreditos = Valor(l, 280, 13);
        // Comes after the width was set to 17 above; with the payee's usual width still in force,
        // the number could be handled by another length.
        t.SetNossoNumero(CampoDe(l, kNosso.inicio, kNosso.tamanho));
        t.SetCarteira(CampoDe(l, 107, 2));
        t.ValorDespesaCobranca = Valor(l, 182, 7);
        t.ValorOutrasDespesas = Valor(l, 189, 13);
        // A title without a credit date in the file keeps the value it was created with.
        if (DataPreenchidaDe(l, 176, 6)) t.DataCredito = Data(l, 176, false);
    }
}

// Pairs each segment T with what follows it: T creates the title, the next segment adds amounts
// and dates. As in the 400 reader, the checks for details and for the missing U come before the
// list is cleared.
void TOrviBancoAilos::LerRetorno240(const TLinhasRetorno& retorno) {
    TOrviBoleto& b = Boleto();
    TOrviCedente& c = Cedente();
    const std::string_view h = retorno.empty() ? std::string_view() : retorno.front();
    if (ToIntDe(h, 1, 3, -1) != fpNumero)
        throw platform::sys::Exception(b.NomeArqRetorno + "não é um arquivo de retorno do " + fpNome);
    ExigeDetalhes(b, retorno);
    ExigeSegmentoU(b, retorno);
    const std::string documento = LettersDigitsUpper(Copy(h, 19, 14));
    // Only the document is compared here; branch and account are passed empty, while the 400
    // reader passes those two and no document.
    ValidarDadosRetorno("", "", false, documento);
    b.DataArquivo = Data(h, 144, true);
    b.NumeroArquivo = static_cast<int>(ToIntDe(h, 158, 6, 0));
    if (b.LeCedenteRetorno) {
        c.Nome = TrimDe(h, 73, 30);
        try {
            c.SetCNPJCPF(documento);
        } catch (const platform::sys::Exception&) {
            // A number the payee refuses leaves the payee's own.
        }
        // The numbers as the file has them: a letter in one names the header, never drops out.
        ConferirNumeroDoCedente(h, 60, 11, "conta");
        ConferirNumeroDoCedente(h, 53, 5, "agência");
        // Both numbers are checked before either is set, so a refused branch does not leave a new
        // account beside the old branch.
        c.SetConta(TrimDe(h, 60, 11));
        c.SetAgencia(TrimDe(h, 53, 5));
        c.Convenio = DigitsOnly(TrimDe(h, 33, 20));
        // Only 1 means pFisica; an unreadable field falls back to 0 and counts as pJuridica.
        c.TipoInscricao = ToIntDe(h, 18, 1, 0) == 1 ? pFisica : pJuridica;
    }
    b.ListadeBoletos().Clear();
    RestauraLargura restaura{*fpAOwner, fpTamanhoMaximoNossoNum};
    // The field has 20 columns here, against 17 in the 400 reader. As there, the guard has to be
    // built first.
    fpAOwner->SetTamanhoMaximoNossoNum(20);

    // Carries the title from its segment T to the records after it. It is null until the first T,
    // and every T moves it on, so it points to the title made last.
    TOrviTitulo* t = nullptr;
    for (const std::size_t i : b.UltimaPassagem(retorno)) {
        const std::string_view l = retorno[i];
        // Column 8 tells the record type; headers and trailers do not have "3" there and are
        // passed over.
        if (!CampoIgual(l, 8, 1, "3")) continue;
        if (CampoIgual(l, 14, 1, "T")) {
            t = &b.CriarTituloNaLista();
            t->SeuNumero.assign(Copy(l, 106, 25));
            t->NumeroDocumento = Copy(l, 59, 15);
            t->SetCarteira(CampoDe(l, 58, 1));
            // Eight zeros mean no date, so the due date is left unset and the zeros are not read
            // as one.
            if (!CampoIgual(l, 74, 8, "00000000")) t->SetVencimento(Data(l, 74, true));
            t->SetValorDocumento(Valor(l, 82, 15));
            // The 17-digit composite in a 20-column field: zeros beyond it are no digits of it.
            std::string nosso = TrimDe(l, 38, 20);
            while (nosso.size() > 17 && nosso.front() == '0') nosso.erase(0, 1);
            // Zeros were dropped only while the text was longer than 17: three zeros and 17 digits
            // come down to 17, but a zero that opens the 17 digits stays. A number with 18
            // significant digits keeps them all.
            t->SetNossoNumero(nosso);
            t->ValorDespesaCobranca = Valor(l, 199, 15);
            const int codigo = static_cast<int>(NumeroDe(l, 16, 2, "código de movimento"));
            t->OcorrenciaOriginal.Tipo = CodOcorrenciaToTipo(codigo);
            t->OcorrenciaOriginal.DefinirCodigoRetorno(codigo);
            // Up to five reasons of two characters, at 214, 216, 218, 220 and 222. Blank ones are
            // skipped without ending the search, and the movement code does not limit them as it
            // does in the 400 reader.
            for (long pos = 214; pos <= 222; pos += 2) {
                const std::string motivo = Copy(l, pos, 2);
                if (util::Trim(motivo).empty()) continue;
                t->MotivoRejeicaoComando.push_back(motivo);
                t->DescricaoMotivoRejeicaoComando.push_back(
                    CodMotivoRejeicaoToDescricao(t->OcorrenciaOriginal.Tipo, static_cast<int>(ToInt(motivo, 0))));
            }
        } else if (t) {
            // Reached by each detail record that is not a T once a title exists; one that comes
            // before the first T is ignored.
            t->ValorMoraJuros = Valor(l, 18, 15).ToDouble();
            t->ValorDesconto = Valor(l, 33, 15);
            t->ValorAbatimento = Valor(l, 48, 15);
            t->ValorIOF = Valor(l, 63, 15);
            // Paid and received: what the payer paid; credited: the net amount.
            t->ValorPago = Valor(l, 78, 15);
            // One field serves both, so paid and received are equal here too.
            t->ValorRecebido = t->ValorPago;
            t->ValorCreditado = Valor(l, 93, 15);
            t->ValorOutrosCreditos = Valor(l, 108, 15);
            // Both dates are set only when filled; eight zeros leave the title's own value.
            if (!CampoIgual(l, 138, 8, "00000000")) t->DataOcorrencia = Data(l, 138, true);
            if (!CampoIgual(l, 146, 8, "00000000")) t->DataCredito = Data(l, 146, true);
        }
    }
}

}  // namespace boleto
