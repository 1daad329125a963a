// Safra return readers: CNAB 240 segments T and U, CNAB 400 type 1. The payee
// is taken from the file only with LeCedenteRetorno.
#include <platform/util/text.h>

#include "boleto/banco.h"
#include "boleto/banks/safra/bancosafra.h"
#include "boleto/boleto.h"
#include "boleto/detail/cnabfields.h"
#include "boleto/detail/strings.h"

namespace boleto {

namespace util = platform::util;
using namespace detail;

namespace {

Currency Valor(std::string_view l, long pos, long n) { return ReadAmountDe(l, pos, n); }

// quatro chooses the year form: true reads eight digits as ddmmyyyy, as the 240 layout has them,
// and false reads six as ddmmyy for the 400 layout.
TDateTime Data(std::string_view l, long pos, bool quatro) {
    return ReadDateDe(l, pos, quatro ? 8 : 6, quatro ? DateForm::ddmmyyyy : DateForm::ddmmyy);
}

// Leading zeros go; the last character always stays.
std::string SemZerosAEsquerda(const std::string& s) {
    // Comparing i + 1 with the size keeps the last character and also covers empty text: "000120"
    // gives "120", "0000" gives "0" and "" stays "".
    std::size_t i = 0;
    while (i + 1 < s.size() && s[i] == '0') ++i;
    return s.substr(i);
}

}  // namespace

// Checks the bank and the payee's document first, then optionally takes over the payee, and only
// then replaces the title list. Each title is built from two lines: a T segment creates it and the
// U segment after it adds the amounts and dates.
void TOrviBancoSafra::LerRetorno240(const TLinhasRetorno& retorno) {
    TOrviBoleto& b = Boleto();
    TOrviCedente& c = Cedente();
    // An empty file gives an empty header view. With -1 as the fallback for an unreadable bank
    // code, such a file fails the bank check instead of being read further.
    const std::string_view h = retorno.empty() ? std::string_view() : retorno.front();
    if (ToIntDe(h, 1, 3, -1) != fpNumero)
        throw platform::sys::Exception(b.NomeArqRetorno + "não é um arquivo de retorno do " + fpNome);
    b.DataArquivo = Data(h, 144, true);
    b.NumeroArquivo = static_cast<int>(ToIntDe(h, 158, 6, 0));
    const std::string nome = TrimDe(h, 73, 30);
    const std::string documento = LettersDigitsUpper(Copy(h, 19, 14));
    const std::string convenio = util::Trim(SemZerosAEsquerda(Copy(h, 33, 9)));
    // This layout is matched by document alone, so agency and account are passed empty. It runs
    // before the payee and the list are touched, so a file refused here leaves both as they were.
    ValidarDadosRetorno("", "", false, documento);
    if (b.LeCedenteRetorno) {
        c.TipoInscricao = ToIntDe(h, 18, 1, 0) == 1 ? pFisica : pJuridica;
        c.Nome = nome;
        try {
            c.SetCNPJCPF(documento);
        } catch (const platform::sys::Exception&) {
            // A number the payee refuses leaves the payee's own.
        }
        c.Convenio = convenio;
        c.SetAgencia(TrimDe(h, 53, 5));
        c.AgenciaDigito = TrimDe(h, 58, 1);
        c.SetConta(TrimDe(h, 59, 12));
        c.ContaDigito = TrimDe(h, 71, 1);
    }
    // Cleared only after the checks, so a file of another bank does not cost the caller the titles
    // already loaded.
    b.ListadeBoletos().Clear();

    // Points to the title of the latest T segment. It is null until the first one, which is why a
    // U segment that comes before any T is skipped.
    TOrviTitulo* t = nullptr;
    for (const std::size_t i : b.UltimaPassagem(retorno)) {
        const std::string_view l = retorno[i];
        // Position 8 holds the record type. Only type 3 lines carry segments, so headers and
        // trailers are passed over here.
        if (!CampoIgual(l, 8, 1, "3")) continue;
        const std::string segmento = Copy(l, 14, 1);
        if (segmento == "T") {
            // The pointer is renewed at each T, so it is never used after a later title has been
            // added to the list.
            t = &b.CriarTituloNaLista();
            t->SeuNumero.assign(Copy(l, 106, 25));
            t->NumeroDocumento = Copy(l, 59, 15);
            t->SetCarteira(CampoDe(l, 58, 1));
            // Eight zeros mean that no date was sent. The due date is then left unset rather than
            // read from zeros.
            if (!CampoIgual(l, 74, 8, "00000000")) t->SetVencimento(Data(l, 74, true));
            t->SetValorDocumento(Valor(l, 82, 15));
            t->SetNossoNumero(CampoDe(l, 38, fpTamanhoMaximoNossoNum));
            t->ValorDespesaCobranca = Valor(l, 199, 15);
            const int codigo = static_cast<int>(NumeroDe(l, 16, 2, "código de movimento"));
            // The type is set before the reasons are read, because their descriptions are looked
            // up by it. The numeric code is kept as well, since several codes may share a type.
            t->OcorrenciaOriginal.Tipo = CodOcorrenciaToTipo(codigo);
            t->OcorrenciaOriginal.DefinirCodigoRetorno(codigo);
            // Five reasons of two characters each, at 214, 216, 218, 220 and 222. A blank slot is
            // skipped without ending the loop, so a later reason is still found.
            for (long pos = 214; pos <= 222; pos += 2) {
                const std::string motivo = Copy(l, pos, 2);
                if (util::Trim(motivo).empty()) continue;
                // Reason and description are added together, so the same index in both lists
                // speaks of the same reason. The reason keeps its text as read; only the lookup
                // needs a number, with 0 for text that is not one.
                t->MotivoRejeicaoComando.push_back(motivo);
                t->DescricaoMotivoRejeicaoComando.push_back(
                    CodMotivoRejeicaoToDescricao(t->OcorrenciaOriginal.Tipo, static_cast<int>(ToInt(motivo, 0))));
            }
        } else if (segmento == "U" && t) {
            t->ValorIOF = Valor(l, 63, 15);
            t->ValorAbatimento = Valor(l, 48, 15);
            t->ValorDesconto = Valor(l, 33, 15);
            // Late interest is held as a floating-point number in the title, unlike the amounts
            // around it, hence the conversion.
            t->ValorMoraJuros = Valor(l, 18, 15).ToDouble();
            t->ValorOutrosCreditos = Valor(l, 123, 15);
            t->ValorOutrasDespesas = Valor(l, 108, 15);
            // Paid and received: what the payer paid; credited: the net amount.
            t->ValorPago = Valor(l, 78, 15);
            t->ValorRecebido = t->ValorPago;
            t->ValorCreditado = Valor(l, 93, 15);
            if (!CampoIgual(l, 138, 8, "00000000")) t->DataOcorrencia = Data(l, 138, true);
            if (!CampoIgual(l, 146, 8, "00000000")) t->DataCredito = Data(l, 146, true);
        }
    }
}

// Here one type 1 line is a whole title. The header gives bank, company code and name, while
// agency, account and document come from the second line.
void TOrviBancoSafra::LerRetorno400(const TLinhasRetorno& retorno) {
    TOrviBoleto& b = Boleto();
    TOrviCedente& c = Cedente();
    const std::string_view h = retorno.empty() ? std::string_view() : retorno.front();
    if (ToIntDe(h, 77, 3, -1) != fpNumero)
        throw platform::sys::Exception(b.NomeArqRetorno + "não é um arquivo de retorno do " + fpNome);
    // A file with nothing after the header gives an empty view, so the reads below do not reach
    // past the end of the list.
    const std::string_view d = retorno.size() > 1 ? retorno[1] : std::string_view();
    const std::string codigoEmpresa = TrimDe(h, 27, 14);
    const std::string nome = TrimDe(h, 47, 30);
    const std::string agencia = TrimDe(d, 18, 5);
    const std::string agenciaDigito = TrimDe(d, 22, 1);
    const std::string conta = util::Trim(Copy(d, 23, fpAOwner->TamanhoConta()));
    const std::string contaDigito = Copy(d, 31, 1);
    b.DataArquivo = Data(h, 95, false);
    b.NumeroArquivo = static_cast<int>(ToIntDe(h, 392, 3, 0));
    // The reverse of the 240 check: agency and account are compared, and the document is passed
    // empty.
    ValidarDadosRetorno(agencia, conta, false, "");
    // The code is compared only when the payee is not being taken from the file. The payee's own
    // code is padded to 14 first, so "123" matches a file holding "00000000000123".
    if (!b.LeCedenteRetorno && codigoEmpresa != ZeroLeft(c.CodigoCedente, 14))
        throw platform::sys::Exception("Código da Empresa do arquivo inválido");
    c.TipoInscricao = ToIntDe(d, 2, 2, 0) == 1 ? pFisica : pJuridica;
    if (b.LeCedenteRetorno) {
        try {
            c.SetCNPJCPF(Copy(d, 4, 14));
        } catch (const platform::sys::Exception&) {
            // A number the payee refuses leaves the payee's own.
        }
        c.CodigoCedente = codigoEmpresa;
        c.Nome = nome;
        c.SetAgencia(agencia);
        c.AgenciaDigito = agenciaDigito;
        c.SetConta(conta);
        c.ContaDigito = contaDigito;
    }
    b.ListadeBoletos().Clear();

    for (const std::size_t i : b.UltimaPassagem(retorno)) {
        const std::string_view l = retorno[i];
        if (!CampoIgual(l, 1, 1, "1")) continue;
        TOrviTitulo& t = b.CriarTituloNaLista();
        t.SeuNumero.assign(CampoDe(l, 38, 25));
        t.SetNossoNumero(CampoDe(l, 63, 9));
        const int codigo = static_cast<int>(NumeroDe(l, 109, 2, "código de ocorrência"));
        t.OcorrenciaOriginal.Tipo = CodOcorrenciaToTipo(codigo);
        t.OcorrenciaOriginal.DefinirCodigoRetorno(codigo);
        t.SetCarteira(CampoDe(l, 108, 1));
        t.DataOcorrencia = Data(l, 111, false);
        // Reasons are read for code 3 alone. The three characters at 105 to 107 end just before
        // the carteira at 108.
        if (codigo == 3) {
            const std::string motivo = Copy(l, 105, 3);
            // A blank reason is no reason.
            if (!util::Trim(motivo).empty()) {
                t.MotivoRejeicaoComando.push_back(motivo);
                t.DescricaoMotivoRejeicaoComando.push_back(
                    CodMotivoRejeicaoToDescricao(toRetornoRegistroRecusado, static_cast<int>(ToInt(motivo, 0))));
            }
        }
        t.NumeroDocumento = Copy(l, 117, 10);
        // Only the day is tested: no real date has day "00", so that is enough to recognise an
        // empty one.
        if (!CampoIgual(l, 147, 2, "00")) t.SetVencimento(Data(l, 147, false));
        t.SetValorDocumento(Valor(l, 153, 13));
        t.EspecieDoc = Copy(l, 174, 2);
        t.ValorDespesaCobranca = Valor(l, 176, 13);
        t.ValorOutrasDespesas = Valor(l, 189, 13);
        t.ValorIOF = Valor(l, 215, 13);
        t.ValorAbatimento = Valor(l, 228, 13);
        t.ValorDesconto = Valor(l, 241, 13);
        t.ValorRecebido = Valor(l, 254, 13);
        // The layout is read for one paid amount, at 254, which serves both fields.
        t.ValorPago = t.ValorRecebido;
        t.ValorMoraJuros = Valor(l, 267, 13).ToDouble();
        t.ValorOutrosCreditos = Valor(l, 280, 13);
        if (!CampoIgual(l, 296, 2, "00")) t.DataCredito = Data(l, 296, false);
    }
}

}  // namespace boleto
