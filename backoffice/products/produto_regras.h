#pragma once
// The product register's rules without windows: the one-statement save of
// PRODUTO with its fixed steps, the bar-code and stock-product rules, the
// price and margin rules, the tax regime presets with the CFOP load offer
// and the scale key map. The form only moves control texts in and out.
#include <common/table_register.h>

#include <platform/db/database.h>

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace backoffice::products {

// How a control's text becomes the column's value.
enum class TipoColuna {
    Texto,          // trimmed
    TextoNulo,      // trimmed; blank gives null
    Digitado,       // as typed
    DigitadoNulo,   // as typed; blank after trimming gives null
    Inteiro,        // blank gives null
    Dinheiro,       // fixed point; blank gives 0
    Data,           // the empty mask or blank gives null
    Hora,
    Padrao,         // trimmed; blank gives the column's default text
};

struct ColunaProduto {
    const char* nome;
    TipoColuna tipo;
    int tamanho;         // characters of a text column, 0 for others
    const char* rotulo;  // the control's caption, named by messages
    const char* padrao = nullptr;
};

// Every column of the insert, in the statement's order.
const std::vector<ColunaProduto>& ColunasProduto();

inline constexpr const char* kAcessoProduto = "C007";
inline constexpr const char* kMsgCodigoBarra = "Codigo de Barras cadastrado no Produto cod.: ";

inline constexpr const char* kMsgObrigatorio = "Preencha todos os campos obrigatórios! campo: ";

// The required fields in the form's order: column, control and the caption
// the message names.
struct CampoObrigatorio {
    const char *coluna, *controle, *rotulo;
};
const std::vector<CampoObrigatorio>& CamposObrigatorios();
// The last empty required field of the values (a zero entry quantity is
// empty), or nullptr.
const CampoObrigatorio* ObrigatorioVazio(const common::Valores& v);
bool CampoVazio(const CampoObrigatorio& c, const common::Valores& v);

// The code columns checked against their register before a save, with the
// message of a code not registered.
struct CodigoCadastro {
    const char *coluna, *tabela, *chave, *mensagem;
};
const std::vector<CodigoCadastro>& CodigosCadastrados();

// Asks a Yes/No question; true for Yes.
using Pergunta = std::function<bool(const std::string& texto)>;

class GravacaoProduto {
public:
    GravacaoProduto(platform::db::Database& db, int codEmp) : db_(db), codEmp_(codEmp) {}

    // "" when the bar code may be used, else the clash message: a package
    // first, then another product (on alter the product shown may keep its own).
    std::string CodigoBarra(const std::string& codigoBarra, bool inserindo, int codigoAtual);

    // The save steps. `v` holds control texts by column (COD_PRO on alter);
    // on success it gets the code, the bar code and the stock product written.
    // Nothing is written when the result is not ok.
    common::Resultado Gravar(bool inserindo, common::Valores& v, const Pergunta& pergunta);

private:
    std::string Parametro(const char* coluna);
    platform::db::Database& db_;
    int codEmp_;
};

// "Replicar": the copy's values ("NN" clears code, bar code, prices and
// margin and appends " R" to the name and coupon description).
void PreparaReplica(common::Valores& v);

// Leaving the retail price / the margin (cost means PRECO_CUSTO, margin
// PERC_MARGEM_BRUTA, instalment PRECO_PRAZO_PRO); texts with two decimals.
void AoSairPreco(common::Valores& v);
void AoSairMargem(common::Valores& v);

// The tax regime presets of item 0..3 ("0 - Substituição" .. "3 - Tributado")
// for a company of `tipoEmp`; `propria` is the production type "PRÓPRIA".
void AplicaRegime(int item, bool propria, int tipoEmp, common::Valores& v);
// True while any of 5405, 6403, 5102, 6102 is missing from CFOP.
bool OfereceCargaCfop(platform::db::Database& db);

// Scale key map of a sector: cell i-1 holds the text of key i, "" free.
std::array<std::string, 192> LimpaTeclas();
std::array<std::string, 192> BuscaTeclas(platform::db::Database& db, int codSetor);
// "" when the key may be used; "Tecla Inválida" for the reserved keys, or
// "Esta Tecla já está cadastrada no setor <name>".
std::string VerificaTecla(platform::db::Database& db, const std::string& tecla, int codSetor,
                          const std::string& nomeSetor, int codPro);

// The description of group `grupo` of section `secao` / of subgroup `sub`
// of that group; nullopt when it is not registered.
std::optional<std::string> NomeGrupoSecao(platform::db::Database& db, int secao, int grupo);
std::optional<std::string> NomeSubGrupoSecao(platform::db::Database& db, int secao, int grupo, int sub);

// The register's lists and presets: the product types as "[NN] DESCRIPTION"
// by code; whether the company's restaurant kind is "HOTEL"; the five "Lucro
// Real" rates of the company (PIS, COFINS, IR, CSLL, others; null reads 0;
// nullopt without a row); the company's default ICMS groups, CFOPs and CSTs
// (in state, out of state; "" without a row or value); whether a product of
// exactly this name exists.
std::vector<std::string> ItensTipoProduto(platform::db::Database& db);
bool RestauranteHotel(platform::db::Database& db, int codEmp);
std::optional<std::array<double, 5>> AliquotasLucroReal(platform::db::Database& db, int codEmp);
struct PadroesFiscais {
    std::string icmsDentro, icmsFora, cfopDentro, cfopFora, cstDentro, cstFora;
};
PadroesFiscais LePadroesFiscais(platform::db::Database& db, int codEmp);
bool NomeProdutoCadastrado(platform::db::Database& db, const std::string& nome);
// Whether recipe `codigo` is in RECEITAS; a refused read throws.
bool ReceitaCadastrada(platform::db::Database& db, int codigo);

}  // namespace backoffice::products
