// A shop's first day in the back office, on the station scripts/demo makes
// with the tax-service simulator the demo starts beside it: sign in and
// choose the company, create a product and find it again by name, enter a
// purchase of it from a supplier, change its price, issue the NF-e of an
// exit, and see stock and prices change. Each step runs the services the
// forms call, with the objects the program's start-up makes.
#include "backoffice/tests/dia_loja.h"

#include <backoffice/products/consulta_produto.h>
#include <backoffice/purchases/nota_nfe.h>
#include <backoffice/purchases/notas_fiscais.h>
#include <backoffice/purchases/outros_movimentos.h>
#include <backoffice/stock/prices/price_change.h>
#include <backoffice/stock/prices/price_list.h>

namespace {

namespace bp = backoffice::purchases;
using namespace backoffice::testing;

TEST_F(DiaDaLoja, ProdutoCompraNotaEstoqueEPrecos) {
    const bool comSimulador = IniciaSimulador();

    // Sign in and choose the company, as the program starts.
    ASSERT_NO_FATAL_FAILURE(Entra());
    auto& banco = dm_->IBDatabase();

    // The demo products are found, and a new one is found again by its name.
    {
        platform::db::Query q(banco);
        ASSERT_TRUE(pr::AbreConsProd(q, pr::MontaConsProd({pr::Nome, "", "", 0, pr::Ativos}, 1)));
        int n = 0;
        for (; !q.Eof(); q.Next()) ++n;
        q.Close();
        EXPECT_EQ(n, 6) << "step: product lookup of the demo products (four goods, a labour service and the hotel "
                           "room's daily rate)";
    }
    auto v = NovoProduto();
    const auto gravado = pr::GravacaoProduto(banco, 1).Gravar(true, v, [](const std::string&) { return true; });
    ASSERT_TRUE(gravado.ok) << "step: product save: " << gravado.mensagem;
    const int codPro = gravado.codigo;
    {
        platform::db::Query q(banco);
        ASSERT_TRUE(pr::AbreConsProd(q, pr::MontaConsProd({pr::Nome, "CAFE TORRADO", "", 0, pr::Ativos}, 1)));
        ASSERT_FALSE(q.Eof()) << "step: the new product found again by name";
        EXPECT_EQ(q.FieldByName("COD_PRO").AsInteger(), codPro);
        EXPECT_EQ(q.FieldByName("NOME_SEC").AsString(), "MERCEARIA");
        EXPECT_EQ(q.FieldByName("SETOR_ESTOQUE").AsString(), "LOJA");
        q.Close();
    }
    EXPECT_EQ(Estoque(codPro), "<null>");

    // A purchase of 24 from the first supplier, with the entry type "COMPRA PARA REVENDA".
    const auto compra = backoffice::testing::CompraDoFornecedor(banco, codPro, 24, C("11"));
    EXPECT_EQ(compra.local, 1);
    EXPECT_EQ(compra.cfop, 1102);
    EXPECT_EQ(Estoque(codPro), "24") << "step: stock after the purchase";

    // A new sale price through the price change; the price list shows it.
    backoffice::stock::prices::TAltPrecoModel preco;
    preco.Custo = C("11");
    preco.Preco = {C("19,90"), {}, {}};
    preco.Abrir();
    EXPECT_FALSE(preco.Gravar(banco, codPro).has_value()) << "step: price change";
    const auto lista = backoffice::stock::prices::ListaPrecos(
        banco, {backoffice::stock::prices::crCodInterno, std::to_string(codPro), "", "", backoffice::stock::prices::faTodos},
        1, platform::sys::Date());
    ASSERT_EQ(lista.Linhas.size(), 1u) << "step: price list";
    EXPECT_EQ(lista.Linhas[0].VALOR, C("19,90"));
    EXPECT_EQ(lista.Linhas[0].ESTOQUE, C("24"));

    // An exit of 3 to the company customer, its invoice and NF-e.
    const int codOutra = bp::GravaCabecalhoOutro(
        banco, {bp::OrigemNota::OutraSaida, 0, 1, platform::sys::Date(), "2", "3"});
    const auto tipo = bp::LeTipoOutro(banco, bp::OrigemNota::OutraSaida, 3, true);
    ASSERT_TRUE(tipo.has_value()) << "step: exit type";
    const auto produto = bp::LeProdutoOutro(banco, std::to_string(codPro), *tipo, true);
    ASSERT_TRUE(produto.has_value()) << "step: exit product";
    bp::LinhaOutraSaida linha;
    linha.codOutra = codOutra;
    linha.codPro = codPro;
    linha.codEmp = 1;
    linha.local = tipo->local;
    linha.quant = C("3");
    linha.valor = produto->valor;
    linha.cfop = tipo->cfopTributado;
    linha.codGrp = produto->codGrp;
    linha.cst = produto->cst;
    linha.aliqIcms = C("18");
    bp::IncluiItemOutraSaida(banco, linha);
    EXPECT_EQ(Estoque(codPro), "21") << "step: stock after the exit";
    const Currency total = bp::FinalizaOutroMovimento(banco, bp::OrigemNota::OutraSaida, codOutra);
    EXPECT_EQ(total, C("59,70"));
    bp::DadosMovimento d;
    d.origem = bp::OrigemNota::OutraSaida;
    d.codEmp = 1;
    d.codParte = 2;
    d.codMovimento = codOutra;
    d.emissao = d.saida = platform::sys::Date();
    d.totalMovimento = total;
    d.tipoEmp = dm_->sessao.TipoEmp;
    d.caixa = 1;
    d.codTpv = 1;
    d.codTransp = "1";
    d.itens = bp::ItensOutroMovimento(banco, bp::OrigemNota::OutraSaida, codOutra);
    const bp::NotaGerada nota = bp::GeraNotaMovimento(banco, d);
    ASSERT_GT(nota.codNf, 0) << "step: invoice of the exit";
    EXPECT_EQ(nota.modelo, "55");
    if (!comSimulador) GTEST_SKIP() << "NF-e schema package not found under $MV_SHARED_DATA/schemas/nfe";

    std::vector<std::string> mensagens;
    bp::AmbienteNFe amb;
    amb.mensagem = [&](const std::string& m) { mensagens.push_back(m); };
    amb.justificativa = [] { return std::string(); };
    // No printing hook: the DANFE goes where the program sends it (its preview).
    std::string previa;
    OnNextModal([&](platform::ui::Form& f) {
        previa = f.Caption();
        f.Close();
    });
    backoffice::ModuloNFeDoDM modulo(*dm_);
    bp::EmiteNFe(modulo, *fiscal_, nota.codNf, amb);
    EXPECT_EQ(previa, "DANFE") << "step: the DANFE of the authorised NF-e";
    const std::string cod = std::to_string(nota.codNf);
    EXPECT_EQ(Um("SELECT CHAR_LENGTH(TRIM(CHAVE_ACESSO_NFE)) FROM NOTA_FISCAL WHERE COD_NF = " + cod), "44")
        << "step: NF-e authorised; messages: " << (mensagens.empty() ? "" : mensagens.back());
    EXPECT_NE(Um("SELECT PROTOCOLO_NFE FROM NOTA_FISCAL WHERE COD_NF = " + cod), "<null>");
    // Authorised and printed: no message at all (a DANFE not linked to the
    // component, or without its template, said "Erro ao enviar NF-e").
    EXPECT_TRUE(mensagens.empty()) << mensagens.front();
}

}  // namespace
