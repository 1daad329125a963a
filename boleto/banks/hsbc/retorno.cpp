// HSBC return readers: CNAB 400 of either product (the header says which) and
// CNAB 240 segments T and U. The payee is taken from the file only with
// LeCedenteRetorno.
#include <platform/util/text.h>

#include "boleto/banco.h"
#include "boleto/banks/hsbc/bancohsbc.h"
#include "boleto/boleto.h"
#include "boleto/detail/cnabfields.h"
#include "boleto/detail/strings.h"

namespace boleto {

namespace util = platform::util;
using namespace detail;

namespace {

Currency Valor(std::string_view l, long pos, long n) { return ReadAmountDe(l, pos, n); }

// Width and date form must change together: ddmmyyyy takes 8 columns, ddmmyy takes 6.
TDateTime Data(std::string_view l, long pos, bool quatro) {
    return ReadDateDe(l, pos, quatro ? 8 : 6, quatro ? DateForm::ddmmyyyy : DateForm::ddmmyy);
}

// A code of two characters, blanks as "00"; anything else not a number is refused.
int CodigoEstrito(const std::string& codigo, std::size_t linha) {
    // "00" needs its own test because zero is not a positive number. The index counts from 0,
    // hence the + 1 in the message.
    const std::string c = codigo == "  " ? "00" : codigo;
    if (!IsPositiveInteger(c) && c != "00")
        throw platform::sys::Exception("'" + codigo + "' não é um código numérico (linha " + std::to_string(linha + 1) + ")");
    return static_cast<int>(ToInt(c, 0));
}

// Holds the reading flag up for the length of a scope. The destructor lowers it even when a bad
// line throws halfway through the loop. It sets false rather than the earlier value, so two of
// these must not be nested on one flag.
struct Leitura {
    bool& lendo;
    explicit Leitura(bool& l) : lendo(l) { lendo = true; }
    ~Leitura() { lendo = false; }
};

}  // namespace

// Checks the header, then compares the payee with the file or overwrites it, and only then clears
// the list and makes one title per type 1 line. A file refused before the clearing leaves the
// earlier titles in place.
void TOrviBancoHSBC::LerRetorno400(const TLinhasRetorno& retorno) {
    TOrviBoleto& b = Boleto();
    TOrviCedente& c = Cedente();
    // An empty file gives an empty header, whose bank number falls back to -1 and is refused
    // below.
    const std::string_view h = retorno.empty() ? std::string_view() : retorno.front();
    if (ToIntDe(h, 77, 3, -1) != fpNumero)
        throw platform::sys::Exception(b.NomeArqRetorno + "não é um arquivo de retorno do " + fpNome);
    const std::string nome = TrimDe(h, 47, 30);
    const std::string codigo = Copy(h, 109, 11);
    const std::string agencia = TrimDe(h, 28, 4);
    // Five columns of account and two of check digits: together the seven columns that the
    // remittance writes as one field.
    const std::string conta = TrimDe(h, 38, 5);
    const std::string contaDigito = Copy(h, 43, 2);
    b.NumeroArquivo = static_cast<int>(ToIntDe(h, 389, 5, 0));
    b.DataArquivo = Data(h, 95, false);
    // This flag selects the columns for the title's own number, the nosso número and the credit
    // date. CNR lines carry a credit date each, while the other product has one in the header for
    // the whole file.
    const bool cnr = TrimDe(h, 12, 15) == "COBRANCA CNR";
    if (!cnr) b.DataCreditoLanc = Data(h, 120, false);
    const std::string_view d = retorno.size() > 1 ? retorno[1] : std::string_view();
    const std::int64_t inscricao = ToIntDe(d, 2, 2, 0);
    // A CPF sits at the right end of the 14-column field that starts at 4, so its 11 characters
    // begin at 7. Any other type leaves the document empty, and an empty document skips the
    // comparison below.
    const std::string documento = inscricao == 11 ? Copy(d, 7, 11) : inscricao == 14 ? Copy(d, 4, 14) : std::string();

    if (!b.LeCedenteRetorno) {
        auto falha = [](const char* oque, const std::string& informado, const std::string& esperado) {
            throw platform::sys::Exception(std::string(oque) + "\n\nInformado = " + informado + "\nEsperado = " +
                                           esperado);
        };
        if (!documento.empty() && documento != LettersDigitsUpper(c.CNPJCPF()))
            throw platform::sys::Exception("CNPJ\\CPF do arquivo inválido");
        // The fallbacks differ on purpose of the comparison: an unreadable code in the file gives
        // -1 and cannot equal the 0 of an empty payee code. Comparing numbers also ignores leading
        // zeros.
        if (ToInt(codigo, -1) != ToInt(DigitsOnly(c.CodigoCedente), 0))
            falha("Cedente do arquivo inválido", DigitsOnly(c.CodigoCedente), codigo);
        // Compared as text, so here "0123" and "123" are different agencies.
        if (agencia != DigitsOnly(c.Agencia())) falha("Agencia do arquivo inválido", DigitsOnly(c.Agencia()), agencia);
        if (ToInt(conta, -1) != ToInt(c.Conta(), 0))
            falha("Conta do arquivo inválido", std::to_string(ToInt(c.Conta(), 0)), std::to_string(ToInt(conta, 0)));
    } else {
        c.Nome = nome;
        if (!cnr) {
            try {
                c.SetCNPJCPF(documento);
            } catch (const platform::sys::Exception&) {
                // A number the payee refuses leaves the payee's own.
            }
        }
        c.SetAgencia(agencia);
        c.AgenciaDigito.clear();
        c.SetConta(conta);
        c.ContaDigito = contaDigito;
        c.TipoInscricao = inscricao == 11 ? pFisica : pJuridica;
    }
    b.ListadeBoletos().Clear();

    const Leitura leitura(fLendoRetorno);
    for (const std::size_t i : b.UltimaPassagem(retorno)) {
        const std::string_view l = retorno[i];
        if (!CampoIgual(l, 1, 1, "1")) continue;
        TOrviTitulo& t = b.CriarTituloNaLista();
        t.SeuNumero.assign(cnr ? Copy(l, 117, 6) : Copy(l, 38, 25));
        t.NumeroDocumento = Copy(l, 117, 10);
        const int ocorrencia = CodigoEstrito(Copy(l, 109, 2), i);
        t.OcorrenciaOriginal.Tipo = CodOcorrenciaToTipo(ocorrencia);
        t.OcorrenciaOriginal.DefinirCodigoRetorno(ocorrencia);
        // Occurrence 19 has a single one-letter reason at column 295. Anything but "A", a blank
        // included, is described as "D - Desprezado".
        if (ocorrencia == 19) {
            const std::string motivo = Copy(l, 295, 1);
            t.MotivoRejeicaoComando.push_back(motivo);
            t.DescricaoMotivoRejeicaoComando.push_back(motivo == "A" ? "A - Aceito" : "D - Desprezado");
        } else {
            // For these occurrences a zero in the first slot is a reason with its own description;
            // for the others it is stored as "Sem Motivo".
            bool sempre = false;
            switch (ocorrencia) {
                case 2: case 6: case 9: case 10: case 15: case 17: sempre = true; break;
                default: break;
            }
            // Five slots of two columns start at 319, 321, 323, 325 and 327. Zero or blank counts
            // in the first slot only: "00", "05" and three blanks under occurrence 3 give "Sem
            // Motivo" and reason 05.
            for (int k = 0; k < 5; ++k) {
                const std::string lido = Copy(l, 319 + 2 * k, 2);
                const int m = CodigoEstrito(lido, i);
                // The list keeps the two characters as text, so 5 stays "05"; the number m serves
                // the description lookup.
                const std::string codigoMotivo = lido == "  " ? "00" : lido;
                if (k == 0 && m == 0 && !sempre) {
                    t.MotivoRejeicaoComando.push_back("00");
                    t.DescricaoMotivoRejeicaoComando.push_back("Sem Motivo");
                    continue;
                }
                if (k > 0 && m == 0) continue;
                t.MotivoRejeicaoComando.push_back(codigoMotivo);
                t.DescricaoMotivoRejeicaoComando.push_back(CodMotivoRejeicaoToDescricao(t.OcorrenciaOriginal.Tipo, m));
            }
        }
        t.DataOcorrencia = Data(l, 111, false);
        t.SetVencimento(Data(l, 147, false));
        t.SetValorDocumento(Valor(l, 153, 13));
        // This reader takes no IOF from the line, so the field is set to zero; other credits and
        // other expenses are treated alike.
        t.ValorIOF = Currency();
        t.ValorAbatimento = Valor(l, 228, 13);
        t.ValorDesconto = Valor(l, 241, 13);
        t.ValorMoraJuros = Valor(l, 267, 13).ToDouble();
        t.ValorOutrosCreditos = Currency();
        t.ValorRecebido = Valor(l, 254, 13);
        t.ValorPago = t.ValorRecebido;
        t.SetCarteira(CampoDe(l, 108, 1));
        t.SetNossoNumero(cnr ? Copy(l, 63, 13) : Copy(l, 127, 11));
        t.ValorDespesaCobranca = Valor(l, 176, 13);
        t.ValorOutrasDespesas = Currency();
        // A zero or blank date is not stored, which leaves the title's credit date as it was
        // created.
        if (cnr && ToIntDe(l, 83, 6, 0) != 0) t.DataCredito = Data(l, 83, false);
    }
}

// Takes file data from the first line and the payee's document and credit date from the second.
// After that a segment T line opens a title and the U line that follows completes it.
void TOrviBancoHSBC::LerRetorno240(const TLinhasRetorno& retorno) {
    TOrviBoleto& b = Boleto();
    TOrviCedente& c = Cedente();
    const std::string_view h = retorno.empty() ? std::string_view() : retorno.front();
    if (!CampoIgual(h, 1, 3, "399"))
        throw platform::sys::Exception(b.NomeArqRetorno + "não é um arquivo de retorno do " + fpNome);
    const std::string agencia = TrimDe(h, 53, 5);
    const std::string conta = TrimDe(h, 59, 12);
    const std::string contaDigito = Copy(h, 71, 1);
    const std::string nome = TrimDe(h, 73, 30);
    b.NumeroArquivo = static_cast<int>(ToIntDe(h, 158, 6, 0));
    b.DataArquivo = Data(h, 144, true);
    const std::string_view lote = retorno.size() > 1 ? retorno[1] : std::string_view();
    if (DataPreenchidaDe(lote, 200, 6)) b.DataCreditoLanc = Data(lote, 200, true);
    // Both windows end at column 33: 15 columns from 19, cut to the last 14, or 11 columns from
    // 23.
    const std::string documento = c.TipoInscricao == pJuridica ? detail::RightStr(TrimDe(lote, 19, 15), 14)
                                                               : detail::RightStr(TrimDe(lote, 23, 11), 11);
    // Called whether or not the payee is to be taken from the file, and before the payee or the
    // title list is changed.
    ValidarDadosRetorno(agencia, conta + contaDigito, true, documento);
    if (b.LeCedenteRetorno) {
        c.Nome = nome;
        try {
            c.SetCNPJCPF(documento);
        } catch (const platform::sys::Exception&) {
            // A number the payee refuses leaves the payee's own.
        }
        c.SetAgencia(agencia);
        c.AgenciaDigito = "0";
        c.SetConta(conta);
        c.ContaDigito = contaDigito;
        // In this mode the payee code is rebuilt from the account: "12345" with digit "6" gives
        // "123456".
        c.CodigoCedente = conta + contaDigito;
        c.TipoInscricao = CampoIgual(lote, 18, 1, "1") ? pFisica : pJuridica;
    }
    b.ListadeBoletos().Clear();

    const Leitura leitura(fLendoRetorno);
    // The title of the latest T line. While it is null a U line is ignored, so one that comes
    // before any T cannot write to a title.
    TOrviTitulo* t = nullptr;
    for (const std::size_t i : b.UltimaPassagem(retorno)) {
        const std::string_view l = retorno[i];
        const std::string segmento = Copy(l, 14, 1);
        if (segmento == "T") {
            t = &b.CriarTituloNaLista();
            t->SeuNumero.assign(TrimDe(l, 59, 15));
            t->NumeroDocumento = Copy(l, 59, 15);
            const int codigo = static_cast<int>(NumeroDe(l, 16, 2, "código de movimento"));
            t->OcorrenciaOriginal.Tipo = CodOcorrenciaToTipo(codigo);
            t->OcorrenciaOriginal.DefinirCodigoRetorno(codigo);
            t->SetVencimento(Data(l, 74, true));
            t->SetValorDocumento(Valor(l, 82, 15));
            t->ValorDespesaCobranca = Valor(l, 199, 15);
            t->SetCarteira(CampoDe(l, 58, 1));
            t->SetNossoNumero(CampoDe(l, 38, 13));
            t->CodigoLiquidacao = Copy(l, 214, 10);
            // Five reasons of two columns, from 214 to 223, the same ten columns kept whole in
            // CodigoLiquidacao. Blank pairs are skipped, but "00" is kept. A pair that is not a
            // number keeps its text and is described as code 0.
            for (long pos = 214; pos <= 222; pos += 2) {
                const std::string motivo = Copy(l, pos, 2);
                if (util::Trim(motivo).empty()) continue;
                t->MotivoRejeicaoComando.push_back(motivo);
                t->DescricaoMotivoRejeicaoComando.push_back(
                    CodMotivoRejeicaoToDescricao(t->OcorrenciaOriginal.Tipo, static_cast<int>(ToInt(motivo, 0))));
            }
            // Bank 000 is taken as HSBC itself, 399. The fallback of -1 keeps an unreadable field
            // from being mistaken for that zero.
            const int banco = static_cast<int>(ToIntDe(l, 97, 3, -1));
            t->Liquidacao.Banco = banco == 0 ? 399 : banco;
            t->Liquidacao.Agencia = Copy(l, 100, 5);
            t->Liquidacao.Origem.clear();
            t->Liquidacao.FormaPagto.clear();
        } else if (segmento == "U" && t) {
            // Dates overwrite the title's only when filled in. The amounts below are eight
            // adjoining 15-column fields, from 18 to 137, and are stored even when zero.
            if (DataPreenchidaDe(l, 138, 6)) t->DataOcorrencia = Data(l, 138, true);
            if (DataPreenchidaDe(l, 146, 6)) t->DataCredito = Data(l, 146, true);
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
        }
    }
}

}  // namespace boleto
