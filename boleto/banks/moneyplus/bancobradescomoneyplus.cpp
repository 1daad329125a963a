/*
 * Adapts the helpers shared with Bradesco to one bank class. Most methods forward to them, passing
 * Variante::MoneyPlus where the helper tells banks apart and the current LayoutRemessa where the
 * codes depend on the layout. The logic kept here covers the document species, the positions read
 * from a return and the printed payee code. The layout is read from Boleto() at each call, so
 * changing it changes later translations at once.
 */
#include "boleto/banks/moneyplus/bancobradescomoneyplus.h"

#include <platform/util/text.h>

#include "boleto/boleto.h"
#include "boleto/banks/bradesco/bradescocomum.h"
#include "boleto/detail/strings.h"

namespace boleto {

namespace util = platform::util;
using namespace detail;

TOrviBancoBradescoMoneyPlus::TOrviBancoBradescoMoneyPlus(TOrviBanco& owner) : TOrviBancoClass(owner) {
    fpLeRetorno = true;
    FDigitosSequencialArquivoRemessa = 7;
}

std::string TOrviBancoBradescoMoneyPlus::FormatarDigitoModulo() { return bradesco::DigitoP(fpModulo); }

std::string TOrviBancoBradescoMoneyPlus::DefineCampoLivreCodigoBarras(const TOrviTitulo& t) {
    return bradesco::CampoLivre(Cedente(), t);
}

std::string TOrviBancoBradescoMoneyPlus::MontarCampoNossoNumero(const TOrviTitulo& t) {
    return bradesco::CampoNossoNumero(*this, t);
}

// Chooses among three rules: the 240 layout, file version 2, which is left to the base class, and
// the remaining 400 files. The species is trimmed and upper-cased for the comparisons made here.
std::string TOrviBancoBradescoMoneyPlus::DefineEspecieDoc(const TOrviTitulo& t) {
    // The code is the position plus one: CH gives "01", DM "02" and PC, the last, "22". An entry
    // inserted in the middle would shift the codes of those after it.
    static const char* const k240[] = {"CH",  "DM", "DMI", "DS", "DSI", "DR", "LC", "NCC", "NCE",
                                       "NCI", "NCR", "NP", "NPR", "TM", "TS", "NS", "RC", "FAT",
                                       "ND",  "AP", "ME", "PC"};
    const std::string especie = UpperAscii(util::Trim(t.EspecieDoc));
    // An empty result means "not in the list" and lets the caller go on to its own extra codes.
    auto lista240 = [&]() -> std::string {
        for (std::size_t i = 0; i < std::size(k240); ++i)
            if (especie == k240[i]) return IntDigits(static_cast<std::int64_t>(i) + 1, 2);
        return {};
    };
    // After the common list, 23 stands for NF here but for PF in the 400 list below. An unknown
    // species becomes "99".
    if (Boleto().LayoutRemessa == c240) {
        const std::string c = lista240();
        if (!c.empty()) return c;
        if (especie == "NF") return "23";
        if (especie == "DD") return "24";
        if (especie == "CPR") return "25";
        return "99";
    }
    if (fpLayoutVersaoArquivo == 2) return TOrviBancoClass::DefineEspecieDoc(t);
    const std::string c = lista240();
    if (!c.empty()) return c;
    static const char* const kResto[][2] = {{"PF", "23"},  {"DD", "24"},  {"CPR", "25"}, {"WT", "26"},
                                            {"DAE", "27"}, {"DAM", "28"}, {"DAU", "29"}, {"EC", "30"},
                                            {"CC", "31"},  {"BP", "32"},  {"OU", "99"}};
    for (const auto& row : kResto)
        if (especie == row[0]) return row[1];
    // Unlike the 240 branch, an unknown species gives an empty string; "99" is returned only for
    // OU.
    return {};
}

// The agency and account positions follow LayoutRemessa even though a return is being read, so it
// must match the file's layout.
int TOrviBancoBradescoMoneyPlus::DefinePosicaoAgenciaRetorno() { return Boleto().LayoutRemessa == c240 ? 53 : 24; }
int TOrviBancoBradescoMoneyPlus::DefinePosicaoContaRetorno() { return Boleto().LayoutRemessa == c240 ? 59 : 28; }

std::string TOrviBancoBradescoMoneyPlus::MontarCampoCodigoCedente(const TOrviTitulo&) {
    const TOrviCedente& c = Cedente();
    // Converting the account to a number drops its leading zeros: agency "01234", account
    // "0012345" and digit "6" print as "1234 / 12345-6". An account that is not a number prints as
    // 0.
    return detail::RightStr(c.Agencia(), 4) + " / " + std::to_string(ToInt(c.Conta(), 0)) + "-" + c.ContaDigito;
}

TOrviTipoOcorrencia TOrviBancoBradescoMoneyPlus::CodOcorrenciaToTipo(int codigo) {
    return bradesco::CodOcorrenciaToTipo(bradesco::Variante::MoneyPlus, Boleto().LayoutRemessa, codigo);
}

std::string TOrviBancoBradescoMoneyPlus::TipoOcorrenciaToCod(TOrviTipoOcorrencia tipo) {
    return bradesco::TipoOcorrenciaToCod(bradesco::Variante::MoneyPlus, Boleto().LayoutRemessa, tipo);
}

std::string TOrviBancoBradescoMoneyPlus::TipoOcorrenciaToDescricao(TOrviTipoOcorrencia tipo) {
    return bradesco::TipoOcorrenciaToDescricao(bradesco::Variante::MoneyPlus, Boleto().LayoutRemessa, tipo);
}

std::string TOrviBancoBradescoMoneyPlus::CodOcorrenciaToDescricao(int codigo) {
    return bradesco::CodOcorrenciaToDescricao(bradesco::Variante::MoneyPlus, Boleto().LayoutRemessa, codigo);
}

TOrviTipoOcorrencia TOrviBancoBradescoMoneyPlus::CodOcorrenciaToTipoRemessa(int codigo) {
    return bradesco::CodOcorrenciaToTipoRemessa(codigo);
}

// Takes the layout but no variant; its reverse above takes neither, so there the code alone
// decides.
std::string TOrviBancoBradescoMoneyPlus::TipoOcorrenciaToCodRemessa(TOrviTipoOcorrencia tipo) {
    return bradesco::TipoOcorrenciaToCodRemessa(Boleto().LayoutRemessa, tipo);
}

// The occurrence type goes along with the number, because a reason is looked up within its type;
// the layout plays no part.
std::string TOrviBancoBradescoMoneyPlus::CodMotivoRejeicaoToDescricao(TOrviTipoOcorrencia tipo, int codigo) {
    return bradesco::Motivo(bradesco::Variante::MoneyPlus, tipo, codigo);
}

}  // namespace boleto
