// Banrisul CNAB 400 return. The agency and account are checked without
// LeCedenteRetorno and the payee taken from the file only with it; the
// reading width (10) is given back when the reader ends, also on failure.
#include <platform/sys/error.h>
#include <platform/util/text.h>

#include "boleto/banco.h"
#include "boleto/banks/banrisul/bancobanrisul.h"
#include "boleto/boleto.h"
#include "boleto/detail/cnabfields.h"
#include "boleto/detail/strings.h"

namespace boleto {

namespace util = platform::util;
using namespace detail;

namespace {

Currency Valor(std::string_view l, long pos) { return ReadAmountDe(l, pos, 13); }

TDateTime Data(std::string_view l, long pos) { return ReadDateDe(l, pos, 6, DateForm::ddmmyy); }

}  // namespace

// Checks the bank and the payee from the first line, then makes one title from each record of type
// "1". The checks throw before the title list is cleared, so a file refused by them leaves the
// earlier titles in place.
void TOrviBanrisul::LerRetorno400(const TLinhasRetorno& retorno) {
    TOrviBoleto& b = Boleto();
    TOrviCedente& c = Cedente();
    // An empty file gives an empty header; the bank number then falls to the default of -1 and the
    // file is refused, with no access to a line that does not exist.
    const std::string_view h = retorno.empty() ? std::string_view() : retorno.front();
    if (ToIntDe(h, 77, 3, -1) != fpNumero)
        throw platform::sys::Exception("\"" + b.NomeArqRetorno + "\" não é um arquivo de retorno do(a) BANRISUL");
    std::string agencia = TrimDe(h, 27, 4);
    std::string conta = TrimDe(h, 31, 9);
    // Agency and account share 13 columns. Twelve digits mean a three-digit agency, so the account
    // starts one column earlier. "100123456789" is first split as "1001" and "23456789", then read
    // again as "0100" and "123456789".
    if (DigitsOnly(agencia + conta).size() == 12) {
        agencia = ZeroLeft(TrimDe(h, 27, 3), 4);
        conta = TrimDe(h, 30, 9);
    }
    if (!b.LeCedenteRetorno) {
        if (agencia != DigitsOnly(c.Agencia()) || conta != DigitsOnly(c.CodigoCedente))
            throw platform::sys::Exception("Agência\\Conta do arquivo inválido");
    } else {
        c.Nome = TrimDe(h, 47, 30);
        // The document, agreement and check digits are not read from this header. They are cleared
        // so that those of the earlier payee do not stay beside the new agency and account.
        c.SetCNPJCPF("");
        c.Convenio.clear();
        c.AgenciaDigito.clear();
        c.ContaDigito.clear();
        c.SetAgencia(agencia);
        c.SetConta(conta);
    }
    b.NumeroArquivo = static_cast<int>(ToIntDe(h, 386, 9, 0));
    b.DataArquivo = Data(h, 95);
    // The number is read with ten characters, the eight of the remittance plus its two check
    // digits. The old width is saved before the change, since other code of this object uses the
    // same field.
    const int largura = fpTamanhoMaximoNossoNum;
    fpTamanhoMaximoNossoNum = 10;
    // Holds a reference to the field and puts the old width back in its destructor, so it runs on
    // a normal end and on an exception from any title. It must stay a named local: a temporary
    // would restore the width at once.
    struct Devolve {
        int& campo;
        int valor;
        ~Devolve() { campo = valor; }
    } devolve{fpTamanhoMaximoNossoNum, largura};
    b.ListadeBoletos().Clear();

    for (const std::size_t i : b.UltimaPassagem(retorno)) {
        const std::string_view l = retorno[i];
        if (!CampoIgual(l, 1, 1, "1")) continue;
        TOrviTitulo& t = b.CriarTituloNaLista();
        t.SetNossoNumero(CampoDe(l, 63, 10));
        t.SeuNumero.assign(CampoDe(l, 38, 25));
        t.NumeroDocumento = Copy(l, 117, 10);
        t.SetValorDocumento(Valor(l, 153));
        t.ValorAbatimento = Valor(l, 228);
        t.ValorDesconto = Valor(l, 241);
        t.ValorRecebido = Valor(l, 254);
        // This layout gives one amount for both, so paid and received are equal.
        t.ValorPago = t.ValorRecebido;
        t.ValorMoraJuros = Valor(l, 267).ToDouble();
        t.ValorOutrosCreditos = Valor(l, 280);
        t.ValorDespesaCobranca = Valor(l, 176);
        t.ValorOutrasDespesas = Valor(l, 189);
        // Due and credit dates are set only when the columns are filled; otherwise the title keeps
        // what it was created with.
        if (DataPreenchidaDe(l, 147, 6)) t.SetVencimento(Data(l, 147));
        if (DataPreenchidaDe(l, 296, 6)) t.DataCredito = Data(l, 296);
        t.DataOcorrencia = Data(l, 111);
        const int codigo = static_cast<int>(NumeroDe(l, 109, 2, "código de ocorrência"));
        // The type has to be set before the reasons are read below, because their texts are looked
        // up by type.
        t.OcorrenciaOriginal.Tipo = CodOcorrenciaToTipo(codigo);
        t.OcorrenciaOriginal.DefinirCodigoRetorno(codigo);
        // The reason columns are read for these three codes alone. There are five pairs, at 383,
        // 385, 387, 389 and 391. Code and text are added together, so the same index in both lists
        // is the same reason.
        if (codigo == 3 || codigo == 16 || codigo == 18) {
            for (long pos = 383; pos <= 391; pos += 2) {
                const std::string m = Copy(l, pos, 2);
                if (m == "  ") continue;
                t.MotivoRejeicaoComando.push_back(m);
                t.DescricaoMotivoRejeicaoComando.push_back(
                    CodMotivoRejeicaoToDescricao(t.OcorrenciaOriginal.Tipo, util::Trim(m)));
            }
        }
    }
}

// Each T segment makes a title, and the U and Y lines after it complete it. Payee data come from
// the first two lines and are handled after the titles, followed by the file's number and dates.
void TOrviBanrisul::LerRetorno240(const TLinhasRetorno& retorno) {
    TOrviBoleto& b = Boleto();
    TOrviCedente& c = Cedente();
    const std::string_view h = retorno.empty() ? std::string_view() : retorno.front();
    // A file of one line gives an empty batch header instead of a read past the end.
    const std::string_view lote = retorno.size() > 1 ? retorno[1] : std::string_view();
    if (ToIntDe(h, 1, 3, -1) != fpNumero)
        throw platform::sys::Exception("\"" + b.NomeArqRetorno + "\" não é um arquivo de retorno do(a) BANRISUL");
    const std::string falha =
        "Não foi possível realizar a leitura do arquivo de retorno \"" + b.NomeArqRetorno + "\" do(a) BANRISUL";
    b.ListadeBoletos().Clear();

    auto valor = [](std::string_view l, long pos) { return ReadAmountDe(l, pos, 15); };
    // Every detail line up to the batch trailer, the last title included, in
    // one pass: each T's occurrence checked as it comes (the titles so far are a
    // new list; the payee is checked and changes only after the pass, so a
    // refused file changes nothing, as when the codes were checked first).
    for (const std::size_t i : b.UltimaPassagem(retorno, 2)) {
        const std::string_view l = retorno[i];
        if (!CampoIgual(l, 14, 1, "T")) continue;
        // Two digits or "AB" are accepted here, and "AB" becomes 999 further down. The check comes
        // before the title is created. The message counts lines from 1, hence i + 1.
        if (const std::string o = Copy(l, 16, 2); o != "AB" && (o.empty() || DigitsOnly(o) != o))
            throw platform::sys::Exception(falha + ": linha " + std::to_string(i + 1) + ", código de ocorrência \"" +
                                           o + "\" não é numérico");
        // U is looked for on the very next line and Y two lines after T. The type letter is
        // compared as well, so the T of the next title is not taken for one of them, and the size
        // test covers a T at the end of the file.
        const std::string_view u = i + 1 < retorno.size() && CampoIgual(retorno[i + 1], 14, 1, "U") ? retorno[i + 1]
                                                                                                 : std::string_view();
        const std::string_view y = i + 2 < retorno.size() && CampoIgual(retorno[i + 2], 14, 1, "Y") ? retorno[i + 2]
                                                                                                 : std::string_view();
        TOrviTitulo& t = b.CriarTituloNaLista();
        const bool fisica = CampoIgual(l, 133, 1, "1"), juridica = CampoIgual(l, 133, 1, "2");
        const TOrviPessoa tipoPessoa = fisica ? pFisica : juridica ? pJuridica : pOutras;
        std::string documentoLido, nomeLido;
        // The document column ends at 148 in each case: 11 characters from 138, 14 from 135 or all
        // 15 from 134. The shorter reads drop the zeros on the left. Document and name use
        // separate strings, so neither read can overwrite the other.
        t.SacadoDoRetorno(tipoPessoa,
                          tipoPessoa == pFisica     ? CopyView(l, 138, 11, documentoLido)
                          : tipoPessoa == pJuridica ? CopyView(l, 135, 14, documentoLido)
                                                    : CopyView(l, 134, 15, documentoLido),
                          TrimView(CopyView(l, 149, 40, nomeLido)));
        t.NumeroDocumento = TrimDe(l, 59, 15);
        {
            // When the company's own field is blank the document number takes its place, so
            // NumeroDocumento must be read before this block.
            const CampoDe seu(l, 106, 25);
            if (TrimView(seu).empty()) t.SeuNumero.assign(t.NumeroDocumento);
            else t.SeuNumero.assign(seu);
        }
        t.SetCarteira(CampoDe(l, 58, 1));
        t.SetNossoNumero(TrimDe(l, 38, fpTamanhoMaximoNossoNum));
        t.SetVencimento(ReadDateDe(l, 74, 8, DateForm::ddmmyyyy));
        t.SetValorDocumento(valor(l, 82));
        t.ValorDespesaCobranca = valor(l, 199);
        // Without a U line these amounts and dates are not touched.
        if (!u.empty()) {
            t.ValorMoraJuros = valor(u, 18).ToDouble();
            t.ValorDesconto = valor(u, 33);
            t.ValorAbatimento = valor(u, 48);
            t.ValorIOF = valor(u, 63);
            // Paid and received: what the payer paid; credited: the net amount.
            t.ValorPago = valor(u, 78);
            t.ValorRecebido = t.ValorPago;
            t.ValorCreditado = valor(u, 93);
            t.ValorOutrasDespesas = valor(u, 108);
            t.ValorOutrosCreditos = valor(u, 123);
            t.DataOcorrencia = ReadDateDe(u, 138, 8, DateForm::ddmmyyyy);
            t.DataCredito = ReadDateDe(u, 146, 8, DateForm::ddmmyyyy);
        }
        const std::string o = Copy(l, 16, 2);
        const int codigo = o == "AB" ? 999 : static_cast<int>(ToInt(o, 0));
        t.OcorrenciaOriginal.Tipo = CodOcorrenciaToTipo(codigo);
        t.OcorrenciaOriginal.DefinirCodigoRetorno(codigo);
        // Unlike the CNAB 400 reader, this reads the five reason pairs for every occurrence code.
        // A line that ends early gives an empty copy, which is skipped like a blank pair.
        for (long pos = 214; pos <= 222; pos += 2) {
            const std::string m = Copy(l, pos, 2);
            if (m == "  " || m.empty()) continue;
            t.MotivoRejeicaoComando.push_back(m);
            t.DescricaoMotivoRejeicaoComando.push_back(CodMotivoRejeicaoToDescricao(t.OcorrenciaOriginal.Tipo, util::Trim(m)));
        }
        if (!y.empty()) {
            const std::string url = TrimDe(y, 82, 77);
            const std::string txId = TrimDe(y, 159, 35);
            // Both the address and the identifier are needed; with one missing the title gets no
            // QR code. The call also receives the title, so it comes after the amounts and dates
            // are set.
            if (!url.empty() && !txId.empty()) t.QrCode().PIXQRCodeDinamico(url, txId, t);
        }
    }
    // The columns touch: agency 54-58, its digit 59, account 60-71, its digit 72.
    const std::string agencia = TrimDe(lote, 54, 5);
    const std::string conta = TrimDe(lote, 60, 12);
    const std::string documento = LettersDigitsUpper(Copy(lote, 20, 14));
    if (!b.LeCedenteRetorno) {
        try {
            ValidarDadosRetorno(agencia, conta, false, documento);
        } catch (const platform::sys::Exception& e) {
            // The text of the check is kept and put after the file's name, so the user sees which
            // file and which field failed.
            throw platform::sys::Exception(falha + ": " + e.what());
        }
    } else {
        c.Nome = TrimDe(h, 73, 30);
        c.SetCNPJCPF(documento);
        // A "1" gives a person; any other value, a blank included, gives a company.
        c.TipoInscricao = ToIntDe(h, 18, 1, 0) == 1 ? pFisica : pJuridica;
        c.Convenio = TrimDe(lote, 34, 13);
        c.SetAgencia(agencia);
        c.AgenciaDigito = TrimDe(lote, 59, 1);
        c.SetConta(conta);
        c.ContaDigito = TrimDe(lote, 72, 1);
    }
    // Set last, so these keep their earlier values if the file is refused above.
    b.NumeroArquivo = static_cast<int>(ToIntDe(h, 158, 6, 0));
    b.DataArquivo = ReadDateDe(h, 144, 8, DateForm::ddmmyyyy);
    b.DataCreditoLanc = ReadDateDe(lote, 200, 8, DateForm::ddmmyyyy);
}

}  // namespace boleto
