// The settings form over the demo database: the stored forms of the
// columns read and written back, a company without a row, saves that fail
// before writing (the form stays open), the secrets never shown and kept
// sealed or hashed, the name checks and the lookups.
#include "form_station.h"

#include <backoffice/contexto_programa.h>
#include <backoffice/admin/configuracoes_form.h>
#include <backoffice/nfe_setup.h>

#include <common/certificado_form.h>

#include <platform/cert/stored_secret.h>
#include <platform/cert/tests/testpki.h>
#include <platform/sys/ini.h>
#include <platform/ui/edits.h>
#include <platform/util/password.h>

#include <filesystem>

namespace {

namespace ui = platform::ui;
using namespace backoffice;
using admin::TFrmConfiguracoes;

// Each test opens the form with Abre, changes controls by name, calls btnOKClick and reads
// PARAMETROS back with Coluna.
class Configuracoes : public backoffice::testing::FormStation {
protected:
    void TearDown() override {
        if (form_ && form_->Showing()) form_->Close();
        FormStation::TearDown();
    }
    // Gives the column as text, with "<null>" for a null, so a null and an empty string can be
    // told apart in the tables of expected values.
    std::string Coluna(const std::string& coluna, int emp = 1) {
        return Um("SELECT " + coluna + " FROM PARAMETROS WHERE COD_EMP = " + std::to_string(emp));
    }
    TFrmConfiguracoes& Abre() {
        form_ = new TFrmConfiguracoes(nullptr, backoffice::ContextoDoPrograma());  // frees itself when closed
        form_->Show();
        return *form_;
    }
    // This and the two helpers below look in form_, so they act on the form opened last, not on an
    // earlier one.
    ui::RadioGroup& Radio(const char* n) { return form_->C<ui::RadioGroup>(n); }
    ui::ComboBox& Combo(const char* n) { return form_->C<ui::ComboBox>(n); }
    common::TEdit& Edit(const char* n) { return form_->C<common::TEdit>(n); }
    // The fields a save requires, filled.
    void Obrigatorios() {
        // Whole-number fields refuse an empty text, so a company without a row can't be saved
        // before these are filled.
        form_->C<common::TMaskEdit>("EdtIniEstoque").SetText("15/03/2026");
        for (const char* n : {"EdtCarencia", "EdtNegativo", "EdtAtrazoMaximo", "EdtLinhas", "EdtNumVias", "cod_cli",
                              "EdtCodTPV", "EdtcodCob", "cod_doc", "EdtCodLocal", "EdtCodLocalOrigem", "EdtCodLocalDestino"})
            Edit(n).SetText("1");
    }

    // Not owned: the form frees itself after closing. A test that closes it and then processes
    // events must set this to null or open another, because TearDown looks at it again.
    TFrmConfiguracoes* form_ = nullptr;
};

TEST_F(Configuracoes, ACompanyWithoutARowShowsNothingChosenAndOkCreatesTheRowWithAll148Columns) {
    // Company 2 has no row in PARAMETROS, so the form has nothing to load and OK has to insert.
    dm_->sessao.CodEmp = 2;
    auto& f = Abre();
    EXPECT_FALSE(f.existia);
    EXPECT_EQ(f.Caption(), "Configurações");
    EXPECT_EQ(f.Paginas->ActivePageIndex(), 0);
    EXPECT_EQ(f.Paginas->Pages(0).Caption(), "Vendas Caixa");
    EXPECT_FALSE(f.C<ui::CheckBox>("CheckMostraEstoque").Checked());
    // Index 1 is the second choice. These groups show it when nothing is stored, while those
    // further down show no choice at all (-1).
    EXPECT_EQ(Radio("RdgTamanho").ItemIndex(), 1) << "Razão";
    EXPECT_EQ(Radio("RdgTipoDanfe").ItemIndex(), 1) << "Paisagem";
    EXPECT_EQ(Radio("RdgAmbienteDanfe").ItemIndex(), 1) << "Homologação";
    EXPECT_EQ(Radio("RdgIsentasOutrasLivros").ItemIndex(), 1) << "Outras";
    EXPECT_EQ(Radio("rdbImgMobile").ItemIndex(), 1) << "Não";
    EXPECT_EQ(Radio("RDGEtiqueta").ItemIndex(), -1);
    EXPECT_EQ(Radio("RdgFormaEmissaoDanfe").ItemIndex(), -1);
    EXPECT_EQ(Combo("ComboIndiceNota").ItemIndex(), -1);
    EXPECT_EQ(Radio("rgTipoBar").ItemIndex(), -1);
    EXPECT_EQ(Combo("ComboTamanho").ItemIndex(), -1);
    EXPECT_EQ(Edit("edtDescricaoCedente").Text(), "") << "no issuer set yet is no error";
    for (int i = 1; i <= 3; ++i) EXPECT_FALSE(f.Campo("PanelModelo" + std::to_string(i))->Visible());

    Obrigatorios();
    ASSERT_TRUE(f.btnOKClick());
    EXPECT_EQ(Coluna("DATA_INICIO_ESTOQUE", 2), "15/03/2026");
    // A group with no choice is saved as "0" or as null depending on its column:
    // FORMA_EMISSAO_DANFE gets 0 and REST_TIPO null.
    const std::pair<const char*, const char*> esperado[] = {
        {"TAMANHO_COMPROVANTE", "R"}, {"TIPO_IMPRESSAO_DANFE", "P"}, {"AMBIENTE_DANFE", "H"},
        {"FORMA_EMISSAO_DANFE", "0"}, {"MODELO_ETIQUETA_MATRICIAL", "0"}, {"INDICE_NOTA_FISCAL", "0"},
        {"TAMANHO_CODIGO_BALANCA", "<null>"}, {"CFOP_CUPOM_ESTADO", "<null>"}, {"TIPO_VENDA_PADRAO_PRAZO", "<null>"},
        {"NUMERO_INICIAL_NOTA_FISCAL", "1"}, {"SERIE_NF", "<null>"}, {"SMTP_CONEXAO_SEGURA", "0"},
        {"REST_COR_IT", "clWhite"}, {"REST_TIPO", "<null>"}, {"DELIVERY", "N"}, {"USAIMGPROD", "N"},
        {"SENHA_EXCLUIR_VENDA", "<null>"}, {"SENHACONFAPP", ""}, {"INSTRUCOES_BOLETO", "<null>"},
        {"MOSTRAR_ESTOQUE_VENDA", "N"}, {"CLIENTE_PADRAO_VENDA", "1"}, {"ISENTAS_OUTRAS_LIVROS_FISCAIS", "O"},
    };
    for (const auto& [coluna, valor] : esperado) EXPECT_EQ(Coluna(coluna, 2), valor) << coluna;
    // Every written column holds a value of the form (none left as the table's default).
    int nulos = 0;
    // Adds 1 for each written column that came out null.
    for (const auto& c : admin::ColunasConfiguracoes()) nulos += Coluna(c, 2) == "<null>";
    // A column added to the form changes this count, and the next one too if its empty field is
    // written as null.
    EXPECT_EQ(admin::ColunasConfiguracoes().size(), 148u);
    EXPECT_EQ(nulos, 10) << "the columns whose empty field writes null";
    EXPECT_EQ(Um("SELECT COUNT(*) FROM PARAMETROS WHERE COD_EMP = 2"), "1");
}

TEST_F(Configuracoes, StoredFormsAreShownAndWrittenBackAsTheFormKeepsThem) {
    // Mixes valid values with ones no control offers, such as 7 for the scale code's size or 'BAR'
    // for the type, to see what is shown for them and what a save then makes of them.
    Sql("UPDATE PARAMETROS SET TAMANHO_CODIGO_BALANCA = 7, SMTP_CONEXAO_SEGURA = 'x', FORMA_EMISSAO_DANFE = NULL, "
        "REST_COR_IT = '$00112233', REST_COR_IA = 'clRed', REST_COR_IP = NULL, DELIVERY = 'X', USAIMGPROD = 'S', "
        "REST_TIPO = 'BAR', TAMANHO_COMPROVANTE = 'B', AMBIENTE_DANFE = 'P', MODELO_ETIQUETA_MATRICIAL = 2, "
        "REST_LIMITECONSUMO = 'N', IMP_RECIBO_PAGAMENTO = 'N', IMP_RECIBO_ECF = 'S', REST_ATRAZO = '00:15:00', "
        "INSTRUCOES_BOLETO = '   ', CFOP_CUPOM_ESTADO = 5102, USASENHACONFAPP = 'N', SENHACONFAPP = 'x' "
        "WHERE COD_EMP = 1");
    platform::sys::TIniFile(home_.Path() + "dovuzazodav.ini").WriteString("ConfiguracaoLocal", "IMPRESSORA_REL", "Sumida");
    auto& f = Abre();
    EXPECT_TRUE(f.existia);
    EXPECT_EQ(Combo("ComboTamanho").ItemIndex(), -1);
    // The unknown 'x' falls back to the first choice instead of leaving the combo empty.
    EXPECT_EQ(Combo("cbbEmailTipo").ItemIndex(), 0) << "Normal";
    EXPECT_EQ(Radio("RdgFormaEmissaoDanfe").ItemIndex(), -1);
    EXPECT_EQ(Radio("rgDelivery").ItemIndex(), -1);
    EXPECT_EQ(Radio("rgControlaLimite").ItemIndex(), 1);
    EXPECT_EQ(Radio("rdbImgMobile").ItemIndex(), 0);
    EXPECT_EQ(Radio("rgTipoBar").ItemIndex(), -1);
    EXPECT_EQ(Radio("RdgTamanho").ItemIndex(), 0);
    EXPECT_EQ(Radio("RdgAmbienteDanfe").ItemIndex(), 0);
    EXPECT_EQ(Combo("cmbImpressoraRel80").ItemIndex(), -1) << "a printer no longer installed";
    SavePng(f, Png("backoffice_settings.png"));
    // Brings the control's page to the front. The stored label model is 2, so panel 2 is visible
    // and panel 1 is not.
    f.Foca("RDGEtiqueta");
    EXPECT_TRUE(f.Campo("PanelModelo2")->Visible());
    SavePng(f, Png("backoffice_settings_receipts.png"));
    f.Foca("RdgAmbienteDanfe");
    SavePng(f, Png("backoffice_settings_nfe.png"));
    EXPECT_FALSE(f.Campo("PanelModelo1")->Visible());
    // No receipt: the fiscal-printer receipt is unticked and disabled.
    EXPECT_FALSE(f.C<ui::CheckBox>("CheckRecECF").Checked());
    EXPECT_FALSE(f.Campo("CheckRecECF")->Enabled());
    // The fiscal-printer receipt depends on this box, so ticking it must enable the other at once.
    f.C<ui::CheckBox>("CheckRecibo").SetChecked(true);
    EXPECT_TRUE(f.Campo("CheckRecECF")->Enabled());
    EXPECT_FALSE(f.Campo("EdtSenhaConf")->Enabled());
    EXPECT_EQ(Edit("EdtSenhaConf").Text(), "") << "filled only when the flag is S";

    // The default folders: asked first (No preselected), made under the program folder.
    Messages().Answer(ui::IDYES);
    f.Campo("sBitBtn1")->Click();
    EXPECT_EQ(Messages().Last().text, "Deseja carregar o caminho padrão?");
    EXPECT_EQ(Messages().Last().DefaultButton(), ui::IDNO);
    EXPECT_EQ(Edit("EdtPastaTransmitidosDanfe").Text(), home_.Path() + "XMLs/NFE/Transmitidas");
    // The folder is made by the click itself, before anything is saved.
    EXPECT_TRUE(platform::sys::DirectoryExists(home_.Path() + "XMLs/NFE/PDFs"));

    ASSERT_TRUE(f.btnOKClick());
    // Values the controls could not show are replaced: DELIVERY 'X' becomes N and the scale size 7
    // becomes null. Known ones come back as stored, the colour "$00112233" letter for letter. The
    // receipt is S because the test ticked it, and the confirmation password is emptied because
    // its flag is N.
    const std::pair<const char*, const char*> esperado[] = {
        {"TAMANHO_CODIGO_BALANCA", "<null>"}, {"SMTP_CONEXAO_SEGURA", "0"}, {"FORMA_EMISSAO_DANFE", "0"},
        {"REST_COR_IT", "$00112233"}, {"REST_COR_IA", "clRed"}, {"REST_COR_IP", "clWhite"}, {"DELIVERY", "N"},
        {"USAIMGPROD", "S"}, {"REST_TIPO", "<null>"}, {"TAMANHO_COMPROVANTE", "B"}, {"AMBIENTE_DANFE", "P"},
        {"MODELO_ETIQUETA_MATRICIAL", "2"}, {"REST_ATRAZO", "00:15:00"}, {"INSTRUCOES_BOLETO", "<null>"},
        {"CFOP_CUPOM_ESTADO", "5102"}, {"SENHACONFAPP", ""}, {"IMP_RECIBO_PAGAMENTO", "S"}, {"TIPO_VENDA_PADRAO_PRAZO", "2"},
        {"QUANT_MAXIMA_VENDAS", "999,9999"}, {"JUROS_ATRASO", "2,5"}, {"DATA_INICIO_ESTOQUE", "01/01/2026"},
    };
    for (const auto& [coluna, valor] : esperado) EXPECT_EQ(Coluna(coluna), valor) << coluna;
    EXPECT_EQ(Coluna("CAMINHO_ARQUIVOS_PDF"), home_.Path() + "XMLs/NFE/PDFs");
    // The default "?" tells a missing key from an empty one: the vanished printer is saved as an
    // empty name.
    EXPECT_EQ(platform::sys::TIniFile(home_.Path() + "dovuzazodav.ini").ReadString("ConfiguracaoLocal", "IMPRESSORA_REL", "?"), "");
}

TEST_F(Configuracoes, AFailedSaveWritesNothingAndKeepsTheFormOpenWithWhatWasTyped) {
    struct Caso {
        const char* campo;
        const char* texto;
        const char* mensagem;  // the start of the message shown
    };
    // Each case spoils one required field. The first three fail on a whole number, the last two on
    // the stock's starting date, half typed or blank.
    const Caso casos[] = {
        {"EdtCarencia", "", "Erro ao gravar as Configurações: "},
        {"cod_cli", "", "Erro ao gravar as Configurações: "},
        {"EdtCodLocalDestino", "", "Erro ao gravar as Configurações: "},
        {"EdtIniEstoque", "12", "Data Inválida"},  // a day typed, month and year blank: the shared check
        {"EdtIniEstoque", "", "Digite a data do inicio do estoque"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.campo) + "='" + c.texto + "'");
        auto& f = Abre();
        // This and the series below are valid changes in other fields. They would reach the table
        // if the save wrote anything before finding the bad field.
        f.C<ui::CheckBox>("CheckMostraEstoque").SetChecked(false);
        Edit("EdtSerieNotaFiscal").SetText("9");
        // The date is a TMaskEdit and the others are TEdit, so it has to be fetched by its own
        // type.
        if (std::string(c.campo) == "EdtIniEstoque") f.C<common::TMaskEdit>(c.campo).SetText(c.texto);
        else Edit(c.campo).SetText(c.texto);
        // Without this, the last message could be the one left by the previous case.
        Messages().Clear();
        EXPECT_FALSE(f.btnOKClick());
        ASSERT_FALSE(Messages().Shown().empty());
        EXPECT_EQ(Messages().Last().text.rfind(c.mensagem, 0), 0u) << Messages().Last().text;
        EXPECT_TRUE(f.Showing());
        EXPECT_EQ(Edit("EdtSerieNotaFiscal").Text(), "9");
        // The stored values are still the old ones, while the form above keeps the 9 that was
        // typed.
        EXPECT_EQ(Coluna("MOSTRAR_ESTOQUE_VENDA"), "S");
        EXPECT_EQ(Coluna("SERIE_NF"), "1");
        f.Close();
        // Closing frees the form once events run, so form_ is cleared next to keep TearDown from
        // touching it.
        ProcessEvents();
        form_ = nullptr;
    }
}

// An empty or wrong whole number is named by its caption, its page shown and
// the field focused (not "'' is not a valid integer value").
TEST_F(Configuracoes, AnEmptyWholeNumberIsNamedByItsCaptionAndFocused) {
    const std::pair<const char*, const char*> casos[] = {
        {"EdtCarencia", "Dias Carência"}, {"EdtLinhas", "Linha no Final do Comprovante"},
        {"EdtCodLocalDestino", "Local de Estoque Destino"}, {"cod_doc", "Tipo de Documento para Lançamentos automáticos no Contas Corrente"},
        {"EdtcodCob", "Tipo de Cobrança para as Parcelas Geradas"}};
    for (const auto& [campo, rotulo] : casos) {
        // Blank and non-numeric texts must give the same message.
        for (const char* texto : {"", "x1"}) {
            SCOPED_TRACE(std::string(campo) + "='" + texto + "'");
            auto& f = Abre();
            Edit(campo).SetText(texto);
            Messages().Clear();
            EXPECT_FALSE(f.btnOKClick());
            ASSERT_FALSE(Messages().Shown().empty());
            EXPECT_EQ(Messages().Last().text, std::string("Erro ao gravar as Configurações: o campo \"") + rotulo +
                                                  "\" precisa de um número inteiro");
            EXPECT_TRUE(Edit(campo).Focused());
            f.Close();
            ProcessEvents();
            form_ = nullptr;
        }
    }
}

TEST_F(Configuracoes, SecretsAreNeverShownAndAreKeptSealedOrHashed) {
    // Both passwords are stored in clear here, as older rows have them, so the save has to convert
    // them.
    Sql("UPDATE PARAMETROS SET SENHA_SMTP = 'velha', USASENHACONFAPP = 'S', SENHACONFAPP = 'app1' WHERE COD_EMP = 1");
    auto& f = Abre();
    for (const char* n : {"EdtSmtpPass", "EdtSenhaConf"}) {
        // A stored password shows as some text that is not the password, so the user sees that one
        // exists; a company without one shows an empty field, as the certificate's does below.
        EXPECT_NE(Edit(n).Text(), "");
        EXPECT_EQ(Edit(n).Text().find("velha"), std::string::npos);
        EXPECT_EQ(Edit(n).Text().find("app1"), std::string::npos);
    }
    EXPECT_EQ(Edit("EdtSenhaCertificado").Text(), "");
    Edit("EdtSenhaCertificado").SetText("Cert#2026");
    Edit("EdtSenhaExcVenda").SetText("LIBERA");
    ASSERT_TRUE(f.btnOKClick());
    ProcessEvents();
    const std::string cert = Coluna("SENHA_CERTIFICADO"), smtp = Coluna("SENHA_SMTP");
    EXPECT_TRUE(platform::cert::isSealedStored(cert));
    // Opening needs the column and the company as well as the sealed text. The mail password
    // sealed for company 1 is refused for company 2 further down.
    EXPECT_EQ(admin::ConfiguracoesService::AbreSegredo("SENHA_CERTIFICADO", 1, cert), "Cert#2026");
    EXPECT_TRUE(platform::cert::isSealedStored(smtp)) << "an older clear value is sealed when written back";
    EXPECT_EQ(admin::ConfiguracoesService::AbreSegredo("SENHA_SMTP", 1, smtp), "velha");
    EXPECT_THROW(admin::ConfiguracoesService::AbreSegredo("SENHA_SMTP", 2, smtp), std::exception)
        << "bound to its company";
    // These two are only ever compared with what is typed, so a hash is enough. The certificate
    // and mail passwords must be used again and are sealed, which can be undone.
    EXPECT_TRUE(platform::util::VerifyPassword("LIBERA", Coluna("SENHA_EXCLUIR_VENDA")));
    EXPECT_TRUE(platform::util::VerifyPassword("app1", Coluna("SENHACONFAPP")));

    // The NF-e set-up opens the sealed certificate password.
    TDMFiscal fiscal(*dm_);
    ASSERT_TRUE(fiscal.ConfiguraNFe());
    EXPECT_EQ(fiscal.OrviNFe1.Configuracoes().Certificados().Senha(), "Cert#2026");

    // Opened again and saved untouched: the stored values stay as they are;
    // the confirmation box unticked clears its password.
    auto& g = Abre();
    EXPECT_EQ(Edit("EdtSenhaCertificado").Text().find("Cert"), std::string::npos);
    g.C<ui::CheckBox>("ChkUsarSenhaConf").SetChecked(false);
    EXPECT_FALSE(g.Campo("EdtSenhaConf")->Enabled());
    ASSERT_TRUE(g.btnOKClick());
    // The same text as before, not just the same password, so an untouched field is not sealed
    // anew.
    EXPECT_EQ(Coluna("SENHA_CERTIFICADO"), cert);
    EXPECT_EQ(Coluna("SENHA_SMTP"), smtp);
    EXPECT_EQ(Coluna("SENHACONFAPP"), "");
}

// "Carregar" beside the serial number lists the station's store (the
// certificates the password typed, or the one kept, opens) and writes the
// serial of the row chosen; the company's NF-e set-up then takes it.
TEST_F(Configuracoes, TheCertificateIsPickedFromTheStationsStoreWithThePasswordTyped) {
    namespace fs = std::filesystem;
    const auto& pki = platform::cert::testing::TestPki::shared();
    auto& f = Abre();
    // No store on this station yet: said, and the field kept.
    Messages().Answer(ui::IDOK);
    // The same button is used again below after the folder is made, with the form still open, so
    // the store is looked up at each click.
    f.Campo("Button2")->Click();
    EXPECT_NE(Messages().Last().text.find("Pasta de certificados não encontrada"), std::string::npos);
    EXPECT_EQ(Edit("EdtNumeroSerieCertificado").Text(), "");

    const fs::path loja = fs::path(home_.Path()) / "Certificados";
    // The form looks for the store under this name in the program's folder.
    fs::create_directories(loja);
    fs::copy_file(pki.company.p12, loja / "empresa.pfx");
    fs::copy_file(pki.other.p12, loja / "outra-empresa.pfx");
    // The cases run in order on one form, and the serial left by one is where the next starts.
    // That is why a wrong password and Esc both expect the first case's BEEF00D.
    struct Caso {
        const char* oque;
        std::string senha;
        std::vector<std::string> cnpjs;  // the rows offered
        std::vector<ui::Word> teclas;    // typed in the picker
        std::string serie;               // in the field after it
    };
    const Caso casos[] = {
        {"the second row chosen by keys", pki.password, {"11222333000181", "33000167000101"}, {ui::VK_DOWN, ui::VK_RETURN},
         "BEEF00D"},
        {"a password that opens none: nothing offered", "errada", {}, {ui::VK_RETURN}, "BEEF00D"},
        {"Esc leaves the field as it was", pki.password, {"11222333000181", "33000167000101"}, {ui::VK_ESCAPE}, "BEEF00D"},
        {"the first row", pki.password, {"11222333000181", "33000167000101"}, {ui::VK_RETURN}, "3ACA2E1CF5A5F1C6"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.oque);
        Edit("EdtSenhaCertificado").SetText(c.senha);
        std::vector<std::string> cnpjs;
        // Runs inside the click on the button: notes what the picker offers, then types the keys
        // that choose or cancel.
        OnNextModal([&](ui::Form& m) {
            auto& p = dynamic_cast<common::TFrmSelCertificado&>(m);
            EXPECT_EQ(p.Caption(), "Selecione o Certificado");
            // Row 0 holds the column titles and column 2 the CNPJ. Rows without a CNPJ are
            // skipped, so an empty list counts as no certificate.
            for (int r = 1; r < p.gridCertificados->RowCount(); ++r)
                if (!p.gridCertificados->Cells(2, r).empty()) cnpjs.push_back(p.gridCertificados->Cells(2, r));
            for (ui::Word k : c.teclas) PressKey(k);
        });
        f.Campo("Button2")->Click();
        EXPECT_EQ(cnpjs, c.cnpjs);
        EXPECT_EQ(Edit("EdtNumeroSerieCertificado").Text(), c.serie);
    }
    // The second company's certificate, kept with its password sealed.
    Edit("EdtSenhaCertificado").SetText(pki.password);
    OnNextModal([&](ui::Form&) {
        PressKey(ui::VK_DOWN);
        PressKey(ui::VK_RETURN);
    });
    // The first row is where the picker starts, so Down and Enter take the second company's
    // certificate.
    f.Campo("Button2")->Click();
    ASSERT_TRUE(f.btnOKClick());
    ProcessEvents();
    EXPECT_EQ(Coluna("NUMERO_SERIE_CERTIFICADO"), "BEEF00D");
    EXPECT_TRUE(platform::cert::isSealedStored(Coluna("SENHA_CERTIFICADO")));
    // A new data module reads the saved row, which shows that the serial and the password reach
    // the NF-e component from the table and not from the form.
    TDMFiscal fiscal(*dm_);
    ASSERT_TRUE(fiscal.ConfiguraNFe());
    EXPECT_EQ(fiscal.OrviNFe1.Configuracoes().Certificados().NumeroSerie(), "BEEF00D");
    EXPECT_EQ(fiscal.OrviNFe1.Configuracoes().Certificados().Senha(), pki.password);

    // Opened again, the password kept (never shown) opens the store.
    auto& g = Abre();
    EXPECT_EQ(Edit("EdtSenhaCertificado").Text().find(pki.password), std::string::npos);
    std::size_t linhas = 0;
    OnNextModal([&](ui::Form& m) {
        // One less than the rows of the grid, which include the titles.
        linhas = static_cast<std::size_t>(dynamic_cast<common::TFrmSelCertificado&>(m).gridCertificados->RowCount() - 1);
        PressKey(ui::VK_ESCAPE);
    });
    g.Campo("Button2")->Click();
    // Both certificates are listed though no password was typed this time, so the form opened the
    // sealed one to search the store.
    EXPECT_EQ(linhas, 2u);
    EXPECT_EQ(Edit("EdtNumeroSerieCertificado").Text(), "BEEF00D");
}

TEST_F(Configuracoes, NameChecksAndLookupsOfTheCodedFields) {
    // The description is made from this row: bank, dot, issuer's code and name, giving "341.12345
    // - MERCADO DEMO".
    Sql("INSERT INTO BOLETOS_SACADO (COD, BANCO, CODIGO_CEDENTE, SACADO_NOME) VALUES (7, 341, '12345', 'MERCADO DEMO')");
    Sql("UPDATE PARAMETROS SET COD_CEDENTE = '7' WHERE COD_EMP = 1");
    auto& f = Abre();
    EXPECT_EQ(Edit("edtDescricaoCedente").Text(), "341.12345 - MERCADO DEMO");
    Edit("edtCodCedente").SetText("8");
    // Runs the check made on leaving the field. An unknown issuer is told in the description and
    // shows no message.
    f.SaiCodigo("edtCodCedente");
    EXPECT_EQ(Edit("edtDescricaoCedente").Text(), "Cedente Não Encontrado");

    Edit("EdtcodCob").SetText("999");
    // Cleared so that the count below is of this field's message alone. It must still be 1 after
    // the ICMS and CFOP fields are left.
    Messages().Clear();
    f.SaiCodigo("EdtcodCob");
    ASSERT_EQ(Messages().Shown().size(), 1u);
    EXPECT_EQ(Messages().Last().text, "Tipo de Cobrança não Cadastrada");
    // The ICMS and CFOP defaults are checked only when filled, without a message.
    Edit("edtIcmsD").SetText("");
    f.SaiCodigo("edtIcmsD");
    Edit("edtCfopD").SetText("9999");
    f.SaiCodigo("edtCfopD");
    EXPECT_EQ(Messages().Shown().size(), 1u);
    EXPECT_EQ(Edit("edtDescCfopD").Text(), "");

    // F2 on a coded field opens its consult form with the field's tag; a
    // field without F2 in the table ignores it.
    struct Caso {
        const char* campo;
        const char* classe;
        int tag;
    };
    // The tag tells the consult form which field asked. An empty class means that only the tag is
    // compared.
    for (const Caso& c : {Caso{"cod_cli", "TFrmConsCli", 6}, Caso{"EdtCodTVPrazo", "TFrmConsTipoVenda", 4},
                          Caso{"EdtcodCob", "TFrmConsTipoCobranca", 4}, Caso{"cod_doc", "TFrmConsTipoDoc", 2},
                          Caso{"EdtCodLocalDestino", "", 10}}) {
        SCOPED_TRACE(c.campo);
        f.Foca(c.campo);
        // Foca only brings up the page; the key goes to the control with the focus, so that is set
        // as well.
        Focus(*f.Campo(c.campo));
        std::string aberto;
        int tag = -1;
        // Queued before F2, which returns only after the handler has noted the form's class and
        // tag and closed it. Both start at values no form gives, so a key that opens nothing is
        // noticed.
        OnNextModal([&](ui::Form& m) {
            // The stand-in names the class; a lookup already built is named after it.
            if (auto* e = dynamic_cast<TFrmEmConstrucao*>(&m)) aberto = e->Classe();
            else aberto = "T" + m.Name();
            tag = m.Tag();
            m.Close();
        });
        PressKey(ui::VK_F2);
        if (*c.classe) {
            EXPECT_EQ(aberto, c.classe);
        }
        EXPECT_EQ(tag, c.tag);
    }
    f.Foca("edtIcmsD");
    Focus(*f.Campo("edtIcmsD"));
    PressKey(ui::VK_F2);  // nothing modal queued: a form opening would fail the test
}

}  // namespace
