// Bradesco-for-Sicoob CNAB 400 return (header under 756). The file is checked
// whole (lengths, numeric motives) before anything changes; the payee is taken
// from the file only with LeCedenteRetorno, and last.
#include <platform/sys/format.h>
#include <platform/util/text.h>

#include "boleto/banks/bradescosicoob/bancobradescosicoob.h"
#include "boleto/boleto.h"
#include "boleto/detail/cnabfields.h"
#include "boleto/detail/strings.h"

namespace boleto {

namespace util = platform::util;
using namespace detail;

namespace {

Currency Valor(std::string_view l, long pos, long n) { return ReadAmountDe(l, pos, n); }
// Six digits carry a two-digit year, so the century is settled by ReadDateDe and not by this
// reader.
TDateTime Data6(std::string_view l, long pos) { return ReadDateDe(l, pos, 6, DateForm::ddmmyy); }

}  // namespace

// Runs in three stages: copies of the header and payee fields, a checking pass over the records,
// then the pass that rebuilds the title list. A new check belongs before the Clear call, while the
// old list is still there.
void TOrviBancoBradescoSICOOB::LerRetorno400(const TLinhasRetorno& retorno) {
    TOrviBoleto& b = Boleto();
    TOrviCedente& c = Cedente();
    // With no lines at all, h is an empty view, the bank number falls back to -1 and the file is
    // refused by the next test.
    const std::string_view h = retorno.empty() ? std::string_view() : retorno[0];
    if (ToIntDe(h, 77, 3, -1) != fpNumeroCorrespondente)
        throw EOrviBoleto(b.NomeArqRetorno + "não é um arquivo de retorno do " + fpNome);
    if (retorno.size() < 2)
        throw EOrviBoleto(b.NomeArqRetorno + ": arquivo de retorno incompleto, sem registros após o header");
    // The payee's document is read from the first record after the header, while name, agency and
    // account come from the header.
    const std::string_view d = retorno[1];
    const std::string nome = TrimDe(h, 47, 30);
    const std::string agencia = TrimDe(h, 101, fpTamanhoAgencia);
    // The check digits sit at fixed positions 105 and 113, so the agency may take at most 4
    // characters from 101 and the account at most 7 from 106 without running into them.
    const std::string agenciaDigito = Copy(h, 105, 1);
    const std::string conta = TrimDe(h, 106, fpTamanhoConta);
    const std::string contaDigito = Copy(h, 113, 1);
    const std::string documento = TrimDe(d, 4, 14);
    ValidarDadosRetorno(agencia, conta, false, documento);
    // The bounds leave out the header and the last line: with four lines, indices 1 and 2 are
    // checked. The message adds 1 to i so that lines count from 1.
    for (std::size_t i = 1; i + 1 < retorno.size(); ++i) {
        const std::string_view l = retorno[i];
        if (l.empty() || l[0] != '1') continue;
        const std::string linha = b.NomeArqRetorno + ": linha " + std::to_string(i + 1);
        if (Length(l) != 400)
            throw EOrviBoleto(linha + " tem " + std::to_string(Length(l)) + " posições em vez de 400");
        // Occurrence 19 gives its reason as a letter at 295, so the numeric pairs are not demanded
        // of it.
        if (NumeroDe(l, 109, 2, "código de ocorrência") == 19) continue;
        for (long pos = 319; pos <= 327; pos += 2) {
            std::int64_t n = 0;
            // The second pass reads these pairs with a default of 0, which would turn unreadable
            // text into "no reason"; hence the refusal here.
            if (!platform::sys::TryStrToInt64(Copy(l, pos, 2), n))
                throw EOrviBoleto(linha + ": motivo \"" + Copy(l, pos, 2) + "\" não é numérico");
        }
    }

    b.ListadeBoletos().Clear();
    for (const std::size_t i : b.UltimaPassagem(retorno)) {
        const std::string_view l = retorno[i];
        if (l.empty() || l[0] != '1') continue;
        TOrviTitulo& t = b.CriarTituloNaLista();
        t.SeuNumero.assign(CampoDe(l, 38, 25));
        t.SetCarteira(CampoDe(l, 108, 1));
        t.SetNossoNumero(CampoDe(l, 76, 6));
        const int ocorrencia = static_cast<int>(NumeroDe(l, 109, 2, "código de ocorrência"));
        t.OcorrenciaOriginal.Tipo = CodOcorrenciaToTipo(ocorrencia);
        t.OcorrenciaOriginal.DefinirCodigoRetorno(ocorrencia);
        t.DataOcorrencia = Data6(l, 111);
        t.NumeroDocumento = Copy(l, 117, 10);
        // A day of "00" means no due date; the title then keeps the one it was created with.
        if (!CampoIgual(l, 147, 2, "00")) t.SetVencimento(Data6(l, 147));
        t.SetValorDocumento(Valor(l, 153, 13));
        t.ValorDespesaCobranca = Valor(l, 176, 13);
        t.ValorOutrasDespesas = Valor(l, 189, 13);
        t.ValorIOF = Valor(l, 215, 13);
        t.ValorAbatimento = Valor(l, 228, 13);
        t.ValorDesconto = Valor(l, 241, 13);
        t.ValorRecebido = Valor(l, 254, 13);
        t.ValorPago = t.ValorRecebido;
        t.ValorMoraJuros = Valor(l, 267, 13).ToDouble();
        t.ValorOutrosCreditos = Valor(l, 280, 13);
        if (DataPreenchidaDe(l, 296, 6)) t.DataCredito = Data6(l, 296);
        if (ocorrencia == 19) {
            const std::string aceite = Copy(l, 295, 1);
            t.MotivoRejeicaoComando.push_back(aceite);
            t.DescricaoMotivoRejeicaoComando.push_back(aceite == "A" ? "A - Aceito" : "D - Desprezado");
            continue;
        }
        // For these occurrences "00" in the first pair is a reason with its own text, so it is
        // looked up instead of becoming "Sem Motivo".
        const bool semprePrimeiro = ocorrencia == 2 || ocorrencia == 6 || ocorrencia == 9 || ocorrencia == 10 ||
                                    ocorrencia == 15 || ocorrencia == 17;
        // The first pair always yields an entry, later ones only when not zero. Pairs 14 00 16 00
        // 00 give "14" and "16": a zero pair is skipped and does not end the list.
        for (int k = 0; k < 5; ++k) {
            const std::string par = Copy(l, 319 + 2 * k, 2);
            const int motivo = static_cast<int>(ToInt(par, 0));
            if (k == 0 && motivo == 0 && !semprePrimeiro) {
                t.MotivoRejeicaoComando.push_back("00");
                t.DescricaoMotivoRejeicaoComando.push_back("Sem Motivo");
            } else if (k == 0 || motivo != 0) {
                t.MotivoRejeicaoComando.push_back(par);
                t.DescricaoMotivoRejeicaoComando.push_back(CodMotivoRejeicaoToDescricao(t.OcorrenciaOriginal.Tipo, motivo));
            }
        }
    }

    b.NumeroArquivo = static_cast<int>(ToIntDe(h, 109, 5, 0));
    b.DataArquivo = Data6(h, 95);
    if (b.LeCedenteRetorno) {
        // The old type is kept so that a document refused by SetCNPJCPF leaves the payee as it
        // was; the remaining fields are assigned only after that call succeeds.
        const TOrviPessoa antes = c.TipoInscricao;
        c.TipoInscricao = ToIntDe(d, 2, 2, 0) == 1 ? pFisica : pJuridica;
        try {
            c.SetCNPJCPF(documento);
        } catch (...) {
            c.TipoInscricao = antes;
            throw;
        }
        c.Nome = nome;
        c.SetAgencia(agencia);
        c.AgenciaDigito = agenciaDigito;
        c.SetConta(conta);
        c.ContaDigito = contaDigito;
    }
}

}  // namespace boleto
