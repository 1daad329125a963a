#pragma once
// The bulk changes of the products selected in the price maintenance list:
// section, group, subgroup and stock sector; the ICMS groups, CFOPs and CSTs
// of sales; the federal rates. Each confirmation is one transaction over all
// the products, committed after the last one or rolled back whole.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "backoffice/stock/prices/price_calc.h"
#include "platform/db/database.h"

namespace backoffice::stock::prices {

inline constexpr const char* kMsgConfirmaSecao = "Confirma a Atualização da Seção?";
inline constexpr const char* kMsgConfirmaGrupoIcms = "Confirma a Atualização do Grupo de ICMS?";
inline constexpr const char* kMsgConfirmaImpostos = "Confirma a Atualização dos Impostos?";
inline constexpr const char* kMsgPreenchaTodos = "Verifique se os campos, tem que preencher todos";
inline constexpr const char* kMsgSecaoNaoCadastrada = "Seção não Cadastrada";
inline constexpr const char* kMsgSetorNaoCadastrado = "Setor não Cadastrado";

// The codes as typed; an empty group or subgroup writes null.
struct DestinoSecao {
    std::string Secao, Grupo, SubGrupo, Setor;
};

// Checks the codes (a section and a stock sector must be whole numbers, a
// group and subgroup whole numbers or empty), then writes COD_SEC,
// COD_GRUPO, SUB_GRUPO and CODIGO_SETOR_ESTOQUE of every product. Returns
// the message of what stopped it; nothing is written then.
std::optional<std::string> MoveSecao(platform::db::Database& db, const std::vector<int>& produtos,
                                     const DestinoSecao& d);

// Index order of the four sales kinds: inside taxpayer, outside taxpayer,
// inside final consumer, outside final consumer.
enum VendaIcms { viContEst, viContFora, viCFEst, viCFFora };

struct IcmsVendas {
    std::array<std::string, 4> Grupo, Cfop, Cst;
};

// kMsgPreenchaTodos when one of the twelve inputs is empty after trimming.
std::optional<std::string> ValidaIcms(const IcmsVendas& v);
// Writes the twelve columns of every product (groups and CFOPs as whole
// numbers, CSTs as trimmed text).
std::optional<std::string> AlteraIcms(platform::db::Database& db, const std::vector<int>& produtos,
                                      const IcmsVendas& v);

struct ImpostosFederais {
    Currency Pis, Cofins, Ir, Csll, Outras;
    bool Isento = false;  // PIS and COFINS are written as 0
};
std::optional<std::string> AlteraImpostos(platform::db::Database& db, const std::vector<int>& produtos,
                                          const ImpostosFederais& v);

}  // namespace backoffice::stock::prices
