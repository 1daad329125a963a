/*
 * Two windows for bringing in a supplier's XML: one queries the portal by access key, the other is
 * a small menu that imports a chosen file or passes a key on. In the first, NovaConsulta opens the
 * query page, DocumentoCompleto reacts to each loaded page, ConsultaChave sends the key with the
 * typed captcha, and the result page leads to MostraXML, which verifies the file at the key's
 * place before LancaXML can hand it over. The buttons' enabled states carry the stage of the query
 * between these calls. The second window records itself in a static pointer while it is open.
 */
#include "backoffice/purchases/portal_form.h"

#include <backoffice/base/cliques.h>
#include "backoffice/purchases/form_helpers.h"

#include <platform/ui/dialogs.h>
#include <platform/ui/messages.h>
#include <platform/util/text.h>

#include <filesystem>
#include <fstream>

namespace backoffice::purchases {

using namespace detail;

namespace {

// Returned by reference so that the constructor, the close handler and the destructor can all set
// it; null while no shell is open.
TPrincipalXML*& Shell() {
    static TPrincipalXML* f = nullptr;
    return f;
}

void CaixaErro(const std::string& texto) { ui::MessageBox(texto, "Erro", ui::MB_OK | ui::MB_ICONERROR); }

ui::Label* Rotulo(ui::Component* dono, ui::Control* pai, const char* texto, int x, int y, int w = 300) {
    auto* l = Poe<ui::Label>(dono, pai, "", x, y, w, 16);
    l->SetCaption(texto);
    return l;
}

}  // namespace

// Fails loudly instead of ignoring the query. ConsultaChave asks SemNavegador first, so a browser
// that reports itself unavailable is stopped before this call.
void NavegadorIndisponivel::Consulta(const std::string&, const std::string&) {
    throw std::runtime_error(kNavegadorIndisponivel);
}

// The form owns the browser, which may be null; SemNavegador covers that case. The launch callback
// may be empty too.
TfrmBuscarXML::TfrmBuscarXML(ui::Component* owner, std::unique_ptr<NavegadorPortal> navegador,
                             EnderecosPortal enderecos, std::string pasta,
                             std::function<void(const std::string&)> lancaXml)
    : TForm(owner), navegador_(std::move(navegador)), enderecos_(std::move(enderecos)), pasta_(std::move(pasta)),
      lancaXml_(std::move(lancaXml)) {
    SetName("frmBuscarXML");
    SetCaption("Importa XML | Receita Federal | Entrada por Chave de acesso");
    SetClientSize(760, 520);
    // The form sees keys before the focused control does, so Escape closes it even while an edit
    // has the focus.
    SetKeyPreview(true);
    Rotulo(this, this, "Chave da Nota :", 8, 8);
    edtChaveNFe = Poe<common::TEdit>(this, this, "edtChaveNFe", 8, 26, 420, 22);
    Rotulo(this, this, "Digite o código da imagem ao lado: ", 8, 56);
    edtCaptcha = Poe<common::TEdit>(this, this, "edtCaptcha", 8, 74, 200, 22);
    ImgCaptcha = Poe<ui::Image>(this, this, "ImgCaptcha", 440, 8, 300, 70);
    LblImagem = Rotulo(this, this, "Clique aqui caso não consiga visualizar a imagem", 440, 82);
    BtnBuscarXML = Botao(this, this, "BtnBuscarXML", "Buscar XML", 8, 104, 120, 28);
    BtnPegarHTML = Botao(this, this, "BtnPegarHTML", "Pegar HTML", 134, 104, 120, 28);
    BtnNovaConsulta = Botao(this, this, "BtnNovaConsulta", "Nova Consulta", 260, 104, 120, 28);
    BtnGerarXML = Botao(this, this, "BtnGerarXML", "Gerar XML", 386, 104, 120, 28);
    BtnGerarXML->SetVisible(false);
    BtnLancarXML = Botao(this, this, "BtnLancarXML", "Lançar XML", 512, 104, 120, 28);
    BtnLancarXML->SetEnabled(false);
    LblConectando = Rotulo(this, this, "Conectando ao SEFAZ", 8, 138);
    Progresso = Poe<ui::ProgressBar>(this, this, "Progresso", 160, 138, 580, 16);
    LblConectando->SetVisible(false);
    Progresso->SetVisible(false);
    Paginas = Poe<ui::PageControl>(this, this, "Paginas", 4, 160, 752, 356);
    // Creates the three tabs, so it must run before the memo and the labels that use them as
    // parents.
    Abas(Paginas, {{&TabHTML, "Dados HTML"}, {&TabXML, "Dados XML"}, {&TabSobre, "Sobre"}});
    MemoHTML = Poe<common::TMemo>(this, TabHTML, "MemoHTML", 4, 4, 736, 316);
    LblXml = Rotulo(this, TabXML, "", 8, 8, 720);
    auto* sobre = Rotulo(this, TabSobre,
                         "OS ARQUIVOS GERADOS POR ESTE PROGRAMA NÃO SUBSTITUEM O XML ORIGINAL DA NF-E! Solicite aos "
                         "fornecedores o envio do xml original, além de obrigatório, é mais seguro.",
                         8, 8, 720);
    // Rotulo makes labels 16 high, too low for this long warning, so the height is raised to 80.
    sobre->SetBounds(8, 8, 720, 80);
    // Lies at the same place as LblConectando; both start hidden.
    LblNavegador = Rotulo(this, this, kNavegadorIndisponivel, 8, 138, 740);
    LblNavegador->SetVisible(false);

    // The label under the picture stays clickable while BtnNovaConsulta is disabled, so a new
    // captcha can still be asked for. BtnBuscarXML and BtnPegarHTML run the same query.
    LigaCliques(this, {{BtnNovaConsulta, &TfrmBuscarXML::NovaConsulta}, {LblImagem, &TfrmBuscarXML::NovaConsulta},
                       {BtnBuscarXML, &TfrmBuscarXML::ConsultaChave}, {BtnPegarHTML, &TfrmBuscarXML::ConsultaChave},
                       {BtnGerarXML, &TfrmBuscarXML::MostraXML}, {BtnLancarXML, &TfrmBuscarXML::LancaXML}});
    OnKeyDown = [this](ui::Component&, ui::Word& k, ui::ShiftState) {
        if (k == ui::VK_ESCAPE) Close();
    };
    Criado();
    // Comes last because it touches the buttons, the memo and the browser label, which must all
    // exist by then.
    NovaConsulta();
}

// More than a test: when there is no usable browser it also shows the notice and disables both
// query buttons.
bool TfrmBuscarXML::SemNavegador() {
    if (navegador_ && navegador_->Disponivel()) return false;
    LblNavegador->SetVisible(true);
    BtnBuscarXML->SetEnabled(false);
    BtnPegarHTML->SetEnabled(false);
    return true;
}

TfrmBuscarXML::~TfrmBuscarXML() = default;

void TfrmBuscarXML::NovaConsulta() {
    BtnNovaConsulta->SetEnabled(false);
    BtnGerarXML->SetEnabled(false);
    edtCaptcha->SetText("");
    BtnBuscarXML->SetEnabled(true);
    MemoHTML->Lines().Clear();
    // Must follow the enabling of BtnBuscarXML above, which it undoes when there is no browser.
    if (SemNavegador()) return;
    navegador_->Navega(enderecos_.Consulta());
}

void TfrmBuscarXML::ConsultaChave() {
    if (SemNavegador()) return;
    const std::string chave = DigitosDaChave(edtChaveNFe->Text());
    // The edit shows the stripped digits, so the user sees exactly what is checked and sent.
    // MostraXML later reads the key from this edit again.
    edtChaveNFe->SetText(chave);
    if (!ChaveNFeValida(chave)) {
        CaixaErro(kChaveInvalida);
        Foca(edtChaveNFe);
        return;
    }
    // Both refusals come before any button is disabled, so the user can correct the field and try
    // again with the same captcha.
    if (platform::util::Trim(edtCaptcha->Text()).empty()) {
        CaixaErro(kDigiteCaptcha);
        Foca(edtCaptcha);
        return;
    }
    MemoHTML->Lines().Clear();
    // Blocks a second query while this one is pending; DocumentoCompleto enables buttons again
    // when a page arrives.
    for (auto* b : {BtnBuscarXML, BtnPegarHTML, BtnNovaConsulta, BtnGerarXML}) b->SetEnabled(false);
    try {
        navegador_->Consulta(chave, edtCaptcha->Text());
    } catch (...) {
        // After a failure no result page may follow to enable the button, so it is done here
        // before the error goes on to the caller. BtnBuscarXML stays disabled until NovaConsulta
        // runs.
        BtnNovaConsulta->SetEnabled(true);
        throw;
    }
    Paginas->SetActivePage(TabHTML);
}

// Takes each loaded page as address and HTML. Cases that return have set their own buttons; the
// two failures break out to the shared ending, which clears the captcha and allows a new query.
void TfrmBuscarXML::DocumentoCompleto(const std::string& url, const std::string& html) {
    switch (ClassificaPagina(enderecos_, url)) {
        case PaginaPortal::Consulta: {
            const auto png = CaptchaDaPagina(html);
            if (png.empty()) return;
            const std::string arquivo = pasta_ + "/captcha.png";
            // The stream is a temporary, closed at the end of this statement, so the picture is
            // complete on disk before LoadFromFile reads it. Each new captcha overwrites the last.
            std::ofstream(arquivo, std::ios::binary).write(reinterpret_cast<const char*>(png.data()),
                                                            static_cast<std::streamsize>(png.size()));
            try {
                ImgCaptcha->LoadFromFile(arquivo);
            } catch (const std::exception& e) {
                CaixaErro(e.what());
                return;
            }
            BtnPegarHTML->SetEnabled(true);
            return;
        }
        case PaginaPortal::VisualizacaoCompleta:
            // The full view is not read; the browser is sent on to the print address instead.
            if (navegador_) navegador_->Navega(enderecos_.Impressao());
            return;
        case PaginaPortal::Resultado:
            // The text is filled in before MostraXML, whose message box then appears over a page
            // already shown.
            MemoHTML->Lines().SetText(TextoDoResultado(html));
            ImgCaptcha->Clear();
            BtnGerarXML->SetEnabled(true);
            MostraXML();
            return;
        case PaginaPortal::Inexistente:
            CaixaErro(kNFeInexistente);
            break;
        case PaginaPortal::Outra:
            CaixaErro("Erro carregando URL: " + url);
            break;
    }
    ImgCaptcha->Clear();
    BtnGerarXML->SetEnabled(true);
    BtnNovaConsulta->SetEnabled(true);
}

// Fixes FPath from the key in the edit at this moment. LancaXML uses FPath, so changing the edit
// afterwards does not change which file is launched.
void TfrmBuscarXML::MostraXML() {
    // The page text is shown only; the XML to launch is the supplier's own file at the named place.
    FPath = CaminhoXmlDaChave(pasta_, DigitosDaChave(edtChaveNFe->Text()));
    LblXml->SetCaption(FPath);
    // The portal hands back a page, not the file: success only when a sound XML is at the place.
    const std::string erro = VerificaXmlParaLancar(FPath);
    // Enabled whether or not the file verifies, so a refusal still leaves a way to go on; only
    // BtnLancarXML depends on the outcome.
    for (auto* b : {BtnNovaConsulta, BtnPegarHTML}) b->SetEnabled(true);
    BtnLancarXML->SetEnabled(erro.empty());
    if (!erro.empty()) {
        CaixaErro("XML " + FPath + " não foi gerado: " + erro);
        return;
    }
    ui::MessageBox("XML " + FPath + " gerado com sucesso!", "Informação", ui::MB_OK | ui::MB_ICONINFORMATION);
}

void TfrmBuscarXML::LancaXML() {
    // Verified again because the file may have been replaced or removed since MostraXML enabled
    // the button.
    const std::string erro = VerificaXmlParaLancar(FPath);
    if (!erro.empty()) {
        CaixaErro("XML não pode ser lançado: " + erro);
        return;
    }
    if (lancaXml_) lancaXml_(FPath);
}

void TfrmBuscarXML::ProgressoNavegador(int posicao, int maximo) {
    // Position 30 of 100 shows the bar; a maximum of 0, a position of -1 or one above the maximum
    // hides it with its label.
    const bool mostra = maximo > 0 && posicao >= 0 && posicao <= maximo;
    Progresso->SetVisible(mostra);
    LblConectando->SetVisible(mostra);
    if (!mostra) return;
    // The maximum goes first, so a position of 500 out of 1000 is not set while the bar still ends
    // at an earlier 100.
    Progresso->SetMax(maximo);
    Progresso->SetPosition(posicao);
}

TPrincipalXML* PrincipalXMLAberto() { return Shell(); }

TPrincipalXML::TPrincipalXML(ui::Component* owner, std::function<bool(const std::string&)> importaArquivo,
                             std::function<void(const std::string&)> buscaChave)
    : TForm(owner), importaArquivo_(std::move(importaArquivo)), buscaChave_(std::move(buscaChave)) {
    Shell() = this;
    SetName("PrincipalXML");
    SetCaption("Importador XML Varnesk System");
    SetClientSize(620, 200);
    BtnDireta = Botao(this, this, "BtnDireta", "Importação Direta", 8, 8, 120, 28);
    BtnDownload = Botao(this, this, "BtnDownload", "Download do XML", 8, 40, 120, 28);
    FrameComXML = Poe<ui::Panel>(this, this, "FrameComXML", 140, 8, 470, 180);
    Rotulo(this, FrameComXML, "Caminho do arquivo XML :", 8, 8);
    EdtArquivo = Poe<common::TEdit>(this, FrameComXML, "EdtArquivo", 8, 26, 420, 22);
    BtnProcurar = Botao(this, FrameComXML, "BtnProcurar", "...", 432, 26, 26, 22);
    EdtArquivo->SetText("Selecione o Caminho do Arquivo");
    BtnImportarArquivo = Botao(this, FrameComXML, "BtnImportarArquivo", "Importar", 8, 56, 120, 28);
    FrameSemXML = Poe<ui::Panel>(this, this, "FrameSemXML", 140, 8, 470, 180);
    Rotulo(this, FrameSemXML, "Chave da Nota :", 8, 8);
    EdtChave = Poe<common::TEdit>(this, FrameSemXML, "EdtChave", 8, 26, 450, 22);
    EdtChave->SetText("Digite a Chave Aqui");
    BtnImportarChave = Botao(this, FrameSemXML, "BtnImportarChave", "Importar", 8, 56, 120, 28);
    // Both panels occupy the same rectangle, so one is hidden whenever the other shows; the window
    // starts with the file import.
    FrameSemXML->SetVisible(false);
    LigaCliques(this, {{BtnDireta, &TPrincipalXML::MostraDireta}, {BtnDownload, &TPrincipalXML::MostraDownload},
                       {BtnImportarArquivo, &TPrincipalXML::ImportarArquivo},
                       {BtnImportarChave, &TPrincipalXML::ImportarChave},
                       {BtnProcurar, &TPrincipalXML::ProcuraArquivo}});
    // The NF-e program's shell offers the file import only.
    BtnDownload->SetVisible(static_cast<bool>(buscaChave_));
    // Clears the pointer on closing, without waiting for the object to be destroyed; the
    // destructor covers a form destroyed without being closed.
    OnClose = [](ui::Component&, ui::CloseAction&) { Shell() = nullptr; };
    Criado();
}

TPrincipalXML::~TPrincipalXML() {
    // The comparison keeps an older shell's destruction from wiping the pointer to a newer one.
    if (Shell() == this) Shell() = nullptr;
}

void TPrincipalXML::MostraDireta() {
    FrameSemXML->SetVisible(false);
    FrameComXML->SetVisible(true);
}

void TPrincipalXML::MostraDownload() {
    FrameComXML->SetVisible(false);
    FrameSemXML->SetVisible(true);
}

void TPrincipalXML::ProcuraArquivo() {
    ui::OpenDialog d(this);
    d.SetFilter("Arquivos XML (*.xml)|*.xml");
    // Cancelling the dialog leaves the path as it was.
    if (d.Execute()) EdtArquivo->SetText(d.FileName());
}

void TPrincipalXML::ImportarArquivo() {
    std::error_code ec;
    // With the error code, a path that cannot be examined counts as no file instead of throwing.
    // The initial prompt text is normally no file either, so the click then does nothing.
    if (!std::filesystem::is_regular_file(EdtArquivo->Text(), ec)) return;
    // Closes only when the import reports success; otherwise the window stays open with the path
    // for another attempt.
    if (importaArquivo_ && importaArquivo_(EdtArquivo->Text())) Close();
}

void TPrincipalXML::ImportarChave() {
    // The key is passed as typed, without stripping or checking here. The callback returns no
    // result, so the window closes after it unless it throws.
    if (buscaChave_) buscaChave_(EdtChave->Text());
    Close();
}

}  // namespace backoffice::purchases
