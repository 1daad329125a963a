/*
 * Packs one month's fiscal files into at most two zip archives and hands them to the e-mail form.
 * FormShow loads the company's source folders, Opcoes turns the controls into an OpcoesBackupXml,
 * and the click handlers build fresh BackupXml objects from it. BackupXml keeps no result of its
 * own: Gera writes to the output folder and Arquivos looks there, so that folder is what links
 * generating to sending. XML files are picked by the month folder they sit in, PDFs by characters
 * of their file names.
 */
#include "backoffice/admin/email_xml.h"

#include "backoffice/admin/arquivo_zip.h"
#include "backoffice/admin/controles.h"

#include <common/dialog.h>
#include <common/send_email_form.h>
#include <platform/db/lookup.h>
#include <platform/db/transaction.h>
#include <platform/sys/datetime.h>
#include <platform/sys/paths.h>
#include <platform/ui/application.h>
#include <platform/ui/messages.h>
#include <platform/util/text.h>

#include <algorithm>
#include <filesystem>
#include <regex>

namespace backoffice::admin {

namespace fs = std::filesystem;
namespace ui = platform::ui;

// With '0' and 2, "3" becomes "03" and "12" stays as it is; a longer text is never cut.
std::string PreencheEsquerda(const std::string& texto, char c, int n) {
    std::string s = texto;
    while (static_cast<int>(s.size()) < n) s.insert(s.begin(), c);
    return s;
}

bool DiretorioVazio(const std::string& pasta) {
    std::error_code ec;
    // With the error code a folder that cannot be opened gives no entries instead of throwing, so
    // it counts as empty.
    for (const auto& e : fs::directory_iterator(pasta, ec))
        if (e.is_regular_file()) return false;
    return true;
}

namespace {
// The archives this form writes, of any month.
const std::regex kArquivoDoBackup(R"(\d{6}_(XML|PDF)\.zip)");

// The listing is complete before the caller acts on it, so Gera can delete files while looping. A
// folder that cannot be opened gives an empty list, which the searches treat as nothing found.
std::vector<fs::directory_entry> Entradas(const std::string& pasta) {
    std::vector<fs::directory_entry> v;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(pasta, ec)) v.push_back(e);
    // Directory iteration has no defined order; sorting makes the packing order repeatable.
    std::sort(v.begin(), v.end(), [](const auto& a, const auto& b) { return a.path() < b.path(); });
    return v;
}

// The searches join paths by plain concatenation, so each folder passed to them must end with a
// delimiter.
std::string ComBarra(const std::string& p) { return platform::sys::IncludeTrailingPathDelimiter(p); }
}  // namespace

// Year 2024 and month 3 give "202403". The same text names the archives, is compared with the
// month folders and, without its first two digits, is looked for in the PDF names.
std::string BackupXml::AnoMes() const { return std::to_string(o_.ano) + PreencheEsquerda(std::to_string(o_.mes), '0', 2); }
std::string BackupXml::ArquivoXml() const { return o_.saida + AnoMes() + "_XML.zip"; }
std::string BackupXml::ArquivoPdf() const { return o_.saida + AnoMes() + "_PDF.zip"; }

// Looks at the disk, not at what this object did, so an archive from an earlier run for the same
// month counts too. That is how a new BackupXml can report what another one built.
std::vector<std::string> BackupXml::Arquivos() const {
    std::vector<std::string> v;
    for (const auto& a : {ArquivoXml(), ArquivoPdf()})
        if (platform::sys::FileExists(a)) v.push_back(a);
    return v;
}

void BackupXml::Gera(std::vector<std::string>& avisos) {
    // Archives of other months go as well, and they go before anything is searched: a run that
    // finds no files still leaves the earlier archives deleted.
    for (const auto& e : Entradas(o_.saida)) {
        // The whole name must match, case included: "202403_XML.zip" is removed,
        // "copy_202403_XML.zip" is kept.
        if (!e.is_regular_file() || !std::regex_match(e.path().filename().string(), kArquivoDoBackup)) continue;
        std::error_code ec;
        // A file that cannot be removed is reported and the run goes on.
        if (!fs::remove(e.path(), ec)) avisos.push_back(e.path().string() + ": " + ec.message());
    }
    if (o_.nfe) {
        // An empty setting means no folder is configured, and the search is skipped instead of
        // starting from a bare delimiter.
        if (o_.xml && !o_.pastaNFe.empty()) BuscaPastaMes(ComBarra(o_.pastaNFe), "NFE");
        if (o_.pdf && !o_.pastaPDFNFe.empty()) BuscaPDFs(ComBarra(o_.pastaPDFNFe));
    }
    if (o_.nfce) {
        // The NFC-e folders are fixed under the program folder, so there is no setting to test.
        if (o_.xml) BuscaPastaMes(ComBarra(o_.programa) + "XMLs/NFCe/Transmitidas/", "NFCE");
        if (o_.pdf) BuscaPDFs(ComBarra(o_.programa) + "XMLs/NFCe/PDFs/");
    }
}

// A month folder is found at any depth; only its subfolder named after the kind is taken.
void BackupXml::BuscaPastaMes(const std::string& pasta, const std::string& tipo) {
    for (const auto& e : Entradas(pasta)) {
        if (!e.is_directory()) continue;
        const std::string d = e.path().filename().string();
        if (d == AnoMes()) {
            const std::string sub = platform::sys::FindFileNoCase(pasta + d + "/", tipo);
            // The check skips a month folder that lacks the kind's subfolder.
            if (platform::sys::DirectoryExists(sub)) BuscaArquivosPasta(ComBarra(sub));
        }
        // The descent goes on whether or not the folder matched. For March 2024, both 202403/NFE
        // and 1/202403/NFE under the starting folder are packed.
        BuscaPastaMes(pasta + d + "/", tipo);
    }
}

void BackupXml::BuscaArquivosPasta(const std::string& pasta) {
    std::vector<std::string> lista;
    for (const auto& e : Entradas(pasta)) {
        // Each subfolder packs its own files before this folder packs the ones collected here.
        // File extensions are not looked at.
        if (e.is_directory()) BuscaArquivosPasta(ComBarra(e.path().string()));
        else if (e.is_regular_file()) lista.push_back(e.path().string());
    }
    // Without files no archive is opened, so Arquivos stays empty when nothing was found and the
    // user can be told so.
    if (!lista.empty()) CompactaArquivos(lista, "XML");
}

// The prints are named after the access key, whose characters 3 to 6 are the
// year and month of issue.
void BackupXml::BuscaPDFs(const std::string& pasta) {
    // "202403" gives "2403", the year and month as they stand in the key.
    const std::string chave = AnoMes().substr(2, 4);
    std::vector<std::string> lista;
    for (const auto& e : Entradas(pasta)) {
        if (e.is_directory()) {
            BuscaPDFs(ComBarra(e.path().string()));
        } else if (e.is_regular_file()) {
            const std::string nome = e.path().filename().string();
            // A name such as "35240312.pdf" holds "2403" from index 2 and is taken for March 2024.
            // The length test comes first because compare throws when its start lies beyond the
            // end of the name. Neither the folder's name nor the extension matters.
            if (nome.size() >= 6 && nome.compare(2, 4, chave) == 0) lista.push_back(e.path().string());
        }
    }
    if (!lista.empty()) CompactaArquivos(lista, "PDF");
}

void BackupXml::CompactaArquivos(const std::vector<std::string>& lista, const std::string& tipo) {
    // Called once per folder that has matches, so one Gera may open the same archive several
    // times. A kind other than "XML" goes to the PDF archive.
    ArquivoZip zip(tipo == "XML" ? ArquivoXml() : ArquivoPdf());
    // Entries carry the bare file name, so the source folder structure is not kept in the archive.
    for (const auto& a : lista) zip.Adiciona(a, platform::sys::ExtractFileName(a));
    zip.Fecha();
}

// ---- the form

namespace {
// The order is the calendar's: the combo position is the month minus one, and Opcoes adds the one
// back.
const char* const kMeses[] = {"JANEIRO", "FEVEREIRO", "MARÇO",    "ABRIL",   "MAIO",     "JUNHO",
                              "JULHO",   "AGOSTO",    "SETEMBRO", "OUTUBRO", "NOVEMBRO", "DEZEMBRO"};

platform::ui::CheckBox* Caixa(ui::Form* f, ui::Control* pai, const char* nome, const char* texto, int x, int y) {
    auto* c = Legendado<ui::CheckBox>(f, pai, nome, texto, x, y, 140, 22);
    // Both documents and both file kinds start selected.
    c->SetChecked(true);
    return c;
}

ui::Button* Botao(ui::Form* f, const char* nome, const char* texto, int x, int y, int w) {
    return Legendado<ui::Button>(f, f, nome, texto, x, y, w, 28);
}
}  // namespace

std::string TfrmEmailXML::PastaPadrao() { return platform::sys::ProgramFolder() + "FISCAIS/XML/"; }

TfrmEmailXML::TfrmEmailXML(ui::Component* owner, const ContextoForms& cx) : TForm(owner), cx_(cx) {
    SetName("frmEmailXML");
    SetCaption("Backup XML");
    SetClientSize(440, 300);
    auto* l = new ui::Label(this);
    l->SetParent(this);
    l->SetCaption("Salvar em");
    l->SetBounds(10, 10, 100, 16);
    edtCaminho = new common::TEdit(this);
    edtCaminho->SetName("edtCaminho");
    edtCaminho->SetParent(this);
    // The path comes only from the folder dialog or PastaPadrao, and both end it with the
    // delimiter that BackupXml needs when it appends the archive name.
    edtCaminho->SetReadOnly(true);
    edtCaminho->SetBounds(10, 28, 380, 24);
    btnCaminho = Botao(this, "btnCaminho", "...", 396, 26, 34);
    auto* mesAno = new ui::GroupBox(this);
    mesAno->SetParent(this);
    mesAno->SetCaption("Mês / Ano ");
    mesAno->SetBounds(10, 60, 420, 60);
    cbMes = new common::TComboBox(this);
    cbMes->SetName("cbMes");
    cbMes->SetParent(mesAno);
    // A fixed list allows no free text, so Opcoes can work from the position alone.
    cbMes->SetStyle(ui::ComboStyle::DropDownList);
    cbMes->SetCharCase(ui::CharCase::UpperCase);
    cbMes->SetBounds(10, 24, 200, 24);
    cbAno = new common::TComboBox(this);
    cbAno->SetName("cbAno");
    cbAno->SetParent(mesAno);
    cbAno->SetStyle(ui::ComboStyle::DropDownList);
    cbAno->SetBounds(220, 24, 120, 24);
    auto* tipo = new ui::GroupBox(this);
    tipo->SetParent(this);
    tipo->SetCaption("Selecione o tipo do XML ");
    tipo->SetBounds(10, 126, 205, 60);
    chkNFe = Caixa(this, tipo, "chkNFe", "NFe", 10, 26);
    chkNFCe = Caixa(this, tipo, "chkNFCe", "NFCe", 100, 26);
    auto* arquivo = new ui::GroupBox(this);
    arquivo->SetParent(this);
    arquivo->SetCaption("Tipo de Arquivo ");
    arquivo->SetBounds(225, 126, 205, 60);
    chkXML = Caixa(this, arquivo, "chkXML", "Arquivo XML", 10, 26);
    chkPDF = Caixa(this, arquivo, "chkPDF", "Arquivo PDF", 110, 26);
    btnBackup = Botao(this, "btnBackup", "Gerar Backup", 120, 200, 150);
    btnEnviar = Botao(this, "btnEnviar", "Enviar Email", 280, 200, 150);
    pnStatus = new ui::Panel(this);
    pnStatus->SetName("pnStatus");
    pnStatus->SetParent(this);
    pnStatus->SetCaption("Aguarde... Gerando Backup.");
    pnStatus->SetBounds(70, 240, 300, 44);
    pnStatus->SetVisible(false);
    Pasta = new ui::FolderDialog(this);
    btnCaminho->OnClick = [this](ui::Component&) { btnCaminhoClick(); };
    btnBackup->OnClick = [this](ui::Component&) { btnBackupClick(); };
    btnEnviar->OnClick = [this](ui::Component&) { btnEnviarClick(); };
    OnShow = [this](ui::Component&) { FormShow(); };
    // The form frees itself on closing, so it must be created with new and not deleted by its
    // opener.
    OnClose = [](ui::Component&, ui::CloseAction& a) { a = ui::CloseAction::Free; };
    CarregaMesAno();
    Criado();
}

void TfrmEmailXML::CarregaMesAno() {
    for (const char* m : kMeses) cbMes->Items().Add(m);
    // Position 0 is 2015. That base is repeated below and in Opcoes, and the three must change
    // together; 2024 is position 9.
    for (int a = 2015; a <= 2500; ++a) cbAno->Items().Add(std::to_string(a));
    int ano = 0, mes = 0, dia = 0;
    platform::sys::DecodeDate(platform::sys::Date(), ano, mes, dia);
    cbMes->SetItemIndex(mes - 1);
    cbAno->SetItemIndex(ano - 2015);
}

void TfrmEmailXML::FormShow() {
    auto& t = cx_.Transacao();
    try {
        // The transaction belongs to the context and may arrive open; pending work is committed,
        // not rolled back, before this read starts its own scope.
        if (t.InTransaction()) t.Commit();
        platform::db::TransactionScope escopo(t);
        // Without a row for the company both folders stay empty, and Gera then skips the NF-e
        // searches.
        if (const auto r = platform::db::QueryRow(
                t, "SELECT PASTA_TRANSMITIDAS_DANFE, CAMINHO_ARQUIVOS_PDF FROM PARAMETROS WHERE COD_EMP = :CODEMP",
                {{"CODEMP", cx_.CodEmp()}})) {
            pastaNFe_ = platform::util::Trim(r->At(0).AsString());
            pastaPDF_ = platform::util::Trim(r->At(1).AsString());
        }
        escopo.Commit();
    } catch (const std::exception& e) {
        // A failed read only warns: the form stays usable, as the NFC-e folders do not depend on
        // these settings.
        ui::MessageBox(std::string("Erro ao buscar os parâmetros: ") + e.what(), "Backup XML", ui::MB_OK | ui::MB_ICONWARNING);
    }
    platform::sys::ForceDirectories(PastaPadrao());
    edtCaminho->SetText(PastaPadrao());
}

void TfrmEmailXML::btnCaminhoClick() {
    Pasta->SetTitle("Selecione a pasta");
    Pasta->SetInitialDir(edtCaminho->Text());
    Pasta->SetFileName("");
    // Cancelling the dialog goes back to the default folder; it does not keep the one chosen
    // before.
    if (Pasta->Execute())
        edtCaminho->SetText(platform::sys::IncludeTrailingPathDelimiter(Pasta->FileName()));
    else
        edtCaminho->SetText(PastaPadrao());
}

OpcoesBackupXml TfrmEmailXML::Opcoes() const {
    OpcoesBackupXml o;
    o.saida = edtCaminho->Text();
    o.ano = 2015 + cbAno->ItemIndex();
    o.mes = cbMes->ItemIndex() + 1;
    o.nfe = chkNFe->Checked();
    o.nfce = chkNFCe->Checked();
    o.xml = chkXML->Checked();
    o.pdf = chkPDF->Checked();
    // Folders kept in the Windows form map under the data root.
    o.pastaNFe = pastaNFe_.empty() ? "" : platform::sys::MapWindowsPath(pastaNFe_);
    // Empty stays empty, because Gera reads an empty folder as not configured.
    o.pastaPDFNFe = pastaPDF_.empty() ? "" : platform::sys::MapWindowsPath(pastaPDF_);
    o.programa = platform::sys::ProgramFolder();
    return o;
}

// Stops at the first problem and reports that one. Gera needs at least one document and one file
// kind, or it would delete the old archives and build nothing.
bool TfrmEmailXML::Confere() {
    if (!chkNFe->Checked() && !chkNFCe->Checked()) {
        common::MensagemDialogo("Nenhum tipo de XML selecionado!", "Backup XML", "ERRO");
        return false;
    }
    if (!chkXML->Checked() && !chkPDF->Checked()) {
        common::MensagemDialogo("É necessário selecionar um tipo de arquivo!", "Backup XML", "ERRO");
        return false;
    }
    if (edtCaminho->Text().empty()) {
        common::MensagemDialogo("Selecione um caminho para salvar o arquivo!", "Backup XML", "ERRO");
        return false;
    }
    return true;
}

void TfrmEmailXML::GeraBackup() {
    pnStatus->SetVisible(true);
    // Lets the panel paint before the packing occupies this thread.
    ui::Application::ProcessMessages();
    BackupXml b(Opcoes());
    std::vector<std::string> avisos;
    try {
        b.Gera(avisos);
    } catch (const std::exception& e) {
        // The exception joins the warnings instead of leaving the method, so the panel is hidden
        // again and the outcome is still judged by the files on disk.
        avisos.push_back(e.what());
    }
    for (const auto& a : avisos)
        ui::MessageBox("Erro ao deletar arquivo: " + a, "Backup XML", ui::MB_OK | ui::MB_ICONWARNING);
    pnStatus->SetVisible(false);
    // Only the empty outcome is reported here. Success is announced by btnBackupClick, so sending
    // an e-mail is not interrupted by that message.
    if (b.Arquivos().empty())
        common::MensagemDialogo("Backup não gerado. XMLs não foram encontrados ou não existe.", "Backup XML", "INFO");
}

void TfrmEmailXML::btnBackupClick() {
    if (!Confere()) return;
    GeraBackup();
    if (!BackupXml(Opcoes()).Arquivos().empty()) common::MensagemDialogo("Backup Concluído!", "Backup XML", "INFO");
}

void TfrmEmailXML::btnEnviarClick() {
    // Archives already there for the chosen month are sent as they are, without a rebuild. Files
    // that arrived later get in only after a new backup.
    if (BackupXml(Opcoes()).Arquivos().empty()) {
        if (!Confere()) return;
        GeraBackup();
    }
    const auto arquivos = BackupXml(Opcoes()).Arquivos();
    // GeraBackup has already told the user that nothing was found.
    if (arquivos.empty()) return;
    std::string contador, razao, cnpj;
    auto& t = cx_.Transacao();
    try {
        if (t.InTransaction()) t.Commit();
        platform::db::TransactionScope escopo(t);
        // If the company has no row the e-mail form still opens, with the recipient and the
        // company data blank.
        if (const auto r = platform::db::QueryRow(
                t, "SELECT EMAIL_CONTADOR, RAZAO_EMP, CNPJ_EMP FROM EMPRESA WHERE COD_EMP = :COD_EMP",
                {{"COD_EMP", cx_.CodEmp()}})) {
            contador = r->At(0).AsString();
            razao = r->At(1).AsString();
            cnpj = r->At(2).AsString();
        }
        escopo.Commit();
    } catch (const std::exception& e) {
        ui::MessageBox(std::string("Erro ao buscar a empresa: ") + e.what(), "Backup XML", ui::MB_OK | ui::MB_ICONWARNING);
        // Unlike in FormShow, a failed read ends the action here, so no message is prepared
        // without the company's data.
        return;
    }
    auto* email = new common::TFrmSendEmail(nullptr, cx_.Db(), cx_.CodUsu());
    email->EdtPara->SetText(contador);
    email->EdtAssunto->SetText("Envio de XML - " + razao);
    email->MemoMensagem->SetText("Segue em anexo o backup do XML referente ao mês de " + cbMes->Text() + "/" +
                                 cbAno->Text() + ". Empresa: " + razao + " CNPJ: " + cnpj);
    for (const auto& a : arquivos) email->LbAnexos->Items().Add(a);
    email->ShowModal();  // it reports the outcome and frees itself
}

}  // namespace backoffice::admin
