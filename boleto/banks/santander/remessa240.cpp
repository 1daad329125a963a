// Santander CNAB 240 remittance: headers, segments P (always), Q, R (with a
// fine), Y-03 (with a PIX key) and S for entries, and the trailers. One
// running counter numbers every segment of the batch; the trailers count the
// segments written. Titles are not changed by writing.
#include <cmath>

#include <platform/sys/datetime.h>
#include <platform/util/text.h>

#include "boleto/banks/santander/bancosantander.h"
#include "boleto/banks/santander/registros240.h"
#include "boleto/boleto.h"
#include "boleto/detail/cnabfields.h"
#include "boleto/detail/registro.h"
#include "boleto/detail/strings.h"

namespace boleto {

namespace util = platform::util;
namespace sys = platform::sys;
using namespace detail;

namespace santander {

// Zero-filled on the left, never cut: a longer value is refused by its field.
std::string ZerosAEsquerda(const std::string& s, std::size_t n) {
    // The size test comes first because the subtraction is unsigned and would wrap for a longer
    // text. An 11-digit CPF with n = 15 gets four zeros in front.
    return s.size() >= n ? s : std::string(n - s.size(), '0') + s;
}

// Also used by the CNAB 400 writer. A type without a code, tchNenhuma included, gives a blank;
// both writers skip the PIX record for tchNenhuma.
std::string TipoChave(TOrviPIXTipoChave tipo) {
    switch (tipo) {
        case tchCPF: return "1";
        case tchCNPJ: return "2";
        case tchCelular: return "3";
        case tchEmail: return "4";
        case tchAleatoria: return "5";
        default: return " ";
    }
}

// Line i of the title's messages, blank-filled and cut to n.
std::string Mensagem(const TOrviTitulo& t, std::size_t i, std::size_t n) {
    // An index past the last message gives n blanks instead of failing, so callers can ask for
    // fixed slots without checking the size.
    const TStringList& m = t.Mensagem();
    return BlankRight(i < m.size() ? std::string_view(m[i]) : std::string_view(), n);
}

}  // namespace santander

// Returns the file header and the batch header joined by a line break, with none at the end. It
// restarts the segment counter, so it must run before the first title of a remittance.
std::string TOrviBancoSantander::GerarRegistroHeader240(int numeroRemessa) {
    const TOrviCedente& c = Cedente();
    // The clock is read once so that both headers carry the same date, even around midnight.
    const TDateTime agora = sys::Now();
    fRegistrosLote = 0;
    const std::string inscricao = DefineTipoInscricao();
    // The 15 columns are wider than either document: a 14-character CNPJ gets one leading zero.
    const std::string documento = santander::ZerosAEsquerda(LettersDigitsUpper(c.CNPJCPF()), 15);
    const std::string arquivo =
        Escrever(santander240::kHeaderArquivo, {fpNumero, inscricao, documento, c.CodigoTransmissao, c.Nome, fpNome,
                                                agora, numeroRemessa, fpLayoutVersaoArquivo});
    const std::string lote = Escrever(santander240::kHeaderLote, {fpNumero, fpLayoutVersaoLote, inscricao, documento,
                                                                  c.CodigoTransmissao, c.Nome, numeroRemessa, agora});
    return arquivo + "\r\n" + lote;
}

// Returns the title's lines joined by line breaks: segment P alone, or P followed by the entry
// segments when the movement code is 01. Values that do not fit raise an exception.
std::string TOrviBancoSantander::GerarRegistroTransacao240(TOrviTitulo& titulo) {
    // Read through a const title: writing adds no groups to it.
    const TOrviTitulo& t = titulo;
    const TOrviCedente& c = Cedente();
    const TOrviSacado& s = t.Sacado();
    const std::string codigo = TipoOcorrenciaToCodRemessa(t.OcorrenciaOriginal.Tipo);
    const std::string agencia = ZeroLeft(DigitsOnly(c.Agencia()) + c.AgenciaDigito, 5);
    const std::string contaDigitos = DigitsOnly(c.Conta());
    // Only the last 9 digits of a longer account are kept, followed by the check digit.
    const std::string conta = detail::RightStr(contaDigitos, 9) + DigitsOnly(c.ContaDigito);
    // The substr calls below rely on this: the account must give exactly 9 digits plus one numeric
    // check digit. A short account is refused, not padded, and so is a check digit that is missing
    // or a letter.
    if (DigitsOnly(c.Agencia()).size() + c.AgenciaDigito.size() > 5 || contaDigitos.size() < 9 || conta.size() != 10)
        throw EOrviBoleto(TituloCampo(t, "conta") + ": agência \"" + c.Agencia() + "\" e conta \"" + c.Conta() + "-" +
                          c.ContaDigito + "\" não compõem os campos do segmento P");
    const std::string nosso = t.NossoNumero() + CalcularDigitoVerificador(t);
    const std::string especie = DefineEspecieDoc(t);
    const Instrucoes instrucoes = InstrucoesProtesto(t);

    // Interest: no amount, no date and code 3.
    std::string codigoJuros = DefineCodigoMoraJuros(t);
    // Interest counts as absent when it rounds to zero at the decimals in use, not only when it is
    // exactly zero: with two decimals, 0.004 becomes 0.4, rounds to 0 and gets code 3 and a zero
    // date.
    const double fator = std::pow(10.0, CasasDecimaisMoraJuros());
    std::string dataJuros = "00000000";
    if (sys::RoundABNT(t.ValorMoraJuros * fator, 0) <= 0) codigoJuros = "3";
    else dataJuros = DefineDataMoraJuros(t, "ddmmyyyy");
    // Code 2 has its own formatting; the other codes write cents, so 1.25 becomes 125 in 15
    // digits.
    const std::string juros = codigoJuros == "2" ? FormatarMoraJurosRemessa(15, t)
                                                 : IntDigits(Cents(t.ValorMoraJuros), 15);
    // Distance in whole days between due date and write-off date: 10 March to 9 April gives 30.
    // Without a write-off date it is 0.
    const int diasBaixa = t.DataBaixa <= 0 ? 0 : std::abs(WholeDays(t.Vencimento(), t.DataBaixa));

    // Counting goes on in a local copy, stored back only at the end, so a title refused halfway
    // leaves the batch counter as it was.
    int registro = fRegistrosLote;
    // Values follow the field order of segment P. Both branches of the due date are wrapped in
    // ValorCampo because a text and a date have no common type for the conditional; species 31
    // sends zeros instead of a date.
    std::string out = Escrever(
        santander240::kSegmentoP,
        {fpNumero, ++registro, codigo, agencia.substr(0, 4), agencia.substr(4, 1), conta.substr(0, 9),
         conta.substr(9, 1), conta.substr(0, 9), conta.substr(9, 1), nosso, DefineCaracTitulo(t),
         c.TipoCarteira == tctRegistrada ? "1" : "2", DefineTipoDocumento(), t.NumeroDocumento,
         especie == "31" ? ValorCampo("00000000") : ValorCampo(t.Vencimento()), t.ValorDocumento(), especie,
         t.Aceite == atSim ? "A" : "N", t.DataDocumento, codigoJuros, dataJuros, juros, DefineCodigoDesconto(t),
         DefineDataDesconto(t, "ddmmyyyy"), t.ValorDesconto, t.ValorIOF, t.ValorAbatimento, t.SeuNumero.view(),
         instrucoes.texto, diasBaixa},
        &t);
    // Other movements refer to a title with segment P alone; payer, fine, PIX and message segments
    // go only with code 01.
    if (codigo == "01") {
        const std::string cep = CepDigitos(t, s.CEP, "CEP do pagador");
        const TOrviSacadoAvalista& a = s.SacadoAvalista;
        // substr(1, 1) takes the second digit of the registration type, 01 becoming 1, since the
        // field has one column. The postal code is cut with 1-based positions: 1 to 5, then 6 to
        // 8.
        out += "\r\n" + Escrever(santander240::kSegmentoQ,
                                 {fpNumero, ++registro, codigo, DefineTipoSacado(t).substr(1, 1),
                                  santander::ZerosAEsquerda(LettersDigitsUpper(s.CNPJCPF), 15), util::Trim(s.NomeSacado),
                                  s.Logradouro + " " + s.Numero + " " + s.Complemento, util::Trim(s.Bairro),
                                  ZeroLeft(util::Copy(cep, 1, 5), 5), ZeroLeft(util::Copy(cep, 6, 3), 3),
                                  util::Trim(s.Cidade), s.UF, DefineTipoSacadoAvalista(t),
                                  santander::ZerosAEsquerda(LettersDigitsUpper(a.CNPJCPF), 15), a.NomeAvalista},
                                 &t);
        if (t.PercentualMulta > 0) {
            auto data = [](bool tem, TDateTime d) { return tem ? sys::FormatDateTime("ddmmyyyy", d) : "00000000"; };
            // A discount of type tdNaoConcederDesconto sends zero date and amount even if the
            // title still holds values for it.
            const bool d2 = t.TipoDesconto2() != tdNaoConcederDesconto, d3 = t.TipoDesconto3() != tdNaoConcederDesconto;
            const Currency zero;
            // The fine goes as hundredths whether it is an amount (code 1) or a percentage (code
            // 2): 2.00 is written as 200 in both cases.
            out += "\r\n" +
                   Escrever(santander240::kSegmentoR,
                            {fpNumero, ++registro, codigo, TipoDescontoToString(t.TipoDesconto2()),
                             data(d2 && t.DataDesconto2() > 0, t.DataDesconto2()),
                             d2 && t.ValorDesconto2() > zero ? t.ValorDesconto2() : zero,
                             TipoDescontoToString(t.TipoDesconto3()),
                             data(d3 && t.DataDesconto3() > 0, t.DataDesconto3()),
                             d3 && t.ValorDesconto3() > zero ? t.ValorDesconto3() : zero,
                             t.MultaValorFixo ? "1" : "2", data(true, detail::DataDaMulta(t)),
                             Cents(t.PercentualMulta),
                             t.Mensagem().empty() ? std::string(80, ' ')
                                                  : santander::Mensagem(t, 0, 40) + santander::Mensagem(t, 1, 40)},
                            &t);
        }
        if (c.PIX.TipoChavePIX != tchNenhuma) {
            out += "\r\n" + Escrever(santander240::kSegmentoY03,
                                     {fpNumero, ++registro, codigo, santander::TipoChave(c.PIX.TipoChavePIX),
                                      c.PIX.Chave, titulo.QrCode().txId},
                                     &t);
        }
        // Messages 3 to 7 (indexes 2 to 6) fill the 200 columns, 40 each; missing ones among them
        // become blanks, so later lines keep their place. Segment S is written for an entry even
        // when there are none.
        std::string mensagens;
        for (std::size_t i = 2; i < 7 && t.Mensagem().size() > 2; ++i) mensagens += santander::Mensagem(t, i, 40);
        out += "\r\n" + Escrever(santander240::kSegmentoS, {fpNumero, ++registro, codigo, mensagens}, &t);
    }
    fRegistrosLote = registro;
    return out;
}

// Closes batch and file and leaves the counters ready for another remittance. It must run after
// the last title.
std::string TOrviBancoSantander::GerarRegistroTrailler240(TStringList&) {
    // The destructor clears the totals on leaving the method, by return or by exception. By then
    // both lines are built, so they still see the real count.
    struct Reset {
        TOrviBancoSantander& l;
        ~Reset() {
            l.fRegistrosLote = 0;
            l.QtdRegsLote = 0;
            l.QtdRegsCobranca = 0;
            l.VlrRegsCobranca = 0;
        }
    } reset{*this};
    // The batch adds its own header and trailer to the segments, hence 2; the file adds its header
    // and trailer as well, hence 4. Two titles with P, Q and S each give 6 segments, so 8 and 10.
    const std::string lote = Escrever(santander240::kTrailerLote, {fpNumero, fRegistrosLote + 2});
    const std::string arquivo = Escrever(santander240::kTrailerArquivo, {fpNumero, fRegistrosLote + 4});
    return lote + "\r\n" + arquivo;
}

}  // namespace boleto
