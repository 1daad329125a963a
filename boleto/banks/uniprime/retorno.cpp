// Uniprime return readers: CNAB 400 type 1 and CNAB 240 segments T and U.
// A file is checked whole before the list changes (a non-numeric occurrence
// or reason, a T without its U); the payee is taken from the file only with
// LeCedenteRetorno; the nosso-número width is given back after a read.
#include <platform/util/text.h>

#include "boleto/banco.h"
#include "boleto/banks/cooperativas/conferencia.h"
#include "boleto/banks/uniprime/bancouniprime.h"
#include "boleto/boleto.h"
#include "boleto/detail/cnabfields.h"
#include "boleto/detail/strings.h"

namespace boleto {

namespace util = platform::util;
using namespace detail;
using namespace cooperativas;

namespace {

// Columns count from 1, as in the bank's layout tables, so the positions below can be compared
// with them directly.
Currency Valor(std::string_view l, long pos, long n) { return ReadAmountDe(l, pos, n); }
TDateTime Data6(std::string_view l, long pos) { return ReadDateDe(l, pos, 6, DateForm::ddmmyy); }
TDateTime Data8(std::string_view l, long pos) { return ReadDateDe(l, pos, 8, DateForm::ddmmyyyy); }

}  // namespace

void TOrviBancoUniprime::LerRetorno400(const TLinhasRetorno& retorno) {
    TOrviBoleto& b = Boleto();
    TOrviCedente& c = Cedente();
    const std::string_view h = retorno.empty() ? std::string_view() : retorno.front();
    // An empty file gives an empty header, for which the fallback -1 is read; that matches no bank
    // number, so it ends in this error too.
    if (ToIntDe(h, 77, 3, -1) != fpNumero)
        throw EOrviBoleto(b.NomeArqRetorno + "não é um arquivo de retorno do " + fpNome);
    // Has to run before retorno[1] is read below, which needs a line after the header.
    ExigeDetalhes(b, retorno);
    // First pass, reading only: it skips the header and the last line and throws before the
    // boleto, the payee or the list is touched. Writing i + 1 < size() instead of subtracting from
    // the unsigned size keeps an empty list from wrapping round.
    for (std::size_t i = 1; i + 1 < retorno.size(); ++i) {
        const std::string_view l = retorno[i];
        if (!CampoIgual(l, 1, 1, "1")) continue;
        const std::string ocorrencia = Copy(l, 109, 2);
        ExigeOcorrencia(b, i, ocorrencia);
        // Occurrence 19 carries its reason as a letter in column 295, so its columns from 319 on
        // are not required to be numeric. For the others the five reasons stand at 319, 321, 323,
        // 325 and 327.
        if (ToInt(ocorrencia, 0) != 19)
            for (long pos = 319; pos <= 327; pos += 2) {
                const std::string m = Copy(l, pos, 2);
                if (!SoDigitos(m))
                    throw EOrviBoleto(LinhaDoRetorno(b, i) + ": o motivo \"" + m + "\" não é um número");
            }
    }
    const std::string_view d = retorno[1];
    const std::string codigoCedente = TrimDe(h, 27, 20);
    const std::string agencia = util::Trim(Copy(d, 26, fpAOwner->TamanhoAgencia()));
    const std::string conta = util::Trim(Copy(d, 30, fpAOwner->TamanhoConta()));
    const bool cpf = ToIntDe(d, 2, 2, 0) == 11;
    ValidarDadosRetorno(agencia, conta, false, "");
    // The code is compared in the padded form the remittance header writes. With LeCedenteRetorno
    // the comparison is skipped, because the file's code is about to replace the payee's.
    if (!b.LeCedenteRetorno && ZeroLeft(c.CodigoCedente, 20) != codigoCedente)
        throw EOrviBoleto("Código da Empresa do arquivo inválido");
    b.NumeroArquivo = static_cast<int>(ToIntDe(h, 109, 5, 0));
    b.DataArquivo = Data6(h, 95);
    b.DataCreditoLanc = Data6(h, 380);
    if (b.LeCedenteRetorno) {
        c.TipoInscricao = cpf ? pFisica : pJuridica;
        try {
            // Both forms end in column 17: the shorter number takes the last 11 of the 14 columns,
            // so reading from 4 would bring three extra characters.
            c.SetCNPJCPF(cpf ? Copy(d, 7, 11) : Copy(d, 4, 14));
        } catch (const platform::sys::Exception&) {
            // A number the payee refuses leaves the payee's own.
        }
        c.CodigoCedente = codigoCedente;
        c.Nome = TrimDe(h, 47, 30);
        c.SetAgencia(agencia);
        c.AgenciaDigito.assign(1, '0');
        c.SetConta(conta);
        c.ContaDigito = Copy(d, 37, 1);
    }
    // Emptied only now, after the checks above, so a refused file leaves the earlier titles in
    // place.
    b.ListadeBoletos().Clear();
    // Must be a named variable: it lives until the function returns or throws, and so covers each
    // SetNossoNumero in the loop. A temporary would end on this very line.
    RestauraLargura restaura{*fpAOwner, fpTamanhoMaximoNossoNum};

    for (const std::size_t i : b.UltimaPassagem(retorno)) {
        const std::string_view l = retorno[i];
        if (!CampoIgual(l, 1, 1, "1")) continue;
        TOrviTitulo& t = b.CriarTituloNaLista();
        t.SeuNumero.assign(CampoDe(l, 38, 25));
        t.NumeroDocumento = Copy(l, 117, 10);
        const int codigo = static_cast<int>(NumeroDe(l, 109, 2, "código de ocorrência"));
        // Set before the reasons are read, since the reason text is looked up by this kind.
        t.OcorrenciaOriginal.Tipo = CodOcorrenciaToTipo(codigo);
        t.OcorrenciaOriginal.DefinirCodigoRetorno(codigo);
        t.DataOcorrencia = Data6(l, 111);
        // A day of "00" means no due date, and the title's date is then left alone.
        if (!CampoIgual(l, 147, 2, "00")) t.SetVencimento(Data6(l, 147));
        t.SetValorDocumento(Valor(l, 153, 13));
        t.ValorDespesaCobranca = Valor(l, 176, 13);
        t.ValorOutrasDespesas = Valor(l, 189, 13);
        t.ValorIOF = Valor(l, 215, 13);
        t.ValorAbatimento = Valor(l, 228, 13);
        t.ValorDesconto = Valor(l, 241, 13);
        // Paid and received: what the payer paid.
        t.ValorRecebido = Valor(l, 254, 13);
        t.ValorPago = t.ValorRecebido;
        t.ValorMoraJuros = Valor(l, 267, 13).ToDouble();
        t.ValorOutrosCreditos = Valor(l, 280, 13);
        t.SetNossoNumero(CampoDe(l, 71, 11));
        t.SetCarteira(CampoDe(l, 22, 3));
        if (DataPreenchidaDe(l, 296, 6)) t.DataCredito = Data6(l, 296);
        // Only "A" counts as accepted; another character, a blank included, is described as
        // discarded, while the character itself is kept as the reason. The continue bypasses the
        // numeric reasons, which this occurrence does not use.
        if (codigo == 19) {
            const std::string m = Copy(l, 295, 1);
            t.MotivoRejeicaoComando.push_back(m);
            t.DescricaoMotivoRejeicaoComando.push_back(m == "A" ? "A - Aceito" : "D - Desprezado");
            continue;
        }
        // For these occurrences a zero in the first position is a reason of its own, with a text
        // to look up.
        const bool sempre =
            codigo == 2 || codigo == 6 || codigo == 9 || codigo == 10 || codigo == 15 || codigo == 17;
        for (long pos = 319; pos <= 327; pos += 2) {
            const std::string m = Copy(l, pos, 2);
            const int motivo = static_cast<int>(ToInt(m, 0));
            const bool primeiro = pos == 319;
            // With all five positions "00", occurrence 6 looks up reason 0 and occurrence 3
            // records "00" with "Sem Motivo"; zeros after the first are dropped. Code and
            // description are pushed together, so the two lists keep matching indexes.
            if (motivo != 0 || (primeiro && sempre)) {
                t.MotivoRejeicaoComando.push_back(m);
                t.DescricaoMotivoRejeicaoComando.push_back(
                    CodMotivoRejeicaoToDescricao(t.OcorrenciaOriginal.Tipo, motivo));
            } else if (primeiro) {
                t.MotivoRejeicaoComando.push_back("00");
                t.DescricaoMotivoRejeicaoComando.push_back("Sem Motivo");
            }
        }
    }
}

void TOrviBancoUniprime::LerRetorno240(const TLinhasRetorno& retorno) {
    TOrviBoleto& b = Boleto();
    TOrviCedente& c = Cedente();
    const std::string_view h = retorno.empty() ? std::string_view() : retorno.front();
    if (ToIntDe(h, 1, 3, -1) != fpNumero)
        throw EOrviBoleto(b.NomeArqRetorno + "não é um arquivo de retorno do " + fpNome);
    ExigeDetalhes(b, retorno);
    // The loop below fills a title in two steps, so a T without its U has to be refused before the
    // list is emptied.
    ExigeSegmentoU(b, retorno);
    // Letters and digits only, in upper case, on both sides of the comparison, so punctuation in
    // the payee's own number makes no difference.
    const std::string documento = LettersDigitsUpper(Copy(h, 19, 14));
    if (!b.LeCedenteRetorno && documento != LettersDigitsUpper(c.CNPJCPF()))
        throw EOrviBoleto("CNPJ\\CPF do arquivo inválido");
    b.DataArquivo = Data8(h, 144);
    b.NumeroArquivo = static_cast<int>(ToIntDe(h, 158, 6, 0));
    if (b.LeCedenteRetorno) {
        c.TipoInscricao = ToIntDe(h, 18, 1, 0) == 1 ? pFisica : pJuridica;
        c.Nome = TrimDe(h, 73, 30);
        try {
            c.SetCNPJCPF(documento);
        } catch (const platform::sys::Exception&) {
            // A number the payee refuses leaves the payee's own.
        }
        c.Convenio = TrimDe(h, 33, 20);
    }
    b.ListadeBoletos().Clear();
    // The width 11 matches the 11 columns of the nosso número read from each T segment.
    RestauraLargura restaura{*fpAOwner, 11};

    // Carries the title from its T line to the line that completes it; each new T points it at a
    // newly created title.
    TOrviTitulo* t = nullptr;
    for (const std::size_t i : b.UltimaPassagem(retorno)) {
        const std::string_view l = retorno[i];
        if (!CampoIgual(l, 8, 1, "3")) continue;
        if (CampoIgual(l, 14, 1, "T")) {
            t = &b.CriarTituloNaLista();
            t->SeuNumero.assign(Copy(l, 106, 25));
            t->NumeroDocumento = Copy(l, 59, 15);
            t->SetCarteira(CampoDe(l, 58, 1));
            // Eight zeros stand for an absent date, so the field keeps its initial value; the U
            // segment's dates are treated the same way.
            if (!CampoIgual(l, 74, 8, "00000000")) t->SetVencimento(Data8(l, 74));
            t->SetValorDocumento(Valor(l, 82, 15));
            t->SetNossoNumero(CampoDe(l, 38, 11));
            t->ValorDespesaCobranca = Valor(l, 199, 15);
            const int codigo = static_cast<int>(NumeroDe(l, 16, 2, "código de movimento"));
            t->OcorrenciaOriginal.Tipo = CodOcorrenciaToTipo(codigo);
            t->OcorrenciaOriginal.DefinirCodigoRetorno(codigo);
            for (long pos = 214; pos <= 222; pos += 2) {
                const std::string m = Copy(l, pos, 2);
                // Only blank positions are skipped. Unlike in the CNAB 400 reader, "00" is kept
                // and its text looked up, whatever the occurrence.
                if (util::Trim(m).empty()) continue;
                t->MotivoRejeicaoComando.push_back(m);
                t->DescricaoMotivoRejeicaoComando.push_back(
                    CodMotivoRejeicaoToDescricao(t->OcorrenciaOriginal.Tipo, static_cast<int>(ToInt(m, 0))));
            }
        } else if (t) {
            // These amounts belong to the title of the latest T. Before the first T the pointer is
            // null and the line is passed over.
            t->ValorMoraJuros = Valor(l, 18, 15).ToDouble();
            t->ValorDesconto = Valor(l, 33, 15);
            t->ValorAbatimento = Valor(l, 48, 15);
            t->ValorIOF = Valor(l, 63, 15);
            // Paid and received: what the payer paid; credited: the net amount.
            t->ValorRecebido = Valor(l, 78, 15);
            t->ValorPago = t->ValorRecebido;
            t->ValorCreditado = Valor(l, 93, 15);
            t->ValorOutrasDespesas = Valor(l, 108, 15);
            t->ValorOutrosCreditos = Valor(l, 123, 15);
            if (!CampoIgual(l, 138, 8, "00000000")) t->DataOcorrencia = Data8(l, 138);
            if (!CampoIgual(l, 146, 8, "00000000")) t->DataCredito = Data8(l, 146);
        }
    }
}

}  // namespace boleto
