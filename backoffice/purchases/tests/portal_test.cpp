// The portal download without a real browser: the key typed with dots and
// blanks checked by modulo 11, the pages the browser reports (captcha,
// result text, key not found, any other address), and "Lançar XML" taking
// only a signed note that verifies.
#include <backoffice/purchases/portal_form.h>

#include <platform/cert/crypto.h>
#include <platform/sys/paths.h>
#include <platform/ui/dialogs.h>
#include <platform/ui/testing/uitest.h>

#include "nota_fornecedor.h"

#include <filesystem>
#include <fstream>

namespace {

namespace ui = platform::ui;
using namespace backoffice::purchases;

// The marker is seven characters long, so p + 7 lands on the first digit of the access key and the
// 44 digits are cut from there. The caller must pass a note that holds the Id attribute.
std::string ChaveDaNota(const std::string& xml) {
    const auto p = xml.find("Id=\"NFe");
    return xml.substr(p + 7, 44);
}

// Records instead of browsing: a navigation is stored as the bare address, a query as "consulta",
// key and captcha in one line. The list belongs to the test and is held by plain pointer, so it
// must outlive the form that owns this browser.
struct NavegadorGravado : NavegadorPortal {
    std::vector<std::string>* visitas;
    explicit NavegadorGravado(std::vector<std::string>* v) : visitas(v) {}
    void Navega(const std::string& url) override { visitas->push_back(url); }
    void Consulta(const std::string& chave, const std::string& captcha) override {
        visitas->push_back("consulta " + chave + " " + captcha);
    }
};

TEST(Portal, ChaveETextoDaPagina) {
    const std::string chave = ChaveDaNota(backoffice::purchases::testing::NotaFornecedor());
    std::string digitada;
    // Blocks of four digits end by turns in a dot and in a dot with a blank: i = 0 gives "1234.",
    // i = 4 gives "5678. ", i = 8 a bare dot again.
    for (std::size_t i = 0; i < chave.size(); i += 4) digitada += chave.substr(i, 4) + (i % 8 ? ". " : ".");
    EXPECT_EQ(DigitosDaChave(digitada), chave);
    EXPECT_TRUE(ChaveNFeValida(DigitosDaChave(digitada)));
    std::string errada = chave;
    // Changes the check digit but keeps it a digit: 9 turns to 0, any other goes up by one. The
    // length stays 44, so the refusal can come only from the modulo 11 sum.
    errada[43] = errada[43] == '9' ? '0' : errada[43] + 1;
    EXPECT_FALSE(ChaveNFeValida(errada));
    EXPECT_FALSE(ChaveNFeValida(chave.substr(0, 43)));

    EnderecosPortal e;
    EXPECT_EQ(ClassificaPagina(e, e.Inexistente()), PaginaPortal::Inexistente);
    EXPECT_EQ(ClassificaPagina(e, "http://www.nfe.fazenda.gov.br/portal/inexistente_completa.aspx"),
              PaginaPortal::Outra);  // HTTPS only
    // The print page is an address of the portal, yet it has no class of its own. The form test
    // below sees the same address end in the loading error.
    EXPECT_EQ(ClassificaPagina(e, e.Impressao()), PaginaPortal::Outra);
    // The non-breaking space is dropped even in capitals, and the empty line and the script line
    // vanish. The lone brace after "fim" is ordinary text and stays.
    EXPECT_EQ(TextoDoResultado("<p>Chave&NBSP;</p>\n\n<script>function x() {</script>\n<b>Emitente</b>\nfim\n}"),
              "Chave\nEmitente\nfim\n}");
    // A tag that is never closed swallows the rest of the text.
    EXPECT_EQ(RetiraTags("a<b>c<d"), "ac");
}

// Form() builds the window around the fixture's own lists and folder: the fake browser writes to
// visitas and the launch callback to lancados. The window must be gone before the fixture is.
class PortalForm : public ui::testing::UiTest {
protected:
    platform::sys::TempFolder pasta{"mvportal"};
    std::vector<std::string> visitas;
    std::vector<std::string> lancados;
    std::unique_ptr<TfrmBuscarXML> Form() {
        return std::make_unique<TfrmBuscarXML>(nullptr, std::make_unique<NavegadorGravado>(&visitas),
                                               EnderecosPortal{}, pasta.Path(),
                                               [this](const std::string& x) { lancados.push_back(x); });
    }
};

TEST_F(PortalForm, ConsultaEPaginas) {
    const std::string xml = backoffice::purchases::testing::NotaFornecedor();
    const std::string chave = ChaveDaNota(xml);
    auto f = Form();
    f->Show();
    // Showing the form already opens the query page, before any key is typed.
    ASSERT_EQ(visitas.size(), 1u);
    EXPECT_EQ(visitas[0], EnderecosPortal{}.Consulta());

    // The checks run in order: a bad key stops the query first, then a missing captcha. The
    // browser is driven once both pass, and it gets the bare digits although the key was typed
    // with a dot.
    f->edtChaveNFe->SetText("1234");
    f->ConsultaChave();
    EXPECT_EQ(Messages().Last().text, kChaveInvalida);
    f->edtChaveNFe->SetText(chave.substr(0, 4) + "." + chave.substr(4));
    f->ConsultaChave();
    EXPECT_EQ(Messages().Last().text, kDigiteCaptcha);
    f->edtCaptcha->SetText("x7k2");
    f->ConsultaChave();
    EXPECT_EQ(visitas.back(), "consulta " + chave + " x7k2");

    // The canned pages the browser reports.
    f->DocumentoCompleto(EnderecosPortal{}.Inexistente(), "<html>...</html>");
    EXPECT_EQ(Messages().Last().text,
              "NF-e INEXISTENTE na base nacional, favor consultar esta NF-e no site da SEFAZ de origem.");
    EXPECT_TRUE(f->BtnNovaConsulta->Enabled());
    f->DocumentoCompleto(EnderecosPortal{}.Impressao(), "");
    EXPECT_EQ(Messages().Last().text, "Erro carregando URL: " + EnderecosPortal{}.Impressao());

    // The result page: its text is shown, never launched as XML.
    f->DocumentoCompleto(EnderecosPortal{}.Resultado(), "<div>NF-e</div>\n<div>Emitente</div>\nfim");
    EXPECT_EQ(f->MemoHTML->Lines().Text().substr(0, 4), "NF-e");
    // The place of the XML follows from the folder and the key of the last query, so the query
    // above must come before the result page.
    EXPECT_EQ(f->FPath, CaminhoXmlDaChave(pasta.Path(), chave));
    // Nothing was written at the place: no success, nothing to launch.
    EXPECT_EQ(Messages().Last().text, "XML " + f->FPath + " não foi gerado: Arquivo XML não encontrado: " + f->FPath);
    EXPECT_FALSE(f->BtnLancarXML->Enabled());
    EXPECT_TRUE(f->BtnNovaConsulta->Enabled());
    // Called directly, past the disabled button: LancaXML has to refuse by itself when there is no
    // file.
    f->LancaXML();
    EXPECT_NE(Messages().Last().text.find("XML não pode ser lançado"), std::string::npos);
    EXPECT_TRUE(lancados.empty());

    // The supplier's signed note at the named place is launched.
    std::filesystem::create_directories(std::filesystem::path(f->FPath).parent_path());
    // The unnamed stream closes at the end of the statement, so the whole note is on disk before
    // the form looks for it.
    std::ofstream(f->FPath) << xml;
    // The same result page as before; what differs is that the file now exists, and this turns the
    // message into success and enables the launch.
    f->DocumentoCompleto(EnderecosPortal{}.Resultado(), "<div>NF-e</div>");
    EXPECT_EQ(Messages().Last().text, "XML " + f->FPath + " gerado com sucesso!");
    EXPECT_TRUE(f->BtnLancarXML->Enabled());
    f->LancaXML();
    ASSERT_EQ(lancados.size(), 1u);
    // The same note with one value changed is refused.
    std::string mudado = xml;
    // Both texts are ten characters long, so just one digit changes and the XML stays well formed.
    // The signature no longer matches the content. replace throws if the supplied note lacks this
    // value.
    mudado.replace(mudado.find("<vUnTrib>5"), 10, "<vUnTrib>6");
    std::ofstream(f->FPath, std::ios::trunc) << mudado;
    f->LancaXML();
    // The count stays at one, which shows that LancaXML reads the file anew at each call and does
    // not reuse the note it verified before.
    EXPECT_EQ(lancados.size(), 1u);
}

TEST_F(PortalForm, SemNavegadorAFormaAvisaENaoConsulta) {
    TfrmBuscarXML f(nullptr, std::make_unique<NavegadorIndisponivel>(), EnderecosPortal{}, pasta.Path(), {});
    f.Show();
    EXPECT_TRUE(f.LblNavegador->Visible());
    EXPECT_EQ(f.LblNavegador->Caption(), kNavegadorIndisponivel);
    EXPECT_FALSE(f.BtnBuscarXML->Enabled());
    EXPECT_FALSE(f.BtnPegarHTML->Enabled());
    f.edtCaptcha->SetText("x7k2");
    // The captcha is filled and the boxes counted beforehand, so a box raised by the query would
    // show as a higher count.
    const auto caixas = Messages().Shown().size();
    f.ConsultaChave();  // nothing to drive: no error box, nothing thrown
    EXPECT_EQ(Messages().Shown().size(), caixas);
    // A new query must not bring the search button back while there is no browser.
    f.NovaConsulta();
    EXPECT_FALSE(f.BtnBuscarXML->Enabled());
}

TEST_F(PortalForm, CaptchaDaPaginaDeConsulta) {
    // These eight bytes include one above 127 and both line-end characters, so decoding that
    // treated them as text would show.
    const std::string png("\x89PNG\r\n\x1a\n", 8);
    const std::string html = "<img id=x_imgCaptcha src=\"data:image/png;base64," + platform::cert::base64Encode(png) +
                             "\"> <INPUT id=ctl00_ContentPlaceHolder1_token>";
    const auto bytes = CaptchaDaPagina(html);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), png);
    EXPECT_TRUE(CaptchaDaPagina("<html/>").empty());
}

// "Importação Direta": the file is chosen among the XML files; a path that names no file imports nothing.
TEST_F(PortalForm, ImportacaoDiretaEscolheOArquivoXml) {
    const std::string xml = pasta.Path() + "/nota.xml";
    std::ofstream(xml) << "<nfeProc/>";
    std::vector<std::string> importados;
    // Closing after an import takes the window out of PrincipalXMLAberto at once, but no events
    // are processed here, so the object still exists and the test deletes it at the end.
    auto* f = new TPrincipalXML(nullptr, [&](const std::string& a) { importados.push_back(a); return true; }, {});
    f->Show();
    std::string filtro;
    // The first hook names a file that does not exist and keeps the filter it was offered.
    // Importing that path must call nothing and leave the window open for another try.
    ui::FileDialog::SetHook([&](const ui::FileDialog& d) -> std::optional<std::string> {
        filtro = d.Filter();
        return pasta.Path() + "/outra.xml";
    });
    f->BtnProcurar->Click();
    EXPECT_EQ(filtro, "Arquivos XML (*.xml)|*.xml");
    f->BtnImportarArquivo->Click();
    EXPECT_TRUE(importados.empty());
    EXPECT_EQ(PrincipalXMLAberto(), f);
    ui::FileDialog::SetHook([&](const ui::FileDialog&) -> std::optional<std::string> { return xml; });
    f->BtnProcurar->Click();
    // The hook is shared by all file dialogs and refers to locals of this test, so it is cleared
    // once the choice is made.
    ui::FileDialog::SetHook({});
    EXPECT_EQ(f->EdtArquivo->Text(), xml);
    f->BtnImportarArquivo->Click();
    EXPECT_EQ(importados, std::vector<std::string>{xml});
    EXPECT_EQ(PrincipalXMLAberto(), nullptr);
    delete f;
}

}  // namespace
