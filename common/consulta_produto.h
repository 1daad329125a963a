#pragma once
// The product lookup without windows: the select with the company's stock
// sums, the conditions of the search modes and filters (every value a
// parameter), the refusals of the hand-over and the Tags it hands back to.
#include "common/table_register.h"

#include <platform/db/query.h>
#include <platform/db/value.h>

#include <string>
#include <utility>
#include <vector>

namespace common::consultas {

enum ModoConsProd { Codigo = 0, Nome, Referencia, CodBarra, PorFabricante, Secao, PalavraChave };
enum AtivoConsProd { Ativos = 0, Desativados, Todos };

struct FiltroConsProd {
    int modo = Nome;
    std::string texto;        // EdtCons
    std::string codigo;       // EdtCod (manufacturer or section)
    int classificacao = 0;    // TIPO_PRODUTO code; 0 for "[00] TODOS"
    int ativo = Ativos;
};

struct ConsultaProduto {
    std::string sql;
    std::vector<std::pair<std::string, platform::db::Value>> parametros;  // CODEMP included
    std::string mensagem;  // a refused search ("Digite o código ..."); nothing to open
};

// The base text: every PRODUTO column (alias P), the joined names and the sums
// ESTOQUE and ESTOQUE_CONSIGNADO of company :CODEMP.
const std::string& SqlBaseConsProd();
ConsultaProduto MontaConsProd(const FiltroConsProd& f, int codEmp);
// The grid's list: the same rows, order, joined names and sums, of PRODUTO
// only the columns the grid shows (and ATIVO_PRO); the chosen row is read
// whole by EscolhaConsProd.
const std::string& SqlListaConsProd();
ConsultaProduto MontaListaConsProd(const FiltroConsProd& f, int codEmp);
// The whole row (SqlBaseConsProd) of the product current in `lista`, read by
// its code in the list's transaction; the listed row if it is gone.
common::Escolha EscolhaConsProd(platform::db::Query& lista, int codEmp);
// Sets the text and parameters; false with the message when refused.
bool AbreConsProd(platform::db::Query& q, const ConsultaProduto& c);

// The lookup as the Tag registry knows it ("FrmConsProd").
const common::DefinicaoConsulta& ConsProd();
// Tag 2: "Produto não Ativo"; Tags 9 and 16 without negative exits allowed and
// ESTOQUE <= 0: "Produto sem estoque". Both keep the lookup open.
common::Regra RegraConsProd(bool permiteEstoqueNegativo);

// The manufacturer and section lookups its code kinds open.
DefinicaoConsulta ConsFabricante();
DefinicaoConsulta ConsSecao();

}  // namespace common::consultas
