// What the purchase entry form reads through EntradaService, on a database
// made from db/: the product typed on a line (by code or bar code, active or
// not) and a stored entry read back as it was saved.
#include <backoffice/purchases/entradas.h>

#include "compras_fixture.h"

#include <platform/sys/datetime.h>

#include <gtest/gtest.h>

#include <string>

namespace {

namespace bp = backoffice::purchases;
using platform::sys::Currency;

// GoogleTest builds a new fixture for each test, so every test starts on its own temporary
// database and no row passes from one to the other.
class LeiturasEntrada : public ::testing::Test {
protected:
    void SetUp() override {
        b.Cadastros();
        // The two group columns differ, so the ST expected below for 9003 follows from 92 in
        // ICMS_CF_EST; a read of 91, the TRI group, would fail.
        b.Sql("INSERT INTO PRODUTO (COD_PRO, NOME_PRO, CODIGO_BARRA_PRO, ATIVO_PRO, ICMS_CF_EST, ICMS_CF_FORA) "
              "VALUES (9003, 'PRODUTO PARADO', '7891000300107', 'N', 92, 91)");
    }

    // Must stay declared before b, which takes it in its constructor: members are built in
    // declaration order.
    db::testing::TempDatabase tdb;
    bp::testing::ComprasBanco b{tdb};
};

TEST_F(LeiturasEntrada, ProdutoDaEntradaPorCodigoOuBarras) {
    bp::EntradaService s(tdb.Db());
    struct Caso {
        const char* codigo;
        const char* esperado;  // "" not found
    } casos[] = {
        {"9001", "9001/REFRIGERANTE LATA 350ML/12/S/TRI"},
        {" 7891000200100 ", "9002/BISCOITO RECHEADO 140G/1/S/ST"},
        {"9003", "9003/PRODUTO PARADO/1/N/ST"},  // no units per package: one
        {"7891000300107", "9003/PRODUTO PARADO/1/N/ST"},
        {"9999", ""},
        {"78910009999", ""},
    };
    for (const auto& c : casos) {
        // The result may hold no product, hence the test of p before its fields are joined into
        // one string to compare.
        const auto p = s.Produto(c.codigo);
        const std::string r = p ? p->codigo + "/" + p->nome + "/" + std::to_string(static_cast<int>(p->porEmbalagem)) +
                                      "/" + (p->ativo ? "S" : "N") + "/" + p->tipoGrupo
                                : "";
        EXPECT_EQ(r, c.esperado) << c.codigo;
    }
    // Text that is not a number throws, unlike 9999, a well-formed code that merely finds nothing.
    EXPECT_ANY_THROW(s.Produto("12a"));
}

TEST_F(LeiturasEntrada, EntradaLidaComoGravada) {
    bp::EntradaService s(tdb.Db());
    bp::CabecalhoGravar c;
    c.codEmp = 1;
    c.codFor = 901;
    c.codigoES = 1;
    // Issue and entry dates differ by a day, so a read that swapped them would show.
    c.emissao = platform::sys::EncodeDate(2026, 3, 2);
    c.entrada = platform::sys::EncodeDate(2026, 3, 3);
    c.total = Currency(460);
    c.totalProdutos = Currency(450);
    c.frete = Currency(10);
    c.tipoEnt = "V";
    c.numero = "123";
    c.serie = "1";
    c.modelo = "55";
    c.icmsSubIncluso = true;
    const int cod = s.InsereCabecalho(c);
    const auto e = s.Le(cod);
    // ASSERT stops the test here, since the lines below dereference e.
    ASSERT_TRUE(e);
    EXPECT_EQ(e->codigo, std::to_string(cod));
    EXPECT_EQ(e->codFor + "/" + e->fornecedor, "901/DISTRIBUIDORA MODELO LTDA");
    EXPECT_EQ(e->codigoES + "/" + e->nomeES, "1/COMPRA");
    EXPECT_EQ(e->numero + "/" + e->serie + "/" + e->cabecalho.modelo + "/" + e->cabecalho.tipoEnt, "123/1/55/V");
    EXPECT_EQ(e->cabecalho.emissao, c.emissao);
    EXPECT_EQ(e->cabecalho.entrada, c.entrada);
    EXPECT_EQ(e->cabecalho.total, c.total);
    EXPECT_EQ(e->cabecalho.frete, c.frete);
    EXPECT_TRUE(e->cabecalho.icmsSubIncluso);
    // Never set on c, so it must come back false beside the flag that was set.
    EXPECT_FALSE(e->cabecalho.freteIncluso);
    EXPECT_FALSE(s.Le(cod + 1));

}

}  // namespace
