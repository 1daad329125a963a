// Itaú CNAB 400 remittance: header, record 1 with the fine (2), PIX (3) and
// e-mail/guarantor (5) records, or records 61/62 for the carteiras that use
// them; the remittance occurrence codes of both layouts. Titles are not
// changed by writing.
#include <platform/sys/datetime.h>
#include <platform/util/text.h>

#include "boleto/banks/itau/bancoitau.h"
#include "boleto/banks/itau/registros400.h"
#include "boleto/boleto.h"
#include "boleto/detail/cnabfields.h"
#include "boleto/detail/registro.h"
#include "boleto/detail/strings.h"

namespace boleto {

namespace util = platform::util;
namespace sys = platform::sys;
using namespace detail;

namespace {

// Decides between the two record families in GerarRegistroTransacao400. The comparison is exact
// and on text, so the caller trims first, and "0102" would not match "102".
bool CarteiraDoRegistro61(std::string_view carteira) {
    static constexpr std::string_view k[] = {"102", "103", "107", "172", "173", "196"};
    for (std::string_view c : k)
        if (carteira == c) return true;
    return false;
}

// Reduces a document to letters and digits before padding it on the left, so punctuation does not
// use up the width. An 11-character CPF gets three zeros at a width of 14 and four at 15.
std::string Documento(std::string_view s, std::size_t n) { return ZeroLeft(LettersDigitsUpper(s), n); }

// Both blanks are written even when a part is empty: "Rua A", "10" and no complement give "Rua A
// 10 " with a blank at the end.
std::string Endereco(const std::string& logradouro, const std::string& numero, const std::string& complemento) {
    return logradouro + " " + numero + " " + complemento;
}

// Every line of the messages trimmed, joined by one blank.
std::string TextoDasMensagens(const TStringList& mensagem) {
    // An empty line in the middle still adds its separator, so "A", "" and "B" give "A  B"; the
    // last trim removes blanks only at the two ends.
    std::string s;
    for (std::size_t i = 0; i < mensagem.size(); ++i) {
        if (i > 0) s += ' ';
        s += util::Trim(mensagem[i]);
    }
    return util::Trim(s);
}

}  // namespace

// Tells whose document record 1 carries: "1", "2" or "9" for the company by its kind, "3" or "4"
// for a guarantor's CPF or CNPJ. Registro1 relies on "3" and "4" to pick the guarantor's number,
// so the codes and that test must change together.
std::string TOrviBancoItau::DefineCodigoInscricao(const TOrviTitulo& t) {
    const std::string avalista = LettersDigitsUpper(t.Sacado().SacadoAvalista.CNPJCPF);
    // The 240 layout answers for the company even when the title has a guarantor.
    if (Boleto().LayoutRemessa == c240 || avalista.empty()) {
        switch (Cedente().TipoInscricao) {
            case pFisica: return "1";
            case pJuridica: return "2";
            default: return "9";
        }
    }
    // The length is taken after punctuation is dropped, so a formatted CPF also counts as 11.
    if (avalista.size() == 11) return "3";
    if (avalista.size() == 14) return "4";
    return "9";
}

// The same kind can have different codes in the two layouts: a protest request is "09" in 400 and
// "01" in 240. GerarRegistroTransacao240 also compares the result with "01", "31" and "49" to
// decide on segment R, so a changed code can add or remove a segment.
std::string TOrviBancoItau::TipoOcorrenciaToCodRemessa(TOrviTipoOcorrencia tipo) {
    const bool c240x = Boleto().LayoutRemessa == c240;
    switch (tipo) {
        case toRemessaBaixar: return "02";
        case toRemessaConcederAbatimento: return "04";
        case toRemessaCancelarAbatimento: return "05";
        case toRemessaAlterarVencimento: return "06";
        case toRemessaProtestar: return c240x ? "01" : "09";
        case toRemessaSustarProtesto: return "18";
        case toRemessaCancelarInstrucaoProtesto: return c240x ? "10" : "01";
        case toRemessaAlterarSeuNumero: return c240x ? "01" : "08";
        case toRemessaAlterarUsoEmpresa: return c240x ? "01" : "07";
        case toRemessaNaoProtestar: return c240x ? "01" : "10";
        case toRemessaProtestoFinsFalimentares: return c240x ? "01" : "11";
        case toRemessaBaixaporPagtoDiretoCedente: return c240x ? "01" : "34";
        case toRemessaCancelarInstrucao: return c240x ? "01" : "35";
        case toRemessaAlterarVencSustarProtesto: return c240x ? "01" : "37";
        case toRemessaCedenteDiscordaSacado: return c240x ? "01" : "38";
        case toRemessaCedenteSolicitaDispensaJuros: return c240x ? "01" : "47";
        case toRemessaOutrasAlteracoes: return c240x ? "01" : "31";
        case toRemessaHibrido: return c240x ? "01" : "71";
        // Registration has no case of its own and arrives here, together with any kind not listed
        // above.
        default: return "01";
    }
}

// Takes no account of the layout and is not an exact inverse of TipoOcorrenciaToCodRemessa: 30 and
// 49 are understood here but not produced there, and 18 gives a different kind from the one that
// writes it. Do not count on a round trip.
TOrviTipoOcorrencia TOrviBancoItau::CodOcorrenciaToTipoRemessa(int codigo) {
    switch (codigo) {
        case 2: return toRemessaBaixar;
        case 4: return toRemessaConcederAbatimento;
        case 5: return toRemessaCancelarAbatimento;
        case 6: return toRemessaAlterarVencimento;
        case 7: return toRemessaAlterarUsoEmpresa;
        case 8: return toRemessaAlterarSeuNumero;
        case 9: return toRemessaProtestar;
        case 10: return toRemessaCancelarInstrucaoProtesto;
        case 11: return toRemessaProtestoFinsFalimentares;
        case 18: return toRemessaCancelarInstrucaoProtestoBaixa;
        case 30: return toRemessaExcluirSacadorAvalista;
        case 31: return toRemessaOutrasAlteracoes;
        case 34: return toRemessaBaixaporPagtoDiretoCedente;
        case 35: return toRemessaCancelarInstrucao;
        case 37: return toRemessaAlterarVencimentoSustarProtesto;
        case 38: return toRemessaCedenteDiscordaSacado;
        case 47: return toRemessaCedenteSolicitaDispensaJuros;
        case 49: return toRemessaAlterarOutrosDados;
        case 71: return toRemessaHibrido;
        // Code 1 and any unknown number are taken as a registration.
        default: return toRemessaRegistrar;
    }
}

// Must run before the titles, which number themselves from the size of the list: with the header
// as its only line, the first title gets sequence 2. An empty account digit is written as "0"
// here.
void TOrviBancoItau::GerarRegistroHeader400(int, TStringList& remessa) {
    const TOrviCedente& c = Cedente();
    const TDateTime data = sys::Now();
    remessa.push_back(UpperAscii(Escrever(itau400::kHeader,
                                          {ToInt(DigitsOnly(c.Agencia()), 0), c.Conta(), ZeroLeft(c.ContaDigito, 1),
                                           c.Nome, fpNumero, fpNome, data})));
}

// Builds record 62 from up to five message lines, or returns an empty text when the title has
// none. registros is the number of lines before record 61; that record takes registros + 1, hence
// the + 2 here.
std::string TOrviBancoItau::MontaInstrucoesCNAB400(const TOrviTitulo& t, int registros) {
    const TStringList& m = t.Mensagem();
    if (m.empty()) return {};
    // Missing lines become empty fields, so a title with two messages still supplies all five
    // values the table expects.
    auto linha = [&](std::size_t i) { return i < m.size() ? std::string_view(m[i]) : std::string_view(); };
    return Escrever(itau400::kMensagens62, {linha(0), linha(1), linha(2), linha(3), linha(4), registros + 2}, &t);
}

// Takes the first instruction as a parameter instead of reading it from the title, because the
// caller may have put a protest code in its place.
std::string TOrviBancoItau::Registro1(const TOrviTitulo& t, const std::string& instrucao1, int sequencia) {
    const TOrviCedente& c = Cedente();
    const TOrviSacado& s = t.Sacado();
    const TOrviSacadoAvalista& a = s.SacadoAvalista;
    const std::string inscricao = DefineCodigoInscricao(t);
    const std::string& instrucao2 = t.Instrucao2();
    const std::string dataMora = DefineDataMoraJuros(t, "ddmmyy");
    std::string bloco;
    // Composes positions 352 to 391. Instruction 94 puts only the message there; 93 puts 30
    // characters of message, 4 blanks and the interest date of 6, which makes 40; otherwise the
    // guarantor's name takes the message's place. If both codes are present, 94 wins because it is
    // tested first.
    if (instrucao1 == "94" || instrucao2 == "94")
        bloco = BlankRight(TextoDasMensagens(t.Mensagem()), 30);
    else if (instrucao1 == "93" || instrucao2 == "93")
        bloco = BlankRight(TextoDasMensagens(t.Mensagem()), 30) + "    " + dataMora;
    else
        bloco = BlankRight(a.NomeAvalista, 30) + "    " + dataMora;
    const bool doAvalista = inscricao == "3" || inscricao == "4";
    // The values follow the rows of kCamposDetalhe one by one, without names. Swapping two of them
    // can still compile and put data in the wrong columns.
    return Escrever(
        itau400::kDetalhe,
        {ToInt(inscricao, 0), Documento(doAvalista ? a.CNPJCPF : c.CNPJCPF(), 14), DigitsOnly(c.Agencia()),
         DigitsOnly(c.Conta()), c.ContaDigito, t.SeuNumero.view(), t.NossoNumero(), util::Trim(t.Carteira()),
         TipoOcorrenciaToCodRemessa(t.OcorrenciaOriginal.Tipo), t.NumeroDocumento, t.Vencimento(), t.ValorDocumento(),
         fpNumero, DefineEspecieDoc(t), DefineAceite(t), t.DataDocumento, util::Trim(instrucao1),
         util::Trim(instrucao2), t.ValorMoraJuros, DefineDataDesconto(t, "ddmmyy"),
         t.ValorDesconto > Currency() ? t.ValorDesconto : Currency(), t.ValorIOF, t.ValorAbatimento,
         DefineTipoSacado(t), Documento(s.CNPJCPF, 14), s.NomeSacado, Endereco(s.Logradouro, s.Numero, s.Complemento),
         s.Bairro, CepDigitos(t, s.CEP, "CEP do pagador"), s.Cidade, s.UF, bloco, DiasProtestoNegativacaoCampo(t),
         sequencia},
        &t);
}

// Covers registration for the carteiras of CarteiraDoRegistro61. Documents are padded to 15 here,
// against 14 in Registro1.
std::string TOrviBancoItau::Registro61(const TOrviTitulo& t, int sequencia) {
    const TOrviCedente& c = Cedente();
    const TOrviSacado& s = t.Sacado();
    const TOrviSacadoAvalista& a = s.SacadoAvalista;
    // The check digit is taken as the last character of the printed number, so that text must not
    // be empty: substr would throw.
    const std::string impresso = MontarCampoNossoNumero(t);
    return Escrever(
        itau400::kDetalhe61,
        {DigitsOnly(c.Agencia()), DigitsOnly(c.Conta()), c.ContaDigito, util::Trim(t.Carteira()), t.NossoNumero(),
         impresso.substr(impresso.size() - 1), t.ValorDocumento(), t.SeuNumero.view(), t.Vencimento(),
         DefineEspecieDoc(t), DefineAceite(t), t.DataDocumento, DefineTipoSacado(t), Documento(s.CNPJCPF, 15),
         s.NomeSacado, Endereco(s.Logradouro, s.Numero, s.Complemento), s.Bairro, CepDigitos(t, s.CEP, "CEP do pagador"),
         s.Cidade, s.UF, a.NomeAvalista, StripAccents(t.LocalPagamento()), ZeroLeft(a.CNPJCPF, 15), sequencia},
        &t);
}

// Appends the title's lines to the list. Each sequence is the list size plus one when the line is
// built, so optional records leave no gaps: after a header alone, record 1 is 2, the fine 3 and
// PIX 4, or PIX 3 without a fine.
void TOrviBancoItau::GerarRegistroTransacao400(TOrviTitulo& t, TStringList& remessa) {
    const int antes = static_cast<int>(remessa.size());
    DefineDataProtestoNegativacao(t);
    if (CarteiraDoRegistro61(util::Trim(t.Carteira()))) {
        remessa.push_back(UpperAscii(Registro61(t, antes + 1)));
        // Record 62 is a line of its own: the next title numbers from the list.
        const std::string mensagens = MontaInstrucoesCNAB400(t, antes);
        if (!mensagens.empty()) remessa.push_back(UpperAscii(mensagens));
        // Titles of these carteiras end here and get no fine, PIX or e-mail record.
        return;
    }
    // The protest code goes into this record's first instruction only; the
    // title keeps its own.
    const std::string instrucao1 = DefineInstrucoesProtesto(t);
    remessa.push_back(UpperAscii(Registro1(t, instrucao1, antes + 1)));
    if (t.PercentualMulta > 0)
        remessa.push_back(UpperAscii(Escrever(
            itau400::kMulta,
            {t.MultaValorFixo ? "1" : "2", ValorCampo(detail::DataDaMulta(t)),
             t.PercentualMulta, static_cast<int>(remessa.size()) + 1},
            &t)));
    // Depends on the company having a key, even when the title brings its own txId. The key itself
    // is written only if the txId is empty; otherwise its field stays blank.
    if (!Cedente().PIX.Chave.empty()) {
        const std::string txId = t.QrCode().txId;
        remessa.push_back(UpperAscii(Escrever(
            itau400::kPix,
            {txId.empty() ? std::string_view(Cedente().PIX.Chave) : std::string_view(), txId,
             static_cast<int>(remessa.size()) + 1},
            &t)));
    }
    const TOrviSacado& s = t.Sacado();
    const TOrviSacadoAvalista& a = s.SacadoAvalista;
    // Either the payer's e-mail or the guarantor's document is enough for record 5; the second and
    // third discounts alone do not create it.
    if (!s.Email.empty() || !a.CNPJCPF.empty()) {
        // An absent discount is six blanks here, while segment R of the 240 layout writes eight
        // zeros for the same case.
        auto data = [](Currency v, TDateTime d) {
            return v > Currency() ? sys::FormatDateTime("ddmmyy", d) : std::string(6, ' ');
        };
        // The amount goes out in cents over 13 positions, so 10,50 is written from 1050. Blanks
        // mark an absent discount, matching the date beside it.
        auto valor = [&](Currency v, const char* campo) {
            return v > Currency() ? NumeroCampo(Cents(v), 13, TituloCampo(t, campo)) : std::string(13, ' ');
        };
        remessa.push_back(UpperAscii(Escrever(
            itau400::kEmailAvalista,
            {s.Email, DefineTipoSacadoAvalista(t), Documento(a.CNPJCPF, 14),
             Endereco(a.Logradouro, a.Numero, a.Complemento), a.Bairro, CepDigitos(t, a.CEP, "CEP do avalista"),
             a.Cidade, a.UF, data(t.ValorDesconto2(), t.DataDesconto2()),
             valor(t.ValorDesconto2(), "valor do segundo desconto"), data(t.ValorDesconto3(), t.DataDesconto3()),
             valor(t.ValorDesconto3(), "valor do terceiro desconto"), static_cast<int>(remessa.size()) + 1},
            &t)));
    }
}

}  // namespace boleto
