// The EFD ICMS/IPI generation of company 12's February 2024: the file's
// name and folder, block 0 with its participants and tables, blocks D to 1,
// the inventory of block H, the layout versions, the rules, and the runs
// that stop without a file; every line against the official checker.
#include "efd_fiscal_fixture.h"

namespace backoffice::fiscal::testing {
namespace {

TEST_F(EfdFiscal, TheMonthOfCompany12) {
    const std::string arquivo = Gera();
    ASSERT_TRUE(fs::exists(arquivo)) << arquivo;
    EXPECT_FALSE(fs::exists(arquivo + ".parcial"));
    const auto l = Linhas(arquivo);
    ASSERT_FALSE(l.empty());
    const auto h = Campos(l[0]);
    EXPECT_EQ(h[1], "020");
    EXPECT_EQ(h[3], "01022024");
    EXPECT_EQ(h[4], "29022024");
    EXPECT_EQ(h[6], "11222333000181");
    EXPECT_EQ(h[13], "A");
    const auto i0450 = DoRegistro(l, "0450");
    ASSERT_EQ(i0450.size(), 1u);
    EXPECT_EQ(i0450[0][1], "I501");
    EXPECT_EQ(i0450[0][2], "PEDIDO 9  ENTREGA");
    const auto p0150 = DoRegistro(l, "0150");
    ASSERT_EQ(p0150.size(), 2u);
    EXPECT_EQ(p0150[0][1], "C7");
    EXPECT_EQ(p0150[0][4], "11444777000161");
    EXPECT_EQ(p0150[0][6], "111222333444");
    EXPECT_EQ(p0150[1][1], "F7");
    const auto c0100 = DoRegistro(l, "0100");
    ASSERT_EQ(c0100.size(), 1u);
    EXPECT_EQ(c0100[0][12], "ana@exemplo.com.br");
    std::vector<std::string> itens;
    for (const auto& p : DoRegistro(l, "0200")) itens.push_back(p[1]);
    EXPECT_EQ(itens, (std::vector<std::string>{"00000012", "123456789"}));
    EXPECT_EQ(DoRegistro(l, "0190").size(), 2u);  // UN (exit) and CX (entry)
    EXPECT_EQ(DoRegistro(l, "0400").size(), 1u);
    EXPECT_EQ(DoRegistro(l, "D001")[0][1], "1");
    EXPECT_EQ(DoRegistro(l, "H001")[0][1], "1");
    const auto r1010 = DoRegistro(l, "1010");
    ASSERT_EQ(r1010.size(), 1u);
    EXPECT_EQ(r1010[0][1], "N");
    EXPECT_EQ(r1010[0].back(), "N");  // IND_REST_RESSARC_COMPL_ICMS, required
    EXPECT_FALSE(dm_.Errogeracao()) << (progresso_.empty() ? "" : progresso_.back().first);
    const std::vector<std::string> etapas = {"Processando Bloco 0", "Processando Bloco C", "Processando Bloco D",
                                             "Processando Bloco E", "Processando Bloco G", "Processando Bloco H",
                                             "Processando Bloco 1"};
    std::vector<std::string> vistas;
    for (const auto& [t, i] : progresso_)
        if (i == kIconeEtapa) vistas.push_back(t);
    EXPECT_EQ(vistas, etapas);
    // Every block of the period opens and closes (B from 2019, K from 2017), with or without data.
    std::string blocos;
    for (const auto& linha : l)
        if (linha.size() > 5 && linha.substr(2, 3) == "001") blocos += linha[1];
    EXPECT_EQ(blocos, "0BCDEGHK19");
    for (const auto& [t, i] : progresso_)
        if (t.rfind("Registro ", 0) == 0) ADD_FAILURE() << t;

    // The official checker counts the fields of every line.
    const char* data = std::getenv("MV_SHARED_DATA");
    const fs::path checker = data ? fs::path(data) / "sped" / "check_fields.py" : fs::path();
    if (checker.empty() || !fs::exists(checker) || std::system("command -v python3 >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "EFD layout checker not found under $MV_SHARED_DATA/sped";
    const std::string cmd = "python3 '" + checker.string() + "' --icms '" + arquivo + "' 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string saida;
    std::array<char, 4096> buf;
    while (std::size_t n = std::fread(buf.data(), 1, buf.size(), p)) saida.append(buf.data(), n);
    const int rc = pclose(p);
    EXPECT_TRUE(WIFEXITED(rc) && WEXITSTATUS(rc) == 0) << saida;
}

// Profile C lists no supplier, no nature and only the units of the inventory and of
// the non-electronic invoices (none here); a letter other than A, B, C is A.
TEST_F(EfdFiscal, TheProfileDecidesBlock0) {
    struct Caso {
        const char* perfil;
        const char* letra;
        std::size_t fornecedores, r0400, r0190;
    };
    for (const Caso& c : {Caso{"B", "B", 1, 1, 2}, Caso{"C", "C", 0, 0, 0}, Caso{"X", "A", 1, 1, 2}}) {
        SCOPED_TRACE(c.perfil);
        const auto l = Linhas(Gera(std::string("UPDATE EMPRESA SET PERFIL_EFD = '") + c.perfil + "' WHERE COD_EMP = 12"));
        ASSERT_FALSE(l.empty());
        EXPECT_EQ(Campos(l[0])[13], c.letra);
        std::size_t f = 0;
        for (const auto& p : DoRegistro(l, "0150")) f += p[1][0] == 'F';
        EXPECT_EQ(f, c.fornecedores);
        EXPECT_EQ(DoRegistro(l, "0400").size(), c.r0400);
        EXPECT_EQ(DoRegistro(l, "0190").size(), c.r0190);
    }
}

// VERSAO_EFD to COD_VER, in the rule and in a file.
TEST_F(EfdFiscal, TheLayoutVersionFollowsVersaoEfd) {
    const std::vector<std::pair<int, const char*>> casos = {{1, "004"}, {2, "005"}, {3, "006"}, {4, "009"},
                                                             {0, "020"}, {7, "020"}};
    for (const auto& [v, cod] : casos) EXPECT_EQ(efd::CodVerToStr(CodVerDaVersao(v)), cod) << v;
    const auto l = Linhas(Gera("UPDATE EMPRESA SET VERSAO_EFD = 2 WHERE COD_EMP = 12"));
    ASSERT_FALSE(l.empty());
    EXPECT_EQ(Campos(l[0])[1], "005");
}

TEST(EfdFiscalRegras, KeysItemTypesCodesAndDocuments) {
    EXPECT_EQ(ProcessaChave(" NFe3524 0211-22 "), "3524021122");
    const std::vector<std::pair<const char*, efd::TOrviTipoItem>> tipos = {
        {"00", efd::TOrviTipoItem::tiMercadoriaRevenda}, {"01", efd::TOrviTipoItem::tiMateriaPrima},
        {"10", efd::TOrviTipoItem::tiOutrosInsumos},     {"99", efd::TOrviTipoItem::tiOutras},
        {"11", efd::TOrviTipoItem::tiProdutoAcabado},    {"", efd::TOrviTipoItem::tiProdutoAcabado},
        {" 07 ", efd::TOrviTipoItem::tiMaterialConsumo}};
    for (const auto& [t, e] : tipos) EXPECT_EQ(FTIPO_ITEM<efd::TOrviTipoItem>(t), e) << t;
    EXPECT_EQ(CodItem("12"), "00000012");
    EXPECT_EQ(CodItem("123456789"), "123456789");
    EXPECT_EQ(NomeArquivoSped(1, EncodeDate(2024, 3, 1)), "1SPEDFiscal_01032024.txt");
    DocumentoParticipante d;
    ASSERT_TRUE(DocumentoDoParticipante("11.444.777/0001-61", "111.222.333.444", d));
    EXPECT_EQ(d.cnpj, "11444777000161");
    EXPECT_EQ(d.ie, "111222333444");
    EXPECT_EQ(d.cpf, "");
    ASSERT_TRUE(DocumentoDoParticipante("529.982.247-25", "ISENTO", d));
    EXPECT_EQ(d.cpf, "52998224725");
    EXPECT_EQ(d.cnpj + d.ie, "");
    EXPECT_FALSE(DocumentoDoParticipante("  ", "", d));
}

// Block 0 data the file would have to make up stops the run with the row
// named, and leaves no file and a writer ready for the next run.
TEST_F(EfdFiscal, MissingBlock0DataStopsTheRunNamingTheRow) {
    const std::vector<Falta> casos = {
        {"UPDATE FORNECEDOR SET CNPJ_FOR = '' WHERE COD_FOR = 7",
         "UPDATE FORNECEDOR SET CNPJ_FOR = '04.252.011/0001-10' WHERE COD_FOR = 7", "FORNECEDOR 7"},
        {"UPDATE EMPRESA SET EMAIL_CONTADOR = NULL WHERE COD_EMP = 12",
         "UPDATE EMPRESA SET EMAIL_CONTADOR = 'ana@exemplo.com.br' WHERE COD_EMP = 12", "EMPRESA 12"},
    };
    ConfereFaltas(casos);
}

// The inventory made in one unit of work and reported by block H at the sale price.
TEST_F(EfdFiscal, TheInventoryGoesToBlockH) {
    const auto inv = GeraInventarioSped(tdb_.Db(), 12, EncodeDate(2024, 2, 29), EncodeDate(2024, 2, 29), false);
    ASSERT_GT(inv.codigo, 0);
    Sql("DELETE FROM ITENS_INVENTARIO_ESTOQUE WHERE COD_INVENTARIO = " + std::to_string(inv.codigo));
    Sql("INSERT INTO ITENS_INVENTARIO_ESTOQUE (COD_INVENTARIO, COD_PRO, QUANT, CUSTO, PRECO_VENDA) VALUES (" +
        std::to_string(inv.codigo) + ", 12, 8, 10, 25)");
    dm_.UsaInventario(inv);
    const auto l = Linhas(Gera());
    EXPECT_EQ(DoRegistro(l, "H001")[0][1], "0");
    const auto h005 = DoRegistro(l, "H005");
    ASSERT_EQ(h005.size(), 1u);
    EXPECT_EQ(h005[0][1], "29022024");
    EXPECT_EQ(h005[0][2], "200,00");
    const auto h010 = DoRegistro(l, "H010");
    ASSERT_EQ(h010.size(), 1u);
    EXPECT_EQ(h010[0][1], "00000012");
    EXPECT_EQ(h010[0][6], "0");
    EXPECT_EQ(h010[0][8], "ARROZ 5KG");
}

}  // namespace
}  // namespace backoffice::fiscal::testing
