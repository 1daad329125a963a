// The EFD Contribuições generation on a database made from db/: the converters, the
// file of a small month (participants, block C, field counts of the published guide),
// a run over several companies, the settings row, and failed runs that leave no file.
#include "efd_contrib_fixture.h"

#include <backoffice/fiscal/efd_contrib_regras.h>

#include <platform/sys/error.h>

#include <algorithm>
#include <functional>

namespace {

using namespace backoffice::fiscal;
using backoffice::fiscal::testing::EfdContribFixture;
using platform::sys::Currency;
namespace c = ::fiscal::sped::efdcontrib;

TEST(EfdContribConversoes, EachStoredCodeGivesTheWritersCodeOrTheEmptyOne) {
    struct Caso {
        const char* texto;
        const char* icms;
        const char* ipi;
        const char* pis;
    };
    const Caso casos[] = {
        {"041", "041", "", ""},  {"100", "100", "", ""},   {"101", "101", "", ""},  {" 000 ", "000", "", ""},
        {"290", "290", "", ""},  {"900", "900", "", ""},   {"42", "", "", ""},      {"", "", "", ""},
        {"300", "300", "", ""},  {"310", "", "", ""},     {"00", "", "00", ""},     {"49", "", "49", "49"},  {"99", "", "99", "99"},
        {"01", "", "01", "01"},  {" 50", "", "50", "50"},  {"56", "", "", "56"},    {"75", "", "", "75"},
        {"98", "", "", "98"},    {"10", "", "", ""},       {"06", "", "", "06"},    {"5", "", "", ""},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(std::string("'") + k.texto + "'");
        EXPECT_EQ(c::ContribCstIcmsToStr(ConverteCST(k.texto)), k.icms);
        EXPECT_EQ(c::ContribCstIpiToStr(ConverteIPI(k.texto)), k.ipi);
        EXPECT_EQ(c::ContribCstPisToStr(ConverteCSTPIS(k.texto)), k.pis);
        EXPECT_EQ(c::ContribCstCofinsToStr(ConverteCSTCOFINS(k.texto)), k.pis);
    }
    // The writer's own readers (C481/C485) take the text untrimmed.
    EXPECT_EQ(c::StrToCstPisEFD(" 01"), c::TOrviCstPis::stpisNenhum);
    EXPECT_EQ(c::StrToCstCofinsEFD("01"), c::TOrviCstCofins::stcofinsValorAliquotaNormal);

    EXPECT_EQ(ProcessaChave("3524 0211.2223-33"), "35240211222333");
    EXPECT_EQ(CodItemEfd(7), "00000007");
    EXPECT_EQ(CodItemEfd(123456789), "123456789");
    EXPECT_EQ(FTIPO_ITEM<c::TOrviTipoItem>(" 07"), c::TOrviTipoItem::tiMaterialConsumo);
    EXPECT_EQ(FTIPO_ITEM<c::TOrviTipoItem>("99"), c::TOrviTipoItem::tiOutras);
    EXPECT_EQ(FTIPO_ITEM<c::TOrviTipoItem>("X"), c::TOrviTipoItem::tiProdutoAcabado);
    EXPECT_EQ(ArquivoEfdContrib(platform::sys::EncodeDate(2024, 3, 1)), "PIS_COFINS_01032024.txt");
}

class EfdContrib : public ::testing::Test, public EfdContribFixture {
protected:
    EfdContribResultado Gera(const EfdContribPedido& p) {
        dm.AdicionaItem = [this](const std::string& t, int i) { lista.emplace_back(t, i); };
        return dm.Gera(tdb.Db(), p);
    }
    bool NaLista(const std::string& t, int icone) const {
        return std::find(lista.begin(), lista.end(), std::pair<std::string, int>{t, icone}) != lista.end();
    }
    TDMefd dm{false};
    std::vector<std::pair<std::string, int>> lista;
};

TEST_F(EfdContrib, TheFileOfASmallMonth) {
    MesPequeno();
    const auto r = Gera(Fevereiro());
    EXPECT_EQ(r.arquivo, pasta.Path() + "SPEDPisCofins/PIS_COFINS_01022024.txt");
    EXPECT_FALSE(r.comErros) << [&] {
        std::string s;
        for (auto& [t, i] : lista) s += std::to_string(i) + " " + t + "\n";
        return s;
    }();
    EXPECT_TRUE(NaLista("Sped gerado com sucesso!", kIconeSucesso));
    EXPECT_TRUE(NaLista("Processando Nota Saida: 55", kIconeDocumento));
    EXPECT_TRUE(NaLista("Processando Nota Ent: 123", kIconeDocumento));
    EXPECT_TRUE(NaLista("Processando ECF: MP-4200 - BE0109", kIconeDocumento));
    const auto l = Linhas(r.arquivo);
    ASSERT_FALSE(l.empty());
    EXPECT_FALSE(platform::sys::FileExists(r.arquivo + ".parcial"));

    // The settings: layout "2.0.1", cumulative, direct method, specific rates; the file
    // declares the layout in force for 2024 whatever the setting says, and the log tells.
    EXPECT_EQ(Campos(Registro(l, "0000")[0])[1], "006");
    EXPECT_TRUE(NaLista("Leiaute 006 gerado: é o leiaute vigente no período (o configurado, 003, não vale para ele)",
                        kIconeEtapa));
    // Block M is left to the user, and the log says so.
    EXPECT_EQ(Registro(l, "M001")[0], "|M001|1|");
    EXPECT_TRUE(NaLista("Bloco M sem apuração (M001 indicador 1): o sistema não calcula a apuração do PIS e da "
                        "COFINS do período; informe-a (M200 e M600) no programa validador.",
                        kIconeEtapa));
    // Every block opens and closes, block I too.
    std::string blocos;
    for (const auto& linha : l)
        if (linha.size() > 5 && linha.substr(2, 3) == "001") blocos += linha[1];
    EXPECT_EQ(blocos, "0ACDFIMP19");
    for (auto& [t, i] : lista)
        if (t.rfind("Registro ", 0) == 0) ADD_FAILURE() << t;
    // Cumulative: no appropriation method in the line.
    EXPECT_EQ(Registro(l, "0110")[0].substr(0, 11), "|0110|2||2|");
    EXPECT_EQ(Registro(l, "0140").size(), 1u);
    // Customer 7 plain, supplier 7 with "F"; CPF and CNPJ without masks.
    const auto p0150 = Registro(l, "0150");
    ASSERT_EQ(p0150.size(), 2u);
    EXPECT_EQ(Campos(p0150[0])[1], "7");
    EXPECT_EQ(Campos(p0150[0])[5], "11144477735");
    EXPECT_EQ(Campos(p0150[1])[1], "F7");
    EXPECT_EQ(Campos(p0150[1])[4], "11444777000161");
    EXPECT_EQ(Campos(p0150[1])[6], "110042490114");
    EXPECT_EQ(Registro(l, "0190").size(), 2u);  // UN of the sale and invoice, CX of the purchase
    EXPECT_EQ(Campos(Registro(l, "0200")[0])[1], "00000001");

    // Block C: the invoice to "7", the cancelled one without values or items, the
    // purchase from "F7" with its two items.
    EXPECT_EQ(Registro(l, "C001")[0], "|C001|0|");
    ASSERT_EQ(Registro(l, "C010").size(), 1u);
    EXPECT_EQ(Registro(l, "C010")[0], "|C010|11222333000181|2|");
    auto c100 = Registro(l, "C100");
    // The NFC-e is the test below's.
    c100.erase(std::remove_if(c100.begin(), c100.end(), [](const std::string& c) { return Campos(c)[4] == "65"; }),
               c100.end());
    ASSERT_EQ(c100.size(), 3u);
    auto nota = Campos(c100[0]);
    EXPECT_EQ(nota[1], "1");   // exit
    EXPECT_EQ(nota[3], "7");   // COD_PART
    EXPECT_EQ(nota[5], "00");
    EXPECT_EQ(nota[7], "000000055");
    EXPECT_EQ(nota[8], "35240211222333000181550010000000551000000552");
    EXPECT_EQ(nota[12], "1");  // three receivables: term
    EXPECT_EQ(nota[16], "9");  // FRETE_CONTA_NF "4"
    auto cancelada = Campos(c100[1]);
    EXPECT_EQ(cancelada[5], "02");
    EXPECT_EQ(cancelada[3], "");
    EXPECT_EQ(cancelada[11], "");
    auto compra = Campos(c100[2]);
    EXPECT_EQ(compra[1], "0");
    EXPECT_EQ(compra[2], "1");
    EXPECT_EQ(compra[3], "F7");
    EXPECT_EQ(compra[7], "000000123");
    EXPECT_EQ(compra[8], "35240211444777000161550010000001231000001230");
    const auto c170 = Registro(l, "C170");
    ASSERT_EQ(c170.size(), 3u);
    // The invoice's quantity keeps its decimals; so do the purchase's.
    EXPECT_EQ(Campos(c170[0])[4], "2,50000");
    EXPECT_EQ(Campos(c170[0])[9], "000");
    EXPECT_EQ(Campos(c170[0])[10], "5102");
    EXPECT_EQ(Campos(c170[0])[19], "53");
    EXPECT_EQ(Campos(c170[0])[24], "01");
    EXPECT_EQ(Campos(c170[0])[25], "50,00");
    EXPECT_EQ(Campos(c170[2])[4], "0,50000");
    EXPECT_EQ(Campos(c170[2])[5], "CX");
    // The printer's day: its coupon of 3 x 10.00 only (the register's NFC-e is in C100/C175),
    // PIS 1.65% and COFINS 7.6%; the day's revenue is declared once.
    EXPECT_EQ(Registro(l, "C400")[0], "|C400|2D|MP-4200|BE0109|001|");
    ASSERT_EQ(Registro(l, "C405").size(), 1u);
    EXPECT_EQ(Campos(Registro(l, "C405")[0])[6], "30,00");
    ASSERT_EQ(Registro(l, "C481").size(), 1u);
    ASSERT_EQ(Registro(l, "C485").size(), 1u);
    EXPECT_EQ(Registro(l, "C481")[0], "|C481|01|30,00|30,00|1,6500|0,000|0,0000|0,50|00000001|01|");
    EXPECT_EQ(Registro(l, "C485")[0], "|C485|01|30,00|30,00|7,6000|0,000|0,0000|2,28|00000001|01|");

    // Every line has the field count of the published guide.
    const auto [rc, saida] = Confere(r.arquivo);
    if (rc == -2) GTEST_SKIP() << saida;
    EXPECT_EQ(rc, 0) << saida;
}

// A purchase's C170: the quantity in the product's unit where the line holds it (one
// package of 10 typed, stock and Sintegra saying 10), and the PIS/COFINS situation of an
// entry, never the product's exit "01": the line's own entry code, else the product's
// entry taxation, else "98"; a situation without credit keeps no base.
TEST_F(EfdContrib, APurchasesItemsAreInUnitsWithAnEntrysSituation) {
    MesPequeno();
    Sql("UPDATE ITENS_ENTRADA SET QTDUND_ENT = 10, QTD_PRO = 10 WHERE COD_ENT = 1 AND ORDEM = 1");
    Sql("UPDATE ITENS_ENTRADA SET CST_PIS = '01', CST_COFINS = '01' WHERE COD_ENT = 1 AND ORDEM = 2");
    struct Caso {
        const char* nome;
        const char* sql;
        const char* cst1;
        const char* base1;
        const char* cst2;
    };
    for (const Caso& c :
         {Caso{"no entry code anywhere", "UPDATE PRODUTO SET CST_PIS = '01' WHERE COD_PRO = 1", "98", "0,00", "98"},
          Caso{"the product's entry taxation",
               "INSERT INTO PRODUTO_TRIBUTACOES_ENT (COD, COD_PROD, COD_EMP, CST_PIS, CST_COFINS, ISENTO_PIS_COFINS)"
               " VALUES (1, 1, 12, '50', '50', 'N')",
               "50", "100,00", "50"},
          Caso{"the line's own entry code first",
               "UPDATE ITENS_ENTRADA SET CST_PIS = '70', CST_COFINS = '70' WHERE COD_ENT = 1 AND ORDEM = 1", "70",
               "0,00", "50"}}) {
        SCOPED_TRACE(c.nome);
        Sql(c.sql);
        const auto r = Gera(Fevereiro());
        const auto l = Linhas(r.arquivo);
        const auto c170 = Registro(l, "C170");
        ASSERT_EQ(c170.size(), 3u);
        const auto i1 = Campos(c170[1]), i2 = Campos(c170[2]);
        EXPECT_EQ(i1[4], "10,00000");
        EXPECT_EQ(i1[5], "UN");
        EXPECT_EQ(i2[4], "0,50000");  // no quantity in units on the line: the note's, in its unit
        EXPECT_EQ(i2[5], "CX");
        EXPECT_EQ(i1[24], c.cst1);
        EXPECT_EQ(i1[25], c.base1);
        EXPECT_EQ(i1[30], c.cst1);
        EXPECT_EQ(i2[24], c.cst2);
        EXPECT_EQ(i2[30], c.cst2);
        for (const auto& x : {i1, i2})
            EXPECT_GE(std::stoi(x[24]), 50) << "an exit situation on an entry: " << x[24];
        const auto [rc, saida] = Confere(r.arquivo);
        if (rc != -2) {
            EXPECT_EQ(rc, 0) << saida;
        }
    }
    EXPECT_EQ(SituacaoPisCofinsEntrada(" 56 ", ""), "56");
    EXPECT_EQ(SituacaoPisCofinsEntrada("49", "5"), "98");
    EXPECT_EQ(SituacaoPisCofinsEntrada("", "99"), "99");
    EXPECT_TRUE(SituacaoEntradaComCredito("66"));
    EXPECT_FALSE(SituacaoEntradaComCredito("67"));
    EXPECT_FALSE(SituacaoEntradaComCredito("98"));
}

// The month's NFC-e sales are in block C: a C100 of model 65 with no participant, its PIS
// and COFINS per CFOP and CST in C175, the same amounts as the day's C481/C485.
TEST_F(EfdContrib, TheMonthsNFCeAreInBlockC) {
    MesPequeno();
    Sql("UPDATE PRODUTO SET CFOP_VENDAS_CF_EST = 5102 WHERE COD_PRO = 1");
    const auto r = Gera(Fevereiro());
    const auto l = Linhas(r.arquivo);
    EXPECT_TRUE(NaLista("Processando NFCe: 10", kIconeDocumento));
    std::vector<std::vector<std::string>> nfce;
    for (const auto& c : Registro(l, "C100"))
        if (Campos(c)[4] == "65") nfce.push_back(Campos(c));
    ASSERT_EQ(nfce.size(), 1u);
    EXPECT_EQ(nfce[0][2], "0");  // own issue
    EXPECT_EQ(nfce[0][3], "");   // no participant
    EXPECT_EQ(nfce[0][5], "00");
    EXPECT_EQ(nfce[0][7], "000000010");
    EXPECT_EQ(nfce[0][8], "35240211222333000181650010000000101000000108");
    EXPECT_EQ(nfce[0][11], "95,00");  // VL_DOC: the sale's total
    EXPECT_EQ(nfce[0][13], "5,00");   // VL_DESC
    EXPECT_EQ(nfce[0][15], "100,00");  // VL_MERC
    EXPECT_EQ(nfce[0][25], "1,57");
    EXPECT_EQ(nfce[0][26], "7,22");
    const auto c175 = Registro(l, "C175");
    ASSERT_EQ(c175.size(), 1u);
    EXPECT_EQ(c175[0], "|C175|5102|95,00|0,00|01|95,00|1,6500|||1,57|01|95,00|7,6000|||7,22|01||");
    const auto [rc, saida] = Confere(r.arquivo);
    if (rc == -2) GTEST_SKIP() << saida;
    EXPECT_EQ(rc, 0) << saida;
}

// The lines under the first C100 `quer` picks, up to the next C100, of register `reg`.
std::vector<std::vector<std::string>> DoC100(const std::vector<std::string>& l, const std::string& reg,
                                             const std::function<bool(const std::vector<std::string>&)>& quer) {
    std::vector<std::vector<std::string>> r;
    bool dentro = false;
    for (const auto& linha : l) {
        const auto c = EfdContribFixture::Campos(linha);
        if (c.empty()) continue;
        if (c[0] == "C100") {
            if (dentro) break;
            dentro = quer(c);
        } else if (dentro && c[0] == reg) {
            r.push_back(c);
        }
    }
    return r;
}

// The month as the documents declare it: a truncating till's NFC-e of 3,457 x 22,31 (77,12,
// not the rounded 77,13) with a 5,00 discount and a 5,00 delivery fee (the NFC-e's
// vOutro), and an imported purchase whose first line stores goods of 100,00 less 50,00 of
// discount plus 3,60 of ST over 70,00: VL_MERC - VL_DESC + VL_OUT_DA is VL_DOC, the C175s
// add up to it, and the purchase's C170s add up to its C100.
TEST_F(EfdContrib, TheDocumentsAreDeclaredAsTheyWereIssued) {
    MesPequeno();
    Sql("UPDATE PRODUTO SET CFOP_VENDAS_CF_EST = 5102 WHERE COD_PRO = 1");
    Sql("UPDATE CAIXA SET TRUNCAR_CAI = 'S' WHERE COD_CAI = 1 AND COD_EMP = 12");
    Sql("UPDATE ITENS_VENDA SET QUANT = 3.457, VALOR = 22.31, DESCONTO = 0 WHERE COD_VEN = 1");
    Sql("UPDATE VENDAS SET TOTAL_VEN = 77.12, DESCONTO_VEN = 5, TAXA_ENTREGA = 5 WHERE COD_VEN = 1");
    Sql("UPDATE ITENS_ENTRADA SET VALOR_TOTAL = 53.60, VALOR_DESCONTO = 50, BC_ST = 70, VALOR_SUB_TRIBUTARIA = 3.60"
        " WHERE COD_ENT = 1 AND ORDEM = 1");
    Sql("UPDATE ENTRADAS SET TOTAL_ENT = 73.60, DESC_ENT = 50, BASE_SUB_TRIB = 70, VALOR_ICMS_SUB = 3.60"
        " WHERE COD_ENT = 1");
    const auto r = Gera(Fevereiro());
    const auto l = Linhas(r.arquivo);
    std::vector<std::string> nfce, compra;
    for (const auto& c : Registro(l, "C100")) {
        const auto f = Campos(c);
        if (f[4] == "65") nfce = f;
        if (f[1] == "0") compra = f;
    }
    ASSERT_FALSE(nfce.empty());
    EXPECT_EQ(nfce[11], "77,12");  // VL_DOC
    EXPECT_EQ(nfce[13], "5,00");   // VL_DESC
    EXPECT_EQ(nfce[15], "77,12");  // VL_MERC, as the till truncated it
    EXPECT_EQ(nfce[19], "5,00");   // VL_OUT_DA
    Currency opr;
    for (const auto& g : DoC100(l, "C175", [](const auto& c) { return c[4] == "65"; }))
        opr += Currency::FromString(g[2]);
    EXPECT_EQ(opr, Currency::FromString("77,12"));

    ASSERT_FALSE(compra.empty());
    const auto itens = DoC100(l, "C170", [](const auto& c) { return c[1] == "0"; });
    ASSERT_EQ(itens.size(), 2u);
    EXPECT_EQ(itens[0][6], "100,00");
    EXPECT_EQ(itens[0][7], "50,00");
    EXPECT_EQ(itens[0][15], "70,00");
    EXPECT_EQ(itens[0][17], "3,60");
    Currency item, desconto, baseSt, st;
    for (const auto& i : itens) {
        item += Currency::FromString(i[6]);
        desconto += Currency::FromString(i[7]);
        baseSt += Currency::FromString(i[15]);
        st += Currency::FromString(i[17]);
    }
    EXPECT_EQ(item, Currency::FromString(compra[15]));
    EXPECT_EQ(desconto, Currency::FromString(compra[13]));
    EXPECT_EQ(baseSt, Currency::FromString(compra[22]));
    EXPECT_EQ(st, Currency::FromString(compra[23]));
    const auto [rc, saida] = Confere(r.arquivo);
    if (rc == -2) GTEST_SKIP() << saida;
    EXPECT_EQ(rc, 0) << saida;
}

// The invoice cancelled at SEFAZ stays "02" with its key also once its cancellation's
// records marked it cancelled here; one cancelled here before it was sent is left out.
TEST_F(EfdContrib, ANoteCancelledAtSefazStaysDeclaredAsCancelled) {
    MesPequeno();
    Sql("UPDATE NOTA_FISCAL SET CANCELADA_NF = 'S' WHERE COD_NF = 2");
    Sql("INSERT INTO NOTA_FISCAL (COD_NF, COD_EMP, TIPO_NOTA_FISCAL, NUMERO_NOTA_NF, SERIE_NOTA, CODIFICACAO_FISCAL, "
        "COD_CLI, DATA_EMISSAO_NF, VALOR_TOTAL_NF, CANCELADA_NF) VALUES (3, 12, 1, 57, '1', '55', 7, '2024-02-12', 20, "
        "'S')");
    Sql("INSERT INTO ITENS_NOTA_FISCAL (COD_NF, ORDEM, COD_EMP, COD_PRO, COD_CFO, CST, UNIDADE, QUANT, "
        "VALOR_TOTAL) VALUES (3, 1, 12, 1, 5102, '000', 'UN', 1, 20)");
    const auto r = Gera(Fevereiro());
    ASSERT_FALSE(r.comErros);
    std::vector<std::vector<std::string>> notas;
    for (const auto& l : Registro(Linhas(r.arquivo), "C100"))
        if (Campos(l).at(4) == "55" && Campos(l).at(1) == "1") notas.push_back(Campos(l));
    ASSERT_EQ(notas.size(), 2u);
    EXPECT_EQ(notas[0].at(7), "000000055");
    EXPECT_EQ(notas[0].at(5), "00");
    EXPECT_EQ(notas[1].at(7), "000000056");
    EXPECT_EQ(notas[1].at(5), "02");
    EXPECT_EQ(notas[1].at(8), "35240211222333000181550010000000561000000563");
    EXPECT_EQ(notas[1].at(11), "") << "no value for a cancelled note";
}

TEST_F(EfdContrib, ACompanyWithoutARowGeneratesWithTheFirstOfEachSetting) {
    MesPequeno();
    Sql("DELETE FROM EFD_PISCOFINS");
    const auto l = Linhas(Gera(Fevereiro()).arquivo);
    // Layout 006 in 2024, also without a row.
    EXPECT_EQ(Campos(Registro(l, "0000")[0])[1], "006");
    EXPECT_EQ(Registro(l, "0110")[0].substr(0, 12), "|0110|1|1|1|");
}

// "Gerar Matriz Filial" takes the companies the user is tied to: a company of the
// database the user is not tied to is not in the file.
TEST_F(EfdContrib, SeveralCompaniesAreOnlyTheUsersCompanies) {
    MesPequeno();
    Empresa(20, "FILIAL VINTE LTDA", "11.222.333/0002-62");
    Empresa(30, "OUTRA EMPRESA LTDA", "11.222.333/0003-43", false);
    const auto l = Linhas(Gera(Fevereiro(12, true)).arquivo);
    std::vector<std::string> nomes;
    for (const auto& e : Registro(l, "0140")) nomes.push_back(Campos(e)[2]);
    EXPECT_EQ(nomes, (std::vector<std::string>{"LOJA DOZE LTDA", "FILIAL VINTE LTDA"}));
}

// Company 12 with documents and company 20, after it, without: one 0140 each, and
// block C says it has data with 12's C010 kept.
TEST_F(EfdContrib, SeveralCompaniesKeepBlockCWithDataWhenAnyHasDocuments) {
    MesPequeno();
    Empresa(20, "FILIAL VINTE LTDA", "11.222.333/0002-62");
    const auto r = Gera(Fevereiro(12, true));
    const auto l = Linhas(r.arquivo);
    EXPECT_EQ(Registro(l, "0000").size(), 1u);
    EXPECT_EQ(Campos(Registro(l, "0000")[0])[7], "LOJA DOZE LTDA");
    const auto e = Registro(l, "0140");
    ASSERT_EQ(e.size(), 2u);
    EXPECT_EQ(Campos(e[0])[1], "01");
    EXPECT_EQ(Campos(e[1])[1], "01");
    EXPECT_EQ(Campos(e[1])[2], "FILIAL VINTE LTDA");
    EXPECT_EQ(Registro(l, "C001")[0], "|C001|0|");
    EXPECT_EQ(Registro(l, "C010").size(), 1u);
    EXPECT_EQ(Registro(l, "C100").size(), 4u);  // with the NFC-e
    EXPECT_EQ(std::count(lista.begin(), lista.end(), std::pair<std::string, int>{"Processando bloco A", kIconeEtapa}),
              2);
    EXPECT_EQ(Registro(l, "A001")[0], "|A001|1|");
    const auto [rc, saida] = Confere(r.arquivo);
    if (rc != -2) {
        EXPECT_EQ(rc, 0) << saida;
    }

    // Only a company without documents: the block says so and has no C010.
    Sql("UPDATE EMPRESA SET COD_EMP = 30 WHERE COD_EMP = 20");
    lista.clear();
    const auto s = Linhas(Gera(Fevereiro(30, false)).arquivo);
    EXPECT_EQ(Registro(s, "C001")[0], "|C001|1|");
    EXPECT_TRUE(Registro(s, "C010").empty());
}

// A participant without a document is no placeholder: the run stops naming it, the
// transaction ends and no file is left; once mended, the next run writes the file.
TEST_F(EfdContrib, AParticipantWithoutDocumentFailsTheRunAndLeavesNoFile) {
    MesPequeno();
    Sql("UPDATE FORNECEDOR SET CNPJ_FOR = '' WHERE COD_FOR = 7");
    const auto p = Fevereiro();
    try {
        Gera(p);
        ADD_FAILURE() << "no error";
    } catch (const platform::sys::Exception& e) {
        EXPECT_NE(std::string(e.what()).find("fornecedor 7 (FORNECEDOR SETE)"), std::string::npos) << e.what();
    }
    EXPECT_FALSE(platform::sys::FileExists(p.pasta + p.arquivo));
    EXPECT_FALSE(platform::sys::FileExists(p.pasta + p.arquivo + ".parcial"));
    EXPECT_FALSE(dm.EmExecucao());
    EXPECT_FALSE(dm.EmTransacao());
    EXPECT_FALSE(NaLista("Sped gerado com sucesso!", kIconeSucesso));
    // Nothing of the run holds the rows: the register can be mended at once.
    Sql("UPDATE FORNECEDOR SET CNPJ_FOR = '11.444.777/0001-61' WHERE COD_FOR = 7");
    lista.clear();
    const auto l = Linhas(Gera(p).arquivo);
    EXPECT_FALSE(dm.EmTransacao());
    EXPECT_EQ(Registro(l, "0150").size(), 2u);
    EXPECT_EQ(Registro(l, "9999").size(), 1u);
}

// Items under a CFOP of the Simples Nacional take the item's CSOSN, or the product's
// when the item has none; other CFOPs the CST.
TEST_F(EfdContrib, TheCfopDecidesBetweenCstAndCsosn) {
    MesPequeno();
    Sql("UPDATE ITENS_NOTA_FISCAL SET CST = '041', CSOSN = '101' WHERE COD_NF = 1");
    struct Caso {
        const char* usaCsosn;
        const char* csosnItem;
        const char* esperado;
    };
    for (const Caso& k : {Caso{"N", "101", "041"}, Caso{"S", "101", "101"}, Caso{"S", "", "102"}}) {
        SCOPED_TRACE(std::string(k.usaCsosn) + " '" + k.csosnItem + "'");
        Sql(std::string("UPDATE CFOP SET USA_CSOSN = '") + k.usaCsosn + "' WHERE COD_CFO = 5102");
        Sql(std::string("UPDATE ITENS_NOTA_FISCAL SET CSOSN = '") + k.csosnItem + "' WHERE COD_NF = 1");
        const auto l = Linhas(Gera(Fevereiro()).arquivo);
        EXPECT_EQ(Campos(Registro(l, "C170")[0])[9], k.esperado);
    }
}

// An invoice with neither customer nor supplier names no participant: the run stops.
TEST_F(EfdContrib, AnInvoiceWithoutRecipientFailsTheRun) {
    MesPequeno();
    Sql("UPDATE NOTA_FISCAL SET COD_CLI = NULL WHERE COD_NF = 1");
    try {
        Gera(Fevereiro());
        ADD_FAILURE() << "no error";
    } catch (const platform::sys::Exception& e) {
        EXPECT_NE(std::string(e.what()).find("A nota fiscal 55"), std::string::npos) << e.what();
    }
    EXPECT_FALSE(platform::sys::FileExists(Fevereiro().pasta + Fevereiro().arquivo));
}

// A failure after a good file, raised by the run (a purchase number that is no number)
// or by the writer (a key of 45 digits): the good file stays as it was, no partial file.
TEST_F(EfdContrib, AFailedRunKeepsTheLastGoodFile) {
    MesPequeno();
    const auto p = Fevereiro();
    const auto antes = Linhas(Gera(p).arquivo);
    for (const char* quebra : {"UPDATE ENTRADAS SET NUMNF_ENT = '12A' WHERE COD_ENT = 1",
                               "UPDATE ENTRADAS SET CHAVE_NFE = '352402114447770001615500100000012310000012301'"}) {
        SCOPED_TRACE(quebra);
        Sql("UPDATE ENTRADAS SET NUMNF_ENT = '123', CHAVE_NFE = NULL WHERE COD_ENT = 1");
        Sql(quebra);
        EXPECT_THROW(Gera(p), std::exception);
        EXPECT_FALSE(dm.EmTransacao());
        EXPECT_EQ(Linhas(p.pasta + p.arquivo), antes);
        EXPECT_FALSE(platform::sys::FileExists(p.pasta + p.arquivo + ".parcial"));
    }
}

// The NF-e program's variant against the back office's run of the same month, with a
// second company and "Gerar Matriz Filial" asked for, and the NFC-e sold to customer 8:
// the variant keeps to the signed-in company, names the sale's customer, codes its items
// with six digits and has no fiscal-printer registers.
TEST_F(EfdContrib, TheNFeProgramsVariantDiffersOnlyWhereItShould) {
    MesPequeno();
    Empresa(20, "FILIAL VINTE LTDA", "11.222.333/0002-62");
    Sql("INSERT INTO CLIENTE (COD_CLI, NOME_CLI, FJ_CLI, CNPJ_CLI, INSC_ESTADUAL, CODIGO_IBGE, ENDRES_CLI, "
        "NUMRES_CLI, BAIRES_CLI) VALUES (8, 'CLIENTE OITO', 'J', '11.444.777/0001-61', '', 3550308, 'RUA OITO', "
        "'8', 'BAIRRO')");
    Sql("UPDATE VENDAS SET COD_CLI = 8 WHERE COD_VEN = 1");
    struct Caso {
        bool programaNFe;
        std::size_t n0140;
        std::vector<std::string> participantes;
        const char* codItem;
        std::size_t nEcf;  // C400, C405, C481 and C485 lines
        const char* linhaNota;
        int iconeNota;
    };
    const Caso casos[] = {
        {false, 2, {"7", "F7"}, "00000001", 4, "Processando Nota Saida: 55", kIconeDocumento},
        {true, 1, {"7", "8", "F7"}, "000001", 0, "Processando Nota: 55", kIconeEtapa},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.programaNFe ? "NF-e program" : "back office");
        lista.clear();
        auto p = Fevereiro(12, true);
        p.programaNFe = k.programaNFe;
        const auto r = Gera(p);
        EXPECT_FALSE(r.comErros);
        EXPECT_EQ(dm.GeraMatrizFilial, !k.programaNFe);
        EXPECT_EQ(dm.ProgramaNFe, k.programaNFe);
        const auto l = Linhas(r.arquivo);
        EXPECT_EQ(Registro(l, "0140").size(), k.n0140);
        std::vector<std::string> part;
        for (const auto& x : Registro(l, "0150")) part.push_back(Campos(x)[1]);
        EXPECT_EQ(part, k.participantes);
        EXPECT_EQ(Registro(l, "0500").size(), 1u);
        ASSERT_EQ(Registro(l, "0200").size(), 1u);
        EXPECT_EQ(Campos(Registro(l, "0200")[0])[1], k.codItem);
        const auto c170 = Registro(l, "C170");
        ASSERT_EQ(c170.size(), 3u);
        for (const auto& i : c170) EXPECT_EQ(Campos(i)[2], k.codItem);
        EXPECT_EQ(Registro(l, "C001")[0], "|C001|0|");
        EXPECT_EQ(Registro(l, "C010").size(), 1u);
        // The back office's NFC-e too; the NF-e program's block has no sales.
        EXPECT_EQ(Registro(l, "C100").size(), k.programaNFe ? 3u : 4u);
        EXPECT_EQ(Registro(l, "C400").size() + Registro(l, "C405").size() + Registro(l, "C481").size() +
                      Registro(l, "C485").size(),
                  k.nEcf);
        EXPECT_TRUE(NaLista(k.linhaNota, k.iconeNota));
        EXPECT_TRUE(NaLista("Processando Nota Ent: 123", k.iconeNota));
        EXPECT_EQ(NaLista("Processando ECF: MP-4200 - BE0109", kIconeDocumento), !k.programaNFe);
        EXPECT_TRUE(NaLista("Sped gerado com sucesso!", kIconeSucesso));
        const auto [rc, saida] = Confere(r.arquivo);
        if (rc != -2) {
            EXPECT_EQ(rc, 0) << saida;
        }
    }
    // The sale's customer is a participant of the variant only: without a document it
    // stops that run, naming it, and leaves the back office's run as it was.
    Sql("UPDATE CLIENTE SET CNPJ_CLI = NULL WHERE COD_CLI = 8");
    auto p = Fevereiro();
    EXPECT_NO_THROW(Gera(p));
    p.programaNFe = true;
    p.arquivo = "NFE_" + p.arquivo;
    try {
        Gera(p);
        ADD_FAILURE() << "no error";
    } catch (const platform::sys::Exception& e) {
        EXPECT_NE(std::string(e.what()).find("cliente 8 (CLIENTE OITO)"), std::string::npos) << e.what();
    }
    EXPECT_FALSE(platform::sys::FileExists(p.pasta + p.arquivo));
    EXPECT_FALSE(dm.EmTransacao());
}

// Only the fiscal printer's day in the month: the back office's block C has data, the
// NF-e program's is closed without data by Bloco_C itself, and the file stays whole.
TEST_F(EfdContrib, TheNFeProgramsBlockCLooksAtInvoicesAndPurchasesOnly) {
    MesPequeno();
    Sql("DELETE FROM ITENS_NOTA_FISCAL");
    Sql("DELETE FROM CONTAS_RECEBER");
    Sql("DELETE FROM NOTA_FISCAL");
    Sql("DELETE FROM ITENS_ENTRADA");
    Sql("DELETE FROM ENTRADAS");
    for (bool programaNFe : {false, true}) {
        SCOPED_TRACE(programaNFe ? "NF-e program" : "back office");
        auto p = Fevereiro();
        p.programaNFe = programaNFe;
        const auto l = Linhas(Gera(p).arquivo);
        EXPECT_EQ(Registro(l, "C001")[0], programaNFe ? "|C001|1|" : "|C001|0|");
        EXPECT_EQ(Registro(l, "C010").size(), programaNFe ? 0u : 1u);
        EXPECT_EQ(Registro(l, "C400").size(), programaNFe ? 0u : 1u);
        ASSERT_EQ(Registro(l, "C990").size(), 1u);
        // The back office's: C001, C010, the NFC-e's C100 and C175, the printer's four, C990.
        EXPECT_EQ(Registro(l, "C990")[0], programaNFe ? "|C990|2|" : "|C990|9|");
        EXPECT_EQ(Registro(l, "D001").size(), 1u);
        EXPECT_EQ(Registro(l, "9999").size(), 1u);
        const auto [rc, saida] = Confere(p.pasta + p.arquivo);
        if (rc != -2) {
            EXPECT_EQ(rc, 0) << saida;
        }
    }
}

TEST(EfdContribPasta, EachProgramHasItsDefaultFolderAndTheSettingWins) {
    namespace sys = platform::sys;
    struct Caso {
        const char* valor;
        bool programaNFe;
        std::string esperado;
    };
    const Caso casos[] = {
        {"", false, sys::MapWindowsPath("C:\\VSystem\\SPEDPisCofins\\")},
        {"  ", true, sys::MapWindowsPath("C:\\Mirvanel\\SPEDPisCofins\\")},
        {"/tmp/efd", true, "/tmp/efd/"},
        {"D:\\Sped\\", false, sys::MapWindowsPath("D:\\Sped\\")},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.valor);
        EXPECT_EQ(PastaEfdContrib(k.valor, k.programaNFe), k.esperado);
    }
    EXPECT_EQ(PastaPadraoEfdContrib(true), casos[1].esperado);
    EXPECT_NE(casos[0].esperado, casos[1].esperado);
    EXPECT_NE(casos[1].esperado.find("Mirvanel"), std::string::npos);
    EXPECT_EQ(CodItemEfd(7, true), "000007");
    EXPECT_EQ(CodItemEfd(1234567, true), "1234567");
}

TEST_F(EfdContrib, SettingsAreInsertedOnceAndThenUpdated) {
    Empresa(12, "LOJA DOZE LTDA", "11.222.333/0001-81");
    EfdContribConfig c = LeConfigEfdContrib(tdb.Db(), 12);
    EXPECT_FALSE(c.existe);
    EXPECT_EQ(c.versao + c.regime + c.metodo + c.tipoCont, 0);
    c.versao = 3;
    c.regime = 1;
    c.metodo = 0;
    c.tipoCont = 1;
    GravaConfigEfdContrib(tdb.Db(), 12, c);
    c.regime = 2;
    GravaConfigEfdContrib(tdb.Db(), 12, c);
    const auto lido = LeConfigEfdContrib(tdb.Db(), 12);
    EXPECT_TRUE(lido.existe);
    EXPECT_EQ(lido.versao, 3);
    EXPECT_EQ(lido.regime, 2);
    EXPECT_EQ(lido.metodo, 0);
    EXPECT_EQ(lido.tipoCont, 1);
    platform::db::Query q(tdb.Db());
    q.SetSQL("SELECT COUNT(*), MIN(COD) FROM EFD_PISCOFINS");
    q.Open();
    EXPECT_EQ(q.Fields(0).AsInteger(), 1);
    EXPECT_FALSE(q.Fields(1).IsNull());  // the key from the generator
}

}  // namespace
