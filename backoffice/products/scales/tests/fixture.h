/*
 * Fills a caller's load object with two products and an operator for the layout generators to
 * write out. The first product carries nested records that the second leaves out, so the branches
 * that write a record and those that skip it both run. Each record is filled through the reference
 * New() returns and finished before the next one is requested.
 */
#pragma once
// Two products that touch every record kind, and two operators.
#include "backoffice/products/scales/carga_bal.h"

namespace backoffice::products::scales::testing {

inline void FillFixture(TOrviCargaBal& bal) {
    auto& a = bal.Produtos.New();
    a.Codigo = 123;
    a.Descricao = "Queijo Minas Frescal Açougue";
    a.Tipo = tpvPeso;
    // Raw amounts have four implied decimals, so a two-decimal price field has to deal with the 9
    // in the third place.
    a.ValorVenda = Currency::FromRaw(123490);  // 12.349
    a.ModeloEtiqueta = 2;
    a.Validade = 10;
    a.Lote = "77";
    a.Setor = {3, "Frios e Laticínios"};
    a.Nutricional.Codigo = 5;
    a.Nutricional.Descricao = "Porção de 30 g (1 fatia)";
    a.Nutricional.Qtd = 30;
    a.Nutricional.UndPorcao = tpGramas;
    a.Nutricional.PartInteira = 1;
    a.Nutricional.PartDecimal = tpPara12;
    a.Nutricional.MedCaseira = tpFatia;
    a.Nutricional.ValorEnergetico = 75;
    a.Nutricional.Carboidrato = Currency::FromRaw(12000);
    // 5.45 lies halfway between 5.4 and 5.5, so a one-decimal field shows how ties are treated.
    a.Nutricional.Proteina = Currency::FromRaw(54500);
    a.Nutricional.GorduraTotal = Currency::FromRaw(57000);
    a.Nutricional.GorduraSaturada = Currency::FromRaw(35000);
    a.Nutricional.Sodio = Currency::FromRaw(1230000);
    a.Nutricional.QtdePorcEmb429 = 8;
    a.Nutricional.QtdePorcao429 = 30;
    a.Nutricional.MedCaseira429 = tpPratoRaso429;
    a.Nutricional.ValorEnergetico429 = 76;
    a.Nutricional.Carboidrato429 = Currency::FromRaw(11000);
    a.Nutricional.AcucaresTotais429 = 1.05;
    a.Nutricional.Proteinas429 = 5.45;
    a.Nutricional.Sodio429 = 123.04;
    a.Nutricional.AltoGordura429 = 1;
    a.Nutricional.Lactose429 = 0.3;
    a.Nutricional.ImprimeLactoseGalactose = 1;
    // Raw 150 is 0.015, which a tare field with fewer than three decimals could not hold.
    a.Tara = {2, "Bandeja", Currency::FromRaw(150), 0, Currency::FromRaw(5000)};
    a.Fornecedor.Codigo = 9;
    a.Fornecedor.Observacao = "Laticínio Serra";
    a.Fornecedor.Descricao1 = "Rua das Flores, 10";
    a.Fracionador.Codigo = 4;
    a.Fracionador.Descricao1 = "Fracionado na loja";
    a.Conservacao.Codigo = 6;
    a.Conservacao.Descricao1 = "Manter refrigerado entre 2 e 8 °C";
    a.Extra1.Codigo = 1;
    a.Extra1.Linha1 = "Contém lactose";
    a.Extra2.Codigo = 2;
    a.Extra2.Linha1 = "Não contém glúten";
    a.InformacaoExtra.Observacao = "Ingredientes";
    a.InformacaoExtra.Receita = "Leite pasteurizado, sal, coalho e fermento lácteo.";
    a.Teclado.Tecla = 4;
    // These codes repeat those of the nested records above and must stay equal to them: the MGV
    // product line takes its links from here, the record lists from the nested objects.
    a.CodigoTara = 2;
    a.CodigoFornecedor = 9;
    a.CodigoFracionador = 4;
    a.CodigoConservacao = 6;
    a.CodigoExtra1 = 1;
    a.CodigoExtra2 = 2;
    a.EAN13Fornecedor = "789100010";

    auto& b = bal.Produtos.New();
    b.Codigo = 4567;
    b.Descricao = "Pão Francês";
    b.Tipo = tpvUnidade;
    b.ValorVenda = Currency::FromRaw(15000);  // 1.5
    b.Validade = 2;
    b.TipoValidade = tpvMeses;
    b.Setor = {3, "Frios e Laticínios"};
    b.Tara = {2, "Bandeja", Currency::FromRaw(150), 0, Currency::FromRaw(5000)};
    // Two characters, one short of the three from which CodigoInfoExtra gives a code and GerarMGV
    // writes a recipe line.
    b.InformacaoExtra.Receita = "ok";
    b.Teclado.Tecla = 5;
    b.CodigoTara = 2;

    auto& o = bal.Operadores.New();
    o.Codigo = "7";
    o.Nome = "Ana Maria";
    o.Senha = "12";
    o.MinutosLogoff = "5";
    o.NomeCompleto = "Ana Maria Souza Ferreira Albuquerque Paz Ribeiro";  // 48 characters
    o.CodigoBarras = "2000000000077";
    o.Tipo = '1';
    o.Bloqueado = 'N';
    o.Logoff = 'S';
}

}  // namespace backoffice::products::scales::testing
