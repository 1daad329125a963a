// The NF-e manager's tax-service actions: the rules as tables, and each
// action on seeded notes against the tax-service simulator, its dialogs
// answered as the user would.
#include <nfeprogram/acoes_nfe.h>
#include <nfeprogram/dm.h>
#include <nfeprogram/forms.h>
#include <nfeprogram/nfe_config.h>
#include <nfeprogram/sefaz_nfe.h>
#include <nfeprogram/startup.h>

#include <common/dialog.h>
#include <common/em_construcao.h>
#include <common/login_form.h>
#include <common/send_email_form.h>
#include <db/demo_station.h>
#include <db/testing/temp_database.h>
#include <fiscal/dfe/fusohorario.h>
#include <fiscal/dfe/testing/simuladorsefaz.h>
#include <fiscal/nfe/events/eventoschema.h>
#include <fiscal/nfe/tests/schemafolder.h>
#include <platform/cert/stored_secret.h>
#include <platform/cert/tests/testpki.h>
#include <platform/db/lookup.h>
#include <platform/db/query.h>
#include <common/testing/simulador_contabil.h>
#include <platform/lib/library.h>
#include <platform/sys/datetime.h>
#include <platform/sys/ini.h>
#include <platform/sys/paths.h>
#include <platform/ui/edits.h>
#include <platform/ui/stdctrls.h>
#include <platform/ui/testing/uitest.h>
#include <platform/xml/schema.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

namespace {

namespace fs = std::filesystem;
namespace sys = platform::sys;
namespace pdb = platform::db;
namespace ui = platform::ui;
using nfeprogram::AposAcaoNFe;
using nfeprogram::NotaSefazNFe;

// ---- Rules

NotaSefazNFe Linha(const char* transmitida, const char* cancelado, const char* inutilizado, const char* chave,
                   const char* protocolo, const char* chave2, int depec = 0) {
    // An empty string leaves a flag, the key, the protocol or the Id unset, so a table row below
    // shows a note's whole state in one call.
    NotaSefazNFe n;
    n.STATUS_TRANSMITIDA = transmitida;
    n.STATUS_CANCELADO = cancelado;
    n.STATUS_INUTILIZADO = inutilizado;
    n.CHAVE_ACESSO_NFE = chave;
    n.PROTOCOLO_NFE = protocolo;
    n.CHAVE2 = chave2;
    n.DEPEC = depec;
    return n;
}

// Runs each note state through all five refusal rules and the repair rule. The first two rows
// differ only in DEPEC: with 0, sending and voiding are refused, with 1 both are allowed. The
// repair rule holds for the single row that has an Id but neither key nor protocol; once the key
// is there, as in the last row, it does not.
TEST(RegrasSefazNFe, EachActionRefusesInItsOrder) {
    const char* k = "35260511222333000181550010000001231000112310";
    // An empty expected text means that the action is allowed; otherwise it is the exact message
    // of the first check that refuses.
    struct Caso {
        NotaSefazNFe n;
        const char *envio, *impressao, *cancelamento, *inutilizacao, *email;
        bool corrige;
    } casos[] = {
        // sent: no second sending, no voiding
        {Linha("S", "", "", k, "135260000000001", "NFe1"), "NFe já Enviada... Correções Pressione Consultar!", "", "",
         "Não é possível inutilizar NFe já Enviada!", "", false},
        // DEPEC: sent again and voidable
        {Linha("S", "", "", k, "135260000000001", "NFe1", 1), "", "", "", "", "", false},
        // cancelled without protocol and Id: sent again
        {Linha("N", "S", "", "", "", ""), "", "NFe não transmitida", "NFe não transmitida", "", "NFe não transmitida",
         false},
        {Linha("S", "S", "", k, "135260000000001", ""), "", "NFe Cancelada!", "NFe Cancelada", "", "", false},
        // only "N" says not sent
        {Linha("", "", "S", "", "", ""), "NFe inutilizada!", "NFe inutilizada!", "NFe já inutilizada!",
         "NFe já inutilizada!", "NFe sem chave de acesso", false},
        // repaired (key and protocol, no flags yet): printed, cancelled, mailed
        {Linha("", "", "", k, "135260000000001", "NFe1"), "NFe já Enviada... Correções Pressione Consultar!", "", "",
         "Não é possível inutilizar NFe já Enviada!", "", false},
        {Linha("S", "", "", "", "", "NFe1"), "", "NFe sem chave de acesso", "NFe sem chave de acesso", "",
         "NFe sem chave de acesso", true},
        {Linha("S", "", "", k, "", "NFe1"), "", "NFe sem protocolo", "NFe sem protocolo", "", "NFe sem protocolo",
         false},
    };
    // The rows have no names, so a failure prints this index, counted from 0.
    int i = 0;
    for (const auto& c : casos) {
        EXPECT_EQ(nfeprogram::RecusaEnvioNFe(c.n), c.envio) << i;
        EXPECT_EQ(nfeprogram::RecusaImpressaoNFe(c.n), c.impressao) << i;
        EXPECT_EQ(nfeprogram::RecusaCancelamentoNFe(c.n), c.cancelamento) << i;
        EXPECT_EQ(nfeprogram::RecusaInutilizacaoNFe(c.n), c.inutilizacao) << i;
        EXPECT_EQ(nfeprogram::RecusaEmailNFe(c.n), c.email) << i;
        EXPECT_EQ(nfeprogram::PrecisaCorrecaoNFe(c.n), c.corrige) << i;
        ++i;
    }
}

TEST(RegrasSefazNFe, JustificationVoidingIdAndAlreadyVoidedCodes) {
    // The limits are 15 and 255 characters after trimming. Fourteen letters between blanks are 18
    // characters long and still too short; 254 letters and a Ç take 256 bytes in UTF-8 but count
    // as 255 and pass.
    struct Caso {
        std::string texto;
        bool aceita;
    } casos[] = {
        {"NOTA FISCAL COM ERRO", true},
        {std::string(14, 'A'), false},
        {"  " + std::string(14, 'A') + "  ", false},  // blanks do not count
        {std::string(15, 'A'), true},
        {"NÃO SAIU A MERCADORIA", true},
        {std::string(255, 'A'), true},
        {std::string(254, 'A') + "Ç", true},  // characters, not bytes
        {std::string(256, 'A'), false},
    };
    // The rule answers with an error text, so accepted means an empty one. The two messages
    // themselves are checked next.
    for (const auto& c : casos) EXPECT_EQ(nfeprogram::ErroJustificativaNFe(c.texto).empty(), c.aceita) << c.texto;
    EXPECT_EQ(nfeprogram::ErroJustificativaNFe("curta"), "A justificativa deve ter no mínimo 15 caracteres!");
    EXPECT_EQ(nfeprogram::ErroJustificativaNFe(std::string(256, 'A')), "A justificativa deve ter no máximo 255 caracteres!");

    // The Id is the file name without its folder and without the -procInutNFe.xml ending. A name
    // with nothing before that ending throws, so an empty Id cannot be stored.
    EXPECT_EQ(nfeprogram::IdInutilizacaoNFe("/x/Inutilizadas/35261122233300018155001000000123000000123-procInutNFe.xml"),
              "35261122233300018155001000000123000000123");
    EXPECT_THROW(nfeprogram::IdInutilizacaoNFe("/x/-procInutNFe.xml"), std::runtime_error);
    // Three answer codes count as already voided. The codes of the next line, 0 for no answer
    // among them, must not mark a note.
    for (int c : {206, 256, 563}) EXPECT_TRUE(nfeprogram::JaInutilizadaNFe(c)) << c;
    for (int c : {102, 241, 215, 0}) EXPECT_FALSE(nfeprogram::JaInutilizadaNFe(c)) << c;
    // Blanks around the Id and the NFe prefix are dropped, which leaves the bare key.
    EXPECT_EQ(nfeprogram::ChaveDoIdNFe(" NFe35260511222333000181550010000001231000112310 "),
              "35260511222333000181550010000001231000112310");
    // The name is the event code 110110, the key, the sequence in two digits and the ending: key
    // 3526 with sequence 2 gives 110110, 3526, 02.
    EXPECT_EQ(nfeprogram::NomeArquivoCartaNFe("3526", 2, ".pdf"), "110110352602-procEventoNFe.pdf");
}

// The lookup tries the folder of the given year, then that of the year before, and stops there.
// The optional last argument receives the path tried last, which the consult's message can show.
TEST(RegrasSefazNFe, XmlIsLookedForInThisYearsAndLastYearsFolderOnly) {
    sys::TempFolder pasta{"nfe-xml-anos"};
    const std::string chave = "35260511222333000181550010000001231000112310";
    // All three folders exist, so what decides is whether the file is in them.
    for (int ano : {2026, 2025, 2024}) fs::create_directories(pasta.Path() + std::to_string(ano));
    std::ofstream(pasta.Path() + "2025/" + chave + "-nfe.xml") << "<x/>";
    std::string tentado;
    // Asked for 2026, whose folder holds no such file yet, it falls back to 2025. Once the file is
    // in both, the given year wins.
    EXPECT_EQ(nfeprogram::XmlAutorizadaNFe(pasta.Path(), 2026, chave), pasta.Path() + "2025/" + chave + "-nfe.xml");
    std::ofstream(pasta.Path() + "2026/" + chave + "-nfe.xml") << "<x/>";
    EXPECT_EQ(nfeprogram::XmlAutorizadaNFe(pasta.Path(), 2026, chave), pasta.Path() + "2026/" + chave + "-nfe.xml");
    // Two years back is not looked at.
    EXPECT_EQ(nfeprogram::XmlAutorizadaNFe(pasta.Path(), 2027, chave, &tentado), pasta.Path() + "2026/" + chave + "-nfe.xml");
    // For 2028 the folders 2028 and 2027 are tried and neither has the file. The result is empty,
    // and tentado names the 2027 path because it was tried last.
    EXPECT_EQ(nfeprogram::XmlAutorizadaNFe(pasta.Path(), 2028, chave, &tentado), "");
    EXPECT_EQ(tentado, pasta.Path() + "2027/" + chave + "-nfe.xml");
}

// ---- Against the simulator

using common::testing::SimuladorContabil;

// Finds a component of the form by its name. Returns null when the name is absent and also when
// the component is not a T, so the caller tests one result for both.
template <class T = ui::Component>
T* Acha(ui::Form& f, const std::string& nome) {
    for (std::size_t i = 0; i < f.ComponentCount(); ++i)
        if (f.Components(i)->Name() == nome) return dynamic_cast<T*>(f.Components(i));
    return nullptr;
}

// Reads the bytes as they are. A file that cannot be opened gives an empty string, and the
// searches in it then fail with that empty text in view.
std::string Le(const std::string& arquivo) {
    std::ifstream in(arquivo, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Gives each test its own database, program folder, tax-service simulator and data module. The
// actions run as in the program; their dialogs are answered by handlers queued beforehand with
// Responde and noted in vistos_, while notices of the data module go to avisos_. Tests seed rows
// with Semeia or Autoriza, call an action, then read the row back and count the requests the
// simulator received.
class AcoesNFe : public ui::testing::UiTest {
protected:
    // The order is that of a real start: settings, certificate, master rows and service table are
    // in place before the data module is made, because it reads them from the folder and the
    // database.
    void SetUp() override {
        UiTest::SetUp();
        // Without the schemas the simulator cannot be built. A skip in SetUp leaves the test body
        // out, but TearDown still runs, so it has to cope with members that were never filled.
        schemas_ = ::fiscal::nfe::testing::NewestSchemaFolder();
        if (schemas_.empty()) GTEST_SKIP() << "NF-e schema package not found under $MV_SHARED_DATA/schemas/nfe";
        ::setenv("MV_DATA", dados_.Path().c_str(), 1);
        ::setenv("MV_SECRETS_KEY", (pasta_.Path() + "segredos.key").c_str(), 1);
        auto ini = sys::TIniFile(pasta_.File("dovuzazodav.ini"));
        ini.WriteString("ConfiguracaoLocal", "CaminhoBanco", tdb_.Path());
        // The cash register must be a whole number, or reading the configuration throws.
        ini.WriteString("ConfiguracaoLocal", "Caixa", "1");
        const auto& pki = platform::cert::testing::TestPki::shared();
        fs::create_directories(pasta_.Path() + "Certificados");
        fs::copy_file(pki.company.p12, pasta_.Path() + "Certificados/empresa.pfx");
        // The password is stored sealed, not as plain text. The context names the column and the
        // company of the row updated next, so it must change together with that UPDATE.
        const std::string senha = platform::cert::sealStored(
            pki.password, platform::cert::storedContext("PARAMETROS.SENHA_CERTIFICADO", 1));
        Sql("UPDATE PARAMETROS SET FORMA_EMISSAO_DANFE = 1, AMBIENTE_DANFE = 'H', TIPO_IMPRESSAO_DANFE = 'R', "
            "NUMERO_SERIE_CERTIFICADO = '" + pki.company.serial + "', SENHA_CERTIFICADO = '" + senha +
            "' WHERE COD_EMP = 1");
        // Works whether or not the new database already has this operation code.
        Sql("UPDATE OR INSERT INTO CFOP (COD_CFO, NOME_CFO, USA_CSOSN) VALUES (5102, 'VENDA MERC', 'N') MATCHING (COD_CFO)");
        // The blanks around the e-mail address are intended: the e-mail test expects the form to
        // show the address without them.
        Sql("INSERT INTO CLIENTE (COD_CLI, NOME_CLI, FJ_CLI, CNPJ_CLI, INSC_ESTADUAL, ENDRES_CLI, NUMRES_CLI, "
            "BAIRES_CLI, CIDRES_CLI, ESTRES_CLI, CEPRES_CLI, TELRES_CLI, CODIGO_IBGE, EMAIL_CLI) VALUES (901, "
            "'CLIENTE COMPRADOR SA', 'J', '33.000.167/0001-01', '110.042.490.114', 'AVENIDA BRASIL', '2000', 'JARDIM', "
            "'SAO PAULO', 'SP', '01310-100', '(11)4444-5555', 3550308, ' compras@comprador.example ')");
        Sql("INSERT INTO PRODUTO (COD_PRO, NOME_PRO, DESC_CUPOM, COD_NCM, CODIGO_BARRA_PRO, CST_PIS, CST_COFINS, "
            "CST_IPI, CSOSN, FCP, ALIQ_IBPT_NAC) VALUES (9001, 'CERVEJA LATA', 'CERVEJA LATA 350ML', '22030000', "
            "'7896006711117', '01', '01', '53', '102', 0, 3)");
        sim_ = std::make_unique<::fiscal::dfe::testing::SimuladorSefaz>(schemas_ + "/");
        // The simulator's service table goes into the program's own folder, so the requests reach
        // the simulator and not a real service.
        std::ofstream servicos(pasta_.File("NFeConfig.ini"));
        for (const auto& l : sim_->TabelaServicos()) servicos << l << "\n";
        // Closed here so that the whole table is on disk before the data module reads it.
        servicos.close();
        ini = sys::TIniFile(pasta_.File("simulador.ini"));
        ini.WriteString("Certificado", "ArquivoPFX", pki.company.p12.string());
        ini.WriteString("Certificado", "Senha", pki.password);
        ini.WriteString("Certificado", "ArquivoCA", pki.caCert.string());
        ini.WriteString("Simulador", "Schemas", schemas_);
        fs::create_directories(pasta_.Path() + "Report");
        // The print layouts come from the source tree, so MV_SOURCE_DIR must be set for these
        // tests.
        for (const char* t : {"DANFE.rpt", "EventoNFe.rpt", "InutilizacaoNFe.rpt"})
            fs::copy_file(fs::path(std::getenv("MV_SOURCE_DIR")) / "Report" / t, pasta_.Path() + "Report/" + t);
        // The print hook belongs to the whole process and not to the fixture. Here it only counts,
        // so no preview or printer is involved, and TearDown has to remove it because it captures
        // this.
        nfeprogram::ImpressaoDanfeNFe() = [this](::fiscal::nfe::TOrviNFe&) { ++impressoes_; };
        // Also shared by the whole process: set back to 0, or the number of an earlier test's note
        // would still be there.
        nfeprogram::CodNFeAtual() = 0;
        dm_ = std::make_unique<nfeprogram::TDM>(pasta_.Path());
        // Notices are collected instead of shown, so an unexpected one fails a check and does not
        // wait for an answer.
        dm_->Aviso = [this](const std::string& m) { avisos_.push_back(m); };
        // Configuration, user, company, then AposEntrada: the same order in which Start brings the
        // session up.
        dm_->LeConfiguracaoEConecta();
        dm_->sessao.CodUsu = 1;
        ASSERT_TRUE(dm_->DefineEmpresa(1));
        dm_->AposEntrada();
    }
    void TearDown() override {
        // The hook is cleared while the fixture it refers to still exists, and the data module is
        // freed before the environment it was set up with is withdrawn.
        nfeprogram::ImpressaoDanfeNFe() = nullptr;
        dm_.reset();
        ::unsetenv("MV_DATA");
        ::unsetenv("MV_SECRETS_KEY");
        UiTest::TearDown();
    }
    // Commits at once. The data module opens the same database through its own connection and
    // would not see uncommitted rows.
    void Sql(const std::string& sql) {
        pdb::Query q(tdb_.Db());
        q.SetSQL(sql);
        q.ExecSQL();
        tdb_.Db().DefaultTransaction().Commit();
    }
    // The column text is placed into the SELECT as it is, so an expression works too, such as the
    // CAST that one test uses to compare a time stamp exactly.
    std::string Coluna(int cod, const std::string& coluna) {
        const auto v = pdb::QueryValue(tdb_.Db(), "SELECT " + coluna + " FROM NOTA_FISCAL WHERE COD_NF = :C",
                                       {{"C", cod}});
        return v ? v->AsString() : "<null>";
    }
    // No row and a null value both read as <null>, so a failed comparison prints something
    // visible.
    std::string Um(const std::string& sql) {
        const auto v = pdb::QueryValue(tdb_.Db(), sql);
        return v && !v->IsNull() ? v->AsString() : "<null>";
    }
    // An unsent note of today, number `numero`.
    void Semeia(int cod, int numero) {
        // The totals agree with the one item seeded next: 10 units at 10 make 100, ICMS at 18
        // percent is 18, PIS at 1.65 percent is 1.65 and COFINS at 7.6 percent is 7.6. The note is
        // dated today, so its files belong to the year of the clock.
        Sql("INSERT INTO NOTA_FISCAL (COD_NF, COD_EMP, TIPO_NOTA_FISCAL, NUMERO_NOTA_NF, SERIE_NOTA, CODIFICACAO_FISCAL, "
            "COD_CLI, COD_FOR, DATA_EMISSAO_NF, DATA_SAIDA_NF, FRETE_CONTA_NF, QUANTIDADE_NF, ESPECIE_NF, "
            "BASE_CALCULO_ICMS_NF, VALOR_ICMS_NF, BASE_SUBST_NF, VALOR_SUBST_NF, VALOR_TOTAL_PROD_NF, VALOR_FRETE_NF, "
            "VALOR_SEGURO_NF, OUTRAS_DESPESAS_NF, VALOR_IPI_NF, VALOR_TOTAL_NF, VALOR_PIS, VALOR_COFINS, TIPO_CLIENTE, "
            "DEPEC) VALUES (" + std::to_string(cod) + ", 1, 1, " + std::to_string(numero) + ", '1', '55', 901, 0, "
            "CURRENT_DATE, CURRENT_DATE, '9', 1, 'CAIXA', 100, 18, 0, 0, 100, 0, 0, 0, 0, 100, 1.65, 7.6, 'C', 0)");
        // Refers to product 9001 and operation 5102 from SetUp; header and item have to be changed
        // together to keep the sums equal.
        Sql("INSERT INTO ITENS_NOTA_FISCAL (COD_NF, ORDEM, COD_EMP, COD_PRO, COD_CFO, CST, UNIDADE, QUANT, UNIT, "
            "DESCONTO, FRETE, ALIQ, SUB_TRIBUTARIA, BASE_CALCULO, VALOR_ICMS, VR_AGREGADO, BASE_SUBTRIB, "
            "VALOR_SUBTRIB, ALIQ_IPI, BC_PIS, ALIQ_PIS, VALOR_PIS, BC_COFINS, ALIQ_COFINS, VALOR_COFINS) VALUES (" +
            std::to_string(cod) + ", 1, 1, 9001, 5102, '000', 'UN', 10, 10, 0, 0, 18, 'N', 100, 18, 0, 0, 0, 0, 100, "
            "1.65, 1.65, 100, 7.6, 7.6)");
    }
    // Sent through "Validar e Enviar": the key it was authorised with.
    std::string Autoriza(int cod, int numero) {
        // Takes the real way through sending, so the row, the saved XML and the simulator's record
        // agree. Expectations are used instead of assertions because a fatal assertion cannot
        // leave a function that returns a value.
        Semeia(cod, numero);
        EXPECT_EQ(nfeprogram::ValidarEEnviarNFe(*dm_, cod), AposAcaoNFe::Nada);
        EXPECT_TRUE(avisos_.empty()) << avisos_.front();
        const std::string chave = Coluna(cod, "CHAVE_ACESSO_NFE");
        EXPECT_EQ(chave.size(), 44u);
        return chave;
    }
    // Two open instalments of the note (901, 902) and one of no note (903).
    void Receber(int codNf) {
        // Clears the table first, so the lists read later contain exactly these three rows. The
        // instalment number is one above the last digit of the code: 901 is instalment 2, 902 is 3
        // and 903 is 4.
        Sql("DELETE FROM CONTAS_RECEBER");
        for (int p : {1, 2, 3})
            Sql("INSERT INTO CONTAS_RECEBER (COD_CTR, SEQUENCIA_CTR, COD_EMP, DATA_CTR, COD_CLI, VENCTO_CTR, VALOR_CTR, "
                "COD_COB, PARCELA_CTR, CODIGO_CLASSIFICACAO, NUMDOCUMENTO_CTR, COD_NF) VALUES (" + std::to_string(900 + p) +
                ", 1, 1, CURRENT_DATE, 1, CURRENT_DATE + 30, 15.9, 1, " + std::to_string(p + 1) + ", 1, 'NF', " +
                (p < 3 ? std::to_string(codNf) : std::string("NULL")) + ")");
    }
    // The next modal form: a common dialog is noted "title|text" and
    // answered Sim ("nao": Não); the justification box is noted
    // "input:title|its text" and given `resposta` ("sim": the text as it is;
    // nullopt: Cancelar).
    void Responde(std::optional<std::string> resposta = std::string("sim")) {
        // Answers one window only. Several calls before an action queue their answers in the order
        // in which the windows will open, so that order is part of what a test checks.
        OnNextModal([this, resposta](ui::Form& f) {
            if (auto* d = dynamic_cast<common::TfrmDialog*>(&f)) {
                // The window is noted before it is clicked, since the click lets the action run
                // on. For a common dialog nullopt counts as Sim; it means Cancelar only in the
                // justification box.
                vistos_.push_back(d->Caption() + "|" + d->Men->Caption());
                (resposta && *resposta == "nao" ? d->Nao : d->Sim)->Click();
                return;
            }
            if (f.Name() == "InputBoxMascara") {
                auto* edit = Acha<ui::MaskEdit>(f, "Edit");
                ASSERT_NE(edit, nullptr);
                // Notes the text the box came up with, before it is replaced, so that tests can
                // check the default and the text offered again after a refusal.
                vistos_.push_back("input:" + f.Caption() + "|" + edit->Text());
                if (!resposta) {
                    Acha<ui::Button>(f, "Cancelar")->Click();
                    return;
                }
                if (*resposta != "sim") edit->SetText(*resposta);
                Acha<ui::Button>(f, "Ok")->Click();
                return;
            }
            // An unplanned window is a failure, and it is closed so that the modal loop ends and
            // the test can go on.
            ADD_FAILURE() << "unexpected window " << f.Caption();
            f.Close();
        });
    }
    void Respostas(int n) {
        for (int i = 0; i < n; ++i) Responde();
    }
    // The accounting integration on, the maker's API (TIPO "1").
    std::unique_ptr<SimuladorContabil> Contabil() {
        // The caller must hold the returned object for as long as calls to the accounting service
        // are expected. It takes both the company's ATIVAONVIO flag and TIPO in the ini file to
        // switch the calls on.
        auto c = std::make_unique<SimuladorContabil>();
        c->Define("PASTA", pasta_.Path());
        Sql("UPDATE PARAMETROS SET ATIVAONVIO = 'S' WHERE COD_EMP = 1");
        sys::TIniFile(pasta_.File("QUORVELA_01.ini")).WriteString("GERAL", "TIPO", "1");
        ::chmod(pasta_.File("QUORVELA_01.ini").c_str(), 0600);
        return c;
    }
    std::string Titulo() const { return ui::Application::Title(); }

    // Database and folders are declared before the data module, so they are destroyed after it.
    db::testing::TempDatabase tdb_;
    sys::TempFolder pasta_{"nfe-acoes"}, dados_{"nfe-acoes-dados"};
    std::string schemas_;
    std::unique_ptr<::fiscal::dfe::testing::SimuladorSefaz> sim_;
    std::unique_ptr<nfeprogram::TDM> dm_;
    // avisos_ holds what the data module reported, vistos_ the dialogs that were answered. Tests
    // clear vistos_ between steps so that a comparison covers one action.
    std::vector<std::string> avisos_, vistos_;
    int impressoes_ = 0;
};

// The note has a protocol and an Id, which is enough to count as sent although no flag is set. The
// refusal has to come before any request, hence the count of 0.
TEST_F(AcoesNFe, SendIsRefusedForASentNoteUnlessInDepec) {
    Semeia(77, 123);
    Sql("UPDATE NOTA_FISCAL SET PROTOCOLO_NFE = '135260000000001', CHAVE2 = 'NFe1' WHERE COD_NF = 77");
    Responde();
    EXPECT_EQ(nfeprogram::ValidarEEnviarNFe(*dm_, 77), AposAcaoNFe::Nada);
    EXPECT_EQ(vistos_, std::vector<std::string>{Titulo() + "|NFe já Enviada... Correções Pressione Consultar!"});
    EXPECT_EQ(sim_->Pedidos("enviNFe"), 0);
    // In DEPEC the note goes to the authority.
    Sql("UPDATE NOTA_FISCAL SET DEPEC = 1 WHERE COD_NF = 77");
    vistos_.clear();
    // No answer is queued because no dialog is expected. One request goes out, the DEPEC mark
    // returns to 0 and the document is printed once.
    EXPECT_EQ(nfeprogram::ValidarEEnviarNFe(*dm_, 77), AposAcaoNFe::Nada);
    EXPECT_TRUE(vistos_.empty());
    EXPECT_EQ(sim_->Pedidos("enviNFe"), 1);
    EXPECT_TRUE(sim_->Autorizada(Coluna(77, "CHAVE_ACESSO_NFE")));
    EXPECT_EQ(Coluna(77, "DEPEC"), "0");
    EXPECT_EQ(impressoes_, 1);
}

// The service knows more than the row does: the flags are wiped after a real authorisation, and
// the consult has to restore them from the answer without changing key or protocol.
TEST_F(AcoesNFe, ConsultRecordsKeyAndProtocolOn100AndMarksCancelledOn101) {
    const std::string chave = Autoriza(77, 123);
    const std::string protocolo = Coluna(77, "PROTOCOLO_NFE");
    // The states lost (the answer recorded only at the service): 100 gives them back.
    Sql("UPDATE NOTA_FISCAL SET STATUS_TRANSMITIDA = NULL, STATUS_RETORNO = NULL, DEPEC = 1, HORA_SAIDA_NF = NULL, "
        "DATAVALIDACAO = NULL WHERE COD_NF = 77");
    Responde();
    EXPECT_EQ(nfeprogram::ConsultaNFe(*dm_, 77), AposAcaoNFe::Recarrega);
    EXPECT_EQ(vistos_, std::vector<std::string>{Titulo() + "|100: Autorizado o uso da NF-e"});
    EXPECT_EQ(Coluna(77, "STATUS_TRANSMITIDA"), "S");
    EXPECT_EQ(Coluna(77, "STATUS_RETORNO"), "S");
    EXPECT_EQ(Coluna(77, "CHAVE_ACESSO_NFE"), chave);
    EXPECT_EQ(Coluna(77, "PROTOCOLO_NFE"), protocolo);
    EXPECT_EQ(Coluna(77, "DEPEC"), "0");
    EXPECT_NE(Coluna(77, "HORA_SAIDA_NF"), "<null>");
    EXPECT_NE(Coluna(77, "DATAVALIDACAO"), "<null>");  // the accounting console registers it with this date
    // The moment the sending recorded is kept by a later consult.
    Sql("UPDATE NOTA_FISCAL SET DATAVALIDACAO = '2026-01-02 03:04:05' WHERE COD_NF = 77");
    Responde();
    nfeprogram::ConsultaNFe(*dm_, 77);
    EXPECT_EQ(Coluna(77, "CAST(DATAVALIDACAO AS VARCHAR(24))"), "2026-01-02 03:04:05.0000");

    // Cancelled elsewhere (another station): 101 marks it with "Sem Status",
    // and what the note caused goes with it as on a cancellation sent here.
    Respostas(1);  // the question
    // The second window is the justification box, so this answer has to stand between the question
    // and the final notice.
    Responde("CANCELADA EM OUTRA ESTACAO");
    Responde();  // "NFe cancelada"
    EXPECT_EQ(nfeprogram::CancelaNFe(*dm_, 77), AposAcaoNFe::Recarrega);
    ASSERT_TRUE(sim_->Cancelada(chave));
    // Takes the row back to what a station would hold that never heard of the cancellation, while
    // the simulator keeps it as cancelled.
    Sql("UPDATE NOTA_FISCAL SET STATUS_CANCELADO = NULL, JUSTIFICATIVA_CANCEL_INUTIL = NULL, DATACANCELAMENTO = NULL, "
        "CANCELADA_NF = 'N' WHERE COD_NF = 77");
    // Seeded after the first cancellation, which would have deleted the instalments itself; here
    // the consult has to do it.
    Receber(77);
    vistos_.clear();
    Responde();
    nfeprogram::ConsultaNFe(*dm_, 77);
    EXPECT_EQ(vistos_, std::vector<std::string>{Titulo() + "|101: Cancelamento de NF-e homologado"});
    EXPECT_EQ(Coluna(77, "STATUS_CANCELADO"), "S");
    EXPECT_EQ(Coluna(77, "CANCELADA_NF"), "S");
    // 901 and 902 belonged to the note and are gone; 903 belongs to no note and stays.
    EXPECT_EQ(Um("SELECT LIST(COD_CTR) FROM CONTAS_RECEBER"), "903");
    EXPECT_EQ(Coluna(77, "JUSTIFICATIVA_CANCEL_INUTIL"), "Sem Status");
    EXPECT_NE(Coluna(77, "DATACANCELAMENTO"), "<null>");
    // A row already marked keeps its justification.
    Sql("UPDATE NOTA_FISCAL SET JUSTIFICATIVA_CANCEL_INUTIL = 'DIGITADA PELO USUARIO' WHERE COD_NF = 77");
    Responde();
    nfeprogram::ConsultaNFe(*dm_, 77);
    EXPECT_EQ(Coluna(77, "JUSTIFICATIVA_CANCEL_INUTIL"), "DIGITADA PELO USUARIO");
}

TEST_F(AcoesNFe, ConsultOfANoteWhoseXmlIsGoneSaysWhereItLooked) {
    Autoriza(77, 123);
    // The XML lies in the folder of the clock's year Y. With the session at Y+2 the lookup tries
    // Y+2 and Y+1 and misses it.
    dm_->sessao.AnoAtual += 2;
    Responde();
    EXPECT_EQ(nfeprogram::ConsultaNFe(*dm_, 77), AposAcaoNFe::Nada);
    ASSERT_EQ(vistos_.size(), 1u);
    // A position of 0 means that the message starts with this text. The path after it names the
    // folder tried last, the year before the session's.
    EXPECT_EQ(vistos_[0].find(Titulo() + "|NFe não encontrada"), 0u) << vistos_[0];
    EXPECT_NE(vistos_[0].find("/" + std::to_string(dm_->sessao.AnoAtual - 1) + "/"), std::string::npos) << vistos_[0];
    // Without the XML the service is not asked at all.
    EXPECT_EQ(sim_->Pedidos("consSitNFe"), 0);
}

TEST_F(AcoesNFe, AProgramOpenSinceLastYearFindsTheNoteItSavedAfterMidnight) {
    Autoriza(77, 123);  // saved in the clock's year folder
    // The session now says Y-1 while the file is in folder Y. A lookup by the session's year alone
    // would try Y-1 and Y-2 and miss it.
    dm_->sessao.AnoAtual -= 1;  // the program started before New Year
    Responde();
    nfeprogram::ConsultaNFe(*dm_, 77);
    for (const auto& v : vistos_) EXPECT_EQ(v.find(Titulo() + "|NFe não encontrada"), std::string::npos) << v;
    // One request proves that the XML was found and loaded, since the consult of a missing one
    // sends nothing.
    EXPECT_EQ(sim_->Pedidos("consSitNFe"), 1);
}

// Follows a cancellation through its ways out in turn: refused at the question, given up at the
// justification, carried out, and tried once more on the cancelled note. After each early end the
// count of sent events must still be 0.
TEST_F(AcoesNFe, CancellationAsksItsJustificationAndIsRecordedOnRegisteredAndConsulted) {
    const std::string chave = Autoriza(77, 123);
    auto contabil = Contabil();
    // "Não" ends it before anything is sent.
    Responde("nao");
    EXPECT_EQ(nfeprogram::CancelaNFe(*dm_, 77), AposAcaoNFe::Nada);
    EXPECT_EQ(vistos_, std::vector<std::string>{"Cancelamento de NFe|Tem certeza que deseja cancelar esta nota?"});
    EXPECT_EQ(sim_->Pedidos("envEvento"), 0);
    // A short justification is refused and asked again; Cancelar ends it.
    vistos_.clear();
    // Four windows in order: the question, the box with a text that is too short, the refusal, and
    // the box again, which is then cancelled.
    Responde();
    Responde("CURTA DEMAIS");
    Responde();
    Responde(std::nullopt);
    EXPECT_EQ(nfeprogram::CancelaNFe(*dm_, 77), AposAcaoNFe::Nada);
    // The second box comes up with the refused text and not with the default, so the user can go
    // on from what was typed.
    EXPECT_EQ(vistos_, (std::vector<std::string>{"Cancelamento de NFe|Tem certeza que deseja cancelar esta nota?",
                                                 "input:Cancelamento de NFe|NOTA FISCAL COM ERRO",
                                                 "Cancelamento de NFe|A justificativa deve ter no mínimo 15 caracteres!",
                                                 "input:Cancelamento de NFe|CURTA DEMAIS"}));
    EXPECT_EQ(sim_->Pedidos("envEvento"), 0);
    EXPECT_EQ(Coluna(77, "STATUS_CANCELADO"), "<null>");

    // The longest the layout takes, accents counted as characters.
    const std::string justificativa = "MERCADORIA DEVOLVIDA PELO CLIENTE, NÃO ENTREGUE " + std::string(207, 'X');
    Receber(77);
    vistos_.clear();
    Responde();
    Responde(justificativa);
    Responde();
    EXPECT_EQ(nfeprogram::CancelaNFe(*dm_, 77), AposAcaoNFe::Recarrega);
    // Fatal if the number differs, because the next line reads the third entry.
    ASSERT_EQ(vistos_.size(), 3u);
    // Said once done, with the authority's answer.
    EXPECT_EQ(vistos_[2], Titulo() + "|NFe cancelada\n135:Evento registrado e vinculado a NF-e");
    // Nothing left owed on it: its instalments gone, another note's kept; the note cancelled here too.
    EXPECT_EQ(Um("SELECT LIST(COD_CTR) FROM CONTAS_RECEBER"), "903");
    EXPECT_EQ(Coluna(77, "CANCELADA_NF"), "S");
    EXPECT_EQ(nfeprogram::CodNFeAtual(), 77);
    EXPECT_TRUE(sim_->Cancelada(chave));
    EXPECT_EQ(Coluna(77, "STATUS_CANCELADO"), "S");
    // The row keeps the text as typed, accent included; only the request below carries it without.
    EXPECT_EQ(Coluna(77, "JUSTIFICATIVA_CANCEL_INUTIL"), justificativa);
    EXPECT_NE(Coluna(77, "DATACANCELAMENTO"), "<null>");
    // The request as it went, against the official event schemas.
    const std::string pedido = dm_->NFe().OrviNFe1.WebServices->EnvEvento.DadosMsg();
    // The component writes the event without accents.
    EXPECT_NE(pedido.find("<xJust>MERCADORIA DEVOLVIDA PELO CLIENTE, NAO ENTREGUE " + std::string(207, 'X') + "</xJust>"),
              std::string::npos);
    const auto valido = ::fiscal::nfe::ValidarSchemaEventos(pedido, schemas_ + "/");
    EXPECT_TRUE(valido.valid) << valido.message();
    // Registered with the maker's API: status 1 and the event's answer file.
    const std::string chamadas = contabil->Chamadas();
    // The call carries the key, series, CNPJ, a status of 1 for cancelled, and the note number.
    // The voiding test expects a 2 in the same place.
    EXPECT_NE(chamadas.find("|#" + chave + "|001|11222333000181|1|123|55|"), std::string::npos) << chamadas;
    EXPECT_NE(chamadas.find("110111" + chave + "01-procEventoNFe.xml"), std::string::npos) << chamadas;
    // The id that the accounting simulator gave back, stored on the note.
    EXPECT_EQ(Coluna(77, "ID_INTEG_ONVIO"), "5000");
    // A failure of the accounting service would show up in this list, as another test below makes
    // it do.
    EXPECT_TRUE(Messages().Shown().empty());

    // Once cancelled, the check refuses a second one.
    vistos_.clear();
    Responde();
    EXPECT_EQ(nfeprogram::CancelaNFe(*dm_, 77), AposAcaoNFe::Nada);
    EXPECT_EQ(vistos_, std::vector<std::string>{Titulo() + "|NFe Cancelada"});
}

// An instalment the customer already paid is named before the event goes out,
// "Não" sends nothing, and once cancelled it stays, marked; the open one goes.
TEST_F(AcoesNFe, CancellationKeepsTheReceivedInstalmentMarkedAfterAskingForIt) {
    // Instalment 901 is marked as paid, 902 stays open and 903 belongs to no note, so one
    // cancellation covers the three outcomes.
    const std::string chave = Autoriza(77, 123);
    Receber(77);
    Sql("UPDATE CONTAS_RECEBER SET DTPAGTO_CTR = CURRENT_DATE, VLRPAGO_CTR = 15.9 WHERE COD_CTR = 901");
    // Instalment 901 carries number 2 and falls due 30 days from today, as Receber seeds it; its
    // value 15.9 is shown with a comma and two decimals.
    const std::string pergunta = "Cancelamento de NFe|A nota tem parcelas já recebidas:\nParcela 2, vencimento " +
                                 sys::DateToStr(sys::Date() + 30) + ", recebida em " + sys::DateToStr(sys::Date()) +
                                 ": R$ 15,90\nAs parcelas recebidas não serão excluídas: ficam no contas a receber, "
                                 "marcadas como de nota cancelada. As parcelas em aberto serão excluídas.\n"
                                 "Confirma o cancelamento?";
    // Yes to the general question, no to the one about paid instalments. Nothing may have been
    // sent or deleted by then.
    Responde();
    Responde("nao");
    EXPECT_EQ(nfeprogram::CancelaNFe(*dm_, 77), AposAcaoNFe::Nada);
    ASSERT_EQ(vistos_.size(), 2u);
    EXPECT_EQ(vistos_[1], pergunta);
    EXPECT_EQ(sim_->Pedidos("envEvento"), 0);
    EXPECT_EQ(Um("SELECT LIST(COD_CTR) FROM CONTAS_RECEBER"), "901,902,903");

    vistos_.clear();
    // Four windows this time: the two questions, the justification taken as it stands, and the
    // notice.
    for (int k = 0; k < 4; ++k) Responde();
    EXPECT_EQ(nfeprogram::CancelaNFe(*dm_, 77), AposAcaoNFe::Recarrega);
    EXPECT_TRUE(sim_->Cancelada(chave));
    EXPECT_EQ(Coluna(77, "CANCELADA_NF"), "S");
    // 902 was open and is deleted, 901 was paid and stays with the mark 1, and 903 is untouched,
    // its null mark read as 0.
    EXPECT_EQ(Um("SELECT LIST(COD_CTR || ':' || COALESCE(NF_CANCELADA, 0)) FROM CONTAS_RECEBER"), "901:1,903:0");
    EXPECT_EQ(Um("SELECT VLRPAGO_CTR FROM CONTAS_RECEBER WHERE COD_CTR = 901"), "15,9");
}

TEST_F(AcoesNFe, RegisteredCancellationThatTheConsultDoesNotConfirmLeavesTheRow) {
    const std::string chave = Autoriza(77, 123);
    // The event will be registered, but the consult that follows it answers 217. The row may be
    // marked only on a confirmed cancellation.
    sim_->SetRespostaConsulta(217);
    // Two answers are enough: without a confirmation there is no final notice.
    Responde();
    Responde("NOTA FISCAL COM ERRO");
    EXPECT_EQ(nfeprogram::CancelaNFe(*dm_, 77), AposAcaoNFe::Recarrega);
    EXPECT_TRUE(sim_->Cancelada(chave));
    EXPECT_EQ(Coluna(77, "STATUS_CANCELADO"), "<null>");
    EXPECT_EQ(Coluna(77, "DATACANCELAMENTO"), "<null>");
    // A later consult marks it, with the date the accounting console registers.
    Responde();
    nfeprogram::ConsultaNFe(*dm_, 77);
    // No new answer was set for this consult, so the preset 217 is expected to have served once
    // and the simulator to report the cancellation now.
    EXPECT_EQ(Coluna(77, "STATUS_CANCELADO"), "S");
    EXPECT_EQ(Coluna(77, "JUSTIFICATIVA_CANCEL_INUTIL"), "Sem Status");
    EXPECT_NE(Coluna(77, "DATACANCELAMENTO"), "<null>");
}

TEST_F(AcoesNFe, ConsultFailingAfterARegisteredCancellationShowsItsOwnError) {
    const std::string chave = Autoriza(77, 123);
    // The authority out of reach as soon as the event went through.
    dm_->NFe().OrviNFe1.OnTransmitted = [this](const std::string& envelope, int) {
        if (envelope.find("envEvento") != std::string::npos) sim_->SetFora(true);
    };
    Responde();
    Responde("NOTA FISCAL COM ERRO");
    Responde();
    EXPECT_EQ(nfeprogram::CancelaNFe(*dm_, 77), AposAcaoNFe::Nada);
    // The handler captures the fixture and would cut the service off again on a later event, so it
    // is taken away before the service is restored.
    dm_->NFe().OrviNFe1.OnTransmitted = nullptr;
    sim_->SetFora(false);
    EXPECT_TRUE(sim_->Cancelada(chave));
    ASSERT_EQ(vistos_.size(), 3u);
    // The consult's own failure, not the lot's "128: ..." as if it were the error.
    const std::string erro = vistos_[2];
    // The message has to name the communication failure and the consult service. The event's own
    // answer was a success and must not be shown as the error.
    EXPECT_EQ(erro.find(Titulo() + "|Falha na comunicação com "), 0u) << erro;
    EXPECT_NE(erro.find("NFeConsultaProtocolo4"), std::string::npos) << erro;
    EXPECT_EQ(Coluna(77, "STATUS_CANCELADO"), "<null>");
    // The note loaded for the action is removed from the component on the failing path too, so the
    // next action starts with an empty list.
    EXPECT_EQ(dm_->NFe().OrviNFe1.NotasFiscais.Count(), 0);
}

// Voiding covers one number, here 130, so the first and the last of the range are the same. The Id
// of the request names the answer file and is stored on the row.
TEST_F(AcoesNFe, VoidingTakesOnlyTheSelectedNumberAndKeepsTheIdOfTheAnswerFile) {
    auto contabil = Contabil();
    Semeia(80, 130);
    Respostas(3);  // the question, the prefilled justification as it is, the notice
    EXPECT_EQ(nfeprogram::InutilizaNFe(*dm_, 80), AposAcaoNFe::Recarrega);
    EXPECT_EQ(vistos_, (std::vector<std::string>{"Cancelamento de NFe|Tem certeza que deseja inutilizar esta nota?",
                                                 "input:Inutilização de NFe|NUMERACAO INUTILIZADA POR FALHA NA SEQUENCIA",
                                                 Titulo() + "|Numeração Inutilizada"}));
    EXPECT_EQ(nfeprogram::CodNFeAtual(), 80);
    // For a voided note this column holds the Id of the voiding instead of an access key.
    const std::string id = Coluna(80, "CHAVE_ACESSO_NFE");
    // The note dated today is of the state's year (still last year at 01:30 UTC on 1 January).
    const std::string ano = std::to_string(sys::YearOf(::fiscal::dfe::DataHoraNoFusoConfigurado(35)) % 100);
    // State 35, the year in two digits, the CNPJ, model 55, series 001, then the number 130 twice
    // in nine digits, as first and last: 41 digits in all, where an access key has 44.
    EXPECT_EQ(id, "35" + ano + "11222333000181" + "55" + "001" + "000000130" + "000000130");
    EXPECT_EQ(Coluna(80, "STATUS_INUTILIZADO"), "S");
    EXPECT_EQ(Coluna(80, "JUSTIFICATIVA_CANCEL_INUTIL"), "NUMERACAO INUTILIZADA POR FALHA NA SEQUENCIA");
    EXPECT_NE(Coluna(80, "DATAINUTILIZACAO"), "<null>");
    const std::string arquivo = dm_->NFe().OrviNFe1.WebServices->Inutilizacao.NomeArquivo;
    EXPECT_EQ(sys::ExtractFileName(arquivo), id + "-procInutNFe.xml");
    EXPECT_TRUE(sys::FileExists(arquivo)) << arquivo;
    const std::string pedido = dm_->NFe().OrviNFe1.WebServices->Inutilizacao.DadosMsg();
    EXPECT_NE(pedido.find("<nNFIni>130</nNFIni><nNFFin>130</nNFFin>"), std::string::npos) << pedido;
    platform::xml::SchemaSet esquemas(schemas_ + "/");
    // The request itself is checked against the schema file, so a wrong element order fails here
    // even if the simulator accepted it.
    const auto valido = esquemas.validate(pedido, "inutNFe_v4.00.xsd");
    EXPECT_TRUE(valido.valid) << valido.message();
    const std::string chamadas = contabil->Chamadas();
    // As in the cancellation, but with a status of 2, the Id in place of the key, and the
    // voiding's answer file.
    EXPECT_NE(chamadas.find("|#" + id + "|001|11222333000181|2|130|55|"), std::string::npos) << chamadas;
    EXPECT_NE(chamadas.find(id + "-procInutNFe.xml"), std::string::npos) << chamadas;
    EXPECT_EQ(Coluna(80, "ID_INTEG_ONVIO"), "5000");

    // Voided already: refused before asking.
    vistos_.clear();
    Responde();
    EXPECT_EQ(nfeprogram::InutilizaNFe(*dm_, 80), AposAcaoNFe::Nada);
    EXPECT_EQ(vistos_, std::vector<std::string>{Titulo() + "|NFe já inutilizada!"});
}

// The local check can only know its own row. When the service says that the number is voided
// already, the row is marked by that answer code, and the caller is told to keep its line instead
// of reloading.
TEST_F(AcoesNFe, ANumberTheServiceReportsAsVoidedIsMarkedByItsAnswerCode) {
    Semeia(80, 130);
    Respostas(3);
    ASSERT_EQ(nfeprogram::InutilizaNFe(*dm_, 80), AposAcaoNFe::Recarrega);
    // Another row of the same number (a copy of the database, another station).
    Semeia(81, 130);
    vistos_.clear();
    Respostas(3);
    EXPECT_EQ(nfeprogram::InutilizaNFe(*dm_, 81), AposAcaoNFe::MantemLinha);
    EXPECT_EQ(dm_->NFe().OrviNFe1.WebServices->Inutilizacao.cStat, 256);
    EXPECT_EQ(vistos_.back(), Titulo() + "|NFe já inutilizada anteriormente!");
    EXPECT_EQ(Coluna(81, "STATUS_INUTILIZADO"), "S");
    // The stored key is an empty text and not an Id, because this request produced no voiding of
    // its own.
    EXPECT_EQ(Coluna(81, "CHAVE_ACESSO_NFE"), "");
    EXPECT_EQ(Coluna(81, "JUSTIFICATIVA_CANCEL_INUTIL"), "NUMERACAO INUTILIZADA ANTERIORMENTE");
    EXPECT_NE(Coluna(81, "DATAINUTILIZACAO"), "<null>");

    // An authorised number is refused by the service (241): told, the row untouched.
    Autoriza(82, 131);
    // Moves the authorised note to code 83 and removes Id and protocol, so the local rule no
    // longer sees it as sent and the service has to refuse number 131.
    Sql("UPDATE NOTA_FISCAL SET COD_NF = 83, CHAVE2 = NULL, PROTOCOLO_NFE = NULL WHERE COD_NF = 82");
    vistos_.clear();
    Respostas(3);
    EXPECT_EQ(nfeprogram::InutilizaNFe(*dm_, 83), AposAcaoNFe::Nada);
    EXPECT_EQ(vistos_.back(), Titulo() + "|241: Rejeição: Um número da faixa já foi utilizado");
    EXPECT_EQ(Coluna(83, "STATUS_INUTILIZADO"), "<null>");
}

// The voiding at the tax service cannot be taken back, so a failing accounting call must not undo
// the mark on the row. The error is told, and no integration id is stored.
TEST_F(AcoesNFe, AccountingFailureIsToldAfterTheRowIsMarkedAndOtherKindsCallNothing) {
    auto contabil = Contabil();
    contabil->Define("ERRO", "Token expirado");
    Semeia(80, 130);
    Respostas(3);
    EXPECT_EQ(nfeprogram::InutilizaNFe(*dm_, 80), AposAcaoNFe::Recarrega);
    EXPECT_EQ(Coluna(80, "STATUS_INUTILIZADO"), "S");
    EXPECT_EQ(Coluna(80, "ID_INTEG_ONVIO"), "<null>");
    // Exactly one message, carrying the text that the accounting service answered with.
    ASSERT_EQ(Messages().Shown().size(), 1u);
    EXPECT_EQ(Messages().Shown()[0].text,
              "Erro ao gravar nota no servidor de integração contábil, erro: Token expirado");
    // Onvio (TIPO "2") or the integration off: the maker's API is not called.
    for (const char* caso : {"tipo2", "desligada"}) {
        // A new simulator for each case, so its list of calls can only concern the voiding made
        // here.
        SimuladorContabil limpo;
        limpo.Define("PASTA", pasta_.Path());
        if (std::string(caso) == "tipo2") sys::TIniFile(pasta_.File("QUORVELA_01.ini")).WriteString("GERAL", "TIPO", "2");
        else Sql("UPDATE PARAMETROS SET ATIVAONVIO = 'N' WHERE COD_EMP = 1");
        // Codes 81 and 82 get the numbers 131 and 132, so neither meets the number 130 voided
        // above.
        const int cod = std::string(caso) == "tipo2" ? 81 : 82;
        Semeia(cod, cod + 50);
        Respostas(3);
        EXPECT_EQ(nfeprogram::InutilizaNFe(*dm_, cod), AposAcaoNFe::Recarrega) << caso;
        EXPECT_EQ(Coluna(cod, "STATUS_INUTILIZADO"), "S") << caso;
        EXPECT_EQ(limpo.Chamadas().find("AddOrUpdateNota"), std::string::npos) << caso;
    }
}

// The key and the protocol are lost but the Id is still on the row, which is the state the repair
// rule looks for. The repair ends in one of two ways: the answer's key and protocol are written,
// or the Id is cleared so that the note can be sent again.
TEST_F(AcoesNFe, RepairOfALostAnswerWritesKeyAndProtocolOrResetsOn217And999) {
    const std::string chave = Autoriza(77, 123);
    const std::string protocolo = Coluna(77, "PROTOCOLO_NFE");
    Sql("UPDATE NOTA_FISCAL SET CHAVE_ACESSO_NFE = NULL, PROTOCOLO_NFE = NULL, STATUS_TRANSMITIDA = NULL, "
        "STATUS_RETORNO = NULL, DATAVALIDACAO = NULL WHERE COD_NF = 77");
    Responde();
    EXPECT_EQ(nfeprogram::ConsultaNFe(*dm_, 77), AposAcaoNFe::Recarrega);
    EXPECT_EQ(vistos_, std::vector<std::string>{Titulo() + "|100: Autorizado o uso da NF-e"});
    EXPECT_EQ(Coluna(77, "CHAVE_ACESSO_NFE"), chave);
    EXPECT_EQ(Coluna(77, "PROTOCOLO_NFE"), protocolo);
    EXPECT_NE(Coluna(77, "DATAVALIDACAO"), "<null>");
    EXPECT_EQ(Coluna(77, "STATUS_TRANSMITIDA"), "<null>");  // the next consult sets the states
    // The repair itself sets no state. With key and protocol back in place, this second consult
    // takes the normal path and sets the flags.
    Responde();
    nfeprogram::ConsultaNFe(*dm_, 77);
    EXPECT_EQ(Coluna(77, "STATUS_TRANSMITIDA"), "S");

    // Sent while the authority was out of reach: unknown there, so reset to be sent again.
    sim_->SetFora(true);
    Semeia(78, 124);
    // The sending fails and leaves one notice, but the Id was already written: NFe and 44 digits,
    // 47 characters.
    nfeprogram::ValidarEEnviarNFe(*dm_, 78);
    ASSERT_EQ(avisos_.size(), 1u);
    ASSERT_EQ(Coluna(78, "CHAVE2").size(), 47u);
    sim_->SetFora(false);
    vistos_.clear();
    Responde();
    EXPECT_EQ(nfeprogram::ConsultaNFe(*dm_, 78), AposAcaoNFe::Recarrega);
    EXPECT_EQ(vistos_, std::vector<std::string>{Titulo() + "|NF-e não consta na base de dados da SEFAZ"});
    EXPECT_EQ(Coluna(78, "CHAVE2"), "<null>");
    // The reset leaves a line in the log with the answer code that caused it, so a cleared Id can
    // be traced later.
    EXPECT_EQ(pdb::QueryString(tdb_.Db(), "SELECT ACAO FROM LOGS WHERE OBS LIKE 'COD_NF=78;%'"), "RESET NFE: CONSULTA 217");

    // 999: the same reset.
    Sql("UPDATE NOTA_FISCAL SET CHAVE2 = 'NFe" + chave + "', CHAVE_ACESSO_NFE = NULL, PROTOCOLO_NFE = NULL, "
        "STATUS_TRANSMITIDA = NULL WHERE COD_NF = 77");
    // Note 77 is in fact authorised at the simulator, so the preset answer is what leads to the
    // reset here.
    sim_->SetRespostaConsulta(999);
    vistos_.clear();
    Responde();
    nfeprogram::ConsultaNFe(*dm_, 77);
    EXPECT_EQ(vistos_, std::vector<std::string>{Titulo() + "|Erro desconhecido nota sera resetada!"});
    EXPECT_EQ(Coluna(77, "CHAVE2"), "<null>");
    EXPECT_EQ(pdb::QueryString(tdb_.Db(), "SELECT COUNT(*) FROM LOGS WHERE ACAO = 'RESET NFE: CONSULTA 999'"), "1");
}

TEST_F(AcoesNFe, RepairOfANoteSentInALaterYearThanItsDateFindsItsXml) {
    const std::string chave = Autoriza(77, 123);  // saved in the clock's year folder
    // The note is dated a year back while its XML lies in the folder of the clock's year. A lookup
    // by the note's date alone would try that year and the one before it, and miss the file.
    Sql("UPDATE NOTA_FISCAL SET DATA_EMISSAO_NF = DATEADD(-1 YEAR TO DATA_EMISSAO_NF), CHAVE_ACESSO_NFE = NULL, "
        "PROTOCOLO_NFE = NULL, STATUS_TRANSMITIDA = NULL, STATUS_RETORNO = NULL, DATAVALIDACAO = NULL WHERE COD_NF = 77");
    Responde();
    EXPECT_EQ(nfeprogram::ConsultaNFe(*dm_, 77), AposAcaoNFe::Recarrega);
    EXPECT_EQ(vistos_, std::vector<std::string>{Titulo() + "|100: Autorizado o uso da NF-e"});
    EXPECT_EQ(Coluna(77, "CHAVE_ACESSO_NFE"), chave);
}

// Checks two files that the actions leave behind: the raw answer of the service, kept beside the
// program, and the PDF in the session's folder, named after the key.
TEST_F(AcoesNFe, ServiceStatusKeepsTheRawAnswerAndPrintWritesThePdf) {
    Responde();
    EXPECT_EQ(nfeprogram::ConsultaServicoNFe(*dm_), AposAcaoNFe::Nada);
    EXPECT_EQ(vistos_, std::vector<std::string>{Titulo() + "|Concluido:\nServiço em Operação"});
    const std::string bruto = Le(pasta_.Path() + "UltimoRetorno.txt");
    EXPECT_NE(bruto.find("<retConsStatServ"), std::string::npos) << bruto;
    EXPECT_NE(bruto.find("<cStat>107</cStat>"), std::string::npos) << bruto;

    const std::string chave = Autoriza(77, 123);
    const std::string pdf = dm_->sessao.PastaPDF + "/" + chave + "-nfe.pdf";
    // Sending may already have written this PDF, so it is removed; only then does its existence
    // prove that the print made it. A missing file is no error here.
    fs::remove(pdf);
    // Sending the note printed as well, so the counter starts again from 0.
    impressoes_ = 0;
    EXPECT_EQ(nfeprogram::ImprimeDanfeNFe(*dm_, 77), AposAcaoNFe::Recarrega);
    EXPECT_EQ(impressoes_, 1);
    EXPECT_TRUE(sys::FileExists(pdf)) << pdf;
    EXPECT_EQ(nfeprogram::CodNFeAtual(), 0);  // printing does not change it
}

TEST_F(AcoesNFe, EmailPreparationAttachesXmlPdfAndTheLetterWhenItsPdfExists) {
    const std::string chave = Autoriza(77, 123);
    // The flag says that the note has correction letters. Two are seeded, and the files of
    // sequence 2, the newest, are the ones expected further down.
    Sql("UPDATE NOTA_FISCAL SET CORRECAO = 'S' WHERE COD_NF = 77");
    Sql("INSERT INTO NOTA_FISCAL_CCE (COD, COD_NF, SEQ, CHAVE, DATA, CORRECAO, STATUS_TRANSMITIDA) VALUES "
        "(1, 77, 1, '" + chave + "', CURRENT_DATE, 'PRIMEIRA', 'C')");
    Sql("INSERT INTO NOTA_FISCAL_CCE (COD, COD_NF, SEQ, CHAVE, DATA, CORRECAO, STATUS_TRANSMITIDA) VALUES "
        "(2, 77, 2, '" + chave + "', CURRENT_DATE, 'SEGUNDA', 'A')");
    std::vector<std::string> anexos;
    // Starts as true, so the expectation of false below holds only if the handler really read it
    // from the form.
    bool cce = true;
    const auto formulario = [&] {
        OnNextModal([&](ui::Form& f) {
            // The cast to a reference throws if another window opens, so a wrong window cannot
            // pass unnoticed.
            auto& e = dynamic_cast<common::TFrmSendEmail&>(f);
            EXPECT_EQ(e.EdtPara->Text(), "compras@comprador.example");
            EXPECT_EQ(e.CodNFeAtual, 77);
            // The handler is used twice, so the list of the first opening is dropped.
            anexos.clear();
            for (int i = 0; i < e.LbAnexos->Items().Count(); ++i) anexos.push_back(e.LbAnexos->Items()[i]);
            cce = e.CCe;
            // What the form does once the server took the message.
            e.MarcaEnviado(e.CodNFeAtual);
            e.BtnCancelar->Click();
        });
    };
    // The letter's PDF was never printed: the notice, then the note alone.
    Responde();
    // Queued after the answer for the notice, because the notice about the letter's PDF comes
    // before the form.
    formulario();
    EXPECT_EQ(nfeprogram::PreparaEmailNFe(*dm_, 77), AposAcaoNFe::Recarrega);
    EXPECT_EQ(vistos_, std::vector<std::string>{"VNFe - Envio por e-mail|PDF CC-e não encontrado. Sera enviado sem o mesmo!"});
    ASSERT_EQ(anexos.size(), 2u);
    EXPECT_EQ(sys::ExtractFileName(anexos[0]), chave + "-nfe.xml");
    EXPECT_EQ(anexos[1], dm_->sessao.PastaPDF + "/" + chave + "-nfe.pdf");
    EXPECT_FALSE(cce);
    EXPECT_EQ(Coluna(77, "STATUS_EMAIL"), "S");
    EXPECT_EQ(nfeprogram::CodNFeAtual(), 77);

    // The newest letter's PDF and event file (names in another case) go with it.
    auto& arq = dm_->NFe().OrviNFe1.Configuracoes().Arquivos();
    // The folder is asked of the component for today's date, since both letters are dated today.
    const std::string eventos = sys::IncludeTrailingPathDelimiter(
        arq.GetPathEvento(::fiscal::dfe::teCCe, dm_->sessao.CnpjEmpNumeros, "", sys::Date()));
    fs::create_directories(eventos);
    // Written with a capital P where the program's own names have a small one: the file must be
    // found without regard to case, which a case-sensitive file system does not do by itself.
    std::ofstream(eventos + "110110" + chave + "02-ProcEventoNFe.xml") << "<procEventoNFe/>";
    std::ofstream(dm_->sessao.PastaPDF + "/110110" + chave + "02-procEventoNFe.pdf") << "%PDF";
    vistos_.clear();
    formulario();
    EXPECT_EQ(nfeprogram::PreparaEmailNFe(*dm_, 77), AposAcaoNFe::Recarrega);
    EXPECT_TRUE(vistos_.empty());
    EXPECT_TRUE(cce);
    ASSERT_EQ(anexos.size(), 4u);  // the form adds the letter's PDF itself
    EXPECT_EQ(anexos[2], eventos + "110110" + chave + "02-ProcEventoNFe.xml");
    EXPECT_EQ(anexos[3], dm_->sessao.PastaPDF + "/110110" + chave + "02-procEventoNFe.pdf");

    // Not sent: refused.
    Semeia(78, 124);
    // An explicit N is needed, because an empty flag does not count as not sent.
    Sql("UPDATE NOTA_FISCAL SET STATUS_TRANSMITIDA = 'N' WHERE COD_NF = 78");
    vistos_.clear();
    Responde();
    EXPECT_EQ(nfeprogram::PreparaEmailNFe(*dm_, 78), AposAcaoNFe::Nada);
    EXPECT_EQ(vistos_, std::vector<std::string>{Titulo() + "|NFe não transmitida"});
}

TEST_F(AcoesNFe, EmailFormIsFreedWhenAStepAfterItsCreationFails) {
    Autoriza(77, 123);
    // Counts the e-mail forms among the application's top-level windows, hidden ones included, so
    // a form that was created and never shown is found as well.
    const auto formularios = [] {
        int n = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (dynamic_cast<common::TFrmSendEmail*>(ui::ControlOf(w))) ++n;
        return n;
    };
    // The count must start at 0, or the one at the end would prove nothing.
    ASSERT_EQ(formularios(), 0);
    // The letters' table unreadable: the newest letter cannot be looked up.
    Sql("UPDATE NOTA_FISCAL SET CORRECAO = 'S' WHERE COD_NF = 77");
    // Makes the search for the newest letter throw. The form exists by then, so this covers its
    // release while an exception passes through.
    Sql("DROP TABLE NOTA_FISCAL_CCE");
    EXPECT_ANY_THROW(nfeprogram::PreparaEmailNFe(*dm_, 77));
    // A window may be left to the event loop for deletion, so the loop gets a turn before
    // counting.
    ProcessEvents();
    EXPECT_EQ(formularios(), 0);
}

// ---- Through the program's real start-up

class AcoesNaPartida : public ui::testing::UiTest {
protected:
    // Builds a whole station in two temporary folders and points the environment at them, because
    // this test lets the program find its folder and database by itself.
    void SetUp() override {
        UiTest::SetUp();
        schemas_ = ::fiscal::nfe::testing::NewestSchemaFolder();
        if (schemas_.empty()) GTEST_SKIP() << "NF-e schema package not found under $MV_SHARED_DATA/schemas/nfe";
        ::setenv("MV_HOME", home_.Path().c_str(), 1);
        ::setenv("MV_DATA", data_.Path().c_str(), 1);
        // The station is prepared first, then the simulator's addresses are written into its
        // folder, so they are the ones in force.
        db::PrepareDemoStation(home_.Path(), data_.Path());
        // The demo station's simulator, as scripts/demo starts it beside the program.
        sim_ = std::make_unique<::fiscal::dfe::testing::SimuladorSefaz>(schemas_ + "/");
        std::ofstream servicos(home_.File("NFeConfig.ini"));
        for (const auto& l : sim_->TabelaServicos()) servicos << l << "\n";
        servicos.close();
        const auto& pki = platform::cert::testing::TestPki::shared();
        auto ini = sys::TIniFile(home_.File("simulador.ini"));
        ini.WriteString("Certificado", "ArquivoPFX", pki.company.p12.string());
        ini.WriteString("Certificado", "Senha", pki.password);
        ini.WriteString("Certificado", "ArquivoCA", pki.caCert.string());
        ini.WriteString("Simulador", "Schemas", schemas_);
    }
    // Withdrawn so that later tests in the same process do not start from folders that are gone.
    void TearDown() override {
        ::unsetenv("MV_HOME");
        ::unsetenv("MV_DATA");
        UiTest::TearDown();
    }
    sys::TempFolder home_{"nfe-acoes-home"}, data_{"nfe-acoes-data"};
    std::string schemas_;
    std::unique_ptr<::fiscal::dfe::testing::SimuladorSefaz> sim_;
};

// The program's windows open from within one another, so each handler registers the next before
// the click or key that opens it: sign-in, company choice, manager, and last the answer's dialog.
TEST_F(AcoesNaPartida, ServiceStatusFromTheManagerOfTheRunningProgram) {
    std::string aviso;
    OnNextModal([&](ui::Form& f) {
        // The user name is not typed, the sign-in form offers one; the password and Enter are
        // enough.
        Focus(*dynamic_cast<common::TFrmLogin&>(f).Edtsenha);
        Type(db::kDemoAdminPassword);
        OnNextModal([&](ui::Form& c) {
            OnNextModal([&](ui::Form& m) {
                // The manager's window (a stand-in until it is built) calls the action.
                OnNextModal([&](ui::Form& d) {
                    aviso = dynamic_cast<common::TfrmDialog&>(d).Men->Caption();
                    dynamic_cast<common::TfrmDialog&>(d).Sim->Click();
                });
                // Start has set the global data module by now. The assertion comes before the
                // action because that takes it by reference.
                ASSERT_NE(nfeprogram::DM(), nullptr);
                EXPECT_EQ(nfeprogram::ConsultaServicoNFe(*nfeprogram::DM()), AposAcaoNFe::Nada);
                m.Close();
                // Closing the manager leaves the main window open. It has to be closed as well, or
                // the run would not end and RunMVNFe would not return.
                nfeprogram::FrmNovoMenu()->Close();
            });
            dynamic_cast<nfeprogram::TFrmSelEmp&>(c).BtnOk->Click();
        });
        // Pressed after the handler for the company choice is in place, since the key opens that
        // window at once.
        PressKey(ui::VK_RETURN);
    });
    // Only the program name is passed, so the three arguments are empty and the run takes the
    // sign-in form. The name sits in a string because argv needs characters that may be written
    // to, and the list ends in a null pointer.
    std::string a0 = "MVNFe";
    char* argv[] = {a0.data(), nullptr};
    EXPECT_EQ(nfeprogram::RunMVNFe(1, argv), 0);
    EXPECT_EQ(aviso, "Concluido:\nServiço em Operação");
    // One status request in the whole run, so neither the start nor the closing asks the service
    // for it.
    EXPECT_EQ(sim_->Pedidos("consStatServ"), 1);
    // The raw answer is written to the station's own folder, which shows that the program took it
    // from the environment.
    EXPECT_NE(Le(home_.Path() + "UltimoRetorno.txt").find("<cStat>107</cStat>"), std::string::npos);
}

}  // namespace
