#pragma once
// TOrviBoletoFCClass: base of the boleto printers. It holds the print settings,
// the two-way link to the component, the bank logo lookup, the output file name
// and the export operations (PDF, HTML, JPEG), which set up a filter and call
// the printer's own Imprimir. The base Imprimir only checks that there is
// something to print; a printer subclass produces the output.
#include <functional>
#include <iosfwd>
#include <string>

#include "boleto/types.h"

namespace boleto {

class TOrviBoleto;
class TOrviTitulo;

class TOrviBoletoFCClass {
public:
    TOrviBoletoFCClass() = default;
    virtual ~TOrviBoletoFCClass();
    TOrviBoletoFCClass(const TOrviBoletoFCClass&) = delete;
    TOrviBoletoFCClass& operator=(const TOrviBoletoFCClass&) = delete;

    TOrviBoleto* OrviBoleto() const { return boleto_; }
    void SetOrviBoleto(TOrviBoleto* boleto);

    TOrviBolLayOut LayOut = lPadrao;
    bool MostrarPreview = true;
    bool MostrarSetup = true;
    bool MostrarProgresso = true;
    TOrviBoletoFCFiltro Filtro = fiNenhum;
    std::string SoftwareHouse;
    std::string PrinterName;
    bool CalcularNomeArquivoPDFIndividual = true;
    std::string PdfSenha;
    bool AlterarEscalaPadrao = false;
    int NovaEscala = 96;
    std::string TituloPreview;
    double MargemInferior = 0, MargemSuperior = 0, MargemEsquerda = 0, MargemDireita = 0;
    // Supplies the logo bytes instead of the logo file.
    std::function<void(std::string& pictureLogo, int numeroBanco)> OnObterLogo;
    int IndiceImprimirIndividual = -1;

    int NumCopias() const { return numCopias_; }
    void SetNumCopias(int n) { numCopias_ = n < 0 ? 0 : n; }

    // Trailing "\" and "/" removed; empty reads as the program folder + "Logos".
    std::string DirLogo();
    void SetDirLogo(const std::string& dir);
    // DirLogo + "\" + bank number in 3 digits + ".png" when present, else ".bmp".
    std::string ArquivoLogo();
    // Loads the logo file's bytes into the picture (left untouched when missing).
    void CarregaLogo(std::string& pictureLogo, int numeroBanco);

    // The full output path; empty reads as the program folder + "boleto".
    std::string NomeArquivo();
    void SetNomeArquivo(const std::string& name);

    virtual void Imprimir();
    virtual void Imprimir(std::ostream* stream);
    std::string GerarPDF();
    std::string GerarPDF(int index);
    void GerarPDF(std::ostream* stream);
    void GerarPDF(int index, std::ostream* stream);
    void GerarHTML();
    void GerarJPG();

protected:
    // Paths here use "\" as the system writes them; this maps them for the file system.
    static std::string NativePath(const std::string& path);
    std::string MontarNomeArquivoIndividual(const std::string& arquivo, int indice);

private:
    friend class TOrviBoleto;
    void Exportar(TOrviBoletoFCFiltro filtro, const std::string& ext);

    TOrviBoleto* boleto_ = nullptr;
    int numCopias_ = 1;
    std::string dirLogo_;
    std::string nomeArquivo_;
    std::string caminho_;
};

}  // namespace boleto
