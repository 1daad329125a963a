// Sofisa on Santander: digit, bar code, printed fields and the CNAB 400
// remittance. Titles are not changed by writing.
#include "boleto/banks/sofisasantander/bancosofisasantander.h"

#include <platform/sys/datetime.h>
#include <platform/util/text.h>

#include "boleto/boleto.h"
#include "boleto/banks/santander/bancosantander.h"
#include "boleto/banks/sofisasantander/registros400.h"
#include "boleto/detail/cnab400registros.h"
#include "boleto/detail/cnabfields.h"
#include "boleto/detail/registro.h"
#include "boleto/detail/strings.h"

namespace boleto {

namespace util = platform::util;
namespace sys = platform::sys;
using namespace detail;

namespace {

// Pads but never cuts: "7" to 2 gives "07", while a text already of n characters or more comes
// back whole. A caller that needs an exact width must limit the length itself.
std::string ZerosAEsquerda(const std::string& s, std::size_t n) {
    return s.size() >= n ? s : std::string(n - s.size(), '0') + s;
}

// Compares the trimmed text exactly, capitals included: " DM " gives "01". A kind outside the
// table comes back as it was received, so a title that already holds a numeric code keeps it.
std::string Especie(const std::string& especie) {
    static constexpr std::string_view k[][2] = {{"DM", "01"}, {"NP", "02"}, {"NS", "03"},  {"RC", "05"},
                                                {"DS", "06"}, {"LC", "07"}, {"BDP", "08"}, {"BCC", "19"}};
    const std::string e = util::Trim(especie);
    for (const auto& row : k)
        if (e == row[0]) return std::string(row[1]);
    return especie;
}

}  // namespace

TOrviBancoSofisaSantander::TOrviBancoSofisaSantander(TOrviBanco& owner) : TOrviBancoClass(owner) {
    fpLeRetorno = true;
}

// The whole nosso número, weights 2 to 9.
std::string TOrviBancoSofisaSantander::MontarCampoCalculoDigito(const TOrviTitulo& t) { return t.NossoNumero(); }

// Number and digit are parted by a space: 1234567 prints as 000001234567, a space and the digit.
std::string TOrviBancoSofisaSantander::MontarCampoNossoNumero(const TOrviTitulo& t) {
    return ZeroLeft(t.NossoNumero(), 12) + " " + CalcularDigitoVerificador(t);
}

// The reverse of CodigoCarteira for the three mapped codes: 5 is shown as 102. A carteira that is
// not a number becomes -1, meets no case and is shown unchanged, as is one already written as 101.
std::string TOrviBancoSofisaSantander::MontarCampoCarteira(const TOrviTitulo& t) {
    switch (ToInt(t.Carteira(), -1)) {
        case 4: return "101";
        case 5: return "102";
        case 6: return "201";
        default: return t.Carteira();
    }
}

// The nosso número goes in with its check digit appended, without the space used in print.
std::string TOrviBancoSofisaSantander::DefineCampoLivreCodigoBarras(const TOrviTitulo& t) {
    const TOrviCedente& c = Cedente();
    // Santander's free field: the modality from the payee or this carteira's print.
    return santander::CampoLivre(t, c.CodigoCedente, t.NossoNumero() + CalcularDigitoVerificador(t), c.Modalidade,
                                 MontarCampoCarteira(t));
}

// Without an agency digit only the payee code is shown; with one, agency 1234, digit 5 and code
// 678 give 1234-5/678.
std::string TOrviBancoSofisaSantander::MontarCampoCodigoCedente(const TOrviTitulo&) {
    const TOrviCedente& c = Cedente();
    if (c.AgenciaDigito.empty()) return c.CodigoCedente;
    return c.Agencia() + "-" + c.AgenciaDigito + "/" + c.CodigoCedente;
}

std::string TOrviBancoSofisaSantander::GerarRegistroHeader240(int) {
    throw EOrviBoleto("Não permitido para o layout deste banco.");
}

// The remittance number is not used. The three values fill the header's non-constant fields in
// table order. The table fixes the sequence at 000001, so this must be the first line put into the
// list.
void TOrviBancoSofisaSantander::GerarRegistroHeader400(int, TStringList& remessa) {
    const TDateTime data = sys::Now();
    remessa.push_back(
        UpperAscii(Escrever(sofisasantander400::kHeader, {Cedente().CodigoTransmissao, Cedente().Nome, data})));
}

// A kind without a case of its own is sent as 01, the same code as a plain registration.
std::string TOrviBancoSofisaSantander::CodigoMovimento(TOrviTipoOcorrencia tipo) {
    switch (tipo) {
        case toRemessaBaixar: return "02";
        case toRemessaConcederAbatimento: return "04";
        case toRemessaCancelarAbatimento: return "05";
        case toRemessaAlterarVencimento: return "06";
        case toRemessaProtestar: return "09";
        case toRemessaNaoProtestar: return "10";
        case toRemessaCancelarInstrucaoProtesto: return "18";
        default: return "01";
    }
}

// Maps the printed code back to the digit of the detail: 102 gives 5, a plain 5 stays 5, and 17
// throws.
int TOrviBancoSofisaSantander::CodigoCarteira(const TOrviTitulo& t) {
    int c = static_cast<int>(ToInt(util::Trim(t.Carteira()), 0));
    if (c == 102) c = 5;
    else if (c == 201) c = 6;
    else if (c == 101) c = 4;
    // Column 108 holds one digit: a longer carteira would shift the record.
    if (c < 0 || c > 9)
        throw EOrviBoleto(TituloCampo(t, "carteira") + ": a carteira " + t.Carteira() +
                          " não tem código de um dígito (101, 102, 201 ou um dígito)");
    return c;
}

// Works out the derived values first, then writes one detail line and, if the title has messages,
// a second line. The title arrives by non-const reference but is read through a const one, so
// changes for the record must be made on local copies.
void TOrviBancoSofisaSantander::GerarRegistroTransacao400(TOrviTitulo& titulo, TStringList& remessa) {
    const TOrviTitulo& t = titulo;
    const TOrviCedente& c = Cedente();
    const TOrviSacado& s = t.Sacado();
    // Done before anything is added to the list, so a refused carteira leaves the remittance as it
    // was.
    const int carteira = CodigoCarteira(t);
    // The protest instruction goes into this record, not into the title.
    std::string instrucao1 = util::Trim(t.Instrucao1());
    int diasProtesto = 0;
    // An unset date, or one not after the due date, leaves the days at 0. Due on the 10th with
    // protest on the 15th gives 5 days, and 06 becomes the first instruction only if that one is
    // blank and the second is not already 06.
    if (t.DataProtesto() > 0 && t.DataProtesto() > t.Vencimento()) {
        diasProtesto = WholeDays(t.Vencimento(), t.DataProtesto());
        if (instrucao1 != "06" && util::Trim(t.Instrucao2()) != "06" && instrucao1.empty()) instrucao1 = "06";
    }
    const TDateTime dataMulta = t.PercentualMulta > 0 ? detail::DataDaMulta(t) : t.DataMulta;
    // A fine dated on or before the due date, or without a date, gives 0 days; due on the 10th
    // with a fine from the 12th gives 2.
    const int diasMulta = dataMulta > 0 && dataMulta > t.Vencimento() ? WholeDays(t.Vencimento(), dataMulta) : 0;
    // The same field holds a percentage or an amount. A fixed 2.50 is written in cents as 250; a
    // rate of 2 percent is scaled to four decimals as 20000.
    const auto multa =
        static_cast<std::int64_t>(sys::RoundABNT(t.PercentualMulta * (t.MultaValorFixo ? 100.0 : 10000.0), 0));
    const char* pessoa = s.Pessoa == pFisica ? "01" : s.Pessoa == pJuridica ? "02" : "99";
    // Only the first NF-e of the title is sent; a title without one passes an empty key.
    const std::string chave = t.ListaDadosNFe().Count() > 0 ? t.ListaDadosNFe()[0].ChaveNFe : std::string();
    // With no guarantor named, the payee's own name fills the field.
    const std::string avalista =
        s.SacadoAvalista.NomeAvalista.empty() ? c.Nome : s.SacadoAvalista.NomeAvalista;
    const std::size_t antes = remessa.size();
    // Values must follow the order of the non-constant fields in kCamposDetalhe, since they carry
    // no names. The collecting agency is filled only for carteira 5 (agency 1234 with digit 5
    // gives 12345). A discount date before 2000, such as an unset one, becomes six zeros instead
    // of a date.
    remessa.push_back(UpperAscii(Escrever(
        sofisasantander400::kDetalhe,
        {c.TipoInscricao == pJuridica ? "02" : "01", ZerosAEsquerda(LettersDigitsUpper(c.CNPJCPF()), 14),
         util::Trim(c.CodigoTransmissao), t.SeuNumero.view(), ZeroLeft(detail::RightStr(t.NossoNumero(), 12), 12),
         CalcularDigitoVerificador(t), t.PercentualMulta > 0 ? "2" : "0", multa, diasMulta, carteira,
         CodigoMovimento(t.OcorrenciaOriginal.Tipo), LettersDigitsUpper(t.NumeroDocumento), t.Vencimento(),
         t.ValorDocumento(), carteira == 5 ? ZerosAEsquerda(DigitsOnly(c.Agencia()) + c.AgenciaDigito, 5)
                                          : std::string("00000"),
         Especie(t.EspecieDoc), t.DataDocumento, ZerosAEsquerda(instrucao1, 2), "00", Cents(t.ValorMoraJuros),
         detail::DataDoDesconto(t) < sys::EncodeDate(2000, 1, 1) ? std::string("000000")
                                                       : sys::FormatDateTime("ddmmyy", detail::DataDoDesconto(t)),
         t.ValorDesconto, t.ValorIOF, t.ValorAbatimento, pessoa, ZerosAEsquerda(LettersDigitsUpper(s.CNPJCPF), 14),
         s.NomeSacado, s.Logradouro + " " + s.Numero, s.Bairro, CepDigitos(t, s.CEP, "CEP do pagador"), s.Cidade,
         s.UF, avalista, diasProtesto, static_cast<std::int64_t>(antes) + 1, chave},
        &t)));
    const TStringList& m = t.Mensagem();
    if (m.empty()) return;
    // Lines past the end of the list become empty texts, so one message still fills all five
    // fields; a sixth is not written. The views point into the title's own strings, which outlive
    // the call.
    auto linha = [&](std::size_t i) { return i < m.size() ? std::string_view(m[i]) : std::string_view(); };
    remessa.push_back(UpperAscii(Escrever(
        sofisasantander400::kMensagens,
        {linha(0), linha(1), linha(2), linha(3), linha(4), static_cast<std::int64_t>(antes) + 2}, &t)));
}

// Must come last, as its number is the count of lines so far plus one: header, detail and message
// line give 4.
void TOrviBancoSofisaSantander::GerarRegistroTrailler400(TStringList& remessa) {
    remessa.push_back(Escrever(cnab400::kTrailer, {static_cast<std::int64_t>(remessa.size()) + 1}));
}

}  // namespace boleto
