// The Bemafi32.dll memory-file functions the Bematech driver calls: each records its
// call, answers the scripted code and, when it succeeds, writes its file.
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include "mvsim.h"

namespace {

std::string Texto(const char* s) { return s ? s : "(null)"; }

void Escreve(const char* arquivo, const std::string& conteudo) {
    if (!arquivo || !MvSimGravaArquivos()) return;
    if (std::FILE* f = std::fopen(arquivo, "wb")) {
        std::fwrite(conteudo.data(), 1, conteudo.size(), f);
        std::fclose(f);
    }
}

}  // namespace

int MvSimRetorno(const char* funcao, int padrao) {
    static std::map<std::string, std::pair<std::string, std::size_t>> usados;
    const char* valor = std::getenv((std::string("MVSIM_RET_") + funcao).c_str());
    if (!valor || !*valor) return padrao;
    auto& [texto, chamada] = usados[funcao];
    if (texto != valor) texto = valor, chamada = 0;
    std::size_t inicio = 0;
    for (std::size_t i = 0; i < chamada; ++i) {
        std::size_t virgula = texto.find(',', inicio);
        if (virgula == std::string::npos) break;
        inicio = virgula + 1;
    }
    ++chamada;
    return std::atoi(texto.c_str() + inicio);
}

void MvSimRegistra(const std::string& linha) {
    const char* log = std::getenv("MVSIM_LOG");
    if (!log || !*log) return;
    if (std::FILE* f = std::fopen(log, "ab")) {
        std::fputs((linha + "\n").c_str(), f);
        std::fclose(f);
    }
}

bool MvSimGravaArquivos() {
    const char* v = std::getenv("MVSIM_SEM_ARQUIVO");
    return !v || !*v;
}

extern "C" {

int Bematech_FI_ReloadINIFile() {
    MvSimRegistra("Bematech_FI_ReloadINIFile");
    return MvSimRetorno("Bematech_FI_ReloadINIFile", 1);
}

int Bematech_FI_EspelhoMFD(const char* arquivo, const char* inicio, const char* fim, const char* tipo,
                           const char* usuario, const char*, const char*) {
    // The key texts are not recorded: they are secrets of the shop.
    MvSimRegistra("Bematech_FI_EspelhoMFD|" + Texto(arquivo) + "|" + Texto(inicio) + "|" + Texto(fim) + "|" +
                  Texto(tipo) + "|" + Texto(usuario));
    const int r = MvSimRetorno("Bematech_FI_EspelhoMFD", 1);
    if (r == 1) Escreve(arquivo, "ESPELHO MFD\r\n");
    return r;
}

int Bematech_FI_ArquivoMFDPath(int, const char* arquivo, const char* inicio, const char* fim, const char* tipo,
                               const char* usuario, int geracao, const char*, const char*, int) {
    MvSimRegistra("Bematech_FI_ArquivoMFDPath|" + Texto(arquivo) + "|" + Texto(inicio) + "|" + Texto(fim) + "|" +
                  Texto(tipo) + "|" + Texto(usuario) + "|" + std::to_string(geracao));
    const int r = MvSimRetorno("Bematech_FI_ArquivoMFDPath", 1);
    if (r == 1) Escreve(arquivo, "ARQUIVO MFD\r\n");
    return r;
}

int Bematech_FI_DownloadMFD(const char* arquivo, const char* tipo, const char* inicio, const char* fim,
                            const char* usuario) {
    MvSimRegistra("Bematech_FI_DownloadMFD|" + Texto(arquivo) + "|" + Texto(tipo) + "|" + Texto(inicio) + "|" +
                  Texto(fim) + "|" + Texto(usuario));
    const int r = MvSimRetorno("Bematech_FI_DownloadMFD", 1);
    if (r == 1) Escreve(arquivo, std::string("MFD\0\1", 5));
    return r;
}

int Bematech_FI_GeraRegistrosCAT52MFD(const char* arquivo, const char* data) {
    MvSimRegistra("Bematech_FI_GeraRegistrosCAT52MFD|" + Texto(arquivo) + "|" + Texto(data));
    return MvSimRetorno("Bematech_FI_GeraRegistrosCAT52MFD", 1);
}

int Bematech_FI_RelatorioSintegraMFD(int tipo, const char* arquivo, const char* mes, const char* ano,
                                     const char* razao, const char* endereco, const char* numero,
                                     const char* complemento, const char* bairro, const char* cidade,
                                     const char* cep, const char* telefone, const char* fax, const char* contato) {
    MvSimRegistra("Bematech_FI_RelatorioSintegraMFD|" + std::to_string(tipo) + "|" + Texto(arquivo) + "|" +
                  Texto(mes) + "|" + Texto(ano) + "|" + Texto(razao) + "|" + Texto(endereco) + "|" + Texto(numero) +
                  "|" + Texto(complemento) + "|" + Texto(bairro) + "|" + Texto(cidade) + "|" + Texto(cep) + "|" +
                  Texto(telefone) + "|" + Texto(fax) + "|" + Texto(contato));
    const int r = MvSimRetorno("Bematech_FI_RelatorioSintegraMFD", 1);
    if (r == 1) Escreve(arquivo, "10SINTEGRA\r\n");
    return r;
}

int Bematech_FI_GeraRegistrosSpedCompleto(int tipo, const char* arquivo, const char* inicio, const char* fim,
                                          const char* a, const char* cfop, const char* b, const char* pis,
                                          const char* cofins, const char* razao, const char* municipio) {
    MvSimRegistra("Bematech_FI_GeraRegistrosSpedCompleto|" + std::to_string(tipo) + "|" + Texto(arquivo) + "|" +
                  Texto(inicio) + "|" + Texto(fim) + "|" + Texto(a) + "|" + Texto(cfop) + "|" + Texto(b) + "|" +
                  Texto(pis) + "|" + Texto(cofins) + "|" + Texto(razao) + "|" + Texto(municipio));
    const int r = MvSimRetorno("Bematech_FI_GeraRegistrosSpedCompleto", 1);
    if (r == 1) Escreve(arquivo, "|0000|SPED|\r\n");
    return r;
}

}  // extern "C"
