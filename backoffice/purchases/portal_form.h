#pragma once
// TPrincipalXML, the importer shell ("Importação Direta" of a file, or
// "Download do XML" by access key), and TfrmBuscarXML, which drives the
// national portal's query page through a browser interface.
#include "backoffice/purchases/portal.h"

#include <common/interposer.h>
#include <platform/ui/extctrls.h>

#include <functional>
#include <memory>

namespace backoffice::purchases {

namespace ui = platform::ui;

// The embedded browser the download form drives; it reports each
// completed document to TfrmBuscarXML::DocumentoCompleto.
class NavegadorPortal {
public:
    virtual ~NavegadorPortal() = default;
    virtual void Navega(const std::string& url) = 0;
    // Puts key and captcha into the page's elements by name
    // ("ctl00$ContentPlaceHolder1$txtChaveAcessoCompleta",
    // "ctl00$ContentPlaceHolder1$txtCaptcha") and clicks
    // "ctl00$ContentPlaceHolder1$btnConsultar"; throws when it cannot.
    virtual void Consulta(const std::string& chave, const std::string& captcha) = 0;
    // False where no browser can be embedded: the form then tells the user
    // and keeps its query buttons off.
    virtual bool Disponivel() const { return true; }
};

// The program's browser where none can be embedded: it loads nothing.
class NavegadorIndisponivel : public NavegadorPortal {
public:
    void Navega(const std::string&) override {}
    void Consulta(const std::string&, const std::string&) override;
    bool Disponivel() const override { return false; }
};

inline constexpr const char* kNavegadorIndisponivel =
    "Consulta pelo portal indisponível: este computador não tem o navegador da consulta. Use a Importação Direta "
    "com o XML recebido do fornecedor.";

class TfrmBuscarXML : public common::TForm {
public:
    TfrmBuscarXML(ui::Component* owner, std::unique_ptr<NavegadorPortal> navegador, EnderecosPortal enderecos,
                  std::string pastaPrograma, std::function<void(const std::string& xml)> lancaXml);
    ~TfrmBuscarXML() override;

    common::TEdit *edtChaveNFe, *edtCaptcha;
    ui::Button *BtnBuscarXML, *BtnPegarHTML, *BtnNovaConsulta, *BtnGerarXML, *BtnLancarXML;
    ui::Image* ImgCaptcha;
    ui::Label *LblImagem, *LblConectando, *LblXml, *LblNavegador;
    ui::ProgressBar* Progresso;
    ui::PageControl* Paginas;
    ui::TabSheet *TabHTML, *TabXML, *TabSobre;
    common::TMemo* MemoHTML;
    std::string FPath;

    void NovaConsulta();
    void ConsultaChave();
    void MostraXML();
    void LancaXML();
    // The browser finished loading `url`; `html` is the document's (the
    // body's, for the result page) inner HTML.
    void DocumentoCompleto(const std::string& url, const std::string& html);
    void ProgressoNavegador(int posicao, int maximo);

private:
    // No browser, or one that cannot load: says so and keeps the query off.
    bool SemNavegador();
    std::unique_ptr<NavegadorPortal> navegador_;
    EnderecosPortal enderecos_;
    std::string pasta_;
    std::function<void(const std::string&)> lancaXml_;
};

class TPrincipalXML : public common::TForm {
public:
    TPrincipalXML(ui::Component* owner, std::function<bool(const std::string& arquivo)> importaArquivo,
                  std::function<void(const std::string& chave)> buscaChave);
    ~TPrincipalXML() override;

    ui::Button *BtnDireta, *BtnDownload, *BtnImportarArquivo, *BtnImportarChave, *BtnProcurar;
    ui::Panel *FrameComXML, *FrameSemXML;
    common::TEdit *EdtArquivo, *EdtChave;

    void MostraDireta();
    void MostraDownload();
    void ImportarArquivo();
    void ImportarChave();
    void ProcuraArquivo();  // the file edit's button: an XML file chosen on disk

private:
    std::function<bool(const std::string&)> importaArquivo_;
    std::function<void(const std::string&)> buscaChave_;
};

// The one open shell, or null.
TPrincipalXML* PrincipalXMLAberto();

}  // namespace backoffice::purchases
