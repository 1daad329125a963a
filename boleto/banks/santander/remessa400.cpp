// Santander CNAB 400 remittance: header, detail (type 1), PIX key (type 8)
// and message lines (type 2) per title, trailer with the file's total. The
// lines are upper-cased but for the PIX key and txId, which are case-sensitive.
// Titles are not changed by writing.
#include <platform/sys/datetime.h>
#include <platform/util/text.h>

#include "boleto/banks/santander/bancosantander.h"
#include "boleto/banks/santander/registros400.h"
#include "boleto/boleto.h"
#include "boleto/detail/cnabfields.h"
#include "boleto/detail/registro.h"
#include "boleto/detail/strings.h"

namespace boleto {

namespace util = platform::util;
namespace sys = platform::sys;
using namespace detail;

namespace santander {
// Both are defined in remessa240.cpp and declared here by hand, so a change to their signatures
// has to be made in both places.
std::string ZerosAEsquerda(const std::string& s, std::size_t n);
std::string TipoChave(TOrviPIXTipoChave tipo);
}  // namespace santander

namespace {

// The number without its leading zeros: one of more than 7 digits is refused by the field
// rather than cut to another title's number.
std::string NossoNumero400(const TOrviTitulo& t) {
    // 0000012345 becomes 12345. A number that is empty or all zeros has no other digit to find and
    // becomes a single 0.
    const std::string n = t.NossoNumero();
    const std::size_t i = n.find_first_not_of('0');
    return i == std::string::npos ? std::string("0") : n.substr(i);
}

// The caller decides when a date counts as missing, because the tests differ: before 2000 for
// rebate and discount, zero or less for the fine.
std::string Data6OuZeros(TDateTime d, bool zeros) { return zeros ? "000000" : sys::FormatDateTime("ddmmyy", d); }

// Pads at the end, unlike ZerosAEsquerda: 123 with n = 5 gives 12300. A longer text is returned
// whole.
std::string ZerosADireita(const std::string& s, std::size_t n) {
    return s.size() >= n ? s : s + std::string(n - s.size(), '0');
}

}  // namespace

// Restarts the total that the trailer reports, so it must run before any title. The record's line
// number is the constant 1, while later records take theirs from the size of the list, so the list
// must be empty on entry.
void TOrviBancoSantander::GerarRegistroHeader400(int, TStringList& remessa) {
    FvTotalTitulosCentavos = 0;
    const TDateTime data = sys::Now();
    remessa.push_back(UpperAscii(Escrever(
        santander400::kHeader, {santander::ZerosAEsquerda(Cedente().CodigoTransmissao, 20), Cedente().Nome, data})));
}

// Appends the detail, then a PIX record if the company has a key, then one or two message records.
// Each is numbered remessa.size() + 1, read before the line is appended, so nothing else may be
// added to the list between building and appending a line.
void TOrviBancoSantander::GerarRegistroTransacao400(TOrviTitulo& titulo, TStringList& remessa) {
    const TOrviTitulo& t = titulo;
    const TOrviCedente& c = Cedente();
    const TOrviSacado& s = t.Sacado();
    // Rebate and discount dates earlier than this count as not set and are written as six zeros.
    const TDateTime ano2000 = sys::EncodeDate(2000, 1, 1);
    const std::string carteira = DefineCodigoCarteira(t);
    const std::string transmissao = ZerosADireita(util::Trim(c.CodigoTransmissao), 20);
    const Instrucoes instrucoes = InstrucoesProtesto(t);
    // The last character of the account is the account complement of the detail and message
    // records. Without it the title is refused before any line is added.
    const std::string contaFinal = detail::RightStr(c.Conta(), 1);
    if (contaFinal.empty()) throw EOrviBoleto(TituloCampo(t, "conta") + ": conta do cedente não informada");
    const std::string agencia = ZeroLeft(DigitsOnly(c.Agencia()) + c.AgenciaDigito, 5);
    // A fine above zero sends code 4 and the date from DataDaMulta; otherwise the code is 0 and
    // the title's own fine date is used, or zeros. The collecting agency is filled only for
    // portfolio 5. Instruction codes are padded to two digits, an empty one becoming 00.
    remessa.push_back(UpperAscii(Escrever(
        santander400::kDetalhe,
        {c.TipoInscricao == pJuridica ? "02" : "01", santander::ZerosAEsquerda(LettersDigitsUpper(c.CNPJCPF()), 14),
         transmissao, t.SeuNumero.view(), NossoNumero400(t),
         CalcularDigitoVerificador(t), Data6OuZeros(t.DataAbatimento, t.DataAbatimento < ano2000),
         t.PercentualMulta > 0 ? "4" : "0", Cents(t.PercentualMulta),
         t.PercentualMulta > 0 ? Data6OuZeros(detail::DataDaMulta(t), false)
                               : Data6OuZeros(t.DataMulta, t.DataMulta <= 0),
         ToInt(carteira, 0), TipoOcorrenciaToCodRemessa(t.OcorrenciaOriginal.Tipo), t.NumeroDocumento, t.Vencimento(),
         t.ValorDocumento(), carteira == "5" ? agencia : std::string("00000"), DefineEspecieDoc(t), t.DataDocumento,
         santander::ZerosAEsquerda(instrucoes.instrucao1, 2), santander::ZerosAEsquerda(instrucoes.instrucao2, 2),
         Cents(t.ValorMoraJuros), Data6OuZeros(detail::DataDoDesconto(t), detail::DataDoDesconto(t) < ano2000), t.ValorDesconto,
         t.ValorIOF, t.ValorAbatimento, DefineTipoSacado(t),
         santander::ZerosAEsquerda(LettersDigitsUpper(s.CNPJCPF), 14), s.NomeSacado, s.Logradouro + " " + s.Numero,
         s.Bairro, CepDigitos(t, s.CEP, "CEP do pagador"), s.Cidade, s.UF, contaFinal,
         c.ContaDigito.empty() ? std::string(" ") : c.ContaDigito.substr(0, 1), instrucoes.texto,
         static_cast<std::int64_t>(remessa.size()) + 1},
        &t)));
    // Summed in whole cents, so no rounding builds up, and only after the detail was accepted: a
    // title whose detail is refused adds nothing.
    FvTotalTitulosCentavos += Cents(t.ValorDocumento());

    if (c.PIX.TipoChavePIX != tchNenhuma) {
        // The default branch throws, so the pointer is set whenever the record below is written.
        const char* pagamento = nullptr;
        switch (t.TipoPagamento()) {
            case tpAceita_Qualquer_Valor: pagamento = "01"; break;
            case tpAceita_Valores_entre_Minimo_Maximo: pagamento = "02"; break;
            case tpNao_Aceita_Valor_Divergente: pagamento = "03"; break;
            default:
                throw EOrviBoleto(TituloCampo(t, "tipo de pagamento") + ": sem código no registro PIX do banco");
        }
        const std::string txId = titulo.QrCode().txId;
        // The whole line is upper-cased first, key and txId included; their columns are then
        // overwritten with the original text.
        std::string linha = UpperAscii(Escrever(santander400::kPix,
                                                {pagamento, t.QtdeParcelas(), t.ValorDocumento(), t.ValorDocumento(),
                                                 santander::TipoChave(c.PIX.TipoChavePIX), c.PIX.Chave, txId,
                                                 static_cast<std::int64_t>(remessa.size()) + 1},
                                                &t));
        // The key and the txId as given: the bank tells their letters apart.
        constexpr Posicao kChave = Pos(santander400::kPix, "chave PIX");
        // Columns come from the field table at compile time, so they follow if registros400.h
        // moves these fields.
        constexpr Posicao kTxId = Pos(santander400::kPix, "txId");
        // Filled with blanks to the full field width, so the text replaces the upper-cased copy
        // exactly and the line keeps its 400 columns.
        PorNaColuna(linha, kChave.inicio, BlankRight(c.PIX.Chave, static_cast<std::size_t>(kChave.tamanho)));
        PorNaColuna(linha, kTxId.inicio, BlankRight(txId, static_cast<std::size_t>(kTxId.tamanho)));
        remessa.push_back(std::move(linha));
    }

    // Only the first six messages are used; slots without a message stay empty.
    std::string mensagem[6];
    for (std::size_t i = 0; i < 6 && i < t.Mensagem().size(); ++i) mensagem[i] = StripAccents(t.Mensagem()[i]);
    const std::string contaComplemento = ZeroLeft(contaFinal, 1);
    const std::string digito = ZeroLeft(c.ContaDigito, 1);
    const std::string transmissaoMensagem = santander::ZerosAEsquerda(c.CodigoTransmissao, 20);
    // The first block is written even without messages, so a title has at least one type 2 record.
    // The second needs some text among messages 4 to 6: with four messages it carries the fourth
    // and two empty ones.
    for (std::size_t bloco = 0; bloco < 2; ++bloco) {
        const std::size_t i = bloco * 3;
        if (bloco == 1 && mensagem[3].empty() && mensagem[4].empty() && mensagem[5].empty()) break;
        remessa.push_back(UpperAscii(Escrever(santander400::kMensagens,
                                              {transmissaoMensagem, mensagem[i], mensagem[i + 1], mensagem[i + 2],
                                               contaComplemento, digito, static_cast<std::int64_t>(remessa.size()) + 1},
                                              &t)));
    }
}

// One number serves as record count and as line number, header and trailer included: after a
// header and two titles of two lines each, the list has 5 lines and both fields get 6. Must run
// last, or the count falls short. Titles of 100.00 and 50.50 give a total of 15050 cents.
void TOrviBancoSantander::GerarRegistroTrailler400(TStringList& remessa) {
    const std::int64_t sequencia = static_cast<std::int64_t>(remessa.size()) + 1;
    remessa.push_back(
        UpperAscii(Escrever(santander400::kTrailer, {sequencia, FvTotalTitulosCentavos, sequencia})));
}

}  // namespace boleto
