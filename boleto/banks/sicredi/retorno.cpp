// Sicredi returns: CNAB 400 (header, details "1" and their PIX lines "8") and
// CNAB 240 (segments T, U and the optional Y). A file is checked whole before
// anything changes; the payee is taken from the
// file only with LeCedenteRetorno, and last, so a refused file leaves it as
// it was. The selector's nosso-número width is given back after the read.
#include <platform/util/text.h>
#include <platform/util/validators.h>

#include "boleto/banco.h"
#include "boleto/banks/sicredi/bancosicredi.h"
#include "boleto/boleto.h"
#include "boleto/detail/cnabfields.h"
#include "boleto/detail/strings.h"

namespace boleto {

namespace util = platform::util;
using namespace detail;

namespace {

// Positions here and in the readers below count from 1, as in the bank's layouts, while l[0] is
// the same first column seen as a C++ index.
Currency Valor(std::string_view l, long pos, long n) { return ReadAmountDe(l, pos, n); }

// The file has year, month and day; the three pieces are put back in the order day, month, year
// because ReadDate is asked for ddmmyyyy.
TDateTime DataAAAAMMDD(std::string_view l, long pos) {
    return ReadDate(Copy(l, pos + 6, 2) + Copy(l, pos + 4, 2) + Copy(l, pos, 4), DateForm::ddmmyyyy);
}

// Holds the selector's width for the length of a read. The destructor puts it back on a normal
// return and on a throw alike, so an error in the middle of a file does not leave the width
// changed. It is not copyable, since a copy would restore the width a second time.
struct Largura {
    TOrviBanco& banco;
    int antes;
    explicit Largura(TOrviBanco& b) : banco(b), antes(b.TamanhoMaximoNossoNum()) {}
    ~Largura() { banco.SetTamanhoMaximoNossoNum(antes); }
    Largura(const Largura&) = delete;
    Largura& operator=(const Largura&) = delete;
};

// A letter outside the table, such as F, leaves EspecieDoc as it was. A blank reads as "OS", the
// same as K.
void Especie(TOrviTitulo& t, char letra) {
    static constexpr struct {
        char letra;
        const char* especie;
    } k[] = {{'A', "DMI"}, {'B', "DR"}, {'C', "NP"}, {'D', "NR"}, {'E', "NS"}, {'G', "RC"},
             {'H', "LC"},  {'I', "ND"}, {'J', "DSI"}, {'K', "OS"}, {' ', "OS"}};
    for (const auto& e : k)
        if (e.letra == letra) t.EspecieDoc = e.especie;
}

}  // namespace

namespace {

// The type-8 line: the title's PIX transaction id, location and code.
constexpr CampoDeRegistro400 kFormas400[] = {
    {'8', 21, 35, ConteudoDoCampo::TxId, "identificador da transação"},
    {'8', 57, 77, ConteudoDoCampo::Localizacao, "URL do QR code"},
    {'8', 135, 256, ConteudoDoCampo::BrCode, "código PIX"},
};

}  // namespace

// The argument is ignored: the same occurrence kinds and PIX columns hold whatever the file
// contains.
Retorno400DoBanco TOrviBancoSicredi::Retorno400DoArquivo(std::string_view) const { return {fpTiposRetorno400, kFormas400}; }

// Works in three stages: the checks on the header and line lengths, then the titles, then the
// file's number, date and payee. A new check belongs before the list is cleared, or a refused file
// would already have wiped the earlier titles.
void TOrviBancoSicredi::LerRetorno400(const TLinhasRetorno& retorno) {
    TOrviBoleto& b = Boleto();
    TOrviCedente& c = Cedente();
    // The last line is taken to be the trailer, so even a file without titles needs two lines.
    if (retorno.size() < 2)
        throw EOrviBoleto(b.NomeArqRetorno + ": arquivo de retorno incompleto, sem o registro trailer");
    const std::string_view h = retorno[0];
    // The fallback -1 makes a bank number that cannot be read fail the comparison.
    if (ToIntDe(h, 77, 3, -1) != fpNumero)
        throw EOrviBoleto(b.NomeArqRetorno + "não é um arquivo de retorno do " + fpNome);
    // Must be built before the width is changed, as its constructor notes the value to give back.
    const Largura largura(*fpAOwner);
    fpAOwner->SetTamanhoMaximoNossoNum(20);
    const std::string inscricao = TrimDe(h, 32, 14);
    const std::string codigo = TrimDe(h, 27, 5);
    // The file writes the code zero-filled to 5: compare it so, not as typed.
    if (!b.LeCedenteRetorno && ZeroLeft(codigo, 5) != ZeroLeft(DigitsOnly(c.CodigoCedente), 5))
        throw EOrviBoleto("Agencia\\Conta do arquivo inválido");
    // The bounds leave out the header and the last line. The message adds 1 to i because people
    // count lines from 1.
    for (std::size_t i = 1; i + 1 < retorno.size(); ++i) {
        const std::string_view l = retorno[i];
        if ((!l.empty() && (l[0] == '1' || l[0] == '8')) && Length(l) != 400)
            throw EOrviBoleto(b.NomeArqRetorno + ": o registro da linha " + std::to_string(i + 1) + " tem " +
                              std::to_string(Length(l)) + " posições em vez de 400");
    }

    b.ListadeBoletos().Clear();
    fpAOwner->SetTamanhoMaximoNossoNum(9);
    // Points to the title of the latest type-1 line, so that a type-8 line can add its PIX data to
    // it. A type-8 line that comes before the first title is skipped.
    TOrviTitulo* ultimo = nullptr;
    for (const std::size_t i : b.UltimaPassagem(retorno)) {
        const std::string_view l = retorno[i];
        if (l.empty()) continue;
        if (l[0] == '8') {
            if (!ultimo) continue;
            TOrviBoletoPIXQRCode& q = ultimo->QrCode();
            q.emv = util::TrimRight(Copy(l, 135, 256));
            q.txId = TrimDe(l, 21, 35);
            q.url = util::TrimRight(Copy(l, 57, 77));
            continue;
        }
        if (l[0] != '1') continue;
        TOrviTitulo& t = b.CriarTituloNaLista();
        ultimo = &t;
        t.SetCarteira(CampoDe(l, 14, 1));
        // Carteira "1" or "A" marks a detail with due date, species and costs. For other values
        // those fields are left alone and the nosso número comes from columns 48 to 56.
        const bool completo = t.Carteira() == "1" || t.Carteira() == "A";
        if (completo) {
            t.SetNossoNumero(DefineNossoNumeroRetorno(l));
            t.SetVencimento(ReadDateDe(l, 147, 6, DateForm::ddmmyy));
            Especie(t, Copy(l, 175, 1)[0]);
            t.ValorDespesaCobranca = Valor(l, 176, 13);
            t.ValorOutrasDespesas = Valor(l, 189, 13);
        } else {
            t.SetNossoNumero(CampoDe(l, 48, 9));
        }
        // Columns 117 to 126 fill both SeuNumero and NumeroDocumento, so either can be used to
        // find the title.
        t.SeuNumero.assign(CampoDe(l, 117, 10));
        t.NumeroDocumento = Copy(l, 117, 10);
        t.SetValorDocumento(Valor(l, 153, 13));
        t.ValorAbatimento = Valor(l, 228, 13);
        t.ValorDesconto = Valor(l, 241, 13);
        t.ValorRecebido = Valor(l, 254, 13);
        // The detail is read for one amount here, so paid and received are the same.
        t.ValorPago = t.ValorRecebido;
        t.ValorMoraJuros = Valor(l, 267, 13).ToDouble();
        t.ValorOutrosCreditos = Valor(l, 280, 13);
        if (DataPreenchidaDe(l, 329, 8)) t.DataCredito = DataAAAAMMDD(l, 329);
        const int ocorrencia = static_cast<int>(NumeroDe(l, 109, 2, "código de ocorrência"));
        // The kind has to be set before the motives are read, because their texts are looked up by
        // kind.
        t.OcorrenciaOriginal.Tipo = CodOcorrenciaToTipo(ocorrencia);
        t.OcorrenciaOriginal.DefinirCodigoRetorno(ocorrencia);
        t.DataOcorrencia = ReadDateDe(l, 111, 6, DateForm::ddmmyy);
        // Occurrence 19 carries its answer in column 295 instead of in motive pairs: "A" is
        // accepted, and another value is described as "D - Desprezado" while the letter itself is
        // stored as read.
        if (ocorrencia == 19) {
            const std::string aceite = Copy(l, 295, 1);
            t.MotivoRejeicaoComando.push_back(aceite);
            t.DescricaoMotivoRejeicaoComando.push_back(aceite == "A" ? "A - Aceito" : "D - Desprezado");
            continue;
        }
        // A complete detail has five pairs, at 319, 321, 323, 325 and 327; otherwise just the
        // first is read. Columns holding "0017000000" give the motives "00" and "17".
        for (int par = 0; par < (completo ? 5 : 1); ++par) {
            const std::string motivo = Copy(l, 319 + 2 * par, 2);
            const std::string aparado = util::Trim(motivo);
            // A blank pair is no motive; after the first, neither is "00".
            if (aparado.empty() || (par > 0 && motivo == "00")) continue;
            t.MotivoRejeicaoComando.push_back(motivo);
            t.DescricaoMotivoRejeicaoComando.push_back(CodMotivoRejeicaoToDescricao(t.OcorrenciaOriginal.Tipo, motivo));
        }
    }

    b.NumeroArquivo = static_cast<int>(ToIntDe(h, 111, 7, 0));
    b.DataArquivo = DataAAAAMMDD(h, 95);
    if (b.LeCedenteRetorno) {
        // Only what the file carries: name, agency and account stay as configured.
        TOrviPessoa tipo = pJuridica;
        std::string numero = inscricao;
        // Fourteen positions that do not form a valid CNPJ are taken as a CPF, whose 11 digits
        // start at the fourth position, after three filler digits. Ten leading zeros skip this
        // test, and the number stays a company's.
        if (inscricao.substr(0, 10) != "0000000000" && !util::ValidaCNPJ(inscricao)) {
            tipo = pFisica;
            numero = Copy(inscricao, 4, 11);
        }
        const TOrviPessoa antes = c.TipoInscricao;
        c.TipoInscricao = tipo;
        // Type and number must change together: if SetCNPJCPF throws, the old type returns, and
        // CodigoCedente below has not been touched yet.
        try {
            c.SetCNPJCPF(numero);
        } catch (...) {
            c.TipoInscricao = antes;
            throw;
        }
        c.CodigoCedente = codigo;
    }
}

// Builds one title from a T line and the U after it, plus PIX data from a Y if there is one. As in
// the CNAB 400 reader, the checks come before the list is cleared and the payee is written last.
void TOrviBancoSicredi::LerRetorno240(const TLinhasRetorno& retorno) {
    TOrviBoleto& b = Boleto();
    TOrviCedente& c = Cedente();
    if (retorno.size() < 2)
        throw EOrviBoleto(b.NomeArqRetorno + ": arquivo de retorno incompleto, sem o header do lote");
    const std::string_view h = retorno[0];
    if (ToIntDe(h, 1, 3, -1) != fpNumero)
        throw EOrviBoleto("\"" + b.NomeArqRetorno + "\" não é um arquivo de retorno do(a) " + UpperAscii(fpNome));
    const Largura largura(*fpAOwner);
    const std::string nome = TrimDe(h, 73, 30);
    // The type the header states also chooses the inscription's width, and is kept.
    const TOrviPessoa tipo =
        b.LeCedenteRetorno ? (ToIntDe(h, 18, 1, 0) == 1 ? pFisica : pJuridica) : c.TipoInscricao;
    // Both forms end at column 32: a CNPJ starts at 19 and a CPF, three digits shorter, at 22.
    const std::string inscricao = tipo == pJuridica ? Copy(h, 19, 14) : Copy(h, 22, 11);
    const std::string codigo = Copy(h, 33, 5);
    const std::string agencia = Copy(h, 54, 4);
    const std::string agenciaDigito = DigitsOnly(Copy(h, 58, 1));
    const std::string conta = Copy(h, 59, 12);
    const std::string contaDigito = Copy(h, 71, 1);
    const std::string_view lote = retorno[1];
    // Just the day of the batch's credit date; it is tested near the end to tell whether that date
    // is filled.
    const std::string credito = Copy(lote, 200, 2);
    ValidarDadosRetorno(agencia, codigo, true, "");
    // Each T must be followed by its U: a U is never taken from another kind of line.
    for (std::size_t i = 1; i + 1 < retorno.size(); ++i) {
        if (!CampoIgual(retorno[i], 14, 1, "T")) continue;
        // The U may not be the last line either. In a file of five lines a T at index 2 passes,
        // with its U at 3, and a T at index 3 is refused. This is what makes reading retorno[i +
        // 1] below valid.
        if (i + 2 >= retorno.size() || !CampoIgual(retorno[i + 1], 14, 1, "U"))
            throw EOrviBoleto(b.NomeArqRetorno + ": o segmento T da linha " + std::to_string(i + 1) +
                              " não é seguido de um segmento U");
    }

    b.ListadeBoletos().Clear();
    fpAOwner->SetTamanhoMaximoNossoNum(9);
    for (const std::size_t i : b.UltimaPassagem(retorno)) {
        const std::string_view l = retorno[i];
        if (!CampoIgual(l, 14, 1, "T")) continue;
        TOrviTitulo& t = b.CriarTituloNaLista();
        const std::string pessoa = Copy(l, 133, 1);
        const TOrviPessoa tipoPessoa = pessoa == "1" ? pFisica : pessoa == "2" ? pJuridica : pOutras;
        std::string nomeLido;
        // The three widths end at the same column, 148: 11 digits from 138 for a person, 14 from
        // 135 for a company, and the whole 15 from 134 for other types.
        t.SacadoDoRetorno(tipoPessoa,
                          util::Trim(tipoPessoa == pFisica     ? Copy(l, 138, 11)
                                     : tipoPessoa == pJuridica ? Copy(l, 135, 14)
                                                               : Copy(l, 134, 15)),
                          TrimView(CopyView(l, 149, 40, nomeLido)));
        t.NumeroDocumento = TrimDe(l, 59, 15);
        t.SeuNumero.assign(TrimDe(l, 106, 25));
        t.SetCarteira(CampoDe(l, 58, 1));
        // Without LerNossoNumeroCompleto the ninth column is left out of the number.
        t.SetNossoNumero(TrimDe(l, 38, b.LerNossoNumeroCompleto ? 9 : 8));
        t.SetVencimento(ReadDateDe(l, 74, 8, DateForm::ddmmyyyy));
        t.SetValorDocumento(Valor(l, 82, 15));
        t.ValorDespesaCobranca = Valor(l, 199, 15);
        const int ocorrencia = static_cast<int>(NumeroDe(l, 16, 2, "código de movimento"));
        t.OcorrenciaOriginal.Tipo = CodOcorrenciaToTipo(ocorrencia);
        t.OcorrenciaOriginal.DefinirCodigoRetorno(ocorrencia);
        // Five pairs, from 214 to 222. Blank ones are skipped, but "00" is kept in each place,
        // unlike in the CNAB 400 reader.
        for (long pos = 214; pos <= 222; pos += 2) {
            const std::string motivo = Copy(l, pos, 2);
            if (util::Trim(motivo).empty()) continue;
            t.MotivoRejeicaoComando.push_back(motivo);
            t.DescricaoMotivoRejeicaoComando.push_back(CodMotivoRejeicaoToDescricao(t.OcorrenciaOriginal.Tipo, motivo));
        }
        // The U after it (and a Y after that) are skipped as the next lines: neither is a T.
        const std::string_view u = retorno[i + 1];
        t.ValorMoraJuros = Valor(u, 18, 15).ToDouble();
        t.ValorDesconto = Valor(u, 33, 15);
        t.ValorAbatimento = Valor(u, 48, 15);
        t.ValorIOF = Valor(u, 63, 15);
        // As in every layout: the amount the payer paid, and the net amount credited.
        t.ValorPago = Valor(u, 78, 15);
        t.ValorRecebido = t.ValorPago;
        t.ValorCreditado = Valor(u, 93, 15);
        t.ValorOutrasDespesas = Valor(u, 108, 15);
        t.ValorOutrosCreditos = Valor(u, 123, 15);
        t.DataOcorrencia = ReadDateDe(u, 138, 8, DateForm::ddmmyyyy);
        // A blank day means no credit date was sent, and the date of the occurrence stands in for
        // it.
        t.DataCredito = TrimDe(u, 146, 2).empty() ? t.DataOcorrencia
                                                              : ReadDateDe(u, 146, 8, DateForm::ddmmyyyy);
        // The Y may not be the last line of the file. QrCode() is called just when both address
        // and id are present, so a half-filled Y changes nothing.
        if (i + 3 < retorno.size() && CampoIgual(retorno[i + 2], 14, 1, "Y")) {
            const std::string_view y = retorno[i + 2];
            const std::string url = TrimDe(y, 82, 77);
            const std::string txid = TrimDe(y, 159, 35);
            if (!url.empty() && !txid.empty()) t.QrCode().PIXQRCodeDinamico(url, txid, t);
        }
    }

    b.NumeroArquivo = static_cast<int>(ToIntDe(h, 158, 6, 0));
    b.DataArquivo = ReadDateDe(h, 144, 8, DateForm::ddmmyyyy);
    // With a blank or "00" day, DataCreditoLanc keeps the value it had.
    if (!util::Trim(credito).empty() && credito != "00")
        b.DataCreditoLanc = ReadDateDe(lote, 200, 8, DateForm::ddmmyyyy);
    if (b.LeCedenteRetorno) {
        const TOrviPessoa antes = c.TipoInscricao;
        c.TipoInscricao = tipo;
        try {
            // Ten leading zeros mean no usable inscription: the payee keeps its number, while
            // type, name, agency and account still come from the file.
            if (inscricao.substr(0, 10) != "0000000000") c.SetCNPJCPF(inscricao);
        } catch (...) {
            c.TipoInscricao = antes;
            throw;
        }
        c.Nome = nome;
        c.CodigoCedente = codigo;
        c.SetAgencia(agencia);
        c.AgenciaDigito = agenciaDigito;
        c.SetConta(conta);
        c.ContaDigito = contaDigito;
    }
}

}  // namespace boleto
