// The CONVECF.DLL memory-file functions the Sweda driver calls: each records its call,
// answers the scripted code and, when it succeeds, writes its file.
#include <cstdio>
#include <string>

#include "mvsim.h"

namespace {

std::string Texto(const char* s) { return s ? s : "(null)"; }

int Grava(const char* funcao, const char* arquivo, const std::string& conteudo) {
    const int r = MvSimRetorno(funcao, 1);
    if (r != 1 || !arquivo || !MvSimGravaArquivos()) return r;
    if (std::FILE* f = std::fopen(arquivo, "wb")) {
        std::fwrite(conteudo.data(), 1, conteudo.size(), f);
        std::fclose(f);
    }
    return r;
}

}  // namespace

extern "C" {

int ECF_AbrePortaSerial() {
    MvSimRegistra("ECF_AbrePortaSerial");
    return MvSimRetorno("ECF_AbrePortaSerial", 1);
}

int ECF_FechaPortaSerial() {
    MvSimRegistra("ECF_FechaPortaSerial");
    return MvSimRetorno("ECF_FechaPortaSerial", 1);
}

int ECF_DownloadMFD(const char* arquivo, const char* tipo, const char* inicio, const char* fim, const char* usuario) {
    MvSimRegistra("ECF_DownloadMFD|" + Texto(arquivo) + "|" + Texto(tipo) + "|" + Texto(inicio) + "|" + Texto(fim) +
                  "|" + Texto(usuario));
    return Grava("ECF_DownloadMFD", arquivo, "MFD " + Texto(inicio) + " " + Texto(fim) + "\r\n");
}

int ECF_DownloadMF(const char* arquivo) {
    MvSimRegistra("ECF_DownloadMF|" + Texto(arquivo));
    return Grava("ECF_DownloadMF", arquivo, std::string("MF\0\1\2", 5));
}

int ECF_ReproduzirMemoriaFiscalMFD(const char* tipo, const char* inicio, const char* fim, const char* arquivo,
                                   const char* arquivoMF) {
    MvSimRegistra("ECF_ReproduzirMemoriaFiscalMFD|" + Texto(tipo) + "|" + Texto(inicio) + "|" + Texto(fim) + "|" +
                  Texto(arquivo) + "|" + Texto(arquivoMF));
    return Grava("ECF_ReproduzirMemoriaFiscalMFD", arquivo, "COTEPE " + Texto(inicio) + " " + Texto(fim) + "\r\n");
}

}  // extern "C"
