/*
 * Prints boletos from a report template or exports them as PDF, HTML or JPG. Imprimir empties the
 * three datasets, PrepararRelatorio loads the template, binds and fills the datasets and lays out
 * the pages, and Filtro then picks the output. The stream overload reuses that path, switching
 * Filtro to fiPDF and setting pdfStream_ for the length of one call. The template, the datasets
 * and these settings are state of the object, so one object must not run two prints at the same
 * time.
 */
#include "boleto/print/boletofcfr.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>

#include <unistd.h>

#include <QBuffer>
#include <QByteArray>
#include <QImage>

#include <platform/report/engine.h>
#include <platform/report/printing.h>
#include <platform/report/render.h>
#include <platform/report/template.h>
#include <platform/sys/paths.h>
#include <platform/util/text.h>

#include "boleto/boleto.h"
#include "boleto/print/pdfsenha.h"
#include "boleto/print/qrimage.h"

#ifdef MV_BOLETO_PREVIEW
#include <platform/report/preview/previewform.h>
#endif

namespace boleto {

namespace report = platform::report;
namespace sys = platform::sys;
namespace util = platform::util;

void DefinirTabelasBoleto(platform::db::MemDataSet& banco, platform::db::MemDataSet& cedente,
                          platform::db::MemDataSet& titulo);

namespace {

// Finds the extension anywhere in the text and in any case, so "modelo.Rpt" counts as a file name.
bool IsTemplateFileName(const std::string& name) {
    const std::string upper = util::UpperCase(name);
    return upper.find(".FR3") != std::string::npos || upper.find(".RPT") != std::string::npos;
}

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

TOrviBoletoFCFR::TOrviBoletoFCFR() { DefinirTabelasBoleto(banco_, cedente_, titulo_); }

TOrviBoletoFCFR::~TOrviBoletoFCFR() = default;

TOrviTitulo& TOrviBoletoFCFR::Titulo() const {
    if (!OrviBoleto()) throw EOrviBoleto("Componente não está associado a OrviBoleto");
    return OrviBoleto()->ListadeBoletos()[0];
}

// FastReportFile holds either a path or the template text itself. Returns true when the template
// came from a file, false when it was parsed from the text.
bool TOrviBoletoFCFR::CarregaFastReportFile() {
    const std::string nome = util::Trim(FastReportFile);
    if (nome.empty()) throw EOrviBoletoFCFR("Caminho ou o arquivo de impressão do boleto não assinalado.");
    if (IsTemplateFileName(nome)) {
        const std::string path = NativePath(nome);
        if (!sys::FileExists(path))
            throw EOrviBoletoFCFR("Caminho do arquivo de impressão do boleto \"" + nome + "\" inválido.");
        report_ = report::parseTemplate(ReadAll(path), path, sys::ExtractFilePath(path));
        // Set only after the parse succeeds, because PrepararRelatorio takes a non-empty
        // templateFile_ as a loaded template.
        templateFile_ = path;
        return true;
    }
    templateFile_.clear();
    report_ = report::parseTemplate(nome, "(texto)", sys::ProgramFolder());
    return false;
}

// Loading replaces report_ and its bindings with it, so this must run after CarregaFastReportFile.
// The names are those the template uses to reach the data.
void TOrviBoletoFCFR::HabilitarDataSets() {
    report_.bindDataSet("Banco", banco_);
    report_.bindDataSet("Titulo", titulo_);
    report_.bindDataSet("Cedente", cedente_);
}

void TOrviBoletoFCFR::CarregarLogosRelatorio() {
    for (const char* nome : {"Logo_1", "Logo_2", "Logo_3"}) {
        // The cast gives null both for a missing object and for one that is not a picture, so a
        // template may leave out any of the logos.
        auto* picture = dynamic_cast<report::PictureObject*>(report_.findObject(nome));
        if (!picture) continue;
        std::string bytes(picture->bytes.begin(), picture->bytes.end());
        CarregaLogo(bytes, OrviBoleto()->Banco().Numero());
        picture->bytes.assign(bytes.begin(), bytes.end());
    }
}

// Runs before an object is printed and reads the EMV field at that moment, so the code follows the
// current title. Visibility and bytes are set on each call because the same picture object serves
// every title: one without EMV must neither show the previous code nor stay hidden for the next.
void TOrviBoletoFCFR::DesenharQRCodePIX(report::ReportObject& obj) {
    if (obj.name != "ImgEmvQrcode") return;
    auto* picture = dynamic_cast<report::PictureObject*>(&obj);
    if (!picture) return;
    const std::string emv = util::Trim(titulo_.FieldByName("EMV").AsString());
    picture->visible = !emv.empty();
    picture->bytes.clear();
    if (!emv.empty()) picture->bytes = detail::QrCodePng(emv);
}

bool TOrviBoletoFCFR::PrepararRelatorio(report::PreparedReport& pages) {
    // The template is loaded once in thread mode, on every call otherwise.
    if (!ModoThread || templateFile_.empty()) CarregaFastReportFile();
    HabilitarDataSets();
    // Must be in place before prepare, and is set on each call because loading a template replaces
    // report_. The lambda holds this, so the report must not be used after the object is gone.
    report_.beforeObjectPrint = [this](report::ReportObject& obj) { DesenharQRCodePIX(obj); };
    PreencherDados();
    CarregarLogosRelatorio();
    pages = report::prepare(report_);
    return !pages.pages.empty();
}

void TOrviBoletoFCFR::Imprimir() {
    TOrviBoletoFCClass::Imprimir();
    // Clears the rows of the previous print so that they do not appear again in this one.
    banco_.EmptyDataSet();
    cedente_.EmptyDataSet();
    titulo_.EmptyDataSet();
    report::PreparedReport pages;
    if (!PrepararRelatorio(pages)) return;
    if (!TituloPreview.empty()) report_.title = TituloPreview;
    if (Filtro == fiNenhum || Filtro == fiPDF)
        ImprimirOuPdf(pages);
    else
        ExportarHtmlOuJpg(pages);
}

void TOrviBoletoFCFR::ImprimirOuPdf(const report::PreparedReport& pages) {
    if (Filtro == fiPDF) {
        ExportarPdf(pages);
        return;
    }
    // Thread mode goes straight to the printer, with no preview and no setup dialog whatever the
    // other settings say.
    if (!MostrarPreview || ModoThread) {
        report::PrintOptions options;
        options.printer = Impressora.empty() ? report::defaultPrinter() : Impressora;
        options.copies = NumCopias();
        options.showDialog = MostrarSetup && !ModoThread;
        options.documentName = report_.title;
        report::print(pages, options);
        return;
    }
    // A custom preview takes precedence over the built-in one and is the only one available when
    // MV_BOLETO_PREVIEW is not defined.
    if (CustomPreview) {
        CustomPreview(pages, report_.title);
        return;
    }
#ifdef MV_BOLETO_PREVIEW
    report::PreviewOptions preview;
    preview.caption = report_.title;
    preview.print.printer = Impressora;
    preview.print.copies = NumCopias();
    report::showPreview(pages, preview);
#else
    throw EOrviBoleto("Visualização de boletos não disponível neste programa.");
#endif
}

void TOrviBoletoFCFR::ExportarPdf(const report::PreparedReport& pages) {
    report::PdfInfo info{"Boleto", SoftwareHouse};
    const std::string destino = NomeArquivo();
    // A stream or a password needs the finished bytes in memory, while exportPdf is given a file
    // name here, so the PDF passes through a temporary file.
    const bool viaTemporario = pdfStream_ || !PdfSenha.empty();
    if (!viaTemporario) {
        report::exportPdf(pages, destino, info);
        return;
    }
    // The process id and the object's address keep the name apart from that of another process or
    // another live object exporting at the same time.
    const std::string tmp = sys::TempDirectory() + "boleto-" + std::to_string(::getpid()) + "-" +
                            std::to_string(reinterpret_cast<std::uintptr_t>(this)) + ".pdf";
    std::string bytes;
    try {
        report::exportPdf(pages, tmp, info);
        bytes = ReadAll(tmp);
    } catch (...) {
        // The temporary copy is not yet protected by the password, so it must not stay behind when
        // the export fails.
        std::filesystem::remove(tmp);
        throw;
    }
    std::filesystem::remove(tmp);
    if (!PdfSenha.empty()) bytes = detail::ProtegerPdf(bytes, PdfSenha);
    // The stream takes the place of the file: nothing is written to destino.
    if (pdfStream_) {
        pdfStream_->write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return;
    }
    std::ofstream out(destino, std::ios::binary | std::ios::trunc);
    out << bytes;
    // Closing flushes the last bytes, so the test below also catches a write that fails only at
    // the end.
    out.close();
    if (!out) throw EOrviBoleto("Não foi possível gravar o arquivo: " + destino);
}

void TOrviBoletoFCFR::ExportarHtmlOuJpg(const report::PreparedReport& pages) {
    std::string& arquivo = Filtro == fiHTML ? htmlFile_ : jpgFile_;
    // Each filter keeps the first file name it was given.
    if (arquivo.empty()) arquivo = NomeArquivo();
    if (Filtro == fiJPG) {
        for (std::size_t i = 0; i < pages.pages.size(); ++i) {
            QImage image = report::renderPageImage(pages, i, 160).convertToFormat(QImage::Format_Mono);
            // A single page keeps the name as it is. With more, "boletos.jpg" becomes
            // "boletos-1.jpg", "boletos-2.jpg" and so on.
            const std::string nome = pages.pages.size() == 1
                                         ? arquivo
                                         : sys::ChangeFileExt(arquivo, "") + "-" + std::to_string(i + 1) + ".jpg";
            if (!image.save(QString::fromStdString(nome), "JPG"))
                throw EOrviBoleto("Não foi possível gravar o arquivo: " + nome);
        }
    } else {
        std::ofstream out(arquivo, std::ios::binary | std::ios::trunc);
        out << "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Boleto</title></head><body>\n";
        for (std::size_t i = 0; i < pages.pages.size(); ++i) {
            // Pages are encoded in memory and embedded as base64, so the HTML is one file with no
            // images beside it.
            QByteArray png;
            QBuffer buffer(&png);
            buffer.open(QIODevice::WriteOnly);
            report::renderPageImage(pages, i, 96).save(&buffer, "PNG");
            out << "<div><img alt=\"Página " << i + 1 << "\" src=\"data:image/png;base64,"
                << png.toBase64().toStdString() << "\"></div>\n";
        }
        out << "</body></html>\n";
        if (!out) throw EOrviBoleto("Não foi possível gravar o arquivo: " + arquivo);
    }
    // The remembered name may differ from the current one, so NomeArquivo is brought in line with
    // the file actually written.
    if (arquivo != NomeArquivo()) SetNomeArquivo(arquivo);
}

void TOrviBoletoFCFR::Imprimir(std::ostream* stream) {
    TOrviBoletoFCClass::Imprimir(stream);
    // Filtro is the caller's setting, so it is restored on both the normal and the failing path.
    // pdfStream_ is reset as well, or a later print to a file would write to a stream that may no
    // longer exist.
    const TOrviBoletoFCFiltro filtro = Filtro;
    Filtro = fiPDF;
    pdfStream_ = stream;
    try {
        Imprimir();
    } catch (...) {
        Filtro = filtro;
        pdfStream_ = nullptr;
        throw;
    }
    Filtro = filtro;
    pdfStream_ = nullptr;
}

}  // namespace boleto
