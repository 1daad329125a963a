// The fiscal components' set-up over a demo database: the company's NF-e
// settings, the boleto issuer and the invoice status marks.
#include "station.h"

#include <backoffice/nfe_setup.h>

#include <fstream>
#include <tuple>
#include <vector>

namespace backoffice {
namespace {

namespace dfe = ::fiscal::dfe;
namespace nfe = ::fiscal::nfe;

// Station fixture with a fiscal data module whose notices and messages are collected in vectors,
// so a test can check both what was written to the database and what the user would have been
// told.
class NfeSetup : public testing::Station {
protected:
    // Builds the module on the first call and hands back the same one afterwards. The session
    // company and the Aviso callback are set on Dm() before the constructor runs, so the module
    // starts with company 1 in place; both callbacks write into this fixture's vectors.
    TDMFiscal& F() {
        if (!f_) {
            Dm().sessao.CodEmp = 1;
            Dm().Aviso = [this](const std::string& m) { avisos_.push_back(m); };
            f_ = std::make_unique<TDMFiscal>(Dm());
            f_->Mensagem = [this](const std::string& t, const std::string& ti, const std::string& i) {
                mensagens_.emplace_back(t, ti, i);
            };
        }
        return *f_;
    }
    void TearDown() override {
        // The module was built over Dm(), so it is released while the station is still up.
        f_.reset();
        Station::TearDown();
    }
    // The invoice belongs to company 1. cod is the key COD_NF and numero the printed number, which
    // the range test below keeps apart on purpose.
    void Nota(int cod, int numero, const std::string& serie) {
        Sql("INSERT INTO NOTA_FISCAL (COD_NF, COD_EMP, NUMERO_NOTA_NF, SERIE_NOTA) VALUES (" + std::to_string(cod) +
            ", 1, " + std::to_string(numero) + ", '" + serie + "')");
    }
    // remessa goes to TIPO_REMESSA and impressao to TIPO_IMPRESSAO, although the INSERT lists them
    // the other way round. The protest days (5), the fine (2.5) and the CNPJ are the same for
    // every issuer made here.
    void Cedente(int cod, int banco, int remessa, int impressao = 0) {
        Sql("INSERT INTO BOLETOS_SACADO (COD, COD_EMP, BANCO, AGENCIA, AGENCIA_DIGITO, CONTA, CONTA_DIGITO, "
            "CODIGO_CEDENTE, SACADO_NOME, SACADO_CNPJ, SACADO_UF, TIPO_IMPRESSAO, TIPO_REMESSA, DIAS_PROTESTO, "
            "MULTA_ATRASO, ACEITE) VALUES (" +
            std::to_string(cod) + ", 1, " + std::to_string(banco) + ", '1234', '5', '98765', '4', '777', " +
            "'Loja Exemplo', '11222333000181', 'SP', " + std::to_string(impressao) + ", " +
            std::to_string(remessa) + ", 5, 2.5, 'N')");
    }
    // The three files hold just the word "modelo": the tests depend on the template being found at
    // its path, not on its contents.
    void Modelos() {
        platform::sys::ForceDirectories(Home() + "Report");
        for (const char* n : {"BoletoFR.fr3", "BoletoCarne.fr3", "BoletoExtrato.fr3"})
            std::ofstream(Home() + "Report/" + n) << "modelo";
    }

    std::unique_ptr<TDMFiscal> f_;
    std::vector<std::string> avisos_;
    std::vector<std::tuple<std::string, std::string, std::string>> mensagens_;
};

TEST_F(NfeSetup, CompanySettingsFollowTheRowAndUnknownEmissionFormsKeepThePrevious) {
    Sql("UPDATE PARAMETROS SET FORMA_EMISSAO_DANFE = 2, AMBIENTE_DANFE = 'P', TIPO_IMPRESSAO_DANFE = 'R', "
        "ESTADO_NFE = 'SP', SALVAR_LOG_DANFE = 'S', PASTA_TRANSMITIDAS_DANFE = ' /tmp/nfe ' WHERE COD_EMP = 1");
    // c is a reference taken before the first ConfiguraNFe, so the checks below read the live
    // configuration again after each later call.
    auto& c = F().OrviNFe1.Configuracoes();
    ASSERT_TRUE(F().ConfiguraNFe());
    EXPECT_EQ(c.Geral().FormaEmissao, dfe::teContingencia);
    EXPECT_EQ(c.WebServices().Ambiente, dfe::taProducao);
    EXPECT_EQ(c.WebServices().UF(), "SP");
    EXPECT_FALSE(c.WebServices().Visualizar);
    EXPECT_TRUE(c.Geral().Salvar);
    // The company's documents go to the NF-e program's folders, whatever PARAMETROS names.
    EXPECT_NE(c.Arquivos().PathNFe, "/tmp/nfe");
    EXPECT_NE(c.Arquivos().PathNFe.find("/NFe/Autorizadas"), std::string::npos) << c.Arquivos().PathNFe;
    EXPECT_EQ(F().OrviDanfe.TipoDANFE(), dfe::tiRetrato);
    // The component prints through the data module's DANFE, which reads the component's documents.
    EXPECT_EQ(F().OrviNFe1.DANFE(), &F().OrviDanfe);
    EXPECT_EQ(F().OrviDanfe.OrviNFeVinculado(), &F().OrviNFe1);

    // Form 2 set contingency above; 0 and 6 leave that value standing instead of resetting it. The
    // other three flags are compared by exact case, so 'p', 'r' and 's' fall to homologation,
    // landscape and no saving, even though the previous round had set the opposite.
    for (int forma : {0, 6}) {
        Sql("UPDATE PARAMETROS SET FORMA_EMISSAO_DANFE = " + std::to_string(forma) +
            ", AMBIENTE_DANFE = 'p', TIPO_IMPRESSAO_DANFE = 'r', SALVAR_LOG_DANFE = 's' WHERE COD_EMP = 1");
        ASSERT_TRUE(F().ConfiguraNFe());
        EXPECT_EQ(c.Geral().FormaEmissao, dfe::teContingencia) << forma;
        EXPECT_EQ(c.WebServices().Ambiente, dfe::taHomologacao) << "lower-case p is not production";
        EXPECT_EQ(F().OrviDanfe.TipoDANFE(), dfe::tiPaisagem);
        EXPECT_FALSE(c.Geral().Salvar);
    }
    // A database error answers false with nothing left open.
    Sql("ALTER TABLE PARAMETROS DROP ESTADO_NFE");
    // Dropping the column makes the settings read fail, which must come back as false rather than
    // as an exception, with the transaction already ended.
    EXPECT_FALSE(F().ConfiguraNFe());
    EXPECT_FALSE(Dm().IBTransaction().InTransaction());
}

TEST_F(NfeSetup, IssuerBankLayoutAndMissingRowsOrTemplates) {
    // The third argument is the remittance type and the fourth the print kind. Issuer 1 leaves the
    // print kind at 0, issuer 3 has a bank that is not recognised, and issuer 4 a print kind that
    // has no template.
    Cedente(1, 353, 2);
    Cedente(2, 33, 0, 1);
    Cedente(3, 999, 1, 2);
    Cedente(4, 237, 1, 7);
    EXPECT_FALSE(F().SetarCedente(1)) << "no template yet";
    ASSERT_EQ(mensagens_.size(), 1u);
    EXPECT_EQ(std::get<0>(mensagens_[0]), "Arquivo de relatório não encontrado.\r" + Home() + "Report/BoletoFR.fr3");
    EXPECT_EQ(std::get<1>(mensagens_[0]), "Emissão de boletos");
    EXPECT_EQ(std::get<2>(mensagens_[0]), "ERRO");
    Modelos();

    // Santander's modality (its bar code) and transmission code (its remittance header) come with it.
    Sql("UPDATE BOLETOS_SACADO SET MODALIDADE = ' 101 ', CODIGO_TRANSMISSAO = '12345678901234567890' WHERE COD = 1");
    ASSERT_TRUE(F().SetarCedente(1));
    EXPECT_EQ(F().Boleto.Banco().TipoCobranca(), boleto::cobSantander);
    EXPECT_EQ(F().Boleto.Cedente().Modalidade, "101");
    EXPECT_EQ(F().Boleto.Cedente().CodigoTransmissao, "12345678901234567890");
    // Types 1 and 2 both give the 400-column layout and type 0 the 240-column one, as issuers 3
    // and 2 show below; tipo_remessa keeps the raw number, so 1 and 2 can still be told apart.
    EXPECT_EQ(F().Boleto.LayoutRemessa, boleto::c400) << "TIPO_REMESSA 2";
    EXPECT_EQ(F().tipo_remessa, 2);
    EXPECT_EQ(F().cnpj_cedente, "11222333000181");
    EXPECT_EQ(F().Boleto.Cedente().Nome, "Loja Exemplo");
    EXPECT_EQ(F().dias_protesto, 5);
    // The column holds 2.5, while Currency::FromString is given the decimal comma.
    EXPECT_EQ(F().MultaAtrazo, platform::sys::Currency::FromString("2,5"));
    EXPECT_EQ(F().BoletoImprime.FastReportFile, Home() + "Report/BoletoFR.fr3");

    // Bank 33 gives the same kind as bank 353 did, and print kind 1 switches the template from
    // BoletoFR to BoletoCarne.
    ASSERT_TRUE(F().SetarCedente(2));
    EXPECT_EQ(F().Boleto.Banco().TipoCobranca(), boleto::cobSantander);
    EXPECT_EQ(F().Boleto.LayoutRemessa, boleto::c240);
    EXPECT_EQ(F().BoletoImprime.FastReportFile, Home() + "Report/BoletoCarne.fr3");
    // The call succeeds for an unrecognised bank. The bank kind is left over from issuer 2, so the
    // result depends on the order of these calls.
    ASSERT_TRUE(F().SetarCedente(3));
    EXPECT_EQ(F().Boleto.Banco().TipoCobranca(), boleto::cobSantander) << "bank 999 keeps the previous kind";
    EXPECT_EQ(F().Boleto.LayoutRemessa, boleto::c400);

    // Emptied so that the size check below counts just the message of the call for issuer 4.
    mensagens_.clear();
    EXPECT_FALSE(F().SetarCedente(4));
    ASSERT_EQ(mensagens_.size(), 1u);
    // The text stops at the carriage return because print kind 7 yields no file name to put after
    // it; compare the first refusal, which ends in the full path.
    EXPECT_EQ(std::get<0>(mensagens_[0]), "Arquivo de relatório não encontrado.\r") << "an unknown print kind";
    EXPECT_FALSE(F().SetarCedente(99));
    EXPECT_EQ(std::get<0>(mensagens_.back()), "Cedente não encontrado");
    EXPECT_EQ(std::get<1>(mensagens_.back()), "Emissão de boletos");
    EXPECT_EQ(std::get<2>(mensagens_.back()), "ERRO");
    // Checked last, so it covers the successful loads as well as both refusals.
    EXPECT_FALSE(Dm().IBTransaction().InTransaction());
}

TEST_F(NfeSetup, StatusMarksTakeOnlyListedColumnsAndNullMeansNoJustification) {
    Nota(10, 100, "1");
    Nota(11, 101, "1");
    // Blanks around the column name and around the word NULL are trimmed. The upper-case word
    // stores a database null, while the lower-case "null" in the next call is kept as ordinary
    // text.
    F().AtualizaStatusNfe(10, " STATUS_CANCELADO ", " NULL ");
    EXPECT_EQ(Um("SELECT STATUS_CANCELADO FROM NOTA_FISCAL WHERE COD_NF = 10"), "S");
    EXPECT_EQ(Um("SELECT JUSTIFICATIVA_CANCEL_INUTIL FROM NOTA_FISCAL WHERE COD_NF = 10"), "<null>");
    F().AtualizaStatusNfe(11, "STATUS_CANCELADO", "null");
    EXPECT_EQ(Um("SELECT JUSTIFICATIVA_CANCEL_INUTIL FROM NOTA_FISCAL WHERE COD_NF = 11"), "null");
    EXPECT_TRUE(avisos_.empty());

    // A column name that is not a status column changes nothing.
    F().AtualizaStatusNfe(11, "STATUS_EMAIL = 'S', COD_EMP", "NULL");
    // avisos_ was empty before, so equality with a one-element vector also proves that the notice
    // came once. Both columns named in the text are then read back to show that neither was
    // written.
    EXPECT_EQ(avisos_, std::vector<std::string>{"erro atualizando status da NFe"});
    EXPECT_EQ(Um("SELECT COD_EMP FROM NOTA_FISCAL WHERE COD_NF = 11"), "1");
    EXPECT_EQ(Um("SELECT STATUS_EMAIL FROM NOTA_FISCAL WHERE COD_NF = 11"), "<null>");
}

TEST_F(NfeSetup, VoidingMarksARangeOfOneSeriesInOneUnitOfWork) {
    Nota(1, 5, "1");
    Nota(2, 6, "1");
    Nota(3, 7, "1");
    Nota(4, 6, "2");
    // The range runs over NUMERO_NOTA_NF, not COD_NF: 5 to 6 in series 1 takes the invoices with
    // codes 1 and 2. Number 7 is past the end, and code 4 has number 6 but belongs to series 2.
    F().AtualizaStatusNfeInu(5, 6, 1, "STATUS_INUTILIZADO", "numeração pulada");
    EXPECT_EQ(Um("SELECT COUNT(*) FROM NOTA_FISCAL WHERE STATUS_INUTILIZADO = 'S'"), "2");
    EXPECT_EQ(Um("SELECT STATUS_INUTILIZADO FROM NOTA_FISCAL WHERE COD_NF = 4"), "<null>");
    EXPECT_EQ(Um("SELECT JUSTIFICATIVA_CANCEL_INUTIL FROM NOTA_FISCAL WHERE COD_NF = 2"), "numeração pulada");
    // A range of 7 to 6 is empty: nothing is marked and no notice is given, which the single
    // notice expected at the end confirms.
    F().AtualizaStatusNfeInu(7, 6, 1, "STATUS_INUTILIZADO", "NULL");
    EXPECT_EQ(Um("SELECT STATUS_INUTILIZADO FROM NOTA_FISCAL WHERE COD_NF = 3"), "<null>") << "fim below ini";
    // A justification too long for the column fails the whole range.
    F().AtualizaStatusNfeInu(5, 7, 1, "STATUS_CANCELADO", std::string(300, 'x'));
    // The range 5 to 7 covers three invoices of series 1, and none may keep a mark once the
    // 300-character text is refused. One notice stands for the whole range.
    EXPECT_EQ(Um("SELECT COUNT(*) FROM NOTA_FISCAL WHERE STATUS_CANCELADO = 'S'"), "0");
    EXPECT_EQ(avisos_, std::vector<std::string>{"erro atualizando status da NFe"});
}

TEST_F(NfeSetup, StatusHandlerShowsEachStepAndMarksOnlyWhatSefazAccepted) {
    std::vector<std::string> janela;
    F().JanelaStatus = [&](const std::string& t) { janela.push_back(t); };
    Nota(20, 200, "1");
    // The handler finds the invoice to mark through this session field, so it must be set before
    // the first SetStatus.
    Dm().sessao.CodNFeEnvio = 20;
    auto& n = F().OrviNFe1;
    n.NotasFiscais.Add();

    // Rejected: the sending and the receiving began, nothing is marked.
    n.SetStatus(nfe::stNFeRecepcao);
    // No service is called: the test writes the answer codes by hand between the status changes.
    // The batch code must be in place before the receiving step, and the invoice's own code before
    // stIdle.
    n.WebServices->Enviar.cStat = 103;
    n.SetStatus(nfe::stNFeRetRecepcao);
    n.NotasFiscais[0].NFe.procNFe.cStat = 539;
    n.SetStatus(nfe::stIdle);
    EXPECT_EQ(janela, (std::vector<std::string>{"Enviando dados da NFe...", "Recebendo dados da NFe...", ""}));
    // The two columns follow two different codes. Batch code 103 marks STATUS_TRANSMITIDA even
    // though the invoice's 539 leaves STATUS_RETORNO null.
    EXPECT_EQ(Um("SELECT STATUS_TRANSMITIDA FROM NOTA_FISCAL WHERE COD_NF = 20"), "S") << "batch received";
    EXPECT_EQ(Um("SELECT STATUS_RETORNO FROM NOTA_FISCAL WHERE COD_NF = 20"), "<null>");

    // Clears the mark of the first round, otherwise the null expected after the refused batch
    // could not be told from a leftover "S".
    Sql("UPDATE NOTA_FISCAL SET STATUS_TRANSMITIDA = NULL");
    n.WebServices->Enviar.cStat = 225;
    n.SetStatus(nfe::stNFeRecepcao);
    n.SetStatus(nfe::stIdle);
    EXPECT_EQ(Um("SELECT STATUS_TRANSMITIDA FROM NOTA_FISCAL WHERE COD_NF = 20"), "<null>") << "batch refused";

    n.SetStatus(nfe::stNFeRecepcao);
    n.WebServices->Enviar.cStat = 103;
    n.SetStatus(nfe::stNFeRetRecepcao);
    n.NotasFiscais[0].NFe.procNFe.cStat = 100;
    n.SetStatus(nfe::stIdle);
    // Joining with || gives null when either side is null, so "SS" proves both marks with one
    // query.
    EXPECT_EQ(Um("SELECT STATUS_TRANSMITIDA || STATUS_RETORNO FROM NOTA_FISCAL WHERE COD_NF = 20"), "SS");

    janela.clear();
    // Four statuses give three texts: stNFeEvento adds none, and stIdle sends the empty text that
    // clears the window.
    for (auto s : {nfe::stNFeStatusServico, nfe::stNFeEvento, nfe::stNFeInutilizacao, nfe::stIdle}) n.SetStatus(s);
    EXPECT_EQ(janela, (std::vector<std::string>{"Verificando Status do servico...", "Enviando pedido de Inutilização...",
                                                ""}));
}

}  // namespace
}  // namespace backoffice
