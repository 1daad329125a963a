#pragma once
// The price maintenance list: its rows from SP_CONSUTA_PRODUTO for a
// criterion and value (always bound as parameters), and the activation run
// of the selected rows, which changes ATIVO_PRO only.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "backoffice/stock/prices/price_calc.h"
#include "platform/db/database.h"
#include "platform/sys/datetime.h"

namespace backoffice::stock::prices {

// The criterion combo's items, in order.
enum Criterio { crPalavraChave, crNome, crCodBarra, crCodInterno, crSecao, crFabricante, crGrupoIcms, crSetorEstoque };
// The active filter: "Ativos", "Destivados", "Todos".
enum FiltroAtivo { faAtivos, faDesativados, faTodos };

inline constexpr const char* kMsgDigiteCodigo = "digite o código do produto";
inline constexpr const char* kMsgDigiteSecao = "Digite a Seção";
inline constexpr const char* kMsgNenhumSelecionado = "Nenhum produto selecionado";
inline constexpr const char* kMsgErroAtualizar = "Erro ao atualizar o produto";

struct SelecaoLista {
    int Criterio = crPalavraChave;
    std::string Valor;  // free text, or the code of criteria 3 to 7 (the section's for 4)
    std::string Grupo, SubGrupo;  // criterion 4 only
    int Ativo = faAtivos;
};

struct LinhaPreco {
    int CODPRO = 0;
    std::string NOMEPRO, UNIDADE;
    int DIASVALIDADE = 0;
    Currency ESTOQUEMIN, ESTOQUE, VALOR, PRECOPROGRAMADO, PRECOPRAZO, PRECOPROGRAMADOPRAZO, PROMOCAO, PRECOCUSTO,
        MARGEMLUCRO, PERCLUCROLIQ;
    std::string NOMESECAO, NOMEGRUPO, NOMESUBGRUPO, NOMEALIQUOTA;
    Currency PIS, COFINS, IR, CSLL, DESPESAS;
    std::optional<platform::sys::TDateTime> DATAVALIDADE;
    std::string NOMESETORESTOQUE, ATIVO;
    int CODSEC = 0, CODGRUPO = 0, SUBGRUPO = 0, CODIGOSETORESTOQUE = 0;
    std::string ISENTOPIS;
    Currency CREDITOICMS, ALIQUOTAGRP;

    // "ISENTO" when ISENTOPIS is "S", else "NORMAL".
    std::string CalcPisCofins() const { return ISENTOPIS == "S" ? "ISENTO" : "NORMAL"; }
};

struct ResultadoLista {
    std::vector<LinhaPreco> Linhas;
    std::string Mensagem;  // set when the selection is incomplete; nothing was listed
};

// The rows for the selection, the period today - 30 to today and the company.
// Free text is upper-cased (criteria 0 and 1) or trimmed (2 and 3); a code
// that is not a whole number, or an empty one for 5 to 7, lists nothing.
ResultadoLista ListaPrecos(platform::db::Database& db, const SelecaoLista& sel, int codEmp,
                           platform::sys::TDateTime hoje);

// The description of a section's group, or with `sub` of that subgroup;
// nullopt when there is none or it is empty. Database errors propagate.
std::optional<std::string> NomeGrupo(platform::db::Database& db, int sec, int grupo,
                                     std::optional<int> sub = std::nullopt);

// Toggles ATIVO_PRO of each row from its own state (not "S" -> "S", "S" -> "N"),
// one unit of work per row; prices are left as they are. A failing row is
// rolled back and reported through `erro`, and the run goes on. Returns the
// rows changed.
int AtivaDesativa(platform::db::Database& db, const std::vector<const LinhaPreco*>& selecionadas,
                  const std::function<void(const LinhaPreco&, const std::string&)>& erro = {});

}  // namespace backoffice::stock::prices
