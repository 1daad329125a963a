// Caixa return readers: CNAB 240 (segments T, U, W) and CNAB 400 (types 1
// and 7). The payee is taken from the file only with LeCedenteRetorno.
#include <platform/sys/format.h>
#include <platform/util/text.h>

#include "boleto/banco.h"
#include "boleto/banks/caixa/bancocaixa.h"
#include "boleto/boleto.h"
#include "boleto/detail/cnabfields.h"
#include "boleto/detail/strings.h"

namespace boleto {

namespace util = platform::util;
using namespace detail;

namespace {

// A date of day, month and year parts; nullopt-like 0 for "00/00/00" or an invalid one.
TDateTime DataDasPartes(std::string_view l, long dia, long mes, long ano, bool quatro) {
    // The parts put together in place (no strings): a date of digits only.
    char t[8];
    // Two digits of day, two of month and four of year fill the buffer exactly. Both branches
    // check a part's length before copying it, which is what keeps n within the eight places.
    std::size_t n = 0;
    // Both branches have to give the same date for the same columns; this one only spares the
    // string work on lines known to be ASCII.
    if (LinhaAsciiDaThread(l)) {
        // In place on an ASCII line: no view through a string.
        const std::string_view d = CampoAscii(l, dia, 2), m = CampoAscii(l, mes, 2), a = CampoAscii(l, ano, quatro ? 4 : 2);
        // A line too short for one of the parts yields the same result as an empty date, so
        // callers need no length check of their own.
        if (d.size() != 2 || m.size() != 2 || a.size() != (quatro ? 4u : 2u)) return ReadDate(std::string_view(), DateForm::ddmmyy);
        t[n++] = d[0], t[n++] = d[1], t[n++] = m[0], t[n++] = m[1];
        for (const char c : a) t[n++] = c;
        return ReadDate(std::string_view(t, n), quatro ? DateForm::ddmmyyyy : DateForm::ddmmyy);
    }
    std::string tmp;
    for (const auto& [pos, tamanho] : {std::pair{dia, 2L}, std::pair{mes, 2L}, std::pair{ano, quatro ? 4L : 2L}}) {
        // The part may be a view into tmp, which the next turn reuses, so its characters are
        // copied into t before the loop goes on.
        const std::string_view parte = CopyView(l, pos, tamanho, tmp);
        if (parte.size() != static_cast<std::size_t>(tamanho)) return ReadDate(std::string_view(), DateForm::ddmmyy);
        for (char c : parte) t[n++] = c;
    }
    return ReadDate(std::string_view(t, n), quatro ? DateForm::ddmmyyyy : DateForm::ddmmyy);
}

Currency Valor(std::string_view l, long pos, long n) { return ReadAmountDe(l, pos, n); }

}  // namespace

// Checks the header, reads the payee, validates it and only then clears the list and builds the
// titles. Segment T opens a title; the U and W that follow complete it.
void TOrviCaixaEconomica::LerRetorno240(const TLinhasRetorno& retorno) {
    TOrviBoleto& b = Boleto();
    TOrviCedente& c = Cedente();
    // An empty file gives an empty header, which fails the bank test just below instead of being
    // indexed. A missing second line is likewise read as empty.
    const std::string_view h = retorno.empty() ? std::string_view() : retorno[0];
    if (!CampoIgual(h, 1, 3, "104")) throw platform::sys::Exception(b.NomeArqRetorno + "não é um arquivo de retorno do " + fpNome);
    const std::string_view lote = retorno.size() > 1 ? retorno[1] : std::string_view();
    const std::string nome = TrimDe(h, 73, 30);
    const std::string agencia = TrimDe(h, 53, 5);
    // The version in the header decides the width of the account: six characters with the digit at
    // column 65 for "047", otherwise five with the digit at 64.
    const bool v047 = CampoIgual(h, 164, 3, "047");
    const std::string conta = TrimDe(h, 59, v047 ? 6 : 5);
    const std::string contaDigito = Copy(h, v047 ? 65 : 64, 1);
    b.NumeroArquivo = static_cast<int>(ToIntDe(h, 158, 6, 0));
    // A missing or invalid date leaves the value the object already had; the credit date below
    // follows the same rule.
    if (const TDateTime d = DataDasPartes(lote, 192, 194, 198, false); d != 0) b.DataArquivo = d;
    if (const TDateTime d = DataDasPartes(lote, 200, 202, 206, false); d != 0) b.DataCreditoLanc = d;
    c.TipoInscricao = ToIntDe(h, 18, 1, 0) == 1 ? pFisica : pJuridica;
    // Both cuts end at column 33 of the batch header: the last 14 characters for a company, the
    // last 11 for a person.
    const std::string numero = c.TipoInscricao == pJuridica ? detail::RightStr(TrimDe(lote, 19, 15), 14)
                                                            : detail::RightStr(TrimDe(lote, 23, 11), 11);
    // Stands before the payee is overwritten and the list cleared, so if it throws, the earlier
    // titles are still there.
    ValidarDadosRetorno(agencia, conta + contaDigito, true, numero);
    if (b.LeCedenteRetorno) {
        c.Nome = nome;
        c.SetCNPJCPF(numero);
        c.SetAgencia(agencia);
        c.AgenciaDigito = "0";
        c.SetConta(conta);
        c.ContaDigito = contaDigito;
        c.CodigoCedente = conta + contaDigito;
        c.TipoInscricao = ToIntDe(lote, 18, 1, 0) == 1 ? pFisica : pJuridica;
    }
    b.ListadeBoletos().Clear();

    // The title opened by the latest T. A U or W that comes before any T finds it null and is
    // skipped.
    TOrviTitulo* t = nullptr;
    // The loop goes by index and not by line because the error message of segment W needs the
    // position in the whole file.
    for (const std::size_t i : b.UltimaPassagem(retorno)) {
        const std::string_view l = retorno[i];
        CamposDaLinha campo(l);
        const std::string segmento(campo(14, 1));
        if (segmento == "T") {
            // The pointer is used only until the next T replaces it, so it is never read after a
            // later title has been added.
            t = &b.CriarTituloNaLista();
            t->SeuNumero.assign(TrimView(campo(106, 25)));
            t->NumeroDocumento.assign(campo(59, 11));
            // The code is kept twice: as text for the comparisons below, and as a number for the
            // type and the stored return code.
            const std::string ocorrencia(campo(16, 2));
            const int codigo = static_cast<int>(NumeroDe(l, 16, 2, "código de movimento"));
            t->OcorrenciaOriginal.Tipo = CodOcorrenciaToTipo(codigo);
            t->OcorrenciaOriginal.DefinirCodigoRetorno(codigo);
            // "0" is the other kind and "2" a company; anything else, a blank included, is taken
            // as a person.
            const std::string pessoa = Copy(l, 133, 1);
            std::string nomeLido;
            t->SacadoDoRetorno(pessoa == "0" ? pOutras : pessoa == "2" ? pJuridica : pFisica, Copy(l, 134, 15),
                               CopyView(l, 149, 40, nomeLido));
            if (const TDateTime d = DataDasPartes(l, 74, 76, 80, false); d != 0) t->SetVencimento(d);
            t->SetValorDocumento(Valor(l, 82, 15));
            t->ValorDespesaCobranca = Valor(l, 199, 15);
            t->SetNossoNumero(std::string(campo(42, 15)));
            // Unreadable text counts as zero, and zero leaves the carteira empty instead of asking
            // CarteiraDaModalidade for it.
            const int modalidade = static_cast<int>(ToInt(campo(40, 2), 0));
            t->SetCarteira(modalidade != 0 ? CarteiraDaModalidade(modalidade) : std::string());
            // Columns 214 and 215 have two meanings. For 06, 09 and 17 they hold the settlement
            // code; for 02, 03, 26 and 30, handled below, a rejection reason. For other codes they
            // are not read.
            if (ocorrencia == "06" || ocorrencia == "09" || ocorrencia == "17") {
                t->CodigoLiquidacao = Copy(l, 214, 2);
                t->CodigoLiquidacaoDescricao = CodigoLiquidacao_Descricao(static_cast<int>(ToInt(t->CodigoLiquidacao, 0)));
                const auto forma = ToIntDe(l, 216, 2, 0);
                t->Liquidacao.FormaPagto = forma == 1 ? "Dinheiro" : forma == 2 ? "Cheque" : "";
            }
            if (ocorrencia == "02" || ocorrencia == "03" || ocorrencia == "26" || ocorrencia == "30") {
                const int motivo = static_cast<int>(ToIntDe(l, 214, 2, 0));
                // Zero, which also stands for an unreadable field, adds nothing, so the lists of
                // reasons and descriptions grow together.
                if (motivo != 0) {
                    t->MotivoRejeicaoComando.push_back(std::to_string(motivo));
                    t->DescricaoMotivoRejeicaoComando.push_back(
                        CodMotivoRejeicaoToDescricao(t->OcorrenciaOriginal.Tipo, motivo));
                }
            }
            // Zero in the file is taken as the bank itself, 104. An unreadable field is kept apart
            // from that as -1.
            const auto banco = ToInt(campo(97, 3), -1);
            t->Liquidacao.Banco = banco == 0 ? 104 : static_cast<int>(banco);
            t->Liquidacao.Agencia.assign(campo(100, 5));
            t->Liquidacao.Origem.clear();
        } else if (segmento == "U" && t) {
            // The test looks at day, month and the first two digits of the year, while the read
            // takes the year with four. An unfilled date leaves the title's own value untouched.
            if (DataPreenchida(campo(138, 6))) t->DataOcorrencia = DataDasPartes(l, 138, 140, 142, true);
            if (DataPreenchida(campo(146, 6))) t->DataCredito = DataDasPartes(l, 146, 148, 150, true);
            t->ValorMoraJuros = Valor(l, 18, 15).ToDouble();
            t->ValorDesconto = Valor(l, 33, 15);
            t->ValorAbatimento = Valor(l, 48, 15);
            t->ValorIOF = Valor(l, 63, 15);
            // As in every layout: paid by the payer, and the net amount credited.
            t->ValorPago = Valor(l, 78, 15);
            t->ValorRecebido = t->ValorPago;
            t->ValorCreditado = Valor(l, 93, 15);
            t->ValorOutrasDespesas = Valor(l, 108, 15);
            t->ValorOutrosCreditos = Valor(l, 123, 15);
        } else if (segmento == "W" && t) {
            // Unlike in segment T, text that is not a number stops the reading, and the message
            // gives the line counted from 1. The reason is stored as it stands in the file, so
            // "05" stays "05", where T would store "5".
            const std::string motivo = Copy(l, 29, 2);
            std::int64_t n = 0;
            if (!platform::sys::TryStrToInt64(motivo, n))
                throw EOrviBoleto("Linha " + std::to_string(i + 1) + " do retorno: motivo de rejeição '" + motivo +
                                  "' não é numérico");
            t->MotivoRejeicaoComando.push_back(motivo);
            // The movement code is read from this W line and not from the title, so the
            // description follows the segment that carries the reason.
            t->DescricaoMotivoRejeicaoComando.push_back(CodMotivoRejeicaoToDescricao(
                CodOcorrenciaToTipo(static_cast<int>(NumeroDe(l, 16, 2, "código de movimento"))),
                static_cast<int>(n)));
        }
    }
}

void TOrviCaixaEconomica::LerRetorno400(const TLinhasRetorno& retorno) {
    TOrviBoleto& b = Boleto();
    TOrviCedente& c = Cedente();
    // Whichever way the method ends, by return or by exception, the maximum width of the number is
    // left at 15. It is a fixed value and not the one found on entry.
    struct Largura {
        TOrviBanco& banco;
        ~Largura() { banco.SetTamanhoMaximoNossoNum(15); }
    } largura{*fpAOwner};
    fpAOwner->SetTamanhoMaximoNossoNum(15);
    const std::string_view h = retorno.empty() ? std::string_view() : retorno[0];
    // The default of -1 keeps a short or unreadable header from matching a bank number. The test
    // comes first, before the file number, dates or titles are touched.
    if (ToIntDe(h, 77, 3, -1) != fpNumero)
        throw platform::sys::Exception(b.NomeArqRetorno + "não é um arquivo de retorno do " + fpNome);
    const std::string nome = TrimDe(h, 47, 30);
    const std::string agencia = Copy(h, 27, 4);
    const std::string codigo = TrimDe(h, 31, 7);
    b.NumeroArquivo = static_cast<int>(ToIntDe(h, 390, 5, 0));
    if (const TDateTime d = DataDasPartes(h, 95, 97, 99, false); d != 0) b.DataArquivo = d;
    // As in the 240 reader, this comes before the payee is written and the list cleared, so an
    // exception here keeps the earlier titles.
    ValidarDadosRetorno(agencia, codigo, true, "");
    if (b.LeCedenteRetorno) {
        c.Nome = nome;
        c.SetAgencia(agencia);
        c.CodigoCedente = codigo;
    }
    b.ListadeBoletos().Clear();
    for (const std::size_t i : b.UltimaPassagem(retorno)) {
        const std::string_view l = retorno[i];
        // Only types 1 and 7 become titles; the header, the trailer and other records are passed
        // over. The test for an empty line has to come first, since l[0] needs a character.
        if (l.empty() || (l[0] != '7' && l[0] != '1')) continue;
        TOrviTitulo& t = b.CriarTituloNaLista();
        t.SeuNumero.assign(CampoDe(l, 32, 25));
        t.NumeroDocumento = Copy(l, 117, 10);
        // The number goes through the same CodOcorrenciaToTipo as in the 240 reader, so a change
        // to that mapping affects both layouts.
        const int ocorrencia = static_cast<int>(NumeroDe(l, 109, 2, "código de ocorrência"));
        t.OcorrenciaOriginal.Tipo = CodOcorrenciaToTipo(ocorrencia);
        t.OcorrenciaOriginal.DefinirCodigoRetorno(ocorrencia);
        if (const TDateTime d = DataDasPartes(l, 111, 113, 115, false); d != 0) t.DataOcorrencia = d;
        if (const TDateTime d = DataDasPartes(l, 147, 149, 151, false); d != 0) t.SetVencimento(d);
        t.SetValorDocumento(Valor(l, 153, 13));
        t.ValorIOF = Valor(l, 215, 13);
        t.ValorAbatimento = Valor(l, 228, 13);
        t.ValorDesconto = Valor(l, 241, 13);
        // The file gives one amount, which serves as both received and paid. ValorCreditado is not
        // set in this layout.
        t.ValorRecebido = Valor(l, 254, 13);
        t.ValorPago = t.ValorRecebido;
        t.ValorMoraJuros = Valor(l, 267, 13).ToDouble();
        t.ValorOutrosCreditos = Valor(l, 280, 13);
        // Column 57 holds the modality and the number starts right after it at 59, so the 15
        // characters read below don't include the modality.
        const int modalidade = static_cast<int>(ToIntDe(l, 57, 2, 0));
        t.SetCarteira(modalidade != 0 ? CarteiraDaModalidade(modalidade) : std::string());
        t.SetNossoNumero(CampoDe(l, 59, 15));
        t.ValorDespesaCobranca = Valor(l, 176, 13);
        if (const TDateTime d = DataDasPartes(l, 294, 296, 298, false); d != 0) t.DataCredito = d;
        // Here the mapped type decides whether there is a reason, while segment T compares the
        // code's text. Only this type reads column 80.
        if (t.OcorrenciaOriginal.Tipo == toRetornoRegistroRecusado) {
            const int motivo = static_cast<int>(ToIntDe(l, 80, 2, 0));
            if (motivo != 0) {
                t.MotivoRejeicaoComando.push_back(std::to_string(motivo));
                t.DescricaoMotivoRejeicaoComando.push_back(CodMotivoRejeicaoToDescricao(t.OcorrenciaOriginal.Tipo, motivo));
            }
        }
    }
}

}  // namespace boleto
