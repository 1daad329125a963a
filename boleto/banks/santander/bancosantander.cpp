// Santander: nosso número digit, free field, printed fields and the codes
// both remittance layouts share.
#include "boleto/banks/santander/bancosantander.h"

#include <platform/util/text.h>

#include "boleto/boleto.h"
#include "boleto/detail/cnabfields.h"
#include "boleto/detail/strings.h"

namespace boleto {

namespace util = platform::util;
using namespace detail;

TOrviBancoSantander::TOrviBancoSantander(TOrviBanco& owner) : TOrviBancoClass(owner) {}

std::string TOrviBancoSantander::MontarCampoCalculoDigito(const TOrviTitulo& t) {
    // One composition for both layouts and printing: the digit covers the whole number.
    return t.NossoNumero();
}

// Gives 12 digits, a space and the check digit: "123" becomes "000000000123" followed by its
// digit. The free field is built from this same text, so a change of format here also reaches the
// bar code.
std::string TOrviBancoSantander::MontarCampoNossoNumero(const TOrviTitulo& t) {
    const std::string nosso = ZeroLeft(t.NossoNumero(), 12);
    if (Boleto().Configuracoes().WebService.VersaoDF == "V1") return nosso;
    return nosso + " " + CalcularDigitoVerificador(t);
}

// The carteira is compared as a number, so "4" and "004" both give 102. Text that is not a number
// becomes -1 and, like any other carteira, is returned unchanged.
std::string TOrviBancoSantander::MontarCampoCarteira(const TOrviTitulo& t) {
    switch (ToInt(t.Carteira(), -1)) {
        case 4: return "102";
        case 5: return "101";
        case 6: return "201";
        default: return t.Carteira();
    }
}

// Settles the modality, checks that each part fits, then joins them. It takes the payee data as
// arguments and reads no bank object, so it can be called without a TOrviBancoSantander.
std::string santander::CampoLivre(const TOrviTitulo& t, const std::string& codigoCedente, const std::string& nosso,
                                  const std::string& modalidadeCedente, const std::string& carteiraImpressa) {
    const std::string codigo = util::Trim(codigoCedente);
    // The modality (101, 102, 201) is the carteira's kind: without one set for
    // the payee it is the printed carteira's, never written as 000.
    std::string modalidade = util::Trim(modalidadeCedente);
    // The payee's modality wins and is not renumbered: "0102" set there has four characters and is
    // refused further down, while the same text as a carteira becomes "102".
    if (modalidade.empty()) {
        // A carteira kept with leading zeros ("0102") is its number.
        modalidade = util::Trim(carteiraImpressa);
        // Only an all-digit value above zero is renumbered; anything else passes on unchanged and
        // is refused by the next test.
        if (!modalidade.empty() && DigitsOnly(modalidade) == modalidade && ToInt(modalidade, 0) > 0)
            modalidade = std::to_string(ToInt(modalidade, 0));
    }
    // Covers both sources at once: empty, with letters, or zero such as "000".
    if (modalidade.empty() || DigitsOnly(modalidade) != modalidade || ToInt(modalidade, 0) == 0)
        throw EOrviBoleto(TituloCampo(t, "campo livre") +
                          ": informe a modalidade do cedente (101, 102 ou 201) ou a carteira do título");
    // A payee code, number or modality that does not fit would shift the bar code.
    if (codigo.size() > 7 || nosso.size() > 13 || modalidade.size() > 3)
        throw EOrviBoleto(TituloCampo(t, "campo livre") + ": código do cedente \"" + codigo + "\" e modalidade \"" +
                          modalidade + "\" não compõem o código de barras");
    // The size checks above fix the length at 1 + 7 + 13 + 1 + 3 = 25. Code 1234567, number
    // 0000000001234 and modality 101 give 9123456700000000012340101.
    return "9" + ZeroLeft(codigo, 7) + ZeroLeft(nosso, 13) + "0" + ZeroLeft(modalidade, 3);
}

std::string TOrviBancoSantander::DefineCampoLivreCodigoBarras(const TOrviTitulo& t) {
    const TOrviCedente& c = Cedente();
    // The printed number has a space before its digit; DigitsOnly drops it, so 12 digits and the
    // check digit fill the 13 places.
    return santander::CampoLivre(t, c.CodigoCedente, DigitsOnly(MontarCampoNossoNumero(t)), c.Modalidade,
                                 MontarCampoCarteira(t));
}

std::string TOrviBancoSantander::MontarCampoCodigoCedente(const TOrviTitulo&) {
    const TOrviCedente& c = Cedente();
    return c.Agencia() + "-" + c.AgenciaDigito + "/" + c.CodigoCedente;
}

// The layout must be set before this is called, since the same species has different codes: DS is
// 04 in CNAB 240 and 06 in CNAB 400. Letters are compared as they stand, without a change of case.
std::string TOrviBancoSantander::DefineEspecieDoc(const TOrviTitulo& t) {
    const std::string e = util::Trim(t.EspecieDoc);
    if (Boleto().LayoutRemessa == c240) {
        static constexpr std::string_view k[][2] = {{"DM", "02"},  {"DS", "04"},  {"NP", "12"},  {"NR", "13"},
                                                    {"RC", "17"},  {"AP", "20"},  {"BCC", "31"}, {"BDP", "32"},
                                                    {"BDA", "33"}, {"CH", "97"},  {"ND", "98"}};
        for (const auto& row : k)
            if (e == row[0]) return std::string(row[1]);
        // A title may already hold the bank's code instead of the abbreviation; the ones listed
        // here pass as they are.
        for (std::string_view codigo : {"02", "04", "12", "13", "17", "20", "97", "98"})
            if (t.EspecieDoc == codigo) return t.EspecieDoc;
        throw platform::sys::Exception("Espécie de documento informada incorretamente!");
    }
    static constexpr std::string_view k[][2] = {{"DM", "01"}, {"NP", "02"}, {"NS", "03"},  {"RC", "05"},
                                                {"DS", "06"}, {"LC", "07"}, {"BDP", "08"}, {"BCC", "19"}};
    for (const auto& row : k)
        if (e == row[0]) return std::string(row[1]);
    // Unlike CNAB 240, which throws, this layout returns a species it does not know as the title
    // holds it.
    return t.EspecieDoc;
}

std::string TOrviBancoSantander::DefineTipoSacado(const TOrviTitulo& t) {
    switch (t.Sacado().Pessoa) {
        case pFisica: return "01";
        case pJuridica: return "02";
        case pOutras: return "99";
        default: return "00";
    }
}

// Several kinds share code 5, so the kind cannot be recovered from the code. Kinds without a case,
// such as tcSimples, go as 1.
std::string TOrviBancoSantander::DefineCaracTitulo(const TOrviTitulo& t) {
    switch (t.CaracTitulo) {
        case tcVinculada: case tcDireta: case tcSimplesRapComReg: return "5";
        case tcCaucionada: return "3";
        case tcDescontada: return "4";
        case tcCaucionadaRapComReg: return "6";
        default: return "1";
    }
}

std::string TOrviBancoSantander::DefineTipoDiasProtesto(const TOrviTitulo& t) {
    switch (t.TipoDiasProtesto()) {
        case diCorridos: return "1";
        case diUteis: return "2";
        default: return "0";
    }
}

// Works on trimmed copies, so the title keeps its own instructions. In CNAB 240 the text is
// instruction 1, two digits of days and instruction 2: five running days with both instructions
// empty give "1052", and no protest gives "0002".
TOrviBancoSantander::Instrucoes TOrviBancoSantander::InstrucoesProtesto(const TOrviTitulo& t) {
    Instrucoes r{util::Trim(t.Instrucao1()), util::Trim(t.Instrucao2()), {}};
    if (Boleto().LayoutRemessa == c240) {
        std::string dias = "00";
        if (t.DataProtesto() != 0 && t.DiasDeProtesto() > 0) {
            // A code the title already holds from this set is kept; any other value, the empty one
            // included, is replaced by the code for the kind of days.
            if (r.instrucao1 != "0" && r.instrucao1 != "1" && r.instrucao1 != "2" && r.instrucao1 != "3" &&
                r.instrucao1 != "9")
                r.instrucao1 = DefineTipoDiasProtesto(t);
            dias = NumeroCampo(t.DiasDeProtesto(), 2, TituloCampo(t, "dias de protesto"));
        } else {
            // Without a protest date and days, the title's own instruction 1 is dropped, so the
            // record cannot ask for a protest with 00 days.
            r.instrucao1 = "0";
        }
        // An empty write-off code becomes 2; one outside 1 to 3 stops the remittance.
        if (r.instrucao2.empty()) r.instrucao2 = "2";
        else if (r.instrucao2 != "1" && r.instrucao2 != "2" && r.instrucao2 != "3")
            throw platform::sys::Exception("Código de Baixa/Devolução informado incorretamente!");
        r.texto = r.instrucao1 + dias + r.instrucao2;
        return r;
    }
    // In CNAB 400 a protest date that is missing, or not after the due date, gives "00" and leaves
    // both instructions as the title has them.
    if (t.DataProtesto() <= 0 || t.DataProtesto() <= t.Vencimento()) {
        r.texto = "00";
        return r;
    }
    r.texto = NumeroCampo(WholeDays(t.Vencimento(), t.DataProtesto()), 2, TituloCampo(t, "dias de protesto"));
    // Code 06 is added only if neither slot has it. It takes slot 1 when that is empty, otherwise
    // slot 2, replacing what was there: "02" and "04" become "02" and "06".
    if (r.instrucao1 != "06" && r.instrucao2 != "06") (r.instrucao1.empty() ? r.instrucao1 : r.instrucao2) = "06";
    return r;
}

std::string TOrviBancoSantander::DefineInstrucoesProtesto(const TOrviTitulo& t) { return InstrucoesProtesto(t).texto; }

// Discount and other-data movements have their own code only in CNAB 240; in CNAB 400 they go as
// 01, as do the kinds without a case.
std::string TOrviBancoSantander::TipoOcorrenciaToCodRemessa(TOrviTipoOcorrencia tipo) {
    const bool em240 = Boleto().LayoutRemessa == c240;
    switch (tipo) {
        case toRemessaBaixar: return "02";
        case toRemessaConcederAbatimento: return "04";
        case toRemessaCancelarAbatimento: return "05";
        case toRemessaConcederDesconto: return em240 ? "10" : "01";
        case toRemessaCancelarDesconto: return em240 ? "11" : "01";
        case toRemessaAlterarVencimento: return "06";
        case toRemessaProtestar: return "09";
        case toRemessaCancelarInstrucaoProtesto: return "18";
        case toRemessaAlterarNumeroControle: return "08";
        case toRemessaAlterarControleParticipante: return "07";
        case toRemessaNaoProtestar: return "98";
        case toRemessaAlterarOutrosDados: return em240 ? "31" : "01";
        case toRemessaAlterarValorMinimo: return "48";
        case toRemessaAlterarValorMaximo: return "49";
        case toRemessaAlteracaoValorNominal: return "47";
        default: return "01";
    }
}

// Does not look at the layout, so it is not an exact inverse for CNAB 400: a discount granted is
// written there as 01, and 01 reads back as toRemessaRegistrar.
TOrviTipoOcorrencia TOrviBancoSantander::CodOcorrenciaToTipoRemessa(int codigo) {
    switch (codigo) {
        case 2: return toRemessaBaixar;
        case 4: return toRemessaConcederAbatimento;
        case 5: return toRemessaCancelarAbatimento;
        case 6: return toRemessaAlterarVencimento;
        case 7: return toRemessaAlterarControleParticipante;
        case 8: return toRemessaAlterarNumeroControle;
        case 9: return toRemessaProtestar;
        case 10: return toRemessaConcederDesconto;
        case 11: return toRemessaCancelarDesconto;
        case 18: return toRemessaCancelarInstrucaoProtesto;
        case 31: return toRemessaAlterarOutrosDados;
        case 47: return toRemessaAlteracaoValorNominal;
        case 48: return toRemessaAlterarValorMinimo;
        case 49: return toRemessaAlterarValorMaximo;
        case 98: return toRemessaNaoProtestar;
        default: return toRemessaRegistrar;
    }
}

// The three-digit forms are matched before falling back to the first character: "102" gives 4,
// where the fallback would give 1. A carteira of one digit, such as "5", comes back as itself, and
// an empty one gives 0.
std::string TOrviBancoSantander::DefineCodigoCarteira(const TOrviTitulo& t) {
    const std::string carteira = t.Carteira();
    std::string codigo = carteira.empty() ? "0" : carteira.substr(0, 1);
    // Must stay above the next test, which matches the same two carteiras and would return 5 even
    // when the bank issues the boleto.
    if (Cedente().ResponEmissao == tbBancoEmite && (carteira == "101" || carteira == "005")) return "1";
    if (carteira == "101" || carteira == "005") return "5";
    if (carteira == "201" || carteira == "006") return "6";
    if (carteira == "102" || carteira == "004") return "4";
    return codigo;
}

}  // namespace boleto
