// A sale file another system left in the station's sale-file folder, imported
// at the till with Ctrl+I on the sale screen: the file's budget opens as the
// sale with its items, checkout takes the file's discount and cash payment,
// and the sale closes with its NFC-e; the budget is marked sold and the file
// is gone.

#include "scenario/harness.h"

#include <platform/sys/paths.h>

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

namespace scenario {
namespace {

namespace sys = platform::sys;

// Leaves a hand-written sale file for the point of sale and follows its figures through the
// coupon, the checkout and the database. The amounts hang together: two bags at 27,90 make 55,80,
// and 1,80 off leaves the 54,00 paid, so a change to one of them in the file must be carried into
// the checks. Each step goes on from the screen the one before it left, and the tables are read
// after the program has ended.
const std::map<std::string, std::string> kAindaNaoImportaVenda = {};

const char* kVendas = R"(\| TFrmVendasCaixa[^\n]*\[active\])";
const char* kImporta = R"(\| TfrmImportaVenda[^\n]*\[active\])";

// Two bags of rice at 27,90, 1,80 off the whole sale, paid 54,00 in cash.
const char* kArquivo =
    "\"V\";\"0\";\"1\";\"2\";\"1\";\"PEDIDO 88\";\"1\";\"1,80\";\"0,00\";\"\"\r\n"
    "\"C\";\"1\";\"CONSUMIDOR FINAL\";\"\";\"\";\"\";\"\";\"\";\"\";\"\";\"\";\"\";\"\";\"\";\"\"\r\n"
    "\"P\";\"2701\";\"ARROZ\";\"\";\"UN\";\"27,90\";\"0,00\";\"2,000\";\"18,00\";\"\";\"7896006711117\";\"0\";"
    "\"00\";\"\";\"\";\"\";\"T\";\"\";\"\";\"N\";\"1,00\";\"\"\r\n"
    "\"R\";\"1\";\"Dinheiro\";\"54,00\";\"\";\"1\"\r\n";

TEST_F(ShopDay, VendaImportadaPeloCaixaSaiComNFCe) {
    Station& st = *station_;
    Steps steps(kAindaNaoImportaVenda, {&pdv});
    // The demo station's sale-file folder (PastaArqVendas).
    const std::string pasta = st.Home() + "Vendas/";
    const std::string arquivo = pasta + "pedido88.txt";

    steps.Run("importação: o arquivo na pasta das vendas da estação", [&] {
        // The stream below does not create folders and would fail without a word, so the folder is
        // checked first.
        Expect(sys::DirectoryExists(pasta), "the station's sale-file folder");
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the till looks for it. Binary mode keeps the line ends as written.
        std::ofstream(arquivo, std::ios::binary) << kArquivo;
        Expect(sys::FileExists(arquivo), "the sale file written");
    });
    steps.Run("importação: Ctrl+I lista o arquivo e o importa como a venda", [&] {
        AbreOCaixa(st, pdv);
        Espera(*pdv, kVendas, "the sale screen");
        pdv->Keys("{Ctrl+I}");
        Mensagens(*pdv, kImporta, "the sale-file import");
        Espera(*pdv, R"(pedido88\.txt \( CONSUMIDOR FINAL  R\$ 54,00 \))", "the file in the list");
        pdv->Shot("importa-venda-01-lista");
        pdv->Click("btnImporta");
        // The total is part of the awaited pattern so that a sale screen still without the budget
        // does not end the wait. It is 55,80 because the discount only comes in at the checkout.
        Mensagens(*pdv, std::string(kVendas) + "[\\s\\S]*EdtTotalVenda: 55,80", "the budget sold on the coupon");
        pdv->Shot("importa-venda-02-cupom");
        Expect(pdv->Text().find("ARROZ") != std::string::npos, "the rice on the coupon:\n" + pdv->Text());
        Expect(!sys::FileExists(arquivo), "the file deleted once imported");
    });
    steps.Run("importação: o fechamento com o desconto e o dinheiro do arquivo", [&] {
        pdv->Keys("{F5}");
        Espera(*pdv, kCheckout, "the checkout");
        Espera(*pdv, "EdtValorDesconto: 1,80", "the file's discount");
        // 55,80 less 1,80 less 54,00 leaves nothing, so no payment is typed and F5 alone closes
        // the sale.
        Espera(*pdv, "edtTotVenda: 0,00", "the file's cash paying it all");
        pdv->Shot("importa-venda-03-fechamento");
        pdv->Keys("{F5}");
        // The zero total tells the cleared coupon from a sale screen still holding the 55,80.
        const std::string fim = std::string("(") + kVendas + "[\\s\\S]*EdtTotalVenda: 0,00)|(" + kTroco + ")";
        for (;;) {
            Mensagens(*pdv, fim, "the sale closed", 180000);
            // A wait of 0 only looks at the present screen: with no change window there, it was
            // the sale screen that ended the wait. Otherwise the window must be gone before the
            // next pass, or it would match again.
            if (!pdv->Wait(kTroco, 0)) break;
            pdv->Keys("{Enter}");
            EsperaSumir(*pdv, kTroco, "the change window");
        }
    });
    steps.Run("importação: a venda com a sua NFC-e e o orçamento vendido", [&] {
        Expect(pdv->Stop(), "the point of sale ended on SIGTERM");
        const Rows o = Sql(st, "SELECT STATUS, COO_VENDA FROM ORCAMENTO WHERE AUXILIAR = 'PEDIDO 88'");
        // The message is built even when the check passes, so it has to cope with an empty result.
        Expect(o.size() == 1 && o[0][0] == "1", "the budget sold: " + (o.empty() ? "none" : o[0][0]));
        const Rows v = Sql(st, "SELECT FIRST 1 V.TOTAL_VEN, COALESCE(V.DESCONTO_VEN, 0), TRIM(COALESCE(V.CHAVE_NFCE, '')), "
                               "TRIM(COALESCE(V.NFCE_PROTOCOLO, '')), (SELECT SUM(I.QUANT) FROM ITENS_VENDA I WHERE "
                               "I.COD_VEN = V.COD_VEN AND COALESCE(I.CANCELADO, 0) = 0) FROM VENDAS V WHERE "
                               "V.DATA_VEN = CURRENT_DATE AND COALESCE(V.CANCELADA_VEN, 0) = 0 ORDER BY V.COD_VEN DESC");
        Expect(v.size() == 1, "the sale recorded");
        Expect(std::abs(Db(v[0][1]) - 1.80) < 0.005, "the file's discount on the sale: " + v[0][1]);
        // The tolerance is half of the third decimal, the precision the file gives its quantity
        // in.
        Expect(std::abs(Db(v[0][4]) - 2) < 0.0005, "two bags sold: " + v[0][4]);
        Expect(v[0][2].size() == 44 && !v[0][3].empty(), "the sale's NFC-e authorised: " + v[0][2] + " / " + v[0][3]);
    });
}

}  // namespace
}  // namespace scenario
