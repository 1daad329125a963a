// Banco Sofisa (carteira 121): carteira aliases, check digit, bar code,
// printed fields and the CNAB 400 remittance (header, detail with the NF-e
// key, message record; the trailer is the base's). Printing never changes
// the title: the carteira the bank knows is worked out where it is needed.
#include "boleto/banks/sofisa/bancosofisa.h"

#include <cmath>

#include <platform/sys/datetime.h>
#include <platform/util/text.h>

#include "boleto/banks/sofisa/registros400.h"
#include "boleto/boleto.h"
#include "boleto/detail/cnabfields.h"
#include "boleto/detail/registro.h"
#include "boleto/detail/strings.h"

namespace boleto {

namespace util = platform::util;
namespace sys = platform::sys;
using namespace detail;

namespace {

// Punctuation goes before the length is measured, while letters stay, since a CNPJ may contain
// them. An empty document becomes fourteen zeros, and one longer than 14 raises instead of being
// cut. No check digit is tested here.
std::string Inscricao(std::string_view documento, const TOrviTitulo& t, const char* campo) {
    const std::string s = LettersDigitsUpper(util::Trim(std::string(documento)));
    if (s.size() > 14) throw EOrviBoleto(TituloCampo(t, campo) + ": o valor " + s + " não cabe em 14 posições");
    return ZeroLeft(s, 14);
}

// Nothing but outer blanks is dropped, so "12-3" raises rather than passing as 123.
// MontarCodigoBarras joins these pieces by position, and one extra or missing character would
// shift everything after it. With n = 4, "12" gives "0012"; an empty value gives zeros.
std::string Digitos(std::string_view v, std::size_t n, const TOrviTitulo& t, const char* campo) {
    const std::string s(util::Trim(std::string(v)));
    if (DigitsOnly(s) != s || s.size() > n)
        throw EOrviBoleto(TituloCampo(t, campo) + ": o valor " + s + " não cabe em " + std::to_string(n) + " posições");
    return ZeroLeft(s, n);
}

// Kinds without a case go out as 01, the code CodOcorrenciaToTipoRemessa reads back as a
// registration.
std::string Comando(TOrviTipoOcorrencia tipo) {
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

// The match is exact and case-sensitive after trimming. An abbreviation outside the table is
// returned as it stands, so a title that already holds "01" keeps it.
std::string Especie(const std::string& especie) {
    static constexpr std::string_view k[][2] = {{"DM", "01"}, {"NP", "02"}, {"CH", "03"}, {"LC", "04"}, {"RC", "05"},
                                                {"AS", "08"}, {"DS", "12"}, {"CC", "31"}, {"OU", "99"}};
    const std::string e = util::Trim(especie);
    for (const auto& row : k)
        if (e == row[0]) return std::string(row[1]);
    return e;
}

// An unset, equal or earlier date gives 0, so the day fields never turn negative. Due on the 10th
// with a date on the 12th gives 2.
int DiasApos(TDateTime vencimento, TDateTime data) { return data > 0 && data > vencimento ? WholeDays(vencimento, data) : 0; }

}  // namespace

TOrviBancoSofisa::TOrviBancoSofisa(TOrviBanco& owner) : TOrviBancoClass(owner) {}

int TOrviBancoSofisa::DefinePosicaoNossoNumeroRetorno() { return 63; }

std::string TOrviBancoSofisa::CarteiraSofisa(const std::string& carteira) {
    const std::string c = util::Trim(carteira);
    if (c.empty() || DigitsOnly(c) != c) return c;
    // The switch works on the number, so "1" and "01" both become 121. A carteira already
    // translated falls to the default, which makes a second call harmless.
    switch (ToInt(c, 0)) {
        case 1: return "121";
        case 4: return "101";
        case 5: return "102";
        case 6: return "201";
        default: return c;
    }
}

// Weights 2, 1 from the right; a character that is not a digit adds nothing
// but takes its weight.
std::string TOrviBancoSofisa::CalcularDigitoVerificador(const TOrviTitulo& t) {
    // The alias is translated first, so carteira 1 and carteira 121 give the same digit. Agency 1,
    // carteira 121 and number 0000000001 form 00011210000000001: from the right the non-zero
    // products are 2, 2, 2, 2 and 1, the sum is 9 and the digit is 1.
    const std::string base = ZeroLeft(util::Trim(Cedente().Agencia()), 4) + CarteiraSofisa(t.Carteira()) + t.NossoNumero();
    int soma = 0, peso = 2;
    for (auto it = base.rbegin(); it != base.rend(); ++it) {
        if (*it >= '0' && *it <= '9') {
            // A two-digit product counts as the sum of its digits: 7 with weight 2 is 14 and adds
            // 5.
            const int p = (*it - '0') * peso;
            soma += p / 10 + p % 10;
        }
        peso = peso == 2 ? 1 : 2;
    }
    // Without the test, a sum that is a multiple of ten would give 10, two characters where the
    // fields have room for one.
    return std::to_string(soma % 10 == 0 ? 0 : 10 - soma % 10);
}

std::string TOrviBancoSofisa::MontarCodigoBarras(const TOrviTitulo& t) {
    // These are the 43 digits without the general check digit: 4 for bank and currency, 4 for the
    // due factor, 10 for the value in cents, then 4 + 3 + 7 + 10 + 1 for the bank's free field.
    const std::string codigo = "6379" + CalcularFatorVencimento(t.Vencimento()) +
                               IntDigits(Cents(t.ValorDocumento()), 10) + Digitos(Cedente().Agencia(), 4, t, "agência") +
                               Digitos(CarteiraSofisa(t.Carteira()), 3, t, "carteira") +
                               Digitos(Cedente().Operacao, 7, t, "operação") +
                               Digitos(t.NossoNumero(), 10, t, "nosso número") + CalcularDigitoVerificador(t);
    // The general digit is computed over all 43 and then inserted as the fifth character; the 39
    // left over follow it, which makes 44.
    return Copy(codigo, 1, 4) + CalcularDigitoCodigoBarras(codigo) + Copy(codigo, 5, 39);
}

std::string TOrviBancoSofisa::MontarCampoNossoNumero(const TOrviTitulo& t) {
    // Agency 1 with digit 2, carteira 121 and number 0000000001 print as 00012/121/0000000001-1.
    return ZeroLeft(Cedente().Agencia(), 4) + ZeroLeft(Cedente().AgenciaDigito, 1) + "/" +
           ZeroLeft(CarteiraSofisa(t.Carteira()), 3) + "/" + ZeroLeft(t.NossoNumero(), 10) + "-" +
           CalcularDigitoVerificador(t);
}

std::string TOrviBancoSofisa::MontarCampoCodigoCedente(const TOrviTitulo&) {
    return Cedente().Agencia() + Cedente().AgenciaDigito + "/" + Cedente().CodigoCedente;
}

void TOrviBancoSofisa::GerarRegistroHeader400(int, TStringList& remessa) {
    const TOrviCedente& c = Cedente();
    remessa.push_back(UpperAscii(Escrever(sofisa400::kHeader, {c.CodigoTransmissao, c.Nome, sys::Now()})));
}

std::string TOrviBancoSofisa::GerarRegistroHeader240(int) {
    throw sys::Exception("Não permitido para o layout deste banco.");
}

void TOrviBancoSofisa::GerarRegistroTransacao400(TOrviTitulo& t, TStringList& remessa) {
    const TOrviCedente& c = Cedente();
    const TOrviSacado& s = t.Sacado();
    // An unset date would be written as 30/12/1899.
    if (t.Vencimento() <= 0) throw EOrviBoleto(TituloCampo(t, "vencimento") + ": data não informada");
    if (t.DataDocumento <= 0) throw EOrviBoleto(TituloCampo(t, "data de emissão") + ": data não informada");
    const std::string carteira = CarteiraSofisa(t.Carteira());
    const std::int64_t nc = ToInt(carteira, -1);
    // This is not the inverse of CarteiraSofisa: 121 and 201 share the digit 6. A carteira that is
    // not a number reads as -1 and takes "1".
    const char* digitoCarteira = nc == 101 ? "4" : nc == 102 ? "5" : nc == 121 || nc == 201 ? "6" : "1";
    // The field has no decimal point, so the value is scaled: a fixed 2.50 becomes 250, and a rate
    // of 2.5 per cent becomes 25000. nearbyint later removes the binary residue of the product.
    const double multa = t.PercentualMulta <= 0 ? 0 : t.PercentualMulta * (t.MultaValorFixo ? 100 : 10000);
    const std::string nosso = t.NossoNumero();
    // The last ten characters are kept: 12345678901 goes out as 2345678901.
    const std::string nosso10 = nosso.size() > 10 ? nosso.substr(nosso.size() - 10) : nosso;
    const TOrviListadeNFes& notas = t.ListaDadosNFe();
    // A blank guarantor is replaced by the payee's own name.
    const std::string avalista = util::Trim(s.SacadoAvalista.NomeAvalista).empty() ? c.Nome : s.SacadoAvalista.NomeAvalista;
    // The record is held back until the message record is built too, so an exception in either
    // leaves the remittance as it was. The discount date uses literal zeros when unset, because
    // formatting a zero date would give 301299.
    std::string linha = UpperAscii(Escrever(
        sofisa400::kDetalhe,
        {c.TipoInscricao == pJuridica ? "02" : "01", Inscricao(c.CNPJCPF(), t, "inscrição da empresa"),
         util::Trim(c.CodigoTransmissao), t.SeuNumero.view(), nosso10, CalcularDigitoVerificador(t),
         t.PercentualMulta <= 0 ? "0" : "2", static_cast<std::int64_t>(std::nearbyint(multa)),
         static_cast<std::int64_t>(DiasApos(t.Vencimento(), t.PercentualMulta > 0 ? detail::DataDaMulta(t) : t.DataMulta)), digitoCarteira,
         Comando(t.OcorrenciaOriginal.Tipo), t.NumeroDocumento, t.Vencimento(), t.ValorDocumento(),
         Especie(t.EspecieDoc), t.DataDocumento, ZeroLeft(util::Trim(t.Instrucao1()), 2),
         ZeroLeft(util::Trim(t.Instrucao2()), 2), t.ValorMoraJuros,
         detail::DataDoDesconto(t) > 0 ? sys::FormatDateTime("ddmmyy", detail::DataDoDesconto(t)) : std::string("000000"), t.ValorDesconto,
         t.ValorIOF, t.ValorAbatimento, DefineTipoSacado(t), Inscricao(s.CNPJCPF, t, "inscrição do pagador"),
         s.NomeSacado, util::Trim(s.Logradouro + " " + s.Numero), s.Bairro, CepDigitos(t, s.CEP, "CEP do pagador"),
         s.Cidade, s.UF,
         avalista, static_cast<std::int64_t>(DiasApos(t.Vencimento(), t.DataProtesto())),
         static_cast<std::int64_t>(remessa.size()) + 1, notas.Count() > 0 ? notas[0].ChaveNFe : std::string()},
        &t));
    std::string mensagens;
    const TStringList& m = t.Mensagem();
    if (!m.empty()) {
        // Missing texts become empty fields; a sixth message or later is not written.
        auto texto = [&](std::size_t i) { return i < m.size() ? m[i] : std::string(); };
        mensagens = UpperAscii(Escrever(sofisa400::kMensagens,
                                        {texto(0), texto(1), texto(2), texto(3), texto(4),
                                         static_cast<std::int64_t>(remessa.size()) + 2},
                                        &t));
    }
    // Both numbers were taken before this line, hence size + 1 for the detail and size + 2 for the
    // messages: after a lone header they are 2 and 3.
    remessa.push_back(std::move(linha));
    if (!mensagens.empty()) remessa.push_back(std::move(mensagens));
}

}  // namespace boleto
