// Simulator of a maker's fiscal library and of a payment client library:
// a few entry points with the arguments and results the drivers rely on.
// KeepAlivePinPad is left out on purpose: callers must fall back when an
// optional function is missing.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "mvsim.h"

namespace {

int portOpen = 0;

void CopyPadded(char* target, const char* text, std::size_t size) {
    std::memset(target, ' ', size);
    std::memcpy(target, text, std::strlen(text) < size ? std::strlen(text) : size);
}

}  // namespace

extern "C" {

// Fills the 10-blank text with the version; MVSIM_VERSAO changes it for a test.
int Bematech_FI_VersaoDll(char* versao) {
    const char* text = std::getenv("MVSIM_VERSAO");
    CopyPadded(versao, text ? text : "6,1,1,6", 10);
    return 1;
}

// MVSIM_RET_Bematech_FI_AbrePortaSerial scripts the result ("-4,1": no settings file first).
int Bematech_FI_AbrePortaSerial() {
    MvSimRegistra("Bematech_FI_AbrePortaSerial");
    const int r = MvSimRetorno("Bematech_FI_AbrePortaSerial", 1);
    if (r == 1) portOpen = 1;
    return r;
}

int Bematech_FI_FechaPortaSerial() {
    MvSimRegistra("Bematech_FI_FechaPortaSerial");
    portOpen = 0;
    return 1;
}

// Writes a small download in a byte format of its own; -5 while the port is closed.
int Bematech_FI_DownloadMF(const char* arquivo) {
    if (!portOpen) return -5;
    std::FILE* f = std::fopen(arquivo, "wb");
    if (!f) return -8;
    const unsigned char bytes[] = {0x4D, 0x46, 0x00, 0x01, 0xFF};
    std::fwrite(bytes, 1, sizeof bytes, f);
    std::fclose(f);
    return 1;
}

// 0 when configured; 2 for an empty store code, as the client library does.
int ConfiguraIntSiTefInterativoEx(const char* endereco, const char* loja, const char* terminal, short,
                                  const char*) {
    if (!endereco || !*endereco) return 1;
    if (!loja || !*loja) return 2;
    if (!terminal || !*terminal) return 3;
    return 0;
}

int VerificaPresencaPinPad() { return 1; }

int ObtemVersao(char* versaoCliSiTef, char* versaoCliSiTefI) {
    CopyPadded(versaoCliSiTef, "7.0.117.3", 64);
    CopyPadded(versaoCliSiTefI, "7.0.117.3i", 64);
    return 0;
}

}  // extern "C"
