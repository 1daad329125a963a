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
#include <regex>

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
    ContextoImportacao ctx{1, {}, {}, {}, {}, {}, {}};
    ctx.confianca.raizes = platform::cert::testing::TestPki::shared().caCert.string();
    auto* f = new TImportXML(nullptr, tdb.Db(), ctx);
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

// Leaving the entry type: its name, or the message with the focus back; an
// empty type is a read that fails and says so.
TEST_F(ImportXMLForm, TipoDeEntradaAoSair) {
    TImportXML janela(nullptr, tdb.Db(), {1, {}, {}, {}, {}, {}, {}});
    TImportXML* f = &janela;
    f->Show();
    const struct {
        const char* texto;
        const char* mensagem;  // "" none
    } casos[] = {{"", "Erro ao Buscar o Tipo de Outras Saídas"}, {"99", "Tipo não Cadastrado"}, {"1", ""}};
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string("'") + c.texto + "'");
        Focus(*f->EdtCodTipo);
        f->EdtCodTipo->SetText(c.texto);
        Messages().Clear();
        Focus(*f->EdtNomeTipo);
        ProcessEvents();
        if (*c.mensagem) {
            ASSERT_EQ(Messages().Shown().size(), 1u);
            EXPECT_EQ(Messages().Last().text, c.mensagem);
            EXPECT_TRUE(f->EdtCodTipo->Focused());
            EXPECT_EQ(f->EdtNomeTipo->Text(), "");
        } else {
            EXPECT_TRUE(Messages().Shown().empty());
            EXPECT_FALSE(f->EdtNomeTipo->Text().empty());
        }
    }
}

// The three notes through the window, trusting the demo authority by the
// setting's file: the genuine one reads as its issuer's and is imported
// without a warning; one re-signed (its price changed) by a certificate
// carrying the issuer's CNPJ in its name, and one by another company's
// certificate, read as untrusted and, offline, are refused with what to do.
// A forged note in a comment before the signed one is what the window reads:
// it says at once that the note shown is not the signed one, never the
// signer's label beside it.
TEST_F(ImportXMLForm, NotaForjadaNumComentarioLidaComoNaoAssinadaAoAbrir) {
    const auto& pki = platform::cert::testing::TestPki::shared();
    const std::string genuina = backoffice::purchases::testing::NotaFornecedor();
    const std::string nfe = genuina.substr(genuina.find("<NFe"));
    const std::string forjada = std::regex_replace(nfe, std::regex("<(vUnCom|vUnTrib)>5\\.0+</"), "<$1>0.0100000000</");
    const std::string xml = std::string(R"(<?xml version="1.0" encoding="UTF-8"?><!--<nfeProc versao="4.00" )") +
                            R"(xmlns="http://www.portalfiscal.inf.br/nfe">)" + forjada + "</nfeProc>-->" + nfe;
    std::ofstream(pasta.File("nota.xml"), std::ios::binary | std::ios::trunc) << xml;
    ContextoImportacao ctx;
    ctx.codEmp = 1;
    ctx.confianca.raizes = pki.caCert.string();
    auto* f = new TImportXML(nullptr, tdb.Db(), ctx);
    f->Show();
    f->SetArquivo(pasta.File("nota.xml"));
    EXPECT_EQ(f->LAssinatura->Caption(),
              "ATENÇÃO: Assinatura do XML inválida: a nota exibida não é a nota assinada do arquivo");
    EXPECT_EQ(f->Assinatura().origem, OrigemAssinatura::Invalida);
    f->Close();
    ProcessEvents();
    delete f;
}

TEST_F(ImportXMLForm, NotaGenuinaEForjadasLidasDiferenteERecusadasSemSefaz) {
    const auto& pki = platform::cert::testing::TestPki::shared();
    const std::string genuina = backoffice::purchases::testing::NotaFornecedor();
    const std::string alterada = std::regex_replace(genuina, std::regex("<(vUnCom|vUnTrib)>5\\.0+</"),
                                                    "<$1>0.0100000000</");
    const struct {
        const char* caso;
        std::string xml;
        const char* tela;     // the start of what the window shows of the signature
        const char* recusa;   // nullptr: imported
    } casos[] = {
        {"genuine", genuina, "Assinatura: EMPRESA TESTE LTDA:11222333000181 (certificado do emitente, cadeia confiável)",
         nullptr},
        {"issuer's CNPJ, self-made", backoffice::purchases::testing::AssinaNota(alterada, &pki.untrusted),
         "ATENÇÃO: assinatura não confiável: o certificado que assinou a nota (INTRUSO LTDA:11222333000181) não "
         "pertence a uma cadeia de certificação confiável",
         "Importe-a quando houver conexão com a SEFAZ, ou peça ao fornecedor o XML autorizado."},
        {"another company", backoffice::purchases::testing::AssinaNota(alterada, &pki.other),
         "ATENÇÃO: assinatura não confiável: o certificado da assinatura (OUTRA EMPRESA SA:33000167000101) não é do "
         "emitente da nota (CNPJ 11.222.333/0001-81)",
         "Importe-a quando houver conexão com a SEFAZ"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        b.Sql("DELETE FROM FORNECEDOR WHERE COD_FOR = 901");
        std::ofstream(pasta.File("nota.xml"), std::ios::binary | std::ios::trunc) << c.xml;
        ContextoImportacao ctx;
        ctx.codEmp = 1;
        ctx.confianca.raizes = pki.caCert.string();
        ctx.confianca.consulta = [](const std::string&, const std::string&) {
            return ConfirmacaoSefaz{false, false, "Falha ao conectar com a SEFAZ"};
        };
        auto* f = new TImportXML(nullptr, tdb.Db(), ctx);
        f->Show();
        f->SetArquivo(pasta.File("nota.xml"));
        EXPECT_EQ(f->LAssinatura->Caption().rfind(c.tela, 0), 0u) << f->LAssinatura->Caption();
        EXPECT_EQ(f->Assinatura().origem == OrigemAssinatura::Emitente, c.recusa == nullptr);
        f->sSpeedButton1Click();
        f->sSpeedButton2Click();  // registers the issuer
        f->EdtCodTipo->SetText("1");
        Messages().Clear();
        f->SalvaNotaClick();
        if (!c.recusa) {
            ASSERT_EQ(Messages().Shown().size(), 1u);  // no warning before it
            EXPECT_EQ(Messages().Last().text, "Nota importada com sucesso!");
            EXPECT_EQ(b.Conta("SELECT COUNT(*) FROM ENTRADAS"), 1);
            EXPECT_EQ(ImportXMLAberta(), nullptr);
        } else {
            ASSERT_EQ(Messages().Shown().size(), 2u);
            EXPECT_NE(Messages().Shown()[0].text.find(c.recusa), std::string::npos) << Messages().Shown()[0].text;
            EXPECT_NE(Messages().Shown()[0].text.find("Falha ao conectar com a SEFAZ"), std::string::npos);
            EXPECT_EQ(Messages().Last().text, kNotaNaoSalva);
            EXPECT_EQ(b.Conta("SELECT COUNT(*) FROM ENTRADAS"), 1);  // only the genuine one
            f->Close();
        }
        ProcessEvents();
        delete f;
    }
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
