// The NF-e program's supplier import on a database made from db/, with a
// signed note of our own whose rate (12 %) and CFOP (6949) the registers
// lack: the shell without the portal download, the check of the line in
// view, the group and CFOP registered by the actions, and the purchase
// written with the note's own taxes under them.
#include "backoffice/purchases/programa_nfe.h"

#include "backoffice/purchases/tests/compras_fixture.h"
#include "backoffice/purchases/tests/nota_fornecedor.h"
#include <fiscal/nfe/webservices/orvinfe.h>
#include <platform/sys/paths.h>
#include <platform/sys/ini.h>
#include <platform/ui/testing/uitest.h>

#include <fstream>

namespace {

namespace ui = platform::ui;
namespace c = backoffice::purchases;
namespace programa_nfe = backoffice::purchases::programa_nfe;
using platform::sys::Currency;

class ImportadorNFe : public ui::testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        b.Cadastros();
        // The station trusts the test authority, as the demo station its own.
        ::setenv("MV_HOME", pasta.Path().c_str(), 1);
        platform::sys::TIniFile(pasta.File("dovuzazodav.ini"))
            .WriteString("ImportacaoXML", "RAIZES_CONFIAVEIS", platform::cert::testing::TestPki::shared().caCert.string());
    }
    void TearDown() override {
        ::unsetenv("MV_HOME");
        UiTest::TearDown();
    }
    // Answers the next input box with `texto` (OK), or cancels it.
    void Responde(std::optional<std::string> texto) {
        OnNextModal([texto](ui::Form& f) {
            if (!texto) {
                f.SetModalResult(ui::mrCancel);
                return;
            }
            for (std::size_t i = 0; i < f.ComponentCount(); ++i)
                if (auto* e = dynamic_cast<common::TEdit*>(f.Components(i)); e && e->Name() == "EdtResposta")
                    e->SetText(*texto);
            f.SetModalResult(ui::mrOk);
        });
    }
    std::string Arquivo(const std::string& xml) {
        const std::string p = pasta.Path() + "/nota.xml";
        std::ofstream(p) << xml;
        return p;
    }
    platform::sys::TempFolder pasta{"mvnfeimp"};
    db::testing::TempDatabase tdb;
    c::testing::ComprasBanco b{tdb};
};

TEST(CfopDeEntrada, SaidaViraEntrada) {
    EXPECT_EQ(c::CfopDeEntrada("5102"), 1102);
    EXPECT_EQ(c::CfopDeEntrada("6949"), 2949);
    for (const char* ruim : {"1102", "7102", "", "51O2", "51020"}) EXPECT_THROW(c::CfopDeEntrada(ruim), std::invalid_argument) << ruim;
}

TEST_F(ImportadorNFe, RegistraGrupoECfopEGravaOsTributosDaNota) {
    const std::string xml = c::testing::NotaFornecedor(2, 2, 4321, "6949", "12");
    auto* shell = programa_nfe::AbreImportadorXML(tdb.Db(), 1);
    EXPECT_FALSE(shell->BtnDownload->Visible());
    shell->EdtArquivo->SetText(Arquivo(xml));
    shell->ImportarArquivo();
    ProcessEvents();  // the closed shell frees itself
    EXPECT_EQ(c::PrincipalXMLAberto(), nullptr);
    c::TImportXML* f = c::ImportXMLAberta();
    ASSERT_NE(f, nullptr);
    EXPECT_FALSE(f->EdtCodTipo->Visible());
    EXPECT_EQ(f->Items().RecNo(), 2u);  // the line in view is the last one

    f->sSpeedButton1Click();
    std::vector<std::string> linhas;
    auto& p = f->Process();
    for (p.First(); !p.Eof(); p.Next())
        linhas.push_back(p.FieldByName("TABELA").AsString() + "|" + p.FieldByName("PROBLEMA").AsString());
    EXPECT_EQ(linhas, (std::vector<std::string>{"ICMS|NÃO ENCONTRADO %: 12", "CFOP|NÃO ENCONTRADO CFOP: 2949"}));
    EXPECT_FALSE(f->PODE_IMPORTAR);

    // A CFOP left without a description stops the walk; the group is registered.
    Responde(std::nullopt);
    f->sSpeedButton2Click();
    EXPECT_EQ(Messages().Last().text, "CFOP não cadstrado é obrigatório seu cadastro!");
    EXPECT_EQ(b.Um("SELECT NOME_GRP || '|' || ALIQUOTA_GRP || '|' || TIPO_GRP || '|' || CST || '|' || ECF FROM GRUPO_ICMS"
                   " WHERE ALIQUOTA_GRP = 12"),
              "ICMS TRIBUTADO 12%|12.00|TRI|000|S");
    ASSERT_EQ(f->Process().RecordCount(), 1u);

    Responde("COMPRAS PARA REVENDA");
    f->sSpeedButton2Click();
    EXPECT_EQ(b.Um("SELECT NOME_CFO || '|' || DESTACA_ICMS || '|' || TIPO || '|' || USA_CSOSN FROM CFOP WHERE COD_CFO = 2949"),
              "COMPRAS PARA REVENDA|S|E|N");
    EXPECT_TRUE(f->Process().IsEmpty());
    ASSERT_TRUE(f->PODE_IMPORTAR);
    const int grupo = f->Fiscais.codIcms;

    f->SalvaNotaClick();  // no entry type asked for, no entry-taxation form
    EXPECT_EQ(Messages().Last().text, "Nota importada com sucesso!");
    EXPECT_EQ(b.Um("SELECT CODIGO_ES || '|' || TOTAL_ENT || '|' || VL_ICMS FROM ENTRADAS"), "1|410.00|49.2000");
    // Each line keeps the note's rate and ICMS (not recalculated) under the registered group and CFOP.
    EXPECT_EQ(b.Um("SELECT LIST(COD_GRP || ':' || COD_CFOP || ':' || PERC_ICMS || ':' || VALOR_ICMS || ':' || CST || ':'"
                   " || QTD_PRO, ';') FROM (SELECT * FROM ITENS_ENTRADA ORDER BY ORDEM)"),
              std::to_string(grupo) + ":2949:12.00:43.2000:00 :36.000;" + std::to_string(grupo) +
                  ":2949:12.00:6.0000:00 :10.000");
    EXPECT_EQ(b.Conta("SELECT COUNT(*) FROM CONTAS_PAGAR"), 2);
}

TEST_F(ImportadorNFe, ProdutoCadastradoECodigoDoFornecedorComoNumero) {
    c::ImportacaoService s(tdb.Db(), 1, c::VarianteImportacao::ProgramaNFe);
    fiscal::nfe::TOrviNFe nfe;
    ASSERT_TRUE(nfe.NotasFiscais.LoadFromString(c::testing::NotaFornecedor()));
    c::DadosNotaXml d = c::CarregaDadosNota(nfe.NotasFiscais[0].NFe, platform::sys::EncodeDate(2026, 12, 19));
    c::LinhaXml l = d.linhas[0];
    l.ean.clear();
    l.codigo = "000123";
    l.cest = "0300700";
    const int novo = s.CadastraProduto(l, 901);
    EXPECT_EQ(b.Um("SELECT CSOSN || '|' || COALESCE(CFOP_VENDAS_CONT_EST, -1) || '|' || COALESCE(CEST, '<sem>') || '|'"
                   " || CST_PIS || '|' || CST_COFINS FROM PRODUTO WHERE COD_PRO = " + std::to_string(novo)),
              "400|-1|<sem>|" + l.pisCst + "|" + l.cofinsCst);
    EXPECT_EQ(b.Um("SELECT CODIGO_FORN FROM CODIGOS_FORNECEDORES WHERE CODIGO_LOCAL = " + std::to_string(novo)), "123");

    // A later note writing the same code with other leading zeros finds the product.
    c::DadosNotaXml outra = d;
    outra.linhas = {d.linhas[0]};
    outra.linhas[0].ean.clear();
    outra.linhas[0].codigo = "0123";
    int codFor = 0;
    EXPECT_TRUE(s.Processa(outra, codFor).empty());
    EXPECT_EQ(outra.linhas[0].codLocal, novo);
    // The back office compares the text as it is.
    c::ImportacaoService retaguarda(tdb.Db(), 1);
    outra.linhas[0].codLocal = 0;
    EXPECT_EQ(retaguarda.Processa(outra, codFor).size(), 1u);
}

}  // namespace
