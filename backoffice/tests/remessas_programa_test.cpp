// The remittance manager as the back office opens it from the menu on the
// demo station: the issuer loaded by the data module's boleto component and
// the demo's open remittance generated into the company's remittance folder.
#include "form_station.h"

#include <backoffice/finance/remessa_form.h>
#include <backoffice/finance/retorno.h>
#include <backoffice/finance/retorno_form.h>
#include <backoffice/nfe_setup.h>

#include <common/dialog.h>
#include <common/register_forms.h>
#include <platform/sys/datetime.h>

#include <fstream>
#include <iterator>

namespace backoffice {
namespace {

// Form station with a fiscal data module registered as the program's own, so forms opened through
// AbreForm reach it as they do from the menu. Messages from the module land in avisos_ instead of
// on the screen.
class RemessasPrograma : public testing::FormStation {
protected:
    void SetUp() override {
        // The base set-up comes first because dm_ is used by the access check and by the fiscal
        // module.
        FormStation::SetUp();
        common::DefineVerificaAcesso([this](std::string_view f, std::string_view t) { return dm_->Acesso(f, t); });
        fiscal_ = std::make_unique<TDMFiscal>(*dm_);
        fiscal_->Mensagem = [this](const std::string& t, const std::string&, const std::string&) { avisos_.push_back(t); };
        // A plain pointer is registered; fiscal_ keeps the ownership.
        SetDMFiscal(fiscal_.get());
    }
    void TearDown() override {
        // The registration is withdrawn before the module is destroyed, so no form can reach a
        // dead pointer. The access callback captures this fixture and is cleared for the same
        // reason.
        SetDMFiscal(nullptr);
        fiscal_.reset();
        common::DefineVerificaAcesso({});
        FormStation::TearDown();
    }
    std::unique_ptr<TDMFiscal> fiscal_;
    std::vector<std::string> avisos_;
};

TEST_F(RemessasPrograma, TheMenusManagerGeneratesTheDemosOpenRemittanceThroughTheDataModule) {
    AberturaForm a;
    a.classe = "TfrmGerenciaRemessas";
    // The form is asked for by class name. The cast gives null both when nothing opened and when
    // another class did, and the assertion then ends the test before g is used.
    auto* g = dynamic_cast<finance::TfrmGerenciaRemessas*>(AbreForm(a));
    ASSERT_NE(g, nullptr);
    ProcessEvents();
    ASSERT_EQ(g->CmbCedente->Items().Count(), 1);
    EXPECT_EQ(g->CmbCedente->Items()[0], "001 - 4567.MERCADO DEMONSTRACAO LTDA");
    ASSERT_EQ(g->DBGrid1->RowCount(), 2);
    // Cells are addressed as column, then row: column 2 holds the status, and row 1 is the open
    // remittance worked on below.
    EXPECT_EQ(g->DBGrid1->CellText(2, 0), "GERADA");
    EXPECT_EQ(g->DBGrid1->CellText(2, 1), "ABERTA");
    // The picture is written just when the environment variable names a folder; otherwise this
    // step does nothing.
    if (const char* dir = std::getenv("MV_UI_PNG_DIR")) SavePng(*g, std::string(dir) + "/TfrmGerenciaRemessas_demo.png");

    // Without the issuer's boleto template the data module refuses, and nothing is generated.
    g->DBGrid1->SelectRow(1);
    g->BtnGerarClick();
    ASSERT_EQ(avisos_.size(), 1u);
    // rfind with position 0 tests that the text begins this way; the rest is a path that depends
    // on the machine.
    EXPECT_EQ(avisos_[0].rfind("Arquivo de relatório não encontrado.", 0), 0u) << avisos_[0];
    EXPECT_EQ(g->DBGrid1->CellText(2, 1), "ABERTA");

    platform::sys::ForceDirectories(station_.home + "Report");
    std::ofstream(station_.home + "Report/BoletoFR.fr3") << "modelo";
    std::vector<std::string> caixas;
    // Registered before the click because the modal dialog runs inside it. The handler notes the
    // text and presses Sim, without which BtnGerarClick would not return.
    OnNextModal([&](platform::ui::Form& m) {
        auto& d = static_cast<common::TfrmDialog&>(m);
        caixas.push_back(d.Men->Caption());
        d.Sim->Click();
    });
    g->BtnGerarClick();
    // The expected name is the remittance number, "A", today as ddmmyy and ".rem": number 12 would
    // give 12A, six digits and the extension.
    const std::string nome = Um("SELECT NUMER_REMESSA FROM REMESSAS WHERE COD = 2") + "A" +
                             platform::sys::FormatDateTime("ddmmyy", platform::sys::Date()) + ".rem";
    ASSERT_EQ(caixas.size(), 1u);
    // The file's folder on this machine, under the data folder, not the setting's Windows path.
    EXPECT_EQ(caixas[0], "Gerado com sucesso em : \n" + platform::sys::MapWindowsPath("c:\\MVNFCe\\Remessas\\Cedente001\\") + nome);
    EXPECT_EQ(caixas[0].find("c:\\"), std::string::npos);
    EXPECT_TRUE(platform::sys::FileExists(platform::sys::MapWindowsPath("c:\\MVNFCe\\Remessas\\Cedente001\\") + nome));
    EXPECT_EQ(g->DBGrid1->CellText(2, 1), "GERADA");
    // Generating also moves the remittance's boleto to status 'BR', not just the remittance to
    // GERADA.
    EXPECT_EQ(Um("SELECT COUNT(*) FROM BOLETOS WHERE REMESSA = 2 AND STATUS = 'BR'"), "1");
    g->Close();
}

// The back office keeps one boleto component for every issuer. A return opened there (read, and
// refused as another payee's) dated days before must leave nothing behind: the remittance of each
// CNAB 400 kind an issuer can be written after it, in the same manager, carries the day it is
// written in its header.
TEST_F(RemessasPrograma, ARemittanceOfEach400KindAfterAnOlderReturnCarriesTheDayItIsWritten) {
    platform::sys::ForceDirectories(station_.home + "Report");
    std::ofstream(station_.home + "Report/BoletoFR.fr3") << "modelo";
    // Issuers 2 (bank 33) and 3 (bank 399) join the demo's issuer 1. Both use remittance type 1,
    // the 400-column layout, and print kind 0, which is why the one BoletoFR template written
    // above is enough for them.
    Sql("INSERT INTO BOLETOS_SACADO (COD, COD_EMP, BANCO, AGENCIA, AGENCIA_DIGITO, CONTA, CONTA_DIGITO, CODIGO_CEDENTE,"
        " CODIGO_TRANSMISSAO, MODALIDADE, CARTEIRA, SACADO_NOME, SACADO_CNPJ, SACADO_UF, NOSSO_NUMERO, NUMERO_REMESSA,"
        " TIPO_REMESSA, TIPO_IMPRESSAO, ESPECIE_DOC, ACEITE, MULTA_ATRASO) VALUES (2, 1, 33, '1234', '0', '1234567',"
        " '8', '1234567', '12340000012345670000', '101', '101', 'MERCADO DEMONSTRACAO SANTANDER', '11222333000181',"
        " 'SP', 0, 0, 1, 0, 'DM', 'N', 2)");
    Sql("INSERT INTO BOLETOS_SACADO (COD, COD_EMP, BANCO, AGENCIA, AGENCIA_DIGITO, CONTA, CONTA_DIGITO, CODIGO_CEDENTE,"
        " CARTEIRA, SACADO_NOME, SACADO_CNPJ, SACADO_UF, NOSSO_NUMERO, NUMERO_REMESSA, TIPO_REMESSA, TIPO_IMPRESSAO,"
        " ESPECIE_DOC, ACEITE, MULTA_ATRASO) VALUES (3, 1, 399, '1234', '0', '12345', '67', '1234567', 'CSB',"
        " 'MERCADO DEMONSTRACAO HSBC', '11222333000181', 'SP', 0, 0, 1, 0, 'DM', 'N', 2)");
    // Gives each new issuer one boleto and one open remittance. The remittance code is the
    // issuer's plus one, so 3 and 4, since the demo already uses code 2.
    for (int ced : {2, 3}) {
        const std::string c = std::to_string(ced);
        // Copies the demo issuer's boleto with the lowest code, replacing the issuer, the carteira
        // and the status; contract, customer, dates and value stay as in the demo.
        Sql("INSERT INTO BOLETOS (COD_EMP, COD_CEDENTE, COD_CTR, COD_CLI, DATA_DOCUMENTO, VENCIMENTO, NUMERO_DOC,"
            " ESPECIE_DOC, ACEITE, DATA_PROCESSAMENTO, CARTEIRA, VALOR_DOCUMENTO, PORCENTUAL_MULTA, STATUS) SELECT FIRST 1 1, " +
            c + ", COD_CTR, COD_CLI, DATA_DOCUMENTO, VENCIMENTO, NUMERO_DOC, 'DM', 'N', CURRENT_DATE, '" +
            (ced == 2 ? "101" : "CSB") + "', VALOR_DOCUMENTO, 2, 'RR' FROM BOLETOS WHERE COD_CEDENTE = 1 ORDER BY COD");
        Sql("INSERT INTO REMESSAS (COD, COD_EMP, COD_CEDENTE, STATUS, DATA_REMESSA, NUMER_REMESSA) SELECT " +
            std::to_string(ced + 1) + ", 1, " + c + ", 'ABERTA', CURRENT_DATE, NUMERO_REMESSAA FROM PEGA_REMESSA(" + c + ")");
        // The boleto was inserted without a code, so it is found again as the issuer's highest.
        // The link is stored twice, in REMESSAS_BOLETOS and in BOLETOS.REMESSA.
        Sql("INSERT INTO REMESSAS_BOLETOS (COD_REMESSA, COD_BOLETO) SELECT " + std::to_string(ced + 1) +
            ", MAX(COD) FROM BOLETOS WHERE COD_CEDENTE = " + c);
        Sql("UPDATE BOLETOS SET REMESSA = " + std::to_string(ced + 1) + " WHERE COD = (SELECT MAX(COD) FROM BOLETOS"
            " WHERE COD_CEDENTE = " + c + ")");
    }
    AberturaForm a;
    a.classe = "TfrmGerenciaRemessas";
    auto* g = dynamic_cast<finance::TfrmGerenciaRemessas*>(AbreForm(a));
    ASSERT_NE(g, nullptr);
    ProcessEvents();
    ASSERT_EQ(g->CmbCedente->Items().Count(), 3);
    const std::string retornos = platform::sys::MapWindowsPath(finance::RetornoService(dm_->IBDatabase(), 1).PastaRetornos() + "\\");
    platform::sys::ForceDirectories(retornos);
    const std::string hoje = platform::sys::FormatDateTime("ddmmyy", platform::sys::Date());
    // Three days apart, the two dates cannot be equal, so a header that carried the return's date
    // would fail the last check.
    const std::string antes = platform::sys::FormatDateTime("ddmmyy", platform::sys::IncDay(platform::sys::Date(), -3));
    const struct {
        int cedente;
        const char* banco;
    } casos[] = {{1, "237"}, {2, "033"}, {3, "399"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.banco);
        // Issuer codes start at 1 and list positions at 0. Lista is then called so that the grid
        // shows the chosen issuer's remittances.
        g->CmbCedente->SetItemIndex(c.cedente - 1);
        g->Lista();
        // The bank's return of three days ago, of another payee: read, then refused.
        auto linha = [](std::initializer_list<std::pair<std::size_t, std::string>> campos) {
            std::string l(400, ' ');
            for (const auto& [col, v] : campos) l.replace(col - 1, v.size(), v);
            return l + "\r\n";
        };
        const std::string arquivo = std::string("RET") + c.banco + ".RET";
        // The CNPJ in columns 4 to 17 is not the one given to issuers 2 and 3, and this makes the
        // return another payee's. The old date sits in columns 111 to 116, after the "02", and
        // again from column 147.
        std::string detalhe = linha({{1, "102"}, {4, "99888777000166"}, {63, "00000001"}, {71, "00000000001"}, {108, "1"},
                                     {109, "02" + antes}, {147, antes}, {153, "0000000003720"}, {395, "000002"}});
        // HSBC's return keeps the nosso número of a carteira outside CNR in columns 127-137.
        if (std::string(c.banco) == "399") detalhe.replace(126, 11, "00000000001");
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete before the import window reads it.
        std::ofstream(retornos + arquivo, std::ios::binary)
            << linha({{1, "02RETORNO01COBRANCA"}, {77, c.banco}, {95, antes}, {395, "000001"}})
            << detalhe
            << linha({{1, "9"}, {395, "000003"}});
        bool lido = false;
        std::string recusa;
        // Two modals are nested: the import window, and the refusal dialog that appears during the
        // click on BtnAbrir. The inner handler must therefore be registered before that click.
        OnNextModal([&](platform::ui::Form& m) {
            auto& imp = static_cast<finance::TfrmImportaRetorno&>(m);
            // The file is picked by name because the folder also holds the returns written in
            // earlier rounds.
            for (int i = 0; i < imp.FileListBoxEx1->Items().Count(); ++i)
                if (imp.FileListBoxEx1->Items()[i] == arquivo) imp.FileListBoxEx1->SetItemIndex(i);
            OnNextModal([&](platform::ui::Form& d) {
                lido = true;
                recusa = static_cast<common::TfrmDialog&>(d).Men->Caption();
                static_cast<common::TfrmDialog&>(d).Sim->Click();
            });
            imp.BtnAbrir->Click();
            m.Close();
        });
        g->BtnImportarClick();
        std::string mostradas;
        for (const auto& m : Messages().Shown()) mostradas += m.text + "\n";
        // lido stays false if the refusal dialog never appeared; the messages shown so far are
        // then printed to tell why.
        ASSERT_TRUE(lido) << "the return read and refused; shown:\n" << mostradas;
        EXPECT_NE(recusa.find("não é do cedente selecionado"), std::string::npos) << recusa;

        // The open remittance is searched for by its status, as its row differs between issuers;
        // -1 means none was found and stops the round.
        int aberta = -1;
        for (int r = 0; r < g->DBGrid1->RowCount(); ++r)
            if (g->DBGrid1->CellText(2, r) == "ABERTA") aberta = r;
        ASSERT_GE(aberta, 0);
        g->DBGrid1->SelectRow(aberta);
        std::string caixa;
        OnNextModal([&](platform::ui::Form& m) {
            auto& d = static_cast<common::TfrmDialog&>(m);
            caixa = d.Men->Caption();
            d.Sim->Click();
        });
        g->BtnGerarClick();
        const std::string prefixo = "Gerado com sucesso em : \n";
        // Asserted before the path is cut out of the text, since substr past the end of a shorter
        // caption would throw.
        ASSERT_EQ(caixa.rfind(prefixo, 0), 0u) << caixa;
        std::ifstream in(caixa.substr(prefixo.size()), std::ios::binary);
        std::string cabecalho;
        std::getline(in, cabecalho);
        // The date ends at offset 94 + 6 = 100, so a header of 100 characters is the least both
        // cuts need. Offsets here are zero-based: 76 is column 77, the bank code, and 94 is column
        // 95.
        ASSERT_GE(cabecalho.size(), 100u);
        EXPECT_EQ(cabecalho.substr(76, 3), c.banco);
        EXPECT_EQ(cabecalho.substr(94, 6), hoje) << "the header's recording date";
    }
    g->Close();
}

}  // namespace
}  // namespace backoffice
