// The EFD ICMS/IPI generation of company 12's February 2024: the file's
// name and folder, block 0 with its participants and tables, blocks D to 1,
// the inventory of block H, the layout versions, the rules, and the runs
// that stop without a file; every line against the official checker.
#include "efd_fiscal_fixture.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace backoffice::fiscal::testing {
namespace {

TEST_F(EfdFiscal, TheMonthOfCompany12) {
    const std::string arquivo = Gera();
    ASSERT_TRUE(fs::exists(arquivo)) << arquivo;
    EXPECT_FALSE(fs::exists(arquivo + ".parcial"));
    const auto l = Linhas(arquivo);
    ASSERT_FALSE(l.empty());
    const auto h = Campos(l[0]);
    EXPECT_EQ(h[1], "018");  // the layout in force for February 2024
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
    const std::vector<std::string> etapas = {
        "Processando Bloco 0", "Processando Bloco C", "Processando Bloco D", "Processando Bloco E",
        "E110: saldo credor do período anterior (VL_SLD_CREDOR_ANT) gerado 0,00: o sistema não guarda a apuração do "
        "período anterior; informe-o no programa validador.",
        "E110 sem ajustes, estornos nem deduções (E111 a E115 não gerados): o banco não tem ajustes da apuração do "
        "período.",
        "E116 não gerado: o ICMS a recolher de 41,40 precisa do código de receita e do vencimento da UF, que o "
        "cadastro não tem; informe-os no programa validador.",
        "Processando Bloco G", "Processando Bloco H", "Processando Bloco 1"};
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
    const auto [rc, saida] = ConfereLeiaute(arquivo);
    if (rc == -2) GTEST_SKIP() << saida;
    EXPECT_EQ(rc, 0) << saida;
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

// The layout of a file is the one in force for its period; VERSAO_EFD (1 to 4: "004",
// "005", "006", "009"; 0 "Mais Novo") only chooses a later one, and the log says when it
// is not taken.
TEST_F(EfdFiscal, TheLayoutVersionIsThePeriodsUnlessTheSettingIsLater) {
    const std::vector<std::pair<int, const char*>> casos = {{1, "004"}, {2, "005"}, {3, "006"}, {4, "009"},
                                                             {0, "020"}, {7, "020"}};
    for (const auto& [v, cod] : casos) EXPECT_EQ(efd::CodVerToStr(CodVerDaVersao(v)), cod) << v;
    struct Caso {
        int ano, mes, versaoEfd;
        const char* codVer;
    };
    for (const Caso& c : {Caso{2009, 6, 0, "002"}, Caso{2010, 6, 4, "009"}, Caso{2011, 3, 1, "004"},
                          Caso{2012, 6, 0, "005"}, Caso{2012, 7, 2, "006"}, Caso{2015, 5, 0, "009"},
                          Caso{2016, 1, 4, "010"}, Caso{2022, 12, 0, "016"}, Caso{2023, 1, 0, "017"},
                          Caso{2023, 12, 0, "017"}, Caso{2024, 2, 2, "018"}, Caso{2024, 2, 0, "018"},
                          Caso{2024, 12, 0, "018"}, Caso{2025, 1, 0, "019"}, Caso{2025, 12, 3, "019"},
                          Caso{2026, 1, 0, "020"}, Caso{2026, 12, 7, "020"}, Caso{2027, 1, 0, "020"},
                          Caso{2031, 6, 4, "020"}})
        EXPECT_EQ(efd::CodVerToStr(VersaoEfdGerada(EncodeDate(c.ano, c.mes, 1), c.versaoEfd)), c.codVer)
            << c.ano << "-" << c.mes << " setting " << c.versaoEfd;
    const auto l = Linhas(Gera("UPDATE EMPRESA SET VERSAO_EFD = 2 WHERE COD_EMP = 12"));
    ASSERT_FALSE(l.empty());
    EXPECT_EQ(Campos(l[0])[1], "018");
    EXPECT_NE(std::find(progresso_.begin(), progresso_.end(),
                        std::pair<std::string, int>{"Leiaute 018 gerado: é o leiaute vigente no período (o "
                                                    "configurado, 005, não vale para ele)",
                                                    kIconeEtapa}),
              progresso_.end());
    // The validity tables (the project's copy, and the published one where the tests have it):
    // each layout from its first month to its last, the ICMS rows all seen.
    const auto confere = [](const fs::path& tabela) {
        SCOPED_TRACE(tabela.string());
        std::ifstream in(tabela);
        ASSERT_TRUE(in) << "missing";
        int vistos = 0;
        for (std::string linha; std::getline(in, linha);) {
            if (!linha.starts_with("EFD-ICMS-IPI")) continue;
            std::vector<std::string> c;
            std::stringstream ss(linha);
            for (std::string x; std::getline(ss, x, '\t');) c.push_back(x);
            ASSERT_GE(c.size(), 4u) << linha;
            const int ano = std::stoi(c[3].substr(0, 4)), mes = std::stoi(c[3].substr(5, 2));
            EXPECT_EQ(efd::CodVerToStr(VersaoEfdDoPeriodo(EncodeDate(ano, mes, 1))), c[1]) << linha;
            if (c.size() > 4 && c[4].size() == 10) {
                const int anoFim = std::stoi(c[4].substr(0, 4)), mesFim = std::stoi(c[4].substr(5, 2));
                EXPECT_EQ(efd::CodVerToStr(VersaoEfdDoPeriodo(EncodeDate(anoFim, mesFim, 1))), c[1]) << linha;
            }
            ++vistos;
        }
        EXPECT_EQ(vistos, 19);
    };
    const char* fonte = std::getenv("MV_SOURCE_DIR");
    ASSERT_NE(fonte, nullptr);
    confere(fs::path(fonte) / "dados" / "sped" / "efd-versions.tsv");
    const char* data = std::getenv("MV_SHARED_DATA");
    const fs::path tabela = data ? fs::path(data) / "sped" / "efd-versions.tsv" : fs::path();
    if (tabela.empty() || !fs::exists(tabela)) GTEST_SKIP() << "efd-versions.tsv not found under $MV_SHARED_DATA/sped";
    confere(tabela);
}

// A period from the year after the table's newest row says which layout it took; one
// within the table says nothing of the kind.
TEST_F(EfdFiscal, APeriodPastTheTablesLastRowSaysWhichLayoutItTook) {
    EXPECT_EQ(AvisoVersaoAlemDaTabela(EncodeDate(2026, 12, 1)), "");
    EXPECT_EQ(AvisoVersaoAlemDaTabela(EncodeDate(2027, 1, 1)),
              "Leiaute 020 gerado: é o último da tabela de leiautes do programa (vigente desde 01/2026); confira "
              "se há leiaute mais novo para o período");
    Gera();
    for (const auto& [t, i] : progresso_) EXPECT_EQ(t.find("último da tabela"), std::string::npos) << t;
    ProgressoSped p;
    std::vector<std::string> linhas;
    p.linha = [&linhas](const std::string& t, int) { linhas.push_back(t); };
    ASSERT_TRUE(dm_.GeraSped(tdb_.Db(), 12, EncodeDate(2027, 3, 1), EncodeDate(2027, 3, 31), p, Pasta()));
    const auto l = Linhas((pasta_ / "SPED_Fiscal" / "12SPEDFiscal_01032027.txt").string());
    ASSERT_FALSE(l.empty());
    EXPECT_EQ(Campos(l[0])[1], "020");
    EXPECT_NE(std::find(linhas.begin(), linhas.end(), AvisoVersaoAlemDaTabela(EncodeDate(2027, 3, 1))), linhas.end());
}

// Block E: E100 for the period and E110 from the documents' ICMS (the invoice's 54.00 and
// the printer's 5.40 owed, the purchase's 18.00 credited); under the normal regime the
// NFC-e's ICMS as its document declares it (on the goods' 100.00 less the sale's
// unconditional 5.00 discount, at 18%) counts too: no C190 base above its operation.
TEST_F(EfdFiscal, BlockEAssessesTheMonthsOwnIcmsFromTheDocuments) {
    struct Caso {
        const char* sql;
        const char* debitos;
        const char* recolher;
        bool regimeNormal;
    };
    for (const Caso& c : {Caso{"UPDATE EMPRESA SET TIPO_EMP = 0 WHERE COD_EMP = 12", "59,40", "41,40", false},
                          Caso{"UPDATE EMPRESA SET TIPO_EMP = 1 WHERE COD_EMP = 12", "76,50", "58,50", true}}) {
        SCOPED_TRACE(c.sql);
        const auto l = Linhas(Gera(c.sql));
        ASSERT_EQ(DoRegistro(l, "E001").size(), 1u);
        EXPECT_EQ(DoRegistro(l, "E001")[0][1], "0");
        const auto e100 = DoRegistro(l, "E100");
        ASSERT_EQ(e100.size(), 1u);
        EXPECT_EQ(e100[0][1], "01022024");
        EXPECT_EQ(e100[0][2], "29022024");
        const auto e110 = DoRegistro(l, "E110");
        ASSERT_EQ(e110.size(), 1u);
        const std::vector<std::string> esperado = {"E110", c.debitos, "0,00", "0,00", "0,00", "18,00", "0,00", "0,00",
                                                   "0,00", "0,00", c.recolher, "0,00", c.recolher, "0,00", "0,00"};
        EXPECT_EQ(e110[0], esperado);
        if (c.regimeNormal) {
            const auto c100 = DoRegistro(l, "C100");
            EXPECT_EQ(c100[0][20], "95,00");
            EXPECT_EQ(c100[0][21], "17,10");
            const auto c190 = DoRegistro(l, "C190");
            EXPECT_EQ(c190[0][3], "18,00");
            EXPECT_EQ(c190[0][4], "95,00");
            EXPECT_EQ(c190[0][5], "95,00");
            EXPECT_EQ(c190[0][6], "17,10");
        }
    }
    // Credits above the debits: nothing to pay, the balance carried, no E116 asked for.
    const auto l = Linhas(Gera("UPDATE ITENS_ENTRADA SET VALOR_ICMS = 50 WHERE COD_ENT = 801"));
    const auto e110 = DoRegistro(l, "E110");
    ASSERT_EQ(e110.size(), 1u);
    EXPECT_EQ(e110[0][5], "100,00");
    EXPECT_EQ(e110[0][10], "0,00");
    EXPECT_EQ(e110[0][13], "23,50");
    for (const auto& [t, i] : progresso_) EXPECT_EQ(t.rfind("E116", 0), std::string::npos) << t;
}

// ST retained as substitute (a sale under CFOP 5403 with 7,56 of ST): its C190 declares
// it, and as the system makes no ST assessment the run says E200/E210 are not written
// (the month without retained ST says nothing of them).
TEST_F(EfdFiscal, RetainedStIsDeclaredAndTheMissingStAssessmentSaid) {
    const std::string aviso = "E200/E210 não gerados: a apuração do ICMS-ST retido como substituto (7,56 nas saídas "
                              "do período) não é feita pelo sistema; informe-a no programa validador.";
    auto avisos = [this] {
        std::vector<std::string> v;
        for (const auto& [t, i] : progresso_)
            if (t.rfind("E200", 0) == 0) v.push_back(t);
        return v;
    };
    Gera();
    EXPECT_TRUE(avisos().empty());
    Sql("UPDATE OR INSERT INTO CFOP (COD_CFO, NOME_CFO) VALUES (5403, 'VENDA ST SUBSTITUTO') MATCHING (COD_CFO)");
    Sql("INSERT INTO ITENS_NOTA_FISCAL (COD_NF, ORDEM, COD_PRO, CST, COD_CFO, ALIQ, VALOR_TOTAL, BASE_CALCULO,"
        " VALOR_ICMS, BASE_SUBTRIB, VALOR_SUBTRIB) VALUES (501, 2, 12, '010', 5403, 18, 57.56, 50.00, 9.00, 92.00, 7.56)");
    Sql("UPDATE NOTA_FISCAL SET VALOR_TOTAL_NF = 357.56, VALOR_TOTAL_PROD_NF = 350, BASE_CALCULO_ICMS_NF = 350,"
        " VALOR_ICMS_NF = 63, BASE_SUBST_NF = 92, VALOR_SUBST_NF = 7.56 WHERE COD_NF = 501");
    const auto l = Linhas(Gera());
    bool st = false;
    for (const auto& g : DoRegistro(l, "C190"))
        if (g[2] == "5403") st = g[8] == "7,56";
    EXPECT_TRUE(st);
    EXPECT_TRUE(DoRegistro(l, "E200").empty());
    EXPECT_EQ(avisos(), std::vector<std::string>{aviso});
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

// The inventory made in one unit of work and reported by block H at its cost (the value
// of the inventory book and of Sintegra's 74, not the sale price), each line rounded once
// and H005 the sum of the lines: with quantities of three decimals the unrounded total
// (104.012) would be a cent off its lines (104.00).
TEST_F(EfdFiscal, TheInventoryGoesToBlockH) {
    const auto inv = GeraInventarioSped(tdb_.Db(), 12, EncodeDate(2024, 2, 29), EncodeDate(2024, 2, 29), false);
    ASSERT_GT(inv.codigo, 0);
    const std::string cod = std::to_string(inv.codigo);
    Sql("DELETE FROM ITENS_INVENTARIO_ESTOQUE WHERE COD_INVENTARIO = " + cod);
    Sql("INSERT INTO ITENS_INVENTARIO_ESTOQUE (COD_INVENTARIO, COD_PRO, QUANT, CUSTO, PRECO_VENDA) VALUES (" + cod +
        ", 12, 8, 10, 25)");
    for (const auto& [pro, quant] : {std::pair{991, "2.001"}, {992, "3.001"}, {993, "1.001"}}) {
        Sql("INSERT INTO PRODUTO (COD_PRO, NOME_PRO, COD_NCM, ICMS_CF_EST, CST_CF_EST, CFOP_VENDAS_CF_EST,"
            " CODIGO_UNIDADE_SAIDA, CODIGO_UNIDADE_ENTRADA, CODIGO_TIPO, CST_IPI, CST_PIS, CST_COFINS) VALUES (" +
            std::to_string(pro) + ", 'GRANEL " + std::to_string(pro) + "', '10063021', 91, '00', 5102, 91, 92, 91, '49',"
            " '50', '50')");
        Sql("INSERT INTO ITENS_INVENTARIO_ESTOQUE (COD_INVENTARIO, COD_PRO, QUANT, CUSTO, PRECO_VENDA) VALUES (" + cod +
            ", " + std::to_string(pro) + ", " + quant + ", 4, 9.99)");
    }
    dm_.UsaInventario(inv);
    const auto l = Linhas(Gera());
    EXPECT_EQ(DoRegistro(l, "H001")[0][1], "0");
    const auto h005 = DoRegistro(l, "H005");
    ASSERT_EQ(h005.size(), 1u);
    EXPECT_EQ(h005[0][1], "29022024");
    const auto h010 = DoRegistro(l, "H010");
    ASSERT_EQ(h010.size(), 4u);
    EXPECT_EQ(h010[0][1], "00000012");
    EXPECT_EQ(h010[0][4], "10,000000");
    EXPECT_EQ(h010[0][5], "80,00");
    EXPECT_EQ(h010[0][6], "0");
    EXPECT_EQ(h010[0][8], "ARROZ 5KG");
    EXPECT_EQ(h010[1][5], "8,00");  // 2.001 x 4.00 = 8.004
    platform::sys::Currency soma;
    for (const auto& h : h010) soma += platform::sys::Currency::FromString(h[5]);
    EXPECT_EQ(h005[0][2], "104,00");
    EXPECT_EQ(platform::sys::Currency::FromString(h005[0][2]), soma);
}

}  // namespace
}  // namespace backoffice::fiscal::testing
