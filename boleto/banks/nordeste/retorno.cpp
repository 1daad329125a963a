// Banco do Nordeste CNAB 400 return. The payee is checked against the file
// without LeCedenteRetorno and taken from it only with it; an occurrence that
// is not a number refuses the file before the titles change. The rejection
// motives are flags in columns 280-356 (296-301 hold the credit date of a
// settled title).
#include <platform/sys/error.h>
#include <platform/util/text.h>

#include "boleto/banco.h"
#include "boleto/banks/nordeste/banconordeste.h"
#include "boleto/boleto.h"
#include "boleto/detail/cnabfields.h"
#include "boleto/detail/strings.h"

namespace boleto {

namespace util = platform::util;
using namespace detail;

namespace {

// Fixes the 13-column width of the amounts, so the calls below name the start column alone.
Currency Valor(std::string_view l, long pos) { return ReadAmountDe(l, pos, 13); }

// dd/mm/yy unless the day is "00".
TDateTime Data(std::string_view l, long pos) {
    if (CampoIgual(l, pos, 2, "00")) return 0;
    return ReadDateDe(l, pos, 6, DateForm::ddmmyy);
}

}  // namespace

void TOrviBancoNordeste::LerRetorno400(const TLinhasRetorno& retorno) {
    TOrviBoleto& b = Boleto();
    TOrviCedente& c = Cedente();
    // An empty file gives an empty header; the bank number then reads as the default -1 and the
    // file is refused.
    const std::string_view h = retorno.empty() ? std::string_view() : retorno.front();
    if (ToIntDe(h, 77, 3, -1) != fpNumero)
        throw platform::sys::Exception(b.NomeArqRetorno + "não é um arquivo de retorno do " + fpNome);
    // Runs ahead of the main loop so that a bad occurrence is found while the titles of an earlier
    // reading are still in place.
    for (std::size_t i = 1; i + 1 < retorno.size(); ++i) {
        const std::string_view l = retorno[i];
        if (!CampoIgual(l, 1, 1, "1")) continue;
        const std::string o = Copy(l, 109, 2);
        if (o.size() != 2 || DigitsOnly(o) != o)
            throw platform::sys::Exception("Linha " + std::to_string(i + 1) +
                                           " do retorno: código de ocorrência (colunas 109-110) \"" + o +
                                           "\" não é numérico");
    }
    const std::string nome = TrimDe(h, 47, 30);
    const std::string agencia = TrimDe(h, 27, fpTamanhoAgencia);
    const std::string conta = TrimDe(h, 33, fpTamanhoConta);
    const std::string digitoConta = Copy(h, 40, 1);
    const std::string_view d = retorno.size() > 1 ? retorno[1] : std::string_view();
    const int tipo = static_cast<int>(ToIntDe(d, 2, 2, 0));
    // Type 11 takes the last 11 of the 14 columns, 7 to 17; other types take 4 to 17 whole.
    const std::string cnpj = tipo == 11 ? Copy(d, 7, 11) : Copy(d, 4, 14);

    // Stands before the first write to the boleto and the payee, so an exception here leaves both
    // as they were.
    ValidarDadosRetorno(agencia, conta, false, cnpj);
    b.NumeroArquivo = static_cast<int>(ToIntDe(h, 109, 5, 0));
    b.DataArquivo = Data(h, 95);
    b.DataCreditoLanc = Data(h, 120);
    if (b.LeCedenteRetorno) {
        c.SetCNPJCPF(cnpj);  // first: an invalid number leaves the payee as it was
        c.Nome = nome;
        c.SetAgencia(agencia);
        c.AgenciaDigito = "0";
        c.SetConta(conta);
        c.ContaDigito = digitoConta;
        // The type is accepted in two forms, 1 or 11 and 2 or 14. Another code leaves the stored
        // type untouched.
        if (tipo == 1 || tipo == 11) c.TipoInscricao = pFisica;
        else if (tipo == 2 || tipo == 14) c.TipoInscricao = pJuridica;
    }
    b.ListadeBoletos().Clear();

    for (const std::size_t i : b.UltimaPassagem(retorno)) {
        const std::string_view l = retorno[i];
        if (!CampoIgual(l, 1, 1, "1")) continue;
        TOrviTitulo& t = b.CriarTituloNaLista();
        t.SeuNumero.assign(CampoDe(l, 38, 25));
        t.NumeroDocumento = Copy(l, 117, 10);
        const int ocorrencia = static_cast<int>(NumeroDe(l, 109, 2, "código de ocorrência"));
        t.OcorrenciaOriginal.Tipo = CodOcorrenciaToTipo(ocorrencia);
        t.OcorrenciaOriginal.DefinirCodigoRetorno(ocorrencia);
        const bool liquidado = t.OcorrenciaOriginal.Tipo == toRetornoLiquidado;
        // The reason code is the column less 279: a "1" in 280 gives "01" and one in 356 gives
        // "77". In a settled title a date digit 1 in column 296 would otherwise be read as reason
        // "17". Code and description are pushed together, so both lists match by index.
        for (int coluna = 280; coluna <= 356; ++coluna) {
            if (liquidado && coluna >= 296 && coluna <= 301) continue;
            if (!CampoIgual(l, coluna, 1, "1")) continue;
            t.MotivoRejeicaoComando.push_back(IntDigits(coluna - 279, 2));
            t.DescricaoMotivoRejeicaoComando.push_back(MotivoRejeicaoColuna(coluna));
        }
        t.DataOcorrencia = Data(l, 111);
        // Data would turn day "00" into 0; the test keeps that 0 from replacing the due date the
        // new title starts with.
        if (!CampoIgual(l, 147, 2, "00")) t.SetVencimento(Data(l, 147));
        t.SetValorDocumento(Valor(l, 153));
        t.ValorDespesaCobranca = Valor(l, 176);
        t.ValorOutrasDespesas = Valor(l, 189);
        t.ValorIOF = Valor(l, 215);
        t.ValorAbatimento = Valor(l, 228);
        t.ValorDesconto = Valor(l, 241);
        t.ValorRecebido = Valor(l, 254);
        // The record has one received amount, which fills both fields.
        t.ValorPago = t.ValorRecebido;
        t.ValorMoraJuros = Valor(l, 267).ToDouble();
        t.SetNossoNumero(CampoDe(l, 63, 7));
        t.SetCarteira(CampoDe(l, 108, 1));
        // The settled test is needed because in other occurrences these six columns are reason
        // flags, not a date.
        if (liquidado && DataPreenchidaDe(l, 296, 6)) t.DataCredito = ReadDateDe(l, 296, 6, DateForm::ddmmyy);
    }
}

}  // namespace boleto
