// The memory-file functions of DLLG2_Gerador.dll, Elgin.dll, Leitura.dll and ATO17.dll
// that the FiscNET driver calls: each records its call with its arguments, answers the
// scripted code (MVSIM_RET_<function>) and, when it succeeds, writes its output file.
#include <cstdio>
#include <string>

#include "mvsim.h"

namespace {

// Makes a null argument visible in the log; building a std::string from a null pointer is
// undefined.
std::string Texto(const char* s) { return s ? s : "(null)"; }

// Common path of the exports that write a file: record, take the code, write on success. `sucesso`
// is both the answer when nothing is scripted and the code that allows the file, because the
// libraries disagree on it. With MVSIM_RET_Gera_PAF set to "1", r is 1 while sucesso is 0, so
// nothing is written; the same code from Elgin_DownloadMFD does write.
int Responde(const char* funcao, const std::string& argumentos, int sucesso, const char* arquivo,
             const std::string& conteudo) {
    MvSimRegistra(std::string(funcao) + "|" + argumentos);
    const int r = MvSimRetorno(funcao, sucesso);
    // Tests the raw pointer, not the logged text, so a null path never creates a file called
    // "(null)".
    if (r == sucesso && arquivo && MvSimGravaArquivos()) {
        if (std::FILE* f = std::fopen(arquivo, "wb")) {
            std::fwrite(conteudo.data(), 1, conteudo.size(), f);
            std::fclose(f);
        }
    }
    return r;
}

}  // namespace

extern "C" {

// ---- Elgin.dll: 1 is success ----

int Elgin_AbrePortaSerial() {
    // Recorded directly because Responde always adds a "|" after the name, which would change the
    // log line of a call without arguments.
    MvSimRegistra("Elgin_AbrePortaSerial");
    return MvSimRetorno("Elgin_AbrePortaSerial", 1);
}

int Elgin_FechaPortaSerial() {
    MvSimRegistra("Elgin_FechaPortaSerial");
    return MvSimRetorno("Elgin_FechaPortaSerial", 1);
}

int Elgin_DownloadMFD(const char* arquivo, const char* tipo, const char* inicio, const char* fim,
                      const char* usuario) {
    // The length 5 counts three letters, the NUL and the byte after it; without it the content
    // would stop at the NUL.
    return Responde("Elgin_DownloadMFD",
                    Texto(arquivo) + "|" + Texto(tipo) + "|" + Texto(inicio) + "|" + Texto(fim) + "|" + Texto(usuario),
                    1, arquivo, std::string("MFD\0\2", 5));
}

int Elgin_FormatoDadosMFD(const char* entrada, const char* saida, const char* formato, const char* tipo,
                          const char* inicio, const char* fim, const char* usuario) {
    // Only `saida` is written. `entrada` is logged but never opened, so the call succeeds even if
    // the download it names does not exist.
    return Responde("Elgin_FormatoDadosMFD",
                    Texto(entrada) + "|" + Texto(saida) + "|" + Texto(formato) + "|" + Texto(tipo) + "|" +
                        Texto(inicio) + "|" + Texto(fim) + "|" + Texto(usuario),
                    1, saida, "ESPELHO MFD\r\n");
}

// `valor` is an int here and is logged as a number, while DLLReadLeMemorias takes a char and logs
// the character itself: 2 and '2' both appear as 2.
int Elgin_LeMemoriasBinario(const char* arquivo, const char* serie, int valor) {
    return Responde("Elgin_LeMemoriasBinario", Texto(arquivo) + "|" + Texto(serie) + "|" + std::to_string(valor), 1,
                    arquivo, std::string("TDM\0\3", 5));
}

int Elgin_GeraArquivoATO17Binario(const char* binario, const char* saida, const char* inicio, const char* fim,
                                  char periodo, const char* usuario, const char* leitura) {
    // std::string(1, periodo) logs the character; std::to_string would log its numeric code, 68
    // for 'D'.
    return Responde("Elgin_GeraArquivoATO17Binario",
                    Texto(binario) + "|" + Texto(saida) + "|" + Texto(inicio) + "|" + Texto(fim) + "|" +
                        std::string(1, periodo) + "|" + Texto(usuario) + "|" + Texto(leitura),
                    1, saida, "E01ATO17\r\n");
}

// ---- DLLG2_Gerador.dll: 0 is success ----

int Gera_AtoCotepe1704_Periodo_MFD(const char* porta, const char* modelo, const char* arquivo, const char* inicio,
                                   const char* fim) {
    // The content differs from that of the MF variant below, so a test can tell from the file
    // which of the two functions the driver chose.
    return Responde("Gera_AtoCotepe1704_Periodo_MFD",
                    Texto(porta) + "|" + Texto(modelo) + "|" + Texto(arquivo) + "|" + Texto(inicio) + "|" + Texto(fim),
                    0, arquivo, "E01COTEPE MFD\r\n");
}

int Gera_AtoCotepe1704_Periodo_MF(const char* porta, const char* modelo, const char* arquivo, const char* inicio,
                                  const char* fim) {
    return Responde("Gera_AtoCotepe1704_Periodo_MF",
                    Texto(porta) + "|" + Texto(modelo) + "|" + Texto(arquivo) + "|" + Texto(inicio) + "|" + Texto(fim),
                    0, arquivo, "E01COTEPE MF\r\n");
}

int Gera_PAF(const char* porta, const char* modelo, const char* arquivo, const char* inicio, const char* fim) {
    return Responde("Gera_PAF",
                    Texto(porta) + "|" + Texto(modelo) + "|" + Texto(arquivo) + "|" + Texto(inicio) + "|" + Texto(fim),
                    0, arquivo, std::string("PAF\0\4", 5));
}

// ---- Leitura.dll and ATO17.dll: 0 is success ----

int DLLReadLeMemorias(const char* porta, const char* arquivo, const char* serie, char valor) {
    // The port comes first in this log line and the file second, unlike Elgin_LeMemoriasBinario,
    // which has no port argument.
    return Responde("DLLReadLeMemorias",
                    Texto(porta) + "|" + Texto(arquivo) + "|" + Texto(serie) + "|" + std::string(1, valor), 0, arquivo,
                    std::string("MEM\0\5", 5));
}

int DLLATO17GeraArquivo(const char* binario, const char* saida, const char* inicio, const char* fim, char periodo,
                        const char* um, const char* leitura) {
    // Takes the same arguments and writes the same content as Elgin_GeraArquivoATO17Binario, but
    // success is 0 here: a scripted 1 stops the file here and allows it there.
    return Responde("DLLATO17GeraArquivo",
                    Texto(binario) + "|" + Texto(saida) + "|" + Texto(inicio) + "|" + Texto(fim) + "|" +
                        std::string(1, periodo) + "|" + Texto(um) + "|" + Texto(leitura),
                    0, saida, "E01ATO17\r\n");
}

}  // extern "C"
