#pragma once
// The NF-e program's scale load files, without windows: for Filizola scales
// the item, sector and recipe files ("cadtxt.txt", "setortxt.txt",
// "rec_ass.txt"), for Toledo scales the item file ("txitens.txt"), from the
// weighed ("P") and unit ("U") products that have a scale sector. Lines end
// with CR LF and are written in Windows-1252; files are replaced. The line
// layouts are this program's own (the back office's scale component writes
// longer Filizola and Toledo records).
#include <platform/db/database.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace nfeprogram {

enum class MarcaBalancaNFe { Filizola, Toledo };

// One product row as the generator reads it (texts trimmed).
struct ProdutoBalancaNFe {
    int codPro = 0;
    std::string tipo;  // PRODUTO_PESADO_PRO: "P" or "U"
    int codSetor = 0;
    std::string nomeSetor, descricao;  // NOME_SET, DESC_CUPOM
    double valor = 0, promocao = 0;
    std::optional<int> tecla, receita, validade;  // TECLA_ATALHO_PRO, INDICE_RECEITA_PRO, DIAS_VALIDADE_PRO
    std::string codigoBarra, ingredientes;
};

// The identifier of every file: the bar code (tipo_carga_balanca non-zero)
// or the product code, left-padded with "0" to 6; a longer one is written whole.
std::string IdentificadorBalancaNFe(const ProdutoBalancaNFe& p, bool porCodigoBarra);
// An amount with thousands separators and 2 decimals, its punctuation removed
// (1.234,56 is 123456), left-padded with "0" to `largura`.
std::string PrecoBalancaNFe(double valor, int largura);

// The lines, without their CR LF.
std::string LinhaCadTxt(const ProdutoBalancaNFe& p, const std::string& identificador);
std::string LinhaSetorTxt(const ProdutoBalancaNFe& p, const std::string& identificador);
// Only for a product with ingredients.
std::string LinhaRecAss(const ProdutoBalancaNFe& p, const std::string& identificador);
std::string LinhaTxItens(const ProdutoBalancaNFe& p, const std::string& identificador);

// The products of the scales by COD_PRO (PRODUTO with its SETOR_BALANCA and RECEITAS).
std::vector<ProdutoBalancaNFe> ProdutosBalancaNFe(platform::db::Database& db);

// "&OK" of TFrmGeraBalanca: the company's EMPRESA.tipo_carga_balanca, the
// products and the maker's files in `pasta`. With Filizola by bar code, a bar
// code longer than 6 characters calls `aviso("Verifique o Código de Barras
// do produto " + code)` and is written as it is. No product: no file. An
// empty folder or one that cannot be written raises (files written until
// then stay). Returns the files written.
std::vector<std::string> GeraArquivosBalancaNFe(platform::db::Database& db, int codEmp, MarcaBalancaNFe marca,
                                                const std::string& pasta,
                                                const std::function<void(const std::string&)>& aviso);

}  // namespace nfeprogram
