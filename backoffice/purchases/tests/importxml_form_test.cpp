// The import window offscreen: a signed note of our own loaded from a
// file, "Processar" listing what the registers lack, "Executar Ações"
// registering the supplier, the save refused without an entry type and
// then made, and the picture of the window after "Processar".
#include <backoffice/purchases/importxml_form.h>

#include <platform/sys/paths.h>
#include <platform/ui/testing/uitest.h>

#include "compras_fixture.h"
#include "nota_fornecedor.h"

#include <cstdlib>
#include <fstream>

namespace {

namespace ui = platform::ui;
using namespace backoffice::purchases;

class ImportXMLForm : public ui::testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        b.Cadastros();
        b.Sql("DELETE FROM FORNECEDOR WHERE COD_FOR = 901");
        std::ofstream(pasta.File("nota.xml")) << backoffice::purchases::testing::NotaFornecedor();
    }
    std::string Png(const std::string& nome) {
        const char* dir = std::getenv("MV_UI_PNG_DIR");
        return std::string(dir ? dir : pasta.Path().c_str()) + "/" + nome;
    }
    platform::sys::TempFolder pasta{"mvimp"};
    db::testing::TempDatabase tdb;
    backoffice::purchases::testing::ComprasBanco b{tdb};
};

TEST_F(ImportXMLForm, ProcessarAcoesESalvar) {
    auto* f = new TImportXML(nullptr, tdb.Db(), {1, {}, {}, {}, {}, {}, {}});
    EXPECT_EQ(ImportXMLAberta(), f);
    f->Show();
    f->SetArquivo(pasta.File("nota.xml"));
    EXPECT_EQ(f->Items().RecordCount(), 2);
    f->sSpeedButton1Click();
    EXPECT_FALSE(f->PODE_IMPORTAR);
    EXPECT_FALSE(f->SalvaNota->Enabled());
    ASSERT_EQ(f->Process().RecordCount(), 1);
    EXPECT_EQ(f->Process().FieldByName("TABELA").AsString(), "FORNECEDOR");
    SavePng(*f, Png("TImportXML.png"));

    f->sSpeedButton2Click();  // registers the issuer, then checks again
    EXPECT_TRUE(f->PODE_IMPORTAR);
    EXPECT_GT(f->COD_FOR, 0);
    EXPECT_TRUE(f->Process().IsEmpty());

    f->SalvaNotaClick();
    EXPECT_EQ(Messages().Last().text, "É necessário informar o Tipo de Entrada!");
    EXPECT_EQ(b.Conta("SELECT COUNT(*) FROM ENTRADAS"), 0);
    f->EdtCodTipo->SetText("1");
    f->SalvaNotaClick();
    EXPECT_EQ(Messages().Last().text, "Nota importada com sucesso!");
    EXPECT_EQ(b.Conta("SELECT COUNT(*) FROM ITENS_ENTRADA"), 2);
    EXPECT_EQ(ImportXMLAberta(), nullptr);  // closed
    delete f;
}

TEST_F(ImportXMLForm, ArquivoQueNaoEhNota) {
    std::ofstream(pasta.File("outro.xml")) << "<html><body>NF-e</body></html>";
    TImportXML f(nullptr, tdb.Db(), {1, {}, {}, {}, {}, {}, {}});
    f.Show();
    f.SetArquivo(pasta.File("outro.xml"));
    EXPECT_EQ(Messages().Last().text, "Não foi possível carregar dados da nota");
    EXPECT_TRUE(f.Items().IsEmpty());
}

}  // namespace
