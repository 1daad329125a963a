#pragma once
// PRODUTOS.TXT: products with their stock, box packaging and quick-key
// place. The line rules are plain functions; the record appliers run in the
// step's unit of work.
#include "integrador/integracao.h"
#include "integrador/linhas.h"

#include <optional>
#include <string>
#include <string_view>

namespace integrador {

// The bar code as the file gives it, normalised: a weighed product's is its
// value in 13 digits; with TIRAZAROS a short code loses its first
// ZEROSRETIRA characters when it starts with "0", a long one its leading
// zeros (an 11-digit value keeps one). Cut to 13. Throws when a value is
// needed and the text is not a whole number.
std::string NormalizaBarras(std::string_view barras, bool pesado, bool tiraZeros, int retiraZeros);
// "01".."08" name "Q", "W", "E", "A", "S", "Z", "X", "C"; others none.
std::optional<char> LetraDaTecla(int numero);

struct RegistroProduto {
    char controle = 'I';
    std::string barras, descricao, unidade;
    std::optional<double> preco, estoque, promocao, prazo, icms, ibpt, barra2_fator, valor_caixa;
    int referencia = 0;
    std::string cst, NCM, pesado, tipo, barra2, submenu, alert_cozinha, alert_cop, mostra_android;
};

Lido<RegistroProduto> PegaValoresProd(std::string_view bruta, bool tiraZeros, int retiraZeros);

int BuscaIcms(TDM& dm, const RegistroProduto& p);
int BuscaUnidade(TDM& dm, const std::string& unidade);
void CadastraEmbalagem(TDM& dm, int produto, const std::string& barra, std::optional<double> valor,
                       std::optional<double> fator);
void AtualizaSubMenu(TDM& dm, int produto, const std::string& lugar);
void InsereProduto(TDM& dm, const RegistroProduto& p);
void DeletaProduto(TDM& dm, const RegistroProduto& p);

void btnProdutosClick(TDM& dm);

}  // namespace integrador
