// Cresol SC/RS CNAB 400 return reader (header naming 237). The payee is taken
// from the file only with LeCedenteRetorno; without it the company code must
// be the payee's convênio.
#include <platform/util/text.h>

#include "boleto/banco.h"
#include "boleto/banks/cooperativas/conferencia.h"
#include "boleto/banks/cresolscrs/bancocresolscrs.h"
#include "boleto/boleto.h"
#include "boleto/detail/cnabfields.h"
#include "boleto/detail/strings.h"

namespace boleto {

namespace util = platform::util;
using namespace detail;

namespace {

// Positions in these helpers and in the reader are 1-based, as in the layout lists.
Currency Valor(std::string_view l, long pos, long n) { return ReadAmountDe(l, pos, n); }
TDateTime Data6(std::string_view l, long pos) { return ReadDateDe(l, pos, 6, DateForm::ddmmyy); }

}  // namespace

// Checks the file first, then fills the header data, then adds one title per detail line. The
// checks made here come before the list is cleared, so a file they refuse leaves the earlier
// titles in place.
void TOrviBancoCresolSCRS::LerRetorno400(const TLinhasRetorno& retorno) {
    TOrviBoleto& b = Boleto();
    TOrviCedente& c = Cedente();
    // h, and d below, are views into the lines of retorno and hold no copy of them. The empty case
    // keeps front() from being called on an empty list.
    const std::string_view h = retorno.empty() ? std::string_view() : retorno.front();
    if (ToIntDe(h, 77, 3, -1) != fpNumero)
        throw platform::sys::Exception(b.NomeArqRetorno + "não é um arquivo de retorno do " + fpNome);
    cooperativas::ExigeDetalhes(b, retorno);
    const std::string_view d = retorno[1];
    const std::string empresa = TrimDe(h, 27, 20);
    const std::string agencia = util::Trim(Copy(d, 25, fpAOwner->TamanhoAgencia()));
    const std::string conta = util::Trim(Copy(d, 30, fpAOwner->TamanhoConta()));
    // Type 11 in columns 2 and 3 means a CPF. The number field is 14 wide from column 4, so an
    // 11-digit CPF sits at its right end, from column 7.
    const bool cpf = ToIntDe(d, 2, 2, 0) == 11;
    ValidarDadosRetorno(agencia, conta, false, "");
    // The stored convênio is padded to the width of the field before comparing: 1234567 must
    // appear in the file as 00000000000001234567.
    if (!b.LeCedenteRetorno && ZeroLeft(DigitsOnly(c.Convenio), 20) != empresa)
        throw platform::sys::Exception("Código da Empresa do arquivo inválido");
    b.NumeroArquivo = static_cast<int>(ToIntDe(h, 109, 5, 0));
    b.DataArquivo = Data6(h, 95);
    b.DataCreditoLanc = Data6(h, 380);
    if (b.LeCedenteRetorno) {
        c.TipoInscricao = cpf ? pFisica : pJuridica;
        try {
            c.SetCNPJCPF(cpf ? Copy(d, 7, 11) : Copy(d, 4, 14));
        } catch (const platform::sys::Exception&) {
            // A number the payee refuses leaves the payee's own.
        }
        c.Nome = TrimDe(h, 47, 30);
        c.SetAgencia(agencia);
        c.AgenciaDigito.assign(1, '0');
        c.SetConta(conta);
        c.ContaDigito = Copy(d, 37, 1);
    }
    b.ListadeBoletos().Clear();
    // With fewer than three lines there is no title to read; the header data is already set and
    // the list stays empty.
    if (retorno.size() < 3) return;

    for (const std::size_t i : b.UltimaPassagem(retorno)) {
        const std::string_view l = retorno[i];
        if (!CampoIgual(l, 1, 1, "1")) continue;
        TOrviTitulo& t = b.CriarTituloNaLista();
        t.SeuNumero.assign(CampoDe(l, 38, 25));
        t.NumeroDocumento = Copy(l, 117, 10);
        const int codigo = static_cast<int>(NumeroDe(l, 109, 2, "código de ocorrência"));
        // The type has to be set before motivo runs, since the lambda reads it to choose the
        // wording.
        t.OcorrenciaOriginal.Tipo = CodOcorrenciaToTipo(codigo);
        t.OcorrenciaOriginal.DefinirCodigoRetorno(codigo);
        // Adds to both lists together, so a code and its description share the same index.
        auto motivo = [&](const std::string& m) {
            t.MotivoRejeicaoComando.push_back(m);
            t.DescricaoMotivoRejeicaoComando.push_back(CodMotivoRejeicaoToDescricao(t.OcorrenciaOriginal.Tipo, m));
        };
        // Occurrence 19 has a one-letter reason in column 295 and skips the two-digit reasons
        // altogether.
        if (codigo == 19) {
            const std::string m = Copy(l, 295, 1);
            t.MotivoRejeicaoComando.push_back(m);
            t.DescricaoMotivoRejeicaoComando.push_back(m == "A" ? "A - Aceito" : "D - Desprezado");
        } else {
            const std::string primeiro = Copy(l, 319, 2);
            // For these occurrences "00" has a text of its own, such as "00-Ocorrência aceita,
            // liquidação normal" for 6. For the others it is recorded as "Sem Motivo".
            const bool sempre = codigo == 2 || codigo == 6 || codigo == 9 || codigo == 10 || codigo == 15 || codigo == 17;
            if (sempre || primeiro != "00") {
                motivo(primeiro);
            } else {
                t.MotivoRejeicaoComando.push_back("00");
                t.DescricaoMotivoRejeicaoComando.push_back("Sem Motivo");
            }
            // Reads the four remaining pairs, at 321, 323, 325 and 327, and skips zeros and blanks
            // so that unused places add no reason.
            for (long pos = 321; pos <= 327; pos += 2) {
                const std::string m = Copy(l, pos, 2);
                if (m != "00" && !util::Trim(m).empty()) motivo(m);
            }
        }
        t.DataOcorrencia = Data6(l, 111);
        // A day of "00" means the file gives no due date, so the title's date is left alone.
        if (!CampoIgual(l, 147, 2, "00")) t.SetVencimento(Data6(l, 147));
        t.SetValorDocumento(Valor(l, 153, 13));
        t.ValorIOF = Valor(l, 215, 13);
        t.ValorAbatimento = Valor(l, 228, 13);
        t.ValorDesconto = Valor(l, 241, 13);
        t.ValorMoraJuros = Valor(l, 267, 13).ToDouble();
        t.ValorOutrosCreditos = Valor(l, 280, 13);
        // Paid and received: what the payer paid.
        t.ValorRecebido = Valor(l, 254, 13);
        t.ValorPago = t.ValorRecebido;
        t.SetNossoNumero(CampoDe(l, 71, 11));
        t.SetCarteira(CampoDe(l, 22, 3));
        t.ValorDespesaCobranca = Valor(l, 176, 13);
        t.ValorOutrasDespesas = Valor(l, 189, 13);
        if (DataPreenchidaDe(l, 296, 6)) t.DataCredito = Data6(l, 296);
    }
}

}  // namespace boleto
