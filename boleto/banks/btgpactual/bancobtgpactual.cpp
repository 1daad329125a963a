// Banco BTG Pactual: digit, free field, printed fields, the CNAB 240
// remittance and the return reader's positions.
#include "boleto/banks/btgpactual/bancobtgpactual.h"

#include <cmath>

#include <platform/sys/datetime.h>
#include <platform/sys/format.h>
#include <platform/util/text.h>

#include "boleto/banks/bradesco/bradescocomum.h"
#include "boleto/banks/btgpactual/registros240.h"
#include "boleto/boleto.h"
#include "boleto/detail/cnabfields.h"
#include "boleto/detail/registro.h"
#include "boleto/detail/strings.h"

namespace boleto {

namespace util = platform::util;
namespace sys = platform::sys;
using namespace detail;

namespace {

// The wallet is kept as text and parsed here after trimming. Text that is not an integer throws,
// so no zero wallet can slip into the bar code. Callers pad the number themselves: wallet "1"
// becomes "01" in the free field and "001" in the printed number.
int CarteiraNumero(const TOrviTitulo& t) {
    int n = 0;
    if (!sys::TryStrToInt(util::Trim(t.Carteira()), n))
        throw sys::Exception("'" + t.Carteira() + "' is not a valid integer value");
    return n;
}

// A document longer than n is refused instead of cut, since a cut one would name somebody else.
// Shorter ones get zeros on the left: 14 characters in a 15-wide field gain one leading zero, and
// an empty document becomes all zeros.
std::string Inscricao(std::string_view documento, std::size_t n, const char* onde) {
    const std::string s = LettersDigitsUpper(documento);
    if (s.size() > n) throw EOrviBoleto(std::string(onde) + ": o valor " + s + " não cabe em " + std::to_string(n) + " posições");
    return ZeroLeft(s, n);
}

// Gives the one-wide digit fields of the lot header exactly one character, a blank when the digit
// is not set.
std::string Primeiro(const std::string& s) { return s.empty() ? std::string(" ") : s.substr(0, 1); }

// The order is the data: CodigoEspecie answers with the index plus one, so CH is 01, DM is 02 and
// BDA is 33. Inserting or sorting entries would change the codes of those that follow.
const char* const kEspecies[] = {"CH",  "DM",  "DMI", "DS",  "DSI", "DR", "LC",  "NCC", "NCE", "NCI", "NCR",
                                 "NP",  "NPR", "TM",  "TS",  "NS",  "RC", "FAT", "ND",  "AP",  "ME",  "PC",
                                 "NF",  "DD",  "CPR", "WAA", "DAE", "DAM", "DAU", "EC", "CCC", "DPD", "BDA"};

}  // namespace

TOrviBancoBTGPactual::TOrviBancoBTGPactual(TOrviBanco& owner) : TOrviBancoClass(owner) { fpLeRetorno = true; }

std::string TOrviBancoBTGPactual::FormatarDigitoModulo() { return bradesco::DigitoP(fpModulo); }

// Agency, two wallet digits, nosso número, the last seven account digits and a closing zero have
// to make 25 digits. Wallet, account and zero take 10, so agency and nosso número must share the
// other 15, for example 4 and 11.
std::string TOrviBancoBTGPactual::DefineCampoLivreCodigoBarras(const TOrviTitulo& t) {
    const TOrviCedente& c = Cedente();
    const std::string campo = c.Agencia() + IntDigits(CarteiraNumero(t), 2) + t.NossoNumero() +
                              ZeroLeft(detail::RightStr(c.Conta(), 7), 7) + "0";
    // The second test refuses letters, hyphens or blanks that a length check alone would accept.
    if (campo.size() != 25 || DigitsOnly(campo) != campo)
        throw EOrviBoleto(TituloCampo(t, "campo livre") + ": agência \"" + c.Agencia() + "\" e carteira \"" +
                          t.Carteira() + "\" não compõem o código de barras");
    return campo;
}

std::string TOrviBancoBTGPactual::MontarCampoNossoNumero(const TOrviTitulo& t) {
    return IntDigits(CarteiraNumero(t), 3) + "/" + t.NossoNumero() + "-" + CalcularDigitoVerificador(t);
}

std::string TOrviBancoBTGPactual::MontarCampoCodigoCedente(const TOrviTitulo&) {
    return detail::RightStr(Cedente().Agencia(), 4) + "/" + Cedente().CodigoCedente;
}

// Both return positions count from 1 and match segment P of the remittance, where the nosso número
// starts at 38 and the one-character característica stands at 58.
int TOrviBancoBTGPactual::DefinePosicaoNossoNumeroRetorno() { return 38; }
int TOrviBancoBTGPactual::DefinePosicaoCarteiraRetorno() { return 58; }

// The date at 158 is preferred; when its day is blank or "00" the one at 138 is used. The text is
// only cut up, not parsed: "05032024" gives "05/03/2024".
std::string TOrviBancoBTGPactual::DefineDataOcorrencia(std::string_view linha) {
    const std::string dia = TrimDe(linha, 158, 2);
    const long pos = !dia.empty() && dia != "00" ? 158 : 138;
    return Copy(linha, pos, 2) + "/" + Copy(linha, pos + 2, 2) + "/" + Copy(linha, pos + 4, 4);
}

// The agency and account digits are not required.
void TOrviBancoBTGPactual::EhObrigatorioAgenciaDV() {}
void TOrviBancoBTGPactual::EhObrigatorioContaDV() {}

// Matching ignores case and outer blanks, so " dm " gives "02". An empty or unlisted kind gives
// "99".
std::string TOrviBancoBTGPactual::CodigoEspecie(const std::string& especie) {
    const std::string e = UpperAscii(util::Trim(especie));
    for (std::size_t i = 0; i < std::size(kEspecies); ++i)
        if (e == kEspecies[i]) return IntDigits(static_cast<std::int64_t>(i) + 1, 2);
    return "99";
}

// Part 1 joins two lines of 40 into 80 characters, any other part joins lines three to seven into
// 200. Missing lines become blanks, so the later ones keep their columns. The early return of 80
// blanks fits segment R, and segment S is not written without messages.
std::string TOrviBancoBTGPactual::MontarCampoMensagem(const TOrviTitulo& t, int parte) {
    const TStringList& m = t.Mensagem();
    if (m.empty()) return std::string(80, ' ');
    const std::size_t de = parte == 1 ? 0 : 2, ate = parte == 1 ? 2 : 7;
    std::string out;
    for (std::size_t i = de; i < ate; ++i) out += BlankRight(i < m.size() ? m[i] : std::string(), 40);
    return out;
}

void TOrviBancoBTGPactual::GerarRegistroHeader400(int, TStringList&) {
    throw sys::Exception("Não permitido para o layout CNAB400 deste banco.");
}

void TOrviBancoBTGPactual::LerRetorno400(const TLinhasRetorno&) {
    throw sys::Exception("Não permitido para o layout CNAB400 deste banco.");
}

// Has to run before the titles, because it zeroes the record count and the total that they add to.
// It returns two records, file header and lot header, joined by CR LF.
std::string TOrviBancoBTGPactual::GerarRegistroHeader240(int numeroRemessa) {
    FRegistrosLote = 0;
    FValorTitulosCentavos = 0;
    const TOrviCedente& c = Cedente();
    const char* tipo = c.TipoInscricao == pFisica ? "1" : "2";
    // The clock is read once so that the date and time in the file header and the date in the lot
    // header belong to the same moment, even around midnight.
    const TDateTime agora = sys::Now();
    const std::string arquivo = UpperAscii(Escrever(
        btg240::kArquivo,
        {tipo, Inscricao(c.CNPJCPF(), 14, "Remessa, inscrição"), c.Convenio, DigitsOnly(c.Agencia()), c.AgenciaDigito,
         DigitsOnly(c.Conta()), c.ContaDigito, c.Nome, agora, sys::FormatDateTime("hhnnss", agora), numeroRemessa,
         fpLayoutVersaoArquivo, ToInt(fpDensidadeGravacao, 0)}));
    const std::string lote = UpperAscii(Escrever(
        btg240::kLote, {fpLayoutVersaoLote, tipo, Inscricao(c.CNPJCPF(), 15, "Remessa, inscrição"), c.Convenio,
                        DigitsOnly(c.Agencia()), Primeiro(c.AgenciaDigito), DigitsOnly(c.Conta()),
                        Primeiro(c.ContaDigito), Primeiro(c.DigitoVerificadorAgenciaConta), c.Nome, agora}));
    return arquivo + "\r\n" + lote;
}

// Each title adds P and Q, then R and S as needed. The sequence number runs on through the lot: a
// first title with a fine and three messages takes 1 to 4, and the next title starts at 5.
std::string TOrviBancoBTGPactual::GerarRegistroTransacao240(TOrviTitulo& t) {
    const TOrviCedente& c = Cedente();
    const TOrviSacado& s = t.Sacado();
    // Unset dates would go as 30121899.
    if (t.Vencimento() <= 0) throw EOrviBoleto(TituloCampo(t, "vencimento") + ": data não informada");
    if (t.DataDocumento <= 0) throw EOrviBoleto(TituloCampo(t, "data de emissão") + ": data não informada");
    // An occurrence without a case below goes out as an entry, "01". All segments of the title
    // repeat this code.
    std::string movimento = "01";
    switch (t.OcorrenciaOriginal.Tipo) {
        case toRemessaBaixar: movimento = "02"; break;
        case toRemessaConcederAbatimento: movimento = "04"; break;
        case toRemessaConcederDesconto: movimento = "07"; break;
        case toRemessaAlterarVencimento: movimento = "06"; break;
        case toRemessaProtestar: movimento = "09"; break;
        case toRemessaSustarProtesto: movimento = "11"; break;
        default: break;
    }
    const TDateTime venc = t.Vencimento();
    // The title's own code wins, cut to its first character; otherwise the interest amount decides
    // between "1" and "3".
    const std::string codigoJuros =
        !util::Trim(t.CodigoMora()).empty() ? util::Trim(t.CodigoMora()).substr(0, 1) : t.ValorMoraJuros > 0 ? "1" : "3";
    // Fills a date field with eight zeros where there is no date to write.
    const ValorCampo zeros8("00000000");
    // A discount with a date is "1" or, for a percentage, "2"; one without a date is "3" and
    // carries a zero date; no discount is "0".
    const bool comDataDesconto = t.ValorDesconto > Currency() && detail::DataDoDesconto(t) > 0;
    const char* codigoDesconto = comDataDesconto ? (t.TipoDesconto == tdPercentualAteDataInformada ? "2" : "1")
                                 : t.ValorDesconto > Currency() ? "3"
                                                                 : "0";
    // The protest date must fall after the due date: due on the 10th and protest on the 15th gives
    // code "1" and 5 days, while protest on the 10th gives "3" and 0.
    const bool protesta = t.DataProtesto() > 0 && t.DataProtesto() > venc;
    const bool baixa = t.DataBaixa > 0 && t.DataBaixa > venc;
    int diasBaixa = 0;
    // Only entries carry a day count, measured from the due date to the later of the two dates;
    // other movements keep 0.
    if (movimento == "01") {
        const TDateTime limite = std::max(t.DataBaixa, t.DataLimitePagto());
        if (limite > venc) diasBaixa = WholeDays(venc, limite);
    }
    const char* carac = "1";
    switch (t.CaracTitulo) {
        case tcVinculada: carac = "2"; break;
        case tcCaucionada: carac = "3"; break;
        case tcDescontada: carac = "4"; break;
        case tcVendor: carac = "5"; break;
        default: break;
    }
    const TOrviSacadoAvalista& a = s.SacadoAvalista;
    const std::string avalista = LettersDigitsUpper(a.CNPJCPF);
    // An empty document and one made only of zeros both mean that there is no guarantor, and its
    // type goes as "0".
    const bool semAvalista = avalista.find_first_not_of('0') == std::string::npos;
    const std::string endereco =
        BlankRight(util::Trim(s.Logradouro + (s.Numero.empty() ? std::string() : ", " + s.Numero)), 40);
    // Segment Q cuts this at fixed offsets, so it needs eight characters: 01310100 goes as 01310
    // and 100.
    const std::string cep = ZeroLeft(CepDigitos(t, s.CEP, "CEP do pagador"), 8);
    const std::string referencia = t.SeuNumero.empty() ? t.NumeroDocumento : t.SeuNumero.str();

    // The values are matched by order to the fields of kCamposP that are not fixed, blank or zero.
    // A braced list is evaluated from left to right, and the counter is raised once per segment.
    // Interest is a double, so it is rounded to whole cents here: 1.25 becomes 125.
    std::string out = UpperAscii(Escrever(
        btg240::kSegmentoP,
        {++FRegistrosLote, movimento, DigitsOnly(c.Agencia()), DigitsOnly(c.Conta()), c.ContaDigito, t.NossoNumero(),
         carac, c.TipoCarteira == tctSimples ? "2" : "1", c.TipoDocumento == 2 ? "2" : "1",
         c.ResponEmissao == tbBancoEmite ? "1" : "2", c.IdentDistribuicao == tbBancoDistribui ? "1" : "2",
         t.NumeroDocumento, venc, t.ValorDocumento(), CodigoEspecie(t.EspecieDoc), t.Aceite == atSim ? "A" : "N",
         t.DataDocumento, codigoJuros,
         t.ValorMoraJuros > 0 && detail::DataDaMora(t) > 0 ? ValorCampo(detail::DataDaMora(t)) : zeros8,
         static_cast<std::int64_t>(std::llround(t.ValorMoraJuros * 100)), codigoDesconto,
         comDataDesconto ? ValorCampo(detail::DataDoDesconto(t)) : zeros8, t.ValorDesconto, t.ValorIOF, t.ValorAbatimento,
         referencia, protesta ? "1" : "3", protesta ? WholeDays(venc, t.DataProtesto()) : 0, baixa ? "1" : "2",
         diasBaixa},
        &t));
    out += "\r\n" + UpperAscii(Escrever(
                        btg240::kSegmentoQ,
                        {++FRegistrosLote, movimento, s.Pessoa == pFisica ? "1" : s.Pessoa == pJuridica ? "2" : "9",
                         Inscricao(s.CNPJCPF, 15, "inscrição do pagador"), s.NomeSacado, endereco, s.Bairro,
                         cep.substr(0, 5), cep.substr(5, 3), s.Cidade, s.UF,
                         semAvalista ? "0" : a.Pessoa == pFisica ? "1" : a.Pessoa == pJuridica ? "2" : "9",
                         Inscricao(avalista, 15, "inscrição do avalista"), a.NomeAvalista},
                        &t));
    // Messages alone also call for segment R, since it holds the first two lines; the fine then
    // goes with code "0" and a zero date.
    if (t.PercentualMulta > 0 || !t.Mensagem().empty()) {
        const bool multa = t.PercentualMulta > 0;
        out += "\r\n" + UpperAscii(Escrever(
                            btg240::kSegmentoR,
                            {++FRegistrosLote, movimento, !multa ? "0" : t.MultaValorFixo ? "1" : "2",
                             multa ? ValorCampo(detail::DataDaMulta(t)) : zeros8, Cents(t.PercentualMulta),
                             MontarCampoMensagem(t, 1)},
                            &t));
    }
    if (t.Mensagem().size() > 2) {
        out += "\r\n" + UpperAscii(Escrever(btg240::kSegmentoS,
                                            {++FRegistrosLote, movimento, MontarCampoMensagem(t, 2)}, &t));
    }
    // Added in whole cents, so the sum has no rounding drift, and only after all segments are
    // written, so a title that throws does not enter the total.
    FValorTitulosCentavos += Cents(t.ValorDocumento());
    return out;
}

// Must come last, as it clears the counters. The lot count adds its own header and trailer, the
// file count those of the file too: two titles with P and Q only make 4 segments, 6 lot records
// and 8 file records.
std::string TOrviBancoBTGPactual::GerarRegistroTrailler240(TStringList&) {
    const std::string lote =
        Escrever(btg240::kTrailerLote, {FRegistrosLote + 2, FValorTitulosCentavos});
    const std::string arquivo = Escrever(btg240::kTrailerArquivo, {FRegistrosLote + 4});
    FRegistrosLote = 0;
    FValorTitulosCentavos = 0;
    return lote + "\r\n" + arquivo;
}

}  // namespace boleto
