#pragma once
// A sale screen on a database whose rice is sold as a kit (0,25 of a can and 2
// waters per unit) and whose cheese is not counted, with the sales location's
// stock as text: the fixture of the sale's stock tests.
#include "pos/sale/tests/venda_fixture.h"

#include <string>

namespace pos::testing {

class EstoqueVenda : public VendaTeste {
protected:
    void SetUp() override {
        VendaTeste::SetUp();
        // Rice is sold as a kit taking 0,25 of a can and 2 waters per unit; the cheese is not counted.
        Sql({"INSERT INTO SETORES_ESTOQUE (CODIGO, DESCRICAO, COD_USU, DATA_INICIO_ESTOQUE) VALUES (1, 'LOJA', 1, "
             "'2026-01-01')",
             "UPDATE PRODUTO SET CONTROLA_ESTOQUE_PRO = 'S', CODIGO_SETOR_ESTOQUE = 1 WHERE COD_PRO IN (2701, 2702, 2704)",
             "UPDATE PRODUTO SET CONTROLA_ESTOQUE_PRO = 'N', CODIGO_SETOR_ESTOQUE = 1 WHERE COD_PRO = 2703",
             "INSERT INTO PRODUTOS_COMPOSICAO (COD_PRO, COD_PRO_COMPOSICAO, QUANT) VALUES (2701, 2702, 0.25)",
             "INSERT INTO PRODUTOS_COMPOSICAO (COD_PRO, COD_PRO_COMPOSICAO, QUANT) VALUES (2701, 2704, 2)"});
    }
    // "product=stock" of the sales location, for every product with a row.
    std::string Estoque() {
        return Um("SELECT LIST(COD_PRO || '=' || ESTOQUE, ' ') FROM (SELECT COD_PRO, ESTOQUE FROM ESTOQUE WHERE "
                  "COD_EMP = 1 AND CODIGO_LOCAL_ESTOQUE = 1 ORDER BY COD_PRO)");
    }
    void Vende(const char* quant, const char* codigo) {
        tela->EdtQuant = C(quant);
        tela->EntraCodigo(codigo);
    }
};

}  // namespace pos::testing
