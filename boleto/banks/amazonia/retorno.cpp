// Banco da Amazônia return readers: CNAB 240 segments T and U, CNAB 400 for a
// short (under 7 characters) or long convênio. The payee is checked, and
// taken from the file only with LeCedenteRetorno; codes and motives that must
// be numbers are checked on every detail before the list of titles changes;
// the reading width is given back when the reader ends, also on failure.
#include <algorithm>

#include <platform/sys/error.h>
#include <platform/util/text.h>

#include "boleto/banco.h"
#include "boleto/banks/amazonia/bancoamazonia.h"
#include "boleto/boleto.h"
#include "boleto/detail/cnabfields.h"
#include "boleto/detail/strings.h"

namespace boleto {

namespace util = platform::util;
using namespace detail;

namespace {

// Turns the lines of a return file into titles in the boleto's list, with one reader for CNAB 240
// and one for CNAB 400. Both check the bank number in the header, then the numeric fields of the
// details, then deal with the payee, and only after that set the reading width, clear the list and
// create titles. This order lets a bad detail raise its exception while the old list is still
// whole. Column numbers start at 1, and some of them depend on the length of the convênio. Codes
// and motives become types and texts through the occurrence tables of the same class.
Currency Valor(std::string_view l, long pos, long n) { return ReadAmountDe(l, pos, n); }

// The flag picks the year form: eight positions with a four-digit year in CNAB 240, six with a
// two-digit year in CNAB 400.
TDateTime Data(std::string_view l, long pos, bool quatro) {
    return ReadDateDe(l, pos, quatro ? 8 : 6, quatro ? DateForm::ddmmyyyy : DateForm::ddmmyy);
}

// The index counts from zero, so the message adds 1 to give the line number in the file. Empty and
// blank values are refused too; a caller with an optional field must test for blanks first.
void ExigirNumero(std::size_t linha, const char* campo, std::string_view valor) {
    if (valor.empty() || !std::all_of(valor.begin(), valor.end(), [](char c) { return c >= '0' && c <= '9'; }))
        throw platform::sys::Exception("Linha " + std::to_string(linha + 1) + " do retorno: " + campo + " \"" +
                                       std::string(valor) + "\" não é numérico");
}

// Holds the reading width for the life of a reader, so an exception also resets it. The destructor
// writes 0, not the earlier value, so two guards on the same field must not be nested. A copy
// would reset the width when it ended, hence no copying.
class Largura {
public:
    Largura(int& campo, int valor) : campo_(campo) { campo_ = valor; }
    ~Largura() { campo_ = 0; }
    Largura(const Largura&) = delete;
    Largura& operator=(const Largura&) = delete;

private:
    int& campo_;
};

}  // namespace

void TOrviBancoAmazonia::LerRetorno240(const TLinhasRetorno& retorno) {
    TOrviBoleto& b = Boleto();
    TOrviCedente& c = Cedente();
    // A file without lines gives an empty header, whose bank number reads as the default -1 and is
    // refused by the next test.
    const std::string_view h = retorno.empty() ? std::string_view() : retorno.front();
    if (ToIntDe(h, 1, 3, -1) != fpNumero)
        throw platform::sys::Exception(b.NomeArqRetorno + "não é um arquivo de retorno do " + fpNome);
    // The first and last lines are left out. Writing i + 1 on the left avoids size() - 1, which
    // would wrap around for an empty list.
    for (std::size_t i = 1; i + 1 < retorno.size(); ++i) {
        const std::string_view l = retorno[i];
        if (!CampoIgual(l, 8, 1, "3") || !CampoIgual(l, 14, 1, "T")) continue;
        ExigirNumero(i, "código de ocorrência (colunas 16-17)", CampoDe(l, 16, 2));
        // Five motives of two characters each, at columns 214, 216, 218, 220 and 222. Unused ones
        // are blank and allowed.
        for (long pos = 214; pos <= 222; pos += 2) {
            const CampoDe motivo(l, pos, 2);
            if (!TrimView(motivo).empty()) ExigirNumero(i, "motivo", motivo);
        }
    }
    const std::string nome = TrimDe(h, 73, 30);
    const std::string documento = LettersDigitsUpper(Copy(h, 19, 14));
    std::string convenio = Copy(h, 33, 20);
    // A field of only zeros makes the search return npos, which substr would reject; the min
    // limits it to the size and gives an empty convênio. Thirteen zeros followed by 1234567 become
    // "1234567".
    convenio = util::Trim(convenio.substr(std::min(convenio.find_first_not_of('0'), convenio.size())));
    if (!b.LeCedenteRetorno) {
        if (documento != LettersDigitsUpper(c.CNPJCPF()))
            throw platform::sys::Exception("CNPJ\\CPF do arquivo inválido");
    } else {
        c.SetCNPJCPF(documento);
        c.Nome = nome;
        c.Convenio = convenio;
        c.SetAgencia(TrimDe(h, 53, 5));
        c.AgenciaDigito = TrimDe(h, 58, 1);
        c.SetConta(TrimDe(h, 59, 12));
        c.ContaDigito = TrimDe(h, 71, 1);
        c.TipoInscricao = ToIntDe(h, 18, 1, 0) == 1 ? pFisica : pJuridica;
    }
    b.DataArquivo = Data(h, 144, true);
    b.NumeroArquivo = static_cast<int>(ToIntDe(h, 158, 6, 0));
    Largura largura(FLarguraLeitura, 20);
    b.ListadeBoletos().Clear();

    // Points to the title opened by the latest segment T, which the U that follows completes with
    // amounts and dates. A U before the first T is ignored.
    TOrviTitulo* t = nullptr;
    // Worked out after the payee block, which may just have replaced the convênio: 6 characters
    // put the number at column 44, any other length at 38.
    const long posNosso = c.Convenio.size() == 6 ? 44 : 38;
    for (const std::size_t i : b.UltimaPassagem(retorno)) {
        const std::string_view l = retorno[i];
        if (!CampoIgual(l, 8, 1, "3")) continue;
        const std::string segmento = Copy(l, 14, 1);
        if (segmento == "T") {
            t = &b.CriarTituloNaLista();
            t->SeuNumero.assign(Copy(l, 106, 25));
            t->NumeroDocumento = Copy(l, 59, 15);
            t->SetCarteira(CampoDe(l, 58, 1));
            t->SetVencimento(Data(l, 74, true));
            t->SetValorDocumento(Valor(l, 82, 15));
            t->SetNossoNumero(CampoDe(l, posNosso, 20));
            t->ValorDespesaCobranca = Valor(l, 199, 15);
            const int codigo = static_cast<int>(NumeroDe(l, 16, 2, "código de movimento"));
            // Must be set before the motives are described, since the type chooses the motive
            // table.
            t->OcorrenciaOriginal.Tipo = CodOcorrenciaToTipo(codigo);
            t->OcorrenciaOriginal.DefinirCodigoRetorno(codigo);
            for (long pos = 214; pos <= 222; pos += 2) {
                const CampoDe motivo(l, pos, 2);
                if (TrimView(motivo).empty()) continue;
                t->MotivoRejeicaoComando.push_back(motivo);
                t->DescricaoMotivoRejeicaoComando.push_back(
                    CodMotivoRejeicaoToDescricao(t->OcorrenciaOriginal.Tipo, static_cast<int>(ToInt(motivo, 0))));
            }
        } else if (segmento == "U" && t) {
            t->ValorMoraJuros = Valor(l, 18, 15).ToDouble();
            t->ValorDesconto = Valor(l, 33, 15);
            t->ValorAbatimento = Valor(l, 48, 15);
            t->ValorIOF = Valor(l, 63, 15);
            t->ValorRecebido = Valor(l, 78, 15);
            // The file value fills both fields; no separate paid amount is read.
            t->ValorPago = t->ValorRecebido;
            t->ValorCreditado = Valor(l, 93, 15);
            t->ValorOutrasDespesas = Valor(l, 108, 15);
            t->ValorOutrosCreditos = Valor(l, 123, 15);
            t->DataOcorrencia = Data(l, 138, true);
            t->DataCredito = Data(l, 146, true);
        }
    }
}

// A convênio of fewer than 7 characters has details "1" only; of 7, "1" or "7" (both read alike).
Retorno400DoBanco TOrviBancoAmazonia::Retorno400DoArquivo(std::string_view) const {
    // Each character is a record type that counts as a detail. The limit of 7 and the types must
    // stay in step with curto and detalhe in LerRetorno400.
    return {util::Trim(Cedente().Convenio).size() < 7 ? "1" : "17"};
}

void TOrviBancoAmazonia::LerRetorno400(const TLinhasRetorno& retorno) {
    TOrviBoleto& b = Boleto();
    TOrviCedente& c = Cedente();
    // Fixed before the payee can be replaced below, so the choice of columns cannot change halfway
    // through the file.
    const bool curto = util::Trim(c.Convenio).size() < 7;
    const std::string_view h = retorno.empty() ? std::string_view() : retorno.front();
    if (ToIntDe(h, 77, 3, -1) != fpNumero)
        throw platform::sys::Exception(b.NomeArqRetorno + "não é um arquivo de retorno do " + fpNome);
    auto detalhe = [curto](std::string_view l) {
        const std::string tipo = Copy(l, 1, 1);
        return tipo == "1" || (!curto && tipo == "7");
    };
    const long posMotivo = curto ? 81 : 87;
    for (std::size_t i = 1; i + 1 < retorno.size(); ++i) {
        const std::string_view l = retorno[i];
        if (!detalhe(l)) continue;
        ExigirNumero(i, "código de ocorrência (colunas 109-110)", Copy(l, 109, 2));
        const std::int64_t codigo = NumeroDe(l, 109, 2, "código de ocorrência");
        // Motives are checked only for codes 2 to 10, the same range that reads them when the
        // titles are built. Widening only the later range would let an unchecked motive through.
        if (codigo >= 2 && codigo <= 10) ExigirNumero(i, "motivo", Copy(l, posMotivo, 2));
    }
    const std::string agencia = TrimDe(h, 27, 4);
    const std::string conta = TrimDe(h, 32, 8);
    const std::string codigoCedente = curto ? Copy(h, 41, 6) : Copy(h, 150, 7);
    b.NumeroArquivo = static_cast<int>(ToIntDe(h, 101, 7, 0));
    b.DataArquivo = Data(h, 95, false);
    // Called while the payee still holds the values it had before this file; the block below may
    // replace them.
    ValidarDadosRetorno(agencia, conta, false, "");
    if (b.LeCedenteRetorno) {
        c.Nome = TrimDe(h, 47, 30);
        c.SetAgencia(agencia);
        c.AgenciaDigito = Copy(h, 31, 1);
        c.SetConta(conta);
        c.ContaDigito = Copy(h, 40, 1);
        c.CodigoCedente = codigoCedente;
        c.Convenio = codigoCedente;
    }
    // Goes with the number read at the end of the loop: 11 characters from column 63 for a short
    // convênio, 10 from column 71 for a long one.
    Largura largura(FLarguraLeitura, curto ? 11 : 20);
    b.ListadeBoletos().Clear();

    for (const std::size_t i : b.UltimaPassagem(retorno)) {
        const std::string_view l = retorno[i];
        if (!detalhe(l)) continue;
        TOrviTitulo& t = b.CriarTituloNaLista();
        // The two detail forms place this field one column apart, with the same length of 25.
        t.SeuNumero.assign(curto ? Copy(l, 38, 25) : Copy(l, 39, 25));
        t.NumeroDocumento = Copy(l, 117, 10);
        const int codigo = static_cast<int>(NumeroDe(l, 109, 2, "código de ocorrência"));
        t.OcorrenciaOriginal.Tipo = CodOcorrenciaToTipo(codigo);
        t.OcorrenciaOriginal.DefinirCodigoRetorno(codigo);
        // Code 6 is kept as "6" for a short convênio and "06" for a long one, so comparisons must
        // allow for both. The description is looked up through the type, which therefore has to be
        // set first.
        if ((codigo >= 5 && codigo <= 8) || codigo == 15 || codigo == 46) {
            t.CodigoLiquidacao = curto ? std::to_string(codigo) : Copy(l, 109, 2);
            t.CodigoLiquidacaoDescricao = TipoOcorrenciaToDescricao(t.OcorrenciaOriginal.Tipo);
        }
        if (codigo >= 2 && codigo <= 10) {
            const std::string motivo = Copy(l, posMotivo, 2);
            t.MotivoRejeicaoComando.push_back(motivo);
            t.DescricaoMotivoRejeicaoComando.push_back(
                CodMotivoRejeicaoToDescricao(t.OcorrenciaOriginal.Tipo, static_cast<int>(ToInt(motivo, 0))));
        }
        t.DataOcorrencia = Data(l, 111, false);
        t.SetVencimento(Data(l, 147, false));
        t.SetValorDocumento(Valor(l, 153, 13));
        t.ValorDespesaCobranca = Valor(l, 182, 7);
        t.ValorOutrasDespesas = Valor(l, 189, 13);
        t.ValorIOF = Valor(l, 215, 13);
        t.ValorAbatimento = Valor(l, 228, 13);
        t.ValorDesconto = Valor(l, 241, 13);
        t.ValorRecebido = Valor(l, 254, 13);
        t.ValorPago = t.ValorRecebido;
        t.ValorMoraJuros = Valor(l, 267, 13).ToDouble();
        t.ValorOutrosCreditos = Valor(l, 280, 13);
        t.SetCarteira(CampoDe(l, 107, 2));
        t.SetNossoNumero(curto ? Copy(l, 63, 11) : Copy(l, 71, 10));
        // A credit date that is not filled in leaves the field as the new title had it.
        if (DataPreenchidaDe(l, 176, 6)) t.DataCredito = Data(l, 176, false);
    }
}

}  // namespace boleto
