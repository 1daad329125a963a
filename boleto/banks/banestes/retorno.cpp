// Banestes returns. CNAB 400: the bank, the payee's document and account are
// checked without LeCedenteRetorno, and the payee is taken from the file only
// with it. Codes and motives that must be numbers are checked on every detail
// before the list of titles changes. CNAB 240 (segments T and U, lines of
// 240 characters) the same way, its dates in one fixed form.
#include <algorithm>

#include <platform/sys/error.h>
#include <platform/util/text.h>

#include "boleto/banco.h"
#include "boleto/banks/banestes/bancobanestes.h"
#include "boleto/boleto.h"
#include "boleto/detail/cnabfields.h"
#include "boleto/detail/strings.h"

namespace boleto {

namespace util = platform::util;
using namespace detail;

namespace {

// Takes the first column, counted from 1, and the width.
Currency Valor(std::string_view l, long pos, long n) { return ReadAmountDe(l, pos, n); }

TDateTime Data(std::string_view l, long pos) { return ReadDateDe(l, pos, 6, DateForm::ddmmyy); }

// The empty test is needed because all_of is true on an empty range. Signs and blanks fail too, so
// " 5" is not a number here.
bool Numerico(std::string_view s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

void ExigirNumero(std::size_t linha, const char* campo, std::string_view valor) {
    if (!Numerico(valor))
        throw platform::sys::Exception("Linha " + std::to_string(linha + 1) + " do retorno: " + campo + " \"" +
                                       std::string(valor) + "\" não é numérico");
}

// Codes come in two series 20 apart with the same meaning, so 2 and 22 both give NP. A blank code
// gives 99; an unlisted or non-numeric one ends in DV. This table serves the 400 layout only.
std::string Especie(std::string_view codigo) {
    if (util::Trim(std::string(codigo)).empty()) return "99";
    switch (ToInt(codigo, 0)) {
        case 1: case 21: return "DM";
        case 2: case 22: return "NP";
        case 3: case 23: return "NS";
        case 4: case 24: return "CS";
        case 5: case 25: return "RC";
        case 10: case 30: return "LC";
        case 11: case 31: return "DS";
        default: return "DV";
    }
}

}  // namespace

// Works in two passes: the first checks codes and motives over the file, then the payee is
// compared or taken, and only after that is the list cleared and filled. Keep new refusals ahead
// of the Clear call, or a bad file would cost the caller the titles already loaded.
void TOrviBancoBanestes::LerRetorno400(const TLinhasRetorno& retorno) {
    TOrviBoleto& b = Boleto();
    TOrviCedente& c = Cedente();
    // An empty file gives an empty view instead of a call to front() on nothing, and is then
    // refused by the bank number test.
    const std::string_view h = retorno.empty() ? std::string_view() : retorno.front();
    if (ToIntDe(h, 77, 3, -1) != fpNumero)
        throw platform::sys::Exception(b.NomeArqRetorno + "não é um arquivo de retorno do " + fpNome);
    // Skips the header and the last line.
    for (std::size_t i = 1; i + 1 < retorno.size(); ++i) {
        const std::string_view l = retorno[i];
        if (!CampoIgual(l, 1, 1, "1")) continue;
        ExigirNumero(i, "código de ocorrência (colunas 109-110)", Copy(l, 109, 2));
        // Five motives of two columns, 319 to 328. A blank pair is accepted here and becomes 00
        // when the title is read.
        for (long pos = 319; pos <= 327; pos += 2) {
            const std::string m = Copy(l, pos, 2);
            if (m != "  ") ExigirNumero(i, "motivo", m);
        }
    }
    // The payee's document is read from the first line after the header, because the header
    // supplies only name and account.
    const std::string_view d = retorno.size() > 1 ? retorno[1] : std::string_view();
    const std::string nome = TrimDe(h, 47, 30);
    const std::string conta = TrimDe(h, 27, 11);
    const int tipo = static_cast<int>(ToIntDe(d, 2, 2, 0));
    // The document is right-aligned in columns 4 to 17, so the 11 digits of a CPF start three
    // columns later, at 7.
    const std::string documento = tipo == 1 ? Copy(d, 7, 11) : Copy(d, 4, 14);
    if (!b.LeCedenteRetorno) {
        if (LettersDigitsUpper(documento) != LettersDigitsUpper(c.CNPJCPF()))
            throw platform::sys::Exception("CNPJ\\CPF do arquivo inválido");
        // The account as the payee holds it, or with its digit as the remittance header writes it.
        auto confere = [&conta](const std::string& minha) {
            // Compares the end of our account with the whole account in the file, so 123456 in the
            // file matches 00123456 here. A file account longer than ours does not match.
            return conta.size() <= minha.size() && minha.substr(minha.size() - conta.size()) == conta;
        };
        const std::string minha = DigitsOnly(c.Conta());
        // Built like the account in the remittance: first digit dropped, check digit appended. The
        // empty test keeps substr(1) from throwing.
        const std::string comDigito = DigitsOnly((minha.empty() ? minha : minha.substr(1)) + c.ContaDigito);
        if (!confere(minha) && !confere(comDigito))
            throw platform::sys::Exception("Agencia\\Conta do arquivo inválido");
    } else {
        // Person types other than 1 are taken as a company, in line with the 14-digit document
        // read above.
        c.TipoInscricao = tipo == 1 ? pFisica : pJuridica;
        c.Nome = nome;
        c.SetCNPJCPF(documento);
        c.SetConta(conta);
    }
    b.DataArquivo = Data(h, 95);
    b.ListadeBoletos().Clear();

    // UltimaPassagem supplies the indexes to read, so the loop does not simply walk the file;
    // lines that are not details are passed over again.
    for (const std::size_t i : b.UltimaPassagem(retorno)) {
        const std::string_view l = retorno[i];
        if (!CampoIgual(l, 1, 1, "1")) continue;
        TOrviTitulo& t = b.CriarTituloNaLista();
        t.SeuNumero.assign(CampoDe(l, 38, 25));
        t.NumeroDocumento = Copy(l, 117, 10);
        const int codigo = static_cast<int>(NumeroDe(l, 109, 2, "código de ocorrência"));
        // The type is set before the motives are read, because their descriptions are looked up by
        // type and motive together.
        t.OcorrenciaOriginal.Tipo = CodOcorrenciaToTipo(codigo);
        t.OcorrenciaOriginal.DefinirCodigoRetorno(codigo);
        for (long pos = 319; pos <= 327; pos += 2) {
            std::string m = Copy(l, pos, 2);
            // Blank motives are stored as 00, so each title has five entries, but a 00 gets no
            // description. The two lists can differ in length and must not be paired by index.
            if (m == "  ") m = "00";
            t.MotivoRejeicaoComando.push_back(m);
            if (m != "00")
                t.DescricaoMotivoRejeicaoComando.push_back(
                    CodMotivoRejeicaoToDescricao(t.OcorrenciaOriginal.Tipo, static_cast<int>(ToInt(m, 0))));
        }
        t.DataOcorrencia = Data(l, 111);
        t.SetVencimento(Data(l, 147));
        t.EspecieDoc = Especie(Copy(l, 174, 2));
        t.SetValorDocumento(Valor(l, 156, 10));
        t.ValorDespesaCobranca = Valor(l, 176, 13);
        t.ValorIOF = Valor(l, 215, 13);
        t.ValorAbatimento = Valor(l, 228, 13);
        t.ValorDesconto = Valor(l, 241, 13);
        t.ValorPago = Valor(l, 254, 13);
        t.ValorMoraJuros = Valor(l, 267, 13).ToDouble();
        t.ValorOutrosCreditos = Valor(l, 280, 13);
        // Received is net of the collection charge here: 100.00 paid with a charge of 2.50 gives
        // 97.50. The 240 reader sets it equal to the amount paid.
        t.ValorRecebido = t.ValorPago - t.ValorDespesaCobranca;
        // Eight columns, the width to which the remittance cuts the number before it appends the
        // check digits.
        t.SetNossoNumero(CampoDe(l, 63, 8));
        t.SetCarteira(CampoDe(l, 108, 1));
        // Credit and write-off dates both come from the occurrence date columns; when these are
        // not filled, neither is touched.
        if (DataPreenchidaDe(l, 111, 6)) {
            t.DataCredito = Data(l, 111);
            t.DataBaixa = t.DataCredito;
        }
        t.CodigoLiquidacao = Copy(l, 83, 2);
    }
}

namespace {

// Gives the fallback for an empty text or one with a character that is not a digit. Comparing the
// results as numbers makes zeros on the left irrelevant, so 00001234 equals 1234.
std::int64_t NumeroDoTexto(const std::string& s, std::int64_t padrao) {
    return s.empty() || DigitsOnly(s) != s ? padrao : ToInt(s, padrao);
}

// ddmmyyyy: zeros are no date; digits that are no date refuse the file.
TDateTime Data8(std::string_view l, long pos, std::size_t linha) {
    // Storage handed to CopyView; the view it returns may refer to it, so it has to live as long
    // as d.
    std::string tmp;
    const std::string_view d = CopyView(l, pos, 8, tmp);
    if (d == "00000000" || TrimView(d).empty()) return 0;
    const TDateTime v = ReadDate(d, DateForm::ddmmyyyy);
    // Blanks and zeros have already returned, so a 0 here means ReadDate could not make a date of
    // the text, as with 31022024.
    if (v == 0)
        throw platform::sys::Exception("Linha " + std::to_string(linha + 1) + " do retorno: data \"" + std::string(d) +
                                       "\" inválida");
    return v;
}

// Reverse of Especie in remessa240.cpp: the code minus 1 is the index, so 02 gives DM. The range
// test guards the array; outside it 32 gives BDP and the rest give an empty text.
std::string EspecieRetorno(const std::string& codigo) {
    static constexpr const char* kEspecies[] = {"CH",  "DM", "DMI", "DS",  "DSI", "DR", "LC", "NCC",
                                                "NCE", "NCI", "NCR", "NP", "NPR", "TM", "TS", "NS",
                                                "RC",  "FAT", "ND", "AP",  "ME",  "PC", "NF", "DD"};
    const std::int64_t n = NumeroDoTexto(codigo, 0);
    if (n >= 1 && n <= 24) return kEspecies[n - 1];
    return n == 32 ? "BDP" : "";
}

}  // namespace

// Goes over the file twice. The first pass only refuses, and its calls to Data8 are made for their
// exception, the result being dropped. The second fills the payee and the titles, a segment T
// creating a title and the U after it completing that same title.
void TOrviBancoBanestes::LerRetorno240(const TLinhasRetorno& retorno) {
    TOrviBoleto& b = Boleto();
    TOrviCedente& c = Cedente();
    if (retorno.empty()) throw platform::sys::Exception(b.NomeArqRetorno + " está vazio.");
    // Checked whole before anything changes: headers, codes, motives, dates.
    bool cabecalho = false;
    // Two buffers, because the record type is still compared after tmp has been reused for other
    // fields of the line.
    std::string tmpTipo, tmp;
    for (std::size_t i = 0; i < retorno.size(); ++i) {
        const std::string_view l = retorno[i];
        // Lines of another length are ignored, not refused.
        if (l.size() != 240) continue;
        const std::string_view tipo = CopyView(l, 8, 1, tmpTipo);
        if (tipo == "0") {
            cabecalho = true;
            if (ToIntDe(l, 1, 3, -1) != fpNumero)
                throw platform::sys::Exception(b.NomeArqRetorno + " não é um arquivo do " + fpNome);
            if (!b.LeCedenteRetorno) {
                const std::string minha = LettersDigitsUpper(c.CNPJCPF());
                // The fallbacks differ on purpose of the comparison: 0 for the file and -1 for the
                // payee, so two unusable texts never come out equal.
                if (NumeroDoTexto(Copy(l, 19, 14), 0) != NumeroDoTexto(minha, -1))
                    throw platform::sys::Exception("CNPJ\\CPF do arquivo inválido.");
                if (NumeroDoTexto(Copy(l, 59, 12), 0) != NumeroDoTexto(DigitsOnly(c.Conta()), -1))
                    throw platform::sys::Exception("Conta do arquivo inválida.");
            }
            Data8(l, 144, i);
        } else if (tipo == "1") {
            // Column 9 of the batch header tells the direction: T in a return, where the
            // remittance writes R.
            if (!CampoIgual(l, 9, 1, "T")) throw platform::sys::Exception(b.NomeArqRetorno + " não é um arquivo de retorno.");
        } else if (tipo == "3" && CampoIgual(l, 14, 1, "T")) {
            ExigirNumero(i, "código de ocorrência (colunas 16-17)", CopyView(l, 16, 2, tmp));
            // Four motives of two columns, 214 to 221; blank ones are allowed.
            for (long pos = 214; pos <= 220; pos += 2)
                if (const std::string_view m = CopyView(l, pos, 2, tmp); !TrimView(m).empty()) ExigirNumero(i, "motivo", m);
            Data8(l, 74, i);
        } else if (tipo == "3" && CampoIgual(l, 14, 1, "U")) {
            Data8(l, 138, i);
        }
    }
    // A file whose lines all have another length reaches this point with nothing checked, and is
    // refused here.
    if (!cabecalho) throw platform::sys::Exception(b.NomeArqRetorno + " não é um arquivo do " + fpNome);

    // The title opened by the latest segment T; null means a segment U has nothing to complete and
    // is skipped.
    TOrviTitulo* t = nullptr;
    for (const std::size_t i : b.UltimaPassagem(retorno, 0, 0)) {
        const std::string_view l = retorno[i];
        if (l.size() != 240) continue;
        const std::string_view tipo = CopyView(l, 8, 1, tmpTipo);
        if (tipo == "0") {
            if (b.LeCedenteRetorno) {
                // Passing through a number removes the zeros on the left: 000000123456 becomes
                // 123456.
                c.SetConta(std::to_string(NumeroDoTexto(Copy(l, 59, 12), 0)));
                c.Nome = Copy(l, 73, 30);
                if (CampoIgual(l, 18, 1, "1")) {
                    c.TipoInscricao = pFisica;
                    // The field spans columns 19 to 32 and is right-aligned, so a CPF takes the
                    // last 11.
                    c.SetCNPJCPF(Copy(l, 22, 11));
                } else {
                    c.TipoInscricao = pJuridica;
                    c.SetCNPJCPF(Copy(l, 19, 14));
                }
            }
            b.DataArquivo = Data8(l, 144, i);
            b.ListadeBoletos().Clear();
            // The list has just been cleared, so a pointer to one of its titles must not be used
            // by a later segment U.
            t = nullptr;
        } else if (tipo == "3" && CampoIgual(l, 14, 1, "T")) {
            t = &b.CriarTituloNaLista();
            const int codigo = static_cast<int>(NumeroDe(l, 16, 2, "código de movimento"));
            t->OcorrenciaOriginal.Tipo = CodOcorrenciaToTipo(codigo);
            t->OcorrenciaOriginal.DefinirCodigoRetorno(codigo);
            t->SetNossoNumero(CampoDe(l, 38, 8));
            t->SetCarteira(CampoDe(l, 58, 1));
            t->NumeroDocumento = Copy(l, 59, 15);
            t->SetVencimento(Data8(l, 74, i));
            t->SetValorDocumento(Valor(l, 82, 15));
            t->SeuNumero.assign(Copy(l, 106, 25));
            t->ValorDespesaCobranca = Valor(l, 199, 15);
            const std::string pessoa = Copy(l, 133, 1);
            const TOrviPessoa tipoPessoa = pessoa == "1" ? pFisica : pessoa == "2" ? pJuridica : pOutras;
            std::string nomeLido;
            // The document field ends at column 148: a CPF takes the last 11 columns, a CNPJ the
            // last 14, and another type the whole 15, trimmed.
            t->SacadoDoRetorno(tipoPessoa,
                               tipoPessoa == pFisica     ? Copy(l, 138, 11)
                               : tipoPessoa == pJuridica ? Copy(l, 135, 14)
                                                         : TrimDe(l, 134, 15),
                               CopyView(l, 149, 40, nomeLido));
            for (long pos = 214; pos <= 220; pos += 2) {
                const std::string m(CopyView(l, pos, 2, tmp));
                // Blank motives are skipped instead of stored as 00, and each stored one gets a
                // description, so the two lists stay paired here, unlike in the 400 reader.
                if (TrimView(m).empty()) continue;
                t->MotivoRejeicaoComando.push_back(m);
                t->DescricaoMotivoRejeicaoComando.push_back(
                    CodMotivoRejeicaoToDescricao(t->OcorrenciaOriginal.Tipo, static_cast<int>(ToInt(m, 0))));
            }
            t->EspecieDoc = EspecieRetorno(Copy(l, 222, 2));
        } else if (tipo == "3" && CampoIgual(l, 14, 1, "U") && t) {
            // Eight amounts of 15 columns follow one another from column 18 to 137, and the
            // occurrence date starts right after them at 138.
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
            t->DataOcorrencia = Data8(l, 138, i);
        }
    }
}

}  // namespace boleto
