// Santander return readers: CNAB 240 (segments T, U and Y-03 with the PIX
// location) and CNAB 400 (types 1 and 2). The payee is taken from the file
// only with LeCedenteRetorno; the nosso número width is given back after the
// reading, also when it fails.
#include <platform/util/text.h>

#include "boleto/banco.h"
#include "boleto/banks/santander/bancosantander.h"
#include "boleto/boleto.h"
#include "boleto/detail/cnabfields.h"
#include "boleto/detail/strings.h"

namespace boleto {

namespace util = platform::util;
using namespace detail;

namespace {

Currency Valor(std::string_view l, long pos, long n) { return ReadAmountDe(l, pos, n); }

// With quatro the field is eight characters, ddmmyyyy, as the CNAB 240 reader asks; without it
// six, ddmmyy, as the CNAB 400 reader asks.
TDateTime Data(std::string_view l, long pos, bool quatro) {
    return ReadDateDe(l, pos, quatro ? 8 : 6, quatro ? DateForm::ddmmyyyy : DateForm::ddmmyy);
}

// The destructor does the work, so the width is set at the normal end of a reader and also when a
// line in its loop throws. It writes the number it was built with and never looks at the bank's
// current width. banco is a reference, so the bank must outlive this object.
struct RestauraLargura {
    TOrviBanco& banco;
    int largura;
    ~RestauraLargura() { banco.SetTamanhoMaximoNossoNum(largura); }
};

}  // namespace

// Positions count from 1: 41 in segment T of CNAB 240, 63 in the type-1 line of CNAB 400.
// LerRetorno400 reads position 63 by itself and does not come through here.
int TOrviBancoSantander::DefinePosicaoNossoNumeroRetorno() { return Boleto().LayoutRemessa == c240 ? 41 : 63; }

// Has a side effect: the owner's maximum width becomes 13 or 12 before the text is returned, so it
// already matches the length read when the caller hands the number to SetNossoNumero. With
// LerNossoNumeroCompleto a CNAB 240 line gives positions 41-53, otherwise 41-52. LerRetorno240
// sets the width to 12 again after each line.
std::string TOrviBancoSantander::DefineNossoNumeroRetorno(std::string_view linha) {
    const int n = Boleto().LerNossoNumeroCompleto ? 13 : 12;
    fpAOwner->SetTamanhoMaximoNossoNum(n);
    return Copy(linha, DefinePosicaoNossoNumeroRetorno(), n);
}

// The code is compared as a number, so "02" and "2" both give "NP". A code without a case, 4 for
// example, gives an empty string.
std::string TOrviBancoSantander::CodEspecieDocToTipo(std::string_view codigo) {
    switch (ToInt(codigo, 0)) {
        case 1: return "DM";
        case 2: return "NP";
        case 3: return "NS";
        case 5: return "RC";
        case 6: return "DS";
        case 7: return "LS";
        case 8: return "BDP";
        case 19: return "BCC";
        default: return {};
    }
}

// Sets the return code and the kind first and the motives last, because each motive's description
// is looked up by the kind already stored in the title.
void TOrviBancoSantander::DefineOcorrenciaRetorno240(std::string_view linha, TOrviTitulo& t) {
    const std::string codigo = Copy(linha, 16, 2);
    // A blank code or one with a letter is no code (never "00").
    const int n = static_cast<int>(NumeroDe(linha, 16, 2, "código de movimento"));
    t.OcorrenciaOriginal.DefinirCodigoRetorno(n);
    // Stays true only for the codes whose line is searched for motives: 03, 06, 09, 17, 26 and 30.
    // The others return before the motive loop.
    bool motivos = true;
    if (codigo == "03") t.OcorrenciaOriginal.Tipo = toRetornoRegistroRecusado;
    else if (codigo == "26") t.OcorrenciaOriginal.Tipo = toRetornoInstrucaoRejeitada;
    else if (codigo == "30") t.OcorrenciaOriginal.Tipo = toRetornoAlteracaoDadosRejeitados;
    else if (codigo == "06" || codigo == "09") t.OcorrenciaOriginal.Tipo = CodOcorrenciaToTipo(n);
    else if (codigo == "17") t.OcorrenciaOriginal.Tipo = toRetornoLiquidadoAposBaixaOuNaoRegistro;
    else motivos = false;
    if (!motivos) {
        // Codes without reasons: the table's kind; a code it lacks leaves the new title's.
        const TOrviTipoOcorrencia tipo = CodOcorrenciaToTipo(n);
        if (tipo != toRetornoOutrasOcorrencias) t.OcorrenciaOriginal.Tipo = tipo;
        return;
    }
    CamposDaLinha campo(linha);
    // Five slots of two characters, at 209, 211, 213, 215 and 217. With "0103000000" the slots 01
    // and 03 are stored and the three "00" are passed over.
    for (long pos = 209; pos <= 217; pos += 2) {
        const std::string_view motivo = campo(pos, 2);
        const int m = static_cast<int>(ToInt(motivo, 0));
        // A slot without a positive number is skipped rather than ending the loop, so a motive
        // after an empty slot is still read.
        if (m <= 0) continue;
        // Code and description are pushed together, which keeps the two lists the same length and
        // lets one index serve both.
        t.MotivoRejeicaoComando.push_back(motivo);
        t.DescricaoMotivoRejeicaoComando.push_back(CodMotivoRejeicaoToDescricao(t.OcorrenciaOriginal.Tipo, m));
    }
}

// Takes the file's identity from the header, then builds one title per segment T and completes it
// from the U and Y-03 lines that follow. The bank number is checked before anything is changed, so
// a file of another bank throws with the payee and the list of titles as they were.
void TOrviBancoSantander::LerRetorno240(const TLinhasRetorno& retorno) {
    TOrviBoleto& b = Boleto();
    TOrviCedente& c = Cedente();
    // An empty file gives an empty header. Its bank number then reads as the fallback -1 and the
    // file is refused by the same exception as one of another bank.
    const std::string_view h = retorno.empty() ? std::string_view() : retorno.front();
    if (ToIntDe(h, 1, 3, -1) != fpNumero)
        throw platform::sys::Exception(b.NomeArqRetorno + "não é um arquivo de retorno do banco\n" + fpNome);
    // The document field is 14 wide from position 19. A person's 11 digits stand at its right end,
    // hence the start at 22 (19 + 14 - 11).
    const bool fisica = CampoIgual(h, 17, 1, "1");
    const std::string documento = fisica ? Copy(h, 22, 11) : Copy(h, 19, 14);
    // The payee's numbers as the file has them: a letter in one names the header, never drops out.
    ConferirNumeroDoCedente(h, 33, 4, "agência");
    ConferirNumeroDoCedente(h, 38, 9, "conta");
    const std::string agencia = Copy(h, 33, 4);
    const std::string agenciaDigito = Copy(h, 37, 1);
    const std::string conta = ZeroLeft(DigitsOnly(Copy(h, 38, 9)), static_cast<std::size_t>(fpTamanhoConta));
    const std::string contaDigito = Copy(h, 47, 1);
    // Called whether or not LeCedenteRetorno is set, and before the block below replaces the
    // payee's agency and account with the file's.
    ValidarDadosRetorno(agencia, conta, false, documento);
    if (b.LeCedenteRetorno) {
        c.Nome = TrimDe(h, 73, 30);
        c.CodigoCedente = Copy(h, 53, 9);
        c.TipoInscricao = fisica ? pFisica : pJuridica;
        try {
            c.SetCNPJCPF(documento);
        } catch (const platform::sys::Exception&) {
            // A number the payee refuses leaves the payee's own.
        }
        c.SetAgencia(agencia);
        c.AgenciaDigito = agenciaDigito;
        c.SetConta(conta);
        c.ContaDigito = contaDigito;
    }
    b.ListadeBoletos().Clear();
    b.DataArquivo = Data(h, 144, true);
    b.NumeroArquivo = static_cast<int>(ToIntDe(h, 158, 6, 0));

    RestauraLargura restaura{*fpAOwner, 12};
    // Points to the title of the latest segment T. U and Y-03 lines carry data for that title, so
    // line order matters, and those that come before the first T are ignored.
    TOrviTitulo* t = nullptr;
    for (const std::size_t i : b.UltimaPassagem(retorno)) {
        const std::string_view l = retorno[i];
        // One field at a time: on a line that is not ASCII a field lasts until the next.
        CamposDaLinha campo(l);
        // The empty test comes first because a line too short to have position 14 has no character
        // to index; '\0' then matches no segment.
        const char segmento = campo(14, 1).empty() ? '\0' : campo(14, 1)[0];
        if (segmento == 'T') {
            t = &b.CriarTituloNaLista();
            DefineOcorrenciaRetorno240(l, *t);
            t->SetNossoNumero(DefineNossoNumeroRetorno(l));
            t->SetCarteira(campo(54, 1));
            t->NumeroDocumento.assign(campo(55, 15));
            t->SetVencimento(Data(l, 70, true));
            t->SetValorDocumento(Valor(l, 78, 15));
            t->SeuNumero.assign(campo(101, 25));
            const bool pessoaFisica = campo(128, 1) == "1";
            // These strings are the buffers given to CopyView. The views passed on may point into
            // them, so they have to live until SacadoDoRetorno returns. A person's 11 digits again
            // end the field: 129 + 15 - 11 = 133.
            std::string documentoLido, nomeLido;
            t->SacadoDoRetorno(pessoaFisica ? pFisica : pJuridica,
                               TrimView(pessoaFisica ? CopyView(l, 133, 11, documentoLido) : CopyView(l, 129, 15, documentoLido)),
                               TrimView(CopyView(l, 144, 40, nomeLido)));
            t->ValorDespesaCobranca = Valor(l, 194, 15);
        } else if (segmento == 'U' && t) {
            t->ValorMoraJuros = Valor(l, 18, 15).ToDouble();
            t->ValorDesconto = Valor(l, 33, 15);
            t->ValorAbatimento = Valor(l, 48, 15);
            t->ValorIOF = Valor(l, 63, 15);
            // Paid and received: what the payer paid; credited: the net amount.
            t->ValorPago = Valor(l, 78, 15);
            t->ValorRecebido = t->ValorPago;
            t->ValorCreditado = Valor(l, 93, 15);
            t->ValorOutrasDespesas = Valor(l, 108, 15);
            t->ValorOutrosCreditos = Valor(l, 123, 15);
            t->DataOcorrencia = Data(l, 138, true);
            t->DataCredito = Data(l, 146, true);
        } else if (segmento == 'Y' && t && CampoIgual(l, 18, 2, "03")) {
            const std::string url = TrimDe(l, 82, 77);
            const std::string txId = TrimDe(l, 159, 35);
            // Both parts are required: a line with only the location or only the id leaves the
            // title's QR code untouched.
            if (!url.empty() && !txId.empty()) t->QrCode().PIXQRCodeDinamico(url, txId, *t);
        }
        // A segment T may have left the width at 13, so it is put back before the next line;
        // restaura covers a line that throws on the way here.
        fpAOwner->SetTamanhoMaximoNossoNum(12);
    }
}

namespace {

// The type-2 line: the title's PIX location and transaction id.
constexpr CampoDeRegistro400 kFormas400[] = {
    {'2', 3, 77, ConteudoDoCampo::Localizacao, "URL do QR code"},
    {'2', 80, 35, ConteudoDoCampo::TxId, "identificador da transação"},
};

}  // namespace

// kFormas400 describes the same positions that the type-2 branch of LerRetorno400 reads (3 for 77,
// 80 for 35), so a change to one must be made to both.
Retorno400DoBanco TOrviBancoSantander::Retorno400DoArquivo(std::string_view) const { return {fpTiposRetorno400, kFormas400}; }

// The bank number, dates and payee name come from the header, but the payee's document, agency and
// account come from the second line. Type-1 lines then create titles and a type-2 line adds the
// PIX data to the latest one.
void TOrviBancoSantander::LerRetorno400(const TLinhasRetorno& retorno) {
    TOrviBoleto& b = Boleto();
    TOrviCedente& c = Cedente();
    const std::string_view h = retorno.empty() ? std::string_view() : retorno.front();
    const std::int64_t banco = ToIntDe(h, 77, 3, -1);
    // 353 is the number of the bank Santander took over; its files come so.
    if (banco != fpNumero && banco != 353)
        throw platform::sys::Exception(b.NomeArqRetorno + "não é um arquivo de retorno do " + fpNome);
    // With only a header in the file, d is empty and the fields cut from it have no text to read.
    const std::string_view d = retorno.size() > 1 ? retorno[1] : std::string_view();
    const bool fisica = ToIntDe(d, 2, 2, 0) == 1;
    const std::string documento = fisica ? Copy(d, 7, 11) : Copy(d, 4, 14);
    ConferirNumeroDoCedente(d, 18, 4, "agência");
    ConferirNumeroDoCedente(d, 22, 8, "conta");
    const std::string agencia = TrimDe(d, 18, 4);
    // The account is in two places: eight characters at 22 and one more at 384, with its check
    // digit at 385. "01234567" and "8" make "012345678", then zero-filled to fpTamanhoConta.
    const std::string conta =
        ZeroLeft(DigitsOnly(TrimDe(d, 22, 8) + Copy(d, 384, 1)), static_cast<std::size_t>(fpTamanhoConta));
    const std::string contaDigito = Copy(d, 385, 1);
    const TDateTime data = Data(h, 95, false);
    ValidarDadosRetorno(agencia, conta, false, documento);
    b.DataCreditoLanc = data;
    b.NumeroArquivo = static_cast<int>(ToIntDe(h, 392, 3, 0));
    b.DataArquivo = data;
    if (b.LeCedenteRetorno) {
        c.Nome = TrimDe(h, 47, 30);
        c.TipoInscricao = fisica ? pFisica : pJuridica;
        try {
            c.SetCNPJCPF(documento);
        } catch (const platform::sys::Exception&) {
            // A number the payee refuses leaves the payee's own.
        }
        c.SetAgencia(agencia);
        c.AgenciaDigito = "0";
        c.SetConta(conta);
        c.ContaDigito = contaDigito;
        c.CodigoCedente = Copy(h, 109, 9);
    }
    b.ListadeBoletos().Clear();

    RestauraLargura restaura{*fpAOwner, fpTamanhoMaximoNossoNum};
    const bool completo = b.LerNossoNumeroCompleto;
    TOrviTitulo* t = nullptr;
    for (const std::size_t i : b.UltimaPassagem(retorno)) {
        const std::string_view l = retorno[i];
        const std::string tipo = Copy(l, 1, 1);
        if (tipo == "1") {
            t = &b.CriarTituloNaLista();
            t->SeuNumero.assign(Copy(l, 38, 25));
            t->SetNossoNumero(CampoDe(l, 63, completo ? 8 : 7));
            t->SetCarteira(CampoDe(l, 108, 1));
            const int codigo = static_cast<int>(NumeroDe(l, 109, 2, "código de ocorrência"));
            // The kind has to be set before the motives below, whose descriptions depend on it.
            t->OcorrenciaOriginal.Tipo = CodOcorrenciaToTipo(codigo);
            t->OcorrenciaOriginal.DefinirCodigoRetorno(codigo);
            t->DataOcorrencia = Data(l, 111, false);
            t->NumeroDocumento = Copy(l, 117, 10);
            // The number at 135 only opens the loop and does not limit it: the slots at 137, 140
            // and 143 are all visited and the blank ones skipped.
            if (ToIntDe(l, 135, 2, 0) > 0) {
                for (long pos = 137; pos <= 143; pos += 3) {
                    const std::string motivo = Copy(l, pos, 3);
                    if (util::Trim(motivo).empty()) continue;
                    t->MotivoRejeicaoComando.push_back(motivo);
                    t->DescricaoMotivoRejeicaoComando.push_back(CodMotivoRejeicaoToDescricao(
                        t->OcorrenciaOriginal.Tipo, static_cast<int>(ToInt(motivo, 0))));
                }
            }
            t->SetVencimento(Data(l, 147, false));
            t->SetValorDocumento(Valor(l, 153, 13));
            t->EspecieDoc = CodEspecieDocToTipo(Copy(l, 174, 2));
            t->ValorDespesaCobranca = Valor(l, 176, 13);
            t->ValorOutrasDespesas = Valor(l, 189, 13);
            // Two fields, at 202 and 267, make up the interest. They are added as Currency and
            // converted to double once, after the sum.
            t->ValorMoraJuros = (Valor(l, 202, 13) + Valor(l, 267, 13)).ToDouble();
            t->ValorIOF = Valor(l, 215, 13);
            t->ValorAbatimento = Valor(l, 228, 13);
            t->ValorDesconto = Valor(l, 241, 13);
            t->ValorRecebido = Valor(l, 254, 13);
            t->ValorPago = t->ValorRecebido;
            t->ValorOutrosCreditos = Valor(l, 280, 13);
            // Only "N" means not accepted; a blank or any other character gives atSim.
            t->Aceite = CampoIgual(l, 294, 1, "N") ? atNao : atSim;
            // An unfilled date is not stored, so DataCredito keeps the value the new title came
            // with.
            if (DataPreenchidaDe(l, 296, 6)) t->DataCredito = Data(l, 296, false);
            // The payer's name only (kind and document as a new payer's): the small block, not a payer.
            t->SacadoDoRetorno(pFisica, {}, CampoDe(l, 302, 36));
        } else if (tipo == "2" && t) {
            const std::string url = TrimDe(l, 3, 77);
            const std::string txId = TrimDe(l, 80, 35);
            if (!url.empty() && !txId.empty()) t->QrCode().PIXQRCodeDinamico(url, txId, *t);
        }
    }
}

}  // namespace boleto
