// Scheduled prices: applying and discarding them, and the PPLA shelf label
// written to a recording device.
#include "backoffice/products/precos_programados.h"
#include "backoffice/products/tests/registros_fixture.h"

#include <platform/device/portmap.h>
#include <platform/sys/paths.h>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace p = backoffice::products;
using platform::sys::Currency;

namespace {

class Programados : public backoffice::testing::RegistrosTest {};

TEST_F(Programados, TheShelfLabelIsThePplaOfTheScheduledPrice) {
    platform::sys::TempFolder pasta{"mvppla"};
    const std::string arquivo = pasta.File("lpt1.prn");
    // Sends whatever is written to LPT1 into a file, which the test then compares byte by byte.
    platform::device::PortMap().Set("LPT1", arquivo);
    p::ImprimeEtiquetasProgramados({{123, "CAFÉ TORRADO EXTRA FORTE PACOTE 500G", "PCT", Currency::FromDouble(1234.5)}},
                                   p::PortaEtiquetaProgramados());
    // The map is not part of the fixture, so it is emptied here and the next test does not inherit
    // the file.
    platform::device::PortMap().Clear();
    // Binary, so that the lone carriage returns and the control bytes arrive unchanged.
    std::ifstream f(arquivo, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    // The name is put in title case, cut to 29 characters and written with one byte for the
    // accented letter; 1234.5 becomes 1.234,50. The literal is split before "e" because \x02e
    // would be read as the single byte 0x2E.
    const std::string esperado =
        "\x02O0220\r\x02" "e\r\x02L\rH16\rD11\r"
        "490000200100050COD: 123\r\n"
        "190200500600060Caf\xE9 Torrado Extra Forte Paco\r\n"
        "190000500250070PCT\r\n"
        "190200400000150R$\r\n"
        "1922007000002001.234,50\r\n"
        "E\r";
    EXPECT_EQ(s.str(), esperado);
}

TEST_F(Programados, ApplyingTakesEachScheduledPriceAndDiscardingClearsOneRow) {
    // Four products, all at 10 and 11: one with both scheduled prices, one with the term price,
    // one with the cash price, and one to be discarded.
    Sql("INSERT INTO PRODUTO (COD_PRO, NOME_PRO, VALOR_PRO, PRECO_PRAZO_PRO, PRECO_PROGRAMADO, PRECO_PROGRAMADO_PRAZO) "
        "VALUES (1, 'A', 10, 11, 12, 13)");
    Sql("INSERT INTO PRODUTO (COD_PRO, NOME_PRO, VALOR_PRO, PRECO_PRAZO_PRO, PRECO_PROGRAMADO, PRECO_PROGRAMADO_PRAZO) "
        "VALUES (2, 'B', 10, 11, 0, 14)");
    Sql("INSERT INTO PRODUTO (COD_PRO, NOME_PRO, VALOR_PRO, PRECO_PRAZO_PRO, PRECO_PROGRAMADO, PRECO_PROGRAMADO_PRAZO) "
        "VALUES (3, 'C', 10, 11, 15, 0)");
    Sql("INSERT INTO PRODUTO (COD_PRO, NOME_PRO, VALOR_PRO, PRECO_PRAZO_PRO, PRECO_PROGRAMADO, PRECO_PROGRAMADO_PRAZO) "
        "VALUES (4, 'D', 10, 11, 16, 17)");
    // A zero means that no price is scheduled, and the current one stays: product 2 ends at 10 and
    // 14, product 3 at 15 and 11. Both scheduled fields return to zero in each case.
    p::AplicaProgramados(tdb.Db(), {{1, Currency::FromDouble(12), Currency::FromDouble(13)},
                                    {2, Currency(), Currency::FromDouble(14)},
                                    {3, Currency::FromDouble(15), Currency()}});
    // Discarding clears the scheduled 16 and 17 and leaves product 4 at 10 and 11.
    EXPECT_TRUE(p::DescartaProgramado(tdb.Db(), 4));
    EXPECT_EQ(Um("SELECT LIST(COD_PRO || ':' || VALOR_PRO || '/' || PRECO_PRAZO_PRO || '/' || PRECO_PROGRAMADO || '/' "
                 "|| PRECO_PROGRAMADO_PRAZO, ' ') FROM (SELECT * FROM PRODUTO ORDER BY COD_PRO)"),
              "1:12.00/13.00/0.00/0.00 2:10.00/14.00/0.00/0.00 3:15.00/11.00/0.00/0.00 4:10.00/11.00/0.00/0.00");
}

// The list of scheduled prices shows a product saved without a section.
TEST_F(Programados, TheListShowsAProductWithoutASection) {
    Sql("INSERT INTO UNIDADE_MEDIDA (CODIGO, DESCRICAO) VALUES (1, 'UN')");
    Sql("INSERT INTO SECAO (COD_SEC, NOME_SEC) VALUES (1, 'MERCEARIA')");
    Sql("INSERT INTO PRODUTO (COD_PRO, NOME_PRO, COD_SEC, CODIGO_UNIDADE_SAIDA, PRECO_PROGRAMADO) VALUES (1, 'A', 1, 1, 5)");
    Sql("INSERT INTO PRODUTO (COD_PRO, NOME_PRO, CODIGO_UNIDADE_SAIDA, PRECO_PROGRAMADO_PRAZO) VALUES (2, 'B', 1, 6)");
    // The query is used as an inner table, as it stands. A plain inner join to the sections would
    // lose product 2, so its dash proves that the row survives.
    EXPECT_EQ(Um("SELECT LIST(COD_PRO || ':' || COALESCE(NOME_SEC, '-'), ' ') FROM (" + p::SqlPrecosProgramados() + ")"),
              "1:MERCEARIA 2:-");
}

}  // namespace
