// The remittance manager, the remittance contents and the return import
// offscreen on a database made from db/: the issuer by its item data, a new
// remittance filled and generated into the remittances folder, the refusals
// with their boxes, and a return read and imported into `backups`.
#include <backoffice/finance/remessa_form.h>
#include <backoffice/finance/retorno_form.h>

#include <common/dialog.h>
#include <common/register_forms.h>
#include "backoffice/finance/tests/cobranca_sql.h"

#include <db/testing/temp_database.h>
#include <platform/db/lookup.h>
#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/sys/datetime.h>
#include <platform/sys/paths.h>
#include <platform/ui/testing/uitest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

namespace f = backoffice::finance;
namespace ui = platform::ui;
namespace pdb = platform::db;
namespace sys = platform::sys;

class CobrancaForms : public ui::testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        common::DefineVerificaAcesso([](std::string_view, std::string_view) { return true; });
        Sql("INSERT INTO CLIENTE (COD_CLI, NOME_CLI, FJ_CLI, CNPJ_CLI) VALUES (20, 'CLIENTE UM', 'F', '39053344705')");
        Sql("UPDATE PARAMETROS SET PASTA_REMESSA = :P, EST_REMESSA = 'rem', PASTA_RETORNOS = :R",
            {{"P", pasta.Path() + "remessas"}, {"R", pasta.Path() + "retornos"}});
    }
    void TearDown() override {
        common::DefineVerificaAcesso({});
        UiTest::TearDown();
    }
    void Sql(const std::string& sql, const pdb::Binds& b = {}) { backoffice::finance::testing::ExecutaSql(tdb.Db(), sql, b); }
    void Cedentes() {
        for (int ced : {7, 1234})
            Sql("INSERT INTO BOLETOS_SACADO (COD, COD_EMP, BANCO, CODIGO_CEDENTE, SACADO_NOME, SACADO_CNPJ, AGENCIA,"
                " CONTA, NOSSO_NUMERO, NUMERO_REMESSA, TIPO_REMESSA, CARTEIRA) VALUES (:C, 1, 237, '4567', 'LOJA',"
                " '11222333000181', '1234', '98765', 0, 0, 1, '09')",
                {{"C", ced}});
        // Issued before the returns' payments below (16/01/2027): a payment cannot precede its title.
        for (int i = 0; i < 2; ++i)
            Sql("INSERT INTO BOLETOS (COD_EMP, COD_CEDENTE, COD_CTR, COD_CLI, DATA_DOCUMENTO, VENCIMENTO, ESPECIE_DOC,"
                " ACEITE, DATA_PROCESSAMENTO, CARTEIRA, VALOR_DOCUMENTO, STATUS) VALUES (1, 1234, 1, 20, DATE '2026-12-01',"
                " CURRENT_DATE + 30, 'DM', 'N', CURRENT_DATE, '09', 150, 'RR')");
    }
    // The import window of issuer 1234 shown, the first file of its list opened.
    void AbrePrimeiroRetorno(f::TfrmImportaRetorno& imp) {
        imp.CodCedente = 1234;
        imp.Show();
        ProcessEvents();
        imp.FileListBoxEx1->SetItemIndex(0);
        imp.BtnAbrir->Click();
    }
    // What the data module's SetarCedente loads for the Bradesco issuer.
    f::CarregaCedente Carrega() {
        return [this](int cod) -> boleto::TOrviBoleto* {
            carregados.push_back(cod);
            b = std::make_unique<boleto::TOrviBoleto>();
            b->Banco().SetTipoCobranca(banco);
            b->Cedente().Nome = "LOJA";
            b->Cedente().SetCNPJCPF("11222333000181");
            b->Cedente().SetAgencia("1234");
            b->Cedente().AgenciaDigito = "5";
            b->Cedente().SetConta("98765");
            b->Cedente().ContaDigito = "4";
            b->Cedente().CodigoCedente = "4567";
            b->LayoutRemessa = boleto::c400;
            return b.get();
        };
    }
    // The next message box: its text is kept and it is answered `sim`.
    void Caixa(bool sim = true) {
        OnNextModal([this, sim](ui::Form& m) {
            auto& d = static_cast<common::TfrmDialog&>(m);
            caixas.push_back(d.Men->Caption());
            titulos.push_back(d.Caption());
            (sim ? d.Sim : d.Nao)->Click();
        });
    }
    std::int64_t Int(const std::string& sql) { return pdb::QueryInt(tdb.Db(), sql); }
    db::testing::TempDatabase tdb;
    sys::TempFolder pasta{"mvcob"};
    std::unique_ptr<boleto::TOrviBoleto> b;
    std::vector<int> carregados;
    std::vector<std::string> caixas, titulos;
    boleto::TOrviTipoCobranca banco = boleto::cobBradesco;  // the issuer's bank as loaded
};

TEST_F(CobrancaForms, WithoutIssuersTheManagerSaysSoAndStaysDisabled) {
    Caixa();
    auto* g = new f::TfrmGerenciaRemessas(nullptr, tdb.Db(), 1, Carrega());
    g->Show();
    ProcessEvents();
    ASSERT_EQ(caixas.size(), 1u);
    EXPECT_EQ(caixas[0], "Nenhum cedente Cadastrado");
    EXPECT_EQ(titulos[0], "Gerenciador de Remessas");
    EXPECT_FALSE(g->PnlBotoes->Enabled());
    EXPECT_FALSE(g->DBGrid1->Enabled());
    EXPECT_TRUE(sys::DirectoryExists(pasta.Path() + "remessas"));  // made on opening
    g->Close();
}

TEST_F(CobrancaForms, ANewRemittanceIsFilledGeneratedAndFrozen) {
    Cedentes();
    auto* g = new f::TfrmGerenciaRemessas(nullptr, tdb.Db(), 1, Carrega());
    g->Show();
    ProcessEvents();
    EXPECT_EQ(g->Caption(), "Gerenciamento de Remessas");
    ASSERT_EQ(g->CmbCedente->Items().Count(), 2);
    EXPECT_EQ(g->CmbCedente->Items()[0], "007 - 4567.LOJA");
    EXPECT_EQ(g->CmbCedente->Items()[1], "1234 - 4567.LOJA");
    EXPECT_EQ(g->DBGrid1->ColumnTitle(1), " Número Remessa ");
    // A four-digit issuer is chosen by its code, not the line's first three characters.
    g->CmbCedente->SetItemIndex(1);
    EXPECT_EQ(g->CedenteEscolhido(), 1234);

    OnNextModal([this](ui::Form& m) {
        auto& c = static_cast<f::TfrmCadRemessa&>(m);
        EXPECT_EQ(c.Caption(), "Cadastro de Remessa");
        EXPECT_EQ(c.LblStatus->Caption(), "ABERTA");
        EXPECT_EQ(c.LblCedente->Caption(), "1234 - 4567.LOJA");
        EXPECT_EQ(c.LblData->Caption(), sys::FormatDateTime("dd/mm/yyyy", sys::Date()));
        c.BtnAcrescentar->Click();
        EXPECT_TRUE(c.PnlPendentes->Visible());
        EXPECT_FALSE(c.DBGrid1->Enabled());
        EXPECT_TRUE(c.ChkTodos->Checked());
        EXPECT_EQ(c.DBGrid2->SelectedCount(), 2);
        c.BtnAcrescentarPendentes->Click();
        EXPECT_FALSE(c.PnlPendentes->Visible());
        EXPECT_EQ(c.DBGrid1->RowCount(), 2);
        EXPECT_EQ(c.DBGrid1->ColumnTitle(3), " Cliente");
        c.Close();
    });
    g->BtnNova->Click();
    ASSERT_EQ(g->DBGrid1->RowCount(), 1);
    EXPECT_EQ(g->DBGrid1->CellText(1, 0), "1");
    EXPECT_EQ(g->DBGrid1->CellText(2, 0), "ABERTA");

    g->DBGrid1->SelectRow(0);
    Caixa();
    g->BtnGerar->Click();
    const std::string nome = "1A" + sys::FormatDateTime("ddmmyy", sys::Date()) + ".rem";
    ASSERT_EQ(caixas.size(), 1u);
    EXPECT_EQ(caixas[0], "Gerado com sucesso em : \n" + pasta.Path() + "remessas/Cedente1234/" + nome);
    EXPECT_EQ(titulos[0], "Gerenciador de remessas");
    EXPECT_EQ(carregados, (std::vector<int>{1234}));
    EXPECT_TRUE(sys::FileExists(pasta.Path() + "remessas/Cedente1234/" + nome));
    EXPECT_EQ(g->DBGrid1->CellText(2, 0), "GERADA");

    // Generating it again is asked first: No leaves the file and the remittance as they were.
    const std::string arquivo = pasta.Path() + "remessas/Cedente1234/" + nome;
    std::ofstream(arquivo, std::ios::binary | std::ios::trunc) << "ENVIADO AO BANCO";
    Sql("UPDATE REMESSAS SET DATA_ENVIADA = CURRENT_DATE - 3");
    g->Lista();
    g->DBGrid1->SelectRow(0);
    carregados.clear();
    Caixa(false);
    g->BtnGerar->Click();
    ASSERT_EQ(caixas.size(), 2u);
    EXPECT_EQ(caixas[1], "A remessa 1 já foi gerada em " + sys::FormatDateTime("dd/mm/yyyy", sys::IncDay(sys::Date(), -3)) +
                             ".\nGerar o arquivo novamente?");
    EXPECT_TRUE(carregados.empty()) << "nothing loaded, nothing written";
    EXPECT_EQ(Int("SELECT COUNT(*) FROM REMESSAS WHERE DATA_ENVIADA = CURRENT_DATE - 3"), 1);
    {
        std::ifstream in(arquivo, std::ios::binary);
        std::string conteudo((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(conteudo, "ENVIADO AO BANCO");
    }
    Caixa(true);
    Caixa(true);
    g->BtnGerar->Click();
    EXPECT_EQ(caixas.back(), "Gerado com sucesso em : \n" + pasta.Path() + "remessas/Cedente1234/" + nome);
    EXPECT_EQ(carregados, (std::vector<int>{1234}));
    EXPECT_EQ(Int("SELECT COUNT(*) FROM REMESSAS WHERE DATA_ENVIADA = CURRENT_DATE"), 1);

    // Sent: its deletion is refused, and its contents frozen.
    g->DBGrid1->SelectRow(0);
    Caixa();
    g->BtnExcluir->Click();
    EXPECT_EQ(caixas.back(), "Você não pode excluir uma remessa ja enviada!");
    OnNextModal([this](ui::Form& m) {
        auto& c = static_cast<f::TfrmCadRemessa&>(m);
        EXPECT_EQ(c.LblStatus->Caption(), "GERADA");
        Caixa();
        c.BtnAcrescentar->Click();
        EXPECT_FALSE(c.PnlPendentes->Visible());
        c.Close();
    });
    g->BtnEditar->Click();
    EXPECT_EQ(caixas.back(), "Remessa já foi enviada");

    // An open one beside it, deleted after the question; an empty one is not generated.
    OnNextModal([](ui::Form& m) { m.Close(); });
    g->BtnNova->Click();
    ASSERT_EQ(g->DBGrid1->RowCount(), 2);
    if (const char* dir = std::getenv("MV_UI_PNG_DIR")) SavePng(*g, std::string(dir) + "/TfrmGerenciaRemessas.png");
    g->DBGrid1->SelectRow(1);
    Caixa();
    g->BtnGerar->Click();
    EXPECT_EQ(caixas.back(), "Erro ao gerar remessa\nA remessa não tem boletos: nenhum arquivo foi gerado");
    EXPECT_EQ(g->DBGrid1->CellText(2, 1), "ABERTA");
    Caixa(true);
    g->BtnExcluir->Click();
    EXPECT_EQ(caixas.back(), "tem certeza que deseja excluir está remessa");
    EXPECT_EQ(g->DBGrid1->RowCount(), 1);
    g->Close();
}

// A CNAB 400 line of blanks with the fields put at their columns (1-based).
std::string linha(std::initializer_list<std::pair<std::size_t, std::string>> campos) {
    std::string s(400, ' ');
    for (const auto& [col, v] : campos) s.replace(col - 1, v.size(), v);
    return s + "\r\n";
}

TEST_F(CobrancaForms, TheReturnImportListsTheFileAndMovesItOnce) {
    Cedentes();
    sys::ForceDirectories(pasta.Path() + "retornos");
    // A Bradesco return settling the issuer's boleto 1 (nosso número 1) and naming an unknown one.
    std::ofstream(pasta.Path() + "retornos/CB0101.RET", std::ios::binary)
        << linha({{1, "02RETORNO01COBRANCA"}, {27, "00000000000000004567"}, {77, "237"}, {95, "160127"},
                  {395, "000001"}})
        << linha({{1, "10211222333000181"}, {71, "00000000001"}, {109, "06160127"}, {153, "0000000015000"},
                  {254, "0000000015000"}, {395, "000002"}})
        << linha({{1, "10211222333000181"}, {71, "00000000999"}, {109, "06160127"}, {153, "0000000015000"},
                  {254, "0000000015000"}, {395, "000003"}})
        << linha({{1, "9"}, {395, "000004"}});

    f::TfrmImportaRetorno imp(nullptr, tdb.Db(), 1, Carrega());
    imp.CodCedente = 1234;
    imp.Show();
    ProcessEvents();
    EXPECT_EQ(imp.Caption(), "Importação de Retorno");
    EXPECT_FALSE(imp.BtnImportar->Enabled());
    ASSERT_EQ(imp.FileListBoxEx1->Items().Count(), 1);
    imp.FileListBoxEx1->SetItemIndex(0);
    imp.BtnAbrir->Click();
    ASSERT_EQ(imp.DBGrid1->RowCount(), 2);
    // "Encontrado" is a picture: the found title's, then the unknown one's.
    for (int r : {0, 1}) {
        EXPECT_EQ(imp.DBGrid1->CellText(0, r), "");
        const auto p = imp.DBGrid1->CellPictures(0, r);
        ASSERT_EQ(p.size(), 1u);
        EXPECT_EQ(p[0].image, r);
    }
    EXPECT_EQ(imp.DBGrid1->CellText(5, 0), "R$ 150,00");
    EXPECT_TRUE(imp.BtnImportar->Enabled());
    Caixa();
    imp.BtnImportar->Click();
    EXPECT_EQ(caixas.back(), "Importado com exito");
    EXPECT_EQ(titulos.back(), "Importador de retornos");
    EXPECT_FALSE(imp.BtnImportar->Enabled());
    EXPECT_EQ(imp.FileListBoxEx1->Items().Count(), 0);
    EXPECT_EQ(Int("SELECT COUNT(*) FROM BOLETOS WHERE VALOR_RECEBIDO = 150 AND COD_CEDENTE = 1234"), 1);
    int copias = 0;
    for (const auto& e : std::filesystem::directory_iterator(pasta.Path() + "retornos/backups")) {
        EXPECT_EQ(e.path().extension(), ".ret");
        ++copias;
    }
    EXPECT_EQ(copias, 1);
    EXPECT_EQ(imp.LstLinhasNaoLidas->Items().Count(), 0);
    imp.Close();
}

// A Banco do Nordeste return (the issuer's bank, agency and account) of the
// numbers 1 and 999, each detail's record type and occurrence given.
void RetornoNordeste(const std::string& arquivo, const char* tipo1, const char* ocorrencia1, const char* tipo999,
                     const char* ocorrencia999) {
    std::ofstream(arquivo, std::ios::binary)
        << linha({{1, "02RETORNO01COBRANCA"}, {27, "12340000987650"}, {77, "004"}, {95, "160127"},
                  {395, "000001"}})
        << linha({{1, std::string(tipo999) + "0211222333000181"}, {63, "0000999"}, {71, "00000000999"},
                  {109, std::string(ocorrencia999) + "160127"}, {153, "0000000015000"}, {254, "0000000015000"},
                  {395, "000002"}})
        << linha({{1, std::string(tipo1) + "0211222333000181"}, {63, "0000001"}, {71, "00000000001"},
                  {109, std::string(ocorrencia1) + "160127"}, {153, "0000000015000"}, {254, "0000000015000"},
                  {395, "000003"}})
        << linha({{1, "9"}, {395, "000004"}});
}

TEST_F(CobrancaForms, TheReturnImportNamesTheLinesItCouldNotRead) {
    Cedentes();
    sys::ForceDirectories(pasta.Path() + "retornos");
    // A Banco do Nordeste file (the issuer's bank, agency and account): its reader refuses the
    // blank occurrence of the second detail.
    banco = boleto::cobBancoDoNordeste;
    std::ofstream(pasta.Path() + "retornos/CB0102.RET", std::ios::binary)
        << linha({{1, "02RETORNO01COBRANCA"}, {27, "12340000987650"}, {77, "004"}, {95, "160127"},
                  {395, "000001"}})
        << linha({{1, "10211222333000181"}, {63, "0000001"}, {71, "00000000001"}, {109, "06160127"},
                  {153, "0000000015000"}, {254, "0000000015000"}, {395, "000002"}})
        << linha({{1, "10211222333000181"}, {63, "0000999"}, {71, "00000000999"}, {109, "  160127"}, {153, "0000000015000"},
                  {254, "0000000015000"}, {395, "000003"}})
        << linha({{1, "9"}, {395, "000004"}});
    f::TfrmImportaRetorno imp(nullptr, tdb.Db(), 1, Carrega());
    AbrePrimeiroRetorno(imp);
    ASSERT_EQ(imp.DBGrid1->RowCount(), 1);
    ASSERT_EQ(imp.LstLinhasNaoLidas->Items().Count(), 1);
    EXPECT_EQ(imp.LstLinhasNaoLidas->Items()[0].rfind("Linha 3: ", 0), 0u) << imp.LstLinhasNaoLidas->Items()[0];
    EXPECT_TRUE(imp.BtnImportar->Enabled());
    Caixa();
    imp.BtnImportar->Click();
    // The line read settles its title; the file, not wholly read, is never
    // reported a success nor filed under backups: it stays in the list.
    EXPECT_EQ(caixas.back().rfind(f::kRetornoLidoEmParte, 0), 0u) << caixas.back();
    EXPECT_NE(caixas.back().find("\nLinha 3: "), std::string::npos) << caixas.back();
    EXPECT_EQ(caixas.back().find("Importado com exito"), std::string::npos) << caixas.back();
    EXPECT_EQ(Int("SELECT COUNT(*) FROM BOLETOS WHERE VALOR_RECEBIDO = 150 AND COD_CEDENTE = 1234"), 1);
    EXPECT_EQ(imp.LstLinhasNaoLidas->Items().Count(), 0);
    EXPECT_EQ(imp.FileListBoxEx1->Items().Count(), 1);
    EXPECT_FALSE(sys::DirectoryExists(pasta.Path() + "retornos/backups"));
    imp.Close();
}

// The same title paid twice in one Bradesco file (150,00, then 90,00), and a
// liquidation whose nosso número holds a letter ("000000000A1"): the list says
// the first settles the boleto and names the other two lines by their numbers;
// the import settles the boleto once, says "Importado em parte" naming them,
// and the file stays in the list.
TEST_F(CobrancaForms, AReturnPayingATitleTwiceOrWithALetterInItsNumberIsImportedInPartNamingTheLines) {
    Cedentes();
    sys::ForceDirectories(pasta.Path() + "retornos");
    std::ofstream(pasta.Path() + "retornos/CB0104.RET", std::ios::binary)
        << linha({{1, "02RETORNO01COBRANCA"}, {27, "00000000000000004567"}, {77, "237"}, {95, "160127"},
                  {395, "000001"}})
        << linha({{1, "10211222333000181"}, {71, "00000000001"}, {109, "06160127"}, {153, "0000000015000"},
                  {254, "0000000015000"}, {395, "000002"}})
        << linha({{1, "10211222333000181"}, {71, "00000000001"}, {109, "06160127"}, {153, "0000000015000"},
                  {254, "0000000009000"}, {395, "000003"}})
        << linha({{1, "10211222333000181"}, {71, "000000000A2"}, {109, "06160127"}, {153, "0000000015000"},
                  {254, "0000000015000"}, {395, "000004"}})
        << linha({{1, "9"}, {395, "000005"}});
    f::TfrmImportaRetorno imp(nullptr, tdb.Db(), 1, Carrega());
    AbrePrimeiroRetorno(imp);
    ASSERT_EQ(imp.DBGrid1->RowCount(), 2);
    EXPECT_EQ(imp.DBGrid1->CellText(6, 1), f::kLinhaNaoBaixada) << "the preview says the second payment settles nothing";
    ASSERT_EQ(imp.LstLinhasNaoLidas->Items().Count(), 2);
    EXPECT_EQ(imp.LstLinhasNaoLidas->Items()[0].rfind("Linha 3: Nosso número 00000000001: pago outra vez no mesmo arquivo "
                                                      "(a linha 2 baixa o título), o pagamento de R$ 90,00",
                                                      0),
              0u)
        << imp.LstLinhasNaoLidas->Items()[0];
    EXPECT_EQ(imp.LstLinhasNaoLidas->Items()[1].rfind("Linha 4: nosso número (colunas 71-81) \"000000000A2\"", 0),
              0u)
        << imp.LstLinhasNaoLidas->Items()[1];
    Caixa();
    imp.BtnImportar->Click();
    EXPECT_EQ(caixas.back().rfind(f::kRetornoLidoEmParte, 0), 0u) << caixas.back();
    EXPECT_EQ(caixas.back().find("Importado com exito"), std::string::npos) << caixas.back();
    EXPECT_LT(caixas.back().find("\nLinha 3: Nosso número 00000000001: pago outra vez"), caixas.back().find("\nLinha 4: "))
        << "in file order: " << caixas.back();
    EXPECT_EQ(Int("SELECT COUNT(*) FROM BOLETOS WHERE VALOR_RECEBIDO = 150 AND COD_CEDENTE = 1234"), 1);
    EXPECT_EQ(Int("SELECT COUNT(*) FROM BOLETOS WHERE DATA_PAGAMENTO IS NOT NULL"), 1) << "boleto 2 untouched";
    EXPECT_EQ(imp.FileListBoxEx1->Items().Count(), 1) << "the file kept in the returns folder";
    EXPECT_FALSE(sys::DirectoryExists(pasta.Path() + "retornos/backups"));
    imp.Close();
}

// A liquidation whose record type was damaged ("8" in column 1, a type the
// bank's return has not) is named, settles nothing, and the import is not
// reported a success; the title stays open.
TEST_F(CobrancaForms, AReturnLiquidationOfAnUnknownRecordTypeIsNamedAndNotImportedAsASuccess) {
    Cedentes();
    sys::ForceDirectories(pasta.Path() + "retornos");
    banco = boleto::cobBancoDoNordeste;
    RetornoNordeste(pasta.Path() + "retornos/CB0103.RET", "8", "06", "1", "06");
    f::TfrmImportaRetorno imp(nullptr, tdb.Db(), 1, Carrega());
    AbrePrimeiroRetorno(imp);
    ASSERT_EQ(imp.DBGrid1->RowCount(), 1);
    ASSERT_EQ(imp.LstLinhasNaoLidas->Items().Count(), 1);
    EXPECT_EQ(imp.LstLinhasNaoLidas->Items()[0].rfind("Linha 3: ", 0), 0u) << imp.LstLinhasNaoLidas->Items()[0];
    Caixa();
    imp.BtnImportar->Click();
    EXPECT_EQ(caixas.back().rfind(f::kRetornoLidoEmParte, 0), 0u) << caixas.back();
    EXPECT_NE(caixas.back().find("\nLinha 3: "), std::string::npos) << caixas.back();
    EXPECT_EQ(Int("SELECT COUNT(*) FROM BOLETOS WHERE VALOR_RECEBIDO IS NOT NULL AND COD_CEDENTE = 1234"), 0);
    EXPECT_EQ(imp.FileListBoxEx1->Items().Count(), 1);
    imp.Close();
}

}  // namespace
