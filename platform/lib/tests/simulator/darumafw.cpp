// The DarumaFrameWork.dll exports the Daruma driver calls: the settings are kept as the
// library keeps them, each call is recorded and answers its scripted code, and the
// files go to the folder set under START\LocalArquivos.
#include <cstdio>
#include <map>
#include <string>

#include "mvsim.h"

namespace {

// The function-local static is built on first use, so the settings exist whichever export is
// called first. They then last for the whole process: a value set by one test is still there for
// the next call.
std::map<std::string, std::string>& Valores() {
    static std::map<std::string, std::string> v;
    return v;
}

std::string Texto(const char* s) { return s ? s : "(null)"; }

// The "wb" mode keeps CR LF and NUL bytes exactly as given. A file that can't be opened is skipped
// silently, and the export still returns its scripted code.
void Escreve(const std::string& arquivo, const std::string& conteudo) {
    if (!MvSimGravaArquivos()) return;
    if (std::FILE* f = std::fopen(arquivo.c_str(), "wb")) {
        std::fwrite(conteudo.data(), 1, conteudo.size(), f);
        std::fclose(f);
    }
}

// The folder is joined to file names as it stands, so the setting must end with a separator:
// "/tmp/d/" gives "/tmp/d/Espelho_MFD.txt", but "/tmp/d" gives "/tmp/dEspelho_MFD.txt". Before it
// is set, operator[] yields an empty text and files land in the current directory.
std::string Pasta() { return Valores()["START\\LocalArquivos"]; }

// Names the output from the report and the range type: "MF" with "DATAM" gives ATO_MF_DATA.TXT,
// and "MF" with "COO" gives ATO_MF_COO.TXT. SINTEGRA and SPED have one fixed name whatever the
// type.
std::string Saida(const std::string& relatorio, const std::string& tipo) {
    if (relatorio == "SINTEGRA") return "SINTEGRA.TXT";
    if (relatorio == "SPED") return "SPED_DRM.TXT";
    return "ATO_" + relatorio + "_" + (tipo == "DATAM" ? std::string("DATA") : tipo) + ".TXT";
}

}  // namespace

extern "C" {

int eDefinirModoRegistro_Daruma(const char* modo) {
    MvSimRegistra("eDefinirModoRegistro_Daruma|" + Texto(modo));
    return MvSimRetorno("eDefinirModoRegistro_Daruma", 1);
}

int regAlterarValor_Daruma(const char* chave, const char* valor) {
    MvSimRegistra("regAlterarValor_Daruma|" + Texto(chave) + "|" + Texto(valor));
    // The value is stored before the code is chosen, so it changes even when a failure is
    // scripted.
    Valores()[Texto(chave)] = Texto(valor);
    return MvSimRetorno("regAlterarValor_Daruma", 1);
}

// Leaves no line in the log and can't be scripted.
int eDefinirProduto(const char*) { return 1; }

int eCarregarBitmapPromocional_ECF_Daruma(const char* caminho, const char* numero, const char* alinhamento) {
    MvSimRegistra("eCarregarBitmapPromocional_ECF_Daruma|" + Texto(caminho) + "|" + Texto(numero) + "|" +
                  Texto(alinhamento));
    return MvSimRetorno("eCarregarBitmapPromocional_ECF_Daruma", 1);
}

int rGerarEspelhoMFD_ECF_Daruma(const char* tipo, const char* inicio, const char* fim) {
    MvSimRegistra("rGerarEspelhoMFD_ECF_Daruma|" + Texto(tipo) + "|" + Texto(inicio) + "|" + Texto(fim));
    // Ask for the code once and keep it: each call to MvSimRetorno moves the script on to its next
    // code.
    const int r = MvSimRetorno("rGerarEspelhoMFD_ECF_Daruma", 1);
    if (r == 1) Escreve(Pasta() + "Espelho_MFD.txt", "ESPELHO MFD\r\n");
    return r;
}

int rGerarRelatorio_ECF_Daruma(const char* relatorio, const char* tipo, const char* inicio, const char* fim) {
    MvSimRegistra("rGerarRelatorio_ECF_Daruma|" + Texto(relatorio) + "|" + Texto(tipo) + "|" + Texto(inicio) + "|" +
                  Texto(fim));
    const int r = MvSimRetorno("rGerarRelatorio_ECF_Daruma", 1);
    if (r == 1) Escreve(Pasta() + Saida(Texto(relatorio), Texto(tipo)), Texto(relatorio) + "\r\n");
    return r;
}

int rGerarRelatorioOffline_ECF_Daruma(const char* relatorio, const char* tipo, const char* inicio, const char* fim,
                                      const char* mf, const char* mfd, const char* inf) {
    MvSimRegistra("rGerarRelatorioOffline_ECF_Daruma|" + Texto(relatorio) + "|" + Texto(tipo) + "|" + Texto(inicio) +
                  "|" + Texto(fim) + "|" + Texto(mf) + "|" + Texto(mfd) + "|" + Texto(inf));
    const int r = MvSimRetorno("rGerarRelatorioOffline_ECF_Daruma", 1);
    // The name is the same as for the online report, so the later call overwrites the file; only
    // the OFF-LINE suffix in the content tells them apart.
    if (r == 1) Escreve(Pasta() + Saida(Texto(relatorio), Texto(tipo)), Texto(relatorio) + " OFF-LINE\r\n");
    return r;
}

int rEfetuarDownloadMF_ECF_Daruma(const char* arquivo) {
    MvSimRegistra("rEfetuarDownloadMF_ECF_Daruma|" + Texto(arquivo));
    const int r = MvSimRetorno("rEfetuarDownloadMF_ECF_Daruma", 1);
    // The explicit length 3 keeps the NUL in the file; built from the literal alone, the text
    // would end at "MF".
    if (r == 1) Escreve(Pasta() + Texto(arquivo), std::string("MF\0", 3));
    return r;
}

int rEfetuarDownloadMFD_ECF_Daruma(const char* tipo, const char* inicio, const char* fim, const char* arquivo) {
    MvSimRegistra("rEfetuarDownloadMFD_ECF_Daruma|" + Texto(tipo) + "|" + Texto(inicio) + "|" + Texto(fim) + "|" +
                  Texto(arquivo));
    const int r = MvSimRetorno("rEfetuarDownloadMFD_ECF_Daruma", 1);
    if (r == 1) Escreve(Pasta() + Texto(arquivo), std::string("MFD\0", 4));
    return r;
}

}  // extern "C"
