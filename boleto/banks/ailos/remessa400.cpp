// Ailos CNAB 400 remittance: header, one detail type 7 per title (and the
// fine record 5/99 after it), trailer. Every record is upper-cased; titles
// are not changed by writing.
#include <platform/sys/datetime.h>
#include <platform/util/text.h>

#include "boleto/banks/ailos/bancoailos.h"
#include "boleto/banks/ailos/registros400.h"
#include "boleto/boleto.h"
#include "boleto/detail/cnabfields.h"
#include "boleto/detail/registro.h"
#include "boleto/detail/strings.h"

namespace boleto {

namespace util = platform::util;
namespace sys = platform::sys;
using namespace detail;

namespace ailos {

// Zero-filled on the left, never cut: a longer value is refused.
std::string ZerosAEsquerda(const TOrviTitulo* t, const std::string& s, std::size_t n, const char* campo) {
    // The message names the title when there is one and the remittance otherwise, so callers
    // without a title pass null.
    if (s.size() > n) {
        const std::string onde = t ? TituloCampo(*t, campo) : std::string("Remessa, ") + campo;
        throw EOrviBoleto(onde + ": o valor " + s + " não cabe em " + std::to_string(n) + " posições");
    }
    // Both sizes are unsigned, so the check above also keeps this subtraction from wrapping round
    // to a huge count. "123" in 5 places becomes "00123", and an empty value becomes all zeros.
    return std::string(n - s.size(), '0') + s;
}

// Digits read as a number (0 without digits).
std::int64_t Inteiro(std::string_view s) {
    // Separators vanish and what remains is read as one number: "1234-5" gives 12345.
    const std::string d = DigitsOnly(s);
    return d.empty() ? 0 : ToInt(d, 0);
}

}  // namespace ailos

namespace {

// The comparison is exact, so a species in lower case or with spaces around it is not found and
// goes out as "00". The 240 layout does not use this table.
const char* Especie(const std::string& e) {
    static constexpr const char* k[][2] = {{"DM", "01"}, {"NP", "02"}, {"NS", "03"}, {"RC", "05"},
                                           {"LC", "08"}, {"DS", "12"}, {"ND", "13"}};
    for (const auto& row : k)
        if (e == row[0]) return row[1];
    return "00";
}

}  // namespace

// Maps the requested operation to the 400 code; types without a case go out as "01".
// GerarRegistroTransacao400 also compares the result to choose the instruction, so a changed code
// has to be changed there too.
std::string TOrviBancoAilos::CodigoRemessa400(TOrviTipoOcorrencia tipo) {
    switch (tipo) {
        case toRemessaBaixar: return "02";
        case toRemessaConcederAbatimento: return "04";
        case toRemessaCancelarAbatimento: return "05";
        case toRemessaAlterarVencimento: return "06";
        case toRemessaAlterarControleParticipante: return "07";
        case toRemessaAlterarNumeroControle: return "08";
        case toRemessaProtestar: return "09";
        // Both cancellations share code "10", so the difference between them is lost in the file.
        case toRemessaCancelarInstrucaoProtestoBaixa:
        case toRemessaCancelarInstrucaoProtesto: return "10";
        case toRemessaDispensarJuros: return "11";
        case toRemessaAlterarNomeEnderecoSacado: return "12";
        case toRemessaOutrasOcorrencias: return "31";
        case toRemessaCancelarDesconto: return "32";
        default: return "01";
    }
}

// The reverse of CodigoRemessa400 for codes read as numbers. Unknown codes give
// toRemessaRegistrar, matching the "01" that the other direction uses as its default.
TOrviTipoOcorrencia TOrviBancoAilos::CodOcorrenciaToTipoRemessa(int codigo) {
    switch (codigo) {
        case 2: return toRemessaBaixar;
        case 4: return toRemessaConcederAbatimento;
        case 5: return toRemessaCancelarAbatimento;
        case 6: return toRemessaAlterarVencimento;
        case 7: return toRemessaAlterarControleParticipante;
        case 8: return toRemessaAlterarNumeroControle;
        case 9: return toRemessaProtestar;
        // Two types write "10", and only this one comes back: a toRemessaCancelarInstrucaoProtesto
        // does not survive the round trip.
        case 10: return toRemessaCancelarInstrucaoProtestoBaixa;
        case 11: return toRemessaDispensarJuros;
        case 12: return toRemessaAlterarNomeEnderecoSacado;
        case 31: return toRemessaOutrasOcorrencias;
        case 32: return toRemessaCancelarDesconto;
        default: return toRemessaRegistrar;
    }
}

// Has to be the first record in the list, because details and trailer take their sequence number
// from the size of the list.
void TOrviBancoAilos::GerarRegistroHeader400(int numeroRemessa, TStringList& remessa) {
    const TOrviCedente& c = Cedente();
    remessa.push_back(UpperAscii(Escrever(
        ailos400::kHeader, {ailos::Inteiro(c.Agencia()), c.AgenciaDigito, ailos::Inteiro(c.Conta()), c.ContaDigito,
                            c.Nome, IntDigits(fpNumero, 3) + fpNome, sys::Now(), numeroRemessa,
                            ailos::Inteiro(c.Convenio)})));
}

// Checks and builds everything before it touches the list, so a refused title leaves the
// remittance as it was.
void TOrviBancoAilos::GerarRegistroTransacao400(TOrviTitulo& titulo, TStringList& remessa) {
    const TOrviTitulo& t = titulo;
    const TOrviCedente& c = Cedente();
    const TOrviSacado& s = t.Sacado();
    const std::string codigo = CodigoRemessa400(t.OcorrenciaOriginal.Tipo);
    // The record below knows only "01" for pFisica and "02" for the rest; without this check
    // another type would go out as "02".
    if (c.TipoInscricao != pFisica && c.TipoInscricao != pJuridica)
        throw EOrviBoleto(TituloCampo(t, "tipo de inscrição da empresa") +
                          ": só há código para pessoa física ou jurídica");
    const std::string carteira = util::Trim(t.Carteira());
    // Letters and blanks are refused here; otherwise the conversion below could quietly give a
    // wrong number. Spaces around the digits are allowed.
    if (carteira.empty() || DigitsOnly(carteira) != carteira)
        throw EOrviBoleto(TituloCampo(t, "carteira") + ": \"" + t.Carteira() + "\" não é um número");
    // Compared as a number, so "017" is treated like "17".
    const std::int64_t numCarteira = ToInt(carteira, 0);
    // Five spaces unless the carteira is 11 or 17 and the title is of one of the three kinds
    // below.
    std::string caracteristica(5, ' ');
    if (numCarteira == 11 || numCarteira == 17) {
        switch (t.CaracTitulo) {
            case tcVinculada: caracteristica = "02VIN"; break;
            case tcDescontada: caracteristica = "04DSC"; break;
            case tcVendor: caracteristica = "08VDR"; break;
            default: break;
        }
    }
    // The defaults mean no instruction: "00" and two blanks for the days.
    std::string instrucao = "00", dias = "  ";
    // A protest needs code "01" or "09" and a date after the due date. Due on the 10th with
    // protest on the 15th gives instruction "06" and days "05"; more than 99 days do not fit and
    // are refused. Since "01" is also the default code, types without a case of their own can get
    // here too.
    if ((codigo == "01" || codigo == "09") && t.DataProtesto() > 0 && t.DataProtesto() > t.Vencimento()) {
        instrucao = "06";
        dias = ailos::ZerosAEsquerda(&t, std::to_string(WholeDays(t.Vencimento(), t.DataProtesto())), 2,
                                     "dias de protesto");
    } else if (codigo == "02") {
        instrucao = "44";
    }
    const char* pessoa = s.Pessoa == pFisica ? "01" : s.Pessoa == pJuridica ? "02" : "00";
    const TStringList& m = t.Mensagem();
    // Only the first message line has a place in this record; further lines are not written.
    const std::string mensagem = m.empty() ? std::string() : m.front();
    const std::string convenio = DigitsOnly(c.Convenio);
    // The number is the position the record will have. In a list that began empty, the header is 1
    // and the first detail 2; with a fine its extra record is 3, and the next title starts at 4.
    const std::int64_t sequencia = static_cast<std::int64_t>(remessa.size()) + 1;
    std::string detalhe = UpperAscii(Escrever(
        ailos400::kDetalhe,
        {c.TipoInscricao == pFisica ? "01" : "02",
         ailos::ZerosAEsquerda(&t, LettersDigitsUpper(c.CNPJCPF()), 14, "inscrição da empresa"),
         ailos::Inteiro(c.Agencia()), c.AgenciaDigito, ailos::Inteiro(c.Conta()), c.ContaDigito,
         convenio.empty() ? std::string("0") : convenio, t.SeuNumero.view(), MontarNossoNumeroComConta(t),
         ToInt(util::Trim(c.Modalidade), 0), caracteristica, t.Carteira(), codigo, t.NumeroDocumento, t.Vencimento(),
         t.ValorDocumento(), Especie(t.EspecieDoc), t.Aceite == atSim ? "A" : "N", t.DataDocumento, instrucao,
         Cents(t.ValorMoraJuros), t.ValorDesconto, t.ValorAbatimento, pessoa,
         ailos::ZerosAEsquerda(&t, LettersDigitsUpper(s.CNPJCPF), 14, "inscrição do pagador"), s.NomeSacado,
         util::Trim(s.Logradouro) + ", " + util::Trim(s.Numero), util::Trim(s.Bairro), DigitsOnly(s.CEP),
         util::Trim(s.Cidade), s.UF, mensagem, dias, sequencia},
        &t));
    // Stays empty without a fine, and that is what decides below whether a second record is added.
    std::string multa;
    if (t.PercentualMulta > 0) {
        // The fine goes out as a rate in hundredths, 2.5 percent as 250, and takes the number
        // after its detail. It therefore has to follow directly in the list.
        multa = UpperAscii(Escrever(
            ailos400::kMulta,
            {detail::DataDaMora(t) > 0 ? sys::FormatDateTime("ddmmyy", detail::DataDaMora(t)) : std::string("000000"),
             Cents(t.PercentualMulta), sequencia + 1},
            &t));
    }
    // Both records are made before either goes into the list.
    remessa.push_back(std::move(detalhe));
    if (!multa.empty()) remessa.push_back(std::move(multa));
}

// Has to come last: the size is read before the record is added, so a header, two details and one
// fine record make this number 5.
void TOrviBancoAilos::GerarRegistroTrailler400(TStringList& remessa) {
    remessa.push_back(Escrever(ailos400::kTrailer, {static_cast<std::int64_t>(remessa.size()) + 1}));
}

}  // namespace boleto
