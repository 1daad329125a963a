#include "boleto/banks/itau/bancoitau.h"

#include <algorithm>
#include <array>

#include <platform/util/text.h>

#include "boleto/boleto.h"
#include "boleto/detail/cnabfields.h"
#include "boleto/detail/strings.h"

namespace boleto {

namespace util = platform::util;
using namespace detail;

namespace {

constexpr std::array<std::string_view, 18> kCarteirasSemAgenciaConta = {
    "116", "117", "119", "134", "135", "136", "104", "147", "105",
    "112", "212", "166", "113", "126", "131", "145", "150", "168"};

bool IguaisSemCaixa(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               auto up = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
               return up(x) == up(y);
           });
}

}  // namespace

TOrviBancoItau::TOrviBancoItau(TOrviBanco& owner) : TOrviBancoClass(owner) {
    // The identity row does not carry the starting weight.
    fpModuloMultiplicadorAtual = 2;
    fpLeRetorno = true;
}

bool TOrviBancoItau::CarteiraSemAgenciaConta(std::string_view carteira) {
    return std::find(kCarteirasSemAgenciaConta.begin(), kCarteirasSemAgenciaConta.end(), carteira) !=
           kCarteirasSemAgenciaConta.end();
}

std::string TOrviBancoItau::CarteiraNossoNumero(const TOrviTitulo& t) const {
    return t.Carteira() + ZeroLeft(t.NossoNumero(), static_cast<std::size_t>(fpTamanhoMaximoNossoNum));
}

std::string TOrviBancoItau::MontarCampoCalculoDigito(const TOrviTitulo& t) {
    fpModulo.FormulaDigito = frModulo10;
    if (CarteiraSemAgenciaConta(t.Carteira())) return CarteiraNossoNumero(t);
    return Cedente().Agencia() + Cedente().Conta() + CarteiraNossoNumero(t);
}

std::string TOrviBancoItau::DefineCampoLivreCodigoBarras(const TOrviTitulo& t) {
    const TOrviCedente& c = Cedente();
    // The bar code always carries 8 digits, whatever width a return read left.
    return t.Carteira() + ZeroLeft(t.NossoNumero(), 8) + CalcularDigitoVerificador(t) +
           DigitsOnly(c.Agencia() + c.Conta() + c.ContaDigito) + "000";
}

std::string TOrviBancoItau::DefineEspecieDoc(const TOrviTitulo& t) {
    static constexpr std::string_view k240[][2] = {
        {"DM", "01"}, {"NP", "02"}, {"NS", "03"}, {"ME", "04"},  {"RC", "05"},  {"CTR", "06"}, {"CSG", "07"},
        {"DS", "08"}, {"LC", "09"}, {"ND", "13"}, {"DD", "15"},  {"EC", "16"},  {"CPS", "17"}, {"BDP", "18"}};
    static constexpr std::string_view k400[][2] = {
        {"DM", "01"}, {"NP", "02"}, {"NS", "03"}, {"ME", "04"}, {"RC", "05"}, {"CT", "06"}, {"CS", "07"},
        {"DS", "08"}, {"LC", "09"}, {"ND", "13"}, {"DD", "15"}, {"EC", "16"}, {"PS", "17"}};
    if (Boleto().LayoutRemessa == c240) {
        // Untrimmed, any letter case.
        for (const auto& row : k240)
            if (IguaisSemCaixa(t.EspecieDoc, row[0])) return std::string(row[1]);
        return "99";
    }
    const std::string especie = util::Trim(t.EspecieDoc);
    for (const auto& row : k400)
        if (especie == row[0]) return std::string(row[1]);
    return "99";
}

std::string TOrviBancoItau::DefineTipoSacado(const TOrviTitulo& t) {
    switch (t.Sacado().Pessoa) {
        case pFisica: return "1";
        case pJuridica: return "2";
        default: return "9";
    }
}

std::string TOrviBancoItau::DefineInstrucoesProtesto(const TOrviTitulo& t) {
    std::string codigo;
    if (t.DataProtesto() > 0 && t.DataProtesto() > t.Vencimento()) {
        if (t.TipoDiasProtesto() == diCorridos) codigo = "81";
        else if (t.TipoDiasProtesto() == diUteis) codigo = "82";
    } else if (t.DataNegativacao() > 0 && t.DataNegativacao() > t.Vencimento()) {
        codigo = "66";
    }
    if (!codigo.empty() && ZeroLeft(util::Trim(t.Instrucao1()), 2) == "00") return codigo;
    return t.Instrucao1();
}

void TOrviBancoItau::DefineDataProtestoNegativacao(const TOrviTitulo& t) {
    const std::string codigo = DefineCodigoNegativacao(t);
    if (codigo == "7") {
        DataProtestoNegativacao = t.DataNegativacao();
        DiasProtestoNegativacao = std::to_string(t.DiasDeNegativacao());
    } else if (codigo == "0" && t.DataLimitePagto() > 0) {
        DataProtestoNegativacao = t.DataLimitePagto();
        DiasProtestoNegativacao = std::to_string(WholeDays(t.Vencimento(), t.DataLimitePagto()));
    } else if (codigo != "3" && codigo != "8") {
        DataProtestoNegativacao = t.DataProtesto();
        DiasProtestoNegativacao = std::to_string(t.DiasDeProtesto());
    } else {
        DataProtestoNegativacao = 0;
        DiasProtestoNegativacao = "0";
    }
}

std::string TOrviBancoItau::DiasProtestoNegativacaoCampo(const TOrviTitulo& t) const {
    if (DataProtestoNegativacao != 0 && DataProtestoNegativacao > t.Vencimento())
        return NumeroCampo(ToInt(DiasProtestoNegativacao, 0), 2, TituloCampo(t, "dias de protesto"));
    return "00";
}

std::string TOrviBancoItau::DefineNossoNumeroRetorno(std::string_view linha) {
    // The width is the read's own: the layout's stays 8 for the titles made
    // after the read (a 9 left behind would pad their numbers and bar codes).
    return Copy(linha, DefinePosicaoNossoNumeroRetorno(), Boleto().LerNossoNumeroCompleto ? 9 : 8);
}

int TOrviBancoItau::DefinePosicaoNossoNumeroRetorno() { return Boleto().LayoutRemessa == c240 ? 41 : 86; }
int TOrviBancoItau::DefinePosicaoCarteiraRetorno() { return Boleto().LayoutRemessa == c240 ? 38 : 83; }
std::string TOrviBancoItau::DefineCodigoConvenio(int width) {
    return std::string(static_cast<std::size_t>(std::max(width, 0)), ' ');
}
std::string TOrviBancoItau::DefineAgenciaDigito() { return " "; }
std::string TOrviBancoItau::DefineContaDigito() { return " "; }
std::string TOrviBancoItau::DefineDigitoAgenciaConta() { return ZeroLeft(Cedente().ContaDigito, 1); }
std::string TOrviBancoItau::DefineComplementoHeader240() {
    return std::string(54, ' ') + "000" + std::string(12, ' ');
}
void TOrviBancoItau::EhObrigatorioAgenciaDV() {}
void TOrviBancoItau::EhObrigatorioIndicadorSituacao() {}

std::string TOrviBancoItau::MontarCampoNossoNumero(const TOrviTitulo& t) {
    std::string s = CarteiraNossoNumero(t);
    if (s.size() >= 12) s.insert(12, 1, '-');
    else s += '-';
    if (s.size() >= 3) s.insert(3, 1, '/');
    return s + CalcularDigitoVerificador(t);
}

std::string TOrviBancoItau::MontarCampoCodigoCedente(const TOrviTitulo&) {
    const TOrviCedente& c = Cedente();
    return c.Agencia() + "/" + c.Conta() + "-" + c.ContaDigito;
}

}  // namespace boleto
