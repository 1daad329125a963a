// Caixa SICOB return readers: CNAB 240 (segments T and U) and CNAB 400
// (types 1 and 7). The payee is taken from the file only with
// LeCedenteRetorno; the selector's nosso-número width is given back after.
#include <platform/sys/format.h>
#include <platform/util/text.h>

#include "boleto/banco.h"
#include "boleto/banks/caixasicob/bancocaixasicob.h"
#include "boleto/boleto.h"
#include "boleto/detail/cnabfields.h"
#include "boleto/detail/strings.h"

namespace boleto {

namespace util = platform::util;
using namespace detail;

namespace {

// Joins day, month and year read from three 1-based positions. With 144, 146, 148 and a four-digit
// year, "05032024" is 5 March 2024; without quatro the year has two digits.
TDateTime DataDasPartes(std::string_view l, long dia, long mes, long ano, bool quatro) {
    const std::string t = Copy(l, dia, 2) + Copy(l, mes, 2) + Copy(l, ano, quatro ? 4 : 2);
    return ReadDate(t, quatro ? DateForm::ddmmyyyy : DateForm::ddmmyy);
}

Currency Valor(std::string_view l, long pos, long n) { return ReadAmountDe(l, pos, n); }

// The selector's width as it was before the read, also when the read fails.
struct Largura {
    // A reference, not a copy: the destructor has to reach the selector's own object. It must be
    // created before the first title changes the width.
    TOrviBanco& banco;
    int antes;
    explicit Largura(TOrviBanco& b) : banco(b), antes(b.TamanhoMaximoNossoNum()) {}
    ~Largura() { banco.SetTamanhoMaximoNossoNum(antes); }
    Largura(const Largura&) = delete;
    Largura& operator=(const Largura&) = delete;
};

}  // namespace

// Checks that the file is a return, reads the headers, validates the payee, and only then replaces
// the list of titles. Each title is built from two lines: T creates it with number, occurrence and
// face value, and the U after it adds dates and the amounts paid and credited.
void TOrviCaixaEconomicaSICOB::LerRetorno240(const TLinhasRetorno& retorno) {
    TOrviBoleto& b = Boleto();
    TOrviCedente& c = Cedente();
    // An empty file gives an empty header, which fails the test below and so ends in the same
    // error as a file of the wrong kind.
    const std::string_view h = retorno.empty() ? std::string_view() : retorno[0];
    if (!CampoIgual(h, 143, 1, "2"))
        throw platform::sys::Exception(b.NomeArqRetorno + "não é um arquivo de retorno do " + fpNome);
    const Largura largura(*fpAOwner);
    // A file with one line has no batch header; the empty view then makes the payee a pJuridica,
    // as any type other than 1 does.
    const std::string_view lote = retorno.size() > 1 ? retorno[1] : std::string_view();
    const std::string agencia = TrimDe(h, 53, 5);
    const std::string conta = TrimDe(h, 63, 8);
    const std::string contaDigito = Copy(h, 72, 1);
    const std::string nome = TrimDe(h, 73, 30);
    b.DataArquivo = DataDasPartes(h, 144, 146, 148, true);
    b.NumeroArquivo = static_cast<int>(ToIntDe(h, 158, 6, 0));
    if (DataPreenchidaDe(lote, 200, 8)) b.DataCreditoLanc = DataDasPartes(lote, 200, 202, 204, true);
    const TOrviPessoa inscricao = ToIntDe(lote, 18, 1, 0) == 1 ? pFisica : pJuridica;
    // The document is right-aligned in positions 19 to 33: a CNPJ is the last 14 of them (20 to
    // 33), a CPF the last 11 (23 to 33).
    const std::string numero = inscricao == pJuridica ? detail::RightStr(TrimDe(lote, 19, 15), 14)
                                                      : detail::RightStr(TrimDe(lote, 23, 11), 11);
    // Comes before the payee is overwritten and the list cleared, so a file refused here leaves
    // both as they were. The file's date and number have already been stored by then.
    ValidarDadosRetorno(agencia, conta, false, numero);
    if (b.LeCedenteRetorno) {
        c.Nome = nome;
        c.TipoInscricao = inscricao;
        c.SetCNPJCPF(numero);
        c.SetAgencia(agencia);
        c.AgenciaDigito = "0";
        c.SetConta(conta);
        c.ContaDigito = contaDigito;
    }
    b.ListadeBoletos().Clear();

    // The title that a U line completes. It stays null until the first T, so a U with no T before
    // it is skipped.
    TOrviTitulo* t = nullptr;
    for (const std::size_t i : b.UltimaPassagem(retorno)) {
        const std::string_view l = retorno[i];
        const std::string segmento = Copy(l, 14, 1);
        if (segmento == "T") {
            t = &b.CriarTituloNaLista();
            // Set anew for each title and before SetNossoNumero, because the cut below takes its
            // length from this width.
            fpAOwner->SetTamanhoMaximoNossoNum(CalcularTamMaximoNossoNumero(t->Carteira(), "", c.Convenio));
            t->SeuNumero.assign(Copy(l, 59, 11));
            t->NumeroDocumento = Copy(l, 106, 25);
            // Positions 47 to 56 hold the number; the check digit that the remittance puts in
            // position 57 is left out.
            t->SetNossoNumero(detail::RightStr(Copy(l, 47, 10), static_cast<std::size_t>(fpAOwner->TamanhoMaximoNossoNum())));
            const int codigo = static_cast<int>(NumeroDe(l, 16, 2, "código de movimento"));
            t->OcorrenciaOriginal.Tipo = CodOcorrenciaToTipo(codigo);
            t->OcorrenciaOriginal.DefinirCodigoRetorno(codigo);
            // A blank reason, like "00", is no reason.
            const std::string motivo = Copy(l, 214, 2);
            const std::string aparado = util::Trim(motivo);
            if (!aparado.empty() && aparado != "00") {
                t->MotivoRejeicaoComando.push_back(motivo);
                t->DescricaoMotivoRejeicaoComando.push_back(
                    CodMotivoRejeicaoToDescricao(t->OcorrenciaOriginal.Tipo, static_cast<int>(ToInt(motivo, 0))));
            }
            t->SetVencimento(DataDasPartes(l, 74, 76, 78, true));
            t->SetValorDocumento(Valor(l, 82, 15));
            t->ValorDespesaCobranca = Valor(l, 199, 15);
        } else if (segmento == "U" && t) {
            // A date field that is not filled leaves the title's date untouched.
            if (DataPreenchidaDe(l, 138, 8)) t->DataOcorrencia = DataDasPartes(l, 138, 140, 142, true);
            if (DataPreenchidaDe(l, 146, 8)) t->DataCredito = DataDasPartes(l, 146, 148, 150, true);
            t->ValorMoraJuros = Valor(l, 18, 15).ToDouble();
            t->ValorDesconto = Valor(l, 33, 15);
            t->ValorAbatimento = Valor(l, 48, 15);
            t->ValorIOF = Valor(l, 63, 15);
            // As in every layout: the amount the payer paid, and the net amount credited.
            t->ValorRecebido = Valor(l, 78, 15);
            t->ValorPago = t->ValorRecebido;
            t->ValorCreditado = Valor(l, 93, 15);
            t->ValorOutrasDespesas = Valor(l, 108, 15);
            t->ValorOutrosCreditos = Valor(l, 123, 15);
        }
    }
}

// Same order as the CNAB 240 reader: identify the file, validate, take the payee, clear the list,
// read. Here one line is a whole title, so nothing is carried from line to line.
void TOrviCaixaEconomicaSICOB::LerRetorno400(const TLinhasRetorno& retorno) {
    TOrviBoleto& b = Boleto();
    TOrviCedente& c = Cedente();
    const std::string_view h = retorno.empty() ? std::string_view() : retorno[0];
    // The default of -1 makes a header without a readable bank number fail, an empty file
    // included.
    if (ToIntDe(h, 77, 3, -1) != 104)
        throw platform::sys::Exception(b.NomeArqRetorno + "não é um arquivo de retorno do " + fpNome);
    const Largura largura(*fpAOwner);
    const std::string nome = TrimDe(h, 47, 30);
    const std::string agencia = TrimDe(h, 27, 4);
    const std::string agenciaDigito = Copy(h, 31, 1);
    const std::string conta = TrimDe(h, 32, 8);
    const std::string contaDigito = Copy(h, 40, 1);
    const std::string codigo = Copy(h, 150, 7);
    b.NumeroArquivo = static_cast<int>(ToIntDe(h, 101, 7, 0));
    b.DataArquivo = DataDasPartes(h, 95, 97, 99, false);
    // No payee document is read from this header, so an empty one is passed.
    ValidarDadosRetorno(agencia, conta, false, "");
    if (b.LeCedenteRetorno) {
        c.Nome = nome;
        c.SetAgencia(agencia);
        c.AgenciaDigito = agenciaDigito;
        c.SetConta(conta);
        c.ContaDigito = contaDigito;
        c.CodigoCedente = codigo;
    }
    b.ListadeBoletos().Clear();
    for (const std::size_t i : b.UltimaPassagem(retorno)) {
        const std::string_view l = retorno[i];
        // Lets only title lines through, which leaves out the header and trailer. The empty test
        // must come first, since l[0] on an empty view is undefined.
        if (l.empty() || (l[0] != '7' && l[0] != '1')) continue;
        TOrviTitulo& t = b.CriarTituloNaLista();
        // Read before the width below, which is worked out from the carteira; the number itself is
        // stored further down, once that width is in force.
        t.SetCarteira(CampoDe(l, 107, 2));
        fpAOwner->SetTamanhoMaximoNossoNum(CalcularTamMaximoNossoNumero(t.Carteira(), "", c.Convenio));
        t.SeuNumero.assign(CampoDe(l, 39, 25));
        t.NumeroDocumento = Copy(l, 117, 10);
        // Also decides whether positions 87 and 88 are read as a rejection reason: only for
        // occurrences 2 to 10. With occurrence 21 whatever stands there is ignored, even if it is
        // not a number.
        const int ocorrencia = static_cast<int>(NumeroDe(l, 109, 2, "código de ocorrência"));
        t.OcorrenciaOriginal.Tipo = CodOcorrenciaToTipo(ocorrencia);
        t.OcorrenciaOriginal.DefinirCodigoRetorno(ocorrencia);
        // A blank reason, like "00", is no reason; any other that is not a number stops the read.
        if (const std::string motivo = Copy(l, 87, 2);
            ocorrencia >= 2 && ocorrencia <= 10 && !util::Trim(motivo).empty()) {
            std::int64_t n = 0;
            // The line number in the message counts from 1, while i counts from 0.
            if (!platform::sys::TryStrToInt64(motivo, n))
                throw EOrviBoleto("Linha " + std::to_string(i + 1) + " do retorno: motivo de rejeição '" + motivo +
                                  "' não é numérico");
            if (n != 0) {
                t.MotivoRejeicaoComando.push_back(motivo);
                t.DescricaoMotivoRejeicaoComando.push_back(
                    CodMotivoRejeicaoToDescricao(t.OcorrenciaOriginal.Tipo, static_cast<int>(n)));
            }
        }
        t.DataOcorrencia = DataDasPartes(l, 111, 113, 115, false);
        t.SetVencimento(DataDasPartes(l, 147, 149, 151, false));
        t.SetValorDocumento(Valor(l, 153, 13));
        t.ValorIOF = Valor(l, 215, 13);
        t.ValorAbatimento = Valor(l, 228, 13);
        t.ValorDesconto = Valor(l, 241, 13);
        t.ValorRecebido = Valor(l, 254, 13);
        // The record has one amount received, which serves as the amount paid too.
        t.ValorPago = t.ValorRecebido;
        t.ValorMoraJuros = Valor(l, 267, 13).ToDouble();
        t.ValorOutrosCreditos = Valor(l, 280, 13);
        // The number without its check digit (73), which the field's width leaves out.
        t.SetNossoNumero(CampoDe(l, 63, 10));
        t.ValorDespesaCobranca = Valor(l, 182, 7);
        t.ValorOutrasDespesas = Valor(l, 189, 13);
        if (ToIntDe(l, 176, 6, 0) != 0) t.DataCredito = DataDasPartes(l, 294, 296, 298, false);
    }
}

}  // namespace boleto
