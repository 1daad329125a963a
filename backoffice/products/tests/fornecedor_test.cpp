// The supplier register and lookup: the document check at leave and at save,
// the masked CNPJ found from its bare digits, and the company data followed
// by the postal-code call that fills the IBGE code.
#include <backoffice/products/consulta_receita_form.h>
#include <backoffice/products/forms_fornecedor.h>
#include <backoffice/products/registros.h>

#include <common/cep_client.h>
#include <db/testing/leituras.h>
#include <db/testing/temp_database.h>
#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/sys/paths.h>
#include <platform/ui/testing/uitest.h>

#include "registros_fixture.h"

#include <cstdlib>
#include <functional>

#include "../../../common/tests/http_stub.h"
#include "receita_stub.h"

namespace {

namespace ui = platform::ui;
namespace p = backoffice::products;
using common::testing::HttpReply;
using common::testing::HttpRequest;
using common::testing::HttpStub;

using Fornecedor = backoffice::testing::RegistrosTest;

// One register form is taken through two refused saves and then an accepted one, and the lookup
// form afterwards searches the single row that was written. The steps build on each other: the
// lookup counts below hold just because this supplier is the one row in the table.
TEST_F(Fornecedor, SavedMaskedFoundByItsDigitsAndCheckedAtSave) {
    p::TFrmCadFor f(nullptr, tdb.Db());
    f.SetTag(0);
    f.Show();
    EXPECT_EQ(f.ComboFJ->Text(), "J");
    EXPECT_EQ(f.ComboEst->Text(), "ES");
    EXPECT_EQ(f.LDocumento->Caption(), "CNPJ");
    f.EdtNome->SetText("ATACADO");
    // An invalid CNPJ: refused on leaving and also when saved without leaving.
    f.EdtCNPJ->SetText("11.222.333/0001-80");
    // The number differs from the accepted 11.222.333/0001-81 in its last check digit alone: the
    // weighted sum of the first thirteen digits is 120, 120 mod 11 is 10, and 11 - 10 gives 1, not
    // 0.
    EXPECT_FALSE(f.EdtCNPJExit());
    EXPECT_EQ(Messages().Last().text, "CNPJ Inválido");
    // The text is the same as after the leave check, so the false return and the empty table are
    // what show that the save itself refused.
    EXPECT_FALSE(f.BtnGravarClick());
    EXPECT_EQ(Messages().Last().text, "CNPJ Inválido");
    EXPECT_EQ(Um("SELECT COUNT(*) FROM FORNECEDOR"), "0");
    // A person's document is a CPF.
    f.ComboFJ->SetItemIndex(0);
    // The test calls the change handler itself after setting the index, so the captions and the
    // kind of document checked do not depend on SetItemIndex raising it. Index 0 is the person,
    // index 1 the company.
    f.ComboFJChange();
    EXPECT_EQ(f.LDocumento->Caption(), "CPF");
    EXPECT_EQ(f.LInscricao->Caption(), "Documento");
    // Again only the last check digit is wrong: 111.444.777 leads to 35. The leave check is not
    // called here, so the refusal comes from the save, which has to follow the kind chosen in the
    // combo.
    f.EdtCNPJ->SetText("111.444.777-30");
    EXPECT_FALSE(f.BtnGravarClick());
    EXPECT_EQ(Messages().Last().text, "CPF Inválido");
    f.ComboFJ->SetItemIndex(1);
    f.ComboFJChange();
    f.EdtCNPJ->SetText("11.222.333/0001-81");
    // The outer blanks and the capitals are there on purpose: the saved value read back below is
    // trimmed and in lower case.
    f.EdtEmail->SetText(" Compras@Atacado.com ");
    SavePng(f, home.File("cadastro_fornecedor.png"));
    if (const char* dir = std::getenv("MV_UI_PNG_DIR")) SavePng(f, std::string(dir) + "/cadastro_fornecedor.png");
    ASSERT_TRUE(f.BtnGravarClick());
    EXPECT_EQ(f.codigo->Text(), "1");
    EXPECT_EQ(Um("SELECT CNPJ_FOR FROM FORNECEDOR"), "11.222.333/0001-81");
    EXPECT_EQ(Um("SELECT EMAIL_FOR FROM FORNECEDOR"), "compras@atacado.com");
    // Blank fields are not all stored alike. The address and the IBGE code come back as null,
    // while the phone comes back as an empty string, so a query that tests for null treats them
    // differently.
    EXPECT_EQ(Um("SELECT END_FOR FROM FORNECEDOR"), "<null>");
    EXPECT_EQ(Um("SELECT CODIGO_IBGE FROM FORNECEDOR"), "<null>");
    EXPECT_EQ(Um("SELECT TEL_FOR FROM FORNECEDOR"), "");

    p::TFrmConsFor c(nullptr, tdb.Db());
    c.Show();
    // Each tuple is search mode, typed text and expected row count. Mode 0 takes a code, where
    // "1X" finds nothing instead of being read as 1 and an empty text finds the row. Mode 1
    // matches the start of the name, so "TACA" misses ATACADO, while mode 3 matches inside it.
    // Mode 2 needs the whole document, masked or not: twelve of its fourteen digits find nothing.
    for (auto [modo, texto, achados] : {std::tuple{2, "11222333000181", 1}, std::tuple{2, "11.222.333/0001-81", 1},
                                        std::tuple{2, "112223330001", 0}, std::tuple{0, "1", 1}, std::tuple{0, "1X", 0},
                                        std::tuple{0, "", 1}, std::tuple{1, "ATA", 1}, std::tuple{1, "TACA", 0},
                                        std::tuple{3, "TACA", 1}}) {
        c.ComboCons->SetItemIndex(modo);
        c.EdtCons->SetText(texto);
        c.BtnOkClick();
        EXPECT_EQ(c.Dados().RecordCount(), static_cast<std::size_t>(achados)) << modo << " " << texto;
    }
    // Chosen with Tag 0 it fills its register, saved, with Alterar and Excluir on.
    f.Botoes('C');
    {
        // The receiver lives just for this block and stands for the choice made in "FrmConsFor"
        // with Tag 0, so the lookup's Tag is set to 0 before Localizar. The code arrives as text,
        // "1" here, and is converted before the register loads it.
        common::ReceptorTemporario r("FrmConsFor", 0, [&](const common::Escolha& e) { f.MostraCodigo(std::stoi(e.codigo)); });
        c.ComboCons->SetItemIndex(2);
        c.EdtCons->SetText("11222333000181");
        c.BtnOkClick();
        c.SetTag(0);
        c.BtnLocalizarClick();
    }
    EXPECT_EQ(f.EdtNome->Text(), "ATACADO");
    EXPECT_EQ(f.EdtCNPJ->EditText(), "11.222.333/0001-81");
    EXPECT_TRUE(f.BtnAlterar->Enabled() && f.BtnExcluir->Enabled());
    // A delete answered No leaves the form as it was.
    Messages().Answer(ui::IDNO);
    // The answer is queued before the click because the question is asked, and answered, while
    // Click is still running.
    f.BtnExcluir->Click();
    EXPECT_EQ(f.EdtNome->Text(), "ATACADO");
    EXPECT_TRUE(f.BtnAlterar->Enabled());
    f.Close();
}

// Two local services take part. The company service fills the name and address, and the postal
// code it returns then leads to a call to the SOAP stub, whose reply supplies the municipality
// code.
TEST_F(Fornecedor, CompanyDataThenTheMunicipalityOfItsPostalCode) {
    HttpStub cep([](const HttpRequest& r) {
        // The stub answers 200 only if the body names the operation and carries the postal code
        // with its hyphen. Any other request gets 500, so a code sent as 01001000 would leave the
        // IBGE field unfilled.
        const bool pede = r.body.find("obterLogradouroAuth") != std::string::npos && r.body.find("01001-000") != std::string::npos;
        return HttpReply{pede ? 200 : 500, "text/xml; charset=utf-8",
                         "<?xml version=\"1.0\"?><SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\">"
                         "<SOAP-ENV:Body><ns1:obterLogradouroAuthResponse xmlns:ns1=\"urn:CEPService\"><return>"
                         "Praça da Sé, Sé, São Paulo, SP, 3550308</return></ns1:obterLogradouroAuthResponse>"
                         "</SOAP-ENV:Body></SOAP-ENV:Envelope>"};
    });
    common::CepConfiguracao cfg;
    cfg.endpoint = cep.Url("/cep");
    cfg.usuario = "loja";
    cfg.senha = "segredo";
    cfg.timeoutMs = 3000;
    // The configuration has to be in place before LocalizarClick, since the postal-code call
    // happens inside it.
    common::DefineConfiguracaoCep(cfg);
    auto receita = backoffice::testing::ServicoReceita();

    p::TFrmCadFor f(nullptr, tdb.Db());
    f.SetTag(0);
    f.Show();
    f.EdtCNPJ->SetText("11.222.333/0001-81");
    // This is registered before LocalizarClick because that call opens the window modally and
    // returns only once it has closed. The lambda plays the user in the meantime.
    OnNextModal([&](ui::Form& janela) {
        // A cast to a reference throws if some other form opens, so the test cannot go on with the
        // wrong window.
        auto& r = dynamic_cast<p::TfmConsultaReceita&>(janela);
        EXPECT_EQ(r.EditCNPJ->EditText(), "11.222.333/0001-81");
        // The window's own captcha load first, then its company component at the service.
        ASSERT_TRUE(WaitUntil([&] { return r.lblStatus->Caption() == "Captcha Pronto..."; }, 10000));
        backoffice::testing::UsaServico(r, receita);
        r.ButBuscarClick();  // no captcha typed
        ASSERT_TRUE(WaitUntil([&] { return r.lblStatus->Caption() == "É necessário Digitar o Captcha!"; }, 10000));
        r.EditCaptcha->SetText("ab12");
        r.ButBuscarClick();
        EXPECT_TRUE(WaitUntil([&] { return r.ModalResult() == ui::mrOk; }, 10000));
    });
    f.LocalizarClick();
    // Search was clicked twice but one request arrived: the click with an empty captcha stops
    // before the service is asked.
    ASSERT_EQ(receita.Requests().size(), 1u);
    EXPECT_EQ(receita.Requests()[0].path, "/brasilapi/api/cnpj/v1/11222333000181");
    EXPECT_EQ(f.EdtNome->Text(), "ATACADO CENTRAL LTDA");
    // Street, district and city keep the company service's spelling. The postal-code reply says
    // "Praça da Sé" and "Sé", so these values also show that it does not overwrite them.
    EXPECT_EQ(f.EdtEnd->Text(), "PRACA DA SE");
    EXPECT_EQ(f.EdtNum->Text(), "10");
    EXPECT_EQ(f.EdtBai->Text(), "SE");
    EXPECT_EQ(f.EdtCid->Text(), "SAO PAULO");
    EXPECT_EQ(f.EdtCep->EditText(), "01001-000");
    // A new register starts with "ES", so "SP" proves that the state came from the answer.
    EXPECT_EQ(f.ComboEst->Text(), "SP");
    EXPECT_EQ(f.EdtIBGE->Text(), "3550308");
    ASSERT_EQ(cep.Requests().size(), 1u);
    ASSERT_TRUE(f.BtnGravarClick());
    EXPECT_EQ(Um("SELECT CODIGO_IBGE FROM FORNECEDOR"), "3550308");
    f.Close();
}

// The window is left with its default setting, so no stub is needed. The name typed beforehand
// acts as the marker: a failed query must neither replace nor clear it.
TEST_F(Fornecedor, WithoutAProviderTheQueryFailsAndNothingIsFilled) {
    p::TFrmCadFor f(nullptr, tdb.Db());
    f.SetTag(0);
    f.Show();
    f.EdtCNPJ->SetText("11.222.333/0001-81");
    f.EdtNome->SetText("DIGITADO");
    OnNextModal([](ui::Form& janela) {
        auto& r = dynamic_cast<p::TfmConsultaReceita&>(janela);
        ASSERT_TRUE(WaitUntil([&] { return r.lblStatus->Caption() == "Captcha Pronto..."; }, 10000));
        // Any text will do, as it only has to get past the check for an empty captcha.
        r.EditCaptcha->SetText("x");
        r.ButBuscarClick();
        EXPECT_TRUE(WaitUntil([&] { return r.lblStatus->Caption() == "Erro na Consulta..."; }, 10000));
        EXPECT_TRUE(r.Razao.empty());
        r.Close();
    });
    f.LocalizarClick();
    EXPECT_EQ(f.EdtNome->Text(), "DIGITADO");
    EXPECT_TRUE(f.EdtIBGE->Text().empty());
    f.Close();
}

TEST_F(Fornecedor, TheLookupChoosesByDoubleClickAndItsKeysGoWhereTheySay) {
    Sql("INSERT INTO FORNECEDOR (COD_FOR, RAZAO_FOR, FJ_FOR) VALUES (7, 'DISTRIBUIDORA', 'J')");
    // Each way out of the lookup: what it hands back (Tag 0) and whether the window is left open.
    struct Caso {
        const char* como;
        std::function<void(p::TFrmConsFor&)> faz;
        // What the receiver should have collected, as code, a space and name; empty when the
        // choice must not be handed over.
        std::string entregue;
        bool aberta;
    };
    const Caso casos[] = {
        {"double click", [](p::TFrmConsFor& c) { c.DBGrid->OnDblClick(*c.DBGrid); }, "7 DISTRIBUIDORA", false},
        {"Localizar", [](p::TFrmConsFor& c) { c.BtnLocalizar->Click(); }, "7 DISTRIBUIDORA", false},
        {"Sair", [](p::TFrmConsFor& c) { c.BtnSair->Click(); }, "", false},
        {"Esc", [](p::TFrmConsFor& c) {
             // The key goes to the focused control, so the grid takes the focus first.
             Focus(*c.DBGrid);
             PressKey(ui::VK_ESCAPE);
         }, "", false},
        {"F2 in the grid", [](p::TFrmConsFor& c) {
             Focus(*c.DBGrid);
             PressKey(ui::VK_F2);
             EXPECT_TRUE(c.EdtCons->Focused());
         }, "", true},
    };
    for (const auto& caso : casos) {
        // Each case gets a new lookup, because most of the actions close theirs.
        p::TFrmConsFor c(nullptr, tdb.Db());
        c.SetTag(0);
        std::string entregue;
        // The lambda writes to entregue by reference, so the string is declared before the
        // receiver and outlives it.
        common::ReceptorTemporario r("FrmConsFor", 0,
                                     [&](const common::Escolha& e) { entregue = e.codigo + " " + e.nome; });
        c.Show();
        c.ComboCons->SetItemIndex(1);
        c.EdtCons->SetText("DIST");
        c.BtnOk->Click();
        // Without a row there would be nothing to choose, and an empty result would say nothing
        // about the action.
        ASSERT_EQ(c.Dados().RecordCount(), 1u) << caso.como;
        caso.faz(c);
        EXPECT_EQ(entregue, caso.entregue) << caso.como;
        EXPECT_EQ(c.Showing(), caso.aberta) << caso.como;
    }
}

// A search by name reads its first page down the name's index, wherever the
// name falls in the alphabet and with nothing typed, not the whole table sorted.
TEST_F(Fornecedor, TheLookupByNameReadsItsFirstPageNotTheWholeTable) {
    // Every tenth of the 3000 rows is a TRIGAL, 300 in all, and the rest are ATACADO, so one case
    // starts late in the alphabet and the other at its beginning. TRIM drops any padding IIF gives
    // the shorter word.
    Sql("EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < 3000) DO BEGIN I = I + 1; "
        "INSERT INTO FORNECEDOR (COD_FOR, FJ_FOR, RAZAO_FOR) VALUES (1000 + ::I, 'J', "
        "TRIM(IIF(MOD(::I, 10) = 0, 'TRIGAL', 'ATACADO')) || ' ' || ::I); END END");
    const auto lidas = [this] { return db::testing::RegistrosLidos(tdb.Db()); };
    struct Caso {
        int modo;
        const char *texto, *primeiro;
    };
    for (const auto& c : {Caso{1, "TRI", "TRIGAL 10"}, Caso{3, "", "ATACADO 1"}}) {
        SCOPED_TRACE(c.texto);
        // The check uses the difference between two readings of the counter, so the inserts and
        // the earlier case do not count.
        const long long antes = lidas();
        platform::db::Transaction tr(tdb.Db());
        platform::db::Query q(tdb.Db(), tr);
        p::PesquisaFornecedor(q, c.modo, c.texto);
        EXPECT_EQ(q.FieldByName("RAZAO_FOR").AsString(), c.primeiro);
        // At most 20 rows are stepped through and the query is closed early. Reading or sorting
        // the whole table would cost at least 3000 records, well over the limit of 1000.
        for (int i = 0; i < 20 && !q.Eof(); ++i) q.Next();
        q.Close();
        tr.Commit();
        EXPECT_LT(lidas() - antes, 1000);
    }
}

}  // namespace
