// The start-up's check of one station per register and one register per
// NFC-e series, over two live connections of one database.
#include "pos/core/estacao_unica.h"
#include "station.h"

#include <gtest/gtest.h>

#include <memory>

namespace pos {
namespace {

class EstacaoUnica : public testing::Estacao {
protected:
    // Another station's data module on the same database.
    std::unique_ptr<TDM> Outra(int caixa) {
        auto outra = std::make_unique<TDM>();
        outra->Pasta = dm.Pasta;
        outra->config = dm.config;
        outra->Aviso = dm.Aviso;
        outra->Conecta(tdb.Settings());
        outra->sessao = dm.sessao;
        outra->sessao.CodCaixa = caixa;
        return outra;
    }
    void CopiaCaixa(int para, int serie) {
        // Register `para`: register 1's row with its own number and series.
        platform::db::Database& db = tdb.Db();
        platform::db::TransactionScope scope(db.DefaultTransaction());
        platform::db::Query q(db);
        q.SetSQL("SELECT TRIM(RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'CAIXA'");
        q.Open();
        std::string colunas, valores;
        for (; !q.Eof(); q.Next()) {
            const std::string c = q.Fields(0).AsString();
            colunas += (colunas.empty() ? "" : ", ") + c;
            valores += (valores.empty() ? "" : ", ") +
                       (c == "COD_CAI" ? std::to_string(para) : c == "NFCE_SERIE" ? std::to_string(serie)
                                                              : c == "DESC_CAI"   ? std::string("'BALCAO 2'")
                                                                                  : c);
        }
        q.Close();
        q.SetSQL("INSERT INTO CAIXA (" + colunas + ") SELECT " + valores + " FROM CAIXA WHERE COD_CAI = 1");
        q.ExecSQL();
        scope.Commit();
    }
};

TEST_F(EstacaoUnica, SegundaEstacaoNoMesmoCaixaESerieRepetidaSaoRecusadas) {
    Sql({"UPDATE CAIXA SET NFCE_SERIE = 1 WHERE COD_CAI = 1"});
    auto primeira = Outra(1);
    EXPECT_EQ(VerificaEstacaoUnica(*primeira, "PDV-01"), "");
    // The same station checking again is not another station.
    EXPECT_EQ(VerificaEstacaoUnica(*primeira, "PDV-01"), "");

    struct Caso {
        int caixa, serie;
        const char* esperado;
    };
    const Caso casos[] = {
        {1, 2, "O caixa 1 já está em uso na estação PDV-01. Cada caixa só pode ser usado por uma estação."},
        {2, 1, "A série 1 da NFC-e já é usada pelo caixa 1"},
        {3, 3, ""},
    };
    for (const Caso& c : casos) {
        if (c.caixa > 1) CopiaCaixa(c.caixa, c.serie);
        auto outra = Outra(c.caixa);
        const std::string r = VerificaEstacaoUnica(*outra, "PDV-02");
        EXPECT_EQ(r.substr(0, std::string(c.esperado).size()), c.esperado) << c.caixa << ": " << r;
        if (*c.esperado == '\0') {
            EXPECT_EQ(r, "");
        }
    }
    // Once the first station is gone, its register may start elsewhere.
    primeira.reset();
    Sql({"UPDATE CAIXA SET NFCE_SERIE = 4 WHERE COD_CAI = 2"});
    auto outra = Outra(1);
    EXPECT_EQ(VerificaEstacaoUnica(*outra, "PDV-02"), "");
}

}  // namespace
}  // namespace pos
