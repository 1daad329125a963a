/*
 * Turns NF-e codes and enumerators into the Portuguese texts printed on the DANFE. Enumerators
 * index their table directly through ByOrdinal, while vehicle codes that arrive as numbers or
 * digits go through ByNumber, which shifts them by the first code of the table. Codes with gaps or
 * letters are matched one by one. An enumerator outside its table prints nothing, but an unknown
 * vehicle code prints a "not defined" text. The tables are constant and no function keeps state,
 * so calls may come in any order.
 */
#include "danfetextos.h"

#include <fiscal/dfe/lookup.h>

#include <charconv>
#include <iterator>

namespace fiscal::nfe {

namespace detail {
// from_chars takes no leading blank or plus sign, and the check on p refuses trailing characters,
// so "04" gives 4 but "4x" and "4 " give 0. Empty or overflowing text sets ec and also gives 0.
// The callers here look up tables that start at 1, so 0 always lands in their "not defined"
// branch.
int WholeNumberOrZero(std::string_view s) {
  int n = 0;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
  if (ec != std::errc() || p != s.data() + s.size()) return 0;
  return n;
}
}  // namespace detail

namespace {

// The enumerator's number is the index, so each table must list its texts in the enumeration's
// declared order. N comes from the array itself, which keeps the bound right when a text is added.
template <std::size_t N>
std::string ByOrdinal(unsigned v, const char* const (&texts)[N]) {
  return v < N ? texts[v] : "";
}

// Needs codes without gaps. With first = 1, code 6 reads index 5, "06-AUTOMÓVEL"; code 0 gives
// index -1 and is refused.
template <std::size_t N>
std::string ByNumber(int n, const char* const (&texts)[N], int first) {
  int i = n - first;
  return i >= 0 && i < static_cast<int>(N) ? texts[i] : "";
}

// Position is the code minus 1, as in the three tables below, so a new text belongs at the place
// its printed number demands.
constexpr const char* kTipoVeiculo[] = {
    "01-BICICLETA", "02-CICLOMOTOR", "03-MOTONETA", "04-MOTOCICLETA", "05-TRICICLO",
    "06-AUTOMÓVEL", "07-MICROONIBUS", "08-ONIBUS", "09-BONDE", "10-REBOQUE",
    "11-SEMI-REBOQUE", "12-CHARRETE", "13-CAMIONETA", "14-CAMINHÃO", "15-CARROÇA",
    "16-CARRO DE MÃO", "17-CAMINHÃO TRATOR", "18-TRATOR DE RODAS", "19-TRATOR DE ESTEIRAS",
    "20-TRATOR MISTO", "21-QUADRICICLO", "22-CHASSI/PLATAFORMA", "23-CAMINHONETE",
    "24-SIDE-CAR", "25-UTILITÁRIO", "26-MOTOR-CASA"};
constexpr const char* kEspecie[] = {"01-PASSAGEIRO", "02-CARGA", "03-MISTO", "04-CORRIDA",
                                    "05-TRAÇÃO", "06-ESPECIAL", "07-COLEÇÃO"};
constexpr const char* kCor[] = {"01-AMARELO", "02-AZUL", "03-BEGE", "04-BRANCA", "05-CINZA",
                                "06-DOURADA", "07-GRENÁ", "08-LARANJA", "09-MARROM", "10-PRATA",
                                "11-PRETA", "12-ROSA", "13-ROXA", "14-VERDE", "15-VERMELHA",
                                "16-FANTASIA"};
constexpr const char* kCombustivel[] = {
    "01-ÁLCOOL", "02-GASOLINA", "03-DIESEL", "04-GASOGÊNIO", "05-GÁS METANO",
    "06-ELETRICO/F INTERNA", "07-ELETRICO/F EXTERNA", "08-GASOLINA/GNC", "09-ÁLCOOL/GNC",
    "10-DIESEL / GNC", "11-VIDE CAMPO OBSERVAÇÃO", "12-ÁLCOOL/GNV", "13-GASOLINA/GNV",
    "14-DIESEL/GNV", "15-GÁS NATURAL VEICULAR", "16-ÁLCOOL/GASOLINA", "17-GASOLINA/ÁLCOOL/GNV",
    "18-GASOLINA/ELÉTRICO", "19-GASOLINA/ÁLCOOL/ELÉTRICO", "20-GÁS/NATURAL/LIQUEFEITO",
    "21-DIESEL/ELÉTRICO", "22-HÍBRIDO", "23-HÍBRIDO PLUG-IN", "24-ELÉTRICO",
    "25-CÉLULA COMBUSTÍVEL", "26-HÍBRIDO/GÁS NATURAL VEICULAR", "27-ETANOL/ELÉTRICO"};
// Indexed by enumerator. These texts carry no number, so a slip in their order would print a wrong
// brand without any visible sign.
constexpr const char* kBandeira[] = {
    "Visa", "MasterCard", "AmericanExpress", "Sorocred", "Diners Club", "Elo", "Hipercard",
    "Aura", "Cabal", "Alelo", "BanesCard", "CalCard", "Credz", "Discover", "GoodCard",
    "GreenCard", "Hiper", "JcB", "Mais", "MaxVan", "Policard", "RedeCompras", "Sodexo",
    "ValeCard", "Verocheque", "VR", "Ticket", "Outros"};

}  // namespace

std::string IndicadorProcessoToDescrStr(TpcnIndicadorProcesso v) {
  static constexpr const char* t[] = {"SEFAZ", "JUSTIÇA FEDERAL", "JUSTIÇA ESTADUAL",
                                      "SECEX / RFB", "CONFAZ", "OUTROS"};
  return ByOrdinal(v, t);
}
std::string VeiculosCondicaoStr(TpcnCondicaoVeiculo v) {
  static constexpr const char* t[] = {"1-ACABADO", "2-INACABADO", "3-SEMI-ACABADO"};
  return ByOrdinal(v, t);
}
// The digit in the text is not the index: the fourth enumerator, number 3, prints "0-OUTROS".
std::string VeiculosTipoOperStr(TpcnTipoOperacao v) {
  static constexpr const char* t[] = {"1-VENDA CONCESSIONÁRIA", "2-FAT. DIRETO CONS. FINAL",
                                      "3-VENDA DIRETA", "0-OUTROS"};
  return ByOrdinal(v, t);
}
std::string ArmaTipoStr(TpcnTipoArma v) {
  static constexpr const char* t[] = {"0-USO PERMITIDO", "1-USO RESTRITO"};
  return ByOrdinal(v, t);
}

std::string FormaPagamentoToDescricao(TpcnFormaPagamento v) {
  static constexpr const char* t[] = {
      "Dinheiro", "Cheque", "Cartão de Crédito", "Cartão de Débito",
      "Cartão da Loja (Private Label)", "Vale Alimentação", "Vale Refeição", "Vale Presente",
      "Vale Combustível", "Duplicata Mercantil", "Boleto Bancário", "Deposito Bancário",
      "PIX - Dinâmico", "Transferência Bancária", "Programa Fidelidade", "Sem Pagamento",
      "Regime Especial NFF", "Outro", "PIX - Estático", "Crédito em Loja",
      "Falha de hardware do sistema emissor", "Pagamento Posterior", "PIX - Automatico",
      "TEF - Book Transfer"};
  // Stops the build when a payment form is added after the last one without its text. It checks
  // the count, not the order.
  static_assert(std::size(t) == fpTEFBookTransfer + 1);
  return ByOrdinal(v, t);
}

std::string BandeiraCartaoToDescStr(TpcnBandeiraCartao v) { return ByOrdinal(v, kBandeira); }

std::string ModalidadeFreteToDesStr(TpcnModalidadeFrete mode, TpcnVersaoDF versao) {
  static constexpr const char* antes400[] = {"0 - EMITENTE", "1 - DEST/REM", "2 - TERCEIROS",
                                             "3 - PROP/REMT", "4 - PROP/DEST", "9 - SEM FRETE"};
  static constexpr const char* desde400[] = {"0 - REMETENTE", "1 - DESTINATARIO", "2 - TERCEIROS",
                                             "3 - PROP/REMT", "4 - PROP/DEST", "9 - SEM FRETE"};
  // The two tables differ just in the first two texts. The sixth enumerator, number 5, prints "9 -
  // SEM FRETE".
  return versao == ve400 ? ByOrdinal(mode, desde400) : ByOrdinal(mode, antes400);
}

// A switch, because the codes jump from 4 to 9. Code 7 prints "7NÃO DEFINIDO".
std::string VeiculosRestricaoStr(int tpRest) {
  switch (tpRest) {
    case 0: return "0-NÃO HÁ";
    case 1: return "1-ALIENAÇÃO FIDUCIÁRIA";
    case 2: return "2-RESERVA DE DOMICÍLIO";
    case 3: return "3-RESERVA DE DOMÍNIO";
    case 4: return "4-PENHOR DE VEÍCULOS";
    case 9: return "9-OUTRAS";
    default: return std::to_string(tpRest) + "NÃO DEFINIDO";
  }
}
std::string VeiculosEspecieStr(int espVeic) {
  std::string t = ByNumber(espVeic, kEspecie, 1);
  // An empty result can stand for "not found" because no text in the table is empty.
  return t.empty() ? std::to_string(espVeic) + "NÃO DEFINIDA" : t;
}
std::string VeiculosTipoStr(int tpVeic) {
  std::string t = ByNumber(tpVeic, kTipoVeiculo, 1);
  return t.empty() ? std::to_string(tpVeic) + "NÃO DEFINIDO" : t;
}
std::string VeiculosCorDENATRANStr(std::string_view cCorDENATRAN) {
  std::string t = ByNumber(detail::WholeNumberOrZero(cCorDENATRAN), kCor, 1);
  // The fallback repeats the input as it came, not the parsed number, so "4x" prints "4xNÃO
  // DEFINIDA" and not a 0.
  return t.empty() ? std::string(cCorDENATRAN) + "NÃO DEFINIDA" : t;
}
std::string VeiculosCombustivelStr(std::string_view tpComb) {
  std::string t = ByNumber(detail::WholeNumberOrZero(tpComb), kCombustivel, 1);
  return t.empty() ? std::string(tpComb) + "NÃO DEFINIDO" : t;
}
// Case matters, and unlike the other vehicle texts the fallback does not repeat the input: "r"
// prints just "NÃO DEFINIDA".
std::string VeiculosVinStr(std::string_view vin) {
  if (vin == "R") return "R-REMARCADO";
  if (vin == "N") return "N-NORMAL";
  return "NÃO DEFINIDA";
}

}  // namespace fiscal::nfe
