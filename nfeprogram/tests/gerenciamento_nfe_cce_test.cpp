// The letters page against the tax-service simulator: a note issued and
// authorised, a letter written on the page, sent (accepted) and printed from
// its event XML; the PDF's text shows the protocol.
#include <nfeprogram/acoes_nfe.h>
#include <nfeprogram/carta_correcao_form.h>
#include <nfeprogram/dm.h>
#include <nfeprogram/envia_nfe.h>
#include <nfeprogram/gerenciamento_nfe_form.h>
#include <nfeprogram/nfe_config.h>
#include <nfeprogram/startup.h>

#include <common/dialog.h>
#include <common/send_email_form.h>
#include <nfeprogram/tests/gerenciamento_nfe_testing.h>
#include <db/testing/temp_database.h>
#include <fiscal/dfe/testing/simuladorsefaz.h>
#include <fiscal/nfe/tests/schemafolder.h>
#include <platform/cert/stored_secret.h>
#include <platform/cert/tests/testpki.h>
#include <platform/db/lookup.h>
#include <platform/db/query.h>
#include <platform/report/tests/support.h>
#include <platform/sys/datetime.h>
#include <platform/sys/ini.h>
#include <platform/sys/paths.h>
#include <platform/ui/testing/uitest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

namespace {

namespace fs = std::filesystem;
namespace sys = platform::sys;
namespace ui = platform::ui;
namespace pdb = platform::db;

// Fixture that builds a whole station in temporary folders, with database, certificate, simulator
// and data module, and issues note 77, so that the test body starts from an authorised note.
class CartaNoSimulador : public ui::testing::UiTest {
protected:
    // The order matters: the INI file, the rows and the simulator's files must all be in place
    // before the data module reads its configuration, and the note can be issued only after the
    // company is set.
    void SetUp() override {
        UiTest::SetUp();
        schemas_ = ::fiscal::nfe::testing::NewestSchemaFolder();
        // The skip leaves SetUp at once and the test body does not run. TearDown still does, and
        // copes because dm_ is then empty.
        if (schemas_.empty()) GTEST_SKIP() << "NF-e schema package not found under $MV_SHARED_DATA/schemas/nfe";
        ::setenv("MV_DATA", dados_.Path().c_str(), 1);
        ::setenv("MV_SECRETS_KEY", (pasta_.Path() + "segredos.key").c_str(), 1);
        auto ini = sys::TIniFile(pasta_.File("dovuzazodav.ini"));
        ini.WriteString("ConfiguracaoLocal", "CaminhoBanco", tdb_.Path());
        ini.WriteString("ConfiguracaoLocal", "Caixa", "1");
        ini.WriteString("RESPONSAVEL_TECNICO_PADRAO", "CNPJ", "11.222.333/0001-81");
        ini.WriteString("RESPONSAVEL_TECNICO_PADRAO", "NOME_CONTATO", "SUPORTE");
        ini.WriteString("RESPONSAVEL_TECNICO_PADRAO", "EMAIL_CONTATO", "suporte@example.com.br");
        ini.WriteString("RESPONSAVEL_TECNICO_PADRAO", "TELEFONE_CONTATO", "(11) 3333-4444");
        const auto& pki = platform::cert::testing::TestPki::shared();
        fs::create_directories(pasta_.Path() + "Certificados");
        fs::copy_file(pki.company.p12, pasta_.Path() + "Certificados/empresa.pfx");
        // The password is stored sealed, under a context that names the column and company 1, so
        // the value belongs to that row.
        const std::string senha = platform::cert::sealStored(
            pki.password, platform::cert::storedContext("PARAMETROS.SENHA_CERTIFICADO", 1));
        Sql("UPDATE PARAMETROS SET FORMA_EMISSAO_DANFE = 1, AMBIENTE_DANFE = 'H', TIPO_IMPRESSAO_DANFE = 'R', "
            "NUMERO_SERIE_CERTIFICADO = '" + pki.company.serial + "', SENHA_CERTIFICADO = '" + senha +
            "' WHERE COD_EMP = 1");
        Sql("UPDATE OR INSERT INTO CFOP (COD_CFO, NOME_CFO, USA_CSOSN) VALUES (5102, 'VENDA MERC', 'N') "
            "MATCHING (COD_CFO)");
        // Customer 901, product 9001 and carrier 901 exist because the note and its item below
        // refer to them by these codes.
        Sql("INSERT INTO CLIENTE (COD_CLI, NOME_CLI, FJ_CLI, CNPJ_CLI, INSC_ESTADUAL, ENDRES_CLI, NUMRES_CLI, "
            "BAIRES_CLI, CIDRES_CLI, ESTRES_CLI, CEPRES_CLI, TELRES_CLI, CODIGO_IBGE) VALUES (901, 'CLIENTE COMPRADOR "
            "SA', 'J', '33.000.167/0001-01', '110.042.490.114', 'AVENIDA BRASIL', '2000', 'JARDIM', 'SAO PAULO', 'SP', "
            "'01310-100', '(11)4444-5555', 3550308)");
        Sql("INSERT INTO PRODUTO (COD_PRO, NOME_PRO, DESC_CUPOM, COD_NCM, CODIGO_BARRA_PRO, CST_PIS, CST_COFINS, "
            "CST_IPI, CSOSN, FCP, ALIQ_IBPT_NAC) VALUES (9001, 'CERVEJA LATA', 'CERVEJA LATA 350ML', '22030000', "
            "'7896006711117', '01', '01', '53', '102', 0, 3)");
        Sql("INSERT INTO TRANSPORTADORA (COD_TRA, NOME_TRA, END_TRA, CID_TRA, EST_TRA, CNPJ_TRA, INSC_TRA, PLACA_TRA, "
            "UF_PLACA_TRA) VALUES (901, 'TRANSPORTES RAPIDO', 'RUA A, 1', 'SAO PAULO', 'SP', '33.000.167/0001-01', "
            "'110.042.490.114', 'ABC-1D23', 'SP')");
        // The header totals must agree with the single item: 100 of goods, 18 of ICMS, 1.65 of PIS
        // and 7.60 of COFINS. Change one side and the other has to follow.
        Sql("INSERT INTO NOTA_FISCAL (COD_NF, COD_EMP, TIPO_NOTA_FISCAL, NUMERO_NOTA_NF, SERIE_NOTA, CODIFICACAO_FISCAL, "
            "COD_CLI, COD_FOR, COD_TRA, DATA_EMISSAO_NF, DATA_SAIDA_NF, FRETE_CONTA_NF, QUANTIDADE_NF, ESPECIE_NF, "
            "MARCA_NF, NUMERO_NF, PESO_BRUTO_NF, PESO_LIQUIDO_NF, INF_COMPL_NF, BASE_CALCULO_ICMS_NF, VALOR_ICMS_NF, "
            "BASE_SUBST_NF, VALOR_SUBST_NF, VALOR_TOTAL_PROD_NF, VALOR_FRETE_NF, VALOR_SEGURO_NF, OUTRAS_DESPESAS_NF, "
            "VALOR_IPI_NF, VALOR_TOTAL_NF, VALOR_PIS, VALOR_COFINS, TIPO_CLIENTE) VALUES (77, 1, 1, 123, '1', '55', "
            "901, 0, 901, CURRENT_DATE, CURRENT_DATE, '2', 2, 'CAIXA', 'MV', '1', 12.5, 12, 'PEDIDO 12', 100, 18, 0, "
            "0, 100, 0, 0, 0, 0, 100, 1.65, 7.6, 'C')");
        // 10 units at 10 make the base of 100; 18%, 1.65% and 7.6% of it give the tax amounts
        // repeated in the header.
        Sql("INSERT INTO ITENS_NOTA_FISCAL (COD_NF, ORDEM, COD_EMP, COD_PRO, COD_CFO, CST, UNIDADE, QUANT, UNIT, "
            "DESCONTO, FRETE, ALIQ, SUB_TRIBUTARIA, BASE_CALCULO, VALOR_ICMS, VR_AGREGADO, BASE_SUBTRIB, "
            "VALOR_SUBTRIB, ALIQ_IPI, BC_PIS, ALIQ_PIS, VALOR_PIS, BC_COFINS, ALIQ_COFINS, VALOR_COFINS) VALUES (77, 1, "
            "1, 9001, 5102, '000', 'UN', 10, 10, 0, 0, 18, 'N', 100, 18, 0, 0, 0, 0, 100, 1.65, 1.65, 100, 7.6, 7.6)");
        // The demo station's way: the simulator's files beside the program.
        sim_ = std::make_unique<::fiscal::dfe::testing::SimuladorSefaz>(schemas_ + "/");
        // The service table comes from the simulator, so the addresses the program looks up lead
        // to it and not to the real tax service.
        std::ofstream servicos(pasta_.File("NFeConfig.ini"));
        for (const auto& l : sim_->TabelaServicos()) servicos << l << "\n";
        // Closed explicitly so that the lines are flushed to disk before the program reads the
        // file.
        servicos.close();
        // Hands over the same test certificate and schemas that the fixture uses itself.
        auto s = sys::TIniFile(pasta_.File("simulador.ini"));
        s.WriteString("Certificado", "ArquivoPFX", pki.company.p12.string());
        s.WriteString("Certificado", "Senha", pki.password);
        s.WriteString("Certificado", "ArquivoCA", pki.caCert.string());
        s.WriteString("Simulador", "Schemas", schemas_);
        fs::create_directories(pasta_.Path() + "Report");
        // The report templates are copied from the source tree named by MV_SOURCE_DIR, so printing
        // works from the temporary home folder.
        for (const char* t : {"DANFE.rpt", "EventoNFe.rpt", "InutilizacaoNFe.rpt"})
            fs::copy_file(fs::path(std::getenv("MV_SOURCE_DIR")) / "Report" / t, pasta_.Path() + "Report/" + t);

        nfeprogram::RegistraFormsNFe();
        dm_ = std::make_unique<nfeprogram::TDM>(pasta_.Path());
        // Set before connecting, so that notices raised from then on are collected in avisos_; a
        // failed issue below can then show the first one.
        dm_->Aviso = [this](const std::string& m) { avisos_.push_back(m); };
        dm_->LeConfiguracaoEConecta();
        // The session's user is set by hand, since the test goes through no login.
        dm_->sessao.CodUsu = 1;
        ASSERT_TRUE(dm_->DefineEmpresa(1));
        dm_->AposEntrada();
        // Only a plain pointer is handed over; dm_ stays the owner, which is why TearDown
        // withdraws the pointer first.
        nfeprogram::SetDM(dm_.get());
        nfeprogram::AmbienteEmissao amb;
        // Issuing would print the note; an empty callback leaves that out, as the test is about
        // the letter.
        amb.imprime = [](::fiscal::nfe::TOrviNFe&) {};
        ASSERT_TRUE(nfeprogram::EmiteNFe(*dm_, 77, amb)) << (avisos_.empty() ? "" : avisos_.front());
    }
    // The shared pointer is cleared before the data module is destroyed, so nothing can reach a
    // dead object through it. The environment variables are removed so that later tests do not
    // inherit folders that are gone.
    void TearDown() override {
        nfeprogram::SetDM(nullptr);
        dm_.reset();
        ::unsetenv("MV_DATA");
        ::unsetenv("MV_SECRETS_KEY");
        UiTest::TearDown();
    }
    // Commits after each statement, so that the program's own connection to the same database file
    // can see the row.
    void Sql(const std::string& sql) {
        pdb::Query q(tdb_.Db());
        q.SetSQL(sql);
        q.ExecSQL();
        tdb_.Db().DefaultTransaction().Commit();
    }
    // Arms a handler for one modal notice and stores its text in avisos_. It must be called before
    // the action that raises the notice, and once for each notice expected.
    void Aviso() { OnNextModal(nfeprogram::testing::GuardaAviso(avisos_)); }

    db::testing::TempDatabase tdb_;
    sys::TempFolder pasta_{"cce-home"}, dados_{"cce-dados"};
    std::string schemas_;
    std::unique_ptr<::fiscal::dfe::testing::SimuladorSefaz> sim_;
    std::unique_ptr<nfeprogram::TDM> dm_;
    std::vector<std::string> avisos_;
};

TEST_F(CartaNoSimulador, LetterWrittenSentAcceptedAndPrintedWithItsProtocol) {
    const std::string chave =
        pdb::QueryString(tdb_.Db(), "SELECT CHAVE_ACESSO_NFE FROM NOTA_FISCAL WHERE COD_NF = 77");
    ASSERT_EQ(chave.size(), 44u);
    nfeprogram::TFrmGerenciamentoNFe g(nullptr, *dm_);
    int impressoes = 0;
    // Counts the printed events instead of printing them, so the test can tell a refused print
    // from a real one.
    g.ImprimeEvento = [&](::fiscal::nfe::TOrviNFe&) { ++impressoes; };
    g.Show();
    Fire(*g.inicia);
    bool achou = false;
    // Record numbers start at 1. The loop ends as soon as note 77 is found, which leaves the query
    // on that record, the one the letter calls below work on.
    for (std::size_t i = 1; i <= g.QConsNfe.RecordCount() && !achou; ++i) {
        g.QConsNfe.SetRecNo(i);
        achou = g.QConsNfe.FieldByName("COD_NF").AsInteger() == 77;
    }
    ASSERT_TRUE(achou);
    g.AdvGlowButton11Click();
    ASSERT_EQ(g.paginas->ActivePageIndex(), 1);
    // Fills in and confirms the letter form. NovaCartaClick opens it as a modal, so this has to be
    // registered first.
    OnNextModal([](ui::Form& f) {
        auto& c = dynamic_cast<nfeprogram::TfrmCadCartaCorrecao&>(f);
        c.Correcao->SetText("ONDE SE LE PESO BRUTO 12,5 LEIA-SE 13,0 KG");
        c.BitBtn1->Click();
    });
    g.NovaCartaClick();
    ASSERT_EQ(g.QCartas.RecordCount(), 1u);
    // Printing before it was accepted: the event file is missing, its path is named.
    Aviso();
    g.ImpCartaClick();
    ASSERT_EQ(avisos_.size(), 1u);
    EXPECT_EQ(avisos_[0].rfind("Arquivo XML Carta não encontrado!", 0), 0u) << avisos_[0];
    // The name joins 110110, the 44-digit key and 01 for this first letter: 52 digits before the
    // suffix.
    EXPECT_NE(avisos_[0].find("110110" + chave + "01-ProcEventoNFe.xml"), std::string::npos) << avisos_[0];
    // Emptied so that the notice of the sending is again the first and only entry.
    avisos_.clear();

    Aviso();  // "Carta enviada"
    g.EnviaCartaClick();
    ASSERT_EQ(avisos_.size(), 1u);
    EXPECT_EQ(avisos_[0].rfind("Carta enviada", 0), 0u) << avisos_[0];
    EXPECT_NE(avisos_[0].find("135:"), std::string::npos) << avisos_[0];
    EXPECT_EQ(g.paginas->ActivePageIndex(), 1);
    EXPECT_EQ(g.QConsNfe.FieldByName("COD_NF").AsInteger(), 77);  // back on the note
    ASSERT_EQ(g.QCartas.RecordCount(), 1u);
    // Kept for the end of the test, where the same number must appear in the text of the PDF.
    const std::string protocolo = g.QCartas.FieldByName("PROTOCOLO").AsString();
    EXPECT_FALSE(protocolo.empty());
    // Read through the fixture's own connection, so the program must have committed the new status
    // and not just refreshed its page.
    EXPECT_EQ(pdb::QueryString(tdb_.Db(), "SELECT STATUS_TRANSMITIDA FROM NOTA_FISCAL_CCE WHERE COD_NF = 77"), "A");
    // The accepted letter is the service's now.
    Aviso();
    g.EditarCartaClick();
    EXPECT_EQ(avisos_.back(), "Carta de correção ja foi envianda não pode ser alterada!");
    // The one print so far came with the sending; the refused attempt before it did not count.
    EXPECT_EQ(impressoes, 1);
    // The PDF exists although ImprimeEvento only counts, so the file is written apart from that
    // callback. Its suffix has a small p, unlike the XML's ProcEventoNFe, and the difference
    // matters where file names are case-sensitive.
    const std::string pdf = dm_->sessao.PastaAutorizadasNFe + "PDFsEventos/110110" + chave + "01-procEventoNFe.pdf";
    ASSERT_TRUE(sys::FileExists(pdf)) << pdf;
    // The note's e-mail takes the letter just printed along, with no notice that its PDF is missing.
    std::vector<std::string> notas, anexos;
    bool cce = false;
    // A std::function, because the handler has to name itself: each dialog met on the way is
    // noted, answered with yes and followed by another wait, until the e-mail form arrives.
    std::function<void(ui::Form&)> passo = [&](ui::Form& f) {
        if (auto* d = dynamic_cast<common::TfrmDialog*>(&f)) {
            notas.push_back(d->Men->Caption());
            // Armed again before the click, since answering may open the next modal straight away.
            OnNextModal(passo);
            d->SimClick();
            return;
        }
        auto& e = dynamic_cast<common::TFrmSendEmail&>(f);
        cce = e.CCe;
        for (int i = 0; i < e.LbAnexos->Items().Count(); ++i) anexos.push_back(e.LbAnexos->Items()[i]);
        // Flag and attachments are copied first; cancelling then closes the form without sending
        // anything.
        e.BtnCancelar->Click();
    };
    OnNextModal(passo);
    nfeprogram::PreparaEmailNFe(*dm_, 77);
    // The streamed text is evaluated only on failure, when notas has an entry, so front() is not
    // called on an empty list.
    EXPECT_TRUE(notas.empty()) << notas.front();
    EXPECT_TRUE(cce);
    EXPECT_NE(std::find(anexos.begin(), anexos.end(), pdf), anexos.end()) << "the letter's PDF not attached";
    // The checks above have already run by now; without pdftotext the remaining ones, the second
    // print included, are skipped.
    if (!reporttest::haveTool("pdftotext")) GTEST_SKIP() << "pdftotext not installed";
    EXPECT_NE(reporttest::pdfText(pdf).find(protocolo), std::string::npos) << reporttest::pdfText(pdf);
    // Printed again from the page: the same files.
    g.ImpCartaClick();
    // No notice is armed for this print because the event file now exists; the count goes from 1
    // to 2.
    EXPECT_EQ(impressoes, 2);
}

}  // namespace
