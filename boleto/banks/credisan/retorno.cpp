// Credisan CNAB 400 return: details "1" and "7". The width the read needs is
// given back after it, also on failure; the payee is taken from the file
// only with LeCedenteRetorno, and last.
#include <algorithm>

#include <platform/util/text.h>

#include "boleto/banco.h"
#include "boleto/banks/credisan/bancocredisan.h"
#include "boleto/boleto.h"
#include "boleto/detail/cnabfields.h"
#include "boleto/detail/strings.h"

namespace boleto {

namespace util = platform::util;
using namespace detail;

namespace {

Currency Valor(std::string_view l, long pos, long n) { return ReadAmountDe(l, pos, n); }
TDateTime Data6(std::string_view l, long pos) { return ReadDateDe(l, pos, 6, DateForm::ddmmyy); }

// Holds the bank's nosso número width for the length of a scope. The constructor stores the
// current value and the destructor puts it back on return or exception alike. It keeps a
// reference, so the bank must outlive it.
struct Largura {
    TOrviBanco& banco;
    int antes;
    explicit Largura(TOrviBanco& b) : banco(b), antes(b.TamanhoMaximoNossoNum()) {}
    ~Largura() { banco.SetTamanhoMaximoNossoNum(antes); }
    // A copy would write the old width back a second time, possibly while the original is still in
    // use.
    Largura(const Largura&) = delete;
    Largura& operator=(const Largura&) = delete;
};

}  // namespace

void TOrviBancoCredisan::LerRetorno400(const TLinhasRetorno& retorno) {
    TOrviBoleto& b = Boleto();
    TOrviCedente& c = Cedente();
    // An empty file gives an empty header view instead of an access to retorno[0]. The bank code
    // then reads as -1 and the file is refused by the next test.
    const std::string_view h = retorno.empty() ? std::string_view() : retorno[0];
    if (ToIntDe(h, 77, 3, -1) != fpNumero)
        throw EOrviBoleto(b.NomeArqRetorno + "não é um arquivo de retorno do " + fpNome);
    if (retorno.size() < 2)
        throw EOrviBoleto(b.NomeArqRetorno + ": arquivo de retorno incompleto, sem registros após o header");
    // Must come before the width is changed, because the constructor records the value in force.
    // Declared one line later it would store 11 and restore that.
    const Largura largura(*fpAOwner);
    fpAOwner->SetTamanhoMaximoNossoNum(11);
    // The payee's data is copied out of the header now for the validation below, but is written to
    // the payee only at the end of the method.
    const std::string nome = TrimDe(h, 47, 30);
    const std::string agencia = TrimDe(h, 27, 4);
    const std::string agenciaDigito = Copy(h, 31, 1);
    const std::string conta = TrimDe(h, 32, 8);
    const std::string contaDigito = Copy(h, 40, 1);
    const std::string convenio = Copy(h, 41, 6);
    // The header zero-fills the account to 8, wider than the payee's (7): compare without the leading zeros.
    const std::size_t zeros = std::min(conta.find_first_not_of('0'), conta.empty() ? 0 : conta.size() - 1);
    // Leading zeros are dropped but one digit is kept: "01234567" is compared as "1234567", and
    // "00000000" as "0". An empty account stays empty.
    ValidarDadosRetorno(agencia, conta.substr(zeros), false, "");
    // Runs from the line after the header to the one before the last. All lengths are checked
    // before the list is cleared, so a detail of the wrong length leaves the titles already loaded
    // untouched. The message counts lines from 1, hence i + 1.
    for (std::size_t i = 1; i + 1 < retorno.size(); ++i) {
        const std::string_view l = retorno[i];
        if (!l.empty() && (l[0] == '1' || l[0] == '7') && Length(l) != 400)
            throw EOrviBoleto(b.NomeArqRetorno + ": o registro da linha " + std::to_string(i + 1) + " tem " +
                              std::to_string(Length(l)) + " posições em vez de 400");
    }

    b.ListadeBoletos().Clear();
    // The indices come from UltimaPassagem, not from a plain count, so this loop need not visit
    // every line. Empty lines and record types other than "1" and "7" create no title.
    for (const std::size_t i : b.UltimaPassagem(retorno)) {
        const std::string_view l = retorno[i];
        if (l.empty() || (l[0] != '1' && l[0] != '7')) continue;
        TOrviTitulo& t = b.CriarTituloNaLista();
        t.SeuNumero.assign(CampoDe(l, 38, 25));
        t.SetCarteira(CampoDe(l, 107, 2));
        if (b.LerNossoNumeroCompleto) {
            // The width belongs to the bank object shared by all titles, so it is narrowed to
            // match the 10 characters just for this assignment, then set back to 11 for the rest
            // of the read.
            fpAOwner->SetTamanhoMaximoNossoNum(10);
            t.SetNossoNumero(CampoDe(l, 63, 10));
            fpAOwner->SetTamanhoMaximoNossoNum(11);
        } else {
            t.SetNossoNumero(CampoDe(l, 63, 11));
        }
        const int ocorrencia = static_cast<int>(NumeroDe(l, 109, 2, "código de ocorrência"));
        // The mapped kind drives the descriptions below, while the raw number is kept beside it,
        // so a code that maps to a general kind can still be told apart.
        t.OcorrenciaOriginal.Tipo = CodOcorrenciaToTipo(ocorrencia);
        t.OcorrenciaOriginal.DefinirCodigoRetorno(ocorrencia);
        t.DataOcorrencia = Data6(l, 111);
        t.NumeroDocumento = Copy(l, 117, 10);
        t.SetVencimento(Data6(l, 147));
        t.SetValorDocumento(Valor(l, 153, 13));
        // A blank credit date is skipped, leaving DataCredito as the new title had it.
        if (DataPreenchidaDe(l, 176, 6)) t.DataCredito = Data6(l, 176);
        t.ValorDespesaCobranca = Valor(l, 182, 7);
        t.ValorOutrasDespesas = Valor(l, 189, 13);
        t.ValorIOF = Valor(l, 215, 13);
        t.ValorAbatimento = Valor(l, 228, 13);
        t.ValorDesconto = Valor(l, 241, 13);
        t.ValorRecebido = Valor(l, 254, 13);
        // The layout's one received amount fills both fields, so they are equal after a read.
        t.ValorPago = t.ValorRecebido;
        t.ValorMoraJuros = Valor(l, 267, 13).ToDouble();
        t.ValorOutrosCreditos = Valor(l, 280, 13);
        // Just these occurrences count as settlements here. For them the two-character code, such
        // as "06", is kept as the settlement code; other titles leave both settlement fields
        // alone.
        if (ocorrencia == 5 || ocorrencia == 6 || ocorrencia == 7 || ocorrencia == 8 || ocorrencia == 15 ||
            ocorrencia == 46) {
            t.CodigoLiquidacao = Copy(l, 109, 2);
            t.CodigoLiquidacaoDescricao = TipoOcorrenciaToDescricao(t.OcorrenciaOriginal.Tipo);
        }
        // A blank motive is no motive.
        const std::string motivo = Copy(l, 81, 2);
        if (((ocorrencia >= 2 && ocorrencia <= 10) || ocorrencia == 85 || ocorrencia == 86) &&
            !util::Trim(motivo).empty()) {
            // Code and text are pushed together so that the same index in both lists describes one
            // reason. A motive that is not a number keeps its raw text and is looked up as 0.
            t.MotivoRejeicaoComando.push_back(motivo);
            t.DescricaoMotivoRejeicaoComando.push_back(
                CodMotivoRejeicaoToDescricao(t.OcorrenciaOriginal.Tipo, static_cast<int>(ToInt(motivo, 0))));
        }
    }

    b.NumeroArquivo = static_cast<int>(ToIntDe(h, 101, 7, 0));
    b.DataArquivo = Data6(h, 95);
    // Reached only after every title has been read without an exception. The account is stored as
    // the header has it, with the leading zeros that were removed for the comparison.
    if (b.LeCedenteRetorno) {
        c.Nome = nome;
        c.SetAgencia(agencia);
        c.AgenciaDigito = agenciaDigito;
        c.SetConta(conta);
        c.ContaDigito = contaDigito;
        c.Convenio = convenio;
    }
}

}  // namespace boleto
