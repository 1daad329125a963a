// Vortx: its modulo 11, the free field, printed fields, the file name and the
// CNAB 400 remittance (header, detail; the trailer is the base's). Every
// title is a registration: another command is refused, never sent as a new
// entry.
#include "boleto/banks/vortx/bancovortx.h"

#include <cmath>

#include <platform/sys/datetime.h>
#include <platform/sys/paths.h>
#include <platform/util/text.h>

#include "boleto/banks/inter/intercomum.h"
#include "boleto/banks/vortx/registros400.h"
#include "boleto/boleto.h"
#include "boleto/detail/cnabfields.h"
#include "boleto/detail/registro.h"
#include "boleto/detail/strings.h"

namespace boleto {

namespace util = platform::util;
namespace sys = platform::sys;
using namespace detail;

namespace {

// A text read as a whole number (leading zeros dropped), zero-filled to n;
// not a number, or a number wider than n, is refused.
std::string ComoNumero(std::string_view texto, std::size_t n) {
    // Width is checked after the leading zeros go, so a padded value longer than the field still
    // passes when its digits fit: "000123" in 4 positions gives "0123". Blank text is refused,
    // while all zeros count as the number 0 and fill the field.
    const std::string s = util::Trim(std::string(texto));
    if (s.empty() || DigitsOnly(s) != s) throw sys::Exception("'" + s + "' is not a valid integer value");
    const std::size_t inicio = s.find_first_not_of('0');
    const std::string sem = inicio == std::string::npos ? std::string("0") : s.substr(inicio);
    if (sem.size() > n) throw sys::Exception("'" + s + "' não cabe em " + std::to_string(n) + " posições");
    return ZeroLeft(sem, n);
}

// An 11-digit CPF gets three zeros in front and an empty document becomes 14 zeros. The width is
// tested before filling, so the refusal can name the title and the field.
std::string Inscricao(std::string_view documento, const TOrviTitulo& t, const char* campo) {
    const std::string s = LettersDigitsUpper(documento);
    if (s.size() > 14) throw EOrviBoleto(TituloCampo(t, campo) + ": o valor " + s + " não cabe em 14 posições");
    return ZeroLeft(s, 14);
}

// The flag, not the length of the result, decides the separator, so an empty part still leaves its
// blank: "Rua A", "", "Casa" gives two blanks before "Casa".
std::string Juntar(std::initializer_list<std::string> partes) {
    std::string out;
    bool primeiro = true;
    for (const std::string& p : partes) {
        if (!primeiro) out += ' ';
        out += util::Trim(p);
        primeiro = false;
    }
    return out;
}

}  // namespace

TOrviBancoVortx::TOrviBancoVortx(TOrviBanco& owner) : TOrviBancoClass(owner) {}

// For "123" the sum is 3*9 + 2*8 + 1*7 = 50, and 50 mod 11 gives "6". Empty text sums to 0 and
// gives "0".
std::string TOrviBancoVortx::Modulo11(const std::string& digitos) {
    int soma = 0, peso = 9;
    for (auto it = digitos.rbegin(); it != digitos.rend(); ++it) {
        if (*it < '0' || *it > '9') throw sys::Exception("'" + digitos + "' is not a valid integer value");
        soma += (*it - '0') * peso;
        // Eight weights are in use, so the ninth digit from the right takes 9 again.
        peso = peso == 2 ? 9 : peso - 1;
    }
    const int r = soma % 11;
    return r == 10 ? "0" : std::to_string(r);
}

// The zeros filled in add nothing to the sum; ComoNumero is here to refuse a nosso número that is
// blank, not numeric or wider than 11. Callers that may hold an empty number must test for it
// first.
std::string TOrviBancoVortx::CalcularDigitoVerificador(const TOrviTitulo& t) {
    return Modulo11(ComoNumero(t.NossoNumero(), 11));
}

// The widths 4 + 10 + 11 make the 25 positions of the free field. The account and its digit are
// joined before they are read as one number, so account 12345 with digit 6 becomes "0000123456",
// and a letter as the digit is refused.
std::string TOrviBancoVortx::DefineCampoLivreCodigoBarras(const TOrviTitulo& t) {
    return ComoNumero(Cedente().Agencia(), 4) + ComoNumero(Cedente().Conta() + Cedente().ContaDigito, 10) +
           ComoNumero(t.NossoNumero(), 11);
}

void TOrviBancoVortx::DefineNossoNumeroRemessa(const TOrviTitulo& t, std::string& nossoNumero, std::string& digito) {
    const std::string n = util::Trim(t.NossoNumero());
    const bool vazio = n.empty() || n.find_first_not_of('0') == std::string::npos;
    // Only when the bank issues the slip may the number be missing or zero; it then goes as eleven
    // zeros with digit 0. A number already given is kept even when the bank issues.
    if (Cedente().ResponEmissao == tbBancoEmite && vazio) {
        nossoNumero = std::string(11, '0');
        digito = "0";
        return;
    }
    nossoNumero = n;
    // The digit calculation throws on empty text, so an empty number gets "0" here without calling
    // it; GerarRegistroTransacao400 fills the number itself with zeros.
    digito = n.empty() ? "0" : CalcularDigitoVerificador(t);
}

std::string TOrviBancoVortx::MontarCampoNossoNumero(const TOrviTitulo& t) {
    return t.NossoNumero() + "-" + CalcularDigitoVerificador(t);
}

// The last character of the payee code is printed as its digit: agency 1 and code "12345" give
// "0001/1234-5". The empty tests matter because size() - 1 would wrap round on an empty code and
// the second substr would throw.
std::string TOrviBancoVortx::MontarCampoCodigoCedente(const TOrviTitulo&) {
    const std::string& codigo = Cedente().CodigoCedente;
    const std::string corpo = codigo.empty() ? std::string() : codigo.substr(0, codigo.size() - 1);
    const std::string ultimo = codigo.empty() ? std::string() : codigo.substr(codigo.size() - 1);
    return ComoNumero(Cedente().Agencia(), 4) + "/" + corpo + "-" + ultimo;
}

std::string TOrviBancoVortx::CalcularNomeArquivoRemessa() {
    TOrviBoleto& b = Boleto();
    const std::string dir = sys::IncludeTrailingPathDelimiter(sys::MapWindowsPath(b.DirArqRemessa));
    // A name set by the caller is used as it is, even when that file already exists.
    if (!b.NomeArqRemessa.empty()) return dir + b.NomeArqRemessa;
    const std::string stem = dir + (b.PrefixArqRemessa.empty() ? std::string("CVX") : b.PrefixArqRemessa) +
                             sys::FormatDateTime("ddmmyy", sys::Now()) + ZeroLeft(Cedente().Conta(), 9);
    const char* extensao = b.Homologacao ? ".TST" : ".REM";
    // For account 1234 the first name of the day ends in "00000123401.REM": nine positions of
    // account, then the counter. The loop only looks for a free name and creates nothing, so a
    // second call before the file is written returns the same one.
    for (int i = 1; i <= 99; ++i) {
        const std::string candidato = stem + IntDigits(i, 2) + extensao;
        if (!sys::FileExists(candidato)) return candidato;
    }
    throw EOrviBoleto("Todos os nomes de arquivo de remessa do dia já existem em: " + dir);
}

void TOrviBancoVortx::GerarRegistroHeader400(int numeroRemessa, TStringList& remessa) {
    const TOrviCedente& c = Cedente();
    remessa.push_back(UpperAscii(Escrever(
        vortx400::kHeader, {ZeroLeft(util::Trim(c.CodigoTransmissao), 20), StripAccents(c.Nome), sys::Now(), numeroRemessa})));
}

std::string TOrviBancoVortx::GerarRegistroHeader240(int) {
    throw sys::Exception("CNAB240 não permitido para o layout deste banco.");
}

// The checks and the formatting come before the line is added, so a refused title leaves the
// remittance as it was.
void TOrviBancoVortx::GerarRegistroTransacao400(TOrviTitulo& t, TStringList& remessa) {
    const TOrviCedente& c = Cedente();
    const TOrviSacado& s = t.Sacado();
    if (t.OcorrenciaOriginal.Tipo != toRemessaRegistrar)
        throw EOrviBoleto(TituloCampo(t, "ocorrência") +
                          ": o layout do banco 310 só registra títulos (o comando seria enviado como nova entrada)");
    for (const char ch : t.NumeroDocumento)
        if ((ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z'))
            throw sys::Exception("Para o banco Vórtx o campo Número documento pode conter apenas números");
    // The interest field holds an amount of money, so a rate sent there would be read as one.
    if (t.CodigoMoraJuros != cjValorDia)
        throw sys::Exception("Para o banco Vórtx os tipos aceitos para a propriedade \"CodigoMoraJuros\" são: [cjValorDia].");
    if (t.ValorDesconto > Currency() && t.DataDesconto <= 0)
        throw sys::Exception(
            "Para o banco Vórtx informe a propriedade \"DataDesconto\" quando o \"ValorDesconto\" for maior que zero.");
    // The detail writes "01" for a person and "02" for anything else, so another kind would go out
    // as a company.
    if (s.Pessoa != pFisica && s.Pessoa != pJuridica)
        throw sys::Exception(
            "Para o banco Vórtx os tipos aceitos para a propriedade \"Sacado.Pessoa\" são: [pFisica, pJuridica].");
    // An unset due date would be written as 30/12/1899.
    if (t.Vencimento() <= 0) throw EOrviBoleto(TituloCampo(t, "vencimento") + ": data não informada");
    std::string nosso, digito;
    DefineNossoNumeroRemessa(t, nosso, digito);
    std::string mensagem;
    for (const std::string& m : t.Mensagem()) mensagem += (mensagem.empty() ? "" : " ") + m;
    // A line break inside the message would split the 400-position record; each one becomes a
    // blank, so CR LF leaves two.
    for (char& ch : mensagem)
        if (ch == '\r' || ch == '\n') ch = ' ';
    // DM and DS are translated; any other text goes as given, so a title may already carry the
    // bank's own code.
    const std::string especie = util::Trim(t.EspecieDoc) == "DM" ? "01" : util::Trim(t.EspecieDoc) == "DS" ? "12" : t.EspecieDoc;
    // The city is cut or filled to 10 positions so that the state starts at the eleventh:
    // "Campinas" is followed by two blanks and "SP", while "Rio de Janeiro" becomes "Rio de
    // JanRJ".
    const std::string cidade = BlankRight(util::Trim(StripAccents(Copy(s.Cidade, 1, 10))), 10) + util::Trim(s.UF);
    // The values follow the order of kCamposDetalhe without its Fixo and Brancos rows, so both
    // must change together. The fine goes in hundredths of a percent, 2.5 as 250, and is rounded
    // because 1.15 * 100 falls just under 115 in floating point. The date of issue is today's, not
    // the title's. The sequence counts the lines already there, so the first title after the
    // header is 2.
    remessa.push_back(UpperAscii(Escrever(
        vortx400::kDetalhe,
        {Inscricao(c.CNPJCPF(), t, "inscrição da empresa"), ZeroLeft(util::Trim(t.Carteira()), 7),
         ComoNumero(c.Agencia(), 5), ZeroLeft(util::Trim(c.AgenciaDigito), 1), ComoNumero(c.Conta(), 7), t.SeuNumero.view(),
         t.PercentualMulta <= 0 ? "0" : "2", static_cast<std::int64_t>(std::nearbyint(t.PercentualMulta * 100)),
         ZeroLeft(nosso, 11), digito, c.ResponEmissao == tbCliEmite ? "2" : "1", ZeroLeft(t.NumeroDocumento, 10),
         t.Vencimento(), t.ValorDocumento(), especie, sys::Now(), ZeroLeft(util::Trim(t.Instrucao1()), 2),
         ZeroLeft(util::Trim(t.Instrucao2()), 2), t.ValorMoraJuros,
         t.ValorDesconto > Currency() ? sys::FormatDateTime("ddmmyy", detail::DataDoDesconto(t)) : std::string("000000"),
         t.ValorDesconto, t.ValorIOF, t.ValorAbatimento, s.Pessoa == pFisica ? "01" : "02",
         Inscricao(s.CNPJCPF, t, "inscrição do pagador"), StripAccents(s.NomeSacado),
         StripAccents(Juntar({s.Logradouro, s.Numero, s.Complemento})), StripAccents(Copy(mensagem, 1, 12)),
         CepDigitos(t, s.CEP, "CEP do pagador"), cidade, static_cast<std::int64_t>(remessa.size()) + 1},
        &t)));
}

// The shared tables of Banco Inter (codes, commands, reasons).
std::string TOrviBancoVortx::TipoOcorrenciaToCod(TOrviTipoOcorrencia tipo) { return inter::TipoOcorrenciaToCod(tipo); }

TOrviTipoOcorrencia TOrviBancoVortx::CodOcorrenciaToTipoRemessa(int codigo) {
    return inter::CodOcorrenciaToTipoRemessa(codigo);
}

std::string TOrviBancoVortx::CodMotivoRejeicaoToDescricao(TOrviTipoOcorrencia tipo, int codigo) {
    // Vortx publishes this one with a hyphen where Inter has a dash.
    if (tipo == toRetornoCobrancaContratual && codigo == 42)
        return "CONFIRMA RECEBIMENTO DE INSTRUÇÃO - PENDENTE DE ANÁLISE";
    return inter::Motivo(tipo, codigo);
}

// Other codes give no type, but LerRetorno400 still stores the number it read beside it.
TOrviTipoOcorrencia TOrviBancoVortx::CodOcorrenciaToTipo(int codigo) {
    switch (codigo) {
        case 2: return toRetornoRegistroConfirmado;
        case 3: return toRetornoRegistroRecusado;
        case 6: return toRetornoLiquidado;
        case 7: return toRetornoBaixaSimples;
        default: return toTipoOcorrenciaNenhum;
    }
}

std::string TOrviBancoVortx::CodOcorrenciaToDescricao(int codigo) {
    switch (codigo) {
        case 2: return "02-Entrada Confirmada";
        case 3: return "03-Entrada Rejeitada";
        case 6: return "06-Liquidação Normal";
        case 7: return "07-Baixa Simples";
        default: return IntDigits(codigo, 2) + " - desconhecido";
    }
}

// Goes through Inter's code for the type, then keeps only the four codes described here; any other
// type gives empty text instead of "desconhecido".
std::string TOrviBancoVortx::TipoOcorrenciaToDescricao(TOrviTipoOcorrencia tipo) {
    const int codigo = static_cast<int>(ToInt(TipoOcorrenciaToCod(tipo), 0));
    return codigo == 2 || codigo == 3 || codigo == 6 || codigo == 7 ? CodOcorrenciaToDescricao(codigo) : std::string();
}

}  // namespace boleto
