// Banco do Brasil CNAB 400 remittance: header, detail record "1" (convênio
// up to 6 digits) or "7" (7 digits), fine record "599", negativation record
// "508" and trailer. The instruction pair is composed on copies of the title's
// values: writing a remittance leaves the titles as they were.
#include <algorithm>
#include <cmath>

#include <platform/sys/datetime.h>
#include <platform/sys/format.h>
#include <platform/util/text.h>

#include "boleto/banco.h"
#include "boleto/banks/bancobrasil/bancobrasil.h"
#include "boleto/boleto.h"
#include "boleto/banks/bancobrasil/registros400.h"
#include "boleto/detail/cnab400registros.h"
#include "boleto/detail/cnabfields.h"
#include "boleto/detail/strings.h"

namespace boleto {

namespace util = platform::util;
namespace sys = platform::sys;
using namespace detail;

namespace {

std::string Data6(TDateTime d) { return sys::FormatDateTime("ddmmyy", d); }

// Both kinds that cancel a protest instruction share "10". Kinds without a case become "01", and
// "01" makes GerarRegistroTransacao400 add the fine record, so a new kind falling to the default
// adds a record as well.
std::string CodigoMovimento400(TOrviTipoOcorrencia tipo) {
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
        case toRemessaConcederDesconto: return "31";
        case toRemessaCancelarDesconto: return "32";
        case toRemessaDispensarMulta: return "36";
        case toRemessaDispensarPrazoLimiteRecebimento: return "38";
        case toRemessaAlterarPrazoLimiteRecebimento: return "39";
        case toRemessaAlterarModalidade: return "40";
        default: return "01";
    }
}

// Unlike Especie240, an unknown text becomes "00" and is not passed through. The codes are this
// layout's own: "DS" is "12" here and "04" there.
std::string Especie400(const std::string& especie) {
    static const char* const kTabela[][2] = {{"DM", "01"}, {"NP", "02"}, {"NS", "03"}, {"RC", "05"},
                                             {"LC", "08"}, {"DS", "12"}, {"ND", "13"}};
    for (const auto& row : kTabela)
        if (especie == row[0]) return row[1];
    return "00";
}

// Counts from the day after the first date through the last one, leaving out days 1 and 7 of the
// week, Sunday and Saturday. From a Friday to the next Wednesday the result is 3. Holidays count
// as working days, the time of day is ignored, and an end date not after the start gives 0.
int DiasUteisApos(TDateTime de, TDateTime ate) {
    int n = 0;
    for (TDateTime d = sys::IncDay(de, 1); std::trunc(d) <= std::trunc(ate); d = sys::IncDay(d, 1)) {
        const int w = sys::DayOfWeek(d);
        if (w != 1 && w != 7) ++n;
    }
    return n;
}

// True from 7 characters up, after trimming. Header and detail both choose their layout by this
// test, so they must keep using the same one.
bool Sete(const TOrviCedente& c) { return Length(TrimView(c.Convenio)) > 6; }

}  // namespace

// The convênio goes in one of two fields, and the other gets filler: "1234" is written as "001234"
// with seven blanks later on, while "1234567" leaves six zeros in the short field and fills the
// long one.
void TOrviBancoBrasil::GerarRegistroHeader400(int numeroRemessa, TStringList& remessa) {
    const TOrviCedente& c = Cedente();
    const bool sete = Sete(c);
    std::string nomeBanco = UpperAscii(StripAccents(fpNome));
    nomeBanco.erase(std::remove(nomeBanco.begin(), nomeBanco.end(), ' '), nomeBanco.end());
    remessa.push_back(UpperAscii(Escrever(
        bancobrasil400::kHeader,
        {detail::RightStr(c.Agencia(), 4), c.AgenciaDigito, detail::RightStr(c.Conta(), 8), c.ContaDigito,
         sete ? std::string("000000") : ZeroLeft(util::Trim(c.Convenio), 6), c.Nome, fpNumero, nomeBanco, sys::Now(),
         numeroRemessa, sete ? ZeroLeft(util::Trim(c.Convenio), 7) : std::string(7, ' ')})));
}

// Appends the detail record, then the fine record for a registration and the negativation record
// when an instruction is "88". The checks on number, instructions, carteira and variation come
// before the first append, so a title they refuse adds no line.
void TOrviBancoBrasil::GerarRegistroTransacao400(TOrviTitulo& t, TStringList& remessa) {
    const TOrviCedente& c = Cedente();
    const bool sete = Sete(c);
    // The number comes from the lines already in the list: with just the header there, the detail
    // gets 2. Each record must therefore be appended before the number of the next is asked for.
    auto seq = [&] { return NumeroCampo(static_cast<std::int64_t>(remessa.size()) + 1, 6, "Remessa, sequência"); };
    const int carteira = static_cast<int>(ToInt(t.Carteira(), 0));

    // 1. Nosso número: the bank numbers the titles it issues on these carteiras;
    // a title the payee prints carries its own number, the one its bar code holds.
    ChecarConvenio();
    std::string nosso, digito;
    if ((carteira == 11 || carteira == 31 || carteira == 51 || carteira == 12 || carteira == 15 || carteira == 17) &&
        c.ResponEmissao != tbCliEmite) {
        nosso = std::string(20, '0');
        digito = " ";
    } else {
        nosso = ComporNossoNumero(t);
        digito = DigitoDoNossoNumero(nosso);
        // Only the record for shorter convênios has this limit, so the 7-digit case skips the
        // test.
        if (!sete && nosso.size() > 11)
            throw EOrviBoleto(TituloCampo(t, "nosso número") + ": o número de " + std::to_string(nosso.size()) +
                              " dígitos não cabe no registro 1 do CNAB 400 (11 posições)");
    }

    // 2-7. Instructions and protest days, on copies.
    auto norm = [](const std::string& s) { return s == "00" ? std::string() : util::Trim(s); };
    // "00" and blank both mean no instruction. Making them empty lets the next check refuse a
    // repeated code without refusing two unset ones.
    std::string i1 = norm(t.Instrucao1()), i2 = norm(t.Instrucao2());
    if ((!i1.empty() || !i2.empty()) && i1 == i2) throw EOrviBoleto("A Instrução1 não pode ser igual a Instrução2.");
    const std::string m = CodigoMovimento400(t.OcorrenciaOriginal.Tipo);
    auto z2 = [](const std::string& s) { return ZeroLeft(s, 2); };
    // p is the pair of two-digit instructions. dd has three states: two blanks go out as blanks,
    // empty goes out as "00", and a number is written as days.
    std::string p, dd;
    // With "88" in either slot the protest code "06" is dropped: "88" and "06" give "8800". The
    // days then come from DiasDeProtesto, not from the dates.
    if (i1 == "88" || i2 == "88") {
        if (i1 == "06") i1 = "00";
        if (i2 == "06") i2 = "00";
        dd = std::to_string(t.DiasDeProtesto());
        p = z2(i1) + z2(i2);
    } else {
        p = z2(i1) + z2(i2);
        if (t.DataProtesto() > 0 && t.DataProtesto() > t.Vencimento()) {
            dd = "  ";
            const int d1 = WholeDays(t.Vencimento(), t.DataProtesto());
            const int dp = t.TipoDiasProtesto() == diCorridos ? d1 : DiasUteisApos(t.Vencimento(), t.DataProtesto());
            // For 3 to 5 days the day count is itself the instruction and the days field stays
            // blank: 5 days with an empty first slot and "07" in the second give "0507". If other
            // codes hold both slots, the pair stays as it was.
            if (dp >= 3 && dp <= 5) {
                const std::string x = IntDigits(dp, 2);
                if (i1.empty() || i1 == x) p = x + (i2 == x ? "00" : z2(i2));
                else if (i2.empty() || i2 == x) p = z2(i1) + x;
            } else {
                // Other counts use "06" in a free slot, with the days in their own field: 10 days
                // and two empty slots give "0600" and "10" at this point.
                if (i1.empty() || i1 == "06") p = "06" + (i2 == "06" ? "00" : z2(i2));
                else if (i2.empty() || i2 == "06") p = z2(i1) + "06";
                dd = std::to_string(d1);
            }
            // Kept as the bank's layout has it: this rewrites "0600" to "0006".
            if (t.TipoDiasProtesto() == diCorridos && d1 >= 6 &&
                (i1.empty() || i1 == "06" || i2.empty() || i2 == "06")) {
                if (i1.empty() || i1 == "06") p = "06" + z2(i2);
                // The test on i1 keeps "0600" when the title itself had "06" in the first slot;
                // with both slots empty the pair ends as "0006".
                if ((i2.empty() || i2 == "06") && i1 != "06") p = z2(i1) + "06";
                dd = std::to_string(d1);
            }
        } else if (m != "02") {
            dd = "  ";
        }
        // Instructions with these numbers replace the pair worked out from the protest date and
        // leave the days field blank: "10" with "06" becomes "1000". An empty slot reads as 0,
        // which is not in the list.
        static const int kDias[] = {3, 4, 5, 10, 15, 20, 25, 30, 35, 40, 45};
        auto diasProtesto = [&](const std::string& s) {
            return std::find(std::begin(kDias), std::end(kDias), ToInt(s, 0)) != std::end(kDias);
        };
        if (diasProtesto(i1) || diasProtesto(i2)) {
            if (i1 == "06") i1 = "00";
            if (i2 == "06") i2 = "00";
            dd = "  ";
            p = z2(i1) + z2(i2);
        }
    }
    std::string campoDias;
    // Negativation days, when there are any, take the field ahead of the protest days in dd.
    if (t.DiasDeNegativacao() >= 1) campoDias = NumeroCampo(t.DiasDeNegativacao(), 2, TituloCampo(t, "dias de negativação"));
    else if (dd == "  ") campoDias = dd;
    else if (dd.empty()) campoDias = "00";
    else campoDias = NumeroCampo(ToInt(dd, 0), 2, TituloCampo(t, "dias de protesto"));

    // 11. Collection type (the carteira must be a whole number here).
    int carteiraEstrita = 0;
    // The tolerant reading at the top turned a bad carteira into 0; here the same text stops the
    // title.
    if (!sys::TryStrToInt(util::Trim(t.Carteira()), carteiraEstrita))
        throw EOrviBoleto("'" + t.Carteira() + "' is not a valid integer value");
    // Five blanks unless the carteira is 11 or 17 and the kind is one of the three below. The kind
    // is the payee's, while the CNAB 240 writer looks at the title's.
    std::string tipoCobranca(5, ' ');
    if (carteiraEstrita == 11 || carteiraEstrita == 17) {
        switch (c.CaracTitulo) {
            case tcVinculada: tipoCobranca = "02VIN"; break;
            case tcDescontada: tipoCobranca = "04DSC"; break;
            case tcVendor: tipoCobranca = "08VDR"; break;
            default: break;
        }
    }

    std::string dataDesconto = "000000";
    // A discount whose date is unset, or not after 1 January 2000, is written with "777777"; no
    // discount at all leaves zeros.
    if (t.ValorDesconto > Currency())
        dataDesconto = t.DataDesconto <= sys::EncodeDate(2000, 1, 1) ? "777777" : Data6(t.DataDesconto);

    const TOrviSacado& s = t.Sacado();
    const TOrviSacadoAvalista& a = s.SacadoAvalista;
    const std::string tipoSacado = s.Pessoa == pFisica ? "01" : (s.Pessoa == pJuridica ? "02" : "00");
    const std::string tipoCedente = c.TipoInscricao == pFisica ? "01" : "02";
    std::string mensagem;
    // The name is cut so that both forms fill the same width: 21 + 5 + 14 for a CNPJ and 25 + 4 +
    // 11 for a CPF, 40 characters when the document is digits only.
    if (!a.CNPJCPF.empty())
        mensagem = a.Pessoa == pJuridica ? util::LeftStr(a.NomeAvalista, 21) + " CNPJ" + a.CNPJCPF
                                         : util::LeftStr(a.NomeAvalista, 25) + " CPF" + a.CNPJCPF;
    // The title's own first message replaces the guarantor text, while the "A" mark further down
    // still follows the guarantor's document.
    if (!t.Mensagem().empty() && !t.Mensagem()[0].empty()) mensagem = t.Mensagem()[0];

    std::string dl = "   ";
    const TDateTime limite = std::max(t.DataBaixa, t.DataLimitePagto());
    if ((m == "01" || m == "39") && limite > t.Vencimento())
        dl = NumeroCampo(WholeDays(t.Vencimento(), limite), 3, TituloCampo(t, "dias para recebimento"));
    // Movement "39" reuses the discount date field for the limit: 60 days give "060000". It must
    // come after dl and dataDesconto are set, as it overwrites the latter.
    if (m == "39") {
        p = "0000";
        dataDesconto = dl + "000";
    }
    const std::string parcial = sete ? (t.TipoPagamento() == tpNao_Aceita_Valor_Divergente ? "N" : "S") : " ";

    const std::string avalistaA = a.CNPJCPF.empty() ? " " : "A";
    // Without the variation the bank would read variation 000.
    if (TrimView(c.Modalidade).empty())
        throw EOrviBoleto(TituloCampo(t, "variação") + ": informe a modalidade do cedente (a variação da carteira)");
    const std::string modalidade = ZeroLeft(TrimView(c.Modalidade), 3);
    std::string endereco(TrimView(s.Logradouro));
    endereco.append(", ").append(TrimView(s.Numero)).append(", ").append(TrimView(s.Complemento));
    const std::string cnpj = ZeroLeft(LettersDigitsUpper(c.CNPJCPF()), 14);
    const std::string agencia = ZeroLeft(c.Agencia(), 4);
    const std::string conta = detail::RightStr(c.Conta(), 8);
    const std::string sequencia = seq();
    const std::string cep = CepDigitos(t, s.CEP, "CEP do pagador");
    const std::string inscricaoSacado = ZeroLeft(LettersDigitsUpper(s.CNPJCPF), 14);
    // In record 1 a convênio of 4 characters is filled with zeros and other sizes with blanks:
    // "1234" becomes "001234" and "12345" becomes " 12345".
    const std::string_view conv = TrimView(c.Convenio);
    // Columns 1-101 by the convênio's size, then the fields both records share.
    std::string linha =
        sete ? Escrever(bancobrasil400::kDetalhe7,
                        {tipoCedente, cnpj, agencia, c.AgenciaDigito, conta, c.ContaDigito, conv, t.SeuNumero.view(),
                         ZeroLeft(nosso, 17), avalistaA, modalidade, tipoCobranca, t.Carteira(), m, t.NumeroDocumento,
                         t.Vencimento(), t.ValorDocumento(), Especie400(t.EspecieDoc), t.Aceite == atSim ? "A" : "N",
                         t.DataDocumento, p, t.ValorMoraJuros, dataDesconto, t.ValorDesconto, t.ValorIOF,
                         t.ValorAbatimento, tipoSacado, inscricaoSacado, s.NomeSacado, endereco, TrimView(s.Bairro),
                         cep, TrimView(s.Cidade), s.UF, mensagem, campoDias, parcial, sequencia},
                        &t)
             : Escrever(bancobrasil400::kDetalhe1,
                        {tipoCedente, cnpj, agencia, c.AgenciaDigito, conta, c.ContaDigito,
                         Length(conv) == 4 ? ZeroLeft(conv, 6) : BlankLeft(conv, 6), t.SeuNumero.view(), nosso,
                         digito, avalistaA, modalidade, tipoCobranca, t.Carteira(), m, t.NumeroDocumento,
                         t.Vencimento(), t.ValorDocumento(), Especie400(t.EspecieDoc), t.Aceite == atSim ? "A" : "N",
                         t.DataDocumento, p, t.ValorMoraJuros, dataDesconto, t.ValorDesconto, t.ValorIOF,
                         t.ValorAbatimento, tipoSacado, inscricaoSacado, s.NomeSacado, endereco, TrimView(s.Bairro),
                         cep, TrimView(s.Cidade), s.UF, mensagem, campoDias, parcial, sequencia},
                        &t);
    remessa.push_back(UpperAscii(std::move(linha)));

    // The fine record goes out even without a fine, marked "9" with a zero date, because it also
    // carries the limit days in dl.
    if (m == "01") {
        const bool comMulta = t.PercentualMulta > 0;
        remessa.push_back(UpperAscii(Escrever(
            bancobrasil400::kMulta,
            {comMulta ? (t.MultaValorFixo ? "1" : "2") : "9",
             comMulta ? Data6(detail::DataDaMulta(t)) : std::string("000000"), t.PercentualMulta, dl, seq()},
            &t)));
        // The code above rewrites "06" in i1 and i2 but leaves "88" alone, so the test still sees
        // the title's request.
        if (i1 == "88" || i2 == "88")
            remessa.push_back(
                UpperAscii(Escrever(bancobrasil400::kNegativacao, {ZeroLeft(t.OrgaoNegativador(), 2)}, &t)));
    }
}

// Numbers itself from the list size, so it must be the last record appended: after five lines it
// is 6.
void TOrviBancoBrasil::GerarRegistroTrailler400(TStringList& remessa) {
    remessa.push_back(Escrever(cnab400::kTrailer, {static_cast<std::int64_t>(remessa.size()) + 1}));
}

}  // namespace boleto
