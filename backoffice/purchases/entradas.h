#pragma once
// The purchase entry on the database: header through SP_INSERT_ENTRADAS,
// the duplicate-number warning, items with their stock booked through
// SP_ATUALIZA_ESTOQUE, the cost recalculation and the delete of a whole
// entry. Each change is one transaction that commits or rolls back whole.
#include "backoffice/purchases/custos.h"

#include <platform/db/database.h>
#include <platform/db/query.h>
#include <platform/sys/datetime.h>

#include <optional>
#include <string>
#include <vector>

namespace backoffice::purchases {

using platform::sys::TDateTime;

struct CabecalhoGravar {
    int codEnt = 0, codEmp = 0, codFor = 0, codigoES = 0;
    TDateTime emissao = 0, entrada = 0;
    Currency total, totalProdutos, acrescimo, desconto, frete, icmsFrete, baseSub, icmsSub;
    std::string tipoEnt = "P", numero, serie, modelo;
    bool freteIncluso = false, icmsSubIncluso = false, custoSemDesconto = false;
};

struct ItemGravar {
    int codEnt = 0, codEmp = 0, ordem = 0, codPro = 0, local = 0;
    std::optional<int> grupo, cfop;
    std::string cst;
    Currency quant, unidPorEmbalagem, unit, custo, percDesc, descontoValor, percAcres, acrescimoValor;
    Currency percIpi, valorIpi, percIcms, percBcr, percSt, valorSt;
    ValoresItem valores;
};

// One line of the duplicate warning.
struct EntradaExistente {
    int codEmp = 0, codEnt = 0;
    std::string numero, fornecedor;
    Currency total;
};
// "[", company, "] ", code (6), two blanks, number (6), two blanks, supplier
// (35), two blanks, "R$ " and the total (10, thousands and 2 decimals), then
// a line break.
std::string LinhasDocumentoExistente(const std::vector<EntradaExistente>& v);

// A product typed on an entry line, by code (fewer than 8 characters) or bar
// code: its units per package (1 when not set), whether it is active and the
// tax type of its in-state ICMS group.
struct ProdutoEntrada {
    std::string codigo, nome, tipoGrupo;
    double porEmbalagem = 1;
    bool ativo = false;
    // Shown beside the item: the entry unit's description, the sale group's
    // name, the margin and the sale price.
    std::string unidade, nomeGrupo;
    double margem = 0, valorVenda = 0;
};

// A stored entry as the form shows it (the consult's Localizar): the header
// with the supplier's and the type's names; codes and texts as stored.
struct EntradaLida {
    CabecalhoGravar cabecalho;
    std::string codigo, codFor, fornecedor, codigoES, nomeES, numero, serie;
};

class EntradaService {
public:
    explicit EntradaService(platform::db::Database& db) : db_(db) {}

    int InsereCabecalho(const CabecalhoGravar& c);  // the new COD_ENT
    void AlteraCabecalho(const CabecalhoGravar& c);
    // Entries of any company whose number contains the text.
    std::vector<EntradaExistente> DocumentosExistentes(const std::string& numero);
    int Ordem(int codEnt);  // highest ORDEM + 1
    int BuscaLocalEstoque(int codES);
    bool DentroEstado(int codFor, int codEmp);
    CfopsTipoES CfopsDoTipo(int codES);
    // Throws on a code that is not a whole number.
    std::optional<ProdutoEntrada> Produto(const std::string& codigo);
    std::optional<EntradaLida> Le(int codEnt);
    // The items' grid with product, prices and ICMS group, in ORDEM order; the
    // read is committed retaining, so the grid stays open without holding it.
    void AbreItens(platform::db::Query& grade, int codEnt);

    void GravaItem(const ItemGravar& i, bool inserir);
    void ExcluiItem(int codEnt, int ordem);
    // Lines (their stock taken back), payables and book record with the
    // header, in one transaction; refused while a payable of it is paid.
    void ExcluiEntrada(int codEnt);
    // "&Recalcular Custo": every item in its own transaction; the items that
    // failed are returned by ORDEM.
    std::vector<int> RecalculaCustos(int codEnt, const CabecalhoEntrada& cabecalho);

private:
    platform::db::Database& db_;
};

}  // namespace backoffice::purchases
