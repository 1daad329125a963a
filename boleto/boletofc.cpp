#include "boleto/boletofc.h"

#include <fstream>
#include <iterator>

#include <platform/sys/paths.h>
#include <platform/util/text.h>

#include "boleto/boleto.h"
#include "boleto/detail/strings.h"

namespace boleto {

namespace util = platform::util;
namespace sys = platform::sys;

TOrviBoletoFCClass::~TOrviBoletoFCClass() {
    if (boleto_ && boleto_->fc_ == this) boleto_->fc_ = nullptr;
}

void TOrviBoletoFCClass::SetOrviBoleto(TOrviBoleto* boleto) {
    if (boleto == boleto_) return;
    if (boleto_ && boleto_->fc_ == this) boleto_->fc_ = nullptr;
    boleto_ = nullptr;
    if (boleto) boleto->SetOrviBoletoFC(this);
}

std::string TOrviBoletoFCClass::NativePath(const std::string& path) {
    return sys::MapWindowsPath(path);
}

std::string TOrviBoletoFCClass::DirLogo() {
    if (dirLogo_.empty()) dirLogo_ = sys::ProgramFolder() + "Logos";
    return dirLogo_;
}

void TOrviBoletoFCClass::SetDirLogo(const std::string& dir) {
    std::string s = util::Trim(dir);
    while (!s.empty() && (s.back() == '\\' || s.back() == '/')) s.pop_back();
    dirLogo_ = s;
}

std::string TOrviBoletoFCClass::ArquivoLogo() {
    std::string base = DirLogo();
    if (base.empty() || (base.back() != '\\' && base.back() != '/')) base += '/';
    const int numero = boleto_ ? boleto_->Banco().Numero() : 0;
    base = NativePath(base) + detail::IntDigits(numero, 3);
    if (sys::FileExists(base + ".png")) return base + ".png";
    return base + ".bmp";
}

void TOrviBoletoFCClass::CarregaLogo(std::string& pictureLogo, int numeroBanco) {
    if (OnObterLogo) {
        OnObterLogo(pictureLogo, numeroBanco);
        return;
    }
    const std::string path = ArquivoLogo();
    if (!sys::FileExists(path)) return;
    std::ifstream in(path, std::ios::binary);
    pictureLogo.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void TOrviBoletoFCClass::SetNomeArquivo(const std::string& name) {
    nomeArquivo_ = util::Trim(name);
    caminho_.clear();
}

std::string TOrviBoletoFCClass::NomeArquivo() {
    if (caminho_.empty()) {
        const std::string nativo = NativePath(nomeArquivo_);
        std::string pasta = nomeArquivo_.empty() ? std::string() : sys::ExtractFilePath(nativo);
        std::string nome = nomeArquivo_.empty() ? std::string() : sys::ExtractFileName(nativo);
        if (pasta.empty()) pasta = sys::ProgramFolder();
        if (nome.empty()) nome = "boleto";
        caminho_ = util::Trim(sys::IncludeTrailingPathDelimiter(pasta) + nome);
    }
    return caminho_;
}

std::string TOrviBoletoFCClass::MontarNomeArquivoIndividual(const std::string& arquivo, int indice) {
    const std::string digitos = detail::DigitsOnly(boleto_->ListadeBoletos()[indice].NumeroDocumento);
    if (!arquivo.empty()) return sys::ChangeFileExt(arquivo, "") + "_" + digitos + ".pdf";
    return sys::ProgramFolder() + digitos + ".pdf";
}

void TOrviBoletoFCClass::Imprimir() {
    if (!boleto_) throw EOrviBoleto("Componente não está associado a OrviBoleto");
    if (boleto_->ListadeBoletos().Count() == 0) throw EOrviBoleto("Lista de Boletos está vazia");
}

void TOrviBoletoFCClass::Imprimir(std::ostream* stream) {
    if (!boleto_) throw EOrviBoleto("Componente não está associado a OrviBoleto");
    if (!stream) throw EOrviBoleto("Stream não pode ser nulo");
    if (boleto_->ListadeBoletos().Count() == 0) throw EOrviBoleto("Lista de Boletos está vazia");
}

namespace {

// Restores the print settings an export changed, also after an error.
struct SettingsGuard {
    TOrviBoletoFCClass& fc;
    TOrviBoletoFCFiltro filtro;
    bool preview, setup;
    std::string printer;
    explicit SettingsGuard(TOrviBoletoFCClass& f)
        : fc(f), filtro(f.Filtro), preview(f.MostrarPreview), setup(f.MostrarSetup), printer(f.PrinterName) {}
    ~SettingsGuard() {
        fc.Filtro = filtro;
        fc.MostrarPreview = preview;
        fc.MostrarSetup = setup;
        fc.PrinterName = printer;
    }
};

}  // namespace

std::string TOrviBoletoFCClass::GerarPDF() {
    if (NomeArquivo().empty()) throw EOrviBoleto("NomeArquivo não especificado");
    if (!boleto_) throw EOrviBoleto("Componente não está associado a OrviBoleto");
    const std::string lembrado = nomeArquivo_;
    const std::string caminho = NomeArquivo();
    const bool individual = IndiceImprimirIndividual >= 0 && CalcularNomeArquivoPDFIndividual;
    std::string resultado;
    {
        SettingsGuard guard(*this);
        Filtro = fiPDF;
        MostrarPreview = false;
        MostrarSetup = false;
        PrinterName.clear();
        struct Finish {
            TOrviBoletoFCClass& fc;
            std::string& resultado;
            bool individual;
            const std::string& lembrado;
            ~Finish() {
                resultado = fc.NomeArquivo();
                if (individual) fc.SetNomeArquivo(lembrado);
            }
        } finish{*this, resultado, individual, lembrado};
        if (boleto_->ListadeBoletos().Count() == 0) throw EOrviBoleto("Lista de Boletos está vazia");
        if (individual)
            SetNomeArquivo(MontarNomeArquivoIndividual(caminho, IndiceImprimirIndividual));
        else
            SetNomeArquivo(sys::ChangeFileExt(caminho, ".pdf"));
        Imprimir();
    }
    return resultado;
}

std::string TOrviBoletoFCClass::GerarPDF(int index) {
    const int anterior = IndiceImprimirIndividual;
    IndiceImprimirIndividual = index;
    try {
        std::string r = GerarPDF();
        IndiceImprimirIndividual = anterior;
        return r;
    } catch (...) {
        IndiceImprimirIndividual = anterior;
        throw;
    }
}

void TOrviBoletoFCClass::GerarPDF(std::ostream* stream) {
    if (!boleto_) throw EOrviBoleto("Componente não está associado a OrviBoleto");
    SettingsGuard guard(*this);
    Filtro = fiPDF;
    MostrarPreview = false;
    MostrarSetup = false;
    Imprimir(stream);
}

void TOrviBoletoFCClass::GerarPDF(int index, std::ostream* stream) {
    const int anterior = IndiceImprimirIndividual;
    IndiceImprimirIndividual = index;
    try {
        GerarPDF(stream);
    } catch (...) {
        IndiceImprimirIndividual = anterior;
        throw;
    }
    IndiceImprimirIndividual = anterior;
}

void TOrviBoletoFCClass::Exportar(TOrviBoletoFCFiltro filtro, const std::string& ext) {
    if (NomeArquivo().empty()) throw EOrviBoleto("NomeArquivo não especificado");
    SetNomeArquivo(sys::ChangeFileExt(NomeArquivo(), ext));
    SettingsGuard guard(*this);
    Filtro = filtro;
    MostrarPreview = false;
    MostrarSetup = false;
    PrinterName.clear();
    Imprimir();
}

void TOrviBoletoFCClass::GerarHTML() { Exportar(fiHTML, ".html"); }
void TOrviBoletoFCClass::GerarJPG() { Exportar(fiJPG, ".jpg"); }

}  // namespace boleto
