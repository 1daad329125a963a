// Banco do Nordeste CNAB 400 remittance: header, one detail per title, the
// common trailer; every record upper-cased. Titles are not changed by writing.
#include <cmath>

#include <platform/sys/datetime.h>
#include <platform/util/text.h>

#include "boleto/banks/nordeste/banconordeste.h"
#include "boleto/banks/nordeste/registros400.h"
#include "boleto/boleto.h"
#include "boleto/detail/cnab400registros.h"
#include "boleto/detail/cnabfields.h"
#include "boleto/detail/registro.h"
#include "boleto/detail/strings.h"

namespace boleto {

namespace sys = platform::sys;
namespace util = platform::util;
using namespace detail;

namespace {

// Number of the record about to be added: with the header alone in the list the first detail gets
// 2, and a trailer after three details gets 5. It counts what is already there, so it has to be
// read before push_back.
std::int64_t Sequencia(const TStringList& r) { return static_cast<std::int64_t>(r.size()) + 1; }

// An empty kind becomes two blanks, and a kind already given as a two-digit code, such as 99,
// passes unchanged.
std::string Especie(const TOrviTitulo& t) {
    const std::string e = util::Trim(t.EspecieDoc);
    if (e == "DM") return "01";
    if (e == "NP") return "02";
    if (e == "NS") return "03";
    if (e == "CS") return "04";
    if (e == "ND") return "11";
    if (e == "DS") return "12";
    // Any other kind goes as it is: shorter is padded, longer refused by its field.
    return e.size() < 2 ? BlankRight(e, 2) : e;
}

// Two instructions of two digits each; a longer code would move every later column.
std::string Instrucoes(const TOrviTitulo& t) {
    const std::string i1 = util::Trim(t.Instrucao1()), i2 = util::Trim(t.Instrucao2());
    if (i1.empty() && i2.empty()) return "0000";
    for (const std::string* i : {&i1, &i2})
        if (i->size() > 2)
            throw EOrviBoleto(TituloCampo(t, "instruções") + ": a instrução \"" + *i + "\" não cabe em 2 posições");
    // One instruction alone still fills both places: "9" and "" give "0900".
    return ZeroLeft(i1, 2) + ZeroLeft(i2, 2);
}

// The fine as a whole percentage (truncated); a fixed fine is its share of the document value.
std::int64_t PercentualMulta(const TOrviTitulo& t) {
    double p = t.PercentualMulta;
    if (t.MultaValorFixo) {
        const double valor = t.ValorDocumento().ToDouble();
        // With a fixed fine PercentualMulta holds an amount: 5.00 on a title of 200.00 gives 2.5,
        // sent as 2. A title without a value gives 0 instead of dividing by zero.
        p = valor > 0 ? t.PercentualMulta / valor * 100.0 : 0.0;
    }
    // The small addend keeps floor from losing a unit to binary rounding: 29.00 on 100.00 comes
    // out as 28.999999999999996 and has to go as 29.
    return static_cast<std::int64_t>(std::floor(p + 1e-9));
}

// A title without its due or issue date would go out as 30/12/1899.
void ExigeDatas(const TOrviTitulo& t) {
    if (t.Vencimento() <= 0) throw EOrviBoleto(TituloCampo(t, "vencimento") + ": data não informada");
    if (t.DataDocumento <= 0) throw EOrviBoleto(TituloCampo(t, "data de emissão") + ": data não informada");
}

char CarteiraCaracter(const TOrviCedente& c) {
    const bool banco = c.ResponEmissao == tbBancoEmite;
    if (c.CaracTitulo == tcSimples) return banco ? '1' : '4';
    if (c.CaracTitulo == tcVinculada) return banco ? '2' : '5';
    return 'I';
}

}  // namespace

// A type without a case goes as 01, so a new remittance type needs its own case here or it is sent
// under that code.
std::string TOrviBancoNordeste::CodigoMovimento400(TOrviTipoOcorrencia tipo) {
    switch (tipo) {
        case toRemessaBaixar: return "02";
        case toRemessaConcederAbatimento: return "04";
        case toRemessaCancelarAbatimento: return "05";
        case toRemessaAlterarVencimento: return "06";
        case toRemessaProtestar: return "09";
        case toRemessaCancelarInstrucaoProtestoBaixa: return "18";
        case toRemessaCancelarInstrucaoProtesto: return "19";
        case toRemessaAlterarNumeroControle: return "08";
        case toRemessaOutrasOcorrencias: return "31";
        default: return "01";
    }
}

void TOrviBancoNordeste::GerarRegistroHeader400(int, TStringList& remessa) {
    const TOrviCedente& c = Cedente();
    // ZeroLeft keeps column 40 filled when the account digit is empty.
    remessa.push_back(UpperAscii(Escrever(nordeste400::kHeader, {DigitsOnly(c.Agencia()), DigitsOnly(c.Conta()),
                                                                 ZeroLeft(c.ContaDigito, 1), c.Nome, sys::Now()})));
}

void TOrviBancoNordeste::GerarRegistroTransacao400(TOrviTitulo& titulo, TStringList& remessa) {
    const TOrviTitulo& t = titulo;
    const TOrviCedente& c = Cedente();
    const TOrviSacado& s = t.Sacado();
    ExigeDatas(t);
    const std::string digito = CalcularDigitoVerificador(t);
    const std::string carteira(1, CarteiraCaracter(c));
    // An unset discount date would be formatted as 301299, so a date before 2000 goes as six
    // zeros.
    const std::string desconto = detail::DataDoDesconto(t) < sys::EncodeDate(2000, 1, 1)
                                     ? std::string("000000")
                                     : sys::FormatDateTime("ddmmyy", detail::DataDoDesconto(t));
    const TStringList& mensagem = t.Mensagem();
    const std::string tipoPagador = s.Pessoa == pFisica ? "01" : s.Pessoa == pJuridica ? "02" : "99";
    // Zero or negative protest days go as 99.
    const std::int64_t protesto = t.DiasDeProtesto() < 1 ? 99 : t.DiasDeProtesto();
    // The values must follow the open rows of kDetalhe: two swapped values of the same kind still
    // compile and land in each other's columns. Agency and account pass through ToInt to lose
    // leading zeros, so an account kept as 00012345 becomes 12345 and fits its seven columns.
    remessa.push_back(UpperAscii(Escrever(
        nordeste400::kDetalhe,
        {std::to_string(ToInt(DigitsOnly(c.Agencia()), 0)), std::to_string(ToInt(DigitsOnly(c.Conta()), 0)),
         ZeroLeft(c.ContaDigito, 1), PercentualMulta(t), t.SeuNumero.view(), t.NossoNumero(), digito,
         t.ValorDesconto, carteira, CodigoMovimento400(t.OcorrenciaOriginal.Tipo), t.NumeroDocumento,
         t.Vencimento(), t.ValorDocumento(), Especie(t), t.Aceite == atSim ? "S" : "N", t.DataDocumento,
         Instrucoes(t), t.ValorMoraJuros, desconto, t.ValorDesconto, t.ValorIOF, t.ValorAbatimento, tipoPagador,
         ZeroLeft(LettersDigitsUpper(s.CNPJCPF), 14), s.NomeSacado, s.Logradouro + " " + s.Numero, s.Complemento,
         // The CEP's digits: a stored mask would cut the last digit.
         CepDigitos(t, s.CEP, "CEP do pagador"), s.Cidade, s.UF, mensagem.empty() ? std::string() : mensagem[0],
         protesto, Sequencia(remessa)},
        &t)));
}

void TOrviBancoNordeste::GerarRegistroTrailler400(TStringList& remessa) {
    remessa.push_back(Escrever(cnab400::kTrailer, {Sequencia(remessa)}));
}

}  // namespace boleto
