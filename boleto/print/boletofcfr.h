#pragma once
// TOrviBoletoFCFR: prints and exports boletos through a report template of
// platform/report. It fills three in-memory tables that the template reads as
// "Banco", "Cedente" and "Titulo" (one row per printed title), loads the bank
// logo into the pictures "Logo_1".."Logo_3" and draws each title's PIX QR code
// into the picture "ImgEmvQrcode"; then prints, previews or exports by Filtro.
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>

#include <platform/db/memdataset.h>
#include <platform/report/model.h>
#include <platform/report/prepared.h>

#include "boleto/boletofc.h"

namespace boleto {

// Template errors of the report-template printer.
class EOrviBoletoFCFR : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class TOrviBoletoFCFR : public TOrviBoletoFCClass {
public:
    TOrviBoletoFCFR();
    ~TOrviBoletoFCFR() override;

    // A template file name (".rpt" or ".fr3" anywhere in the name, any case),
    // or else the template's own text.
    std::string FastReportFile;
    std::string Impressora;  // empty: the system's default printer
    bool ModoThread = false;  // no dialog, progress or preview
    bool IncorporarFontesPdf = false;
    bool IncorporarBackgroundPdf = false;
    // Shows the prepared report instead of the engine's own preview window.
    std::function<void(const platform::report::PreparedReport&, const std::string& caption)> CustomPreview;

    platform::report::Report& Report() { return report_; }
    // The first title of the component's list.
    TOrviTitulo& Titulo() const;

    using TOrviBoletoFCClass::Imprimir;
    void Imprimir() override;
    void Imprimir(std::ostream* stream) override;
    // Loads the template; true when it came from a file.
    bool CarregaFastReportFile();

private:
    bool PrepararRelatorio(platform::report::PreparedReport& pages);
    void HabilitarDataSets();
    void PreencherDados();
    void IncluirTitulo(int indice);
    void DesenharQRCodePIX(platform::report::ReportObject& obj);
    void CarregarLogosRelatorio();
    void ImprimirOuPdf(const platform::report::PreparedReport& pages);
    void ExportarPdf(const platform::report::PreparedReport& pages);
    void ExportarHtmlOuJpg(const platform::report::PreparedReport& pages);

    platform::report::Report report_;
    std::string templateFile_;
    platform::db::MemDataSet banco_, cedente_, titulo_;
    std::ostream* pdfStream_ = nullptr;
    std::string htmlFile_, jpgFile_;
};

}  // namespace boleto
