// The hotel stay report on a database made from db/: closed stays (status 1
// or 4) with their closing sale, a same-day stay counted as one day, a
// cancelled sale marked, the filters and both orders; the form read back from
// its PDF, refused without its right.
#include <backoffice/sales/hospedagem.h>
#include <backoffice/sales/hospedagem_form.h>
#include <common/dialog.h>
#include <platform/sys/datetime.h>

#include "hotel_fixture.h"

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace v = backoffice::sales;
namespace ui = platform::ui;
using platform::sys::EncodeDate;

// Of the five accounts, three can reach the report: 1 and 2 in company 1, and 4 in company 2.
// Account 3 still has status 0, and account 5 names coupon 999, which no sale carries. Room code 1
// exists in both companies, so a room is identified only by its code and company together.
class EstadiaDb : public backoffice::sales::testing::HotelBanco {
protected:
    void SetUp() override {
        HotelBanco::SetUp();
        // The amounts are tied together: the sale of 175.5 is account 1's daily charge of 150 plus
        // its two items, 2 × 10 + 1 × 5.5 = 25.5. Sale 4 repeats coupon 301 on station 2, so a
        // match that ignored COD_CAI would find two sales for MARIA's stay.
        Sql({"INSERT INTO EMPRESA (COD_EMP, RAZAO_EMP) VALUES (2, 'FILIAL')",
             "INSERT INTO CLIENTE (COD_CLI, NOME_CLI) VALUES (1, 'MARIA')",
             "INSERT INTO CLIENTE (COD_CLI, NOME_CLI) VALUES (2, 'JOAO')",
             "INSERT INTO MESAS_ADICIONAIS (COD, COD_EMP, DESCRICAO) VALUES (1, 1, '000101')",
             "INSERT INTO MESAS_ADICIONAIS (COD, COD_EMP, DESCRICAO) VALUES (2, 1, '000102')",
             "INSERT INTO MESAS_ADICIONAIS (COD, COD_EMP, DESCRICAO) VALUES (1, 2, '000201')",
             "INSERT INTO VENDAS (COD_VEN, COD_EMP, COD_CAI, DATA_VEN, TOTAL_VEN, CANCELADA_VEN, CUPOM_FISCAL_VEN)"
             " VALUES (1, 1, 1, '2026-12-05', 175.5, 0, 301)",
             "INSERT INTO VENDAS (COD_VEN, COD_EMP, COD_CAI, DATA_VEN, TOTAL_VEN, CANCELADA_VEN, CUPOM_FISCAL_VEN)"
             " VALUES (2, 1, 1, '2026-12-07', 300, 1, 302)",
             "INSERT INTO VENDAS (COD_VEN, COD_EMP, COD_CAI, DATA_VEN, TOTAL_VEN, CANCELADA_VEN, CUPOM_FISCAL_VEN)"
             " VALUES (3, 2, 1, '2026-12-08', 90, 0, 303)",
             // The same coupon number on another station: not this stay's sale.
             "INSERT INTO VENDAS (COD_VEN, COD_EMP, COD_CAI, DATA_VEN, TOTAL_VEN, CANCELADA_VEN, CUPOM_FISCAL_VEN)"
             " VALUES (4, 1, 2, '2026-12-05', 10, 0, 301)",
             "INSERT INTO CONTA_CLIENTE (CODIGO, CONTA, COD_EMP, COD_CAI, COD_CLI, STATUS, DATA_ABERTURA, HORA_ABERTURA,"
             " DATA_FECHAMENTO, HORA_FECHAMENTO, TOTAL_DIARIA, COO_VENDA) VALUES (1, 1, 1, 1, 1, 1, '2026-12-05',"
             " '14:00', '2026-12-05', '18:00', 150, 301)",
             "INSERT INTO CONTA_CLIENTE (CODIGO, CONTA, COD_EMP, COD_CAI, COD_CLI, STATUS, DATA_ABERTURA, HORA_ABERTURA,"
             " DATA_FECHAMENTO, HORA_FECHAMENTO, TOTAL_DIARIA, COO_VENDA) VALUES (2, 2, 1, 1, 2, 4, '2026-12-04',"
             " '10:00', '2026-12-07', '11:00', 300, 302)",
             "INSERT INTO CONTA_CLIENTE (CODIGO, CONTA, COD_EMP, COD_CAI, COD_CLI, STATUS, DATA_ABERTURA,"
             " DATA_FECHAMENTO, COO_VENDA) VALUES (3, 1, 1, 1, 1, 0, '2026-12-05', '2026-12-06', 301)",
             "INSERT INTO CONTA_CLIENTE (CODIGO, CONTA, COD_EMP, COD_CAI, COD_CLI, STATUS, DATA_ABERTURA,"
             " DATA_FECHAMENTO, TOTAL_DIARIA, COO_VENDA) VALUES (4, 1, 2, 1, 1, 1, '2026-12-07', '2026-12-08', 90, 303)",
             "INSERT INTO CONTA_CLIENTE (CODIGO, CONTA, COD_EMP, COD_CAI, COD_CLI, STATUS, DATA_ABERTURA,"
             " DATA_FECHAMENTO, COO_VENDA) VALUES (5, 1, 1, 1, 1, 1, '2026-12-05', '2026-12-06', 999)",
             "INSERT INTO ITENS_CONTA_CLIENTE (CODIGO, ORDEM, COD_EMP, COD_PRO, QUANT, VALOR, CANCELADO)"
             " VALUES (1, 1, 1, 10, 2, 10, 0)",
             "INSERT INTO ITENS_CONTA_CLIENTE (CODIGO, ORDEM, COD_EMP, COD_PRO, QUANT, VALOR, CANCELADO)"
             " VALUES (1, 2, 1, 11, 1, 5.5, 0)"});
    }
    // The options every case starts from. The order is left at its default, which the first check
    // below expects to be by opening.
    v::OpcoesRelEstadia Dezembro() const {
        v::OpcoesRelEstadia o;
        o.inicio = EncodeDate(2026, 12, 1);
        o.fim = EncodeDate(2026, 12, 31);
        o.codEmp = 1;
        return o;
    }
};

TEST(Estadia, Dias) {
    // A date is a day number whose fraction is the time of day, so 0.75 is 18:00. Both times fall
    // on the 5th and the difference of days is 0, yet one day is counted.
    EXPECT_EQ(v::DiasDeEstadia(EncodeDate(2026, 12, 5) + 0.58, EncodeDate(2026, 12, 5) + 0.75), 1);
    // From the 4th to the 7th is 3 days; the extra 0.4 of the last day does not add a fourth.
    EXPECT_EQ(v::DiasDeEstadia(EncodeDate(2026, 12, 4), EncodeDate(2026, 12, 7) + 0.4), 3);
}

TEST_F(EstadiaDb, FiltrosEOrdens) {
    const std::vector<const char*> cols = {"QUARTO", "NOME_CLI", "QTD_DIAS", "TOTAL_DIARIA", "TOTAL", "CANCELADA_VEN"};
    auto o = Dezembro();
    // Each row is its columns joined by spaces in the order of cols, with a decimal comma. JOAO
    // opened on the 4th and comes before MARIA on the 5th. TOTAL is what was consumed beyond the
    // daily charge: 25,5 for MARIA, not the 175.5 of her sale.
    EXPECT_EQ(Linhas(v::MontaRelEstadia(o), cols),
              (std::vector<std::string>{"000102 JOAO 3 300 0 1", "000101 MARIA 1 150 25,5 0"}))
        << "by opening; the open account and the one without a sale are out";
    o.ordem = v::OrdemEstadia::Fechamento;
    // MARIA closed on the 5th and JOAO on the 7th, so the same two stays come out in reverse.
    EXPECT_EQ(Linhas(v::MontaRelEstadia(o), {"NOME_CLI"}), (std::vector<std::string>{"MARIA", "JOAO"}));
    // User 1 is tied to both companies, user 2 to company 1 only.
    Sql({"INSERT INTO EMPRESA_USUARIO (COD_USU, COD_EMP) VALUES (1, 1)",
         "INSERT INTO EMPRESA_USUARIO (COD_USU, COD_EMP) VALUES (1, 2)",
         "INSERT INTO EMPRESA_USUARIO (COD_USU, COD_EMP) VALUES (2, 1)"});
    struct Caso {
        const char* nome;
        v::OpcoesRelEstadia o;
        std::vector<std::string> quartos;
    };
    // Builds the options afresh for each case and changes only what the case names, so no filter
    // carries over from one case to the next.
    auto com = [this](auto muda) {
        auto o = Dezembro();
        muda(o);
        return o;
    };
    // The expected rooms are in opening order. The two period cases show that a stay must lie
    // wholly inside the period: JOAO's, from the 4th to the 7th, drops out both when the period
    // starts on the 5th and when it ends on the 6th. The quoted room must match nothing; read as
    // part of the SQL, its condition would hold for every row.
    const Caso casos[] = {
        {"customer", com([](auto& o) { o.codCli = 2; }), {"000102"}},
        {"room", com([](auto& o) { o.quarto = "000101"; }), {"000101"}},
        {"every company", com([](auto& o) {
             // With every company asked for, the user's rows in EMPRESA_USUARIO decide which ones
             // count, and codEmp, still 1, does not limit the result.
             o.todasEmpresas = true;
             o.codUsu = 1;
         }),
         {"000102", "000101", "000201"}},
        {"every company of a user of one", com([](auto& o) {
             o.todasEmpresas = true;
             o.codUsu = 2;
         }),
         {"000102", "000101"}},
        {"opened before the period", com([](auto& o) { o.inicio = EncodeDate(2026, 12, 5); }), {"000101"}},
        {"closed after the period", com([](auto& o) { o.fim = EncodeDate(2026, 12, 6); }), {"000101"}},
        {"a quote is a room name", com([](auto& o) { o.quarto = "1' OR '1'='1"; }), {}},
    };
    for (const auto& c : casos) EXPECT_EQ(Linhas(v::MontaRelEstadia(c.o), {"QUARTO"}), c.quartos) << c.nome;
}

TEST_F(EstadiaDb, FormularioImprime) {
    if (!ModelosEmPdf({})) GTEST_SKIP() << "pdftotext is not installed";
    const std::filesystem::path src = std::string(std::getenv("MV_SOURCE_DIR")) + "/Report/Hotel";
    // Only the folder is made at first. The template is copied in after the first click, so that
    // click meets the missing file.
    std::filesystem::create_directories(home.File("Report/Hotel"));
    auto* f = new v::TFrmRelEstadia(nullptr, tdb.Db(), Ctx("HOTEL DEMO"), 1);
    f->Show();
    EXPECT_EQ(f->Caption(), "Relatório de Estadia");
    EXPECT_TRUE(f->chkTodosClientes->Checked());
    EXPECT_FALSE(f->EdtCodCli->Enabled());
    EXPECT_TRUE(f->chkTodosQuartos->Checked());
    EXPECT_FALSE(f->cbQuarto->Enabled());
    // As many entries as the rooms inserted, both companies' taken together.
    EXPECT_EQ(f->cbQuarto->Items().Count(), 3);
    f->EdtDataIni->SetDate(EncodeDate(2026, 12, 1));
    f->EdtDataFin->SetDate(EncodeDate(2026, 12, 31));
    // The answer has to be set up before the click, because the box opens and closes while Click
    // is still running.
    Caixa();
    f->BtnVis->Click();
    EXPECT_EQ(caixas.back(), "Arquivo EstadiaHotel.fr3 não encontrado!");
    std::filesystem::copy_file(src / "EstadiaHotel.fr3", home.File("Report/Hotel/EstadiaHotel.fr3"));

    f->BtnVis->Click();
    std::string t = Pdf();
    EXPECT_NE(t.find("HOTEL DEMO"), std::string::npos) << t;
    EXPECT_NE(t.find("Período: 01/12/2026 a 31/12/2026"), std::string::npos) << t;
    EXPECT_NE(t.find("Cliente: Todos"), std::string::npos) << t;
    EXPECT_NE(t.find("CANCELADA"), std::string::npos) << t;
    EXPECT_NE(t.find("25,50"), std::string::npos) << t;

    // A customer unticked but left empty: ticked again and every stay listed.
    f->chkTodosClientes->SetChecked(false);
    EXPECT_TRUE(f->EdtCodCli->Enabled());
    f->BtnVis->Click();
    EXPECT_TRUE(f->chkTodosClientes->Checked());
    f->chkTodosClientes->SetChecked(false);
    // The typed code is looked up when the focus leaves the field, so the focus has to move before
    // the name is read.
    Focus(*f->EdtCodCli);
    Type("2");
    Focus(*f->CheckEmp);
    EXPECT_EQ(f->EdtNomeCli->Text(), "JOAO");
    f->chkTodosQuartos->SetChecked(false);
    // Unticking the box picks the first room by itself; index 1 is then 000102, the room of JOAO's
    // stay.
    EXPECT_EQ(f->cbQuarto->Text(), "000101");
    f->cbQuarto->SetItemIndex(1);
    f->BtnImp->Click();
    t = Pdf();
    EXPECT_NE(t.find("Cliente: 2 - JOAO"), std::string::npos) << t;
    EXPECT_NE(t.find("Quarto: 000102"), std::string::npos) << t;
    EXPECT_EQ(t.find("MARIA"), std::string::npos) << t;
    // Two previews and one print have gone through; the click that found no template is not
    // counted.
    EXPECT_EQ(mostrados, 3);
    // From here every right is refused: the message appears and the count stays at 3.
    permite = false;
    f->BtnVis->Click();
    EXPECT_EQ(Messages().Last().text, "Você não tem permissão para efetuar esta operação.");
    EXPECT_EQ(mostrados, 3);
    f->Close();
}

}  // namespace
