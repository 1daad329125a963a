// Sicoob return readers. The bank and the payee are checked (in CNAB 400 as
// the base reader checks them), the payee is taken from the file only with
// LeCedenteRetorno, a file is checked whole before anything changes, and the
// layout version a line sets for its nosso número is given back after it
// (also on failure).
#include <algorithm>
#include <platform/sys/format.h>
#include <platform/util/text.h>

#include "boleto/banco.h"
#include "boleto/banks/sicoob/bancosicoob.h"
#include "boleto/boleto.h"
#include "boleto/detail/cnabfields.h"
#include "boleto/detail/strings.h"

namespace boleto {

namespace util = platform::util;
using namespace detail;

namespace {

Currency Valor(std::string_view l, long pos, long n) { return ReadAmountDe(l, pos, n); }
TDateTime Data6(std::string_view l, long pos) { return ReadDateDe(l, pos, 6, DateForm::ddmmyy); }

// Holds the layout version for one scope: the constructor notes it and the destructor puts it
// back, so an exception from SetNossoNumero cannot leave the bank on the line's version. Copying
// is disabled because a copy's destructor would restore the version a second time.
struct Versao {
    TOrviBanco& banco;
    int antes;
    explicit Versao(TOrviBanco& b) : banco(b), antes(b.BancoClass().LayoutVersaoArquivo()) {}
    ~Versao() { banco.SetLayoutVersaoArquivo(antes); }
    Versao(const Versao&) = delete;
    Versao& operator=(const Versao&) = delete;
};

}  // namespace

// The order matters: header, line count, payee and record lengths are checked first, then the list
// is cleared and the titles are read, and the payee's data change last.
void TOrviBancoSicoob::LerRetorno400(const TLinhasRetorno& retorno) {
    TOrviBoleto& b = Boleto();
    TOrviCedente& c = Cedente();
    // An empty file gives an empty header, which fails the next check before retorno[0] is
    // touched. A bank number that cannot be read becomes -1 and does not match.
    const std::string_view h = retorno.empty() ? std::string_view() : retorno[0];
    if (!CampoIgual(h, 1, 9, "02RETORNO") || ToIntDe(h, 77, 3, -1) != fpNumero)
        throw EOrviBoleto(b.NomeArqRetorno + "não é um arquivo de retorno do " + fpNome);
    if (retorno.size() < 2)
        throw EOrviBoleto(b.NomeArqRetorno + ": arquivo de retorno incompleto, sem registros após o header");
    const std::string_view d = retorno[1];
    // When the line after the header is not a detail, both the payee check here and the payee
    // update at the end are skipped.
    const bool detalhe = !d.empty() && d[0] == '1';
    const std::string agencia = TrimDe(d, 18, 4);
    const std::string conta = TrimDe(d, 23, 8);
    if (detalhe) ValidarDadosRetorno(agencia, conta, false, "");
    // The last line is left out, so the loop does not run for a file of two lines. In the message,
    // i + 1 is the line number counted from 1.
    for (std::size_t i = 1; i + 1 < retorno.size(); ++i) {
        const std::string_view l = retorno[i];
        if (!l.empty() && l[0] == '1' && Length(l) != 400)
            throw EOrviBoleto(b.NomeArqRetorno + ": o registro da linha " + std::to_string(i + 1) + " tem " +
                              std::to_string(Length(l)) + " posições em vez de 400");
    }

    b.ListadeBoletos().Clear();
    for (const std::size_t i : b.UltimaPassagem(retorno)) {
        const std::string_view l = retorno[i];
        if (l.empty() || l[0] != '1') continue;
        TOrviTitulo& t = b.CriarTituloNaLista();
        t.SeuNumero.assign(CampoDe(l, 38, 25));
        t.SetCarteira(CampoDe(l, 107, 2));
        {
            // The guard has to exist before the version changes. The inner block ends its life
            // right after the number is set, so the next detail tests the configured version
            // again.
            const Versao versao(*fpAOwner);
            // Columns 67 to 74 holding 12345678 give 12345678 under version 810 but 1234567 under
            // 81, which leaves the last character out.
            const bool completo = b.LerNossoNumeroCompleto || fpLayoutVersaoArquivo == 810;
            fpAOwner->SetLayoutVersaoArquivo(completo ? 810 : 81);
            t.SetNossoNumero(CampoDe(l, 67, completo ? 8 : 7));
        }
        const int ocorrencia = static_cast<int>(NumeroDe(l, 109, 2, "código de ocorrência"));
        t.OcorrenciaOriginal.Tipo = CodOcorrenciaToTipo(ocorrencia);
        t.OcorrenciaOriginal.DefinirCodigoRetorno(ocorrencia);
        t.DataOcorrencia = Data6(l, 111);
        t.NumeroDocumento = Copy(l, 117, 10);
        t.SetVencimento(Data6(l, 147));
        t.SetValorDocumento(Valor(l, 153, 13));
        if (DataPreenchidaDe(l, 176, 6)) t.DataCredito = Data6(l, 176);
        t.ValorDespesaCobranca = Valor(l, 182, 7);
        t.ValorOutrasDespesas = Valor(l, 189, 13);
        t.ValorIOF = Valor(l, 215, 13);
        t.ValorAbatimento = Valor(l, 228, 13);
        t.ValorDesconto = Valor(l, 241, 13);
        t.ValorRecebido = Valor(l, 254, 13);
        t.ValorPago = t.ValorRecebido;
        t.ValorMoraJuros = Valor(l, 267, 13).ToDouble();
        t.ValorOutrosCreditos = Valor(l, 280, 13);
    }

    b.DataArquivo = Data6(h, 95);
    b.NumeroArquivo = static_cast<int>(ToIntDe(h, 101, 7, 0));
    b.DataCreditoLanc = Data6(d, 111);
    if (b.LeCedenteRetorno && detalhe) {
        // The kind is set before the document and put back if SetCNPJCPF throws, so that the old
        // document does not end up under the new kind. The remaining fields are assigned once that
        // step has succeeded.
        const TOrviPessoa antes = c.TipoInscricao;
        c.TipoInscricao = ToIntDe(d, 2, 2, 0) == 11 ? pFisica : pJuridica;
        try {
            c.SetCNPJCPF(TrimDe(d, 4, 14));
        } catch (...) {
            c.TipoInscricao = antes;
            throw;
        }
        c.CodigoCedente = TrimDe(h, 32, 8);
        c.Nome = TrimDe(h, 47, 30);
        c.SetAgencia(agencia);
        c.AgenciaDigito = Copy(d, 22, 1);
        c.SetConta(conta);
        c.ContaDigito = Copy(d, 31, 1);
    }
}

// The first line is the file header and the second the batch header. Segment T opens a title, and
// U and W add to the one opened last, so the result depends on the order of the lines.
void TOrviBancoSicoob::LerRetorno240(const TLinhasRetorno& retorno) {
    TOrviBoleto& b = Boleto();
    TOrviCedente& c = Cedente();
    const std::string_view h = retorno.empty() ? std::string_view() : retorno[0];
    if (!CampoIgual(h, 1, 3, "756")) throw EOrviBoleto(b.NomeArqRetorno + "não é um arquivo de retorno do " + fpNome);
    if (retorno.size() < 2)
        throw EOrviBoleto(b.NomeArqRetorno + ": arquivo de retorno incompleto, sem o header do lote");
    const std::string_view lote = retorno[1];
    // The kind chooses which columns hold the document, so it is settled first: from the file when
    // the payee is to be read, otherwise from the configured payee.
    const TOrviPessoa tipo =
        b.LeCedenteRetorno ? (ToIntDe(lote, 18, 1, 0) == 1 ? pFisica : pJuridica) : c.TipoInscricao;
    const std::string nome = TrimDe(h, 73, 30);
    const std::string agencia = TrimDe(h, 53, 5);
    const std::string conta = TrimDe(h, 59, 12);
    const std::string contaDigito = Copy(h, 71, 1);
    // Both readings end at column 33: 19 + 15 - 1 and 23 + 11 - 1. A CNPJ is the last 14
    // characters of its 15 columns, without the padding in front.
    const std::string documento = tipo == pJuridica ? detail::RightStr(TrimDe(lote, 19, 15), 14)
                                                    : detail::RightStr(TrimDe(lote, 23, 11), 11);
    // The agency is compared as a number, so 00123 equals 123; the fallbacks -1 and -2 differ so
    // that two unreadable agencies do not match. Account and digit are compared as text.
    if (!b.LeCedenteRetorno) {
        if (documento != LettersDigitsUpper(c.CNPJCPF())) throw EOrviBoleto("CNPJ\\CPF do arquivo inválido");
        // An agency that is not a number matches none.
        if (ToInt(agencia, -1) < 0 || ToInt(agencia, -1) != ToInt(DigitsOnly(c.Agencia()), -2))
            throw EOrviBoleto("Agencia do arquivo " + agencia + " inválida, config " + DigitsOnly(c.Agencia()));
        if (conta + contaDigito != DigitsOnly(c.Conta()) + c.ContaDigito)
            throw EOrviBoleto("Conta do arquivo " + conta + " inválida, config " + DigitsOnly(c.Conta()) +
                              c.ContaDigito);
    }
    b.ListadeBoletos().Clear();
    // Null until the first segment T; the data of U and W lines before it are ignored, though the
    // motive of such a W is still checked.
    TOrviTitulo* t = nullptr;
    // One pass: a W motive that is not a number refuses the file where it is
    // met (the titles read so far are a new list; the payee changes after the pass).
    for (const std::size_t i : b.UltimaPassagem(retorno)) {
        const std::string_view l = retorno[i];
        const std::string segmento = Copy(l, 14, 1);
        if (segmento == "W") {
            std::int64_t n = 0;
            if (!platform::sys::TryStrToInt64(Copy(l, 29, 2), n))
                throw EOrviBoleto(b.NomeArqRetorno + ": linha " + std::to_string(i + 1) + ", motivo \"" + Copy(l, 29, 2) +
                                  "\" do segmento W não é numérico");
        }
        if (segmento == "T") {
            t = &b.CriarTituloNaLista();
            const int ocorrencia = static_cast<int>(NumeroDe(l, 16, 2, "código de movimento"));
            t->OcorrenciaOriginal.Tipo = CodOcorrenciaToTipo(ocorrencia);
            t->OcorrenciaOriginal.DefinirCodigoRetorno(ocorrencia);
            t->SetCarteira(CampoDe(l, 58, 1));
            {
                const Versao versao(*fpAOwner);
                const bool completo = b.LerNossoNumeroCompleto || fpLayoutVersaoArquivo == 810;
                fpAOwner->SetLayoutVersaoArquivo(completo ? 810 : 81);
                t->SetNossoNumero(CampoDe(l, 40, completo ? 8 : 7));
            }
            t->NumeroDocumento = Copy(l, 59, 15);
            {
                // Day and month, then the year's last two digits: put together without strings.
                const CampoDe diaMes(l, 74, 4), ano(l, 80, 2);
                // Columns 78 and 79, the century, are skipped: 15032025 is read as 150325.
                const std::string_view a = diaMes, b2 = ano;
                char digitos[6];
                // The limits of 4 and 2 bytes keep both copies inside digitos. A longer field
                // would be cut by them, so the size test below sends it through strings instead.
                const std::size_t n = std::min<std::size_t>(a.size(), 4);
                std::copy_n(a.data(), n, digitos);
                const std::size_t m = std::min<std::size_t>(b2.size(), 2);
                std::copy_n(b2.data(), m, digitos + n);
                t->SetVencimento(a.size() + b2.size() <= 6 ? ReadDate(std::string_view(digitos, n + m), DateForm::ddmmyy)
                                                           : ReadDate(std::string(a) + std::string(b2), DateForm::ddmmyy));
            }
            t->SetValorDocumento(Valor(l, 82, 15));
            t->SeuNumero.assign(TrimView(CampoDe(l, 106, 25)));
            // A kind other than 1 or 2 becomes pOutras with an empty document. Both documents end
            // at column 148: 138 + 11 - 1 for a CPF, 135 + 14 - 1 for a CNPJ.
            const bool fisica = CampoIgual(l, 133, 1, "1"), juridica = CampoIgual(l, 133, 1, "2");
            const TOrviPessoa tipoPessoa = fisica ? pFisica : juridica ? pJuridica : pOutras;
            std::string documentoLido, nomeLido;
            t->SacadoDoRetorno(tipoPessoa,
                               tipoPessoa == pFisica     ? CopyView(l, 138, 11, documentoLido)
                               : tipoPessoa == pJuridica ? CopyView(l, 135, 14, documentoLido)
                                                         : std::string_view(),
                               TrimView(CopyView(l, 149, 40, nomeLido)));
            t->ValorDespesaCobranca = Valor(l, 199, 15);
            // For these movements columns 214 and 215 serve twice: as the settlement code here and
            // as the first motive in the loop below.
            if (ocorrencia == 6 || ocorrencia == 9 || ocorrencia == 17) t->CodigoLiquidacao = Copy(l, 214, 2);
            // Five two-character motives, at 214, 216, 218, 220 and 222. One that is 00 or cannot
            // be read counts as 0 and is skipped, so 0300000000 leaves the single motive 03.
            for (long pos = 214; pos <= 222; pos += 2) {
                const int motivo = static_cast<int>(ToIntDe(l, pos, 2, 0));
                if (motivo == 0) continue;
                // Code and description are pushed as a pair, so the same index in both lists means
                // the same motive.
                t->MotivoRejeicaoComando.push_back(IntDigits(motivo, 2));
                t->DescricaoMotivoRejeicaoComando.push_back(CodMotivoRejeicaoToDescricao(t->OcorrenciaOriginal.Tipo, motivo));
            }
        } else if (segmento == "U" && t) {
            t->ValorMoraJuros = Valor(l, 18, 15).ToDouble();
            t->ValorDesconto = Valor(l, 33, 15);
            t->ValorAbatimento = Valor(l, 48, 15);
            t->ValorIOF = Valor(l, 63, 15);
            // As in every layout: the amount the payer paid, and the net amount credited.
            t->ValorPago = Valor(l, 78, 15);
            t->ValorRecebido = t->ValorPago;
            t->ValorCreditado = Valor(l, 93, 15);
            t->ValorOutrasDespesas = Valor(l, 108, 15);
            t->ValorOutrosCreditos = Valor(l, 123, 15);
            if (DataPreenchidaDe(l, 138, 6)) t->DataOcorrencia = ReadDateDe(l, 138, 8, DateForm::ddmmyyyy);
            if (DataPreenchidaDe(l, 146, 6)) t->DataCredito = ReadDateDe(l, 146, 8, DateForm::ddmmyyyy);
        } else if (segmento == "W" && t) {
            // Unlike in segment T, a motive 00 is kept. The description goes by the movement code
            // on this W line, not by the occurrence stored in the title.
            const std::string motivo = Copy(l, 29, 2);
            t->MotivoRejeicaoComando.push_back(motivo);
            t->DescricaoMotivoRejeicaoComando.push_back(CodMotivoRejeicaoToDescricao(
                CodOcorrenciaToTipo(static_cast<int>(NumeroDe(l, 16, 2, "código de movimento"))),
                static_cast<int>(ToInt(motivo, 0))));
        }
    }

    b.NumeroArquivo = static_cast<int>(ToIntDe(h, 158, 6, 0));
    b.DataArquivo = ReadDateDe(h, 144, 8, DateForm::ddmmyyyy);
    if (DataPreenchidaDe(lote, 200, 6)) b.DataCreditoLanc = ReadDateDe(lote, 200, 8, DateForm::ddmmyyyy);
    if (b.LeCedenteRetorno) {
        // Same rollback as in LerRetorno400. The document was cut from the columns that tipo
        // selected, so the two have to be stored together.
        const TOrviPessoa antes = c.TipoInscricao;
        c.TipoInscricao = tipo;
        try {
            c.SetCNPJCPF(documento);
        } catch (...) {
            c.TipoInscricao = antes;
            throw;
        }
        c.Nome = nome;
        c.SetAgencia(agencia);
        c.AgenciaDigito = "0";
        c.SetConta(conta);
        c.ContaDigito = contaDigito;
    }
}

}  // namespace boleto
