// Unicred ES returns: its own CNAB 400 reader (the origin instruction, four
// complement codes, the settlement bank and agency) and the base CNAB 240
// reader at its columns. A file is checked whole first; the nosso-número
// width is given back after the read, also on failure.
#include <platform/util/text.h>

#include "boleto/banco.h"
#include "boleto/banks/cooperativas/conferencia.h"
#include "boleto/banks/unicredes/bancounicredes.h"
#include "boleto/boleto.h"
#include "boleto/detail/cnabfields.h"
#include "boleto/detail/strings.h"

namespace boleto {

namespace util = platform::util;
using namespace detail;
using namespace cooperativas;

namespace {

Currency Valor(std::string_view l, long pos, long n) { return ReadAmountDe(l, pos, n); }
// Callers test DataPreenchidaDe first, so an unfilled date leaves the field as it was.
TDateTime Data6(std::string_view l, long pos) { return ReadDateDe(l, pos, 6, DateForm::ddmmyy); }

}  // namespace

int TOrviBancoUnicredES::DefinePosicaoNossoNumeroRetorno() { return Boleto().LayoutRemessa == c240 ? 39 : 71; }

TOrviTextoCurto TOrviBancoUnicredES::DefineSeuNumeroRetorno240(std::string_view linha) {
    if (Boleto().LayoutRemessa != c240) return TOrviBancoUnicredRS::DefineSeuNumeroRetorno240(linha);
    TOrviTextoCurto s;
    s = Copy(linha, 59, 15);
    return s;
}

// Reads the same 15 columns as DefineSeuNumeroRetorno240, so in CNAB 240 both fields of a title
// hold the same text.
std::string TOrviBancoUnicredES::DefineNumeroDocumentoRetorno240(std::string_view linha) {
    if (Boleto().LayoutRemessa != c240) return TOrviBancoUnicredRS::DefineNumeroDocumentoRetorno240(linha);
    return Copy(linha, 59, 15);
}

// The number lies right-aligned in columns 19 to 32. Type 1 is an 11-digit CPF, so it starts three
// columns later, at 22, and ends at 32 too.
std::string TOrviBancoUnicredES::DefinerCnpjCPFRetorno240(std::string_view linha) {
    return ToIntDe(linha, 18, 1, 0) == 1 ? Copy(linha, 22, 11) : Copy(linha, 19, 14);
}

// Adds one entry to each list, so code and description share an index; a blank code still adds an
// empty pair.
void TOrviBancoUnicredES::DefineRejeicaoComplementoRetorno(std::string_view linha, TOrviTitulo& t) {
    const std::string codigo = TrimDe(linha, 214, 8);
    t.MotivoRejeicaoComando.push_back(codigo);
    t.DescricaoMotivoRejeicaoComando.push_back(CodComplementoMovimento(codigo));
}

void TOrviBancoUnicredES::DefineCanalLiquidacaoRetorno240(std::string_view linha, TOrviTitulo& t) {
    t.CodigoLiquidacao = Copy(linha, 108, 3);
    t.CodigoLiquidacaoDescricao = CodigoLiquidacaoDescricao(static_cast<int>(ToInt(t.CodigoLiquidacao, 0)));
    // Those columns hold the channel, not an expense.
    t.ValorOutrasDespesas = Currency();
}

void TOrviBancoUnicredES::LerRetorno240(const TLinhasRetorno& retorno) {
    ExigeDetalhes(Boleto(), retorno);
    ExigeSegmentoU(Boleto(), retorno);
    // The guard must exist before the width is changed, and it lives until the base reader has
    // returned or thrown.
    RestauraLargura restaura{*fpAOwner, 10};
    fpAOwner->SetTamanhoMaximoNossoNum(19);
    TOrviBancoUnicredRS::LerRetorno240(retorno);
}

// Checks the bank, the details and the payee before touching the list, so a file refused by those
// checks leaves the titles already loaded in place. After that it takes over the payee's data if
// asked, and builds one title per detail record.
void TOrviBancoUnicredES::LerRetorno400(const TLinhasRetorno& retorno) {
    TOrviBoleto& b = Boleto();
    TOrviCedente& c = Cedente();
    const std::string_view h = retorno.empty() ? std::string_view() : retorno.front();
    // An empty file gives an empty header, whose bank number falls back to -1, so it is refused
    // here before retorno[1] is read.
    if (ToIntDe(h, 77, 3, -1) != fpNumero)
        throw platform::sys::Exception(b.NomeArqRetorno + "não é um arquivo de retorno do " + fpNome);
    ExigeDetalhes(b, retorno);
    // The payee's agency, account and document are taken from the first detail; the header
    // supplies the code and the name.
    const std::string_view d = retorno[1];
    const std::string codigoCedente = TrimDe(h, 108, 14);
    const std::string agencia = util::Trim(Copy(d, 18, fpAOwner->TamanhoAgencia()));
    const std::string conta = TrimDe(d, 23, 8);
    const bool cpf = ToIntDe(d, 2, 2, 0) == 1;
    ValidarDadosRetorno(agencia, conta, false, "");
    // The payee's code is padded to 14 before comparing: "12345" matches "00000000012345" in the
    // file. The test is skipped when the payee is to be read from the file.
    if (!b.LeCedenteRetorno && ZeroLeft(c.CodigoCedente, 14) != codigoCedente)
        throw platform::sys::Exception("Código da Empresa do arquivo inválido");
    b.NumeroArquivo = static_cast<int>(ToIntDe(h, 101, 7, 0));
    if (DataPreenchidaDe(h, 95, 6)) b.DataArquivo = Data6(h, 95);
    if (b.LeCedenteRetorno) {
        c.TipoInscricao = cpf ? pFisica : pJuridica;
        try {
            c.SetCNPJCPF(cpf ? Copy(d, 7, 11) : Copy(d, 4, 14));
        } catch (const platform::sys::Exception&) {
            // A number the payee refuses leaves the payee's own.
        }
        c.CodigoCedente = codigoCedente;
        c.Nome = TrimDe(h, 47, 30);
        c.SetAgencia(agencia);
        c.AgenciaDigito = Copy(d, 22, 1);
        c.SetConta(conta);
        c.ContaDigito = Copy(d, 31, 1);
    }
    b.ListadeBoletos().Clear();
    RestauraLargura restaura{*fpAOwner, 10};
    // The width has to be set before the loop, where SetNossoNumero receives up to 17 characters.
    fpAOwner->SetTamanhoMaximoNossoNum(17);

    for (const std::size_t i : b.UltimaPassagem(retorno)) {
        const std::string_view l = retorno[i];
        if (!CampoIgual(l, 1, 1, "1")) continue;
        TOrviTitulo& t = b.CriarTituloNaLista();
        t.SeuNumero.assign(CampoDe(l, 280, 26));
        t.NumeroDocumento = Copy(l, 117, 10);
        const int origem = static_cast<int>(ToIntDe(l, 327, 2, 0));
        const int codigo = static_cast<int>(NumeroDe(l, 109, 2, "código de ocorrência"));
        // For these origins the occurrence code decides the type; for others the origin itself
        // does, through the remittance table. Code 02 with origin 06 is
        // toRetornoRegistroConfirmado, but with origin 04 it is toRemessaConcederAbatimento.
        if (origem == 0 || origem == 1 || origem == 6 || origem == 7 || origem == 9 || origem == 13 || origem == 14) {
            t.OcorrenciaOriginal.Tipo = CodOcorrenciaToTipo(codigo);
        } else {
            t.OcorrenciaOriginal.Tipo = CodOcorrenciaToTipoRemessa(origem);
        }
        // Keeps the file's occurrence code even when the type came from the origin.
        t.OcorrenciaOriginal.DefinirCodigoRetorno(codigo);
        // Reads four codes of two columns, at 319, 321, 323 and 325. All four are stored, blanks
        // as "00", but only the others add a description, so the two lists do not share an index:
        // "00", "A5", "00", "00" gives four codes and one description.
        for (long pos = 319; pos <= 325; pos += 2) {
            std::string motivo = Copy(l, pos, 2);
            if (motivo == "  ") motivo = "00";
            t.MotivoRejeicaoComando.push_back(motivo);
            if (motivo != "00") t.DescricaoMotivoRejeicaoComando.push_back(CodComplementoMovimento(motivo));
        }
        if (DataPreenchidaDe(l, 111, 6)) t.DataOcorrencia = Data6(l, 111);
        if (DataPreenchidaDe(l, 147, 6)) t.SetVencimento(Data6(l, 147));
        t.SetValorDocumento(Valor(l, 153, 13));
        t.ValorAbatimento = Valor(l, 228, 13);
        t.ValorDesconto = Valor(l, 241, 13);
        t.ValorMoraJuros = Valor(l, 267, 13).ToDouble();
        // Paid and received: what the payer paid (254-266); the amount posted is 306-318.
        t.ValorPago = Valor(l, 254, 13);
        t.ValorRecebido = t.ValorPago;
        t.ValorCreditado = Valor(l, 306, 13);
        // Takes columns 46 to 62, or stops at 61 unless the full number is asked for.
        t.SetNossoNumero(CampoDe(l, 46, b.LerNossoNumeroCompleto ? 17 : 16));
        t.ValorDespesaCobranca = Valor(l, 182, 7);
        // A bank field that is not a number is stored as -1, which keeps it apart from a bank sent
        // as 000.
        t.Liquidacao.Banco = static_cast<int>(ToIntDe(l, 166, 3, -1));
        t.Liquidacao.Agencia = Copy(l, 169, 4);
        t.Liquidacao.Origem.clear();
        if (DataPreenchidaDe(l, 176, 6)) t.DataCredito = Data6(l, 176);
    }
}

}  // namespace boleto
