// The InterfaceEpson.dll exports: on a library port every command of the Epson driver
// comes here, so it answers like a small Epson printer in memory. Each call is recorded;
// MVSIM_RET_<function> scripts the results and MVSIM_EPSON_<command>[_<extension>[_<first
// field>]] ("head|:|data", head of 20 characters) the answer of one command.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

#include "mvsim.h"

namespace {

std::string Texto(const char* s) { return s ? s : "(null)"; }

// Error code, printer status, fiscal status and return code, as the library writes them.
const char* const kCabecaOk = "000000000800C0000000";

const std::map<std::string, std::string>& Dados() {
    static const std::map<std::string, std::string> d = {
        {"0905", "57"},
        {"0585", "3|2"},
        {"090A", "N|N|N|N|S|N|N|N|N|N|N|N|N|N|N"},
        {"0402", "EP0123456789|MFD0001|x|TM-T81 FBIII|x|01.00.00"},
        {"0810", "0"},
    };
    return d;
}

void Escreve(const std::string& arquivo, const std::string& conteudo) {
    if (!MvSimGravaArquivos()) return;
    if (std::FILE* f = std::fopen(arquivo.c_str(), "wb")) {
        std::fwrite(conteudo.data(), 1, conteudo.size(), f);
        std::fclose(f);
    }
}

}  // namespace

extern "C" {

int EPSON_Serial_Abrir_Porta(int velocidade, int porta) {
    MvSimRegistra("EPSON_Serial_Abrir_Porta|" + std::to_string(velocidade) + "|" + std::to_string(porta));
    return MvSimRetorno("EPSON_Serial_Abrir_Porta", 0);
}

int EPSON_Serial_Fechar_Porta() {
    MvSimRegistra("EPSON_Serial_Fechar_Porta");
    return MvSimRetorno("EPSON_Serial_Fechar_Porta", 0);
}

int EPSON_Config_Habilita_EAD(int habilita) {
    MvSimRegistra("EPSON_Config_Habilita_EAD|" + std::to_string(habilita));
    return MvSimRetorno("EPSON_Config_Habilita_EAD", 0);
}

// status: 21 bytes (20 characters and NUL); dados: 4097 bytes.
int EPSON_Send_From_FileEXX(const char* comando, char* status, char* dados) {
    const std::string cmd = Texto(comando);
    MvSimRegistra("EPSON_Send_From_FileEXX|" + cmd);
    const std::string codigo = cmd.substr(0, 4);
    std::string cabeca = kCabecaOk, resposta;
    // The most particular script first: command, extension and first field; command and
    // extension; the command alone.
    const std::string extensao = cmd.size() >= 9 ? cmd.substr(5, 4) : std::string();
    const std::size_t p1 = cmd.find('|', 10);
    const std::string campo1 = cmd.size() > 10 ? cmd.substr(10, p1 == std::string::npos ? std::string::npos : p1 - 10) : "";
    const char* roteiro = nullptr;
    for (const std::string& nome : {"MVSIM_EPSON_" + codigo + "_" + extensao + "_" + campo1,
                                    "MVSIM_EPSON_" + codigo + "_" + extensao, "MVSIM_EPSON_" + codigo})
        if ((roteiro = std::getenv(nome.c_str()))) break;
    if (roteiro) {
        const std::string r = roteiro;
        const std::size_t sep = r.find("|:|");
        cabeca = r.substr(0, sep);
        resposta = sep == std::string::npos ? std::string() : r.substr(sep + 3);
    } else if (auto it = Dados().find(codigo); it != Dados().end()) {
        resposta = it->second;
    }
    std::strncpy(status, cabeca.c_str(), 20);
    status[cabeca.size() < 20 ? cabeca.size() : 20] = '\0';
    std::strncpy(dados, resposta.c_str(), 4096);
    dados[resposta.size() < 4096 ? resposta.size() : 4096] = '\0';
    return MvSimRetorno("EPSON_Send_From_FileEXX", 0);
}

// ESC/ECF through the library: "HH|p1|p2|" in, "CAT|ECF|Fisco|SPR|Fab|fields" out (65537
// bytes). MVSIM_ESCECF_<HH>[_<p1>[_<p2>...]] scripts the answer of one command, the longest
// match first; "|" of the parameters becomes "_" in the name.
int EPSON_Send_From_FileEX(const char* comando, char* resposta) {
    const std::string cmd = Texto(comando);
    MvSimRegistra("EPSON_Send_From_FileEX|" + cmd);
    std::string nome = "MVSIM_ESCECF_" + cmd;
    while (!nome.empty() && nome.back() == '|') nome.pop_back();
    for (char& c : nome)
        if (c == '|') c = '_';
    std::string r = "0|1|0|0|0";
    static const std::map<std::string, std::string> padrao = {
        {"MVSIM_ESCECF_1A_15_0", "0|1|0|0|0|EPSON|TM-T900F|x|x|001|x|x|x|x|x|x|2|3|01.00.00|x|x|x|x|x|01.00|"},
        {"MVSIM_ESCECF_1A_4_2", "0|1|0|0|0|4|000000012345|"},
    };
    for (std::string n = nome;;) {
        if (const char* v = std::getenv(n.c_str())) {
            r = v;
            break;
        }
        if (auto it = padrao.find(n); it != padrao.end()) {
            r = it->second;
            break;
        }
        const std::size_t p = n.rfind('_');
        if (p == std::string::npos || p < std::strlen("MVSIM_ESCECF_")) break;
        n.resize(p);
    }
    std::strncpy(resposta, r.c_str(), 65536);
    resposta[r.size() < 65536 ? r.size() : 65536] = '\0';
    return MvSimRetorno("EPSON_Send_From_FileEX", 0);
}

int EPSON_Obter_Dados_MF_MFD(const char* inicio, const char* fim, int faixa, int documentos, int tipo, int geracao,
                             const char* prefixo) {
    MvSimRegistra("EPSON_Obter_Dados_MF_MFD|" + Texto(inicio) + "|" + Texto(fim) + "|" + std::to_string(faixa) + "|" +
                  std::to_string(documentos) + "|" + std::to_string(tipo) + "|" + std::to_string(geracao) + "|" +
                  Texto(prefixo));
    const int r = MvSimRetorno("EPSON_Obter_Dados_MF_MFD", 0);
    // The mirror for file kind 0, the memory file for the others.
    if (r == 0) Escreve(Texto(prefixo) + (tipo == 0 ? "_ESP.txt" : "_CTP.txt"), tipo == 0 ? "ESPELHO\r\n" : "CTP\r\n");
    return r;
}

int EPSON_Obter_Arquivo_Binario_MF(const char* arquivo) {
    MvSimRegistra("EPSON_Obter_Arquivo_Binario_MF|" + Texto(arquivo));
    const int r = MvSimRetorno("EPSON_Obter_Arquivo_Binario_MF", 0);
    if (r == 0) Escreve(Texto(arquivo), std::string("MF\0", 3));
    return r;
}

int EPSON_Obter_Arquivo_Binario_MFD(const char* arquivo) {
    MvSimRegistra("EPSON_Obter_Arquivo_Binario_MFD|" + Texto(arquivo));
    const int r = MvSimRetorno("EPSON_Obter_Arquivo_Binario_MFD", 0);
    if (r == 0) Escreve(Texto(arquivo), std::string("MFD\0", 4));
    return r;
}

int EPSON_Obter_Arquivos_Binarios(const char* inicio, const char* fim, int faixa, const char* mf, const char* mfd) {
    MvSimRegistra("EPSON_Obter_Arquivos_Binarios|" + Texto(inicio) + "|" + Texto(fim) + "|" + std::to_string(faixa) +
                  "|" + Texto(mf) + "|" + Texto(mfd));
    const int r = MvSimRetorno("EPSON_Obter_Arquivos_Binarios", 0);
    if (r == 0) {
        Escreve(Texto(mf), std::string("MF\0", 3));
        Escreve(Texto(mfd), std::string("MFD\0", 4));
    }
    return r;
}

}  // extern "C"
