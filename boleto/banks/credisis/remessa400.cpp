// CrediSIS CNAB 400 remittance: header, one detail per title (record 1 for a
// convênio of up to 6 characters, 7 for 7) and the fine record after it,
// trailer. Every record is upper-cased; the instruction is worked out in a
// local, so titles are not changed by writing.
#include <platform/sys/datetime.h>
#include <platform/util/text.h>

#include "boleto/banks/credisis/bancocredisis.h"
#include "boleto/banks/credisis/registros400.h"
#include "boleto/boleto.h"
#include "boleto/detail/cnabfields.h"
#include "boleto/detail/registro.h"
#include "boleto/detail/strings.h"

namespace boleto {

namespace util = platform::util;
namespace sys = platform::sys;
using namespace detail;

namespace credisis {

std::string Valor(const TOrviTitulo* t, std::string_view texto, std::size_t n, const char* campo);

// The rightmost n characters, zero-filled when shorter; a cut that would drop
// more than zeros is refused.
std::string Direita(const TOrviTitulo* t, const std::string& s, std::size_t n, const char* campo) {
    // Also protects the subtraction further down: past this line s is longer than n, so s.size() -
    // n cannot wrap around.
    if (s.size() <= n) return std::string(n - s.size(), '0') + s;
    // With n = 4, "001234" loses "00" and becomes "1234", while "012345" would lose "01" and is
    // refused. The message names the title when t is given and starts with "Remessa" when t is
    // null, as for header fields.
    if (s.substr(0, s.size() - n).find_first_not_of('0') != std::string::npos) {
        const std::string onde = t ? TituloCampo(*t, campo) : std::string("Remessa, ") + campo;
        throw EOrviBoleto(onde + ": o valor " + s + " não cabe em " + std::to_string(n) + " posições");
    }
    return s.substr(s.size() - n);
}

// Zero-filled on the left; a longer text is refused.
std::string Zeros(const TOrviTitulo* t, const std::string& s, std::size_t n, const char* campo) {
    // Differs from Direita in that extra leading zeros are refused too: "001234" does not fit in
    // 4. Without this check n - s.size() would wrap around. An empty text passes and becomes n
    // zeros.
    if (s.size() > n) {
        const std::string onde = t ? TituloCampo(*t, campo) : std::string("Remessa, ") + campo;
        throw EOrviBoleto(onde + ": o valor " + s + " não cabe em " + std::to_string(n) + " posições");
    }
    return std::string(n - s.size(), '0') + s;
}

}  // namespace credisis

namespace {

// Text not in the table comes back as it is; the caller then pads it to two columns with Zeros,
// which refuses anything longer.
std::string Especie400(const std::string& e) {
    static constexpr const char* k[][2] = {{"DMI", "03"}, {"DSI", "05"}, {"NP", "12"},
                                           {"RC", "17"},  {"ME", "21"},  {"NF", "23"}};
    for (const auto& row : k)
        if (e == row[0]) return row[1];
    return e;
}

}  // namespace

// Both cancellations of a protest instruction share "10". Any occurrence not listed falls to "01".
std::string TOrviBancoCredisis::CodigoRemessa400(TOrviTipoOcorrencia tipo) {
    switch (tipo) {
        case toRemessaBaixar: return "02";
        case toRemessaConcederAbatimento: return "04";
        case toRemessaCancelarAbatimento: return "05";
        case toRemessaAlterarVencimento: return "06";
        case toRemessaAlterarControleParticipante: return "07";
        case toRemessaAlterarNumeroControle: return "08";
        case toRemessaProtestar: return "09";
        case toRemessaCancelarInstrucaoProtestoBaixa:
        case toRemessaCancelarInstrucaoProtesto: return "10";
        case toRemessaDispensarJuros: return "11";
        case toRemessaAlterarNomeEnderecoSacado: return "12";
        case toRemessaOutrasOcorrencias: return "31";
        case toRemessaCancelarDesconto: return "32";
        case toRemessaAlterarModalidade: return "40";
        default: return "01";
    }
}

// Adds the first record of the file. ConvenioLongo picks the variant here and again for each
// title, so the payee's convênio must not change between the header and the last detail.
void TOrviBancoCredisis::GerarRegistroHeader400(int numeroRemessa, TStringList& remessa) {
    const TOrviCedente& c = Cedente();
    // Direita accepts an agência or account stored with extra leading zeros, as long as the
    // significant digits fit.
    const std::string agencia = credisis::Direita(nullptr, c.Agencia(), 4, "agência");
    const std::string conta = credisis::Direita(nullptr, c.Conta(), 8, "conta");
    const std::string convenio = util::Trim(c.Convenio);
    std::string linha;
    // The two value lists differ in where the convênio goes: last for the long variant, fifth for
    // the short one. A shorter number is padded, so "123" becomes "000123" in the short header.
    if (ConvenioLongo()) {
        linha = Escrever(credisis400::kHeader7,
                         {agencia, c.AgenciaDigito, conta, c.ContaDigito, c.Nome, fpNumero, sys::Now(), numeroRemessa,
                          credisis::Zeros(nullptr, convenio, 7, "convênio")});
    } else {
        linha = Escrever(credisis400::kHeader,
                         {agencia, c.AgenciaDigito, conta, c.ContaDigito,
                          credisis::Zeros(nullptr, convenio, 6, "convênio"), c.Nome, fpNumero, sys::Now(),
                          numeroRemessa});
    }
    remessa.push_back(UpperAscii(linha));
}

// Adds two records for each title, the detail and the fine record. All refusals come before the
// list is touched, so a title that throws leaves the file as it was.
void TOrviBancoCredisis::GerarRegistroTransacao400(TOrviTitulo& titulo, TStringList& remessa) {
    const TOrviTitulo& t = titulo;
    const TOrviCedente& c = Cedente();
    const TOrviSacado& s = t.Sacado();
    const bool longo = ConvenioLongo();
    const std::string carteira = util::Trim(t.Carteira());
    // Checked before the conversion because ToInt would otherwise turn bad text into its default
    // 0, and the choices below would be made on a carteira nobody entered.
    if (carteira.empty() || DigitsOnly(carteira) != carteira)
        throw EOrviBoleto(TituloCampo(t, "carteira") + ": \"" + t.Carteira() + "\" não é um número");
    const std::int64_t numCarteira = ToInt(carteira, 0);
    // 1. Nosso número and digit: none for the carteiras the bank numbers.
    const bool semNumero = numCarteira == 11 || numCarteira == 31 || numCarteira == 51 ||
                           ((numCarteira == 12 || numCarteira == 15 || numCarteira == 17) &&
                            c.ResponEmissao != tbCliEmite);
    std::string nosso, digito = " ";
    // Carteiras 11, 31 and 51 go out with zeros whatever the issuing mode; 12, 15 and 17 do so
    // unless the client issues. So 17 with tbCliEmite gets a real number, and 17 with tbBancoEmite
    // gets 17 or 11 zeros and a blank digit.
    if (semNumero) {
        nosso = std::string(longo ? 17 : 11, '0');
    } else {
        nosso = MontarNossoNumeroConvenio(t);
        digito = CalcularDigitoVerificador(t);
        // The short variant has 11 columns for the number, and a longer one is refused here with
        // the title named. The digit is written only by the short variant, since record 7 has no
        // column for it.
        if (!longo && nosso.size() > 11)
            throw EOrviBoleto(TituloCampo(t, "nosso número") + ": o valor " + nosso + " não cabe em 11 posições");
    }
    const std::string codigo = CodigoRemessa400(t.OcorrenciaOriginal.Tipo);
    const std::string especie = credisis::Zeros(&t, Especie400(t.EspecieDoc), 2, "espécie");
    // Five blanks unless the carteira is 11 or 17 and the payee has one of the three kinds below.
    // Each code must be exactly five characters, the width of the field.
    std::string caracteristica(5, ' ');
    if (numCarteira == 11 || numCarteira == 17) {
        switch (c.CaracTitulo) {
            case tcVinculada: caracteristica = "02VIN"; break;
            case tcDescontada: caracteristica = "04DSC"; break;
            case tcVendor: caracteristica = "08VDR"; break;
            default: break;
        }
    }
    // 6. Instruction and protest days, from the title's instructions.
    const std::string instrucao2 = credisis::Zeros(&t, util::Trim(t.Instrucao2()), 2, "instrução 2");
    const std::string instrucao1 = util::Trim(t.Instrucao1());
    std::string instrucao, dias = "  ";
    // A protest date counts only when it is set and lies after the due date. Otherwise the first
    // instruction is "07" and the days stay blank.
    if (!(t.DataProtesto() > 0) || !(t.DataProtesto() > t.Vencimento())) {
        instrucao = "07" + instrucao2;
    } else {
        const int d = WholeDays(t.Vencimento(), t.DataProtesto());
        // Three to five days have codes of their own, "03" to "05"; any other count uses "06" and
        // states the days in their own field. Four days give "04" with blank days, ten give "06"
        // with "10".
        const std::string cod = d >= 3 && d <= 5 ? "0" + std::to_string(d) : std::string("06");
        // A first instruction entered on the title must agree with the code derived from the
        // dates. "06" on a title with a four-day protest throws, because the dates give "04"; a
        // blank one accepts the derived code.
        if (!instrucao1.empty() && instrucao1 != cod)
            throw EOrviBoleto(TituloCampo(t, "instrução") + ": a instrução " + instrucao1 +
                              " não corresponde ao protesto em " + std::to_string(d) + " dias (" + cod + ")");
        instrucao = cod + instrucao2;
        // Only two columns are available, so a protest 100 days or more after the due date is
        // refused.
        if (cod == "06") dias = credisis::Zeros(&t, std::to_string(d), 2, "dias de protesto");
    }
    std::string dataDesconto = "000000";
    // Without a discount the date stays 000000. With one, a date up to and including 1 January
    // 2000, which covers an unset date of zero, is written as 777777, and a later date as day,
    // month and two-digit year.
    if (t.ValorDesconto > Currency())
        dataDesconto = detail::DataDoDesconto(t) <= platform::sys::EncodeDate(2000, 1, 1) ? std::string("777777")
                                                                               : sys::FormatDateTime("ddmmyy", detail::DataDoDesconto(t));
    // Unlike the payee's type below, which has only two outcomes, a payer who is neither pFisica
    // nor pJuridica gets "00".
    const char* pessoa = s.Pessoa == pFisica ? "01" : s.Pessoa == pJuridica ? "02" : "00";
    const TStringList& m = t.Mensagem();
    // Only the first message line is written. The empty test is required because front() on an
    // empty list is undefined behaviour.
    const std::string mensagem = m.empty() ? std::string() : m.front();
    const std::string convenio = util::Trim(c.Convenio);
    const std::string modalidade = credisis::Zeros(&t, util::Trim(c.Modalidade), 3, "modalidade");
    // Derived from the list size, so the header must already be in the list and nothing else may
    // be added in between. With only the header there, the detail is 2 and its fine record 3; the
    // next title gets 4 and 5.
    const std::int64_t sequencia = static_cast<std::int64_t>(remessa.size()) + 1;
    const std::string agencia = credisis::Zeros(&t, c.Agencia(), 4, "agência");
    const std::string conta = credisis::Direita(&t, c.Conta(), 8, "conta");
    const std::string inscricao = credisis::Zeros(&t, LettersDigitsUpper(c.CNPJCPF()), 14, "inscrição da empresa");
    // The separators are added even when a part is empty, so an address without a complement ends
    // in a comma.
    const std::string endereco =
        util::Trim(s.Logradouro) + ", " + util::Trim(s.Numero) + ", " + util::Trim(s.Complemento);
    const std::string pagador = credisis::Zeros(&t, LettersDigitsUpper(s.CNPJCPF), 14, "inscrição do pagador");
    const char* tipoEmpresa = c.TipoInscricao == pFisica ? "01" : "02";
    std::string detalhe;
    // The two lists are the same except for the check digit, which follows the nosso número in
    // record 1 only. A new shared field has to be added to both at the same place.
    if (longo) {
        detalhe = Escrever(
            credisis400::kDetalhe7,
            {tipoEmpresa, inscricao, agencia, c.AgenciaDigito, conta, c.ContaDigito, convenio, t.SeuNumero.view(),
             nosso, modalidade, caracteristica, t.Carteira(), codigo, t.NumeroDocumento, t.Vencimento(),
             t.ValorDocumento(), especie, t.Aceite == atSim ? "A" : "N", t.DataDocumento, instrucao,
             Cents(t.ValorMoraJuros), dataDesconto, t.ValorDesconto, t.ValorIOF, t.ValorAbatimento, pessoa, pagador,
             s.NomeSacado, endereco, util::Trim(s.Bairro), DigitsOnly(s.CEP), util::Trim(s.Cidade), s.UF, mensagem,
             dias, sequencia},
            &t);
    } else {
        detalhe = Escrever(
            credisis400::kDetalhe1,
            {tipoEmpresa, inscricao, agencia, c.AgenciaDigito, conta, c.ContaDigito, convenio, t.SeuNumero.view(),
             nosso, digito, modalidade, caracteristica, t.Carteira(), codigo, t.NumeroDocumento, t.Vencimento(),
             t.ValorDocumento(), especie, t.Aceite == atSim ? "A" : "N", t.DataDocumento, instrucao,
             Cents(t.ValorMoraJuros), dataDesconto, t.ValorDesconto, t.ValorIOF, t.ValorAbatimento, pessoa, pagador,
             s.NomeSacado, endereco, util::Trim(s.Bairro), DigitsOnly(s.CEP), util::Trim(s.Cidade), s.UF, mensagem,
             dias, sequencia},
            &t);
    }
    // The record is written without a fine as well, with type "9" in place of "2", so every title
    // takes two sequence numbers.
    const bool multa = t.PercentualMulta > 0;
    std::string registro5 = Escrever(
        credisis400::kMulta,
        {multa ? "2" : "9",
         multa && detail::DataDaMora(t) > 0 ? sys::FormatDateTime("ddmmyy", detail::DataDaMora(t)) : std::string("000000"),
         Cents(t.PercentualMulta), sequencia + 1},
        &t);
    // Both records are made before either goes into the list.
    remessa.push_back(UpperAscii(detalhe));
    // Must follow the detail, since the sequence numbers inside the two records were assigned in
    // that order.
    remessa.push_back(UpperAscii(registro5));
}

// The size is read before the record is added, so the trailer's sequence equals the final number
// of records: a header and two titles make 5, and the trailer is 6. It holds only digits and
// blanks, so it needs no upper-casing.
void TOrviBancoCredisis::GerarRegistroTrailler400(TStringList& remessa) {
    remessa.push_back(Escrever(credisis400::kTrailer, {static_cast<std::int64_t>(remessa.size()) + 1}));
}

}  // namespace boleto
